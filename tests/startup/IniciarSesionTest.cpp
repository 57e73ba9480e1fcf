/*
 * Tests run IniciarSesion, the sign-in road, against real company databases and check what it
 * leaves behind: globals such as UsuarioActual and gDll, rows in Control_Acceso, audit rows for
 * failed attempts, files on disk and traced SQL statements. The Ruta fixture resets the shared
 * module and the query state, points VALDRIX_APPDIR at the company folder and has the scripted
 * operator accept notices. Windows that the road opens are answered in advance: entrada and
 * cancelar queue handlers, which the operator applies in order to each window shown next. A road
 * that ends the program throws ui::FinDelPrograma, and iniciar turns that into false.
 */
#include "core/db/ModuloCompartido.h"
#include "core/db/frmAcceso.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Profile.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/OperadorGuion.h"
#include "startup/AccesoUsuario.h"
#include "startup/ArchivoConfiguracion.h"
#include "startup/Dll_Display.h"
#include "startup/IniciarSesion.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/TrazaSentencias.h"

#include <QDirIterator>
#include <memory>
#include <QScopeGuard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Multi-line notices from the road are compared with their lines joined by CRLF.
const QString kCrLf = QStringLiteral("\r\n");

class Ruta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trace is created before anything runs so that every statement is captured; vaciar
        // then drops the ones the setup itself issued.
        traza = std::make_unique<TrazaSentencias>();
        reiniciarModuloCompartido();
        liberarConsulta();
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        operador.aceptarAvisos();
        TrazaSentencias::vaciar();
    }
    void TearDown() override
    {
        // A failing road can leave the progress notice open, so it is closed here to keep it from
        // leaking into the next test.
        gCartel().CartelCerrar();
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
        liberarConsulta();
        qunsetenv("VALDRIX_APPDIR");
        traza.reset();
    }

    static QString linea(const EmpresaPrueba &e, const QString &usuario, const QString &clave)
    {
        // A command line of ';'-separated @key=value pairs; %3 fills both the user and the logged
        // user, and @Caja=2 is what later sets CajaActual to "2".
        return QStringLiteral(" ; @server=%1; @dbname=%2; @usuario=%3; @Password=%4; @ParametroAdicional=; briv@ ; "
                              "@UsuarioLogeado = %3; @Caja=2;")
            .arg(e.server(), e.dbName(), usuario, clave);
    }

    // Runs the road; true when it returned, false when it ended the program.
    bool iniciar(const QString &parametros)
    {
        QString cadena;
        try {
            // The road writes the connection string it built into cadena, which iniciar discards.
            IniciarSesion(false, parametros, cadena, ado::adUseClient);
            return true;
        } catch (const ui::FinDelPrograma &) {
            return false;
        }
    }

    // The connection window's answer: the boxes filled as given, then "Conectar".
    void entrada(const QString &usuario, const QString &clave, const QString &base = QString(),
                 const QString &servidor = QString())
    {
        // Queued rather than run now: the operator applies it to the next window shown, so calls
        // must come in the order the windows will appear.
        operador.siguienteVentana([=](QWidget *w) {
            auto *v = qobject_cast<frmAccesoBase *>(w);
            ASSERT_NE(v, nullptr);
            // An empty base or server leaves that box with whatever the window filled in itself.
            if (!base.isEmpty())
                v->TxtDbName->setText(base);
            if (!servidor.isEmpty())
                v->TxtServidor->setText(servidor);
            v->TxtUserId->setText(usuario);
            v->TxtUserPassword->setText(clave);
            v->CmdConectar->click();
        });
    }
    void cancelar()
    {
        operador.siguienteVentana([](QWidget *w) { qobject_cast<frmAccesoBase *>(w)->CmdCancelar->click(); });
    }

    static int contar(const EmpresaPrueba &e, const QString &tabla)
    {
        ado::Connection c;
        // A separate connection with the database name as user and password, so the counts never
        // go through gDll's main connection.
        c.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=%2;UId=%2;Pwd=%2;").arg(e.server(), e.dbName()));
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, c);
        return rs.Fields()[0].Value().toInt();
    }
    int auditorias() const
    {
        // Failed sign-ins are audited in V_MV_CPTEACCIONES with this fixed SYSTEMUSER text.
        return contar(empresa, QStringLiteral("V_MV_CPTEACCIONES WHERE SYSTEMUSER = 'Intento de inicio de sesion fallido'"));
    }

    EmpresaPrueba empresa;
    std::unique_ptr<TrazaSentencias> traza;
    ui::OperadorGuion operador;
};

TEST_F(Ruta, UnIngresoCorrectoEscribeUnaFilaDeAcceso)
{
    // The masks file must not exist beforehand, so finding it afterwards proves that the road
    // wrote it.
    const QString mascaras = empresa.folder() + QStringLiteral("/consultas.kqx");
    ASSERT_FALSE(QFile::exists(mascaras));
    ASSERT_TRUE(iniciar(linea(empresa, QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin))));

    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso")), 1);
    // Ingreso is stored as text with a two-digit day, month and year and then the time, matched
    // here with LIKE wildcards.
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso WHERE Usuario = 'ADMIN' AND NombreUsuario = 'ADMIN' "
                                             "AND Formulario = 'TEST_STARTUP' AND Ingreso LIKE '__/__/__ __:__'")),
              1);
    EXPECT_EQ(UsuarioActual, "ADMIN");
    EXPECT_TRUE(EsAdministrador);
    EXPECT_TRUE(gDll.gEsAdmin);
    EXPECT_EQ(CajaActual, "2");
    EXPECT_EQ(TimeOutComandos, 30);
    EXPECT_EQ(gDll.gCnn().CommandTimeout(), 30);
    EXPECT_EQ(CadenaConexionReportes, "DSN=EMPRESA; UID=EMPRESA; PWD=EMPRESA");
    EXPECT_TRUE(QFile::exists(mascaras));
    EXPECT_EQ(gConsulta().gRutaMascaraConsultas, mascaras);
    EXPECT_TRUE(gConsulta().gUsarMascarasConsultas);
    EXPECT_EQ(gConsulta().gConnString, gDll.gConnString);
    EXPECT_EQ(TopPorDefecto, "1000"); // the configuration was loaded
    EXPECT_EQ(IdentidadEquipo, CalcularIdentidadEquipo());
    EXPECT_EQ(FlatToolbars, 1.0);
    // On success the road closes its notice.
    EXPECT_EQ(gCartel().ventana(), nullptr);
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Ruta, LaClaveDeLaBaseTomaLaClaveGuardadaDelUsuario)
{
    // The line's password is not OPERADOR's own, yet the road signs in and takes the user's stored
    // password as ClaveActual.
    ASSERT_TRUE(iniciar(linea(empresa, QStringLiteral("OPERADOR"), QStringLiteral("empresa"))));
    EXPECT_EQ(ClaveActual, QString::fromLatin1(EmpresaPrueba::kClaveOperador));
    EXPECT_FALSE(EsAdministrador);
    // OPERADOR reaches this program through no menu task of its own name.
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso WHERE Usuario = 'OPERADOR' AND Tarea = 'TEST_STARTUP'")), 1);
}

TEST_F(Ruta, TresIngresosErroneosTerminanElPrograma)
{
    // Three window answers are queued. The wrong password on the line gets the database message
    // and is not audited. Each window attempt is audited and answered with "Usuario o Clave
    // incorrecta", and the third one ends the program.
    for (int i = 0; i < 3; ++i)
        entrada(QStringLiteral("OPERADOR"), QStringLiteral("mala%1").arg(i));
    EXPECT_FALSE(iniciar(linea(empresa, QStringLiteral("OPERADOR"), QStringLiteral("mala"))));

    EXPECT_EQ(auditorias(), 3);
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso")), 0);
    EXPECT_EQ(operador.textos(),
              (QStringList{QStringLiteral("El usuario o clave en la base de datos es incorrecto!") + kCrLf
                               + QStringLiteral("Intentelo nuevamente"),
                           QStringLiteral("Usuario o Clave incorrecta"), QStringLiteral("Usuario o Clave incorrecta"),
                           QStringLiteral("Usuario o Clave incorrecta"),
                           QStringLiteral("Demasiados intentos para iniciar sesión!") + kCrLf
                               + QStringLiteral("Comuniquese con el administrador de sistemas")}));
    EXPECT_EQ(operador.avisos().last().titulo, "Atencion!");
    EXPECT_EQ(operador.finesDelPrograma().size(), 1);
    EXPECT_FALSE(EsAdministrador);
}

TEST_F(Ruta, CancelarLaVentanaTerminaElPrograma)
{
    entrada(QStringLiteral("OPERADOR"), QStringLiteral("otra"));
    cancelar();
    EXPECT_FALSE(iniciar(linea(empresa, QStringLiteral("OPERADOR"), QStringLiteral("mala"))));
    // Only the single window attempt is audited; the cancel adds no row.
    EXPECT_EQ(auditorias(), 1);
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso")), 0);
    EXPECT_EQ(operador.finesDelPrograma().size(), 1);
}

TEST_F(Ruta, UnUsuarioLlamadoComoLaBaseSeVerificaComoCualquierOtro)
{
    // A user named like the database gets no shortcut: its wrong password leads to the window,
    // which is cancelled.
    cancelar();
    EXPECT_FALSE(iniciar(linea(empresa, QStringLiteral("EMPRESA"), QStringLiteral("cualquiera"))));
    EXPECT_FALSE(EsAdministrador);
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso")), 0);
}

TEST_F(Ruta, UnaEntradaValidaConOtraBaseReconectaAlli)
{
    EmpresaPrueba otra(QStringLiteral("OTRA"));
    entrada(QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin), otra.dbName(), otra.server());
    // The line's password is wrong, so the window's answer, with the other base and server,
    // decides where the road connects.
    ASSERT_TRUE(iniciar(linea(empresa, QStringLiteral("ADMIN"), QStringLiteral("mala"))));
    EXPECT_EQ(gDll.gDBName, "OTRA");
    EXPECT_EQ(gDll.gServidor, otra.server());
    EXPECT_EQ(contar(otra, QStringLiteral("Control_Acceso")), 1);
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso")), 0);
    // The reports connection string follows the database that was reconnected to.
    EXPECT_EQ(CadenaConexionReportes, "DSN=OTRA; UID=OTRA; PWD=OTRA");
}

TEST_F(Ruta, SinTimeOutSeUsaYSeGuarda45)
{
    // Emptying TA_CONFIGURACION in the statistics database removes any stored timeout.
    empresa.ejecutarEstadisticas(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    ASSERT_TRUE(iniciar(linea(empresa, QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin))));
    EXPECT_EQ(TimeOutComandos, 45);
    EXPECT_EQ(gDll.gCnn().CommandTimeout(), 45);
    ado::Connection c;
    c.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=%2;UId=%2;Pwd=%2;").arg(empresa.server(), empresa.statsDbName()));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Grupo, Clave, Valor FROM TA_CONFIGURACION"), c);
    ASSERT_FALSE(rs.Eof());
    // The default is written back as group BaseDeDatos, key TIMEOUT, value 45.
    EXPECT_EQ(rs.Fields()[0].Value().toString(), "BaseDeDatos");
    EXPECT_EQ(rs.Fields()[1].Value().toString(), "TIMEOUT");
    EXPECT_EQ(rs.Fields()[2].Value().toString(), "45");
}

TEST_F(Ruta, SinBaseDeEstadisticasElTiempoEs45YNadaSeGuarda)
{
    // Without the statistics file there is nowhere to read or store the timeout, yet the sign-in
    // still succeeds.
    QFile::remove(empresa.statsFile());
    ASSERT_TRUE(iniciar(linea(empresa, QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin))));
    EXPECT_EQ(TimeOutComandos, 45);
}

TEST_F(Ruta, NingunaClaveApareceEnArchivosNiSentencias)
{
    // A temporary folder of the test's own, so that files of other programs are not read.
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    const QString tmp = empresa.folder() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    qputenv("TMPDIR", tmp.toLocal8Bit());
    // Restores TMPDIR when the test leaves, also after a failed ASSERT, and unsets it if it was
    // empty before.
    const auto restaurar = qScopeGuard([&] {
        if (tmpAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpAnterior);
    });
    const QString equivocada = QStringLiteral("Equivocada.77");
    const QString correcta = QString::fromLatin1(EmpresaPrueba::kClaveAdmin);
    // After the wrong password on the line come one more wrong answer and then the right one, so
    // all three passwords pass through the road.
    entrada(QStringLiteral("ADMIN"), QStringLiteral("Tambien.Mala.55"));
    entrada(QStringLiteral("ADMIN"), correcta);
    ASSERT_TRUE(iniciar(linea(empresa, QStringLiteral("ADMIN"), equivocada)));
    EXPECT_EQ(auditorias(), 1);

    ASSERT_FALSE(TrazaSentencias::sentencias().isEmpty());
    // Every password, wrong or right, is searched for in each traced statement and in the
    // database, log, ini and masks files lying directly in the company folder and the temporary
    // folder.
    for (const QString &clave : {equivocada, QStringLiteral("Tambien.Mala.55"), correcta}) {
        for (const QString &s : TrazaSentencias::sentencias())
            EXPECT_FALSE(s.contains(clave)) << s.toStdString();
        const QStringList carpetas{empresa.folder(), maker::Sistema().CarpetaTemporal()};
        for (const QString &carpeta : carpetas) {
            QDirIterator it(carpeta, {QStringLiteral("*.sqlite"), QStringLiteral("*.LOG"), QStringLiteral("*.log"),
                                      QStringLiteral("*.ini"), QStringLiteral("*.INI"), QStringLiteral("*.kqx")},
                            QDir::Files);
            while (it.hasNext()) {
                QFile f(it.next());
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_FALSE(f.readAll().contains(clave.toUtf8())) << f.fileName().toStdString();
            }
        }
    }
}

TEST_F(Ruta, SinLineaDeComandosPideLaConexionYCancelarTermina)
{
    cancelar();
    // A blank command line gives no connection, so the window is asked first; cancelling it leaves
    // gOpenFlag off.
    EXPECT_FALSE(iniciar(QStringLiteral(" ")));
    EXPECT_FALSE(gDll.gOpenFlag);
    EXPECT_EQ(operador.ventanas().size(), 1);
}

// With no command line the connection window is all that asks: "Conectar" signs in with the user
// and password typed there; a wrong pair is told and brings the window back.
TEST_F(Ruta, SinLineaDeComandosConectarIniciaSesionConLoEscrito)
{
    // The first answer sets base and server; the second leaves those boxes as they are and only
    // retypes the user and password.
    entrada(QStringLiteral("ADMIN"), QStringLiteral("mala"), empresa.dbName(), empresa.server());
    entrada(QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin));
    ASSERT_TRUE(iniciar(QStringLiteral(" ")));
    EXPECT_EQ(operador.ventanas().size(), 2);
    EXPECT_EQ(UsuarioActual, "ADMIN");
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso WHERE Usuario = 'ADMIN'")), 1);
    // The wrong password typed in the window here gets the database message, not "Usuario o Clave
    // incorrecta".
    EXPECT_EQ(operador.textos(),
              QStringList{QStringLiteral("El usuario o clave en la base de datos es incorrecto!") + kCrLf
                          + QStringLiteral("Intentelo nuevamente")});
}

TEST_F(Ruta, ElArchivoDeConfiguracionDaLaConexionDelEquipo)
{
    const QString ini = empresa.folder() + QStringLiteral("/tz418vk.ini");
    const maker::Funciones f;
    // The section name comes from SeccionConexionEquipo; the user and password are stored encoded
    // with CodificarTexto, the server and database plain.
    const QString seccion = SeccionConexionEquipo();
    maker::writeProfileString(ini, seccion, QStringLiteral("Servidor"), empresa.server());
    maker::writeProfileString(ini, seccion, QStringLiteral("DbName"), empresa.dbName());
    maker::writeProfileString(ini, seccion, QStringLiteral("Usuario"), f.CodificarTexto(QStringLiteral("ADMIN")));
    maker::writeProfileString(ini, seccion, QStringLiteral("UserPassWord"),
                              f.CodificarTexto(QString::fromLatin1(EmpresaPrueba::kClaveAdmin)));
    // FlatToolbars is read from a section named by the machine identity, which is computed here if
    // the road has not set it yet.
    maker::writeProfileString(ini, IdentidadEquipo.isEmpty() ? CalcularIdentidadEquipo() : IdentidadEquipo,
                              QStringLiteral("FlatToolbars"), QStringLiteral("0"));
    QString cadena;
    // With true and a blank line the road still signs in, taking its connection from the ini file
    // written above.
    IniciarSesion(true, QStringLiteral(" "), cadena, ado::adUseClient);
    EXPECT_EQ(UsuarioActual, "ADMIN");
    EXPECT_EQ(FlatToolbars, 0.0);
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso")), 1);
    // Only the first two fields of the rebuilt line are compared, and the dbname field keeps its
    // leading space.
    EXPECT_EQ(LineaComandoDesdeArchivoIni().section(u';', 0, 1),
              QStringLiteral("@server=%1; @dbname= %2").arg(empresa.server(), empresa.dbName()));
}

TEST_F(Ruta, LaFallaDeLaRutaSeMuestraYSeRegistraAntesDeTerminar)
{
    // The masks file cannot be written: its path is a folder.
    QDir(empresa.folder()).mkdir(QStringLiteral("consultas.kqx"));
    // The write fails with error 75. The failure is shown once and logged, and the program ends
    // with the notice closed.
    EXPECT_FALSE(iniciar(linea(empresa, QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin))));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos().first().texto.startsWith("Ha ocurrido el Siguiente Error (75) No se pudo escribir"))
        << operador.avisos().first().texto.toStdString();
    EXPECT_EQ(operador.finesDelPrograma().size(), 1);
    EXPECT_EQ(gCartel().ventana(), nullptr);
    // KQERR.LOG in the temporary folder must name IniciarSesion as the place of the error.
    QFile log(maker::Sistema().CarpetaTemporal() + QStringLiteral("KQERR.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("IniciarSesion"));
}

TEST_F(Ruta, ValidarUsuarioPideLaFilaDeEsteProgramaYLaClaveSinMayusculas)
{
    ASSERT_TRUE(iniciar(linea(empresa, QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin))));
    // Cleared after the road's admin sign-in, so the check after the wrong ADMIN password shows
    // that a failure leaves it unset.
    EsAdministrador = false;
    // The password is passed upper-cased and still validates; UsuarioActual takes the user name in
    // the case it was given.
    EXPECT_TRUE(ValidarUsuario(QStringLiteral("operador"), QString::fromLatin1(EmpresaPrueba::kClaveOperador).toUpper()));
    EXPECT_EQ(UsuarioActual, "operador");
    EXPECT_FALSE(ValidarUsuario(QStringLiteral("ADMIN"), QStringLiteral("mala")));
    EXPECT_FALSE(EsAdministrador); // a wrong password sets nothing
    EXPECT_FALSE(ValidarUsuario(QStringLiteral("VENDEDOR"), QString())); // another program family
    // A user name carrying quotes and OR must match no row.
    EXPECT_FALSE(ValidarUsuario(QStringLiteral("x' OR '1'='1"), QString()));
}

TEST_F(Ruta, UnValorSinPuntoYComaCierraElCartelYLaRutaSigue)
{
    QString texto = linea(empresa, QStringLiteral("ADMIN"), QString::fromLatin1(EmpresaPrueba::kClaveAdmin));
    // Dropping the final ';' leaves @Caja with no terminator, so its value is not taken.
    texto.replace(QStringLiteral("@Caja=2;"), QStringLiteral("@Caja=5"));
    // The road still signs in and writes its access row, and it ends with the notice closed.
    ASSERT_TRUE(iniciar(texto));
    EXPECT_EQ(CajaActual, QString()); // kept from the start: neither 5 nor the default of an absent key
    EXPECT_EQ(contar(empresa, QStringLiteral("Control_Acceso")), 1);
    EXPECT_EQ(gCartel().ventana(), nullptr);
}

TEST_F(Ruta, UnServidorOracleArmaSuCadenaDeConexion)
{
    operador.responder(ui::vbNo); // the connection cannot be opened here: do not try again
    QString cadena;
    // The '#' before the server name selects that provider's connection string: the password
    // containing '=' is quoted in it, and gServidor keeps the name without the '#'.
    EXPECT_THROW(IniciarSesion(false, QStringLiteral("@server=#ORCL; @dbname=VENTAS; @usuario=ana; @Password=p=q;"),
                               cadena, ado::adUseClient),
                 ui::FinDelPrograma);
    EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=ana;Password=\"p=q\";");
    EXPECT_EQ(gDll.gServidor, "ORCL");
    EXPECT_EQ(gDll.gConnString, cadena);
}

} // namespace
