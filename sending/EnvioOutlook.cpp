/*
 * Sends a mail through the external program in the application folder and records the run in a log
 * file. EnviarDesdeOutLook checks the program and the recipient, then writes the HTML body and an
 * empty log as new owner-only files named by TempFilePath. It starts the program with each value
 * as its own argument and polls it every 50 ms until it ends or m_limiteMs passes. Exit code,
 * stdout and stderr go to the log; exit 0 calls EnvioCorrecto and any other code calls
 * EnvioFallido. A file-level flag refuses a second run while one is still waiting.
 */
#include "sending/EnvioOutlook.h"

#include "core/util/Archivos.h"
#include "core/util/CarpetaTemporal.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "sending/FrmMsgBox.h"
#include "sending/eMailAux.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace {

// Shared by every EnvioOutlook object and set only for the length of one EnviarDesdeOutLook call,
// through EnCursoGuardia.
bool g_enCurso = false;

// The destructor clears the flag on every return path, the early failures included.
struct EnCursoGuardia {
    EnCursoGuardia() { g_enCurso = true; }
    ~EnCursoGuardia() { g_enCurso = false; }
};

} // namespace

QString GetWindowsTempFolder()
{
    return CarpetaTemporal();
}

QString TempFilePath(const QString &prefix, const QString &Ext)
{
    // Mail bodies and logs hold the customer's data: they go into the run's private folder.
    QString ext = Ext;
    // The name has the form prefix_yyyyMMdd_HHmmss_N, with N drawn from 0..1000000, so two files
    // made in the same second still differ.
    return ObtenerArchivoTemporal(prefix + QLatin1Char('_')
                                      + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))
                                      + QLatin1Char('_') + QString::number(QRandomGenerator::global()->bounded(1000001)),
                                  ext);
}

bool SaveUtf8(const QString &FilePath, const QString &txt)
{
    // Created here and now, never through a file or link that was there before.
    QFile f(FilePath);
    // NewOnly makes the open fail when the path already exists, and an empty path is refused
    // before opening. Either way the result is false.
    if (FilePath.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const QByteArray bytes = txt.toUtf8();
    // True only when every byte was written and the flush succeeded; the file closes when f leaves
    // scope.
    return f.write(bytes) == bytes.size() && f.flush();
}

void AppendLogFile(const QString &logPath, const QString &s)
{
    QFile f(logPath);
    // A log that cannot be opened is skipped silently, so logging never stops a send.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" | ") + s
             + QStringLiteral("\r\n"))
                .toUtf8());
}

QString EntreComillas(const QString &texto)
{
    QString t = texto;
    // E.g. a"b becomes "a""b". Used only for the command line written to the log, never for the
    // real arguments.
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

namespace {

// The program's output as the log keeps it: every line ended by CR LF.
QString lineas(const QByteArray &salida)
{
    // Folds CR LF to LF, drops one final newline, then ends every line with CR LF. E.g. "a\r\nb\n"
    // gives "a\r\nb\r\n", and empty output stays empty, so the caller logs nothing for it.
    QString t = QString::fromLocal8Bit(salida);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.isEmpty() ? t : t.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

QString EnvioOutlook::RutaPrograma()
{
    return ConBarraFinal(vb::appPath()) + QStringLiteral("enviar_pdf_outlook.exe");
}

EnvioOutlook::Resultado EnvioOutlook::EnviarDesdeOutLook(Ventana &v)
{
    // Returns before clearing anything, so the running call's log, body and description stay as
    // they are.
    if (g_enCurso)
        return Resultado::Ocupado;
    // Cleared so the accessors never show a previous run's files or reason.
    m_log.clear();
    m_cuerpo.clear();
    m_descripcion.clear();
    EnCursoGuardia guardia;
    const maker::Funciones funciones;
    const QString programa = RutaPrograma();
    // Without the program, no temporary file is made. The operator is told unless silent, and one
    // Fallo row names the missing path.
    if (!ExisteArchivo2(programa)) {
        if (!v.Silencioso)
            MostrarMsgBoxTemporal(QStringLiteral("NO SE ENCUENTRA EL ARCHIVO:\r\n") + programa
                                      + QStringLiteral("\r\nNECESARIO PARA EL ENVIO DE EMAIL POR OUTLOOK"),
                                  16, QStringLiteral("AVISO AL OPERADOR"), 5);
        v.Fallo(QStringLiteral("NO SE ENCUENTRA EL ARCHIVO:") + programa);
        return Resultado::SinPrograma;
    }

    const QString para = v.Para.trimmed();
    const QString asunto = eMailAux::AsuntoConMayuscula(v.Asunto).trimmed();
    QString mensaje = v.Mensaje;
    const QString cuerpo = eMailAux::TextoAHtml(mensaje);
    const QString adjuntos = v.Adjunto.trimmed();
    // Para is trimmed but not split: the whole ";" list goes as the single --to value.
    if (para.isEmpty()) {
        m_descripcion = QStringLiteral("Destinatario vacío (--to).");
        if (!v.Silencioso)
            funciones.MostrarError(-2147221494, m_descripcion, QStringLiteral("EnviarDesdeOutLook"), ui::vbCritical);
        v.Fallo(m_descripcion);
        return Resultado::SinDestinatario;
    }

    m_cuerpo = TempFilePath(QStringLiteral("brivola_mail_body"), QStringLiteral("html"));
    m_log = TempFilePath(QStringLiteral("brivola_outlook_send"), QStringLiteral("log"));
    // The log is also created here, with NewOnly, so every later AppendLogFile writes into a file
    // made by this run. A failure of either file ends the call before the program starts.
    if (!SaveUtf8(m_cuerpo, cuerpo) || !SaveUtf8(m_log, QString())) {
        m_descripcion = QStringLiteral("No se pudo crear el archivo temporal del mensaje en ") + GetWindowsTempFolder();
        if (!v.Silencioso)
            funciones.MostrarError(-2147221501, m_descripcion, QStringLiteral("EnviarDesdeOutLook"), ui::vbCritical);
        v.Fallo(m_descripcion);
        return Resultado::Fallido;
    }
    AppendLogFile(m_log, QStringLiteral("INICIO - bodyFile=") + m_cuerpo);

    // Each value is one argument of its own: no text of the message can reach a shell.
    QStringList args{QStringLiteral("--to"), para, QStringLiteral("--subject"), asunto, QStringLiteral("--body-file"), m_cuerpo,
                     QStringLiteral("--log-file"), m_log, QStringLiteral("--html")};
    // Built only for the log; the process receives args, never this string.
    QString linea = EntreComillas(programa) + QStringLiteral("  --to ") + EntreComillas(para) + QStringLiteral(" --subject ")
                    + EntreComillas(asunto) + QStringLiteral(" --body-file ") + EntreComillas(m_cuerpo)
                    + QStringLiteral(" --log-file ") + EntreComillas(m_log) + QStringLiteral(" --html");
    if (!adjuntos.isEmpty()) {
        args << QStringLiteral("--attach") << adjuntos;
        linea += QStringLiteral(" --attach ") + EntreComillas(adjuntos);
    }
    AppendLogFile(m_log, QStringLiteral("CMD=") + linea);

    QProcess proceso;
    proceso.setWorkingDirectory(vb::appPath());
    proceso.start(programa, args);
    // The program gets ten seconds to start. A failure is logged and reported like any other
    // Fallido.
    if (!proceso.waitForStarted(10000)) {
        m_descripcion = QStringLiteral("No se pudo iniciar el programa ") + programa + QStringLiteral(": ") + proceso.errorString();
        AppendLogFile(m_log, QStringLiteral("ERROR: ") + m_descripcion);
        if (!v.Silencioso)
            funciones.MostrarError(-2147221501, m_descripcion, QStringLiteral("EnviarDesdeOutLook"), ui::vbCritical);
        v.Fallo(m_descripcion);
        return Resultado::Fallido;
    }
    QByteArray salida;
    QByteArray errores;
    QElapsedTimer reloj; // monotonic: no wrap to care about
    reloj.start();
    // Both pipes are drained on every turn, so the output is gathered while the loop waits rather
    // than only at the end.
    while (proceso.state() != QProcess::NotRunning) {
        salida += proceso.readAllStandardOutput();
        errores += proceso.readAllStandardError();
        // With the default 60000 ms, the run is killed after about a minute. The body file is
        // kept, EnvioFallido is not called, and the caller shows Descripcion.
        if (reloj.elapsed() > m_limiteMs) {
            AppendLogFile(m_log, QStringLiteral("TIMEOUT esperando EXE. Se intenta taskkill."));
            // Only our own run is ended, never another copy of the program.
            proceso.kill();
            proceso.waitForFinished(5000);
            m_descripcion = QStringLiteral("Timeout esperando envío por Outlook. Revisá Outlook (alertas / modal). Log: ") + m_log;
            v.Fallo(m_descripcion);
            return Resultado::TiempoAgotado;
        }
        ui::esperar(50);
    }
    salida += proceso.readAllStandardOutput();
    errores += proceso.readAllStandardError();
    // A crash or a kill gives -1, so only a normal exit with code 0 counts as sent.
    const int codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    AppendLogFile(m_log, QStringLiteral("ExitCode=%1").arg(codigo));
    const QString textoSalida = lineas(salida);
    const QString textoErrores = lineas(errores);
    if (!textoSalida.isEmpty())
        AppendLogFile(m_log, QStringLiteral("STDOUT:\r\n") + textoSalida);
    if (!textoErrores.isEmpty())
        AppendLogFile(m_log, QStringLiteral("STDERR:\r\n") + textoErrores);

    Resultado resultado = Resultado::Enviado;
    // The handler gets only the code. The full description, with the log path and stderr, goes to
    // the log and the error box.
    if (codigo != 0) {
        m_descripcion = QStringLiteral("EXE devolvió código %1\r\nLog: %2\r\n").arg(codigo).arg(m_log)
                        + textoErrores;
        v.EnvioFallido(QStringLiteral("EXE devolvió código %1").arg(codigo));
        AppendLogFile(m_log, QStringLiteral("ERROR VB: -2147221501 - ") + m_descripcion);
        // A silent run acts as if Ignorar were chosen, so it goes on to remove the body file.
        int r = maker::Funciones::kIgnorar;
        if (!v.Silencioso)
            r = funciones.MostrarError(-2147221501, m_descripcion, QStringLiteral("EnviarDesdeOutLook"));
        if (r == maker::Funciones::kAbortar)
            return Resultado::Fallido; // the body file stays for a look
        resultado = Resultado::Fallido;
    } else {
        v.EnvioCorrecto();
        AppendLogFile(m_log, QStringLiteral("OK - enviado."));
    }
    // The body file is removed after success and after a failure that was not aborted; the log
    // file is not removed here.
    QFile::remove(m_cuerpo);
    return resultado;
}
