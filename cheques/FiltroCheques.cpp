#include "cheques/FiltroCheques.h"

#include "platform/ado/SqlServerCollation.h"
#include "platform/vb/Conversion.h"

namespace cheques {

namespace {

// Blank is no date and acceptable.
bool leerFecha(const QString &texto, QDate *fecha)
{
    *fecha = QDate();
    if (texto.trimmed().isEmpty())
        return true;
    bool ok = false;
    const QDateTime leida = vb::CDate(texto.trimmed(), &ok);
    if (!ok || !leida.date().isValid())
        return false;
    *fecha = leida.date();
    return true;
}

QString mensajeInvertido(const QString &rango)
{
    return QStringLiteral("En \"%1\" el valor Desde es posterior al valor Hasta. Corrija el rango.").arg(rango.trimmed());
}

} // namespace

QString leerRangoFechas(const QString &desde, const QString &hasta, const QString &rango, QDate *fechaDesde,
                        QDate *fechaHasta)
{
    for (const auto &[texto, fecha] : {std::pair{desde, fechaDesde}, std::pair{hasta, fechaHasta}}) {
        if (!leerFecha(texto, fecha))
            return QStringLiteral("\"%1\" no es una fecha válida en \"%2\". Escríbala como dd/mm/aaaa.")
                .arg(texto.trimmed(), rango.trimmed());
    }
    if (fechaDesde->isValid() && fechaHasta->isValid() && *fechaDesde > *fechaHasta)
        return mensajeInvertido(rango);
    return QString();
}

QString validarRangoCodigos(const QString &desde, const QString &hasta, const QString &rango)
{
    if (desde.trimmed().isEmpty() || hasta.trimmed().isEmpty())
        return QString();
    const QByteArray a = desde.trimmed().toUtf8();
    const QByteArray b = hasta.trimmed().toUtf8();
    if (ado::compareSqlServerText(a.constData(), int(a.size()), b.constData(), int(b.size())) > 0)
        return mensajeInvertido(rango);
    return QString();
}

} // namespace cheques
