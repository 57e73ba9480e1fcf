/*
 * Converts the language's variant values between numbers, amounts (Importe), dates and text.
 * Number texts in regional form are first rewritten to a plain "-123.45" form by textoRegional,
 * and only then parsed. Val instead reads the invariant form with '.' and stops at the first
 * character it cannot use. CLng and CInt are built on CDbl, and IsNumeric and IsDate are CDbl and
 * CDate with the value thrown away. Every function reports success through an optional ok pointer
 * that may be null.
 */
#include "platform/vb/Conversion.h"

#include "platform/vb/Decimal.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace vb {

namespace {

// This is what lets every public function accept a null ok.
void poner(bool *ok, bool v)
{
    if (ok)
        *ok = v;
}

bool esNumero(const QVariant &v)
{
    // Bool counts as a number here, and so does Importe through its registered metatype. Strings
    // and dates do not.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Importe>();
    }
}

// A regional number text as a plain "-123.45" text; false when it is not a number.
bool textoRegional(const QString &text, QString *plano)
{
    // The text is trimmed at both ends only. With decimal ',' and group '.', "-1.234,5e3" becomes
    // "-1234.5e3". A sign is accepted only first or right after the exponent mark. Group marks are
    // dropped only before the decimal mark and outside the exponent.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar dec = regional().decimal;
    const QChar grp = regional().group;
    QString out;
    bool decimalVisto = false;
    bool digito = false;
    bool exponente = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            out.append(c);
            digito = true;
        } else if (c == dec && !decimalVisto && !exponente) {
            out.append(u'.');
            decimalVisto = true;
        } else if (c == grp && !decimalVisto && !exponente) {
            continue;
        } else if ((c == u'-' || c == u'+') && (out.isEmpty() || out.endsWith(u'e'))) {
            out.append(c);
        } else if ((c == u'e' || c == u'E') && digito && !exponente) {
            out.append(u'e');
            exponente = true;
        } else {
            return false;
        }
    }
    // This rejects texts that end in a bare mark or hold no digit, such as "1e", "-" or ",".
    if (!digito || out.endsWith(u'e') || out.endsWith(u'-') || out.endsWith(u'+'))
        return false;
    *plano = out;
    return true;
}

// "&H" hexadecimal or "&O" octal digits at the start of `t`, read up to the first other
// character (*fin). False when `t` begins with neither. *desborde is set when the digits pass
// 32 bits, which the language reports as an overflow.
bool hexOctal(const QString &t, double *v, qsizetype *fin, bool *desborde)
{
    if (t.size() < 2 || t[0] != u'&')
        return false;
    // Worked examples: "&HFFFF" is 65535, which is at most 0xFFFF and above 0x7FFF, so it gives
    // -1; "&H10000" stays 65536; "&HFFFFFFFF" gives -1; "&O17" gives 15. Digits are read in either
    // case. A digit outside the base ends the reading, so "&O8" stops at index 2.
    const QChar tipo = t[1].toUpper();
    const int base = tipo == u'H' ? 16 : tipo == u'O' ? 8 : 0;
    if (base == 0)
        return false;
    qsizetype i = 2;
    qlonglong n = 0;
    *desborde = false;
    for (; i < t.size(); ++i) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(t[i].toUpper());
        if (d < 0 || d >= base)
            break;
        if (*desborde)
            continue;
        n = n * base + d;
        // After an overflow the remaining digits are still consumed, so *fin points past all of
        // them, but n is reset and the value is 0.
        if (n > 0xFFFFFFFFLL) {
            *desborde = true;
            n = 0;
        }
    }
    // Hexadecimal and octal are 16-bit values up to 0xFFFF and 32-bit ones above, as in the language.
    if (n <= 0xFFFF) {
        if (n > 0x7FFF)
            n -= 0x10000;
    } else if (n > 0x7FFFFFFF) {
        n -= 0x100000000LL;
    }
    *v = double(n);
    *fin = i;
    return true;
}

int anioDeDos(int y)
{
    // This is the two-digit year pivot: 29 becomes 2029 and 30 becomes 1930.
    return y < 30 ? 2000 + y : 1900 + y;
}

// A date text as the language reads it; `completa` when it wrote day, month and year.
struct TextoFecha {
    QDateTime momento; // invalid when the text is no date
    bool completa = false;
};

TextoFecha leerTextoFecha(const QString &texto, OrdenDiaMes orden)
{
    // The date part has up to three numbers separated by '/', '.' or '-'. The time part is h:m
    // with optional seconds. Either part may be missing, but not both.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(?:(\\d{1,4})[/.-](\\d{1,2})(?:[/.-](\\d{1,4}))?)?\\s*(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(texto);
    const bool hayFecha = m.hasMatch() && m.capturedLength(1) > 0;
    const bool hayHora = m.hasMatch() && m.capturedLength(4) > 0;
    if (!m.hasMatch() || (!hayFecha && !hayHora))
        return {};
    // A text with only a time keeps this day, the same day CDate gives a QTime.
    QDate fecha(1899, 12, 30);
    const bool tercero = hayFecha && m.capturedLength(3) > 0;
    if (hayFecha) {
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        // A missing year is taken as the current year when the call runs, but the result is then
        // not complete, so LeerFecha rejects it.
        int c = tercero ? m.captured(3).toInt() : QDate::currentDate().year();
        int y, mo, d;
        // A four-digit first number means year-month-day, which needs all three numbers:
        // "2020-3-4" is read as March 4, and "2020-3" is rejected.
        if (m.capturedLength(1) == 4) {
            if (!tercero)
                return {};
            y = a;
            mo = b;
            d = c;
        } else {
            // A year of three or four digits is used as written; only one or two digits go through
            // the pivot.
            if (tercero && m.capturedLength(3) <= 2)
                c = anioDeDos(c);
            y = c;
            const QString formato = regional().shortDate.toLower();
            // Month comes first only when the regional short-date pattern puts 'm' before 'd'. For
            // example "M/d/yyyy" reads "3/4/2020" as March 4; any other pattern, or a fixed order,
            // reads it as April 3.
            if (orden == OrdenDiaMes::Regional && formato.indexOf(u'm') < formato.indexOf(u'd')) {
                mo = a;
                d = b;
            } else {
                d = a;
                mo = b;
            }
        }
        // An impossible day such as 31/2 gives an invalid QDate, so the whole result is empty.
        fecha = QDate(y, mo, d);
    }
    QTime hora(0, 0);
    if (hayHora)
        hora = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!fecha.isValid() || !hora.isValid())
        return {};
    return {QDateTime(fecha, hora), tercero};
}

} // namespace

double Val(const QString &text, bool *ok)
{
    poner(ok, true);
    QString t;
    // Spaces, tabs and newlines are removed everywhere in the text, so "1 2 3" reads as 123.
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            t.append(c);
    if (t.startsWith(u'&') && t.size() > 1) {
        double v = 0;
        qsizetype fin = 0;
        bool desborde = false;
        if (!hexOctal(t, &v, &fin, &desborde))
            return 0;
        poner(ok, !desborde);
        return v;
    }
    static const QRegularExpression numero(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    // The pattern is anchored only at the start, so trailing text is ignored: "12abc" gives 12,
    // and "abc" gives 0 with ok true. A 'D' exponent is read like 'E', so "1.5D3" gives 1500.
    const QRegularExpressionMatch m = numero.match(t);
    if (!m.hasMatch())
        return 0;
    QString s = m.captured(0);
    s.replace(u'd', u'e').replace(u'D', u'e');
    return s.toDouble();
}

double Round(double value, int decimals)
{
    // NaN and infinities are returned as they are, before reaching Decimal.
    if (!std::isfinite(value))
        return value;
    return Decimal::fromDouble(value).rounded(decimals, true).toDouble();
}

double CDbl(const QVariant &value, bool *ok)
{
    // An invalid or null variant converts to 0 and counts as success.
    if (!value.isValid() || value.isNull()) {
        poner(ok, true);
        return 0;
    }
    if (value.metaType() == QMetaType::fromType<Importe>()) {
        poner(ok, true);
        return value.value<Importe>().toDouble();
    }
    if (value.typeId() == QMetaType::Bool) {
        poner(ok, true);
        // True is -1, as the language counts it.
        return value.toBool() ? -1 : 0;
    }
    if (esNumero(value)) {
        poner(ok, true);
        return value.toDouble();
    }
    const QString t = value.toString();
    const QString hex = t.trimmed();
    double v = 0;
    qsizetype fin = 0;
    bool desborde = false;
    // Hex or octal text is taken only when the whole trimmed text was consumed and holds at least
    // one digit. "&H" alone and "&H1Z" fall through to textoRegional, which rejects '&'.
    if (hexOctal(hex, &v, &fin, &desborde) && fin > 2 && fin == hex.size()) {
        poner(ok, !desborde);
        return v;
    }
    QString plano;
    if (!textoRegional(t, &plano)) {
        poner(ok, false);
        return 0;
    }
    bool bien = false;
    v = plano.toDouble(&bien);
    poner(ok, bien && std::isfinite(v));
    return bien ? v : 0;
}

Importe CCur(const QVariant &value, bool *ok)
{
    // Numbers, null and invalid values go to Importe::fromVariant, which sets ok itself.
    if (esNumero(value) || !value.isValid() || value.isNull())
        return Importe::fromVariant(value, ok);
    QString plano;
    if (!textoRegional(value.toString(), &plano)) {
        poner(ok, false);
        return {};
    }
    // Text without an exponent goes to Importe as text, so its digits never pass through a double.
    if (!plano.contains(u'e'))
        return Importe::fromPlainText(plano, ok);
    // With an exponent the value is known only as a double.
    bool bien = false;
    const double v = plano.toDouble(&bien);
    if (!bien) {
        poner(ok, false);
        return {};
    }
    return Importe::fromDouble(v, ok);
}

qint32 CLng(const QVariant &value, bool *ok)
{
    bool bien = false;
    // The range check is done on the rounded value, and only after CDbl succeeded.
    const double v = Round(CDbl(value, &bien));
    if (!bien || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) {
        poner(ok, false);
        return 0;
    }
    poner(ok, true);
    return qint32(v);
}

qint16 CInt(const QVariant &value, bool *ok)
{
    bool bien = false;
    // Going through CLng gives the same text and rounding rules; then the range is -32768 to
    // 32767, so 40000 gives 0 with ok false.
    const qint32 v = CLng(value, &bien);
    if (!bien || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) {
        poner(ok, false);
        return 0;
    }
    poner(ok, true);
    return qint16(v);
}

QDateTime CDate(const QVariant &value, bool *ok)
{
    if (value.typeId() == QMetaType::QDateTime) {
        poner(ok, value.toDateTime().isValid());
        return value.toDateTime();
    }
    if (value.typeId() == QMetaType::QDate) {
        poner(ok, value.toDate().isValid());
        return QDateTime(value.toDate(), QTime(0, 0));
    }
    if (value.typeId() == QMetaType::QTime) {
        poner(ok, value.toTime().isValid());
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    }
    // Text uses the regional day-month order, and a text without a year is still accepted here,
    // unlike in LeerFecha.
    const TextoFecha t = leerTextoFecha(value.toString(), OrdenDiaMes::Regional);
    poner(ok, t.momento.isValid());
    return t.momento;
}

QDateTime LeerFecha(const QString &text, bool *ok, OrdenDiaMes orden)
{
    // Only a text that gives day, month and year is accepted: "12:30" and "3/4" give an invalid
    // result with ok false.
    const TextoFecha t = leerTextoFecha(text, orden);
    if (!t.completa) {
        poner(ok, false);
        return {};
    }
    poner(ok, true);
    return t.momento;
}

bool IsNumeric(const QVariant &value)
{
    if (esNumero(value))
        return true;
    // Null must be rejected here, because CDbl would report success for it.
    if (!value.isValid() || value.isNull())
        return false;
    bool ok = false;
    CDbl(value, &ok);
    return ok;
}

bool IsDate(const QVariant &value)
{
    bool ok = false;
    CDate(value, &ok);
    return ok;
}

QString CStr(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // In the amount's own text, '.' is replaced with the regional decimal mark.
    if (value.metaType() == QMetaType::fromType<Importe>()) {
        // The general number of an amount, as Format writes it, without the mask engine: every
        // amount of a grid or a print row passes here.
        QString texto = value.value<Importe>().toString();
        texto.replace(u'.', regional().decimal);
        return texto;
    }
    // Bools also take this path, because esNumero counts them as numbers.
    if (esNumero(value) || value.typeId() == QMetaType::QDate
        || value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QTime)
        return Format(value);
    return value.toString();
}

} // namespace vb
