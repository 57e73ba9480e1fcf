// The print rows of a voucher of 1,000 supply lines beside the bare INSERT of the same number of
// rows through the database object, one statement per row as the generation writes them: each
// committing on its own, and all in one transaction as the generation commits them; and beside
// the same reads and writes that the generation runs per row (the setting, the article, the
// row with all its columns) and per voucher (the voucher, its supply lines, the earlier rows),
// sent bare through the database object in one transaction.

#include "bench/BaseDemo.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "printing/FilasComprobante.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Used for the seeded supply lines, the bare inserts and the reported row count, so all four roads
// work on the same 1,000 rows.
constexpr int kLineas = 1000;

void insertarFilas()
{
    // Clears the table first so every call writes exactly kLineas rows instead of piling them up
    // across iterations.
    gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM AUX_MV_CPTE"));
    // One statement per row. QString::arg with one value replaces every %1, so row 7 gets COLUMNA1
    // 'A7' and COLUMNA2 'Artículo 7'.
    for (int i = 0; i < kLineas; ++i)
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, "
                                               "COLUMNA1, COLUMNA2, COLUMNA5) VALUES ('PC|bench', 'FC', '000100009999A', 0, "
                                               "'IN', 'A%1', 'Artículo %1', '10,00')")
                                    .arg(i));
}

// What the generation reads and writes for the supply lines, without the rules between them.
void mismasSentencias()
{
    // The key is read once per call and reused for the delete and for every insert.
    const QString clave = ClaveEstacionImpresion();
    gDll.EjecutaConsultaSQL(QStringLiteral("DELETE Aux_MV_Cpte where USUARIO = '%1' ").arg(clave.trimmed()));
    ado::Recordset comprobante;
    // The header and supply-line reads run once per call, before the per-line loop.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE  WHERE TC = 'FC' AND (IDCOMPROBANTE >= '000100009999A' "
                                       "AND IDCOMPLEMENTO >= 0) "),
                        comprobante, nullptr, 0, 1, -1, true);
    ado::Recordset insumos;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS  WHERE TC = 'FC' AND IDCOMPROBANTE = '000100009999A' "
                                       "AND IDCOMPLEMENTO = 0 ORDER BY ID"),
                        insumos, nullptr, 0, 1, -1, true);
    // One pass per supply line. With the 1,000 lines seeded by main, that is 1,000 configuration
    // reads, 1,000 article reads and 1,000 inserts.
    for (; !insumos.Eof(); insumos.MoveNext()) {
        const QString articulo = insumos.Fields()["IdArticulo"].Value().toString();
        ado::Recordset configuracion;
        gDll.AbrirRecordset(QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = "
                                           "'RobaIvaProforma'"),
                            configuracion, nullptr, 0, 1, -1, true);
        ado::Recordset articulos;
        // The supply line's id is compared against the trimmed idarticulo, so 'A12' also matches a
        // stored value with surrounding spaces.
        gDll.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE "
                                           "LTRIM(RTRIM(idarticulo)) ='%1' ")
                                .arg(articulo),
                            articulos, nullptr, 0, 1, -1, true);
        // The multi-argument arg fills %1, %2 and %3 in one pass, so text inside a description is
        // never substituted again. %2 appears twice, giving the article id to Columna1 and
        // IDARTICULO, and %3 goes to Columna2 and Columna16.
        gDll.EjecutaConsultaSQL(
            QStringLiteral("INSERT INTO AUX_MV_CPTE (Usuario,TC,IdComprobante,IdComplemento,Tipo,Columna1,Columna2,Columna3,"
                           "Columna4,Columna5,Columna6,Columna7,Columna8,Columna9,Columna10,Columna11,Columna12,Columna13,"
                           "Columna14,Columna15,CANTIDAD_ORIGEN,IDARTICULO,COLUMNA17,Columna16,PiedePagina) VALUES ('%1','FC',"
                           "'000100009999A',0,'IN','%2','%3','UN','1','10,00','10,00','10,00','','','','','0','','','',"
                           "NULL,'%2',21,'%3','')")
                .arg(clave, articulo, insumos.Fields()["Descripcion"].Value().toString()));
    }
}

void GeneraAuxiliarComprobantesMilInsumos(benchmark::State &state)
{
    for (auto _ : state) {
        QString tc = QStringLiteral("FC");
        // Joined together, "0001", "00009999" and "A" give 000100009999A, the voucher key that
        // main seeds with its 1,000 supply lines.
        GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00009999"), QStringLiteral("A"),
                                   QStringLiteral("0"), 3, QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString());
    }
    // A plain counter, not averaged: it states the rows written per iteration, which is always
    // kLineas.
    state.counters["filas"] = double(kLineas);
}

void InsertsDesnudos(benchmark::State &state)
{
    for (auto _ : state) {
        insertarFilas();
    }
    state.counters["filas"] = double(kLineas);
}

void InsertsDesnudosEnUnaTransaccion(benchmark::State &state)
{
    for (auto _ : state) {
        // The same insertarFilas wrapped in one transaction, so the delete and all 1,000 inserts
        // commit together.
        gDll.gCnn().BeginTrans();
        insertarFilas();
        gDll.gCnn().CommitTrans();
    }
    state.counters["filas"] = double(kLineas);
}

void MismasSentenciasEnUnaTransaccion(benchmark::State &state)
{
    for (auto _ : state) {
        // The whole per-line sequence of reads and writes is committed once per iteration.
        gDll.gCnn().BeginTrans();
        mismasSentencias();
        gDll.gCnn().CommitTrans();
    }
    state.counters["filas"] = double(kLineas);
}

// MinTime(2.0) makes each road keep iterating until at least two seconds have been measured.
BENCHMARK(GeneraAuxiliarComprobantesMilInsumos)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(InsertsDesnudos)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(InsertsDesnudosEnUnaTransaccion)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(MismasSentenciasEnUnaTransaccion)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The key file path lies inside the temporary directory and is set before the demo base is
    // opened.
    qputenv("VALDRIX_KEYFILE", QFile::encodeName(dir.filePath(QStringLiteral("credenciales.key"))));
    demo::Opciones opciones;
    opciones.chequesRecibidos = 0;
    opciones.chequesPropios = 0;
    if (!dir.isValid() || !abrirBaseDemo(dir.path(), opciones))
        return 1;
    // Set before the seed statements below run.
    gDll.gEsAdmin = true;
    // One voucher header with key 000100009999A, which both the generation and mismasSentencias
    // select.
    gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, MONEDA) VALUES "
                                           "('FC', '000100009999A', '1001', '2025-01-01', 12345.67, '1')"));
    // Seeds lines A0 to A999, each with quantity 1 and amount 10. The generation and
    // mismasSentencias read these back.
    for (int i = 0; i < kLineas; ++i)
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, "
                                               "IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES "
                                               "('FC', '000100009999A', 'A%1', 'Artículo %1', 'UN', 1, 10, 10, 21, 10)")
                                    .arg(i));
    // Benchmarks start only after the voucher and its lines are in place.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
