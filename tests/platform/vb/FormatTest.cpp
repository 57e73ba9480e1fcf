/*
 * Tests vb::Format with number and date masks through comprobar, which runs each case and reports
 * the value and mask of any that fail. Tests without a RegionalScope expect Spanish marks; the
 * scopes below switch to English, or to a custom date separator, for their own expectations.
 */
#include "platform/vb/Format.h"

#include "platform/vb/Importe.h"
#include "RegionalScope.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

namespace {
struct Caso {
    QVariant value;
    const char *mask;
    const char *expected;
};

void comprobar(const std::vector<Caso> &casos)
{
    for (const auto &c : casos)
        EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " with " << c.mask;
}
} // namespace

TEST(Format, NumberMasksOnASpanishDesktop)
{
    // A '#' before the point prints nothing for a zero, so 0.5 under #####.00 gives ,50, while '0'
    // always prints its digit. Under "0", 2.5 gives 3, halves away from zero, unlike vb::Round. A
    // second section formats negatives without their sign, a third formats zero, and a negative
    // that rounds to zero loses its sign. Standard adds thousands separators and two decimals;
    // General Number adds neither.
    comprobar({
        {1234.567, "0.00", "1234,57"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {-1234.5, "###0.00", "-1234,50"},
        {0.5, "#####.00", ",50"},
        {1.5, "#####.00", "1,50"},
        {5, "#####00", "05"},
        {1234567, "#####00", "1234567"},
        {42, "00000000", "00000042"},
        {3.25, "###0.00  ", "3,25  "},
        {1234.5, "############0.", "1235,"},    // halves away from zero, point kept
        {0.5, "###,###,###,###.#0", ",50"},
        {1536.256, "###,###,###,###.#0", "1.536,26"},
        {25.5, "#.#", "25,5"},
        {7, "########0.0", "7,0"},
        {0.004, "0.00", "0,00"},
        {-0.004, "0.00", "0,00"},
        {2.5, "0", "3"},
        {0.256, "0.0%", "25,6%"},
        {-5, "0;(0)", "(5)"},
        {0, "0.00;-0.00;\"cero\"", "cero"},
        {12, "\"$ \"0.00", "$ 12,00"},
        {vb::Importe::fromDiezMilesimas(123456789).toVariant(), "#,##0.00", "12.345,68"},
        {vb::Importe::fromDiezMilesimas(-50000).toVariant(), "0.00", "-5,00"},
        {vb::Importe::fromDiezMilesimas(12345000).toVariant(), "", "1234,5"},
        {vb::Importe::fromDiezMilesimas(-7).toVariant(), "", "-0,0007"},
        {vb::Importe::fromDiezMilesimas(0).toVariant(), "", "0"},
        {vb::Importe::fromDiezMilesimas(std::numeric_limits<std::int64_t>::min()).toVariant(), "",
         "-922337203685477,5808"},
        {QStringLiteral("1.234,5"), "0.00", "1234,50"},
        {QStringLiteral("abc"), "0.00", "abc"},
        {1234.5, "", "1234,5"},
        {1234.5, "Standard", "1.234,50"},
        {1234.5, "General Number", "1234,5"},
        {3, "000", "003"},
    });
}

TEST(Format, NumberMasksOnAnEnglishDesktop)
{
    RegionalScope en(inglesa());
    // 90/60 is 1.5, printed with two decimals and a point.
    comprobar({
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {25.5, "#.#", "25.5"},
        {90.0 / 60, "#####.00", "1.50"},
    });
}

TEST(Format, DateMasks)
{
    const QDateTime dt(QDate(2024, 3, 7), QTime(9, 5, 4));
    // mm gives minutes right after an hour and months elsewhere, and nn gives minutes; a text that
    // reads as a date is formatted as one.
    comprobar({
        {dt, "dd/mm/yyyy", "07/03/2024"},
        {dt, "DD/MM/YY", "07/03/24"},
        {dt, "dd/MM/yy", "07/03/24"},
        {dt, "yyyymmdd", "20240307"},
        {dt, "yyyy-MM-dd", "2024-03-07"},
        {dt, "hh:mm:ss", "09:05:04"},
        {dt, "hh:mm", "09:05"},
        {dt, "dd/mm/yy hh:mm", "07/03/24 09:05"},
        {dt, "dd/mm/yyyy hh:mm:ss", "07/03/2024 09:05:04"},
        {dt, "yyyymmdd_hhnnss", "20240307_090504"},
        {dt, "yyyy-mm-dd hh:nn:ss", "2024-03-07 09:05:04"},
        {dt, "mm-dd-yyyy", "03-07-2024"},
        {dt, "d/m/yyyy", "7/3/2024"},
        {dt, "h:mm AM/PM", "9:05 AM"},
        {dt, "dddd d \"de\" mmmm", "jueves 7 de marzo"},
        {dt, "Short Date", "07/03/2024"},
        {dt, "", "07/03/2024 09:05:04"},
        {QDate(2024, 3, 7), "", "07/03/2024"},
        {QStringLiteral("07/03/2024"), "yyyymmdd", "20240307"},
    });
    // With a date pattern separated by '-', each '/' in a mask prints that separator: dd/mm/yy
    // gives 07-03-24.
    RegionalScope guion({u',', u'.', QStringLiteral("dd-MM-yyyy")});
    EXPECT_EQ(vb::Format(dt, QStringLiteral("dd/mm/yy")), QStringLiteral("07-03-24"));
}
