// The frame of the print-row generation: selection of the vouchers, the workstation's earlier
// rows, the values every section shares and the order of the sections.
#include "printing/ContextoFilas.h"
#include "printing/FilasComprobante.h"
#include "printing/SeccionQR.h"

#include "core/config/Configuracion.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "core/db/TransaccionCedible.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kRutina = QStringLiteral("GeneraAuxiliarComprobantes");

// A setting counts as on only when its trimmed value is "SI" in any case.
bool activo(const QString &clave)
{
    return Cfg(clave).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

bool esTipo(const QString &tc, const QStringList &tipos)
{
    return maker::Funciones().EstaEnLista(tc, tipos);
}

const QStringList kTiposFactura = {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")};
const QStringList kTiposProforma = {QStringLiteral("FP"), QStringLiteral("NCFP")};

// "IZ" (left) or "CE" (centred) when the setting prints the logo, else "NO".
QString posicionDe(const QString &claveLogo)
{
    if (!activo(claveLogo))
        return QStringLiteral("NO");
    return activo(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA")) ? QStringLiteral("IZ") : QStringLiteral("CE");
}

QString posicionLogo(const QString &tc, const QString &listaId, bool listaValida)
{
    const QString tipo = tc.trimmed();
    if (esTipo(tipo, kTiposFactura))
        return posicionDe(QStringLiteral("PrintLogo_FC_NC_ND"));
    if (esTipo(tipo, kTiposProforma))
        return posicionDe(QStringLiteral("PrintLogo_Proforma"));
    if (tipo.compare(QLatin1String("todo"), Qt::CaseInsensitive) == 0) {
        if (!listaValida || listaId.isEmpty())
            return QStringLiteral("NO");
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("select * from v_mv_cpte WHERE ID IN(") + listaId + u')', rs, nullptr, 0, 1, -1, true);
        if (rs.State() != ado::adStateOpen || rs.Bof())
            return QStringLiteral("NO");
        const QString primero = maker::Funciones().ValorSinNulo(rs.Fields()["TC"].Value()).toString().trimmed();
        gDll.CierraRecordset(rs);
        if (esTipo(primero, kTiposFactura))
            return posicionDe(QStringLiteral("PrintLogo_FC_NC_ND"));
        if (esTipo(primero, kTiposProforma))
            return posicionDe(QStringLiteral("PrintLogo_Proforma"));
        return QStringLiteral("NO");
    }
    // Any other type, known or not, follows PrintLogo_Otros.
    return posicionDe(QStringLiteral("PrintLogo_Otros"));
}

// A complement as the whole number it denotes.
QString numeroComplemento(const QString &texto)
{
    // The qint64 cast drops any fraction of the parsed value, so the complement always goes out as
    // an integer literal.
    return QString::number(qint64(vb::Val(texto.trimmed())));
}

QString textoCampo(ado::Recordset &rs, const char *campo)
{
    return maker::Funciones().ValorSinNulo(rs.Fields()[campo].Value()).toString();
}

// Fills the per-voucher fields of the shared context from the current row of c.Comprobante. It
// runs once per row, so each voucher overwrites the previous voucher's values.
void valoresDelComprobante(ContextoFilas &c)
{
    ado::Recordset &rs = *c.Comprobante;
    const QString id = textoCampo(rs, "IDCOMPROBANTE").trimmed();

    // Cleared first so a voucher outside FC, NC and ND never keeps the previous voucher's CAE.
    c.CAE.clear();
    if (esTipo(c.TC, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND")}))
        c.CAE = gDll.DatosTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), id, QStringLiteral("CAE"),
                                QStringLiteral("IDCOMPROBANTE"), 8,
                                QStringLiteral(" TC=") + LiteralTexto(c.TC) + QStringLiteral(" AND IDCOMPROBANTE=")
                                    + LiteralTexto(id),
                                true)
                    .toString();
    static const QList<int> kCodigosFCE = {201, 202, 203, 206, 207, 208, 211, 212, 213};
    // The AFIP code is parsed as a number and looked up in the fixed list; a blank or non-numeric
    // code does not set EsFCE.
    c.EsFCE = kCodigosFCE.contains(int(vb::Val(textoCampo(rs, "CODCPTEAFIP").trimmed())));
    c.Moneda = textoCampo(rs, "MONEDA");
    // A blank currency is taken as "1".
    if (c.Moneda.trimmed().isEmpty())
        c.Moneda = QStringLiteral("1");
    CalculaImporteEnLetras(c);
    // IDCOMPROBANTE is read as 4 branch characters, 8 number characters and a letter:
    // "000100001234A" gives "0001", "00001234" and "A". Shorter ids yield shorter or empty parts.
    c.Sucursal = id.mid(0, 4);
    c.Numero = id.mid(4, 8);
    c.Letra = id.mid(12, 1);
    c.IdComplemento = numeroComplemento(textoCampo(rs, "IDCOMPLEMENTO"));
    // The complement here is the normalized integer, so the condition does not depend on the
    // field's text form.
    c.CondicionCpte = QStringLiteral(" WHERE TC = ") + LiteralTexto(c.TC) + QStringLiteral(" AND IDCOMPROBANTE = ")
        + LiteralTexto(c.idComprobante().trimmed()) + QStringLiteral(" AND IDCOMPLEMENTO = ") + c.IdComplemento;
}

// A non-empty IdTarea prints only the task-related part: FilaEncabezado, FilasInsumos,
// FilaPieDePagina and ActualizaEncabezado are skipped, while QR, tasks, other concepts, amount in
// words and payment run for every voucher.
void secciones(ContextoFilas &c)
{
    const bool todoElComprobante = c.IdTarea.isEmpty();
    if (todoElComprobante)
        FilaEncabezado(c);
    SeccionQRComprobante({c.TC, c.Sucursal, c.Numero, c.Letra, c.CAE, c.EsFCE, c.Moneda, c.PosicionLogo},
                         *c.Comprobante);
    FilasTareas(c);
    if (todoElComprobante)
        FilasInsumos(c);
    // Pending order rows are added only to RM vouchers, and only when RETAIL is on.
    if (c.TC.compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0 && activo(QStringLiteral("RETAIL")))
        FilasPendientesPedido(c);
    FilasOtrosConceptos(c);
    if (todoElComprobante)
        FilaPieDePagina(c);
    // ActualizaImporteEnLetras and ActualizaEncabezado run after all the row sections of the
    // voucher above.
    ActualizaImporteEnLetras(c);
    if (todoElComprobante)
        ActualizaEncabezado(c);
    FormaDePagoUnidad(c);
}

} // namespace

bool TieneComilla(const QString &texto)
{
    return texto.contains(u'\'');
}

// Keeps the first four characters: "TKFC" stays, "LNCCX" would become "LNCC", and shorter types
// pass unchanged.
QString AjustaTipoComprobante(const QString &tc)
{
    return tc.left(4);
}

// The print key "computer|user" that tags this workstation's AUX_MV_CPTE rows.
QString ClaveEstacionImpresion()
{
    const maker::Sistema sistema;
    return sistema.NombreEquipo() + u'|' + sistema.NombreUsuario();
}

QString TextoCampo(ado::Recordset &rs, const char *campo)
{
    const ado::Field &f = rs.Fields()[campo];
    const QVariant &valor = f.Value();
    const int tipo = f.Type();
    // The engine gives exact numbers as plain text ("2.5000"); the default conversion writes them
    // in the regional form, without trailing fraction zeros ("2,5").
    vb::Decimal numero;
    if (valor.typeId() == QMetaType::QString && (tipo == ado::adCurrency || tipo == ado::adNumeric || tipo == ado::adDecimal)
        && vb::Decimal::parse(valor.toString().trimmed(), &numero)) {
        QString texto = numero.toString();
        texto.replace(u'.', vb::regional().decimal);
        return texto;
    }
    // Any other field type, or text that does not parse as a decimal, takes the default
    // conversion.
    return vb::CStr(valor);
}

QString TextoImporte(ado::Recordset &rs, const char *campo)
{
    const QVariant valor = rs.Fields()[campo].Value();
    // A Null amount gives an empty text, not "0".
    if (valor.isNull())
        return QString();
    QString texto = vb::Importe::fromVariant(valor).toString();
    texto.replace(u'.', vb::regional().decimal);
    return texto;
}

// Only the connection's first error is recorded, under this routine's name; the caller learns of
// the failure only through the false return.
bool EjecutaSentenciaFilas(const QString &sentencia)
{
    gDll.EjecutaConsultaSQL(sentencia);
    const ado::Errors &errores = gDll.gCnn().Errors();
    if (errores.Count() == 0)
        return true;
    AnotaError({errores.Item(0).Number, errores.Item(0).Description, errores.Item(0).Source}, kRutina);
    return false;
}

bool InsertaFilaCampos()
{
    QString sentencia = QStringLiteral("INSERT INTO AUX_MV_CPTE ");
    // The column values come from the shared CamposSQL.
    ArmaValoresSQL(sentencia, CamposSQL, true);
    return EjecutaSentenciaFilas(sentencia);
}

// Each comma-separated part must be an optional minus and 1 to 18 digits, which keeps toLongLong
// within range. " 12, 007,-3" becomes "12,7,-3". An empty input, an empty part ("1,,2") or "1.5"
// fails with an empty result.
QString ListaIdNormalizada(const QString &lista, bool *ok)
{
    static const QRegularExpression entero(QStringLiteral(R"(^-?\d{1,18}$)"));
    QStringList ids;
    for (const QString &parte : lista.split(u',')) {
        const QString id = parte.trimmed();
        if (!entero.match(id).hasMatch()) {
            *ok = false;
            return QString();
        }
        ids << QString::number(id.toLongLong());
    }
    *ok = true;
    return ids.join(u',');
}

// Accepts only comma-separated single-quoted literals, with a doubled quote standing for one
// quote; each value is re-quoted through LiteralTexto. "'A1', 'O''B'" yields the values A1 and
// O'B. Empty input, an unclosed quote, text between a literal and its comma, or a trailing comma
// fails with an empty result.
QString ListaIdComprobanteNormalizada(const QString &lista, bool *ok)
{
    *ok = false;
    QStringList valores;
    qsizetype i = 0;
    const qsizetype n = lista.size();
    auto saltarBlancos = [&] {
        while (i < n && lista.at(i).isSpace())
            ++i;
    };
    for (;;) {
        saltarBlancos();
        if (i >= n || lista.at(i) != u'\'')
            return QString();
        ++i;
        QString valor;
        bool cerrado = false;
        while (i < n) {
            if (lista.at(i) == u'\'') {
                if (i + 1 < n && lista.at(i + 1) == u'\'') {
                    valor += u'\'';
                    i += 2;
                    continue;
                }
                ++i;
                cerrado = true;
                break;
            }
            valor += lista.at(i++);
        }
        if (!cerrado)
            return QString();
        valores << LiteralTexto(valor);
        saltarBlancos();
        if (i >= n)
            break;
        if (lista.at(i) != u',')
            return QString();
        ++i;
    }
    *ok = true;
    return valores.join(u',');
}

QString CondicionSeleccionComprobantes(const QString &TC, const QString &SucursalDesde, const QString &NumeroDesde,
                                       const QString &LetraDesde, const QString &ComplementoDesde,
                                       const QString &SucursalHasta, const QString &NumeroHasta,
                                       const QString &LetraHasta, const QString &ComplementoHasta,
                                       const QString &ListaId, const QString &ListaIdComprobante, bool *valida)
{
    bool ok = true;
    QString condicion;
    // Chooses one of three selections: the quoted id list wins over the numeric id list, which
    // wins over the range.
    if (!ListaIdComprobante.isEmpty()) {
        const QString lista = ListaIdComprobanteNormalizada(ListaIdComprobante, &ok);
        condicion = QStringLiteral(" WHERE TC = ") + LiteralTexto(TC) + QStringLiteral(" AND IdComprobante IN ( ") + lista
            + u')';
    } else if (!ListaId.trimmed().isEmpty()) {
        const QString lista = ListaIdNormalizada(ListaId, &ok);
        if (TC.compare(QLatin1String("Todo"), Qt::CaseInsensitive) == 0)
            condicion = QStringLiteral(" WHERE ID IN(") + lista + u')';
        else
            condicion = QStringLiteral(" WHERE TC = ") + LiteralTexto(TC) + QStringLiteral(" AND ID IN(") + lista + u')';
    } else {
        const QString desde = (SucursalDesde + NumeroDesde + LetraDesde).trimmed();
        const QString hasta = (SucursalHasta + NumeroHasta + LetraHasta).trimmed();
        QString tope;
        // With only the From end given, the upper bound repeats it, so the selection is that
        // single id and complement. With a To end, the range runs from From to To.
        if (!desde.isEmpty() && hasta.isEmpty())
            tope = QStringLiteral(" AND (IDCOMPROBANTE <= ") + LiteralTexto(desde) + QStringLiteral(" AND IDCOMPLEMENTO <= ")
                + numeroComplemento(ComplementoDesde) + QStringLiteral(") ");
        else if (!hasta.isEmpty())
            tope = QStringLiteral(" AND IDCOMPROBANTE <= ") + LiteralTexto(hasta) + QStringLiteral(" AND IDCOMPLEMENTO <= ")
                + numeroComplemento(ComplementoHasta);
        condicion = QStringLiteral(" WHERE TC = ") + LiteralTexto(TC) + QStringLiteral(" AND (IDCOMPROBANTE >= ")
            + LiteralTexto(desde) + QStringLiteral(" AND IDCOMPLEMENTO >= ") + numeroComplemento(ComplementoDesde)
            + QStringLiteral(") ") + tope;
    }
    // An invalid list still yields a condition text with an empty IN list;
    // GeneraAuxiliarComprobantes checks valida before opening it.
    if (valida)
        *valida = ok;
    return condicion;
}

bool GeneraAuxiliarComprobantes(QString &TC, const QString &SucursalDesde, const QString &NumeroDesde,
                                const QString &LetraDesde, const QString &ComplementoDesde, qint16 LineasTitulo,
                                const QString &SucursalHasta, const QString &NumeroHasta,
                                const QString &LetraHasta, const QString &ComplementoHasta,
                                const QString &ListaId, const QString &ListaIdComprobante,
                                const QString &IdTarea, bool MantenerFilas)
{
    // The rows are this workstation's scratch rows: the whole call is one transaction, so the
    // disk is synced once and not after every row. A rejected statement undoes only itself, so
    // the transaction is committed at the end whatever failed on the way; the rows written stand
    // whatever the operator answers, so no other workstation is kept waiting while a box is up.
    // A caller that already holds a transaction keeps it. A refused commit loses the call's rows:
    // that one failure is told, so the caller does not print from rows that are not there.
    TransaccionCedible transaccion(gDll.gCnn());

    ContextoFilas c;
    c.IdTarea = IdTarea;
    c.LineasTitulo = LineasTitulo;
    c.Clave = ClaveEstacionImpresion();
    c.EntregadoMostrador = activo(QStringLiteral("entregado_mostrador"));
    c.NoMostrarImportesEnOT = activo(QStringLiteral("NoMostrarImportesEnOT"));

    bool listaValida = true;
    // The id list is normalized once for the logo lookup; an invalid list leaves it empty and
    // listaValida false.
    const QString listaId = ListaId.trimmed().isEmpty() ? QString() : ListaIdNormalizada(ListaId, &listaValida);
    c.PosicionLogo = posicionLogo(TC, listaId, listaValida);

    TC = AjustaTipoComprobante(TC);
    bool valida = true;
    const QString condicion = CondicionSeleccionComprobantes(TC, SucursalDesde, NumeroDesde, LetraDesde,
                                                             ComplementoDesde, SucursalHasta, NumeroHasta,
                                                             LetraHasta, ComplementoHasta, ListaId,
                                                             ListaIdComprobante, &valida);
    // "todo" takes the type of the listed id; several ids find no single row and leave it empty.
    if (ListaIdComprobante.isEmpty() && !listaId.isEmpty() && TC.compare(QLatin1String("Todo"), Qt::CaseInsensitive) == 0)
        TC = AjustaTipoComprobante(gDll.DatosTabla(QStringLiteral("v_mv_cpte"), listaId, QStringLiteral("tc"),
                                                   QStringLiteral("id"), 8, QString(), true)
                                       .toString()
                                       .trimmed());
    c.TC = TC;

    ado::Recordset comprobantes;
    // An invalid list opens nothing and logs error 13. The closed recordset then skips the loop
    // below, but the earlier rows are still deleted.
    if (valida)
        gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE ") + condicion, comprobantes, nullptr, 0, 1, -1, true);
    else
        AnotaError({13, QStringLiteral("La lista de comprobantes a imprimir no es válida: ") + ListaId
                            + ListaIdComprobante, kRutina},
                   kRutina);

    // Without MantenerFilas, the workstation's earlier rows are removed before any new row is
    // written.
    if (!MantenerFilas)
        EjecutaSentenciaFilas(QStringLiteral("DELETE Aux_MV_Cpte where USUARIO = ") + LiteralTexto(c.Clave.trimmed())
                              + u' ');

    // A selection that could not open ends the call: there is no voucher to go on with.
    if (comprobantes.State() == ado::adStateOpen) {
        // The sections read the current voucher through this pointer, which points at a recordset
        // that exists only inside this call.
        c.Comprobante = &comprobantes;
        while (!comprobantes.Eof()) {
            valoresDelComprobante(c);
            secciones(c);
            // A failed move ends the loop as if the end had been reached.
            if (!comprobantes.MoveNext())
                break;
        }
        gDll.CierraRecordset(comprobantes);
    }
    // Cleared so the next call starts with no leftover column values.
    CamposSQL.clear();
    if (transaccion.Confirmar())
        return true;
    const ado::Error &rechazo = transaccion.Rechazo();
    RegistraError({rechazo.Number, rechazo.Description, rechazo.Source}, ui::vbOKOnly | ui::vbCritical, kRutina);
    return false;
}
