/*
 * Holds currency amounts as 64-bit counts of ten-thousandths and converts them from doubles, texts
 * and variants, writes them as text, and rounds and multiplies them. Texts reach fromPlainText,
 * which tries a fast exact reader and falls back to the Decimal parser; doubles and long inputs
 * pass through desdeDecimal, which rounds to four places and rejects more than 15 integer digits.
 * Halving to even in dividirPar is shared by rounding, products and quotients, which work in 128
 * bits before narrowing.
 */
#include "platform/vb/Importe.h"

#include "platform/vb/Decimal.h"
#include "platform/vb/Regional.h"

#include <limits>

namespace vb {

namespace {

using i128 = __int128;

// Integer division with halves to even.
i128 dividirPar(i128 num, i128 den)
{
    // The divisor is made positive so the sign of the quotient and the rounding direction depend
    // on num alone.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // The quotient truncates toward zero and the absolute remainder decides the rounding: 25/10
    // gives 2 (tie, 2 is even), 35/10 gives 4 (tie, 3 is odd), -25/10 gives -2.
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0)
        r = -r;
    const i128 doble = 2 * r;
    if (doble > den || (doble == den && (q % 2 != 0)))
        q += num < 0 ? -1 : 1;
    return q;
}

bool enRango(i128 v)
{
    // True when the 128-bit value fits a signed 64-bit count without wrapping.
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

bool desdeDecimal(const Decimal &d, Importe *out)
{
    // At most 15 integer digits are accepted, so with the four fraction digits the joined count
    // has at most 19 digits; toLongLong still rejects those beyond the 64-bit range.
    const Decimal r = d.rounded(4, true);
    if (r.entero.size() > 15)
        return false;
    bool ok = false;
    // The integer and fraction digits are read together as one count of ten-thousandths, and the
    // sign is applied afterwards.
    const qint64 v = (r.entero + r.fraccion).toLongLong(&ok);
    if (!ok)
        return false;
    *out = Importe::fromDiezMilesimas(r.negative ? -v : v);
    return true;
}

void poner(bool *ok, bool v)
{
    if (ok)
        *ok = v;
}

} // namespace

Importe Importe::fromDouble(double value, bool *ok)
{
    Importe i;
    poner(ok, desdeDecimal(Decimal::fromDouble(value), &i));
    return i;
}

Importe Importe::fromText(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.isEmpty()) {
        poner(ok, true);
        return {};
    }
    // The decimal mark is chosen from the last positions of both marks: in "1.234,56" the comma
    // comes last and is the decimal mark.
    const qsizetype coma = t.lastIndexOf(u',');
    const qsizetype punto = t.lastIndexOf(u'.');
    QChar decimal;
    if (coma >= 0 && punto >= 0) {
        decimal = coma > punto ? u',' : u'.';
    } else if (coma >= 0 || punto >= 0) {
        const QChar mark = coma >= 0 ? u',' : u'.';
        const qsizetype pos = qMax(coma, punto);
        // With one kind of mark, a repeated mark ("1.234.567") or a lone regional group mark
        // followed by exactly three digits ("1.234" with "." as group) is taken as grouping, and
        // then every mark is dropped.
        const bool unaSola = t.count(mark) == 1;
        const bool comoGrupo = mark == regional().group && t.size() - pos - 1 == 3;
        decimal = unaSola && !comoGrupo ? mark : QChar();
    }
    QString plano;
    // The chosen decimal mark becomes "." and every other comma or point is removed, so
    // fromPlainText sees only digits, sign and one point.
    for (const QChar c : t) {
        if (c == u',' || c == u'.') {
            if (c == decimal)
                plano.append(u'.');
        } else {
            plano.append(c);
        }
    }
    return fromPlainText(plano, ok);
}

namespace {

// "-1234.5678": sign, up to 15 integer digits, up to 4 decimals, as every amount of a
// recordset comes; false for any other text, which goes the long way.
bool unidadesSimples(QStringView t, std::int64_t *out)
{
    qsizetype i = 0;
    const bool negativo = !t.isEmpty() && t[0] == u'-';
    if (negativo)
        ++i;
    // The loop stops after four fraction digits, so a text with more places fails the end check
    // and goes through the Decimal parser, which rounds it.
    std::uint64_t v = 0; // 19 digits at most: no overflow
    const qsizetype inicio = i;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        v = v * 10 + (t[i].unicode() - u'0');
    const qsizetype enteros = i - inicio;
    if (enteros == 0 || enteros > 15)
        return false;
    int decimales = 0;
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9' && decimales < 4; ++i, ++decimales)
            v = v * 10 + (t[i].unicode() - u'0');
        // A trailing point with no digits ("12.") is not accepted here.
        if (decimales == 0)
            return false;
    }
    if (i != t.size())
        return false;
    // Missing places are filled with zeros: "-12.5" reads 125, becomes 125000 and is returned as
    // -125000.
    for (; decimales < 4; ++decimales)
        v *= 10;
    // Fifteen integer digits plus four places can exceed the signed range, so such values are
    // rejected here.
    if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return false;
    *out = negativo ? -std::int64_t(v) : std::int64_t(v);
    return true;
}

} // namespace

Importe Importe::fromPlainText(const QString &text, bool *ok)
{
    std::int64_t unidades;
    if (unidadesSimples(text, &unidades)) {
        poner(ok, true);
        return fromDiezMilesimas(unidades);
    }
    Decimal d;
    Importe i;
    const bool bien = Decimal::parse(text, &d) && desdeDecimal(d, &i);
    poner(ok, bien);
    return bien ? i : Importe();
}

Importe Importe::fromVariant(const QVariant &value, bool *ok)
{
    // An Importe held in the variant is returned before the type switch, since its type id is none
    // of the listed cases.
    if (value.metaType() == QMetaType::fromType<Importe>()) {
        poner(ok, true);
        return value.value<Importe>();
    }
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        poner(ok, true);
        return {};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char: {
        const qint64 v = value.toLongLong();
        // Integers are scaled in 128 bits so a value whose ten-thousandths overflow 64 bits gives
        // 0 and *ok false instead of wrapping.
        const bool bien = enRango(i128(v) * kEscala);
        poner(ok, bien);
        return bien ? fromDiezMilesimas(v * kEscala) : Importe();
    }
    case QMetaType::Bool: // True is -1 in the language
        poner(ok, true);
        return value.toBool() ? Importe(-1) : Importe();
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), ok);
    default:
        // Types not listed, such as unsigned 64-bit integers, go through their text and fromText.
        if (value.isNull()) {
            poner(ok, true);
            return {};
        }
        return fromText(value.toString(), ok);
    }
}

QString Importe::toString() const
{
    const bool neg = m_diezMilesimas < 0;
    // The magnitude is taken by unsigned negation, so the smallest 64-bit value is written without
    // overflow.
    unsigned long long abs = neg ? 0ULL - static_cast<unsigned long long>(m_diezMilesimas)
                                 : static_cast<unsigned long long>(m_diezMilesimas);
    // Written from the last digit back: every amount read into a grid or report passes here.
    char16_t digitos[32];
    int desde = 32;
    unsigned long long fraccion = abs % kEscala;
    abs /= kEscala;
    bool significativa = false;
    // Fraction digits are visited from the last one, and the trailing zeros are skipped until the
    // first nonzero digit: 12345000 has fraction 5000 and writes "1234.5".
    for (int i = 0; i < 4; ++i, fraccion /= 10) {
        const int d = int(fraccion % 10);
        significativa = significativa || d != 0;
        if (significativa)
            digitos[--desde] = char16_t(u'0' + d);
    }
    // The point is written only when some fraction digit was, so whole amounts come out as "1234".
    if (significativa)
        digitos[--desde] = u'.';
    do {
        digitos[--desde] = char16_t(u'0' + abs % 10);
        abs /= 10;
    } while (abs != 0);
    if (neg)
        digitos[--desde] = u'-';
    return QString(reinterpret_cast<const QChar *>(digitos + desde), 32 - desde);
}

Importe Importe::redondeado(int decimals) const
{
    if (decimals >= 4)
        return *this;
    std::int64_t paso = 1;
    // Negative places count as 0; paso is 10 to the power of the dropped places: for 2 places it
    // is 100, and 12345 (1.2345) becomes 123 times 100, that is 1.23.
    for (int i = qMax(0, decimals); i < 4; ++i)
        paso *= 10;
    return fromDiezMilesimas(std::int64_t(dividirPar(m_diezMilesimas, paso) * paso));
}

Importe Importe::operator*(Importe o) const
{
    // The product of two counts carries eight places, so it is divided by the scale in 128 bits;
    // the cast to 64 bits wraps when the result is out of range.
    return fromDiezMilesimas(std::int64_t(dividirPar(i128(m_diezMilesimas) * o.m_diezMilesimas, kEscala)));
}

bool Importe::multiplicar(Importe o, Importe *producto) const
{
    const i128 p = dividirPar(i128(m_diezMilesimas) * o.m_diezMilesimas, kEscala);
    if (p > std::numeric_limits<std::int64_t>::max() || p < std::numeric_limits<std::int64_t>::min())
        return false;
    *producto = fromDiezMilesimas(std::int64_t(p));
    return true;
}

Importe Importe::operator/(Importe o) const
{
    if (o.m_diezMilesimas == 0)
        return {};
    // The numerator is scaled before dividing to keep four places: 1 / 3 is 100000000 / 30000,
    // rounded to 3333, that is 0.3333.
    return fromDiezMilesimas(std::int64_t(dividirPar(i128(m_diezMilesimas) * kEscala, o.m_diezMilesimas)));
}

} // namespace vb
