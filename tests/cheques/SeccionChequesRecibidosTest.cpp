#include "BaseCheques.h"

#include "cheques/CamposEntrada.h"
#include "platform/maker/Formularios.h"
#include "cheques/ModeloGrillaCheques.h"
#include "cheques/SeccionChequesRecibidos.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QColor kAmarillo(255, 255, 192);
const QColor kVerde(192, 255, 192);

class GrillaCheques : public BaseCheques {
protected:
    void SetUp() override
    {
        BaseCheques::SetUp();
        // The window's boxes, in an order other than the one the load reads them in.
        for (const char *campo : {"ClienteHasta", "BANCO", "FechaCargaH", "FechaDesde", "ClienteDesde",
                                  "FechaHasta", "FechaCarga", "Unegocio"}) {
            auto *caja = new QLineEdit(&ventana);
            maker::setDataField(caja, QString::fromLatin1(campo));
            cajas.append(caja);
        }
        seccion = new SeccionChequesRecibidos(&ventana);
    }
    void escribir(const char *campo, const QString &texto)
    {
        cheques::ponerTextoCaja(maker::Formularios().ControlPorDataField(QString::fromLatin1(campo), cajas), texto);
    }
    ModeloGrillaCheques &modelo() { return *seccion->modelo(); }
    // Cells of one column, from grid row 1 to the last row.
    QStringList columna(int c)
    {
        QStringList valores;
        for (int f = 1; f < modelo().Rows(); ++f)
            valores << modelo().TextMatrix(f, c);
        return valores;
    }
    // The grid row showing the cheque of that number, -1 when none.
    int filaDe(const QString &serie, const QString &numero)
    {
        for (int f = 1; f < modelo().Rows(); ++f) {
            if (modelo().TextMatrix(f, 4) == serie && modelo().TextMatrix(f, 5) == numero)
                return f;
        }
        return -1;
    }

    QWidget ventana;
    QList<QWidget *> cajas;
    SeccionChequesRecibidos *seccion = nullptr;
};

TEST_F(GrillaCheques, LaidOutEmptyWithItsTitlesWidthsAndHiddenColumns)
{
    QTableView *grilla = seccion->MSFlexGrid1();
    EXPECT_EQ(modelo().Rows(), 2);
    EXPECT_EQ(modelo().columnCount(), 18);
    const QStringList titulos = {"cuenta", "Descripción", "Cod.Bco.", "Banco", "Serie", "Numero", "Vencimiento",
                                 "Importe", "Clearing", "Fh.Carga", "CuponNro", "Cuotas", "Autorizacion",
                                 "Observaciones", "AuxCuentaOrigen", "", "Moneda", "Cotizacion"};
    for (int c = 0; c < 18; ++c) {
        EXPECT_EQ(modelo().headerData(c, Qt::Horizontal).toString(), titulos[c]) << c;
        const bool oculta = (c >= 10 && c <= 14) || c >= 16;
        EXPECT_EQ(grilla->isColumnHidden(c), oculta) << c;
    }
    const QFontMetrics medida(ventana.font());
    EXPECT_EQ(grilla->columnWidth(0), medida.horizontalAdvance(QStringLiteral("XXXXXXXXXXXX")));
    EXPECT_EQ(grilla->columnWidth(1), medida.horizontalAdvance(QString(21, u'X')));
    EXPECT_EQ(grilla->columnWidth(15), grilla->horizontalHeader()->defaultSectionSize());
    // The legend.
    EXPECT_EQ(seccion->lblEnCartera()->text(), "En Cartera");
    EXPECT_EQ(seccion->lblEnCartera()->palette().color(QPalette::Window), kAmarillo);
    EXPECT_EQ(seccion->lblEntregados()->text(), "Entregado");
    EXPECT_EQ(seccion->lblEntregados()->palette().color(QPalette::Window), kVerde);
    EXPECT_EQ(seccion->CmdCargarDatos()->text(), "&Cargar Datos >>>");
    // As designed, out of the operator's reach.
    EXPECT_FALSE(seccion->isEnabled());
    EXPECT_FALSE(seccion->CmdCargarDatos()->isEnabled());
}

TEST_F(GrillaCheques, LoadsPortfolioRowsThenHandedOverRowsWithTheirColours)
{
    seccion->CargarCheques(cajas);

    // Ten in the portfolio, then the ten handed over to suppliers; the deposited ones sit in
    // bank accounts and are left out; one empty, unpainted row closes the grid.
    ASSERT_EQ(modelo().Rows(), 1 + 20 + 1);
    const QStringList cuentas = columna(0);
    for (int f = 1; f <= 20; ++f) {
        EXPECT_EQ(modelo().colorCelda(f, 0), f <= 10 ? kAmarillo : kVerde) << f;
        EXPECT_EQ(modelo().colorCelda(f, 17), f <= 10 ? kAmarillo : kVerde) << f;
        EXPECT_EQ(modelo().data(modelo().index(f - 1, 3), Qt::BackgroundRole).value<QColor>(),
                  f <= 10 ? kAmarillo : kVerde);
    }
    EXPECT_FALSE(modelo().colorCelda(21, 0).isValid());
    EXPECT_EQ(columna(0).last(), QString());
    // Each part in the order of the customer account.
    const QStringList cartera = cuentas.mid(0, 10);
    const QStringList entregados = cuentas.mid(10, 10);
    QStringList ordenada = cartera;
    ordenada.sort();
    EXPECT_EQ(cartera, ordenada);
    ordenada = entregados;
    ordenada.sort();
    EXPECT_EQ(entregados, ordenada);
    EXPECT_EQ(cartera.first(), "   101");
    EXPECT_EQ(entregados.first(), "   101");

    // A cheque's cells in the regional text forms.
    const int f = filaDe(QStringLiteral("0001"), QStringLiteral("10000001"));
    ASSERT_GT(f, 0);
    EXPECT_LE(f, 10);
    EXPECT_EQ(modelo().TextMatrix(f, 0), "   101");
    EXPECT_EQ(modelo().TextMatrix(f, 1), "Cobranza factura A 0001-00000501");
    EXPECT_EQ(modelo().TextMatrix(f, 2), "011");
    EXPECT_EQ(modelo().TextMatrix(f, 3), "Banco de la Nación Argentina");
    EXPECT_EQ(modelo().TextMatrix(f, 6), "10/02/2025");
    EXPECT_EQ(modelo().TextMatrix(f, 7), "125000,5");
    EXPECT_EQ(modelo().TextMatrix(f, 8), "48");
    EXPECT_EQ(modelo().TextMatrix(f, 9), "10/01/2025");
    EXPECT_EQ(modelo().TextMatrix(f, 14), "   101");
    EXPECT_EQ(modelo().TextMatrix(f, 15), "");
    auto alineacion = [this, f](int c) {
        return modelo().data(modelo().index(f - 1, c), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alineacion(7), Qt::AlignRight);
    EXPECT_EQ(alineacion(1), Qt::AlignLeft);
    EXPECT_EQ(alineacion(6), Qt::AlignLeft);
    // A handed-over one.
    const int e = filaDe(QStringLiteral("0003"), QStringLiteral("31000010"));
    EXPECT_GT(e, 10);
    EXPECT_EQ(modelo().TextMatrix(e, 3), "Banco de Galicia");
    // Numbers without a series, with two dashes, and a bank that is not registered.
    EXPECT_GT(filaDe(QString(), QStringLiteral("10000003")), 0);
    EXPECT_GT(filaDe(QStringLiteral("A"), QStringLiteral("1-2")), 0);
    const int exterior = filaDe(QStringLiteral("0002"), QStringLiteral("20000006"));
    ASSERT_GT(exterior, 0);
    EXPECT_EQ(modelo().TextMatrix(exterior, 2), "999");
    EXPECT_EQ(modelo().TextMatrix(exterior, 3), "");
    // A cheque without a description.
    EXPECT_EQ(modelo().TextMatrix(filaDe(QStringLiteral("0002"), QStringLiteral("20000008")), 1), "");
}

TEST_F(GrillaCheques, DateAndCustomerBoxesNarrowBothParts)
{
    // Load dates only: four portfolio cheques of early February 2025, none handed over.
    escribir("FechaCarga", QStringLiteral("01/02/2025"));
    escribir("FechaCargaH", QStringLiteral(" 14/02/2025 "));
    seccion->CargarCheques(cajas);
    EXPECT_EQ(columna(5), (QStringList{"20000005", "20000006", "20000007", "20000008", ""}));

    // Due dates as well, joined to them: from the 3rd of March on.
    escribir("FechaDesde", QStringLiteral("3/3/2025"));
    seccion->CargarCheques(cajas);
    EXPECT_EQ(columna(5), (QStringList{"20000006", "20000007", "20000008", ""}));

    // Due dates alone reach the handed-over cheques too.
    escribir("FechaCarga", QString());
    escribir("FechaCargaH", QString());
    escribir("FechaDesde", QStringLiteral("01/01/2025"));
    escribir("FechaHasta", QStringLiteral("12/01/2025"));
    seccion->CargarCheques(cajas);
    QStringList numeros = columna(5);
    EXPECT_EQ(numeros, (QStringList{"11000004", "21000005", "21000006", "21000007", ""}));
    EXPECT_EQ(modelo().colorCelda(1, 0), kVerde);

    // A customer text enters the statement as a quoted literal: an apostrophe changes nothing
    // of the statement and finds no account.
    escribir("ClienteDesde", QStringLiteral("O'Higgins"));
    seccion->CargarCheques(cajas);
    EXPECT_EQ(modelo().Rows(), 2);
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(GrillaCheques, BoxesThatCannotMakeAFilterAreRefusedAndNothingIsLoaded)
{
    struct Caso {
        const char *campo1;
        const char *valor1;
        const char *campo2;
        const char *valor2;
        const char *mensaje;
    } casos[] = {
        {"FechaDesde", "32/13/2025", nullptr, nullptr,
         "\"32/13/2025\" no es una fecha válida en \"Fecha de Vencimiento\". Escríbala como dd/mm/aaaa."},
        {"FechaCargaH", "ayer", nullptr, nullptr,
         "\"ayer\" no es una fecha válida en \"Fecha de carga\". Escríbala como dd/mm/aaaa."},
        {"FechaDesde", "01/03/2025", "FechaHasta", "28/02/2025",
         "En \"Fecha de Vencimiento\" el valor Desde es posterior al valor Hasta. Corrija el rango."},
        {"ClienteDesde", "   105", "ClienteHasta", "101",
         "En \"Cliente\" el valor Desde es posterior al valor Hasta. Corrija el rango."},
    };
    for (const Caso &c : casos) {
        for (QWidget *caja : cajas)
            cheques::ponerTextoCaja(caja, QString());
        seccion->CargarCheques(cajas);
        ASSERT_EQ(modelo().Rows(), 22);
        escribir(c.campo1, QString::fromUtf8(c.valor1));
        if (c.campo2)
            escribir(c.campo2, QString::fromUtf8(c.valor2));
        operador.aceptarAvisos();
        const auto antes = operador.avisos().size();
        seccion->CargarCheques(cajas);
        ASSERT_EQ(operador.avisos().size(), antes + 1) << c.valor1;
        EXPECT_EQ(operador.avisos().last().texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(operador.avisos().last().titulo, "Aviso al operador");
        EXPECT_EQ(modelo().Rows(), 2) << c.valor1;
        EXPECT_EQ(modelo().TextMatrix(1, 0), "");
    }
}

TEST_F(GrillaCheques, HandedOverToAnAccountWithBankViewInAnyCaseIsLeftOut)
{
    empresa.ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET TipoVista = 'bc' WHERE CODIGO = '  2001'"));
    seccion->CargarCheques(cajas);
    // Five of the ten handed over went to that supplier.
    EXPECT_EQ(modelo().Rows(), 1 + 10 + 5 + 1);
}

TEST_F(GrillaCheques, ANullAmountAsksTheOperatorWhoIgnoresOrEndsTheLoad)
{
    empresa.ejecutar(QStringLiteral("UPDATE MV_CHEQUESTERCEROS SET IMPORTE = NULL WHERE NROCOMPROBANTEBANCARIO = '10000003'"));
    // Ignored: the cell stays empty and the load goes on.
    operador.responder(ui::vbIgnore);
    seccion->CargarCheques(cajas);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos().first().texto.contains(QStringLiteral("Null")));
    EXPECT_EQ(modelo().Rows(), 22);
    const int f = filaDe(QString(), QStringLiteral("10000003"));
    EXPECT_EQ(modelo().TextMatrix(f, 7), "");
    EXPECT_EQ(modelo().TextMatrix(f, 8), "24");
    EXPECT_EQ(modelo().TextMatrix(f, 3), "Banco Santander");

    // Retried, then aborted: the load ends there, keeping the rows written before it.
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    seccion->CargarCheques(cajas);
    EXPECT_EQ(operador.avisos().size(), 3);
    EXPECT_LT(modelo().Rows(), 12);
    EXPECT_GT(modelo().Rows(), 2);
    EXPECT_EQ(filaDe(QStringLiteral("0002"), QStringLiteral("21000005")), -1);
}

TEST_F(GrillaCheques, TheLegendColourIsReadForEveryRow)
{
    QPalette p = seccion->lblEntregados()->palette();
    p.setColor(QPalette::Window, Qt::cyan);
    seccion->lblEntregados()->setPalette(p);
    seccion->CargarCheques(cajas);
    EXPECT_EQ(modelo().colorCelda(1, 0), kAmarillo);
    EXPECT_EQ(modelo().colorCelda(11, 0), QColor(Qt::cyan));
}

TEST_F(GrillaCheques, ScreenshotOfTheLoadedSection)
{
    // Where the section is offered to the operator.
    seccion->setEnabled(true);
    seccion->CmdCargarDatos()->setEnabled(true);
    ventana.resize(seccion->size());
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    seccion->CargarCheques(cajas);
    QTest::qWait(20);
    const QImage imagen = seccion->grab().toImage();
    captura(seccion, QStringLiteral("SeccionChequesRecibidos"));
    // The first row shows in the portfolio colour, below the header.
    QTableView *grilla = seccion->MSFlexGrid1();
    const QRect celda = grilla->visualRect(modelo().index(0, 1));
    const QPoint punto = grilla->viewport()->mapTo(seccion, celda.center() + QPoint(celda.width() / 2 - 3, 0));
    EXPECT_EQ(imagen.pixelColor(punto), kAmarillo);
}

} // namespace
