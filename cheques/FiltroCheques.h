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

// A pair of code boxes, compared as the database compares texts. The message, or empty.
QString validarRangoCodigos(const QString &desde, const QString &hasta, const QString &rango);

} // namespace cheques
