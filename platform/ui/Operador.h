#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace ui {

// Answers of a message box, as the suite's code tests them.
enum Respuesta : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Button sets, icons and default button of a message box; combined with "|".
enum Botones : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Message box with the button set and icon of `buttons`; returns the answer (vbOK ... vbNo).
// An empty title shows the program's name.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString());

// Asks for a line of text; an empty text when the operator cancels.
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &def = QString());

// The one way every window is shown modally: a QDialog is exec()'d, any other window is shown
// application-modal and waited for until it closes. Returns the dialog result (0 for a plain window).
int mostrarModal(QWidget *window);

// Open-file dialog; the chosen path, or an empty text when cancelled.
QString abrirArchivo(const QString &title, const QString &folder, const QString &filter);

// Open-file dialog that lets the operator pick several files of one folder; their full paths,
// or none when cancelled.
QStringList abrirArchivos(const QString &title, const QString &folder, const QString &filter);

// Save-file dialog; the chosen path (the file need not exist), or an empty text when cancelled.
QString guardarArchivo(const QString &title, const QString &folder, const QString &filter);

// The program's end. In the program it leaves the process; under a scripted operator it is
// recorded and FinDelPrograma is thrown so that nothing after it runs.
[[noreturn]] void terminarPrograma(int code = 0);

// Waits `ms` milliseconds while the program keeps processing its events.
void esperar(int ms);

// What the program must not keep while the operator reads (the write lock of a shared company
// file). While a guard lives, `soltar` runs before every message box, input box, file dialog
// and modal window, and `retomar` once the operator has answered. A prompt opened while
// another is up runs neither: the first one's wait is still going on.
class MientrasEsperaOperador {
public:
    MientrasEsperaOperador(std::function<void()> soltar, std::function<void()> retomar);
    ~MientrasEsperaOperador();
    MientrasEsperaOperador(const MientrasEsperaOperador &) = delete;
    MientrasEsperaOperador &operator=(const MientrasEsperaOperador &) = delete;

private:
    friend class EsperaOperador;
    std::function<void()> m_soltar;
    std::function<void()> m_retomar;
};

struct FinDelPrograma {
    int codigo = 0;
};

// The operator behind the functions above. The program uses the desktop one;
// tests install OperadorGuion.
class Operador {
public:
    virtual ~Operador() = default;
    virtual int msgBox(const QString &prompt, int buttons, const QString &title) = 0;
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &def) = 0;
    virtual int mostrarModal(QWidget *window) = 0;
    virtual QString abrirArchivo(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString guardarArchivo(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QStringList abrirArchivos(const QString &title, const QString &folder, const QString &filter) = 0;
    [[noreturn]] virtual void terminarPrograma(int code) = 0;

    static Operador &actual();
    // Installs `op` (nullptr puts back the desktop operator); returns the one it replaces.
    static Operador *instalar(Operador *op);
};

// The buttons of a message box set, in the order they appear.
QList<int> respuestasPosibles(int buttons);
// Position of the default button among them; the first one when the set has no such button.
int botonPorDefecto(int buttons);

} // namespace ui
