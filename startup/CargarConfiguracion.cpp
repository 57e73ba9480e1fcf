/*
 * Copies company settings, read by key through Cfg, into the shared module's globals. It then
 * refines them with the signed-in user's TA_USUARIOS row, repairs the focus colours and settles
 * the company's VAT condition. The order is fixed: UsaProforma must be loaded before the user's
 * row can switch it off, and UnidadNegocioUsuario must be settled before condicionIva asks for
 * that unit's company data. The small readers differ in how they treat blanks and spaces, and that
 * difference decides each flag's default.
 */
#include "startup/CargarConfiguracion.h"

#include "core/config/Auditoria.h"
#include "core/config/Configuracion.h"
#include "core/config/DatosEmpresa.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"

namespace {

// Programs whose decimals come from CantidadDecimalesVentas when that setting is above zero.
constexpr const char *kModulosVentas[] = {
    "VENTAS",  "VENTAS2",           "VENTASH",               "VENTASFISCAL", "VENTASTPV",
    "PUNTODEVENTA", "PEDIDOS",      "IMPRESIONDIFERIDA",     "FACTURACIONAUTOMATICA", "PRESUPUESTOS",
};

// The focus colours the load repairs to.
constexpr qint32 kAzulClaro = 16774118;  // RGB(230, 243, 255)
constexpr qint32 kCian = 16776960;       // RGB(0, 255, 255)
constexpr qint32 kCrema = 15072511;      // RGB(255, 252, 229)

QString leer(const char *clave)
{
    return Cfg(QString::fromLatin1(clave));
}

bool esSi(const QString &t)
{
    return t.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// Only an exact "SI", in any case, reads as yes. Surrounding spaces or an empty value read as no.
bool si(const char *clave)
{
    return esSi(leer(clave));
}

// Like si, but " si " also counts as yes.
bool siRecortado(const char *clave)
{
    return esSi(leer(clave).trimmed());
}

// False for an empty text or "NO"; every other text is a yes.
bool noPorDefecto(const char *clave)
{
    const QString t = leer(clave);
    return !(t.trimmed().isEmpty() || t.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0);
}

// Yes unless the trimmed text is "NO", so an empty setting reads as yes. noPorDefecto reads the
// same empty setting as no.
bool noRecortado(const char *clave)
{
    return leer(clave).trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
}

QString recortado(const char *clave)
{
    return leer(clave).trimmed();
}

// The number at the start of the text as a 16-bit whole number; a value out of range keeps
// the previous one.
void numero(const QString &texto, qint16 &destino)
{
    bool ok = false;
    // Example: "12 dias" gives 12. A number beyond the 16-bit range fails CInt and leaves destino
    // untouched.
    const qint16 n = vb::CInt(vb::Val(texto), &ok);
    if (ok)
        destino = n;
}

qint32 color(const QString &texto)
{
    // The text is read as an amount and rounded to whole units, and its ten-thousandths are
    // divided back into units. For example, "16774118" yields 16774118.
    const vb::Importe i = maker::Funciones().TextoAImporte(texto).redondeado(0);
    return qint32(i.diezMilesimas() / 10000);
}

void leerFilaUsuario()
{
    const maker::Funciones f;
    const QString sentencia = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ")
        + gDll.SQLValue(UsuarioActual, QStringLiteral("'")).toString();
    ado::Recordset rs;
    // Nothing is read when the query does not open, so the user's fields keep their earlier
    // values.
    gDll.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != ado::adStateOpen)
        return;
    if (!rs.Bof() && !rs.Eof()) {
        UnidadNegocioUsuario = f.ValorSinNulo(rs.Fields().Item(QStringLiteral("UNegocio")).Value()).toString();
        // The user's column can only switch proforma use off.
        if (UsaProforma)
            UsaProforma = rs.Fields().Item(QStringLiteral("verproforma")).Value().toBool();
        // The user's class list is trimmed and then has its commas removed.
        ClasesUsuario = f.QuitarCaracteres(
            f.ValorSinNulo(rs.Fields().Item(QStringLiteral("clasepusa")).Value()).toString().trimmed(), QStringLiteral(","));
    }
    gDll.CierraRecordset(rs);
}

void repararColoresFoco()
{
    ColorFondoFoco = color(leer("CFondo"));
    ColorLetraFoco = color(leer("CLetra"));
    // Equal colours would make focused text unreadable, so both are reset and saved back to the
    // store under group DATOS. For example, CFondo and CLetra both "0" become kAzulClaro and 0.
    if (ColorFondoFoco == ColorLetraFoco) {
        GrabaDfg(QStringLiteral("CFondo"), kAzulClaro, QString(), false, QStringLiteral("DATOS"), true, false);
        ColorFondoFoco = kAzulClaro;
        GrabaDfg(QStringLiteral("CLetra"), 0, QString(), false, QStringLiteral("DATOS"), true, false);
        ColorLetraFoco = 0;
    }
    // Cyan and zero backgrounds are replaced only in memory. Unlike the equal case, they are not
    // written back.
    if (ColorFondoFoco == kCian)
        ColorFondoFoco = kAzulClaro;
    if (ColorFondoFoco == 0)
        ColorFondoFoco = kCrema;
}

void condicionIva()
{
    numero(leer("CONDIVAEMPRESA"), CondicionIvaEmpresa);
    QString razon, cuit, inicio, brutos, condicion, puntoVenta, domicilio;
    DatosEmpresa(UnidadNegocioUsuario, razon, cuit, inicio, brutos, condicion, puntoVenta, domicilio);
    bool ok = false;
    const qint16 n = vb::CInt(CondicionIvaTexto, &ok);
    // A non-blank whole number in CondicionIvaTexto overrides the configured condition. For
    // example, CONDIVAEMPRESA "3" with a blank text keeps 3, and a result of 0 becomes 1 below.
    if (ok && !CondicionIvaTexto.trimmed().isEmpty())
        CondicionIvaEmpresa = n;
    if (CondicionIvaEmpresa == 0)
        CondicionIvaEmpresa = 1;
}

} // namespace

bool EsModuloDeVentas(const QString &programa)
{
    for (const char *nombre : kModulosVentas)
        if (programa.compare(QString::fromLatin1(nombre), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void CargarConfiguracion(const QString &carpeta)
{
    // The random numbers of the sending window's temporary file names come from Qt's global
    // generator, which the system seeds: nothing to seed here.
    TablaConfiguracion = QStringLiteral("ta_configuracion");
    StockEnConsultas = esSi(maker::Funciones().ValorSinNulo(leer("MostrarStockenConsultas")).toString());
    TextoTituloClientes = recortado("TituloClientes");
    TextoTituloProveedores = recortado("TituloProveedores");
    // The name is appended directly, which relies on carpeta ending in a separator.
    ArchivoTareasDoc = carpeta + QStringLiteral("KQDOCTareas.kqx");
    ExigeClaveConsultaLike = si("EXIGECLAVECONSULTALIKEARTICULOS");
    ConsultaLikeActiva = si("UsaConsultaLike");
    CantidadDecimales = leer("CantidadDecimales");
    SSConfidencialidad = si("SS_CONFIDENCIALIDAD");

    // Val reads the leading number, so a sales module keeps the general decimals when its own
    // setting is blank, zero or not numeric.
    if (EsModuloDeVentas(NombrePrograma()) && vb::Val(leer("CantidadDecimalesVentas")) > 0)
        CantidadDecimales = leer("CantidadDecimalesVentas");

    UsaVariasMonedas = si("UsaMultilesMonedas");
    UsaProforma = si("UsaFacturaProforma");
    UsaCentroCosto = si("USACCOSTO");
    StockEnKilos = si("USA_STK_STOCK_UDKG");

    leerFilaUsuario();
    // A user without a business unit gets the padded unit "   1".
    if (UnidadNegocioUsuario.isEmpty())
        UnidadNegocioUsuario = QStringLiteral("   1");

    UnidadMedidaM3 = recortado("UNIDADDEMEDIDA_M3");
    UnidadMedidaBL = recortado("UNIDADDEMEDIDA_BL");
    UnidadMedidaKG = recortado("UNIDADDEMEDIDA_KG");
    numero(leer("PERIODO"), PeriodoActual);
    RazonSocialPorUnidad = siRecortado("RazonSocialPorUneg");
    ValidaCodigoBarra = siRecortado("VALIDACODIGOBARRA");

    repararColoresFoco();

    // Example: with both settings blank, UsaOrdenTrabajo is true through noRecortado, while
    // EsMaderera is false through noPorDefecto.
    UsaOrdenTrabajo = noRecortado("ModuloOrdenDeTrabajo");
    VentaModificaPrecio = noPorDefecto("V_ModificaCPrecio");
    CompraModificaPrecio = noPorDefecto("C_ModificaCPrecio");
    EsMaderera = noPorDefecto("MADERERA");
    MadTiras = recortado("MAD_TIRAS");
    MadP2 = recortado("MAD_P2");
    MadML = recortado("MAD_ML");
    MadM2 = recortado("MAD_M2");
    MadHojas = recortado("MAD_HOJAS");
    MadMLP2 = recortado("MAD_ML_P2");
    MadM2P2 = recortado("MAD_M2_P2");
    MadMLM2 = recortado("MAD_ML_M2");
    CuentaCentroDistribucion = recortado("CuentaCtroDist");
    DescuentoMaximo = maker::Funciones().TextoAImporte(recortado("MaxDto"));
    DescuentoMaximoProforma = maker::Funciones().TextoAImporte(recortado("MaxDtoProforma"));
    PideClaveStockNegativo = noPorDefecto("PideClave_StockNeg");
    PideClaveMarkUpBase = noPorDefecto("PideClave_MarkUpBase");
    PideClaveLimiteCredito = noPorDefecto("PideClave_LimiteCredito");
    BloqueoActivo = si("SS_BloqueoActivo");
    UtilizarFechaDia = si("UTILIZARFECHADIA");
    LoteAutomaticoIngreso = si("AsignacionAutomaticaDeLoteING");
    LoteAutomaticoIngresoOP = si("AsignacionAutomaticaDeLoteINGOP");

    condicionIva();

    TopPorDefecto = leer("Top_Default");
    // A blank row limit becomes "1000".
    if (TopPorDefecto.trimmed().isEmpty())
        TopPorDefecto = QStringLiteral("1000");
}
