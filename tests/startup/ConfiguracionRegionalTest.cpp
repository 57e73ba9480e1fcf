/*
 * Tests check that RegionalDeLocale turns a QLocale into the vb::RegionalSettings that vb
 * formatting and parsing use: decimal and grouping marks, currency digits and a short-date
 * pattern. The C locale is given a fixed comma-decimal, dd/MM/yyyy setting. The date cases install
 * each result through RegionalScope so that vb::Format and vb::CDate round-trip one day under it.
 */
#include "startup/ConfiguracionRegional.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "tests/platform/vb/RegionalScope.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfiguracionRegional, LaConfiguracionCDaLaDeUnEscritorioEnCastellano)
{
    // The C locale's own marks are a dot decimal and a comma group, so the expected comma and dot
    // show that a fixed mapping is applied instead.
    const vb::RegionalSettings r = RegionalDeLocale(QLocale::c());
    EXPECT_EQ(r.decimal, u',');
    EXPECT_EQ(r.group, u'.');
    EXPECT_EQ(r.shortDate, "dd/MM/yyyy");
    EXPECT_EQ(r.currencyDigits, 2);
}

TEST(ConfiguracionRegional, UnaConfiguracionRealDaSusMarcasYDecimales)
{
    const vb::RegionalSettings us = RegionalDeLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.decimal, u'.');
    EXPECT_EQ(us.group, u',');
    EXPECT_EQ(us.currencyDigits, 2);

    const vb::RegionalSettings ar = RegionalDeLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(ar.decimal, u',');
    EXPECT_EQ(ar.group, u'.');

    // Zero currency digits come through for a locale whose currency has no minor unit.
    EXPECT_EQ(RegionalDeLocale(QLocale(QLocale::Japanese, QLocale::Japan)).currencyDigits, 0);
}

// The short date keeps the desktop's order and separators and always writes four digits of the
// year, so a date written on any desktop reads back as the same day, 2030 included.
TEST(ConfiguracionRegional, LaFechaCortaDelEscritorioLlevaElAnioCompleto)
{
    const struct {
        const char *locale;
        const char *fechaCorta;
        const char *escrita; // 14/12/2030
    } casos[] = {
        {"es_AR", "d/M/yyyy", "14/12/2030"},
        {"es_ES", "d/M/yyyy", "14/12/2030"},
        {"en_US", "M/d/yyyy", "12/14/2030"},
        {"de_DE", "dd.MM.yyyy", "14.12.2030"},
        {"fr_FR", "dd/MM/yyyy", "14/12/2030"},
        {"tr_TR", "d.MM.yyyy", "14.12.2030"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.locale);
        // RegionalScope makes these settings current, as vb::regional() shows on the next line.
        const RegionalScope escritorio(RegionalDeLocale(QLocale(QString::fromLatin1(c.locale))));
        EXPECT_EQ(vb::regional().shortDate, QString::fromLatin1(c.fechaCorta));
        const QString escrita = vb::Format(QDate(2030, 12, 14), QStringLiteral("Short Date"));
        EXPECT_EQ(escrita, QString::fromLatin1(c.escrita));
        // CDate parses under the same settings, so the written text must read back as the very
        // same day and not, for example, a swapped day and month.
        EXPECT_EQ(vb::CDate(escrita).date(), QDate(2030, 12, 14));
    }
    // Text the locale quotes is not a year.
    EXPECT_EQ(RegionalDeLocale(QLocale(QStringLiteral("bg_BG"))).shortDate, QStringLiteral("d.MM.yyyy 'г'."));
}

} // namespace
