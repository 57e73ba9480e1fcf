#include "platform/report/ArchivoDestino.h"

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
    error = QStringLiteral("No se pudo crear el archivo «%1»: %2").arg(nombre(archivo), archivo.errorString());
    return false;
}

bool cerrarDestino(QSaveFile &archivo, QString &error)
{
    if (archivo.commit())
        return true;
    error = QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(nombre(archivo), archivo.errorString());
    return false;
}

bool escribirArchivo(const QString &ruta, const QByteArray &contenido, QString &error)
{
    QSaveFile archivo(ruta);
    if (!abrirDestino(archivo, error))
        return false;
    if (archivo.write(contenido) != contenido.size()) {
        error = QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(nombre(archivo), archivo.errorString());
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
