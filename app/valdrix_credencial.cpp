// valdrix-credencial: seals one secret with the installation's credentials key and prints the
// sealed value, for a settings file or a column. The secret comes only from standard input: a
// command line is visible to every user of the machine.
#include "platform/maker/Credenciales.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// One line from standard input, without echo when a person types it at a terminal.
QByteArray leerSecreto()
{
    termios antes{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        std::fputs("Clave: ", stderr);
        termios sinEco = antes;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sinEco);
    }
    QFile entrada;
    entrada.open(stdin, QIODevice::ReadOnly);
    QByteArray linea = entrada.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        std::fputs("\n", stderr);
    }
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    return linea;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program's own key: what this command seals, valdrix opens.
    QCoreApplication::setApplicationName(QStringLiteral("valdrix"));
    if (argc > 1) {
        std::fputs("Uso: valdrix-credencial < archivo-con-la-clave\n"
                   "La clave se lee de la entrada estándar (una línea), nunca de la línea de comandos;\n"
                   "se escribe sellada en la salida estándar.\n",
                   stderr);
        return 2;
    }
    const QByteArray secreto = leerSecreto();
    if (secreto.isEmpty()) {
        std::fputs("No se leyó ninguna clave en la entrada estándar.\n", stderr);
        return 1;
    }
    QString error;
    const QString sellado = maker::cifrarCredencial(QString::fromUtf8(secreto), &error);
    if (sellado.isEmpty()) {
        std::fprintf(stderr, "No se pudo sellar la clave: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s\n", sellado.toLatin1().constData());
    return 0;
}
