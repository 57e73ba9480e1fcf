#include "platform/ado/ComparisonCollation.h"

#include "platform/ado/SqlServerCollation.h"

#include <algorithm>
#include <map>
#include <vector>

namespace ado {

namespace {

enum class Kind { Word, Name, Text, Blob, Number, Parameter, Operator };

struct Token
{
    qsizetype start;
    qsizetype end;
    Kind kind;
    int depth = 0;         // parentheses open before it
    qsizetype match = -1;  // of a parenthesis, the index of its partner
    qsizetype parent = -1; // the parenthesis it stands in
};

// The engine's own character classes: a statement is cut where the engine cuts it.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

bool isIdStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool isIdChar(char c)
{
    return isIdStart(c) || isDigit(c) || c == '$';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

char at(const QByteArray &s, qsizetype i)
{
    return i < s.size() ? s.at(i) : '\0';
}

// After a quoted text or name whose quote is doubled inside it.
qsizetype afterQuoted(const QByteArray &s, qsizetype i, char quote)
{
    for (++i; i < s.size(); ++i) {
        if (s.at(i) != quote)
            continue;
        if (at(s, i + 1) != quote)
            return i + 1;
        ++i;
    }
    return s.size();
}

qsizetype afterNumber(const QByteArray &s, qsizetype i)
{
    if (s.at(i) == '0' && (at(s, i + 1) | 0x20) == 'x' && isHexDigit(at(s, i + 2))) {
        i += 3;
        while (isHexDigit(at(s, i)))
            ++i;
        return i;
    }
    while (isDigit(at(s, i)))
        ++i;
    if (at(s, i) == '.') {
        ++i;
        while (isDigit(at(s, i)))
            ++i;
    }
    if ((at(s, i) | 0x20) == 'e'
        && (isDigit(at(s, i + 1)) || ((at(s, i + 1) == '+' || at(s, i + 1) == '-') && isDigit(at(s, i + 2))))) {
        i += 2;
        while (isDigit(at(s, i)))
            ++i;
    }
    while (isIdChar(at(s, i))) // "12ab" is one (bad) token
        ++i;
    return i;
}

// A named parameter ":a", "@a", "$a", "#a", with the forms "$a::b" and "$a(x)".
qsizetype afterVariable(const QByteArray &s, qsizetype i)
{
    int letters = 0;
    for (++i; i < s.size();) {
        const char c = s.at(i);
        if (isIdChar(c)) {
            ++letters;
            ++i;
        } else if (c == '(' && letters > 0) {
            do
                ++i;
            while (i < s.size() && !isBlank(s.at(i)) && s.at(i) != '\v' && s.at(i) != ')');
            return at(s, i) == ')' ? i + 1 : i;
        } else if (c == ':' && at(s, i + 1) == ':') {
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

// The statement's tokens; comments and blanks are left out, positions are bytes of the text.
std::vector<Token> tokens(const QByteArray &s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = s.at(i);
        const char next = at(s, i + 1);
        const auto add = [&](qsizetype end, Kind kind) {
            out.push_back({i, end, kind});
            i = end;
        };
        if (isBlank(c)) {
            // a vertical tab continues blanks but cannot begin them
            for (++i; i < n && (isBlank(s.at(i)) || s.at(i) == '\v');)
                ++i;
        } else if (c == '-' && next == '-') {
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (c == '/' && next == '*' && i + 2 < n) {
            const qsizetype end = s.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == '\'') {
            add(afterQuoted(s, i, c), Kind::Text);
        } else if (c == '"' || c == '`') {
            add(afterQuoted(s, i, c), Kind::Name);
        } else if (c == '[') {
            const qsizetype end = s.indexOf(']', i + 1);
            add(end < 0 ? n : end + 1, Kind::Name);
        } else if (isDigit(c) || (c == '.' && isDigit(next))) {
            add(afterNumber(s, i), Kind::Number);
        } else if (c == '?') {
            qsizetype k = i + 1;
            while (isDigit(at(s, k)))
                ++k;
            add(k, Kind::Parameter);
        } else if (c == ':' || c == '@' || c == '$' || c == '#') {
            add(afterVariable(s, i), Kind::Parameter);
        } else if ((c == 'x' || c == 'X') && next == '\'') {
            const qsizetype end = s.indexOf('\'', i + 2);
            add(end < 0 ? n : end + 1, Kind::Blob);
        } else if (isIdStart(c)) {
            qsizetype k = i + 1;
            while (isIdChar(at(s, k)))
                ++k;
            add(k, Kind::Word);
        } else {
            static const char *const pairs[] = {"->>", "||", "<<", ">>", "<=", ">=", "<>", "!=", "==", "->"};
            qsizetype length = 1;
            for (const char *p : pairs) {
                const qsizetype l = qsizetype(qstrlen(p));
                if (i + l <= n && QByteArrayView(s.constData() + i, l) == QByteArrayView(p)) {
                    length = l;
                    break;
                }
            }
            add(i + length, Kind::Operator);
        }
    }
    return out;
}

class Rewriter
{
public:
    explicit Rewriter(const QByteArray &sql) : m_sql(sql), m_t(tokens(sql)) {}

    QByteArray run()
    {
        if (m_t.empty())
            return m_sql;
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < size(); ++i) {
            Token &t = m_t[size_t(i)];
            if (is(i, ")") && !open.empty()) {
                t.match = open.back();
                m_t[size_t(open.back())].match = i;
                open.pop_back();
            }
            t.depth = int(open.size());
            t.parent = open.empty() ? -1 : open.back();
            if (is(i, "("))
                open.push_back(i);
        }
        // Statement by statement: only queries and data changes.
        for (qsizetype first = 0; first < size();) {
            const qsizetype end = statementEnd(first);
            if (anyWord(first, {"SELECT", "WITH", "INSERT", "REPLACE", "UPDATE", "DELETE", "VALUES"}))
                statement(first, end);
            first = end + 1;
        }
        if (m_insertions.empty())
            return m_sql;
        std::stable_sort(m_insertions.begin(), m_insertions.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QByteArray out;
        out.reserve(m_sql.size() + qsizetype(m_insertions.size()) * 24);
        qsizetype from = 0;
        for (const auto &[position, text] : m_insertions) {
            out.append(m_sql.constData() + from, position - from);
            out.append(text);
            from = position;
        }
        out.append(m_sql.constData() + from, m_sql.size() - from);
        return out;
    }

private:
    qsizetype size() const { return qsizetype(m_t.size()); }
    Kind kind(qsizetype i) const { return m_t[size_t(i)].kind; }
    QByteArrayView text(qsizetype i) const
    {
        const Token &t = m_t[size_t(i)];
        return QByteArrayView(m_sql.constData() + t.start, t.end - t.start);
    }
    bool is(qsizetype i, const char *op) const
    {
        return i >= 0 && i < size() && kind(i) == Kind::Operator && text(i) == QByteArrayView(op);
    }
    bool word(qsizetype i, const char *w) const
    {
        return i >= 0 && i < size() && kind(i) == Kind::Word && text(i).compare(QByteArrayView(w), Qt::CaseInsensitive) == 0;
    }
    bool anyWord(qsizetype i, std::initializer_list<const char *> words) const
    {
        return std::any_of(words.begin(), words.end(), [&](const char *w) { return word(i, w); });
    }
    bool anyOperator(qsizetype i, std::initializer_list<const char *> ops) const
    {
        return std::any_of(ops.begin(), ops.end(), [&](const char *op) { return is(i, op); });
    }
    int depth(qsizetype i) const { return m_t[size_t(i)].depth; }
    qsizetype match(qsizetype i) const { return m_t[size_t(i)].match; }
    bool literal(qsizetype i) const
    {
        return kind(i) == Kind::Text || kind(i) == Kind::Number || kind(i) == Kind::Parameter || kind(i) == Kind::Blob;
    }

    // The ";" that ends the statement beginning at `first`, or the end; a trigger's body holds
    // statements of its own up to its END.
    qsizetype statementEnd(qsizetype first) const
    {
        qsizetype i = first;
        if (word(first, "CREATE")) {
            bool trigger = false;
            for (; i < size() && !word(i, "BEGIN") && !(is(i, ";") && depth(i) == 0); ++i)
                trigger = trigger || word(i, "TRIGGER");
            for (int cases = 0; trigger && ++i < size();) {
                if (word(i, "CASE"))
                    ++cases;
                else if (word(i, "END") && cases-- == 0)
                    break;
            }
        }
        while (i < size() && !(is(i, ";") && depth(i) == 0))
            ++i;
        return i;
    }

    // The text to put after token `last`; a blank follows it where the next token would join it.
    void insertAfter(qsizetype last, QByteArray text)
    {
        const qsizetype position = m_t[size_t(last)].end;
        if (position < m_sql.size() && !isBlank(m_sql.at(position)) && !QByteArrayView(",);").contains(m_sql.at(position)))
            text += ' ';
        m_insertions.emplace_back(position, text);
    }
    void collateAfter(qsizetype last, const QByteArray &more = QByteArray())
    {
        insertAfter(last, QByteArray(" COLLATE ") + kSqlServerCollation + more);
    }
    // The name the engine gives a result column that is [first, last] as written: its text up to
    // the next token, comments included.
    QByteArray spanName(qsizetype first, qsizetype last) const
    {
        qsizetype end = last + 1 < size() ? m_t[size_t(last + 1)].start : m_sql.size();
        while (end > m_t[size_t(last)].end && (isBlank(m_sql.at(end - 1)) || m_sql.at(end - 1) == '\v'))
            --end;
        QByteArray span = m_sql.mid(m_t[size_t(first)].start, end - m_t[size_t(first)].start);
        return QByteArray(" AS \"") + span.replace('"', "\"\"") + '"';
    }

    // Words that never name a column.
    bool reserved(qsizetype i) const
    {
        return anyWord(i, {"NULL", "TRUE", "FALSE", "END", "CASE", "CAST", "NOT", "EXISTS", "SELECT", "CURRENT_DATE",
                           "CURRENT_TIME", "CURRENT_TIMESTAMP", "DISTINCT", "ALL"});
    }
    // Words that join or begin expressions rather than end one.
    bool joiningWord(qsizetype i) const
    {
        return anyWord(i, {"AND", "OR", "NOT", "IS", "IN", "LIKE", "GLOB", "MATCH", "REGEXP", "BETWEEN", "ESCAPE",
                           "COLLATE", "CASE", "WHEN", "THEN", "ELSE", "SELECT", "DISTINCT", "ALL", "AS", "EXISTS",
                           "CAST", "OVER", "FILTER", "WHERE", "ON", "HAVING", "SET", "BY", "FROM", "VALUES", "RETURNING",
                           "LIMIT", "OFFSET", "USING", "JOIN", "DO"});
    }
    // The engine's keywords that never stand for a name; the others it reads as a name where
    // nothing else fits (a column "rows", an alias "by").
    bool keyword(qsizetype i) const
    {
        return anyWord(i, {"ADD", "ALL", "ALTER", "AND", "AS", "AUTOINCREMENT", "BETWEEN", "CASE", "CHECK", "COLLATE",
                           "COMMIT", "CONSTRAINT", "CREATE", "CROSS", "DEFAULT", "DEFERRABLE", "DELETE", "DISTINCT",
                           "DROP", "ELSE", "ESCAPE", "EXCEPT", "EXISTS", "FOREIGN", "FROM", "FULL", "GROUP", "HAVING",
                           "IN", "INDEX", "INDEXED", "INNER", "INSERT", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN",
                           "LEFT", "LIMIT", "NATURAL", "NOT", "NOTHING", "NOTNULL", "NULL", "ON", "OR", "ORDER", "OUTER",
                           "PRIMARY", "REFERENCES", "RETURNING", "RIGHT", "SELECT", "SET", "TABLE", "THEN", "TO",
                           "TRANSACTION", "UNION", "UNIQUE", "UPDATE", "USING", "VALUES", "WHEN", "WHERE"})
               || anyWord(i, {"LIKE", "GLOB", "REGEXP", "MATCH"}); // operators wherever an expression stands before them
    }
    // Token i can be the last of an expression.
    bool endsExpression(qsizetype i) const
    {
        if (i < 0)
            return false;
        if (kind(i) == Kind::Operator)
            return is(i, ")");
        return kind(i) != Kind::Word || !keyword(i) || anyWord(i, {"NULL", "ISNULL", "NOTNULL"});
    }
    bool isName(qsizetype i) const
    {
        return i >= 0 && i < size() && (kind(i) == Kind::Name || (kind(i) == Kind::Word && !reserved(i)));
    }
    // Operators that bind closer than a comparison: a column next to one is part of an expression.
    bool bindsCloser(qsizetype i) const
    {
        return anyOperator(i, {"||", "*", "/", "%", "+", "-", "&", "|", "<<", ">>", "~", "->", "->>"})
               || word(i, "COLLATE") || word(i, "ESCAPE");
    }

    // First token of the column name ("a", "t.a", "s.t.a") that ends at `last`, or -1.
    qsizetype pathStart(qsizetype last) const
    {
        if (!isName(last) && !(textName(last) && is(last - 1, ".")))
            return -1;
        qsizetype k = last;
        while (is(k - 1, ".") && (isName(k - 2) || textName(k - 2)))
            k -= 2;
        return k;
    }
    // The engine reads a text beside a "." as a name: U.'N' is a column.
    bool textName(qsizetype i) const { return i >= 0 && i < size() && kind(i) == Kind::Text; }
    // Last token of the column name that begins at `first`, or -1 (a call is not a name).
    qsizetype pathEnd(qsizetype first) const
    {
        if (!isName(first) && !(textName(first) && is(first + 1, ".")))
            return -1;
        qsizetype k = first;
        while (is(k + 1, ".") && (isName(k + 2) || textName(k + 2)))
            k += 2;
        return is(k + 1, "(") || is(k + 1, ".") ? -1 : k;
    }
    // The left side of an operator, ending at `last`, is a column alone.
    bool columnBefore(qsizetype last) const
    {
        const qsizetype k = pathStart(last);
        return k >= 0 && !is(k - 1, ".") && !bindsCloser(k - 1);
    }
    // The right side of an operator, beginning at `first`, is a column alone.
    bool columnAfter(qsizetype first) const
    {
        const qsizetype k = pathEnd(first);
        return k >= 0 && !bindsCloser(k + 1);
    }
    // A term [first, last] that is a column alone, in parentheses or not.
    bool plainColumn(qsizetype first, qsizetype last) const
    {
        while (is(first, "(") && match(first) == last && first < last) {
            ++first;
            --last;
        }
        return pathEnd(first) == last;
    }
    bool subquery(qsizetype open) const
    {
        return is(open, "(") && match(open) > open && anyWord(open + 1, {"SELECT", "WITH", "VALUES"});
    }
    // [first, last] names a collation of its own, which decides for it: the engine carries a
    // COLLATE out of parentheses and calls, not out of a subquery unless `subqueries`.
    bool ownCollation(qsizetype first, qsizetype last, bool subqueries = false) const
    {
        for (qsizetype i = first; i <= last && i < size(); ++i) {
            if (!subqueries && subquery(i))
                i = match(i);
            else if (word(i, "COLLATE"))
                return true;
        }
        return false;
    }
    // The END of the CASE at `at`, or -1.
    qsizetype caseEnd(qsizetype at) const
    {
        const int level = depth(at);
        for (qsizetype i = at + 1, cases = 0; i < size() && depth(i) >= level; ++i) {
            if (depth(i) != level)
                continue;
            if (is(i, ";"))
                return -1;
            if (word(i, "CASE"))
                ++cases;
            else if (word(i, "END") && cases-- == 0)
                return i;
        }
        return -1;
    }
    // The CASE of the END at `end`, or -1.
    qsizetype caseStart(qsizetype end) const
    {
        const int level = depth(end);
        for (qsizetype i = end - 1, ends = 0; i >= 0 && depth(i) >= level; --i) {
            if (depth(i) != level)
                continue;
            if (word(i, "END"))
                ++ends;
            else if (word(i, "CASE") && ends-- == 0)
                return i;
        }
        return -1;
    }
    // Tokens at which an operand ends, at its own level.
    bool operandBoundary(qsizetype i) const
    {
        return anyOperator(i, {",", ";", "=", "==", "<>", "!=", "<", ">", "<=", ">="})
               || (kind(i) == Kind::Word && joiningWord(i) && !word(i, "COLLATE") && !word(i, "FILTER")
                   && !word(i, "OVER") && !word(i, "CAST") && !word(i, "EXISTS"))
               || anyWord(i, {"ISNULL", "NOTNULL", "ASC", "DESC", "GROUP", "ORDER", "UNION", "EXCEPT", "INTERSECT",
                              "WINDOW", "END", "CASE"});
    }
    // First token of the operand that ends at `last`.
    qsizetype operandStart(qsizetype last) const
    {
        const int level = depth(last);
        qsizetype k = last;
        while (k > 0 && depth(k - 1) >= level) {
            if (depth(k - 1) == level && word(k - 1, "END")) {
                const qsizetype c = caseStart(k - 1);
                if (c < 0)
                    break;
                k = c;
                continue;
            }
            if (depth(k - 1) == level && operandBoundary(k - 1))
                break;
            --k;
        }
        return k;
    }
    // Last token of the operand that begins at `first`; BETWEEN's first AND is its own.
    qsizetype operandEnd(qsizetype first, qsizetype end, bool between) const
    {
        if (first >= end)
            return first - 1;
        const int level = depth(first);
        qsizetype k = first;
        for (; k < end && depth(k) >= level; ++k) {
            if (depth(k) > level)
                continue;
            if (word(k, "CASE")) {
                const qsizetype e = caseEnd(k);
                if (e < 0)
                    return end - 1;
                k = e;
            } else if (between && word(k, "AND")) {
                between = false;
            } else if (k > first && operandBoundary(k)) {
                break;
            }
        }
        return k - 1;
    }

    // A row value "(a, b)" ends at `last`.
    bool vector(qsizetype last) const
    {
        if (!is(last, ")"))
            return false;
        const qsizetype open = match(last);
        if (open < 0)
            return false;
        if (open > 0 && kind(open - 1) == Kind::Word
            && !anyWord(open - 1, {"AND", "OR", "NOT", "WHERE", "ON", "SET", "WHEN", "THEN", "ELSE", "HAVING", "SELECT",
                                   "BY", "AS", "VALUES"}))
            return false; // a call
        for (qsizetype i = open + 1; i < last; ++i)
            if (depth(i) == depth(open) + 1 && is(i, ","))
                return true;
        return false;
    }

    struct ResultColumn
    {
        qsizetype first;
        qsizetype last;
        bool named;
    };

    void statement(qsizetype first, qsizetype end)
    {
        const std::size_t before = m_insertions.size();
        m_columns.clear();
        m_compounds.clear();
        m_returning = -1;
        for (qsizetype i = first; i < end && m_returning < 0; ++i)
            if (word(i, "RETURNING") && depth(i) == depth(first))
                m_returning = i;
        for (qsizetype i = first; i < end; ++i) {
            if (anyOperator(i, {"=", "==", "<>", "!=", "<", ">", "<=", ">="}))
                comparison(i, first, end, false);
            else if (word(i, "IN") || word(i, "BETWEEN"))
                comparison(i, first, end, true);
            else if ((anyWord(i, {"ORDER", "GROUP"}) || windowPartition(i)) && word(i + 1, "BY"))
                terms(i + 2, end);
            else if (word(i, "SELECT") || word(i, "RETURNING"))
                resultColumns(i, first, end);
            else if (word(i, "CASE"))
                caseOperand(i, end);
            else if (word(i, "VALUES") && is(i + 1, "("))
                valueRows(i, first, end);
            else if (kind(i) == Kind::Word && is(i + 1, "("))
                call(i);
        }
        // A result column without a name of its own that a collation went into keeps the name
        // the engine gave it as written.
        for (const ResultColumn &c : m_columns) {
            const qsizetype from = m_t[size_t(c.first)].start;
            const qsizetype to = m_t[size_t(c.last)].end;
            if (!c.named && std::any_of(m_insertions.begin() + qsizetype(before), m_insertions.end(),
                                        [&](const auto &x) { return x.first > from && x.first <= to; }))
                insertAfter(c.last, spanName(c.first, c.last));
        }
    }

    void comparison(qsizetype op, qsizetype first, qsizetype end, bool leftOnly)
    {
        qsizetype last = op - 1;
        if (leftOnly && word(last, "NOT"))
            --last;
        if (last >= first && vector(last)) {
            rowComparison(last, op, end, leftOnly);
            return;
        }
        if (last < first || (kind(last) == Kind::Operator && !is(last, ")"))
            || (kind(last) == Kind::Word && reserved(last) && !word(last, "END") && !word(last, "NULL")))
            return;
        const qsizetype leftStart = operandStart(last);
        const bool columns = columnsDecide(op);
        if ((columns && (columnBefore(last) || plainColumn(leftStart, last))) || ownCollation(leftStart, last))
            return;
        const qsizetype rightEnd = operandEnd(op + 1, end, word(op, "BETWEEN"));
        if (ownCollation(op + 1, rightEnd, word(op, "IN"))
            || (!leftOnly && columns && (columnAfter(op + 1) || plainColumn(op + 1, rightEnd))))
            return;
        collateAfter(last);
    }
    // The engine's RETURNING reads the row written without its columns' collations; a subquery
    // in it reads its tables as any other.
    bool columnsDecide(qsizetype op) const
    {
        if (m_returning < 0 || op < m_returning)
            return true;
        for (qsizetype p = m_t[size_t(op)].parent; p >= 0; p = m_t[size_t(p)].parent)
            if (subquery(p))
                return true;
        return false;
    }

    using Span = std::pair<qsizetype, qsizetype>;

    // The members of the row value whose parenthesis opens at `open`.
    std::vector<Span> members(qsizetype open) const
    {
        std::vector<Span> out;
        items(open + 1, match(open), [](qsizetype) { return false; },
              [&](qsizetype f, qsizetype l) { out.emplace_back(f, l); });
        return out;
    }
    // The rows that the operator at `op` compares a row value with, each as its members: a row
    // value, the result columns of a subquery, the rows of an IN list, the bounds of a BETWEEN.
    std::vector<std::vector<Span>> comparedRows(qsizetype op, qsizetype end) const
    {
        std::vector<std::vector<Span>> rows;
        const qsizetype open = op + 1;
        if (!is(open, "(") || match(open) < 0 || match(open) >= end)
            return rows;
        if (subquery(open)) {
            if (word(open + 1, "SELECT")) {
                std::vector<Span> columns;
                eachResultColumn(open + 1, match(open),
                                 [&](qsizetype f, qsizetype l) { columns.emplace_back(f, withoutName(f, l)); });
                rows.push_back(columns);
            }
            return rows;
        }
        if (word(op, "IN")) {
            items(open + 1, match(open), [](qsizetype) { return false; }, [&](qsizetype f, qsizetype l) {
                if (is(f, "(") && match(f) == l)
                    rows.push_back(members(f));
            });
            return rows;
        }
        rows.push_back(members(open));
        const qsizetype high = match(open) + 2;
        if (word(op, "BETWEEN") && word(high - 1, "AND") && is(high, "(") && match(high) > high && match(high) < end)
            rows.push_back(members(high));
        return rows;
    }
    // Row values compare member by member, each pair as the same two operands would alone.
    void rowComparison(qsizetype last, qsizetype op, qsizetype end, bool leftOnly)
    {
        // A subquery on the left is no list of members: its result columns take the collation
        // as those of any compared subquery.
        if (subquery(match(last)))
            return;
        const std::vector<std::vector<Span>> rows = comparedRows(op, end);
        if (rows.empty())
            return;
        const std::vector<Span> left = members(match(last));
        const bool columns = columnsDecide(op);
        for (std::size_t m = 0; m < left.size(); ++m) {
            const auto [first, final] = left[m];
            if ((columns && plainColumn(first, final)) || ownCollation(first, final))
                continue;
            const bool decided = std::any_of(rows.begin(), rows.end(), [&](const std::vector<Span> &row) {
                return m >= row.size() || ownCollation(row[m].first, row[m].second, word(op, "IN"))
                       || (!leftOnly && columns && plainColumn(row[m].first, row[m].second));
            });
            if (!decided)
                collateAfter(final);
        }
    }

    // Each item [first, last] of the list that begins at `from`, separated by commas at its level
    // and ended by a token `stop` accepts at that level, a closing parenthesis or the statement's end.
    template<typename Stop, typename Item>
    void items(qsizetype from, qsizetype end, Stop stop, Item item) const
    {
        if (from >= end)
            return;
        const int level = depth(from);
        qsizetype start = from;
        for (qsizetype i = from; i <= end; ++i) {
            const bool ends = i == end || depth(i) < level || (depth(i) == level && stop(i));
            if (!ends && !(depth(i) == level && is(i, ",")))
                continue;
            if (i - 1 >= start)
                item(start, i - 1);
            if (ends)
                return;
            start = i + 1;
        }
    }
    // PARTITION begins a clause only at the head of a window, "(PARTITION" or "(base PARTITION".
    bool windowPartition(qsizetype i) const
    {
        return word(i, "PARTITION") && (is(i - 1, "(") || (isName(i - 1) && is(i - 2, "(")));
    }
    // WINDOW begins a clause only as "WINDOW name AS"; elsewhere it is a name.
    bool windowClause(qsizetype i) const { return word(i, "WINDOW") && isName(i + 1) && word(i + 2, "AS"); }

    // The terms of an ORDER BY, GROUP BY or PARTITION BY clause that begins at `from`.
    void terms(qsizetype from, qsizetype end)
    {
        const auto stop = [this](qsizetype i) {
            return anyWord(i, {"LIMIT", "HAVING", "UNION", "EXCEPT", "INTERSECT", "ORDER"}) || windowClause(i)
                   || insertClause(i) || (anyWord(i, {"ROWS", "RANGE", "GROUPS", "OFFSET"}) && endsExpression(i - 1));
        };
        items(from, end, stop, [this](qsizetype first, qsizetype last) {
            if (anyWord(last, {"FIRST", "LAST"}) && word(last - 1, "NULLS") && last - 2 >= first && endsExpression(last - 2))
                last -= 2;
            if (anyWord(last, {"ASC", "DESC"}) && last > first && endsExpression(last - 1))
                --last;
            if (ownCollation(first, last) || plainColumn(first, last) || (first == last && literal(first))
                || (last == first + 1 && (is(first, "+") || is(first, "-")) && kind(last) == Kind::Number))
                return;
            collateAfter(last);
        });
    }

    // The clauses of an INSERT that follow its SELECT: the SELECT's own clauses end there.
    bool insertClause(qsizetype i) const { return word(i, "RETURNING") || (word(i, "ON") && word(i + 1, "CONFLICT")); }

    // Each result column [first, last] of the SELECT (or RETURNING) at `at`, its name included.
    template<typename Item>
    void eachResultColumn(qsizetype at, qsizetype end, Item item) const
    {
        qsizetype from = at + 1;
        if (anyWord(from, {"DISTINCT", "ALL"}))
            ++from;
        const auto stop = [this](qsizetype i) {
            return anyWord(i, {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "UNION", "EXCEPT", "INTERSECT"})
                   || windowClause(i) || insertClause(i);
        };
        items(from, end, stop, item);
    }
    // The expression of a result column [first, last], without its name.
    qsizetype withoutName(qsizetype first, qsizetype last) const
    {
        if (word(last - 1, "AS") && last - 1 > first)
            return last - 2;
        return aliasWithoutAs(first, last) ? last - 1 : last;
    }

    // Of the compound select whose SELECT is at `select`: for each column, whether a part names
    // a collation of its own there, which then decides the column. Empty when it is no compound.
    const std::vector<bool> &compoundColumns(qsizetype select, qsizetype first, qsizetype end)
    {
        const qsizetype parent = m_t[size_t(select)].parent;
        if (const auto known = m_compounds.find(parent); known != m_compounds.end())
            return known->second;
        const int level = depth(select);
        std::vector<bool> own;
        bool compound = false;
        for (qsizetype i = std::max(parent + 1, first); i < end && depth(i) >= level; ++i) {
            if (depth(i) != level)
                continue;
            compound = compound || anyWord(i, {"UNION", "EXCEPT", "INTERSECT"});
            if (!word(i, "SELECT"))
                continue;
            std::size_t column = 0;
            eachResultColumn(i, end, [&](qsizetype f, qsizetype l) {
                if (own.size() <= column)
                    own.resize(column + 1, false);
                own[column] = own[column] || ownCollation(f, withoutName(f, l));
                ++column;
            });
        }
        if (!compound)
            own.clear();
        return m_compounds[parent] = own;
    }

    // The result columns of the SELECT (or RETURNING) at `at`.
    void resultColumns(qsizetype at, qsizetype first, qsizetype end)
    {
        const std::vector<bool> *compound = word(at, "SELECT") ? &compoundColumns(at, first, end) : nullptr;
        std::size_t column = 0;
        eachResultColumn(at, end, [&](qsizetype f, qsizetype l) {
            // A text alone as a column of a compound compares when the parts are joined, unless a
            // part names a collation of that column.
            const bool literal = compound && column < compound->size() && !(*compound)[column];
            resultColumn(f, l, literal);
            ++column;
        });
    }

    // The last token of [first, last] is a name given without AS.
    bool aliasWithoutAs(qsizetype first, qsizetype last) const
    {
        if (last <= first || !endsExpression(last - 1) || (word(last - 1, "OVER") && is(last - 2, ")")))
            return false;
        if (kind(last) == Kind::Text || kind(last) == Kind::Name)
            return true;
        if (kind(last) != Kind::Word || keyword(last))
            return false;
        return !word(last, "END") || caseStart(last) < first;
    }

    // Aggregate calls stay as the engine reads them: its shortcuts for a count or a minimum
    // look at the call itself, and the collation of their argument carries over to them.
    bool aggregateCall(qsizetype first, qsizetype last) const
    {
        if (!anyWord(first, {"COUNT", "SUM", "AVG", "TOTAL", "MIN", "MAX"}) || !is(first + 1, "("))
            return false;
        qsizetype k = match(first + 1) + 1;
        if (word(k, "FILTER") && is(k + 1, "("))
            k = match(k + 1) + 1;
        if (word(k, "OVER"))
            k = is(k + 1, "(") ? match(k + 1) + 1 : k + 2;
        return k == last + 1;
    }

    void resultColumn(qsizetype first, qsizetype last, bool literals)
    {
        if (is(last, "*"))
            return;
        const qsizetype expressionEnd = withoutName(first, last);
        const bool named = expressionEnd != last;
        if (plainColumn(first, expressionEnd))
            return;
        m_columns.push_back({first, expressionEnd, named});
        if (ownCollation(first, expressionEnd))
            return;
        const bool alone = first == expressionEnd;
        if (alone && literal(first) && !(literals && (kind(first) == Kind::Text || kind(first) == Kind::Parameter)))
            return;
        if ((alone && word(first, "NULL")) || aggregateCall(first, expressionEnd) || vector(expressionEnd))
            return; // a collation after a row value would be taken as the row's
        collateAfter(expressionEnd, named ? QByteArray() : spanName(first, expressionEnd));
        m_columns.back().named = true;
    }

    // CASE x WHEN: x is compared with every WHEN.
    void caseOperand(qsizetype at, qsizetype end)
    {
        if (word(at + 1, "WHEN"))
            return;
        const qsizetype close = caseEnd(at);
        if (close < 0 || close >= end || ownCollation(at, close))
            return;
        for (qsizetype i = at + 1, cases = 0; i < close; ++i) {
            if (depth(i) != depth(at))
                continue;
            if (word(i, "CASE"))
                ++cases;
            else if (word(i, "END"))
                --cases;
            else if (word(i, "WHEN") && cases == 0) {
                if (!plainColumn(at + 1, i - 1) && !(i - 1 == at + 1 && literal(at + 1)))
                    collateAfter(i - 1);
                return;
            }
        }
    }

    // The texts of VALUES rows compare when the rows do (a compound, DISTINCT, IN); the rows an
    // INSERT writes are left alone.
    void valueRows(qsizetype at, qsizetype first, qsizetype end)
    {
        if (depth(at) == 0)
            for (qsizetype i = first; i < at; ++i)
                if (anyWord(i, {"INSERT", "REPLACE"}) && depth(i) == 0)
                    return;
        for (qsizetype row = at + 1; is(row, "(") && match(row) > row && match(row) < end;) {
            items(row + 1, end, [](qsizetype) { return false; }, [this](qsizetype f, qsizetype l) {
                if (f == l && (kind(f) == Kind::Text || kind(f) == Kind::Parameter))
                    collateAfter(f);
            });
            row = match(row) + 1;
            if (!is(row, ","))
                break;
            ++row;
        }
    }

    // The arguments of the call whose name is at `name`, each as [first, last].
    std::vector<std::pair<qsizetype, qsizetype>> arguments(qsizetype name) const
    {
        std::vector<std::pair<qsizetype, qsizetype>> out;
        const qsizetype open = name + 1;
        qsizetype start = open + 1;
        for (qsizetype i = start; i <= match(open); ++i) {
            if (depth(i) == depth(open) + 1 && is(i, ","))
                out.emplace_back(start, i - 1), start = i + 1;
            else if (i == match(open))
                out.emplace_back(start, i - 1);
        }
        return out;
    }
    void collateArgument(qsizetype first, qsizetype last)
    {
        if (first < last && !plainColumn(first, last) && !ownCollation(first, last))
            collateAfter(last);
    }

    // Calls that compare their arguments: NULLIF, a minimum or maximum, an aggregate of DISTINCT.
    void call(qsizetype name)
    {
        const qsizetype close = match(name + 1);
        if (close < 0 || is(name - 1, ".") || anyWord(name - 1, {"INTO", "AS", "TABLE"})
            || (word(close + 1, "AS") && (is(close + 2, "(") || anyWord(close + 2, {"NOT", "MATERIALIZED"}))))
            return; // a table's or a common table expression's columns
        const auto args = arguments(name);
        if (args.size() == 1 && word(args[0].first, "DISTINCT"))
            collateArgument(args[0].first + 1, args[0].second);
        else if (args.size() == 1 && anyWord(name, {"MIN", "MAX"}))
            collateArgument(args[0].first, args[0].second);
        else if (args.size() == 2 && word(name, "NULLIF") && !plainColumn(args[0].first, args[0].second)
                 && !plainColumn(args[1].first, args[1].second) && !ownCollation(args[1].first, args[1].second))
            collateArgument(args[0].first, args[0].second);
    }

    const QByteArray &m_sql;
    std::vector<Token> m_t;
    std::vector<std::pair<qsizetype, QByteArray>> m_insertions;
    std::vector<ResultColumn> m_columns;
    qsizetype m_returning = -1; // the RETURNING of the statement under way
    std::map<qsizetype, std::vector<bool>> m_compounds; // by the parenthesis a compound select stands in
};

} // namespace

QByteArray collateComparisons(const QByteArray &sql)
{
    return Rewriter(sql).run();
}

} // namespace ado
