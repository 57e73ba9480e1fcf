#include "platform/vb/ErrorArchivo.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace vb {

namespace {

bool esDiscoLleno(const QString &texto)
{
    for (const int codigo : {ENOSPC, EDQUOT})
        if (texto == QString::fromLocal8Bit(std::strerror(codigo)))
            return true;
    return false;
}

} // namespace

QString motivoDiscoLleno(int codigo, const QString &carpeta)
{
    if (codigo == ENOSPC || codigo == EDQUOT)
        return QStringLiteral("el disco está lleno");
    const QStorageInfo disco(carpeta);
    if (disco.isValid() && disco.isReady() && disco.bytesAvailable() == 0)
        return QStringLiteral("el disco está lleno");
    return QString();
}

QString motivoErrorArchivo(const QFileDevice &archivo)
{
    const QString texto = archivo.errorString();
    const QString lleno = motivoDiscoLleno(esDiscoLleno(texto) ? ENOSPC : 0, QFileInfo(archivo.fileName()).absolutePath());
    if (!lleno.isEmpty())
        return lleno;
    if (archivo.error() == QFileDevice::NoError)
        return QStringLiteral("error de escritura del sistema");
    return texto;
}

bool escribirTodo(QFileDevice &archivo, const QByteArray &datos)
{
    qsizetype hecho = 0;
    while (hecho < datos.size()) {
        const qint64 n = archivo.write(datos.constData() + hecho, datos.size() - hecho);
        if (n <= 0)
            return false;
        hecho += qsizetype(n);
    }
    return true;
}

} // namespace vb
