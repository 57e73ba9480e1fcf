/*
 * Tests the helpers that configure the button bar: reading a named parameter from a command line,
 * ending a folder with a separator, mapping a stored style number to a bar style, taking user and
 * database names from the environment, and finding and reading the settings file. The fixture
 * tests run in the fixture's application folder and environment, where the user is "juan" and the
 * database "ventas". Each case rewrites the settings file before it calls the style readers.
 * Environment changes made inside a test stay for its later checks, so the order of steps matters.
 */
#include "buttonbar/ModUtilNetBar.h"
#include "tests/buttonbar/EntornoPrueba.h"

#include <gtest/gtest.h>

namespace {

using ContextoBarras = CarpetaAplicacion;

TEST(ModUtilNetBar, CommandLineParameter)
{
    // The name matches ignoring case and surrounding blanks. The value needs an "=" and is
    // trimmed; paired quotes are removed, while a lone quote is kept as the value. A missing name
    // or an empty line gives an empty string.
    const struct { const char *linea; const char *nombre; const char *valor; } casos[] = {
        {" ; @server=srv1 ; @dbname= ventas ; @usuario=juan", "@dbname", "ventas"},
        {" ; @server=srv1 ; @dbname= ventas ; @usuario=juan", "@DBNAME", "ventas"},
        {" ; @server=srv1 ; @dbname= ventas ; @usuario=juan", " @usuario ", "juan"},
        {"@dbname ventas ; @usuario=juan", "@dbname", ""},
        {"@dbname = \"mi base\" ; x", "@dbname", "mi base"},
        {"@dbname=\"", "@dbname", "\""},
        {"@dbname=", "@dbname", ""},
        {"", "@dbname", ""},
        {"; @caja=3", "@dbname", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LeerParametroLinea(QString::fromUtf8(c.nombre), QString::fromUtf8(c.linea)), QString::fromUtf8(c.valor))
            << c.linea << " / " << c.nombre;
}

TEST(ModUtilNetBar, FolderEndsWithASeparator)
{
    // Surrounding blanks are trimmed before a "/" is added, and a path that already ends in "\"
    // keeps it.
    EXPECT_EQ(AgregarBarraFinal(QStringLiteral(" /img ")), QStringLiteral("/img/"));
    EXPECT_EQ(AgregarBarraFinal(QStringLiteral("c:\\img\\")), QStringLiteral("c:\\img\\"));
    EXPECT_EQ(AgregarBarraFinal(QStringLiteral("/img/")), QStringLiteral("/img/"));
    // A blank folder gives an empty string rather than a lone separator.
    EXPECT_EQ(AgregarBarraFinal(QStringLiteral(" ")), QString());
}

TEST(ModUtilNetBar, StyleNumberMapping)
{
    // Stored 0 to 4 become styles 1 to 5. Every other number, negatives and 5 included, becomes
    // style 2.
    const int esperado[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 2}, {-1, 2}, {99, 2}};
    for (const auto &c : esperado)
        EXPECT_EQ(MapearEstilo(c[0]), c[1]) << c[0];
}

TEST_F(ContextoBarras, ContextUserAndDatabase)
{
    EXPECT_EQ(ObtenerUsuarioContexto(), QStringLiteral("juan"));
    m_entorno.fijar("USERNAME", "  ");
    // A blank USERNAME counts as unset.
    EXPECT_EQ(ObtenerUsuarioContexto(), QStringLiteral("DEFAULT"));

    EXPECT_EQ(ObtenerBaseContexto(), QStringLiteral("ventas"));
    m_entorno.fijar("GDBNAME", " central ");
    // GDBNAME outranks the starting value, and it is trimmed.
    EXPECT_EQ(ObtenerBaseContexto(), QStringLiteral("central"));
    m_entorno.fijar("KQM_DBNAME", "");
    // An empty KQM_DBNAME is passed over rather than taken as the name.
    EXPECT_EQ(ObtenerBaseContexto(), QStringLiteral("central"));
    m_entorno.fijar("KQM_DBNAME", "Norte");
    EXPECT_EQ(ObtenerBaseContexto(), QStringLiteral("Norte"));
    m_entorno.quitar("KQM_DBNAME");
    m_entorno.quitar("GDBNAME");
    m_entorno.quitar("DBNAME");
    // With none of the three variables set, the name falls back to "DEFAULT".
    EXPECT_EQ(ObtenerBaseContexto(), QStringLiteral("DEFAULT"));
}

TEST_F(ContextoBarras, SettingsFileIsFoundInTheApplicationFolder)
{
    // A bare file name resolves into the application folder, while an absolute path is only
    // trimmed.
    EXPECT_EQ(ResolverRutaIni(QStringLiteral("tz418vk.ini")), m_dir.path() + QStringLiteral("/tz418vk.ini"));
    EXPECT_EQ(ResolverRutaIni(QStringLiteral(" /otro/x.ini ")), QStringLiteral("/otro/x.ini"));
    EXPECT_EQ(ResolverRutaIni(QString()), QString());

    escribirIni(QStringLiteral("[JUAN_VENTASFont]\nFont=Tahoma\nVacia=\n"));
    // Section and key match ignoring case.
    EXPECT_EQ(LeerIni(QStringLiteral("tz418vk.ini"), QStringLiteral("juan_ventasfont"), QStringLiteral("font"), QStringLiteral("Segoe UI")),
              QStringLiteral("Tahoma"));
    // An empty value reads as missing.
    EXPECT_EQ(LeerIni(QStringLiteral("tz418vk.ini"), QStringLiteral("JUAN_VENTASFont"), QStringLiteral("Vacia"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_EQ(LeerIni(QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")), QStringLiteral("d"));
}

// Candidate order: user alone, computer and user, user and database, computer with user and
// database, then database on both sides. The chosen value plus one is the style, so Styles=3 gives
// 4.
TEST_F(ContextoBarras, StyleSectionCandidatesInOrder)
{
    // Each row: the sections present (name, Styles value) → the section chosen and the bar style.
    const struct {
        const char *nombre;
        const char *ini;
        const char *seccion;
        int estilo;
    } casos[] = {
        {"user only wins over user and database",
         "[JUAN_VENTASStyles]\nStyles=1\n[JUANStyles]\nStyles=3\n", "JUANStyles", 4},
        {"computer and user next",
         "[JUAN_VENTASStyles]\nStyles=1\n[CAJA1|JUANStyles]\nStyles=2\n", "CAJA1|JUANStyles", 3},
        {"user and database third",
         "[CAJA1|JUAN_VENTASStyles]\nStyles=4\n[JUAN_VENTASStyles]\nStyles=2\n", "JUAN_VENTASStyles", 3},
        {"computer, user and database fourth",
         "[VENTAS_VENTASStyles]\nStyles=0\n[CAJA1|JUAN_VENTASStyles]\nStyles=4\n", "CAJA1|JUAN_VENTASStyles", 5},
        {"database on both sides for every user", "[VENTAS_VENTASStyles]\nStyles=0\n", "VENTAS_VENTASStyles", 1},
        {"a number outside 0..99 passes the section over",
         "[JUANStyles]\nStyles=100\n[JUAN_VENTASStyles]\nStyles=2\n", "JUAN_VENTASStyles", 3},
        {"a blank value passes the section over",
         "[JUANStyles]\nStyles=\n[JUAN_VENTASStyles]\nStyles=3\n", "JUAN_VENTASStyles", 4},
        {"else the first section ending in STYLES, whatever it holds",
         "[General]\nx=1\n[OTROSStyles]\nStyles=abc\n[MASStyles]\nStyles=4\n", "OTROSStyles", 1},
        {"a value with a number at its start", "[JUANStyles]\nStyles= 3.4 puntos\n", "JUANStyles", 4},
    };
    // Each row rewrites the file, so no section carries over from the row before it.
    for (const auto &c : casos) {
        escribirIni(QString::fromUtf8(c.ini));
        EXPECT_EQ(BuscarSeccionEstilos(ArchivoConfiguracionBarras, QStringLiteral("juan"), QStringLiteral("ventas")),
                  QString::fromUtf8(c.seccion))
            << c.nombre;
        EXPECT_EQ(ObtenerEstiloBarra(QStringLiteral("juan"), QStringLiteral("ventas")), c.estilo) << c.nombre;
    }
}

TEST_F(ContextoBarras, FirstStyleSectionIsFoundInFilesWithAByteOrderMark)
{
    // The same file the profile reader understands: UTF-8 and UTF-16 with their marks.
    const QString texto = QStringLiteral("[OTROSStyles]\r\nStyles=2\r\n");
    // Builds UTF-16 little-endian by hand: the FF FE mark, then each code unit's low byte before
    // its high byte.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : texto) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    for (const QByteArray &bytes : {QByteArray("\xEF\xBB\xBF") + texto.toUtf8(), utf16}) {
        QFile f(ruta(QStringLiteral("tz418vk.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(BuscarSeccionEstilos(ArchivoConfiguracionBarras, QStringLiteral("juan"), QStringLiteral("ventas")),
                  QStringLiteral("OTROSStyles"));
        // Styles=2 maps to style 3 for both encodings.
        EXPECT_EQ(ObtenerEstiloBarra(QStringLiteral("juan"), QStringLiteral("ventas")), 3);
    }
}

TEST_F(ContextoBarras, StyleFallbacksWithoutASection)
{
    // No file: the library's read of USER + "Styles" gives "0", style 1.
    EXPECT_EQ(ObtenerEstiloBarra(QString(), QString()), 1);

    // A number that does not fit in 16 bits ends the search instead of passing to the next
    // candidate; the per-user read then gives the same unusable number, which counts as style 2.
    escribirIni(QStringLiteral("[JUANStyles]\nStyles=99999\n[JUAN_VENTASStyles]\nStyles=2\n"));
    // 99999 does not fit in 16 bits, so the JUAN_VENTAS section is never reached.
    EXPECT_EQ(ObtenerEstiloBarra(QStringLiteral("juan"), QStringLiteral("ventas")), 2);

    // Blank context names take the context's own user and database.
    escribirIni(QStringLiteral("[JUAN_VENTASStyles]\nStyles=4\n"));
    EXPECT_EQ(ObtenerEstiloBarra(QString(), QString()), 5);
    // Neither pedro nor compras has a section, so the first section ending in Styles answers: 4
    // gives style 5.
    EXPECT_EQ(ObtenerEstiloBarra(QStringLiteral("pedro"), QStringLiteral("compras")), 5);

    // An empty per-user value lets the "UtilNetBar_" section speak, then the default "4".
    escribirIni(QStringLiteral("[JUANStyles]\nStyles=\"\"\n[UtilNetBar_VENTAS]\nEstilo=2\n"));
    // The quoted empty value defers to UtilNetBar_VENTAS, whose Estilo=2 gives style 3.
    EXPECT_EQ(ObtenerEstiloBarra(QStringLiteral("juan"), QStringLiteral("ventas")), 3);
    escribirIni(QStringLiteral("[JUANStyles]\nStyles=\"\"\n"));
    // Without that section, the default "4" gives style 5.
    EXPECT_EQ(ObtenerEstiloBarra(QStringLiteral("juan"), QStringLiteral("ventas")), 5);
}

} // namespace
