#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

// "Datos Tarjeta de Crédito": the details of a card payment. The caller sets the account and,
// when editing, the five values, shows the dialog modally, reads the values back and deletes
// it; its buttons only hide it. A magnetic-card reader typing its track into the card-number
// box is understood: the card number (kept masked) and the holder's name are split out of it.
class FrmDatosTarjeta : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosTarjeta(QWidget *parent = nullptr);

    QString pCodigoCta;
    QString pDescripcionCta;
    QString SocioNro;
    QString CuponNro;
    QString Cuotas;
    QString Autorizacion;
    QString Observaciones;

    // The card number as it may be kept or shown: all but its last four characters hidden.
    static QString numeroEnmascarado(const QString &numero);

    QLabel *lblTarjeta() const { return m_lblTarjeta; }
    // Entry box by its DataField (SOCIO, CUPONNRO, CUOTAS, AUTORIZACION, OBSERVACIONES).
    QWidget *caja(const QString &dataField) const;
    QPushButton *CmdAceptar() const { return m_cmdAceptar; }
    QPushButton *CmdCancelar() const { return m_cmdCancelar; }

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    void CmdAceptar_Click();
    void cmdCancelar_Click();
    // Enter in a box; true when the key is used up.
    bool txtfields_KeyDown(QWidget *caja);
    void lecturaDeTarjeta(QWidget *socio, const QString &pista);

    QLabel *m_lblTarjeta = nullptr;
    QFrame *m_frame1 = nullptr;
    QList<QWidget *> m_txtFields;
    QPushButton *m_cmdAceptar = nullptr;
    QPushButton *m_cmdCancelar = nullptr;
    bool m_cargado = false;
};
