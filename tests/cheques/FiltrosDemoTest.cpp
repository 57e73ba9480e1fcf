// The cheque window's code filters on the demo company, each run compared with a direct query
// of the same file. The demo stores ledger accounts left-aligned ("1101"), customer and
// supplier accounts right-aligned to six characters ("  2015") and business units
// right-aligned in four ("   2"). Every case also runs with one wider account in the chart,
// and with the accounts right-aligned to four, six and eight characters side by side. The
// direct queries compare the codes' numbers, whatever width they are stored in.
#include "VentanaCheques.h"

#include "cheques/CamposEntrada.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ado/Connection.h"
#include "sql/DemoData.h"

#include <QRadioButton>
#include <QTreeWidget>
#include <QTemporaryDir>

namespace {

enum class Cuentas {
    Demo,
    // The demo plus an account " 1234567", eight characters, with no cheques.
    ConUnaCuentaAncha,
    // Customers 101 to 115 stored in four characters, 116 to 125 in six and the rest in eight;
    // suppliers 2001 to 2010 in eight; the bank account 1102 right-aligned in eight.
    AnchosMezclados,
};

class FiltrosDemo : public VentanaCheques, public ::testing::WithParamInterface<Cuentas> {
protected:
    void SetUp() override
    {
        VentanaCheques::SetUp();
        ASSERT_TRUE(m_demo.isValid());
        QString error;
        ASSERT_TRUE(demo::crearBaseDemo(m_demo.path(), QString::fromLatin1(demo::kBaseDemo), demo::Opciones(), &error))
            << error.toStdString();
        const QString base = QString::fromLatin1(demo::kBaseDemo);
        gDll = DB_Dll();
        gDll.gServidor = QStringLiteral("sqlite:") + m_demo.path();
        gDll.gDBName = base;
        gDll.gUsuario = base;
        gDll.gUserPassWord = base;
        gDll.OpenServerADODB(false, 3, QString(), false, false);
        ASSERT_TRUE(gDll.gOpenFlag);
        gDll.gEsAdmin = true;
        if (GetParam() == Cuentas::ConUnaCuentaAncha)
            gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TipoVista, Moneda, UNegocio) "
                                                   "VALUES (' 1234567', 'Cuenta de código ancho', 'CL', 'PES', '   1')"));
        if (GetParam() == Cuentas::AnchosMezclados)
            mezclarAnchos();
        const QList<int> anchos[] = {{6}, {6, 8}, {4, 6, 8}};
        ASSERT_EQ(anchosDelPlan(), anchos[int(GetParam())]);
    }

    // The lengths of the chart's codes that start with a blank.
    static QList<int> anchosDelPlan()
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("SELECT DISTINCT LENGTH(CODIGO) FROM MA_CUENTAS WHERE SUBSTR(CODIGO, 1, 1) = ' ' "
                                           "ORDER BY 1"),
                            rs);
        QList<int> anchos;
        for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
            anchos << rs.Fields()[0].Value().toInt();
        return anchos;
    }

    // Each account stored again right-aligned to its new width, in the chart and wherever the
    // customers, suppliers and cheques name it.
    static void mezclarAnchos()
    {
        const QString numero = QStringLiteral("CAST(LTRIM(%1) AS INTEGER)");
        const QString ancho = QStringLiteral("CASE WHEN %1 LIKE ' %' AND %2 BETWEEN 101 AND 115 THEN 4 "
                                             "WHEN %1 LIKE ' %' AND %2 BETWEEN 116 AND 125 THEN 6 "
                                             "WHEN %1 LIKE ' %' AND %2 BETWEEN 126 AND 300 THEN 8 "
                                             "WHEN %1 LIKE ' %' AND %2 BETWEEN 2001 AND 2010 THEN 8 "
                                             "WHEN %1 = '1102' THEN 8 END");
        const char *const columnas[][2] = {{"MA_CUENTAS", "CODIGO"},        {"MA_CLIENTES", "CODIGO"},
                                           {"MA_PROVEEDORES", "CODIGO"},    {"MV_CHEQUESTERCEROS", "CUENTAORIGEN"},
                                           {"MV_CHEQUESTERCEROS", "CUENTA"}, {"MV_CHEQUESPROPIOS", "CUENTA"},
                                           {"MV_CHEQUESPROPIOS", "CUENTADESTINO"}};
        gDll.EjecutaConsultaSQL(QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (const auto &[tabla, columna] : columnas) {
            const QString c = QString::fromLatin1(columna);
            const QString a = ancho.arg(c, numero.arg(c));
            gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE %1 SET %2 = substr('        ' || LTRIM(%2), -(%3)) WHERE (%3) IS NOT NULL")
                                        .arg(QString::fromLatin1(tabla), c, a));
        }
        gDll.EjecutaConsultaSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    // Cheque numbers of the detail rows of the last run, repeats kept, in order.
    static QStringList detalle()
    {
        const report::Documento &doc = gReporte.Documento();
        int col = -1;
        for (int i = 0; i < doc.columnas.size(); ++i)
            if (doc.columnas[i].titulo == QStringLiteral("Número"))
                col = i;
        QStringList n;
        for (const report::Banda &b : doc.bandas)
            if (b.tipo == report::TipoBanda::Detalle)
                n << b.celdas.value(col).trimmed();
        n.sort();
        return n;
    }
    static QStringList filas(const QString &tabla, const QString &donde)
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("SELECT NROCOMPROBANTEBANCARIO FROM %1 WHERE %2").arg(tabla, donde), rs);
        QStringList n;
        for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
            n << rs.Fields()[0].Value().toString().trimmed();
        n.sort();
        return n;
    }
    // The same rows; otherwise how many each side has.
    static ::testing::AssertionResult mismas(const QStringList &impresas, const QStringList &esperadas)
    {
        if (impresas == esperadas)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << impresas.size() << " cheques printed, " << esperadas.size() << " in the query: ";
    }
    // Up to two filter boxes and their texts; every other box blank.
    struct Cajas {
        const char *campo1;
        const char *texto1;
        const char *campo2;
        const char *texto2;
    };
    void llenar(const Cajas &c) const
    {
        for (QWidget *w : ventana->TxtFields())
            cheques::ponerTextoCaja(w, QString());
        escribir(c.campo1, QString::fromLatin1(c.texto1));
        if (*c.campo2)
            escribir(c.campo2, QString::fromLatin1(c.texto2));
    }
    // The same boxes, each code chosen with F5 in the box's lookup: the listed row whose code,
    // trimmed, is the text. The code as the lookup gives it, or empty when it is not listed.
    QString elegir(const char *campo, const char *texto)
    {
        const QString buscado = QString::fromLatin1(texto);
        QString elegido;
        operador.siguienteVentana([&](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(v, nullptr);
            const int columna = v->IndiceColumna(QStringLiteral("CODIGO")) - 1;
            ASSERT_GE(columna, 0);
            for (int i = 0; i < v->lista()->topLevelItemCount(); ++i) {
                QTreeWidgetItem *fila = v->lista()->topLevelItem(i);
                if (fila->text(columna).trimmed() != buscado)
                    continue;
                v->lista()->setCurrentItem(fila);
                fila->setSelected(true);
                v->CmdAceptar_Click();
                elegido = v->ValorDevuelto;
                return;
            }
            v->reject();
        });
        enfocar(campo);
        QTest::keyClick(caja(campo), Qt::Key_F5);
        return elegido;
    }
    void elegirTodo(const Cajas &c)
    {
        llenar({c.campo1, "", c.campo2, ""});
        for (const auto &[campo, texto] : {std::pair{c.campo1, c.texto1}, std::pair{c.campo2, c.texto2}}) {
            if (!*campo || !*texto)
                continue;
            const QString elegido = elegir(campo, texto);
            ASSERT_EQ(elegido.trimmed(), QString::fromLatin1(texto)) << campo;
            EXPECT_EQ(caja(campo)->text(), elegido) << campo;
        }
    }
    static std::string nombre(const Cajas &c)
    {
        return QStringLiteral("%1 '%2' %3 '%4'")
            .arg(QLatin1String(c.campo1), QLatin1String(c.texto1), QLatin1String(c.campo2), QLatin1String(c.texto2))
            .toStdString();
    }
    // Runs the report and, when it is refused as given backwards, answers the message.
    bool correrORechazar(bool rechazo)
    {
        const QString archivo = ruta("filtro.html");
        QFile::remove(archivo);
        const qsizetype avisos = operador.avisos().size();
        if (rechazo)
            operador.responder(ui::vbOK);
        correrA(archivo, maker::Reporte::kTipoHtml);
        if (!rechazo)
            return QFile::exists(archivo);
        return !QFile::exists(archivo) && operador.avisos().size() == avisos + 1
               && operador.avisos().last().texto.contains(QStringLiteral("posterior"));
    }

    QTemporaryDir m_demo;
};

const QString kNumero = QStringLiteral("CAST(LTRIM(%1) AS INTEGER)");

// Typed, chosen in the lookup (as stored, with its blanks) or typed with blanks around it, an
// existing code or one that is not in the chart: each gives the rows of the codes it stands for.
// Customers 112 to 130 are 204 cheques; excluding 2015 leaves 1,951 of the 2,000.
TEST_P(FiltrosDemo, CadaFiltroDeCodigoDeTercerosDaLasFilasDeSusCodigos)
{
    const QString origen = kNumero.arg(QLatin1String("CUENTAORIGEN"));
    const QString destino = kNumero.arg(QLatin1String("CUENTA"));
    const struct {
        Cajas cajas;
        QString donde;
        qsizetype filas; // as the demo holds them; 0: not counted
    } casos[] = {
        // "1100" is not in the chart and "1199" is, with no cheques.
        {{"DestinoDesde", "1100", "DestinoHasta", "1199"}, destino + QStringLiteral(" BETWEEN 1100 AND 1199"), 0},
        {{"DestinoDesde", " 1100 ", "DestinoHasta", "1199  "}, destino + QStringLiteral(" BETWEEN 1100 AND 1199"), 0},
        // 99 and 100 are not customers.
        {{"ClienteDesde", "99", "ClienteHasta", "110"}, origen + QStringLiteral(" BETWEEN 99 AND 110"), 0},
        {{"ClienteDesde", "   101", "ClienteHasta", "   110"}, origen + QStringLiteral(" BETWEEN 101 AND 110"), 0},
        {{"ClienteDesde", "112", "ClienteHasta", "130"}, origen + QStringLiteral(" BETWEEN 112 AND 130"), 204},
        {{"ClienteDesde", "   112", "ClienteHasta", "   130"}, origen + QStringLiteral(" BETWEEN 112 AND 130"), 204},
        {{"ClienteDesde", "", "ClienteHasta", "110"}, origen + QStringLiteral(" <= 110"), 0},
        {{"ClienteDesde", "299", "ClienteHasta", ""}, origen + QStringLiteral(" >= 299"), 0},
        {{"Unegocio", "2", "", ""}, QStringLiteral("LTRIM(UNEGOCIO) = '2'"), 0},
        {{"Unegocio", "   2", "", ""}, QStringLiteral("LTRIM(UNEGOCIO) = '2'"), 0},
        // Cheques still in the portfolio have no destination and are never excluded.
        {{"Excluir01", "2015", "", ""}, QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) <> '2015'"), 1951},
        {{"Excluir02", "  2015", "", ""}, QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) <> '2015'"), 1951},
        {{"Excluir03", " 2015", "Excluir01", "1101"},
         QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) NOT IN ('2015', '1101')"), 0},
        {{"Excluir01", "2003", "Excluir02", " 1102 "},
         QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) NOT IN ('2003', '1102')"), 0},
    };
    const QStringList todas = filas(QStringLiteral("MV_CHEQUESTERCEROS"), QStringLiteral("1 = 1"));
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    for (const auto &c : casos) {
        llenar(c.cajas);
        correrA(ruta("terceros.html"), maker::Reporte::kTipoHtml);
        const QStringList esperadas = filas(QStringLiteral("MV_CHEQUESTERCEROS"), c.donde);
        ASSERT_FALSE(esperadas.isEmpty()) << c.donde.toStdString();
        ASSERT_LT(esperadas.size(), todas.size()) << c.donde.toStdString();
        if (c.filas)
            EXPECT_EQ(esperadas.size(), c.filas) << c.donde.toStdString();
        EXPECT_TRUE(mismas(detalle(), esperadas)) << nombre(c.cajas);
    }
}

// Each code chosen with F5 in its box's lookup, in the form the chart stores it: the rows of its
// number, as typed, for every code filter of both kinds of cheques.
TEST_P(FiltrosDemo, CodigosElegidosEnLaConsultaDanLasFilasDeSuNumero)
{
    const QString origen = kNumero.arg(QLatin1String("CUENTAORIGEN"));
    const QString destino = kNumero.arg(QLatin1String("CUENTA"));
    const QString destinoPropio = kNumero.arg(QLatin1String("CUENTADESTINO"));
    const struct {
        int tipo;
        Cajas cajas;
        QString donde; // empty: refused as given backwards
        qsizetype filas;
    } casos[] = {
        {1, {"ClienteDesde", "112", "ClienteHasta", "130"}, origen + QStringLiteral(" BETWEEN 112 AND 130"), 204},
        {1, {"ClienteDesde", "126", "ClienteHasta", "126"}, origen + QStringLiteral(" = 126"), 0},
        {1, {"ClienteDesde", "", "ClienteHasta", "120"}, origen + QStringLiteral(" <= 120"), 0},
        {1, {"DestinoDesde", "1101", "DestinoHasta", "2015"}, destino + QStringLiteral(" BETWEEN 1101 AND 2015"), 0},
        {1, {"DestinoDesde", "2003", "DestinoHasta", ""}, destino + QStringLiteral(" >= 2003"), 0},
        {1, {"Excluir01", "2015", "", ""}, QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) <> '2015'"), 1951},
        {1, {"Excluir02", "2003", "Excluir03", "1102"},
         QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) NOT IN ('2003', '1102')"), 0},
        {1, {"Unegocio", "2", "", ""}, QStringLiteral("LTRIM(UNEGOCIO) = '2'"), 0},
        {0, {"BANCO", "1102", "Excluir01", "2003"},
         QStringLiteral("LTRIM(CUENTA) = '1102' AND (CUENTADESTINO IS NULL OR LTRIM(CUENTADESTINO) <> '2003')"), 0},
        {0, {"DestinoDesde", "2001", "DestinoHasta", "2010"}, destinoPropio + QStringLiteral(" BETWEEN 2001 AND 2010"), 0},
        {1, {"ClienteDesde", "130", "ClienteHasta", "112"}, QString(), 0},
        {0, {"DestinoDesde", "2015", "DestinoHasta", "1102"}, QString(), 0},
    };
    for (const auto &c : casos) {
        QTest::mouseClick(ventana->OptTipo(c.tipo), Qt::LeftButton, {}, QPoint(6, 8));
        elegirTodo(c.cajas);
        ASSERT_EQ(correrORechazar(c.donde.isEmpty()), true) << nombre(c.cajas);
        if (c.donde.isEmpty())
            continue;
        const QStringList esperadas =
            filas(QString::fromLatin1(c.tipo == 0 ? "MV_CHEQUESPROPIOS" : "MV_CHEQUESTERCEROS"), c.donde);
        ASSERT_FALSE(esperadas.isEmpty()) << c.donde.toStdString();
        if (c.filas)
            EXPECT_EQ(esperadas.size(), c.filas) << c.donde.toStdString();
        EXPECT_TRUE(mismas(detalle(), esperadas)) << nombre(c.cajas);
    }
}

// Codes chosen with F5 and the keys alone: Enter takes the first row the list opens on, Down,
// Down and Enter the second.
TEST_P(FiltrosDemo, CodigosElegidosConF5YElTecladoDanSusFilas)
{
    const struct {
        const char *campo;
        QList<Qt::Key> teclas;
        int fila;
    } elecciones[] = {{"Unegocio", {Qt::Key_Return}, 0}, {"Excluir01", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 1}};
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    QStringList elegidos;
    for (const auto &e : elecciones) {
        QString codigo;
        operador.siguienteVentana([&](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(v, nullptr);
            ASSERT_GT(v->lista()->topLevelItemCount(), e.fila);
            const int columna = v->IndiceColumna(QStringLiteral("CODIGO")) - 1;
            ASSERT_GE(columna, 0);
            codigo = v->lista()->topLevelItem(e.fila)->text(columna);
            for (const Qt::Key tecla : e.teclas)
                QTest::keyClick(v->focusWidget(), tecla);
        });
        enfocar(e.campo);
        QTest::keyClick(caja(e.campo), Qt::Key_F5);
        ASSERT_FALSE(codigo.trimmed().isEmpty()) << e.campo;
        EXPECT_EQ(caja(e.campo)->text(), codigo) << e.campo;
        elegidos << codigo.trimmed();
    }
    correrA(ruta("elegidos.html"), maker::Reporte::kTipoHtml);
    const QStringList esperadas =
        filas(QStringLiteral("MV_CHEQUESTERCEROS"),
              QStringLiteral("LTRIM(UNEGOCIO) = '%1' AND (CUENTA IS NULL OR LTRIM(CUENTA) <> '%2')").arg(elegidos[0], elegidos[1]));
    ASSERT_FALSE(esperadas.isEmpty());
    EXPECT_TRUE(mismas(detalle(), esperadas)) << elegidos.join(u',').toStdString();
}

// The range check compares the bounds as the right-aligned codes sort: as numbers.
TEST_P(FiltrosDemo, UnRangoDeCodigosAlReves)
{
    const struct {
        Cajas cajas;
        bool corre;
    } casos[] = {
        {{"ClienteDesde", "110", "ClienteHasta", "99"}, false},
        {{"DestinoDesde", "110", "DestinoHasta", "99"}, false},
        {{"ClienteDesde", "   110", "ClienteHasta", "99"}, false},
        {{"ClienteDesde", "1234567", "ClienteHasta", "   130"}, false},
        {{"ClienteDesde", "1234567", "ClienteHasta", "999999"}, false},
        {{"ClienteDesde", "99", "ClienteHasta", "110"}, true},
        {{"DestinoDesde", "99", "DestinoHasta", "   110"}, true},
        {{"ClienteDesde", "130", "ClienteHasta", " 1234567"}, true},
        {{"ClienteDesde", "999999", "ClienteHasta", ""}, true},
        {{"ClienteDesde", "", "ClienteHasta", "1"}, true},
    };
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    for (const auto &c : casos) {
        llenar(c.cajas);
        EXPECT_TRUE(correrORechazar(!c.corre)) << nombre(c.cajas);
        if (!c.corre)
            EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Aviso al operador"));
    }
}

// Own cheques take the same code filters, the bank account besides.
TEST_P(FiltrosDemo, PropiosPorBancoYExclusionEscritosOElegidos)
{
    const struct {
        const char *banco;
        const char *excluir;
        QString donde;
    } casos[] = {
        {"1101", "", QStringLiteral("LTRIM(CUENTA) = '1101'")},
        {" 1101 ", "", QStringLiteral("LTRIM(CUENTA) = '1101'")},
        {"1102", "2003", QStringLiteral("LTRIM(CUENTA) = '1102' AND LTRIM(CUENTADESTINO) <> '2003'")},
        {"1102", "  2003", QStringLiteral("LTRIM(CUENTA) = '1102' AND LTRIM(CUENTADESTINO) <> '2003'")},
        {"    1102", "", QStringLiteral("LTRIM(CUENTA) = '1102'")},
    };
    ventana->OptTipo(0)->setChecked(true);
    for (const auto &c : casos) {
        llenar({"BANCO", c.banco, "Excluir01", c.excluir});
        correrA(ruta("propios.html"), maker::Reporte::kTipoHtml);
        const QStringList esperadas = filas(QStringLiteral("MV_CHEQUESPROPIOS"), c.donde);
        ASSERT_FALSE(esperadas.isEmpty()) << c.donde.toStdString();
        EXPECT_TRUE(mismas(detalle(), esperadas)) << c.banco << " / " << c.excluir;
    }
    EXPECT_EQ(ventana->VistaReporte, QStringLiteral("V_CHEQUESFIRMADOS"));
}

INSTANTIATE_TEST_SUITE_P(Cuentas, FiltrosDemo,
                         ::testing::Values(Cuentas::Demo, Cuentas::ConUnaCuentaAncha, Cuentas::AnchosMezclados),
                         [](const ::testing::TestParamInfo<Cuentas> &info) {
                             switch (info.param) {
                             case Cuentas::Demo:
                                 return std::string("Demo");
                             case Cuentas::ConUnaCuentaAncha:
                                 return std::string("ConUnaCuentaAncha");
                             case Cuentas::AnchosMezclados:
                                 break;
                             }
                             return std::string("AnchosMezclados");
                         });

} // namespace

// Half a year of the demo's received cheques for the customers 127 to 200 fills a dozen pages;
// no page opens with an account's total, away from the cheques it adds up.
TEST_P(FiltrosDemo, NingunaPaginaEmpiezaConElTotalDeUnaCuenta)
{
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    const QDate hoy = QDate::currentDate();
    escribir("FechaDesde", hoy.addMonths(-6).toString(QStringLiteral("dd/MM/yyyy")));
    escribir("FechaHasta", hoy.toString(QStringLiteral("dd/MM/yyyy")));
    escribir("ClienteDesde", QStringLiteral("127"));
    escribir("ClienteHasta", QStringLiteral("200"));
    const QString pdf = m_demo.filePath(QStringLiteral("recibidos.pdf"));
    correrAPdf(pdf);
    QStringList paginas = pdfATexto(pdf).split(u'\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    ASSERT_GE(paginas.size(), 10);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        const QStringList lineas = paginas[i].split(u'\n', Qt::SkipEmptyParts);
        const qsizetype titulos = std::find_if(lineas.cbegin(), lineas.cend(), [](const QString &l) {
                                      return l.contains(QStringLiteral("Vencimiento")) && l.contains(QStringLiteral("Importe"));
                                  }) - lineas.cbegin();
        ASSERT_LT(titulos + 1, lineas.size()) << paginas[i].toStdString();
        EXPECT_FALSE(lineas[titulos + 1].trimmed().startsWith(QStringLiteral("Total cuenta")))
            << "página " << i + 1 << ": " << lineas[titulos + 1].toStdString();
    }
}
