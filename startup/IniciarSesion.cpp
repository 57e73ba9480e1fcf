/*
 * Runs the start-up sequence. IniciarSesion builds a Ruta over the caller's connection string and
 * calls recorrer. recorrer shows the progress cartel, gathers the command-line text into the
 * shared globals, opens the main and statistics connections, prepares the database and lookup
 * driver, resolves a stored password and checks the user. When the connection window names another
 * database or server, it loops back and connects again. An ErrorDeInicio or any std::exception
 * reaches terminarConError, which closes the cartel, logs and shows the error and ends the
 * program; several steps also end the program directly through ui::terminarPrograma.
 */
#include "startup/IniciarSesion.h"

#include "core/config/Auditoria.h"
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/db/frmAcceso.h"
#include "core/util/RegistraError.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/ArchivoIni.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"
#include "startup/AccesoUsuario.h"
#include "startup/ArchivoConfiguracion.h"
#include "startup/CargarConfiguracion.h"
#include "startup/Dll_Display.h"
#include "startup/LineaComando.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace {

// Given to the main connection as its isolation level; 256 is ADO's read-uncommitted level.
constexpr qint32 kLecturaNoComprometida = 256;
constexpr qint16 kTimeOutPorDefecto = 45;
const QString kCrLf = QStringLiteral("\r\n");

// An error of the road that is not the runtime's invalid argument: the program ends on it.
struct ErrorDeInicio {
    // Thrown only inside the road and caught in IniciarSesion; a std::exception is caught
    // separately and reported as error 51.
    ErrorInfo error;
};

bool igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The error is written to the error log and shown before the program ends: never a silent exit.
[[noreturn]] void terminarConError(ErrorInfo error)
{
    gCartel().CartelCerrar();
    // An error without a source is attributed to the program's name.
    if (error.Source.isEmpty())
        error.Source = NombrePrograma();
    RegistraError(error, ui::vbOKOnly | ui::vbCritical, QStringLiteral("IniciarSesion"));
    ui::terminarPrograma(1);
}

class Ruta {
public:
    // m_cadena refers to the caller's string: oracle() may write the built string into it, and it
    // is passed to OpenServerADODB on every pass.
    Ruta(bool usarIni, const QString &parametros, QString &cadena, qint32 cursor)
        : m_usarIni(usarIni), m_parametros(parametros), m_cadena(cadena), m_cursor(cursor),
          m_carpeta(maker::Funciones().RutaConBarra(vb::appPath()))
    {
    }

    void recorrer()
    {
        bool cancelado = false;
        gCartel().CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
        gCartel().CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"), NombrePrograma(),
                                QStringLiteral("Espere por favor"));
        if (QCoreApplication *app = QCoreApplication::instance())
            app->setProperty("HelpFile", m_carpeta + QStringLiteral("htmlhelp/raruviduriz.chm"));
        // 16777215 is 0xFFFFFF, white, for the focused background; 0 is black for its text.
        ColorFondoFoco = 16777215;
        ColorLetraFoco = 0;

        // Parametros wins when given. Otherwise the program's arguments after its own path are
        // joined. The settings-file connection is used only when that text is blank and UsarIni is
        // set.
        QString texto = m_parametros.isEmpty() ? LineaComandoPrograma(QCoreApplication::arguments().mid(1)) : m_parametros;
        if (texto.trimmed().isEmpty() && m_usarIni)
            texto = LineaComandoDesdeArchivoIni();
        IdentidadEquipo = CalcularIdentidadEquipo();
        // IdentidadEquipo must be computed first because it is the lookup name for FlatToolbars,
        // which defaults to 1.
        FlatToolbars = vb::Val(maker::ArchivoIni().LeerValor(QString::fromLatin1(kArchivoIniInicio), IdentidadEquipo,
                                                             QStringLiteral("FlatToolbars"), QStringLiteral("1")));

        // With the database object already open, the command line is not parsed and the first pass
        // skips connecting, going straight to preparing the base and checking the user.
        bool conectar = !gDll.gOpenFlag;
        if (conectar) {
            leerLineaComando(texto);
            oracle();
        }
        // iniciarSesion returning false means the window named another database or server, now
        // held in m_base and m_servidor, so the next pass reconnects with them. The loop is
        // otherwise left only through program termination.
        for (;;) {
            if (conectar) {
                abrirConexion();
                LeerTimeOutEstadisticas();
                // Set after LeerTimeOutEstadisticas, which is what fills TimeOutComandos.
                gDll.gCnn().setCommandTimeout(TimeOutComandos);
                gDll.gCnn().setIsolationLevel(kLecturaNoComprometida);
            }
            // Without a database name, no report string is built, the lookup driver is not set up
            // and no configuration is loaded.
            if (!gDll.gDBName.isEmpty())
                prepararBase();
            claveGuardada();
            if (iniciarSesion())
                break;
            conectar = true;
        }
        // Reached only with a signed-in user: the access-log row is written and the cartel closed.
        RegistrarIngreso(QString());
        gCartel().CartelCerrar();
    }

private:
    void leerLineaComando(const QString &texto)
    {
        // The shared globals are copied in first because LeerLineaComando keeps the incoming value
        // of a key it cannot read, and copied back afterwards; the connection fields start empty.
        LineaComando v;
        v.parametroAdicional = ParametroAdicional;
        v.parametroMenu = ParametroMenu;
        v.usuarioActual = UsuarioActual;
        v.claveActual = ClaveActual;
        v.cajaActual = CajaActual;
        LeerLineaComando(texto, v);
        ParametroAdicional = v.parametroAdicional;
        ParametroMenu = v.parametroMenu;
        UsuarioActual = v.usuarioActual;
        ClaveActual = v.claveActual;
        CajaActual = v.cajaActual;
        m_servidor = v.servidor;
        m_base = v.baseDatos;
        m_usuario = v.usuario;
        m_password = v.password;
        // A value without its closing ";" is the runtime's invalid argument: the road closes
        // the cartel and goes on.
        if (!v.sinCierre.isEmpty())
            gCartel().CartelCerrar();
    }

    void oracle()
    {
        // Only a server text starting with "#" once trimmed is handled. Every "#" is removed, not
        // just the first, e.g. " #srv1" becomes " srv1".
        if (!m_servidor.trimmed().startsWith(u'#'))
            return;
        m_servidor.remove(u'#');
        // A string supplied by the caller wins; the provider string is built only when it is
        // empty.
        if (m_cadena.isEmpty()) {
            const auto v = ado::connectionValue;
            m_cadena = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + v(m_base) + QStringLiteral(";User Id=")
                + v(m_usuario) + QStringLiteral(";Password=") + v(m_password) + u';';
        }
    }

    void abrirConexion()
    {
        // A company database's login is its own (a setting, by default the database name).
        gDll.gDBName = m_base;
        // The login and password come from lookups on the database name, not from the command-line
        // user and password, which only feed the string built in oracle().
        gDll.gUsuario = LoginBaseDatos(m_base);
        gDll.gUserPassWord = ClaveBaseDatos(m_base);
        gDll.gServidor = HostDeServidor(m_servidor);
        // The connection window is requested when the server or the command-line user is blank. A
        // failed open ends the program with code 1 without writing the error log.
        const bool pedir = m_servidor.trimmed().isEmpty() || m_usuario.trimmed().isEmpty();
        gDll.OpenServerADODB(pedir, m_cursor, m_cadena, true, true);
        if (!gDll.gOpenFlag)
            ui::terminarPrograma(1);
        // The administrator flag waits for the user's check.
        EsAdministrador = false;
        gDll.gEsAdmin = false;
    }

    void prepararBase()
    {
        const auto v = ado::connectionValue;
        // For the report engine only: never opened here, never logged.
        CadenaConexionReportes = QStringLiteral("DSN=") + v(gDll.gDBName) + QStringLiteral("; UID=") + v(gDll.gUsuario)
            + QStringLiteral("; PWD=") + v(gDll.gUserPassWord);
        gReporte.setCarpetaReportes(m_carpeta);
        gDll.gCnn().setDefaultDatabase(gDll.gDBName);
        Lib_ClsCons3 &consulta = gConsulta();
        consulta.gConnString = gDll.gConnString;
        consulta.gUsarMascarasConsultas = true;
        // The file is looked up in the application folder ignoring case. When it is not there and
        // GeneraMascarasConsultas fails, error 75 ends the program through terminarConError.
        consulta.gRutaMascaraConsultas = vb::findFileNoCase(vb::appPath(), QStringLiteral("consultas.kqx"));
        if (!QFileInfo(consulta.gRutaMascaraConsultas).isFile() && !GeneraMascarasConsultas())
            throw ErrorDeInicio{{75,
                                 QStringLiteral("No se pudo escribir el archivo de consultas ")
                                     + consulta.gRutaMascaraConsultas,
                                 NombrePrograma()}};
        // Runs last, once the lookup driver has its connection string and mask file.
        CargarConfiguracion(m_carpeta);
    }

    // "* *" stands for the password stored for the user.
    void claveGuardada()
    {
        // Only the "* *" marker triggers the lookup. The user's row is read by name and its
        // PassWord field decoded into ClaveActual. Without an open recordset or a row, ClaveActual
        // stays "* *" and the check that follows fails.
        if (ClaveActual != QLatin1String("* *"))
            return;
        const QString sentencia = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ")
            + gDll.SQLValue(UsuarioActual, QStringLiteral("'")).toString();
        ado::Recordset rs;
        gDll.AbrirRecordset(sentencia, rs);
        if (rs.State() != ado::adStateOpen)
            return;
        if (!rs.Bof() && !rs.Eof()) {
            const maker::Funciones f;
            ClaveActual = f.DecodificarTexto(f.ValorSinNulo(rs.Fields().Item(QStringLiteral("PassWord")).Value()).toString());
        }
        gDll.CierraRecordset(rs);
    }

    // True when the user is signed in on this connection; false when a valid entry of the
    // window names another database or server, which the road then connects to.
    bool iniciarSesion()
    {
        // The first check is silent; only its failure brings the message and then up to three
        // attempts through the window.
        if (ValidarUsuario(UsuarioActual, ClaveActual))
            return true;
        ui::MsgBox(QStringLiteral("El usuario o clave en la base de datos es incorrecto!") + kCrLf
                       + QStringLiteral("Intentelo nuevamente"),
                   ui::vbCritical, QStringLiteral("Atencion!"));
        for (int intento = 1; intento <= 3; ++intento) {
            // Each attempt offers the current database, server, user and password; the check that
            // follows uses the globals UsuarioActual and ClaveActual, not fields of leido.
            const DatosAcceso leido = pedirDatosAcceso({gDll.gDBName, gDll.gServidor, UsuarioActual, ClaveActual, 0, false});
            // Cancelling the window ends the program with code 0.
            if (!leido.aceptar)
                ui::terminarPrograma(0);
            if (ValidarUsuario(UsuarioActual, ClaveActual)) {
                // Database and server names are compared without regard to case.
                if (igual(leido.dbName, gDll.gDBName) && igual(leido.servidor, gDll.gServidor))
                    return true;
                m_servidor = leido.servidor;
                m_base = leido.dbName;
                return false;
            }
            ui::MsgBox(QStringLiteral("Usuario o Clave incorrecta"), ui::vbInformation, QStringLiteral("Atencion"));
            QString complemento = QStringLiteral("0");
            // Each failed attempt is written to the action log before the next one.
            RegistrarAccionCpte(QString(), QString(), complemento, true, false, false,
                                QStringLiteral("Intento de inicio de sesion fallido"), QString(), false);
        }
        ui::MsgBox(QStringLiteral("Demasiados intentos para iniciar sesión!") + kCrLf
                       + QStringLiteral("Comuniquese con el administrador de sistemas"),
                   ui::vbCritical, QStringLiteral("Atencion!"));
        // After three failed attempts the program ends with code 1, so the function never reaches
        // its end.
        ui::terminarPrograma(1);
    }

    const bool m_usarIni;
    const QString m_parametros;
    QString &m_cadena;
    const qint32 m_cursor;
    const QString m_carpeta;
    QString m_servidor;
    QString m_base;
    QString m_usuario;
    QString m_password;
};

} // namespace

void IniciarSesion(bool UsarIni, const QString &Parametros, QString &CadenaConexion, qint32 UbicacionCursor)
{
    // Only ErrorDeInicio and std::exception are caught; other exception types pass on to the
    // caller.
    try {
        Ruta(UsarIni, Parametros, CadenaConexion, UbicacionCursor).recorrer();
    } catch (const ErrorDeInicio &e) {
        terminarConError(e.error);
    } catch (const std::exception &e) {
        terminarConError({51, QString::fromLocal8Bit(e.what()), NombrePrograma()});
    }
}

QString HostDeServidor(const QString &TextoServidor)
{
    // e.g. "sqlite:/data/db" is returned unchanged.
    if (TextoServidor.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return TextoServidor;
    // e.g. "inst/host1:1433" gives "host1:1433" after the first "/" and then "host1"; "host1"
    // alone is returned as it is.
    const qsizetype barra = TextoServidor.indexOf(u'/');
    QString host = barra >= 0 ? TextoServidor.mid(barra + 1) : TextoServidor;
    const qsizetype puerto = host.indexOf(u':');
    if (puerto >= 0)
        host.truncate(puerto);
    return host;
}

void LeerTimeOutEstadisticas()
{
    // The default is set first, so every early return below leaves 45 seconds.
    TimeOutComandos = kTimeOutPorDefecto;
    DB_Dll &e = gDllEstadisticas;
    // A statistics connection left open by an earlier pass is closed, then reopened against the
    // current main server.
    if (e.gOpenFlag && e.gCnn().State() == ado::adStateOpen)
        e.gCnn().Close();
    e.gProveedor = gDll.pSQLOLEDB();
    e.gServidor = gDll.gServidor;
    e.gDBName = BaseEstadisticas();
    e.gUsuario = LoginEstadisticas();
    e.gUserPassWord = ClaveEstadisticas();
    e.OpenServerADODB(false, 3, QString(), true, false);
    if (!e.gOpenFlag)
        return;
    e.gCnn().setDefaultDatabase(e.gDBName);
    bool ok = false;
    const qint16 leido = vb::CInt(vb::Val(CfgKQ(QStringLiteral("TimeOut"))), &ok);
    // When the conversion reports failure, TimeOutComandos stays 45 and nothing is stored.
    if (!ok)
        return;
    // A value read as 0 is replaced by storing 45, so the next start reads 45.
    if (leido != 0) {
        TimeOutComandos = leido;
        return;
    }
    GrabaCfgKQ(QStringLiteral("TimeOut"), kTimeOutPorDefecto, QString(), false, QStringLiteral("BaseDeDatos"), true);
}
