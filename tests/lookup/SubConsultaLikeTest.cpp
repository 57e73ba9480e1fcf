/*
 * Checks how ArmarConsultaLike composes the search statement for each table and how
 * SubConsultaLike runs a search through the list window. Statements are compared as whole strings,
 * spaces included, so any change in how clauses are joined shows up here. Masks come from the file
 * at rutaMascaras(), so tests that need a particular mask remove the file and add only that
 * record.
 */
#include "ConsultaBase.h"

#include "lookup/AnchosConsulta.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/SubConsultaLike.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTest>
#include <QTreeWidget>

namespace {

class LikeTest : public ConsultaBase {
protected:
    // The text goes through m_texto because the call can rewrite it, and tests read the rewritten
    // value afterwards.
    PlanConsultaLike plan(QString tabla, QString texto, const QString &condicion = {}, bool porCodigo = false)
    {
        m_texto = texto;
        PlanConsultaLike p = ArmarConsultaLike(tabla, m_texto, porCodigo, condicion);
        m_tabla = tabla;
        return p;
    }
    QString m_tabla;
    QString m_texto;
};

TEST_F(LikeTest, CustomerStatementMergesMaskCallerAndWithdrawnConditions)
{
    QFile::remove(rutaMascaras());
    AgregarMascaraConsulta(rutaMascaras(),
                           {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|", "UNegocio = '   1'"});
    // The mask's filter, the caller's condition and Dada_De_Baja = 0 are joined with "and" after
    // the LIKE on name or document number. CampoDevuelto is also set as a side effect.
    EXPECT_EQ(plan("VT_CLIENTES", "ang", "CONDIVA = 1").sentencia,
              "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES with(nolock)  WHERE (RAZON_SOCIAL "
              "LIKE '%ang%' OR NUMERO_DOCUMENTO LIKE '%ang%')  AND UNegocio = '   1' and CONDIVA = 1 and "
              "Dada_De_Baja = 0");
    EXPECT_EQ(gConsulta().CampoDevuelto, "CODIGO");
    TextoTituloClientes = "Clientes";
    // A text equal to TextoTituloClientes apart from case adds no LIKE, and the text is cleared.
    EXPECT_EQ(plan("vt_clientes", "CLIENTES").sentencia,
              "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM vt_clientes with(nolock)   WHERE UNegocio = '   1' "
              "and Dada_De_Baja = 0");
    EXPECT_TRUE(m_texto.isEmpty());
}

TEST_F(LikeTest, SupplierConditionAndOperatorTextAsLiteral)
{
    EXPECT_EQ(plan("VT_PROVEEDORES", "").sentencia,
              "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE Dada_De_Baja = 0");
    // With text, the statement escapes % and _ with a backslash, doubles the quote and adds the
    // caller's condition, and Dada_De_Baja = 0 does not appear.
    EXPECT_EQ(plan("VT_PROVEEDORES", "50%_o'k", "CONDIVA = 1").sentencia,
              "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock) WHERE RAZON_SOCIAL "
              "LIKE '%50\\%\\_o''k%' ESCAPE '\\' AND CONDIVA = 1");
}

TEST_F(LikeTest, ArticleRules)
{
    escribirConfig("USACONSULTALIKE", "SI");
    // With USACONSULTALIKE at SI, the space becomes % both in the statement and in the text handed
    // back, so the words must match in that order.
    PlanConsultaLike p = plan("V_MA_ARTICULOS", "torn auto");
    EXPECT_EQ(p.sentencia,
              "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS "
              "with(nolock)   WHERE V_MA_ARTICULOS.DESCRIPCION LIKE '%torn%auto%' ");
    EXPECT_EQ(m_texto, "torn%auto");
    // A search by code on STK_MA_ARTICULOS matches IdArticulo and adds the Deposito column and
    // SUSPENDIDO = 0. The caller's "x = 1" does not appear.
    EXPECT_EQ(plan("STK_MA_ARTICULOS", "TOR", "x = 1", true).sentencia,
              "SELECT top 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito FROM "
              "STK_MA_ARTICULOS with(nolock)   WHERE IdArticulo LIKE '%TOR%'  AND SUSPENDIDO = 0");
    escribirConfig("USACONSULTALIKE", "NO");
    // With the setting at NO and no text, the prices view is joined, and the caller's condition is
    // the whole where clause.
    EXPECT_EQ(plan("V_MA_ARTICULOS", "", "idlista = 2").sentencia,
              "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS  "
              "with(nolock)  LEFT OUTER JOIN V_MA_Precios ON V_MA_ARTICULOS.IdArticulo = "
              "V_MA_Precios.IdArticulo  where idlista = 2");

    ExigeClaveConsultaLike = true;
    operador.responder(ui::vbOK);
    // When a key is required, a blank text gives one question-style warning and no search.
    EXPECT_FALSE(plan("V_MA_ARTICULOS", "   ").consultar);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().first().botones, ui::vbQuestion);
}

// The customer search looks at the name and at the document number.
TEST_F(LikeTest, ACustomerIsFoundByNameWithApostropheOrByDocumentNumber)
{
    const struct {
        const char *texto;
        const char *nombre;
        const char *codigo;
    } casos[] = {{"D'ANGELO", "D'ANGELO", "102"}, {"23456789", "D'ANGELO", "102"}, {"3012345", "Muñoz y Cía.", "104"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const QString nombre = QString::fromUtf8(caso.nombre);
        operador.siguienteVentana([nombre](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(v, nullptr);
            ASSERT_EQ(v->lista()->topLevelItemCount(), 1);
            EXPECT_EQ(v->lista()->topLevelItem(0)->text(0), nombre);
            v->lista()->setCurrentItem(v->lista()->topLevelItem(0));
            v->lista()->topLevelItem(0)->setSelected(true);
            QTest::keyClick(v->lista(), Qt::Key_Return);
        });
        QString tabla = "VT_CLIENTES";
        QString texto = QString::fromUtf8(caso.texto);
        QString resultado;
        SubConsultaLike(tabla, texto, resultado);
        EXPECT_EQ(resultado, caso.codigo);
        EXPECT_EQ(tabla, "VT_CLIENTES");
    }
}

// Each entity's statement, as composed, runs on the company schema.
TEST_F(LikeTest, StatementsRunOnTheCompany)
{
    const struct {
        const char *tabla;
        const char *texto;
        const char *condicion;
        QStringList primeraColumna;
    } casos[] = {
        {"VT_CLIENTES", "angelo", "", {"D'ANGELO"}},
        {"VT_PROVEEDORES", "papel", "", {"Papelera del Sur S.A."}},
        {"MA_CONTACTOS", "riquel", "", {"Bernardo Riquelme"}},
        {"MA_CUENTAS", "galicia", "", {"Banco Galicia Cta. Cte."}},
        {"V_MA_EMAIL", "cheq", "", {"CHEQUES"}},
        {"MA_DESTINATARIOS", "higgins", "", {"O'Higgins Depósito"}},
        {"V_TA_TECNICOS", "sos", "", {"Diego Sosa"}},
        {"V_MA_ARTICULOS", "", "idlista = 2", {"Tarugo plástico 8 mm", "Tornillo autoperforante 8x1"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tabla);
        const PlanConsultaLike p = plan(caso.tabla, QString::fromUtf8(caso.texto), caso.condicion);
        ASSERT_TRUE(p.consultar);
        QStringList filas = columna(p.sentencia);
        // The composed statements have no ORDER BY, so the rows are sorted before comparing.
        filas.sort();
        EXPECT_EQ(filas, caso.primeraColumna) << p.sentencia.toStdString();
    }
}

TEST_F(LikeTest, NoCustomFieldsWarns)
{
    QFile::remove(rutaMascaras());
    // A mask with an empty field list makes the plan refuse to search and warn once under the
    // operator title.
    AgregarMascaraConsulta(rutaMascaras(), {"X", "V_TA_VENDEDORES", "", ""});
    operador.responder(ui::vbOK);
    const PlanConsultaLike p = plan("V_TA_VENDEDORES", "car");
    EXPECT_FALSE(p.consultar);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().first().texto,
              "No hay seleccionados campos personalizados para la consulta de V_TA_VENDEDORES");
    EXPECT_EQ(operador.avisos().first().titulo, "Aviso al Operador");
}


TEST_F(LikeTest, CattleConsignmentsWriteTheirMaskOnFirstUse)
{
    const PlanConsultaLike p = plan("v_mv_tropa", "5");
    EXPECT_EQ(p.sentencia, "SELECT top 1000 FechaDte,Dte,IdTropa,Patente,Chofer,NroGuia,CuitVendedor, id FROM "
                           "v_mv_tropa  with(nolock) WHERE DTe LIKE '%5%'");
    EXPECT_EQ(gConsulta().CmpsDevueltos, (QStringList{"DTE", "id"}));
    EXPECT_EQ(gConsulta().CampoDevuelto, "DTE");
    // There is no mask for v_mv_tropa at first, so the plan writes one and the file then holds
    // twelve 1202-byte records. Saved column widths for the view appear as well.
    EXPECT_EQ(QFileInfo(rutaMascaras()).size(), 12 * 1202);
    EXPECT_EQ(LeerAnchosConsulta("V_MV_TROPA"),
              QStringList{"1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"});
    plan("v_mv_tropa", "5");
    EXPECT_EQ(QFileInfo(rutaMascaras()).size(), 12 * 1202); // found now: nothing more is written
}

} // namespace
