/*
 * Tests how the mail account is resolved from its sources and how each send attempt is logged. The
 * fixture points the application folder at the company folder, blanks the ADMIN user's mail
 * columns and deletes the company's email settings, so each test starts with no account at all.
 * Helpers then fill the three sources a test may use: an installation profile under CorreoEnvio,
 * company settings in group DATOS, and the ADMIN row. The tests call CargarCuentaMail,
 * EsRemitenteInstalacion, RegistrarEnvio and ActualizaContestado, and check the results through
 * ultimaFila and cuantas, which read V_MA_EMAILMOV.
 */
#include "sending/CuentaMail.h"
#include "sending/RegistroEnvios.h"

#include "platform/maker/Credenciales.h"
#include "platform/maker/Profile.h"
#include "tests/sending/BaseEnvio.h"

namespace {

class CuentaYRegistro : public BaseEnvio {
protected:
    void SetUp() override
    {
        // Set before BaseEnvio::SetUp and cleared only after BaseEnvio::TearDown, so the base's
        // whole lifetime runs with the company folder as the application folder.
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        BaseEnvio::SetUp();
        // Each test starts without any mail account.
        usuario(QStringLiteral("eMail_Server = NULL, email_usuario = NULL, email_Password = NULL, email_ServerOtro = NULL, "
                               "email_de = NULL"));
        // Keys inserted later by ajuste with other capitalisation, such as eMail_De, are added
        // after this delete, so they survive for that test only.
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'email%'"));
    }
    void TearDown() override
    {
        BaseEnvio::TearDown();
        qunsetenv("VALDRIX_APPDIR");
    }

    // The password is written only in its sealed form; CargarCuentaMail must open it back to the
    // clear text for LaCuentaDeLaInstalacionSeTomaEntera to pass.
    void instalacion(const QString &servidor, const QString &usuario, const QString &clave)
    {
        const QString ini = empresa.folder() + QStringLiteral("/tz418vk.ini");
        maker::writeProfileString(ini, QStringLiteral("CorreoEnvio"), QStringLiteral("Servidor"), servidor);
        maker::writeProfileString(ini, QStringLiteral("CorreoEnvio"), QStringLiteral("Usuario"), usuario);
        maker::writeProfileString(ini, QStringLiteral("CorreoEnvio"), QStringLiteral("Clave"), maker::cifrarCredencial(clave));
    }
    // The key and value are spliced into the SQL with arg and no quoting, so callers must pass
    // values without single quotes.
    void ajuste(const char *clave, const QString &valor)
    {
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', '%1', '%2')")
                             .arg(QString::fromLatin1(clave), valor));
    }
    // The assignments are a raw SET list applied to the ADMIN row alone, which lets a test tell
    // NULL apart from an empty string.
    void usuario(const QString &asignaciones)
    {
        empresa.ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET %1 WHERE NOMBRE = 'ADMIN'").arg(asignaciones));
    }

    // Returns the row with the highest ID as a column-name-to-value map; if the view does not open
    // or is empty, the map is empty and every lookup yields an invalid variant.
    QVariantMap ultimaFila()
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("select * from V_MA_EMAILMOV order by ID desc"), rs);
        QVariantMap m;
        if (rs.State() == ado::adStateOpen && !rs.Eof())
            for (int i = 0; i < rs.Fields().Count(); ++i)
                m.insert(rs.Fields()[i].Name(), rs.Fields()[i].Value());
        return m;
    }
    int cuantas()
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("select count(*) from V_MA_EMAILMOV"), rs);
        return rs.Fields()[0].Value().toInt();
    }
};

} // namespace

// With no profile, no settings and null user columns, the server type falls back to "Otro" and
// every credential is empty.
TEST_F(CuentaYRegistro, SinCuentaNingunaNoHayRemitente)
{
    const CuentaMail c = CargarCuentaMail();
    EXPECT_EQ(c.TipoServidor, QStringLiteral("Otro"));
    EXPECT_TRUE(c.UsuarioMail.isEmpty());
    EXPECT_TRUE(c.PasswordMail.isEmpty());
    EXPECT_TRUE(c.EmailDe.isEmpty());
}

TEST_F(CuentaYRegistro, LaCuentaDeLaInstalacionSeTomaEntera)
{
    instalacion(QStringLiteral("smtp.valdrix.test"), QStringLiteral("avisos@valdrix.test"), QStringLiteral("Sellada#2024"));
    // The user's own server and password are set here to show that an installation account
    // replaces every field rather than being merged with them.
    usuario(QStringLiteral("eMail_Server = 'Gmail', email_Password = 'propia', email_usuario = ''"));
    const CuentaMail c = CargarCuentaMail();
    EXPECT_EQ(c.TipoServidor, QStringLiteral("Otro"));
    EXPECT_EQ(c.UsuarioMail, QStringLiteral("avisos@valdrix.test"));
    EXPECT_EQ(c.PasswordMail, QStringLiteral("Sellada#2024"));
    EXPECT_EQ(c.OtroServidor, QStringLiteral("smtp.valdrix.test"));
    EXPECT_TRUE(EsRemitenteInstalacion(QStringLiteral("avisos@valdrix.test")));
    EXPECT_FALSE(EsRemitenteInstalacion(QStringLiteral("otro@valdrix.test")));
    // Only the installation's own user counts as the installation sender; another address or an
    // empty one does not.
    EXPECT_FALSE(EsRemitenteInstalacion(QString()));
}

TEST_F(CuentaYRegistro, UsuarioAntesQueEmpresa)
{
    const QString sellada = maker::cifrarCredencial(QStringLiteral("DeLaEmpresa.1"));
    ajuste("email_password", sellada);
    ajuste("email_server", QStringLiteral("  Hotmail  "));
    ajuste("eMail_OtroServer", QStringLiteral(" smtp.empresa.test "));
    ajuste("eMail_De", QStringLiteral(" ventas@empresa.test "));
    usuario(QStringLiteral("email_usuario = ' admin@empresa.test ', email_Password = NULL, eMail_Server = NULL, "
                           "email_de = NULL"));
    // The user's address is kept with its blanks, while the company's server type, other server
    // and sender are trimmed, and its sealed password is opened.
    CuentaMail c = CargarCuentaMail();
    EXPECT_EQ(c.UsuarioMail, QStringLiteral(" admin@empresa.test "));
    EXPECT_EQ(c.PasswordMail, QStringLiteral("DeLaEmpresa.1"));
    EXPECT_EQ(c.TipoServidor, QStringLiteral("Hotmail"));
    EXPECT_EQ(c.OtroServidor, QStringLiteral("smtp.empresa.test"));
    EXPECT_EQ(c.EmailDe, QStringLiteral("ventas@empresa.test"));

    // The user's own values win; a password stored in clear by the suite's other programs is used.
    usuario(QStringLiteral("email_Password = 'EnClaro', email_de = 'yo@empresa.test'"));
    c = CargarCuentaMail();
    EXPECT_EQ(c.PasswordMail, QStringLiteral("EnClaro"));
    EXPECT_EQ(c.EmailDe, QStringLiteral("yo@empresa.test"));

    // A sealed password that does not open counts as blank, never as the sealed text.
    usuario(QStringLiteral("email_Password = 'v1:AAAA'"));
    // The unopenable user password falls back to the company's opened one.
    EXPECT_EQ(CargarCuentaMail().PasswordMail, QStringLiteral("DeLaEmpresa.1"));
}

TEST_F(CuentaYRegistro, UnaFilaPorIntentoConElMotivoDelFallo)
{
    DatosEnvio d{QStringLiteral("ventas@empresa.test"), QStringLiteral("uno@cliente.test"), QStringLiteral("Saldo"),
                 QStringLiteral("Adjuntamos"), QStringLiteral("/tmp/saldo.pdf"), QStringLiteral("FC"),
                 QStringLiteral("0001A00000012"), QStringLiteral("   101"), QStringLiteral("envios@empresa.test")};
    // The first argument false marks a successful attempt: the status is "OK", the user is ADMIN,
    // the type is "E" and a timestamp is filled in.
    RegistrarEnvio(false, QString(), QString(), false, d);
    QVariantMap f = ultimaFila();
    EXPECT_EQ(f.value(QStringLiteral("Status")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(f.value(QStringLiteral("De")).toString(), d.De);
    EXPECT_EQ(f.value(QStringLiteral("Adjunto")).toString(), d.Adjunto);
    EXPECT_EQ(f.value(QStringLiteral("CuentaEmail")).toString(), d.CuentaEmail);
    EXPECT_EQ(f.value(QStringLiteral("Usuario")).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(f.value(QStringLiteral("Tipo")).toString(), QStringLiteral("E"));
    EXPECT_FALSE(f.value(QStringLiteral("FechaHora")).isNull());

    // The 17-character error prefix plus the 46-character message leaves room for 37 of the 200
    // x's before the status is cut to 100 characters.
    const QString largo = QStringLiteral("El servidor de correo rechazó el destinatario ") + QString(200, QLatin1Char('x'));
    RegistrarEnvio(true, largo, QString(), false, d);
    f = ultimaFila();
    EXPECT_EQ(f.value(QStringLiteral("Status")).toString(), (QStringLiteral("ERROR AL ENVIAR: ") + largo).left(100));
    EXPECT_TRUE(f.value(QStringLiteral("CodigoActivador")).toString().isEmpty());

    DatosEnvio w;
    w.Para = QStringLiteral("5491155551234");
    w.Mensaje = QStringLiteral("Hola");
    w.Adjunto = QStringLiteral("no va");
    // The fourth argument true marks a messaging send, so the sender becomes the user, the subject
    // and account become fixed texts, and the attachment is dropped even though one was given.
    RegistrarEnvio(false, QString(), QString(), true, w);
    f = ultimaFila();
    EXPECT_EQ(f.value(QStringLiteral("De")).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(f.value(QStringLiteral("Asunto")).toString(), QStringLiteral("Enviado Via Whatsapp"));
    EXPECT_EQ(f.value(QStringLiteral("CuentaEmail")).toString(), QStringLiteral("Whatsapp"));
    EXPECT_TRUE(f.value(QStringLiteral("Adjunto")).toString().isEmpty());
    // Three calls produce three rows, with no notice shown to the operator.
    EXPECT_EQ(cuantas(), 3);
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(CuentaYRegistro, ContestadoConValoresLiterales)
{
    // The doubled quote stores the uidl a'b, so ActualizaContestado has to match a value that
    // holds a quote.
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_EMAILMOV (uidl, Status) VALUES ('a''b', 'OK'), ('c', 'OK')"));
    // The matched row gets status HTML and the trimmed name; a blank uidl matches nothing, so row
    // 'c' keeps OK and a null contestadopor.
    ActualizaContestado(QStringLiteral(" O'Brien "), QStringLiteral("a'b"), QString());
    ActualizaContestado(QStringLiteral("NADIE"), QStringLiteral("   "), QString());
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("select uidl, Status, contestadopor from V_MA_EMAILMOV order by uidl"), rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields()[1].Value().toString(), QStringLiteral("HTML"));
    EXPECT_EQ(rs.Fields()[2].Value().toString(), QStringLiteral("O'Brien"));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields()[1].Value().toString(), QStringLiteral("OK"));
    EXPECT_TRUE(rs.Fields()[2].Value().isNull());
}
