#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace vb {

// A currency amount: a signed 64-bit count of ten-thousandths, as the language's Currency.
// Products and quotients are rounded to four places with halves to even; amounts only go
// through a double when the value given is already one.
class Importe {
public:
    static constexpr std::int64_t kEscala = 10000;

    constexpr Importe() = default;
    constexpr Importe(int unidades) : m_diezMilesimas(std::int64_t(unidades) * kEscala) {}
    static constexpr Importe fromDiezMilesimas(std::int64_t v)
    {
        Importe i;
        i.m_diezMilesimas = v;
        return i;
    }
    // Halves to even at the fourth place.
    static Importe fromDouble(double value, bool *ok = nullptr);
    // A number written with "," or "." as decimal mark, with or without group marks, optional
    // sign and blanks around it. When both marks appear the last one is the decimal mark; a lone
    // mark is the decimal mark unless it is the regional group mark followed by exactly three
    // digits ("1.234" is 1234 on a desktop with "," decimals). A blank text is 0 with *ok true;
    // any other text that is not a number gives 0 and *ok false.
    static Importe fromText(const QString &text, bool *ok = nullptr);
    // Exact "-1234.5678" text: "." decimal point, no group marks; more places round half to even.
    static Importe fromPlainText(const QString &text, bool *ok = nullptr);
    // Importe, integer, double, or text through fromText.
    static Importe fromVariant(const QVariant &value, bool *ok = nullptr);

    std::int64_t diezMilesimas() const { return m_diezMilesimas; }
    double toDouble() const { return double(m_diezMilesimas) / kEscala; }
    QVariant toVariant() const { return QVariant::fromValue(*this); }
    // "-1234.5": "." as decimal mark, no group marks, no trailing fraction zeros.
    QString toString() const;

    // Halves to even at `decimals` places (0 to 4).
    Importe redondeado(int decimals) const;

    Importe operator-() const { return fromDiezMilesimas(-m_diezMilesimas); }
    Importe operator+(Importe o) const { return fromDiezMilesimas(m_diezMilesimas + o.m_diezMilesimas); }
    Importe operator-(Importe o) const { return fromDiezMilesimas(m_diezMilesimas - o.m_diezMilesimas); }
    Importe operator*(Importe o) const;
    // The product, or false when it lies beyond the range of the type (the operator wraps).
    bool multiplicar(Importe o, Importe *producto) const;
    Importe operator/(Importe o) const; // dividing by zero gives 0 and is the caller's to prevent
    Importe &operator+=(Importe o) { return *this = *this + o; }
    Importe &operator-=(Importe o) { return *this = *this - o; }
    Importe &operator*=(Importe o) { return *this = *this * o; }
    Importe &operator/=(Importe o) { return *this = *this / o; }
    auto operator<=>(const Importe &) const = default;

private:
    std::int64_t m_diezMilesimas = 0;
};

} // namespace vb

Q_DECLARE_METATYPE(vb::Importe)
