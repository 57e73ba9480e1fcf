/*
 * Builds a report selection formula and the first sort field for one voucher, choosing the
 * conditions by the family of the voucher type. Each family either appends conditions through
 * agrega, which keeps earlier text such as the stock conditions and joins it with AND, or assigns
 * the formula afresh, which drops what was there. The voucher literals are prepared once before
 * the family is chosen, and ordenEs sets only the first sort field.
 */
#include "printing/FormulaSeleccion.h"

#include "core/db/ModuloCompartido.h"
#include "platform/report/Motor.h"
#include "platform/vb/Conversion.h"
#include "printing/FilasComprobante.h"

namespace {

// An empty or blank formula takes the condition with no leading AND; any other text gets " AND "
// first, so "A" plus "B" becomes "A AND B".
void agrega(QString &formula, const QString &condicion)
{
    if (!formula.trimmed().isEmpty())
        formula += QStringLiteral(" AND ");
    formula += condicion;
}

// Replaces only the first entry and keeps any later sort fields; an empty list gets the field as
// its only entry.
void ordenEs(QStringList &orden, const QString &campo)
{
    if (orden.isEmpty())
        orden << campo;
    else
        orden[0] = campo;
}

// Exact, case-insensitive match against each listed type, so "fc" matches "FC" but "FCX" matches
// nothing.
bool entre(const QString &tc, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos)
        if (tc.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Complements are whole numbers: the formula takes the number, never the text as given.
QString complemento(const QString &texto)
{
    // The qint64 cast drops any fraction of the parsed value toward zero.
    return QString::number(qint64(vb::Val(texto.trimmed())));
}

} // namespace

void FormulaSeleccionComprobante(const QString &TC, const QString &IdComprobante, const QString &IdComplemento,
                                 bool SinFiltroNumero, bool EsStock, const QString &ClaveReporte,
                                 QString &FormulaSeleccion, QStringList &CamposOrden)
{
    // The type is cut to four characters for the V_MV_CPTE conditions; the stock and purchase
    // conditions use TC and the trimmed type instead.
    const QString tc4 = report::literalTexto(AjustaTipoComprobante(TC));
    const QString id = report::literalTexto(IdComprobante.trimmed());
    const QString compl_ = complemento(IdComplemento);
    const QString identidad = report::literalTexto(IdentidadEquipo);
    QString &f = FormulaSeleccion;

    // Stock conditions come first; the families that assign f afresh below (T3 with a number, LQ,
    // OPG, PG, PGFP) discard them.
    if (EsStock) {
        agrega(f, QStringLiteral(" {V_MV_STOCK.TC} = ") + report::literalTexto(TC));
        if (!SinFiltroNumero)
            agrega(f, QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = ") + id + u' ');
        ordenEs(CamposOrden, QString());
    }

    // Also ties the rows to this workstation's print key, the same key GeneraAuxiliarComprobantes
    // uses to clear its earlier rows.
    const QString numeroCpte = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = ") + id
        + QStringLiteral(" AND {V_MV_CPTE.IDCOMPLEMENTO} = ") + compl_ + QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = ")
        + report::literalTexto(ClaveEstacionImpresion());
    // Every comanda variant (PEC, PECO, PEBA, PEBR) selects the voucher stored with type PE.
    const QString comanda = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = ") + id + QStringLiteral(" AND {V_MV_CPTE.TC} = 'PE'");
    const bool certificado = entre(ClaveReporte.trimmed(), {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"});
    const QString tipo = TC.trimmed();

    if (entre(tipo, {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC", "REC", "EEFC",
                     "EENC", "EEND"})) {
        agrega(f, QStringLiteral(" {V_MV_CPTE.TC} = ") + tc4);
        if (!SinFiltroNumero)
            agrega(f, numeroCpte);
    } else if (entre(tipo, {"OP"})) {
        agrega(f, QStringLiteral(" {V_MV_CPTE.TC} = ") + tc4);
        if (!SinFiltroNumero)
            agrega(f, QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = ") + id + u' ');
        ordenEs(CamposOrden, QStringLiteral("+{V_Mv_CpteInsumos.Id}"));
    } else if (entre(tipo, {"PE"})) {
        ordenEs(CamposOrden, QString());
    } else if (entre(tipo, {"IR"})) {
        agrega(f, QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
        if (!SinFiltroNumero)
            agrega(f, QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = ") + id + u' ');
        ordenEs(CamposOrden, QString());
    } else if (entre(tipo, {"PEC", "PECO", "PEBA", "PEBR"})) {
        agrega(f, comanda);
    } else if (entre(tipo, {"T3"})) {
        // With SinFiltroNumero set, T3 leaves the formula as it came.
        if (!SinFiltroNumero)
            f = QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = ") + id + QStringLiteral(" )");
    } else if (entre(tipo, {"LQ"})) {
        // LQ always filters by number, whatever SinFiltroNumero says.
        f = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = ") + id + QStringLiteral(" AND {V_MV_CPTE.TC} = 'OT'");
    } else if (entre(tipo, {"OPG"})) {
        f = QStringLiteral("{V_MV_CPTE.TC} = ") + tc4;
        // Withholding certificates skip the workstation condition; other OPG prints keep it.
        if (!SinFiltroNumero)
            agrega(f, QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = ") + id
                          + (certificado ? QString() : QStringLiteral(" and {AUX_MV_CPTE.USUARIO} = ") + identidad));
    } else if (entre(tipo, {"PG", "PGFP"})) {
        if (certificado) {
            f = QStringLiteral("{V_MV_CPTE.TC} = ") + tc4;
            if (!SinFiltroNumero)
                agrega(f, QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = ") + id);
        } else {
            // Payments that are not certificates read this workstation's AUX_MV_CPTE rows, matched
            // by number and complement.
            f = QStringLiteral("{AUX_MV_CPTE.TC} = ") + tc4;
            agrega(f, QStringLiteral("{AUX_MV_CPTE.USUARIO} = ") + identidad);
            if (!SinFiltroNumero)
                agrega(f, QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = ") + id
                              + QStringLiteral(" AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + compl_);
        }
    } else if (entre(tipo, {"CB", "CBCT", "CBFP"})) {
        agrega(f, QStringLiteral(" {AUX_MV_CPTE.TC} = ") + tc4);
        agrega(f, QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = ") + id + QStringLiteral(" AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ")
                      + compl_);
        agrega(f, QStringLiteral(" {AUX_MV_CPTE.USUARIO} = ") + identidad);
        // Unlike ordenEs, this drops every sort field after the first.
        CamposOrden = QStringList{QString()};
    } else if (entre(tipo, {"AutOt"})) {
        agrega(f, QStringLiteral(" {V_MV_CPTE.TC} = ") + report::literalTexto(AjustaTipoComprobante(QStringLiteral("OT"))));
        if (!SinFiltroNumero)
            agrega(f, numeroCpte);
        ordenEs(CamposOrden, QStringLiteral("+{Aux_Mv_Cpte.ID}"));
    } else if (entre(tipo, {"RMC", "OC", "FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "FPC", "LQCO"})) {
        // Purchase types filter C_MV_CPTE by the full trimmed type, not the four-character one.
        agrega(f, QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = ") + id + QStringLiteral(" AND {C_MV_CPTE.TC} = ")
                      + report::literalTexto(tipo));
    }
}
