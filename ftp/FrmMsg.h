#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// Progress bars over byte counts: large totals are counted in steps (at most 10,000 of them),
// which also keeps 64-bit sizes within the bar's int range.
void BarraLimites(QProgressBar *pb, qint64 total);
void BarraValor(QProgressBar *pb, qint64 valor, qint64 total);

// The FTP client's wait window: two lines of text and a bar. The client and the FTP window only
// write into it (which creates it); whoever wants to see it shows it.
class FrmMsg : public QWidget {
    Q_OBJECT
public:
    // The one window of the program, created on first use.
    static FrmMsg *Instancia();
    // Drops the window; the next use creates a fresh one.
    static void Descargar();

    QLabel *lbllinea1 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *pb = nullptr;

private:
    FrmMsg();
    void Form_Load();
};

// "Recepcionando...": progress of a transfer made with the wait window hidden.
class FrmNotificacionRecepcioon : public QWidget {
    Q_OBJECT
public:
    static FrmNotificacionRecepcioon *Instancia();
    static void Descargar();

    // The user's skin for the main database's style from the settings file (style 4 when unset).
    void CargarSkin(QWidget *Formulario);

    QLabel *LblTitulo = nullptr;
    QLabel *LblInfo = nullptr;
    QLabel *LblProgreso = nullptr;
    QProgressBar *pb = nullptr;

private:
    FrmNotificacionRecepcioon();
};
