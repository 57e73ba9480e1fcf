#pragma once

#include "platform/vb/Importe.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vb {

// The number at the start of a text, as the language's Val reads it: blanks, tabs and line
// feeds are skipped anywhere, "." is the decimal point whatever the regional settings, reading
// stops at the first other character, "&H" and "&O" begin hexadecimal and octal whole numbers.
// 0 when no number begins the text. Hexadecimal and octal digits beyond 32 bits overflow:
// *ok is set false and 0 comes back (*ok is true otherwise).
double Val(const QString &text, bool *ok = nullptr);

// Halves to the even number at `decimals` places, taken on the value's decimal digits.
double Round(double value, int decimals = 0);

// Conversions that read numbers with the regional decimal and group marks (text), or take
// numbers and dates as they are. On a value that is not a number (or date), or out of range,
// *ok is set false and 0 (or an invalid date) comes back; Null and the empty variant read as 0.
double CDbl(const QVariant &value, bool *ok = nullptr);
Importe CCur(const QVariant &value, bool *ok = nullptr);
// Whole numbers: halves to even, 32 and 16 bits.
qint32 CLng(const QVariant &value, bool *ok = nullptr);
qint16 CInt(const QVariant &value, bool *ok = nullptr);
// A text in the regional short-date order (day/month/year on the default desktop; "/", "-" or
// "." between the parts; two-digit years 00-29 are 20xx, 30-99 19xx), or year first with a
// four-digit year, optionally followed by a time "hh:mm[:ss]"; or a time alone (on 30/12/1899).
QDateTime CDate(const QVariant &value, bool *ok = nullptr);

// A text that writes a whole date (day, month and year; a time may follow), read as CDate reads
// it: the date literals of statements and the dates of settings, where a time alone or a day and
// month without a year is no date (*ok false). DiaPrimero reads day before month whatever the
// regional order, for texts stored that way.
enum class OrdenDiaMes { Regional, DiaPrimero };
QDateTime LeerFecha(const QString &text, bool *ok = nullptr, OrdenDiaMes orden = OrdenDiaMes::Regional);

bool IsNumeric(const QVariant &value);
bool IsDate(const QVariant &value);

// A number as the language writes it as text: regional decimal mark, no group marks, up to 15
// significant digits. Dates as Format writes them without a mask; texts unchanged.
QString CStr(const QVariant &value);

} // namespace vb
