// Pending supplies of the origin order: a delivery note made from an order lists the order's
// supply lines still to deliver.
#include "printing/ContextoFilas.h"

#include "core/config/FormatoImportes.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"

namespace {

// An amount column as a quoted money text with the configured decimals.
QString importe(ado::Recordset &rs, const char *campo)
{
    return LiteralTexto(FmtMoneda(TextoImporte(rs, campo), kDecimalesConfigurados, false));
}

} // namespace

void FilasPendientesPedido(ContextoFilas &c)
{
    const maker::Funciones funciones;
    // The section applies only to a voucher with a non-NULL origin whose origin type is NP, in any
    // case. Any other voucher returns without writing anything.
    const QVariant origen = c.Comprobante->Fields()["ComprobanteOrigen"].Value();
    if (origen.isNull() || TextoCampo(*c.Comprobante, "TcOrigen").compare(QLatin1String("NP"), Qt::CaseInsensitive) != 0)
        return;
    ado::Recordset rs;
    // The order's own supply lines are read, in ID order, by matching the origin's id under TC
    // 'NP'.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE =")
                            + LiteralTexto(origen.toString()) + QStringLiteral("  ORDER BY ID"),
                        rs, &gDll.gCnn(), 0, 1, -1, true);
    if (rs.State() != ado::adStateOpen)
        return;
    // The title band is written once the order has any line, even if none of the lines is still
    // pending.
    if (!rs.Bof())
        BloqueTitulo(c, QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparación)"));
    // One recordset is reused for every line's pending check and closed after each one.
    ado::Recordset pendiente;
    while (!rs.Eof()) {
        // One look-up per order line, keyed by order id and article, in the pending view. Only a
        // match makes the line print.
        const bool pendienteDeEntrega = gDll.ExisteEnTabla(
            QStringLiteral("VT_V_MV_Insumos_NPPendiente"), QStringLiteral("NP"), QStringLiteral("TC"), &pendiente, 8,
            QStringLiteral(" TC = 'NP' AND IDCOMPROBANTE = ") + LiteralTexto(TextoCampo(rs, "IdComprobante"))
                + QStringLiteral(" AND IDARTICULO = ") + LiteralTexto(TextoCampo(rs, "IdArticulo")),
            true);
        gDll.CierraRecordset(pendiente);
        if (pendienteDeEntrega) {
            // The row carries the printing voucher's key, not the order's. The quantity is written
            // as '0', and the lot has "|" removed before it is normalized.
            CamposSQL = {{QStringLiteral("Usuario"), LiteralTexto(c.Clave)},
                         {QStringLiteral("TC"), LiteralTexto(c.TC)},
                         {QStringLiteral("IdComprobante"), LiteralTexto(c.idComprobante())},
                         {QStringLiteral("IdComplemento"), c.IdComplemento},
                         {QStringLiteral("Tipo"), QStringLiteral("'IN'")},
                         {QStringLiteral("Columna1"), LiteralTexto(TextoCampo(rs, "IdArticulo").trimmed())},
                         {QStringLiteral("Columna2"),
                          LiteralTexto(funciones.QuitarCaracteres(TextoCampo(rs, "Descripcion").trimmed(), QStringLiteral("'")))},
                         {QStringLiteral("Columna3"), LiteralTexto(TextoCampo(rs, "IdUnidad"))},
                         {QStringLiteral("Columna4"), QStringLiteral("'0'")},
                         {QStringLiteral("Columna5"), importe(rs, "Importe")},
                         {QStringLiteral("Columna6"), importe(rs, "Total")},
                         {QStringLiteral("Columna7"), importe(rs, "Importe_S_IVA")},
                         {QStringLiteral("Columna8"),
                          LiteralTexto(funciones.NormalizarTexto(funciones.QuitarCaracteres(TextoCampo(rs, "Nro_Lote"), QStringLiteral("|")))
                                           .trimmed())}};
            // Appended after the assignment so Columna9 to Columna15 stay in the row.
            AgregaColumnasInsumo(rs);
            // Unlike the voucher's own supply rows, CANTIDAD_ORIGEN here is the order line's
            // Cantidad.
            CamposSQL << CampoValor{QStringLiteral("CANTIDAD_ORIGEN"),
                                    gDll.SQLValue(rs.Fields()["Cantidad"].Value(), QStringLiteral("@")).toString()}
                      << CampoValor{QStringLiteral("IDARTICULO"), LiteralTexto(TextoCampo(rs, "IdArticulo").trimmed())};
            // The insert's result is not checked.
            InsertaFilaCampos();
        }
        // A failed move stops the loop.
        if (!rs.MoveNext())
            break;
    }
    gDll.CierraRecordset(rs);
}
