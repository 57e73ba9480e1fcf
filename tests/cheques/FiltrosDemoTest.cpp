// The cheque window's code filters on the demo company, each run compared with a direct query
// of the same file. The demo stores ledger accounts left-aligned ("1101"), customer and
// supplier accounts right-aligned to six characters ("  2015") and business units
// right-aligned in four ("   2").
#include "VentanaCheques.h"

#include "cheques/CamposEntrada.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ado/Connection.h"
#include "sql/DemoData.h"

#include <QRadioButton>
#include <QTreeWidget>
#include <QTemporaryDir>

namespace {

class FiltrosDemo : public VentanaCheques {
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
    static std::string nombre(const Cajas &c)
    {
        return QStringLiteral("%1 '%2' %3 '%4'")
            .arg(QLatin1String(c.campo1), QLatin1String(c.texto1), QLatin1String(c.campo2), QLatin1String(c.texto2))
            .toStdString();
    }

    QTemporaryDir m_demo;
};

// Typed, chosen in the lookup (as stored, with its blanks) or typed with blanks around it, an
// existing code or one that is not in the chart: each gives the rows of the codes it stands for.
TEST_F(FiltrosDemo, CadaFiltroDeCodigoDeTercerosDaLasFilasDeSusCodigos)
{
    const QString numero = QStringLiteral("CAST(LTRIM(%1) AS INTEGER)");
    const QString origen = numero.arg(QLatin1String("CUENTAORIGEN"));
    const QString destino = numero.arg(QLatin1String("CUENTA"));
    const struct {
        Cajas cajas;
        QString donde;
    } casos[] = {
        // "1100" is not in the chart and "1199" is, with no cheques.
        {{"DestinoDesde", "1100", "DestinoHasta", "1199"}, destino + QStringLiteral(" BETWEEN 1100 AND 1199")},
        {{"DestinoDesde", " 1100 ", "DestinoHasta", "1199  "}, destino + QStringLiteral(" BETWEEN 1100 AND 1199")},
        // 99 and 100 are not customers.
        {{"ClienteDesde", "99", "ClienteHasta", "110"}, origen + QStringLiteral(" BETWEEN 99 AND 110")},
        {{"ClienteDesde", "   101", "ClienteHasta", "   110"}, origen + QStringLiteral(" BETWEEN 101 AND 110")},
        {{"ClienteDesde", "112", "ClienteHasta", "130"}, origen + QStringLiteral(" BETWEEN 112 AND 130")},
        {{"ClienteDesde", "   112", "ClienteHasta", "   130"}, origen + QStringLiteral(" BETWEEN 112 AND 130")},
        {{"ClienteDesde", "", "ClienteHasta", "110"}, origen + QStringLiteral(" <= 110")},
        {{"ClienteDesde", "299", "ClienteHasta", ""}, origen + QStringLiteral(" >= 299")},
        {{"Unegocio", "2", "", ""}, QStringLiteral("LTRIM(UNEGOCIO) = '2'")},
        {{"Unegocio", "   2", "", ""}, QStringLiteral("LTRIM(UNEGOCIO) = '2'")},
        // Cheques still in the portfolio have no destination and are never excluded.
        {{"Excluir01", "2015", "", ""}, QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) <> '2015'")},
        {{"Excluir02", "  2015", "", ""}, QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) <> '2015'")},
        {{"Excluir03", " 2015", "Excluir01", "1101"},
         QStringLiteral("CUENTA IS NULL OR LTRIM(CUENTA) NOT IN ('2015', '1101')")},
    };
    const QStringList todas = filas(QStringLiteral("MV_CHEQUESTERCEROS"), QStringLiteral("1 = 1"));
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    for (const auto &c : casos) {
        llenar(c.cajas);
        correrA(ruta("terceros.html"), maker::Reporte::kTipoHtml);
        const QStringList esperadas = filas(QStringLiteral("MV_CHEQUESTERCEROS"), c.donde);
        ASSERT_FALSE(esperadas.isEmpty()) << c.donde.toStdString();
        ASSERT_LT(esperadas.size(), todas.size()) << c.donde.toStdString();
        EXPECT_TRUE(mismas(detalle(), esperadas)) << nombre(c.cajas);
    }
}

// Codes chosen with F5 and the keys alone: Enter takes the first row the list opens on, Down,
// Down and Enter the second.
TEST_F(FiltrosDemo, CodigosElegidosConF5YElTecladoDanSusFilas)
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
TEST_F(FiltrosDemo, UnRangoDeCodigosAlReves)
{
    const struct {
        Cajas cajas;
        bool corre;
    } casos[] = {
        {{"ClienteDesde", "110", "ClienteHasta", "99"}, false},
        {{"DestinoDesde", "110", "DestinoHasta", "99"}, false},
        {{"ClienteDesde", "   110", "ClienteHasta", "99"}, false},
        {{"ClienteDesde", "99", "ClienteHasta", "110"}, true},
        {{"DestinoDesde", "99", "DestinoHasta", "   110"}, true},
        {{"ClienteDesde", "999999", "ClienteHasta", ""}, true},
    };
    QTest::mouseClick(ventana->OptTipo(1), Qt::LeftButton, {}, QPoint(6, 8));
    for (const auto &c : casos) {
        llenar(c.cajas);
        const QString archivo = ruta("rango.html");
        QFile::remove(archivo);
        const qsizetype avisos = operador.avisos().size();
        if (!c.corre)
            operador.responder(ui::vbOK);
        correrA(archivo, maker::Reporte::kTipoHtml);
        EXPECT_EQ(QFile::exists(archivo), c.corre) << nombre(c.cajas);
        if (c.corre)
            continue;
        ASSERT_EQ(operador.avisos().size(), avisos + 1);
        EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Aviso al operador"));
        EXPECT_TRUE(operador.avisos().last().texto.contains(QStringLiteral("posterior")))
            << operador.avisos().last().texto.toStdString();
    }
}

// Own cheques take the same code filters, the bank account besides.
TEST_F(FiltrosDemo, PropiosPorBancoYExclusionEscritosOElegidos)
{
    const struct {
        const char *banco;
        const char *excluir;
        QString donde;
    } casos[] = {
        {"1101", "", QStringLiteral("CUENTA = '1101'")},
        {" 1101 ", "", QStringLiteral("CUENTA = '1101'")},
        {"1102", "2003", QStringLiteral("CUENTA = '1102' AND LTRIM(CUENTADESTINO) <> '2003'")},
        {"1102", "  2003", QStringLiteral("CUENTA = '1102' AND LTRIM(CUENTADESTINO) <> '2003'")},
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

} // namespace

// Half a year of the demo's received cheques for the customers 127 to 200 fills a dozen pages;
// no page opens with an account's total, away from the cheques it adds up.
TEST_F(FiltrosDemo, NingunaPaginaEmpiezaConElTotalDeUnaCuenta)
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
