/*
 * Collects the email addresses a voucher of a given type is mailed to for one account. It reads
 * the account's contacts that have mailPGCB set and a non-blank email, and the voucher type
 * decides which flag column must also be set for a contact to be taken. The chosen addresses are
 * joined with ";". When none are taken, the mail stored in the account's additional data is used
 * instead.
 */
#include "printing/MailsComprobante.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "printing/ContextoFilas.h"

namespace {

// A NULL flag counts as unmarked, so a contact whose column was never filled is not taken.
bool marcado(ado::Recordset &rs, const char *campo)
{
    const QVariant v = rs.Fields()[campo].Value();
    return !v.isNull() && v.toBool();
}

} // namespace

QString ObtieneMailsComprobante(const QString &TC, const QString &Cuenta)
{
    const QString tipo = TC.trimmed().toUpper();
    QString resultado;
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("Select * from ma_contactos where mailPGCB = 1 and CuentaRel = ") + LiteralTexto(Cuenta)
                            + QStringLiteral(" and email <> ''"),
                        rs, nullptr, 0, 1, -1, true);
    while (rs.State() == ado::adStateOpen && !rs.Eof()) {
        bool toma;
        // Types outside the three families take every contact the query returned, because the
        // query already requires a non-blank email.
        if (tipo == u"PG" || tipo == u"OPG" || tipo == u"PGFP" || tipo == u"CB" || tipo == u"CBFP" || tipo == u"CBCT")
            toma = marcado(rs, "MAILPGCB");
        else if (tipo == u"OT")
            toma = marcado(rs, "MAILOT");
        else if (tipo == u"OC")
            toma = marcado(rs, "MAILOC");
        else
            toma = !TextoCampo(rs, "EMail").isEmpty();
        if (toma)
            resultado += TextoCampo(rs, "EMail") + u';';
        if (!rs.MoveNext())
            break;
    }
    gDll.CierraRecordset(rs);

    // The fallback applies only when the joined list is blank after trimming.
    if (resultado.trimmed().isEmpty())
        resultado = gDll.DatosTabla(QStringLiteral("ma_cuentasadic"), Cuenta, QStringLiteral("mail"), QStringLiteral("Codigo"), 8,
                                    QString(), true, false)
                        .toString();
    const QString recortado = resultado.trimmed();
    // Only a trimmed, non-empty result loses its last ";", so "a@x;b@y;" becomes "a@x;b@y".
    // Otherwise the text is returned untrimmed.
    if (!recortado.isEmpty() && recortado.endsWith(u';'))
        return recortado.chopped(1);
    return resultado;
}
