#include "SqlServerCollation.h"

#include <QString>
#include <sqlite3.h>

namespace ado {

namespace {

int trimmedLength(const char *s, int len)
{
    while (len > 0 && s[len - 1] == ' ')
        --len;
    return len;
}

int collationCallback(void *, int lenA, const void *a, int lenB, const void *b)
{
    return compareSqlServerText(static_cast<const char *>(a), lenA, static_cast<const char *>(b), lenB);
}

} // namespace

int compareSqlServerText(const char *a, int lenA, const char *b, int lenB)
{
    lenA = trimmedLength(a, lenA);
    lenB = trimmedLength(b, lenB);

    // Fast path: plain ASCII compares byte by byte after folding letters to lower case, as the
    // comparison of the rest does; folding them the other way would put "_" and "[" after the
    // letters here and before them there, and the order would contradict itself.
    int i = 0;
    for (; i < lenA && i < lenB; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == lenA || i == lenB) {
        if (lenA == lenB)
            return 0;
        return i == lenA ? -1 : 1;
    }
    const QString sa = QString::fromUtf8(a + i, lenA - i);
    const QString sb = QString::fromUtf8(b + i, lenB - i);
    const int c = QString::compare(sa, sb, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool registerSqlServerCollation(sqlite3 *db)
{
    return db && sqlite3_create_collation(db, kSqlServerCollation, SQLITE_UTF8, nullptr, &collationCallback) == SQLITE_OK;
}

} // namespace ado
