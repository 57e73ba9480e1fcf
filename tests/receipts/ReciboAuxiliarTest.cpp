// Print rows and formulas of receipts and payment orders on the test company.
#include "receipts/ReciboAuxiliar.h"
#include "tests/core/config/BaseAbierta.h"
#include "platform/vb/Regional.h"
#include "tests/support/TextoPdf.h"
#include "tests/support/TrazaSentencias.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Fixture for one receipt, CB 0001-00000200-X, on customer account "   101". It applies 600 to FC
// ...10A (total 1000) and 500 to FC ...11A (total 500), paid with 700 in cash on 1001, a 500
// cheque on 1101 and 50 on 2101.
class Recibo : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        // The print rows are keyed by this workstation text, and filas() reads back the same value
        // by default.
        IdentidadEquipo = QStringLiteral("PC1|ANA");
        // Two decimals, as the expected amounts such as 600,00 show.
        CantidadDecimales = QStringLiteral("2");
        // The worked totals for the receipt: vouchers 1000 + 500 = 1500; applied 600 + 500 = 1100;
        // balances (1000 - 600) + (500 - 500) = 400; media 700 + 500 = 1200; the 50 on 2101 comes
        // out as Prm_RetIBrtos; TOTAL = 1200 + 50 - 1100 = 150. FCC is registered with the padded,
        // lowercase system " compras " to check that its vouchers are still found.
        empresa.ejecutar(R"(
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MedioDePago, TipoVista) VALUES
  ('2102', 'Retención IVA', 'RI', ''), ('2103', 'Tarjeta Visa', 'TJ', ''), ('2104', 'Dólares', 'EF', ''),
  ('2108', 'Otras retenciones', 'RO', '');
INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('INCLUIRCUITLIBRADOR', 'si');
UPDATE TA_COMPROBANTES SET SISTEMA = 'VENTAS' WHERE CODIGO = 'FC';
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, SISTEMA) VALUES ('FCC', 'Factura compra', ' compras ');
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES
  ('FC', '000100000010A', '   101', '2025-03-01', 1000), ('FC', '000100000011A', '   101', '2025-03-02', 500);
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN,
  SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES
  ('CB', '000100000200X', 'CB', '000100000200X', '   101', 'FC', '000100000010A', '0001', '00000010', 'A', 600),
  ('CB', '000100000200X', 'CB', '000100000200X', '   101', 'FC', '000100000011A', '0001', '00000011', 'A', 500);
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, DETALLE,
  IMPORTE, [Debe-Haber], MONEDA, COTIZACION, ChPropio, NROCOMPROBANTEBANCARIO, tj_observaciones, IdBanco, vencimiento) VALUES
  ('   101', 1, 'CB', '0001', '00000200', 'X', 1, 3, '2025-03-10', '  Cobranza O''Higgins ', 1250, 'H', 1, 1, NULL, NULL, NULL, NULL, NULL),
  ('1001', 2, 'CB', '0001', '00000200', 'X', 1, 3, '2025-03-10', NULL, 700, 'D', 1, 1, NULL, NULL, NULL, NULL, NULL),
  ('1101', 3, 'CB', '0001', '00000200', 'X', 1, 3, '2025-03-10', NULL, 500, 'D', 1, 1, 1, 'a12', ' ab-c/d ', '011', '2025-04-10'),
  ('2101', 4, 'CB', '0001', '00000200', 'X', 1, 3, '2025-03-10', NULL, 50, 'D', 1, 1, NULL, NULL, NULL, NULL, NULL);
)");
    }
    // This workstation's rows, one text per row: TIPO and COLUMNA1 to COLUMNA13 joined by "|".
    QStringList filas(const QString &usuario = QStringLiteral("PC1|ANA"))
    {
        ado::Recordset rs;
        // Ordered by TIPO and then ID, so the first copy's rows come before the second's, each in
        // insertion order.
        gDll.AbrirRecordset("SELECT * FROM AUX_MV_CPTE WHERE USUARIO = '" + usuario + "' ORDER BY TIPO, ID", rs);
        QStringList lista;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c{rs.Fields()["TIPO"].Value().toString()};
            for (int i = 1; i <= 13; ++i) {
                const QVariant v = rs.Fields()[QStringLiteral("COLUMNA%1").arg(i)].Value();
                // A null column prints as "~", so an empty text (or "  ") stays distinct from a
                // missing value.
                c << (v.isNull() ? QStringLiteral("~") : v.toString());
            }
            lista << c.join(u'|');
        }
        return lista;
    }
};

TEST_F(Recibo, AplicacionesYMediosDePagoDanSusFilasYFormulas)
{
    QStringList formulas;
    // The arguments are type, branch, number, letter, caller's account, the formulas list to fill,
    // copies, and rows per copy. As later tests show, 2 and 5 give ten rows; -1 leaves the count
    // to the data, which here is two applied vouchers plus one blank row.
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 1, -1));
    // Each row pairs the applied voucher at that position with the payment line at that position.
    // Row 1 puts FC ...10A (600 applied, total 1000, balance 1000 - 600 = 400) beside the 700 in
    // cash. Row 2 puts FC ...11A (500 of 500, balance 0) beside the cheque, which shows its number
    // in capitals with the letters of its observations and its bank and due date. Cash rows end
    // with the rate and the amount divided by it: 700 / 1 = 700.
    EXPECT_EQ(filas(), QStringList({
                           "1|01/03/2025|FC-000100000010A|600,00|Caja Pesos|~|~|~|700,00|1000,00|1|400,00|1|700",
                           "1|02/03/2025|FC-000100000011A|500,00|Banco Nación Cta. Cte.(Propio)|A12 (abcd)|011-Banco de la Nación Argentina|10/04/2025|500,00|500,00|   1|0,00|~|~",
                           "1|~|~|~|~|~|~|~|~|~|~|~|~|~",
                       }));
    // Always thirteen entries; entry 0 is left as it was, here empty, and test RellenoYCopias
    // shows it kept when it holds a value.
    ASSERT_EQ(formulas.size(), 13);
    EXPECT_EQ(formulas[0], "");
    // Prm_ImporteAplicado alone is a plain dot-decimal number (1100.00); the other amounts use the
    // regional marks.
    EXPECT_EQ(formulas.mid(1, 3), QStringList({"Prm_ImporteCpte = '1.500,00'", "Prm_ImporteAplicado = '1100.00'",
                                               "Prm_ImporteSaldo = '400,00'"}));
    // The words spell the media total, 1200, not the voucher total.
    EXPECT_EQ(formulas[4], "Prm_ImporteEnLetras = 'Un Mil Doscientos Pesos Con 00/100'");
    // The concept is the entry's DETALLE with its edge spaces trimmed and its apostrophe doubled
    // inside the quotes.
    EXPECT_EQ(formulas.mid(5), QStringList({"Prm_ImporteMP = '1.200,00'", "Prm_RetGanancias = '0,00'",
                                            "Prm_RetIVA = '0,00'", "Prm_RetIBrtos = '50,00'", "Prm_RetSUSS = '0,00'",
                                            "Prm_DescuentosOtorgados = '0,00'", "Prm_Concepto = 'Cobranza O''Higgins'",
                                            "TOTAL =  '150,00'"}));
}

// Each print row is written by one insert and not read back (nothing reads a written row): the
// print table is read once, for its columns. A text with an apostrophe is written as it stands.
TEST_F(Recibo, CadaFilaSeEscribeSinReleerla)
{
    // An apostrophe in a printed description checks that the inserts carry it without breaking or
    // doubling it.
    empresa.ejecutar("UPDATE MA_CUENTAS SET DESCRIPCION = 'Caja O''Higgins' WHERE CODIGO = '1001'");
    QStringList formulas;
    {
        TrazaSentencias traza;
        // The trace starts before the reopen so that it sees every statement of this connection;
        // vaciar then drops the statements of the open itself.
        abrir(gDll, empresa.dbName()); // opened again, so that the trace sees its statements
        TrazaSentencias::vaciar();
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 1, -1));
        const QStringList sentencias = TrazaSentencias::sentencias();
        const auto cuantas = [&](const char *patron) {
            return sentencias.filter(QRegularExpression(patron, QRegularExpression::CaseInsensitiveOption)).size();
        };
        // One insert for each of the three print rows.
        EXPECT_EQ(cuantas(R"(^\s*INSERT\s+INTO\s+["\[]?AUX_MV_CPTE\b)"), 3) << sentencias.join(u'\n').toStdString();
        // The single read is the one for the table's columns; a re-read after each insert would
        // raise this count.
        EXPECT_EQ(cuantas(R"(^\s*SELECT\b.*\bFROM\s+["\[]?AUX_MV_CPTE\b)"), 1) << sentencias.join(u'\n').toStdString();
    }
    // Stored with a single apostrophe, as typed.
    EXPECT_EQ(filas(), QStringList({
                           "1|01/03/2025|FC-000100000010A|600,00|Caja O'Higgins|~|~|~|700,00|1000,00|1|400,00|1|700",
                           "1|02/03/2025|FC-000100000011A|500,00|Banco Nación Cta. Cte.(Propio)|A12 (abcd)|011-Banco de la Nación Argentina|10/04/2025|500,00|500,00|   1|0,00|~|~",
                           "1|~|~|~|~|~|~|~|~|~|~|~|~|~",
                       }));
    EXPECT_EQ(formulas[5], "Prm_ImporteMP = '1.200,00'");
}

// The caller's account as the suite stores it (right-aligned, "   101") or as typed ("101")
// finds the same applied vouchers and the same total.
TEST_F(Recibo, LaCuentaAlineadaALaDerechaEncuentraSusComprobantes)
{
    // The stored right-aligned form and the bare typed form must behave alike.
    for (const char *cuenta : {"   101", "101"}) {
        SCOPED_TRACE(cuenta);
        QStringList formulas;
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", cuenta, formulas, 1, -1));
        const QStringList mias = filas();
        ASSERT_GE(mias.size(), 2);
        EXPECT_TRUE(mias[0].startsWith("1|01/03/2025|FC-000100000010A|600,00|")) << mias[0].toStdString();
        EXPECT_TRUE(mias[1].startsWith("1|02/03/2025|FC-000100000011A|500,00|")) << mias[1].toStdString();
        EXPECT_EQ(formulas[1], "Prm_ImporteCpte = '1.500,00'");
    }
}

// A lowercase type still pads to 20 rows and gives the CB total. The BINARY collation proves the
// rows keep 'cb' exactly as passed, not uppercased.
TEST_F(Recibo, UnTipoEnMinusculasDaLasMismasFilasConSuTipoComoVino)
{
    QStringList formulas;
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("cb", "0001", "00000200", "X", "", formulas, 1, 20));
    EXPECT_EQ(filas().size(), 20);
    // Without COLLATE BINARY this count would also match an uppercase 'CB' and prove nothing about
    // the stored case.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'cb' COLLATE BINARY"), "20");
    EXPECT_EQ(formulas[12], "TOTAL =  '150,00'");
}

TEST_F(Recibo, RellenoYCopiasCuentanSoloLasFilasDeEstePuesto)
{
    // Two rows of another workstation that must survive, and a stale row of this workstation that
    // must be replaced.
    empresa.ejecutar("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA4) VALUES "
                     "('CB', 'PC2|LUIS', '1', '000100000200X', 0, 'otro'), ('CB', 'PC2|LUIS', '1', '000100000200X', 0, 'otro'), "
                     "('CB', 'PC1|ANA', '1', 'VIEJO', 0, 'viejo')");
    // A longer list than needed: after the call it is cut to thirteen, and its first entry is
    // kept.
    QStringList formulas{"cero", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 2, 5));
    const QStringList mias = filas();
    // Two copies of five rows each: three data rows and two padding rows per copy.
    ASSERT_EQ(mias.size(), 10);
    EXPECT_EQ(mias.filter(QRegularExpression("^1\\|")).size(), 5);
    // The second copy repeats the first row for row, with TIPO 2 in place of 1.
    EXPECT_EQ(mias.mid(5), QStringList(mias.mid(0, 5)).replaceInStrings(QRegularExpression("^1\\|"), "2|"));
    // The first padding row is expected to carry two spaces in COLUMNA4 rather than a null.
    EXPECT_EQ(mias[3], "1|~|~|~|  |~|~|~|~|~|~|~|~|~");
    EXPECT_EQ(filas("PC2|LUIS").size(), 2);
    EXPECT_EQ(formulas.size(), 13);
    EXPECT_EQ(formulas[0], "cero");
}

// Two copies printed to PDF through the CB-X template, with the formulas passed after the company
// name.
TEST_F(Recibo, DosEjemplaresAPdfPorSuPlantilla)
{
    QStringList formulas;
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 2, -1));
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES_DIR));
    gReporte.setAvance([](const QString &, int, int) { return true; });
    gReporte.setDestino(maker::Reporte::DestinoArchivo);
    // Kept in the build folder beside the test for a look at the printed receipt.
    const QString pdf = QCoreApplication::applicationDirPath() + QStringLiteral("/recibo_dos_ejemplares.pdf");
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), pdf);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
    // The selection limits the print to this receipt's rows of this workstation.
    ASSERT_TRUE(gReporte.Ejecutar("CB-X", {}, "{AUX_MV_CPTE.TC} = 'CB' AND {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000200X' "
                                              "AND {AUX_MV_CPTE.USUARIO} = 'PC1|ANA'",
                                  QString(), QStringList{"EMPRESA = 'Comercial del Plata S.A.'"} + formulas))
        << gReporte.UltimoError().toStdString();
    const QString texto = pdfATexto(pdf);
    for (const char *buscado : {"Comercial del Plata S.A.", "Ejemplar 1", "Ejemplar 2", "FC-000100000010A", "Caja Pesos",
                                "A12 (abcd)", "011-Banco de la Nación Argentina", "Son: Un Mil Doscientos Pesos Con 00/100",
                                "Aplicado: 1.100,00", "Saldo: 400,00", "Valores: 1.200,00", "Ret. IIBB: 50,00",
                                "Concepto: Cobranza O'Higgins", "A cuenta (anticipo): 150,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n" << texto.toStdString();
    // Once per copy.
    EXPECT_EQ(texto.count("Caja Pesos"), 2);
}

TEST_F(Recibo, OrdenDePagoNiegaElEfectivoDelDebeYDaAnticipo)
{
    // OPG 0001-00000300-X: 700 in dollars (currency 2, rate 350) on the Haber side, 150 cash and
    // 80 card on the Debe side, plus retentions 5 on 2108 and 10 on 2102, and no applied voucher.
    empresa.ejecutar(R"(
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, DETALLE,
  IMPORTE, [Debe-Haber], MONEDA, COTIZACION, TJ_NroCupon, TJ_NroSocio, TJ_cuotas) VALUES
  ('2104', 1, 'OPG', '0001', '00000300', 'X', 1, 3, '2025-03-10', 'Pago', 700, 'H', 2, 350, NULL, NULL, NULL),
  ('1001', 2, 'OPG', '0001', '00000300', 'X', 1, 3, '2025-03-10', NULL, 150, 'D', 1, 1, NULL, NULL, NULL),
  ('2103', 3, 'OPG', '0001', '00000300', 'X', 1, 3, '2025-03-10', NULL, 80, 'D', 1, 1, 'c-9', NULL, 3),
  ('2108', 4, 'OPG', '0001', '00000300', 'X', 1, 3, '2025-03-10', NULL, 5, 'H', 1, 1, NULL, NULL, NULL),
  ('2102', 5, 'OPG', '0001', '00000300', 'X', 1, 3, '2025-03-10', NULL, 10, 'H', 1, 1, NULL, NULL, NULL);
)");
    QStringList formulas;
    // An account of spaces behaves as no account.
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("OPG", "0001", "00000300", "X", "  ", formulas, 0, -1));
    // For a payment order, Debe cash is negated (-150,00) and Haber cash is not (700,00). "Cant:
    // 2" is 700 / 350. The card row shows its coupon in capitals and its instalments.
    EXPECT_EQ(filas(), QStringList({
                           "1|~|~|~|Dólares|~|Cotiz: 350 Cant: 2|~|700,00|~|2|~|350|2",
                           "1|~|~|~|Caja Pesos|~|~|~|-150,00|~|1|~|1|150",
                           "1|~|~|~|Tarjeta Visa(Propio)|C-9|~| Nº Cuotas 3|80,00|~|   1|~|~|~",
                           "1|~|~|~|~|~|~|~|~|~|~|~|~|~",
                           "1|~|~|~|~|~|~|~|~|~|~|~|~|~",
                       }));
    ASSERT_EQ(formulas.size(), 13);
    // Media 700 - 150 + 80 = 630.
    EXPECT_EQ(formulas[5], "Prm_ImporteMP = '630,00'");
    // Prm_RetIVA adds the other retentions: 10 + 5 = 15.
    EXPECT_EQ(formulas[7], "Prm_RetIVA = '15,00'");
    // With no applied amount, the advance is 630 + 15 - 0 = 645.
    EXPECT_EQ(formulas[12], "Anticipo =  '645,00'");

    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES_DIR));
    gReporte.setAvance([](const QString &, int, int) { return true; });
    // Generar builds the document without printing it, so its footer can be read.
    ASSERT_TRUE(gReporte.Generar("OPG-X", {}, "{AUX_MV_CPTE.USUARIO} = 'PC1|ANA'", formulas))
        << gReporte.UltimoError().toStdString();
    EXPECT_TRUE(gReporte.Documento().pie.contains("Anticipo: 645,00")) << gReporte.Documento().pie.join(u'\n').toStdString();
}

TEST_F(Recibo, OtrosComprobantesComprasYRetencionesDeLaCabecera)
{
    // Receipt 00000400 has a header carrying its own retentions and discount (11 to 15). It
    // applies 300 to a purchase invoice on account "  2001", and a credit note printed under it
    // applies 100 to FC ...10A.
    empresa.ejecutar(R"(
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FCC', '000200000001A', '  2001', '2025-02-01', 800);
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, RetGan_Importe, RetIVA_importe, RETIBR_Importe,
  ImpDescuento1, retsuss_importe) VALUES ('CB', '000100000400X', '   101', '2025-03-20', 400, 11, 12, 13, 14, 15);
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN,
  SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES
  ('CB', '000100000400X', 'CB', '000100000400X', '  2001', 'FCC', '000200000001A', '0002', '00000001', 'A', 300),
  ('NC', '000100000007A', 'CB', '000100000400X', '   101', 'FC', '000100000010A', '0001', '00000010', 'A', 100);
)");
    QStringList formulas;
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000400", "X", "", formulas, 1, -1));
    // The balances count every application of a voucher: 1000 - 600 - 100 = 300, and 800 - 300 =
    // 500. The credit note prints as a payment line of 100.
    EXPECT_EQ(filas(), QStringList({
                           "1|01/03/2025|FC-000100000010A|100,00|~|~|~|~|~|1000,00|~|300,00|~|~",
                           "1|01/02/2025|FCC-000200000001A|300,00|~|~|~|~|~|800,00|~|500,00|~|~",
                           "1|~|~|~|NC|~|NC 000100000007A|~|100,00|~|   1|~|~|~",
                       }));
    ASSERT_EQ(formulas.size(), 13);
    // With no retention lines among the entries, the header's values are used; ImpDescuento1 feeds
    // Prm_DescuentosOtorgados.
    EXPECT_EQ(formulas.mid(5, 6), QStringList({"Prm_ImporteMP = '100,00'", "Prm_RetGanancias = '11,00'",
                                               "Prm_RetIVA = '12,00'", "Prm_RetIBrtos = '13,00'", "Prm_RetSUSS = '15,00'",
                                               "Prm_DescuentosOtorgados = '14,00'"}));
    // TOTAL = 100 + 11 + 12 + 13 + 15 + 14 - (100 + 300) = -235.
    EXPECT_EQ(formulas[12], "TOTAL =  '-235,00'");
}

// The caller's own account marks its lines: a cash line on it is passed over, as is a line of
// a "DB" account; a cheque account still prints.
TEST_F(Recibo, LasLineasDeLaCuentaPropiaSePasan)
{
    // OPG 00000500 applies 50 on account 1103, whose own line is 50. It also has a 30 cheque on
    // 1102 and 20 cash on 1001.
    empresa.ejecutar(R"(
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN,
  SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES
  ('OPG', '000100000500X', 'OPG', '000100000500X', '1103', 'FC', '000100000010A', '0001', '00000010', 'A', 50);
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, DETALLE,
  IMPORTE, [Debe-Haber], MONEDA, COTIZACION, ChPropio, NROCOMPROBANTEBANCARIO, IdBanco, vencimiento) VALUES
  ('1103', 1, 'OPG', '0001', '00000500', 'X', 1, 3, '2025-03-10', NULL, 50, 'D', 1, 1, NULL, NULL, NULL, NULL),
  ('1102', 2, 'OPG', '0001', '00000500', 'X', 1, 3, '2025-03-10', NULL, 30, 'D', 1, 1, 1, '77', '999', NULL),
  ('1001', 3, 'OPG', '0001', '00000500', 'X', 1, 3, '2025-03-10', NULL, 20, 'D', 1, 1, NULL, NULL, NULL, NULL);
)");
    QStringList formulas;
    // The caller's account is 1103, so that account's line is passed over.
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("OPG", "0001", "00000500", "X", "1103", formulas, 1, -1));
    const QStringList mias = filas();
    ASSERT_EQ(mias.size(), 2);
    // The applied voucher is not on that account: no date or amount, its balance on the account.
    EXPECT_EQ(mias[0].section(u'|', 1), "|FC-000100000010A|50,00|Banco Galicia Cta. Cte.(Propio)|77|999-||30,00||   1|950,00|~|~");
    EXPECT_EQ(mias[1].section(u'|', 4), "Caja Pesos|~|~|~|-20,00|~|1|~|1|20");
    // Media 30 - 20 = 10, since the Debe cash of a payment order is negated and the 1103 line is
    // left out.
    EXPECT_EQ(formulas[5], "Prm_ImporteMP = '10,00'");
}

// A "DC" line prints as a cash line does, foreign currency and sign rule included.
TEST_F(Recibo, UnaLineaDCEnMonedaExtranjeraComoElEfectivo)
{
    empresa.ejecutar(R"(
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MedioDePago, TipoVista) VALUES ('2109', 'Billetera virtual', 'DC', '');
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA,
  IMPORTE, [Debe-Haber], MONEDA, COTIZACION) VALUES
  ('2109', 1, 'CB', '0001', '00000600', 'X', 1, 3, '2025-03-10', 700, 'H', 2, 350);
)");
    QStringList formulas;
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000600", "X", "", formulas, 1, -1));
    // Haber cash on a receipt is negated: -700,00, with "Cant: 2" = 700 / 350.
    EXPECT_EQ(filas(), QStringList({"1|~|~|~|Billetera virtual|~|Cotiz: 350 Cant: 2|~|-700,00|~|2|~|350|2"}));
    EXPECT_EQ(formulas[5], "Prm_ImporteMP = '-700,00'");
}

TEST_F(Recibo, UnChequeSinImporteSeInformaYAlIgnorarloQuedaSinImporte)
{
    empresa.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = NULL WHERE TC = 'CB' AND CUENTA = '1101' AND NUMERO = '00000200'");
    // The queued answer for the error box the null amount raises.
    operador.responder(ui::vbIgnore);
    QStringList formulas;
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 1, -1));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("(94) Uso no válido de Null")) << operador.avisos()[0].texto.toStdString();
    // The cheque row still prints its bank details, with a null amount.
    EXPECT_EQ(filas()[1].section(u'|', 4, 8), "Banco Nación Cta. Cte.(Propio)|A12 (abcd)|011-Banco de la Nación Argentina|10/04/2025|~");
    // Only the 700 in cash counts once the cheque is ignored.
    EXPECT_EQ(formulas[5], "Prm_ImporteMP = '700,00'");
}

TEST_F(Recibo, SinAplicacionesNiAsientosBorraLoViejoYNoDaFormulas)
{
    empresa.ejecutar("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE) VALUES ('CB', 'PC1|ANA', '1', 'VIEJO')");
    QStringList formulas{"a"};
    // No applications and no entries for 00009999: the stale row goes, the result is still true,
    // and the formulas are not touched.
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00009999", "X", "", formulas, 2, 20));
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_EQ(formulas, QStringList{"a"});
}

TEST_F(Recibo, ElOperadorTerminaAnteUnErrorYNoQuedaNadaEscrito)
{
    empresa.ejecutar("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE) VALUES ('CB', 'PC1|ANA', '1', 'VIEJO')");
    // Dropping the view makes the balance read fail.
    empresa.ejecutar("DROP VIEW VE_SALDOAPLICACION");
    operador.responder(ui::vbAbort);
    QStringList formulas;
    // Ended by the operator, the call fails, removes this workstation's rows and empties the
    // formulas.
    EXPECT_FALSE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 2, 5));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("VE_SALDOAPLICACION")) << operador.avisos()[0].texto.toStdString();
    // None of the workstation's rows is left, neither the earlier ones nor those written before the box.
    EXPECT_TRUE(filas().isEmpty()) << filas().join(u'\n').toStdString();
    EXPECT_TRUE(formulas.isEmpty());
}

TEST_F(Recibo, AlIgnorarElErrorSigueSinElSaldo)
{
    empresa.ejecutar("DROP VIEW VE_SALDOAPLICACION");
    operador.responder(ui::vbIgnore);
    // Two answers are queued, and the count below checks that both boxes came up.
    operador.responder(ui::vbIgnore);
    QStringList formulas;
    EXPECT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 1, -1));
    EXPECT_EQ(operador.avisos().size(), 2);
    const QStringList mias = filas();
    ASSERT_EQ(mias.size(), 3);
    // Field 11 is COLUMNA11, the balance, left null.
    EXPECT_EQ(mias[0].section(u'|', 11, 11), "~");
    EXPECT_EQ(formulas[3], "Prm_ImporteSaldo = '0,00'");
}

// The voucher tables are read with the type trimmed and cut to four characters, never padded.
TEST_F(Recibo, ElTipoSeRecortaParaLeerLasTablasDeComprobantes)
{
    QStringList formulas;
    // Trailing spaces on the type still find the same vouchers.
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza("CB   ", "0001", "00000200", "X", "", formulas, 1, -1));
    EXPECT_EQ(filas().size(), 3);
    EXPECT_EQ(formulas[1], "Prm_ImporteCpte = '1.500,00'");
}

} // namespace

namespace {

TEST(SignoEfectivo, DebeDeOrdenesDePagoYHaberDeRecibos)
{
    struct Caso {
        const char *tc;
        const char *lado;
        bool negado;
    };
    // Lowercase types and sides match as uppercase. CBCT on the Haber side is not negated although
    // it starts with CB, and an empty side is never negated.
    const Caso casos[] = {{"PG", "D", true},   {"PGFP", "d", true}, {"OPG", "D", true}, {"OPG", "H", false},
                          {"CB", "H", true},   {"cbfp", "H", true}, {"CB", "D", false}, {"CBCT", "H", false},
                          {"IVA", "D", false}, {"CB", "", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(EfectivoNegado(c.tc, c.lado), c.negado) << c.tc << " " << c.lado;
}

// The twelve formulas under both regional settings: the amounts follow the workstation's
// marks, Prm_ImporteAplicado stays a plain number.
TEST(FormulasRecibo, ConLasDosConfiguracionesRegionales)
{
    TotalesRecibo t;
    t.TotalComprobantes = vb::Importe::fromPlainText("2000");
    t.TotalAplicado = vb::Importe::fromPlainText("1234.5");
    t.TotalSaldos = vb::Importe::fromPlainText("1234.5");
    t.TotalMediosPago = vb::Importe::fromPlainText("1219.5");
    // TotalRetIVA and TotalRetOtras print together as Prm_RetIVA: 10 + 5 = 15.
    t.TotalRetIVA = 10;
    t.TotalRetOtras = 5;
    t.TotalRetSUSS = 7;
    t.TotalRetIBrutos = 3;
    t.TotalRetGanancias = 2;
    t.TotalDescuentos = 1;
    // Expected back as "Pago a cuenta", with inner runs of spaces cut to one and the edges
    // trimmed.
    t.ConceptoRecibo = QStringLiteral("  Pago  a cuenta ");
    // Kept so that the regional marks can be restored for later tests.
    const vb::RegionalSettings antes = vb::regional();
    struct Caso {
        QChar decimal, grupo;
        QStringList esperadas;
    };
    // TOTAL = 1219.5 + 15 + 3 + 7 + 2 + 1 - 1234.5 = 13.
    const Caso casos[] = {
        {u',', u'.', {"Prm_ImporteCpte = '2.000,00'", "Prm_ImporteAplicado = '1234.50'", "Prm_ImporteSaldo = '1.234,50'",
                      "Prm_ImporteEnLetras = 'Un Mil Doscientos Diecinueve Pesos Con 50/100'", "Prm_ImporteMP = '1.219,50'",
                      "Prm_RetGanancias = '2,00'", "Prm_RetIVA = '15,00'", "Prm_RetIBrtos = '3,00'", "Prm_RetSUSS = '7,00'",
                      "Prm_DescuentosOtorgados = '1,00'", "Prm_Concepto = 'Pago a cuenta'", "TOTAL =  '13,00'"}},
        {u'.', u',', {"Prm_ImporteCpte = '2,000.00'", "Prm_ImporteAplicado = '1234.50'", "Prm_ImporteSaldo = '1,234.50'",
                      "Prm_ImporteEnLetras = 'Un Mil Doscientos Diecinueve Pesos Con 50/100'", "Prm_ImporteMP = '1,219.50'",
                      "Prm_RetGanancias = '2.00'", "Prm_RetIVA = '15.00'", "Prm_RetIBrtos = '3.00'", "Prm_RetSUSS = '7.00'",
                      "Prm_DescuentosOtorgados = '1.00'", "Prm_Concepto = 'Pago a cuenta'", "TOTAL =  '13.00'"}},
    };
    for (const Caso &c : casos) {
        vb::RegionalSettings r = antes;
        r.decimal = c.decimal;
        r.group = c.grupo;
        vb::setRegional(r);
        EXPECT_EQ(FormulasRecibo(t, "CB"), c.esperadas);
    }
    // Restored once after both cases.
    vb::setRegional(antes);
}

TEST(FormulasRecibo, TotalOAnticipoSegunElTipo)
{
    TotalesRecibo t;
    t.TotalAplicado = 300;
    t.TotalMediosPago = 200;
    // A CB type, even lowercase "cbct", gives TOTAL, signed: 200 - 300 = -100.
    EXPECT_EQ(FormulasRecibo(t, "cbct").last(), "TOTAL =  '-100,00'");
    // Other types give Anticipo: for 200 - 300 it is the bare '0', without decimals.
    EXPECT_EQ(FormulasRecibo(t, "OPG").last(), "Anticipo =  '0'");
    t.TotalMediosPago = 400;
    // 400 - 300 = 100.
    EXPECT_EQ(FormulasRecibo(t, "PG").last(), "Anticipo =  '100,00'");
    t.TotalMediosPago = 300;
    // 300 - 300 gives the same bare '0'.
    EXPECT_EQ(FormulasRecibo(t, "IVA").last(), "Anticipo =  '0'");
}

} // namespace
