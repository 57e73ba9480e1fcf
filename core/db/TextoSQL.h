#pragma once

#include <QString>
#include <QVariant>

// Text helpers of the database object. Searches ignore letter case, as the suite's rules do.
namespace textosql {

bool contiene(const QString &texto, const QString &buscado);
// Simple case folding of the characters whose folded form is ASCII (letters, and the Kelvin sign
// and long s that fold to k and s); any other character is returned as it is.
// Inline: the dialect folds every character of every statement.
inline char16_t plegado(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    if (c == 0x212A)
        return u'k';
    if (c == 0x017F)
        return u's';
    return c;
}
int posicion(const QString &texto, const QString &buscado, int desde = 0); // -1 when absent
QString reemplazar(const QString &texto, const QString &buscado, const QString &nuevo);

// The statement with the inside of every string literal replaced by '\x01' (same length), so
// that positions found in it hold for the original and keywords inside literals are not seen.
QString sinLiterales(const QString &sentencia);

// contiene / reemplazar that look at the statement outside its string literals only, so that
// a value typed by the operator or stored in a row is never read as a name or a marker.
bool contieneFueraDeLiterales(const QString &sentencia, const QString &buscado);
QString reemplazarFueraDeLiterales(const QString &sentencia, const QString &buscado, const QString &nuevo);

// A number as SQL text: "." as decimal mark, no group marks, no exponent for common values.
QString numeroSQL(double numero);

// A type code given as a number or as its text; *ok false when it is neither.
int codigoTipo(const QVariant &codigo, bool *ok);

// Number of words separated by blanks.
int palabras(const QString &texto);

} // namespace textosql
