#pragma once
// Computed columns of a template: arithmetic on fields ("CANTIDAD * IMPORTE_S_IVA * ALICIVA / 100")
// with + - * /, unary minus, decimal numbers and parentheses; Numero(FIELD) reads a text field
// that holds a number in the regional form ("1000,50", as the print rows write amounts). A
// division by zero gives no value. The text is parsed, never pasted: the SQL is built only from
// the parsed pieces, each field through the caller's catalogue check.
#include "platform/report/Plantilla.h"

#include <QString>

#include <functional>
#include <optional>

namespace report {

// The SQL expression of a computed column; `campo` gives each field's SQL expression or nothing
// when the field is unknown (its message is then the caller's), `numero` the SQL that reads a
// text expression as a number. Without a value, `error` says what is wrong with the text (empty
// when `campo` refused a field).
std::optional<QString> sqlDeCalculo(const QString &texto,
                                    const std::function<std::optional<QString>(const CampoPlantilla &)> &campo,
                                    const std::function<QString(const QString &)> &numero, QString &error);

} // namespace report
