#include "startup/ConfiguracionRegional.h"

vb::RegionalSettings RegionalDeLocale(const QLocale &locale)
{
    vb::RegionalSettings r;
    if (locale.language() == QLocale::C)
        return r;
    const QString decimal = locale.decimalPoint();
    const QString grupo = locale.groupSeparator();
    if (decimal.size() == 1)
        r.decimal = decimal.at(0);
    if (grupo.size() == 1)
        r.group = grupo.at(0);
    r.shortDate = locale.dateFormat(QLocale::ShortFormat);
    // The currency's decimals, as the locale writes one unit of it.
    const QString unidad = locale.toCurrencyString(1.0);
    const qsizetype marca = unidad.lastIndexOf(decimal);
    r.currencyDigits = 0;
    if (marca >= 0)
        for (qsizetype i = marca + decimal.size(); i < unidad.size() && unidad.at(i).isDigit(); ++i)
            ++r.currencyDigits;
    return r;
}

void LeerConfiguracionRegional()
{
    vb::setRegional(RegionalDeLocale(QLocale::system()));
}
