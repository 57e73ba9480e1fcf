// Other-concepts observation rows: the voucher's OC observations as "OC" rows with their amounts,
// dates and trip numbers, under a title band.
#include "printing/ContextoFilas.h"

#include "core/config/Configuracion.h"
#include "core/config/FormatoImportes.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"

namespace {

// A zero amount may print empty; any other amount with the configured decimals.
QString columnaImporte(ado::Recordset &rs, const char *campo, bool ignoraCeros)
{
    // The amount is tested as an amount, not as text. With ignoraCeros set, "0,00" prints as an
    // empty literal, while "12,5" prints formatted with the configured decimals.
    const QString texto = TextoImporte(rs, campo);
    if (ignoraCeros && maker::Funciones().TextoAImporte(texto).diezMilesimas() == 0)
        return QStringLiteral("''");
    return LiteralTexto(FmtMoneda(texto, kDecimalesConfigurados, false));
}

// The trip date in the workstation's short date form; NULL without one.
QString columnaFecha(ado::Recordset &rs)
{
    // A NULL date stays SQL NULL instead of becoming a literal. A value that is a date goes
    // through CDate, so it prints in the short date form. Any other value prints as its text.
    const QVariant valor = rs.Fields()["fechavj"].Value();
    if (valor.isNull())
        return QStringLiteral("NULL");
    return LiteralTexto(vb::IsDate(valor) ? vb::CStr(vb::CDate(valor)) : vb::CStr(valor));
}

} // namespace

void FilasOtrosConceptos(ContextoFilas &c)
{
    // A print for one task gets no other-concepts rows at all.
    if (!c.IdTarea.isEmpty())
        return;
    const maker::Funciones funciones;
    // Here "SI" is matched in any case.
    const bool ignoraCeros = Cfg(QStringLiteral("IgnoraImportesCeroEnOC")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + c.CondicionCpte
                            + QStringLiteral(" AND Tipo_Obs = 'OC' ") + QStringLiteral(" ORDER BY ID"),
                        rs, nullptr, 0, 1, -1, true);
    // If the look-up fails to open, there is no title and no rows.
    if (rs.State() != ado::adStateOpen)
        return;
    if (!rs.Bof())
        BloqueTitulo(c, QStringLiteral("Otros Conceptos - Observaciones - Comentarios"));
    // The empty value's literal is built once and shared by every column left blank.
    const QString vacio = LiteralTexto(gDll.SQLValue(QString(), QStringLiteral("@")).toString());
    while (!rs.Eof()) {
        // For vouchers whose id ends in 'A' (any case), Columna6 takes the net amount, so it
        // matches Columna7. Other vouchers show the gross amount there.
        const bool sinIva = TextoCampo(rs, "IdComprobante").endsWith(u'A', Qt::CaseInsensitive);
        // The list is replaced for each observation. Apostrophes are stripped from the observation
        // before it is quoted.
        CamposSQL = {{QStringLiteral("Usuario"), LiteralTexto(c.Clave)},
                     {QStringLiteral("TC"), LiteralTexto(c.TC)},
                     {QStringLiteral("IdComprobante"), LiteralTexto(c.idComprobante())},
                     {QStringLiteral("IdComplemento"), c.IdComplemento},
                     {QStringLiteral("Tipo"), QStringLiteral("'OC'")},
                     {QStringLiteral("Columna1"), QStringLiteral("''")},
                     {QStringLiteral("Columna2"),
                      LiteralTexto(funciones.QuitarCaracteres(TextoCampo(rs, "Observacion").trimmed(), QStringLiteral("'")))},
                     {QStringLiteral("Columna3"), vacio},
                     {QStringLiteral("Columna4"), vacio},
                     {QStringLiteral("Columna5"), vacio},
                     {QStringLiteral("Columna6"), columnaImporte(rs, sinIva ? "Importe_S_IVA" : "Importe", ignoraCeros)},
                     {QStringLiteral("Columna7"), columnaImporte(rs, "Importe_S_IVA", ignoraCeros)},
                     {QStringLiteral("Columna8"), vacio},
                     {QStringLiteral("Columna12"), columnaFecha(rs)},
                     {QStringLiteral("Columna13"), gDll.SQLValue(rs.Fields()["NroViaje"].Value(), QStringLiteral("'")).toString()}};
        // The insert's result is not checked. A refused row is skipped without a message.
        InsertaFilaCampos();
        // A failed move stops the loop.
        if (!rs.MoveNext())
            break;
    }
    gDll.CierraRecordset(rs);
}
