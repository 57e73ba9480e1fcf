#pragma once

#include <QChar>
#include <QString>

namespace vb {

// The workstation's regional settings as the runtime's conversions read them.
// Defaults are those of a Spanish-speaking desktop; tests replace them with setRegional.
struct RegionalSettings {
    QChar decimal = u',';
    QChar group = u'.';
    QString shortDate = QStringLiteral("dd/MM/yyyy");
    int currencyDigits = 2;
};

const RegionalSettings &regional();
void setRegional(const RegionalSettings &settings);

} // namespace vb
