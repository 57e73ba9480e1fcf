#pragma once
// A shell script run in a mount namespace of its own, where it may mount a small tmpfs as a disk
// the test makes: full, nearly full or read-only.
#include <QProcess>
#include <QStringList>

#include <unistd.h>

// Starts `guion` under sh with `argumentos` as $0, $1 and on. A user namespace only where root's
// own cannot be had: none is made inside a chroot.
inline void iniciarConMontajePropio(QProcess &p, const QString &guion, const QStringList &argumentos)
{
    p.start(QStringLiteral("unshare"), QStringList{::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-rm"),
                                                   QStringLiteral("sh"), QStringLiteral("-c"), guion}
                                           + argumentos);
}
