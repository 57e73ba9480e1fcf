#pragma once
// The Outlook road of the e-mail send: the message goes to the outside program
// "enviar_pdf_outlook.exe" of the application folder, started with an argument list (no
// shell), waited for with a time limit, its output and exit code kept in a log file.

#include <QString>

#include <functional>

// The temporary folder with a trailing separator.
QString GetWindowsTempFolder();
// prefix + "_" + yyyymmdd_hhnnss + "_" + a random number up to 1000000 + "." + Ext, in the
// run's private folder inside the temporary folder (0700); empty when that cannot be made.
QString TempFilePath(const QString &prefix, const QString &Ext);
// Writes the text as UTF-8 into a new file, readable by its owner only; false when the path
// already exists (a file or a link) or the file cannot be written.
bool SaveUtf8(const QString &FilePath, const QString &txt);
// Appends "yyyy-mm-dd hh:nn:ss | " + s + CR LF.
void AppendLogFile(const QString &logPath, const QString &s);
// The text between double quotes, each quote inside doubled (the command line of the log).
QString EntreComillas(const QString &texto);

class EnvioOutlook {
public:
    enum class Resultado { Enviado, Fallido, SinPrograma, SinDestinatario, TiempoAgotado, Ocupado };

    // What the window hands over: its boxes, whether it is silent, and its outcome handlers.
    struct Ventana {
        QString Para;
        QString Asunto;
        QString Mensaje;
        QString Adjunto;
        bool Silencioso = false;
        std::function<void()> EnvioCorrecto;                 // logs the success row
        std::function<void(const QString &motivo)> EnvioFallido; // reports and logs the failure
        std::function<void(const QString &texto)> Fallo;     // one failure row with this reason
    };

    void setLimiteMs(int ms) { m_limiteMs = ms; }

    // Ocupado, with nothing done, while another run is under way (the wait keeps the window
    // responsive, so the operator could ask again).
    Resultado EnviarDesdeOutLook(Ventana &v);

    // The program's path, and the last run's log and body files.
    static QString RutaPrograma();
    QString ArchivoLog() const { return m_log; }
    QString ArchivoCuerpo() const { return m_cuerpo; }
    // The reason of a failure for the e-mail send's message (time-out, non-zero exit).
    QString Descripcion() const { return m_descripcion; }

private:
    int m_limiteMs = 60000;
    QString m_log;
    QString m_cuerpo;
    QString m_descripcion;
};
