#include "cheques/FiltroCheques.h"

#include "core/db/LiteralSQL.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Texto.h"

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

QString codigoAlineado(const QString &texto)
{
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        return QString();
    const QString literal = LiteralTexto(codigo);
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) = ") + literal, rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const QString guardado = vb::RTrim(rs.Fields().Item(0).Value().toString());
        gDll.CierraRecordset(rs);
        return guardado;
    }
    gDll.CierraRecordset(rs);
    gDll.AbrirRecordset(QStringLiteral("SELECT MAX(LEN(CODIGO)) AS ANCHO FROM MA_CUENTAS WHERE CODIGO LIKE ' %'"), rs);
    int ancho = 0;
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        ancho = rs.Fields().Item(0).Value().toInt();
    gDll.CierraRecordset(rs);
    return codigo.rightJustified(ancho, u' ');
}

} // namespace cheques
