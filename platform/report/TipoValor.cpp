#include "platform/report/TipoValor.h"

#include "platform/vb/Importe.h"

namespace report {

TipoValor tipoValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return TipoValor::Nulo;
    if (v.metaType() == QMetaType::fromType<vb::Importe>())
        return TipoValor::Importe;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TipoValor::Entero;
    case QMetaType::ULongLong: // may not fit a signed whole number
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoValor::Real;
    case QMetaType::QDate:
        return TipoValor::Fecha;
    case QMetaType::QDateTime:
        return TipoValor::FechaHora;
    case QMetaType::Bool:
        return TipoValor::Logico;
    default:
        return TipoValor::Texto;
    }
}

namespace {

bool esBlanco(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool esDigito(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

bool textoNumerico(QStringView texto)
{
    const qsizetype n = texto.size();
    qsizetype i = 0;
    const auto saltarBlancos = [&] {
        while (i < n && esBlanco(texto[i]))
            ++i;
    };
    const auto tomar = [&](auto esta) {
        if (i < n && esta(texto[i]))
            ++i;
    };
    const auto signo = [](QChar c) { return c == u'-' || c == u'+'; };
    // Taking each optional part whenever it is there never loses a match (what could stand in its
    // place cannot begin with it, or may be empty after it), so one pass decides.
    saltarBlancos();
    tomar(signo);
    tomar([](QChar c) { return c == u'$'; });
    saltarBlancos();
    tomar(signo);
    if (i == n || !esDigito(texto[i]))
        return false;
    while (i < n && (esDigito(texto[i]) || texto[i] == u'.' || texto[i] == u','))
        ++i;
    tomar([](QChar c) { return c == u'-'; });
    saltarBlancos();
    return i == n;
}

} // namespace report
