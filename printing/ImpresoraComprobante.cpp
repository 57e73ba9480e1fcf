/*
 * Looks up the print settings of one voucher type and letter in TA_CONFIG_IMP_CPTE and copies them
 * into the caller's variables, trying the workstation's own row before the shared row.
 */
#include "printing/ImpresoraComprobante.h"

#include "printing/ContextoFilas.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

namespace {

// The numeric value of the text, rounded halves to even; false when it leaves 16 bits.
bool entero16(const QString &valor, qint16 &destino)
{
    bool ok = false;
    const qint16 n = vb::CInt(vb::Val(valor), &ok);
    if (ok)
        destino = n;
    return ok;
}

} // namespace

void ObtieneImpresoraComprobante(const QString &TC, const QString &Letra, QString &Impresora, qint16 &Copias,
                                 qint16 &Lineas, QString &DestinoDefault, QString &Clave)
{
    // A blank Clave is filled in and handed back to the caller.
    if (Clave.trimmed().isEmpty()) {
        const maker::Sistema sistema;
        Clave = sistema.NombreEquipo() + u'|' + sistema.NombreUsuario();
    }
    const QString tipoYLetra = QStringLiteral("SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = ") + LiteralTexto(TC)
        + QStringLiteral(" AND LETRA = ") + LiteralTexto(Letra);

    ado::Recordset rs;
    gDll.AbrirRecordset(tipoYLetra + QStringLiteral(" AND USUARIO = ") + LiteralTexto(Clave), rs, nullptr, 0, 1, -1, true);
    // No row for this key, or a failed query, falls back to the row with a NULL USUARIO.
    if (rs.State() != ado::adStateOpen || rs.Bof())
        gDll.AbrirRecordset(tipoYLetra + QStringLiteral(" AND USUARIO IS NULL"), rs, nullptr, 0, 1, -1, true);

    if (rs.State() != ado::adStateOpen || rs.Bof()) {
        Impresora.clear();
        Copias = 0;
    } else {
        Impresora = TextoCampo(rs, "impresora").trimmed();
        struct Numero {
            const char *campo;
            qint16 &destino;
        };
        // Copies are read before lines. Each retry re-reads the field, and Ignore leaves that
        // variable as it was.
        for (const Numero &n : {Numero{"CantCopias", Copias}, Numero{"CantLineas", Lineas}}) {
            for (;;) {
                const QString valor = TextoCampo(rs, n.campo);
                if (entero16(valor, n.destino))
                    break;
                const int respuesta = RegistraError({6, QStringLiteral("Desbordamiento: ") + valor, QStringLiteral("Valdrix")},
                                                    BotonesErrorPorDefecto, QStringLiteral("ObtieneImpresoraComprobante"));
                if (respuesta == ui::vbIgnore)
                    break;
                // Any answer other than Retry or Ignore ends the lookup early. DestinoDefault
                // keeps its old value, and so do the lines when the copies failed.
                if (respuesta != ui::vbRetry) {
                    gDll.CierraRecordset(rs);
                    return;
                }
            }
        }
        DestinoDefault = TextoCampo(rs, "DestinoDefault").trimmed();
    }
    gDll.CierraRecordset(rs);
}
