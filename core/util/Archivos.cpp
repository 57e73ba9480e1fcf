#include "core/util/Archivos.h"

#include "core/util/CarpetaTemporal.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/ErrorArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>

#include <cerrno>
#include <map>
#include <memory>

namespace {

bool esSeparador(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool esAbsoluta(const QString &ruta)
{
    return ruta.startsWith(QLatin1String("\\\\")) || ruta.startsWith(u'/')
           || (ruta.length() >= 2 && ruta.at(1) == u':');
}

// Paths are kept with "/" on this platform; texts written with "\" still work.
QString normalizada(QString ruta)
{
    return ruta.replace(u'\\', u'/');
}

// The run's private folder inside one temporary folder (0700, removed with the program), and
// the names handed out in it.
struct CarpetaPrivada {
    std::unique_ptr<QTemporaryDir> dir;
    QSet<QString> usados;
};

// The folder comes from the environment at each call, so one private folder per temporary folder.
std::map<QString, CarpetaPrivada> &carpetasPrivadas()
{
    static std::map<QString, CarpetaPrivada> carpetas;
    return carpetas;
}

} // namespace

bool ExisteArchivo(const QString &ruta)
{
    if (ruta.isEmpty())
        return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

bool ExisteArchivo2(const QString &ruta)
{
    QString limpia = ruta;
    limpia.remove(u'"');
    return ExisteArchivo(limpia);
}

bool CopiaArchivo(const QString &origen, const QString &destino)
{
    if (!ExisteArchivo2(origen))
        return false;
    QFile in(origen);
    QFile out(destino);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Any size is copied: the old 16-bit block count failed from 512 MiB on.
    while (!in.atEnd()) {
        const QByteArray bloque = in.read(32768);
        if (bloque.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(bloque) != bloque.size())
            return false;
    }
    return out.flush();
}

QString ConBarraFinal(const QString &carpeta)
{
    QString c = vb::sinSeparadorFinal(carpeta);
    // A path written the Windows way keeps its own separator.
    if (c.isEmpty() || !esSeparador(c.back()))
        c += c.contains(u'\\') && !c.contains(u'/') ? u'\\' : u'/';
    return c;
}

QString RutaCompleta(const QString &ruta)
{
    if (ruta.length() <= 2)
        return QString();
    const bool esArchivo = ruta.indexOf(u'.') >= 1;
    const bool absoluta = esAbsoluta(ruta);
    if (esArchivo)
        return absoluta ? ruta : ConBarraFinal(vb::appPath()) + normalizada(ruta);
    return absoluta ? ConBarraFinal(ruta) : ConBarraFinal(ConBarraFinal(vb::appPath()) + normalizada(ruta));
}

QString ObtenerArchivoTemporal(const QString &prefijo, QString &extension, QString *motivo)
{
    if (!extension.startsWith(u'.'))
        extension.prepend(u'.');
    const QString base = prefijo.isEmpty() ? QTime::currentTime().toString(QStringLiteral("HHmmss")) : prefijo;

    static QMutex mutex;
    const QMutexLocker cerrojo(&mutex);
    const QString temporal = CarpetaTemporal();
    const auto sinCarpeta = [motivo](const QString &porque) {
        if (motivo)
            *motivo = porque;
        return QString();
    };
    // Without a temporary folder the template would name the working folder.
    if (temporal.isEmpty())
        return sinCarpeta(vb::motivoDelSistema(ENOENT));
    CarpetaPrivada &privada = carpetasPrivadas()[temporal];
    if (!privada.dir || !privada.dir->isValid() || !QFileInfo(privada.dir->path()).isDir()) {
        privada.dir = std::make_unique<QTemporaryDir>(temporal + QStringLiteral("valdrix-XXXXXX"));
        privada.usados.clear();
        if (!privada.dir->isValid())
            return sinCarpeta(vb::motivoErrorCarpeta(privada.dir->errorString(), temporal));
    }
    // Several reports of one second must not overwrite each other: a name given before in this
    // run gets a suffix.
    const QString carpeta = ConBarraFinal(privada.dir->path());
    const auto usado = [&](const QString &nombre) {
        return privada.usados.contains(nombre.toLower()) || QFileInfo::exists(carpeta + nombre);
    };
    QString nombre = base + extension;
    for (int n = 2; usado(nombre); ++n)
        nombre = base + u'_' + QString::number(n) + extension;
    privada.usados.insert(nombre.toLower());
    return carpeta + nombre;
}

void EjecutaArchivo(const QString &archivo, bool minimizado)
{
    QString texto = archivo;
    if (!texto.contains(u'"') && texto.contains(u' '))
        texto = u'"' + texto + u'"';
    constexpr int kNormal = 1;
    constexpr int kMinimizado = 6;
    maker::Sistema().EjecutarShell(nullptr, QString(), texto, QString(), QString(), minimizado ? kMinimizado : kNormal);
}

void AbreURL(const QString &direccion)
{
    const QString url = direccion.trimmed();
    if (url.isEmpty()) {
        ui::MsgBox(QStringLiteral("URL vacía"), ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    const int codigo = maker::Sistema().EjecutarShell(nullptr, QStringLiteral("open"), url, QString(), QString(), 1);
    if (codigo <= 32)
        ui::MsgBox(QStringLiteral("No se pudo abrir la URL: ") + url + QStringLiteral("\r\nCódigo: ")
                       + QString::number(codigo),
                   ui::vbOKOnly | ui::vbCritical);
}
