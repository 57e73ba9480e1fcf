#pragma once

#include <QString>
#include <QStringList>

// Lots and serial numbers of a supply line, kept as "|"-separated lists.

// Splits a list into its trimmed items (one leading "|" ignored, empty items between bars kept),
// always followed by one empty element; a blank list gives one empty element.
void Cuenta_Series_Y_Lotes(const QString &texto, QStringList &lista);

// The lots whose number at the same position is above zero, each followed by one blank.
// Characters of code 255 are removed from the lots first (also in the caller's text).
QString Cuenta_Series_Lotes(QString &lotes, const QString &numeros);
