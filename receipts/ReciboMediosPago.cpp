// The payment-means side of a receipt row: the entry lines sorted into ten classes.
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "receipts/ContextoRecibo.h"
#include "receipts/CuentasRetencion.h"

namespace receipts {

namespace {

// Account codes are compared without regard to case everywhere in this file, except in the four
// withholding tests of CargarMedioDePago, which use ==.
bool igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// These are handed to paso through its ErrorInfo when a step fails: kNuloInvalido for an empty
// (Null) field, kDivisionPorCero for a zero exchange rate.
const ErrorInfo kNuloInvalido{94, QStringLiteral("Uso no válido de Null"), QStringLiteral("Recibos")};
const ErrorInfo kDivisionPorCero{11, QStringLiteral("División por cero"), QStringLiteral("Recibos")};

} // namespace

// The returned class comes from m_clases, keyed by the account text, so differently cased codes
// are looked up separately; the stored descripcion is whatever EsCuentaEfectivoORetencion wrote
// back.
const ContextoRecibo::ClaseCuenta &ContextoRecibo::claseDe(const QString &cuenta)
{
    // A receipt names the same few accounts on many lines: each is looked up once per call.
    auto it = m_clases.find(cuenta);
    if (it == m_clases.end()) {
        ClaseCuenta c;
        c.ro = CuentaRetencionRO(cuenta);
        c.ri = CuentaRetencionRI(cuenta);
        c.rb = CuentaRetencionRB(cuenta);
        c.rg = CuentaRetencionRG(cuenta);
        c.efectivoORetencion = EsCuentaEfectivoORetencion(QString(), c.descripcion, cuenta);
        it = m_clases.insert(cuenta, c);
    }
    return *it;
}

// Walks m_asientos from its current line. A line that feeds a total or fills a row returns at once
// and leaves the cursor on that line. Only lines with an empty account, or that match no class,
// are passed by MoveNext.
void ContextoRecibo::CargarMedioDePago()
{
    const maker::Funciones fn;
    auto texto = [&](const char *nombre) { return textoCampo(m_asientos.Fields()[nombre]); };
    // Read once before the loop, so every line is tested against the same application row.
    const bool aplicacionActual = m_aplicaciones.State() == ado::adStateOpen && !m_aplicaciones.Bof() && !m_aplicaciones.Eof();

    while (m_asientos.State() == ado::adStateOpen && !m_asientos.Eof()) {
        const QString cuentaLinea = texto("Cuenta");
        const ClaseCuenta &clase = claseDe(cuentaLinea);
        // The description the class tests share: the cash test's, until another test finds the account.
        QString descripcion = clase.descripcion;
        // A line is marked when it posts to the voucher's own account (m_cuenta) while the current
        // application is on that account too, or when a cash or withholding account equals
        // m_cuenta. Marked lines print no cash, card, DB or DC row, but cheques still print.
        bool marca = !m_cuenta.isEmpty() && igual(cuentaLinea, m_cuenta) && aplicacionActual
                     && igual(textoCampo(m_aplicaciones.Fields()["CUENTA"]), m_cuenta);
        if (!marca && clase.efectivoORetencion && igual(cuentaLinea, m_cuenta))
            marca = true;
        // The discount account is cleared for the rest of the run once an unmarked line is seen
        // while it equals the voucher's account, so that account is never totalled as a discount.
        if (!marca && igual(m_ctaDescuento, m_cuenta))
            m_ctaDescuento.clear();
        // The concept is the trimmed Detalle of the first line that has one.
        if (ConceptoRecibo.trimmed().isEmpty())
            ConceptoRecibo = texto("Detalle").trimmed();

        if (!cuentaLinea.isEmpty()) {
            const vb::Importe importe = fn.TextoAImporte(texto("Importe"));
            // The withholding classes are tried in this order (other, IVA, gross income,
            // earnings), and the first match wins.
            if (clase.ro == cuentaLinea) {
                QString aux;
                // For account 2150 the key is CTA_RET_OTRA_2150 in section DATOS; a value of "SU"
                // in any case moves the amount to the SUSS total.
                const bool suss = igual(Cfg(QStringLiteral("CTA_RET_OTRA_") + cuentaLinea, &aux, QStringLiteral("DATOS")),
                                        QStringLiteral("SU"));
                (suss ? TotalRetSUSS : TotalRetOtras) += importe;
                return;
            }
            if (clase.ri == cuentaLinea) {
                TotalRetIVA += importe;
                return;
            }
            if (clase.rb == cuentaLinea) {
                TotalRetIBrutos += importe;
                return;
            }
            if (clase.rg == cuentaLinea) {
                TotalRetGanancias += importe;
                return;
            }
            if (igual(cuentaLinea, m_ctaDescuento)) {
                TotalDescuentos += importe;
                return;
            }
            // The sign is worked out once and shared by the plain cash row and the DC row.
            const bool negar = EfectivoNegado(m_tc, texto("Debe-Haber"));
            if (clase.efectivoORetencion && !marca) {
                filaEfectivo(clase.descripcion, negar);
                return;
            }
            // Each test gets its own copy of the account: three of them write the code back.
            QString copia = cuentaLinea;
            const bool cheques = EsCuentaCheques(QString(), descripcion, cuentaLinea);
            const bool banco = EsCuentaBancoCheques(QString(), copia, descripcion);
            copia = cuentaLinea;
            const bool medioDB = EsCuentaMedioDB(QString(), copia, descripcion);
            // Cheque and bank-cheque accounts print even when the line is marked; DB accounts only
            // when it is not.
            if (cheques || banco || (medioDB && !marca)) {
                filaCheque(descripcion);
                return;
            }
            if (EsCuentaTarjeta(QString(), descripcion, cuentaLinea) && !marca) {
                filaTarjeta(descripcion);
                return;
            }
            copia = cuentaLinea;
            if (EsCuentaMedioDC(QString(), copia, descripcion) && !marca) {
                filaEfectivo(descripcion, negar);
                return;
            }
        }
        m_asientos.MoveNext();
    }
}

// A Null amount fails the step with kNuloInvalido and writes nothing. Otherwise COLUMNA8 gets the
// amount with at least one integer digit and two decimals, so 1234.5 becomes "1234.50".
void ContextoRecibo::ponerImporteLinea()
{
    paso([&](ErrorInfo &error) {
        const ado::Field importe = m_asientos.Fields()["Importe"];
        if (importe.Value().isNull()) {
            error = kNuloInvalido;
            return false;
        }
        poner("COLUMNA8", vb::Format(maker::Funciones().TextoAImporte(textoCampo(importe)).toVariant(),
                                     QStringLiteral("########0.00")));
        return true;
    });
}

// Writes a cash-like row. The signed amount goes both to COLUMNA8 and to TotalMediosPago, so a
// negated debit lowers the payment total.
void ContextoRecibo::filaEfectivo(const QString &descripcion, bool negar)
{
    const maker::Funciones fn;
    // The line stays where it is while its row is written: each of its columns is read once.
    const ado::Fields &linea = m_asientos.Fields();
    const ado::Field importeCampo = linea["Importe"];
    const ado::Field monedaCampo = linea["Moneda"];
    const ado::Field cotizacionCampo = linea["Cotizacion"];
    const bool importeNulo = importeCampo.Value().isNull();
    const bool monedaNula = monedaCampo.Value().isNull();
    const bool cotizacionNula = cotizacionCampo.Value().isNull();
    const QString importeTexto = textoCampo(importeCampo);
    const QString monedaTexto = textoCampo(monedaCampo);
    const QString cotizacionTexto = textoCampo(cotizacionCampo);
    poner("COLUMNA4", descripcion);
    paso([&](ErrorInfo &error) {
        if (importeNulo) {
            error = kNuloInvalido;
            return false;
        }
        const vb::Importe importe = fn.TextoAImporte(importeTexto);
        const vb::Importe firmado = negar ? -importe : importe;
        poner("COLUMNA8", vb::Format(firmado.toVariant(), QStringLiteral("########0.00")));
        TotalMediosPago += firmado;
        return true;
    });
    poner("COLUMNA10", monedaTexto);
    poner("COLUMNA12", cotizacionTexto);
    paso([&](ErrorInfo &error) {
        if (monedaNula) {
            error = kNuloInvalido;
            return false;
        }
        // For a currency code above 1, COLUMNA13 and the "Cant:" note get amount divided by rate
        // (500 at rate 250 gives 2). They are empty when the rate is Null, and a zero rate fails
        // with kDivisionPorCero.
        if (fn.TextoAImporte(monedaTexto) > vb::Importe(1)) {
            QString cociente;
            if (!cotizacionNula) {
                const double tasa = fn.TextoAImporte(cotizacionTexto).toDouble();
                if (tasa == 0) {
                    error = kDivisionPorCero;
                    return false;
                }
                cociente = vb::CStr(fn.TextoAImporte(importeTexto).toDouble() / tasa);
            }
            poner("COLUMNA13", cociente);
            poner("COLUMNA6", QStringLiteral("Cotiz: ") + cotizacionTexto + QStringLiteral(" Cant: ") + cociente);
        } else {
            // For currency codes of 1 or below, the amount text is copied unchanged.
            poner("COLUMNA13", importeTexto);
        }
        return true;
    });
}

// Writes a cheque row. An own cheque gets "(Propio)" after its description. The bank column is the
// IdBanco code, a dash, and its DESCRIPCION from V_TA_BANCOS.
void ContextoRecibo::filaCheque(const QString &descripcion)
{
    const maker::Funciones fn;
    auto texto = [&](const char *nombre) { return textoCampo(m_asientos.Fields()[nombre]); };
    const bool propio = m_asientos.Fields()["ChPropio"].Value().toBool();
    poner("COLUMNA4", propio ? descripcion + QStringLiteral("(Propio)") : descripcion);
    QString numero = texto("NROCOMPROBANTEBANCARIO").toUpper();
    const QString observaciones = texto("tj_observaciones").trimmed();
    // The drawer note is appended in parentheses only when enabled and the trimmed observations
    // are not empty.
    if (m_incluirCuitLibrador && !observaciones.isEmpty())
        numero += QStringLiteral(" (") + fn.QuitarCaracteres(observaciones, QStringLiteral("-"), QStringLiteral("/")) + u')';
    poner("COLUMNA5", numero);
    const QString banco = texto("IdBanco");
    poner("COLUMNA6", banco + u'-'
                          + gDll.DatosTabla(QStringLiteral("V_TA_BANCOS"), banco, QStringLiteral("DESCRIPCION"),
                                            QStringLiteral("IDBANCO"), 8, QString(), true, false)
                                .toString());
    poner("COLUMNA7", texto("vencimiento"));
    ponerImporteLinea();
    poner("COLUMNA10", QStringLiteral("   1"));
    // Cheques add their amount as it stands, whatever the side of the line.
    TotalMediosPago += fn.TextoAImporte(texto("Importe"));
}

// Writes a card row. The description always carries "(Propio)". A Null member number leaves
// COLUMNA6 Null rather than printing "Socio: ".
void ContextoRecibo::filaTarjeta(const QString &descripcion)
{
    const maker::Funciones fn;
    auto texto = [&](const char *nombre) { return textoCampo(m_asientos.Fields()[nombre]); };
    poner("COLUMNA4", descripcion + QStringLiteral("(Propio)"));
    poner("COLUMNA5", texto("TJ_NroCupon").toUpper());
    const QVariant socio = m_asientos.Fields()["TJ_NroSocio"].Value();
    poner("COLUMNA6", socio.isNull() ? QVariant() : QVariant(QStringLiteral("Socio: ") + vb::CStr(socio)));
    poner("COLUMNA7", QStringLiteral(" Nº Cuotas ") + texto("TJ_cuotas"));
    ponerImporteLinea();
    poner("COLUMNA10", QStringLiteral("   1"));
    // As with cheques, the unsigned amount is added whatever the side of the line.
    TotalMediosPago += fn.TextoAImporte(texto("Importe"));
}

} // namespace receipts
