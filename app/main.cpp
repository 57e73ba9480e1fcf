// valdrix: the cheque enquiry program, started as "valdrix <module command line>". Its start-up
// window runs the start-up road while it loads; closing the window ends the program.
#include "app/SalidaAlPintar.h"
#include "cheques/FrmValdrix.h"
#include "platform/ui/FinPorSenal.h"
#include "platform/ui/TraduccionesQt.h"
#include "sending/FrmEnviar.h"
#include "startup/ConfiguracionRegional.h"
#include "startup/frmAcceso.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::terminarConLasSenales();
    ui::cargarTraduccionesDeQt();
    salirAlPintarLaPrimeraVentana(app);
    LeerConfiguracionRegional();
    instalarVentanaAcceso();
    FrmValdrix::FrmEnviar = [](const EnvioReporte &e) { EnviarReporteCheques(e.archAdjunto, e.Asunto, e.MostrarAntes); };

    FrmValdrix ventana{FrmValdrix::ControlesAlCargar()};
    ventana.Form_Load();
    ventana.show();
    // The start-up benchmark also measures the whole road, up to this window.
    if (qEnvironmentVariableIsSet("VALDRIX_SALIR_AL_MOSTRAR"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
