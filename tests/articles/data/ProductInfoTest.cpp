/*
 * Tests ClienteProductInfo against a local test peer, checking both what the client reports and
 * which requests reached the peer. Each fixture test gets a new ServidorProductos, and SetUp
 * copies the peer's base URL and a fixed key into the client. A test then calls GetProductInfo,
 * DownloadProductImage or DownloadCommerceFavIcon. It reads the outcome from the client's public
 * fields (ErrMessage, Description, ProductPrices) or from the error string argument. It compares
 * the peer's request log line by line. Tests outside the fixture build their own client, either
 * with an HTTPS peer or with no peer at all. URLEncode is tested directly as a static function.
 */
#include "articles/data/ProductInfo.h"

#include "articles/data/cStringBuilder.h"
#include "tests/articles/data/ServidorProductos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The key holds '+', '/' and '=' so that the expected query strings show each of them escaped:
// %2B, %2F and %3D.
const QString kClave = QStringLiteral("clave+base/64=");

// A new peer for each test also means a new request log, so pedidos() lists only the requests made
// by the current test.
class WebProductos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // base() ends in "/api/v1"; the logged paths show that the client appends
        // "/ProductInfo/<ean>" and the like to it.
        m_cliente.URL_SERVICE = m_servidor.base();
        m_cliente.API_KEY = kClave;
    }
    ServidorProductos m_servidor;
    ClienteProductInfo m_cliente;
};

TEST_F(WebProductos, ProductDataAndItsPricesInTheOrderOfTheAnswer)
{
    // The message is streamed only on failure, so a broken setup shows the client's own reason.
    ASSERT_TRUE(m_cliente.GetProductInfo(QStringLiteral("7790001"))) << m_cliente.ErrMessage.toStdString();
    EXPECT_EQ(m_servidor.pedidos(), QStringList({"/api/v1/ProductInfo/7790001?ApiKey=clave%2Bbase%2F64%3D"}));
    EXPECT_EQ(m_cliente.ErrMessage, QString());
    EXPECT_EQ(m_cliente.Description, QStringLiteral("Yerba mate 1 kg"));
    EXPECT_EQ(m_cliente.ImageLinkToDownload, QStringLiteral("https://img.example/1.jpg"));
    EXPECT_EQ(m_cliente.ImageName, QStringLiteral("7790001.jpg"));
    EXPECT_EQ(m_cliente.DescriptionBrand, QStringLiteral("La Hoja"));
    EXPECT_EQ(m_cliente.DescriptionUnitOfMeasurement, QStringLiteral("Kilogramo"));
    // The three prices must come back in the order the peer sent them, so the checks below address
    // them by index.
    ASSERT_EQ(m_cliente.ProductPrices.size(), 3);
    const ProductPriceItem &p = m_cliente.ProductPrices[0];
    EXPECT_EQ(p.commerce, QStringLiteral("Super Uno"));
    EXPECT_EQ(p.priceDate, QDate(2025, 3, 14));
    EXPECT_EQ(p.currentPrice.diezMilesimas(), 12345000);
    EXPECT_TRUE(p.isAvailable);
    EXPECT_EQ(p.availableQuantity, 7);
    EXPECT_EQ(p.url, QStringLiteral("https://uno.example/p/1"));
    EXPECT_EQ(m_cliente.ProductPrices[1].commerce, QStringLiteral("Almacén Dos"));
    EXPECT_FALSE(m_cliente.ProductPrices[1].isAvailable);
    EXPECT_EQ(m_cliente.ProductPrices[2].currentPrice.diezMilesimas(), 1000);
    EXPECT_EQ(m_cliente.ProductPrices[2].availableQuantity, 120);
}

// A product with no prices still yields one row with every field blank, not an empty list.
TEST_F(WebProductos, NoPricesLeaveOneBlankRowAndNullsReadEmpty)
{
    ASSERT_TRUE(m_cliente.GetProductInfo(QStringLiteral("7790002")));
    EXPECT_EQ(m_cliente.ImageName, QString());
    EXPECT_EQ(m_cliente.DescriptionBrand, QString());
    ASSERT_EQ(m_cliente.ProductPrices.size(), 1);
    EXPECT_EQ(m_cliente.ProductPrices[0].commerce, QString());
    // A missing date becomes an invalid QDate rather than a default date.
    EXPECT_FALSE(m_cliente.ProductPrices[0].priceDate.isValid());

    // Read by its members, a reply laid out with blanks is data all the same.
    ASSERT_TRUE(m_cliente.GetProductInfo(QStringLiteral("7790003")));
    EXPECT_EQ(m_cliente.Description, QStringLiteral("Con blancos"));
}

TEST_F(WebProductos, EachFailureLeavesItsReason)
{
    const struct {
        const char *ean;
        const char *motivo;
    } casos[] = {
        {"7790004", "No se ha encontrado el CODIGO de BARRAS en nuestro web service"},
        {"7790005", "Clave vencida"},
        {"7790006", "{\"error\":{\"message\":\"  \"}}"},
        {"7790007", "Servicio en mantenimiento"},
        {"7790008", "Uso no válido de Null"},
        {"7790009", "HTTP Status = 500"},
        {"7790010", "Error parsing JSON"},
        {"7790011", "No coinciden los tipos"},
        {"0000", "HTTP Status = 404"},
    };
    // A success comes first so that the last check can show that the failures below do not
    // overwrite the fields it filled.
    ASSERT_TRUE(m_cliente.GetProductInfo(QStringLiteral("7790001")));
    for (const auto &c : casos) {
        // The trace names the EAN whose expectation failed, since all cases run in one loop.
        SCOPED_TRACE(c.ean);
        EXPECT_FALSE(m_cliente.GetProductInfo(QString::fromLatin1(c.ean)));
        // Each reason is compared as exact text. For 7790006, where the error message is only
        // blanks, the expected reason is the whole raw body. The unknown EAN "0000" gets the
        // peer's 404.
        EXPECT_EQ(m_cliente.ErrMessage, QString::fromUtf8(c.motivo));
    }
    EXPECT_EQ(m_cliente.Description, QStringLiteral("Yerba mate 1 kg")) << "the last success is kept";
}

TEST_F(WebProductos, PictureIsWrittenOnlyOnSuccess)
{
    const QString archivo = m_servidor.carpeta() + QStringLiteral("/7790001.jpg");
    // The error string starts non-empty so that the success below shows the call clears it.
    QString error = QStringLiteral("previo");
    ASSERT_TRUE(m_cliente.DownloadProductImage(QStringLiteral("7790001"), archivo, error, QStringLiteral("PNG")));
    EXPECT_EQ(error, QString());
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the first four bytes are compared; this is enough to show the downloaded body was
    // written to the file.
    EXPECT_TRUE(f.readAll().startsWith("\xff\xd8\xff\xe0"));
    f.close();

    // This call passes no format, and the log below shows no format parameter for it. The first
    // call passed "PNG", but the log expects format=JPG for it.
    EXPECT_FALSE(m_cliente.DownloadProductImage(QStringLiteral("7790002"), archivo, error));
    EXPECT_EQ(error, QStringLiteral("HTTP Status: 404"));
    EXPECT_TRUE(QFile::exists(archivo)) << "a failure leaves the earlier file as it was";

    // The target folder does not exist. The third logged request shows the download still
    // happened, and only the write failed.
    EXPECT_FALSE(m_cliente.DownloadProductImage(QStringLiteral("7790001"),
                                                m_servidor.carpeta() + QStringLiteral("/no/existe/x.jpg"), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo escribir el archivo"))) << error.toStdString();

    EXPECT_EQ(m_servidor.pedidos(),
              QStringList({"/api/v1/ProductImage/7790001?ApiKey=clave%2Bbase%2F64%3D&format=JPG",
                           "/api/v1/ProductImage/7790002?ApiKey=clave%2Bbase%2F64%3D",
                           "/api/v1/ProductImage/7790001?ApiKey=clave%2Bbase%2F64%3D"}));
}

TEST_F(WebProductos, CommerceIconWithTheNameEscaped)
{
    const QString archivo = m_servidor.carpeta() + QStringLiteral("/Super Unofav-icon.ico");
    QString error;
    // The name's space travels escaped as %20 in the path. The format sent is ICO although "x" is
    // passed.
    ASSERT_TRUE(m_cliente.DownloadCommerceFavIcon(QStringLiteral("Super Uno"), archivo, error, QStringLiteral("x")));
    // 72 is the byte count the test expects the peer to serve for this commerce.
    EXPECT_EQ(QFileInfo(archivo).size(), 72);
    EXPECT_FALSE(m_cliente.DownloadCommerceFavIcon(QStringLiteral("Nada"), archivo, error));
    EXPECT_EQ(error, QStringLiteral("HTTP Status: 404"));
    // The 2049-character name is refused before any request is made, which is why the log below
    // holds only two entries.
    EXPECT_FALSE(m_cliente.DownloadCommerceFavIcon(QString(2049, u'a'), archivo, error));
    EXPECT_EQ(error, QStringLiteral("URL parameter too long"));
    EXPECT_EQ(m_servidor.pedidos(),
              QStringList({"/api/v1/CommerceFavIcon/Super%20Uno?ApiKey=clave%2Bbase%2F64%3D&format=ICO",
                           "/api/v1/CommerceFavIcon/Nada?ApiKey=clave%2Bbase%2F64%3D"}));
}

TEST_F(WebProductos, SlowServerTimesOut)
{
    // One second in total is enough for the "lento" request to time out. The reason is checked by
    // its prefix only, because the rest of the text may vary.
    m_cliente.Opciones.segundosTotal = 1;
    EXPECT_FALSE(m_cliente.GetProductInfo(QStringLiteral("lento")));
    EXPECT_TRUE(m_cliente.ErrMessage.startsWith(QStringLiteral("El servidor no respondió a tiempo")))
        << m_cliente.ErrMessage.toStdString();
}

// This test does not use the fixture, because it needs a peer started with a certificate.
TEST(WebProductosSeguro, CertificateTrustedOnlyThroughTheSetting)
{
    ServidorProductos servidor(true);
    ClienteProductInfo cliente;
    cliente.URL_SERVICE = servidor.base();
    cliente.API_KEY = kClave;
    // The peer's certificate is generated for the test, so without a CA file the handshake fails
    // verification.
    EXPECT_FALSE(cliente.GetProductInfo(QStringLiteral("7790001")));
    EXPECT_TRUE(cliente.ErrMessage.startsWith(QStringLiteral("No se pudo verificar el certificado")))
        << cliente.ErrMessage.toStdString();
    // Pointing archivoCA at that same certificate is what lets the same request succeed.
    cliente.Opciones.archivoCA = servidor.certificado();
    EXPECT_TRUE(cliente.GetProductInfo(QStringLiteral("7790001"))) << cliente.ErrMessage.toStdString();
    EXPECT_EQ(cliente.ProductPrices.size(), 3);
}

TEST(WebProductosSinServidor, ClosedPortIsUnreachable)
{
    ClienteProductInfo cliente;
    // Nothing is expected to listen on port 1 of the loopback address, so the connection attempt
    // itself fails.
    cliente.URL_SERVICE = QStringLiteral("http://127.0.0.1:1/api/v1");
    EXPECT_FALSE(cliente.GetProductInfo(QStringLiteral("7790001")));
    EXPECT_TRUE(cliente.ErrMessage.startsWith(QStringLiteral("No se pudo conectar con el servidor")))
        << cliente.ErrMessage.toStdString();
}

TEST(URLEncode, EscapesAPartOfAnAddress)
{
    // With false, a space becomes %20 and 'ñ' is escaped as its UTF-8 bytes %C3%B1. With true, as
    // on the next line, a space becomes '+', while '+' itself is still escaped.
    EXPECT_EQ(ClienteProductInfo::URLEncode(QStringLiteral("a b+c/ñ"), false), QStringLiteral("a%20b%2Bc%2F%C3%B1"));
    EXPECT_EQ(ClienteProductInfo::URLEncode(QStringLiteral("a b+c"), true), QStringLiteral("a+b%2Bc"));
    // 2048 characters is the longest text accepted, and it comes back unchanged.
    EXPECT_EQ(ClienteProductInfo::URLEncode(QString(2048, u'x'), false), QString(2048, u'x'));
    // If no exception is thrown, ADD_FAILURE marks the test as failed; otherwise the catch checks
    // the number and description of the FalloEjecucion.
    try {
        ClienteProductInfo::URLEncode(QString(2049, u'x'), false);
        ADD_FAILURE() << "a text of 2049 characters must fail";
    } catch (const articles::FalloEjecucion &f) {
        EXPECT_EQ(f.Number, qint32(0x8004D700));
        EXPECT_EQ(f.Description, QStringLiteral("URL parameter too long"));
    }
}

} // namespace
