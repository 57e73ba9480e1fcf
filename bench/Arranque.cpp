// Start-up from process start to the first window shown, on the demo database through the
// launcher's hand-off, beside an empty Qt window program started the same way (goal: at most 1.5x).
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

void arrancar(benchmark::State &state, const QString &programa, const QStringList &argumentos)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("VALDRIX_SALIR_AL_MOSTRAR"), QStringLiteral("1"));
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

void Valdrix(benchmark::State &state)
{
    const QString demoDir = carpetaDemo().path();
    arrancar(state, QStringLiteral(VALDRIX_EXE),
             {QStringLiteral(" ; @server=sqlite:%1; @dbname=DEMO; @usuario=ADMIN; @Password=DEMO; @ParametroAdicional=; "
                             "briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;")
                  .arg(demoDir)});
}

void VentanaVacia(benchmark::State &state)
{
    arrancar(state, QStringLiteral(VENTANA_VACIA_EXE), {});
}

} // namespace

BENCHMARK(VentanaVacia)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Valdrix)->Unit(benchmark::kMillisecond)->UseRealTime();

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
