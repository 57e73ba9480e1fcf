/*
 * Each public prompt function opens an EsperaOperador and forwards to Operador::actual(), which is
 * the installed operator or a static desktop one. The wait object counts nesting: only the
 * outermost prompt runs the guards' release callbacks, and only its end runs the resume callbacks.
 * The desktop operator builds Qt message, input and file dialogs with Spanish captions, parented
 * to the active window. A window that is not a QDialog is shown application-modal under a local
 * event loop, which its hiding, closing or destruction ends.
 */
#include "platform/ui/Operador.h"

#include "platform/ui/TraduccionesQt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

namespace ui {

namespace {

// An empty title falls back to the display name, then to the application name when that is empty
// too.
QString tituloDe(const QString &title)
{
    if (!title.isEmpty())
        return title;
    const QString nombre = QGuiApplication::applicationDisplayName();
    return nombre.isEmpty() ? QCoreApplication::applicationName() : nombre;
}

// The file dialogs as Qt's static functions open them, with the Type column in Spanish.
QStringList elegirArchivos(const QString &title, const QString &folder, const QString &filter,
                           QFileDialog::AcceptMode modo, QFileDialog::FileMode archivos)
{
    QFileDialog dialogo(QApplication::activeWindow(), tituloDe(title), folder, filter);
    dialogo.setAcceptMode(modo);
    dialogo.setFileMode(archivos);
    nombrarTiposEnCastellano(dialogo);
    // A cancel yields an empty list, so value(0) in the single-file callers turns it into an empty
    // text.
    return dialogo.exec() == QDialog::Accepted ? dialogo.selectedFiles() : QStringList();
}

// An answer outside vbOK to vbNo maps to NoButton.
QMessageBox::StandardButton botonDe(int respuesta)
{
    switch (respuesta) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// The captions of a Spanish-speaking desktop, whatever translations are installed.
QString rotulo(int respuesta)
{
    switch (respuesta) {
    case vbOK: return QStringLiteral("Aceptar");
    case vbCancel: return QStringLiteral("Cancelar");
    case vbAbort: return QStringLiteral("Anular");
    case vbRetry: return QStringLiteral("&Reintentar");
    case vbIgnore: return QStringLiteral("&Omitir");
    case vbYes: return QStringLiteral("&Sí");
    case vbNo: return QStringLiteral("&No");
    }
    return QString();
}

// The answer that Esc and the window's close box give for each button set.
int respuestaEscape(int buttons)
{
    // The low three bits hold the button set, e.g. vbYesNo | vbQuestion = 36, and 36 & 7 = 4 gives
    // vbNo.
    switch (buttons & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNo: return vbNo;
    default: return vbOK;
    }
}

// Closes of a plain window end the local loop of mostrarModal.
class EsperaCierre : public QObject {
public:
    EsperaCierre(QWidget *w, QEventLoop *loop) : m_ventana(w), m_loop(loop) { w->installEventFilter(this); }

protected:
    // A form that hides itself also ends its modal showing; a minimised one does not.
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // The check runs on a zero timer and confirms the window is gone or hidden, so a close the
        // window refuses leaves the loop running.
        if (ev->type() == QEvent::Hide || ev->type() == QEvent::Close) {
            QTimer::singleShot(0, m_loop, [w = m_ventana, l = m_loop] {
                if (!w || !w->isVisible())
                    l->quit();
            });
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    // A QPointer, so a window deleted before the timer fires reads as null and still ends the
    // loop.
    QPointer<QWidget> m_ventana;
    QEventLoop *m_loop;
};

class OperadorEscritorio : public Operador {
public:
    int msgBox(const QString &prompt, int buttons, const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(tituloDe(title));
        box.setText(prompt);
        // Bits 0x70 hold the icon, e.g. vbExclamation | vbYesNo = 52, and 52 & 0x70 = 48 gives
        // Warning.
        switch (buttons & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        const QList<int> respuestas = respuestasPosibles(buttons);
        QList<QAbstractButton *> botones;
        for (const int r : respuestas) {
            // Each button keeps its standard role, so Qt lays it out as usual, while its caption
            // is replaced by the Spanish one.
            QAbstractButton *b = box.addButton(botonDe(r));
            b->setText(rotulo(r));
            botones.append(b);
        }
        // botones follows respuestas' order, so the index from botonPorDefecto picks the button,
        // e.g. vbYesNoCancel | vbDefaultButton2 = 259 picks index 1, No.
        box.setDefaultButton(qobject_cast<QPushButton *>(botones[botonPorDefecto(buttons)]));
        const int escape = respuestaEscape(buttons);
        box.setEscapeButton(botones[respuestas.indexOf(escape)]);
        box.exec();
        // When no button of the list was clicked, the answer is the one Esc gives.
        const int i = botones.indexOf(box.clickedButton());
        return i >= 0 ? respuestas[i] : escape;
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &def) override
    {
        QInputDialog dialogo(QApplication::activeWindow());
        dialogo.setWindowTitle(tituloDe(title));
        dialogo.setLabelText(prompt);
        dialogo.setTextValue(def);
        dialogo.setOkButtonText(QStringLiteral("Aceptar"));
        dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
        return dialogo.exec() == QDialog::Accepted ? dialogo.textValue() : QString();
    }

    int mostrarModal(QWidget *window) override
    {
        if (!window)
            return 0;
        if (auto *dialog = qobject_cast<QDialog *>(window))
            return dialog->exec();
        // The window is held in a QPointer because show() runs its show handling, which may close
        // or delete it. Checking afterwards keeps the loop from starting when no later hide or
        // destruction would come to end it.
        QPointer<QWidget> w(window);
        w->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        EsperaCierre espera(w, &loop);
        // A window deleted while shown ends the loop directly.
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        if (w && w->isVisible())
            loop.exec(QEventLoop::DialogExec);
        // A plain window gives 0 however it was closed.
        return 0;
    }

    QString abrirArchivo(const QString &title, const QString &folder, const QString &filter) override
    {
        return elegirArchivos(title, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile).value(0);
    }

    QStringList abrirArchivos(const QString &title, const QString &folder, const QString &filter) override
    {
        return elegirArchivos(title, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
    }

    QString guardarArchivo(const QString &title, const QString &folder, const QString &filter) override
    {
        return elegirArchivos(title, folder, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile).value(0);
    }

    [[noreturn]] void terminarPrograma(int code) override
    {
        // Every window gets its close event before exit runs the static destructors.
        QApplication::closeAllWindows();
        std::exit(code);
    }
};

// The slot is returned by reference so instalar can overwrite it; it starts null, which selects
// the desktop operator.
Operador *&instalado()
{
    static Operador *op = nullptr;
    return op;
}

} // namespace

Operador &Operador::actual()
{
    // Constructed on the first call to actual(), even while another operator is installed.
    static OperadorEscritorio escritorio;
    Operador *op = instalado();
    return op ? *op : escritorio;
}

Operador *Operador::instalar(Operador *op)
{
    // The replaced operator is returned so the caller can put it back later, as OperadorGuion's
    // destructor does.
    Operador *anterior = instalado();
    instalado() = op;
    return anterior;
}

QList<int> respuestasPosibles(int buttons)
{
    // Set values 6 and 7, like 0, give OK alone.
    switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int botonPorDefecto(int buttons)
{
    // A default-button flag counts only when the set has that many buttons, e.g. vbYesNo |
    // vbDefaultButton3 has two, its 256 bit is clear, so the result is 0.
    const qsizetype cuantos = respuestasPosibles(buttons).size();
    if ((buttons & vbDefaultButton3) && cuantos > 2)
        return 2;
    if ((buttons & vbDefaultButton2) && cuantos > 1)
        return 1;
    return 0;
}

namespace {

// Live guards in construction order; each removes itself when destroyed.
QList<MientrasEsperaOperador *> &guardias()
{
    static QList<MientrasEsperaOperador *> lista;
    return lista;
}

// How many prompts are open at once, nested inside one another.
int &esperasAbiertas()
{
    static int cuantas = 0;
    return cuantas;
}

} // namespace

MientrasEsperaOperador::MientrasEsperaOperador(std::function<void()> soltar, std::function<void()> retomar)
    : m_soltar(std::move(soltar)), m_retomar(std::move(retomar))
{
    guardias().append(this);
}

MientrasEsperaOperador::~MientrasEsperaOperador()
{
    guardias().removeOne(this);
}

// One wait for the operator: the guards let go before it and take up again after it, the
// last one installed first.
class EsperaOperador {
public:
    EsperaOperador()
    {
        // Inner prompts only count; they take no snapshot, so their destructors resume nothing
        // either.
        if (esperasAbiertas()++ > 0)
            return;
        // This copy fixes which guards were released: a guard made during the wait is never
        // resumed, and one destroyed during it is skipped below.
        m_guardias = guardias();
        for (qsizetype i = m_guardias.size() - 1; i >= 0; --i)
            m_guardias[i]->m_soltar();
    }
    ~EsperaOperador()
    {
        if (--esperasAbiertas() > 0)
            return;
        // Resumes in installation order, the reverse of the release order.
        for (MientrasEsperaOperador *g : std::as_const(m_guardias))
            if (guardias().contains(g))
                g->m_retomar();
    }
    EsperaOperador(const EsperaOperador &) = delete;
    EsperaOperador &operator=(const EsperaOperador &) = delete;

private:
    QList<MientrasEsperaOperador *> m_guardias;
};

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    // The wait object ends in its destructor, so the resume callbacks also run when the operator
    // call leaves by an exception.
    EsperaOperador espera;
    return Operador::actual().msgBox(prompt, buttons, title);
}

QString InputBox(const QString &prompt, const QString &title, const QString &def)
{
    EsperaOperador espera;
    return Operador::actual().inputBox(prompt, title, def);
}

int mostrarModal(QWidget *window)
{
    EsperaOperador espera;
    return Operador::actual().mostrarModal(window);
}

QString abrirArchivo(const QString &title, const QString &folder, const QString &filter)
{
    EsperaOperador espera;
    return Operador::actual().abrirArchivo(title, folder, filter);
}

QStringList abrirArchivos(const QString &title, const QString &folder, const QString &filter)
{
    EsperaOperador espera;
    return Operador::actual().abrirArchivos(title, folder, filter);
}

QString guardarArchivo(const QString &title, const QString &folder, const QString &filter)
{
    EsperaOperador espera;
    return Operador::actual().guardarArchivo(title, folder, filter);
}

// No EsperaOperador here, so the guards are not released before the end.
void terminarPrograma(int code)
{
    Operador::actual().terminarPrograma(code);
    std::abort(); // an operator that returns from the program's end breaks every caller
}

// The local loop keeps handling input, timers and painting until the single-shot timer quits it.
void esperar(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace ui
