// Finding a scanned barcode among 100,000 articles: the article search beside the same two
// statements it runs (id, then barcode) opened bare through platform/ado (goal: at most 1.5 times).

#include "BaseDemo.h"
#include "articles/data/ExisteArticulo.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"


#include <benchmark/benchmark.h>

namespace {

const QString kEscaneado = QStringLiteral("7790000054321");

void BuscarArticulo(benchmark::State &state)
{
    for (auto _ : state) {
        // A fresh copy each iteration, so every call starts from the scanned value whatever the
        // previous call did with it.
        QString codigo = kEscaneado;
        // All outputs are declared inside the loop, so no result of one call carries into the
        // next.
        std::unique_ptr<ado::Recordset> rs;
        bool directa = false;
        QString descripcion, unidad, lote;
        double cantidad = 0;
        vb::Importe importe;
        qint16 aviso = 0;
        const bool hallado = ExisteArticulo(codigo, rs, true, directa, descripcion, QString(), unidad, QString(),
                                            cantidad, importe, lote, QString(), aviso);
        // A missing article marks the run as failed rather than timing a miss.
        if (!hallado)
            state.SkipWithError("no se encontró el artículo");
        benchmark::DoNotOptimize(descripcion);
    }
}

void SentenciasDesnudas(benchmark::State &state)
{
    // Left-pads the 13-character code with 12 spaces to a width of 25 before it goes into both
    // statements.
    const QString fijo = kEscaneado.rightJustified(25);
    const QString sentencias[] = {
        QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(fijo),
        QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  '%1'").arg(fijo),
    };
    for (auto _ : state) {
        // Both statements run on every iteration, id first and then barcode, even when the first
        // already found a row.
        for (const QString &sql : sentencias) {
            ado::Recordset rs;
            rs.Open(sql, gDll.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
            // Reads Descripcion only when a row came back, so an empty result costs only the open.
            if (!rs.Eof())
                benchmark::DoNotOptimize(rs.Fields()["Descripcion"].Value());
        }
    }
}

BENCHMARK(BuscarArticulo)->Unit(benchmark::kMicrosecond);
BENCHMARK(SentenciasDesnudas)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return correrConArticulos(argc, argv);
}
