// A 10,000-row report to PDF through the paginator, beside the same rows drawn as bare text
// lines on QPdfWriter pages: the cost of the layout over plain drawing. Then the layout alone of
// what once grew faster than its length: one long word wrapped in a column too narrow for a
// letter beside as many characters in ordinary words, and a long run of group captions beside as
// many detail lines, each at two lengths, so doubling the length shows doubling the time. Last,
// the number test over a cell of blanks or line breaks, doubled four times, and the same cells
// wrapped or cut, laid out and drawn to PDF, and saved and opened again.
#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"
#include "platform/report/TipoValor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

report::Documento documento(int filas)
{
    report::Documento d;
    d.nombre = QStringLiteral("RP_CHEQUESRECIBIDOS");
    d.titulo = QStringLiteral("Cheques recibidos");
    d.encabezado = {QStringLiteral("Empresa de prueba S.A."), QStringLiteral("Fechas: 01/01/2024 a 31/12/2024")};
    d.pie = {QStringLiteral("Página {Pagina} de {Paginas}")};
    d.columnas = {{QStringLiteral("Número"), 30, report::Alineacion::Izquierda},
                  {QStringLiteral("Fecha"), 22, report::Alineacion::Centro},
                  {QStringLiteral("Librador"), 70, report::Alineacion::Izquierda},
                  {QStringLiteral("Banco"), 30, report::Alineacion::Izquierda},
                  {QStringLiteral("Importe"), 28, report::Alineacion::Derecha}};
    for (int i = 0; i < filas; ++i) {
        if (i % 500 == 0)
            d.bandas.push_back({report::TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("Cuenta %1").arg(1100 + i / 500)}, {}});
        d.bandas.push_back({report::TipoBanda::Detalle, 1,
                            {QStringLiteral("0001-%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("05/03/2024"),
                             QStringLiteral("Librador número %1 S.R.L.").arg(i), QStringLiteral("Banco Nación"),
                             QStringLiteral("%1,50").arg(1000 + i)},
                            {}});
        if (i % 500 == 499)
            d.bandas.push_back({report::TipoBanda::PieGrupo, 0, {QStringLiteral("Total cuenta"), {}, {}, {}, QStringLiteral("999.999,00")}, {}});
    }
    d.bandas.push_back({report::TipoBanda::TotalReporte, 0, {QStringLiteral("Total general"), {}, {}, {}, QStringLiteral("9.999.999,00")}, {}});
    return d;
}

void BM_ReporteAPdf(benchmark::State &state)
{
    const report::Documento d = documento(int(state.range(0)));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("reporte.pdf"));
    for (auto _ : state) {
        QString error;
        if (!report::escribirPdf(d, ruta, error))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReporteAPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LineasSimplesAPdf(benchmark::State &state)
{
    const report::Documento d = documento(int(state.range(0)));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("lineas.pdf"));
    for (auto _ : state) {
        QPdfWriter pdf(ruta);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&pdf);
        p.setFont(QFont(QStringLiteral("Sans Serif"), 9));
        const double linea = pdf.logicalDpiY() * 4.5 / 25.4;
        const int porPagina = int(pdf.height() / linea);
        int enPagina = 0;
        for (const report::Banda &b : d.bandas) {
            if (enPagina == porPagina) {
                pdf.newPage();
                enPagina = 0;
            }
            p.drawText(QPointF(0, (enPagina + 1) * linea), b.celdas.join(QStringLiteral("   ")));
            ++enPagina;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LineasSimplesAPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

// One wrapped cell of `largo` characters: a single word, or words of six letters.
report::Documento textoAjustado(int largo, bool palabras)
{
    report::Documento d;
    d.columnas = {{QStringLiteral("Texto"), palabras ? 40.0 : 0.0, report::Alineacion::Izquierda, true}};
    QString t(largo, u'W');
    for (int i = 6; palabras && i < largo; i += 7)
        t[i] = u' ';
    d.bandas.push_back({report::TipoBanda::Detalle, 0, {t}, {}});
    return d;
}

void disenar(benchmark::State &state, const report::Documento &d)
{
    for (auto _ : state) {
        const report::Paginador paginador(d);
        benchmark::DoNotOptimize(paginador.paginas());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DisenioPalabraLarga(benchmark::State &state)
{
    disenar(state, textoAjustado(int(state.range(0)), false));
}
BENCHMARK(DisenioPalabraLarga)->Arg(3200)->Arg(6400)->Unit(benchmark::kMillisecond);

void DisenioPalabrasComunes(benchmark::State &state)
{
    disenar(state, textoAjustado(int(state.range(0)), true));
}
BENCHMARK(DisenioPalabrasComunes)->Arg(3200)->Arg(6400)->Unit(benchmark::kMillisecond);

// `n` empty group captions before one row, or `n` rows.
report::Documento corrida(int n, report::TipoBanda tipo)
{
    report::Documento d;
    d.columnas = {{QStringLiteral("Texto"), 30, report::Alineacion::Izquierda, true}};
    for (int i = 0; i < n; ++i)
        d.bandas.push_back({tipo, 0, {tipo == report::TipoBanda::Detalle ? QStringLiteral("fila") : QString()}, {}});
    d.bandas.push_back({report::TipoBanda::Detalle, 0, {QStringLiteral("fila")}, {}});
    return d;
}

void DisenioCorridaDeRotulos(benchmark::State &state)
{
    disenar(state, corrida(int(state.range(0)), report::TipoBanda::EncabezadoGrupo));
}
BENCHMARK(DisenioCorridaDeRotulos)->Arg(150000)->Arg(300000)->Unit(benchmark::kMillisecond);

void DisenioFilas(benchmark::State &state)
{
    disenar(state, corrida(int(state.range(0)), report::TipoBanda::Detalle));
}
BENCHMARK(DisenioFilas)->Arg(150000)->Arg(300000)->Unit(benchmark::kMillisecond);

// A run of `n` blanks or line breaks and then a letter: the worst text for a backtracking pattern.
void NumeroEntreBlancos(benchmark::State &state, QChar blanco)
{
    const QString t = QString(int(state.range(0)), blanco) + u'x';
    for (auto _ : state)
        benchmark::DoNotOptimize(report::textoNumerico(t));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void corridasDoblando(benchmark::internal::Benchmark *b)
{
    for (int n = 16000; n <= 256000; n *= 2)
        b->Arg(n);
}
BENCHMARK_CAPTURE(NumeroEntreBlancos, blancos, QChar(u' '))->Apply(corridasDoblando);
BENCHMARK_CAPTURE(NumeroEntreBlancos, saltos, QChar(u'\n'))->Apply(corridasDoblando);

// A cell of `n` blanks or line breaks and then a letter, in a column that wraps or cuts it.
report::Documento celdaCorrida(int n, QChar blanco, bool ajustar)
{
    report::Documento d;
    d.columnas = {{QStringLiteral("Texto"), 60, report::Alineacion::Izquierda, ajustar}};
    d.bandas.push_back({report::TipoBanda::Detalle, 0, {QString(n, blanco) + u'x'}, {}});
    return d;
}

// The same runs in a cell, wrapped or cut, laid out and drawn to a PDF file: every step they take,
// the number test, wrapping, breaking the band over pages and drawing, grows with the run.
void DibujoCorrida(benchmark::State &state, QChar blanco, bool ajustar)
{
    const report::Documento d = celdaCorrida(int(state.range(0)), blanco, ajustar);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("corrida.pdf"));
    for (auto _ : state) {
        QString error;
        if (!report::escribirPdf(d, ruta, error))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(DibujoCorrida, blancos_corta, QChar(u' '), false)->Apply(corridasDoblando)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DibujoCorrida, blancos_ajusta, QChar(u' '), true)->Apply(corridasDoblando)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DibujoCorrida, saltos_corta, QChar(u'\n'), false)->Apply(corridasDoblando)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DibujoCorrida, saltos_ajusta, QChar(u'\n'), true)->Apply(corridasDoblando)->Unit(benchmark::kMillisecond);

// The same cells saved as a report and opened again: reading and the check of its work. A wrapped
// cell of line breaks is too large for the program to save, so it has no row here.
void AbrirCorrida(benchmark::State &state, QChar blanco, bool ajustar)
{
    const report::Documento d = celdaCorrida(int(state.range(0)), blanco, ajustar);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("corrida.rpt"));
    QString error;
    if (!report::guardarReporte(d, ruta, error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        report::Documento leido;
        benchmark::DoNotOptimize(report::abrirReporteGuardado(ruta, leido, error));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(AbrirCorrida, blancos_corta, QChar(u' '), false)->Apply(corridasDoblando)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbrirCorrida, blancos_ajusta, QChar(u' '), true)->Apply(corridasDoblando)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbrirCorrida, saltos_corta, QChar(u'\n'), false)->Apply(corridasDoblando)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
