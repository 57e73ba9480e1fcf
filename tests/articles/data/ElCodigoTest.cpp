/*
 * Tests ElCodigo(table, value). It returns the code for a description in the attribute tables,
 * reusing the code of a description already recorded and otherwise inserting a row under the next
 * free code. The value is taken by reference and comes back cleaned of quotes and commas. Table
 * names match in any letter case. Category and unit codes are four characters; family codes add
 * two characters per level; colours and sizes use 25-character codes stored in TA_CONFIGURACION.
 * The sex attribute maps a text to a single letter.
 */
#include "articles/data/ElCodigo.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"

#include "tests/support/TrazaSentencias.h"

#include <gtest/gtest.h>

namespace {

class CodigosAtributo : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        abrirConexionPrincipal(m_empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
    }

    // ElCodigo may rewrite its value argument, so a copy is passed and the caller's literal stays
    // as written.
    QString codigo(const QString &tabla, const QString &valor)
    {
        QString v = valor;
        return ElCodigo(tabla, v);
    }

    // Each inserted category gets the description "R" plus its code, for example "R  12".
    void categorias(const QStringList &codigos)
    {
        for (const QString &c : codigos)
            m_empresa.ejecutar(
                QStringLiteral("INSERT INTO V_TA_RUBROS (IdRubro, Descripcion) VALUES ('%1', 'R%1')").arg(c));
    }

    EmpresaPrueba m_empresa;
    ui::OperadorGuion m_operador;
};

TEST_F(CodigosAtributo, NextCategoryCodesFollowTheBlankThenTheDigitsThenTheLetters)
{
    // An empty table gives 1000.
    EXPECT_EQ(codigo(QStringLiteral("v_ta_rubros"), QStringLiteral("Primero")), QStringLiteral("1000"))
        << "no blank-led code and no code led by 1";
    // After "  12", the next codes are " 013" and then " 014": the width stays four and the
    // leading blank is kept.
    categorias({"  12"});
    EXPECT_EQ(codigo(QStringLiteral("V_TA_RUBROS"), QStringLiteral("Bebidas")), QStringLiteral(" 013"));
    EXPECT_EQ(codigo(QStringLiteral("V_TA_RUBROS"), QStringLiteral("Lácteos")), QStringLiteral(" 014"));
    EXPECT_EQ(codigo(QStringLiteral("v_ta_rubros"), QStringLiteral("Bebidas")), QStringLiteral(" 013"))
        << "a recorded description keeps its code";

    m_empresa.ejecutar(QStringLiteral("DELETE FROM V_TA_RUBROS"));
    categorias({" 999", "1005"});
    // With " 999" taken, the blank-led run is full, so the next code comes after "1005" as "1006".
    EXPECT_EQ(codigo(QStringLiteral("v_ta_rubros"), QStringLiteral("X")), QStringLiteral("1006"));

    m_empresa.ejecutar(QStringLiteral("DELETE FROM V_TA_RUBROS"));
    QStringList llenos = {" 999"};
    // Fills " 999" and "1999" to "9999", so every blank- and digit-led run is full and the next
    // code starts the letter run at "A001"; after "A012" it gives "A013".
    for (char d = '1'; d <= '9'; ++d)
        llenos << QString(QChar(d)) + QStringLiteral("999");
    categorias(llenos);
    EXPECT_EQ(codigo(QStringLiteral("v_ta_rubros"), QStringLiteral("Y")), QStringLiteral("A001"));
    categorias({"A012"});
    EXPECT_EQ(codigo(QStringLiteral("v_ta_rubros"), QStringLiteral("Z")), QStringLiteral("A013"));
    EXPECT_TRUE(m_operador.avisos().isEmpty());
}

TEST_F(CodigosAtributo, DescriptionIsCleanedForTheLookupAndTheRow)
{
    // The apostrophe, comma and double quotes are removed, giving "DANGELO S.A."; that cleaned
    // text is also what the inserted row stores.
    QString valor = QStringLiteral("D'ANGELO, \"S.A.\"");
    const QString c = ElCodigo(QStringLiteral("V_TA_TipoArticulo"), valor);
    EXPECT_EQ(valor, QStringLiteral("DANGELO S.A."));
    EXPECT_EQ(c, QStringLiteral("1000"));
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT Descripcion FROM V_TA_TIPOARTICULO WHERE IdTipo = '1000'"), rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields()[0].Value().toString(), QStringLiteral("DANGELO S.A."));

    QString otra = QStringLiteral("x'y");
    // The articles table yields no code, but the value is still cleaned from "x'y" to "xy".
    EXPECT_EQ(ElCodigo(QStringLiteral("V_MA_ARTICULOS"), otra), QString());
    EXPECT_EQ(otra, QStringLiteral("xy"));
}

TEST_F(CodigosAtributo, UnitCodesAreFittedAndAFailedInsertGivesNoCode)
{
    EXPECT_EQ(codigo(QStringLiteral("v_ta_unidad"), QStringLiteral("Litro")), QStringLiteral("1000"));
    // The trigger makes the category insert fail: ElCodigo returns an empty code and shows one
    // warning carrying the database's message.
    m_empresa.ejecutar(QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON V_TA_RUBROS BEGIN "
                                      "SELECT RAISE(ABORT, 'altas cerradas'); END"));
    m_operador.aceptarAvisos();
    EXPECT_EQ(codigo(QStringLiteral("v_ta_rubros"), QStringLiteral("Nuevo")), QString());
    ASSERT_EQ(m_operador.avisos().size(), 1);
    EXPECT_TRUE(m_operador.avisos()[0].texto.contains(QStringLiteral("altas cerradas")));
}

TEST_F(CodigosAtributo, FamiliesGrowTwoCharactersPerLevel)
{
    m_empresa.ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IdFamilia = NULL"));
    m_empresa.ejecutar(QStringLiteral("DELETE FROM TA_FAMILIAS"));
    // QChar(0xFF) separates levels. "Bebidas" gets "01" and "Gaseosas" under it gets "0101", and
    // the value comes back as the last level trimmed. A sibling gets "0102", the next top level
    // gets "02", and an empty value gets no code.
    const QString dos = QStringLiteral("Bebidas") + QChar(0xFF) + QStringLiteral(" Gaseosas ");
    QString valor = dos;
    EXPECT_EQ(ElCodigo(QStringLiteral("v_ta_familias"), valor), QStringLiteral("0101"));
    EXPECT_EQ(valor, QStringLiteral("Gaseosas"));
    EXPECT_EQ(codigo(QStringLiteral("v_ta_familias"), dos), QStringLiteral("0101"));
    EXPECT_EQ(codigo(QStringLiteral("v_ta_familias"), QStringLiteral("Bebidas") + QChar(0xFF) + QStringLiteral("Aguas")),
              QStringLiteral("0102"));
    EXPECT_EQ(codigo(QStringLiteral("v_ta_familias"), QStringLiteral("Limpieza")), QStringLiteral("02"));
    EXPECT_EQ(codigo(QStringLiteral("v_ta_familias"), QString()), QString());
}

// Another workstation takes the same next code a moment earlier: the table behind the category
// view gets that code from "the other workstation" just before this one's row, once.
TEST_F(CodigosAtributo, ACodeTakenByAnotherWorkstationMeanwhileGivesTheFollowingOne)
{
    categorias({"  12"});
    // The category view now sits over RUBROS_BASE. The first insert through it, flagged in
    // OTRO_PUESTO, stores the same code under "DEL OTRO PUESTO" and then tries this workstation's
    // row with INSERT OR FAIL. Every later insert is a plain one.
    m_empresa.ejecutar(QStringLiteral(
        "ALTER TABLE V_TA_RUBROS RENAME TO RUBROS_BASE;"
        "CREATE TABLE OTRO_PUESTO (hecho INT);"
        "CREATE VIEW V_TA_RUBROS AS SELECT IdRubro, Descripcion FROM RUBROS_BASE;"
        "CREATE TRIGGER otro_puesto_primero INSTEAD OF INSERT ON V_TA_RUBROS "
        "WHEN NOT EXISTS (SELECT 1 FROM OTRO_PUESTO) BEGIN "
        "  INSERT INTO OTRO_PUESTO VALUES (1);"
        "  INSERT INTO RUBROS_BASE (IdRubro, Descripcion) VALUES (NEW.IdRubro, 'DEL OTRO PUESTO');"
        "  INSERT OR FAIL INTO RUBROS_BASE (IdRubro, Descripcion) VALUES (NEW.IdRubro, NEW.Descripcion);"
        "END;"
        "CREATE TRIGGER despues INSTEAD OF INSERT ON V_TA_RUBROS "
        "WHEN EXISTS (SELECT 1 FROM OTRO_PUESTO) BEGIN "
        "  INSERT INTO RUBROS_BASE (IdRubro, Descripcion) VALUES (NEW.IdRubro, NEW.Descripcion);"
        "END;"));
    // The " 013" attempt fails, so " 014" is taken; the other workstation's row keeps " 013", and
    // no warning reaches the operator.
    EXPECT_EQ(codigo(QStringLiteral("v_ta_rubros"), QStringLiteral("Bebidas")), QStringLiteral(" 014"));
    EXPECT_TRUE(m_operador.avisos().isEmpty()) << "a collision is no error for the operator";
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT IdRubro, Descripcion FROM RUBROS_BASE ORDER BY IdRubro"), rs);
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << rs.Fields()[0].Value().toString() + u'|' + rs.Fields()[1].Value().toString();
    EXPECT_EQ(filas, (QStringList{QStringLiteral("  12|R  12"), QStringLiteral(" 013|DEL OTRO PUESTO"),
                                  QStringLiteral(" 014|Bebidas")}));
}

TEST_F(CodigosAtributo, ColourAndSizeInsertsKeepTheirOwnStatementTexts)
{
    QStringList sentencias;
    {
        // The trace records every statement sent while it lives. The module is reset and
        // reconnected inside it, and the trace is emptied so that only the statements of the two
        // lookups remain.
        const TrazaSentencias traza;
        reiniciarModuloCompartido();
        abrirConexionPrincipal(m_empresa);
        TrazaSentencias::vaciar();
        codigo(QStringLiteral("Color"), QStringLiteral("Rojo"));
        codigo(QStringLiteral("Talle"), QStringLiteral("XL"));
        sentencias = TrazaSentencias::sentencias();
    }
    // The expected texts differ on purpose: the colour insert has no blank before "(", while the
    // size insert has one. Both store the code "1" padded to 25 characters.
    const QString uno = QStringLiteral("1").rightJustified(25);
    EXPECT_TRUE(sentencias.contains(
        QStringLiteral("insert into TA_CONFIGURACION(Grupo,Clave,Valor,Descripcion) values('DATOS','COLOR_ART_Rojo','Rojo','%1')")
            .arg(uno)))
        << sentencias.join(u'\n').toStdString();
    EXPECT_TRUE(sentencias.contains(
        QStringLiteral("insert into TA_CONFIGURACION (Grupo,Clave,Valor,Descripcion) values('DATOS','TALLE_ART_XL','XL','%1')")
            .arg(uno)))
        << sentencias.join(u'\n').toStdString();
}

TEST_F(CodigosAtributo, ColoursSizesAndSex)
{
    // " Rojo " is trimmed and "COLOR" matches "Color", so both get the first code, and "Azul" gets
    // the second. A blank size gets no code.
    EXPECT_EQ(codigo(QStringLiteral("Color"), QStringLiteral(" Rojo ")), QStringLiteral("1").rightJustified(25));
    EXPECT_EQ(codigo(QStringLiteral("COLOR"), QStringLiteral("Rojo")), QStringLiteral("1").rightJustified(25));
    EXPECT_EQ(codigo(QStringLiteral("Color"), QStringLiteral("Azul")), QStringLiteral("2").rightJustified(25));
    EXPECT_EQ(codigo(QStringLiteral("Talle"), QStringLiteral("  ")), QString());

    const struct {
        const char *valor, *sexo;
    } casos[] = {{"masculino", "M"}, {"", "F"}, {" M", "U"}, {"Izquierda", "I"}, {"derecho", "D"}, {"otro", "U"}};
    for (const auto &c : casos)
        EXPECT_EQ(codigo(QStringLiteral("Sexo"), QString::fromUtf8(c.valor)), QString::fromUtf8(c.sexo)) << c.valor;
}

} // namespace
