// The print rows of a voucher of 1,000 supply lines beside the bare INSERT of the same number of
// rows through the database object, one statement per row as the generation writes them: each
// committing on its own, and all in one transaction as the generation commits them.

#include "bench/BaseDemo.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "printing/FilasComprobante.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 1000;

void insertarFilas()
{
    gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM AUX_MV_CPTE"));
    for (int i = 0; i < kLineas; ++i)
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, "
                                               "COLUMNA1, COLUMNA2, COLUMNA5) VALUES ('PC|bench', 'FC', '000100009999A', 0, "
                                               "'IN', 'A%1', 'Artículo %1', '10,00')")
                                    .arg(i));
}

void GeneraAuxiliarComprobantesMilInsumos(benchmark::State &state)
{
    for (auto _ : state) {
        QString tc = QStringLiteral("FC");
        GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00009999"), QStringLiteral("A"),
                                   QStringLiteral("0"), 3, QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString());
    }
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
        gDll.gCnn().BeginTrans();
        insertarFilas();
        gDll.gCnn().CommitTrans();
    }
    state.counters["filas"] = double(kLineas);
}

BENCHMARK(GeneraAuxiliarComprobantesMilInsumos)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(InsertsDesnudos)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(InsertsDesnudosEnUnaTransaccion)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("VALDRIX_KEYFILE", QFile::encodeName(dir.filePath(QStringLiteral("credenciales.key"))));
    demo::Opciones opciones;
    opciones.chequesRecibidos = 0;
    opciones.chequesPropios = 0;
    if (!dir.isValid() || !abrirBaseDemo(dir.path(), opciones))
        return 1;
    gDll.gEsAdmin = true;
    gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, MONEDA) VALUES "
                                           "('FC', '000100009999A', '1001', '2025-01-01', 12345.67, '1')"));
    for (int i = 0; i < kLineas; ++i)
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, "
                                               "IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES "
                                               "('FC', '000100009999A', 'A%1', 'Artículo %1', 'UN', 1, 10, 10, 21, 10)")
                                    .arg(i));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
