/*
 * A test operator that installs itself in its constructor and puts the previous one back in its
 * destructor. Tests queue answers for message boxes, texts for input and file dialogs, and window
 * scripts either by class or in order. Each prompt consumes the next prepared item, records an
 * Aviso, and passes any prompt without an answer, or any answer the box does not offer, to error.
 * error collects the text, warns, and calls the alFallar hook when one is set. terminarPrograma
 * records the code and throws FinDelPrograma.
 */
#include "platform/ui/OperadorGuion.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace ui {

// Static, so one hook is shared by every instance; while it is empty, failures are only collected
// and warned about.
std::function<void(const QString &)> OperadorGuion::alFallar;

OperadorGuion::OperadorGuion()
{
    // Instances nest like a stack; each one puts back what it replaced, which holds when they are
    // destroyed in reverse order.
    m_anterior = Operador::instalar(this);
}

OperadorGuion::~OperadorGuion()
{
    Operador::instalar(m_anterior);
    // An answer never asked for means a prompt the test expected did not come.
    if (!m_respuestas.isEmpty() || !m_textos.isEmpty() || !m_ventanasEnCola.isEmpty())
        error(QStringLiteral("quedaron %1 respuestas y %2 ventanas preparadas sin usar")
                  .arg(m_respuestas.size() + m_textos.size())
                  .arg(m_ventanasEnCola.size()));
}

// mientras runs while the box would be up, inside the prompt's wait, so through MsgBox the guards
// are already let go.
void OperadorGuion::responder(int respuesta, std::function<void()> mientras)
{
    m_respuestas.enqueue({respuesta, std::move(mientras)});
}

void OperadorGuion::responderTexto(const QString &texto)
{
    m_textos.enqueue(texto);
}

void OperadorGuion::aceptarAvisos(bool aceptar)
{
    m_aceptarAvisos = aceptar;
}

void OperadorGuion::alMostrar(const QString &claseVentana, Guion guion)
{
    // Scripts by class are kept rather than consumed, so the same script runs at every showing,
    // and inserting again replaces it.
    m_porClase.insert(claseVentana, std::move(guion));
}

void OperadorGuion::siguienteVentana(Guion guion)
{
    m_ventanasEnCola.enqueue(std::move(guion));
}

QStringList OperadorGuion::textos() const
{
    QStringList out;
    for (const Aviso &a : m_avisos)
        out.append(a.texto);
    return out;
}

void OperadorGuion::error(const QString &texto)
{
    m_errores.append(texto);
    qWarning("OperadorGuion: %s", qPrintable(texto));
    if (alFallar)
        alFallar(texto);
}

int OperadorGuion::msgBox(const QString &prompt, int buttons, const QString &title)
{
    Aviso aviso{Tipo::MsgBox, title, prompt, buttons, 0, {}};
    const QList<int> posibles = respuestasPosibles(buttons);
    const int porDefecto = botonPorDefecto(buttons);

    if (!m_respuestas.isEmpty()) {
        const Respuesta preparada = m_respuestas.dequeue();
        if (preparada.mientras)
            preparada.mientras();
        aviso.respuesta = preparada.respuesta;
        // A prepared vbYes for a vbOKCancel box is reported, and the box's default button answers
        // instead.
        if (!posibles.contains(aviso.respuesta)) {
            error(QStringLiteral("respuesta %1 no ofrecida por el mensaje \"%2\"").arg(aviso.respuesta).arg(prompt));
            aviso.respuesta = posibles[porDefecto];
        }
    } else {
        // With aceptarAvisos, a vbOKOnly box silently gets vbOK; a vbYesNo box is still reported
        // and gets vbYes, its first button.
        if (!(m_aceptarAvisos && posibles.size() == 1))
            error(QStringLiteral("mensaje sin respuesta preparada: \"%1\"").arg(prompt));
        aviso.respuesta = posibles[porDefecto];
    }
    m_avisos.append(aviso);
    return aviso.respuesta;
}

QString OperadorGuion::siguienteTexto(const Aviso &aviso, const QString &porDefecto)
{
    if (m_textos.isEmpty()) {
        error(QStringLiteral("pregunta sin respuesta preparada: \"%1\"").arg(aviso.texto));
        return porDefecto;
    }
    return m_textos.dequeue();
}

QString OperadorGuion::inputBox(const QString &prompt, const QString &title, const QString &def)
{
    Aviso aviso{Tipo::InputBox, title, prompt, 0, 0, {}};
    aviso.respuestaTexto = siguienteTexto(aviso, def);
    m_avisos.append(aviso);
    return aviso.respuestaTexto;
}

QString OperadorGuion::abrirArchivo(const QString &title, const QString &folder, const QString &filter)
{
    // The prompt records folder and filter joined by '|' so a test can check both.
    Aviso aviso{Tipo::AbrirArchivo, title, folder + u'|' + filter, 0, 0, {}};
    aviso.respuestaTexto = siguienteTexto(aviso, QString());
    m_avisos.append(aviso);
    return aviso.respuestaTexto;
}

QStringList OperadorGuion::abrirArchivos(const QString &title, const QString &folder, const QString &filter)
{
    Aviso aviso{Tipo::AbrirArchivo, title, folder + u'|' + filter, 0, 0, {}};
    aviso.respuestaTexto = siguienteTexto(aviso, QString());
    m_avisos.append(aviso);
    // Several files are prepared as one text separated by newlines; empty parts are dropped, so an
    // empty text yields an empty list.
    return aviso.respuestaTexto.split(u'\n', Qt::SkipEmptyParts);
}

QString OperadorGuion::guardarArchivo(const QString &title, const QString &folder, const QString &filter)
{
    Aviso aviso{Tipo::GuardarArchivo, title, folder + u'|' + filter, 0, 0, {}};
    aviso.respuestaTexto = siguienteTexto(aviso, QString());
    m_avisos.append(aviso);
    return aviso.respuestaTexto;
}

int OperadorGuion::mostrarModal(QWidget *window)
{
    if (!window)
        return 0;
    // The meta-object's class name, so a window class without Q_OBJECT reports its nearest
    // ancestor that has one.
    const QString clase = QString::fromLatin1(window->metaObject()->className());
    m_ventanas.append(clase);

    Guion guion;
    // A script by class wins over the queue, which is then left untouched.
    if (m_porClase.contains(clase))
        guion = m_porClase.value(clase);
    else if (!m_ventanasEnCola.isEmpty())
        guion = m_ventanasEnCola.dequeue();
    else
        error(QStringLiteral("ventana sin guion: %1").arg(clase));

    QPointer<QWidget> w(window);
    auto *dialog = qobject_cast<QDialog *>(window);
    // Preset to Rejected so a script that never accepts gives Rejected.
    if (dialog)
        dialog->setResult(QDialog::Rejected);
    w->show();
    // Lets the window finish its showing, with show events and queued calls, before the script
    // touches it.
    QCoreApplication::processEvents();
    if (guion && w)
        guion(w);
    // The script may have deleted the window; that gives 0.
    if (!w)
        return 0;
    // A window the script left open is closed so no test leaves it up; a dialog it accepted is
    // already hidden and keeps Accepted.
    if (w->isVisible()) {
        if (dialog)
            dialog->reject();
        else
            w->close();
    }
    return dialog ? dialog->result() : 0;
}

void OperadorGuion::terminarPrograma(int code)
{
    m_fines.append(code);
    // The throw unwinds the program's code up to the test that catches FinDelPrograma, which also
    // satisfies the base's noreturn.
    throw FinDelPrograma{code};
}

} // namespace ui
