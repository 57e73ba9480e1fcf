// valdrix: the cheque enquiry program. Its start-up window runs the start-up road (command
// line, connections, configuration, login) while it loads; closing the window ends the program.
#include "cheques/FrmValdrix.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FrmValdrix ventana;
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
