/*
 * Tests the connection-string layer on its own, with no database. parseConnectionString splits
 * text into keys read back under upper-case, blank-trimmed names. resolveConnectionString turns an
 * SQLOLEDB string into a target carrying engine, host, port, catalogue and timeout, plus either a
 * FreeTDS ODBC string or, for a sqlite: data source, a folder. Arguments passed to it override the
 * string's credentials. connectionValue wraps a value so it survives a round trip through the
 * parser.
 */
#include "platform/ado/ConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionString, KeysAreReadWithoutRegardToCaseOrBlanks)
{
    // 'Database =' has a blank before the equals sign, yet it is found as DATABASE. The quotes
    // around Pwd are dropped while the semicolon inside them stays, giving a;b.
    const auto keys = ado::parseConnectionString(
        QStringLiteral("PROVIDER=SQLOLEDB;Server=srv;Database =Ventas;UId=Ventas;Pwd=\"a;b\";Connect Timeout=5;"));
    EXPECT_EQ(keys.value(QStringLiteral("PROVIDER")), QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(keys.value(QStringLiteral("DATABASE")), QStringLiteral("Ventas"));
    EXPECT_EQ(keys.value(QStringLiteral("PWD")), QStringLiteral("a;b"));
    EXPECT_EQ(keys.value(QStringLiteral("CONNECT TIMEOUT")), QStringLiteral("5"));
}

TEST(ConnectionString, ResolvesEveryProviderTheSuiteBuilds)
{
    struct Case
    {
        const char *text;
        ado::Engine engine;
        const char *host;
        int port;
        const char *database;
        int timeout;
        const char *odbc; // expected ODBC string, or the folder for the embedded engine
    };
    const Case cases[] = {
        {"PROVIDER=SQLOLEDB;Server=srv\\BRIVOLA;Database =Ventas;UId=Ventas;Pwd=Ventas;Connect Timeout=5;",
         ado::Engine::SqlServer, "srv\\BRIVOLA", 0, "Ventas", 5,
         "DRIVER=FreeTDS;SERVER=srv\\BRIVOLA;DATABASE=Ventas;UID=Ventas;PWD=Ventas;"},
        {"Provider=SQLOLEDB;Data Source=10.0.0.7,1433;Initial Catalog=Ventas;User ID=u;Password=p;",
         ado::Engine::SqlServer, "10.0.0.7", 1433, "Ventas", -1,
         "DRIVER=FreeTDS;SERVER=10.0.0.7;PORT=1433;DATABASE=Ventas;UID=u;PWD=p;"},
        {"provider=sqloledb;data source=SQLITE:/tmp/bases/;initial catalog=EMPRESA;user id=E;password=E;",
         ado::Engine::Sqlite, "", 0, "EMPRESA", -1, "/tmp/bases"},
    };
    for (const Case &c : cases) {
        const ado::ConnectionTarget t = ado::resolveConnectionString(QString::fromUtf8(c.text));
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        EXPECT_EQ(t.engine, c.engine);
        EXPECT_EQ(t.database, QString::fromUtf8(c.database));
        EXPECT_EQ(t.connectTimeout, c.timeout);
        // For the embedded engine, host, port and ODBC string are not checked; the odbc column
        // holds the expected folder instead.
        if (c.engine == ado::Engine::Sqlite) {
            EXPECT_EQ(t.sqliteFolder, QString::fromUtf8(c.odbc));
            EXPECT_EQ(t.qtDriver, QStringLiteral("QSQLITE"));
        } else {
            EXPECT_EQ(t.host, QString::fromUtf8(c.host));
            EXPECT_EQ(t.port, c.port);
            EXPECT_EQ(t.odbcString, QString::fromUtf8(c.odbc));
        }
    }
}

TEST(ConnectionString, OpenArgumentsReplaceTheStringsCredentials)
{
    // The user and password passed as arguments replace viejo from the string. The password x;y
    // comes out as {x;y} in the ODBC string, so its semicolon stays inside PWD.
    const ado::ConnectionTarget t = ado::resolveConnectionString(
        QStringLiteral("Provider=SQLOLEDB;Server=srv;Database=V;UId=viejo;Pwd=viejo;"), QString(), QStringLiteral("nuevo"),
        QStringLiteral("x;y"));
    EXPECT_EQ(t.user, QStringLiteral("nuevo"));
    EXPECT_EQ(t.odbcString, QStringLiteral("DRIVER=FreeTDS;SERVER=srv;DATABASE=V;UID=nuevo;PWD={x;y};"));
}

TEST(ConnectionString, UnknownProviderIsRefusedInSpanish)
{
    // An unknown provider resolves to Engine::None with a Spanish message rather than to any
    // engine.
    const ado::ConnectionTarget t = ado::resolveConnectionString(QStringLiteral("Provider=MSDAOSP;Data Source=x;"));
    EXPECT_EQ(t.engine, ado::Engine::None);
    EXPECT_TRUE(t.error.contains(QStringLiteral("no está disponible"))) << t.error.toStdString();
}

} // namespace

TEST(ConnectionString, AValueCannotAddKeys)
{
    // Each value is wrapped by connectionValue and placed after Server=. Parsing must give it back
    // unchanged and still find exactly two keys. So a semicolon, an equals sign, quotes, edge
    // blanks or a lone apostrophe can neither start a new key nor swallow Database.
    for (const QString valor : {QStringLiteral("plain"), QStringLiteral("a;Database=OTRA"), QStringLiteral("x=y"),
                                QStringLiteral("\"quoted\";b"), QStringLiteral(" blanks "), QStringLiteral("'q")}) {
        const QString texto = QStringLiteral("Server=") + ado::connectionValue(valor) + QStringLiteral(";Database=EMPRESA;");
        const QMap<QString, QString> claves = ado::parseConnectionString(texto);
        EXPECT_EQ(claves.value(QStringLiteral("SERVER")), valor) << texto.toStdString();
        EXPECT_EQ(claves.value(QStringLiteral("DATABASE")), QStringLiteral("EMPRESA")) << texto.toStdString();
        EXPECT_EQ(claves.size(), 2) << texto.toStdString();
    }
    // A value with nothing special in it is written as it is, without quotes.
    EXPECT_EQ(ado::connectionValue(QStringLiteral("SRV01")), QStringLiteral("SRV01"));
}
