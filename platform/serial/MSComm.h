#pragma once

#include <QByteArray>
#include <QString>

namespace serial {

// The device behind port number n: the settings file "tz418vk.ini" of the application folder,
// section "PuertosSerie", key "COM" + n; "/dev/ttyS" + (n - 1) when the key is missing or blank.
QString DispositivoDelPuerto(int puerto);

// The serial communications control of the ticket printers: 9600 baud, 8 data bits, no parity,
// one stop bit, no handshaking, DTR on. Code sets only the port number, opens, writes and closes.
// Errors are values: a failing call returns false and leaves its number and text.
class MSComm {
public:
    static constexpr int kErrorPuertoInvalido = 8002;
    static constexpr int kErrorPuertoAbierto = 8005;
    static constexpr int kErrorPuertoCerrado = 8018;
    static constexpr int kErrorEscritura = 8021;
    static constexpr int kPuertoMaximo = 255;

    MSComm() = default;
    ~MSComm();
    MSComm(const MSComm &) = delete;
    MSComm &operator=(const MSComm &) = delete;

    int CommPort() const { return m_puerto; }
    // 1 to 255, and only while the port is closed.
    bool setCommPort(int puerto);

    bool PortOpen() const { return m_fd >= 0; }
    // Opening sets the line; closing waits until every byte written has left, then releases the
    // device. Closing a closed port does nothing.
    bool setPortOpen(bool abrir);

    // Writes every byte, waiting for room in the line's buffer.
    bool Output(const QByteArray &bytes);

    int UltimoNumeroError() const { return m_numeroError; }
    QString UltimoError() const { return m_error; }

private:
    bool fallar(int numero, const QString &texto);
    bool abrir();
    void cerrar();

    int m_puerto = 1;
    int m_fd = -1;
    int m_numeroError = 0;
    QString m_error;
};

} // namespace serial
