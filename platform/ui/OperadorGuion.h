#pragma once

#include "platform/ui/Operador.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// Scripted operator for tests: installed for its lifetime, it answers message boxes and input
// boxes from queues, acts on modal windows through callbacks and records every prompt.
// A prompt without a scripted answer, an answer the box does not offer or a window without a
// script is recorded in errores() (and reported through alFallar) and gets the default answer.
class OperadorGuion : public Operador {
public:
    enum class Tipo { MsgBox, InputBox, AbrirArchivo, GuardarArchivo };

    struct Aviso {
        Tipo tipo = Tipo::MsgBox;
        QString titulo;
        QString texto;
        int botones = 0;
        int respuesta = 0;
        QString respuestaTexto;
    };

    using Guion = std::function<void(QWidget *)>;

    OperadorGuion();
    ~OperadorGuion() override;
    OperadorGuion(const OperadorGuion &) = delete;
    OperadorGuion &operator=(const OperadorGuion &) = delete;

    // Next answer of a message box (vbOK ... vbNo). `mientras`, when given, runs while the box is
    // up, before the answer: what the rest of the world does while the operator reads.
    void responder(int respuesta, std::function<void()> mientras = {});
    // Next answer of an input box or open- or save-file dialog; an empty text is a cancel. A
    // dialog of several files takes its paths from one answer, one per line.
    void responderTexto(const QString &texto);
    // Message boxes with only the OK button are answered vbOK without a queued answer.
    void aceptarAvisos(bool aceptar = true);

    // Acts on the windows given to mostrarModal: a script per class name, used every time such a
    // window appears, and a queue of scripts for the others. The script receives the window
    // already shown; it may fill fields, click buttons and accept or reject it. A window still
    // open when its script returns is closed (a dialog is rejected).
    void alMostrar(const QString &claseVentana, Guion guion);
    void siguienteVentana(Guion guion);

    const QList<Aviso> &avisos() const { return m_avisos; }
    QStringList textos() const;
    const QStringList &errores() const { return m_errores; }
    QStringList ventanas() const { return m_ventanas; }
    QList<int> finesDelPrograma() const { return m_fines; }
    int respuestasPendientes() const { return int(m_respuestas.size() + m_textos.size()); }

    // Called with every error as it is recorded, and at destruction for answers or window scripts
    // left unused; a test main may turn it into a test failure.
    static std::function<void(const QString &)> alFallar;

    int msgBox(const QString &prompt, int buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &def) override;
    int mostrarModal(QWidget *window) override;
    QString abrirArchivo(const QString &title, const QString &folder, const QString &filter) override;
    QString guardarArchivo(const QString &title, const QString &folder, const QString &filter) override;
    QStringList abrirArchivos(const QString &title, const QString &folder, const QString &filter) override;
    [[noreturn]] void terminarPrograma(int code) override;

private:
    void error(const QString &texto);
    // The next scripted text; without one, an error and `porDefecto`.
    QString siguienteTexto(const Aviso &aviso, const QString &porDefecto);

    Operador *m_anterior = nullptr;
    struct Respuesta {
        int respuesta = 0;
        std::function<void()> mientras;
    };
    QQueue<Respuesta> m_respuestas;
    QQueue<QString> m_textos;
    bool m_aceptarAvisos = false;
    QHash<QString, Guion> m_porClase;
    QQueue<Guion> m_ventanasEnCola;
    QList<Aviso> m_avisos;
    QStringList m_errores;
    QStringList m_ventanas;
    QList<int> m_fines;
};

} // namespace ui
