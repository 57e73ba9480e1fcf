#include "startup/ConfiguracionRegional.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfiguracionRegional, LaConfiguracionCDaLaDeUnEscritorioEnCastellano)
{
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
    EXPECT_EQ(us.shortDate, QLocale(QLocale::English, QLocale::UnitedStates).dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(us.currencyDigits, 2);

    const vb::RegionalSettings ar = RegionalDeLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(ar.decimal, u',');
    EXPECT_EQ(ar.group, u'.');

    EXPECT_EQ(RegionalDeLocale(QLocale(QLocale::Japanese, QLocale::Japan)).currencyDigits, 0);
}

} // namespace
