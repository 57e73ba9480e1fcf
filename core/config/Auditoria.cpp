/*
 * Writes the audit and error rows of the suite. RegistrarAccionCpte fills the shared CamposSQL
 * list with literal-formatted values, completes an INSERT into V_MV_CPTEACCIONES through
 * ArmaValoresSQL and runs it. GrabarErrorAux adds a row to AUX_ERR through an updatable, empty
 * recordset. Both record the workstation name and the current user. NombrePrograma supplies the
 * process name, and the global ProcesoLote is copied into each audit row, cut to 25 characters.
 */
#include "core/config/Auditoria.h"

#include "core/config/FechaServidor.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

QString ProcesoLote;

namespace {

// Trims, cuts to largo, then trims again so that a cut ending in blanks leaves none: "  ab  cd "
// with 3 gives "ab  cd", then "ab ", then "ab".
QString recortado(const QString &texto, int largo)
{
    return texto.trimmed().left(largo).trimmed();
}

// The text as a quoted SQL literal, formatted by SQLValue with the "'" type.
QString textoLiteral(const QString &texto)
{
    return gDll.SQLValue(texto, QStringLiteral("'")).toString();
}

// The text column takes the moment in the engine's unambiguous form (the date literal without
// its quotes), not in the workstation's regional one.
QString textoFecha(const QDateTime &momento)
{
    // Rebuilding the time from hour, minute and second drops the milliseconds before formatting.
    const QString literal = gDll.FechaSQL(QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute(), momento.time().second())));
    // The quotes are stripped only when FechaSQL returns a quoted literal; anything else falls
    // back to the fixed "yyyy-MM-dd HH:mm:ss" text.
    if (literal.length() >= 2 && literal.startsWith(u'\'') && literal.endsWith(u'\''))
        return literal.mid(1, literal.length() - 2);
    return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString NombrePrograma()
{
    // completeBaseName drops only the last suffix, so "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void RegistrarAccionCpte(const QString &TC, const QString &IdComprobante, QString &IdComplemento, bool Alta,
                         bool Modificacion, bool Baja, const QString &Detalle, const QString &Cuenta, bool EsError)
{
    // Baja is never read. EsError takes precedence over Alta, and Alta over Modificacion; a call
    // with none of them set is recorded as "B".
    Q_UNUSED(Baja);
    if (IdComplemento.isEmpty())
        IdComplemento = QStringLiteral("0");
    const QString accion = EsError ? QStringLiteral("ER")
                           : Alta  ? QStringLiteral("A")
                           : Modificacion ? QStringLiteral("M")
                                          : QStringLiteral("B");
    maker::Sistema sistema;
    maker::Funciones funciones;

    // Every value goes through the literal writer; the date through the engine's date literal.
    CamposSQL = {
        {QStringLiteral("TC"), textoLiteral(funciones.AjustarAncho(TC.trimmed(), 4))},
        {QStringLiteral("IdComprobante"), textoLiteral(IdComprobante)},
        {QStringLiteral("IdComplemento"), gDll.SQLValue(IdComplemento, QStringLiteral("@")).toString()},
        {QStringLiteral("Tipo_accion"), textoLiteral(accion)},
        {QStringLiteral("FECHAHORA"), gDll.FechaSQL(FechaServidor())},
        {QStringLiteral("Usuario"), textoLiteral(UsuarioActual)},
        {QStringLiteral("PC"), textoLiteral(sistema.NombreEquipo())},
        {QStringLiteral("SYSTEMUSER"), textoLiteral(Detalle.left(255).trimmed())},
        {QStringLiteral("Proceso"), textoLiteral((NombrePrograma().trimmed() + u' ' + ParametroAdicional).left(255))},
        {QStringLiteral("ProcesoLote"), textoLiteral(recortado(ProcesoLote, 25))},
        {QStringLiteral("Cuenta"), textoLiteral(recortado(Cuenta, 15))},
    };
    // sentencia holds only the INSERT head; ArmaValoresSQL completes it from CamposSQL before it
    // runs.
    QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    ArmaValoresSQL(sentencia, CamposSQL, true);
    gDll.EjecutaConsultaSQL(sentencia);
}

void GrabarErrorAux(const QString &Sql, QString &Proceso, qint32 Numero, const QString &Descripcion)
{
    if (Proceso.isEmpty())
        Proceso = NombrePrograma();
    ado::Recordset rs;
    // Only a new row is written: an empty updatable recordset of the table is all it needs
    // (a row-limited one is read-only on the embedded engine).
    gDll.AbrirRecordset(QStringLiteral("select * from AUX_ERR  with(nolock) where 1 = 0"), rs, nullptr,
                        ado::adOpenDynamic, ado::adLockOptimistic);
    // When the recordset cannot be opened, nothing is written and no error is reported.
    if (rs.State() != ado::adStateOpen)
        return;
    maker::Sistema sistema;
    ado::Fields &f = rs.Fields();
    rs.AddNew();
    f[QStringLiteral("Proceso")].setValue(Proceso);
    // Uses the workstation clock, whereas the audit row takes FechaServidor.
    f[QStringLiteral("fecha")].setValue(textoFecha(QDateTime::currentDateTime()));
    f[QStringLiteral("Error")].setValue(Numero);
    // The description is cut to 250 characters; the statement is stored whole.
    f[QStringLiteral("Descripcion")].setValue(Descripcion.left(250));
    f[QStringLiteral("Sql")].setValue(Sql);
    f[QStringLiteral("PC")].setValue(sistema.NombreEquipo());
    f[QStringLiteral("Usuario")].setValue(UsuarioActual);
    rs.Update();
    gDll.CierraRecordset(rs);
}
