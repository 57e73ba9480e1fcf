/*
 * Implements the digit-string Decimal: a sign flag, an integer digit string with no leading zeros
 * and a fraction digit string, so rounding and carrying work on written digits instead of binary
 * values. fromText, fromDouble and parse each build that form and normalise it: leading zeros are
 * stripped, trailing fraction zeros are chopped, and zero is never negative. rounded carries
 * across the point with incrementar, and fromText relies on rounded to fit values into the 96-bit
 * range spelled out by kMaximoDecimal.
 */
#include "platform/vb/Decimal.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace vb {

namespace {

// Keeps at least one digit: "000" and an empty text both give "0", which isZero relies on.
QString sinCerosIzquierda(const QString &s)
{
    qsizetype i = 0;
    while (i + 1 < s.size() && s[i] == u'0')
        ++i;
    const QString r = s.mid(i);
    return r.isEmpty() ? QStringLiteral("0") : r;
}

// Adds one unit in the last place of a string of digits.
QString incrementar(QString digits)
{
    qsizetype i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    // Every digit was 9 and is now 0, so "999" becomes "1000"; callers split by counting from the
    // right, so the longer string keeps the point in place.
    return u'1' + digits;
}

// Largest magnitude of the 96-bit Decimal: 2^96 - 1.
const QString kMaximoDecimal = QStringLiteral("79228162514264337593543950335");

// Compares two digit strings without leading zeros as numbers.
int compararEnteros(const QString &a, const QString &b)
{
    // A longer string is the larger number only because neither has leading zeros; at equal
    // length, digit characters compare in numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b);
}

} // namespace

int Decimal::fromText(QStringView text, Decimal *out)
{
    // Both are returned as the runtime's error numbers, and *out is left untouched whenever either
    // comes back.
    constexpr int kTiposNoCoinciden = 13;
    constexpr int kDesbordamiento = 6;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negativo = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negativo = text[i++] == u'-';
    QString digitos;
    qsizetype enteros = 0;
    bool punto = false;
    // Collects every digit in one string and counts those before the point in enteros; a second
    // point ends the scan, and the i != n test then rejects the text.
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digitos.append(QChar(c));
            if (!punto)
                ++enteros;
        } else if (c == u'.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    if (digitos.isEmpty())
        return kTiposNoCoinciden;
    qint64 exponente = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegativo = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            expNegativo = text[i++] == u'-';
        const qsizetype inicio = i;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // Past a million the value is zero or out of range either way.
            if (exponente < 1000000)
                exponente = exponente * 10 + (text[i].unicode() - u'0');
        }
        if (i == inicio)
            return kTiposNoCoinciden;
        if (expNegativo)
            exponente = -exponente;
    }
    // Trailing text, blanks included, makes the whole text no number; nothing is trimmed here.
    if (i != n)
        return kTiposNoCoinciden;

    Decimal d;
    // The usual short number is held as written.
    if (exponente == 0 && digitos.size() <= 28) {
        // With "0012.50", entero becomes "12" and fraccion "50", chopped to "5".
        d.entero = sinCerosIzquierda(digitos.left(enteros));
        d.fraccion = digitos.mid(enteros);
        while (d.fraccion.endsWith(u'0'))
            d.fraccion.chop(1);
        d.negative = negativo && !d.isZero();
        *out = d;
        return 0;
    }
    qsizetype primero = 0;
    while (primero < digitos.size() && digitos[primero] == u'0')
        ++primero;
    if (primero == digitos.size()) {
        *out = d;
        return 0;
    }
    // Place the decimal point `exponente` digits to the right, then keep what the type can hold.
    const qint64 puntoEn = enteros + exponente;
    // puntoEn - primero counts significant integer digits: "1e29" gives 30, more than the 29
    // digits of the maximum, so the error comes back before any long string is built.
    if (puntoEn - primero > kMaximoDecimal.size())
        return kDesbordamiento;
    // Below 10^-40 the value would round to zero at 28 places anyway.
    if (puntoEn < -40) {
        *out = d;
        return 0;
    }
    if (puntoEn <= 0) {
        d.fraccion = QString(-puntoEn, u'0') + digitos;
    } else if (puntoEn >= digitos.size()) {
        d.entero = sinCerosIzquierda(digitos + QString(puntoEn - digitos.size(), u'0'));
    } else {
        d.entero = sinCerosIzquierda(digitos.left(puntoEn));
        d.fraccion = digitos.mid(puntoEn);
    }
    // Catches 29-digit integers above the maximum, such as "1e28", whose "1000…" is larger than
    // "7922…".
    if (compararEnteros(d.entero, kMaximoDecimal) > 0)
        return kDesbordamiento;
    d.negative = negativo;
    // Tries the most fraction digits first, then gives up one at a time until all digits, read as
    // one whole number, fit in 96 bits. With ten integer digits starting with 1 and 22 fraction
    // digits, 32 digits do not fit, but scale 19 gives 29 digits below the maximum.
    int escala = int(std::min<qsizetype>(28, d.fraccion.size()));
    for (;;) {
        const Decimal r = d.rounded(escala, true);
        // An integer part of "0" contributes no digit, so "0.5" counts as the single digit 5.
        const QString entero = r.entero == QStringLiteral("0") ? QString() : r.entero;
        const QString todo = sinCerosIzquierda(entero + r.fraccion);
        if (compararEnteros(todo, kMaximoDecimal) <= 0) {
            d = r;
            break;
        }
        // Reached only when rounding has carried the integer alone past the maximum.
        if (escala == 0)
            return kDesbordamiento;
        --escala;
    }
    while (d.fraccion.endsWith(u'0'))
        d.fraccion.chop(1);
    if (d.isZero())
        d.negative = false;
    *out = d;
    return 0;
}

Decimal Decimal::fromDouble(double value)
{
    Decimal d;
    // A default Decimal is zero, and NaN and infinities come back as it.
    if (!std::isfinite(value))
        return d;
    // to_chars writes a point whatever the C library's locale says: on a desktop whose
    // LC_NUMERIC writes a comma, printf's "%.14e" would lose every fraction here.
    char buf[64];
    // Precision 14 after the point gives 15 significant digits: 1234.5 is written
    // "1.23450000000000e+03".
    const auto fin = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14).ptr;
    // d.dddddddddddddde±XX
    const QString s = QString::fromLatin1(buf, fin - buf);
    const qsizetype e = s.indexOf(u'e');
    QString mant = s.left(e);
    const int exp = s.mid(e + 1).toInt();
    d.negative = mant.startsWith(u'-');
    if (d.negative)
        mant.remove(0, 1);
    mant.remove(u'.');
    // mant has 15 digits; value = 0.mant * 10^(exp+1)
    const int punto = exp + 1;
    if (punto <= 0) {
        d.entero = QStringLiteral("0");
        d.fraccion = QString(-punto, u'0') + mant;
    } else if (punto >= mant.size()) {
        d.entero = mant + QString(punto - mant.size(), u'0');
    } else {
        d.entero = mant.left(punto);
        d.fraccion = mant.mid(punto);
    }
    d.entero = sinCerosIzquierda(d.entero);
    while (d.fraccion.endsWith(u'0'))
        d.fraccion.chop(1);
    if (d.isZero())
        d.negative = false;
    return d;
}

bool Decimal::parse(const QString &text, Decimal *out)
{
    const QString t = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        d.negative = t[i] == u'-';
        ++i;
    }
    QString ent, frac;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // The code-point test keeps digits of other scripts, which isDigit also accepts, out of
        // the number.
        if (c.isDigit() && c.unicode() < 128)
            (punto ? frac : ent).append(c);
        else if (c == u'.' && !punto)
            punto = true;
        else
            return false;
    }
    // A lone sign or "." has no digit and is no number; "-.5" reads as -0.5.
    if (ent.isEmpty() && frac.isEmpty())
        return false;
    d.entero = sinCerosIzquierda(ent);
    while (frac.endsWith(u'0'))
        frac.chop(1);
    d.fraccion = frac;
    if (d.isZero())
        d.negative = false;
    *out = d;
    return true;
}

bool Decimal::isZero() const
{
    if (entero != QStringLiteral("0"))
        return false;
    for (const QChar c : fraccion)
        if (c != u'0')
            return false;
    return true;
}

Decimal Decimal::rounded(int decimals, bool halfToEven) const
{
    Decimal r = *this;
    if (decimals < 0)
        decimals = 0;
    // The fraction is padded to exactly `decimals` digits; toString drops the padding again.
    if (fraccion.size() <= decimals) {
        r.fraccion = fraccion + QString(decimals - fraccion.size(), u'0');
        return r;
    }
    const QString kept = fraccion.left(decimals);
    const QString dropped = fraccion.mid(decimals);
    bool up;
    // Only the first dropped digit decides, unless it is 5; then any non-zero digit after it means
    // above the half.
    if (dropped[0] > u'5') {
        up = true;
    } else if (dropped[0] < u'5') {
        up = false;
    } else {
        bool masAlla = false;
        for (qsizetype i = 1; i < dropped.size(); ++i)
            masAlla = masAlla || dropped[i] != u'0';
        if (masAlla || !halfToEven) {
            up = true;
        } else {
            // An exact half goes to the even neighbour: 2.5 to 0 places checks the integer digit 2
            // and stays 2, 3.5 becomes 4, and 1.25 to 1 place stays 1.2. Without halfToEven, every
            // half goes up in magnitude, away from zero for either sign.
            const QChar last = kept.isEmpty() ? entero.back() : kept.back();
            up = (last.unicode() - u'0') % 2 == 1;
        }
    }
    // Integer and kept digits are incremented as one string so a carry crosses the point: 9.995 to
    // 2 places turns "999" into "1000", split into 10 and "00".
    QString all = entero + kept;
    if (up)
        all = incrementar(all);
    r.entero = sinCerosIzquierda(all.left(all.size() - decimals));
    r.fraccion = all.right(decimals);
    if (r.isZero())
        r.negative = false;
    return r;
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

QString Decimal::toString() const
{
    QString f = fraccion;
    while (f.endsWith(u'0'))
        f.chop(1);
    QString s = negative ? QStringLiteral("-") : QString();
    s += entero;
    if (!f.isEmpty())
        s += u'.' + f;
    return s;
}

} // namespace vb
