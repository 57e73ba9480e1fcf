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
    if (den < 0) {
        num = -num;
        den = -den;
    }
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
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

bool desdeDecimal(const Decimal &d, Importe *out)
{
    const Decimal r = d.rounded(4, true);
    if (r.entero.size() > 15)
        return false;
    bool ok = false;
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
    const qsizetype coma = t.lastIndexOf(u',');
    const qsizetype punto = t.lastIndexOf(u'.');
    QChar decimal;
    if (coma >= 0 && punto >= 0) {
        decimal = coma > punto ? u',' : u'.';
    } else if (coma >= 0 || punto >= 0) {
        const QChar mark = coma >= 0 ? u',' : u'.';
        const qsizetype pos = qMax(coma, punto);
        const bool unaSola = t.count(mark) == 1;
        const bool comoGrupo = mark == regional().group && t.size() - pos - 1 == 3;
        decimal = unaSola && !comoGrupo ? mark : QChar();
    }
    QString plano;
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

Importe Importe::fromPlainText(const QString &text, bool *ok)
{
    Decimal d;
    Importe i;
    const bool bien = Decimal::parse(text, &d) && desdeDecimal(d, &i);
    poner(ok, bien);
    return bien ? i : Importe();
}

Importe Importe::fromVariant(const QVariant &value, bool *ok)
{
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
    const unsigned long long abs = neg ? 0ULL - static_cast<unsigned long long>(m_diezMilesimas)
                                       : static_cast<unsigned long long>(m_diezMilesimas);
    QString s = QString::number(abs / kEscala);
    QString frac = QStringLiteral("%1").arg(abs % kEscala, 4, 10, QChar(u'0'));
    while (frac.endsWith(u'0'))
        frac.chop(1);
    if (!frac.isEmpty())
        s += u'.' + frac;
    return neg ? u'-' + s : s;
}

Importe Importe::redondeado(int decimals) const
{
    if (decimals >= 4)
        return *this;
    std::int64_t paso = 1;
    for (int i = qMax(0, decimals); i < 4; ++i)
        paso *= 10;
    return fromDiezMilesimas(std::int64_t(dividirPar(m_diezMilesimas, paso) * paso));
}

Importe Importe::operator*(Importe o) const
{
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
    return fromDiezMilesimas(std::int64_t(dividirPar(i128(m_diezMilesimas) * kEscala, o.m_diezMilesimas)));
}

} // namespace vb
