/*
 * Tests for qr::PyQR, which writes a QR image into a temporary file that belongs to the object.
 * Its GenerarImagen returns the text it encoded: the configured address followed by base64 of a
 * JSON object built from the voucher fields. The tests check that the image decodes back to that
 * text and that the file is gone once the object is destroyed. They also cover the cases that
 * yield no image (no temporary folder, blank authorization code, no file created) and how
 * qr::DatosQR turns digit strings into JSON numbers.
 */
#include "platform/qr/PyQR.h"
#include "tests/support/CarpetaTemporalFallida.h"
#include "tests/support/LectorQR.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Uses EXPECT rather than ASSERT, so a text with the wrong prefix still gets decoded and its JSON
// is reported. The base64 part is ASCII, so toLatin1 loses nothing.
QString datosLeidos(const QString &texto, const QString &direccion)
{
    EXPECT_TRUE(texto.startsWith(direccion)) << texto.toStdString();
    return QString::fromUtf8(QByteArray::fromBase64(texto.mid(direccion.size()).toLatin1()));
}

TEST(PyQR, LaImagenSeLeeComoLaDireccionConLosDatosEnBase64)
{
    QString archivo;
    {
        qr::PyQR qr;
        archivo = qr.crearArchivo();
        ASSERT_FALSE(archivo.isEmpty());
        // The amount carries two implied decimals: "000000000123450" is 123450 / 100 = 1234.5 in
        // the JSON below.
        const QString texto = qr.GenerarImagen(1, "2025-03-01", "30712345679", 3, 6, 15, "000000000123450", "PES", 1,
                                               96, "23456789", "A", "75123456789012");
        ASSERT_FALSE(texto.isEmpty());
        QString error;
        // The image file must decode to exactly the text that GenerarImagen returned.
        EXPECT_EQ(leerQR(archivo, &error), texto) << error.toStdString();
        EXPECT_EQ(datosLeidos(texto, qr::PyQR::kDireccionPublicada),
                  "{\"ver\":1,\"fecha\":\"2025-03-01\",\"cuit\":30712345679,\"ptoVta\":3,\"tipoCmp\":6,\"nroCmp\":15,"
                  "\"importe\":1234.5,\"moneda\":\"PES\",\"ctz\":1,\"tipoDocRec\":96,\"nroDocRec\":23456789,"
                  "\"tipoCodAut\":\"A\",\"codAut\":75123456789012}");
        EXPECT_FALSE(QImage(archivo).isNull());
    }
    // archivo is declared outside the block so its path can still be checked after the PyQR
    // destructor has run.
    EXPECT_FALSE(QFileInfo::exists(archivo)) << "the file goes with its object";
}

TEST(PyQR, OtraDireccionYUnaCotizacionConDecimalesImplicitos)
{
    qr::PyQR qr;
    qr.setDireccion("https://qr.ejemplo.test/?p=");
    const QString archivo = qr.crearArchivo();
    // Worked numbers: "-000000000000050" becomes -50 / 100 = -0.5, and the quote
    // "0000000001050250000" carries six implied decimals, 1050250000 / 10^6 = 1050.25.
    const QString texto = qr.GenerarImagen(1, "2024-12-01", "30712345679", 12, 1, 99, "-000000000000050", "DOL",
                                           QStringLiteral("0000000001050250000"), 80, "20123456786", "A",
                                           "75000000000001");
    EXPECT_EQ(leerQR(archivo), texto);
    const QString datos = datosLeidos(texto, "https://qr.ejemplo.test/?p=");
    EXPECT_TRUE(datos.contains("\"importe\":-0.5,\"moneda\":\"DOL\",\"ctz\":1050.25,")) << datos.toStdString();
}

// A TMPDIR that names no folder: no image file, neither at the filesystem's root nor in the
// working folder.
TEST(PyQR, SinCarpetaTemporalNoHayArchivo)
{
    const SinCarpetaTemporal sinCarpeta;
    qr::PyQR qr;
    // With no usable temporary folder, both calls return empty text.
    EXPECT_EQ(qr.crearArchivo(), QString());
    EXPECT_TRUE(qr.GenerarImagen(1, "2025-03-01", "30712345679", 3, 6, 15, "000000000123450", "PES", 1, 96, "23456789", "A",
                                 "75123456789012")
                    .isEmpty());
    // dejado() lists anything the calls left behind; it must list nothing.
    EXPECT_EQ(sinCarpeta.dejado(), QStringList());
}

TEST(PyQR, SinCodigoDeAutorizacionNoHayImagen)
{
    qr::PyQR qr;
    const QString archivo = qr.crearArchivo();
    // A codAut of a single space yields no image, and nothing is written into the file that
    // crearArchivo made.
    EXPECT_TRUE(qr.GenerarImagen(1, "2025-03-01", "30712345679", 3, 91, 7, "000000000010000", "PES", 1, 0, "", "A", " ")
                    .isEmpty());
    EXPECT_EQ(QFileInfo(archivo).size(), 0);

    qr::PyQR sinArchivo;
    // This object never called crearArchivo, so even a valid codAut of "7" yields empty text.
    EXPECT_TRUE(sinArchivo.GenerarImagen(1, "2025-03-01", "1", 1, 1, 1, "0", "PES", 1, 0, "", "A", "7").isEmpty());
}

TEST(DatosQR, NumerosSinCerosALaIzquierdaYTextosQueNoSonNumerosEnCero)
{
    // "30-71234567-9" has dashes, so cuit becomes 0; the empty nroDocRec becomes 0; "00012" loses
    // its leading zeros and becomes 12; an all-zero amount is written as 0.
    EXPECT_EQ(qr::DatosQR(1, "2025-01-02", "30-71234567-9", 1, 0, 1, "000000000000000", "PES", 1, 0, "", "A", "00012"),
              "{\"ver\":1,\"fecha\":\"2025-01-02\",\"cuit\":0,\"ptoVta\":1,\"tipoCmp\":0,\"nroCmp\":1,\"importe\":0,"
              "\"moneda\":\"PES\",\"ctz\":1,\"tipoDocRec\":0,\"nroDocRec\":0,\"tipoCodAut\":\"A\",\"codAut\":12}");
}

} // namespace
