#include "platform/vb/ErrorArchivo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace vb {

namespace {

// The system's reasons a file cannot be made or written, in the operator's words. Qt gives them
// as the C library writes them, except four it words itself and has its catalogue translate.
struct Motivo {
    int codigo;
    const char *texto;
};

constexpr Motivo kMotivos[] = {
    {ENOSPC, "el disco está lleno"},
    {EDQUOT, "el disco está lleno"},
    {ENOENT, "no existe el archivo o la carpeta"},
    {ENOTDIR, "una parte de la ruta no es una carpeta"},
    {EISDIR, "es una carpeta"},
    {EACCES, "permiso denegado"},
    {EPERM, "la operación no está permitida"},
    {EROFS, "el disco es de solo lectura"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
    {EEXIST, "el archivo ya existe"},
    {ELOOP, "la ruta tiene demasiados enlaces simbólicos"},
    {EMFILE, "hay demasiados archivos abiertos"},
    {ENFILE, "hay demasiados archivos abiertos"},
    {EBUSY, "el archivo o el dispositivo está en uso"},
    {ETXTBSY, "el archivo está en uso"},
    {EFBIG, "el archivo es demasiado grande"},
    {EINVAL, "argumento no válido"},
    {EIO, "error de entrada o salida del disco"},
};

int codigoDeTexto(const QString &texto, const QString &archivo)
{
    // QSaveFile says two reasons in words of its own, translated as Qt's are.
    if (texto == QCoreApplication::translate("QSaveFile", "Filename refers to a directory"))
        return EISDIR;
    if (texto == QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(archivo))
        return EACCES;
    for (const Motivo &m : kMotivos)
        if (texto == qt_error_string(m.codigo) || texto == QString::fromLocal8Bit(std::strerror(m.codigo)))
            return m.codigo;
    return 0;
}

QString enPalabras(int codigo)
{
    for (const Motivo &m : kMotivos)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.texto);
    return QString();
}

} // namespace

QString motivoDiscoLleno(int codigo, const QString &carpeta)
{
    if (codigo == ENOSPC || codigo == EDQUOT)
        return enPalabras(codigo);
    // A real disk with no byte left is full; the system's own folders (/proc, /sys) have no
    // bytes at all and are not.
    const QStorageInfo disco(carpeta);
    if (disco.isValid() && disco.isReady() && disco.bytesTotal() > 0 && disco.bytesAvailable() == 0)
        return enPalabras(ENOSPC);
    return QString();
}

QString motivoErrorArchivo(const QFileDevice &archivo)
{
    const QString texto = archivo.errorString();
    if (const int codigo = codigoDeTexto(texto, archivo.fileName()))
        return enPalabras(codigo);
    const QString lleno = motivoDiscoLleno(0, QFileInfo(archivo.fileName()).absolutePath());
    if (!lleno.isEmpty())
        return lleno;
    // Qt's own text when the system gave no reason.
    if (archivo.error() == QFileDevice::NoError || texto == QCoreApplication::translate("QIODevice", "Unknown error"))
        return QStringLiteral("error de escritura del sistema");
    return texto;
}

QString motivoErrorCarpeta(const QString &texto, const QString &carpeta)
{
    if (const int codigo = codigoDeTexto(texto, QString()))
        return enPalabras(codigo);
    const QString lleno = motivoDiscoLleno(0, carpeta);
    return lleno.isEmpty() ? texto : lleno;
}

QString motivoDelSistema(int codigo)
{
    const QString texto = enPalabras(codigo);
    return texto.isEmpty() ? qt_error_string(codigo) : texto;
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
