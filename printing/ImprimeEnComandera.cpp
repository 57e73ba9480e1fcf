/*
 * Prints a voucher as a ticket on a serial ticket printer. ImprimeSiEsComandera picks the kitchen,
 * bar or plain form from the type, ImprimeEnComandera resolves and opens the configured COM port,
 * and imprimirTicket reads the voucher and its item rows and sends header, table, items, total,
 * footer and cut in that order. Every write and field read goes through Ticket and paso, so a
 * failure asks the operator to retry, skip or abandon, and abandoning stops the ticket where it
 * stands. The port lives in one static control and is closed at the end of each call that opened
 * it.
 */
#include "printing/ImprimeEnComandera.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Comandera.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/serial/MSComm.h"
#include "platform/ui/Operador.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"

namespace {

// Each description slice of a comanda line holds 27 columns.
constexpr int kAnchoDescripcion = 34 - 7;
// With LineaConPrecio this gives 24 columns of text before the price.
constexpr double kAnchoLineaConPrecio = 33;
// Error numbers reported when the port setting is not numeric and when no voucher row is current.
constexpr int kErrorTipos = 13;
constexpr int kErrorSinRegistro = 3021;
const QString kRutina = QStringLiteral("ImprimeEnComandera");

// Replaceable clock for the ticket's date and time; while it is empty, the current time is used.
std::function<QDateTime()> &reloj()
{
    static std::function<QDateTime()> r;
    return r;
}

// The serial control of the hidden sales window: created with the first ticket, kept until the
// program ends.
serial::MSComm &MSComm1()
{
    static serial::MSComm control;
    return control;
}

// ESC ! n (print mode), CR, ESC a j (justification).
QByteArray modo(char n, char j)
{
    return QByteArray("\x1b!", 2) + n + '\r' + QByteArray("\x1b" "a", 2) + j;
}

const QByteArray LF("\n");
const QByteArray kCorte("\x1dV\x00", 3);

// Printer flags count as on only for "S" in any case.
bool activo(const QString &bandera)
{
    return bandera.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// Amounts and quantities of a column; Null and blanks are 0.
vb::Importe importeDe(const ado::Field &campo)
{
    const QVariant v = ado::valorDelLenguaje(campo);
    if (v.typeId() == qMetaTypeId<vb::Importe>())
        return v.value<vb::Importe>();
    return maker::Funciones().TextoAImporte(maker::Funciones().ValorSinNulo(v).toString());
}

QString textoDe(const ado::Field &campo)
{
    return maker::Funciones().ValorSinNulo(campo.Value()).toString();
}

// One step of the ticket: repeated while the operator answers Retry, passed over on Ignore;
// false when the operator abandons the ticket.
bool paso(const std::function<bool(ErrorInfo &)> &accion)
{
    for (;;) {
        ErrorInfo error;
        if (accion(error))
            return true;
        const int respuesta = RegistraError(error, BotonesErrorPorDefecto, kRutina);
        if (respuesta == ui::vbRetry)
            continue;
        return respuesta == ui::vbIgnore;
    }
}

// Wraps the open port and the voucher recordset so that each write is one retriable step; the
// referenced objects must outlive the ticket.
class Ticket {
public:
    Ticket(serial::MSComm &com, ado::Recordset &cpte) : m_com(com), m_cpte(cpte) {}

    bool enviar(const QByteArray &bytes)
    {
        return paso([&](ErrorInfo &e) { return escribir(bytes, e); });
    }
    // Text is sent as Windows-1252 bytes.
    bool enviar(const QString &texto) { return enviar(vb::toWindows1252(texto)); }

    // A write whose text needs columns of the voucher: a missing voucher row fails the step.
    bool enviarConCampos(const std::function<QString()> &texto, const QStringList &columnas)
    {
        // The columns are checked again on each retry, and texto() runs only after all of them
        // pass, so the lambda never reads a field without a current row.
        return paso([&](ErrorInfo &e) {
            for (const QString &c : columnas)
                if (!columna(c, e))
                    return false;
            return escribir(vb::toWindows1252(texto()), e);
        });
    }

    // No check here; every call to it is inside an enviarConCampos lambda, after the columns were
    // checked.
    ado::Field campo(const QString &nombre) const { return m_cpte.Fields().Item(nombre); }

private:
    bool escribir(const QByteArray &bytes, ErrorInfo &e)
    {
        if (m_com.Output(bytes))
            return true;
        e = {m_com.UltimoNumeroError(), m_com.UltimoError(), QStringLiteral("MSComm")};
        return false;
    }
    bool columna(const QString &nombre, ErrorInfo &e) const
    {
        // A closed recordset, no current row or an unknown column fails with error 3021.
        if (m_cpte.State() == ado::adStateOpen && !m_cpte.Bof() && !m_cpte.Eof()
            && m_cpte.Fields().Item(nombre).isValid())
            return true;
        e = {kErrorSinRegistro, QStringLiteral("No hay registro actual del comprobante."), QStringLiteral("ADODB.Field")};
        return false;
    }

    serial::MSComm &m_com;
    ado::Recordset &m_cpte;
};

// The item lines of the detail rows, in their order; false when the ticket was abandoned.
bool lineasDeItems(Ticket &t, ado::Recordset &items, bool cocina, bool barra)
{
    const bool comanda = cocina || barra;
    const bool dosLineas = activo(ComanderaActual.DetalleEnDosLineas);
    // A closed item set prints no item lines but lets the ticket go on.
    if (items.State() != ado::adStateOpen)
        return true;
    for (; !items.Eof(); items.MoveNext()) {
        const ado::Fields &c = items.Fields();
        const QString descripcion = textoDe(c[QStringLiteral("Descripcion")]);
        const vb::Importe precio = importeDe(c[QStringLiteral("Importe")]);
        vb::Importe cantidad = importeDe(c[QStringLiteral("Cantidad")]);
        const QString talle = textoDe(c[QStringLiteral("talledefault")]);
        // A Null prepared or invoiced quantity is nothing done yet: the whole quantity is pending.
        // Weighable rows keep their own quantity.
        if (cocina) {
            // Kitchen tickets print only what is still to prepare: quantity 3 with 1 prepared
            // prints 2. A zero pending quantity, or a talledefault without "C", skips the row.
            cantidad = importeDe(c[QStringLiteral("Cantidad")]) - importeDe(c[QStringLiteral("Cantidadpreparada")]);
            if (cantidad == vb::Importe() || !talle.contains(u'C', Qt::CaseInsensitive))
                continue;
        }
        if (barra) {
            // Bar tickets do the same with the quantity still to invoice and a talledefault
            // containing "B".
            cantidad = importeDe(c[QStringLiteral("Cantidad")]) - importeDe(c[QStringLiteral("CANTIDADAFACTURAR")]);
            if (cantidad == vb::Importe() || !talle.contains(u'B', Qt::CaseInsensitive))
                continue;
        }
        // The line amount is the price times the printed quantity, rounded to two decimals: 1.25 ×
        // 3 gives 3.75.
        const vb::Importe importe = (precio * cantidad).redondeado(2);
        const QString textoCantidad = vb::Format(cantidad.toDouble(), QStringLiteral("###0.00"));
        // In two-line mode each item first resends the mode sequence with zero arguments.
        if (dosLineas && !t.enviar(modo(0x00, 0)))
            return false;
        if (comanda) {
            // Comanda lines carry no price: the quantity, two spaces and the first 27 description
            // characters, then up to two more 27-character slices indented six spaces. A
            // 60-character description prints slices 0–26, 27–53 and 54–59, and anything past 81
            // characters is dropped.
            if (!t.enviar(textoCantidad + QStringLiteral("  ") + descripcion.left(kAnchoDescripcion) + u'\n'))
                return false;
            for (int desde = kAnchoDescripcion; desde < descripcion.size() && desde < 3 * kAnchoDescripcion;
                 desde += kAnchoDescripcion)
                if (!t.enviar(QString(6, u' ') + descripcion.mid(desde, kAnchoDescripcion) + u'\n'))
                    return false;
            continue;
        }
        // Sales lines show "[quantity X $ price]". Two-line mode puts it alone above the
        // description and amount; otherwise it prefixes the description and shares its 24 columns.
        const QString corchete = u'[' + textoCantidad + QStringLiteral(" X $ ")
                                 + vb::Format(precio.toVariant(), QStringLiteral("#####0.00")) + u']';
        if (dosLineas) {
            if (!t.enviar(corchete + u'\n')
                || !t.enviar(LineaConPrecio(descripcion, importe, kAnchoLineaConPrecio) + u'\n'))
                return false;
        } else if (!t.enviar(LineaConPrecio(corchete + u' ' + descripcion, importe, kAnchoLineaConPrecio) + u'\n')) {
            return false;
        }
    }
    return true;
}

// The ticket on the open port; false when the operator abandoned it (not cut).
bool imprimirTicket(serial::MSComm &com, const QString &TC, const QString &IdComprobante, bool cocina, bool barra)
{
    const maker::Funciones f;
    const bool comanda = cocina || barra;
    // Both values are quoted by SQLValue, and the same condition selects the voucher and its
    // items.
    const QString condicion = QStringLiteral("TC = ") + gDll.SQLValue(TC, QStringLiteral("'")).toString()
                              + QStringLiteral(" AND IDCOMPROBANTE = ")
                              + gDll.SQLValue(IdComprobante, QStringLiteral("'")).toString();
    ado::Recordset cpte;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK) WHERE ") + condicion, cpte, nullptr,
                        ado::adOpenForwardOnly, ado::adLockReadOnly);
    ado::Recordset items;
    // Items come in ID order, joined to the article table for talledefault.
    gDll.AbrirRecordset(
        QStringLiteral("SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,V_MV_CpteInsumos.CANTIDAD,"
                       "V_MV_CpteInsumos.Cantidadpreparada,V_MV_CpteInsumos.CANTIDADAFACTURAR, "
                       "V_MV_CpteInsumos.IMPORTE_S_IVA, V_MV_CpteInsumos.IMPORTE, v_ma_articulos.Pesable, "
                       "v_ma_articulos.talledefault FROM V_MV_CPTEINSUMOS LEFT OUTER JOIN dbo.V_MA_ARTICULOS ON "
                       "dbo.V_MV_CpteInsumos.IDARTICULO = dbo.V_MA_ARTICULOS.IDARTICULO WHERE ")
            + condicion + QStringLiteral(" ORDER BY V_MV_CpteInsumos.ID"),
        items, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);

    Ticket t(com, cpte);
    const ConfigComandera &cfg = ComanderaActual;
    if (activo(cfg.ImprimeEncabezado)) {
        QString encabezado = f.LimpiarCampoFijo(cfg.TextoEncabezado).trimmed();
        // An empty configured header falls back to the NOMBRE setting, and an empty address below
        // is built from CALLE, NUMERO and LOCALIDAD.
        if (encabezado.isEmpty())
            encabezado = Cfg(QStringLiteral("NOMBRE"));
        if (!t.enviar(modo(0x20, 1)) || !t.enviar(encabezado + u'\n'))
            return false;
    }
    if (activo(cfg.ImprimeDireccion)) {
        QString direccion = f.LimpiarCampoFijo(cfg.TextoDireccion).trimmed();
        if (direccion.isEmpty())
            direccion = Cfg(QStringLiteral("CALLE")) + u' ' + Cfg(QStringLiteral("NUMERO")) + QStringLiteral(" - ")
                        + Cfg(QStringLiteral("LOCALIDAD"));
        if (!t.enviar(modo(0x00, 1)) || !t.enviar(direccion + u'\n'))
            return false;
    }
    // The date prints as dd/MM/yy and the time as HH:mm, after a line feed.
    const QDateTime ahora = reloj() ? reloj()() : QDateTime::currentDateTime();
    if (!t.enviar(modo(0x00, 2)) || !t.enviar(LF)
        || !t.enviar(ahora.toString(QStringLiteral("dd/MM/yy")) + u' ' + ahora.toString(QStringLiteral("HH:mm")) + u'\n'))
        return false;
    // Always printed: the table from the transporte field and the waiter's name, looked up by
    // IdVendedor in V_TA_VENDEDORES and cut to 15 characters.
    const bool mesa = t.enviarConCampos(
        [&] {
            const QString vendedor = textoDe(t.campo(QStringLiteral("IdVendedor")));
            const QString mozo = gDll.DatosTabla(QStringLiteral("V_TA_VENDEDORES"), vendedor.trimmed(),
                                                 QStringLiteral("NOMBRE"), QStringLiteral("IdVendedor"), 8, QString(),
                                                 true)
                                     .toString();
            return QStringLiteral("MESA:") + textoDe(t.campo(QStringLiteral("transporte"))).trimmed()
                   + QStringLiteral("  Mozo:") + f.CortarTexto(mozo, 15).trimmed() + u'\n';
        },
        {QStringLiteral("transporte"), QStringLiteral("IdVendedor")});
    if (!mesa)
        return false;
    if (activo(cfg.ImprimeComprobante)
        && (!t.enviar(modo(0x00, 2)) || !t.enviar(TC + u' ' + IdComprobante + u'\n')))
        return false;
    // The client name is followed by two blank lines.
    if (activo(cfg.ImprimeCliente)
        && (!t.enviar(modo(0x00, 0))
            || !t.enviarConCampos([&] { return textoDe(t.campo(QStringLiteral("nombre"))).trimmed() + u'\n'; },
                         {QStringLiteral("nombre")})
            || !t.enviar(LF) || !t.enviar(LF)))
        return false;
    if (!lineasDeItems(t, items, cocina, barra))
        return false;
    if (!t.enviar(LF) || !t.enviar(LF) || !t.enviar(modo(0x20, 2)))
        return false;
    // Comanda tickets print a blank line where sales tickets print the voucher total padded to 9.
    const bool total = comanda ? t.enviar(LF)
                               : t.enviarConCampos(
                                     [&] {
                                         return QStringLiteral("TOTAL $")
                                                + f.Rellenar(vb::Format(importeDe(t.campo(QStringLiteral("Importe"))).toVariant(),
                                                                        QStringLiteral("#######0.00")),
                                                             9)
                                                + u'\n';
                                     },
                                     {QStringLiteral("Importe")});
    if (!total || !t.enviar(LF))
        return false;
    if (cocina && !t.enviar(QStringLiteral("** COCINA **\n")))
        return false;
    if (barra && !t.enviar(QStringLiteral("** BARRA **\n")))
        return false;
    if (!t.enviar(LF) || !t.enviar(LF))
        return false;
    // The footer is left off kitchen and bar tickets.
    if (activo(cfg.ImprimePie) && !comanda
        && (!t.enviar(modo(0x00, 1)) || !t.enviar(f.LimpiarCampoFijo(cfg.TextoPie).trimmed() + u'\n')))
        return false;
    // Three line feeds precede the cut; an abandoned ticket returns earlier and is never cut.
    return t.enviar(LF) && t.enviar(LF) && t.enviar(LF) && t.enviar(kCorte);
}

} // namespace

QString LineaConPrecio(const QString &texto, const vb::Importe &importe, double ancho)
{
    const maker::Funciones f;
    // vb::CInt turns ancho − 9 into the text width, so 33 gives 24 columns, followed by "$ " and
    // the amount padded to 7.
    const int largo = vb::CInt(ancho - 9);
    return f.CortarTexto(texto.left(largo), largo) + QStringLiteral("$ ")
           + f.Rellenar(vb::Format(importe.toVariant(), QStringLiteral("###0.00")), 7);
}

void setRelojComandera(std::function<QDateTime()> r)
{
    // An empty function restores the current time.
    reloj() = std::move(r);
}

void ImprimeEnComandera(const QString &TC, const QString &IdComprobante, const QString &Destino, bool Cocina,
                        bool Barra)
{
    const maker::Funciones f;
    serial::MSComm &com = MSComm1();
    // The printer name is the destination with "Comandera :" removed, then trimmed.
    const QString impresora = f.ReemplazarTexto(Destino, QStringLiteral("Comandera :"), QString()).trimmed();
    if (!ExisteComandera(impresora)) {
        ui::MsgBox(QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a "
                                  "intentarlo!!!"),
                   ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso al operador!!! - 7"));
        // The shared port is closed before leaving.
        com.setPortOpen(false);
        return;
    }
    const QString puertoGuardado = ComanderaActual.Puerto;
    int puerto = com.CommPort();
    // Two retriable steps: the stored port text without "COM" must be a number ("COM3" gives 3),
    // then the control must accept it. Abandoning either step closes the port and returns.
    const bool seguir = paso([&](ErrorInfo &e) {
        bool ok = false;
        const QString numero = f.ReemplazarTexto(f.LimpiarCampoFijo(puertoGuardado), QStringLiteral("COM"), QString());
        puerto = vb::CInt(numero.trimmed(), &ok);
        if (!ok || numero.trimmed().isEmpty()) {
            e = {kErrorTipos, QStringLiteral("No coinciden los tipos"), kRutina};
            return false;
        }
        return true;
    }) && paso([&](ErrorInfo &e) {
        if (com.setCommPort(puerto))
            return true;
        e = {com.UltimoNumeroError(), com.UltimoError(), QStringLiteral("MSComm")};
        return false;
    });
    if (!seguir) {
        com.setPortOpen(false);
        return;
    }
    // A port that will not open is reported, with NUL characters of the stored name shown as
    // spaces, and nothing is printed.
    if (!com.setPortOpen(true)) {
        QString mostrado = puertoGuardado;
        mostrado.replace(QChar(0), u' ');
        ui::MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + mostrado
                       + QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
                   ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso al operador!!"));
        return;
    }
    // The ticket's outcome is not passed on; the port closes either way.
    imprimirTicket(com, TC, IdComprobante, Cocina, Barra);
    com.setPortOpen(false);
}

bool ImprimeSiEsComandera(const QString &TC, const QString &IdComprobante, const QString &Destino)
{
    // Returns false only when the destination does not name a comandera; every other case prints
    // and returns true.
    if (!Destino.contains(QLatin1String("Comandera"), Qt::CaseInsensitive))
        return false;
    const QString tipo = TC.trimmed().toUpper();
    if (!tipo.startsWith(QLatin1String("PE"))) {
        ImprimeEnComandera(TC, IdComprobante, Destino, false, false);
        return true;
    }
    // Every PE variant prints as PE: PECO as a kitchen ticket, PEBA and PEBR as bar tickets, and
    // PE or PEC as neither.
    ImprimeEnComandera(QStringLiteral("PE"), IdComprobante, Destino, tipo == QLatin1String("PECO"),
                       tipo == QLatin1String("PEBA") || tipo == QLatin1String("PEBR"));
    return true;
}
