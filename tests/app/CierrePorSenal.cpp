// The smallest road of the program that holds what its end must clean up: the main connection
// open on a company with a write under way in a transaction, a file in the run's private
// temporary folder, and a box up whose answer would commit the write. Arguments: the company's
// folder and its database name. The temporary file's path goes to standard output just before
// the box shows; an answered box commits and ends with code 3.
#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "platform/ado/Connection.h"
#include "platform/ui/FinPorSenal.h"
#include "platform/ui/Operador.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::terminarConLasSenales();
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: %s carpeta base\n", argv[0]);
        return 2;
    }
    gDll.gServidor = QStringLiteral("sqlite:") + args[1];
    gDll.gDBName = args[2];
    gDll.gUsuario = args[2];
    gDll.gUserPassWord = args[2];
    gDll.OpenServerADODB(false, 3, QString(), false, false);
    if (!gDll.gOpenFlag) {
        std::fprintf(stderr, "no se abrió la base\n");
        return 2;
    }

    QString extension = QStringLiteral(".RPT");
    const QString archivo = ObtenerArchivoTemporal(QString(), extension);
    QFile reporte(archivo);
    if (archivo.isEmpty() || !reporte.open(QIODevice::WriteOnly) || reporte.write("REPORTE") != 7) {
        std::fprintf(stderr, "no se escribió el archivo temporal\n");
        return 2;
    }
    reporte.close();

    ado::Connection &cnn = gDll.gCnn();
    if (cnn.BeginTrans() != 1
        || !cnn.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('PRUEBA', 'SENAL', 'SI')"))) {
        std::fprintf(stderr, "no se empezó la escritura\n");
        return 2;
    }
    std::printf("%s\n", qPrintable(archivo));
    std::fflush(stdout);
    ui::MsgBox(QStringLiteral("¿Confirma el cambio?"), ui::vbYesNo | ui::vbQuestion);
    cnn.CommitTrans();
    return 3;
}
