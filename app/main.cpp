// valdrix: the cheque enquiry program. Until the start-up window takes over it opens the
// company database named on the module command line and says so.
#include "app/ConexionInicial.h"
#include "platform/ui/Operador.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const LineaComando linea = leerLineaComando(app.arguments().mid(1).join(QLatin1Char(' ')));
    const ResultadoConexion r = conectarEmpresa(linea.servidor, linea.baseDatos);
    if (!r.conectado) {
        ui::MsgBox(r.error, ui::vbCritical, QStringLiteral("Atencion!"));
        return 1;
    }

    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Reporte de Cheques..."));
    auto *layout = new QVBoxLayout(&ventana);
    layout->addWidget(new QLabel(QStringLiteral("Conectado a la base de datos.")));
    layout->addWidget(new QLabel(QStringLiteral("Servidor: %1").arg(linea.servidor)));
    layout->addWidget(new QLabel(QStringLiteral("Base de datos: %1").arg(linea.baseDatos)));
    layout->addWidget(new QLabel(QStringLiteral("Cheques recibidos: %1").arg(r.chequesRecibidos)));
    ventana.show();
    return app.exec();
}
