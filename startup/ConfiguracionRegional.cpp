#include "startup/ConfiguracionRegional.h"

namespace {

// The desktop's short date with every year written in four digits: a two-digit year reads back a
// century off (the runtime puts 30-99 in the 1900s). Quoted literal text is kept as it is.
QString conAnioCompleto(const QString &formato)
{
    QString r;
    bool literal = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c == u'\'')
            literal = !literal;
        if (literal || c != u'y') {
            r += c;
            continue;
        }
        while (i + 1 < formato.size() && formato.at(i + 1) == u'y')
            ++i;
        r += QStringLiteral("yyyy");
    }
    return r;
}

} // namespace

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
    r.shortDate = conAnioCompleto(locale.dateFormat(QLocale::ShortFormat));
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
