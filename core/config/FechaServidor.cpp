/*
 * Asks the database server for its clock through the shared connection and trims it to whole
 * seconds. When the query yields no readable date, it falls back first to the configured operation
 * date at midnight, then to the workstation's clock.
 */
#include "core/config/FechaServidor.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Conversion.h"

namespace {

// Rebuilds the time from hour, minute and second only, so milliseconds are dropped.
QDateTime alSegundo(const QDateTime &momento)
{
    const QTime t = momento.time();
    return QDateTime(momento.date(), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

QDateTime FechaServidor()
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("select  getDate() as fecha"), rs, nullptr, ado::adOpenForwardOnly,
                        ado::adLockReadOnly);
    QDateTime resultado;
    if (rs.State() == ado::adStateOpen && !(rs.Bof() && rs.Eof())) {
        bool ok = false;
        const QDateTime fecha = vb::CDate(rs.Fields()[QStringLiteral("fecha")].Value(), &ok);
        if (ok && fecha.isValid())
            resultado = alSegundo(fecha);
    }
    // Closed whenever it opened, even when the value could not be read.
    if (rs.State() == ado::adStateOpen)
        gDll.CierraRecordset(rs);
    if (resultado.isValid())
        return resultado;

    if (UtilizarFechaDia) {
        bool ok = false;
        const QDateTime operacion = vb::CDate(Cfg(QStringLiteral("FECHAOPERHASTA")), &ok);
        if (ok && operacion.isValid())
            return QDateTime(operacion.date(), QTime(0, 0));
    }
    return alSegundo(QDateTime::currentDateTime());
}
