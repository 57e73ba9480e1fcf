#pragma once

#include <QDate>
#include <QString>

namespace cheques {

// Reading of the cheque filter boxes. Dates are typed in the regional short-date order and
// enter statements only through the database object's date writer; a box that holds something
// that is not a date, or a range whose two given bounds are inverted, is refused with a
// message instead of being passed over.

// A pair of date boxes of the range named `rango` ("Fecha de Vencimiento"). Blank boxes give
// invalid dates. Returns the message for the operator, empty when the range can be used.
QString leerRangoFechas(const QString &desde, const QString &hasta, const QString &rango,
                        QDate *fechaDesde, QDate *fechaHasta);

// A pair of code boxes, compared as the database compares texts: leading blanks count, as they
// do in the report's selection. The message, or empty.
QString validarRangoCodigos(const QString &desde, const QString &hasta, const QString &rango);

// An account code as the accounts table stores it: the stored form of that code when it exists
// (accounts of several widths share the table), otherwise right-aligned to the width of the
// stored right-aligned codes. Blank gives empty. A code typed "130" and one chosen in the
// lookup as "   130" give the same text, so both select the same rows.
QString codigoAlineado(const QString &texto);

} // namespace cheques
