#pragma once

#include <QString>

// The suite's temporary folder: when the environment variable TEMP is set (not empty), the folder
// named by TMP, trimmed; when that is empty, or TEMP is not set, the system's temporary folder.
// Always ends in exactly one separator.
QString CarpetaTemporal();
