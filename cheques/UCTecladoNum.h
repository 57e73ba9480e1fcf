#pragma once

#include <QColor>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

// On-screen numeric keypad. It keeps the amount being typed as its own text (held, unreadable,
// in TxtImporte) and reports every change of it to the host window, which shows the amount in
// a box of its own.
class UCTecladoNum : public QWidget {
    Q_OBJECT
public:
    explicit UCTecladoNum(QWidget *parent = nullptr);

    // Replaces the keypad text; a text equal to the current one raises nothing, so a host that
    // copies ImporteCambiado into a box whose changes it copies back here does not loop.
    void setImporte(const QString &texto);
    void TeclaPulsada();
    void TeclaOK();

    static constexpr int kTeclaPunto = 10;
    QPushButton *CmbBoton(int indice) const { return m_cmbBoton[indice]; }
    QPushButton *CmdBorrar() const { return m_cmdBorrar; }
    QPushButton *CmdAceptar() const { return m_cmdAceptar; }
    QLineEdit *TxtImporte() const { return m_txtImporte; }

    QColor ColorTeclaActiva() const { return m_colorTeclaActiva; }
    QColor ColorTeclaNormal() const { return m_colorTeclaNormal; }
    bool EdicionIniciada() const { return m_edicionIniciada; }

signals:
    void ImporteCambiado(QString Valor);
    void ImporteAceptado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CmbBoton_MouseDown(int indice);
    void CmbBoton_MouseUp(int indice);
    void CmdBorrar_Click();
    void CmdAceptar_Click();
    void ColorTeclaPresionada(int codigoTecla, bool presionada);
    void pintar(QPushButton *tecla, bool presionada);

    std::array<QPushButton *, 11> m_cmbBoton{};
    QPushButton *m_cmdBorrar = nullptr;
    QPushButton *m_cmdAceptar = nullptr;
    QLineEdit *m_txtImporte = nullptr;
    QColor m_colorTeclaActiva;
    QColor m_colorTeclaNormal;
    bool m_edicionIniciada = false;
};
