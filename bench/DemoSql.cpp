// Generation of the demo company: 100,000 received cheques must take seconds.
#include "sql/DemoData.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void GeneraBaseDemo(benchmark::State &state)
{
    QTemporaryDir claves;
    // The key file sits in a directory that lasts for the whole function, outside the timed loop.
    qputenv("VALDRIX_KEYFILE", QFile::encodeName(claves.filePath(QStringLiteral("credenciales.key"))));
    demo::Opciones op;
    op.chequesRecibidos = int(state.range(0));
    // A quarter of the received count: Arg(2000) gives 500 own cheques, and Arg(100000) gives
    // 25,000.
    op.chequesPropios = op.chequesRecibidos / 4;
    for (auto _ : state) {
        // A fresh directory each iteration, so every generation starts in an empty folder.
        QTemporaryDir dir;
        QString error;
        if (!demo::crearBaseDemo(dir.path(), QStringLiteral("DEMO"), op, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    // Items are cheques of both kinds, so Arg(2000) counts 2,500 per iteration.
    state.SetItemsProcessed(state.iterations() * (op.chequesRecibidos + op.chequesPropios));
}
BENCHMARK(GeneraBaseDemo)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
