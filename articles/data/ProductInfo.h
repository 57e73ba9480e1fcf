#pragma once

#include "platform/net/HttpGet.h"
#include "platform/vb/Importe.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One reference price of a product: a commerce's current price.
struct ProductPriceItem {
    QDate priceDate;
    QString commerce;
    vb::Importe currentPrice;
    bool isAvailable = false;
    qint32 availableQuantity = 0;
    QString url;
};

// Client of the product-information service: the product's data and reference prices, its
// picture and the commerces' icons, by synchronous GET requests. The members keep the last
// successful answer (a failure changes none of them); ErrMessage tells why the last
// GetProductInfo failed.
class ClienteProductInfo {
public:
    QString URL_SERVICE; // base address, the paths are appended to it
    QString API_KEY;
    net::OpcionesHttp Opciones; // time-outs and trusted certificates

    QString Description;
    QString ImageLinkToDownload;
    QString ImageName;
    QString DescriptionBrand;
    QString DescriptionUnitOfMeasurement;
    QString ErrMessage;
    QList<ProductPriceItem> ProductPrices; // at least one element after a success

    bool GetProductInfo(const QString &ean);
    // Save the answer's bytes to Filename (replaced whole, and only on success). Any Format asks
    // for the fixed format of the file kind; its value is not sent.
    bool DownloadProductImage(const QString &ean, const QString &Filename, QString &ErrMessage,
                              const std::optional<QString> &Format = std::nullopt) const;
    bool DownloadCommerceFavIcon(const QString &commerce, const QString &Filename, QString &ErrMessage,
                                 const std::optional<QString> &Format = std::nullopt) const;

    // One part of an address (path segment or query value) percent-encoded as UTF-8: everything
    // but letters, digits and "-._~"; with `mas`, blanks become "+". A text longer than 2048
    // characters raises the failure -2147166464 "URL parameter too long".
    static QString URLEncode(const QString &texto, bool mas);

private:
    // GET of URL_SERVICE + servicio + the escaped value, key and format; the body goes to Filename.
    bool descargar(const QString &servicio, const QString &valor, const QString &formato, const QString &Filename,
                   QString &ErrMessage) const;
};
