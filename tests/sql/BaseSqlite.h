/*
 * Opens an existing SQLite file read-write, registers the SQL Server collation on the handle and
 * turns foreign keys on. Tests then read results in three shapes built on one another: filas
 * returns every row as text, texto returns the first of those rows, and entero returns that row as
 * a number. The object owns the handle and closes it in its destructor, which is why copying is
 * deleted.
 */
#pragma once

#include "platform/ado/SqlServerCollation.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

// A plain SQLite handle on a database file, with the suite's collation, for checking what the
// schema and the generators wrote.
class BaseSqlite
{
public:
    explicit BaseSqlite(const QString &file)
    {
        // Without SQLITE_OPEN_CREATE a missing file fails to open instead of becoming an empty
        // database, and the constructor then throws.
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("no se pudo abrir " + file.toStdString());
        // SQLite rejects any statement that names an unregistered collation, so this must happen
        // before the first query.
        ado::registerSqlServerCollation(m_db);
        // SQLite leaves foreign keys off on each new connection, so they are enforced only from
        // here on.
        sqlite3_exec(m_db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    }
    ~BaseSqlite() { sqlite3_close(m_db); }
    BaseSqlite(const BaseSqlite &) = delete;
    BaseSqlite &operator=(const BaseSqlite &) = delete;

    // Empty on success, else the engine's message.
    QString ejecutar(const QString &sql)
    {
        char *message = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        // sqlite3_exec runs every statement in the text and stops at the first error. The message
        // can be null on failure, hence the fallback word.
        const QString text = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : "error");
        // sqlite3_free accepts null, so this runs on success too.
        sqlite3_free(message);
        return text;
    }

    // Every row, its columns joined by "|" (NULL as "<null>").
    QStringList filas(const QString &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        // A query that fails to prepare throws instead of returning nothing, so a typo in a test
        // fails loudly.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("consulta inválida: ") + sqlite3_errmsg(m_db));
        QStringList rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // NULL gets its own marker so it cannot be confused with an empty text: the row
                // (1, NULL, '') reads "1|<null>|".
                if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
                    cols << QStringLiteral("<null>");
                else
                    cols << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
            }
            rows << cols.join(QLatin1Char('|'));
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    QString texto(const QString &sql)
    {
        const QStringList rows = filas(sql);
        // Empty when there are no rows.
        return rows.isEmpty() ? QString() : rows.first();
    }
    // toLongLong yields 0 for an empty or non-numeric text, so a missing row reads as 0.
    long long entero(const QString &sql) { return texto(sql).toLongLong(); }

private:
    sqlite3 *m_db = nullptr;
};
