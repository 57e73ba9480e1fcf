#pragma once
// The python3 peers of the tests start slowly on a loaded machine. Each writes the port it listens
// on into a file once it listens (written aside and renamed, so it is never read half-written), and
// the test waits for that file, or for the peer's end, with a deadline meant for a busy machine: a
// slow start only makes the test slower.

#include "tests/support/Plazo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <stdexcept>
#include <string>

namespace peer_python {

// Starts `programa args --puerto-archivo archivo` and returns the port the peer listens on;
// `queEs` names the peer in the error raised when it ends or never listens.
inline int arrancar(QProcess &proceso, const QString &programa, QStringList args, const QString &archivo,
                    const char *queEs)
{
    QFile::remove(archivo);
    args << QStringLiteral("--puerto-archivo") << archivo;
    proceso.start(programa, args);
    if (!proceso.waitForStarted(plazo::kProgramaMs))
        throw std::runtime_error(std::string("no arrancó ") + queEs);
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < plazo::kProgramaMs) {
        QFile f(archivo);
        if (f.open(QIODevice::ReadOnly)) {
            const int puerto = f.readAll().trimmed().toInt();
            if (puerto > 0)
                return puerto;
        }
        if (proceso.waitForFinished(20) || proceso.state() == QProcess::NotRunning)
            throw std::runtime_error(std::string(queEs) + " terminó sin dar su puerto: "
                                     + proceso.readAllStandardError().toStdString());
    }
    throw std::runtime_error(std::string(queEs) + " no dio su puerto");
}

} // namespace peer_python
