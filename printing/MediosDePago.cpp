/*
 * Works out how an invoice was paid by following the receipt applied to it down to that receipt's
 * accounting lines. The first query finds the receipt in mv_aplicacion through the voucher id,
 * split into branch, number and letter. The second reads the receipt's entry lines that have a
 * payment means, with their account description. Each line is added to one of four Clase
 * accumulators, which write straight into the returned MediosDePago through references.
 */
#include "printing/MediosDePago.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "printing/ContextoFilas.h"

namespace {

// Binds one total and one label of the result by reference. palabra is the class word used as a
// fallback label, primera is the first description seen, and vista records whether any line has
// been seen yet.
struct Clase {
    vb::Importe &total;
    QString &etiqueta;
    QString palabra;
    QString primera;
    bool vista = false;
};

} // namespace

MediosDePago ObtieneMediosDePago(const QString &TC, const QString &IdComprobante)
{
    MediosDePago m;
    // Any type other than "FP", ignoring case and spaces, looks for "CBCT" receipts.
    const QString recibo = TC.trimmed().compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CBFP")
                                                                                               : QStringLiteral("CBCT");
    ado::Recordset rs;
    // IdComprobante is read as 4 branch characters, 8 number characters and 1 letter, so
    // "000100001234A" gives "0001", "00001234" and "A".
    gDll.AbrirRecordset(QStringLiteral("select * from mv_aplicacion where (tc = ") + LiteralTexto(recibo)
                            + QStringLiteral(" ) and sucursal_origen = ") + LiteralTexto(IdComprobante.mid(0, 4))
                            + QStringLiteral(" and numero_origen = ") + LiteralTexto(IdComprobante.mid(4, 8))
                            + QStringLiteral(" and letra_origen = ") + LiteralTexto(IdComprobante.mid(12, 1)),
                        rs, nullptr, 0, 1, -1, true);
    // Without an applied receipt the result keeps its zero totals and empty labels.
    if (rs.State() != ado::adStateOpen || rs.Eof()) {
        gDll.CierraRecordset(rs);
        return m;
    }
    // Only the first receipt applied counts.
    const QString sucursal = TextoCampo(rs, "Sucursal");
    const QString numero = TextoCampo(rs, "Numero");
    const QString letra = TextoCampo(rs, "Letra");
    gDll.CierraRecordset(rs);

    gDll.AbrirRecordset(QStringLiteral("Select cuenta,importe, mediodepago, [DEBE-HABER], DESCRIPCION  from mv_asientos "
                                       "INNER JOIN ma_cuentas on cuenta = codigo where tc = ")
                            + LiteralTexto(recibo) + QStringLiteral(" and sucursal = ") + LiteralTexto(sucursal)
                            + QStringLiteral(" and numero = ") + LiteralTexto(numero) + QStringLiteral(" and letra = ")
                            + LiteralTexto(letra) + QStringLiteral("  and not MedioDePago is null"),
                        rs, nullptr, 0, 1, -1, true);
    Clase efectivo{m.Efectivo, m.EtiquetaEfectivo, QStringLiteral("EFECTIVO")};
    Clase tarjeta{m.Tarjeta, m.EtiquetaTarjeta, QStringLiteral("TARJETA")};
    Clase cheque{m.Cheque, m.EtiquetaCheque, QStringLiteral("CHEQUE")};
    Clase otros{m.Otros, m.EtiquetaOtros, QStringLiteral("OTROS")};
    while (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const QString medio = TextoCampo(rs, "mediodepago").trimmed().toUpper();
        // The code is trimmed and uppercased before it is compared, so a blank or unknown code is
        // counted under otros.
        Clase &clase = medio == u"EF" ? efectivo : medio == u"TJ" ? tarjeta : medio == u"CH" ? cheque : otros;
        const QString descripcion = TextoCampo(rs, "DESCRIPCION");
        if (!clase.vista) {
            clase.primera = descripcion;
            clase.vista = true;
        }
        // The label is set again on every line, so it ends as the last line's description when
        // that matches the first one (ignoring case), and as the class word otherwise. For
        // example, "Caja" then "Banco" leaves "EFECTIVO", but a third line "CAJA" leaves "CAJA".
        clase.etiqueta = descripcion.compare(clase.primera, Qt::CaseInsensitive) == 0 ? descripcion : clase.palabra;
        const vb::Importe importe = vb::Importe::fromVariant(rs.Fields()["importe"].Value());
        // Only "D" adds. Any other value, blank included, subtracts.
        if (TextoCampo(rs, "DEBE-HABER").trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            clase.total += importe;
        else
            clase.total -= importe;
        if (!rs.MoveNext())
            break;
    }
    gDll.CierraRecordset(rs);
    return m;
}
