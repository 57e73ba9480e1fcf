// The received-cheques report of a demo company run to a finished report and to PDF, beside
// the same rows read by a bare QSqlQuery and drawn as plain text lines on QPdfWriter pages.
// The last benchmark runs the report over 100,000 cheques and reports the peak memory.

#include "platform/ado/Connection.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/maker/Reporte.h"
#include "platform/report/Salidas.h"
#include "bench/BaseDesnuda.h"
#include "sql/DemoData.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

// Set by main before any benchmark runs: the two folders holding demo bases with 10,000 and
// 100,000 received cheques, which every benchmark here reads.
QString gCarpeta10k;
QString gCarpeta100k;
// PDF path inside the 10,000-cheque folder; each PDF run overwrites the same file.
QString gSalida;

// Keeps the connection and the report together so the report's connection callback can hand out
// the member cn.
struct Corrida {
    ado::Connection cn;
    maker::Reporte reporte;

    bool abrir(const QString &carpeta)
    {
        // The lambda captures this, so a Corrida must stay in place after abrir; a copy or move
        // would leave the report pointing at the old cn.
        reporte.setConexion([this] { return &cn; });
        reporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
        // Open returns false when the sqlite folder or base named in the connection string cannot
        // be opened, and the caller then skips the benchmark.
        return cn.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:%1;Initial Catalog=%2;")
                           .arg(carpeta, QString::fromLatin1(demo::kBaseDemo)));
    }
};

// Counts only Detalle bands, leaving out group captions, group footers and the report total, so
// the count is the number of cheque rows.
qint64 filasDetalle(const report::Documento &doc)
{
    qint64 n = 0;
    for (const report::Banda &b : doc.bandas)
        n += b.tipo == report::TipoBanda::Detalle ? 1 : 0;
    return n;
}

double picoRssMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MB. It is the peak of the
    // whole process since start, including building both demo bases in main.
    return double(uso.ru_maxrss) / 1024.0;
}

// Each iteration regenerates the report, sorted ascending by Vencimiento and filtered to one
// company. When pdf is set it also writes the PDF, so the PDF cost is RecibidosAPdf minus
// RecibidosADocumento. Any failure skips and returns before the counters are set.
void reporteRecibidos(benchmark::State &state, const QString &carpeta, bool pdf)
{
    Corrida c;
    if (!c.abrir(carpeta)) {
        state.SkipWithError("no se pudo abrir la base de demostración");
        return;
    }
    qint64 filas = 0;
    for (auto _ : state) {
        if (!c.reporte.Generar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QStringLiteral("+{V_CHEQUESRECIBIDOS.Vencimiento}")},
                               QString(), {QStringLiteral("Empresa = 'Demostración'")})) {
            state.SkipWithError(qPrintable(c.reporte.UltimoError()));
            return;
        }
        // Overwritten on every iteration; the counter keeps the count from the last run.
        filas = filasDetalle(c.reporte.Documento());
        QString error;
        if (pdf && !report::escribirPdf(c.reporte.Documento(), gSalida, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["filas"] = double(filas);
    state.counters["pico_rss_MB"] = picoRssMb();
}

void RecibidosADocumento(benchmark::State &state)
{
    reporteRecibidos(state, gCarpeta10k, false);
}

void RecibidosAPdf(benchmark::State &state)
{
    reporteRecibidos(state, gCarpeta10k, true);
}

// The floor: the same rows in the same order, each drawn as one line of plain text.
void QSqlQueryAQPdfWriter(benchmark::State &state)
{
    {
        // db lives in its own block so it is destroyed before the connection named "desnudo" is
        // removed below. Qt warns when a connection is removed while a handle to it is still
        // alive.
        QSqlDatabase db;
        if (!abrirBaseDesnuda(db, gCarpeta10k)) {
            state.SkipWithError("no se pudo abrir la base de demostración");
            return;
        }
        qint64 filas = 0;
        for (auto _ : state) {
            QPdfWriter pdf(gSalida);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageOrientation(QPageLayout::Landscape);
            QPainter p(&pdf);
            // drawText(x, y) puts the baseline at y, so the first line starts one line height
            // down. limite leaves one line of room at the page bottom before a new page is needed.
            const int alto = p.fontMetrics().height();
            const int limite = pdf.height() - alto;
            int y = alto;
            QSqlQuery q(db);
            // Forward-only lets the driver drop rows already read instead of caching them.
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT FECHA, VENCIMIENTO, BANCO, NROCOMPROBANTEBANCARIO, DETALLE, ESTADO, CUENTADESTINO, "
                                  "IMPORTE FROM V_CHEQUESRECIBIDOS ORDER BY CUENTAORIGEN, VENCIMIENTO"));
            filas = 0;
            while (q.next()) {
                QStringList celdas;
                // Eight values, one for each column in the SELECT below.
                for (int i = 0; i < 8; ++i)
                    celdas.append(q.value(i).toString());
                if (y > limite) {
                    pdf.newPage();
                    y = alto;
                }
                p.drawText(0, y, celdas.join(QLatin1String("  ")));
                y += alto;
                ++filas;
            }
        }
        state.counters["filas"] = double(filas);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desnudo"));
}

void Recibidos100milAPdf(benchmark::State &state)
{
    reporteRecibidos(state, gCarpeta100k, true);
}

BENCHMARK(RecibidosADocumento)->Unit(benchmark::kMillisecond);
BENCHMARK(RecibidosAPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(QSqlQueryAQPdfWriter)->Unit(benchmark::kMillisecond);
// Runs once because one pass over 100,000 cheques is enough. It is registered last so its peak RSS
// includes the earlier runs.
BENCHMARK(Recibidos100milAPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Builds a demo base with the given number of cheques in dir. On an invalid dir or a failed build
// it prints the error and returns false, and carpeta is left unchanged.
bool crear(QTemporaryDir &dir, int cheques, QString &carpeta)
{
    demo::Opciones opciones;
    opciones.chequesRecibidos = cheques;
    QString error;
    if (!dir.isValid() || !demo::crearBaseDemo(dir.path(), QString::fromLatin1(demo::kBaseDemo), opciones, &error)) {
        std::fprintf(stderr, "No se pudo crear la base de demostración: %s\n", qPrintable(error));
        return false;
    }
    carpeta = dir.path();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both temporary folders live until main returns, so the bases stay on disk for every
    // benchmark.
    QTemporaryDir diez, cien;
    if (!crear(diez, 10000, gCarpeta10k) || !crear(cien, 100000, gCarpeta100k))
        return 1;
    gSalida = diez.filePath(QStringLiteral("salida.pdf"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
