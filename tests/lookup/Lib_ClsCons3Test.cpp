/*
 * Checks how the lookup driver turns a table name, a search column, a condition and an optional
 * statement into the SELECT it runs, and how ConsultaSearch opens a list or tree window and clears
 * its per-lookup members afterwards. Statements come from the masks file when masks are on and the
 * file has a record for the table, and from built-in defaults otherwise. The MascaraInsegura
 * fixture writes one-record masks files whose filter or columns must be refused with an operator
 * notice, and checks that nothing of them reaches the database.
 */
#include "ConsultaBase.h"

#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/SubConsultaLike.h"

#include <QTreeWidget>

namespace {

class ConsultaSearchTest : public ConsultaBase {
protected:
    // Takes its arguments by value so each call starts from fresh copies; the search column and
    // condition the driver hands back through its reference parameters are kept in members for the
    // test to inspect.
    QString sentencia(QString sql, QString campoBusqueda = {}, QString where = {},
                      const QString &opcional = {})
    {
        EXPECT_TRUE(gConsulta().ArmarSentenciaConsulta(sql, campoBusqueda, where, opcional));
        m_campoBusqueda = campoBusqueda;
        m_where = where;
        return sql;
    }
    QString m_campoBusqueda;
    QString m_where;
};

TEST_F(ConsultaSearchTest, CustomersFromTheDefaultMask)
{
    // Default customers mask: 1000 rows when no limit is set, the mask's own filter as WHERE, the
    // first column as the sort order and, per the next check, as the search column.
    EXPECT_EQ(sentencia("VT_CLIENTES"),
              "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE "
              "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL");
    EXPECT_EQ(m_campoBusqueda, "RAZON_SOCIAL");
}

TEST_F(ConsultaSearchTest, RowLimitFromTheSetting)
{
    // Row limit from TOPCONSART: blank, zero and non-numeric values fall back to 1000, and
    // fractions round half to even, so 250.5 gives 250 while 251.5 gives 252.
    const struct {
        const char *valor;
        const char *inicio;
    } casos[] = {{" ", "SELECT TOP 1000 "}, {"0", "SELECT TOP 1000 "}, {"abc", "SELECT TOP 1000 "},
                 {"250", "SELECT TOP 250 "}, {"250.5", "SELECT TOP 250 "}, {"251.5", "SELECT TOP 252 "}};
    for (const auto &c : casos) {
        escribirConfig("TOPCONSART", c.valor);
        EXPECT_TRUE(sentencia("VT_PROVEEDORES").startsWith(c.inicio)) << c.valor;
    }
}

TEST_F(ConsultaSearchTest, MaskRoadByTable)
{
    // A lower-case view name still finds the articles mask, whose statement reads from
    // VT_MA_ARTICULOS and filters out suspended rows.
    EXPECT_EQ(sentencia("v_ma_articulos"),
              "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
              "SUSPENDIDO = 0 ORDER BY DESCRIPCION");
    // The caller's condition goes in wrapped as " (Codigo > '100') " before ORDER BY, and the
    // where parameter comes back in that wrapped form.
    EXPECT_EQ(sentencia("VT_PROVEEDORES", {}, "Codigo > '100'"),
              "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE  "
              "(Codigo > '100')  ORDER BY RAZON_SOCIAL");
    EXPECT_EQ(m_where, " (Codigo > '100') ");
}

TEST_F(ConsultaSearchTest, GivenStatementTakesTheConditionOnly)
{
    // A full statement gets no TOP and no mask, only " WHERE " and the wrapped condition; a
    // condition already in parentheses is appended as it is, and V_MA_ARTICULOS is still read from
    // VT_MA_ARTICULOS.
    EXPECT_EQ(sentencia("select * from x", {}, "a = 1"), "select * from x WHERE  (a = 1) ");
    EXPECT_EQ(sentencia("SELECT * FROM V_MA_ARTICULOS", {}, "(x = 1)"),
              "SELECT * FROM VT_MA_ARTICULOS WHERE (x = 1)");
}

TEST_F(ConsultaSearchTest, DefaultStatementWhenMasksAreOffOrMissing)
{
    empresa.ejecutar("CREATE TABLE T_PRUEBA (ID INT, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(40), "
                     "PRECIO MONEY)");
    // Masks off and masks on without a file must give the same defaults: V_TA_STATUS has fixed
    // columns and order whatever search column is passed, another table lists its columns last to
    // first sorted by DESCRIPCION, and an optional statement comes back unchanged; none of them
    // carries with(nolock).
    for (const bool conMascaras : {false, true}) {
        gConsulta().gUsarMascarasConsultas = conMascaras;
        if (conMascaras)
            QFile::remove(rutaMascaras());
        EXPECT_EQ(sentencia("V_TA_STATUS", "IGNORADO"),
                  "SELECT TOP 1000 Descripcion,Tipo,CodigoEstado FROM V_TA_STATUS  ORDER BY CodigoEstado");
        EXPECT_EQ(sentencia("T_PRUEBA"),
                  "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM T_PRUEBA  ORDER BY DESCRIPCION");
        EXPECT_EQ(sentencia("T_PRUEBA", {}, {}, "select 1"), "select 1");
    }
}

TEST_F(ConsultaSearchTest, SingleColumnMaskNeedsASearchColumn)
{
    // A mask naming a single column, with no search column given, cannot be used for a list
    // lookup.
    AgregarMascaraConsulta(rutaMascaras(), {"UNA", "V_TA_UNA", "|CODIGO|", ""});
    empresa.ejecutar("CREATE TABLE V_TA_UNA (CODIGO VARCHAR(10))");
    empresa.ejecutar("INSERT INTO V_TA_UNA VALUES ('A1')");
    Lib_ClsCons3 &c = gConsulta();
    c.ValorDevuelto = "anterior";
    c.CampoDevuelto = "CODIGO";
    c.CmpsDevueltos = QStringList{"CODIGO"};
    // The queued vbOK answers the one notice; afterwards no window has opened, the previous
    // returned value is cleared and the returned column name is kept.
    operador.responder(ui::vbOK);
    c.ConsultaSearch("V_TA_UNA", &c.CmpsDevueltos);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().first().texto, "Debe configurar la consulta para esta tabla");
    EXPECT_EQ(operador.avisos().first().titulo, "Aviso al operador");
    EXPECT_TRUE(operador.ventanas().isEmpty());
    EXPECT_TRUE(c.ValorDevuelto.isEmpty());
    EXPECT_EQ(c.CampoDevuelto, "CODIGO");

    // Once a search column is given, the same one-column mask builds a usable statement.
    QString campo = "CODIGO";
    EXPECT_EQ(sentencia("V_TA_UNA", campo),
              "SELECT TOP 1000 CODIGO FROM V_TA_UNA  with(nolock)  ORDER BY CODIGO");
}

TEST_F(ConsultaSearchTest, EveryLookupResetsThePerLookupMembers)
{
    Lib_ClsCons3 &c = gConsulta();
    c.CampoDevuelto = "CODIGO";
    c.Checks = true;
    c.CmpsDevueltos = QStringList{"RAZON_SOCIAL", "CONTACTO"};
    c.ValorDevuelto = "anterior";
    // The per-lookup members set above must reach the window before the driver clears them once
    // the lookup ends.
    operador.siguienteVentana([](QWidget *w) {
        auto *v = qobject_cast<Lib_FrmCons3 *>(w);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->CheckBoxes);
        EXPECT_EQ(v->CmpsDevueltos, (QStringList{"RAZON_SOCIAL", "CONTACTO"}));
        v->reject();
    });
    c.ConsultaSearch("VT_CLIENTES", &c.CmpsDevueltos);
    EXPECT_TRUE(c.CampoDevuelto.isEmpty());
    EXPECT_FALSE(c.Checks);
    EXPECT_TRUE(c.CmpsDevueltos.isEmpty());
    EXPECT_TRUE(c.ValorDevuelto.isEmpty());
    EXPECT_TRUE(c.Valores.isEmpty());

    // A tree lookup and then a list lookup each get a window of their own.
    operador.siguienteVentana([](QWidget *w) { EXPECT_NE(qobject_cast<Lib_FrmCons3Tree *>(w), nullptr); });
    operador.siguienteVentana([](QWidget *w) { EXPECT_NE(qobject_cast<Lib_FrmCons3 *>(w), nullptr); });
    // The seventh argument true asks for the tree window; the window log keeps every window class
    // in opening order, the first lookup's included.
    c.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS", nullptr, {}, nullptr, nullptr,
                     {}, true);
    c.ConsultaSearch("VT_CLIENTES");
    EXPECT_EQ(operador.ventanas(), (QStringList{"Lib_FrmCons3", "Lib_FrmCons3Tree", "Lib_FrmCons3"}));
}

} // namespace

namespace {

// The masks file is outside input: a record's filter and columns are checked before they enter
// a statement, and a refused record is told to the operator instead of being run.
class MascaraInsegura : public ConsultaSearchTest {
protected:
    void SetUp() override
    {
        ConsultaSearchTest::SetUp();
        // One table with a single row, the only target every masks record below points to.
        empresa.ejecutar("CREATE TABLE T_MASCARA (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(40))");
        empresa.ejecutar("INSERT INTO T_MASCARA VALUES ('A1', 'Primero')");
    }
    void mascara(const QString &campos, const QString &filtro)
    {
        // The file is replaced with a single record each time, so no earlier case's record
        // lingers.
        QFile::remove(rutaMascaras());
        ASSERT_TRUE(AgregarMascaraConsulta(rutaMascaras(), {"PRUEBA", "T_MASCARA", campos, filtro}));
    }
    // Counting the settings rows shows whether any statement smuggled into a filter ran.
    int configuraciones() { return columna("SELECT COUNT(*) FROM TA_CONFIGURACION").value(0).toInt(); }
};

TEST_F(MascaraInsegura, UnFiltroConOtraInstruccionNoBorraNadaYAvisa)
{
    const int antes = configuraciones();
    ASSERT_GT(antes, 0);
    // The filter closes its condition with a semicolon and adds a DELETE of the settings table:
    // the lookup must refuse it with one notice, open no window and leave the row count as it was.
    mascara("|DESCRIPCION|CODIGO|", "1=1; DELETE FROM TA_CONFIGURACION --");
    Lib_ClsCons3 &c = gConsulta();
    c.CampoDevuelto = "CODIGO";
    operador.responder(ui::vbOK);
    c.ConsultaSearch("T_MASCARA", &c.CmpsDevueltos);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith(
        "La consulta configurada para T_MASCARA en el archivo de consultas no es válida y no se usó"))
        << operador.avisos()[0].texto.toStdString();
    EXPECT_TRUE(operador.ventanas().isEmpty());
    EXPECT_EQ(configuraciones(), antes);
}

TEST_F(MascaraInsegura, FiltrosYColumnasRechazados)
{
    const struct {
        const char *campos;
        const char *filtro;
        const char *motivo;
    } casos[] = {
        {"|DESCRIPCION|CODIGO|", "CODIGO = 'A1' -- resto", "comentario"},
        {"|DESCRIPCION|CODIGO|", "CODIGO = 'A1' /* resto */", "comentario"},
        {"|DESCRIPCION|CODIGO|", "1=0 UNION SELECT CLAVE, VALOR FROM TA_CONFIGURACION", "otra instrucción (UNION)"},
        {"|DESCRIPCION|CODIGO|", "1=1 DROP TABLE TA_CONFIGURACION", "otra instrucción (DROP)"},
        {"|DESCRIPCION|CODIGO|", "CODIGO = 'A1", "sin cerrar"},
        {"|DESCRIPCION|CODIGO|", "(CODIGO = 'A1'", "paréntesis"},
        {"|DESCRIPCION|CODIGO|", "1=1 WAITFOR DELAY '0:0:5'", "otra instrucción (WAITFOR)"},
        {"|DESCRIPCION|CODIGO|", "1=1 BACKUP DATABASE EMPRESA TO DISK = 'x'", "otra instrucción (BACKUP)"},
        {"|DESCRIPCION|CODIGO|", "1=1 SET ROWCOUNT 0", "otra instrucción (SET)"},
        {"|DESCRIPCION|CODIGO|", "1=1 BEGIN TRANSACTION", "otra instrucción (BEGIN)"},
        {"|DESCRIPCION|CODIGO|", "CODIGO = 'A1' CHECKPOINT", "otra instrucción (CHECKPOINT)"},
        {"|DESCRIPCION|CODIGO|", "CODIGO IN (SELECT * FROM OPENROWSET('SQLNCLI', 'x', 'y'))", "otra tabla"},
        {"|DESCRIPCION|CODIGO|", "EXISTS (SELECT 1 FROM TA_CONFIGURACION)", "otra tabla (TA_CONFIGURACION)"},
        {"|DESCRIPCION|CODIGO|", "CLAVE = 'x'", "la columna \"CLAVE\" del filtro no es de la tabla"},
        {"|DESCRIPCION|CODIGO|", "xp_cmdshell('dir') = 0", "no es una función admitida"},
        {"|DESCRIPCION|CODIGO|", "CODIGO", "no es una condición"},
        {"|DESCRIPCION|NO_EXISTE|", "", "la columna \"NO_EXISTE\" no es de la tabla"},
        {"|DESCRIPCION|CODIGO FROM TA_CONFIGURACION --|", "", "no es un nombre de columna"},
    };
    // Each case gets its own masks file and one queued vbOK; building must fail and the last
    // notice name the reason: comments, further statements, an open quote, unmatched parentheses,
    // other tables or functions, columns not in T_MASCARA, a filter that is no condition, or a
    // column entry that is no name.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.filtro);
        mascara(caso.campos, caso.filtro);
        operador.responder(ui::vbOK);
        QString sql = "T_MASCARA";
        QString campo;
        QString where;
        EXPECT_FALSE(gConsulta().ArmarSentenciaConsulta(sql, campo, where, {}));
        ASSERT_FALSE(operador.avisos().isEmpty());
        EXPECT_TRUE(operador.avisos().last().texto.contains(QString::fromUtf8(caso.motivo)))
            << operador.avisos().last().texto.toStdString();
    }
}

TEST_F(MascaraInsegura, LaBusquedaLikeTampocoUsaUnFiltroInseguro)
{
    mascara("|DESCRIPCION|CODIGO|", "1=1; DELETE FROM TA_CONFIGURACION --");
    operador.responder(ui::vbOK);
    QString tabla = "T_MASCARA";
    QString texto = "Pri";
    // The LIKE search reads the same masks record, so it must refuse the filter too, with no
    // query, no statement and one notice about the semicolon.
    const PlanConsultaLike plan = ArmarConsultaLike(tabla, texto, false, {});
    EXPECT_FALSE(plan.consultar);
    EXPECT_TRUE(plan.sentencia.isEmpty());
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("tiene un \";\""));
}

TEST_F(MascaraInsegura, UnaCondicionCorrectaSeUsaTalCual)
{
    // A semicolon and "--" inside a quoted literal, a bracketed column and a subquery on the same
    // table all pass as written, and running the statement returns the one row's description with
    // no notice.
    mascara("|DESCRIPCION|[CODIGO]|", "DESCRIPCION <> 'a; b -- c' AND CODIGO IN (SELECT CODIGO FROM T_MASCARA)");
    EXPECT_EQ(sentencia("T_MASCARA"),
              "SELECT TOP 1000 DESCRIPCION,[CODIGO] FROM T_MASCARA  with(nolock)  WHERE DESCRIPCION <> 'a; b -- c' "
              "AND CODIGO IN (SELECT CODIGO FROM T_MASCARA) ORDER BY DESCRIPCION");
    EXPECT_EQ(columna(sentencia("T_MASCARA")), QStringList{"Primero"});
    EXPECT_TRUE(operador.avisos().isEmpty());
}

} // namespace
