/*
 * Maps the column types a SQLite file declares to ADO column descriptions, and converts values
 * between the engine's forms and the ones a recordset holds. columnFromDeclaredType turns a
 * declaration such as "decimal(12,4)" into a ColumnInfo, remembered per thread. valueFromInteger,
 * valueFromReal and valueFromText turn an engine cell into a QVariant for its column, and hand any
 * type they do not settle directly to coerceValue. coerceValue pads fixed-width text, renders
 * money and decimals as rounded text through decimalText, and turns date texts into local
 * date-times through the per-thread cache in horaLocal. The two define functions reset a recordset
 * to the fixed columns of a schema listing, and restrictionMatches filters its rows.
 */
#include "platform/ado/Backend.h"

#include "platform/vb/Decimal.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>
#include <cmath>

namespace ado {

namespace {

// Precision and scale default to 0 for the types that have none.
ColumnInfo make(const QString &name, int type, int size, int precision = 0, int scale = 0)
{
    ColumnInfo c;
    c.name = name;
    c.type = type;
    c.definedSize = size;
    c.precision = precision;
    c.scale = scale;
    return c;
}

// A local date and time: building one asks the system for the zone's offset, which reads the
// zone file again each time. Results repeat the same few days and times, so the last ones built
// are kept while the zone the process runs in stays the one they were built under.
QDateTime horaLocal(QDate date, QTime time)
{
    // One remembered result: dia 0 with milisegundos -1 marks an unused slot, since a lookup
    // passes either a time's milliseconds (0 or more) or -2 for an invalid time, never -1.
    struct Hecha {
        qint64 dia = 0;
        int milisegundos = -1;
        QDateTime valor;
    };
    // Direct-mapped and per thread: a new key replaces whatever its slot held, and threads share
    // nothing, so no lock is needed.
    static thread_local Hecha hechas[64];
    static thread_local std::string zona;
    static thread_local bool leida = false;
    static thread_local bool fijada = false; // TZ set, even to nothing
    const char *ahora = std::getenv("TZ");
    // Every slot is emptied on the first call, when TZ becomes set or unset, or when its text
    // changes; "fijada" tells an unset TZ from one set to an empty text.
    if (!leida || fijada != (ahora != nullptr) || (ahora && zona != ahora)) {
        for (Hecha &h : hechas)
            h = Hecha();
        fijada = ahora != nullptr;
        zona = ahora ? ahora : "";
        leida = true;
    }
    const qint64 dia = date.toJulianDay();
    const int milisegundos = time.isValid() ? time.msecsSinceStartOfDay() : -2;
    // The slot comes from the key. For example, day 2460000 at midnight gives 2460000 * 31 + 0 =
    // 76260000, and 76260000 % 64 = 32. The cast to quint64 keeps a negative sum from giving a
    // negative index.
    Hecha &h = hechas[quint64(dia * 31 + milisegundos) % std::size(hechas)];
    if (h.dia != dia || h.milisegundos != milisegundos) {
        h.dia = dia;
        h.milisegundos = milisegundos;
        h.valor = QDateTime(date, time);
    }
    return h.valor;
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.fff]]" (or with "T"), "yyyyMMdd".
bool parseDateTime(const QString &text, QDate &date, QTime &time)
{
    // Blanks around the text are ignored, and a text with no time part gives midnight. The dashed
    // form is tried first: a text with dashes at positions 4 and 7 that then fails is refused, not
    // tried as "yyyyMMdd".
    const QString s = text.trimmed();
    const int n = int(s.size());
    // Reads exactly `count` digits starting at `from`, and fails when the text is too short or a
    // character is not a digit.
    auto digits = [&](int from, int count, int &out) {
        if (from + count > n)
            return false;
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const QChar c = s.at(i);
            if (!c.isDigit())
                return false;
            v = v * 10 + c.digitValue();
        }
        out = v;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
    int p = 0;
    if (n >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d))
            return false;
        p = 10;
    } else if (n >= 8 && digits(0, 4, y) && digits(4, 2, mo) && digits(6, 2, d)) {
        p = 8;
    } else {
        return false;
    }
    // QDate rejects impossible dates such as month 13 or 30 February, which makes the whole parse
    // fail.
    date = QDate(y, mo, d);
    if (!date.isValid())
        return false;
    time = QTime(0, 0);
    if (p == n)
        return true;
    if (s.at(p) != QLatin1Char(' ') && s.at(p) != QLatin1Char('T'))
        return false;
    ++p;
    // Hours and minutes are required after the separator. The p + 2 >= n test keeps s.at(p + 2)
    // inside the text.
    if (!digits(p, 2, h) || p + 2 >= n || s.at(p + 2) != QLatin1Char(':') || !digits(p + 3, 2, mi))
        return false;
    p += 5;
    if (p < n && s.at(p) == QLatin1Char(':')) {
        if (!digits(p + 1, 2, sec))
            return false;
        p += 3;
        if (p < n && s.at(p) == QLatin1Char('.')) {
            ++p;
            // Fraction digits are weighted 100, 10 and 1, and the weight then falls to 0. For
            // example, ".25" gives 250 ms and ".1239" gives 123 ms: digits past the third add
            // nothing.
            int scale = 100;
            while (p < n && s.at(p).isDigit()) {
                ms += s.at(p).digitValue() * scale;
                scale /= 10;
                ++p;
            }
        }
    }
    // QTime refuses values such as hour 25 or minute 60. In that case false is returned even
    // though `date` has already been written.
    time = QTime(h, mi, sec, ms);
    return time.isValid();
}

// Rounds a plain decimal text ("-12.34567", or a lone "," as the point) to `scale` decimals,
// half away from zero as SQL Server converts to money and decimal. Empty when it is none.
QString roundDecimalText(const QString &text, int scale)
{
    QString s = text.trimmed();
    // A single comma with no dot is read as the decimal point, so "12,5" becomes "12.5". "1,234.5"
    // keeps its comma and is left for Decimal::parse to judge.
    if (!s.contains(QLatin1Char('.')) && s.count(QLatin1Char(',')) == 1)
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    vb::Decimal d;
    if (!vb::Decimal::parse(s, &d))
        return QString();
    const vb::Decimal r = d.rounded(scale, false);
    // The result is built from the rounded parts. The point and the fraction are added only when
    // scale is above 0, so scale 0 gives "-12".
    QString out = r.negative ? QStringLiteral("-") : QString();
    out += r.entero;
    if (scale > 0)
        out += QLatin1Char('.') + r.fraccion;
    return out;
}

QString padded(QString text, int size)
{
    // Pads only when the declared size is between 1 and 8000 and the text is shorter. For example,
    // "AB" with size 5 becomes "AB" followed by three blanks. A longer text is returned whole, not
    // cut.
    if (size > 0 && text.size() < size && size < 8001)
        text.append(QString(size - text.size(), QLatin1Char(' ')));
    return text;
}

} // namespace

namespace {

ColumnInfo typeFromDeclaration(const QString &name, const QByteArray &declared)
{
    const QString decl = QString::fromUtf8(declared).trimmed().toLower();
    // The declaration is lowered before matching, so the pattern sees only lower case. It captures
    // the base words, an optional length or "max", and an optional scale. For example,
    // "DECIMAL(12, 4)" gives base "decimal", a = 12 and b = 4.
    static const QRegularExpression shape(QStringLiteral("^([a-z_ ]+)\\s*(?:\\(\\s*(max|\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?"));
    const QRegularExpressionMatch m = shape.match(decl);
    // When the pattern fails, for instance on a declaration that starts with a digit, the whole
    // declaration serves as the base and only the affinity tests below can match it.
    const QString base = m.hasMatch() ? m.captured(1).simplified() : decl;
    const bool isMax = m.captured(2) == QLatin1String("max");
    const int a = m.captured(2).toInt();
    const bool hasA = !m.captured(2).isEmpty() && !isMax;
    const int b = m.captured(3).toInt();
    const bool hasB = !m.captured(3).isEmpty();

    // A length missing from char, varchar, nchar, nvarchar or varbinary is taken as 1.
    if (base == QLatin1String("char") || base == QLatin1String("character"))
        return make(name, adChar, hasA ? a : 1);
    if (base == QLatin1String("nchar") || base == QLatin1String("national char") || base == QLatin1String("national character"))
        return make(name, adWChar, hasA ? a : 1);
    if (base == QLatin1String("varchar") || base == QLatin1String("character varying") || base == QLatin1String("varying character"))
        return isMax ? make(name, adLongVarChar, kLongTextSize) : make(name, adVarChar, hasA ? a : 1);
    if (base == QLatin1String("nvarchar") || base == QLatin1String("national varchar") || base == QLatin1String("national character varying"))
        return isMax ? make(name, adLongVarWChar, kLongWideTextSize) : make(name, adVarWChar, hasA ? a : 1);
    if (base == QLatin1String("text") || base == QLatin1String("clob"))
        return make(name, adLongVarChar, kLongTextSize);
    if (base == QLatin1String("ntext"))
        return make(name, adLongVarWChar, kLongWideTextSize);
    if (base == QLatin1String("int") || base == QLatin1String("integer") || base == QLatin1String("mediumint"))
        return make(name, adInteger, 4, 10);
    if (base == QLatin1String("smallint"))
        return make(name, adSmallInt, 2, 5);
    if (base == QLatin1String("tinyint"))
        return make(name, adUnsignedTinyInt, 1, 3);
    if (base == QLatin1String("bigint"))
        return make(name, adBigInt, 8, 19);
    if (base == QLatin1String("money"))
        return make(name, adCurrency, 8, 19, 4);
    if (base == QLatin1String("smallmoney"))
        return make(name, adCurrency, 4, 10, 4);
    if (base == QLatin1String("decimal") || base == QLatin1String("numeric") || base == QLatin1String("dec"))
        return make(name, adNumeric, 19, hasA ? a : 18, hasB ? b : 0);
    if (base == QLatin1String("float") || base == QLatin1String("double") || base == QLatin1String("double precision"))
        return make(name, adDouble, 8, 15);
    if (base == QLatin1String("real"))
        return make(name, adSingle, 4, 7);
    if (base == QLatin1String("datetime") || base == QLatin1String("smalldatetime") || base == QLatin1String("datetime2")
        || base == QLatin1String("timestamp without time zone"))
        return make(name, adDBTimeStamp, 16);
    if (base == QLatin1String("date"))
        return make(name, adDBDate, 6);
    if (base == QLatin1String("bit") || base == QLatin1String("boolean") || base == QLatin1String("bool"))
        return make(name, adBoolean, 2);
    if (base == QLatin1String("uniqueidentifier"))
        return make(name, adGUID, 16);
    // Plain "timestamp" is read as an 8-byte binary row version. Only the longer "timestamp
    // without time zone" is a date and time.
    if (base == QLatin1String("binary") || base == QLatin1String("timestamp") || base == QLatin1String("rowversion"))
        return make(name, adBinary, hasA ? a : 8);
    if (base == QLatin1String("varbinary"))
        return isMax ? make(name, adLongVarBinary, kLongTextSize) : make(name, adVarBinary, hasA ? a : 1);
    if (base == QLatin1String("image") || base == QLatin1String("blob"))
        return make(name, adLongVarBinary, kLongTextSize);
    // Unknown declarations follow SQLite's affinity rules.
    if (decl.contains(QLatin1String("int")))
        return make(name, adInteger, 4, 10);
    if (decl.contains(QLatin1String("char")) || decl.contains(QLatin1String("text")))
        return make(name, adVarChar, hasA ? a : 255);
    if (decl.contains(QLatin1String("real")) || decl.contains(QLatin1String("floa")) || decl.contains(QLatin1String("doub")))
        return make(name, adDouble, 8, 15);
    // A column with no declared type, such as an expression, stays adEmpty, so that its values
    // keep the engine's own types.
    if (decl.isEmpty())
        return make(name, adEmpty, 0);
    // Any other declaration gets numeric affinity, described as decimal(18,0).
    return make(name, adNumeric, 19, 18, 0);
}

} // namespace

// The entry is stored without a name and the name is set on the copy returned, so one entry serves
// every column that uses the same declaration.
ColumnInfo columnFromDeclaredType(const QString &name, const QByteArray &declared)
{
    // Every recordset reads the declarations of its columns, and a wide view repeats a handful
    // of them: each is worked out once per thread. Capped, as a file can declare anything.
    thread_local QHash<QByteArray, ColumnInfo> known;
    auto it = known.constFind(declared);
    if (it == known.constEnd()) {
        // When the table reaches 512 entries it is emptied completely rather than trimmed, which
        // bounds its memory.
        if (known.size() >= 512)
            known.clear();
        it = known.insert(declared, typeFromDeclaration(QString(), declared));
    }
    ColumnInfo column = *it;
    column.name = name;
    return column;
}

// Folds the fixed, variable and long codes of each family into the fixed code. For example,
// adLongVarWChar gives adWChar. Every other code is returned unchanged.
int schemaDataType(int adoType)
{
    switch (adoType) {
    case adChar:
    case adVarChar:
    case adLongVarChar:
        return adChar; // DBTYPE_STR
    case adWChar:
    case adVarWChar:
    case adLongVarWChar:
        return adWChar; // DBTYPE_WSTR
    case adBinary:
    case adVarBinary:
    case adLongVarBinary:
        return adBinary; // DBTYPE_BYTES
    default:
        return adoType;
    }
}

// Returns the value as plain decimal text with exactly `scale` decimals, or an empty text when it
// cannot be read as a number.
QString decimalText(const QVariant &value, int scale)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Amounts are stored to four decimals at most: scaling and rounding once is exact for
        // them and much cheaper than decimal text arithmetic.
        const double d = value.toDouble();
        double factor = 1;
        for (int i = 0; i < scale; ++i)
            factor *= 10;
        const double scaled = d * factor;
        // The fast path runs only for scales up to 8 and scaled values below 9e15 in size, where a
        // double still holds whole numbers exactly. NaN fails these comparisons and takes the text
        // route.
        if (!(scale <= 8 && scaled > -9.0e15 && scaled < 9.0e15))
            return roundDecimalText(QString::number(d, 'f', qMin(scale + 6, 15)), scale);
        // Written digit by digit: every amount of a recordset passes here when it is read.
        const qlonglong units = std::llround(scaled);
        // The fast path keeps every value below 9e15 in size, so its absolute value cannot
        // overflow. Tracing 12.345 at scale 4: units 123450 gives fraction digits "3450", then the
        // point, then "12", so the result is "12.3450".
        quint64 rest = quint64(units < 0 ? -units : units);
        char16_t digits[32];
        int at = 32;
        for (int i = 0; i < scale; ++i) {
            digits[--at] = char16_t(u'0' + rest % 10);
            rest /= 10;
        }
        if (scale > 0)
            digits[--at] = u'.';
        // The do-while writes at least one integer digit, so 0.5 at scale 2 gives "0.50". A value
        // that rounds to zero, such as -0.00001, loses its sign: units is 0, and the result is
        // "0.0000".
        do {
            digits[--at] = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (units < 0)
            digits[--at] = u'-';
        return QString(reinterpret_cast<const QChar *>(digits + at), 32 - at);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool: {
        // Whole numbers need no rounding: zeros are appended, so 7 at scale 2 gives "7.00" and
        // true gives "1".
        QString t = QString::number(value.toLongLong());
        if (scale > 0)
            t += QLatin1Char('.') + QString(scale, QLatin1Char('0'));
        return t;
    }
    default: {
        const QString s = value.toString();
        // Exact decimal parsing is tried first. When it fails, the text is read as a double and
        // rounded through fixed notation with up to 15 decimals. If neither works the result is
        // empty.
        const QString exact = roundDecimalText(s, scale);
        if (!exact.isEmpty())
            return exact;
        bool ok = false;
        const double d = s.trimmed().toDouble(&ok);
        return ok ? roundDecimalText(QString::number(d, 'f', qMin(scale + 6, 15)), scale) : QString();
    }
    }
}

QString storedDateText(const QVariant &value)
{
    // Midnight is written as a bare date, and milliseconds appear only when they are not zero. For
    // example, "2024-03-05 14:30:00.250" round-trips through parseDateTime.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        const QTime t = dt.time();
        if (t == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return value.toString();
}

QVariant coerceValue(const QVariant &value, const ColumnInfo &column)
{
    // Null and invalid values both become a null QVariant, whatever the column's type.
    if (value.isNull() || !value.isValid())
        return QVariant();
    const int id = value.typeId();
    switch (column.type) {
    case adChar:
    case adWChar:
        // Fixed-width columns store their text padded to the declared size, whatever type the
        // value had.
        return padded(value.toString(), column.definedSize);
    case adVarChar:
    case adVarWChar:
    case adLongVarChar:
    case adLongVarWChar:
    case adBSTR:
        // Dates go into text columns in the stored form, so they match the texts the file holds.
        if (id == QMetaType::QDateTime || id == QMetaType::QDate)
            return storedDateText(value);
        return value.toString();
    case adInteger:
    case adSmallInt:
    case adTinyInt:
    case adUnsignedTinyInt: {
        if (id == QMetaType::Int)
            return value;
        // A double is rounded, not truncated: 12.6 gives 13. Text is read as a whole number first
        // and then as a double. A value that neither reading accepts is returned unchanged.
        if (id == QMetaType::Double)
            return int(qRound64(value.toDouble()));
        bool ok = false;
        const qlonglong v = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return int(v);
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(int(qRound64(d))) : value;
    }
    case adBigInt: {
        if (id == QMetaType::LongLong)
            return value;
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        return ok ? QVariant(v) : value;
    }
    case adBoolean: {
        if (id == QMetaType::Bool)
            return value;
        // Text accepts "true" or "false" in any case, or a number, which is true when it is not
        // zero. Other text is returned as it came. Non-text values count as true when they are not
        // zero.
        if (id == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            bool ok = false;
            const double d = s.toDouble(&ok);
            return ok ? QVariant(d != 0) : value;
        }
        return value.toDouble() != 0;
    }
    case adCurrency:
    case adNumeric:
    case adDecimal: {
        // Money is always kept to 4 decimals, and decimal columns to their declared scale. A value
        // that decimalText cannot render is kept as it came.
        const QString t = decimalText(value, column.type == adCurrency ? 4 : column.scale);
        return t.isEmpty() ? value : QVariant(t);
    }
    case adDouble:
    case adSingle: {
        if (id == QMetaType::Double)
            return value;
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    case adDBTimeStamp:
    case adDate: {
        if (id == QMetaType::QDateTime)
            return value;
        // Dates and date texts become local date-times through horaLocal's cache, with a bare date
        // taken as midnight. A text that cannot be parsed is kept.
        if (id == QMetaType::QDate)
            return horaLocal(value.toDate(), QTime(0, 0));
        QDate d;
        QTime t;
        if (parseDateTime(value.toString(), d, t))
            return horaLocal(d, t);
        return value;
    }
    case adDBDate: {
        if (id == QMetaType::QDate)
            return value;
        // A date column drops the time part of a date-time or of a parsed text.
        if (id == QMetaType::QDateTime)
            return value.toDateTime().date();
        QDate d;
        QTime t;
        if (parseDateTime(value.toString(), d, t))
            return d;
        return value;
    }
    default:
        return value;
    }
}

QVariant valueFromInteger(qint64 v, const ColumnInfo &column)
{
    switch (column.type) {
    case adInteger:
    case adSmallInt:
    case adTinyInt:
    case adUnsignedTinyInt:
        return int(v);
    case adBigInt:
        return qlonglong(v);
    case adBoolean:
        return v != 0;
    case adEmpty:
        // An untyped column keeps the smallest integer type that holds the value: 5 stays an int,
        // while 3000000000 becomes a qlonglong.
        return (v >= INT_MIN && v <= INT_MAX) ? QVariant(int(v)) : QVariant(qlonglong(v));
    default:
        // Every other type goes through coerceValue. For example, an integer cell in a money
        // column becomes text with four decimals.
        return coerceValue(QVariant(qlonglong(v)), column);
    }
}

QVariant valueFromReal(double d, const ColumnInfo &column)
{
    // Doubles are kept as they are for floating and untyped columns. Every other type goes through
    // coerceValue.
    if (column.type == adDouble || column.type == adSingle || column.type == adEmpty)
        return d;
    return coerceValue(QVariant(d), column);
}

QVariant valueFromText(const char *text, int size, const ColumnInfo &column)
{
    // Text and untyped columns keep the decoded text. Every other type goes through coerceValue,
    // which pads fixed widths, parses dates and rounds decimals.
    const QString s = QString::fromUtf8(text, size);
    switch (column.type) {
    case adVarChar:
    case adVarWChar:
    case adLongVarChar:
    case adLongVarWChar:
    case adEmpty:
        return s;
    default:
        return coerceValue(QVariant(s), column);
    }
}

namespace {

void addColumn(RecordsetData &rows, const QString &name, int type, int size)
{
    rows.columns.append(make(name, type, size));
}

} // namespace

// Rows and columns are cleared first, and indexColumns runs only after the last column is added,
// so lookups by name see the new set.
void defineSchemaTablesColumns(RecordsetData &rows)
{
    rows.clearRows();
    rows.columns.clear();
    addColumn(rows, QStringLiteral("TABLE_CATALOG"), adVarWChar, 128);
    addColumn(rows, QStringLiteral("TABLE_SCHEMA"), adVarWChar, 128);
    addColumn(rows, QStringLiteral("TABLE_NAME"), adVarWChar, 128);
    addColumn(rows, QStringLiteral("TABLE_TYPE"), adVarWChar, 32);
    addColumn(rows, QStringLiteral("DESCRIPTION"), adVarWChar, 255);
    rows.indexColumns();
}

// The same order of steps as the tables listing, for the twelve columns of a column listing.
void defineSchemaColumnsColumns(RecordsetData &rows)
{
    rows.clearRows();
    rows.columns.clear();
    addColumn(rows, QStringLiteral("TABLE_CATALOG"), adVarWChar, 128);
    addColumn(rows, QStringLiteral("TABLE_SCHEMA"), adVarWChar, 128);
    addColumn(rows, QStringLiteral("TABLE_NAME"), adVarWChar, 128);
    addColumn(rows, QStringLiteral("COLUMN_NAME"), adVarWChar, 128);
    addColumn(rows, QStringLiteral("ORDINAL_POSITION"), adInteger, 4);
    addColumn(rows, QStringLiteral("COLUMN_HASDEFAULT"), adBoolean, 2);
    addColumn(rows, QStringLiteral("COLUMN_DEFAULT"), adVarWChar, 4000);
    addColumn(rows, QStringLiteral("IS_NULLABLE"), adBoolean, 2);
    addColumn(rows, QStringLiteral("DATA_TYPE"), adInteger, 4);
    addColumn(rows, QStringLiteral("CHARACTER_MAXIMUM_LENGTH"), adInteger, 4);
    addColumn(rows, QStringLiteral("NUMERIC_PRECISION"), adInteger, 4);
    addColumn(rows, QStringLiteral("NUMERIC_SCALE"), adInteger, 4);
    rows.indexColumns();
}

bool restrictionMatches(const QVariantList &restrictions, int index, const QString &value)
{
    // A restriction that is missing, null, invalid or empty matches every value. Otherwise the
    // text must be equal apart from letter case: "clientes" matches "CLIENTES".
    if (index >= restrictions.size())
        return true;
    const QVariant &r = restrictions.at(index);
    if (r.isNull() || !r.isValid() || r.toString().isEmpty())
        return true;
    return r.toString().compare(value, Qt::CaseInsensitive) == 0;
}

} // namespace ado
