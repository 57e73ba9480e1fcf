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

} // namespace report
