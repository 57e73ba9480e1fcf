// libcurl is loaded by the first transfer, not at the program's start: the windows that never
// reach the network open without its chain of TLS, Kerberos and LDAP libraries.
#include "platform/net/HttpGet.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

bool libcurlCargada()
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    if (!mapas.open(QIODevice::ReadOnly))
        return false;
    return mapas.readAll().contains("libcurl.so");
}

} // namespace

TEST(CargaCurl, TheFirstTransferLoadsTheLibrary)
{
    ASSERT_FALSE(libcurlCargada());
    // Nobody listens on port 1 of the loopback: the answer is the suite's message, not a crash.
    const net::RespuestaHttp r = net::HttpGet(QStringLiteral("http://127.0.0.1:1/"));
    EXPECT_FALSE(r.enviada);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se pudo conectar con el servidor"))) << r.error.toStdString();
    EXPECT_TRUE(libcurlCargada());
}
