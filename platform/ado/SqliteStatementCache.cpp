/*
 * Keeps one handle's prepared statements keyed by their exact text. On a miss it prepares the text
 * with its comparisons rewritten by collateComparisons, and when 64 are held it evicts the least
 * recently used. Every hit and insert stamps the entry from one rising counter, and eviction scans
 * for the smallest stamp.
 */
#include "platform/ado/SqliteStatementCache.h"

#include "platform/ado/ComparisonCollation.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>

namespace ado {

sqlite3_stmt *SqliteStatementCache::statement(sqlite3 *db, const QByteArray &sql, int parameters,
                                              bool literalsTakenOut, Entry **entry)
{
    const auto it = m_entries.find(sql);
    if (it != m_entries.end()) {
        // A cached statement with a column named after a parameter is refused for literal-stripped
        // text, just as a fresh one is below.
        if (literalsTakenOut && it->namedAfterParameter)
            return nullptr;
        it->used = ++m_uses;
        if (entry)
            *entry = &*it;
        return it->stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const QByteArray collated = collateComparisons(sql);
    if (sqlite3_prepare_v3(db, collated.constData(), int(collated.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail)
            != SQLITE_OK
        || !stmt)
        return nullptr;
    bool fits = sqlite3_bind_parameter_count(stmt) == parameters;
    // Only semicolons or white space may follow the first statement, so 'SELECT ?; DELETE FROM t'
    // is refused.
    for (const char *end = collated.constData() + collated.size(); fits && tail < end; ++tail)
        fits = *tail == ';' || std::isspace(static_cast<unsigned char>(*tail));
    bool namedAfterParameter = false;
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
        namedAfterParameter = namedAfterParameter || std::strchr(sqlite3_column_name(stmt, i), '?');
    if (!fits || (literalsTakenOut && namedAfterParameter)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // Eviction is a linear scan over at most 64 entries for the smallest stamp.
    if (m_entries.size() >= kSize) {
        auto oldest = m_entries.begin();
        for (auto c = m_entries.begin(); c != m_entries.end(); ++c)
            if (c->used < oldest->used)
                oldest = c;
        sqlite3_finalize(oldest->stmt);
        m_entries.erase(oldest);
    }
    const auto added = m_entries.insert(sql, Entry{stmt, ++m_uses, namedAfterParameter});
    if (entry)
        *entry = &*added;
    return stmt;
}

void SqliteStatementCache::clear()
{
    for (const Entry &e : std::as_const(m_entries))
        sqlite3_finalize(e.stmt);
    m_entries.clear();
    m_uses = 0;
}

} // namespace ado
