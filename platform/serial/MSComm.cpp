/*
 * Sends raw bytes to a serial printer in the manner of a comm control. A port number chosen while
 * the port is closed is mapped to a device, which is opened at 9600 baud, 8N1, with no flow
 * control. Output writes the whole buffer, and closing waits for the buffer to drain. Calls go in
 * this order: setCommPort while closed, setPortOpen(true), Output, then setPortOpen(false) or
 * destruction. An m_fd of -1 means closed, and every failing call returns false with a number and
 * a text kept in m_numeroError and m_error.
 */
#include "platform/serial/MSComm.h"

#include "platform/maker/ArchivoIni.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace serial {

// Reads the COMn key from the PuertosSerie section of the ini file; a missing or blank entry falls
// back to the nth standard serial device, so COM1 maps to /dev/ttyS0.
QString DispositivoDelPuerto(int puerto)
{
    const QString valor = maker::ArchivoIni()
                              .LeerValor(QStringLiteral("tz418vk.ini"), QStringLiteral("PuertosSerie"),
                                         QStringLiteral("COM%1").arg(puerto))
                              .trimmed();
    return valor.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(puerto - 1) : valor;
}

// Closing here drains whatever is still buffered before the descriptor goes.
MSComm::~MSComm()
{
    cerrar();
}

// Returns false so that callers can fail in a single return statement.
bool MSComm::fallar(int numero, const QString &texto)
{
    m_numeroError = numero;
    m_error = texto;
    return false;
}

// The port cannot change while open; the number must lie between 1 and kPuertoMaximo.
bool MSComm::setCommPort(int puerto)
{
    if (PortOpen())
        return fallar(kErrorPuertoAbierto, QStringLiteral("El puerto ya está abierto"));
    if (puerto < 1 || puerto > kPuertoMaximo)
        return fallar(kErrorPuertoInvalido, QStringLiteral("Número de puerto no válido"));
    m_puerto = puerto;
    return true;
}

// Closing always succeeds, even when the port is already closed.
bool MSComm::setPortOpen(bool abrir)
{
    if (!abrir) {
        cerrar();
        return true;
    }
    if (PortOpen())
        return fallar(kErrorPuertoAbierto, QStringLiteral("El puerto ya está abierto"));
    return this->abrir();
}

bool MSComm::abrir()
{
    const QString dispositivo = DispositivoDelPuerto(m_puerto);
    // O_NOCTTY keeps the port from becoming the process's controlling terminal; O_NONBLOCK lets
    // open return without waiting on the line and is cleared once the port is set up.
    const int fd = ::open(dispositivo.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fallar(kErrorPuertoInvalido, QStringLiteral("No se puede abrir %1: %2")
                                                 .arg(dispositivo, QString::fromLocal8Bit(std::strerror(errno))));
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        // errno is saved before close, which may overwrite it.
        const int e = errno;
        ::close(fd);
        return fallar(kErrorPuertoInvalido, QStringLiteral("%1 no es un puerto serie: %2")
                                                 .arg(dispositivo, QString::fromLocal8Bit(std::strerror(e))));
    }
    // Raw bytes: the printer gets the ticket's LF and ESC/POS codes unchanged.
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    // Eight data bits, no parity, one stop bit, no hardware flow control; CLOCAL ignores the modem
    // lines and CREAD enables the receiver.
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    // Without software flow control, XON and XOFF characters from the printer cannot pause the
    // output.
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        const int e = errno;
        ::close(fd);
        return fallar(kErrorPuertoInvalido, QStringLiteral("No se pudo configurar %1: %2")
                                                 .arg(dispositivo, QString::fromLocal8Bit(std::strerror(e))));
    }
    // A line without modem signals (a pseudo-terminal, some adapters) has no DTR to raise.
    const int dtr = TIOCM_DTR;
    ::ioctl(fd, TIOCMBIS, &dtr);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor is stored only after every step has succeeded, so a failed open leaves the
    // port closed.
    m_fd = fd;
    return true;
}

// The port is blocking at this point, so write waits for room; the loop resends the remainder
// after a short write and retries after an interrupted one. An empty buffer returns true without
// writing.
bool MSComm::Output(const QByteArray &bytes)
{
    if (!PortOpen())
        return fallar(kErrorPuertoCerrado, QStringLiteral("La operación sólo es válida con el puerto abierto"));
    qsizetype hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fallar(kErrorEscritura, QStringLiteral("Error al escribir en el puerto: %1")
                                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        hecho += n;
    }
    return true;
}

// Does nothing when the port is closed, so a close followed by the destructor is harmless.
void MSComm::cerrar()
{
    if (m_fd < 0)
        return;
    // Closing at once could cut off the end of the ticket (the paper cut) still in the buffer.
    ::tcdrain(m_fd);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace serial
