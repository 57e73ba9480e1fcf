// valdrix: the cheque enquiry program, started as "valdrix <module command line>".
#include "app/VentanaInicial.h"
#include "platform/ado/Connection.h"
#include "startup/ConfiguracionRegional.h"
#include "startup/IniciarSesion.h"
#include "startup/frmAcceso.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LeerConfiguracionRegional();
    instalarVentanaAcceso();
    QString cadenaConexion;
    IniciarSesion(false, QString(), cadenaConexion, ado::adUseClient);

    VentanaInicial ventana;
    ventana.show();
    // The start-up benchmark measures the road up to this first window.
    if (qEnvironmentVariableIsSet("VALDRIX_SALIR_AL_MOSTRAR"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
