// Loading the list lookup window with the customers' lookup of a demo company of 100,000 customers
// (the row limit of the lookups applies), beside the same statement read through the bare
// database object. Both read every value of every row.

#include "bench/BaseDemo.h"
#include "core/db/ModuloCompartido.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "sql/DemoData.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Size of the demo company that main builds. The list window may end up holding fewer rows than
// this because of the lookups' row limit.
constexpr int kClientes = 100000;
// Filled once by main before any benchmark runs and only read afterwards, so both roads run the
// identical statement.
QString gSentencia;

void VentanaDeConsulta(benchmark::State &state)
{
    qint64 filas = 0;
    for (auto _ : state) {
        // The window is built and destroyed inside the loop, so its construction, loading and
        // teardown are all timed.
        Lib_FrmCons3 ventana;
        ventana.Sql = gSentencia;
        ventana.Form_Load();
        // Adds the rows the list actually holds after loading. This reflects any row limit rather
        // than kClientes.
        filas += ventana.lista()->topLevelItemCount();
    }
    // kAvgIterations divides the summed count by the number of iterations, so the counter reports
    // rows per run. For example, 3 runs of 5,000 rows sum to 15,000 and report 5,000.
    state.counters["filas"] = benchmark::Counter(double(filas), benchmark::Counter::kAvgIterations);
}

void ObjetoDeBaseDesnudo(benchmark::State &state)
{
    qint64 filas = 0;
    for (auto _ : state) {
        ado::Recordset rs;
        gDll.AbrirRecordset(gSentencia, rs, nullptr, 0, 1, -1, true);
        filas += leerTodasLasFilas(rs);
        // The recordset is opened and closed inside the loop, so each iteration pays for its own
        // open and release.
        gDll.CierraRecordset(rs);
    }
    state.counters["filas"] = benchmark::Counter(double(filas), benchmark::Counter::kAvgIterations);
}

BENCHMARK(VentanaDeConsulta)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjetoDeBaseDesnudo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    plataformaSinPantalla();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const demo::Opciones opciones = opcionesDemoClientes(kClientes);
    // Points the application folder at the temporary directory. This is set before the demo
    // database is opened, and the mask file path below comes from the same folder.
    qputenv("VALDRIX_APPDIR", dir.path().toUtf8());
    if (!dir.isValid() || !abrirBaseDemo(dir.path(), opciones))
        return 1;
    Lib_ClsCons3 &consulta = gConsulta();
    // Both mask settings are assigned before GeneraMascarasConsultas runs and before the statement
    // is assembled.
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = dir.path() + QStringLiteral("/consultas.kqx");
    GeneraMascarasConsultas();
    QString sql = QStringLiteral("VT_CLIENTES");
    QString campoBusqueda;
    QString where;
    // sql goes in holding the lookup's name and is read back after the call as the statement both
    // benchmarks execute.
    consulta.ArmarSentenciaConsulta(sql, campoBusqueda, where, QString());
    gSentencia = sql;
    // Prints the assembled statement so each run's output records exactly what was measured.
    std::fprintf(stderr, "%s\n", qPrintable(gSentencia));

    // Benchmark flags are parsed only after setup, so a failed setup exits with 1 before any
    // benchmark starts.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
