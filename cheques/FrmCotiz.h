#pragma once

#include "platform/vb/Importe.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariant>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class UCTecladoNum;

// "Ingrese Moneda y Cotización": asks for a currency of the company and its exchange rate; a
// quantity may be typed to see it converted at that rate. The caller shows it modally, reads
// Cancelar, then Moneda and Cotizacion, and deletes it; its buttons only hide it.
class FrmCotiz : public QDialog {
    Q_OBJECT
public:
    explicit FrmCotiz(QWidget *parent = nullptr);

    // The chosen currency as its position in the list counting from 1, written as text ("0"
    // when none is selected), as the suite's programs read it.
    QString Moneda;
    vb::Importe Cotizacion;
    bool Cancelar = false;
    QVariant id;           // kept for the caller
    QDate FechaAsiento;    // kept for the caller

    // Box the keypad writes into.
    enum Caja : qint16 { kNinguna = 0, kCotiz = 1, kCantidad = 2, kImporte = 3 };
    qint16 CajaTeclado() const { return m_cajaTeclado; }

    QComboBox *CmbMoneda() const { return m_cmbMoneda; }
    QLineEdit *TxtCotiz() const { return m_txtCotiz; }
    QLineEdit *TxtCantidad() const { return m_txtCantidad; }
    QLineEdit *TxtImporte() const { return m_txtImporte; }
    QPushButton *CmdOK() const { return m_cmdOK; }
    QPushButton *CmdCancelar() const { return m_cmdCancelar; }
    UCTecladoNum *UCTecladoNum1() const { return m_teclado; }

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void CargarMonedas();
    void ObtieneTxtImporte();
    void CmdOK_Click();
    void cmdCancelar_Click();
    void cajaConFoco(QLineEdit *caja, Caja cual);
    void UCTecladoNum1_ImporteCambiado(const QString &Valor);
    void UCTecladoNum1_ImporteAceptado();

    QFrame *m_frame1 = nullptr;
    QComboBox *m_cmbMoneda = nullptr;
    QLineEdit *m_txtCotiz = nullptr;
    QLineEdit *m_txtCantidad = nullptr;
    QLineEdit *m_txtImporte = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancelar = nullptr;
    UCTecladoNum *m_teclado = nullptr;
    qint16 m_cajaTeclado = kNinguna;
    bool m_cargado = false;
    bool m_desbordeAvisado = false;
};
