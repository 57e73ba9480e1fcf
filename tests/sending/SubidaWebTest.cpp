/*
 * Checks the web upload of attachments. URLEncode, GetStringFile, NombreArchivoDeURL, SelloSubida
 * and LimiteMultipart are checked as plain text functions. uploadAdjuntoWeb then runs against a
 * local HTTPS peer that records what it receives, checking the returned public link, the request
 * path, the multipart body and the destination folder rules. It also checks the errors for a bad
 * status, a refused certificate, a missing file, a missing client program and a blank client code.
 */
#include "sending/SubidaWeb.h"

#include "tests/sending/BaseSubida.h"

#include <QDate>
#include <QRegularExpression>

namespace {

TEST(TextosSubida, URLEncode)
{
    // Letters, digits and - _ . ! pass unchanged, and a space becomes +. The slash, ~ and other
    // symbols become %XX in upper-case hex, and accented letters are encoded as their UTF-8 bytes,
    // so ó becomes %C3%B3.
    const struct {
        const char *texto, *codificado;
    } casos[] = {
        {"/Clientes/0042/202403/Mi archivo.pdf", "%2FClientes%2F0042%2F202403%2FMi+archivo.pdf"},
        {"a-b_c.d!e~f", "a-b_c.d!e%7Ef"},
        {"Cotización Ñandú.pdf", "Cotizaci%C3%B3n+%C3%91and%C3%BA.pdf"},
        {"100% & ?=#+", "100%25+%26+%3F%3D%23%2B"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(URLEncode(QString::fromUtf8(c.texto)), QString::fromLatin1(c.codificado)) << c.texto;
}

TEST(TextosSubida, GetStringFileYNombreDeURL)
{
    // valor is decoded in place, and the returned name is the decoded text with spaces turned into
    // underscores. Decoding is a single pass, so %2541 gives %41, not A. With forzar a + becomes a
    // space and %2F a backslash; without it the + stays. A byte that is not valid UTF-8, such as
    // %E1, is read as Windows-1252.
    const struct {
        const char *valor;
        bool forzar;
        const char *decodificado, *archivo;
    } casos[] = {
        {"Mi+archivo%2Fpartes%25.pdf", true, "Mi archivo\\partes%.pdf", "Mi_archivo\\partes%.pdf"},
        {"Mi+archivo.pdf", false, "Mi+archivo.pdf", "Mi+archivo.pdf"},
        {"%2541.pdf", false, "%41.pdf", "%41.pdf"},
        {"Cotizaci%C3%B3n+1.pdf", true, "Cotización 1.pdf", "Cotización_1.pdf"},
        {"viejo%E1.pdf", false, "viejoá.pdf", "viejoá.pdf"}, // a Windows-1252 escape of older links
    };
    for (const auto &c : casos) {
        QString valor = QString::fromUtf8(c.valor);
        EXPECT_EQ(GetStringFile(valor, c.forzar), QString::fromUtf8(c.archivo)) << c.valor;
        EXPECT_EQ(valor, QString::fromUtf8(c.decodificado)) << c.valor;
    }
    // The stored link and the file name a browser asks for agree.
    EXPECT_EQ(NombreArchivoDeURL(QStringLiteral("https://h/Clientes/1/") + URLEncode(QStringLiteral("Cotización 1.pdf"))),
              QStringLiteral("Cotización_1.pdf"));
    EXPECT_EQ(NombreArchivoDeURL(QStringLiteral("sin-barra.pdf")), QString());
}

TEST(TextosSubida, SelloYLimite)
{
    // The stamp is year, month, day, hour, minute and second, each zero-padded, 14 digits in all.
    EXPECT_EQ(SelloSubida(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))), QStringLiteral("20240305090702"));
    EXPECT_EQ(SelloSubida(QDateTime(QDate(2024, 11, 25), QTime(23, 59, 58))), QStringLiteral("20241125235958"));
    const struct {
        QTime hora;
        const char *limite;
    } casos[] = {
        {QTime(0, 0, 0, 255), "FF"},
        {QTime(0, 1, 0), "EA60"},
        // Past 2^24 milliseconds the single-precision timer keeps even numbers only.
        {QTime(23, 59, 59, 999), "5265C00"},
        {QTime(4, 39, 37, 217), "1000000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LimiteMultipart(c.hora), QByteArray(27, '-') + c.limite) << c.hora.toString().toStdString();
}

class Subida : public BaseSubida {
protected:
    // Starts as a marker so a test can tell when an upload leaves the link untouched.
    QString link = QStringLiteral("previo");

    void SetUp() override
    {
        BaseSubida::SetUp();
        // Warnings are answered automatically and recorded, so the tests can count them.
        operador.aceptarAvisos();
    }

    void subir(const QString &ruta, QString nombre, QString ext, bool mantener = false, bool contrato = false,
               bool presupuesto = false, bool silencioso = false)
    {
        // link is passed by reference and receives either the public address or an error text.
        uploadAdjuntoWeb(ruta, nombre, ext, mantener, contrato, presupuesto, silencioso, link);
    }
};

TEST_F(Subida, CuerpoByteAByteYDireccionPublica)
{
    PeerSubida peer;
    servidorSubida(peer);
    // The length 27 keeps the NUL byte inside the data. CR LF, 0xFF and a trailing -- check that
    // the body is sent byte for byte with no escaping, and 70000 more bytes make the file large.
    const QByteArray datos = QByteArray("%PDF-1.4\r\n\0\x01\xff binario\n--", 27) + QByteArray(70000, 'x');
    const QString ruta = archivo("Factura 0001.pdf", datos);

    subir(ruta, QStringLiteral("DOCUMENTO"), QStringLiteral(".PDF"));

    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    // Without mantener the name gets an underscore and a 14-digit SelloSubida stamp, and the file
    // lands in a folder named for the current month.
    const QRegularExpression esperado(QStringLiteral("^https://%1/Clientes/0042/%2/DOCUMENTO_(\\d{14})\\.PDF$")
                                          .arg(QRegularExpression::escape(peer.host()), mes));
    const QRegularExpressionMatch m = esperado.match(link);
    ASSERT_TRUE(m.hasMatch()) << link.toStdString();
    EXPECT_TRUE(operador.avisos().isEmpty());
    // The destination path, from /Clientes on, is URLEncoded into the ruta_destino query
    // parameter.
    EXPECT_EQ(peer.peticion(), "POST /subir_archivo.php?ruta_destino=%2FClientes%2F0042%2F" + mes.toLatin1()
                                   + "%2FDOCUMENTO_" + m.captured(1).toLatin1() + ".PDF HTTP/1.1");

    const QRegularExpression tipo(QStringLiteral("Content-Type: multipart/form-data; boundary=(-{27}[0-9A-F]+)\n"));
    const QRegularExpressionMatch t = tipo.match(QString::fromLatin1(peer.cabeceras()));
    ASSERT_TRUE(t.hasMatch()) << peer.cabeceras().toStdString();
    EXPECT_TRUE(peer.cabeceras().contains("Cache-Control: no-cache\n"));
    const QByteArray limite = t.captured(1).toLatin1();
    // One part named archivo, carrying the local file name rather than the server name, between
    // boundaries taken from the Content-Type header.
    EXPECT_EQ(peer.cuerpo(), "--" + limite
                                 + "\r\nContent-Disposition: form-data; name=\"archivo\"; filename=\"Factura 0001.pdf\"\r\n"
                                   "Content-Type: application/octet-stream\r\n\r\n"
                                 + datos + "\r\n--" + limite + "--\r\n");
}

TEST_F(Subida, CarpetasYNombresEnElServidor)
{
    PeerSubida peer;
    servidorSubida(peer);
    const QString pdf = archivo("a.pdf", "uno");
    const QString pagina = archivo("informe.html", "<html></html>");
    const QString base = QStringLiteral("https://") + peer.host() + QStringLiteral("/Clientes/0042/");
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const struct {
        QString ruta, nombre, ext;
        bool mantener, contrato, presupuesto;
        QString link, nombreVuelto, extVuelta;
    } casos[] = {
        {pdf, QStringLiteral("X0001"), QStringLiteral("PDF"), false, true, true, base + QStringLiteral("CONTRATOS/X0001.PDF"),
         QStringLiteral("X0001"), QStringLiteral("PDF")},
        {pdf, QStringLiteral("PR0001"), QStringLiteral("..PDF"), true, false, true,
         base + QStringLiteral("PRESUPUESTOS/PR0001.PDF"), QStringLiteral("PR0001"), QStringLiteral("PDF")},
        {pagina, QStringLiteral("otro"), QStringLiteral("PDF"), false, false, false,
         base + mes + QStringLiteral("/informe.html"), QStringLiteral("otro"), QStringLiteral("html")},
        {pdf, QStringLiteral("  "), QStringLiteral("pdf"), true, false, false,
         base + mes + QStringLiteral("/DOCUMENTO_TMP.pdf"), QStringLiteral("DOCUMENTO_TMP"), QStringLiteral("pdf")},
    };
    for (const auto &c : casos) {
        QString nombre = c.nombre, ext = c.ext;
        uploadAdjuntoWeb(c.ruta, nombre, ext, c.mantener, c.contrato, c.presupuesto, false, link);
        EXPECT_EQ(link, c.link);
        EXPECT_EQ(nombre, c.nombreVuelto);
        EXPECT_EQ(ext, c.extVuelta);
        // base.size() - 15 is where "/Clientes/0042/" starts, so the path from /Clientes on is
        // compared; the trailing space checks that the encoded path ends the query.
        EXPECT_TRUE(peer.peticion().contains("ruta_destino=" + URLEncode(c.link.mid(base.size() - 15)).toLatin1() + " "))
            << peer.peticion().toStdString();
    }
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Subida, RespuestaNo200DaSuMensajeYElLinkDeError)
{
    PeerSubida peer(404, QStringLiteral("No encontrado"));
    servidorSubida(peer);
    subir(archivo("a.pdf", "uno"), QStringLiteral("DOC"), QStringLiteral("PDF"), true);
    // A non-200 reply turns the link into an error text naming nombre and extension, and the
    // warning quotes the status and reply text.
    EXPECT_EQ(link, QStringLiteral("** Error al subir el archivo DOC.PDF"));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Error en la subida: 404 - No encontrado"));
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Error"));

    // When silent, the link still carries the error but no box appears.
    subir(archivo("a.pdf", "uno"), QStringLiteral("DOC2"), QStringLiteral("PDF"), true, false, false, true);
    EXPECT_EQ(link, QStringLiteral("** Error al subir el archivo DOC2.PDF"));
    EXPECT_EQ(operador.avisos().size(), 1) << "a silent window shows no box";
}

TEST_F(Subida, CertificadoDeEmisorDesconocidoSeRechaza)
{
    PeerSubida peer;
    // The peer's self-signed certificate must be refused before any request is made, so the script
    // records nothing.
    servidorSubida(peer, false);
    subir(archivo("a.pdf", "uno"), QStringLiteral("DOC"), QStringLiteral("PDF"), true);
    EXPECT_EQ(link, QStringLiteral("** Error al subir el archivo DOC.PDF"));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith(
        QStringLiteral("Se produjo un error: No se pudo verificar el certificado del servidor")))
        << operador.avisos()[0].texto.toStdString();
    EXPECT_TRUE(peer.peticion().isEmpty()) << "nothing reached the server";
}

TEST_F(Subida, RechazosAntesDeEnviar)
{
    PeerSubida peer;
    servidorSubida(peer);
    const QString pdf = archivo("a.pdf", "uno");

    // Creates a.pdf, then points at falta.pdf beside it, which does not exist; the warning quotes
    // the full path.
    subir(archivo("a.pdf", "uno").replace(QStringLiteral("a.pdf"), QStringLiteral("falta.pdf")), QStringLiteral("DOC"),
          QStringLiteral("PDF"), true);
    EXPECT_EQ(link, QStringLiteral("** Error al subir el archivo DOC.PDF"));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto,
              QStringLiteral("Error: El archivo especificado no existe: ") + empresa.folder() + QStringLiteral("/falta.pdf"));

    link = QStringLiteral("previo");
    // Without the client program in the company folder nothing is uploaded, and link keeps its
    // previous value.
    QFile::remove(empresa.folder() + QStringLiteral("/ruvov.exe"));
    subir(pdf, QStringLiteral("DOC"), QStringLiteral("PDF"));
    EXPECT_EQ(link, QStringLiteral("previo"));
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos()[1].texto,
              QStringLiteral("No se encuentra el cliente FTP RuVOV, comuniquelo a su proveedor de sistemas."));

    // Puts the program back. A blank client code is then refused, silently when silencioso is set
    // and with a warning otherwise, and link is never changed.
    archivo("RUVOV.EXE", "MZ");
    GrabaCfgKQ(QStringLiteral("FTP_CODIGOCTA"), QStringLiteral("  "));
    subir(pdf, QStringLiteral("DOC"), QStringLiteral("PDF"), false, false, false, true);
    EXPECT_EQ(link, QStringLiteral("previo"));
    EXPECT_EQ(operador.avisos().size(), 2) << "silent: nothing shown";
    subir(pdf, QStringLiteral("DOC"), QStringLiteral("PDF"));
    ASSERT_EQ(operador.avisos().size(), 3);
    EXPECT_EQ(operador.avisos()[2].texto, QStringLiteral("Debe configurar el codigo de cliente!\r\nComuniquese con Briv Ola Plus."));
    EXPECT_EQ(operador.avisos()[2].titulo, QStringLiteral("Aviso"));
    // None of the refusals reached the server.
    EXPECT_TRUE(peer.peticion().isEmpty());
}

} // namespace
