#pragma once

#include "platform/ado/Connection.h"

#include <QMap>
#include <QString>

namespace ado {

// A connection string split into its keys (upper case, blanks around keys and values
// removed; "KEY = value" and "key=value" are the same). The first occurrence of a key wins.
QMap<QString, QString> parseConnectionString(const QString &text);

// A value as it may stand in a connection string: unchanged when it is plain, else between
// double quotes (a quote inside doubled), so that a ";" or "=" in it can never add a key.
QString connectionValue(const QString &value);

// Where a connection string leads.
struct ConnectionTarget
{
    Engine engine = Engine::None;
    QString provider;     // as written, or the default provider when the string names none
    QString server;       // Data Source / Server / Address, as written
    QString host;         // SQL Server: the host part of "host,port"
    int port = 0;         // SQL Server: the port of "host,port", 0 when none
    QString database;     // Initial Catalog / Database; Oracle and Jet: the data source
    QString user;         // User ID / UId
    QString password;     // Password / Pwd
    int connectTimeout = -1; // Connect Timeout in seconds, -1 when absent
    QString sqliteFolder; // embedded engine: the folder after "sqlite:"
    QString qtDriver;     // Qt driver that opens it ("QSQLITE", "QODBC", "QOCI")
    QString odbcString;   // QODBC: the ODBC connection string
    QString error;        // not empty: the string cannot be opened here, and why (Spanish)
};

// Resolves a connection string. User and password, when not empty, replace the string's
// own (Connection::Open's arguments). The embedded engine's file is
// sqliteFolder + "/" + database + ".sqlite".
ConnectionTarget resolveConnectionString(const QString &text, const QString &defaultProvider = QString(),
                                         const QString &user = QString(), const QString &password = QString());

} // namespace ado
