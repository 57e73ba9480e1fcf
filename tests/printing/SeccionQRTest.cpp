// The electronic-voucher image row of a voucher, on a real company database.
#include "printing/SeccionQR.h"

#include "core/config/Configuracion.h"
#include "tests/core/config/BaseAbierta.h"
#include "tests/platform/vb/RegionalScope.h"
#include "tests/support/LectorQR.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// Deterministic filler bytes where byte i is (i * 7 + semilla) % 251, so every value stays between
// 0 and 250; semilla 3 gives 3, 10, 17 and so on.
QByteArray bytesDePrueba(int largo, char semilla)
{
    QByteArray b(largo, '\0');
    for (int i = 0; i < largo; ++i)
        b[i] = char((i * 7 + semilla) % 251);
    return b;
}

// Snapshot of the AUX_MV_CPTEQR row for one voucher. filas counts the matching rows, and the other
// fields keep their defaults when there is none. The QVariant fields keep NULL apart from empty
// bytes.
struct FilaQR {
    int filas = 0;
    QString usuario;
    QString logo;
    QVariant qr;
    QVariant autoridad;
    QVariant logoEmpresa;
};

class SeccionQR : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        // Every stored row's Usuario must equal this identity.
        IdentidadEquipo = QStringLiteral("CAJA01|VENDEDOR");
        afip = imagen(Qt::blue, "AFIP.PNG");
        arca = imagen(Qt::darkCyan, "arca.png");
        // 1500 bytes, so the logo does not fit in one 1024-byte block.
        logo = bytesDePrueba(1500, 3);
        escribir(empresa.folder() + "/logo.jpg", logo);
        // Seeds a peso invoice with a CUIT and an invoice in currency '2' with a DNI. It also adds
        // a remito with no document, two rates on 2024-12-01 at different hours, and an existing
        // QR row for the remito under another workstation.
        empresa.ejecutar(R"(
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('RM', 'Remito');
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, USUARIO,
                       DOCUMENTOTIPO, DOCUMENTONUMERO, MONEDA) VALUES
  ('FC', '000300000015B', 0, '   101', '2024-11-30', 1234.5, '   1', 'ADMIN', 'CUIT', '20-12345678-6', '1'),
  ('FC', '000300000016B', 0, '   101', '2024-12-01', 99.99, '   1', 'ADMIN', 'DNI', '23 456 789', '2'),
  ('RM', '000300000017R', 0, '   101', '2024-12-02', 10, '   1', 'ADMIN', NULL, NULL, NULL);
INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3) VALUES
  ('2024-12-01 09:00:00', 1000.5, 1), ('2024-12-01 18:30:00', 1050.25, 2), ('2024-12-02 09:00:00', 1100, 3);
INSERT INTO AUX_MV_CPTEQR (Usuario, TC, IdComprobante, muestra_logo) VALUES ('OTRA|PC', 'RM', '000300000017R', 'CE');
)");
    }
    // Draws a solid 40x20 image labelled with the first four characters of its name, so the two
    // authority images differ. It saves the image as PNG in the company folder and returns the
    // bytes read back from disk, so comparisons use exactly the stored file.
    QByteArray imagen(Qt::GlobalColor color, const char *nombre)
    {
        QImage i(40, 20, QImage::Format_RGB32);
        i.fill(color);
        QPainter(&i).drawText(i.rect(), Qt::AlignCenter, QString::fromLatin1(nombre).left(4));
        const QString ruta = empresa.folder() + u'/' + QString::fromLatin1(nombre);
        EXPECT_TRUE(i.save(ruta, "PNG"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // An ASSERT failure here only returns from this helper; the calling test keeps running.
    void escribir(const QString &ruta, const QByteArray &bytes)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Loads the voucher and splits its 13-character id into point of sale, number and letter; for
    // example, 000300000015B gives 0003, 00000015 and B. The voucher's MONEDA, the CAE, the FCE
    // flag and the logo position are also passed on.
    void procesar(const QString &tc, const QString &id, const QString &cae, const QString &posicion = "IZ",
                  bool fce = false)
    {
        ado::Recordset cpte;
        gDll.AbrirRecordset("SELECT * FROM V_MV_CPTE WHERE TC = '" + tc + "' AND IDCOMPROBANTE = '" + id + "'", cpte);
        ASSERT_FALSE(cpte.Eof());
        ComprobanteQR c{tc, id.left(4), id.mid(4, 8), id.mid(12, 1), cae, fce,
                        cpte.Fields()["MONEDA"].Value().toString(), posicion};
        SeccionQRComprobante(c, cpte);
    }
    FilaQR fila(const QString &tc, const QString &id)
    {
        FilaQR f;
        ado::Recordset rs;
        gDll.AbrirRecordset("SELECT * FROM AUX_MV_CPTEQR WHERE TC = '" + tc + "' AND IDCOMPROBANTE = '" + id + "'", rs);
        // The row count is taken before the Eof check, so an absent row yields filas 0 with every
        // other field at its default.
        f.filas = rs.RecordCount();
        if (rs.Eof())
            return f;
        f.usuario = rs.Fields()["Usuario"].Value().toString();
        f.logo = rs.Fields()["muestra_logo"].Value().toString();
        f.qr = rs.Fields()["QR_AFIP"].Value();
        f.autoridad = rs.Fields()["IMG_AFIP"].Value();
        f.logoEmpresa = rs.Fields()["LOGO_EMPRESA"].Value();
        return f;
    }
    // The JSON data that the stored QR image holds.
    QString datosDelQR(const QVariant &imagen)
    {
        QString error;
        const QString texto = leerQR(imagen.toByteArray(), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(texto.startsWith("https://www.afip.gob.ar/fe/qr/?p=")) << texto.toStdString();
        // The 33 characters skipped are exactly the URL prefix checked above; the rest is base64
        // that decodes to UTF-8 JSON.
        return QString::fromUtf8(QByteArray::fromBase64(texto.mid(33).toLatin1()));
    }

    QByteArray afip;
    QByteArray arca;
    QByteArray logo;
};

TEST_F(SeccionQR, FacturaConCaeAntesDeArcaLlevaElQrLaImagenAfipYElLogo)
{
    // The ARCA start date begins blank, so this voucher dated 30/11/2024 gets the AFIP image.
    ASSERT_EQ(Cfg("cfgFechaInicioeFacARCA"), " ");
    procesar("FC", "000300000015B", "74123456789012");

    const FilaQR f = fila("FC", "000300000015B");
    ASSERT_EQ(f.filas, 1);
    EXPECT_EQ(f.usuario, "CAJA01|VENDEDOR");
    EXPECT_EQ(f.logo, "IZ");
    // ptoVta 3 and nroCmp 15 come from the split id, and the CUIT appears as doc type 80 with its
    // hyphens removed.
    EXPECT_EQ(datosDelQR(f.qr),
              "{\"ver\":1,\"fecha\":\"2024-11-30\",\"cuit\":30712345679,\"ptoVta\":3,\"tipoCmp\":6,\"nroCmp\":15,"
              "\"importe\":1234.5,\"moneda\":\"PES\",\"ctz\":1,\"tipoDocRec\":80,\"nroDocRec\":20123456786,"
              "\"tipoCodAut\":\"A\",\"codAut\":74123456789012}");
    EXPECT_EQ(f.autoridad.toByteArray(), afip);
    EXPECT_EQ(f.logoEmpresa.toByteArray(), logo) << "1500 bytes: 476, then 1024";
    // Processing leaves the ARCA start date stored as 01/12/2024.
    EXPECT_EQ(Cfg("cfgFechaInicioeFacARCA"), "01/12/2024");
}

TEST_F(SeccionQR, DesdeLaFechaDeArcaYEnMonedaExtranjeraConLaUltimaCotizacionDelDia)
{
    // With fce true the type becomes 206 instead of 6. Currency '2' is shown as DOL, and ctz takes
    // the 18:30 rate of 1050.25 over the 09:00 rate of 1000.5.
    procesar("FC", "000300000016B", "74000000000016", "CE", true);

    const FilaQR f = fila("FC", "000300000016B");
    EXPECT_EQ(datosDelQR(f.qr),
              "{\"ver\":1,\"fecha\":\"2024-12-01\",\"cuit\":30712345679,\"ptoVta\":3,\"tipoCmp\":206,\"nroCmp\":16,"
              "\"importe\":99.99,\"moneda\":\"DOL\",\"ctz\":1050.25,\"tipoDocRec\":96,\"nroDocRec\":23456789,"
              "\"tipoCodAut\":\"A\",\"codAut\":74000000000016}");
    EXPECT_EQ(f.autoridad.toByteArray(), arca);
    EXPECT_EQ(f.logo, "CE");

    // Without a rate record on the voucher's day the rate is 1.
    empresa.ejecutar("DELETE FROM TA_COTIZACION WHERE FECHA_HORA LIKE '2024-12-01%'");
    procesar("FC", "000300000016B", "74000000000016", "CE", true);
    EXPECT_TRUE(datosDelQR(fila("FC", "000300000016B").qr).contains("\"moneda\":\"DOL\",\"ctz\":1,"));
    // Processing the same voucher again still leaves a single row.
    EXPECT_EQ(fila("FC", "000300000016B").filas, 1);
}

// The start of the new authority's image is stored day/month/year on any desktop; its year is
// read as every date text's (00-29 this century, 30-99 the last), with any of the separators.
TEST_F(SeccionQR, ElInicioDeArcaSeLeeDiaMesAnioConElAnioDelSistema)
{
    const struct {
        const char *inicio;
        bool arca; // for the voucher of 30/11/2024
    } casos[] = {
        {"30/11/2024", true}, {"1/12/2024", false}, {"01/12/24", false},
        {"30-11-24", true},   {"01.01.30", true},   {"2024-12-01", false},
    };
    // Each case runs under the default regional settings and under inglesa(), and must give the
    // same result in both.
    for (const vb::RegionalSettings &escritorio : {vb::RegionalSettings(), inglesa()}) {
        const RegionalScope regional(escritorio);
        for (const auto &c : casos) {
            // The voucher is dated 30/11/2024, so "01.01.30" is read as 1930 and selects ARCA,
            // while "2024-12-01" is later and keeps AFIP.
            GrabaDfg("cfgFechaInicioeFacARCA", c.inicio);
            procesar("FC", "000300000015B", "74123456789012");
            EXPECT_EQ(fila("FC", "000300000015B").autoridad.toByteArray(), c.arca ? arca : afip)
                << c.inicio << " " << escritorio.shortDate.toStdString();
        }
    }
}

TEST_F(SeccionQR, SinCaeNoHayQrYLaFilaDeOtroEquipoSeReemplaza)
{
    // An empty CAE leaves the QR column as empty bytes but not NULL. The row that 'OTRA|PC' held
    // is replaced by one under this workstation.
    procesar("RM", "000300000017R", "", "NO");

    const FilaQR f = fila("RM", "000300000017R");
    ASSERT_EQ(f.filas, 1);
    EXPECT_EQ(f.usuario, "CAJA01|VENDEDOR");
    EXPECT_TRUE(f.qr.toByteArray().isEmpty());
    EXPECT_FALSE(f.qr.isNull());
    EXPECT_TRUE(f.autoridad.toByteArray().isEmpty());
    EXPECT_EQ(f.logo, "NO");
    EXPECT_TRUE(f.logoEmpresa.isNull()) << "position NO: the logo is not stored";
}

TEST_F(SeccionQR, ElLogoDeLaCarpetaConfiguradaYSinLogoLaPosicionEsNo)
{
    const QByteArray logo1024 = bytesDePrueba(1024, 9);
    ASSERT_TRUE(QDir(empresa.folder()).mkdir("Imagenes"));
    escribir(empresa.folder() + "/Imagenes/LOGO.JPG", logo1024);
    // The relative, backslash-ended path finds the Imagenes folder inside the company folder even
    // though its case differs.
    GrabaDfg("RutaImagenes", "imagenes\\");
    procesar("RM", "000300000017R", "", "IZ");
    EXPECT_EQ(fila("RM", "000300000017R").logoEmpresa.toByteArray(), logo1024) << "one block of 1024 bytes";
    EXPECT_EQ(fila("RM", "000300000017R").logo, "IZ");

    // This folder does not exist, so the position is stored as NO and no logo is kept.
    GrabaDfg("RutaImagenes", "sin_logo\\");
    procesar("RM", "000300000017R", "", "IZ");
    const FilaQR f = fila("RM", "000300000017R");
    EXPECT_EQ(f.logo, "NO");
    EXPECT_TRUE(f.logoEmpresa.isNull());
}

} // namespace
