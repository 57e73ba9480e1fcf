#include "cheques/FiltroCheques.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/report/Motor.h"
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
    const QByteArray a = desde.toUtf8();
    const QByteArray b = hasta.toUtf8();
    if (ado::compareSqlServerText(a.constData(), int(a.size()), b.constData(), int(b.size())) > 0)
        return mensajeInvertido(rango);
    return QString();
}

int anchoCodigos(TablaCodigos tabla)
{
    const QString nombre = tabla == TablaCodigos::Unidades ? QStringLiteral("TA_UNIDADNEGOCIO") : QStringLiteral("MA_CUENTAS");
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT MAX(LEN(CODIGO)) AS ANCHO FROM %1 WHERE CODIGO LIKE ' %'").arg(nombre), rs);
    int ancho = 0;
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        ancho = rs.Fields().Item(0).Value().toInt();
    gDll.CierraRecordset(rs);
    return ancho;
}

QString formaDerecha(const QString &codigo, int ancho)
{
    return codigo.trimmed().rightJustified(ancho, u' ');
}

QString condicionRangoCodigos(const QString &campo, const QString &desde, const QString &hasta, int ancho)
{
    if (desde.trimmed().isEmpty() && hasta.trimmed().isEmpty())
        return QString();
    // The left-aligned codes sort as texts among themselves, the right-aligned ones as numbers
    // of their width: each form takes the range in its own form.
    const auto limites = [&campo](const QString &a, const QString &b) {
        QStringList c;
        if (!a.isEmpty())
            c << QStringLiteral("%1 >= %2").arg(campo, report::literalTexto(a));
        if (!b.isEmpty())
            c << QStringLiteral("%1 <= %2").arg(campo, report::literalTexto(b));
        return c.join(QLatin1String(" AND "));
    };
    const QString izquierda = limites(desde.trimmed(), hasta.trimmed());
    const QString derecha = limites(desde.trimmed().isEmpty() ? QString() : formaDerecha(desde, ancho),
                                    hasta.trimmed().isEmpty() ? QString() : formaDerecha(hasta, ancho));
    return QStringLiteral("((not (%1 like ' *') AND %2) OR (%1 like ' *' AND %3))").arg(campo, izquierda, derecha);
}

namespace {

// One code compared in each of its two forms, the comparisons joined by `union_`; a code whose
// two forms are one text is compared once.
QString compararFormas(const QString &campo, const QString &codigo, int ancho, const char *operador, const char *union_)
{
    const QString izquierda = codigo.trimmed();
    if (izquierda.isEmpty())
        return QString();
    const QString derecha = formaDerecha(codigo, ancho);
    const auto comparar = [&](const QString &forma) {
        return QStringLiteral("%1 %2 %3").arg(campo, QLatin1String(operador), report::literalTexto(forma));
    };
    if (derecha == izquierda)
        return QStringLiteral("( %1)").arg(comparar(izquierda));
    return QStringLiteral("( %1 %2 %3)").arg(comparar(izquierda), QLatin1String(union_), comparar(derecha));
}

} // namespace

QString condicionCodigo(const QString &campo, const QString &codigo, int ancho)
{
    return compararFormas(campo, codigo, ancho, "=", "OR");
}

QString condicionSinCodigo(const QString &campo, const QString &codigo, int ancho)
{
    return compararFormas(campo, codigo, ancho, "<>", "AND");
}

} // namespace cheques
