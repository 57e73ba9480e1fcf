#include "core/db/ModuloCompartido.h"

#include "platform/maker/Credenciales.h"
#include "platform/maker/Profile.h"
#include "platform/vb/AppPath.h"

// The objects are never destroyed: the program ends without closing its connections.
DB_Dll &gDll = *new DB_Dll;
DB_Dll &gDllConsultas = *new DB_Dll;
DB_Dll &gDllRemota = *new DB_Dll;
DB_Dll &gDllEstadisticas = *new DB_Dll;

QString UsuarioActual;
QString ClaveActual;
QString IdentidadEquipo;
bool EsAdministrador = false;
QString CajaActual = QStringLiteral("1");
QString ParametroAdicional;
QString CadenaConexionReportes;
qint16 TimeOutComandos = 0;
QString TablaConfiguracion;
bool SSConfidencialidad = false;
bool StockEnConsultas = false;
QString CantidadDecimales;
bool UtilizarFechaDia = false;
QString TextoTituloClientes;
QString TextoTituloProveedores;
bool ExigeClaveConsultaLike = false;
qint16 EstiloActual = 0;

namespace {

QString archivoConfiguracion()
{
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
    if (error)
        error->clear();
    const QString sellada = maker::getProfileString(archivoConfiguracion(), QStringLiteral("BaseDeDatos"), clave);
    if (sellada.isEmpty())
        return porDefecto;
    QString motivo;
    const QString descifrada = maker::descifrarCredencial(sellada, &motivo);
    if (!motivo.isEmpty() && error)
        *error = QStringLiteral("No se pudo leer la clave de la base de datos ") + base
                 + QStringLiteral(" del archivo de ajustes: ") + motivo;
    return descifrada;
}

} // namespace

QString ClaveBaseDatos(const QString &dbName, QString *error)
{
    return claveSellada(QStringLiteral("ClaveBase"), dbName, dbName, error);
}

QString ClaveBaseCentral(QString *error)
{
    return claveSellada(QStringLiteral("ClaveCentral"), QStringLiteral("ORBENTULAMOK"), QStringLiteral("central"), error);
}

QString ServidorCentral(bool alterno)
{
    return maker::getProfileString(archivoConfiguracion(), QStringLiteral("BaseDeDatos"),
                                   alterno ? QStringLiteral("ServidorCentralAlterno") : QStringLiteral("ServidorCentral"),
                                   alterno ? QStringLiteral("CENTRAL2") : QStringLiteral("CENTRAL"));
}

void reiniciarModuloCompartido()
{
    gDll = DB_Dll();
    gDllConsultas = DB_Dll();
    gDllRemota = DB_Dll();
    gDllEstadisticas = DB_Dll();
    UsuarioActual.clear();
    ClaveActual.clear();
    IdentidadEquipo.clear();
    EsAdministrador = false;
    CajaActual = QStringLiteral("1");
    ParametroAdicional.clear();
    CadenaConexionReportes.clear();
    TimeOutComandos = 0;
    TablaConfiguracion.clear();
    SSConfidencialidad = false;
    StockEnConsultas = false;
    CantidadDecimales.clear();
    UtilizarFechaDia = false;
    TextoTituloClientes.clear();
    TextoTituloProveedores.clear();
    ExigeClaveConsultaLike = false;
    EstiloActual = 0;
}
