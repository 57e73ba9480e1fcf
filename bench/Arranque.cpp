// Start-up on the demo database through the launcher's hand-off, beside an empty Qt window
// program started the same way: from process start to the first window painted (the start-up
// road's progress cartel, offscreen), each process ending there; from process start to the
// cheque window shown and painted on a display (xcb, the DISPLAY given), beside the empty window
// with the same title, each process ending there (goal: at most 1.5x); and from process start
// to the cheque window shown at the end of the road, each process then quitting as it does when
// closed.
#include "sql/DemoData.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &carpetaDemo()
{
    static QTemporaryDir dir;
    static bool creada = [] {
        QString error;
        return demo::crearBaseDemo(dir.path(), QString::fromLatin1(demo::kBaseDemo), demo::Opciones(), &error);
    }();
    Q_UNUSED(creada);
    return dir;
}

constexpr const char *kPrimeraVentana = "VALDRIX_SALIR_AL_PINTAR";
constexpr const char *kVentanaCheques = "VALDRIX_SALIR_AL_MOSTRAR";
constexpr const char *kVentanaDeTitulo = "VALDRIX_SALIR_AL_PINTAR_TITULO";
// The cheque window's title.
constexpr const char *kTituloCheques = "Reporte de Cheques...";

// hasta: the variable that tells the program where to end, with its value.
void arrancar(benchmark::State &state, const char *plataforma, std::pair<const char *, const char *> hasta,
              const QString &programa, const QStringList &argumentos)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (qstrcmp(plataforma, "xcb") == 0 && !entorno.contains(QStringLiteral("DISPLAY"))) {
        state.SkipWithError("no hay pantalla: DISPLAY no está definida");
        return;
    }
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(plataforma));
    entorno.insert(QString::fromLatin1(hasta.first), QString::fromUtf8(hasta.second));
    entorno.insert(QStringLiteral("VALDRIX_APPDIR"), carpetaDemo().path());
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(programa, argumentos);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError("el programa no llegó a su ventana");
            return;
        }
    }
}

QStringList lineaDemo()
{
    return {QStringLiteral(" ; @server=sqlite:%1; @dbname=DEMO; @usuario=ADMIN; @Password=DEMO; @ParametroAdicional=; "
                           "briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;")
                .arg(carpetaDemo().path())};
}

void Valdrix(benchmark::State &state)
{
    arrancar(state, "offscreen", {kPrimeraVentana, "1"}, QStringLiteral(VALDRIX_EXE), lineaDemo());
}

void VentanaVacia(benchmark::State &state)
{
    arrancar(state, "offscreen", {kPrimeraVentana, "1"}, QStringLiteral(VENTANA_VACIA_EXE), {});
}

void ValdrixVentanaChequesEnPantalla(benchmark::State &state)
{
    arrancar(state, "xcb", {kVentanaDeTitulo, kTituloCheques}, QStringLiteral(VALDRIX_EXE), lineaDemo());
}

void VentanaVaciaEnPantalla(benchmark::State &state)
{
    arrancar(state, "xcb", {kVentanaDeTitulo, kTituloCheques}, QStringLiteral(VENTANA_VACIA_EXE), {});
}

void ValdrixHastaVentanaCheques(benchmark::State &state)
{
    arrancar(state, "offscreen", {kVentanaCheques, "1"}, QStringLiteral(VALDRIX_EXE), lineaDemo());
}

void VentanaVaciaHastaCerrar(benchmark::State &state)
{
    arrancar(state, "offscreen", {kVentanaCheques, "1"}, QStringLiteral(VENTANA_VACIA_EXE), {});
}

} // namespace

BENCHMARK(VentanaVacia)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Valdrix)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VentanaVaciaEnPantalla)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ValdrixVentanaChequesEnPantalla)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VentanaVaciaHastaCerrar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ValdrixHastaVentanaCheques)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The demo users' passwords are sealed with a key private to this run.
    QTemporaryDir claves;
    qputenv("VALDRIX_KEYFILE", QFile::encodeName(claves.filePath(QStringLiteral("credenciales.key"))));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
