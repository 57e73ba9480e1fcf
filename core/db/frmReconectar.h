#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The reconnect window: shown without being modal while the database object tries to reopen a
// lost connection, every half second, until it succeeds or the operator closes the program.
class frmReconectar : public QWidget {
    Q_OBJECT
public:
    explicit frmReconectar(QWidget *parent = nullptr);

    QLabel *lblMensaje = nullptr;
    QProgressBar *prgIntentos = nullptr;
    QPushButton *CmdReintentar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    bool Cancelar = false;
    bool Reintentar = false;

    // The default instance, loaded on first use; descargar() unloads it.
    static frmReconectar &instancia();
    static bool cargada();
    static void descargar();

public slots:
    void CmdReintentar_Click();
    void cmdCancelar_Click();
};
