#pragma once

#include "platform/vb/Importe.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Order tickets on the workstation's serial ticket printer ("Comanderas.cfg"): kitchen and bar
// tickets with the quantities still to prepare or to invoice, any other voucher priced with its
// total, as ESC/POS text in Windows-1252 ending with a paper cut.

// Prints the voucher `TC` `IdComprobante` on the printer that `Destino` ("Comandera :" + name)
// names. Every failure is told to the operator here; a missing printer record or a port that
// does not open sends nothing.
void ImprimeEnComandera(const QString &TC, const QString &IdComprobante, const QString &Destino, bool Cocina,
                        bool Barra);

// The print driver's step for a voucher type whose destination names a ticket printer (it equals
// or holds "Comandera", any case): the ticket is printed and true returned, so that no report
// runs. Types beginning with "PE" print as "PE": "PECO" a kitchen ticket, "PEBA" and "PEBR" a bar
// ticket, any other a priced one; other types print priced under their own code. False, doing
// nothing, for any other destination.
bool ImprimeSiEsComandera(const QString &TC, const QString &IdComprobante, const QString &Destino);

// The first (ancho - 9) characters of `texto`, padded to that width, then "$ " and the amount
// right-aligned in 7: the amount column lines up from line to line.
QString LineaConPrecio(const QString &texto, const vb::Importe &importe, double ancho);

// The clock of the ticket's date and time line; an empty function puts back the system's.
void setRelojComandera(std::function<QDateTime()> reloj);
