/*
 * Seals and opens credential strings with a secret key kept in a file only its owner may read.
 * cifrarCredencial reads or creates the key, encrypts the UTF-8 text under a fresh random nonce,
 * and returns "v1:" plus the Base64 of nonce, tag and ciphertext. descifrarCredencial checks the
 * prefix and length, reads the key without ever creating it, and opens the box, so any altered
 * byte makes it fail. Each failure leaves a message in error when one is given, success clears it,
 * and the key is wiped from the stack after use.
 */
#include "platform/maker/Credenciales.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maker {

namespace {

const QString kPrefijo = QStringLiteral("v1:");

void poner(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
}

bool iniciar(QString *error)
{
    // The library is set up once per process; a failed start is remembered and reported on every
    // later call.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        poner(error, QStringLiteral("No se pudo iniciar la biblioteca de cifrado"));
    return ok;
}

bool leerTodo(int fd, unsigned char *buf, size_t n)
{
    size_t hecho = 0;
    while (hecho < n) {
        const ssize_t r = ::read(fd, buf + hecho, n - hecho);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        hecho += size_t(r);
    }
    unsigned char extra;
    // The file must hold exactly n bytes: a shorter file fails in the loop, and a longer one fails
    // on this extra read.
    return ::read(fd, &extra, 1) == 0;
}

bool escribirTodo(int fd, const unsigned char *buf, size_t n)
{
    size_t hecho = 0;
    while (hecho < n) {
        const ssize_t r = ::write(fd, buf + hecho, n - hecho);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        hecho += size_t(r);
    }
    // fsync makes the new key reach the disk before any text is sealed with it.
    return ::fsync(fd) == 0;
}

// Reads the key; when sealing (`crear`) it is created if no file exists yet. An existing file
// that is not a key is an error: replacing it would leave every stored credential undecodable.
// Opening a sealed text never creates a key, which could not open it anyway.
bool clave(unsigned char k[crypto_secretbox_KEYBYTES], bool crear, QString *error)
{
    const QString ruta = rutaClaveCredenciales();
    const QByteArray local = QFile::encodeName(ruta);
    int fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && !crear) {
        poner(error, QStringLiteral("No se encuentra la clave de credenciales ") + ruta
                         + QStringLiteral(": sin ella no se pueden descifrar los datos guardados"));
        return false;
    }
    if (fd < 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        // O_EXCL keeps two processes creating the key at once from both writing one; mode 0600
        // gives access to the owner only.
        fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            randombytes_buf(k, crypto_secretbox_KEYBYTES);
            const bool ok = escribirTodo(fd, k, crypto_secretbox_KEYBYTES);
            ::close(fd);
            if (!ok) {
                ::unlink(local.constData());
                sodium_memzero(k, crypto_secretbox_KEYBYTES);
                poner(error, QStringLiteral("No se pudo guardar la clave de credenciales en ") + ruta);
            }
            return ok;
        }
        if (errno == EEXIST) // created meanwhile by another process
            fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        poner(error, QStringLiteral("No se pudo abrir la clave de credenciales ") + ruta + QStringLiteral(": ")
                         + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // A key that other users can read no longer protects anything.
    struct stat st {};
    // Any group or other permission bit, such as 0640 or 0604, makes the key refused.
    if (::fstat(fd, &st) != 0 || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        poner(error, QStringLiteral("La clave de credenciales ") + ruta
                         + QStringLiteral(" es accesible para otros usuarios y no se usará: "
                                          "solo su dueño debe poder leerla (permisos 600)"));
        return false;
    }
    const bool ok = leerTodo(fd, k, crypto_secretbox_KEYBYTES);
    ::close(fd);
    if (!ok) {
        sodium_memzero(k, crypto_secretbox_KEYBYTES);
        poner(error, QStringLiteral("La clave de credenciales ") + ruta + QStringLiteral(" no es válida"));
    }
    return ok;
}

} // namespace

QString rutaClaveCredenciales()
{
    // A path set in the environment takes precedence over the configuration folder.
    const QString env = qEnvironmentVariable("VALDRIX_KEYFILE");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/credenciales.key");
}

QString cifrarCredencial(const QString &texto, QString *error)
{
    unsigned char k[crypto_secretbox_KEYBYTES];
    if (!iniciar(error) || !clave(k, true, error))
        return QString();
    const QByteArray plano = texto.toUtf8();
    // Layout: nonce (24 bytes), then tag (16 bytes), then ciphertext of the same length as the
    // UTF-8 text, so "ab" gives 42 bytes before Base64.
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plano.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(salida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plano.constData()), size_t(plano.size()), nonce, k);
    sodium_memzero(k, sizeof k);
    poner(error, QString());
    return kPrefijo + QString::fromLatin1(salida.toBase64());
}

QString descifrarCredencial(const QString &sellado, QString *error)
{
    const QString t = sellado.trimmed();
    const auto invalido = [&] {
        poner(error, QStringLiteral("El dato cifrado no es válido o fue alterado"));
        return QString();
    };
    if (!t.startsWith(kPrefijo))
        return invalido();
    const auto decodificado = QByteArray::fromBase64Encoding(t.mid(kPrefijo.size()).toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    // Data shorter than a nonce plus a tag cannot be a sealed text. It is rejected before the key
    // file is touched.
    if (!decodificado || decodificado.decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return invalido();
    unsigned char k[crypto_secretbox_KEYBYTES];
    if (!iniciar(error) || !clave(k, false, error))
        return QString();
    const QByteArray &datos = decodificado.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(datos.constData());
    // largo spans tag and ciphertext, which is what the open call takes, and the plain text is
    // largo minus the tag.
    const qsizetype largo = datos.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plano(largo - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    const int r = crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plano.data()),
                                             nonce + crypto_secretbox_NONCEBYTES, size_t(largo), nonce, k);
    sodium_memzero(k, sizeof k);
    // A wrong key or any altered byte fails authentication and gives the same message as malformed
    // input.
    if (r != 0)
        return invalido();
    poner(error, QString());
    return QString::fromUtf8(plano);
}

} // namespace maker
