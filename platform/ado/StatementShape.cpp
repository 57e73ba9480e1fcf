/*
 * Turns one SQL statement into a shape by replacing each single-quoted literal with '?' and
 * collecting its value, so statements differing only in values share one text. shapeOf scans the
 * UTF-8 bytes and skips quoted names and comments through skipNameOrComment, so quotes inside them
 * are not taken for literals. It then checks the resulting code with shapedKind and hasGroupBy. A
 * '?' of its own, a prefixed literal or an unclosed literal makes it give up.
 */
#include "platform/ado/StatementShape.h"

#include <cstring>

namespace ado {

namespace {

// The text is scanned as UTF-8: every character the scan looks for is ASCII, and no byte of a
// longer character is.
bool isWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
           || static_cast<unsigned char>(c) >= 0x80;
}

// Position after the quoted name or comment that begins at i; i when none does.
qsizetype skipNameOrComment(const QByteArray &text, qsizetype i)
{
    const qsizetype n = text.size();
    const char c = text.at(i);
    const char next = i + 1 < n ? text.at(i + 1) : '\0';
    // An unclosed quoted name or block comment runs to the end of the text.
    if (c == '"' || c == '[' || c == '`') {
        const qsizetype end = text.indexOf(c == '[' ? ']' : c, i + 1);
        return end < 0 ? n : end + 1;
    }
    // A line comment stops before the line break, which stays in the text.
    if (c == '-' && next == '-') {
        while (i < n && text.at(i) != '\n' && text.at(i) != '\r')
            ++i;
        return i;
    }
    if (c == '/' && next == '*') {
        const qsizetype end = text.indexOf("*/", i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// Only the first word after leading white space is checked, so a statement opening with a comment
// or WITH gives false.
bool shapedKind(const QByteArray &code)
{
    qsizetype i = 0;
    const qsizetype n = code.size();
    while (i < n && (code.at(i) == ' ' || code.at(i) == '\t' || code.at(i) == '\r' || code.at(i) == '\n'))
        ++i;
    qsizetype k = i;
    while (k < n && ((code.at(k) >= 'A' && code.at(k) <= 'Z') || (code.at(k) >= 'a' && code.at(k) <= 'z')))
        ++k;
    const QByteArrayView word(code.constData() + i, k - i);
    for (const char *kind : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (word.compare(QByteArrayView(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool hasGroupBy(const QByteArray &code)
{
    const qsizetype n = code.size();
    // Only 'group' as a whole word counts, not 'groups' or 'my_group'. Comments and quoted names
    // are still in code, so a 'group' inside them counts too.
    for (qsizetype p = 0; p + 5 <= n; ++p) {
        if ((code.at(p) | 0x20) != 'g' || QByteArrayView(code.constData() + p, 5).compare("group", Qt::CaseInsensitive) != 0)
            continue;
        const bool starts = p == 0 || !isWordByte(code.at(p - 1));
        const bool ends = p + 5 == n || !isWordByte(code.at(p + 5));
        if (starts && ends)
            return true;
    }
    return false;
}

} // namespace

bool shapeOf(const QString &statement, StatementShape &shape)
{
    shape.texts.clear();
    shape.source = statement.toUtf8();
    const QByteArray &text = shape.source;
    QByteArray code;
    code.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype copied = 0; // code holds the text up to here
    qsizetype i = 0;
    while (i < n) {
        const char c = text.at(i);
        // A '?' outside any literal, name or comment is a parameter of the statement's own.
        if (c == '?')
            return false;
        if (c != '\'') {
            const bool quotedOrComment = c == '"' || c == '[' || c == '`' || c == '-' || c == '/';
            const qsizetype after = quotedOrComment ? skipNameOrComment(text, i) : i;
            i = after != i ? after : i + 1;
            continue;
        }
        // A quote straight after a word byte begins a prefixed literal such as X'00' or N'a',
        // which is not shaped.
        if (i > 0 && isWordByte(text.at(i - 1)))
            return false;
        code.append(text.constData() + copied, i - copied);
        // The value is read in place unless an apostrophe inside it is doubled.
        const qsizetype start = i + 1;
        QByteArray value;
        bool doubled = false;
        for (qsizetype from = start;;) {
            const qsizetype quote = text.indexOf('\'', from);
            if (quote < 0)
                return false;
            // For 'it''s', the first doubled quote copies "it", adds one apostrophe and resumes
            // after the pair, giving the value it's.
            if (quote + 1 < n && text.at(quote + 1) == '\'') {
                if (!doubled)
                    value = text.mid(start, quote - start);
                else
                    value.append(text.constData() + from, quote - from);
                value.append('\'');
                doubled = true;
                from = quote + 2;
                continue;
            }
            if (doubled)
                value.append(text.constData() + from, quote - from);
            else
                value = QByteArray::fromRawData(text.constData() + start, quote - start);
            i = quote + 1;
            break;
        }
        code.append('?');
        shape.texts.append(value);
        copied = i;
    }
    code.append(text.constData() + copied, n - copied);
    if (!shapedKind(code) || hasGroupBy(code))
        return false;
    shape.sql = code;
    return true;
}

} // namespace ado
