/*
 * Writes freedesktop launcher files and their icons. The launcher text goes through two escaping
 * layers. argumentoExec first quotes each part of the Exec command, then valorEntrada escapes the
 * whole key value, so LineaExec's output is escaped again when it is written. Both writers go
 * through QSaveFile, so a failed write leaves any earlier file in place.
 */
#include "startup/AccesoDirecto.h"

#include "platform/vb/ErrorArchivo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// An argument of Exec between double quotes: inside them ", `, $ and \ take a backslash,
// and % is doubled because the launcher reads it as a field code.
QString argumentoExec(const QString &texto)
{
    QString salida;
    for (const QChar c : texto) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            salida += u'\\';
        if (c == u'%')
            salida += u'%';
        salida += c;
    }
    return u'"' + salida + u'"';
}

// A value of a desktop-entry key: backslashes and line breaks written as escapes, so that a
// value never spills into a line of its own.
QString valorEntrada(const QString &texto)
{
    QString salida;
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'\\': salida += QStringLiteral("\\\\"); break;
        case u'\n': salida += QStringLiteral("\\n"); break;
        case u'\r': salida += QStringLiteral("\\r"); break;
        case u'\t': salida += QStringLiteral("\\t"); break;
        default: salida += c;
        }
    }
    return salida;
}

} // namespace

QString LineaExec(const QString &destino, const QString &argumentos)
{
    // Example: destino C:\a and argumentos 50% give "C:\\a" "50%%". Once written to the file, the
    // Exec value becomes "C:\\\\a" "50%%".
    return argumentoExec(destino) + u' ' + argumentoExec(argumentos);
}

bool EscribirAccesoDirecto(const QString &ruta, const QString &nombre, const QString &destino,
                           const QString &argumentos, const QString &icono, QString *error)
{
    // The folder is created first and its result is not checked, because a failed open reports the
    // problem anyway.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        if (error)
            *error = archivo.errorString();
        return false;
    }
    const QString texto = QStringLiteral("[Desktop Entry]\n") + QStringLiteral("Type=Application\n")
        + QStringLiteral("Name=") + valorEntrada(nombre) + u'\n' + QStringLiteral("Exec=")
        + valorEntrada(LineaExec(destino, argumentos)) + u'\n' + QStringLiteral("Icon=") + valorEntrada(icono)
        + u'\n' + QStringLiteral("Terminal=false\n");
    if (!vb::escribirTodo(archivo, texto.toUtf8())) {
        if (error)
            *error = vb::motivoErrorArchivo(archivo);
        // cancelWriting discards the temporary file, so the target is not replaced by a partial
        // one.
        archivo.cancelWriting();
        return false;
    }
    if (!archivo.commit()) {
        if (error)
            *error = vb::motivoErrorArchivo(archivo);
        return false;
    }
    // The execute bits are added only after commit, on the final file. A failure here is not
    // reported.
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return true;
}

bool EscribirIcono(const QString &ruta, const QString &imagen, QString *error)
{
    QFile origen(imagen);
    if (!origen.open(QIODevice::ReadOnly)) {
        if (error)
            *error = origen.errorString();
        return false;
    }
    const QByteArray bytes = origen.readAll();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile archivo(ruta);
    // A failed open, a short write or a failed commit each returns QSaveFile's error text. The
    // source is read whole beforehand, so the image is held in memory once.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() || !archivo.commit()) {
        if (error)
            *error = archivo.errorString();
        return false;
    }
    return true;
}
