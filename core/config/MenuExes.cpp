/*
 * Launches a sibling module of the suite or opens the local web module in the browser. MenuExes
 * first tries the web address from DireccionModuloWeb. Otherwise ComandoModulo resolves the
 * executable and LineaComandoModulo builds its single argument. The process is then started
 * detached in the application folder, and the shared error reporter offers a retry when it does
 * not start.
 */
#include "core/config/MenuExes.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "core/util/RegistraError.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

const QString kModuloWeb = QStringLiteral("http://localhost:5055/");

} // namespace

QString LineaComandoModulo(const QString &parametro)
{
    return QStringLiteral(" ; @server=") + gDll.gServidor + QStringLiteral("; @dbname=") + gDll.gDBName
           + QStringLiteral("; @usuario=") + UsuarioActual + QStringLiteral("; @Password=") + ClaveActual
           + QStringLiteral("; @ParametroAdicional=") + parametro + QStringLiteral("; briv@ ; @UsuarioLogeado = ")
           + UsuarioActual + QStringLiteral("; @Caja=") + CajaActual + u';';
}

QString DireccionModuloWeb(const QString &programa, const QString &servidor)
{
    if (!programa.contains(kModuloWeb, Qt::CaseInsensitive))
        return QString();
    QString direccion = programa;
    direccion.remove(QStringLiteral("shell:"), Qt::CaseInsensitive);
    // A server written as host\instance (or host/...) gives the host alone.
    QString host = servidor.section(u'/', 0, 0);
    // Example: a server SRV01\SQLEXPRESS gives SRV01.
    host = host.section(u'\\', 0, 0);
    direccion.replace(QStringLiteral("localhost"), host, Qt::CaseInsensitive);
    return direccion;
}

ArranqueModulo ComandoModulo(const QString &programa, const QString &lineaComando)
{
    ArranqueModulo arranque;
    // The leading blank of the command line is dropped and the rest goes as one argument, never
    // split.
    const QStringList argumentos{lineaComando.mid(1)};
    // A full path comes after the six-character prefix ("SHELL:").
    if (programa.contains(u'\\') || (programa.contains(u'/') && !programa.contains(kModuloWeb, Qt::CaseInsensitive))) {
        arranque.programa = programa.mid(6);
    } else {
        // Without a path, the name, less its six-character prefix when SHELL appears in it, is
        // looked up in the application folder without regard to case.
        const QString nombre = programa.contains(QLatin1String("SHELL"), Qt::CaseInsensitive) ? programa.mid(6) : programa;
        arranque.programa = vb::findFileNoCase(vb::appPath(), nombre);
    }
    arranque.argumentos = argumentos;
    return arranque;
}

void MenuExes(QString &Programa, QString &Parametro, qint32 &IdProceso)
{
    const qsizetype blanco = Parametro.indexOf(u' ');
    // Example: "CLI 25" becomes "25".
    if (blanco >= 0)
        Parametro = Parametro.mid(blanco + 1);

    const QString direccion = DireccionModuloWeb(Programa, gDll.gServidor);
    if (!direccion.isEmpty()) {
        Programa = direccion;
        AbreURL(Programa);
        // A web page gets 1, not a process number.
        IdProceso = 1;
        return;
    }

    // Started with an argument list, never through a shell.
    const ArranqueModulo arranque = ComandoModulo(Programa, LineaComandoModulo(Parametro));
    qint32 proceso = 0;
    for (;;) {
        qint64 pid = 0;
        // A start counts only with a positive process number.
        if (QProcess::startDetached(arranque.programa, arranque.argumentos, vb::appPath(), &pid) && pid > 0) {
            proceso = qint32(pid);
            break;
        }
        // The message names the program only: the arguments carry the password.
        const ErrorInfo err{53, QStringLiteral("No se encontró el archivo ") + arranque.programa,
                            QStringLiteral("MenuExes")};
        const int respuesta = RegistraError(err, BotonesErrorPorDefecto, QStringLiteral("MenuExes"));
        if (respuesta == ui::vbRetry)
            continue;
        // Any answer but Retry or Ignore leaves without a message and without writing IdProceso;
        // Ignore goes on to the Opcion no Implementada notice.
        if (respuesta != ui::vbIgnore)
            return;
        break;
    }
    if (proceso == 0) {
        ui::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"), ui::vbCritical,
                   QStringLiteral("Atención"));
        return;
    }
    IdProceso = proceso;
}
