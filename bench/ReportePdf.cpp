// A 10,000-row report to PDF through the paginator, beside the same rows drawn as bare text
// lines on QPdfWriter pages: the cost of the layout over plain drawing.
#include "platform/report/Salidas.h"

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
