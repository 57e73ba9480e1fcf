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

// A pair of code boxes, compared as the database compares texts: leading blanks count, so
// callers hand the bounds in one stored form. The message, or empty.
QString validarRangoCodigos(const QString &desde, const QString &hasta, const QString &rango);

// The code tables whose codes the cheque filters compare.
enum class TablaCodigos { Cuentas, Unidades };

// Width of the widest right-aligned code of the table (LEN, as the server measures it); 0
// when the table holds none.
int anchoCodigos(TablaCodigos tabla);

// A code stored right-aligned: the typed or chosen code, trimmed, right-aligned to `ancho`; a
// code that long or longer stays as typed. Blank gives empty.
QString formaDerecha(const QString &codigo, int ancho);

// Selection formula conditions on a code field ("{VIEW.FIELD}") that hold codes in two stored
// forms: left-aligned ("1101") and right-aligned ("  2015"). Each form is compared in its own
// form, so a code typed, chosen in the lookup or typed with its blanks gives the same rows,
// whether it exists or not. `ancho` is anchoCodigos of the field's code table.
// From `desde` to `hasta`: either bound blank leaves that side open; both blank give empty.
QString condicionRangoCodigos(const QString &campo, const QString &desde, const QString &hasta, int ancho);
// Equal to the code in either form; empty for a blank code.
QString condicionCodigo(const QString &campo, const QString &codigo, int ancho);
// Different from the code in both forms (a field without a value is different); empty for a
// blank code.
QString condicionSinCodigo(const QString &campo, const QString &codigo, int ancho);

} // namespace cheques
