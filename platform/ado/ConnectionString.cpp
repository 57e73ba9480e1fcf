/*
 * Turns an ADO-style connection string into a ConnectionTarget. parseConnectionString splits the
 * text into upper-case keys. resolveConnectionString then takes the server, catalogue, credentials
 * and time-out from the usual synonyms, and picks the engine and Qt driver from the provider or
 * from a "sqlite:" data source. For ODBC drivers it also builds the driver's own connection
 * string, bracing values with odbcValue, while connectionValue quotes values the other way, into
 * an ADO-style string. Problems found here (missing server, folder or catalogue, absent driver,
 * unrecognised provider) go into the target's error text and do not stop the resolution.
 */
#include "platform/ado/ConnectionString.h"

#include "platform/vb/AppPath.h"

#include <QSqlDatabase>

namespace ado {

namespace {

// Returns the value of the first name, in list order, that the map holds, so earlier synonyms win
// ("DATA SOURCE" over "SERVER"); a key present with an empty value gives an empty string, just as
// no match does.
QString firstOf(const QMap<QString, QString> &keys, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const auto it = keys.constFind(QString::fromLatin1(name));
        if (it != keys.constEnd())
            return it.value();
    }
    return QString();
}

// Tells a present key from an absent one, which firstOf alone cannot do since both may give an
// empty string.
bool hasAny(const QMap<QString, QString> &keys, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (keys.contains(QString::fromLatin1(name)))
            return true;
    return false;
}

// ODBC values holding separators go between braces, with "}" doubled.
QString odbcValue(const QString &value)
{
    // Braces are also forced by leading or trailing blanks so the driver keeps them; e.g. "a;b}"
    // becomes "{a;b}}}", while "srv" or an empty value is returned as it is.
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}'))
        && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

} // namespace

QString connectionValue(const QString &value)
{
    // For example p;w"d is not plain and becomes "p;w""d", which parseConnectionString reads back
    // as p;w"d.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('=')) && !value.startsWith(QLatin1Char('"'))
        && !value.startsWith(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString v = value;
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QMap<QString, QString> parseConnectionString(const QString &text)
{
    QMap<QString, QString> keys;
    int i = 0;
    const int n = int(text.size());
    // Each pass reads one setting starting at i and then moves i past its ";"; the loop ends at
    // the end of the text or when no ";" follows.
    while (i < n) {
        const int eq = int(text.indexOf(QLatin1Char('='), i));
        int semi = int(text.indexOf(QLatin1Char(';'), i));
        // Covers a trailing fragment with no "=" and a fragment whose ";" comes before the next
        // "=", e.g. "junk;Server=x" skips "junk".
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // a setting without "=": nothing to keep
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        // Upper-casing makes "data source" and "Data Source" the same key.
        const QString key = text.mid(i, eq - i).trimmed().toUpper();
        int v = eq + 1;
        // Only spaces are skipped, so a quote after them still opens a quoted value.
        while (v < n && text.at(v) == QLatin1Char(' '))
            ++v;
        QString value;
        if (v < n && (text.at(v) == QLatin1Char('"') || text.at(v) == QLatin1Char('\''))) {
            // a quoted value may hold ";"; a doubled quote stands for one
            const QChar quote = text.at(v);
            int p = v + 1;
            while (p < n) {
                if (text.at(p) == quote) {
                    if (p + 1 < n && text.at(p + 1) == quote) {
                        value += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                value += text.at(p++);
            }
            // The search starts after the closing quote, so a ";" inside the quotes does not end
            // the setting; text between the closing quote and the next ";" is dropped. Example:
            // Password="a;b";User=x gives a;b and x.
            semi = int(text.indexOf(QLatin1Char(';'), p));
        } else {
            // An unquoted value runs to the next ";" or the end of the text.
            value = text.mid(v, (semi < 0 ? n : semi) - v).trimmed();
        }
        // A setting with an empty key, such as "=x", is dropped.
        if (!key.isEmpty() && !keys.contains(key))
            keys.insert(key, value);
        if (semi < 0)
            break;
        i = semi + 1;
    }
    return keys;
}

ConnectionTarget resolveConnectionString(const QString &text, const QString &defaultProvider, const QString &user,
                                         const QString &password)
{
    const QMap<QString, QString> keys = parseConnectionString(text);
    ConnectionTarget t;
    // A missing or empty Provider falls back to defaultProvider; if that is empty too, the SQL
    // Server branch below takes the string.
    t.provider = firstOf(keys, {"PROVIDER"});
    if (t.provider.isEmpty())
        t.provider = defaultProvider;
    t.server = firstOf(keys, {"DATA SOURCE", "SERVER", "ADDRESS", "ADDR", "NETWORK ADDRESS"});
    t.database = firstOf(keys, {"INITIAL CATALOG", "DATABASE"});
    // Non-empty arguments replace the credentials written in the string.
    t.user = user.isEmpty() ? firstOf(keys, {"USER ID", "UID", "USER"}) : user;
    t.password = password.isEmpty() ? firstOf(keys, {"PASSWORD", "PWD"}) : password;
    // Only a whole, non-negative number is kept: "Timeout=abc", "Timeout=" or "Timeout=-5" leave
    // connectTimeout at -1.
    if (hasAny(keys, {"CONNECT TIMEOUT", "CONNECTION TIMEOUT", "TIMEOUT"})) {
        bool ok = false;
        const int seconds = firstOf(keys, {"CONNECT TIMEOUT", "CONNECTION TIMEOUT", "TIMEOUT"}).toInt(&ok);
        if (ok && seconds >= 0)
            t.connectTimeout = seconds;
    }

    // Providers match by prefix on the trimmed upper-case form, so "SQLOLEDB.1" or "sqlncli11"
    // both select SQL Server.
    const QString provider = t.provider.trimmed().toUpper();
    // A "sqlite:" data source wins over whatever Provider says.
    if (t.server.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        t.engine = Engine::Sqlite;
        // Drops the seven characters of "sqlite:"; "sqlite: /datos" gives "/datos" before
        // vb::sinSeparadorFinal.
        t.sqliteFolder = vb::sinSeparadorFinal(t.server.mid(7).trimmed());
        t.qtDriver = QStringLiteral("QSQLITE");
        if (t.sqliteFolder.isEmpty())
            t.error = QStringLiteral("La cadena de conexión no indica la carpeta de las bases de datos (\"sqlite:<carpeta>\").");
        else if (t.database.trimmed().isEmpty())
            t.error = QStringLiteral("La cadena de conexión no indica la base de datos (Initial Catalog o Database).");
        // The driver is set even when error is filled, so callers must check error before opening.
        return t;
    }

    if (provider.isEmpty() || provider.startsWith(QLatin1String("SQLOLEDB")) || provider.startsWith(QLatin1String("SQLNCLI"))
        || provider.startsWith(QLatin1String("MSOLEDBSQL"))) {
        t.engine = Engine::SqlServer;
        t.qtDriver = QStringLiteral("QODBC");
        t.host = t.server;
        // "srv,1433" gives host "srv" and port 1433; a port that is not a number gives 0, and then
        // no PORT entry is written.
        const int comma = int(t.server.indexOf(QLatin1Char(',')));
        if (comma >= 0) {
            t.host = t.server.left(comma).trimmed();
            t.port = t.server.mid(comma + 1).trimmed().toInt();
        }
        // For "Data Source=srv,1433;Initial Catalog=db" with no credentials this yields
        // DRIVER=FreeTDS;SERVER=srv;PORT=1433;DATABASE=db;UID=;PWD=; (UID and PWD are always
        // written, even when empty).
        t.odbcString = QStringLiteral("DRIVER=FreeTDS;SERVER=") + odbcValue(t.host) + QLatin1Char(';');
        if (t.port > 0)
            t.odbcString += QStringLiteral("PORT=") + QString::number(t.port) + QLatin1Char(';');
        if (!t.database.isEmpty())
            t.odbcString += QStringLiteral("DATABASE=") + odbcValue(t.database) + QLatin1Char(';');
        t.odbcString += QStringLiteral("UID=") + odbcValue(t.user) + QStringLiteral(";PWD=") + odbcValue(t.password) + QLatin1Char(';');
        // The ODBC string above is built even when an error is recorded here.
        if (t.server.trimmed().isEmpty())
            t.error = QStringLiteral("La cadena de conexión no indica el servidor de SQL Server.");
        else if (!QSqlDatabase::isDriverAvailable(t.qtDriver))
            t.error = QStringLiteral("No está instalado el controlador ODBC de Qt (QODBC) que abre SQL Server.");
        return t;
    }

    if (provider.startsWith(QLatin1String("ORAOLEDB")) || provider.startsWith(QLatin1String("MSDAORA"))) {
        t.engine = Engine::Oracle;
        // Oracle strings name the service in Data Source; it is the database here.
        t.database = t.server;
        // QOCI is preferred; through QODBC the data source name is used as an ODBC DSN.
        if (QSqlDatabase::isDriverAvailable(QStringLiteral("QOCI"))) {
            t.qtDriver = QStringLiteral("QOCI");
        } else if (QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
            t.qtDriver = QStringLiteral("QODBC");
            t.odbcString = QStringLiteral("DSN=") + odbcValue(t.database) + QStringLiteral(";UID=") + odbcValue(t.user)
                           + QStringLiteral(";PWD=") + odbcValue(t.password) + QLatin1Char(';');
        } else {
            t.error = QStringLiteral("No se puede abrir la base de datos Oracle \"%1\": en este equipo no hay instalado "
                                     "un controlador de Oracle ni un origen de datos ODBC con ese nombre.")
                          .arg(t.database);
        }
        return t;
    }

    if (provider.startsWith(QLatin1String("MICROSOFT.JET.OLEDB")) || provider.startsWith(QLatin1String("MICROSOFT.ACE.OLEDB"))) {
        t.engine = Engine::Access;
        // The Jet/ACE data source, a file path, becomes the database and is passed to the ODBC
        // driver as DBQ.
        t.database = t.server;
        if (QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
            t.qtDriver = QStringLiteral("QODBC");
            t.odbcString = QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=") + odbcValue(t.database)
                           + QStringLiteral(";UID=") + odbcValue(t.user) + QStringLiteral(";PWD=") + odbcValue(t.password)
                           + QLatin1Char(';');
        } else {
            t.error = QStringLiteral("No se puede abrir la base de datos Access \"%1\": en este equipo no hay instalado "
                                     "un controlador ODBC para Access.")
                          .arg(t.database);
        }
        return t;
    }

    // Reached for any provider matching none of the prefixes above; the message shows the provider
    // as written.
    t.error = QStringLiteral("El proveedor \"%1\" no está disponible en este equipo.").arg(t.provider);
    return t;
}

} // namespace ado
