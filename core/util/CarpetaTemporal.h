#pragma once

#include <QString>

// The suite's temporary folder: when the environment variable TEMP is set (not empty), the folder
// named by TMP, trimmed; when that is empty, or TEMP is not set, the system's temporary folder.
// Ends in exactly one separator; empty when neither names a folder (never the filesystem's root
// by default), so callers build no path of their own then.
QString CarpetaTemporal();
