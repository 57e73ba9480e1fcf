#pragma once

#include <QString>

namespace vb {

enum Compare { vbBinaryCompare = 0, vbTextCompare = 1 };

// Positions are 1-based as in the language; 0 means "not found".
int InStr(const QString &text, const QString &find, Compare compare = vbBinaryCompare);
int InStr(int start, const QString &text, const QString &find, Compare compare = vbBinaryCompare);
// start -1 searches from the end.
int InStrRev(const QString &text, const QString &find, int start = -1, Compare compare = vbBinaryCompare);

// Every occurrence (or the first `count`) replaced, searching from `start`; the result begins
// at `start`, as the language's Replace does. An empty `find` leaves the text unchanged.
QString Replace(const QString &text, const QString &find, const QString &replacement, int start = 1,
                int count = -1, Compare compare = vbBinaryCompare);

QString Left(const QString &text, int length);
QString Right(const QString &text, int length);
QString Mid(const QString &text, int start, int length = -1);

// Only blanks (U+0020) are trimmed, not tabs or line breaks.
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);

QString Space(int count);
QString String(int count, QChar ch);

} // namespace vb
