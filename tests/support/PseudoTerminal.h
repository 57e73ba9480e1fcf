#pragma once

#include <QByteArray>
#include <QString>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

// A pseudo-terminal standing in for a serial printer: the program opens the slave by its name
// and the test reads what arrived at the master.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        char nombre[256] = {};
        if (::openpty(&m_maestro, &m_esclavo, nombre, nullptr, nullptr) == 0)
            m_nombre = QString::fromLocal8Bit(nombre);
    }
    ~PseudoTerminal()
    {
        if (m_esclavo >= 0)
            ::close(m_esclavo);
        if (m_maestro >= 0)
            ::close(m_maestro);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool valido() const { return !m_nombre.isEmpty(); }
    QString nombreEsclavo() const { return m_nombre; }
    int esclavo() const { return m_esclavo; }

    // Everything the master holds now, waiting up to `msEspera` for the first byte and a short
    // while for the rest.
    QByteArray leer(int msEspera = 500) const
    {
        QByteArray datos;
        int espera = msEspera;
        for (;;) {
            pollfd p{m_maestro, POLLIN, 0};
            if (::poll(&p, 1, espera) <= 0 || !(p.revents & POLLIN))
                return datos;
            char buf[4096];
            const ssize_t n = ::read(m_maestro, buf, sizeof buf);
            if (n <= 0)
                return datos;
            datos.append(buf, n);
            espera = 50;
        }
    }

private:
    int m_maestro = -1;
    int m_esclavo = -1;
    QString m_nombre;
};
