#pragma once
// Readable texts in GoogleTest's failure messages.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
