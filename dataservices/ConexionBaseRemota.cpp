#include "dataservices/ConexionBaseRemota.h"

#include "core/config/Auditoria.h"
#include "core/config/Configuracion.h"
#include "core/config/FechaServidor.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "startup/IniciarSesion.h"

#include <QCoreApplication>

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;
const QString kPuertoExcluido = QStringLiteral("3306");
const QString kPalabraCentral = QStringLiteral("ORBENTULAMOK");

// The suite's modules that leave master data pending for a point of sale they could not reach,
// by executable name, and the flags each one sets.
struct ModuloPendiente {
    QStringList programas;
    QString asignacion;
};

const QList<ModuloPendiente> &modulosPendientes()
{
    static const QList<ModuloPendiente> modulos = {
        {{"CLIENTES"}, "PEND_CLIENTES= 1, PEND_PROVEEDORES = 1"},
        {{"TABLAS", "VENDEDORES"}, "PEND_TABLAS = 1"},
        {{"ARTICULOS", "ARTICULOS2"}, "PEND_ARTICULOS = 1,PEND_PRECIOS = 1"},
        {{"FICHAS", "FICHAS2"}, "PEND_ARTICULOS = 1,PEND_PRECIOS = 1"},
    };
    return modulos;
}

// Runs one V_TA_TPV statement on the main connection; a refused one goes to the error reporter,
// whose Retry runs it again. False when the operator gave up.
bool marcar(const QString &sentencia)
{
    for (;;) {
        gDll.EjecutaConsultaSQL(sentencia, 0, nullptr);
        const ado::Errors &errores = gDll.gCnn().Errors();
        if (errores.Count() == 0)
            return true;
        const ado::Error &e = errores.Item(0);
        if (RegistraError(ErrorInfo{e.Number, e.Description, e.Source}, ui::vbRetryCancel,
                          QStringLiteral("Conexion Base Remota"))
            != ui::vbRetry)
            return false;
    }
}

bool abrirRemota(const QString &servidor, const QString &base, const QString &usuario, const QString &clave)
{
    gDllRemota.gProveedor = gDll.pSQLOLEDB();
    gDllRemota.gServidor = HostDeServidor(servidor.trimmed());
    gDllRemota.gDBName = base.trimmed();
    gDllRemota.gUsuario = usuario.trimmed();
    gDllRemota.gUserPassWord = clave.trimmed();
    QCoreApplication::processEvents();
    gDllRemota.OpenServerADODB(false, 3, QString(), true, false);
    if (!gDllRemota.gOpenFlag)
        return false;
    gDllRemota.gCnn().setDefaultDatabase(gDllRemota.gDBName);
    gDllRemota.gCnn().setCommandTimeout(360);
    return true;
}

// One set of central keys: read, blank ones replaced by their defaults, then the open.
// Server, database and login defaults are written back; the password is read as the suite
// stores it and, when blank, the installation's setting is used without writing it back.
bool abrirCentral(const QString &sufijo, bool alterno)
{
    QString servidor = CfgKQ(QStringLiteral("grServer") + sufijo);
    QString base = CfgKQ(QStringLiteral("grdbname") + sufijo);
    QString usuario = CfgKQ(QStringLiteral("gruser") + sufijo);
    QString clave = CfgKQ(QStringLiteral("grpass") + sufijo);
    const auto porDefecto = [&sufijo](QString &valor, const QString &clave, const QString &defecto) {
        if (!valor.trimmed().isEmpty())
            return;
        valor = defecto;
        GrabaCfgKQ(clave + sufijo, defecto, QString(), false, QStringLiteral("DATOS"), true);
    };
    porDefecto(servidor, QStringLiteral("grServer"), ServidorCentral(alterno));
    porDefecto(base, QStringLiteral("grdbname"), kPalabraCentral);
    porDefecto(usuario, QStringLiteral("gruser"), kPalabraCentral);
    if (clave.trimmed().isEmpty()) {
        QString motivo;
        clave = ClaveBaseCentral(&motivo);
        if (!motivo.isEmpty()) {
            ui::MsgBox(motivo, ui::vbCritical, QStringLiteral("Aviso al operador"));
            return false;
        }
    }
    gDllRemota.gCnn().setCommandTimeout(TimeOutComandos);
    return abrirRemota(servidor, base, usuario, clave);
}

} // namespace

QString SentenciaPendientes(const QString &programa, const QString &codigoLiteral)
{
    for (const ModuloPendiente &m : modulosPendientes())
        if (m.programas.contains(programa, CI))
            return QStringLiteral("UPDATE V_TA_TPV SET ") + m.asignacion + QStringLiteral(" WHERE CODIGO = ")
                   + codigoLiteral;
    return QString();
}

bool ConexionBaseRemota(const QString &Servidor, const QString &Base, const QString &Usuario, const QString &Clave,
                        const QString &CodigoTPV, const QString &Puerto)
{
    const maker::Funciones funciones;
    if (funciones.ValorSinNulo(Puerto).toString().trimmed() == kPuertoExcluido)
        return false;
    if (gDllRemota.gOpenFlag)
        gDllRemota.gCnn().Close();

    if (Servidor.isEmpty())
        return abrirCentral(QString(), false) || abrirCentral(QStringLiteral("1"), true);

    const bool abierta = abrirRemota(Servidor, Base, Usuario, Clave);
    if (CodigoTPV.isEmpty())
        return abierta;
    const QString codigo = gDll.SQLValue(funciones.AjustarAncho(CodigoTPV), QStringLiteral("'")).toString();
    // The point counts as reached only once it is marked so; a refused mark the operator gives
    // up on is no connection to work with.
    if (abierta)
        return marcar(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = ") + codigo);
    if (!marcar(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = ")
                + gDll.FechaSQL(FechaServidor()) + QStringLiteral(" WHERE CODIGO = ") + codigo))
        return false;
    const QString pendientes = SentenciaPendientes(NombrePrograma(), codigo);
    if (!pendientes.isEmpty())
        marcar(pendientes);
    return false;
}
