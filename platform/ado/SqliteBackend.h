#pragma once

// Private to the ADO stand-in: the embedded engine behind a connection.

#include "platform/ado/Backend.h"
#include "platform/ado/SqliteSchema.h"
#include "platform/ado/SqliteStatementCache.h"

#include <QSqlDatabase>
#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace ado {

// The engine's error in SQL Server's terms: the native numbers and texts the suite tests.
void appendEngineError(sqlite3 *db, const QString &statement, const QString &database, Errors &errors);
// Texts are bound from their UTF-8 bytes: kept in `kept` until the statement has run when given,
// copied by the engine otherwise.
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value, std::vector<QByteArray> *kept = nullptr);

// The rows changed as counted since the handle was last handed to a connection: a handle taken
// back from the kept ones answers as a fresh one would until a statement of its own changes rows.
struct CuentaDeCambios
{
    sqlite3_int64 base = 0; // the handle's total when it was handed over
};

class SqliteBackend : public Backend
{
public:
    explicit SqliteBackend(const QString &folder) : m_folder(folder) {}
    ~SqliteBackend() override { close(); }

    bool openFile(const QString &path, const QString &database, Errors &errors);

    Engine engine() const override { return Engine::Sqlite; }
    QString defaultDatabase() const override { return m_database; }
    bool setDefaultDatabase(const QString &name, Errors &errors) override;
    bool setIsolationLevel(int level, Errors &errors) override;
    void setCommandTimeout(int seconds) override;
    bool execute(const QString &sql, int *affected, RecordsetData *rows, Errors &errors) override;
    bool executeBound(const QString &sql, const QList<QVariant> &values, int *affected, Errors &errors,
                      RecordsetData *rows) override;
    bool readLastInserted(const QString &table, const QStringList &columns, const QList<ColumnInfo> &types,
                          QList<QVariant> &values, Errors &errors) override;
    bool tableInfo(const QString &table, TableInfo &info, Errors &errors) override
    {
        return m_esquema.tableInfo(m_db, m_database, table, info, errors);
    }
    bool begin(Errors &errors) override;
    bool commit(Errors &errors) override { return run("COMMIT", errors); }
    bool rollback(Errors &errors) override { return run("ROLLBACK", errors); }
    bool inTransaction() const override { return m_db && !sqlite3_get_autocommit(m_db); }
    bool schemaTables(const QVariantList &restrictions, RecordsetData &rows, Errors &errors) override
    {
        return m_esquema.tables(m_db, m_database, restrictions, rows, errors);
    }
    bool schemaColumns(const QVariantList &restrictions, RecordsetData &rows, Errors &errors) override
    {
        return m_esquema.columns(m_db, m_database, restrictions, rows, errors);
    }
    void close() override;

private:
    bool run(const char *sql, Errors &errors);
    bool runFragment(const QString &fragment, int *affected, RecordsetData *rows, Errors &errors);
    bool runShaped(const QString &fragment, int *affected, RecordsetData *rows, Errors &errors, bool &ok);
    bool step(sqlite3_stmt *stmt, const QString &text, RecordsetData *rows, Errors &errors,
              SqliteStatementCache::Entry *entry = nullptr);
    bool abandoned(bool wasInTransaction, Errors &errors);
    void reindexarSiCambioElOrden(int version);

    QString m_folder;
    QString m_path;
    QString m_database;
    QString m_connectionName;
    QSqlDatabase m_qt;
    sqlite3 *m_db = nullptr;
    int m_timeoutMs = 30000;
    int m_isolation = adXactReadCommitted;
    bool m_abandoned = false; // the running batch lost its transaction

    SqliteStatementCache m_cache; // goes with the handle
    SqliteSchema m_esquema;       // goes with the handle
    // The text that reads back the row last inserted, for the table and columns it names.
    struct Reread {
        QString table;
        QStringList columns;
        QByteArray sql;
    };
    Reread m_reread;

    // Handles set aside on close, so that a file opened again soon takes its handle back
    // (SqliteKeptHandles.cpp).
    bool aparcar();
    bool retomar(const QString &path);
    // Closes the engine's handle itself, never setting it aside.
    void closeHandle();
    void tomarEnlaceDe(SqliteBackend &otro);
    bool m_aparcado = false; // this object only keeps a handle set aside
    // Set when a PRAGMA of the caller's may have left the handle unlike a fresh one; it goes
    // with the handle.
    std::unique_ptr<bool> m_ajustado;
    std::unique_ptr<CuentaDeCambios> m_cuenta; // goes with the handle
    int m_generacion = 0; // of the handle, as counted by closeParkedSqliteHandles
};

// Handles opened before the last closeParkedSqliteHandles are not kept aside.
extern int generacionActual;
// Handles are kept aside and taken back only on the application's thread.
bool enHiloDeLaAplicacion();

} // namespace ado
