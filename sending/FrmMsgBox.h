#pragma once
// A small modal notice that can hide itself after a number of seconds, so that a notice such
// as "Mensaje Enviado correctamente" does not wait for the operator.

#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

class FrmMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit FrmMsgBox(QWidget *parent = nullptr);

    QString Titulo;
    QString Mensaje;
    qint16 Espera = 0; // seconds; 0 or less (or more than 32): until the operator accepts
    qint16 Boton = 0;  // kept for callers; the window does not read it

    // Sets caption and notice again and repaints at once.
    void ActualizarLeyenda();

    QPushButton *CmdAceptar = nullptr;
    QLabel *LblMensaje = nullptr;
    QFrame *Line1 = nullptr;
    // Error, information, question, warning and the suite's emblem, 156 x 156 pixels.
    QList<QLabel *> Image1;

    void CmdAceptar_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    bool m_cargado = false;
};

// Shows the notice with the picture of a message-box icon constant (16, 64, 32, 48; any
// other value the emblem) for `Espera` seconds; returns when it has hidden or been accepted.
void MostrarMsgBoxTemporal(const QString &Mensaje, qint16 icono, const QString &Titulo, qint16 Espera);
