/*
 * Builds a small HTML footer around the HTML-escaped company name, encoding each line as
 * Windows-1252 and ending it with CRLF. Writes it as PiePag.htm in the temporary folder by way of
 * a temporary file beside it that is renamed over the target. Failures go to RegistraError, and
 * the operator's answer decides the outcome: another full attempt, handing out the path anyway, or
 * leaving ruta as it was.
 */
#include "core/config/ArchivoPie.h"

#include "core/config/Configuracion.h"
#include "core/util/CarpetaTemporal.h"
#include "core/util/RegistraError.h"
#include "platform/ui/Operador.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/ErrorArchivo.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

void GeneraArchivoPie(QString &ruta)
{
    const QString carpeta = CarpetaTemporal();
    const QString archivo = carpeta + QStringLiteral("PiePag.htm");
    // The company name is text, not markup.
    const QString nombre = Cfg(QStringLiteral("NOMBRE")).toHtmlEscaped();
    const QStringList lineas{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"), QStringLiteral("</HEAD>"),
                             QStringLiteral("<BODY>"), QStringLiteral("<BR>"),
                             QStringLiteral("<B>") + nombre + QStringLiteral("</B><BR>"), QStringLiteral("<BR>"),
                             QStringLiteral("<BR>"), QStringLiteral("</BODY>"), QStringLiteral("</HTML>")};
    QByteArray contenido;
    for (const QString &linea : lineas)
        contenido += vb::toWindows1252(linea) + "\r\n";

    // Each pass repeats the whole write; the loop repeats only on Retry.
    for (;;) {
        // With no temporary folder the name alone would land in the working folder.
        QString motivo = vb::motivoDelSistema(ENOENT);
        if (!carpeta.isEmpty()) {
            // Written to a fresh file beside it and renamed into place: a link planted under that
            // name is replaced, never followed.
            QTemporaryFile f(archivo + QStringLiteral(".XXXXXX"));
            if (f.open() && vb::escribirTodo(f, contenido) && f.flush()) {
                // Auto-removal is turned off before closing so that destroying f does not delete
                // the file about to be renamed; if the rename fails, the file is removed
                // explicitly.
                f.setAutoRemove(false);
                f.close();
                if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(archivo).constData()) == 0) {
                    ruta = archivo;
                    return;
                }
                QFile::remove(f.fileName());
            }
            // Reached after a failed open, write, flush or rename; the reason is taken from f.
            motivo = vb::motivoErrorArchivo(f);
        }
        // Error 75 names the target path and the reason.
        const ErrorInfo err{75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + archivo + QStringLiteral(" (")
                                    + motivo + u')',
                            QStringLiteral("GeneraArchivoPie")};
        const int respuesta = RegistraError(err, BotonesErrorPorDefecto, QStringLiteral("GeneraArchivoPie"));
        if (respuesta == ui::vbRetry)
            continue;
        // Ignore hands back the target path even though this attempt failed, but only when there
        // is a folder; Abort leaves ruta unchanged.
        if (respuesta == ui::vbIgnore && !carpeta.isEmpty())
            ruta = archivo;
        return;
    }
}
