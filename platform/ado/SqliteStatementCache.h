#pragma once

// Private to the ADO stand-in.

#include "platform/ado/RecordsetData.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

// The prepared statements of one engine handle by their text, each reset after its run so that
// it holds no lock; the least recently used goes when the cache is full. Each text is prepared
// with its text comparisons under the company collation. The statements go with the handle.
class SqliteStatementCache
{
public:
    struct Entry
    {
        sqlite3_stmt *stmt = nullptr;
        quint64 used = 0;
        // A result column is named after a parameter: a statement whose literals were taken
        // out must run as written instead, so that the column keeps the literal's name.
        bool namedAfterParameter = false;
        // The result's columns as last read, and under which preparation of the statement: the
        // engine prepares it again when the schema changed, and its columns may then differ.
        int preparation = -1;
        QList<ColumnInfo> columns;
        QHash<QString, int> columnIndex;
    };

    // The prepared statement of a text, prepared now when not cached; null when the text is not
    // exactly one statement taking `parameters` values or, with literals taken out, when a
    // result column would be named after one of them.
    sqlite3_stmt *statement(sqlite3 *db, const QByteArray &sql, int parameters, bool literalsTakenOut,
                            Entry **entry = nullptr);
    // Finalizes every statement: before the handle closes.
    void clear();

private:
    static constexpr int kSize = 64;
    QHash<QByteArray, Entry> m_entries;
    quint64 m_uses = 0;
};

} // namespace ado
