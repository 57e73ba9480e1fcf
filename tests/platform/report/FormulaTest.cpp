/*
 * Checks how Formula::analizar reads a selection formula and how Formula::sql turns it into
 * parameterised SQL. traducir parses a text, asks for the SQL with each field rendered as
 * [vista].[columna] by the caller's lambda, and collects the bound values in marker order. Tables
 * of cases compare the exact SQL and values, the fields with their positions, the error messages
 * with their 1-based positions, and the limits on nesting depth and on the number of conditions.
 */
#include "platform/report/Formula.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>

using report::CampoFormula;
using report::Formula;

namespace {

struct Traduccion {
    QString sql;
    QList<QVariant> valores;
};

// EXPECT rather than ASSERT keeps a failed parse from stopping the test. The caller's comparison
// then also fails and shows what an empty Formula produced.
Traduccion traducir(const QString &texto)
{
    Formula f;
    QString error;
    EXPECT_TRUE(Formula::analizar(texto, f, error)) << error.toStdString();
    Traduccion t;
    // sql appends one value to t.valores for each "?" it writes, in the same order, so the list
    // lines up with the markers.
    t.sql = f.sql([](const CampoFormula &c) { return QStringLiteral("[%1].[%2]").arg(c.vista, c.columna); }, t.valores);
    return t;
}

struct Caso {
    const char *formula;
    const char *sql;
    QList<QVariant> valores;
};

// A Date(y,m,d) in a formula is expected to bind as a QDateTime at midnight, not as a QDate.
QDateTime medianoche(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

} // namespace

TEST(FormulaSeleccion, TraduceCadaFormaQueEscribenLosLlamadores)
{
    // The table fixes several rules. "<>" also passes NULL rows, through an added OR ... IS NULL.
    // AND binds tighter than OR. A chain of four terms splits into halves, ((a AND b) AND (c AND
    // d)). Text keeps its blanks, unquoted whole numbers bind as qlonglong and decimals as double.
    // An all-blank formula gives empty SQL and no values.
    const Caso casos[] = {
        // Own cheques, blank ranges: exclusion, bank and "Conciliados".
        {"( {V_CHEQUESFIRMADOS.CUENTADESTINO} <> '1101') AND {V_CHEQUESFIRMADOS.CUENTA} = 'BCO1' AND ( not isnull({V_CHEQUESFIRMADOS.FechaConc}) )",
         "((([V_CHEQUESFIRMADOS].[CUENTADESTINO] <> ? OR [V_CHEQUESFIRMADOS].[CUENTADESTINO] IS NULL) AND "
         "([V_CHEQUESFIRMADOS].[CUENTA] = ?)) AND (NOT ([V_CHEQUESFIRMADOS].[FechaConc] IS NULL)))",
         {QStringLiteral("1101"), QStringLiteral("BCO1")}},
        {"( isnull({V_CHEQUESFIRMADOS.FechaConc}))", "([V_CHEQUESFIRMADOS].[FechaConc] IS NULL)", {}},
        {"{V_CHEQUESFIRMADOS.TJ_Autorizo}='1'", "([V_CHEQUESFIRMADOS].[TJ_Autorizo] = ?)", {QStringLiteral("1")}},
        // Ranges as the range builder writes them.
        {"({V.VENCIMIENTO} >= Date(2025,1,1) AND {V.VENCIMIENTO} <= Date(2025,3,31)) AND {V.CUENTAORIGEN} >= '   101'",
         "((([V].[VENCIMIENTO] >= ?) AND ([V].[VENCIMIENTO] <= ?)) AND ([V].[CUENTAORIGEN] >= ?))",
         {medianoche(2025, 1, 1), medianoche(2025, 3, 31), QStringLiteral("   101")}},
        // Accounting entry with period: month as passed, entry number unquoted, a blank in a name.
        {"{MV_ASIENTOS.PERIODO} = '2025' AND {MV_ASIENTOS.TC} = 'CB' AND {MV_ASIENTOS.MES_OPERATIVO} =  3  AND {MV_ASIENTOS.NUMERO ASIENTO} = 1",
         "((([MV_ASIENTOS].[PERIODO] = ?) AND ([MV_ASIENTOS].[TC] = ?)) AND (([MV_ASIENTOS].[MES_OPERATIVO] = ?) AND "
         "([MV_ASIENTOS].[NUMERO ASIENTO] = ?)))",
         {QStringLiteral("2025"), QStringLiteral("CB"), qlonglong(3), qlonglong(1)}},
        // Invoice of the voucher driver: leading blank, fitted type code, workstation key with "|".
        {" {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '0001000012345A' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'PC01|juan'",
         "((([V_MV_CPTE].[TC] = ?) AND ([V_MV_CPTE].[IDCOMPROBANTE] = ?)) AND (([V_MV_CPTE].[IDCOMPLEMENTO] = ?) AND "
         "([Aux_MV_CPte].[USUARIO] = ?)))",
         {QStringLiteral("FC  "), QStringLiteral("0001000012345A"), qlonglong(0), QStringLiteral("PC01|juan")}},
        {"({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100000012A' )",
         "(([v_mv_cpte].[tc] = ?) AND ([V_MV_CPTE].[IDCOMPROBANTE] = ?))",
         {QStringLiteral("OT"), QStringLiteral("000100000012A")}},
        {" {V_MV_STOCK.TC} = 'STK5' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000099R' ",
         "(([V_MV_STOCK].[TC] = ?) AND ([V_MV_STOCK].[IDCOMPROBANTE] = ?))",
         {QStringLiteral("STK5"), QStringLiteral("000100000099R")}},
        {"{AUX_MV_CPTE.TC} = 'PG  ' AND {AUX_MV_CPTE.USUARIO} = 'PC01|JUAN' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000045X' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
         "((([AUX_MV_CPTE].[TC] = ?) AND ([AUX_MV_CPTE].[USUARIO] = ?)) AND (([AUX_MV_CPTE].[IDCOMPROBANTE] = ?) AND "
         "([AUX_MV_CPTE].[IDCOMPLEMENTO] = ?)))",
         {QStringLiteral("PG  "), QStringLiteral("PC01|JUAN"), QStringLiteral("000100000045X"), qlonglong(0)}},
        {" {AUX_MV_CPTE.IDARTICULO}='A1' OR {AUX_MV_CPTE.IDARTICULO}='B2' ",
         "(([AUX_MV_CPTE].[IDARTICULO] = ?) OR ([AUX_MV_CPTE].[IDARTICULO] = ?))", {QStringLiteral("A1"), QStringLiteral("B2")}},
        // Apostrophes inside a value are doubled, as the literal writer writes them; a single one
        // ends the text whatever follows it.
        {"{V.RAZON_SOCIAL} = 'O''Higgins' AND {V.DETALLE} = 'D''ANGELO'",
         "(([V].[RAZON_SOCIAL] = ?) AND ([V].[DETALLE] = ?))", {QStringLiteral("O'Higgins"), QStringLiteral("D'ANGELO")}},
        {"{V.NOMBRE} = 'Comercial O''Brien and Co' or {V.NOMBRE} = ''",
         "(([V].[NOMBRE] = ?) OR ([V].[NOMBRE] = ?))", {QStringLiteral("Comercial O'Brien and Co"), QString()}},
        {"{T.A}='a'or {T.A}='b'", "(([T].[A] = ?) OR ([T].[A] = ?))", {QStringLiteral("a"), QStringLiteral("b")}},
        {"{T.A}='a'and{T.B}='b'OR{T.C}=''''", "((([T].[A] = ?) AND ([T].[B] = ?)) OR ([T].[C] = ?))",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("'")}},
        {"({T.A}='x'''or{T.A}='''y')", "(([T].[A] = ?) OR ([T].[A] = ?))", {QStringLiteral("x'"), QStringLiteral("'y")}},
        {"'a'={T.A}", "(? = [T].[A])", {QStringLiteral("a")}},
        // Keywords without regard to case, every comparison operator, a number with decimals.
        {"NOT {V.A} > 1.5 Or {V.B} < -2 aNd {V.C} <= 'z'",
         "((NOT ([V].[A] > ?)) OR (([V].[B] < ?) AND ([V].[C] <= ?)))", {1.5, qlonglong(-2), QStringLiteral("z")}},
        {"   ", "", {}},
    };
    // SCOPED_TRACE prints the formula alongside any failure raised inside the loop body.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formula);
        const Traduccion t = traducir(QString::fromUtf8(c.formula));
        EXPECT_EQ(t.sql.toStdString(), std::string(c.sql));
        EXPECT_EQ(t.valores, c.valores);
    }
}

TEST(FormulaSeleccion, UnValorNuncaEntraEnElTextoSql)
{
    // The doubled apostrophe keeps "1' OR 1=1 --" as one bound value, and the SQL text holds only
    // the marker.
    const Traduccion t = traducir(QStringLiteral("{V.CUENTA} = '1'' OR 1=1 --'"));
    EXPECT_EQ(t.sql, QStringLiteral("([V].[CUENTA] = ?)"));
    EXPECT_EQ(t.valores, QList<QVariant>{QStringLiteral("1' OR 1=1 --")});
}

TEST(FormulaSeleccion, CamposConSuPosicion)
{
    Formula f;
    QString error;
    // Positions are 1-based offsets of the opening brace. "{V.A} = 1 AND " is 14 characters, so
    // the second field starts at 15. Blanks around the view and column are dropped, while the
    // blank inside NUMERO ASIENTO is kept.
    ASSERT_TRUE(Formula::analizar(QStringLiteral("{V.A} = 1 AND { MV_ASIENTOS . NUMERO ASIENTO } = 2"), f, error));
    const QList<CampoFormula> campos = f.campos();
    ASSERT_EQ(campos.size(), 2);
    EXPECT_EQ(campos[1].vista, QStringLiteral("MV_ASIENTOS"));
    EXPECT_EQ(campos[1].columna, QStringLiteral("NUMERO ASIENTO"));
    EXPECT_EQ(campos[1].posicion, 15);
}

TEST(FormulaSeleccion, UnaFormulaMalEscritaNombraLaPosicion)
{
    // Positions count from 1, and an error at the end names the length plus one. "{V.A} = " has 8
    // characters and reports position 9, and "'a' = 'b'" has 9 and reports 10. An impossible date
    // such as 30 February is refused as badly written.
    const struct {
        const char *formula;
        const char *mensaje;
    } casos[] = {
        {"{V.A} 'x'", "La fórmula de selección no es válida en la posición 7: se esperaba un operador de comparación (=, <>, >=, <=, >, <)."},
        {"{V.A} = ", "La fórmula de selección no es válida en la posición 9: la fórmula termina antes de tiempo."},
        {"{V.A} = 'abc", "La fórmula de selección no es válida en la posición 9: falta el apóstrofo que cierra el texto."},
        {"({V.A} = 1", "La fórmula de selección no es válida en la posición 11: se esperaba \")\"."},
        {"{V.A = 1", "La fórmula de selección no es válida en la posición 1: falta \"}\"."},
        {"{A} = 1", "La fórmula de selección no es válida en la posición 1: el campo debe escribirse {VISTA.CAMPO}."},
        {"{V.A} = 1 {V.B} = 2", "La fórmula de selección no es válida en la posición 11: sobra texto después de la condición."},
        {"{V.A} = Date(2025,2,30)", "La fórmula de selección no es válida en la posición 9: fecha mal escrita; se espera Date(año,mes,día)."},
        {"'a' = 'b'", "La fórmula de selección no es válida en la posición 10: una comparación debe nombrar un campo."},
        {"{V.A} = 'O'Higgins'", "La fórmula de selección no es válida en la posición 12: sobra texto después de la condición."},
        {"{V.A} = 'a'andx", "La fórmula de selección no es válida en la posición 12: sobra texto después de la condición."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        Formula f;
        QString error;
        EXPECT_FALSE(Formula::analizar(QString::fromUtf8(c.formula), f, error));
        EXPECT_EQ(error, QString::fromUtf8(c.mensaje));
    }
}

namespace {

// Joins veces copies of pieza with union_ between them; veces = 0 gives an empty string.
QString repetir(const QString &pieza, int veces, const QString &union_ = QString())
{
    QStringList piezas;
    piezas.reserve(veces);
    for (int k = 0; k < veces; ++k)
        piezas.append(pieza);
    return piezas.join(union_);
}

} // namespace

// Nesting and length are bounded: past either the formula is refused with a message, never read
// one stack level per bracket, "not" or term.
TEST(FormulaSeleccion, ProfundidadYLargoTienenUnLimiteConMensaje)
{
    // The limits come from Formula itself, so the cases follow any change to them.
    const int hondo = Formula::kProfundidadMaxima;
    const int largo = Formula::kCondicionesMaximas;
    const QString abre = QStringLiteral("("), cierra = QStringLiteral(")"), campo = QStringLiteral("{V.A}=1");
    const QString anida = QStringLiteral("anida más de %1 paréntesis o \"not\".").arg(hondo);
    const QString condiciones = QStringLiteral("tiene más de %1 condiciones.").arg(largo);
    // "not (" opens two levels per repeat, so hondo / 2 + 1 repeats give at least hondo + 1
    // levels. The 50000 and 100000 cases must be refused with the message long before such input
    // would recurse that deep.
    const struct {
        const char *nombre;
        QString formula;
        QString mensaje; // empty: accepted
    } casos[] = {
        {"parentesis al limite", repetir(abre, hondo) + campo + repetir(cierra, hondo), {}},
        {"un parentesis de mas", repetir(abre, hondo + 1) + campo + repetir(cierra, hondo + 1), anida},
        {"50000 parentesis", repetir(abre, 50000) + campo + repetir(cierra, 50000), anida},
        {"not al limite", repetir(QStringLiteral("not "), hondo) + campo, {}},
        {"50000 not", repetir(QStringLiteral("not "), 50000) + campo, anida},
        {"not y parentesis", repetir(QStringLiteral("not ("), hondo / 2 + 1) + campo + repetir(cierra, hondo / 2 + 1), anida},
        {"cadena AND al limite", repetir(campo, largo, QStringLiteral(" AND ")), {}},
        {"cadena AND de 100000", repetir(campo, 100000, QStringLiteral(" AND ")), condiciones},
        {"cadena OR de isnull", repetir(QStringLiteral("isnull({V.A})"), largo + 1, QStringLiteral(" or ")), condiciones},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Formula f;
        QString error;
        // analizar must succeed exactly when the case expects no message.
        EXPECT_EQ(Formula::analizar(c.formula, f, error), c.mensaje.isEmpty()) << error.toStdString();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            // An accepted formula must produce a non-empty Formula, not merely avoid an error.
            EXPECT_FALSE(f.vacia());
            continue;
        }
        EXPECT_TRUE(error.startsWith(QStringLiteral("La fórmula de selección no es válida en la posición ")))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(c.mensaje)) << error.toStdString();
    }
}

// A long chain is written as halves in brackets: the SQL stays shallow and the markers keep the
// order of the values.
TEST(FormulaSeleccion, UnaCadenaLargaSeEscribePocoProfundaYEnOrden)
{
    QStringList terminos;
    for (int k = 0; k < 5000; ++k)
        terminos.append(QStringLiteral("{T.A}='%1'").arg(k));
    // 5000 terms, each binding its own index as text, so the order of the values shows whether the
    // split kept the terms in sequence.
    const Traduccion t = traducir(terminos.join(QStringLiteral(" OR ")));
    ASSERT_EQ(t.valores.size(), 5000);
    for (int k = 0; k < 5000; ++k)
        ASSERT_EQ(t.valores[k], QVariant(QString::number(k)));
    EXPECT_EQ(t.sql.count(QStringLiteral(" OR ")), 4999);
    // Each halving adds one bracket level, and 2^12 = 4096 < 5000 ≤ 8192 = 2^13, so the chain
    // needs at most 13 levels. hondo must return to 0, which proves the brackets balance.
    int hondo = 0, maximo = 0;
    for (const QChar c : t.sql) {
        hondo += c == u'(' ? 1 : c == u')' ? -1 : 0;
        maximo = std::max(maximo, hondo);
    }
    EXPECT_EQ(hondo, 0);
    EXPECT_LE(maximo, 14); // 13 halvings of 5,000, then the comparison's own brackets
}
