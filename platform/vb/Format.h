#pragma once

#include <QString>
#include <QVariant>

namespace vb {

// The language's Format for the masks the suite uses.
// Numbers (integers, doubles, Importe, or numeric texts read with the regional marks):
//   "0" digit or zero, "#" digit or nothing, "." the regional decimal mark, "," between digit
//   placeholders the regional group mark, "%" percent, other characters, quoted text and
//   "\x" literal; up to three sections "positive;negative;zero". Digits beyond the integer
//   placeholders are still written; the fraction is rounded half away from zero.
//   Named formats: "General Number", "Fixed", "Standard", "Percent".
// Dates (QDate, QDateTime, QTime, or date texts): d dd ddd dddd, m mm mmm mmmm (minutes right
//   after an hour), yy yyyy, h hh, n nn, s ss, AM/PM, without regard to case; "/" is the
//   regional date separator and ":" the time separator. Named: "Short Date", "Long Date",
//   "Short Time", "Long Time", "General Date".
// Without a mask, numbers are written as CStr does and dates as the regional short date
// (with the time when there is one). Texts that are neither stay as they are.
QString Format(const QVariant &value, const QString &mask = QString());

} // namespace vb
