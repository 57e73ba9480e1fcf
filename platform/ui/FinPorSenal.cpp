/*
 * Signal handling that only writes the signal number into a non-blocking pipe; a notifier on the
 * pipe's read end then ends the program from the event loop.
 */
#include "platform/ui/FinPorSenal.h"

#include "platform/ui/Operador.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ui {

namespace {

int tuberia[2] = {-1, -1};

void alRecibirSenal(int senal)
{
    // errno is saved and restored because the handler can interrupt code about to read it, and
    // write may change it.
    const int errnoPrevio = errno;
    const unsigned char numero = static_cast<unsigned char>(senal);
    [[maybe_unused]] const ssize_t escritos = ::write(tuberia[1], &numero, 1);
    errno = errnoPrevio;
}

} // namespace

void terminarConLasSenales()
{
    // A second call does nothing; if the pipe cannot be made, no handler is installed and the
    // signals keep their default action.
    if (tuberia[0] >= 0 || ::pipe2(tuberia, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *aviso = new QSocketNotifier(tuberia[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [aviso] {
        unsigned char numero = 0;
        if (::read(tuberia[0], &numero, 1) != 1)
            return;
        // The notifier is disabled first, so a further signal arriving while the windows close is
        // not handled a second time.
        aviso->setEnabled(false);
        terminarPrograma(0);
    });
    struct sigaction accion = {};
    accion.sa_handler = alRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (const int senal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(senal, &accion, nullptr);
}

} // namespace ui
