#pragma once

#include <QDate>
#include <QList>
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

// A pair of code boxes, compared as the database compares texts: leading blanks count, so
// callers hand the bounds in one stored form. The message, or empty.
QString validarRangoCodigos(const QString &desde, const QString &hasta, const QString &rango);

// The same check on codes as typed or chosen: the two bounds, trimmed, are compared
// right-aligned to the longer of the two, so "99" comes before "110" as the numbers do. A blank
// bound leaves that side open.
QString validarRangoCodigosDerecha(const QString &desde, const QString &hasta, const QString &rango);

// The code tables whose codes the cheque filters compare.
enum class TablaCodigos { Cuentas, Unidades };

// The widths (LEN, as the server measures them) that the table's right-aligned codes, those
// whose first character is a blank, come in; empty when the table holds none.
QList<int> anchosCodigos(TablaCodigos tabla);

// A code right-aligned to `ancho`: the typed or chosen code, trimmed; a code that long or longer
// stays trimmed, never cut. Blank gives empty.
QString formaDerecha(const QString &codigo, int ancho);

// Selection formula conditions on a code field ("{VIEW.FIELD}") that holds codes in two stored
// forms: left-aligned ("1101"), compared as texts, and right-aligned ("  2015"), each compared
// with the bound right-aligned to the longer of the two. `anchos` is anchosCodigos of the
// field's code table. A code typed, chosen in the lookup or typed with its blanks gives the same
// rows, whether it exists or not.
// From `desde` to `hasta`: either bound blank leaves that side open; both blank give empty.
QString condicionRangoCodigos(const QString &campo, const QString &desde, const QString &hasta,
                              const QList<int> &anchos);
// Equal to the code; empty for a blank code.
QString condicionCodigo(const QString &campo, const QString &codigo, const QList<int> &anchos);
// Different from the code (a field without a value is different); empty for a blank code.
QString condicionSinCodigo(const QString &campo, const QString &codigo, const QList<int> &anchos);

} // namespace cheques
