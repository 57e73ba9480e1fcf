/*
 * Implements the language's text functions on QString with 1-based positions, clamping starts and
 * lengths that the language allows to be out of range.
 */
#include "platform/vb/Texto.h"

namespace vb {

namespace {
Qt::CaseSensitivity cs(Compare compare)
{
    return compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}
} // namespace

int InStr(const QString &text, const QString &find, Compare compare)
{
    return InStr(1, text, find, compare);
}

int InStr(int start, const QString &text, const QString &find, Compare compare)
{
    if (start < 1)
        start = 1;
    // A start beyond the end gives 0 even when find is empty.
    if (start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // indexOf gives -1 when nothing is found, so adding 1 yields the language's 0.
    return int(text.indexOf(find, start - 1, cs(compare))) + 1;
}

int InStrRev(const QString &text, const QString &find, int start, Compare compare)
{
    if (start == -1)
        start = int(text.size());
    if (start < 1 || start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // The match must end at or before start: for "abcabc", "bc" and start 6 the search begins at
    // index 4 and returns 5.
    const qsizetype from = start - find.size();
    if (from < 0)
        return 0;
    return int(text.lastIndexOf(find, from, cs(compare))) + 1;
}

QString Replace(const QString &text, const QString &find, const QString &replacement, int start, int count,
                Compare compare)
{
    if (start < 1)
        start = 1;
    // The result drops the characters before start, so Replace("abcd", "c", "x", 3) gives "xd".
    QString rest = text.mid(start - 1);
    // An empty find or a count of 0 still returns the text from start on.
    if (find.isEmpty() || count == 0)
        return rest;
    QString out;
    qsizetype pos = 0;
    int hechos = 0;
    // A negative count replaces every occurrence.
    while (count < 0 || hechos < count) {
        const qsizetype i = rest.indexOf(find, pos, cs(compare));
        if (i < 0)
            break;
        out += QStringView(rest).mid(pos, i - pos);
        out += replacement;
        pos = i + find.size();
        ++hechos;
    }
    out += QStringView(rest).mid(pos);
    return out;
}

QString Left(const QString &text, int length)
{
    return text.left(qMax(0, length));
}

QString Right(const QString &text, int length)
{
    return text.right(qMax(0, length));
}

QString Mid(const QString &text, int start, int length)
{
    if (start < 1)
        start = 1;
    // A negative length takes the rest of the text from start.
    return length < 0 ? text.mid(start - 1) : text.mid(start - 1, length);
}

QString LTrim(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString Trim(const QString &text)
{
    return LTrim(RTrim(text));
}

QString Space(int count)
{
    return QString(qMax(0, count), u' ');
}

QString String(int count, QChar ch)
{
    return QString(qMax(0, count), ch);
}

} // namespace vb
