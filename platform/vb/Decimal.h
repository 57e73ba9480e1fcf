#pragma once

#include <QString>

namespace vb {

// A number as decimal digits, so that amounts are rounded and formatted without binary error.
struct Decimal {
    bool negative = false;
    QString entero = QStringLiteral("0"); // integer digits, no leading zeros
    QString fraccion;                     // fraction digits, as many as known

    // 15 significant digits, as the language writes a Double.
    static Decimal fromDouble(double value);
    // Plain "-123.45" text ("." decimal, no group marks); false when it is not one.
    static bool parse(const QString &text, Decimal *out);
    // A number text as the runtime's Decimal type takes it: optional sign, digits with "." as the
    // decimal point, optional exponent ("e" or "E", optional sign, digits). The value is held as
    // the 96-bit Decimal holds it: at most 28 fraction digits and 29 significant digits, rounded
    // half to even. Returns 0, or the runtime's error number: 13 when the text is not such a
    // number, 6 when its value is beyond the Decimal range.
    static int fromText(QStringView text, Decimal *out);

    bool isZero() const;
    // Rounded to `decimals` fraction digits: halves to even, or away from zero.
    Decimal rounded(int decimals, bool halfToEven) const;
    double toDouble() const;
    // "-123.45" with "." and without trailing fraction zeros.
    QString toString() const;
};

} // namespace vb
