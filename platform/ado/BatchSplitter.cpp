#include "platform/ado/BatchSplitter.h"

#include "platform/ado/SqlServerCollation.h"

#include <sqlite3.h>

namespace ado {

namespace {

QString firstWord(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    const int start = i;
    while (i < n && (text.at(i).isLetter() || text.at(i) == QLatin1Char('_')))
        ++i;
    return text.mid(start, i - start).toUpper();
}

// Whether a line that begins with `word` starts a new statement after `current`, were it whole.
bool startsStatement(const QString &word, const QString &current)
{
    static const QStringList always = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                       QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER"),
                                       QStringLiteral("BEGIN"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
                                       QStringLiteral("PRAGMA"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    if (current.trimmed().isEmpty())
        return false;
    if (always.contains(word))
        return true;
    if (word == QLatin1String("SELECT") || word == QLatin1String("WITH")) {
        // INSERT ... SELECT, CREATE VIEW ... AS SELECT and UNION go on over line breaks.
        const QString head = firstWord(current);
        return head != QLatin1String("SELECT") && head != QLatin1String("WITH") && head != QLatin1String("INSERT")
               && head != QLatin1String("CREATE") && head != QLatin1String("REPLACE");
    }
    return false;
}

// When a literal, a quoted name or a comment begins at i: the position after it; otherwise i.
int skipQuotedOrComment(const QString &text, int i)
{
    const int n = int(text.size());
    const QChar c = text.at(i);
    const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
        const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        ++i;
        while (i < n) {
            if (text.at(i) == close) {
                if (close != QLatin1Char(']') && i + 1 < n && text.at(i + 1) == close) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return n;
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        while (i < n && text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'))
            ++i;
        return i;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const int end = int(text.indexOf(QLatin1String("*/"), i + 2));
        return end < 0 ? n : end + 2;
    }
    return i;
}

// The suite's batches end lines with CR alone, but the engine ends a "--" comment only at LF: a
// CR that ends one becomes LF, or the engine would take the rest of the statement for comment.
QString commentsEndingAtLf(const QString &text)
{
    QString out = text;
    for (int i = 0; i < int(out.size());) {
        const int after = skipQuotedOrComment(out, i);
        if (after == i) {
            ++i;
            continue;
        }
        if (out.at(i) == QLatin1Char('-') && after < int(out.size()) && out.at(after) == QLatin1Char('\r'))
            out[after] = QLatin1Char('\n');
        i = after;
    }
    return out;
}

// The words (ASCII letters, digits and "_", not starting with a digit) and parentheses of a
// statement's code, in order, read in place: literals, quoted names and comments are passed
// over as blanks would be.
class Pieces
{
public:
    explicit Pieces(const QString &text) : m_text(text) {}

    bool next(QStringView &piece)
    {
        const qsizetype n = m_text.size();
        while (m_at < n) {
            const char16_t c = m_text.at(m_at).unicode();
            if (c == u'(' || c == u')') {
                piece = QStringView(m_text).mid(m_at++, 1);
                return true;
            }
            if (wordStart(c)) {
                const qsizetype start = m_at;
                while (++m_at < n && (wordStart(m_text.at(m_at).unicode()) || isAsciiDigit(m_text.at(m_at).unicode()))) {
                }
                piece = QStringView(m_text).mid(start, m_at - start);
                return true;
            }
            const int after = skipQuotedOrComment(m_text, int(m_at));
            if (after != m_at) {
                m_at = after;
                continue;
            }
            if (!QChar(c).isSpace())
                c == u';' ? ++m_semicolons : ++m_others;
            ++m_at;
        }
        return false;
    }

    // Once every piece is read: whether the code held nothing but blanks and at most one ";".
    bool blank() const { return m_others == 0 && m_semicolons <= 1; }

private:
    static bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool wordStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

    const QString &m_text;
    qsizetype m_at = 0;
    int m_semicolons = 0;
    int m_others = 0; // code characters that are neither blanks, pieces nor ";"
};

// Pieces are ASCII words: compared letter by letter, without regard to case.
bool is(QStringView piece, const char *word)
{
    qsizetype i = 0;
    for (; word[i]; ++i) {
        if (i == piece.size())
            return false;
        char16_t c = piece[i].unicode();
        if (c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
        if (c != char16_t(word[i]))
            return false;
    }
    return i == piece.size();
}

template <std::size_t N>
bool isOneOf(QStringView piece, const char *const (&words)[N])
{
    for (const char *word : words)
        if (is(piece, word))
            return true;
    return false;
}

// A trigger's body holds statements of its own up to its END.
bool isTrigger(const QString &statement)
{
    Pieces pieces(statement);
    QStringView p;
    bool more = pieces.next(p);
    if (more && is(p, "EXPLAIN")) {
        more = pieces.next(p);
        if (more && is(p, "QUERY"))
            more = pieces.next(p) && is(p, "PLAN") && pieces.next(p);
    }
    if (!more || !is(p, "CREATE") || !pieces.next(p))
        return false;
    if ((is(p, "TEMP") || is(p, "TEMPORARY")) && !pieces.next(p))
        return false;
    return is(p, "TRIGGER");
}

// An engine of this thread that only reads statements, never a file: its grammar tells where a
// statement is whole. Names are looked up after a statement is read, so an empty schema serves;
// a column's collation is looked up as it is read.
sqlite3 *grammar()
{
    struct Engine
    {
        Engine()
        {
            if (sqlite3_open(":memory:", &db) == SQLITE_OK)
                registerSqlServerCollation(db);
        }
        ~Engine() { sqlite3_close(db); }
        sqlite3 *db = nullptr;
    };
    thread_local Engine engine;
    return engine.db;
}

// Whether the text is a whole statement by itself, not one that the grammar still reads on
// ("ALTER TABLE T", "ROLLBACK TO", "WITH c AS (...)", "... DO"). A statement that fails for any
// other reason is whole: it ends where it fails.
bool whole(const QString &statement)
{
    if (isTrigger(statement)) // the engine looks its table up before reading the body
        return sqlite3_complete((statement + QStringLiteral("\n;")).toUtf8().constData()); // after a comment too
    sqlite3 *db = grammar();
    if (!db)
        return true;
    const QByteArray utf8 = statement.toUtf8();
    const auto read = [&](QByteArray &message) {
        sqlite3_stmt *stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
        const bool empty = stmt == nullptr;
        sqlite3_finalize(stmt);
        message = sqlite3_errmsg(db);
        return rc != SQLITE_OK ? -1 : empty ? 0 : 1;
    };
    QByteArray message;
    int found = read(message);
    // ALTER TABLE ... ADD looks its table up before reading the column: a stand-in of that name
    // lets the grammar read on.
    static const QByteArray noTable = QByteArrayLiteral("no such table: ");
    if (found < 0 && message.startsWith(noTable)) {
        const QByteArray name = '"' + message.mid(noTable.size()).replace('"', "\"\"") + '"';
        if (sqlite3_exec(db, "CREATE TEMP TABLE " + name + " (x)", nullptr, nullptr, nullptr) == SQLITE_OK) {
            found = read(message);
            sqlite3_exec(db, "DROP TABLE temp." + name, nullptr, nullptr, nullptr);
        }
    }
    if (found >= 0)
        return found > 0; // comments alone go with the statement after them
    return message != "incomplete input";
}

} // namespace

bool isSingleStatement(const QString &text)
{
    static const char *const changing[] = {"INSERT", "UPDATE", "DELETE", "MERGE",  "CREATE", "DROP",   "ALTER", "TRUNCATE",
                                           "EXEC",   "EXECUTE", "GRANT", "REVOKE", "DENY",   "ATTACH", "DETACH"};
    static const char *const setOperators[] = {"UNION", "ALL", "EXCEPT", "INTERSECT"};
    int statements = 0;
    for (const QString &fragment : splitBatch(text)) {
        Pieces pieces(fragment);
        QStringView first;
        const bool hasPiece = pieces.next(first);
        if (!hasPiece && pieces.blank())
            continue;
        if (++statements > 1)
            return false;
        if (!hasPiece || (!is(first, "SELECT") && !is(first, "WITH")))
            continue;
        // A server also runs "SELECT ... DELETE FROM T" as two statements, without any
        // separator, and "SELECT a FROM t SELECT b FROM u" as two queries: a query at the top
        // level is the first one or follows a set operator.
        int depth = 0;
        int topQueries = is(first, "SELECT") ? 1 : 0;
        QStringView previous = first;
        for (QStringView p; pieces.next(p); previous = p) {
            if (p == u"(")
                ++depth;
            else if (p == u")")
                --depth;
            else if (isOneOf(p, changing))
                return false;
            else if (is(p, "SELECT") && depth == 0 && !isOneOf(previous, setOperators) && ++topQueries > 1)
                return false;
        }
    }
    return true;
}

QStringList splitBatch(const QString &batch)
{
    QStringList out;
    // Statements end only at ";" or a line break: most texts hold neither and are one statement.
    if (!batch.contains(QLatin1Char(';')) && !batch.contains(QLatin1Char('\n')) && !batch.contains(QLatin1Char('\r'))) {
        if (!batch.trimmed().isEmpty())
            out.append(batch);
        return out;
    }
    const QString text = commentsEndingAtLf(batch);
    const int n = int(text.size());
    int start = 0;
    int depth = 0;
    auto flush = [&](int end) {
        const QString fragment = text.mid(start, end - start);
        if (!fragment.trimmed().isEmpty())
            out.append(fragment);
        start = end;
    };
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const int after = skipQuotedOrComment(text, i);
        if (after != i) {
            i = after;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(';') && depth <= 0) {
            const QString fragment = text.mid(start, i + 1 - start);
            // A trigger body holds ";" of its own; SQLite tells where the statement ends.
            if (!isTrigger(fragment) || sqlite3_complete(fragment.toUtf8().constData())) {
                flush(i + 1);
                depth = 0;
            }
            ++i;
            continue;
        }
        if ((c == QLatin1Char('\n') || c == QLatin1Char('\r')) && depth <= 0) {
            int j = i;
            while (j < n && text.at(j).isSpace())
                ++j;
            int k = j;
            while (k < n && text.at(k).isLetter())
                ++k;
            const bool wordEnds = k > j && (k == n || text.at(k).isSpace());
            if (wordEnds) {
                const QString current = text.mid(start, i - start);
                if (startsStatement(text.mid(j, k - j).toUpper(), current) && whole(current))
                    flush(i);
            }
            i = j;
            continue;
        }
        ++i;
    }
    flush(n);
    return out;
}

} // namespace ado
