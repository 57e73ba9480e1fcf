/*
 * Reads and saves the contacts behind the sending window through gDll's recordsets and the shared
 * SQL-building helpers. VerificarContacto reads the vt_e_mail directory to fill the boxes, and
 * ObtenerIdContacto finds a row in MA_CONTACTOS. GrabarContacto puts the contact's fields into the
 * shared CamposSQL and lets ArmaSentenciaSQL build an insert or update script, which it runs. It
 * then looks the id up again to insert or update the MA_CONTACTOS_CUENTAS link. CamposSQL is
 * cleared after each script, so the next statement starts from an empty field list.
 */
#include "sending/Contactos.h"

#include "core/config/Lotes.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Texto.h"

namespace {

QString texto(const QString &valor)
{
    // Every value is quoted as SQL text by gDll.SQLValue before it is joined into a query.
    return gDll.SQLValue(valor, QStringLiteral("'")).toString();
}

QString sinGuia(const QString &valor, const QString &guia)
{
    // A box still showing its cue text, in any case, counts as empty.
    return valor.compare(guia, Qt::CaseInsensitive) == 0 ? QString() : valor;
}

void ejecutar(const QStringList &script)
{
    // The error flag, number and text the call fills are not read; the caller goes on either way.
    bool error = false;
    qint32 numero = 0;
    QString enviado, textoError;
    GActualizarDatoScript(script, error, numero, false, false, enviado, textoError, true);
}

// The directory's row for the recipient or the given address (the blank is compared as is).
bool enDirectorio(const QString &para, const QString &EMail, ado::Recordset &rs)
{
    gDll.AbrirRecordset(QStringLiteral("select Contacto as Nombre_y_Apellido, Cargo, Telefono, email  from vt_e_mail where email = ")
                            + texto(vb::Trim(para)) + QStringLiteral(" or email = ") + texto(vb::Trim(EMail)),
                        rs);
    return rs.State() == ado::adStateOpen && !rs.Eof();
}

} // namespace

CajasContacto VerificarContacto(const QString &para)
{
    // Without a directory row, Nombre stays empty and the other two boxes keep their cues.
    CajasContacto c{QString(), kGuiaCargo, kGuiaCelular};
    if (para.isEmpty())
        return c;
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("select Contacto as Nombre_y_Apellido, Cargo, Telefono, email  from vt_e_mail where email = ")
                            + texto(vb::Trim(para)),
                        rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const auto valor = [&](const char *campo, const QString &guia) {
            const QString v = rs.Fields()[QString::fromLatin1(campo)].Value().toString();
            // An empty column shows the box's cue, so the grey hint stays.
            return v.isEmpty() ? guia : v;
        };
        c = {valor("Nombre_y_Apellido", kGuiaNombre), valor("Cargo", kGuiaCargo), valor("Telefono", kGuiaCelular)};
    }
    if (rs.State() == ado::adStateOpen)
        gDll.CierraRecordset(rs);
    return c;
}

qint32 ObtenerIdContacto(const QString &para, const QString &EMail)
{
    // A blank address names nobody: it must not find a contact saved without an address.
    QStringList condiciones;
    // Example: para " a@x " and a blank EMail give a single condition on a@x.
    for (const QString &direccion : {vb::Trim(para), vb::Trim(EMail)})
        if (!direccion.isEmpty())
            condiciones << QStringLiteral("email = ") + texto(direccion);
    // With neither address, no query runs and the answer is 0.
    if (condiciones.isEmpty())
        return 0;
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM MA_CONTACTOS where ") + condiciones.join(QStringLiteral(" or ")), rs);
    qint32 id = 0;
    if (rs.State() == ado::adStateOpen) {
        if (!rs.Eof())
            id = rs.Fields()[QStringLiteral("IdContacto")].Value().toInt();
        gDll.CierraRecordset(rs);
    }
    return id;
}

void GrabarContacto(const QString &para, const CajasContacto &cajas, QString &EMail, const QString &Cuenta,
                    const QString &NombreCuenta)
{
    // This is the same text as kSeleccionMultiple; it is compared trimmed and in any case.
    if (vb::Trim(para).compare(QLatin1String("Seleccion Multiple"), Qt::CaseInsensitive) == 0)
        return;
    QString id;
    {
        ado::Recordset rs;
        // The id is looked up only when the directory knows either address; otherwise id stays
        // empty and an insert follows.
        if (enDirectorio(para, EMail, rs))
            id = QString::number(ObtenerIdContacto(para, EMail));
        if (rs.State() == ado::adStateOpen)
            gDll.CierraRecordset(rs);
    }
    // For a known address, the contact is rewritten only when the account's name is given.
    if (!id.isEmpty() && NombreCuenta.isEmpty())
        return;
    QString nombre = sinGuia(cajas.Nombre, kGuiaNombre);
    const QString celular = sinGuia(cajas.Telefono, kGuiaCelular);
    const QString cargo = sinGuia(cajas.Cargo, kGuiaCargo);
    // EMail is written back to the caller, so a blank one leaves holding the trimmed recipient.
    if (EMail.isEmpty())
        EMail = vb::Trim(para);
    if (nombre.isEmpty())
        nombre = NombreCuenta;

    const QString tx = QStringLiteral("'");
    AgregaCampoSQL(QStringLiteral("Nombre_y_Apellido"), nombre, tx, true);
    AgregaCampoSQL(QStringLiteral("Cargo"), cargo, tx, false);
    AgregaCampoSQL(QStringLiteral("CELULAR"), celular, tx, false);
    AgregaCampoSQL(QStringLiteral("email"), EMail, tx, false);
    QStringList script;
    // A non-empty id chooses an update under the where clause; for an insert the clause names 0.
    ArmaSentenciaSQL(CamposSQL, script, QStringLiteral("MA_CONTACTOS"), !id.isEmpty(),
                     QStringLiteral(" where idcontacto = ") + (id.isEmpty() ? QStringLiteral("0") : id));
    ejecutar(script);
    CamposSQL.clear();
    script.clear();

    const QString cuenta = vb::Trim(Cuenta);
    if (cuenta.isEmpty())
        return;
    // The id is read again after the save, so a contact just inserted gets its new id for the
    // link.
    id = QString::number(ObtenerIdContacto(para, EMail));
    const QString condicion = QStringLiteral("where IDCONTACTO = ") + id + QStringLiteral(" AND CUENTA = ") + texto(cuenta);
    bool existe = false;
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CONTACTOS_CUENTAS ") + condicion, rs);
        existe = rs.State() == ado::adStateOpen && !rs.Eof();
        if (rs.State() == ado::adStateOpen)
            gDll.CierraRecordset(rs);
    }
    AgregaCampoSQL(QStringLiteral("IDCONTACTO"), id, QStringLiteral("@"), true);
    AgregaCampoSQL(QStringLiteral("CUENTA"), cuenta, tx, false);
    // existe chooses an update over an insert for the same contact and account, so saving again
    // adds no second link.
    ArmaSentenciaSQL(CamposSQL, script, QStringLiteral("MA_CONTACTOS_CUENTAS"), existe, condicion);
    ejecutar(script);
    CamposSQL.clear();
}
