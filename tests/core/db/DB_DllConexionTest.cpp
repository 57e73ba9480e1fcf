// Opening the connection: connection texts, the connection window, the connection-error dialog
// and the administrator check, against the embedded engine.
#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "platform/maker/Credenciales.h"
#include "core/db/frmAcceso.h"
#include "platform/ado/Connection.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/EmpresaPrueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each test starts from a reset shared module and points the application-folder variable at its
// own test company, so any settings file a test writes is read from there.
class Conexion : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        qputenv("VALDRIX_APPDIR", empresa.folder().toLocal8Bit());
    }
    void TearDown() override
    {
        // Sets the simulated outage back to 0 before the reset, so a later test does not start
        // with a refused connection.
        ado::Connection::simularServidorCaido(0);
        reiniciarModuloCompartido();
        qunsetenv("VALDRIX_APPDIR");
    }

    // Fills the connection window as an operator would and presses one of its buttons.
    ui::OperadorGuion::Guion rellenar(const QString &db, const QString &servidor, const QString &usuario,
                                      int plataforma = 0, bool conectar = true)
    {
        // Runs when the window appears. It first records the prefilled values for the tests that
        // check them, then types the new ones with a fixed password; plataforma is the
        // CboPlataformaDB index, and the Oracle test passes 1.
        return [=, this](QWidget *w) {
            auto *v = qobject_cast<frmAccesoBase *>(w);
            ASSERT_NE(v, nullptr);
            vistoDb = v->TxtDbName->text();
            vistoServidor = v->TxtServidor->text();
            vistoUsuario = v->TxtUserId->text();
            v->TxtDbName->setText(db);
            v->TxtServidor->setText(servidor);
            v->TxtUserId->setText(usuario);
            v->TxtUserPassword->setText(QStringLiteral("secreta"));
            v->CboPlataformaDB->setCurrentIndex(plataforma);
            (conectar ? v->CmdConectar : v->CmdCancelar)->click();
        };
    }

    EmpresaPrueba empresa;
    QString vistoDb, vistoServidor, vistoUsuario;
};

// Uses the database name as login and password as well, the same fallback ClaveBaseDatos and
// LoginBaseDatos give when there is no settings file (see LoginConfiguradoEnElArchivoDeAjustes).
void parametros(DB_Dll &db, const QString &servidor, const QString &base)
{
    db.gServidor = servidor;
    db.gDBName = base;
    db.gUsuario = base;
    db.gUserPassWord = base;
}

} // namespace

TEST_F(Conexion, TextosDeConexion)
{
    // A server-name text builds a fixed Connect Timeout=5 and appends gExtended at the end,
    // replacing any provider set beforehand with SQLOLEDB. A # anywhere in the server name
    // switches to the Oracle text instead, which uses the database name as data source, login and
    // password and leaves gExtended out.
    const struct {
        const char *servidor;
        const char *extendido;
        const char *proveedor;
        const char *esperado;
    } casos[] = {
        {"SRV01", "", "", "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;Connect Timeout=5;"},
        {"SRV01", "App=Valdrix;", "OraOLEDB.Oracle.1",
         "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;Connect Timeout=5;App=Valdrix;"},
        // A value cannot add keys: it is quoted, and the default time-out stays.
        {"SRV01;connect timeout=20", "", "",
         "PROVIDER=SQLOLEDB;Server=\"SRV01;connect timeout=20\";Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;Connect Timeout=5;"},
        {"#ORASRV", "App=Valdrix;", "", "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=EMPRESA;Password=EMPRESA;"},
        {"ORA#SRV", "", "", "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=EMPRESA;Password=EMPRESA;"},
    };
    ui::OperadorGuion operador;
    for (const auto &c : casos) {
        DB_Dll db;
        parametros(db, QString::fromLatin1(c.servidor), QStringLiteral("EMPRESA"));
        db.gExtended = QString::fromLatin1(c.extendido);
        db.gProveedor = QString::fromLatin1(c.proveedor);
        // The simulated outage makes the open fail, so only the text it built is checked.
        ado::Connection::simularServidorCaido(1);
        // First argument false shows no window and builds the text from the g fields; the last
        // argument false keeps the failure silent, which is why no message appears over all five
        // cases.
        db.OpenServerADODB(false, 3, QString(), true, false);
        EXPECT_EQ(db.gConnString, QString::fromLatin1(c.esperado)) << c.servidor;
        EXPECT_FALSE(db.gOpenFlag);
    }
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Conexion, AccesoOpenLocalADODBConstruyeSuTexto)
{
    ui::OperadorGuion operador;
    operador.aceptarAvisos();
    DB_Dll db;
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = QStringLiteral("/datos/base.mdb");
    db.gUsuario = QStringLiteral("Admin");
    db.gUserPassWord = QStringLiteral("x");
    db.gExtended = QStringLiteral("Mode=Read;");
    ado::Connection::simularServidorCaido(1);
    // The two key names given are used verbatim for the user and password keys, and gExtended is
    // appended at the end.
    db.OpenLocalADODB(QString(), QStringLiteral("User ID"), QStringLiteral("Password"));
    EXPECT_EQ(db.gConnString, QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/datos/base.mdb;User "
                                             "ID=Admin;Password=x;Mode=Read;"));
    // This failed local open does show a message, which aceptarAvisos dismisses.
    EXPECT_EQ(operador.avisos().size(), 1);
}

TEST_F(Conexion, VentanaDeConexionAceptadaAbreConElNombreDeLaBaseComoLogin)
{
    ui::OperadorGuion operador;
    UsuarioActual = QStringLiteral("OPERADOR");
    gDll.gServidor = QStringLiteral("otro");
    gDll.gDBName = QStringLiteral("OTRA");
    // The window is checked for being prefilled from gDBName, gServidor and UsuarioActual, not
    // from what rellenar types.
    operador.alMostrar(QStringLiteral("frmAccesoBase"), rellenar(empresa.dbName(), empresa.server(), QStringLiteral("ADMIN")));

    // The connection text passed here does not survive: gConnString is rebuilt from what was
    // typed, as the startsWith check shows.
    gDll.OpenServerADODB(true, 3, QStringLiteral("texto dado"), true, true);

    EXPECT_EQ(vistoDb, QStringLiteral("OTRA"));
    EXPECT_EQ(vistoServidor, QStringLiteral("otro"));
    EXPECT_EQ(vistoUsuario, QStringLiteral("OPERADOR"));
    EXPECT_TRUE(gDll.gOpenFlag);
    EXPECT_EQ(gDll.gCnn().State(), ado::adStateOpen);
    // The database name typed becomes the connection's login and password, while the user and
    // password typed go to UsuarioActual and ClaveActual.
    EXPECT_EQ(gDll.gUsuario, empresa.dbName());
    EXPECT_EQ(gDll.gUserPassWord, empresa.dbName());
    EXPECT_EQ(gDll.gProveedor, QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(UsuarioActual, QStringLiteral("ADMIN"));
    EXPECT_EQ(ClaveActual, QStringLiteral("secreta"));
    EXPECT_TRUE(gDll.gConnString.startsWith(QStringLiteral("PROVIDER=SQLOLEDB;Server=") + empresa.server()));
    // ADMIN is an administrator in the test company, so gEsAdmin is set once the open succeeds.
    EXPECT_TRUE(gDll.gEsAdmin);
    EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
}

TEST_F(Conexion, VentanaCanceladaNoAbre)
{
    ui::OperadorGuion operador;
    parametros(gDll, QStringLiteral("SRV"), QStringLiteral("EMPRESA"));
    operador.alMostrar(QStringLiteral("frmAccesoBase"), rellenar(QString(), QString(), QString(), 0, false));
    gDll.OpenServerADODB(true, 3, QString(), true, true);
    EXPECT_FALSE(gDll.gOpenFlag);
    EXPECT_EQ(gDll.gCnn().State(), ado::adStateClosed);
    // A cancelled window opens nothing, yet gConnString has already been built from the fields set
    // beforehand.
    EXPECT_EQ(gDll.gConnString, QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;Connect Timeout=5;"));
}

TEST_F(Conexion, ClaveDeBaseIlegibleSeDiceYNoIntentaElLogin)
{
    QFile ini(empresa.folder() + QStringLiteral("/TZ418VK.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // A password stored in the clear cannot be read as one, so the open stops with a single
    // message and no login is attempted.
    ini.write("[BaseDeDatos]\r\nClaveBase=otra\r\n");
    ini.close();
    ui::OperadorGuion operador;
    operador.aceptarAvisos();
    operador.alMostrar(QStringLiteral("frmAccesoBase"), rellenar(empresa.dbName(), empresa.server(), QStringLiteral("ADMIN")));

    gDll.OpenServerADODB(true, 3, QString(), true, true);

    EXPECT_FALSE(gDll.gOpenFlag);
    EXPECT_EQ(gDll.gCnn().State(), ado::adStateClosed);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos().first().texto.startsWith(QStringLiteral("No se pudo leer la clave de la base de datos")));
    ini.remove();
}

TEST_F(Conexion, OracleElegidoEnLaVentanaPoneNumeralDelanteDelServidor)
{
    ui::OperadorGuion operador;
    operador.aceptarAvisos();
    // Index 1 chooses Oracle in the platform list.
    operador.alMostrar(QStringLiteral("frmAccesoBase"), rellenar(QStringLiteral("ORCL"), QStringLiteral("ORASRV"), QStringLiteral("ADMIN"), 1));
    // No answers the connection-error question raised by the simulated outage, so the window is
    // not shown again.
    operador.responder(ui::vbNo);
    ado::Connection::simularServidorCaido(1);
    gDll.OpenServerADODB(true, 3, QString(), false, true);
    // The # put in front of the server is what makes the text builder choose the Oracle form, as
    // in TextosDeConexion.
    EXPECT_EQ(gDll.gServidor, QStringLiteral("#ORASRV"));
    EXPECT_EQ(gDll.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
    EXPECT_EQ(gDll.gConnString, QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=ORCL;Password=ORCL;"));
    EXPECT_FALSE(gDll.gOpenFlag);
}

TEST_F(Conexion, ErrorDeConexionSiReintentaPideLosDatosOtraVez)
{
    ui::OperadorGuion operador;
    // NOEXISTE as the database makes the first open fail.
    parametros(gDll, empresa.server(), QStringLiteral("NOEXISTE"));
    // Yes to the error question shows the window again, where the real database name is typed and
    // the second open succeeds.
    operador.responder(ui::vbYes);
    operador.alMostrar(QStringLiteral("frmAccesoBase"), rellenar(empresa.dbName(), empresa.server(), QStringLiteral("ADMIN")));

    gDll.OpenServerADODB(false, 3, QString(), true, true);

    ASSERT_GE(operador.avisos().size(), 1);
    const auto &aviso = operador.avisos().first();
    EXPECT_EQ(aviso.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    EXPECT_EQ(aviso.botones, ui::vbYesNo | ui::vbCritical);
    EXPECT_TRUE(aviso.texto.startsWith(QStringLiteral(" Estado de Sql: "))) << aviso.texto.toStdString();
    EXPECT_TRUE(aviso.texto.contains(QStringLiteral("\rCodigo Nativo: ")));
    // The message uses the current server name in its example of a server with an instance name.
    EXPECT_TRUE(aviso.texto.contains(QStringLiteral("por ejemplo : ") + empresa.server() + QStringLiteral("\\BRIVOLA\r\n")));
    // Step 3 names gUsuario, which parametros set to NOEXISTE.
    EXPECT_TRUE(aviso.texto.endsWith(QStringLiteral("3. Verifique si el inicio de sesion para el usuario NOEXISTE existe\r\n\r\n\r\n - Desea Intentarlo Nuevamente??? ")));
    EXPECT_TRUE(gDll.gOpenFlag);
    EXPECT_EQ(gDll.gDBName, empresa.dbName());
    EXPECT_EQ(gDll.gCnn().State(), ado::adStateOpen);
}

TEST_F(Conexion, ErrorDeConexionSinReintentoOConVentanaCanceladaQuedaCerrada)
{
    // Both ways out of the error leave the connection closed after exactly one message: No
    // declines the retry, while Yes shows the window, which is then cancelled.
    for (const bool cancelaVentana : {false, true}) {
        // gDll is shared, so each round starts again from a reset module.
        reiniciarModuloCompartido();
        ui::OperadorGuion operador;
        parametros(gDll, empresa.server(), QStringLiteral("NOEXISTE"));
        operador.responder(cancelaVentana ? ui::vbYes : ui::vbNo);
        if (cancelaVentana)
            operador.alMostrar(QStringLiteral("frmAccesoBase"), rellenar(QString(), QString(), QString(), 0, false));
        gDll.OpenServerADODB(false, 3, QString(), true, true);
        EXPECT_FALSE(gDll.gOpenFlag);
        EXPECT_EQ(operador.avisos().size(), 1);
    }
}

TEST_F(Conexion, AperturaSilenciosaFallidaNoPreguntaNada)
{
    ui::OperadorGuion operador;
    parametros(gDllEstadisticas, empresa.server(), QStringLiteral("NOEXISTE"));
    // With the last argument false a failed open asks nothing and shows nothing.
    gDllEstadisticas.OpenServerADODB(false, 3, QString(), true, false);
    EXPECT_FALSE(gDllEstadisticas.gOpenFlag);
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Conexion, VerificacionDeAdministrador)
{
    const struct {
        const char *usuario;
        const char *valor; // Administrador of that user, or nullptr to leave the fixture's
        bool esperado;
    } casos[] = {
        {"ADMIN", nullptr, true}, {"OPERADOR", nullptr, false}, {"OPERADOR", "1", true},
        {"NADIE", nullptr, false},
    };
    for (const auto &c : casos) {
        reiniciarModuloCompartido();
        // OPERADOR is promoted only in the round that gives a value; the company database is not
        // reset between rounds, so the change stays for the NADIE round that follows.
        if (c.valor)
            empresa.ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET Administrador = %1 WHERE NOMBRE = 'OPERADOR'")
                                 .arg(QString::fromLatin1(c.valor)));
        ui::OperadorGuion operador;
        UsuarioActual = QString::fromLatin1(c.usuario);
        parametros(gDll, empresa.server(), empresa.dbName());
        gDll.OpenServerADODB(false, 3, QString(), true, true);
        ASSERT_TRUE(gDll.gOpenFlag);
        // A user missing from TA_USUARIOS, as NADIE is, is not taken as an administrator.
        EXPECT_EQ(gDll.gEsAdmin, c.esperado) << c.usuario << " " << (c.valor ? c.valor : "");
    }

    // A second object opened silently works as an administrator when the main database has
    // the users table; without the check it is one anyway.
    DB_Dll segunda;
    parametros(segunda, empresa.server(), empresa.dbName());
    segunda.OpenServerADODB(false, 3, QString(), true, false);
    EXPECT_TRUE(segunda.gEsAdmin);

    DB_Dll sinNombre;
    parametros(sinNombre, empresa.server(), empresa.dbName());
    // With gDBName blank and an explicit connection text, the open succeeds but gEsAdmin stays
    // false.
    sinNombre.gConnString.clear();
    const QString texto = QStringLiteral("PROVIDER=SQLOLEDB;Server=") + empresa.server() + QStringLiteral(";Database =")
        + empresa.dbName() + u';';
    sinNombre.gDBName = QStringLiteral("  ");
    sinNombre.OpenServerADODB(false, 3, texto, true, true);
    EXPECT_TRUE(sinNombre.gOpenFlag);
    EXPECT_FALSE(sinNombre.gEsAdmin);
}

TEST_F(Conexion, LoginConfiguradoEnElArchivoDeAjustes)
{
    QFile ini(empresa.folder() + QStringLiteral("/TZ418VK.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The password is stored encrypted with maker::cifrarCredencial, which ClaveBaseDatos can read
    // back; LoginBase is stored as plain text.
    ini.write("[BaseDeDatos]\r\nLoginBase=valdrix\r\nClaveBase=" + maker::cifrarCredencial(QStringLiteral("otra")).toLatin1()
              + "\r\n");
    ini.close();
    EXPECT_EQ(LoginBaseDatos(QStringLiteral("EMPRESA")), QStringLiteral("valdrix"));
    EXPECT_EQ(ClaveBaseDatos(QStringLiteral("EMPRESA")), QStringLiteral("otra"));
    // A password written in the clear is not taken as one.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[BaseDeDatos]\r\nClaveBase=otra\r\n");
    ini.close();
    // Without an error pointer a password that cannot be read just comes back empty.
    EXPECT_EQ(ClaveBaseDatos(QStringLiteral("EMPRESA")), QString());
    QString error;
    EXPECT_EQ(ClaveBaseDatos(QStringLiteral("EMPRESA"), &error), QString());
    EXPECT_EQ(error, QStringLiteral("No se pudo leer la clave de la base de datos EMPRESA del archivo de ajustes: "
                                    "El dato cifrado no es válido o fue alterado"));
    ini.remove();
    // With no settings file both fall back to the database name, and error is cleared.
    EXPECT_EQ(ClaveBaseDatos(QStringLiteral("EMPRESA"), &error), QStringLiteral("EMPRESA"));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(LoginBaseDatos(QStringLiteral("EMPRESA")), QStringLiteral("EMPRESA"));
}

TEST_F(Conexion, AbrirUnaConexionYaAbiertaLaCierraYVuelveAAbrir)
{
    ui::OperadorGuion operador;
    parametros(gDll, empresa.server(), empresa.dbName());
    // Opening an object that is already open closes it and opens it again, without any message.
    gDll.OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(gDll.gOpenFlag);
    gDll.OpenServerADODB(false, 3, QString(), false, true);
    EXPECT_TRUE(gDll.gOpenFlag);
    EXPECT_EQ(gDll.gCnn().State(), ado::adStateOpen);
    EXPECT_TRUE(operador.avisos().isEmpty());
}
