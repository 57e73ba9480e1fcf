#pragma once

#include <QDateTime>

// A FILETIME (100-nanosecond intervals since 01/01/1601 UTC) as a local date value (days since
// 30/12/1899 00:00, the fraction the time of day).
double FileTimeAFecha(quint64 fileTime);

// The FILETIME of a moment.
quint64 FileTimeDe(const QDateTime &momento);

// A date value as the local date and time it stands for.
QDateTime FechaDeValor(double valor);
