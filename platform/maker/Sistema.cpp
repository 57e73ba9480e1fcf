/*
 * Reads workstation facts from the host, the environment and the password database, and opens
 * files, programs or addresses through the desktop, answering with the shell codes.
 */
#include "platform/maker/Sistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace maker {

QString Sistema::NombreEquipo() const
{
    return QSysInfo::machineHostName();
}

QString Sistema::NombreUsuario() const
{
    // These variables are tried in order; only when all are empty does the effective user's
    // password entry give the name, else the result is empty.
    for (const char *var : {"USER", "USERNAME", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    if (const passwd *pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

QString Sistema::CarpetaTemporal() const
{
    // Qt gives an empty path for a TMPDIR it cannot resolve: no folder, rather than the root.
    const QString t = QDir::tempPath();
    return t.isEmpty() || t.endsWith(u'/') ? t : t + u'/';
}

int Sistema::EjecutarShell(QWidget *, const QString &, const QString &archivo, const QString &parametros,
                           const QString &carpeta, int) const
{
    QString destino = archivo.trimmed();
    // One pair of enclosing quotes is removed, so a quoted name such as "a b.txt" loses its
    // quotes.
    if (destino.size() >= 2 && destino.startsWith(u'"') && destino.endsWith(u'"'))
        destino = destino.mid(1, destino.size() - 2);
    if (destino.isEmpty())
        return kShellNoEncontrado;

    const auto abrir = [](const QUrl &url) { return QDesktopServices::openUrl(url) ? kShellAbierto : kShellSinAsociacion; };
    const QFileInfo info(QDir(carpeta.isEmpty() ? QDir::currentPath() : carpeta), destino);
    // A program is started directly only when parameters are given, detached, in carpeta or else
    // in its own folder; without parameters it goes to the desktop like any file.
    if (info.isFile() && info.isExecutable() && !parametros.trimmed().isEmpty())
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parametros),
                                       carpeta.isEmpty() ? info.absolutePath() : carpeta)
                   ? kShellAbierto
                   : kShellAccesoDenegado;
    if (info.exists())
        return abrir(QUrl::fromLocalFile(info.absoluteFilePath()));
    // A name that is no existing file is tried as an address, resolved against carpeta when it
    // reads as a relative path.
    const QUrl url = QUrl::fromUserInput(destino, carpeta);
    return url.isValid() ? abrir(url) : kShellNoEncontrado;
}

} // namespace maker
