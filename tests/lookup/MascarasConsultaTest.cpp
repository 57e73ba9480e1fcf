/*
 * Checks the fixed-width mask file that the MascarasConsulta functions write and read. registro
 * builds a record from four space-padded fields of 100, 100, 500 and 500 bytes plus CRLF, 1202
 * bytes in all. The tests compare the file with such records byte for byte, and each test works in
 * its own temporary directory.
 */
#include "lookup/MascarasConsulta.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pads with spaces to exactly largo bytes. Every caller here passes texto no longer than largo.
QByteArray relleno(const QByteArray &texto, int largo)
{
    return texto + QByteArray(largo - texto.size(), ' ');
}

QByteArray registro(const QByteArray &nombre, const QByteArray &tabla, const QByteArray &campos,
                    const QByteArray &filtro = QByteArray())
{
    return relleno(nombre, 100) + relleno(tabla, 100) + relleno(campos, 500) + relleno(filtro, 500)
           + "\r\n";
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class MascarasConsultaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ruta() const { return dir.filePath("consultas.kqx"); }
};

TEST_F(MascarasConsultaTest, DefaultMasksAreTheElevenRecordsByteForByte)
{
    ASSERT_TRUE(GeneraMascarasConsultas(ruta()));
    const QByteArray esperado =
        registro("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|")
        + registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|")
        + registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|")
        + registro("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|")
        + registro("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|")
        + registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|")
        + registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|")
        + registro("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|")
        + registro("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|")
        + registro("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|")
        + registro("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|");
    const QByteArray real = leer(ruta());
    ASSERT_EQ(real.size(), 11 * 1202);
    // Records are compared one at a time, so a failure names the record number instead of dumping
    // 13222 bytes.
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(real.mid(k * 1202, 1202), esperado.mid(k * 1202, 1202)) << "registro " << k + 1;
}

TEST_F(MascarasConsultaTest, AppendOverwritesAPartialLastRecord)
{
    const QByteArray tres = registro("A", "TA", "|X|") + registro("B", "TB", "|Y|")
                            + registro("C", "TC", "|Z|");
    // 700 stray bytes follow three whole records. The new record must start at offset 3 × 1202 =
    // 3606, and the file must end with it, so the partial tail is gone.
    escribir(ruta(), tres + QByteArray(700, 'x'));
    ASSERT_TRUE(AgregarMascaraConsulta(ruta(), {"TROPA", "v_mv_tropa", "|Dte|", ""}));
    const QByteArray real = leer(ruta());
    EXPECT_EQ(real, tres + registro("TROPA", "v_mv_tropa", "|Dte|"));
}

TEST_F(MascarasConsultaTest, WritesWindows1252AndCutsLongValues)
{
    const QString largo(120, QLatin1Char('T'));
    ASSERT_TRUE(AgregarMascaraConsulta(ruta(), {QString::fromUtf8("AÑO"), largo, "|Año|", "x = 'ñ'"}));
    const QByteArray real = leer(ruta());
    // Ñ and ñ become the single Windows-1252 bytes 0xD1 and 0xF1. The 120-character table name is
    // cut to its field's 100 bytes, and that cut name then finds the record.
    EXPECT_EQ(real, registro("A\xD1O", QByteArray(100, 'T'), "|A\xF1o|", "x = '\xF1'"));
    MascaraConsulta m;
    ASSERT_TRUE(BuscarMascaraConsulta(ruta(), QString(100, QLatin1Char('T')), &m));
    EXPECT_EQ(limpiarCampoMascara(m.Campos), QString::fromUtf8("|Año|"));
}

TEST_F(MascarasConsultaTest, MatchesTrimmedWithoutCaseAndIgnoresFillCharacters)
{
    QByteArray sucio = registro("S", "VT_SUCIO", "|A|");
    // Offsets 108 and 109 fall inside the table field (bytes 100 to 199), just after "VT_SUCIO". A
    // NUL and a 0xFF byte there must therefore read as filler.
    sucio[108] = '\0';
    sucio[109] = '\xFF';
    escribir(ruta(), registro("P", "VT_PRIMERO", "|UNO|", "X = 1") + sucio
                         + registro("P2", "vt_primero", "|DOS|"));
    MascaraConsulta m;
    // Padding and case are ignored, and the first of the two matching records wins, giving |UNO|
    // and not |DOS|.
    ASSERT_TRUE(BuscarMascaraConsulta(ruta(), "  Vt_Primero ", &m));
    EXPECT_EQ(columnasDeMascara(m.Campos), "UNO");
    EXPECT_EQ(limpiarCampoMascara(m.Filtro), "X = 1");
    ASSERT_TRUE(BuscarMascaraConsulta(ruta(), "VT_SUCIO", &m));
    EXPECT_EQ(columnasDeMascara(m.Campos), "A");
    EXPECT_FALSE(BuscarMascaraConsulta(ruta(), "VT_OTRA", &m));
    EXPECT_FALSE(BuscarMascaraConsulta(dir.path(), "VT_PRIMERO", &m)); // a folder is no file
}

TEST(ColumnasDeMascara, BarsBecomeCommasWithoutTheOuterOnes)
{
    // Trailing spaces and the outer bars are dropped, inner bars become commas, and a blank field
    // gives an empty list.
    EXPECT_EQ(columnasDeMascara("|RAZON_SOCIAL|CODIGO|     "), "RAZON_SOCIAL,CODIGO");
    EXPECT_EQ(columnasDeMascara("|CODIGO|"), "CODIGO");
    EXPECT_EQ(columnasDeMascara("    "), "");
}

} // namespace
