// A receipt applied to 500 invoices and paid with 500 cash lines, turned into its print rows and
// formulas, beside the same rows made by bare queries on the same file: the same lookups per
// applied voucher (type system, header, balance) and per entry line (its account), one insert
// per row, in one transaction.

#include "bench/BaseDemo.h"
#include "bench/BaseDesnuda.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "receipts/ReciboAuxiliar.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Number of invoices, applications and entry lines seeded by main, one of each for every i from 1
// to 500.
constexpr int kComprobantes = 500;
// Set by main to the temporary folder before the benchmarks run. ConsultasDesnudas opens its own
// handle on the file there.
QString gCarpeta;

void GeneraAuxiliarRecibo(benchmark::State &state)
{
    for (auto _ : state) {
        QStringList formulas;
        // A run counts only when the call returns true and yields exactly 13 formulas. Otherwise
        // the benchmark is skipped and stops at once.
        if (!GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0009"), QStringLiteral("00000001"),
                                               QStringLiteral("X"), QString(), formulas, 1, -1)
            || formulas.size() != 13) {
            state.SkipWithError("el recibo no se generó");
            return;
        }
    }
}

void ConsultasDesnudas(benchmark::State &state)
{
    {
        QSqlDatabase db;
        if (!abrirBaseDesnuda(db, gCarpeta)) {
            state.SkipWithError("no se pudo abrir la base");
            return;
        }
        for (auto _ : state) {
            // Each iteration is one transaction: the delete, the lookups and all inserts commit
            // together at db.commit().
            db.transaction();
            QSqlQuery q(db);
            // Removes the previous iteration's rows for 'BENCH|PC', the same text main sets as
            // IdentidadEquipo, so each iteration inserts into an empty set.
            q.exec(QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = 'BENCH|PC'"));
            QSqlQuery aplicaciones(db), lineas(db), sistema(db), cabecera(db), saldo(db), cuenta(db), fila(db);
            aplicaciones.setForwardOnly(true);
            // Grouping by origin voucher gives one row per seeded invoice, 500 in all, each
            // summing a single application; for invoice 7 that is 50 + 7 = 57. Ordering by voucher
            // fixes the row order.
            aplicaciones.exec(QStringLiteral(
                "SELECT CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE), SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN "
                "FROM MV_APLICACION WHERE TC_PRINT = 'CB' AND IDCOMPROBANTE_PRINT = '000900000001X' GROUP BY CUENTA, TCO_ORIGEN, "
                "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN"));
            // The receipt's entry lines: one per seeded cash line, 500 rows, with no ORDER BY.
            lineas.exec(QStringLiteral("SELECT CUENTA, IMPORTE, MONEDA, COTIZACION FROM MV_ASIENTOS WHERE TC = 'CB' AND "
                                       "SUCURSAL = '0009' AND NUMERO = '00000001' AND LETRA = 'X'"));
            // All five statements are prepared inside the timed loop, once per iteration, and
            // executed once per row.
            sistema.prepare(QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE Codigo = ?"));
            cabecera.prepare(QStringLiteral("SELECT FECHA, IMPORTE FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"));
            saldo.prepare(QStringLiteral("SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = ? AND SUCURSAL_ORIGEN = ? "
                                         "AND NUMERO_ORIGEN = ? AND LETRA_ORIGEN = ?"));
            cuenta.prepare(QStringLiteral("SELECT MedioDePago, DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = ?"));
            fila.prepare(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, COLUMNA1, "
                                        "COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA8, COLUMNA9, COLUMNA10, COLUMNA11, COLUMNA12, "
                                        "COLUMNA13) VALUES ('BENCH|PC', 'CB', '000900000001X', '0', '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // Pairs the n-th application with the n-th entry line and stops when either result
            // runs out. With the seed data that is 500 rows.
            while (aplicaciones.next() && lineas.next()) {
                const QString tco = aplicaciones.value(1).toString();
                // Positional binds fill the placeholders in the order they are added: the type
                // code for the system lookup, then type and voucher for the header.
                sistema.addBindValue(tco);
                sistema.exec();
                cabecera.addBindValue(tco);
                cabecera.addBindValue(aplicaciones.value(2));
                cabecera.exec();
                // Each lookup's next() moves onto its first row. Without it, value() would not
                // return data.
                cabecera.next();
                saldo.addBindValue(tco);
                // Columns 4, 5 and 6 of the application row are SUCURSAL_ORIGEN, NUMERO_ORIGEN and
                // LETRA_ORIGEN, matching the saldo placeholders in order.
                saldo.addBindValue(aplicaciones.value(4));
                saldo.addBindValue(aplicaciones.value(5));
                saldo.addBindValue(aplicaciones.value(6));
                saldo.exec();
                saldo.next();
                cuenta.addBindValue(lineas.value(0));
                cuenta.exec();
                cuenta.next();
                // Ten values for the ten placeholders, COLUMNA1 to COLUMNA4 and COLUMNA8 to
                // COLUMNA13. COLUMNA2 joins type and voucher, so 'FC' and '000900000007A' give
                // 'FC-000900000007A'. The line amount goes into both COLUMNA8 and COLUMNA13.
                for (const QVariant &v : {cabecera.value(0), QVariant(tco + u'-' + aplicaciones.value(2).toString()),
                                          aplicaciones.value(3), cuenta.value(1), lineas.value(1), cabecera.value(1),
                                          lineas.value(2), saldo.value(0), lineas.value(3), lineas.value(1)})
                    fila.addBindValue(v);
                fila.exec();
            }
            db.commit();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desnudo"));
}

BENCHMARK(GeneraAuxiliarRecibo)->Unit(benchmark::kMillisecond);
BENCHMARK(ConsultasDesnudas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Points the application folder at the temporary directory before the demo base is opened. An
    // invalid directory passes an empty path to abrirBaseDemo.
    qputenv("VALDRIX_APPDIR", QFile::encodeName(dir.path()));
    if (!abrirBaseDemo(dir.isValid() ? dir.path() : QString(), opcionesDemoPequenia()))
        return 1;
    gCarpeta = dir.path();
    gDll.gEsAdmin = true;
    // The same text the bare road uses as USUARIO.
    IdentidadEquipo = QStringLiteral("BENCH|PC");
    CantidadDecimales = QStringLiteral("2");

    // The receipt 0009-00000001-X of the first customer: 500 invoices, 500 cash lines.
    QString lote = QStringLiteral("BEGIN;");
    for (int i = 1; i <= kComprobantes; ++i) {
        // 0009, then i zero-padded to eight digits, then A: i = 7 gives 000900000007A.
        const QString factura = QStringLiteral("0009%1A").arg(i, 8, 10, QLatin1Char('0'));
        // Each invoice amounts to 100 + i (107 for i = 7) and belongs to the lowest MA_CUENTAS
        // code with TipoVista 'CL'.
        lote += QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FC', '%1', "
                               "(SELECT MIN(CODIGO) FROM MA_CUENTAS WHERE TipoVista = 'CL'), '2025-01-01', %2);")
                    .arg(factura)
                    .arg(100 + i);
        // mid(4, 8) takes the eight digits after 0009, so 000900000007A gives 00000007. The
        // applied amount is 50 + i.
        lote += QStringLiteral("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, "
                               "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('CB', "
                               "'000900000001X', 'CB', '000900000001X', (SELECT MIN(CODIGO) FROM MA_CUENTAS WHERE TipoVista = "
                               "'CL'), 'FC', '%1', '0009', '%2', 'A', %3);")
                    .arg(factura, factura.mid(4, 8))
                    .arg(50 + i);
        // Every entry line goes to account 1001 with sequence i. %2 appears twice, so DEBE and
        // IMPORTE both get 50 + i.
        lote += QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], "
                               "MES_OPERATIVO, FECHA, DEBE, IMPORTE, [Debe-Haber], MONEDA, COTIZACION) VALUES ('1001', %1, 'CB', "
                               "'0009', '00000001', 'X', 1, 1, '2025-01-01', %2, %2, 'D', 1, 1);")
                    .arg(i)
                    .arg(50 + i);
    }
    lote += QStringLiteral("COMMIT;");
    // A failed load exits with 1 before any benchmark starts.
    if (!gDll.gCnn().Execute(lote)) {
        std::fprintf(stderr, "No se pudo cargar el recibo de prueba\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
