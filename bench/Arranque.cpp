// Start-up on the demo database through the launcher's hand-off, beside an empty Qt window
// program started the same way (goal: at most 1.5x): from process start to the first window
// painted (the start-up road's progress cartel), each process ending there; and from process
// start to the cheque window shown at the end of the road, each process then quitting as it
// does when closed.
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

void arrancar(benchmark::State &state, const char *hasta, const QString &programa, const QStringList &argumentos)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(hasta), QStringLiteral("1"));
    entorno.insert(QStringLiteral("VALDRIX_APPDIR"), carpetaDemo().path());
    if (!entorno.contains(QStringLiteral("QT_QPA_PLATFORM")))
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(programa, argumentos);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("the program did not reach its first window");
            return;
        }
    }
}

constexpr const char *kPrimeraVentana = "VALDRIX_SALIR_AL_PINTAR";
constexpr const char *kVentanaCheques = "VALDRIX_SALIR_AL_MOSTRAR";

QStringList lineaDemo()
{
    return {QStringLiteral(" ; @server=sqlite:%1; @dbname=DEMO; @usuario=ADMIN; @Password=DEMO; @ParametroAdicional=; "
                           "briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;")
                .arg(carpetaDemo().path())};
}

void Valdrix(benchmark::State &state)
{
    arrancar(state, kPrimeraVentana, QStringLiteral(VALDRIX_EXE), lineaDemo());
}

void VentanaVacia(benchmark::State &state)
{
    arrancar(state, kPrimeraVentana, QStringLiteral(VENTANA_VACIA_EXE), {});
}

void ValdrixHastaVentanaCheques(benchmark::State &state)
{
    arrancar(state, kVentanaCheques, QStringLiteral(VALDRIX_EXE), lineaDemo());
}

void VentanaVaciaHastaCerrar(benchmark::State &state)
{
    arrancar(state, kVentanaCheques, QStringLiteral(VENTANA_VACIA_EXE), {});
}

} // namespace

BENCHMARK(VentanaVacia)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Valdrix)->Unit(benchmark::kMillisecond)->UseRealTime();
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
