// The database object: members, opening a connection, the administrator check, SQL literals,
// field-type tests and the object's error reporter.
#include "core/db/DB_Dll.h"

#include "core/db/LiteralSQL.h"

#include "core/db/ModuloCompartido.h"
#include "core/db/TextoSQL.h"
#include "core/db/frmAcceso.h"
#include "core/util/Archivos.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/DialogoComun.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"
#include "sql/Schema.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

using namespace textosql;

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;
DB_Dll::DB_Dll(DB_Dll &&) noexcept = default;
DB_Dll &DB_Dll::operator=(DB_Dll &&) noexcept = default;

maker::DialogoComun &DB_Dll::CmdDlg()
{
    if (!mCmdDlg)
        mCmdDlg = std::make_unique<maker::DialogoComun>();
    return *mCmdDlg;
}

ado::Connection &DB_Dll::gCnn()
{
    if (!mCnn)
        mCnn = std::make_unique<ado::Connection>();
    return *mCnn;
}

ado::Recordset &DB_Dll::glrcs()
{
    if (!mLrcs)
        mLrcs = std::make_unique<ado::Recordset>();
    return *mLrcs;
}

DB_Dll::Motor DB_Dll::motor() const
{
    if (mCnn && mCnn->State() == ado::adStateOpen) {
        switch (mCnn->engine()) {
        case ado::Engine::Sqlite: return Motor::SQLite;
        case ado::Engine::Oracle: return Motor::Oracle;
        case ado::Engine::Access: return Motor::Access;
        default: return Motor::SqlServer;
        }
    }
    if (contiene(gConnString, QStringLiteral("sqlite:")))
        return Motor::SQLite;
    if (contiene(gConnString, QStringLiteral("ORACLE")))
        return Motor::Oracle;
    if (contiene(gConnString, QStringLiteral("Jet")))
        return Motor::Access;
    return Motor::SqlServer;
}

// ---- Opening a connection ----

QString DB_Dll::construirCadenaServidor() const
{
    // Each value is quoted when it needs it: a name typed in a window or on the command line
    // cannot add keys to the connection text.
    const auto v = ado::connectionValue;
    if (contiene(gServidor, QStringLiteral("#")))
        return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + v(gDBName) + QStringLiteral(";User Id=")
            + v(gUsuario) + QStringLiteral(";Password=") + v(gUserPassWord) + u';';
    // No value can carry a "Connect Timeout=" of its own any more, so the default always goes in.
    return QStringLiteral("PROVIDER=") + pSQLOLEDB() + u';' + QStringLiteral("Server=") + v(gServidor) + u';'
        + QStringLiteral("Database =") + v(gDBName) + u';' + QStringLiteral("UId=") + v(gUsuario) + u';'
        + QStringLiteral("Pwd=") + v(gUserPassWord) + u';' + QStringLiteral("Connect Timeout=5;") + gExtended;
}

bool DB_Dll::pedirParametros()
{
    const DatosAcceso leido = pedirDatosAcceso({gDBName, gServidor, UsuarioActual, ClaveActual, 0, false});
    if (!leido.aceptar) {
        gOpenFlag = false;
        return false;
    }
    gOpenFlag = true;
    gDBName = leido.dbName;
    gServidor = leido.servidor;
    // The window's user and password are the application's; the database login is its own
    // setting, by default the database name.
    gUsuario = LoginBaseDatos(gDBName);
    QString errorClave;
    gUserPassWord = ClaveBaseDatos(gDBName, &errorClave);
    if (!errorClave.isEmpty()) {
        // A stored password that cannot be opened is said as such, not as the server's bad login.
        ui::MsgBox(errorClave, ui::vbCritical, QStringLiteral("Atencion!"));
        gOpenFlag = false;
        return false;
    }
    if (leido.plataforma > 0) {
        gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        if (!gServidor.contains(u'#'))
            gServidor = u'#' + gServidor;
    } else {
        gProveedor = gDll.pSQLOLEDB();
    }
    return true;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, qint32 lCursor, const QString &ConnString,
                             bool ValidaAdmin, bool MuestraError)
{
    gOpenFlag = true;
    if (gProveedor.isEmpty())
        gProveedor = QStringLiteral("SQLOLEDB");
    gConnString = ConnString.trimmed().isEmpty() ? construirCadenaServidor() : ConnString;
    if (PideParametrosSQL) {
        if (!pedirParametros())
            return;
        gConnString = construirCadenaServidor();
    }

    ado::Connection &cnn = gCnn();
    bool cerradaPor3705 = false;
    enum { Abrir, Administrador, Fin } paso = Abrir;
    while (paso != Fin) {
        bool ok = true;
        ado::Error error;
        if (paso == Abrir) {
            cnn.setConnectionTimeout(3);
            cnn.setCursorLocation(lCursor);
            ok = cnn.Open(gConnString, QString(), QString());
            if (!ok)
                error = cnn.LastError();
        } else {
            if (!ValidaAdmin) {
                gEsAdmin = true;
            } else {
                ok = verificarAdministrador(MuestraError);
                if (!ok)
                    error = cnn.LastError();
            }
        }
        if (ok) {
            paso = paso == Abrir ? Administrador : Fin;
            continue;
        }

        // "Already open" is the object's own error, never the server's: the first time the
        // connection is closed and the step runs again, interactive or not.
        if (error.Number == ado::adErrObjectOpen && !cerradaPor3705) {
            cerradaPor3705 = true;
            cnn.Close();
            continue;
        }
        if (!MuestraError) {
            gOpenFlag = false;
            return;
        }
        if (!cnn.Errors().isEmpty()) {
            const ado::Error &e = cnn.Errors().Item(0);
            const DB_Dll &nombrado = NombraPropiosEnError ? *this : gDll;
            const QString crlf = QStringLiteral("\r\n");
            const QString texto = QStringLiteral(" Estado de Sql: ") + e.SQLState + u'\r'
                + QStringLiteral("Numero de Error: ") + QString::number(e.Number) + u'\r'
                + QStringLiteral("Descripcion: ") + e.Description + u'\r' + QStringLiteral("Codigo Nativo: ")
                + QString::number(e.NativeError) + u'\r' + crlf + QStringLiteral("Nombre de Proceso: ")
                + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + u'\r' + crlf + crlf
                + QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + crlf
                + QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de "
                                 "la instancia, por ejemplo : ")
                + nombrado.gServidor + QStringLiteral("\\BRIVOLA") + crlf
                + QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") + nombrado.gUsuario
                + QStringLiteral(" existe") + crlf + crlf + crlf + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
            if (ui::MsgBox(texto, ui::vbYesNo | ui::vbCritical, QStringLiteral(" Error de Conexion a Base de Datos"))
                != ui::vbYes) {
                gOpenFlag = false;
                return;
            }
            cnn.Errors().Clear();
            if (!pedirParametros())
                return;
            gConnString = construirCadenaServidor();
            continue;
        }
        // No entry in the error list: the operator sees the description and the open counts as
        // failed, so that nobody goes on with a connection that is not there.
        ui::MsgBox(error.Description, ui::vbOKOnly, QString());
        gOpenFlag = false;
        return;
    }
    // A company file made by an earlier version is read through this version's views.
    sqlschema::actualizarBaseEmpresa(cnn);
}

bool DB_Dll::verificarAdministrador(bool MuestraError)
{
    if (gDBName.trimmed().isEmpty())
        return true;
    if (!gCnn().setDefaultDatabase(gDBName))
        return false;
    if (!gDll.ExisteTablaDB(QStringLiteral("TA_USUARIOS")))
        return true;
    if (!MuestraError) {
        gEsAdmin = true;
        return true;
    }
    const QVariant valor = DatosTabla(QStringLiteral("ta_usuarios"), UsuarioActual, QStringLiteral("Administrador"),
                                      QStringLiteral("nombre"), 8, QString(), true, false);
    gEsAdmin = vb::Val(valor.toString()) == 1.0;
    return true;
}

void DB_Dll::OpenLocalADODB(const QString &ConnString, const QString &CadenaID, const QString &CadenaPWD)
{
    QString claveBase; // the database password, once the file asks for one
    bool claveYaPedida = false;
    for (;;) {
        if (gDBName.trimmed().isEmpty()) {
            maker::DialogoComun &dialogo = CmdDlg();
            dialogo.Titulo = QStringLiteral("Buscar Base de Datos");
            dialogo.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
            dialogo.MostrarAbrir();
            if (dialogo.Cancelado)
                return;
            gDBName = dialogo.NombreArchivo;
        }
        QString cadena = ConnString;
        if (cadena.isEmpty())
            cadena = QStringLiteral("PROVIDER=") + gProveedor + u';' + QStringLiteral("Data Source =") + gDBName + u';'
                + CadenaID + u'=' + gUsuario + u';' + CadenaPWD + u'=' + gUserPassWord + u';' + claveBase
                + gExtended;
        ado::Connection &cnn = gCnn();
        gConnString = cadena;
        if (cnn.Open(cadena, QString(), QString()))
            return;

        const ado::Error error = cnn.LastError();
        const QString estado = cnn.Errors().isEmpty() ? QString() : cnn.Errors().Item(0).SQLState;
        if (!cnn.Errors().isEmpty()
            && (estado == QLatin1String("3024") || estado == QLatin1String("3051") || estado == QLatin1String("3044"))) {
            gDBName.clear(); // pick the file again
            continue;
        }
        if (!cnn.Errors().isEmpty() && estado == QLatin1String("3031") && !claveYaPedida) {
            // The password is asked for once and goes into the connection text; a wrong one ends
            // the open instead of asking for ever.
            claveYaPedida = true;
            QString clave;
            if (gIgnoraPassWord.toBool())
                clave = gUserPassWord;
            else
                clave = ui::InputBox(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
            claveBase = QStringLiteral("Jet OLEDB:Database Password=") + clave + u';';
            continue;
        }
        ui::MsgBox(QString::number(error.Number) + QStringLiteral("  ") + error.Description,
                   ui::vbCritical | ui::vbOKOnly);
        return;
    }
}

// ---- SQL literals and field-type tests ----

namespace {

ado::Engine motorDeLiterales(bool sqlite, bool oracle, bool access)
{
    if (sqlite)
        return ado::Engine::Sqlite;
    if (oracle)
        return ado::Engine::Oracle;
    return access ? ado::Engine::Access : ado::Engine::SqlServer;
}

} // namespace

QString DB_Dll::FechaSQL(const QDate &fecha) const
{
    const Motor m = motor();
    return LiteralFecha(fecha, motorDeLiterales(m == Motor::SQLite, m == Motor::Oracle, m == Motor::Access));
}

QString DB_Dll::FechaSQL(const QDateTime &momento) const
{
    const Motor m = motor();
    return LiteralFecha(momento, motorDeLiterales(m == Motor::SQLite, m == Motor::Oracle, m == Motor::Access));
}

namespace {

bool enCodigos(const QVariant &Qtype, std::initializer_list<int> codigos)
{
    bool ok = false;
    const int codigo = codigoTipo(Qtype, &ok);
    return ok && std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

} // namespace

QVariant DB_Dll::SQLValue(const QVariant &Valor, const QString &Tipo) const
{
    const Motor m = motor();
    return LiteralSQL(Valor, Tipo, motorDeLiterales(m == Motor::SQLite, m == Motor::Oracle, m == Motor::Access));
}

QVariant DB_Dll::SQLValue2(const QVariant &Valor, const QString &Tipo) const
{
    return SQLValue(Valor, Tipo);
}

bool DB_Dll::adodate(const QVariant &Qtype) const
{
    return enCodigos(Qtype, {7, 64, 133, 134, 135, 137});
}

bool DB_Dll::ADOText(const QVariant &Qtype) const
{
    return enCodigos(Qtype, {8, 129, 130, 200, 201, 202, 203});
}

bool DB_Dll::ADONumeric(const QVariant &Qtype) const
{
    return enCodigos(Qtype, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131});
}

bool DB_Dll::ADOCurrency(const QVariant &Qtype) const
{
    return enCodigos(Qtype, {6});
}

bool DB_Dll::ADOBoolean(const QVariant &Qtype) const
{
    return enCodigos(Qtype, {11});
}

QString DB_Dll::ADOComilla(const QVariant &Qtype) const
{
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

// ---- Error reporting ----

int DB_Dll::TratamientoErrores(const ErrorInfo &CodErr, int Botones, const QString &Rutina)
{
    const QString archivo = gLogErr.isEmpty() ? ConBarraFinal(vb::appPath()) + QStringLiteral("KQERR.LOG") : gLogErr;
    return InformarError(CodErr, Botones, Rutina, QStringLiteral(" Aviso al operador!!! - 5 "), archivo);
}

// The general-functions object's error dialog, through which the recordset opener and the
// connection check report an error that is not a lost connection.
DB_Dll::Decision DB_Dll::dialogoError(const ErrorInfo &err, const QString &rutina)
{
    switch (maker::Funciones().MostrarError(err.Number, err.Description, rutina)) {
    case maker::Funciones::kReintentar: return Decision::Repetir;
    case maker::Funciones::kIgnorar: return Decision::Seguir;
    default: return Decision::Terminar;
    }
}

// ---- Statements of the name helpers and the empty operations ----

void DB_Dll::QConsulta(const QString &, const QString &, const QString &, const QString &, const QString &,
                       const QString &)
{
}

void DB_Dll::QGridConsulta(const QString &, const QString &, const QString &, const QString &, const QString &)
{
}
