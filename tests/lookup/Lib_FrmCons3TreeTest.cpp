/*
 * Drives the tree lookup window through real searches on a test company and checks how codes are
 * nested, checked, searched and returned. Each test sets fields of the shared gConsulta() object,
 * runs a script through arbol, and then reads what the accepted window left in that object. A
 * node's key is its code with "A" in front, and the bare key "A" is the root captioned
 * "Consulta...", so the checks compare keys rather than captions.
 */
#include "ConsultaBase.h"

#include "lookup/Lib_FrmCons3Tree.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace {

class ArbolTest : public ConsultaBase {
protected:
    void SetUp() override
    {
        ConsultaBase::SetUp();
        // There is no '03' row for '0301', so the first test also pins where a code without its
        // own parent family is placed.
        empresa.ejecutar("INSERT INTO TA_FAMILIAS (IdFamilia, Descripcion, Confidencial) VALUES "
                         "('01', 'Bulonería', 0), ('0101', 'Tornillos', 0), ('0102', 'Tuercas', 0), "
                         "('02', 'Pinturas', 0), ('0201', 'Látex', 0), ('0301', 'Suelta', 0)");
    }
    // The script is queued before ConsultaSearch because that call opens the window. ASSERT_NE
    // returns from the script, so a window of another class fails the test instead of being used
    // through a null pointer.
    void arbol(const QString &sql, std::function<void(Lib_FrmCons3Tree *)> guion)
    {
        operador.siguienteVentana([guion](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3Tree *>(w);
            ASSERT_NE(v, nullptr);
            guion(v);
        });
        gConsulta().ConsultaSearch(sql, nullptr, {}, nullptr, nullptr, {}, true);
    }
    // Returns "<ninguno>" when the key has no node, an empty string for a top-level node, and
    // otherwise the parent's key, so a missing node is never taken for a root.
    static QString padre(Lib_FrmCons3Tree *v, const QString &clave)
    {
        QTreeWidgetItem *n = v->nodo(clave);
        if (!n)
            return "<ninguno>";
        return n->parent() ? n->parent()->data(0, Qt::UserRole).toString() : QString();
    }
};

TEST_F(ArbolTest, FamiliesHangUnderTheirComputedParentAndChecksCopyDown)
{
    Lib_ClsCons3 &c = gConsulta();
    c.Checks = true;
    c.CampoDevuelto = "IDFAMILIA";
    arbol("V_TA_FAMILIAS", [](Lib_FrmCons3Tree *v) {
        EXPECT_EQ(v->arbol()->topLevelItemCount(), 1);
        EXPECT_EQ(v->arbol()->topLevelItem(0)->text(0), "Consulta...");
        EXPECT_EQ(padre(v, "A01"), "A");
        EXPECT_EQ(padre(v, "A0101"), "A01");
        EXPECT_EQ(padre(v, "A0102"), "A01");
        EXPECT_EQ(padre(v, "A0201"), "A02");
        EXPECT_EQ(padre(v, "A0301"), "A02");
        ASSERT_NE(v->nodo("A0102"), nullptr);
        EXPECT_EQ(v->nodo("A0102")->text(0), "0102 - Tuercas");
        // Checking A01 copies the mark down to both children but not to its sibling A02. A0201 is
        // then checked alone. Valores gets each checked code without its "A", and Checks is
        // cleared when the window closes.
        v->nodo("A01")->setCheckState(0, Qt::Checked);
        EXPECT_EQ(v->nodo("A0101")->checkState(0), Qt::Checked);
        EXPECT_EQ(v->nodo("A0102")->checkState(0), Qt::Checked);
        EXPECT_EQ(v->nodo("A02")->checkState(0), Qt::Unchecked);
        v->nodo("A0201")->setCheckState(0, Qt::Checked);
        v->CmdAceptar_Click();
    });
    EXPECT_EQ(c.Valores, (QStringList{"01", "0101", "0102", "0201"}));
    EXPECT_FALSE(c.Checks);
}

TEST_F(ArbolTest, AutomaticTreeByLongestPrefixInTheOrderRead)
{
    empresa.ejecutar("CREATE TABLE T_CODIGOS (ORDEN INT, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(30))");
    empresa.ejecutar("INSERT INTO T_CODIGOS VALUES (1, '11', 'Once'), (2, '1', 'Uno'), (3, '111', 'Ciento once'), "
                     "(4, '2', 'Dos'), (5, 'ab12', 'Letras'), (0, 'AB1', 'Prefijo')");
    arbol("SELECT CODIGO, DESCRIPCION FROM T_CODIGOS ORDER BY ORDEN", [](Lib_FrmCons3Tree *v) {
        // Rows are placed in the order read. '11' arrives before '1' exists, so it stays at the
        // root, while '111' takes its longest prefix '11'. 'ab12' hangs under 'AB1', so the prefix
        // match ignores case, yet the key keeps the row's own case.
        EXPECT_EQ(padre(v, "A11"), "A");
        EXPECT_EQ(padre(v, "A1"), "A");
        EXPECT_EQ(padre(v, "A111"), "A11");
        EXPECT_EQ(padre(v, "A2"), "A");
        EXPECT_EQ(padre(v, "Aab12"), "AAB1");
        // Typing moves the current item to the node whose caption contains the text, ignoring
        // case. Text found only in the root caption selects the root.
        QTest::keyClicks(v->cajaBusqueda(), "cien");
        EXPECT_EQ(v->arbol()->currentItem()->text(0), "111 - Ciento once");
        v->cajaBusqueda()->setEditText("cons");
        EXPECT_EQ(v->arbol()->currentItem(), v->arbol()->topLevelItem(0));
    });
}

TEST_F(ArbolTest, F5RequeriesWithALiteralText)
{
    arbol("SELECT IdFamilia, Descripcion FROM TA_FAMILIAS ORDER BY IdFamilia", [](Lib_FrmCons3Tree *v) {
        QTest::keyClicks(v->cajaBusqueda(), "tor");
        QTest::keyClick(v->cajaBusqueda(), Qt::Key_F5);
        EXPECT_EQ(v->Sql, "SELECT IdFamilia, Descripcion FROM TA_FAMILIAS  where Descripcion like '%tor%' "
                          "ORDER BY IdFamilia");
        EXPECT_NE(v->nodo("A0101"), nullptr);
        EXPECT_EQ(v->nodo("A0102"), nullptr);
        QTest::keyClicks(v->cajaBusqueda(), "o'_");
        // F5 rewrites Sql. The first filter goes before ORDER BY with "where", and the next one is
        // joined with "and", with the quote doubled and the underscore escaped. Both filters stay
        // and no description matches both, so the root ends up empty.
        QTest::keyClick(v->cajaBusqueda(), Qt::Key_F5);
        EXPECT_TRUE(v->Sql.contains("and Descripcion like '%o''\\_%' ESCAPE '\\' ORDER BY")) << v->Sql.toStdString();
        EXPECT_EQ(v->arbol()->topLevelItem(0)->childCount(), 0);
    });
}

TEST_F(ArbolTest, SingleChoiceLooksTheCodeUpInItsTable)
{
    Lib_ClsCons3 &c = gConsulta();
    c.CampoDevuelto = "CODIGO";
    arbol("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO", [](Lib_FrmCons3Tree *v) {
        // The value returned is the node key without its "A", here ADM01 under its prefix ADM.
        // Accepting the root returns an empty value.
        EXPECT_EQ(padre(v, "AADM01"), "AADM");
        v->arbol()->setCurrentItem(v->nodo("AADM01"));
        v->CmdAceptar_Click();
    });
    EXPECT_EQ(c.ValorDevuelto, "ADM01");

    c.CampoDevuelto = "IDPOSICION";
    arbol("SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION", [](Lib_FrmCons3Tree *v) {
        EXPECT_EQ(padre(v, "A847130"), "A8471");
        v->arbol()->setCurrentItem(v->nodo("A847130"));
        v->CmdAceptar_Click();
    });
    EXPECT_EQ(c.ValorDevuelto, "847130");

    c.CampoDevuelto = "CODIGO";
    arbol("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE CODIGO LIKE '11%' ORDER BY CODIGO",
          [](Lib_FrmCons3Tree *v) {
              ASSERT_NE(v->nodo("A1102"), nullptr);
              const QPoint punto = v->arbol()->visualItemRect(v->nodo("A1102")).center();
              QTest::mouseClick(v->arbol()->viewport(), Qt::LeftButton, {}, punto);
              EXPECT_EQ(v->arbol()->currentItem(), v->nodo("A1102"));
              QTest::mouseDClick(v->arbol()->viewport(), Qt::LeftButton, {}, punto);
              EXPECT_FALSE(v->isVisible());
          });
    EXPECT_EQ(c.ValorDevuelto, "1102");

    c.CampoDevuelto = "IDFAMILIA";
    arbol("V_TA_FAMILIAS", [](Lib_FrmCons3Tree *v) {
        v->arbol()->setCurrentItem(v->arbol()->topLevelItem(0));
        v->CmdAceptar_Click();
    });
    EXPECT_EQ(c.ValorDevuelto, "");
}

} // namespace
