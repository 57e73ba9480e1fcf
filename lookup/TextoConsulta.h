#pragma once

#include <QString>
#include <QVariant>

// Text helpers of the lookups: operator text that enters a LIKE pattern, cell texts,
// numbers read from the start of a text.

// Operator text made safe inside a LIKE pattern between apostrophes: apostrophes doubled,
// the wildcards %, _ and [ and the escape character \ escaped with \. *escapado tells
// whether the pattern then needs clausulaEscape().
QString textoLikeSeguro(const QString &texto, bool *escapado);
// " ESCAPE '\'" after a pattern that holds escapes; empty otherwise.
QString clausulaEscape(bool escapado);

// Splits a statement before its first "order by" (case ignored); false, with nothing set,
// when it has none.
bool partirEnOrden(const QString &sql, QString *cabeza, QString *cola);

// A setting's switch: "SI" without regard to case.
bool esSi(const QString &valor);

// The number at the start of a text that the list wrote with the regional decimal mark, as
// Val reads it once that mark stands for the decimal point.
double numeroAlInicio(const QString &texto);

// Row limit of the lookups from the setting TopConsArt: the number at its start (Val)
// rounded half to even; 0 gives 1000.
int limiteFilas(const QString &topConsArt);

// Quantity formats of the list window ("########0.00" and "########0.0") with the regional
// decimal mark.
QString formatoCantidad(double valor, int decimales);

// A field value as a number: amounts come as text with "." as decimal point (Val); Null reads 0.
double numeroDeCampo(const QVariant &valor);
