/*
 * Wraps QSaveFile so each output is opened, written and renamed into place the same way, and turns
 * every failure into an operator message with the native path and the reason that
 * vb::motivoErrorArchivo reads from the file. Callers open with abrirDestino, write, then close
 * with cerrarDestino; escribirArchivo runs that sequence for one byte array.
 */
#include "platform/report/ArchivoDestino.h"
#include "platform/vb/ErrorArchivo.h"

#include <QDir>

namespace report {

bool abrirDestino(QSaveFile &archivo, QString &error)
{
    if (archivo.open(QIODevice::WriteOnly))
        return true;
    error = mensajeNoCreado(archivo.fileName(), vb::motivoErrorArchivo(archivo));
    return false;
}

bool cerrarDestino(QSaveFile &archivo, QString &error)
{
    // What is still in Qt's buffer is written here: commit() would take a failure to flush it
    // for success and put an empty file in place of the target.
    if (archivo.flush() && archivo.commit())
        return true;
    error = mensajeNoEscrito(archivo.fileName(), vb::motivoErrorArchivo(archivo));
    // cancelWriting marks the temporary file to be discarded, so the target keeps its previous
    // content.
    archivo.cancelWriting();
    return false;
}

bool escribirArchivo(const QString &ruta, const QByteArray &contenido, QString &error)
{
    QSaveFile archivo(ruta);
    if (!abrirDestino(archivo, error))
        return false;
    // A short write is cancelled too, never committed.
    if (!vb::escribirTodo(archivo, contenido)) {
        error = mensajeNoEscrito(archivo.fileName(), vb::motivoErrorArchivo(archivo));
        archivo.cancelWriting();
        return false;
    }
    return cerrarDestino(archivo, error);
}

QString mensajeNoCreado(const QString &ruta, const QString &motivo)
{
    return QStringLiteral("No se pudo crear el archivo «%1»: %2").arg(QDir::toNativeSeparators(ruta), motivo);
}

QString mensajeNoEscrito(const QString &ruta, const QString &motivo)
{
    return QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(QDir::toNativeSeparators(ruta), motivo);
}

QString mensajeCancelado(const QString &ruta)
{
    return QStringLiteral("Reporte cancelado: no se escribió el archivo «%1».").arg(QDir::toNativeSeparators(ruta));
}

QString mensajeDemasiadoGrande()
{
    return QStringLiteral("El reporte es demasiado grande para guardarlo como reporte.");
}

} // namespace report
