#include "platform/ado/ComparisonCollation.h"

#include "platform/ado/SqlServerCollation.h"

#include <algorithm>
#include <vector>

namespace ado {

namespace {

enum class Kind { Word, Name, Text, Number, Parameter, Operator };

struct Token
{
    qsizetype start;
    qsizetype end;
    Kind kind;
    int depth = 0;    // parentheses open before it
    qsizetype match = -1; // of a parenthesis, the index of its partner
};

bool isWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || static_cast<unsigned char>(c) >= 0x80;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

qsizetype closing(const QByteArray &s, qsizetype i, char quote)
{
    const qsizetype n = s.size();
    for (++i; i < n; ++i) {
        if (s.at(i) != quote)
            continue;
        if (quote != ']' && i + 1 < n && s.at(i + 1) == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return n;
}

// The statement's tokens; comments and blanks are left out, positions are bytes of the text.
std::vector<Token> tokens(const QByteArray &s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = s.at(i);
        const char next = i + 1 < n ? s.at(i + 1) : '\0';
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '-' && next == '-') {
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (c == '/' && next == '*') {
            const qsizetype end = s.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == '\'') {
            const qsizetype end = closing(s, i, '\'');
            out.push_back({i, end, Kind::Text});
            i = end;
        } else if (c == '"' || c == '`' || c == '[') {
            const qsizetype end = closing(s, i, c == '[' ? ']' : c);
            out.push_back({i, end, Kind::Name});
            i = end;
        } else if (isDigit(c) || (c == '.' && isDigit(next))) {
            qsizetype k = i + 1;
            while (k < n && (isWordByte(s.at(k)) || s.at(k) == '.'
                             || ((s.at(k) == '+' || s.at(k) == '-') && (s.at(k - 1) | 0x20) == 'e')))
                ++k;
            out.push_back({i, k, Kind::Number});
            i = k;
        } else if (c == '?' || ((c == ':' || c == '@' || c == '$') && isWordByte(next))) {
            qsizetype k = i + 1;
            while (k < n && isWordByte(s.at(k)))
                ++k;
            out.push_back({i, k, Kind::Parameter});
            i = k;
        } else if (isWordByte(c)) {
            qsizetype k = i + 1;
            while (k < n && isWordByte(s.at(k)))
                ++k;
            // X'..' is a blob literal
            if (k == i + 1 && (c | 0x20) == 'x' && k < n && s.at(k) == '\'') {
                k = closing(s, k, '\'');
                out.push_back({i, k, Kind::Text});
            } else {
                out.push_back({i, k, Kind::Word});
            }
            i = k;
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
            out.push_back({i, i + length, Kind::Operator});
            i += length;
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
            if (is(i, "("))
                open.push_back(i);
        }
        // Statement by statement: only queries and data changes.
        qsizetype first = 0;
        for (qsizetype i = 0; i <= size(); ++i) {
            if (i < size() && !(is(i, ";") && m_t[size_t(i)].depth == 0))
                continue;
            if (first < i
                && (word(first, "SELECT") || word(first, "WITH") || word(first, "INSERT") || word(first, "REPLACE")
                    || word(first, "UPDATE") || word(first, "DELETE") || word(first, "VALUES")))
                statement(first, i);
            first = i + 1;
        }
        if (m_insertions.empty())
            return m_sql;
        std::stable_sort(m_insertions.begin(), m_insertions.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QByteArray out;
        out.reserve(m_sql.size() + qsizetype(m_insertions.size()) * 24);
        qsizetype from = 0;
        for (const auto &[at, text] : m_insertions) {
            out.append(m_sql.constData() + from, at - from);
            out.append(text);
            from = at;
        }
        out.append(m_sql.constData() + from, m_sql.size() - from);
        return out;
    }

private:
    qsizetype size() const { return qsizetype(m_t.size()); }
    QByteArrayView text(qsizetype i) const
    {
        const Token &t = m_t[size_t(i)];
        return QByteArrayView(m_sql.constData() + t.start, t.end - t.start);
    }
    bool is(qsizetype i, const char *op) const
    {
        return i >= 0 && i < size() && m_t[size_t(i)].kind == Kind::Operator && text(i) == QByteArrayView(op);
    }
    bool word(qsizetype i, const char *w) const
    {
        return i >= 0 && i < size() && m_t[size_t(i)].kind == Kind::Word
               && text(i).compare(QByteArrayView(w), Qt::CaseInsensitive) == 0;
    }
    bool anyWord(qsizetype i, std::initializer_list<const char *> words) const
    {
        return std::any_of(words.begin(), words.end(), [&](const char *w) { return word(i, w); });
    }
    int depth(qsizetype i) const { return m_t[size_t(i)].depth; }

    void collateAfter(qsizetype last, const QByteArray &more = QByteArray())
    {
        m_insertions.emplace_back(m_t[size_t(last)].end,
                                  QByteArray(" COLLATE ") + kSqlServerCollation + more);
    }

    // Words that never name a column.
    bool reserved(qsizetype i) const
    {
        return anyWord(i, {"NULL", "TRUE", "FALSE", "END", "CASE", "CAST", "NOT", "EXISTS", "SELECT", "CURRENT_DATE",
                           "CURRENT_TIME", "CURRENT_TIMESTAMP", "DISTINCT", "ALL"});
    }
    bool isName(qsizetype i) const
    {
        return i >= 0 && i < size()
               && (m_t[size_t(i)].kind == Kind::Name || (m_t[size_t(i)].kind == Kind::Word && !reserved(i)));
    }
    // Operators that bind closer than a comparison: a column next to one is part of an expression.
    bool bindsCloser(qsizetype i) const
    {
        for (const char *op : {"||", "*", "/", "%", "+", "-", "&", "|", "<<", ">>", "~", "->", "->>"})
            if (is(i, op))
                return true;
        return word(i, "COLLATE") || word(i, "ESCAPE");
    }

    // First token of the column name ("a", "t.a", "s.t.a") that ends at `last`, or -1.
    qsizetype pathStart(qsizetype last) const
    {
        if (!isName(last))
            return -1;
        qsizetype k = last;
        while (is(k - 1, ".") && isName(k - 2))
            k -= 2;
        return k;
    }
    // Last token of the column name that begins at `first`, or -1 (a call is not a name).
    qsizetype pathEnd(qsizetype first) const
    {
        if (!isName(first))
            return -1;
        qsizetype k = first;
        while (is(k + 1, ".") && isName(k + 2))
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
    bool collatedAfter(qsizetype first) const
    {
        qsizetype k = first;
        if (is(k, "(") && m_t[size_t(k)].match > k)
            k = m_t[size_t(k)].match;
        else if (const qsizetype e = pathEnd(k); e >= 0)
            k = e;
        return word(k + 1, "COLLATE");
    }

    // A row value "(a, b)" ends at `last`: it takes no collation.
    bool vector(qsizetype last) const
    {
        if (!is(last, ")"))
            return false;
        const qsizetype open = m_t[size_t(last)].match;
        if (open < 0)
            return false;
        if (open > 0 && m_t[size_t(open - 1)].kind == Kind::Word
            && !anyWord(open - 1, {"AND", "OR", "NOT", "WHERE", "ON", "SET", "WHEN", "THEN", "ELSE", "HAVING", "SELECT",
                                   "BY", "AS", "VALUES"}))
            return false; // a call
        for (qsizetype i = open + 1; i < last; ++i)
            if (depth(i) == depth(open) + 1 && is(i, ","))
                return true;
        return false;
    }

    // A term [first, last] that is a column alone, in parentheses or not.
    bool plainColumn(qsizetype first, qsizetype last) const
    {
        while (is(first, "(") && m_t[size_t(first)].match == last && first < last) {
            ++first;
            --last;
        }
        return pathEnd(first) == last;
    }
    bool hasWordAtDepth(qsizetype first, qsizetype last, const char *w) const
    {
        for (qsizetype i = first; i <= last; ++i)
            if (depth(i) == depth(first) && word(i, w))
                return true;
        return false;
    }

    void statement(qsizetype first, qsizetype end)
    {
        for (qsizetype i = first; i < end; ++i) {
            if (is(i, "=") || is(i, "==") || is(i, "<>") || is(i, "!=") || is(i, "<") || is(i, ">") || is(i, "<=")
                || is(i, ">=")) {
                comparison(i, first, false);
            } else if (word(i, "IN") || word(i, "BETWEEN")) {
                comparison(i, first, true);
            } else if ((word(i, "ORDER") || word(i, "GROUP") || word(i, "PARTITION")) && word(i + 1, "BY")) {
                terms(i + 2, end);
            } else if (word(i, "SELECT")) {
                resultColumns(i + 1, end);
            }
        }
    }

    void comparison(qsizetype op, qsizetype first, bool leftOnly)
    {
        qsizetype last = op - 1;
        if (leftOnly && word(last, "NOT"))
            --last;
        if (last < first || vector(last)
            || (m_t[size_t(last)].kind == Kind::Operator && !is(last, ")"))
            || (m_t[size_t(last)].kind == Kind::Word && reserved(last) && !word(last, "END") && !word(last, "NULL")))
            return;
        if (word(last - 1, "COLLATE") || columnBefore(last))
            return;
        if (!leftOnly && (columnAfter(op + 1) || collatedAfter(op + 1)))
            return;
        collateAfter(last);
    }

    // Each item [first, last] of the list that begins at `from`, separated by commas at its level
    // and ended by one of `stops` at that level, a closing parenthesis or the statement's end.
    template<typename Item>
    void items(qsizetype from, qsizetype end, std::initializer_list<const char *> stops, Item item)
    {
        if (from >= end)
            return;
        const int level = depth(from);
        qsizetype start = from;
        for (qsizetype i = from; i <= end; ++i) {
            const bool stop = i == end || depth(i) < level || (depth(i) == level && anyWord(i, stops));
            if (!stop && !(depth(i) == level && is(i, ",")))
                continue;
            if (i - 1 >= start)
                item(start, i - 1);
            if (stop)
                return;
            start = i + 1;
        }
    }

    // The terms of an ORDER BY, GROUP BY or PARTITION BY clause that begins at `from`.
    void terms(qsizetype from, qsizetype end)
    {
        items(from, end,
              {"LIMIT", "HAVING", "WINDOW", "UNION", "EXCEPT", "INTERSECT", "ORDER", "ROWS", "RANGE", "GROUPS", "OFFSET"},
              [this](qsizetype first, qsizetype last) {
                  while (last > first && depth(last) == depth(first)
                         && anyWord(last, {"ASC", "DESC", "FIRST", "LAST", "NULLS"}))
                      --last;
                  if (!hasWordAtDepth(first, last, "COLLATE") && !plainColumn(first, last)
                      && !(last == first && m_t[size_t(last)].kind == Kind::Number))
                      collateAfter(last);
              });
    }

    // The result columns of the SELECT whose list begins at `from`.
    void resultColumns(qsizetype from, qsizetype end)
    {
        if (word(from, "DISTINCT") || word(from, "ALL"))
            ++from;
        items(from, end,
              {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "WINDOW", "UNION", "EXCEPT", "INTERSECT"},
              [this](qsizetype first, qsizetype last) { resultColumn(first, last); });
    }

    void resultColumn(qsizetype first, qsizetype last)
    {
        if (hasWordAtDepth(first, last, "COLLATE") || is(last, "*"))
            return;
        qsizetype expressionEnd = last;
        bool named = false;
        if (word(last - 1, "AS")) {
            expressionEnd = last - 2;
            named = true;
        } else if (last > first && isName(last)
                   && (isName(last - 1) || is(last - 1, ")") || word(last - 1, "END") || m_t[size_t(last - 1)].kind == Kind::Text
                       || m_t[size_t(last - 1)].kind == Kind::Number || m_t[size_t(last - 1)].kind == Kind::Parameter)
                   && !is(last - 1, ".") && !(isName(last - 1) && pathEnd(last - 1) != last - 1)) {
            expressionEnd = last - 1; // an alias without AS
            named = true;
        }
        if (expressionEnd < first || plainColumn(first, expressionEnd))
            return;
        if (first == expressionEnd && m_t[size_t(first)].kind != Kind::Word)
            return; // a literal or a parameter alone
        if (word(first, "NULL") && first == expressionEnd)
            return;
        // An aggregate's own arguments decide its order; the engine's shortcuts for a count or a
        // minimum read the call itself.
        if (anyWord(first, {"COUNT", "SUM", "AVG", "TOTAL", "MIN", "MAX"}) && is(first + 1, "(")
            && m_t[size_t(first + 1)].match == expressionEnd)
            return;
        QByteArray name;
        if (!named) {
            // the name the engine gives an expression: its text as written
            QByteArray span = m_sql.mid(m_t[size_t(first)].start, m_t[size_t(expressionEnd)].end - m_t[size_t(first)].start);
            name = QByteArray(" AS \"") + span.replace('"', "\"\"") + '"';
        }
        collateAfter(expressionEnd, name);
    }

    const QByteArray &m_sql;
    std::vector<Token> m_t;
    std::vector<std::pair<qsizetype, QByteArray>> m_insertions;
};

} // namespace

QByteArray collateComparisons(const QByteArray &sql)
{
    return Rewriter(sql).run();
}

} // namespace ado
