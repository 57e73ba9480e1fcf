/*
 * Turns QVariant values into SQL literal text for the engines of ado::Engine. LiteralSQL chooses
 * the form from the caller's type mark, and LiteralTipado chooses it from the value's own type.
 * Both send dates through LiteralFecha and literalMomento, send numbers through textoDelValor, and
 * quote text with entreApostrofes, which doubles each apostrophe.
 */
#include "core/db/LiteralSQL.h"

#include "core/db/TextoSQL.h"
#include "platform/vb/Importe.h"

using textosql::numeroSQL;

namespace {

bool esNulo(const QVariant &v)
{
    // A QVariant with no value and a null QVariant of any type both count as Null.
    return !v.isValid() || v.isNull();
}

bool esFecha(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

bool esImporte(const QVariant &v)
{
    return v.userType() == qMetaTypeId<vb::Importe>();
}

// The value's own text, with "." as decimal mark whatever the regional setting says.
QString textoDelValor(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return numeroSQL(v.toDouble());
    // Booleans are written as numbers, so true gives 1.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // Importe is a registered user type with no case in the switch, so it is recognised here.
        if (esImporte(v))
            return v.value<vb::Importe>().toString();
        return v.toString();
    }
}

QString fechaDelValor(const QVariant &v, ado::Engine motor)
{
    // The overload is chosen by the value's type, so a QDate never gets a time part.
    return v.typeId() == QMetaType::QDate ? LiteralFecha(v.toDate(), motor) : LiteralFecha(v.toDateTime(), motor);
}

// Built in one text of the right size: every value of every statement comes through here.
QString entreApostrofes(const QString &texto)
{
    const qsizetype apostrofes = texto.count(u'\'');
    // The size is the text, plus one per apostrophe, plus the two quotes: O'Brien (7 characters, 1
    // apostrophe) gives 'O''Brien' (10). Every position is written below, so the buffer can start
    // uninitialized.
    QString literal(texto.size() + apostrofes + 2, Qt::Uninitialized);
    QChar *out = literal.data();
    *out++ = u'\'';
    for (const QChar c : texto) {
        *out++ = c;
        if (c == u'\'')
            *out++ = u'\'';
    }
    *out = u'\'';
    return literal;
}

// A date (and its time when conHora) in the engine's own form.
QString literalMomento(const QDateTime &m, ado::Engine motor, bool conHora)
{
    const QString iso = m.toString(conHora ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    switch (motor) {
    case ado::Engine::Sqlite: return u'\'' + iso + u'\'';
    case ado::Engine::Oracle:
        return QStringLiteral("TO_DATE('") + iso
            + (conHora ? QStringLiteral("','YYYY-MM-DD HH24:MI:SS')") : QStringLiteral("','YYYY-MM-DD')"));
    case ado::Engine::Access:
        return u'#' + m.toString(conHora ? QStringLiteral("MM/dd/yyyy HH:mm:ss") : QStringLiteral("MM/dd/yyyy")) + u'#';
    default:
        // Every engine not listed above gets the compact yyyyMMdd form.
        return u'\'' + m.toString(conHora ? QStringLiteral("yyyyMMdd HH:mm:ss") : QStringLiteral("yyyyMMdd")) + u'\'';
    }
}

} // namespace

QString LiteralFecha(const QDate &fecha, ado::Engine motor)
{
    return literalMomento(QDateTime(fecha, QTime(0, 0)), motor, false);
}

QString LiteralFecha(const QDateTime &momento, ado::Engine motor)
{
    // A QDateTime at exactly midnight is written as a bare date.
    return literalMomento(momento, motor, momento.time() != QTime(0, 0));
}

QString LiteralSQL(const QVariant &valor, const QString &tipo, ado::Engine motor)
{
    // This mark is checked before the Null test, so a Null value gives 0 here instead of NULL.
    if (tipo == QLatin1String("@")) {
        if (esNulo(valor))
            return QStringLiteral("0");
        return vb::Importe::fromVariant(valor).toString();
    }
    if (esNulo(valor))
        return QStringLiteral("NULL");
    // Dates come before the apostrophe mark because LiteralFecha already supplies the engine's own
    // delimiters.
    if (esFecha(valor))
        return fechaDelValor(valor, motor);
    if (tipo == QLatin1String("'"))
        return entreApostrofes(textoDelValor(valor));
    // Any other mark gives the unquoted text.
    return textoDelValor(valor);
}

QString LiteralTexto(const QString &texto)
{
    return entreApostrofes(texto);
}

QString LiteralTipado(const QVariant &valor, ado::Engine motor)
{
    if (esNulo(valor))
        return QStringLiteral("NULL");
    if (esFecha(valor))
        return fechaDelValor(valor, motor);
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return textoDelValor(valor);
    default: break;
    }
    if (esImporte(valor))
        return textoDelValor(valor);
    // Any remaining type is quoted, so a QString such as 123 is written as '123' and keeps its
    // text type.
    return entreApostrofes(valor.toString());
}
