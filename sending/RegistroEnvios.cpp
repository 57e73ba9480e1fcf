/*
 * Writes the send log through an empty, updatable recordset of the log view and marks received
 * mail as answered with one UPDATE. Opening the log and writing the row each run through paso.
 * There a failure goes to RegistraError, whose answer repeats the step, skips it as if done, or
 * abandons the whole write.
 */
#include "sending/RegistroEnvios.h"

#include "core/config/FechaServidor.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Texto.h"

#include <functional>

QString EstadoFallido(const QString &TextoError, int tamano)
{
    const QString estado = QStringLiteral("ERROR AL ENVIAR: ") + TextoError;
    // tamano of 0 or less leaves the text whole. With tamano 20 only "ERROR AL ENVIAR: " (17
    // characters) and the first 3 characters of the reason remain.
    return tamano > 0 ? estado.left(tamano) : estado;
}

namespace {

// Runs one step of the write; false when the operator abandons it.
bool paso(const std::function<bool()> &accion, const QString &descripcion)
{
    // Ignore is reported as success, so the caller carries on as though the step had worked. Retry
    // runs accion again, and any other answer gives false.
    for (;;) {
        if (accion())
            return true;
        const int r = RegistraError({1, descripcion, QStringLiteral("RegistrarEnvio")}, BotonesErrorPorDefecto,
                                    QStringLiteral("RegistrarEnvio"));
        if (r == ui::vbIgnore)
            return true;
        if (r != ui::vbRetry)
            return false;
    }
}

} // namespace

void RegistrarEnvio(bool HayError, const QString &TextoError, const QString &CodigoActivador, bool esWhatsapp,
                    const DatosEnvio &d)
{
    ado::Recordset rs;
    // Only a new row is written: an empty updatable recordset of the log is all it needs.
    const auto abrir = [&] {
        gDll.AbrirRecordset(QStringLiteral("select * from v_ma_emailmov where 1 = 0"), rs, nullptr, ado::adOpenDynamic,
                            ado::adLockOptimistic);
        return rs.State() == ado::adStateOpen;
    };
    // When the operator abandons the open, the function returns before any field or CancelUpdate
    // is touched.
    if (!paso(abrir, QStringLiteral("No se pudo abrir el registro de envíos.")))
        return;
    ado::Fields &f = rs.Fields();
    const auto poner = [&](const char *campo, const QVariant &valor) { f[QString::fromLatin1(campo)].setValue(valor); };
    // A retry runs the whole lambda again, from AddNew through every assignment to Update.
    const bool ok = paso(
        [&] {
            if (!rs.AddNew())
                return false;
            poner("De", esWhatsapp ? UsuarioActual : d.De);
            poner("Para", d.Para);
            poner("Asunto", esWhatsapp ? QStringLiteral("Enviado Via Whatsapp") : d.Asunto);
            poner("Mensaje", d.Mensaje);
            poner("Adjunto", esWhatsapp ? QString() : d.Adjunto);
            poner("CodigoActivador", CodigoActivador);
            poner("FechaHora", FechaServidor());
            poner("Usuario", UsuarioActual);
            poner("TC", d.TC);
            poner("IdComprobante", d.IdComprobante);
            QString estado = QStringLiteral("OK");
            // A failure row's Status is CodigoActivador for messaging or when a code is given.
            // Otherwise it is EstadoFallido cut to the Status column's defined size, so it fits
            // the field.
            if (HayError)
                estado = esWhatsapp || !CodigoActivador.isEmpty()
                             ? CodigoActivador
                             : EstadoFallido(TextoError, f[QStringLiteral("Status")].DefinedSize());
            poner("Status", estado);
            poner("Cuenta", d.Cuenta);
            poner("CuentaEmail", esWhatsapp ? QStringLiteral("Whatsapp") : d.CuentaEmail);
            poner("Tipo", QStringLiteral("E"));
            return rs.Update();
        },
        QStringLiteral("No se pudo grabar el envío en el registro de envíos."));
    // Only an abandoned write drops the pending new row. An ignored one counts as done, so nothing
    // is cancelled.
    if (!ok)
        rs.CancelUpdate();
    gDll.CierraRecordset(rs);
}

void ActualizaContestado(const QString &Usuario, const QString &UIDL, const QString &)
{
    // A UIDL that trims to empty runs no statement.
    if (vb::Trim(UIDL).isEmpty())
        return;
    const QString texto = QStringLiteral("'");
    // Both values are quoted through SQLValue with a single quote. Usuario is trimmed and UIDL is
    // passed as given.
    gDll.EjecutaConsultaSQL(QStringLiteral("Update V_MA_EMAILMOV set STATUS='HTML',contestadopor=")
                            + gDll.SQLValue(vb::Trim(Usuario), texto).toString() + QStringLiteral(" where uidl=")
                            + gDll.SQLValue(UIDL, texto).toString());
}
