#pragma once
// The demo company database opened straight through Qt's SQLite driver, with the text collation
// its views need: the floor the benchmarks compare the program's own reads with.

#include "platform/ado/SqlServerCollation.h"
#include "sql/DemoData.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

inline bool abrirBaseDesnuda(QSqlDatabase &db, const QString &carpeta)
{
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("desnudo"));
    db.setDatabaseName(carpeta + QLatin1Char('/') + QString::fromLatin1(demo::kBaseDemo) + QStringLiteral(".sqlite"));
    if (!db.open())
        return false;
    ado::registerSqlServerCollation(*static_cast<sqlite3 *const *>(db.driver()->handle().constData()));
    return true;
}
