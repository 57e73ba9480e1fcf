#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include "tests/support/Plazo.h"

// The text of the QR code in an image, read by zbarimg (zbar-tools); an empty text when the
// image holds none. `error` says why the reader could not run.
inline QString leerQR(const QString &archivo, QString *error = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), archivo});
    if (!p.waitForFinished(plazo::kProgramaMs)) {
        if (error)
            *error = QStringLiteral("zbarimg no se pudo ejecutar: ") + p.errorString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline QString leerQR(const QByteArray &imagen, QString *error = nullptr)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("qr.png"));
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(imagen) != imagen.size()) {
        if (error)
            *error = QStringLiteral("no se pudo escribir ") + archivo;
        return QString();
    }
    f.close();
    return leerQR(archivo, error);
}
