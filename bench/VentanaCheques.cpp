// The cheque window's PANTALLA over 10,000 received cheques, from the click to the preview's
// first page painted, beside the bare query reading the same rows (unsorted: the floor).

#include "buttonbar/TBarRep.h"
#include "cheques/FrmValdrix.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/ui/OperadorGuion.h"
#include "bench/BaseDesnuda.h"
#include "sql/DemoData.h"

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Folder of the 10,000-cheque demo base, set by main before the benchmarks run.
QString gCarpeta;

void PantallaHastaLaPrimeraPagina(benchmark::State &state)
{
    // Fills the shared connection fields with the sqlite folder and the base name before opening;
    // gOpenFlag reports whether it worked.
    gDll.gServidor = QStringLiteral("sqlite:") + gCarpeta;
    gDll.gDBName = gDll.gUsuario = gDll.gUserPassWord = QString::fromLatin1(demo::kBaseDemo);
    gDll.OpenServerADODB(false, 3, QString(), false, false);
    if (!gDll.gOpenFlag) {
        state.SkipWithError("no se pudo abrir la base de demostración");
        return;
    }
    gDll.gEsAdmin = true;
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
    // A progress callback that always returns true.
    gReporte.setAvance([](const QString &, int, int) { return true; });
    ui::OperadorGuion operador;
    FrmValdrix ventana;
    ventana.Preparar();
    ventana.show();
    ventana.OptTipo(1)->setChecked(true);
    bool pintada = false;
    // Each time a report::VistaPrevia widget is shown, it is grabbed to a pixmap. pintada becomes
    // true only if that pixmap is not null, so the timing runs from the click to the first painted
    // page.
    operador.alMostrar(QStringLiteral("report::VistaPrevia"), [&pintada](QWidget *w) { pintada = !w->grab().isNull(); });
    for (auto _ : state) {
        // Reset before every click so a preview from the previous iteration cannot count.
        pintada = false;
        ventana.TBarRep1_click(QStringLiteral("Pantalla"));
        if (!pintada) {
            state.SkipWithError("la vista previa no se mostró");
            return;
        }
    }
    qint64 filas = 0;
    // Read from the global report's document after the last run, counting only Detalle bands.
    for (const report::Banda &b : gReporte.Documento().bandas)
        filas += b.tipo == report::TipoBanda::Detalle ? 1 : 0;
    state.counters["filas"] = double(filas);
}

void ConsultaDesnuda(benchmark::State &state)
{
    {
        QSqlDatabase db;
        if (!abrirBaseDesnuda(db, gCarpeta)) {
            state.SkipWithError("no se pudo abrir la base de demostración");
            return;
        }
        qint64 filas = 0;
        for (auto _ : state) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // No ORDER BY, so this floor skips the sorting the window's report does.
            q.exec(QStringLiteral("SELECT * FROM V_CHEQUESRECIBIDOS"));
            filas = 0;
            while (q.next()) {
                // Every column of every row is read, so the floor still pays for fetching each
                // value.
                for (int i = 0; i < q.record().count(); ++i)
                    benchmark::DoNotOptimize(q.value(i));
                ++filas;
            }
        }
        state.counters["filas"] = double(filas);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desnudo"));
}

BENCHMARK(PantallaHastaLaPrimeraPagina)->Unit(benchmark::kMillisecond);
BENCHMARK(ConsultaDesnuda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Following the XDG convention, configuration written during the run goes into the temporary
    // folder rather than the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    demo::Opciones opciones;
    opciones.chequesRecibidos = 10000;
    QString error;
    if (!dir.isValid() || !demo::crearBaseDemo(dir.path(), QString::fromLatin1(demo::kBaseDemo), opciones, &error)) {
        std::fprintf(stderr, "No se pudo crear la base de demostración: %s\n", qPrintable(error));
        return 1;
    }
    gCarpeta = dir.path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
