#include "sql/Schema.h"

#include "platform/ado/SqlServerCollation.h"
#include "sql/EsquemasSql.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace sqlschema {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool crearBase(const QString &file, const char *script, QString *error)
{
    const QFileInfo info(file);
    if (info.exists() && info.size() > 0) {
        setError(error, QStringLiteral("La base de datos ya existe: %1").arg(file));
        return false;
    }
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        setError(error, QStringLiteral("No se pudo crear la base de datos %1: %2")
                            .arg(file, QString::fromUtf8(db ? sqlite3_errmsg(db) : "sin memoria")));
        sqlite3_close(db);
        return false;
    }
    bool ok = ado::registerSqlServerCollation(db);
    QString detail = ok ? QString() : QStringLiteral("no se pudo registrar la intercalación SQLSERVER");
    if (ok) {
        // One transaction: a failing statement leaves no half-made schema behind.
        char *message = nullptr;
        // The file is marked with the text order its indexes are built in.
        const QByteArray sql = QByteArray("BEGIN;\n") + script + "\nPRAGMA user_version = "
                               + QByteArray::number(ado::kVersionOrdenTextos) + ";\nCOMMIT;";
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            ok = false;
            detail = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_free(message);
    }
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(file);
        setError(error, QStringLiteral("No se pudo crear la base de datos %1: %2").arg(file, detail));
    }
    return ok;
}

} // namespace

bool crearBaseEmpresa(const QString &file, QString *error)
{
    return crearBase(file, scripts::kEmpresa, error);
}

bool crearBaseEstadisticas(const QString &file, QString *error)
{
    return crearBase(file, scripts::kEstadisticas, error);
}

} // namespace sqlschema
