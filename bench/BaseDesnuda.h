#pragma once

#include "platform/ado/SqlServerCollation.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

// A company database file opened straight through Qt's SQLite driver, with the collation its
// columns name, for the bare-query side of a benchmark; false when it does not open.
inline bool abrirBaseDesnuda(const QString &conexion, const QString &archivo)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    db.setDatabaseName(archivo);
    if (!db.open())
        return false;
    ado::registerSqlServerCollation(*static_cast<sqlite3 *const *>(db.driver()->handle().constData()));
    return true;
}
