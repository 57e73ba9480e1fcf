/*
 * Writes a value as text under a mask, in the language's Format style. Format sorts the value into
 * booleans, dates, numbers and texts; numbers become a Decimal through decimalDe, so rounding
 * works on decimal digits, and texts are tried as a date or a number when the mask asks for one.
 * Number masks go through formatoNumero, which picks a section of the ';'-split mask for
 * numeroConMascara. Date masks go through formatoFecha and fechaConMascara, which read runs of d,
 * m, y, h, n and s. Decimal marks, group marks and the short date come from regional(), while day
 * and month names come from the Spanish locale.
 */
#include "platform/vb/Format.h"

#include "platform/vb/Conversion.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"

#include <QDateTime>
#include <QLocale>

namespace vb {

namespace {

// Day zero of the date serial: a time with no date sits on it, and fechaGeneral then writes only
// the time.
const QDate kDiaCero(1899, 12, 30);

// Splits at ';' outside double quotes; a backslash stays together with the next character, so an
// escaped ';' stays in its section. There is always at least one section: '0;(0);"cero"' gives
// three, and an empty mask gives one empty section.
QStringList secciones(const QString &mask)
{
    QStringList out;
    QString actual;
    bool comillas = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"')
            comillas = !comillas;
        if (c == u'\\' && i + 1 < mask.size()) {
            actual += c;
            actual += mask[++i];
            continue;
        }
        if (c == u';' && !comillas) {
            out.append(actual);
            actual.clear();
            continue;
        }
        actual += c;
    }
    out.append(actual);
    return out;
}

// ---- numbers ----

struct Pieza {
    enum Tipo { Literal, Cero, Almohadilla, Punto } tipo;
    QString texto;
};

// Multiplies by 100 by moving two fraction digits into the integer: 0.125 gives "012500" with the
// point after three digits, so entero is "12" and fraccion "5".
Decimal porCien(Decimal d)
{
    QString todo = d.entero + d.fraccion + QStringLiteral("00");
    const qsizetype punto = d.entero.size() + 2;
    Decimal r = d;
    r.entero = todo.left(punto);
    r.fraccion = d.fraccion.mid(2);
    while (r.entero.size() > 1 && r.entero.startsWith(u'0'))
        r.entero.remove(0, 1);
    return r;
}

// Puts the regional group mark before each digit whose count from the right is a multiple of
// three: "1234567" gets marks before the 2 and the 5.
QString agrupar(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += regional().group;
        out += digits[i];
    }
    return out;
}

QString numeroConMascara(Decimal d, const QString &seccion, bool conSigno)
{
    QList<Pieza> piezas;
    bool enFraccion = false;
    bool grupo = false;
    bool porcentaje = false;
    bool hayDigito = false;
    // Quoted text and escaped characters become literals, and only the first '.' is the point. A
    // ',' sets the group flag only after an integer placeholder and before the point; elsewhere it
    // is printed.
    for (qsizetype i = 0; i < seccion.size(); ++i) {
        const QChar c = seccion[i];
        if (c == u'"') {
            const qsizetype fin = seccion.indexOf(u'"', i + 1);
            const qsizetype hasta = fin < 0 ? seccion.size() : fin;
            piezas.append({Pieza::Literal, seccion.mid(i + 1, hasta - i - 1)});
            i = hasta;
        } else if (c == u'\\' && i + 1 < seccion.size()) {
            piezas.append({Pieza::Literal, QString(seccion[++i])});
        } else if (c == u'0' || c == u'#') {
            piezas.append(Pieza{c == u'0' ? Pieza::Cero : Pieza::Almohadilla, QString()});
            hayDigito = true;
        } else if (c == u'.' && !enFraccion) {
            piezas.append(Pieza{Pieza::Punto, QString()});
            enFraccion = true;
        } else if (c == u',' && hayDigito && !enFraccion) {
            grupo = true;
        } else {
            // The '%' is still printed, and the value is scaled by 100 once, however many there
            // are.
            if (c == u'%')
                porcentaje = true;
            piezas.append({Pieza::Literal, QString(c)});
        }
    }
    if (porcentaje)
        d = porCien(d);

    // fracMax counts fraction placeholders and fracMin reaches the last '0' among them; intMin
    // becomes the count of integer placeholders from the first '0' on. For "#,##0.0#": intPlaces
    // 4, intMin 4 - 4 + 1 = 1, fracMax 2, fracMin 1.
    int fracMax = 0, fracMin = 0, intPlaces = 0, intMin = 0;
    bool despuesPunto = false;
    for (const Pieza &p : piezas) {
        if (p.tipo == Pieza::Punto) {
            despuesPunto = true;
        } else if (p.tipo == Pieza::Cero || p.tipo == Pieza::Almohadilla) {
            if (despuesPunto) {
                ++fracMax;
                if (p.tipo == Pieza::Cero)
                    fracMin = fracMax;
            } else {
                ++intPlaces;
                if (p.tipo == Pieza::Cero && intMin == 0)
                    intMin = -intPlaces; // marks where the first zero is
            }
        }
    }
    if (intMin < 0)
        intMin = intPlaces + intMin + 1;

    // Rounds half away from zero, not to even, at the count of fraction placeholders.
    const Decimal r = d.rounded(fracMax, false);
    // A zero integer with no '0' placeholder prints nothing, so 0.5 under "#.##" starts at the
    // decimal mark.
    QString entero = r.entero == QStringLiteral("0") && intMin == 0 ? QString() : r.entero;
    if (entero.size() < intMin)
        entero = QString(intMin - entero.size(), u'0') + entero;
    QString fraccion = r.fraccion;
    // Zeros are cut back to fracMin so '#' places stay empty: 1.5 under "0.0#" gives 1 and 5.
    while (fraccion.size() > fracMin && fraccion.endsWith(u'0'))
        fraccion.chop(1);

    QString out;
    // The sign is tested after rounding, so -0.004 under "0.00" prints without a minus.
    if (conSigno && r.negative && !r.isZero())
        out += u'-';

    // Integer digits go right-aligned into the placeholders; the first one takes any excess.
    QStringList trozos;
    // With grouping, the whole grouped integer goes into the first placeholder and the others
    // print nothing.
    if (grupo) {
        for (int i = 0; i < intPlaces; ++i)
            trozos.append(i == 0 ? agrupar(entero) : QString());
    } else {
        // Without grouping, "12345" in three places gives "123", "4", "5"; "5" in three places
        // leaves the first two empty while sobra counts up to 0.
        qsizetype sobra = entero.size() - intPlaces;
        qsizetype pos = 0;
        for (int i = 0; i < intPlaces; ++i) {
            if (sobra >= 0) {
                const qsizetype n = i == 0 ? sobra + 1 : 1;
                trozos.append(entero.mid(pos, n));
                pos += n;
            } else {
                trozos.append(QString());
                ++sobra;
            }
        }
    }
    int iEntero = 0;
    int iFraccion = 0;
    despuesPunto = false;
    for (const Pieza &p : piezas) {
        switch (p.tipo) {
        case Pieza::Literal:
            out += p.texto;
            break;
        case Pieza::Punto:
            // A mask with no integer placeholders still writes the integer, just before the mark.
            if (intPlaces == 0)
                out += entero;
            out += regional().decimal;
            despuesPunto = true;
            break;
        case Pieza::Cero:
        case Pieza::Almohadilla:
            if (despuesPunto) {
                // fracMin guarantees a digit for every '0' up to the last one; a '#' past the kept
                // digits writes nothing.
                if (iFraccion < fraccion.size())
                    out += fraccion[iFraccion];
                ++iFraccion;
            } else {
                out += trozos.value(iEntero++);
            }
            break;
        }
    }
    // A section with no placeholder and no point, an empty section included, appends the
    // whole-unit integer after its literals.
    if (intPlaces == 0 && !despuesPunto)
        out += entero;
    return out;
}

QString numeroGeneral(const Decimal &d)
{
    QString s = d.toString();
    s.replace(u'.', regional().decimal);
    return s;
}

QString formatoNumero(const Decimal &d, const QString &mask)
{
    // Named formats match case-insensitively after trimming; a mask of blanks is not empty and
    // goes through the sections.
    const QString nombre = mask.trimmed().toLower();
    if (mask.isEmpty() || nombre == QStringLiteral("general number"))
        return numeroGeneral(d);
    if (nombre == QStringLiteral("fixed"))
        return numeroConMascara(d, QStringLiteral("0.00"), true);
    if (nombre == QStringLiteral("standard"))
        return numeroConMascara(d, QStringLiteral("#,##0.00"), true);
    if (nombre == QStringLiteral("percent"))
        return numeroConMascara(d, QStringLiteral("0.00%"), true);

    const QStringList secs = secciones(mask);
    // The zero test is on the unrounded value, so 0.004 under '0.00;;"cero"' uses the first
    // section.
    if (d.isZero() && secs.size() >= 3 && !secs[2].isEmpty())
        return numeroConMascara(d, secs[2], false);
    // The second section gets the absolute value and no minus, so its own literals, such as
    // parentheses, mark the negative.
    if (d.negative && secs.size() >= 2 && !secs[1].isEmpty()) {
        Decimal abs = d;
        abs.negative = false;
        return numeroConMascara(abs, secs[1], false);
    }
    return numeroConMascara(d, secs[0], true);
}

// ---- dates ----

QChar separadorFecha()
{
    // The first non-letter of the regional short-date pattern is the separator; '/' is used when
    // there is none.
    for (const QChar c : regional().shortDate)
        if (!c.isLetter())
            return c;
    return u'/';
}

QString cortaRegional(const QDate &d)
{
    return d.toString(regional().shortDate);
}

QString fechaGeneral(const QDateTime &dt)
{
    // Midnight counts as no time: only the date is written, even for day zero itself.
    const bool conHora = dt.time() != QTime(0, 0);
    if (dt.date() == kDiaCero && conHora)
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    if (!conHora)
        return cortaRegional(dt.date());
    return cortaRegional(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

QString dos(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

QString fechaConMascara(const QDateTime &dt, const QString &mask)
{
    const QLocale es(QLocale::Spanish);
    const QDate f = dt.date();
    const QTime t = dt.time();
    // AM/PM anywhere in the mask puts every hour on the 12-hour clock, with 0 written as 12.
    const bool ampm = mask.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive);
    QString out;
    bool trasHora = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        const QChar l = c.toLower();
        if (c == u'"') {
            const qsizetype fin = mask.indexOf(u'"', i + 1);
            const qsizetype hasta = fin < 0 ? mask.size() : fin;
            out += mask.mid(i + 1, hasta - i - 1);
            i = hasta + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < mask.size()) {
            out += mask[i + 1];
            i += 2;
            continue;
        }
        if (mask.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            const QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += mask[i].isLower() ? s.toLower() : s;
            i += 5;
            continue;
        }
        // A run of one letter, in any case, is read as one token: "dddd" is one token, "dd/dd"
        // two.
        if (QStringLiteral("dmyhns").contains(l)) {
            qsizetype n = 1;
            while (i + n < mask.size() && mask[i + n].toLower() == l)
                ++n;
            i += n;
            switch (l.unicode()) {
            case 'd':
                // 1 gives the day, 2 the padded day, 3 and 4 the short and long weekday, 5 the
                // regional short date, 6 or more the long date.
                out += n == 1 ? QString::number(f.day())
                       : n == 2 ? dos(f.day())
                       : n == 3 ? es.dayName(f.dayOfWeek(), QLocale::ShortFormat)
                       : n == 4 ? es.dayName(f.dayOfWeek(), QLocale::LongFormat)
                       : n == 5 ? cortaRegional(f)
                                : es.toString(f, QLocale::LongFormat);
                trasHora = false;
                break;
            case 'm':
                // After an hour token, m and mm mean minutes; literals such as ':' keep trasHora,
                // but any other token clears it, so "hh:mm" shows minutes and "mm/dd" months.
                if (trasHora && n <= 2) {
                    out += n == 1 ? QString::number(t.minute()) : dos(t.minute());
                } else {
                    out += n == 1 ? QString::number(f.month())
                           : n == 2 ? dos(f.month())
                           : n == 3 ? es.monthName(f.month(), QLocale::ShortFormat)
                                    : es.monthName(f.month(), QLocale::LongFormat);
                }
                trasHora = false;
                break;
            case 'y':
                // y alone gives the day of the year, yy the last two year digits, and three or
                // more the four-digit year.
                out += n == 1 ? QString::number(f.dayOfYear())
                       : n == 2 ? dos(f.year() % 100)
                                : QStringLiteral("%1").arg(f.year(), 4, 10, QChar(u'0'));
                trasHora = false;
                break;
            case 'h': {
                int h = t.hour();
                if (ampm) {
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                out += n == 1 ? QString::number(h) : dos(h);
                trasHora = true;
                break;
            }
            case 'n':
                out += n == 1 ? QString::number(t.minute()) : dos(t.minute());
                trasHora = false;
                break;
            case 's':
                out += n == 1 ? QString::number(t.second()) : dos(t.second());
                trasHora = false;
                break;
            }
            continue;
        }
        // Any other character is copied, with '/' replaced by the regional date separator.
        out += c == u'/' ? separadorFecha() : c;
        ++i;
    }
    return out;
}

QString formatoFecha(const QDateTime &dt, const QString &mask)
{
    const QString nombre = mask.trimmed().toLower();
    if (mask.isEmpty() || nombre == QStringLiteral("general date"))
        return fechaGeneral(dt);
    if (nombre == QStringLiteral("short date"))
        return cortaRegional(dt.date());
    // Long date uses the Spanish long form, and both time names use the 24-hour clock whatever the
    // regional settings.
    if (nombre == QStringLiteral("long date"))
        return QLocale(QLocale::Spanish).toString(dt.date(), QLocale::LongFormat);
    if (nombre == QStringLiteral("short time"))
        return dt.time().toString(QStringLiteral("HH:mm"));
    if (nombre == QStringLiteral("long time"))
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    return fechaConMascara(dt, mask);
}

bool esMascaraDeFecha(const QString &mask)
{
    // True for the named date formats, or for a mask with a d, m, y, h, n or s outside quotes and
    // no '0' or '#' there.
    static const QStringList nombres = {QStringLiteral("general date"), QStringLiteral("short date"),
                                        QStringLiteral("long date"), QStringLiteral("short time"),
                                        QStringLiteral("long time")};
    if (nombres.contains(mask.trimmed().toLower()))
        return true;
    bool letra = false;
    bool comillas = false;
    for (const QChar c : mask) {
        if (c == u'"')
            comillas = !comillas;
        if (comillas)
            continue;
        if (c == u'0' || c == u'#')
            return false;
        if (QStringLiteral("dmyhns").contains(c.toLower()))
            letra = true;
    }
    return letra;
}

bool esFecha(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

bool decimalDe(const QVariant &v, Decimal *d)
{
    if (v.metaType() == QMetaType::fromType<Importe>()) {
        // The digits of the ten-thousandths, without going through the text
        const std::int64_t unidades = v.value<Importe>().diezMilesimas();
        // Negating in unsigned arithmetic keeps the most negative count from overflowing; the
        // quotient and remainder by kEscala give the integer and the four-place fraction.
        const quint64 abs = unidades < 0 ? 0ULL - quint64(unidades) : quint64(unidades);
        d->negative = unidades < 0;
        d->entero = QString::number(abs / quint64(Importe::kEscala));
        d->fraccion = QString::number(abs % quint64(Importe::kEscala)).rightJustified(4, u'0');
        while (d->fraccion.endsWith(u'0'))
            d->fraccion.chop(1);
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integers go through their text, so every digit is kept, even beyond 15.
        return Decimal::parse(v.toString(), d);
    case QMetaType::Double:
    case QMetaType::Float:
        *d = Decimal::fromDouble(v.toDouble());
        return true;
    default:
        return false;
    }
}

} // namespace

QString Format(const QVariant &value, const QString &mask)
{
    // Null and the empty variant format as an empty text.
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Bool) {
        if (mask.isEmpty())
            return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        // With a mask, True formats as -1 and False as 0.
        return Format(value.toBool() ? -1 : 0, mask);
    }
    if (esFecha(value)) {
        bool ok = false;
        return formatoFecha(CDate(value, &ok), mask);
    }
    Decimal d;
    if (decimalDe(value, &d))
        return formatoNumero(d, mask);

    const QString texto = value.toString();
    // A text is tried as a date only under a date-like mask, then as a number read with the
    // regional marks under any non-empty mask; failing both, it comes back unchanged.
    if (esMascaraDeFecha(mask)) {
        bool ok = false;
        const QDateTime dt = CDate(texto, &ok);
        if (ok)
            return formatoFecha(dt, mask);
    }
    if (!mask.isEmpty()) {
        bool ok = false;
        const double v = CDbl(texto, &ok);
        if (ok)
            return formatoNumero(Decimal::fromDouble(v), mask);
    }
    return texto;
}

} // namespace vb
