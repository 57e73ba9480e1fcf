// Supplies rows: one "IN" row per supply line of the voucher under a title band, the dispatch
// notes of their lots and a closing row with the lots of the whole section.
#include "printing/ContextoFilas.h"
#include "printing/ListasLotes.h"

#include "core/config/Configuracion.h"
#include "core/config/FormatoImportes.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Importe.h"

namespace {

// True only when the look-up opened and found at least one dispatch whose trimmed NroLote equals
// the trimmed lot. The recordset is left for the caller, which closes it whether or not this
// returned true.
bool abrirDespacho(const QString &lote, ado::Recordset &rs)
{
    // The lot goes in trimmed: the embedded engine compares a function's result without the
    // column's blank-insensitive collation.
    gDll.AbrirRecordset(QStringLiteral(" select * from stk_despachos where ltrim(rtrim(NroLote)) = ")
                            + LiteralTexto(lote.trimmed()),
                        rs, nullptr, 0, 1, -1, true);
    return rs.State() == ado::adStateOpen && !rs.Bof();
}

// Formats an amount as money with the configured decimals, using the same FmtMoneda call as the
// other columns.
QString importeTexto(const vb::Importe &valor)
{
    return FmtMoneda(valor.toString(), kDecimalesConfigurados, false);
}

// Case-insensitive match of tc against each listed code. An empty list always gives false.
bool esTipo(const QString &tc, std::initializer_list<const char *> tipos)
{
    for (const char *tipo : tipos)
        if (tc.compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Proformas add VAT only when the company says so and the customer is a registered one; "B"
// invoices and credit notes always do. Either only on lines whose amount carries no VAT yet.
bool sumaIva(const ContextoFilas &c, ado::Recordset &rs)
{
    // Both amounts are compared in ten-thousandths. With Importe 100, Importe_S_IVA 100 and
    // AlicIVA 21, sinIvaAun is true. With Importe 121 it is false, because the VAT is already in
    // the amount.
    const vb::Importe importe = vb::Importe::fromVariant(rs.Fields()["Importe"].Value());
    const vb::Importe sinIva = vb::Importe::fromVariant(rs.Fields()["Importe_S_IVA"].Value());
    const bool sinIvaAun = importe.diezMilesimas() == sinIva.diezMilesimas()
        && vb::Importe::fromVariant(rs.Fields()["AlicIVA"].Value()).diezMilesimas() > 0;
    const QString tc = TextoCampo(rs, "TC");
    // The proforma path needs every step: RobaIvaProforma exactly "SI" (case-sensitive here), a TC
    // of FP or NCFP, a customer whose CondicionIva trims to "1", and a line still without VAT. If
    // any step fails, suma is false and the "B" test below decides.
    bool suma = Cfg(QStringLiteral("RobaIvaProforma")) == QLatin1String("SI");
    if (suma)
        suma = esTipo(tc, {"FP", "NCFP"});
    if (suma)
        suma = TextoCampo(*c.Comprobante, "CondicionIva").trimmed() == QLatin1String("1");
    if (suma)
        suma = sinIvaAun;
    if (!suma) {
        // The id must end in an upper-case 'B'. The TC test is case-insensitive.
        suma = TextoCampo(rs, "IdComprobante").endsWith(u'B') && esTipo(tc, {"FC", "NC"});
        if (suma)
            suma = sinIvaAun;
    }
    return suma;
}

// Adds the rate as a percentage. The divisor is 100 expressed in ten-thousandths. Example: a value
// of 100 at rate 21 gives 100 + 100 × 21 / 100 = 121, formatted like every other amount.
QString conIva(ado::Recordset &rs, const char *campo)
{
    const vb::Importe valor = vb::Importe::fromVariant(rs.Fields()[campo].Value());
    const vb::Importe alicuota = vb::Importe::fromVariant(rs.Fields()["AlicIVA"].Value());
    return importeTexto(valor + valor * alicuota / vb::Importe::fromDiezMilesimas(100 * vb::Importe::kEscala));
}

QString descripcion(const ContextoFilas &c, ado::Recordset &rs)
{
    // The delivered-at-counter note is added only when the context asks for it and the line's
    // EntregadoMOstrador reads as an amount above zero. Apostrophes are stripped after the note is
    // appended, so they come out of the note as well.
    const maker::Funciones funciones;
    QString texto = TextoCampo(rs, "Descripcion").trimmed();
    const QVariant entregado = rs.Fields()["EntregadoMOstrador"].Value();
    if (c.EntregadoMostrador && funciones.TextoAImporte(vb::CStr(entregado)).diezMilesimas() > 0)
        texto += QStringLiteral(" *** ENTREGADO : ") + gDll.SQLValue(entregado, QStringLiteral("@")).toString()
            + QStringLiteral(" ***");
    return funciones.QuitarCaracteres(texto, QStringLiteral("'"));
}

} // namespace

// Appends Columna9 to Columna15 to the current CamposSQL. It must run after the row's CamposSQL
// has been assigned, because assigning replaces the whole list. Both the voucher's supply rows and
// the pending-order rows call it. Columna9 is the serial number with "|" removed, and Columna12 is
// ControladoPor read as an amount and turned back into text.
void AgregaColumnasInsumo(ado::Recordset &rs)
{
    const maker::Funciones funciones;
    CamposSQL << CampoValor{QStringLiteral("Columna9"), LiteralTexto(funciones.NormalizarTexto(
                                                             funciones.QuitarCaracteres(TextoCampo(rs, "Nro_Serie"), QStringLiteral("|"))))}
              << CampoValor{QStringLiteral("Columna10"), LiteralTexto(TextoCampo(rs, "PorcDto"))}
              << CampoValor{QStringLiteral("Columna11"), LiteralTexto(TextoCampo(rs, "Impuestos"))}
              << CampoValor{QStringLiteral("Columna12"),
                            LiteralTexto(vb::CStr(funciones.TextoAImporte(TextoCampo(rs, "ControladoPor")).toVariant()))}
              << CampoValor{QStringLiteral("Columna13"), LiteralTexto(TextoCampo(rs, "CantidadUD"))}
              << CampoValor{QStringLiteral("Columna14"), LiteralTexto(TextoCampo(rs, "IdUnidadBase"))}
              << CampoValor{QStringLiteral("Columna15"), LiteralTexto(TextoCampo(rs, "Equiv_UDBase"))};
}

// When no dispatch matches, lote is left exactly as passed. When one matches, lot "L1" with
// ControladoPor "X" and Descripcion "D" becomes "L1 /X/Orig." followed by the converted "D",
// before NormalizarTexto runs.
void ExtiendeLoteDespacho(QString &lote)
{
    const maker::Funciones funciones;
    ado::Recordset rs;
    if (abrirDespacho(lote, rs)) {
        QString texto = lote.trimmed();
        const QString control = TextoCampo(rs, "ControladoPor").trimmed();
        if (!control.isEmpty())
            texto = texto.trimmed() + QStringLiteral(" /") + control;
        if (!TextoCampo(rs, "Descripcion").trimmed().isEmpty())
            texto = texto.trimmed() + QStringLiteral("/Orig.")
                + funciones.ConvertirTexto(TextoCampo(rs, "Descripcion")).trimmed();
        lote = funciones.NormalizarTexto(texto);
    }
    gDll.CierraRecordset(rs);
}

// One note per voucher: the insert runs only when the workstation has no such note yet.
void NotaDespacho(const ContextoFilas &c, const QString &lote)
{
    const maker::Funciones funciones;
    ado::Recordset rs;
    if (abrirDespacho(lote, rs)) {
        // The note joins the lot, " - ", the converted ControladoPor and " Orig." with the
        // dispatch description. It is the text the NOT EXISTS test compares in SECCION.
        const QString nota = funciones.NormalizarTexto(
            lote + QStringLiteral(" - ") + funciones.ConvertirTexto(TextoCampo(rs, "ControladoPor")).trimmed()
            + QStringLiteral(" Orig.") + TextoCampo(rs, "Descripcion").trimmed());
        // The key columns match those of the voucher's other rows. Tipo is 'XX'.
        const QString valores = LiteralTexto(c.Clave) + u',' + LiteralTexto(c.TC) + u',' + LiteralTexto(c.idComprobante())
            + u',' + LiteralTexto(c.IdComplemento) + QStringLiteral(",'XX',") + LiteralTexto(nota);
        EjecutaSentenciaFilas(
            QStringLiteral("INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) SELECT ") + valores
            + QStringLiteral(" WHERE NOT EXISTS(select Usuario from Aux_MV_Cpte where Usuario = ") + LiteralTexto(c.Clave)
            + QStringLiteral(" and TC = ") + LiteralTexto(c.TC) + QStringLiteral(" and IdComprobante = ")
            + LiteralTexto(c.idComprobante()) + QStringLiteral(" and IdComplemento = ") + LiteralTexto(c.IdComplemento)
            + QStringLiteral(" and Tipo = 'XX' and SECCION = ") + LiteralTexto(nota) + u')');
    }
    // Closed on both paths, as abrirDespacho leaves the recordset open or half-open.
    gDll.CierraRecordset(rs);
}

void FilasInsumos(ContextoFilas &c)
{
    const maker::Funciones funciones;
    QString lotesSeccion;
    ado::Recordset rs;
    // Supply lines come in ID order, so the rows, and the lots gathered for the closing row,
    // follow the voucher's line order.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS ") + c.CondicionCpte + QStringLiteral(" ORDER BY ID"),
                        rs, &gDll.gCnn(), 0, 1, -1, true);
    // A look-up that fails to open writes nothing: no title, no rows, no closing row.
    if (rs.State() != ado::adStateOpen)
        return;
    if (!rs.Bof()) {
        // The trimmed TC is compared. PR and OT get the "to use" title and every other type gets
        // the "used" one.
        const bool porUtilizar = esTipo(c.TC.trimmed(), {"PR", "OT"});
        BloqueTitulo(c, porUtilizar ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
                                    : QStringLiteral("Insumos - Materiales Utilizados - Productos"));
    }
    while (!rs.Eof()) {
        const QString nroLote = TextoCampo(rs, "Nro_Lote");
        const QString nroSerie = TextoCampo(rs, "Nro_Serie");
        QString copiaLotes = nroLote;
        // A copy is passed, so nroLote stays as read for the credit-note path and the fallback
        // below, whatever the call does to its argument.
        QString loteFila = Cuenta_Series_Lotes(copiaLotes, nroSerie);
        QString columnaLote = loteFila;
        if (esTipo(c.TC, {"NC"}))
            loteFila = funciones.QuitarCaracteres(nroLote, QString(QChar(0xFF)), QStringLiteral("|"));
        // Only the text gathered for the closing row is cut. A 60-character lot keeps its first 50
        // characters, trimmed again.
        if (loteFila.trimmed().size() > 50)
            loteFila = loteFila.trimmed().left(50).trimmed();
        // A non-empty lot is extended with its dispatch data. An empty result falls back to the
        // raw Nro_Lote.
        if (!columnaLote.trimmed().isEmpty())
            ExtiendeLoteDespacho(columnaLote);
        else
            columnaLote = nroLote;

        const bool iva = sumaIva(c, rs);
        const QString articulo = TextoCampo(rs, "IdArticulo").trimmed();
        // Assignment rather than appending, so no column from the previous line survives.
        // IdComplemento goes in unquoted, as in the row condition.
        CamposSQL = {{QStringLiteral("Usuario"), LiteralTexto(c.Clave)},
                     {QStringLiteral("TC"), LiteralTexto(c.TC)},
                     {QStringLiteral("IdComprobante"), LiteralTexto(c.idComprobante())},
                     {QStringLiteral("IdComplemento"), c.IdComplemento},
                     {QStringLiteral("Tipo"), QStringLiteral("'IN'")},
                     {QStringLiteral("Columna1"), LiteralTexto(articulo)},
                     {QStringLiteral("Columna2"), LiteralTexto(descripcion(c, rs))},
                     {QStringLiteral("Columna3"), LiteralTexto(TextoCampo(rs, "IdUnidad"))},
                     {QStringLiteral("Columna4"), LiteralTexto(TextoCampo(rs, "Cantidad"))},
                     {QStringLiteral("Columna5"), LiteralTexto(iva ? conIva(rs, "Importe")
                                                                   : FmtMoneda(TextoImporte(rs, "Importe"), kDecimalesConfigurados, false))},
                     {QStringLiteral("Columna6"), LiteralTexto(iva ? conIva(rs, "Total")
                                                                   : FmtMoneda(TextoImporte(rs, "Total"), kDecimalesConfigurados, false))},
                     {QStringLiteral("Columna7"),
                      LiteralTexto(FmtMoneda(TextoImporte(rs, "Importe_S_IVA"), kDecimalesConfigurados, false))},
                     {QStringLiteral("Columna8"), LiteralTexto(columnaLote.trimmed().left(50))}};
        // Each lot is added after a space. Lots "A1" and "B2" give " A1 B2", which the trim below
        // turns into "A1 B2".
        lotesSeccion += u' ' + loteFila.trimmed();
        AgregaColumnasInsumo(rs);
        // The section prints of orders pick their rows by article.
        CamposSQL << CampoValor{QStringLiteral("CANTIDAD_ORIGEN"),
                                gDll.SQLValue(rs.Fields()["CANTIDAD_ORIGEN"].Value(), QStringLiteral("@")).toString()}
                  << CampoValor{QStringLiteral("IDARTICULO"), LiteralTexto(articulo)};
        // This branch decides what COLUMNA16 and COLUMNA17 hold. Otherwise Columna16 is the
        // description cut to 50 characters without apostrophes, COLUMNA17 is the VAT rate, and
        // PiedePagina is the supplier's article code taken from V_MA_ARTICULOS.
        if (EsMaderera) {
            CamposSQL << CampoValor{QStringLiteral("COLUMNA16"), LiteralTexto(TextoCampo(rs, "Ud_Pr"))}
                      << CampoValor{QStringLiteral("COLUMNA17"),
                                    gDll.SQLValue(rs.Fields()["Importe_Ud"].Value(), QStringLiteral("@")).toString()};
        } else {
            const QString corta = funciones.QuitarCaracteres(TextoCampo(rs, "Descripcion").trimmed(), QStringLiteral("'")).left(50);
            const QString codigoProveedor = gDll.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), TextoCampo(rs, "IdArticulo"),
                                                            QStringLiteral("CodigoArtProveedor"), QStringLiteral("idarticulo"),
                                                            8, QString(), true)
                                                .toString()
                                                .trimmed();
            CamposSQL << CampoValor{QStringLiteral("COLUMNA17"),
                                    gDll.SQLValue(rs.Fields()["AlicIVA"].Value(), QStringLiteral("@")).toString()}
                      << CampoValor{QStringLiteral("Columna16"), LiteralTexto(corta)}
                      << CampoValor{QStringLiteral("PiedePagina"), LiteralTexto(codigoProveedor)};
        }
        // A refused insert shows the first error of the connection. The loop then goes on to the
        // dispatch note and the next line.
        if (!InsertaFilaCampos())
            ui::MsgBox(gDll.gCnn().Errors().Item(0).Description, ui::vbOKOnly);

        // A lot column holding only "|" counts as empty, so no dispatch note is written for it.
        if (columnaLote.trimmed() == QLatin1String("|"))
            columnaLote.clear();
        if (!columnaLote.trimmed().isEmpty())
            NotaDespacho(c, columnaLote);
        // A failed move ends the loop even before Eof.
        if (!rs.MoveNext())
            break;
    }
    gDll.CierraRecordset(rs);
    lotesSeccion = lotesSeccion.trimmed();
    // The closing row is written only when some line carried a lot.
    if (!lotesSeccion.isEmpty())
        FilaCierre(c, lotesSeccion);
}
