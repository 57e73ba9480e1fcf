#include "platform/report/ArchivoDestino.h"
#include "platform/vb/ErrorArchivo.h"

#include <QDir>

namespace report {

namespace {
QString nombre(const QSaveFile &archivo)
{
    return QDir::toNativeSeparators(archivo.fileName());
}
} // namespace

bool abrirDestino(QSaveFile &archivo, QString &error)
{
    if (archivo.open(QIODevice::WriteOnly))
        return true;
    error = QStringLiteral("No se pudo crear el archivo «%1»: %2").arg(nombre(archivo), vb::motivoErrorArchivo(archivo));
    return false;
}

bool cerrarDestino(QSaveFile &archivo, QString &error)
{
    if (archivo.commit())
        return true;
    error = QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(nombre(archivo), vb::motivoErrorArchivo(archivo));
    return false;
}

bool escribirArchivo(const QString &ruta, const QByteArray &contenido, QString &error)
{
    QSaveFile archivo(ruta);
    if (!abrirDestino(archivo, error))
        return false;
    if (!vb::escribirTodo(archivo, contenido)) {
        error = QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(nombre(archivo), vb::motivoErrorArchivo(archivo));
        archivo.cancelWriting();
        return false;
    }
    return cerrarDestino(archivo, error);
}

QString mensajeCancelado(const QString &ruta)
{
    return QStringLiteral("Reporte cancelado: no se escribió el archivo «%1».").arg(QDir::toNativeSeparators(ruta));
}

} // namespace report
