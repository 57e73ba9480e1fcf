/*
 * Checks how ExisteComandera picks a printer record from Comanderas.cfg, a file of fixed-length
 * records in the application folder keyed by "workstation|user". The helpers build each record
 * field by field to exactly ConfigComandera::kLargoRegistro bytes. Before each test the fixture
 * points VALDRIX_APPDIR at a temporary folder, builds the key from maker::Sistema, and resets the
 * global ComanderaActual, so a record matched in one test cannot show up in another.
 */
#include "core/util/Comandera.h"

#include "platform/maker/Sistema.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pads with relleno or cuts (the true argument) to exactly largo bytes.
QByteArray campo(const QByteArray &valor, int largo, char relleno = ' ')
{
    return valor.leftJustified(largo, relleno, true);
}

// The fields are key 254, printer 150 and port 5, followed by a fixed 501-byte tail, for 910 bytes
// in all. The "s" just before the last two spaces is read back as DetalleEnDosLineas.
QByteArray registro(const QString &equipo, const QByteArray &impresora, const QByteArray &puerto,
                    char relleno = ' ')
{
    QByteArray r = campo(equipo.toLatin1(), 254, relleno) + campo(impresora, 150, relleno) + campo(puerto, 5, relleno);
    r += QByteArray(2, ' ') + "S" + campo("Bar de la Esquina", 150) + "N" + campo("Calle 1", 150) + "SSN"
         + campo("Gracias", 150) + " " + QByteArray(40, ' ') + "s" + "  ";
    EXPECT_EQ(r.size(), ConfigComandera::kLargoRegistro);
    return r;
}

class Comandera : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.isValid());
        qputenv("VALDRIX_APPDIR", app.path().toUtf8());
        const maker::Sistema s;
        equipo = s.NombreEquipo() + u'|' + s.NombreUsuario();
        ComanderaActual = ConfigComandera();
    }
    void TearDown() override { qunsetenv("VALDRIX_APPDIR"); }
    void escribir(const QByteArray &contenido)
    {
        QFile f(app.filePath(QStringLiteral("Comanderas.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QTemporaryDir app;
    QString equipo;
};

TEST_F(Comandera, SinArchivoLoCreaVacioYNoEncuentra)
{
    EXPECT_FALSE(ExisteComandera(QString()));
    EXPECT_TRUE(QFileInfo::exists(app.filePath(QStringLiteral("Comanderas.cfg"))));
    EXPECT_EQ(QFileInfo(app.filePath(QStringLiteral("Comanderas.cfg"))).size(), 0);
}

TEST_F(Comandera, EncuentraElRegistroDelEquipoSinImportarLaCaja)
{
    // The rows are another machine, this key uppercased with no printer, this key lowercased and
    // NUL-padded, and the exact key. Finding "cocina" in the NUL-padded row shows that case and
    // padding are ignored in both the key and the printer name.
    escribir(registro(QStringLiteral("OTRA|PC"), "COCINA", "COM9")
             + registro(equipo.toUpper(), "", "COM8")
             + registro(equipo.toLower(), "Cocina", "COM1", '\0')
             + registro(equipo, "BARRA", "2"));
    bool encontrada = false;
    // This overload reports through the bool it is given rather than through a return value.
    ExisteComandera(encontrada, QStringLiteral("cocina"));
    EXPECT_TRUE(encontrada);
    EXPECT_EQ(ComanderaActual.Puerto.left(4), QStringLiteral("COM1"));
    EXPECT_EQ(ComanderaActual.TextoEncabezado.trimmed(), QStringLiteral("Bar de la Esquina"));
    EXPECT_EQ(ComanderaActual.DetalleEnDosLineas, QStringLiteral("s"));

    // An empty name takes the first record of the workstation that has a printer.
    EXPECT_TRUE(ExisteComandera(QString()));
    EXPECT_EQ(ComanderaActual.Puerto.left(4), QStringLiteral("COM1"));
    EXPECT_TRUE(ExisteComandera(QStringLiteral("BARRA")));
    EXPECT_EQ(ComanderaActual.Puerto.left(1), QStringLiteral("2"));
}

TEST_F(Comandera, SinCoincidenciaQuedaElUltimoRegistroYNuncaLimpiaLaBandera)
{
    // BARRA exists only under another workstation, and 90 junk bytes follow the last record.
    escribir(registro(equipo, "COCINA", "COM1") + registro(QStringLiteral("OTRA|PC"), "BARRA", "COM2")
             + QByteArray(90, 'x'));
    // With no match, ComanderaActual holds the last complete record read (COM2). The 90-byte tail
    // is shorter than a record and is not parsed.
    EXPECT_FALSE(ExisteComandera(QStringLiteral("BARRA")));
    EXPECT_EQ(ComanderaActual.Puerto.left(4), QStringLiteral("COM2")) << "the incomplete tail is not a record";
    // The flag is set only on a match and never cleared, so callers must start it at false.
    bool encontrada = true;
    ExisteComandera(encontrada, QStringLiteral("NINGUNA"));
    EXPECT_TRUE(encontrada);
}

TEST_F(Comandera, MilBytesSonUnRegistro)
{
    // 910 bytes plus 90 spaces make a 1000-byte file, and it is still read as one matching record.
    escribir(registro(equipo, "COCINA", "COM1") + QByteArray(90, ' '));
    EXPECT_TRUE(ExisteComandera(QStringLiteral("COCINA")));
}

} // namespace
