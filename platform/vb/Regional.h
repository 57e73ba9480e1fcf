#pragma once

#include <QChar>
#include <QString>

namespace vb {

// The workstation's regional settings as the runtime's conversions and the suite's amount
// formatting read them. Defaults are those of a Spanish-speaking desktop; the program's start
// and tests replace them with setRegional.
struct RegionalSettings {
    QChar decimal = u',';
    QChar group = u'.';
    QString shortDate = QStringLiteral("dd/MM/yyyy");
    int currencyDigits = 2; // fraction digits of the currency format
};

const RegionalSettings &regional();
void setRegional(const RegionalSettings &settings);

} // namespace vb
