// The sending window's load with a 10,000-row report file attached (the file exported to a PDF
// attachment, the account, message and contact boxes filled, the bar set up), beside the bare
// export of the same file: the window's own cost over the export.
#include "bench/BaseDemo.h"
#include "platform/maker/Reporte.h"
#include "platform/ui/OperadorGuion.h"
#include "sending/FrmEnviar.h"
#include "sending/eMailAux.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString gReporteGuardado;
QString gCarpeta;

void CargaConReporte(benchmark::State &state)
{
    ui::OperadorGuion operador;
    for (auto _ : state) {
        FrmEnviar ventana;
        ventana.archAdjunto = gReporteGuardado;
        ventana.setTexto(QStringLiteral("Asunto"), QStringLiteral("Cheques recibidos"));
        if (!QFile::exists(ventana.txtAttach->text())) {
            state.SkipWithError("la carga no exportó el reporte");
            return;
        }
        state.PauseTiming();
        QFile::remove(ventana.txtAttach->text());
        state.ResumeTiming();
    }
}

void ExportacionDesnuda(benchmark::State &state)
{
    const QString pdf = gCarpeta + QStringLiteral("/desnudo.pdf");
    for (auto _ : state) {
        QString error;
        if (!eMailAux::ExportarReporte(gReporteGuardado, pdf, maker::Reporte::kTipoPdf, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

BENCHMARK(CargaConReporte)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportacionDesnuda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    plataformaSinPantalla();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("VALDRIX_APPDIR", QFile::encodeName(dir.path()));
    demo::Opciones opciones;
    opciones.chequesRecibidos = 10000;
    if (!dir.isValid() || !abrirBaseDemo(dir.path(), opciones))
        return 1;
    gCarpeta = dir.path();
    UsuarioActual = QStringLiteral("ADMIN");
    gDll.gEsAdmin = true;
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
    gReporte.setAvance([](const QString &, int, int) { return true; });

    // The received-cheques report printed to a report file, as a window prints it for a mail.
    gReporteGuardado = dir.filePath(QStringLiteral("recibidos.rpt"));
    gReporte.setDestino(maker::Reporte::DestinoArchivo);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), gReporteGuardado);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(maker::Reporte::kTipoReporteGuardado));
    if (!gReporte.Ejecutar(QStringLiteral("RP_CHEQUESRECIBIDOS"), {QStringLiteral("+{V_CHEQUESRECIBIDOS.Vencimiento}")},
                           QString(), QString())) {
        std::fprintf(stderr, "No se pudo imprimir el reporte: %s\n", qPrintable(gReporte.UltimoError()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
