#pragma once

#include <QByteArray>
#include <QString>

namespace vb {

// Windows-1252, the code page of the suite's text files. Every byte reads as one character and
// writes back unchanged; characters the code page cannot hold are written as "?".
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

} // namespace vb
