/*
 * Defines the program-wide connections, the report object and the settings values declared in the
 * header, and reads database credentials and server names from the settings file. The four DB_Dll
 * objects and the report live on the heap behind references, so their addresses never change.
 * reiniciarModuloCompartido assigns fresh contents into those same objects and resets every value.
 * The credential functions read section BaseDeDatos of the settings file at each call, and sealed
 * passwords go through maker::descifrarCredencial.
 */
#include "core/db/ModuloCompartido.h"

#include "platform/maker/Credenciales.h"
#include "platform/maker/Profile.h"
#include "platform/vb/AppPath.h"

#include <memory>

// The objects are never destroyed: the program ends without closing its connections.
DB_Dll &gDll = *new DB_Dll;
DB_Dll &gDllConsultas = *new DB_Dll;
DB_Dll &gDllRemota = *new DB_Dll;
DB_Dll &gDllEstadisticas = *new DB_Dll;

namespace {

maker::Reporte *nuevoReporte()
{
    auto *r = new maker::Reporte;
    // The connection is requested from gDll only when the lambda runs, not when the report is
    // built. Because of this, the report follows whatever gDll holds after a reset.
    r->setConexion([] { return &gDll.gCnn(); });
    return r;
}

} // namespace

// This is defined after gDll in the same file, and objects in one file are initialised in order,
// so gDll already exists when the report is built.
maker::Reporte &gReporte = *nuevoReporte();

QString UsuarioActual;
QString ClaveActual;
QString IdentidadEquipo;
bool EsAdministrador = false;
QString CajaActual;
QString ParametroAdicional;
QString CadenaConexionReportes;
qint16 TimeOutComandos = 0;
QString TablaConfiguracion;
bool SSConfidencialidad = false;
bool StockEnConsultas = false;
QString CantidadDecimales;
qint32 ColorFondoFoco = 0x00FFFFFF;
qint32 ColorLetraFoco = 0x00000000;
bool UtilizarFechaDia = false;
QString TextoTituloClientes;
QString TextoTituloProveedores;
bool ExigeClaveConsultaLike = false;
qint16 EstiloActual = 0;
QString ArchivoReporteMail;
QString ParametroMenu;
double FlatToolbars = 0;
QString ArchivoTareasDoc;
QString UnidadNegocioUsuario;
QString ClasesUsuario;
QString UnidadMedidaM3;
QString UnidadMedidaBL;
QString UnidadMedidaKG;
QString MadTiras;
QString MadP2;
QString MadML;
QString MadM2;
QString MadHojas;
QString MadMLP2;
QString MadM2P2;
QString MadMLM2;
QString CuentaCentroDistribucion;
QString TopPorDefecto;
bool ConsultaLikeActiva = false;
bool UsaVariasMonedas = false;
bool UsaProforma = false;
bool UsaCentroCosto = false;
bool StockEnKilos = false;
bool RazonSocialPorUnidad = false;
bool ValidaCodigoBarra = false;
bool UsaOrdenTrabajo = false;
bool VentaModificaPrecio = false;
bool CompraModificaPrecio = false;
bool EsMaderera = false;
bool PideClaveStockNegativo = false;
bool PideClaveMarkUpBase = false;
bool PideClaveLimiteCredito = false;
bool BloqueoActivo = false;
bool LoteAutomaticoIngreso = false;
bool LoteAutomaticoIngresoOP = false;
QString PatronBalanza;
QString DecimalesBalanza;
qint16 PeriodoActual = 0;
vb::Importe DescuentoMaximo;
vb::Importe DescuentoMaximoProforma;

namespace {

QString archivoConfiguracion()
{
    // The file is looked up again at every call; no path is kept between reads.
    return vb::findFileNoCase(vb::appPath(), QStringLiteral("tz418vk.ini"));
}

} // namespace

QString LoginBaseDatos(const QString &dbName)
{
    return maker::getProfileString(archivoConfiguracion(), QStringLiteral("BaseDeDatos"), QStringLiteral("LoginBase"),
                                   dbName);
}

namespace {

// A password of the settings file, kept sealed like every stored credential; porDefecto when the
// key is missing.
QString claveSellada(const QString &clave, const QString &porDefecto, const QString &base, QString *error)
{
    // The error is cleared first, so a successful read or a missing key leaves it empty.
    if (error)
        error->clear();
    const QString sellada = maker::getProfileString(archivoConfiguracion(), QStringLiteral("BaseDeDatos"), clave);
    // When the key is missing or empty, the default is returned without any attempt to decrypt.
    if (sellada.isEmpty())
        return porDefecto;
    QString motivo;
    const QString descifrada = maker::descifrarCredencial(sellada, &motivo);
    // The error is filled only when the caller passed somewhere to put it. The decrypted text is
    // returned in either case.
    if (!motivo.isEmpty() && error)
        *error = QStringLiteral("No se pudo leer la clave de la base de datos ") + base
                 + QStringLiteral(" del archivo de ajustes: ") + motivo;
    return descifrada;
}

} // namespace

QString ClaveBaseDatos(const QString &dbName, QString *error)
{
    // The database name is both the default password and the name shown in any error message.
    return claveSellada(QStringLiteral("ClaveBase"), dbName, dbName, error);
}

QString ClaveBaseCentral(QString *error)
{
    // The third argument is used only to name the database in the error message.
    return claveSellada(QStringLiteral("ClaveCentral"), QStringLiteral("ORBENTULAMOK"), QStringLiteral("central"), error);
}

QString ServidorCentral(bool alterno)
{
    // The flag chooses both the key that is read and the default host name.
    return maker::getProfileString(archivoConfiguracion(), QStringLiteral("BaseDeDatos"),
                                   alterno ? QStringLiteral("ServidorCentralAlterno") : QStringLiteral("ServidorCentral"),
                                   alterno ? QStringLiteral("CENTRAL2") : QStringLiteral("CENTRAL"));
}

// These values match the initialisers of the definitions above. A new global has to be reset here
// too, or it will keep its value across resets.
void reiniciarModuloCompartido()
{
    // Assignment keeps the objects that the references are bound to, so references already handed
    // out stay valid.
    gDll = DB_Dll();
    gDllConsultas = DB_Dll();
    gDllRemota = DB_Dll();
    gDllEstadisticas = DB_Dll();
    // A new report with its connection getter is assigned into gReporte. The heap copy is freed by
    // the unique_ptr at the end of the statement.
    gReporte = *std::unique_ptr<maker::Reporte>(nuevoReporte());
    UsuarioActual.clear();
    ClaveActual.clear();
    IdentidadEquipo.clear();
    EsAdministrador = false;
    CajaActual.clear();
    ParametroAdicional.clear();
    CadenaConexionReportes.clear();
    TimeOutComandos = 0;
    TablaConfiguracion.clear();
    SSConfidencialidad = false;
    StockEnConsultas = false;
    CantidadDecimales.clear();
    ColorFondoFoco = 0x00FFFFFF;
    ColorLetraFoco = 0x00000000;
    UtilizarFechaDia = false;
    TextoTituloClientes.clear();
    TextoTituloProveedores.clear();
    ExigeClaveConsultaLike = false;
    EstiloActual = 0;
    ArchivoReporteMail.clear();
    ParametroMenu.clear();
    ArchivoTareasDoc.clear();
    UnidadNegocioUsuario.clear();
    ClasesUsuario.clear();
    UnidadMedidaM3.clear();
    UnidadMedidaBL.clear();
    UnidadMedidaKG.clear();
    MadTiras.clear();
    MadP2.clear();
    MadML.clear();
    MadM2.clear();
    MadHojas.clear();
    MadMLP2.clear();
    MadM2P2.clear();
    MadMLM2.clear();
    CuentaCentroDistribucion.clear();
    TopPorDefecto.clear();
    FlatToolbars = 0;
    ConsultaLikeActiva = false;
    UsaVariasMonedas = false;
    UsaProforma = false;
    UsaCentroCosto = false;
    StockEnKilos = false;
    RazonSocialPorUnidad = false;
    ValidaCodigoBarra = false;
    UsaOrdenTrabajo = false;
    VentaModificaPrecio = false;
    CompraModificaPrecio = false;
    EsMaderera = false;
    PideClaveStockNegativo = false;
    PideClaveMarkUpBase = false;
    PideClaveLimiteCredito = false;
    BloqueoActivo = false;
    LoteAutomaticoIngreso = false;
    LoteAutomaticoIngresoOP = false;
    PatronBalanza.clear();
    DecimalesBalanza.clear();
    PeriodoActual = 0;
    DescuentoMaximo = vb::Importe();
    DescuentoMaximoProforma = vb::Importe();
}
