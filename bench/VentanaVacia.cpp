// An empty Qt window program, started the way valdrix is: the baseline of the start-up benchmark.
// Timed up to a window of a given title, it takes that title.
#include "app/SalidaAlPintar.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    salirAlPintarLaPrimeraVentana(app);
    QWidget ventana;
    ventana.setWindowTitle(qEnvironmentVariable("VALDRIX_SALIR_AL_PINTAR_TITULO"));
    ventana.show();
    if (qEnvironmentVariableIsSet("VALDRIX_SALIR_AL_MOSTRAR"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
