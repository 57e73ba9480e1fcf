// The code search box's list search over the customers of a demo company of 100,000 customers,
// beside its bare statement read through the ADO layer. Both read every value of every row.

#include "bench/BaseDemo.h"
#include "codesearch/BusquedaCodigo.h"
#include "codesearch/SentenciasBusqueda.h"
#include "core/db/DialectoSQLite.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "sql/DemoData.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kClientes = 100000;
// The same text is given to the box and to SentenciaBusqueda in main, so both benchmarks run the
// same search.
const QString kBuscado = QStringLiteral("ferret mol");

// Pointers to objects on main's stack, set before the benchmarks start and valid until main
// returns.
BusquedaCodigo *gCaja = nullptr;
ado::Connection *gConexion = nullptr;
QString gSentencia;

// Each iteration sets the search text and runs the box's own search; the rows are counted from the
// list it fills and averaged per iteration.
void BusquedaDeLaCaja(benchmark::State &state)
{
    qint64 filas = 0;
    for (auto _ : state) {
        gCaja->Buscar = kBuscado;
        gCaja->Busqueda();
        filas += gCaja->LstBusqueda()->count();
    }
    state.counters["filas"] = benchmark::Counter(double(filas), benchmark::Counter::kAvgIterations);
}

// Runs the statement the box builds on a separate connection, reading every value of every row
// through leerTodasLasFilas.
void SentenciaDesnuda(benchmark::State &state)
{
    qint64 filas = 0;
    for (auto _ : state) {
        ado::Recordset rs;
        rs.Open(gSentencia, *gConexion);
        filas += leerTodasLasFilas(rs);
    }
    state.counters["filas"] = benchmark::Counter(double(filas), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BusquedaDeLaCaja)->Unit(benchmark::kMillisecond);
BENCHMARK(SentenciaDesnuda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    plataformaSinPantalla();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const demo::Opciones opciones = opcionesDemoClientes(kClientes);
    // Besides creating the database, abrirBaseDemo opens gDll's main connection on it.
    if (!dir.isValid() || !abrirBaseDemo(dir.path(), opciones))
        return 1;
    const QString cadena = QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:") + dir.path()
        + QStringLiteral(";Database=") + QString::fromLatin1(demo::kBaseDemo) + u';';

    BusquedaCodigo caja;
    caja.setConnString(cadena);
    caja.AbrirConexion();
    QString tabla = QStringLiteral("VT_CLIENTES");
    // Both checks must pass before timing, or the box benchmark would time a search that cannot
    // run.
    if (!caja.Conectado() || !caja.BusquedaDisponible(tabla)) {
        std::fprintf(stderr, "La caja de búsqueda no se pudo preparar\n");
        return 1;
    }
    ado::Connection cnn;
    if (!cnn.Open(cadena)) {
        std::fprintf(stderr, "No se pudo abrir la base de demostración\n");
        return 1;
    }
    gCaja = &caja;
    gConexion = &cnn;
    gSentencia = DialectoSQLite(SentenciaBusqueda(caja.Tabla(), caja.CampoCodigo(), caja.CampoDescripcion(),
                                                  caja.FiltroAdicional(), QString(), kBuscado));
    std::fprintf(stderr, "%s\n", qPrintable(gSentencia));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
