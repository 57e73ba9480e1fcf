#pragma once

#include <QByteArray>
#include <QString>

namespace vb {

// Windows-1252, the code page of the suite's text files. Bytes the code page leaves
// undefined read as U+FFFD; characters it cannot hold are written as "?".
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

} // namespace vb
