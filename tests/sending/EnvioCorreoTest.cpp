/*
 * Exercises the SMTP sending path: ElegirServidor picks host, port and security from an account
 * kind plus raw port and SSL settings, CuerpoHtmlCorreo turns plain text into an HTML body, and
 * EnvioCorreo::EnviarPyMail sends through a local PeerSmtp that records what it receives. The
 * EnvioSmtp fixture sets VALDRIX_APPDIR to the company folder and fills a window whose success and
 * failure callbacks write rows through RegistrarEnvio. The SMTP tests call arrancar before
 * sending, because it starts the peer, trusts its certificate and stores its port. Results are
 * read from the peer, the scripted operator's notices and V_MA_EMAILMOV rows in ID order. The last
 * test routes the send through an external program, with no account or server.
 */
#include "sending/EnvioCorreo.h"

#include "platform/maker/Profile.h"
#include "platform/maker/Reporte.h"
#include "sending/eMailAux.h"
#include "sending/RegistroEnvios.h"
#include "tests/platform/net/PeerSmtp.h"
#include "tests/sending/BaseEnvio.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <memory>

using net::ClienteSmtp;

TEST(ElegirServidor, PorTipoDeCuenta)
{
    // VALDRIX_APPDIR points at a folder that does not exist for the whole table and is unset at
    // the end, so the cases do not depend on an app folder left by another test.
    qputenv("VALDRIX_APPDIR", "/nonexistent-valdrix");
    // Every case account has the same user and the custom host; only the kind varies. The host is
    // what comes back when the kind is not one the code knows.
    const auto cuenta = [](const char *tipo, const char *usuario = "yo@empresa.test") {
        return CuentaMail{QString::fromLatin1(tipo), QString::fromLatin1(usuario), QString(), QStringLiteral("smtp.empresa.test"),
                          QString()};
    };
    // Each row pairs the raw port and SSL strings with the expected host, port and security. The
    // rows cover letter case in the kind, a blank or space-only port, " 465 " trimmed to 465 with
    // implicit TLS, "25x" still giving 25, an unknown kind with no port giving 0, and a kind with
    // a leading space that is not recognised, so the account's own host is kept.
    const struct {
        CuentaMail c;
        const char *puerto;
        const char *ssl;
        const char *host;
        int puertoEsperado;
        ClienteSmtp::Seguridad seguridad;
    } casos[] = {
        {cuenta("Gmail"), "", "", "smtp.gmail.com", 465, ClienteSmtp::Seguridad::Implicita},
        {cuenta("gmail"), "587", "NO", "smtp.gmail.com", 587, ClienteSmtp::Seguridad::StartTls},
        {cuenta("HOTMAIL"), " ", "", "smtp-mail.outlook.com", 25, ClienteSmtp::Seguridad::StartTls},
        {cuenta("Otro"), "", "", "smtp.empresa.test", 0, ClienteSmtp::Seguridad::StartTls},
        {cuenta("OTRO"), " 465 ", "", "smtp.empresa.test", 465, ClienteSmtp::Seguridad::Implicita},
        {cuenta("Exchange"), "25x", " no ", "smtp.empresa.test", 25, ClienteSmtp::Seguridad::StartTlsSiOfrece},
        {cuenta(" Gmail"), "587", "", "smtp.empresa.test", 587, ClienteSmtp::Seguridad::StartTls}, // kind not trimmed
    };
    // The kind is streamed after each expectation, so a failing row names its case.
    for (const auto &c : casos) {
        const ServidorCorreo s = ElegirServidor(c.c, QString::fromLatin1(c.puerto), QString::fromLatin1(c.ssl));
        EXPECT_EQ(s.Host, QString::fromLatin1(c.host)) << c.c.TipoServidor.toStdString();
        EXPECT_EQ(s.Puerto, c.puertoEsperado) << c.c.TipoServidor.toStdString();
        EXPECT_EQ(s.Seguridad, c.seguridad) << c.c.TipoServidor.toStdString();
    }
    qunsetenv("VALDRIX_APPDIR");
}

// Accented vowels lose their accent and come out lower-case ("Él" gives "el", "ÚLTIMO" gives
// "uLTIMO"), while "Ñ" and unaccented letters keep their case. Each CRLF becomes "<BR>" followed
// by a newline, and the text is wrapped in HTML and BODY tags.
TEST(CuerpoHtmlCorreo, VocalesSinAcento)
{
    EXPECT_EQ(CuerpoHtmlCorreo(QStringLiteral("Él está aquí\r\nÚLTIMO Ñandú")),
              QStringLiteral("<HTML><BODY>el esta aqui<BR>\nuLTIMO Ñandu</BODY></HTML>"));
}

namespace {

// These are the credentials the peer accepts; the fixture's account uses them, and one test
// changes the password to get a login refusal.
constexpr const char *kUsuario = "envios@empresa.test";
constexpr const char *kClave = "Clave.Correo-1";

// Fixture for sends through the local peer. empresa and operador come from BaseEnvio.
class EnvioSmtp : public BaseEnvio {
protected:
    std::unique_ptr<PeerSmtp> peer;
    EnvioCorreo::Ventana v;
    // The account kind "Otro" keeps the account's own host, localhost. arrancar supplies the port
    // as the email_puerto setting.
    CuentaMail cuenta{QStringLiteral("Otro"), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave),
                      QStringLiteral("localhost"), QString()};
    // Counts calls to the success callback only; failures show up as notices and rows instead.
    int correctos = 0;

    void SetUp() override
    {
        // The app folder is the company folder, which is where arrancar writes the profile file
        // holding the peer's certificate.
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        BaseEnvio::SetUp();
        v.De = QStringLiteral("ventas@empresa.test");
        v.Para = QStringLiteral("uno@cliente.test;dos@cliente.test;");
        v.Asunto = QStringLiteral("SALDO DE CUENTA");
        v.Mensaje = QStringLiteral("Estimado cliente:\r\nadjuntamos el saldo de su cuenta.");
        // The lambdas capture datos by value here, so every row records these SetUp values and the
        // account "   101", even after a test changes v.Para or v.Adjunto.
        const DatosEnvio datos{v.De, v.Para, v.Asunto, v.Mensaje, v.Adjunto, QString(), QString(), QStringLiteral("   101"),
                               cuenta.UsuarioMail};
        // A success counts once and writes a row with no error, which reads back as "OK".
        v.EnvioCorrecto = [this, datos] {
            ++correctos;
            RegistrarEnvio(false, QString(), QString(), false, datos);
        };
        v.EnvioFallido = [datos](const QString &m) { RegistrarEnvio(true, m, QString(), false, datos); };
        // Fallo shares the failure handler, so either road writes exactly one error row.
        v.Fallo = v.EnvioFallido;
    }
    void TearDown() override
    {
        BaseEnvio::TearDown();
        qunsetenv("VALDRIX_APPDIR");
    }

    // The peer runs in StartTls mode with the fixture's credentials and refuses the listed
    // recipients. Its CA goes into the profile file's Certificados key so the client accepts the
    // peer's certificate, and its port is inserted as email_puerto.
    void arrancar(QStringList rechazar = {})
    {
        peer = std::make_unique<PeerSmtp>(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(kUsuario),
                                                             QString::fromLatin1(kClave), std::move(rechazar)});
        maker::writeProfileString(empresa.folder() + QStringLiteral("/tz418vk.ini"), QStringLiteral("CorreoEnvio"),
                                  QStringLiteral("Certificados"), peer->ca());
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'email_puerto', '%1')")
                             .arg(peer->puerto()));
    }

    // Ordering by ID makes each index match the order of the sends.
    QStringList estados() { return filas(QStringLiteral("select Status from V_MA_EMAILMOV order by ID")); }

    QString archivo(const char *nombre, const QByteArray &datos) const
    {
        const QString r = empresa.folder() + QLatin1Char('/') + QString::fromLatin1(nombre);
        QFile f(r);
        f.open(QIODevice::WriteOnly);
        f.write(datos);
        return r;
    }
};

} // namespace

// Two attachments separated by ';' both arrive by file name. The upper-case subject is sent in
// sentence case, and the window's De becomes Reply-To.
TEST_F(EnvioSmtp, EnviaYRegistraUnaFila)
{
    arrancar();
    v.Adjunto = archivo("saldo.pdf", "%PDF-1.4 saldo") + QStringLiteral(";") + archivo("nota.txt", "nota");
    EnvioCorreo e;
    EXPECT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::Enviado) << e.UltimoError().toStdString();
    EXPECT_EQ(correctos, 1);
    ASSERT_EQ(peer->recibidos(), 1);
    // The envelope has two RCPT TO for "uno;dos;": the trailing ';' adds no recipient.
    EXPECT_EQ(peer->sobre(1)[QStringLiteral("rcpt_tos")].toArray().size(), 2);
    const QByteArray m = peer->mensaje(1);
    EXPECT_TRUE(m.contains("\r\nSubject: Saldo de cuenta\r\n"));
    EXPECT_TRUE(m.contains("\r\nReply-To: ventas@empresa.test\r\n"));
    EXPECT_TRUE(m.contains("filename=\"saldo.pdf\""));
    EXPECT_TRUE(m.contains("filename=\"nota.txt\""));
    EXPECT_EQ(estados(), QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(operador.avisos().isEmpty());
}

// Four failures in a row: a wrong password, an unreadable attachment, a refused recipient and an
// empty account. None of them delivers anything, and each writes one row. The third row ends with
// the server's own reply, so only its prefix is checked.
TEST_F(EnvioSmtp, CadaRechazoSuAvisoSinCorreoYUnaFila)
{
    arrancar({QStringLiteral("nadie@cliente.test")});
    // The scripted operator accepts every notice box, so the failures do not stop on a modal.
    operador.aceptarAvisos();
    const QString login = QStringLiteral("No se ha podido autenticar en el server SMTP con los parametros indicados\r\n"
                                         "Verifique los puertos habituales son: 587 465 25 verifique tambien usuario y "
                                         "contraseña\r\ny vuelva a intentarlo");
    const QString adjunto = QStringLiteral("No se ha podido Adjuntar al correo con los parametros indicados, verifiquelo "
                                           "y vuelva a intentarlo");
    EnvioCorreo e;

    CuentaMail mala = cuenta;
    mala.PasswordMail = QStringLiteral("otra");
    EXPECT_EQ(e.EnviarPyMail(mala, v), EnvioCorreo::Resultado::Fallido);

    // The trailing ';' leaves one real entry, and only that path is named in the error row.
    v.Adjunto = QStringLiteral("/no/existe.pdf;");
    EXPECT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::Fallido);

    v.Adjunto.clear();
    v.Para = QStringLiteral("uno@cliente.test;nadie@cliente.test");
    // The peer refuses one of the two recipients, and the accepted one gets nothing either: the
    // message is not sent at all.
    EXPECT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::Fallido);

    // An empty CuentaMail fails before any connection, with its own notice and row.
    EXPECT_EQ(e.EnviarPyMail(CuentaMail{}, v), EnvioCorreo::Resultado::Fallido);

    EXPECT_EQ(peer->recibidos(), 0);
    EXPECT_EQ(correctos, 0);
    ASSERT_EQ(operador.avisos().size(), 3); // the refused recipient is told by the window's failure handler
    EXPECT_EQ(operador.avisos()[0].texto, login);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbCritical);
    EXPECT_EQ(operador.avisos()[1].texto, adjunto);
    EXPECT_TRUE(operador.avisos()[2].texto.startsWith(QStringLiteral("No hay una cuenta de correo")));
    const QStringList filas = estados();
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas[0], QStringLiteral("ERROR AL ENVIAR: El servidor de correo rechazó el usuario o la contraseña."));
    EXPECT_EQ(filas[1], QStringLiteral("ERROR AL ENVIAR: No se puede leer el archivo adjunto \"/no/existe.pdf\"."));
    EXPECT_TRUE(filas[2].startsWith(QStringLiteral("ERROR AL ENVIAR: Error del servidor de correo: "))) << filas[2].toStdString();
    EXPECT_EQ(filas[3], QStringLiteral("ERROR AL ENVIAR: No hay una cuenta de correo configurada."));
}

// A De without '@' and no email_de setting stops the send with SinRemitente. There is one notice
// and no row, since neither callback runs.
TEST_F(EnvioSmtp, SinDeNiAjustePideElRemitenteYCallado)
{
    arrancar();
    v.De = QStringLiteral("ventas");
    operador.aceptarAvisos();
    EnvioCorreo e;
    EXPECT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::SinRemitente);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Por favor escriba el Email De, y vuelva a intentar"));
    EXPECT_TRUE(estados().isEmpty());

    // Silent: no box on any road.
    v.Silencioso = true;
    // In silent mode the second SinRemitente and the failed attachment show no box. The failure
    // still writes its row, which is why one row and one earlier notice are counted below.
    EXPECT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::SinRemitente);
    v.De = QStringLiteral("ventas@empresa.test");
    v.Adjunto = QStringLiteral("/no/existe.pdf");
    EXPECT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::Fallido);
    EXPECT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(estados().size(), 1);

    // email_de stands in for a "De" without "@".
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'email_de', ' cobranzas@empresa.test ')"));
    // The email_de value was stored with spaces around it. It replaces the De and arrives trimmed
    // in Reply-To.
    v.De = QStringLiteral("ventas");
    v.Adjunto.clear();
    EXPECT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::Enviado) << e.UltimoError().toStdString();
    // Message 1 is the first one the peer received, because every earlier send in this test
    // failed.
    EXPECT_TRUE(peer->mensaje(1).contains("\r\nReply-To: cobranzas@empresa.test\r\n"));
}

// Prints the report RP_CHEQUESTERCEROSSALDOS to a saved-report file and exports it to PDF with
// eMailAux::ExportarReporte. It then mails the PDF and reads the text back from the attachment in
// the received message. The progress callback returns true on each call.
TEST_F(EnvioSmtp, ElSaldoDeChequesLlegaComoPdfLegible)
{
    arrancar();
    // The cheque window prints its balance report to a file for the mail; the sending window
    // exports it to PDF and mails it.
    const QString rpt = empresa.folder() + QStringLiteral("/saldo.rpt");
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
    gReporte.setAvance([](const QString &, int, int) { return true; });
    gReporte.setDestino(maker::Reporte::DestinoArchivo);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), rpt);
    gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(maker::Reporte::kTipoReporteGuardado));
    ASSERT_TRUE(gReporte.Ejecutar(QStringLiteral("RP_CHEQUESTERCEROSSALDOS"), {QString()}, QString(), QString()));
    const QString pdf = empresa.folder() + QStringLiteral("/Saldo de cheques.pdf");
    ASSERT_TRUE(eMailAux::ExportarReporte(rpt, pdf, maker::Reporte::kTipoPdf));
    v.Adjunto = pdf;
    EnvioCorreo e;
    ASSERT_EQ(e.EnviarPyMail(cuenta, v), EnvioCorreo::Resultado::Enviado) << e.UltimoError().toStdString();
    ASSERT_EQ(peer->recibidos(), 1);

    const QString recibido = empresa.folder() + QStringLiteral("/recibido.pdf");
    // The peer keeps each message as a numbered .eml file in its output folder. textoDelPdfAdjunto
    // extracts the PDF to recibido and returns its text.
    EXPECT_TRUE(textoDelPdfAdjunto(peer->salida() + QStringLiteral("/1.eml"), recibido)
                    .contains(QStringLiteral("Saldo de Cheques de Terceros")));
}

// With eMail_Outlook set, an empty account and no started peer still give PorOutlook. The program
// runs twice, once ending at once and once hanging past a one-second limit. Only the first run
// counts as a success; the hang gives one notice and an error row, in that order.
TEST_F(EnvioSmtp, PorOutlookSinCuentaNiServidor)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'eMail_Outlook', 'si')"));
    const QString programa = empresa.folder() + QStringLiteral("/enviar_pdf_outlook.exe");
    // The program that ends gets a limit that a busy machine's python start-up cannot reach; the
    // one that hangs, a short one.
    for (const auto &[fin, limiteMs] : {std::pair{"sys.exit(0)", 120000}, std::pair{"time.sleep(300)", 1000}}) {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The shebang points at the Python interpreter, so a file with an .exe name runs as a
        // script; the loop's statement decides how it ends.
        f.write("#!" VALDRIX_PYTHON3 "\nimport sys, time\n" + QByteArray(fin) + "\n");
        f.close();
        // The owner execute bit is what lets the file be started directly.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        operador.aceptarAvisos();
        EnvioCorreo e;
        e.setLimiteOutlookMs(limiteMs);
        // The result is PorOutlook whichever way the program ended; the outcome shows only in the
        // callbacks, notices and rows.
        EXPECT_EQ(e.EnviarPyMail(CuentaMail{}, v), EnvioCorreo::Resultado::PorOutlook);
    }
    EXPECT_EQ(correctos, 1);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral(" No se envió el correo. "));
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith(QStringLiteral("Timeout esperando envío por Outlook.")));
    const QStringList filas = estados();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], QStringLiteral("OK"));
    EXPECT_TRUE(filas[1].startsWith(QStringLiteral("ERROR AL ENVIAR: Timeout esperando envío por Outlook."))) << filas[1].toStdString();
}
