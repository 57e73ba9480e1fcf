#pragma once

#include <QString>

namespace vb {

// Folder of the executable, or VALDRIX_APPDIR when set; never ends with a separator.
QString appPath();

// The path without its trailing "/" or "\" separators; a lone separator stays.
QString sinSeparadorFinal(QString path);

// Files were named without regard to case on the original desktop: finds the existing file
// (each component of `name` matched case-insensitively), else returns folder + "/" + name.
QString findFileNoCase(const QString &folder, const QString &name);

} // namespace vb
