#include "ftp/modFTP.h"

#include <QTimeZone>

#include <cmath>

namespace {
// Milliseconds from 01/01/1601 to 01/01/1970.
constexpr qint64 kMs1601a1970 = 11644473600000LL;
constexpr double kMsPorDia = 86400000.0;
constexpr double kDias1601a1899 = 109205.0;
} // namespace

double FileTimeAFecha(quint64 fileTime)
{
    const double msUtc = double(fileTime) / 10000.0;
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(msUtc)) - kMs1601a1970, Qt::UTC);
    const int desfase = QTimeZone::systemTimeZone().offsetFromUtc(utc);
    return (msUtc + desfase * 1000.0) / kMsPorDia - kDias1601a1899;
}

quint64 FileTimeDe(const QDateTime &momento)
{
    return quint64(momento.toMSecsSinceEpoch() + kMs1601a1970) * 10000ULL;
}

QDateTime FechaDeValor(double valor)
{
    const qint64 ms = qint64(std::llround(valor * kMsPorDia));
    // Counted on a clock without summer time, then read as the wall time it stands for.
    const QDateTime t = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(ms);
    return QDateTime(t.date(), t.time());
}
