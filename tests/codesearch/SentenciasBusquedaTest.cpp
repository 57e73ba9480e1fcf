// The statements of the search and the add, as they are sent, and the code shaping helper.
#include "codesearch/BusquedaCodigo.h"
#include "codesearch/SentenciasBusqueda.h"

#include <gtest/gtest.h>

namespace {

TEST(SentenciasBusqueda, UnaBusquedaSimpleConservaSuSentencia)
{
    // The description comes first and both columns are matched with the same pattern; each blank
    // becomes '%'.
    EXPECT_EQ(SentenciaBusqueda(QStringLiteral("V_TA_Bancos"), QStringLiteral("IDBanco"), QStringLiteral("DESCRIPCION"),
                                QString(), QString(), QStringLiteral("banco nacion")),
              QStringLiteral("select top 100 DESCRIPCION,IDBanco from V_TA_Bancos where (DESCRIPCION like "
                             "'%banco%nacion%' or IDBanco like '%banco%nacion%' )   order by DESCRIPCION"));
    // When the code and description columns are the same, one column is selected and matched, and
    // the statement groups by it instead of ordering.
    EXPECT_EQ(SentenciaBusqueda(QStringLiteral("MA_MODELOS"), QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"),
                                QString(), QString(), QStringLiteral("fiat")),
              QStringLiteral("select top 100 NOMBRE from MA_MODELOS where NOMBRE like '%fiat%'  GROUP BY NOMBRE "));
}

TEST(SentenciasBusqueda, LaListaDePreciosVaAlineadaYElTextoEscapadoSoloSiHaceFalta)
{
    // The price list "1" is padded to '   1', and the view is joined with v_ma_precios. '%'
    // becomes \% and the apostrophe is doubled, so an ESCAPE clause is added. The filter follows
    // the where clause.
    EXPECT_EQ(SentenciaBusqueda(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"),
                                QStringLiteral("DESCRIPCION"), QStringLiteral("and SUSPENDIDO = 0"),
                                QStringLiteral("1"), QStringLiteral("50% O'Brien")),
              QStringLiteral("select top 100 DESCRIPCION, v_ma_articulos.IDarticulo from v_ma_articulos inner join "
                             "v_ma_precios on v_ma_articulos.idarticulo = v_ma_precios.idarticulo and idlista = "
                             "'   1'   where (v_ma_articulos.idarticulo like '%50\\%%O''Brien%' ESCAPE '\\' or "
                             "Descripcion like '%50\\%%O''Brien%' ESCAPE '\\')  and SUSPENDIDO = 0 order by "
                             "DESCRIPCION "));
}

TEST(SentenciasBusqueda, ElAltaEscribeSusValoresPorElEscritorDeLiterales)
{
    const QDate hoy(2026, 12, 25);
    // Both sides are trimmed for the duplicate check.
    EXPECT_EQ(SentenciaDuplicado(QStringLiteral("TA_ESTADOS"), QStringLiteral("DESCRIPCION"), QStringLiteral("D'Uva")),
              QStringLiteral("SELECT DESCRIPCION FROM TA_ESTADOS where ltrim(rtrim(DESCRIPCION)) = 'D''Uva' "));
    // Only codes that start with a blank or a '9' count toward the maximum.
    EXPECT_EQ(SentenciaMaximo(QStringLiteral("TA_ESTADOS"), QStringLiteral("CODIGO")),
              QStringLiteral("SELECT MAX(CODIGO) as CODIGO FROM TA_ESTADOS where (left(CODIGO,1) = ' ' or "
                             "left(CODIGO,1) = '9') "));
    EXPECT_EQ(SentenciaAlta(QStringLiteral("TA_ESTADOS"), QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"),
                            QStringLiteral("  13"), QStringLiteral("Activo"), QString(), hoy, ado::Engine::SqlServer),
              QStringLiteral("INSERT INTO TA_ESTADOS(CODIGO,DESCRIPCION) VALUES ('  13','Activo')"));
    // This table takes fixed extra columns, and the date is written as '20261225'.
    EXPECT_EQ(SentenciaAlta(QStringLiteral("V_TA_Cpra_Vta"), QStringLiteral("IDCOND_CPRA_VTA"),
                            QStringLiteral("DESCRIPCION"), QStringLiteral("   1"), QStringLiteral("Contado"), QString(),
                            hoy, ado::Engine::SqlServer),
              QStringLiteral("INSERT INTO V_TA_Cpra_Vta(IDCOND_CPRA_VTA,DESCRIPCION,CantidadDias,HabilitadoPara,"
                             "DtoMaximo,FechaHora_Grabacion) VALUES ('   1','Contado',1,'VC',100,'20261225')"));
    // The account ' 4101 ' is trimmed to '4101', and the code '1' is left unpadded.
    EXPECT_EQ(SentenciaAlta(QStringLiteral("V_MA_MANTENIMIENTOS"), QStringLiteral("CODIGO"),
                            QStringLiteral("DESCRIPCION"), QStringLiteral("1"), QStringLiteral("Filtro"),
                            QStringLiteral(" 4101 "), hoy, ado::Engine::Sqlite),
              QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS(CODIGO,DESCRIPCION, CUENTA) VALUES "
                             "('1','Filtro','4101')"));
    EXPECT_EQ(SentenciaTarea(QStringLiteral("D010301"), QStringLiteral("O'NEIL")),
              QStringLiteral("SELECT tarea FROM ta_tareas where tarea = 'D010301' and usuario = 'O''NEIL'"));
}

TEST(SentenciasBusqueda, UnPatronEscapaSusComodinesYCadaBlancoEsCualquierTramo)
{
    QString escape;
    // Two blanks give "%%" and, with nothing escaped, an empty escape clause.
    EXPECT_EQ(PatronBusqueda(QStringLiteral("  "), &escape), QStringLiteral("%%"));
    EXPECT_TRUE(escape.isEmpty());
    // '_' and '[' get a backslash, the blank becomes '%', and the escape clause is filled in.
    EXPECT_EQ(PatronBusqueda(QStringLiteral("a_b [x"), &escape), QStringLiteral("a\\_b%\\[x"));
    EXPECT_EQ(escape, QStringLiteral(" ESCAPE '\\'"));
}

TEST(FmtLeerCodigo, LosNumerosSeAlineanYLosDemasSeRecortan)
{
    // Numbers are right-aligned to the width with blanks, longer text is cut to the width, and
    // non-numeric text is kept as it is.
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo(QStringLiteral("1"), 4), QStringLiteral("   1"));
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo(QStringLiteral("12345"), 4), QStringLiteral("1234"));
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo(QStringLiteral("AB 1"), 4), QStringLiteral("AB 1"));
    // " 12 " is trimmed and comes back as the four characters "  12".
    EXPECT_EQ(BusquedaCodigo::FmtLeerCodigo(QStringLiteral(" 12 ")), QStringLiteral("  12"));
}

TEST(FieldVal, NullEsTextoVacioYLosDemasSuTexto)
{
    EXPECT_EQ(BusquedaCodigo::FieldVal(QVariant()).toString(), QString());
    EXPECT_EQ(BusquedaCodigo::FieldVal(7).toString(), QStringLiteral("7"));
}

TEST(Disposicion, CuatroMilTwipsYModoFecha)
{
    // The list sits at left 20 and is 3960 wide, 4000 minus 20 on each side; its height is the
    // 1870 asked for.
    const DisposicionBusqueda d = CalcularDisposicion(4000, 1870, false);
    EXPECT_EQ(d.anchoTexto, 3310);
    EXPECT_EQ(d.izqOk, 3320);
    EXPECT_EQ(d.izqMas, 3530);
    EXPECT_EQ(d.izqX, 3735);
    EXPECT_EQ(d.listaArriba, 305);
    EXPECT_EQ(d.listaIzq, 20);
    EXPECT_EQ(d.listaAncho, 3960);
    EXPECT_EQ(d.listaAlto, 1870);
    EXPECT_TRUE(d.listaVisible);
    // Date mode takes 2775 by 3540 whatever size is asked, and hides the list.
    const DisposicionBusqueda f = CalcularDisposicion(5000, 900, true);
    EXPECT_EQ(f.anchoControl, 2775);
    EXPECT_EQ(f.altoControl, 3540);
    EXPECT_EQ(f.anchoTexto, 2085);
    EXPECT_FALSE(f.listaVisible);
}

} // namespace
