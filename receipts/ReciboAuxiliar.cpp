/*
 * Fills AUX_MV_CPTE with this workstation's print rows of a collection or payment receipt and
 * returns the formula texts for its template. GeneraAuxiliarRecibo_PagoCobranza creates a
 * ContextoRecibo and runs its steps in order inside a TransaccionCedible: clear and open, load
 * applications and entry lines, walk both in step, then other vouchers, filler rows, copies and
 * fallback withholding totals. Each statement goes through paso, so a failure asks the operator to
 * retry, pass it over or end the run. Ending the run is thrown as RunTerminada and caught at the
 * top. Totals accumulate in the TotalesRecibo base, and FormulasRecibo turns them into texts.
 */
#include "receipts/ReciboAuxiliar.h"

#include "core/config/Configuracion.h"
#include "core/config/FormatoImportes.h"
#include "core/db/DialectoSQLite.h"
#include "core/db/ModuloCompartido.h"
#include "core/db/TransaccionCedible.h"
#include "core/util/NumerosEnLetras.h"
#include "platform/ado/Connection.h"
#include "platform/maker/Funciones.h"
#include "platform/report/Motor.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"
#include "printing/FilasComprobante.h"
#include "receipts/ContextoRecibo.h"
#include "receipts/CuentasRetencion.h"

namespace receipts {

namespace {

// The routine name reported with every error of the run.
const QString kRutina = QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza");

// Unlike the printing helper, this one trims the type itself.
bool esUno(const QString &tc, std::initializer_list<const char *> tipos)
{
    for (const char *t : tipos)
        if (tc.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// True only for an open set positioned on a row.
bool hayFila(const ado::Recordset &rs)
{
    return rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof();
}

ErrorInfo errorDe(const ado::Error &e)
{
    return {e.Number, e.Description, e.Source};
}

} // namespace

// Exact types are parsed as an Importe before conversion. For example, a decimal 12.50 gives
// "12,5" where the regional mark is a comma, matching what a Currency would print.
QString textoCampo(const ado::Field &campo)
{
    const QVariant &v = campo.Value();
    if (v.isNull())
        return QString();
    const int tipo = campo.Type();
    if (tipo == ado::adCurrency || tipo == ado::adNumeric || tipo == ado::adDecimal)
        return vb::CStr(vb::Importe::fromPlainText(v.toString()).toVariant());
    return vb::CStr(v);
}

// The key joins the parts untrimmed: "0001", "00001234" and "A" give "000100001234A". The type is
// adjusted once for the MV_APLICACION and MV_ASIENTOS reads.
ContextoRecibo::ContextoRecibo(const QString &tc, const QString &sucursal, const QString &numero,
                               const QString &letra, const QString &cuenta)
    : m_tc(tc), m_sucursal(sucursal), m_numero(numero), m_letra(letra), m_cuenta(cuenta),
      m_tcAjustado(AjustaTipoComprobante(tc.trimmed())), m_clave(sucursal + numero + letra)
{
}

// Retry makes paso run the statement again, and ignore makes it return false. Any other answer
// ends the run by throwing.
bool ContextoRecibo::fallo(const ErrorInfo &error)
{
    const int respuesta = RegistraError(error, BotonesErrorPorDefecto, kRutina);
    if (respuesta == ui::vbRetry)
        return true;
    if (respuesta == ui::vbIgnore)
        return false;
    throw RunTerminada();
}

QString ContextoRecibo::lit(const QString &valor) const
{
    return gDll.SQLValue(valor, QStringLiteral("'")).toString();
}

// An empty account adds no clause, so every account of the voucher is read.
QString ContextoRecibo::clausulaCuenta() const
{
    // Account codes are stored right-aligned with leading blanks: both sides are compared trimmed.
    const QString cuenta = m_cuenta.trimmed();
    return cuenta.isEmpty() ? QString() : QStringLiteral(" AND LTRIM(RTRIM(CUENTA)) = ") + lit(cuenta) + u' ';
}

namespace {
// Statements are rewritten only for the SQLite engine. Every other engine receives them unchanged.
QString paraMotor(const QString &sentencia)
{
    return gDll.gCnn().engine() == ado::Engine::Sqlite ? DialectoSQLite(sentencia) : sentencia;
}

// This workstation's print rows go before a receipt is written and when the operator ends one.
QString borrarFilasDelPuesto()
{
    return QStringLiteral("DELETE AUX_MV_CPTE WHERE USUARIO = ") + gDll.SQLValue(IdentidadEquipo, QStringLiteral("'")).toString();
}
} // namespace

bool ContextoRecibo::abrir(const QString &sentencia, ado::Recordset &rs, bool porObjeto, int cursor, int bloqueo)
{
    // Synonyms are applied before the dialect, and the text is built once, outside the retry loop.
    const QString texto = paraMotor(porObjeto ? gDll.SS_TSinonimos(sentencia) : sentencia);
    return paso([&](ErrorInfo &error) {
        // An open set is closed before each try, so a retry can reopen the same recordset.
        if (rs.State() == ado::adStateOpen)
            rs.Close();
        if (rs.Open(texto, gDll.gCnn(), cursor, bloqueo, -1))
            return true;
        error = errorDe(rs.LastError());
        return false;
    });
}

bool ContextoRecibo::ejecutar(const QString &sentencia)
{
    const QString texto = paraMotor(sentencia);
    return paso([&](ErrorInfo &error) {
        ado::Connection &cnn = gDll.gCnn();
        // A failed statement reports the connection's first error.
        if (cnn.Execute(texto))
            return true;
        error = errorDe(cnn.FirstError());
        return false;
    });
}

QString ContextoRecibo::fmt(vb::Importe importe)
{
    // Formats an amount with the configured number of decimals.
    return FmtMoneda(vb::CStr(importe.toVariant()), kDecimalesConfigurados, false);
}

void ContextoRecibo::nuevaFila()
{
    // Each new row gets the workstation, type and receipt key. TIPO "1" marks it as copy 1, which
    // Copias later duplicates.
    paso([&](ErrorInfo &error) {
        if (m_filas.AddNew()) {
            poner("Usuario", IdentidadEquipo);
            poner("TC", m_tc);
            poner("IdComprobante", m_clave);
            poner("IdComplemento", QStringLiteral("0"));
            poner("Tipo", QStringLiteral("1"));
            return true;
        }
        error = errorDe(m_filas.LastError());
        return false;
    });
}

void ContextoRecibo::poner(const char *columna, const QVariant &valor)
{
    // Writes into the pending new row. Nothing reaches the table until guardarFila.
    m_filas.Fields()[columna].setValue(valor);
}

void ContextoRecibo::guardarFila()
{
    // An update the operator passes over is cancelled, so the half-written row is dropped rather
    // than left pending before the next AddNew.
    if (!paso([&](ErrorInfo &error) {
            if (m_filas.Update())
                return true;
            error = errorDe(m_filas.LastError());
            return false;
        }))
        m_filas.CancelUpdate();
}

void ContextoRecibo::Preparar()
{
    QString aux;
    // Only "SI", in any case, turns the setting on.
    m_incluirCuitLibrador = Cfg(QStringLiteral("IncluirCuitLibrador"), &aux, QStringLiteral("DATOS"))
                                .compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    QString iva, ib, gan;
    // Types CB, CBFP and CBCT read the collection columns and the rest read the payment columns.
    // Only the discount account is kept.
    ObtenerCuentasRetencion(iva, ib, gan, m_ctaDescuento, esUno(m_tc, {"CB", "CBFP", "CBCT"}));
    // Earlier rows of this workstation are deleted before the set is opened, so the TOP 1 set is
    // used only for adding.
    ejecutar(borrarFilasDelPuesto());
    abrir(QStringLiteral("SELECT TOP 1 * FROM AUX_MV_CPTE "), m_filas, true, ado::adOpenDynamic, ado::adLockOptimistic);
    // Nothing reads a print row once written.
    m_filas.setReadBackInserts(false);
}

namespace {
// Moves to the last row so that RecordCount is known, then returns to the first row for the walk.
// A set with no row counts 0.
int cantidad(ado::Recordset &rs)
{
    if (!hayFila(rs))
        return 0;
    rs.MoveLast();
    const int n = rs.RecordCount();
    rs.MoveFirst();
    return n;
}
} // namespace

void ContextoRecibo::CargarAplicaciones()
{
    // Applications are summed per origin voucher and account, and ordered by origin, so the walk
    // goes voucher by voucher.
    abrir(QStringLiteral("SELECT CUENTA,TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE) AS IMPORTE, TC_PRINT, "
                         "IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN From MV_APLICACION "
                         " WHERE TC_PRINT = ")
              + lit(m_tcAjustado) + QStringLiteral(" AND IDCOMPROBANTE_PRINT = ") + lit(m_clave)
              + QStringLiteral(" GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, "
                               "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN"),
          m_aplicaciones, true);
    m_cantAplicaciones = cantidad(m_aplicaciones);
}

void ContextoRecibo::CargarAsientos()
{
    abrir(QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ") + lit(m_tcAjustado) + QStringLiteral(" AND SUCURSAL = ")
              + lit(m_sucursal) + QStringLiteral(" AND NUMERO = ") + lit(m_numero) + QStringLiteral(" AND LETRA = ")
              + lit(m_letra),
          m_asientos, true);
    m_cantAsientos = cantidad(m_asientos);
}

void ContextoRecibo::FilasPrincipales()
{
    const maker::Funciones fn;
    // The longer set leads and gives one row per record, with ties going to applications. For
    // example, 3 applications and 5 entry lines give 5 rows, of which only the first 3 carry the
    // application half.
    const bool lideranAplicaciones = m_cantAplicaciones >= m_cantAsientos;
    ado::Recordset &lider = lideranAplicaciones ? m_aplicaciones : m_asientos;
    ado::Recordset &otra = lideranAplicaciones ? m_asientos : m_aplicaciones;
    while (hayFila(lider)) {
        nuevaFila();
        if (hayFila(m_aplicaciones))
            mitadAplicacion();
        // The totals read back the formatted columns that mitadAplicacion just wrote, before
        // CargarMedioDePago adds its part of the row.
        auto columna = [&](const char *nombre) {
            return fn.TextoAImporte(fn.ValorSinNulo(m_filas.Fields()[nombre].Value()).toString());
        };
        TotalComprobantes += columna("COLUMNA9");
        TotalAplicado += columna("COLUMNA3");
        TotalSaldos += columna("COLUMNA11");
        if (hayFila(m_asientos))
            CargarMedioDePago();
        guardarFila();
        // The other set advances only while the leader still has a row. For example, with 2
        // applications and 3 lines, rows 1 and 2 pair both sets and row 3 has the line alone.
        if (hayFila(lider)) {
            lider.MoveNext();
            if (hayFila(lider) && hayFila(otra))
                otra.MoveNext();
        }
    }
}

QString ContextoRecibo::sistemaDe(const QString &tipo)
{
    // A receipt applies many vouchers of a few types: each type is looked up once per call.
    // A lookup the operator ended is not kept, so the next voucher asks again.
    if (const auto it = m_sistemas.constFind(tipo); it != m_sistemas.constEnd())
        return *it;
    const QVariant sistema = gDll.DatosTabla(QStringLiteral("V_TA_CPTE"), tipo, QStringLiteral("SISTEMA"),
                                             QStringLiteral("Codigo"), 8, QString(), true, false);
    // A Null answer is not cached, so the next voucher of that type asks again.
    if (!sistema.isNull())
        m_sistemas.insert(tipo, sistema.toString());
    return sistema.toString();
}

void ContextoRecibo::mitadAplicacion()
{
    const maker::Funciones fn;
    const ado::Fields &ap = m_aplicaciones.Fields();
    const QVariant tco = ap["TCO_ORIGEN"].Value();
    const QVariant suc = ap["SUCURSAL_ORIGEN"].Value();
    const QVariant num = ap["NUMERO_ORIGEN"].Value();
    const QVariant let = ap["LETRA_ORIGEN"].Value();
    // The voucher label is Null when any part is missing. For example, FC, 0001, 00001234 and A
    // give "FC-000100001234A".
    const bool algunNulo = tco.isNull() || suc.isNull() || num.isNull() || let.isNull();
    poner("COLUMNA2", algunNulo ? QVariant() : QVariant(tco.toString() + u'-' + suc.toString() + num.toString() + let.toString()));

    const QString tcoAjustado = AjustaTipoComprobante(tco.toString().trimmed());
    const QString origen = suc.toString() + num.toString() + let.toString();
    const QString sistema = sistemaDe(tco.toString());
    // The COMPRAS system reads the purchase header and every other system reads the sales header,
    // including an empty answer.
    const QString cabecera = sistema.trimmed().compare(QLatin1String("COMPRAS"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("C_MV_CPTE")
                                 : QStringLiteral("V_MV_CPTE");
    // The literals and the account clause the three reads share, written once.
    const QString tipo = lit(tcoAjustado);
    const QString sucursal = lit(suc.toString());
    const QString numero = lit(num.toString());
    const QString letra = lit(let.toString());
    // Starts with a blank so that an empty account clause still leaves the statement well formed.
    const QString cuenta = u' ' + clausulaCuenta();
    ado::Recordset rs;
    QVariant fecha;
    QString importe;
    // The voucher header comes first. The entry lines are read only when the header query fails or
    // has no row.
    if (abrir(QStringLiteral("SELECT FECHA,IMPORTE FROM ") + cabecera + QStringLiteral(" WHERE TC = ") + tipo
                  + QStringLiteral(" AND IDCOMPROBANTE = ") + lit(origen) + cuenta,
              rs, false)
        && hayFila(rs)) {
        fecha = rs.Fields()["FECHA"].Value();
        importe = textoCampo(rs.Fields()["IMPORTE"]);
    } else if (abrir(QStringLiteral("SELECT FECHA,CABIMPORTE, FECHASUBDIARIO FROM MV_ASIENTOS WHERE TC = ") + tipo
                         + QStringLiteral(" AND SUCURSAL = ") + sucursal + QStringLiteral(" AND NUMERO = ") + numero
                         + QStringLiteral(" AND LETRA = ") + letra + cuenta,
                     rs, false)
               && hayFila(rs)) {
        const QVariant subdiario = rs.Fields()["FECHASUBDIARIO"].Value();
        // FECHASUBDIARIO is preferred, and FECHA is used only when it is Null.
        fecha = subdiario.isNull() ? rs.Fields()["FECHA"].Value() : subdiario;
        importe = textoCampo(rs.Fields()["CABIMPORTE"]);
    }
    // An applied voucher that neither its header nor its entry knows keeps both columns empty.
    poner("COLUMNA1", vb::CStr(fn.ValorSinNulo(fecha)));
    poner("COLUMNA9", importe.isEmpty() ? QString() : fmt(fn.TextoAImporte(importe)));

    ado::Recordset saldo;
    // A query with no row prints balance "0". A query passed over leaves COLUMNA11 untouched.
    if (abrir(QStringLiteral("SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = ") + tipo
                  + QStringLiteral(" AND SUCURSAL_ORIGEN = ") + sucursal + QStringLiteral(" AND NUMERO_ORIGEN = ") + numero
                  + QStringLiteral(" AND LETRA_ORIGEN = ") + letra + cuenta,
              saldo, false)) {
        poner("COLUMNA11", hayFila(saldo) ? fmt(fn.TextoAImporte(textoCampo(saldo.Fields()["SALDO"])))
                                           : QStringLiteral("0"));
    }
    // COLUMNA3 carries the grouped sum of the application, not the voucher's own amount.
    poner("COLUMNA3", fmt(fn.TextoAImporte(textoCampo(ap["IMPORTE"]))));
}

void ContextoRecibo::OtrosComprobantes()
{
    QString tipos;
    // Collections list credit notes and collection types, and payments list their own set of
    // types. Every other type adds no rows.
    if (esUno(m_tc, {"CB", "CBCT", "CBFP"}))
        tipos = QStringLiteral(" AND (TC = 'NC' OR TC = 'CB' OR TC = 'CBCT' OR TC = 'CBFP') ");
    else if (esUno(m_tc, {"PG", "OPG", "PGFP"}))
        tipos = QStringLiteral(" AND (TC = 'NCC' OR TC = 'NCCP' OR TC = 'ND' OR TC = 'FC'  OR TC = 'PG' OR TC = 'OPG' "
                               "OR TC = 'CJA' OR TC = 'CC' OR TC = 'RC') ");
    else
        return;
    ado::Recordset otros;
    // The receipt's own application is excluded, so it does not list itself among the other
    // vouchers.
    if (!abrir(QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC_PRINT = ") + lit(m_tcAjustado)
                   + QStringLiteral(" AND IDCOMPROBANTE_PRINT = ") + lit(m_clave) + tipos + clausulaCuenta()
                   + QStringLiteral(" AND NOT (TC = ") + lit(m_tc) + QStringLiteral(" AND IDCOMPROBANTE = ") + lit(m_clave)
                   + QStringLiteral(")")
                   + QStringLiteral(" ORDER BY IDCOMPROBANTE_PRINT"),
               otros, true))
        return;
    const maker::Funciones fn;
    for (; hayFila(otros); otros.MoveNext()) {
        const QString tc = otros.Fields()["TC"].Value().toString();
        // Each voucher found is added to TotalMediosPago as well as printed.
        const vb::Importe importe = fn.TextoAImporte(textoCampo(otros.Fields()["IMPORTE"]));
        nuevaFila();
        poner("COLUMNA4", tc);
        poner("COLUMNA6", tc + u' ' + otros.Fields()["IDCOMPROBANTE"].Value().toString());
        poner("COLUMNA8", fmt(importe));
        poner("COLUMNA10", QStringLiteral("   1"));
        TotalMediosPago += importe;
        guardarFila();
    }
}

QString ContextoRecibo::filasPropias() const
{
    // Filler rows and copies count and copy this workstation's rows only: another workstation
    // printing the same voucher has rows of its own.
    return QStringLiteral(" WHERE IDCOMPROBANTE = ") + lit(m_clave) + QStringLiteral(" AND TC = ") + lit(m_tc)
           + QStringLiteral(" AND USUARIO = ") + lit(IdentidadEquipo);
}

// Passing -1 turns the filler off. The count covers only this workstation's rows, taken before
// Copias, so it counts copy 1 alone.
void ContextoRecibo::Relleno(qint32 items)
{
    if (items == -1)
        return;
    ado::Recordset rs;
    if (!abrir(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE") + filasPropias(), rs, true) || !hayFila(rs))
        return;
    const qint32 hay = rs.Fields()[0].Value().toInt();
    // A receipt with no rows is not padded. For example, 7 rows with 12 items add 5 rows whose
    // COLUMNA4 holds two blanks.
    if (hay == 0 || hay >= items)
        return;
    const QString insercion = QStringLiteral(" INSERT INTO AUX_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO, USUARIO,COLUMNA4,TIPO) "
                                             "VALUES (")
                              + lit(m_tc) + u',' + lit(m_clave) + QStringLiteral(",0,") + lit(IdentidadEquipo)
                              + QStringLiteral(",'  ','1')");
    // Filler rows carry TIPO '1', so Copias duplicates them too. Relleno must therefore run before
    // Copias.
    for (qint32 i = hay; i < items; ++i)
        ejecutar(insercion);
}

void ContextoRecibo::Copias(qint32 copias)
{
    // The copies name their columns (COLUMNA12 and COLUMNA13 included), take the rows of copy 1
    // only and carry their copy number in TIPO: n copies of r rows are n * r rows.
    static const QString columnas = QStringLiteral(
        "Seccion, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, "
        "COLUMNA8, Encabezado, PieDePagina, COLUMNA9, COLUMNA10, COLUMNA11, COLUMNA12, COLUMNA13");
    // One or fewer copies insert nothing. For example, 3 copies of 12 rows give 36 rows, because
    // each copy reads TIPO '1' only and never re-copies copy 2.
    for (qint32 c = 2; c <= copias; ++c) {
        ejecutar(QStringLiteral(" INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, ") + columnas + QStringLiteral(") SELECT TC, USUARIO, '")
                 + QString::number(c) + QStringLiteral("', ") + columnas + QStringLiteral(" FROM AUX_MV_CPTE")
                 + filasPropias() + QStringLiteral(" AND TIPO = '1'"));
    }
}

void ContextoRecibo::RetencionesDeRespaldo()
{
    const maker::Funciones fn;
    const QString sentencia = QStringLiteral("SELECT * From V_MV_CPTE  WHERE TC = ") + lit(m_tcAjustado)
                              + QStringLiteral(" AND IDCOMPROBANTE = ") + lit(m_clave);
    auto importe = [&](const ado::Recordset &rs, const char *columna) {
        return fn.TextoAImporte(textoCampo(rs.Fields()[columna]));
    };
    // The header totals are read only when nothing was gathered and there are no entry lines.
    if (TotalRetGanancias + TotalRetIVA + TotalRetIBrutos + TotalDescuentos == vb::Importe() && m_cantAsientos == 0) {
        ado::Recordset rs;
        if (abrir(sentencia, rs, true) && hayFila(rs)) {
            TotalRetGanancias = importe(rs, "RetGan_Importe");
            TotalRetIVA = importe(rs, "RetIVA_importe");
            TotalRetIBrutos = importe(rs, "RETIBR_Importe");
            TotalDescuentos = importe(rs, "ImpDescuento1");
            TotalRetSUSS = importe(rs, "retsuss_importe");
        }
    }
    // SUSS is read on its own whenever it is still zero, even when the other totals came from the
    // entries.
    if (TotalRetSUSS == vb::Importe()) {
        ado::Recordset rs;
        if (abrir(sentencia, rs, true) && hayFila(rs))
            TotalRetSUSS = importe(rs, "retsuss_importe");
    }
}

} // namespace receipts

namespace {
// The amount in words with every word capitalised.
QString tipoTitulo(const QString &texto)
{
    // Lowercases the text, then capitalises any letter at the start or after a blank. For example,
    // "ciento VEINTE" becomes "Ciento Veinte", while a letter right after "(" stays lower.
    QString t = texto.toLower();
    bool inicio = true;
    for (QChar &c : t) {
        if (inicio && c.isLetter())
            c = c.toUpper();
        inicio = c.isSpace();
    }
    return t;
}
} // namespace

QStringList FormulasRecibo(const TotalesRecibo &t, const QString &TC)
{
    // Display amounts use 2 decimals, unlike the configured decimals of the row columns.
    auto f = [](vb::Importe v) { return FmtMoneda(vb::CStr(v.toVariant()), 2, true); };
    // Every value goes through the formula literal writer: a concept or an amount in words with an
    // apostrophe must neither end the text early nor print wrong.
    auto formula = [](const char *prefijo, const QString &valor) { return QLatin1String(prefijo) + report::literalTexto(valor); };
    // Printed as a number by the templates: "." as decimal mark and no grouping, whatever the
    // workstation's regional marks.
    const QString aplicado = FmtMoneda(vb::CStr(t.TotalAplicado.toVariant()), 2, false).replace(u',', u'.');
    QStringList lista;
    lista << formula("Prm_ImporteCpte = ", f(t.TotalComprobantes)) << formula("Prm_ImporteAplicado = ", aplicado)
          << formula("Prm_ImporteSaldo = ", f(t.TotalSaldos))
          << formula("Prm_ImporteEnLetras = ",
                     tipoTitulo(ImporteEnLetras(vb::CStr(t.TotalMediosPago.toVariant()), 0, QStringLiteral(" Pesos "))))
          << formula("Prm_ImporteMP = ", f(t.TotalMediosPago)) << formula("Prm_RetGanancias = ", f(t.TotalRetGanancias))
          << formula("Prm_RetIVA = ", f(t.TotalRetIVA + t.TotalRetOtras)) << formula("Prm_RetIBrtos = ", f(t.TotalRetIBrutos))
          << formula("Prm_RetSUSS = ", f(t.TotalRetSUSS)) << formula("Prm_DescuentosOtorgados = ", f(t.TotalDescuentos))
          << formula("Prm_Concepto = ", maker::Funciones().NormalizarTexto(t.ConceptoRecibo));
    // Everything received minus what was applied. For example, 1000 paid, 50 withheld and 900
    // applied give 150.
    const vb::Importe anticipo = t.TotalMediosPago + t.TotalDescuentos + t.TotalRetGanancias + t.TotalRetIBrutos + t.TotalRetIVA
                                 + t.TotalRetOtras + t.TotalRetSUSS - t.TotalAplicado;
    // Types starting with "CB" always get TOTAL, even at zero or below. Other types print Anticipo
    // only when it is positive, else '0'.
    if (TC.left(2).compare(QLatin1String("CB"), Qt::CaseInsensitive) == 0)
        lista << formula("TOTAL =  ", f(anticipo));
    else if (anticipo > vb::Importe())
        lista << formula("Anticipo =  ", f(anticipo));
    else
        lista << QStringLiteral("Anticipo =  '0'");
    return lista;
}

// True for payments (PGFP, OPG, PG) on the debit side and for collections CB and CBFP on the
// credit side. All other combinations answer false.
bool EfectivoNegado(const QString &TC, const QString &DebeHaber)
{
    const QString tc = TC.trimmed().toUpper();
    const QString lado = DebeHaber.trimmed().toUpper();
    return ((tc == u"PGFP" || tc == u"OPG" || tc == u"PG") && lado == u"D") || ((tc == u"CB" || tc == u"CBFP") && lado == u"H");
}

bool GeneraAuxiliarRecibo_PagoCobranza(const QString &TC, const QString &Sucursal, const QString &Numero,
                                       const QString &Letra, const QString &Cuenta, QStringList &Formulas,
                                       qint32 CopiasPorPagina, qint32 Items)
{
    using receipts::ContextoRecibo;
    ado::Connection &cnn = gDll.gCnn();
    const auto informar = [](const ado::Error &e) {
        RegistraError({e.Number, e.Description, e.Source}, ui::vbOKOnly | ui::vbCritical, receipts::kRutina);
    };
    QStringList formulas;
    bool conDatos = false;
    bool terminada = false;
    bool confirmada = true;
    ado::Error rechazo;
    {
        // Written as a voucher's print rows are: what is written is committed before a box and the
        // rest goes on after it, so no other workstation waits while the operator decides.
        TransaccionCedible transaccion(cnn);
        try {
            // The context lives inside the try, so every step can end the run by throwing.
            ContextoRecibo ctx(TC, Sucursal, Numero, Letra, Cuenta);
            ctx.Preparar();
            ctx.CargarAplicaciones();
            ctx.CargarAsientos();
            // With no applications and no entry lines, only the delete ran. The caller's Formulas
            // stays unchanged and the answer is still true.
            conDatos = ctx.HayDatos();
            if (conDatos) {
                ctx.FilasPrincipales();
                ctx.OtrosComprobantes();
                ctx.Relleno(Items);
                ctx.Copias(CopiasPorPagina);
                ctx.RetencionesDeRespaldo();
                formulas = ctx.CargarFormulas();
            }
        } catch (const receipts::RunTerminada &) {
            terminada = true;
        }
        // A refused commit is rolled back before its box.
        confirmada = terminada || transaccion.Confirmar();
        // The refusal is read before the transaction leaves scope.
        rechazo = transaccion.Rechazo();
    }
    if (terminada) {
        // Ended by the operator: the rows committed before the box go as well, so no half receipt
        // is left to print. The next call replaces whatever a refused delete leaves.
        if (!cnn.Execute(receipts::paraMotor(receipts::borrarFilasDelPuesto())))
            informar(cnn.FirstError());
        return false;
    }
    if (!confirmada) {
        informar(rechazo);
        return false;
    }
    if (conDatos) {
        // The caller's first entry is kept and the rest is replaced. For example, {"X", "Y"} with
        // 13 receipt formulas gives "X" followed by the 13. An empty list gives an empty first
        // entry.
        const QString cero = Formulas.isEmpty() ? QString() : Formulas.first();
        Formulas = QStringList{cero} + formulas;
    }
    return true;
}
