/*
 * Tests the SQL statement builders. AgregaCampoSQL adds column and value pairs to the shared
 * CamposSQL list, ArmaSentenciaSQL turns that list into an INSERT or UPDATE added to the caller's
 * statement list, and AgregarCampoTipado picks the literal from a column's type in an open
 * recordset. A true last argument to AgregaCampoSQL starts a new list. After a statement is built
 * the list keeps one blank entry, and that blank entry is only cleared by the next call with that
 * flag. The third argument chooses the literal: a quote character wraps the value, @ writes it
 * bare.
 */
#include "core/config/SentenciasSQL.h"

#include "BaseAbierta.h"

namespace {

using SentenciasSQL = BaseAbierta;

TEST_F(SentenciasSQL, ArmaInsertYUpdateConSusLiterales)
{
    QString nombre = QStringLiteral("O'Higgins");
    // Leading blanks of a code are kept inside the quotes, giving '  1'.
    AgregaCampoSQL(QStringLiteral("CODIGO"), QStringLiteral("  1"), QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("RAZON_SOCIAL"), nombre, QStringLiteral("'"), false);
    AgregaCampoSQL(QStringLiteral("CONDIVA"), QStringLiteral("1"), QStringLiteral("@"), false);
    // The text null becomes the bare keyword Null, in either case and under either kind of
    // literal.
    AgregaCampoSQL(QStringLiteral("EMAIL"), QStringLiteral("null"), QStringLiteral("'"), false);
    AgregaCampoSQL(QStringLiteral("CUIT"), QStringLiteral("NULL"), QStringLiteral("@"), false);
    EXPECT_EQ(nombre, QStringLiteral("OHiggins")) << "apostrophes are dropped, also in the caller's variable";

    // Built statements are added after what the list already holds, so previa stays at index 0.
    QStringList sentencias{QStringLiteral("previa")};
    ArmaSentenciaSQL(CamposSQL, sentencias, QStringLiteral("MA_CLIENTES"));
    const QString insert = QStringLiteral(
        "INSERT INTO MA_CLIENTES (CODIGO,RAZON_SOCIAL,CONDIVA,EMAIL,CUIT) VALUES ('  1','OHiggins',1,Null,Null)");
    // After building, CamposSQL is not emptied but left holding one blank entry.
    ASSERT_EQ(CamposSQL.size(), 1);
    EXPECT_TRUE(CamposSQL[0].Campo.isEmpty() && CamposSQL[0].Valor.isEmpty());

    AgregaCampoSQL(QStringLiteral("EMAIL"), QStringLiteral("a@b.com"), QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("CONDIVA"), QStringLiteral("2"), QStringLiteral("@"), false);
    QString where = QStringLiteral("CODIGO = '  1'");
    // With the update flag the where text is rewritten in place and gets a leading " WHERE " when
    // it lacks one.
    ArmaSentenciaSQL(CamposSQL, sentencias, QStringLiteral("MA_CLIENTES"), true, where);
    EXPECT_EQ(where, QStringLiteral(" WHERE CODIGO = '  1'"));
    // Two blanks before WHERE: one added by the builder and one from the rewritten where text.
    const QString update = QStringLiteral("UPDATE MA_CLIENTES SET EMAIL = 'a@b.com',CONDIVA = 2  WHERE CODIGO = '  1'");
    // Each built statement is followed by an empty entry, so every call adds two: the insert lands
    // at index 1 and the update at 3.
    EXPECT_EQ(sentencias, (QStringList{QStringLiteral("previa"), insert, QString(), update, QString()}));

    AgregaCampoSQL(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    // A where text that already starts with where, in any case, is kept as it is; the builder
    // still puts one blank before it, and the statement lands at index 5.
    QString conWhere = QStringLiteral("where X = 1");
    ArmaSentenciaSQL(CamposSQL, sentencias, QStringLiteral("T"), true, conWhere);
    EXPECT_EQ(sentencias[5], QStringLiteral("UPDATE T SET A = 1 where X = 1"));

    // Without Nuevo right after a statement the empty entry 0 stays in the list.
    AgregaCampoSQL(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("@"), false);
    ArmaSentenciaSQL(CamposSQL, sentencias, QStringLiteral("T"));
    EXPECT_EQ(sentencias[7], QStringLiteral("INSERT INTO T (,B) VALUES (,2)"));
}

TEST_F(SentenciasSQL, ArmaValoresYConservar)
{
    AgregaCampoSQL(QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("@"), true);
    QStringList sentencias;
    // The sixth argument true leaves CamposSQL as it was, so the same pairs are still there for
    // ArmaValoresSQL.
    ArmaSentenciaSQL(CamposSQL, sentencias, QStringLiteral("T"), false, QString(), true);
    ASSERT_EQ(CamposSQL.size(), 1);
    EXPECT_EQ(CamposSQL[0].Campo, QStringLiteral("X"));

    QString texto = QStringLiteral(" INSERT INTO T ");
    // ArmaValoresSQL adds the column list and the VALUES list straight onto the given text; with
    // true it then empties CamposSQL.
    ArmaValoresSQL(texto, CamposSQL, true);
    EXPECT_EQ(texto, QStringLiteral(" INSERT INTO T (X) VALUES (1)"));
    EXPECT_TRUE(CamposSQL.isEmpty());
}

TEST_F(SentenciasSQL, ElTipoDeLaColumnaEligeElLiteral)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CLIENTES"), rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    // The CUIT width is read from the schema rather than fixed, and it must be under 30 for the
    // padded-code case checked below to apply.
    const int anchoCuit = rs.Fields()[QStringLiteral("CUIT")].DefinedSize();
    ASSERT_LT(anchoCuit, 30);

    QString campo = QStringLiteral("[CUIT]");
    // Returns true when the column exists. The brackets are stripped and written back to campo,
    // and the value is trimmed from " 2012 " to 2012 before being right-justified to anchoCuit.
    EXPECT_TRUE(AgregarCampoTipado(rs, campo, QStringLiteral(" 2012 "), true));
    EXPECT_EQ(campo, QStringLiteral("CUIT"));
    campo = QStringLiteral("RAZON_SOCIAL");
    AgregarCampoTipado(rs, campo, QStringLiteral("  Juan  "), false);
    campo = QStringLiteral("CONTACTO");
    // A value made only of blanks becomes Null.
    AgregarCampoTipado(rs, campo, QStringLiteral("   "), false);
    campo = QStringLiteral("CONDIVA");
    AgregarCampoTipado(rs, campo, QStringLiteral("3"), false);
    campo = QStringLiteral("Dada_De_Baja");
    // For Dada_De_Baja the text no is written as the quoted '0'.
    AgregarCampoTipado(rs, campo, QStringLiteral("no"), false);
    campo = QStringLiteral("NO_EXISTE");
    // An unknown column returns false and adds nothing, which is why five entries remain.
    EXPECT_FALSE(AgregarCampoTipado(rs, campo, QStringLiteral("x"), false));
    gDll.CierraRecordset(rs);

    ASSERT_EQ(CamposSQL.size(), 5);
    EXPECT_EQ(CamposSQL[0].Valor, u'\'' + QStringLiteral("2012").rightJustified(anchoCuit, u' ') + u'\'')
        << "a short text column is fitted as a code";
    EXPECT_EQ(CamposSQL[1].Valor, QStringLiteral("'Juan'"));
    EXPECT_EQ(CamposSQL[2].Valor, QStringLiteral("Null"));
    EXPECT_EQ(CamposSQL[3].Valor, QStringLiteral("3"));
    EXPECT_EQ(CamposSQL[4].Valor, QStringLiteral("'0'"));

    gDll.AbrirRecordset(QStringLiteral("SELECT FECHA FROM MV_CHEQUESTERCEROS"), rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    ASSERT_TRUE(gDll.adodate(rs.Fields()[0].Type()));
    QString fecha = QStringLiteral("FECHA");
    // Text in day/month/year form is parsed and written as the connection's date literal; the true
    // flag starts a new list, so the entry sits at index 0.
    AgregarCampoTipado(rs, fecha, QStringLiteral("31/12/2024"), true);
    EXPECT_EQ(CamposSQL[0].Valor, gDll.FechaSQL(QDate(2024, 12, 31))) << "the engine's date literal";
    // Text that does not parse as a date becomes Null.
    AgregarCampoTipado(rs, fecha, QStringLiteral("no es fecha"), true);
    EXPECT_EQ(CamposSQL[0].Valor, QStringLiteral("Null"));
    gDll.CierraRecordset(rs);
}

} // namespace
