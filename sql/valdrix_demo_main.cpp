// valdrix-demo [--cheques N] [--clientes N] [--forzar] <carpeta>
// Creates the demo company database and the statistics database in <carpeta>.
#include "sql/DemoData.h"
#include "sql/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

// Prints the reason, when there is one, and then the usage to standard error. The 2 it returns
// becomes the exit status for every bad command line.
int uso(const QString &motivo)
{
    if (!motivo.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(motivo));
    std::fprintf(stderr, "Uso: valdrix-demo [--cheques N] [--clientes N] [--forzar] <carpeta>\n"
                         "Crea en <carpeta> la base de demostración %s.sqlite y la base de estadísticas.\n",
                 demo::kBaseDemo);
    return 2;
}

// Reads the number after option args[i] and leaves i on that number, so the caller's loop resumes
// after it. It fails with a message when the number is missing, is not a whole number or is below
// minimo. valor is written only on success.
bool leerCantidad(const QStringList &args, int &i, int minimo, int &valor, QString &error)
{
    const QString opcion = args.at(i);
    if (i + 1 >= args.size()) {
        error = QStringLiteral("Falta el número después de %1.").arg(opcion);
        return false;
    }
    bool ok = false;
    const int n = args.at(++i).toInt(&ok);
    if (!ok || n < minimo) {
        error = QStringLiteral("%1 espera un número entero no menor que %2; se recibió \"%3\".").arg(opcion).arg(minimo).arg(args.at(i));
        return false;
    }
    valor = n;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The users' passwords are sealed with the program's own credentials key.
    QCoreApplication::setApplicationName(QStringLiteral("valdrix"));
    const QStringList args = app.arguments().mid(1);
    demo::Opciones opciones;
    bool forzar = false;
    QString carpeta;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        QString error;
        if (a == QLatin1String("--cheques")) {
            // Example: "--cheques 40" gives 40 received cheques and 40 / 4 = 10 own cheques.
            // "--cheques 0" still gives one own cheque through qMax. The count of own cheques has
            // no option of its own.
            if (!leerCantidad(args, i, 0, opciones.chequesRecibidos, error))
                return uso(error);
            opciones.chequesPropios = qMax(1, opciones.chequesRecibidos / 4);
        } else if (a == QLatin1String("--clientes")) {
            // At least two clients are required.
            if (!leerCantidad(args, i, 2, opciones.clientes, error))
                return uso(error);
        } else if (a == QLatin1String("--forzar")) {
            forzar = true;
        } else if (a == QLatin1String("--ayuda") || a == QLatin1String("-h") || a == QLatin1String("--help")) {
            // Help ends with status 0, unlike a usage error.
            uso(QString());
            return 0;
        } else if (a.startsWith(QLatin1String("--")) || !carpeta.isEmpty()) {
            return uso(QStringLiteral("Argumento no reconocido: %1").arg(a));
        } else {
            carpeta = a;
        }
    }
    if (carpeta.isEmpty())
        return uso(QStringLiteral("Falta la carpeta donde crear la base."));

    const QDir dir(carpeta);
    const QString empresa = dir.filePath(QString::fromLatin1(demo::kBaseDemo) + QStringLiteral(".sqlite"));
    const QString estadisticas = dir.filePath(QString::fromLatin1(sqlschema::kBaseEstadisticas) + QStringLiteral(".sqlite"));
    // Only the company database decides whether the folder is already in use. Under --forzar, the
    // statistics database is removed only together with it.
    if (QFile::exists(empresa)) {
        if (!forzar) {
            std::fprintf(stderr, "La base de datos %s ya existe. Use --forzar para reemplazarla.\n", qPrintable(empresa));
            return 1;
        }
        if (!QFile::remove(empresa) || (QFile::exists(estadisticas) && !QFile::remove(estadisticas))) {
            std::fprintf(stderr, "No se pudo borrar la base existente en %s.\n", qPrintable(carpeta));
            return 1;
        }
    }

    QString error;
    // Any count not given on the command line keeps the default of demo::Opciones.
    if (!demo::crearBaseDemo(carpeta, QString::fromLatin1(demo::kBaseDemo), opciones, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Base de demostración creada: %s\n"
                "  %d clientes, %d cheques recibidos, %d cheques propios\n"
                "  Base de estadísticas: %s\n",
                qPrintable(QFileInfo(empresa).absoluteFilePath()), opciones.clientes, opciones.chequesRecibidos,
                opciones.chequesPropios, qPrintable(QFileInfo(estadisticas).absoluteFilePath()));
    return 0;
}
