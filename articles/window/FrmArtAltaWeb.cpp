// The window's web lookups: the product-information service with its reference prices and the
// commerces' icons, the master base of articles and the product picture by barcode.
#include "articles/window/FrmArtAlta.h"

#include "articles/data/ElCodigo.h"
#include "articles/data/JSON.h"
#include "articles/window/CajaImagen.h"
#include "core/config/Configuracion.h"
#include "core/util/RegistraError.h"
#include "core/util/Formato.h"
#include "platform/maker/Funciones.h"
#include "platform/net/HttpGet.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTreeWidget>

namespace {

constexpr qint32 kAmarillo = 0xFFFF;
constexpr qint32 kVerde = 0xFF00;
constexpr qint32 kBlanco = 0xFFFFFF;

// The language's "object not set": what reading a member of a reply that parsed to nothing raises.
constexpr qint32 kErrorObjeto = 91;

const QString kNoExiste = QStringLiteral("Actualmente el codigo informado no existe en la base maestra");

// A name the service gave (picture, commerce) as a plain file name inside the chosen folder:
// separators and characters no file name may hold become "_", so it never names another folder.
QString nombrePlano(const QString &nombre)
{
    QString r = nombre;
    for (QChar &c : r) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|' || c.unicode() < 0x20)
            c = u'_';
    }
    if (r == QLatin1String(".") || r == QLatin1String(".."))
        r = QStringLiteral("_");
    return r;
}

// The single element the client leaves for a reply without prices.
bool sinPrecio(const ProductPriceItem &item)
{
    return item.commerce.isEmpty() && !item.priceDate.isValid() && item.currentPrice == vb::Importe()
           && item.url.isEmpty() && item.availableQuantity == 0 && !item.isAvailable;
}

// Time-outs of the client, and the certificates trusted besides the system's (a PEM file named
// by a setting) for the three services.
net::OpcionesHttp opcionesWeb()
{
    net::OpcionesHttp opciones;
    opciones.archivoCA = Cfg(QStringLiteral("WS_PRODUCTINFO_CA_FILE")).trimmed();
    return opciones;
}

} // namespace

QString FrmArtAlta::CarpetaTemporal() const
{
    const QString temporal = qEnvironmentVariable("Temp");
    if (!temporal.isEmpty())
        return temporal;
    const QString carpeta = maker::Funciones().RutaConBarra(vb::appPath()) + QStringLiteral(".temp");
    QDir().mkpath(carpeta);
    return carpeta;
}

void FrmArtAlta::PerformSearch(const QString &) {}

// Rows keep the look AddGetPriceListItem gives them.
void FrmArtAlta::PaintListviewItem(QTreeWidgetItem *, qint32, bool) {}

bool FrmArtAlta::TryGetFavIconCommerce(const QString &commerce, const QString &iconFile)
{
    if (QFileInfo::exists(iconFile))
        return true;
    QString error;
    return DownloadCommerceFavIcon(commerce, iconFile, error, QStringLiteral("ICO"));
}

void FrmArtAlta::AddGetPriceListItem(QTreeWidget *list, const ProductPriceItem &item)
{
    auto *fila = new QTreeWidgetItem(list);
    fila->setText(0, item.commerce);
    fila->setText(1, vb::Format(item.priceDate, QStringLiteral("dd/MM/yy")));
    fila->setText(2, QStringLiteral("$ ") + vb::Format(QVariant::fromValue(item.currentPrice),
                                                      QStringLiteral("########0.00")));
    fila->setText(3, QString::number(item.availableQuantity));
    fila->setText(4, item.isAvailable ? QStringLiteral("SI") : QStringLiteral("NO"));
    fila->setText(5, item.url);
    // Under their right-aligned headings.
    for (int c : {2, 3, 4})
        fila->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// The commerces' icons are kept as files in the temporary folder (the rows carry no icon).
void FrmArtAlta::LlenarPreciosReferencia()
{
    const maker::Funciones f;
    // A commerce listed twice reuses the icon fetched for its first row.
    QSet<QString> comercios;
    for (const ProductPriceItem &item : ProductPrices) {
        if (sinPrecio(item) || comercios.contains(item.commerce))
            continue;
        comercios.insert(item.commerce);
        TryGetFavIconCommerce(item.commerce, f.RutaConBarra(CarpetaTemporal())
                                                 + nombrePlano(item.commerce + QStringLiteral("fav-icon.ico")));
    }
    for (const ProductPriceItem &item : ProductPrices) {
        if (!sinPrecio(item))
            AddGetPriceListItem(ListView1(), item);
    }
}

QString FrmArtAlta::ObtenerDescMaestra2025(const QString &Codigo, bool &, QString &, bool llenarlist)
{
    const maker::Funciones f;
    if (!llenarlist) {
        Inicializa();
        m_txtfields.value(8)->setText(Codigo);
    }
    Label9()->setProperty("Tag", Codigo);
    URL_SERVICE = Cfg(QStringLiteral("WS_PRODUCTINFO_URL")).trimmed();
    API_KEY = Cfg(QStringLiteral("WS_PRODUCTINFO_API_KEY")).trimmed();
    Opciones = opcionesWeb();
    ListView1()->clear();
    LblProceso()->clear();
    pDescription.clear();
    pDescriptionBrand.clear();
    pDescriptionUnitOfMeasurement.clear();
    pImageLinkToDownload.clear();
    pImageName.clear();
    pintarProceso(QStringLiteral("Consultando Base Maestra..."), kAmarillo);

    // The service's address and key are settings: without them nothing is sent.
    bool respondio = false;
    if (URL_SERVICE.isEmpty() || API_KEY.isEmpty())
        ErrMessage = QStringLiteral("No está configurado el servicio de información de productos "
                                    "(WS_PRODUCTINFO_URL y WS_PRODUCTINFO_API_KEY)");
    else
        respondio = GetProductInfo(Codigo);
    if (!respondio) {
        LblProceso()->setVisible(true);
        ponerProceso(QStringLiteral("No se ha podido consultar el EAN en el webservice, ha ocurrido el "
                                    "siguiente error: \r\n\r\n")
                     + ErrMessage);
        return pDescription;
    }

    QString cache;
    if (!llenarlist) {
        m_txtfields.value(1)->setText(Description.toUpper());
        Descripcion(QStringLiteral("idtipo"))->setText(DescriptionBrand.toUpper());
        Descripcion(QStringLiteral("IdUnidad"))->setText(DescriptionUnitOfMeasurement.toUpper());
        pDescription = m_txtfields.value(1)->text();
        pDescriptionBrand = Descripcion(QStringLiteral("idtipo"))->text();
        pDescriptionUnitOfMeasurement = Descripcion(QStringLiteral("IdUnidad"))->text();
        pImageLinkToDownload = ImageLinkToDownload;
        pImageName = ImageName;
        const qsizetype punto = ImageName.indexOf(u'.');
        if (punto >= 0)
            ImageName.truncate(punto);
        ImageName += QStringLiteral(".jpg");
        const QString carpeta = Cfg(QStringLiteral("PRODUCTINFO_CACHE_IMAGE_DIRECTORY")).trimmed();
        if (!carpeta.isEmpty() && QFileInfo(carpeta).isDir())
            cache = carpeta;
    }

    // A prices-only lookup of an article that shows its own picture keeps that picture.
    const bool conImagen = llenarlist && (!imglogoPicture.isNull() || PicLogo()->TienePicture());
    if (ChkBaseMaestra()->isChecked() && !conImagen) {
        const QString temporal = CarpetaTemporal();
        QString ruta = f.RutaConBarra(cache.isEmpty() ? temporal : cache) + nombrePlano(ImageName);
        if (!QFileInfo::exists(ruta) && !DownloadProductImage(Codigo, ruta, ErrMessage, QStringLiteral("JPG")))
            ruta.clear();
        if (!ruta.isEmpty()) {
            const QImage imagen(ruta);
            if (!imagen.isNull())
                imglogoPicture = imagen;
            Campo(QStringLiteral("RutaImagen"))->setText(ruta);
            Escalar_Imagen(imglogoPicture, PicLogo());
        }
    }
    LlenarPreciosReferencia();
    return pDescription;
}

QString FrmArtAlta::ObtenerDescMaestra(const QString &Codigo, bool &pError, QString &Mensaje)
{
    bool errorLista = false;
    QString mensajeLista;
    if (!TextoABooleano(ChkBaseMaestra()->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true)) {
        pintarProceso(QStringLiteral("Consultando Base Maestra DESACTIVADA..."), kAmarillo);
        return QString();
    }
    pintarProceso(QStringLiteral("Consultando Base Maestra..."), kAmarillo);
    const QString servicio = Cfg(QStringLiteral("WSArticulos")).trimmed();
    if (servicio.isEmpty()) {
        pintarProceso(QStringLiteral("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, "
                                     "Configuracion del Sistema, Solapa Articulos"),
                      kAmarillo);
        pError = false;
        return QString();
    }
    if (Codigo.trimmed().isEmpty()) {
        Mensaje = QStringLiteral("Debe informar el codigo.");
        ui::MsgBox(QStringLiteral("Debe informar el numero de Codigo de Barras"), ui::vbCritical,
                   QStringLiteral("Aviso al Operador"));
        pError = true;
        return QString();
    }
    pintarProceso(QStringLiteral("NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS"), kAmarillo);
    articles::ValorJSON raiz;
    const articles::ObjetoJSON *datos = nullptr;
    for (;;) {
        const net::RespuestaHttp respuesta =
            net::HttpGet(servicio + ClienteProductInfo::URLEncode(Codigo.trimmed(), false), opcionesWeb());
        // No answer, or an answer that is no reply of the service: the product-information service
        // takes over, as when the server cannot be reached.
        if (!respuesta.enviada || respuesta.estado != 200) {
            if (respuesta.enviada)
                pintarProceso(QStringLiteral("HTTP Status = ") + QString::number(respuesta.estado), kAmarillo);
            return ObtenerDescMaestra2025(Codigo, errorLista, mensajeLista, false);
        }
        QString texto = QString::fromUtf8(respuesta.cuerpo);
        texto.remove(u'[').remove(u']');
        if (texto.trimmed().isEmpty()) {
            pError = true;
            Mensaje = kNoExiste;
            pintarProceso(Mensaje, kBlanco);
            return QString();
        }
        raiz = articles::ParseJSON(texto);
        datos = raiz.aObjeto();
        if (datos)
            break;
        // A reply that reads as no object is a fault of the service, for the operator to retry,
        // pass over (as a product the base does not know) or give up on.
        const ErrorInfo error{kErrorObjeto,
                              QStringLiteral("La respuesta de la base maestra no se pudo leer: ")
                                  + articles::ErroresJSON().trimmed(),
                              objectName()};
        const int eleccion = RegistraError(error, BotonesErrorPorDefecto, QStringLiteral("ObtenerDescMaestra"));
        if (eleccion == ui::vbIgnore)
            break;
        if (eleccion != ui::vbRetry)
            return QString();
    }
    const auto miembro = [datos](const char *clave) {
        return datos ? datos->Item(QLatin1String(clave)).aTexto() : QString();
    };
    const QString descripcion = miembro("descripcion");
    if (descripcion.trimmed().isEmpty()) {
        ObtenerDescMaestra2025(Codigo, errorLista, mensajeLista, false);
        pError = true;
        Mensaje = kNoExiste;
        pintarProceso(Mensaje, kBlanco);
        return QString();
    }
    struct Atributo {
        const char *tabla, *campo;
        QString descripcion;
    };
    Atributo atributos[] = {{"v_ta_rubros", "idRubro", miembro("descRubro")},
                            {"V_TA_TipoArticulo", "idTipo", miembro("descMarca")},
                            {"v_ta_unidad", "idUnidad", miembro("descUnidad")}};
    for (Atributo &a : atributos) {
        const QString codigo = ElCodigo(QLatin1String(a.tabla), a.descripcion);
        Campo(QLatin1String(a.campo))->setText(codigo);
        EtiquetaDescripcion(QLatin1String(a.campo))->setText(a.descripcion);
    }
    pintarProceso(QStringLiteral("Encontrado..."), kVerde);
    ObtenerDescMaestra2025(Codigo, errorLista, mensajeLista, true);
    return descripcion;
}

void FrmArtAlta::DescargarImagen()
{
    const maker::Funciones f;
    lblMensaje()->setText(QStringLiteral("Descargando imagen..."));
    QString codigo = m_txtfields.value(8)->text();
    if (codigo.trimmed().isEmpty())
        codigo = ui::InputBox(QStringLiteral("Ingrese el codigo de barras"), QStringLiteral("Codigo de Barra"));
    codigo = codigo.trimmed();
    if (codigo.isEmpty()) {
        lblMensaje()->setText(QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
        return;
    }
    m_txtfields.value(8)->setText(codigo);
    // The image server is a setting: without it nothing is sent.
    const QString servidor = Cfg(QStringLiteral("WS_IMAGENES_UPC_URL")).trimmed();
    if (servidor.isEmpty()) {
        lblMensaje()->setText(QStringLiteral("No está configurado el servidor de imágenes (WS_IMAGENES_UPC_URL)"));
        return;
    }
    const QString direccion = servidor + QStringLiteral("/UPC/") + ClienteProductInfo::URLEncode(codigo, false)
                              + QStringLiteral(".png");
    const QString archivo = f.RutaConBarra(vb::appPath()) + f.RutaConBarra(RutaImagenes) + QStringLiteral("TMP_")
                            + nombrePlano(m_txtfields.value(0)->text().trimmed()) + QStringLiteral(".jpg");
    setCursor(Qt::WaitCursor);
    lblMensaje()->setText(QStringLiteral("Descargando imagen..."));
    const net::RespuestaHttp respuesta = net::HttpGet(direccion, opcionesWeb());
    unsetCursor();
    // Only a whole answer becomes the file; the picture is shown and the file removed.
    bool guardado = false;
    if (respuesta.enviada && respuesta.estado == 200) {
        QDir().mkpath(QFileInfo(archivo).absolutePath());
        QFile salida(archivo);
        guardado = salida.open(QIODevice::WriteOnly) && salida.write(respuesta.cuerpo) == respuesta.cuerpo.size();
    }
    if (!guardado) {
        QFile::remove(archivo);
        lblMensaje()->setText(QStringLiteral("No se encontro la imagen para el Codigo ") + codigo);
        return;
    }
    lblMensaje()->setText(QStringLiteral("Imagen descargada con exito..."));
    PicLogo()->setPicture(QImage(archivo));
    QFile::remove(archivo);
}
