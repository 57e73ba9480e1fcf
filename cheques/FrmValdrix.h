#pragma once

#include "platform/maker/Reporte.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QRadioButton;
class SeccionChequesRecibidos;
class TBarRep;
namespace Ui {
class FrmValdrix;
}
namespace ui {
class SkinFramework;
}

// What the cheque window hands to the sending window with a balance report written to a file.
struct EnvioReporte {
    QString archAdjunto;        // attachment paths separated by ";"
    QString Asunto;             // the mail subject
    bool MostrarAntes = false;  // show the mail to the operator before sending
};

// "Reporte de Cheques...": the program's start-up window. The operator picks one of three
// enquiries, narrows it with the filter boxes (looked up with F5 or CONSULTAR) and runs the
// matching cheque report to the screen, the printer or a report file from the bar.
class FrmValdrix : public QWidget {
    Q_OBJECT
public:
    explicit FrmValdrix(QWidget *parent = nullptr);
    // The program's start-up window: its controls are built by Form_Load once the start-up road
    // has signed the user in, so the road's cartel is not kept waiting for them.
    struct ControlesAlCargar {};
    explicit FrmValdrix(ControlesAlCargar, QWidget *parent = nullptr);
    ~FrmValdrix() override;

    // The sending window's modal show, set by the program; while nothing is set here the
    // balance report stays in its file and the operator is told where.
    static std::function<void(const EnvioReporte &)> FrmEnviar;

    // The whole load: the start-up road, then Preparar.
    void Form_Load();
    // The load after the start-up road (style, form set-up, grid, saved state, frames, bar
    // style); the connection must be open.
    void Preparar();
    void Inicializa();
    void Habilitar();
    void OptTipo_Click(int Index);
    void txtfields_GotFocus(int Index);
    void txtfields_LostFocus(int Index);
    void txtfields_KeyDown(int Index, int &KeyCode, int Shift);
    void txtfields_KeyPress(int Index, qint16 &KeyAscii);
    void Form_KeyDown(int &KeyCode, int Shift);
    void CmdConsultar();
    void CmdCargarDatos_Click();
    void TBarRep1_click(const QString &BTag);
    // Runs the report of the chosen kind to the report object's destination. False with the
    // error of a run that failed (a refused filter has already been told and gives true).
    bool CmdAceptar(QString *error = nullptr);
    void Form_Unload();

    const QList<QWidget *> &TxtFields() const { return m_txtFields; }
    // The entry box of that DataField; nullptr when there is none.
    QWidget *Caja(const QString &dataField) const;
    TBarRep *TBarRep1() const;
    QRadioButton *OptTipo(int i) const { return m_optTipo.value(i); }
    QRadioButton *OptConciliado(int i) const { return m_optConciliado.value(i); }
    QRadioButton *OptOrden(int i) const { return m_optOrden.value(i); }
    QGroupBox *FrmCodBco() const;
    QGroupBox *frmSaldos() const;
    QGroupBox *FrmBanco() const;
    SeccionChequesRecibidos *SeccionGrilla() const;

    QWidget *CajaActiva() const { return m_cajaActiva; }
    qint16 IndiceCajaActiva() const { return m_indiceCajaActiva; }
    // The view and filter ranges of the last report run.
    QString VistaReporte;
    QList<maker::RangoFiltro> RangosReporte;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString textoCampo(const QString &dataField) const;
    int tipoElegido() const;
    // The filter ranges of the chosen kind checked as dates and codes; the message, or empty.
    QString validarFiltros() const;
    void entregarAlEnvio();
    void construirControles();

    std::unique_ptr<Ui::FrmValdrix> m_ui;
    ui::SkinFramework *SkinFramework1 = nullptr;
    QList<QWidget *> m_txtFields;
    QList<QRadioButton *> m_optTipo;
    QList<QRadioButton *> m_optConciliado;
    QList<QRadioButton *> m_optOrden;
    QWidget *m_cajaActiva = nullptr;
    qint16 m_indiceCajaActiva = -1;
    bool m_descargada = false;
};
