#include "cheques/FiltroCheques.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/report/Motor.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Regional.h"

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

// How a date is written in the boxes, as vb::CDate reads them: a four-digit year first is always
// year, month, day; otherwise day and month go in the regional short date's order, year last.
QString formaDeFecha()
{
    const QString formato = vb::regional().shortDate.toLower();
    QChar separador = u'/';
    for (const QChar c : formato)
        if (c == u'/' || c == u'.' || c == u'-') {
            separador = c;
            break;
        }
    const qsizetype anio = formato.indexOf(u'y'), mes = formato.indexOf(u'm'), dia = formato.indexOf(u'd');
    QStringList partes;
    if (anio >= 0 && anio < mes && anio < dia)
        partes = {QStringLiteral("aaaa"), QStringLiteral("mm"), QStringLiteral("dd")};
    else if (mes < dia)
        partes = {QStringLiteral("mm"), QStringLiteral("dd"), QStringLiteral("aaaa")};
    else
        partes = {QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("aaaa")};
    return partes.join(separador);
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
            return QStringLiteral("\"%1\" no es una fecha válida en \"%2\". Escríbala como %3.")
                .arg(texto.trimmed(), rango.trimmed(), formaDeFecha());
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

QList<int> anchosCodigos(TablaCodigos tabla)
{
    const QString nombre = tabla == TablaCodigos::Unidades ? QStringLiteral("TA_UNIDADNEGOCIO") : QStringLiteral("MA_CUENTAS");
    ado::Recordset rs;
    gDll.AbrirRecordset(
        QStringLiteral("SELECT DISTINCT LEN(CODIGO) AS ANCHO FROM %1 WHERE CODIGO LIKE ' %' ORDER BY 1").arg(nombre), rs);
    QList<int> anchos;
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
        anchos << rs.Fields().Item(0).Value().toInt();
    gDll.CierraRecordset(rs);
    return anchos;
}

QString formaDerecha(const QString &codigo, int ancho)
{
    return codigo.trimmed().rightJustified(ancho, u' ');
}

QString validarRangoCodigosDerecha(const QString &desde, const QString &hasta, const QString &rango)
{
    const int ancho = int(qMax(desde.trimmed().size(), hasta.trimmed().size()));
    return validarRangoCodigos(formaDerecha(desde, ancho), formaDerecha(hasta, ancho), rango);
}

namespace {

QString comparar(const QString &campo, const char *operador, const QString &valor)
{
    return QStringLiteral("%1 %2 %3").arg(campo, QLatin1String(operador), report::literalTexto(valor));
}

// The right-aligned codes of one width: a blank, then any characters up to it.
QString deAncho(const QString &campo, int ancho)
{
    return QStringLiteral("%1 like %2").arg(campo, report::literalTexto(u' ' + QString(ancho - 1, u'?')));
}

// The texts the field can hold equal to a code: the code as typed (a left-aligned code) and
// right-aligned to each width of the table wider than it. A right-aligned code no wider than the
// code starts with a blank where the trimmed code does not, so it is never equal to it.
QStringList formasIguales(const QString &codigo, const QList<int> &anchos)
{
    const QString izquierda = codigo.trimmed();
    if (izquierda.isEmpty())
        return {};
    QStringList formas{izquierda};
    for (const int ancho : anchos)
        if (ancho > izquierda.size())
            formas << formaDerecha(izquierda, ancho);
    return formas;
}

QString compararFormas(const QString &campo, const QString &codigo, const QList<int> &anchos, const char *operador,
                       const char *union_)
{
    const QStringList formas = formasIguales(codigo, anchos);
    if (formas.isEmpty())
        return QString();
    QStringList c;
    for (const QString &forma : formas)
        c << comparar(campo, operador, forma);
    return QStringLiteral("( %1)").arg(c.join(QLatin1Char(' ') + QLatin1String(union_) + QLatin1Char(' ')));
}

} // namespace

QString condicionRangoCodigos(const QString &campo, const QString &desde, const QString &hasta, const QList<int> &anchos)
{
    const QString d = desde.trimmed();
    const QString h = hasta.trimmed();
    if (d.isEmpty() && h.isEmpty())
        return QString();
    // Left-aligned codes sort as texts among themselves.
    QStringList izquierda{QStringLiteral("not (%1 like ' *')").arg(campo)};
    if (!d.isEmpty())
        izquierda << comparar(campo, ">=", d);
    if (!h.isEmpty())
        izquierda << comparar(campo, "<=", h);
    QStringList formas{QStringLiteral("(%1)").arg(izquierda.join(QLatin1String(" AND ")))};
    // Right-aligned codes, one width at a time, against the bounds right-aligned to that width.
    // A bound wider than the codes: right-aligned to the bound, a code starts with a blank where
    // the bound does not and sorts before it, so that width stays under an upper bound and
    // never reaches a lower one.
    for (const int ancho : anchos) {
        if (d.size() > ancho)
            continue;
        QStringList derecha{deAncho(campo, ancho)};
        if (!d.isEmpty())
            derecha << comparar(campo, ">=", formaDerecha(d, ancho));
        if (!h.isEmpty() && h.size() <= ancho)
            derecha << comparar(campo, "<=", formaDerecha(h, ancho));
        formas << QStringLiteral("(%1)").arg(derecha.join(QLatin1String(" AND ")));
    }
    return QStringLiteral("(%1)").arg(formas.join(QLatin1String(" OR ")));
}

QString condicionCodigo(const QString &campo, const QString &codigo, const QList<int> &anchos)
{
    return compararFormas(campo, codigo, anchos, "=", "OR");
}

QString condicionSinCodigo(const QString &campo, const QString &codigo, const QList<int> &anchos)
{
    return compararFormas(campo, codigo, anchos, "<>", "AND");
}

} // namespace cheques
