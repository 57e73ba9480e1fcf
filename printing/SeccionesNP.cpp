/*
 * Prints a voucher once per configured section, each section on its own printer, as set by the
 * TA_CONFIGURACION keys NPS_IMPRESION_*. Each key's ValorAux, "families|units", becomes a SQL
 * condition on idrubro and unegocio. The voucher lines that meet the condition give a list of
 * articles, which is turned into a report selection formula and run on the section's printer from
 * Valor. Sections with no condition or no matching lines print nothing.
 */
#include "printing/SeccionesNP.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Reporte.h"
#include "platform/report/Motor.h"
#include "printing/ContextoFilas.h"
#include "printing/CorridaComprobante.h"
#include "printing/FormulaSeleccion.h"

#include <QList>

namespace {

// Splits a comma list, skips blank codes, fits each code to 4 characters with AjustarAncho, and
// joins the equalities with "or".
QString condiciones(const QString &lista, const QString &columna)
{
    const maker::Funciones funciones;
    QStringList partes;
    for (const QString &codigo : lista.split(u','))
        if (!codigo.trimmed().isEmpty())
            partes << u' ' + columna + u'=' + LiteralTexto(funciones.AjustarAncho(codigo.trimmed(), 4));
    return partes.join(QStringLiteral(" or "));
}

struct Seccion {
    QString condicion;
    QString impresora;
};

} // namespace

// A value without "|" gives no condition, so its section is skipped. "RB|" filters families only
// and "|U1" filters units only, and with both the two groups are joined by "and".
QString CondicionSeccionNP(const QString &ValorAux)
{
    const qsizetype barra = ValorAux.indexOf(u'|');
    if (ValorAux.trimmed().isEmpty() || barra < 0)
        return QString();
    QString familias = condiciones(ValorAux.left(barra), QStringLiteral("idrubro"));
    if (!familias.trimmed().isEmpty())
        familias = QStringLiteral(" (") + familias + QStringLiteral(") ");
    const QString unidades = condiciones(ValorAux.mid(barra + 1), QStringLiteral("unegocio"));
    if (unidades.trimmed().isEmpty())
        return familias;
    if (!familias.trimmed().isEmpty())
        return familias + QStringLiteral(" and (") + unidades + QStringLiteral(") ");
    return QStringLiteral(" (") + unidades + QStringLiteral(") ");
}

// Each article becomes a quoted equality on IDARTICULO. The group is joined with OR and then ANDed
// onto any existing formula.
QString FormulaSeccionNP(const QString &FormulaSeleccion, const QStringList &Articulos)
{
    QStringList articulos;
    for (const QString &a : Articulos)
        articulos << QStringLiteral(" {AUX_MV_CPTE.IDARTICULO}=") + report::literalTexto(a.trimmed()) + u' ';
    const QString seccion = u'(' + articulos.join(QStringLiteral(" OR ")) + u')';
    return FormulaSeleccion.trimmed().isEmpty() ? seccion : FormulaSeleccion + QStringLiteral(" AND ") + seccion;
}

bool ImprimeSeccionesNP(const QString &TC, const QString &IdComprobante, const QString &Plantilla,
                        const QString &Etiqueta, const QStringList &CamposOrden, const QString &FormulaSeleccion)
{
    // A file (or the file the sending window mails) holds the order the user asked for: each
    // section run would write over it and leave one section's lines under the order's total.
    const qint16 destino = gReporte.Destino();
    if (destino == maker::Reporte::DestinoArchivo || destino == maker::Reporte::DestinoMail)
        return true;

    // All sections are read first and the recordset is closed, because rs is reused for each
    // section's line query.
    QList<Seccion> secciones;
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS_IMPRESION_%'"), rs, nullptr, 0,
                        1, -1, true);
    while (rs.State() == ado::adStateOpen && !rs.Eof()) {
        secciones.append({CondicionSeccionNP(TextoCampo(rs, "ValorAux")), TextoCampo(rs, "Valor")});
        if (!rs.MoveNext())
            break;
    }
    gDll.CierraRecordset(rs);

    for (const Seccion &s : secciones) {
        if (s.condicion.trimmed().isEmpty())
            continue;
        // The condition can test unegocio from the voucher and idrubro from the article. The joins
        // are LEFT JOINs.
        gDll.AbrirRecordset(QStringLiteral("SELECT a.TC,a.IDCOMPROBANTE,a.unegocio,b.IDARTICULO,b.descripcion, c.idrubro "
                                           " from V_MV_Cpte a LEFT JOIN V_MV_CpteInsumos b on a.TC=b.TC and a.IDCOMPROBANTE = "
                                           "b.IDCOMPROBANTE and a.IDCOMPLEMENTO = b.IDCOMPLEMENTO  LEFT JOIN V_MA_ARTICULOS c "
                                           "ON b.IDARTICULO=c.IDARTICULO WHERE a.TC=")
                                + LiteralTexto(TC) + QStringLiteral(" and a.IDCOMPROBANTE=") + LiteralTexto(IdComprobante)
                                + QStringLiteral("  and ") + s.condicion,
                            rs, nullptr, 0, 1, -1, true);
        QStringList articulos;
        while (rs.State() == ado::adStateOpen && !rs.Eof()) {
            articulos << TextoCampo(rs, "IDARTICULO");
            if (!rs.MoveNext())
                break;
        }
        gDll.CierraRecordset(rs);
        // A section that matches none of the voucher's lines is not printed.
        if (articulos.isEmpty())
            continue;
        // The printer is set before each run and is not restored afterwards.
        FijaImpresoraComprobante(s.impresora);
        // The first failed run returns false at once, and the remaining sections are not printed.
        if (!CorreReporteComprobante(Plantilla, CamposOrden, FormulaSeccionNP(FormulaSeleccion, articulos),
                                     {QStringLiteral("Encabezado = ") + report::literalTexto(Etiqueta)}, {QString(), QString(), QString()}))
            return false;
    }
    return true;
}
