/*
 * Writes whole numbers and amounts in Spanish words. digitosEnteros reads the integer digits of a
 * text by the workstation's separators. NumeroEnLetras pads them to fifteen digits, words each
 * three-digit group with palabrasGrupo and inserts "mil", "millones" and "billones" between the
 * groups. The word tables are globals that InicializaNumerosEnLetras refills on every
 * NumeroEnLetras call. ImporteEnLetras builds on NumeroEnLetras and appends the currency word and
 * the cents as "NN/100".
 */
#include "core/util/NumerosEnLetras.h"

#include "platform/vb/Regional.h"

#include <QRegularExpression>

#include <array>

namespace {

// Indexed by digit; index 0 is empty so a zero digit adds no word.
std::array<QString, 10> gUnidades;
std::array<QString, 10> gDecenas;
std::array<QString, 10> gPrefijosDecenas;
// Index 10 holds "cien", used only for a group that is exactly "100".
std::array<QString, 11> gCentenas;
// Only indexes 11 to 15 are filled: the teens without a "dieci" form.
std::array<QString, 16> gDieces;

// Integer digits of a number text read by the workstation's rules; empty when it is no number.
QString digitosEnteros(const QString &texto, bool *negativo)
{
    const vb::RegionalSettings &reg = vb::regional();
    QString t = texto.trimmed();
    // For example, with "." as the group separator and "," as the decimal one, "1.234,56" becomes
    // "1234,56".
    t.remove(reg.group);
    *negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        *negativo = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype coma = t.indexOf(reg.decimal);
    QString entero = coma < 0 ? t : t.left(coma);
    const QString decimales = coma < 0 ? QString() : t.mid(coma + 1);
    static const QRegularExpression soloDigitos(QStringLiteral("^[0-9]*$"));
    // Letters, a lone separator or an empty text give an empty result, which the caller turns into
    // "cero". The decimals are only checked, never returned.
    if (!soloDigitos.match(entero).hasMatch() || !soloDigitos.match(decimales).hasMatch()
        || (entero.isEmpty() && decimales.isEmpty()))
        return QString();
    // Leading zeros go so that the length comparison with the largest amount works. A text such as
    // "0" or "-0" ends empty and reads "cero".
    while (entero.startsWith(u'0'))
        entero.remove(0, 1);
    return entero;
}

// g must be exactly three digits. Each group ends in a space, and an all-zero group yields only
// spaces, which NumeroEnLetras later collapses.
QString palabrasGrupo(const QString &g)
{
    const int centena = g.at(0).digitValue();
    const int decena = g.at(1).digitValue();
    const int unidad = g.at(2).digitValue();
    const int n = decena * 10 + unidad;
    QString decenas;
    QString unidades;
    // With a zero unit only the tens word is used ("20" gives "veinte", "00" nothing); "17" gives
    // "dieci" + "siete"; "05" gives just "cinco".
    if (unidad == 0)
        decenas = gDecenas[n / 10];
    else if (n >= 11 && n <= 15)
        decenas = gDieces[n];
    else {
        unidades = gUnidades[unidad];
        decenas = gPrefijosDecenas[decena];
    }
    // "215" becomes "doscientos quince"; "1xx" other than "100" uses "ciento".
    const QString centenas = g == QLatin1String("100") ? gCentenas[10] + u' ' : gCentenas[centena] + u' ';
    return centenas + decenas + unidades + u' ';
}

} // namespace

void InicializaNumerosEnLetras()
{
    gUnidades = {QString(), "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
    gDecenas = {QString(), "diez", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta",
                "ochenta", "noventa"};
    gPrefijosDecenas = {QString(), "dieci", "veinti", "treinta y ", "cuarenta y ", "cincuenta y ",
                        "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
    gCentenas = {QString(), "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos",
                 "seiscientos", "setecientos", "ochocientos", "novecientos", "cien"};
    // Clears all sixteen entries so that only 11 to 15 hold text after the refill.
    gDieces = {};
    gDieces[11] = QStringLiteral("once");
    gDieces[12] = QStringLiteral("doce");
    gDieces[13] = QStringLiteral("trece");
    gDieces[14] = QStringLiteral("catorce");
    gDieces[15] = QStringLiteral("quince");
}

QString NumeroEnLetras(const QString &numero)
{
    InicializaNumerosEnLetras();
    bool negativo = false;
    const QString entero = digitosEnteros(numero, &negativo);
    if (entero.isEmpty())
        return QStringLiteral("cero");

    // The billions (group 5) carry the number up to the largest amount the currency type holds;
    // beyond it the text is no amount.
    static const QString kMayorImporte = QStringLiteral("922337203685477");
    // Lengths are compared first, so for equal lengths the text comparison is a numeric one.
    if (entero.length() > kMayorImporte.length()
        || (entero.length() == kMayorImporte.length() && entero > kMayorImporte))
        return QStringLiteral("cero");
    // Group 1 holds the units and group 5 the billions; grupo[0] is not used.
    const QString digitos = entero.rightJustified(15, u'0');
    const qint64 v = entero.toLongLong();
    std::array<QString, 6> grupo;
    for (int g = 1; g <= 5; ++g)
        grupo[g] = digitos.mid(15 - 3 * g, 3);
    // mayor is the highest non-zero group, so leading zero groups add nothing.
    int mayor = 0;
    for (int g = 5; g >= 1; --g)
        if (grupo[g] != QLatin1String("000")) {
            mayor = g;
            break;
        }

    // "un millón" and "un billón" stand for their groups' own "un".
    const qint64 millones = v / 1000000 % 1000000;
    const qint64 billones = v / Q_INT64_C(1000000000000);
    QString r;
    for (int g = 1; g <= mayor; ++g) {
        if (!(g == 3 && millones == 1) && !(g == 5 && billones == 1))
            r = palabrasGrupo(grupo[g]) + r;
        // For example, 2,500,000 is built as "mil" after group 1, then "quinientos", then
        // "millones", then "dos": "dos millones quinientos mil".
        if ((g == 1 || g == 3) && grupo[g + 1] != QLatin1String("000"))
            r = QStringLiteral(" mil ") + r;
        if (g == 2 && millones > 0)
            r = (millones > 1 ? QStringLiteral(" millones ") : QStringLiteral("un millón ")) + r;
        if (g == 4 && billones > 0)
            r = (billones > 1 ? QStringLiteral(" billones ") : QStringLiteral("un billón ")) + r;
    }
    r = r.simplified();
    if (negativo)
        r = (QStringLiteral("menos ") + r).trimmed();
    return r;
}

QString ImporteEnLetras(const QString &importe, int ancho, const QString &moneda, const QString &centavos)
{
    Q_UNUSED(centavos);
    // Without a currency the separator is a single space; otherwise the trimmed currency word is
    // set between spaces.
    const QString c = moneda.isEmpty() ? QStringLiteral(" ") : u' ' + moneda.trimmed() + u' ';
    const QChar separador = vb::regional().decimal;
    QString texto = importe;
    texto.remove(u' ');

    auto sinBlancosFinales = [](QString s) {
        while (s.endsWith(u' '))
            s.chop(1);
        return s;
    };

    QString resultado;
    const qsizetype p = texto.indexOf(separador);
    if (p >= 0) {
        // The third decimal is cut, not rounded.
        const QString cents = (texto.mid(p + 1) + QStringLiteral("000")).left(2);
        bool ok = false;
        const int valorCents = cents.toInt(&ok);
        // Zero cents, or cents that are no number, write no "con" part at all; a text without a
        // separator always gets " con 00/100".
        if (ok && valorCents >= 1)
            resultado = NumeroEnLetras(texto.left(p)) + c + QStringLiteral("con ") + cents + QStringLiteral("/100");
        else
            resultado = sinBlancosFinales(NumeroEnLetras(texto.left(p)) + c);
    } else {
        resultado = sinBlancosFinales(NumeroEnLetras(texto) + c) + QStringLiteral(" con 00/100");
    }
    resultado = sinBlancosFinales(resultado);
    if (ancho > 0)
        resultado = resultado.leftJustified(ancho, u' ', true);
    return resultado;
}
