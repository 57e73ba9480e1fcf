/*
 * Builds the formula texts that a voucher print hands to its templates. LeeEmpresaComprobante
 * gathers the company data once. It takes the business unit from v_mv_cpte for the types that
 * carry one, the fiscal identity of that unit from DatosEmpresa, and the address parts from the
 * DATOS settings. TextosEmpresa, TextosDireccionTerceros and TextosElectronicos turn that struct
 * into "name = literal" strings through TextoFormula. TextoPieDePagina works only from a
 * MediosDePago and a legend. Nothing is kept between calls.
 */
#include "printing/TextosComprobante.h"

#include "core/config/Configuracion.h"
#include "core/config/DatosEmpresa.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/report/Motor.h"
#include "platform/vb/Conversion.h"
#include "printing/ContextoFilas.h"
#include "printing/FormulaSeleccion.h"

namespace {

// Matches case-insensitively against each entry but does not trim, so callers trim first. An empty
// list answers false.
bool esUno(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *t : lista)
        if (valor.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Voucher types whose print names the business unit of the voucher.
bool tieneUnidad(const QString &tc)
{
    // The type is trimmed and compared without case, so "np " counts as NP.
    return esUno(tc.trimmed(), {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC", "CB",
                                "CBFP", "CBCT", "OPG", "PG", "REC"});
}

// Reads UNegocio from the voucher's first row. The answer is "" when the query does not open or
// finds no row.
QString unidadDelComprobante(const QString &tc, const QString &id)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("Select UNegocio from v_mv_cpte WHERE TC = ") + LiteralTexto(tc)
                            + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralTexto(id),
                        rs, nullptr, 0, 1, -1, true);
    QString unidad;
    // The open state is checked before Eof, so a failed query gives "" rather than reading a
    // closed set.
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        unidad = TextoCampo(rs, "UNegocio");
    gDll.CierraRecordset(rs);
    return unidad;
}

// A total as the regional number-to-text writes it, or nothing when it is 0.
QString total(const vb::Importe &importe)
{
    // A zero amount gives "", so the footer still writes the label and its blanks but no figure.
    return importe == vb::Importe() ? QString() : vb::CStr(QVariant::fromValue(importe));
}

} // namespace

QString TextoFormula(const QString &NombreIgual, const QString &Valor)
{
    // NombreIgual brings its own spacing: "Localidad= " plus the literal of "Rosario" gives the
    // name exactly as the template list writes it.
    return NombreIgual + report::literalTexto(Valor);
}

EmpresaComprobante LeeEmpresaComprobante(const QString &TC, const QString &IdComprobante)
{
    EmpresaComprobante e;
    // Types outside the list skip the query, and DatosEmpresa is asked for the empty unit.
    const QString unidad = tieneUnidad(TC) ? unidadDelComprobante(TC, IdComprobante) : QString();
    QString puntoVenta, domicilio;
    DatosEmpresa(unidad, e.Nombre, e.Cuit, e.InicioActividades, e.IngresosBrutos, e.CondicionIVA, puntoVenta, domicilio);

    const auto dato = [](const char *clave) { return Cfg(QLatin1String(clave), QStringLiteral("DATOS")); };
    // Each part is trimmed, but the separators stay even when a part is empty. For example, Mitre,
    // 120, 2000, Rosario, Santa Fe and 4400 give "Mitre 120 (2000) Rosario - Santa Fe Tel:4400".
    e.Domicilio = dato("CALLE").trimmed() + u' ' + dato("NUMERO").trimmed() + QStringLiteral(" (") + dato("CPOSTAL").trimmed()
                  + QStringLiteral(") ") + dato("Localidad").trimmed() + QStringLiteral(" - ") + dato("PROVINCIA").trimmed()
                  + QStringLiteral(" Tel:") + dato("TELEFONO").trimmed();
    e.Localidad = dato("LOCALIDAD");
    e.CodigoPostal = dato("CPOSTAL");
    e.Telefono = dato("TELEFONO").trimmed();
    // The description is looked up in TA_CONDIVA by Codigo equal to CondicionIVA. A lookup that
    // returns Null gives "".
    e.DescripcionIVA = gDll.DatosTabla(QStringLiteral("TA_CONDIVA"), e.CondicionIVA, QStringLiteral("DESCRIPCION"),
                                       QStringLiteral("Codigo"), 8, QString(), true, false)
                           .toString();
    return e;
}

QStringList TextosEmpresa(const EmpresaComprobante &e, const QString &TC, const QString &ClaveReporte,
                          bool EsContable, bool EsStock)
{
    QStringList textos;
    const QString tc = TC.trimmed();
    // Accounting and stock vouchers get an empty list whatever their type.
    if (EsContable || EsStock)
        return textos;
    // IR skips these five texts, and the test below also excludes IR, so IR always ends with an
    // empty list.
    if (!esUno(tc, {"IR"}))
        textos << TextoFormula(QStringLiteral("NombreEmpresa = "), e.Nombre)
               << TextoFormula(QStringLiteral("Direccion = "), e.Domicilio)
               << TextoFormula(QStringLiteral("Localidad= "), e.Localidad)
               << TextoFormula(QStringLiteral("CodigoPostal= "), e.CodigoPostal)
               << TextoFormula(QStringLiteral("Telefono= "), QStringLiteral("Telefono:") + e.Telefono);
    // The report key is trimmed and compared without case. The type test uses the already trimmed
    // tc.
    if (!esUno(ClaveReporte.trimmed(), {"STK5", "STK7", "RMC", "STK5CLIENTE"}) && !esUno(tc, {"T3", "IR"}))
        textos << TextoFormula(QStringLiteral("Condicion IVA= "), QStringLiteral("IVA:") + e.DescripcionIVA)
               << TextoFormula(QStringLiteral("CUIT= "), QStringLiteral("CUIT:") + e.Cuit);
    return textos;
}

QStringList TextosDireccionTerceros(const EmpresaComprobante &e, bool EsStock)
{
    // Stock vouchers get four empty strings rather than an empty list, so the four positions
    // callers expect are always present.
    if (EsStock)
        return {QString(), QString(), QString(), QString()};
    return {TextoFormula(QStringLiteral("Direccion = "), e.Domicilio), TextoFormula(QStringLiteral(" Localidad= "), e.Localidad),
            TextoFormula(QStringLiteral("CodigoPostal= "), e.CodigoPostal),
            TextoFormula(QStringLiteral("Telefono= "), QStringLiteral("Telefono:") + e.Telefono)};
}

QStringList TextosElectronicos(const EmpresaComprobante &e, const QString &Etiqueta, bool ConBlanco)
{
    // The slots are reused: the Localidad slot carries gross income, Direccion carries the start
    // of activities and CodigoPostal carries the copy label. The blank of ConBlanco goes after the
    // closing literal.
    return {TextoFormula(QStringLiteral("NombreEmpresa="), e.Nombre),
            TextoFormula(QStringLiteral("Localidad="), QStringLiteral("Ingresos Brutos: ") + e.IngresosBrutos),
            TextoFormula(QStringLiteral("Direccion="), QStringLiteral("Inicio de Actividades: ") + e.InicioActividades),
            TextoFormula(QStringLiteral("Encabezado="), e.Domicilio),
            TextoFormula(QStringLiteral("CodigoPostal="), Etiqueta) + (ConBlanco ? QStringLiteral(" ") : QString())};
}

QString TextoPieDePagina(const MediosDePago &m, const QString &Leyenda)
{
    // The "Su pago: " prefix is dropped when all four labels are blank after trimming.
    QString prefijo = QStringLiteral("Su pago: ");
    if ((m.EtiquetaEfectivo.trimmed() + m.EtiquetaTarjeta.trimmed() + m.EtiquetaOtros.trimmed() + m.EtiquetaCheque.trimmed())
            .isEmpty())
        prefijo.clear();
    QString leyenda = Leyenda.trimmed();
    if (!leyenda.isEmpty()) {
        // Only the sum is tested, so amounts that cancel each other (100 and -100) count as
        // nothing paid. In that case the legend prints bare and the prefix goes.
        if (m.Efectivo + m.Tarjeta + m.Otros + m.Cheque != vb::Importe())
            leyenda = QString(22, u' ') + QStringLiteral("-> (") + leyenda + u')';
        else
            prefijo.clear();
    }
    // Labels print untrimmed, and each part keeps its blank even when empty. For example, Efectivo
    // 100 with the legend "Gracias" gives "Su pago: Efectivo 100" followed by the six separating
    // blanks, then 22 blanks and "-> (Gracias)".
    return TextoFormula(QStringLiteral("PieDePagina = "),
                        prefijo + m.EtiquetaEfectivo + u' ' + total(m.Efectivo) + u' ' + m.EtiquetaTarjeta + u' '
                            + total(m.Tarjeta) + u' ' + m.EtiquetaOtros + u' ' + total(m.Otros) + u' ' + m.EtiquetaCheque
                            + u' ' + total(m.Cheque) + leyenda);
}
