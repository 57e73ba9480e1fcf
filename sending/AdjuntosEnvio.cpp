#include "sending/AdjuntosEnvio.h"

#include "core/util/Archivos.h"
#include "core/util/CarpetaTemporal.h"
#include "core/util/ImgThumbs.h"
#include "platform/maker/Reporte.h"
#include "platform/vb/AppPath.h"
#include "sending/eMailAux.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTime>
#include <QUuid>

namespace {

constexpr QChar kNul = QChar(0);

QString unir(const QString &lista, const QString &ruta)
{
    return lista.isEmpty() ? ruta : lista + u';' + ruta;
}

QString carpetaImagenes()
{
    return vb::appPath() + QStringLiteral("/IMAGENES/");
}

} // namespace

QString ReportesAPdf(const QString &lista, bool silencioso)
{
    QStringList piezas = lista.split(u';');
    for (QString &pieza : piezas) {
        if (!pieza.contains(QLatin1String(".RPT"), Qt::CaseInsensitive))
            continue;
        QString extension = QStringLiteral("PDF");
        const QString pdf = ObtenerArchivoTemporal(QString(), extension);
        if (pdf.isEmpty()) {
            // No private folder: the load tells nothing, but the report keeps its place, so that
            // the send stops at its missing PDF rather than mail the message without it. The place
            // lies in a folder of an unguessable name that is not there, so that no file planted
            // in a shared temporary folder is mailed in its stead.
            pieza = CarpetaTemporal() + QStringLiteral("valdrix-") + QUuid::createUuid().toString(QUuid::Id128) + u'/'
                    + QTime::currentTime().toString(QStringLiteral("HHmmss")) + extension;
            continue;
        }
        eMailAux::ExportarReporte(pieza.trimmed(), pdf, maker::Reporte::kTipoPdf, nullptr, silencioso);
        pieza = pdf;
    }
    return piezas.join(u';');
}

QString AgregarAdjuntos(const QString &lista, const QString &nombreArchivo)
{
    const QStringList partes = nombreArchivo.split(kNul);
    if (partes.size() == 1)
        return partes[0].isEmpty() ? lista : unir(lista, partes[0]);
    QString carpeta = partes[0];
    if (!carpeta.endsWith(u'\\') && !carpeta.endsWith(u'/'))
        carpeta += carpeta.contains(u'\\') ? u'\\' : u'/';
    QString r = lista;
    for (qsizetype i = 1; i < partes.size(); ++i)
        r = unir(r, carpeta + partes[i]);
    return r;
}

QString NombreArchivoDialogo(const QStringList &elegidos)
{
    if (elegidos.size() <= 1)
        return elegidos.value(0);
    QStringList partes{QFileInfo(elegidos[0]).absolutePath()};
    for (const QString &e : elegidos)
        partes << QFileInfo(e).fileName();
    return partes.join(kNul);
}

void AbrirAdjunto(const QString &QueArchivo, bool MostrarVentana)
{
    // Each listed file on its own: the joined list is no file name.
    for (const QString &pieza : QueArchivo.split(u';', Qt::SkipEmptyParts))
        if (!pieza.trimmed().isEmpty())
            EjecutaArchivo(pieza.trimmed(), MostrarVentana);
}

QString SelloImagen(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString CopiaTrabajoImagen(const QString &sello)
{
    return carpetaImagenes() + QStringLiteral("TMP_") + sello + QStringLiteral(".jpg");
}

bool GeneraThumb(QString &Tmp, const QString &sello, const std::function<void(const QString &)> &subir)
{
    QString guardada;
    if (!GenerarThumbPersonalizado(QStringLiteral("IMAGENES/"), Tmp, sello, 0, guardada, 1100, 950))
        return false;
    const QString thumb = carpetaImagenes() + QStringLiteral("thumbs5/") + sello + QStringLiteral(".bmp");
    if (!ExisteArchivo2(thumb))
        return false;
    Tmp = thumb;
    if (subir)
        subir(Tmp);
    QFile::remove(CopiaTrabajoImagen(sello));
    return true;
}
