// Reading a 20 MB reply of the product services: the suite's lenient reader beside Qt's own
// reader on the same bytes, from text and from bytes (goal: at most 1.5 times Qt's time).

#include "articles/data/JSON.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

// A product reply repeated until it passes 20 MB: texts, numbers, Booleans, nulls, nesting.
const QByteArray &respuesta()
{
    static const QByteArray bytes = [] {
        QByteArray r = "{\"data\":{\"items\":[";
        int i = 0;
        while (r.size() < 20 * 1024 * 1024) {
            if (i > 0)
                r += ',';
            r += "{\"ean\":\"84" + QByteArray::number(1000000000 + i) +
                 "\",\"description\":\"Aceite de oliva virgen extra \\u00e9 botella 1 L\","
                 "\"descriptionBrand\":\"Marca\",\"imageName\":null,\"prices\":[{\"priceDate\":"
                 "\"2026-12-01T00:00:00\",\"commerce\":\"Comercio\",\"currentPrice\":" +
                 QByteArray::number(i % 1000) + ".95,\"isAvailable\":true,\"availableQuantity\":" +
                 QByteArray::number(i % 97) + ",\"url\":\"https://example.com/p/" + QByteArray::number(i) +
                 "\"}]}";
            ++i;
        }
        r += "]}}";
        return r;
    }();
    return bytes;
}

// The first tree of a process pays for touching its memory: every road builds one untimed first,
// so that the order in which they run does not decide their times.
void BM_ParseJSON(benchmark::State &state)
{
    const QString texto = QString::fromUtf8(respuesta());
    benchmark::DoNotOptimize(articles::ParseJSON(texto).aObjeto());
    for (auto _ : state) {
        const articles::ValorJSON v = articles::ParseJSON(texto);
        benchmark::DoNotOptimize(v.aObjeto());
    }
    state.SetBytesProcessed(state.iterations() * respuesta().size());
}

// The reply as it arrives: bytes decoded to text first.
void BM_ParseJSONDesdeBytes(benchmark::State &state)
{
    benchmark::DoNotOptimize(articles::ParseJSON(QString::fromUtf8(respuesta())).aObjeto());
    for (auto _ : state) {
        const articles::ValorJSON v = articles::ParseJSON(QString::fromUtf8(respuesta()));
        benchmark::DoNotOptimize(v.aObjeto());
    }
    state.SetBytesProcessed(state.iterations() * respuesta().size());
}

void BM_QJsonDocument(benchmark::State &state)
{
    benchmark::DoNotOptimize(QJsonDocument::fromJson(respuesta()).isObject());
    for (auto _ : state) {
        const QJsonDocument d = QJsonDocument::fromJson(respuesta());
        benchmark::DoNotOptimize(d.isObject());
    }
    state.SetBytesProcessed(state.iterations() * respuesta().size());
}

} // namespace

BENCHMARK(BM_ParseJSON)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJSONDesdeBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocument)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
