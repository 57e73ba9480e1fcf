// The voucher print driver: accounting entries, order tickets or one report run per copy.
#include "printing/ImprimirComprobante.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"
#include "printing/AsientoComprobante.h"
#include "printing/ContextoFilas.h"
#include "printing/CorridaComprobante.h"
#include "printing/FormulaSeleccion.h"
#include "printing/ImpresoraComprobante.h"
#include "printing/ImprimeEnComandera.h"
#include "printing/MediosDePago.h"
#include "printing/PlantillasReporte.h"
#include "printing/SeccionesNP.h"
#include "printing/TextosComprobante.h"

#include <cmath>

namespace {

using Reporte = maker::Reporte;

// Both sides are compared case-insensitively, but only `valor` is trimmed: " fc " matches "FC", so
// list entries must be written without spaces.
bool esUno(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *t : lista)
        if (valor.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool esDelSistema(const QString &tc, const char *sistema)
{
    // Asks gDll.ExisteEnTabla about V_TA_CPTE filtered on both the code and the SISTEMA column,
    // each passed through LiteralTexto; ImprimirComprobante asks it for "CONTABLE" and "STOCK".
    return gDll.ExisteEnTabla(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("CODIGO"), nullptr, 8,
                              QStringLiteral("CODIGO=") + LiteralTexto(tc) + QStringLiteral(" AND SISTEMA=")
                                  + LiteralTexto(QLatin1String(sistema)),
                              true);
}

// Each text goes into the list's last, empty entry, and a new empty entry follows.
void agrega(QStringList &lista, const QString &texto)
{
    // The list must not be empty, since last() needs an entry; ImprimirComprobante starts it with
    // one empty string, so after n texts it holds those n texts and one trailing empty entry.
    lista.last() = texto;
    lista << QString();
}

bool esCertificado(const QString &clave)
{
    // Spaces around the key and case are ignored; these keys make the voucher print through a
    // template taken from the key rather than from type and letter.
    return esUno(clave, {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"});
}

// What a voucher family prints with: the main template (which replaces the report key) and the
// templates of copies 1 to 4.
struct Plantillas {
    QString ClaveReporte;
    CopiasReporte Copias;

    // NombreReporte fills Copias and returns the main template; it receives a local copy of the
    // name, so whatever it does to that argument stays here.
    void de(const QString &nombre, const QString &switchEquipo = QString(), const QString &id = QString())
    {
        QString n = nombre;
        ClaveReporte = NombreReporte(n, switchEquipo, &Copias, id);
    }
};

// The template of the voucher's family; the kitchen order types set the destination first.
void plantillasDeFamilia(const QString &TC, const QString &IdComprobante, const QString &Letra, bool EsStock,
                         const QString &ClaveOriginal, const QString &DestinoDefault, qint16 &DestinoReporte,
                         Plantillas &p)
{
    // Type and key are trimmed so padded codes still match; porLetra joins type and letter with a
    // hyphen, "FC" and "A" giving "FC-A".
    const QString tc = TC.trimmed();
    const QString clave = ClaveOriginal.trimmed();
    const QString porLetra = tc + u'-' + Letra;
    // Stock types start from the STK5 templates; a later family branch replaces them, while an
    // STK5CLIENTE key under STK5 or STK7 keeps them.
    if (EsStock)
        p.de(QStringLiteral("STK5"));

    if (esUno(tc, {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC", "REC", "EEFC", "EENC",
                   "EEND"})) {
        // Only these families hand the trimmed voucher id to NombreReporte.
        p.de(porLetra, QString(), IdComprobante.trimmed());
        // The OT2 key swaps each template's last four characters for "2.rpt": "OT-A.rpt" becomes
        // "OT-A2.rpt"; names shorter than four characters, such as an empty copy slot, are left
        // alone.
        if (clave.compare(QLatin1String("OT2"), Qt::CaseInsensitive) == 0) {
            const auto segunda = [](QString &archivo) {
                if (archivo.size() >= 4)
                    archivo = archivo.left(archivo.size() - 4) + QStringLiteral("2.rpt");
            };
            segunda(p.ClaveReporte);
            for (QString &copia : p.Copias)
                segunda(copia);
        }
    } else if (esUno(tc, {"OP"})) {
        p.de(porLetra);
    } else if (esUno(tc, {"PE"})) {
        p.de(QStringLiteral("ParteConsumoPE"));
    } else if (esUno(tc, {"IR"})) {
        p.de(QStringLiteral("IR-OC"));
    } else if (esUno(tc, {"PEC"})) {
        // Only PEC chooses its destination here: "Impresora" also stores the printer destination
        // in DestinoReporte, anything else sets the window; ImprimirComprobante later calls
        // setDestino with DestinoReporte, which overrides the window set here.
        if (DestinoDefault.compare(QLatin1String("Impresora"), Qt::CaseInsensitive) == 0) {
            DestinoReporte = Reporte::DestinoImpresora;
            gReporte.setDestino(DestinoReporte);
        } else {
            gReporte.setDestino(Reporte::DestinoVentana);
        }
        p.de(QStringLiteral("COMANDA"));
    } else if (esUno(tc, {"PECO"})) {
        p.de(QStringLiteral("COMANDA_COCINA"));
    } else if (esUno(tc, {"PEBA"})) {
        p.de(QStringLiteral("COMANDA_BAR"));
    } else if (esUno(tc, {"PEBR"})) {
        p.de(QStringLiteral("COMANDA_BAR2"));
    } else if (esUno(tc, {"T3"})) {
        // T3 and LQ are the only families that pass IdentidadEquipo to NombreReporte.
        p.de(QStringLiteral("RP_MV_3ros"), IdentidadEquipo);
    } else if (esUno(tc, {"LQ"})) {
        p.de(QStringLiteral("RP_Liq_Com"), IdentidadEquipo);
    } else if (esUno(tc, {"STK5", "STK7"})) {
        if (!esUno(clave, {"STK5CLIENTE"}))
            p.de(porLetra);
    } else if (esUno(tc, {"OPG"})) {
        // A certificate's key is its template: every copy prints it.
        if (esCertificado(clave))
            p.Copias.fill(PlantillaDeClave(clave));
        else
            p.de(porLetra);
    } else if (esUno(tc, {"PG", "PGFP"})) {
        // A PG or PGFP certificate prints under the caller's untrimmed key; any other key prints
        // LiqOPG.
        p.de(esCertificado(clave) ? ClaveOriginal : QStringLiteral("LiqOPG"));
    } else if (esUno(tc, {"CB", "CBCT", "CBFP"})) {
        p.de(porLetra);
    } else if (esUno(tc, {"AutOt"})) {
        p.de(QStringLiteral("AutOT"));
        // Every copy slot repeats the main AutOT template.
        p.Copias.fill(p.ClaveReporte);
    } else if (esUno(tc, {"RMC", "OC", "FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "FPC", "LQCO"})) {
        // Types listed in no branch leave p as built: the key the selection step produced and
        // empty copy slots.
        p.de(porLetra);
    }
}

qint16 destinoPorDefecto(const QString &destinoDefault)
{
    // Case and surrounding spaces are ignored; "Ninguno" still shows the window, and an unknown or
    // empty text gives 0, which ImprimirComprobante passes to setDestino unchanged.
    const QString d = destinoDefault.trimmed();
    if (d.compare(QLatin1String("Pantalla"), Qt::CaseInsensitive) == 0
        || d.compare(QLatin1String("Ninguno"), Qt::CaseInsensitive) == 0)
        return Reporte::DestinoVentana;
    if (d.compare(QLatin1String("Impresora"), Qt::CaseInsensitive) == 0)
        return Reporte::DestinoImpresora;
    if (d.compare(QLatin1String("E-M@ail"), Qt::CaseInsensitive) == 0)
        return Reporte::DestinoMail;
    return 0;
}

void formularioNoEncontrado(const QString &plantilla)
{
    ui::MsgBox(QStringLiteral("No se encuentra el Formulario ") + plantilla, ui::vbInformation, QStringLiteral("Atención"));
}

QString etiquetaCopia(int copia)
{
    // Copies past the third are all labelled TRIPLICADO, a fourth copy included.
    switch (copia) {
    case 1:
        return QStringLiteral("ORIGINAL");
    case 2:
        return QStringLiteral("DUPLICADO");
    default:
        return QStringLiteral("TRIPLICADO");
    }
}

// Three empty names: a run with no subreport in any of its three slots.
const QStringList kSinSubreportes{QString(), QString(), QString()};

} // namespace

void ImprimirComprobante(const QString &TC, const QString &IdComprobante, const QString &IdComplemento,
                         QString ClaveReporte, QStringList &CamposOrden, QString &FormulaSeleccion,
                         const QStringList &FormulasAdicionales, qint16 &DestinoReporte, bool SinFiltroNumero,
                         const QString &FechaComprobante, const QString &FormularioElegido, bool &EsContable,
                         bool UnaSolaCopia)
{
    // The key as the caller gave it; ClaveReporte is replaced later by the selection step and the
    // family templates, while the certificate, OT2 and STK5CLIENTE tests in the copy loop go by
    // this one.
    const QString claveOriginal = ClaveReporte;
    // EsContable is only ever set here, never cleared, so a caller passing true also prints
    // entries.
    if (esDelSistema(TC, "CONTABLE") || esUno(TC, {"NCPE", "RN"}))
        EsContable = true;
    const bool esStock = esDelSistema(TC, "STOCK");

    if (EsContable) {
        const bool centroCosto = FormularioElegido.compare(QLatin1String("Asientos con Centro de Costo"), Qt::CaseInsensitive) == 0;
        // Retries only while the operator answers Retry to the 20545 error; any other answer
        // returns, as success does, so an accounting voucher never reaches the report runs.
        for (;;) {
            QString error;
            if (ImprimeAsientoComprobante(TC, IdComprobante, FechaComprobante, centroCosto, &error))
                return;
            const int respuesta = RegistraError({20545, error, QStringLiteral("Reporte")}, BotonesErrorPorDefecto,
                                                QStringLiteral("ImprimirComprobante"));
            if (respuesta != ui::vbRetry)
                return;
        }
    }

    // Company texts, then the caller's.
    QStringList lista{QString()};
    // The company record feeds the texts here and, later, the third-party address texts and the
    // electronic texts; stock vouchers skip the caller's additional formulas.
    const EmpresaComprobante empresa = LeeEmpresaComprobante(TC, IdComprobante);
    for (const QString &texto : TextosEmpresa(empresa, TC, ClaveReporte, EsContable, esStock))
        agrega(lista, texto);
    const QStringList terceros = TextosDireccionTerceros(empresa, esStock);
    if (!esStock)
        for (const QString &texto : FormulasAdicionales)
            agrega(lista, texto);

    // Print settings of the type and letter.
    const QString letra = IdComprobante.mid(12, 1);
    QString impresora, destinoDefault, claveEstacion;
    qint16 copias = 0, lineas = 0;
    // PEC reads the settings stored for PE; the call fills printer, copies, lines, default
    // destination and station key.
    ObtieneImpresoraComprobante(esUno(TC, {"PEC"}) ? QStringLiteral("PE") : TC, letra, impresora, copias, lineas,
                                destinoDefault, claveEstacion);

    bool esElectronico = false;
    // Electronic vouchers take their copy count from copias_efactura instead: the value is rounded
    // to nearest, "2.6" giving 3, and anything rounding outside 1 to 32767 gives 1.
    if (gDll.ExisteEnTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), TC, QStringLiteral("TC"), nullptr, 8,
                           QStringLiteral(" TC=") + LiteralTexto(TC) + QStringLiteral(" AND IDCOMPROBANTE=")
                               + LiteralTexto(IdComprobante),
                           true)) {
        const double configuradas = std::nearbyint(vb::Val(Cfg(QStringLiteral("copias_efactura"), QStringLiteral("DATOS"))));
        copias = configuradas >= 1 && configuradas <= 32767 ? qint16(configuradas) : 1;
        esElectronico = true;
    }
    // UnaSolaCopia wins over both the settings and the electronic count.
    if (UnaSolaCopia)
        copias = 1;

    // Selection formula, templates and sort field of the family; the payment footer of invoices.
    FormulaSeleccionComprobante(TC, IdComprobante, IdComplemento, SinFiltroNumero, esStock, ClaveReporte, FormulaSeleccion,
                                CamposOrden);
    Plantillas plantillas{ClaveReporte, {}};
    plantillasDeFamilia(TC, IdComprobante, letra, esStock, claveOriginal, destinoDefault, DestinoReporte, plantillas);
    ClaveReporte = plantillas.ClaveReporte;
    // FC and FP get the payment-means footer as their last text, after company and caller texts.
    if (esUno(TC, {"FC", "FP"}))
        agrega(lista, TextoPieDePagina(ObtieneMediosDePago(TC, IdComprobante),
                                       Cfg(QStringLiteral("LEYENDACOMPROBANTES"), QStringLiteral("DATOS"))));
    // All texts are handed over before the destination is set and before any run or ticket.
    gReporte.FormulasLista(lista, false);

    // Destination and printer.
    if (DestinoReporte == -1)
        DestinoReporte = destinoPorDefecto(destinoDefault);
    gReporte.setDestino(DestinoReporte);
    // The printer is fixed only for a printer destination; window and mail runs leave it alone.
    if (gReporte.Destino() == Reporte::DestinoImpresora)
        FijaImpresoraComprobante(impresora);
    // A zero or negative count still prints once.
    if (copias <= 0)
        copias = 1;

    const QString destino = destinoDefault.trimmed();
    if (destino.compare(QLatin1String("Selectivo"), Qt::CaseInsensitive) == 0
        || destino.compare(QLatin1String("Controlador Fiscal:"), Qt::CaseInsensitive) == 0)
        return; // nothing prints here: this program is not the deferred-printing one
    // A ticket printer destination prints the order ticket and ends here, after the formulas and
    // destination were already set.
    if (ImprimeSiEsComandera(TC, IdComprobante, destinoDefault))
        return;

    const bool terceros3 = esUno(TC, {"T3", "LQ"});
    // Third-party runs get the company name formula first, then the address texts read earlier.
    QStringList textosTerceros{TextoFormula(QStringLiteral("Empresa="), Cfg(QStringLiteral("Nombre"), QStringLiteral("DATOS")))};
    textosTerceros += terceros;
    // A missing template is reported but yields true, so the copy loop moves on; otherwise the
    // run's result counts, and false stops printing.
    const auto correTerceros = [&](const QString &plantilla) {
        if (!ExistePlantilla(plantilla)) {
            formularioNoEncontrado(plantilla);
            return true;
        }
        return CorreReporteComprobante(plantilla, CamposOrden, FormulaSeleccion, textosTerceros, kSinSubreportes);
    };
    const bool compras = esUno(TC, {"RMC", "OC", "FCC", "NCCP", "NCC", "LNCC", "NDC", "LNDC", "FPC"});
    // Purchases run with RP_CPTESER in the first subreport slot and RP_CpteObs in the third.
    const QStringList subreportesCompras{QStringLiteral("RP_CPTESER"), QString(), QStringLiteral("RP_CpteObs")};

    if (FormularioElegido.trimmed().isEmpty() || FormularioElegido.trimmed().compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0) {
        QString ultimo;
        int ranura = 0;
        for (int copia = 1; copia <= copias; ++copia) {
            // The printer is fixed again before each copy as well.
            if (gReporte.Destino() == Reporte::DestinoImpresora)
                FijaImpresoraComprobante(impresora);
            // Copies use slots 1 to 4 and then stay on the fourth: six copies use templates 1, 2,
            // 3, 4, 4, 4.
            ranura = std::min(ranura + 1, 4);
            const QString plantilla = plantillas.Copias[size_t(ranura - 1)];
            // seguir stays true for a missing or skipped template, so only a failed run stops the
            // loop.
            bool seguir = true;
            if (terceros3) {
                seguir = correTerceros(plantilla);
            } else if (!ExistePlantilla(plantilla)) {
                formularioNoEncontrado(plantilla);
            } else if (gReporte.Destino() == Reporte::DestinoVentana && !ultimo.isEmpty()
                       && ultimo.compare(plantilla, Qt::CaseInsensitive) == 0) {
                // The window already shows this template.
            } else if (compras) {
                seguir = CorreReporteComprobante(plantilla, CamposOrden, FormulaSeleccion, {}, subreportesCompras);
            } else if (esCertificado(claveOriginal) || esUno(claveOriginal, {"STK5CLIENTE"})) {
                // Certificates and the STK5CLIENTE key run the main key rather than the slot's
                // template.
                seguir = CorreReporteComprobante(ClaveReporte, CamposOrden, FormulaSeleccion, {}, kSinSubreportes);
            } else if (esUno(TC, {"OPG", "PG"})) {
                // OPG and PG add the OPGSR subreport only when ImpresionPagosConSubReporte reads
                // "SI", any case, spaces ignored; PGFP falls to the labelled branch below.
                const bool conPagos = Cfg(QStringLiteral("ImpresionPagosConSubReporte"), QStringLiteral("DATOS"))
                                          .trimmed()
                                          .compare(QLatin1String("SI"), Qt::CaseInsensitive)
                                      == 0;
                seguir = CorreReporteComprobante(plantilla, CamposOrden, FormulaSeleccion, {},
                                                 {conPagos ? QStringLiteral("OPGSR") : QString(), QString(), QString()});
            } else if (!esUno(TC, {"OP"})) {
                // The label follows the copy number, not the slot: copy 5 is still TRIPLICADO.
                const QString etiqueta = etiquetaCopia(copia);
                // Electronic vouchers get their texts built with the label; others only the
                // "Encabezado = " formula carrying it.
                seguir = CorreReporteComprobante(plantilla, CamposOrden, FormulaSeleccion,
                                                 esElectronico ? TextosElectronicos(empresa, etiqueta, true)
                                                               : QStringList{TextoFormula(QStringLiteral("Encabezado = "), etiqueta)},
                                                 kSinSubreportes);
                // Sections print after the copies without the electronic texts only.
                if (seguir && !esElectronico && esUno(TC, {"NP"}))
                    seguir = ImprimeSeccionesNP(TC, IdComprobante, plantilla, etiqueta, CamposOrden, FormulaSeleccion);
            } else {
                // OP runs with the opSub subreport and no copy texts.
                seguir = CorreReporteComprobante(plantilla, CamposOrden, FormulaSeleccion, {},
                                                 {QStringLiteral("opSub"), QString(), QString()});
            }
            // Recorded whatever the branch did, so the window test compares with the previous copy
            // even when that one was missing.
            ultimo = plantilla;
            // A failed run ends without the closing LlamadaPosterior call.
            if (!seguir)
                return;
        }
    } else {
        const QString plantilla = FormularioElegido;
        if (terceros3) {
            if (!correTerceros(plantilla))
                return;
        } else if (!ExistePlantilla(plantilla)) {
            formularioNoEncontrado(plantilla);
        } else if (compras) {
            if (!CorreReporteComprobante(plantilla, CamposOrden, FormulaSeleccion, {}, subreportesCompras))
                return;
        } else if (esUno(ClaveReporte, {"RETIGAN", "RETIBR", "RETIVA", "STK5CLIENTE"})) {
            if (!CorreReporteComprobante(ClaveReporte, CamposOrden, FormulaSeleccion, {}, kSinSubreportes))
                return;
        } else if (!CorreReporteComprobante(plantilla, CamposOrden, FormulaSeleccion,
                                            esElectronico ? TextosElectronicos(empresa, QString(), false) : QStringList{},
                                            kSinSubreportes)) {
            return;
        }
    }
    // Reached when no run failed; a missing template does not prevent it.
    qint32 final = 30;
    gReporte.LlamadaPosterior(final);
}
