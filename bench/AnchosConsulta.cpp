// Reading the column widths file when one of its lines is damaged: 1.8 MB in a single line,
// in the shapes a broken write or a stray file leaves. The reader must stay linear.

#include "lookup/AnchosConsulta.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir *gDir = nullptr;

// One damaged line of `largo` bytes built from the repeated piece, then a good line.
void escribirArchivo(const QByteArray &inicio, const QByteArray &pieza, qsizetype largo)
{
    QByteArray linea = inicio;
    while (linea.size() < largo)
        linea += pieza;
    QFile f(gDir->filePath(QStringLiteral("CONSULTASLEN.KQX")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(linea + "\r\n\"VT_CLIENTES\",\"1500|900|\"\r\n");
}

void leer(benchmark::State &state, const QByteArray &inicio, const QByteArray &pieza)
{
    escribirArchivo(inicio, pieza, state.range(0));
    for (auto _ : state) {
        qsizetype anchos = 0;
        for (const QString &texto : LeerAnchosConsulta(QStringLiteral("T")))
            anchos += anchosDeTexto(texto).size();
        benchmark::DoNotOptimize(anchos);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void MuchosAnchos(benchmark::State &state) { leer(state, "\"T\",\"", "1|"); }
void MuchasComas(benchmark::State &state) { leer(state, "\"T\",", ","); }
void MuchasComillas(benchmark::State &state) { leer(state, "\"T\",", "\""); }
void ComillasYComas(benchmark::State &state) { leer(state, "\"T\",", "\",\""); }
void SinCerrar(benchmark::State &state) { leer(state, "\"T", "x"); }

BENCHMARK(MuchosAnchos)->RangeMultiplier(4)->Range(1 << 14, 1800000)->Unit(benchmark::kMillisecond);
BENCHMARK(MuchasComas)->RangeMultiplier(4)->Range(1 << 14, 1800000)->Unit(benchmark::kMillisecond);
BENCHMARK(MuchasComillas)->RangeMultiplier(4)->Range(1 << 14, 1800000)->Unit(benchmark::kMillisecond);
BENCHMARK(ComillasYComas)->RangeMultiplier(4)->Range(1 << 14, 1800000)->Unit(benchmark::kMillisecond);
BENCHMARK(SinCerrar)->RangeMultiplier(4)->Range(1 << 14, 1800000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "No se pudo crear la carpeta temporal\n");
        return 1;
    }
    gDir = &dir;
    qputenv("VALDRIX_APPDIR", dir.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
