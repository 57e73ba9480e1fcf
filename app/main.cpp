// valdrix: the cheque enquiry program, started as "valdrix <module command line>". Its start-up
// window runs the start-up road while it loads; closing the window ends the program.
#include "cheques/FrmValdrix.h"
#include "sending/FrmEnviar.h"
#include "startup/ConfiguracionRegional.h"
#include "startup/frmAcceso.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LeerConfiguracionRegional();
    instalarVentanaAcceso();
    FrmValdrix::FrmEnviar = [](const EnvioReporte &e) { EnviarReporteCheques(e.archAdjunto, e.Asunto, e.MostrarAntes); };

    FrmValdrix ventana{FrmValdrix::ControlesAlCargar()};
    ventana.Form_Load();
    ventana.show();
    // The start-up benchmark measures the road up to this first window.
    if (qEnvironmentVariableIsSet("VALDRIX_SALIR_AL_MOSTRAR"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
