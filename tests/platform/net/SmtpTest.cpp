/*
 * Tests net::ClienteSmtp against the PeerSmtp server. They cover complete messages over STARTTLS
 * and implicit TLS, the security chosen for a port, a rejected login and a rejected recipient, and
 * refusal to send a password on a plain link. They also cover an untrusted certificate, an
 * unreachable server, and a server that falls silent or hangs up after the message. Connected
 * tests follow Conectar, Crear, the setters, AgregarDestinatario and Adjuntar, then Enviar, and
 * check the stored envelope JSON and the message as Python parses it back through leido. The
 * SmtpMensaje tests check addresses, attachments and header encoding without a server.
 */
#include "platform/net/Smtp.h"

#include "tests/platform/net/PeerSmtp.h"

#include "tests/support/ImprimirTexto.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include "tests/support/Plazo.h"

using net::ClienteSmtp;

namespace {

constexpr const char *kUsuario = "envios@valdrix.test";
// The password the peer is started with; LoginRechazado connects with a different one to get a
// refusal.
constexpr const char *kClave = "Clave.Correo-1";

// Starts a peer that requires this user and password, with both silence flags off.
std::unique_ptr<PeerSmtp> peer(PeerSmtp::Modo modo, QStringList rechazar = {})
{
    return std::make_unique<PeerSmtp>(PeerSmtp::Opciones{modo, QString::fromLatin1(kUsuario), QString::fromLatin1(kClave),
                                                         std::move(rechazar)});
}

// The message as Python's mail parser reads it back: one line per fact.
QString leido(const PeerSmtp &p, int n)
{
    // Prints subject, From, Reply-To and To, then walks the parts. For containers it prints the
    // multipart type, for files the name and SHA-256 of the decoded data, and for text parts the
    // type and decoded text. Python prints None for an absent header.
    QProcess py;
    py.start(QStringLiteral(VALDRIX_PYTHON3),
             {QStringLiteral("-c"),
              QStringLiteral("import sys,email,email.policy,hashlib\n"
                             "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
                             "print('asunto:',m['subject']); print('de:',m['from']); print('responder:',m['reply-to'])\n"
                             "print('para:',m['to'])\n"
                             "for p in m.walk():\n"
                             "  if p.is_multipart(): print('multi:',p.get_content_type()); continue\n"
                             "  d=p.get_payload(decode=True)\n"
                             "  if p.get_filename(): print('archivo:',p.get_filename(),hashlib.sha256(d).hexdigest())\n"
                             "  else: print(p.get_content_type()+':',d.decode('utf-8'))\n"),
              p.salida() + QStringLiteral("/%1.eml").arg(n)});
    // EXPECT rather than ASSERT because the helper returns a value; the parser's error output is
    // shown if it fails.
    EXPECT_TRUE(py.waitForFinished(plazo::kProgramaMs));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QString::fromUtf8(py.readAllStandardOutput());
}

QString sha256(const QByteArray &d)
{
    // Lowercase hex, matching Python's hexdigest in the text printed by leido.
    return QString::fromLatin1(QCryptographicHash::hash(d, QCryptographicHash::Sha256).toHex());
}

class Smtp : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString archivo(const char *nombre, const QByteArray &datos) const
    {
        const QString r = dir.path() + QLatin1Char('/') + QString::fromUtf8(nombre);
        QFile f(r);
        f.open(QIODevice::WriteOnly);
        f.write(datos);
        return r;
    }

    // The host is "localhost" to match the server certificate, and the peer's CA is trusted so
    // verification succeeds.
    static bool conectar(ClienteSmtp &c, const PeerSmtp &p,
                         ClienteSmtp::Seguridad seguridad = ClienteSmtp::Seguridad::StartTls, const char *clave = kClave)
    {
        c.setCertificadosCA(p.ca());
        c.setSegundosEspera(10);
        return c.Conectar(QStringLiteral("localhost"), QString::fromLatin1(kUsuario), QString::fromLatin1(clave), p.puerto(),
                          seguridad);
    }
};

} // namespace

TEST_F(Smtp, CorreoCompletoPorStartTls)
{
    auto p = peer(PeerSmtp::Modo::StartTls);
    QByteArray binario;
    // 70000 bytes of i*7 mod 256: since 7 and 256 share no factor, every 256 consecutive bytes
    // take all 256 values, so every byte value travels through the encoding.
    for (int i = 0; i < 70000; ++i)
        binario += char(i * 7 % 256);
    const QString pdf = archivo("Saldo de cheques.pdf", binario);
    // A text attachment with CRLF and non-ASCII characters must arrive byte-for-byte, as its hash
    // shows.
    const QString txt = archivo("nota.txt", "línea\r\n");

    ClienteSmtp c;
    ASSERT_TRUE(conectar(c, *p)) << c.UltimoError().toStdString();
    ASSERT_TRUE(c.Crear());
    c.setRemitente(QString::fromLatin1(kUsuario));
    // The trailing CRLF must be dropped, as the expected "responder:" line shows.
    c.setResponderA(QStringLiteral("ventas@empresa.test\r\n"));
    ASSERT_TRUE(c.AgregarDestinatario(QStringLiteral("uno@cliente.test")));
    // Surrounding spaces are trimmed: the envelope lists the bare address.
    ASSERT_TRUE(c.AgregarDestinatario(QStringLiteral(" dos@cliente.test ")));
    c.setMotivo(QStringLiteral("Saldo de cuenta: acción pendiente ñandú"));
    c.setMensajeTexto(QStringLiteral("Estimado cliente,\r\nadjuntamos el saldo."));
    c.setMensajeHTML(QStringLiteral("<HTML><BODY>Estimado cliente,<BR>\nadjuntamos el saldo.</BODY></HTML>"));
    ASSERT_TRUE(c.Adjuntar(pdf));
    ASSERT_TRUE(c.Adjuntar(txt));
    ASSERT_TRUE(c.Enviar()) << c.UltimoError().toStdString();

    ASSERT_EQ(p->recibidos(), 1);
    const QJsonObject sobre = p->sobre(1);
    EXPECT_EQ(sobre[QStringLiteral("mail_from")].toString(), QString::fromLatin1(kUsuario));
    EXPECT_EQ(sobre[QStringLiteral("rcpt_tos")].toArray().toVariantList(),
              QVariantList({QStringLiteral("uno@cliente.test"), QStringLiteral("dos@cliente.test")}));
    EXPECT_TRUE(sobre[QStringLiteral("tls")].toBool());
    EXPECT_FALSE(p->claveEnClaro());

    // Expected layout: a mixed part containing an alternative part with plain text then HTML,
    // followed by the attachments in the order they were added.
    const QString esperado = QStringLiteral("asunto: Saldo de cuenta: acción pendiente ñandú\n"
                                            "de: envios@valdrix.test\n"
                                            "responder: ventas@empresa.test\n"
                                            "para: uno@cliente.test, dos@cliente.test\n"
                                            "multi: multipart/mixed\n"
                                            "multi: multipart/alternative\n"
                                            "text/plain: Estimado cliente,\r\nadjuntamos el saldo.\n"
                                            "text/html: <HTML><BODY>Estimado cliente,<BR>\nadjuntamos el saldo.</BODY></HTML>\n"
                                            "archivo: Saldo de cheques.pdf %1\n"
                                            "archivo: nota.txt %2\n")
                                 .arg(sha256(binario), sha256("línea\r\n"));
    EXPECT_EQ(leido(*p, 1), esperado);
}

TEST_F(Smtp, TlsImplicitoSinAdjuntos)
{
    auto p = peer(PeerSmtp::Modo::Implicito);
    ClienteSmtp c;
    ASSERT_TRUE(conectar(c, *p, ClienteSmtp::Seguridad::Implicita)) << c.UltimoError().toStdString();
    ASSERT_TRUE(c.Crear());
    c.setRemitente(QString::fromLatin1(kUsuario));
    ASSERT_TRUE(c.AgregarDestinatario(QStringLiteral("uno@cliente.test")));
    c.setMotivo(QStringLiteral("Aviso"));
    c.setMensajeTexto(QStringLiteral("Hola"));
    c.setMensajeHTML(QStringLiteral("<HTML><BODY>Hola</BODY></HTML>"));
    ASSERT_TRUE(c.Enviar()) << c.UltimoError().toStdString();
    ASSERT_EQ(p->recibidos(), 1);
    EXPECT_TRUE(p->sobre(1)[QStringLiteral("tls")].toBool());
    // With no attachments, the alternative part is the top level and no mixed part appears.
    EXPECT_EQ(leido(*p, 1), QStringLiteral("asunto: Aviso\nde: envios@valdrix.test\nresponder: None\npara: uno@cliente.test\n"
                                           "multi: multipart/alternative\ntext/plain: Hola\n"
                                           "text/html: <HTML><BODY>Hola</BODY></HTML>\n"));

    // STARTTLS against an implicit-TLS server fails; it never falls back to a plain link.
    ClienteSmtp otro;
    EXPECT_FALSE(conectar(otro, *p, ClienteSmtp::Seguridad::StartTls));
    EXPECT_FALSE(p->claveEnClaro());
}

TEST_F(Smtp, SeguridadPorPuerto)
{
    // Port 465 gives implicit TLS, while 587 and 0 give STARTTLS; with false as the second
    // argument, 465 gives StartTlsSiOfrece instead.
    EXPECT_EQ(ClienteSmtp::seguridadPara(465, true), ClienteSmtp::Seguridad::Implicita);
    EXPECT_EQ(ClienteSmtp::seguridadPara(587, true), ClienteSmtp::Seguridad::StartTls);
    EXPECT_EQ(ClienteSmtp::seguridadPara(0, true), ClienteSmtp::Seguridad::StartTls);
    EXPECT_EQ(ClienteSmtp::seguridadPara(465, false), ClienteSmtp::Seguridad::StartTlsSiOfrece);
}

TEST_F(Smtp, LoginRechazado)
{
    auto p = peer(PeerSmtp::Modo::StartTls);
    ClienteSmtp c;
    EXPECT_FALSE(conectar(c, *p, ClienteSmtp::Seguridad::StartTls, "otra"));
    // After a failed login, Crear fails too and the server stores nothing.
    EXPECT_EQ(c.UltimoError(), QStringLiteral("El servidor de correo rechazó el usuario o la contraseña."));
    EXPECT_FALSE(c.Crear());
    EXPECT_EQ(p->recibidos(), 0);
}

TEST_F(Smtp, DestinatarioRechazadoNoEnviaNada)
{
    auto p = peer(PeerSmtp::Modo::StartTls, {QStringLiteral("nadie@cliente.test")});
    ClienteSmtp c;
    ASSERT_TRUE(conectar(c, *p));
    ASSERT_TRUE(c.Crear());
    c.setRemitente(QString::fromLatin1(kUsuario));
    ASSERT_TRUE(c.AgregarDestinatario(QStringLiteral("uno@cliente.test")));
    ASSERT_TRUE(c.AgregarDestinatario(QStringLiteral("nadie@cliente.test")));
    c.setMotivo(QStringLiteral("Aviso"));
    // One rejected recipient out of two fails the whole send, with the server's 550 reply in the
    // error, and nothing is stored for the accepted one either.
    EXPECT_FALSE(c.Enviar());
    EXPECT_TRUE(c.UltimoError().startsWith(QStringLiteral("Error del servidor de correo: "))) << c.UltimoError().toStdString();
    EXPECT_TRUE(c.UltimoError().contains(QStringLiteral("550"))) << c.UltimoError().toStdString();
    EXPECT_EQ(p->recibidos(), 0);
}

TEST_F(Smtp, SinStartTlsLaClaveNoViajaEnClaro)
{
    auto p = peer(PeerSmtp::Modo::Plano);
    ClienteSmtp c;
    // The server offers no STARTTLS and credentials were given, so Conectar fails before any login
    // and the password is never sent.
    EXPECT_FALSE(conectar(c, *p, ClienteSmtp::Seguridad::StartTlsSiOfrece));
    EXPECT_EQ(c.UltimoError(), QStringLiteral("El servidor de correo no ofrece una conexión cifrada; la contraseña no se "
                                              "envía por una conexión sin cifrar."));
    EXPECT_FALSE(p->claveEnClaro());

    // Without a login a plain relay is used.
    PeerSmtp relevo(PeerSmtp::Opciones{PeerSmtp::Modo::Plano});
    ClienteSmtp r;
    ASSERT_TRUE(r.Conectar(QStringLiteral("127.0.0.1"), QString(), QString(), relevo.puerto(),
                           ClienteSmtp::Seguridad::StartTlsSiOfrece)) << r.UltimoError().toStdString();
    ASSERT_TRUE(r.Crear());
    r.setRemitente(QString::fromLatin1(kUsuario));
    ASSERT_TRUE(r.AgregarDestinatario(QStringLiteral("uno@cliente.test")));
    ASSERT_TRUE(r.Enviar()) << r.UltimoError().toStdString();
    ASSERT_EQ(relevo.recibidos(), 1);
    EXPECT_FALSE(relevo.sobre(1)[QStringLiteral("tls")].toBool());
}

TEST_F(Smtp, CertificadoDesconocidoYServidorInalcanzable)
{
    auto p = peer(PeerSmtp::Modo::StartTls);
    ClienteSmtp c;
    c.setSegundosEspera(5);
    // No CA is set, so the certificate from the test CA is not trusted and the connection is
    // refused before the password goes out.
    EXPECT_FALSE(c.Conectar(QStringLiteral("localhost"), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave),
                            p->puerto()));
    EXPECT_TRUE(c.UltimoError().startsWith(QStringLiteral("El certificado del servidor de correo no es válido: ")))
        << c.UltimoError().toStdString();
    EXPECT_FALSE(p->claveEnClaro());

    const int puerto = p->puerto();
    // Destroying the peer stops its process, so the same port now refuses connections.
    p.reset();
    ClienteSmtp d;
    d.setSegundosEspera(5);
    EXPECT_FALSE(d.Conectar(QStringLiteral("127.0.0.1"), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), puerto));
    EXPECT_TRUE(d.UltimoError().startsWith(QStringLiteral("No se pudo conectar con el servidor de correo 127.0.0.1 (puerto %1): ")
                                               .arg(puerto)))
        << d.UltimoError().toStdString();
    // The connection error text must never include the password.
    EXPECT_FALSE(d.UltimoError().contains(QString::fromLatin1(kClave)));
}

// A server that takes the message and then says nothing, or drops the link: the send ends within
// the configured wait, or as soon as the link closes, and says the message may or may not have gone.
TEST_F(Smtp, TrasElMensajeLaEsperaNoPasaDeLaConfiguradaYSeDice)
{
    const QString sinSaber = QStringLiteral("no se sabe si lo envió. Revise la bandeja de enviados antes de repetir el envío.");
    const QString calla = QStringLiteral("El servidor de correo 127.0.0.1 recibió el mensaje pero no respondió en 3 segundos: ")
                          + sinSaber;
    const QString cierra =
        QStringLiteral("El servidor de correo 127.0.0.1 recibió el mensaje pero cerró la conexión sin responder: ") + sinSaber;
    const struct {
        const char *nombre;
        PeerSmtp::Modo modo;
        bool callar;
        QString mensaje;
    } casos[] = {
        {"calla", PeerSmtp::Modo::Plano, true, calla},
        {"calla con STARTTLS", PeerSmtp::Modo::StartTls, true, calla},
        {"cierra", PeerSmtp::Modo::Plano, false, cierra},
        {"cierra con STARTTLS", PeerSmtp::Modo::StartTls, false, cierra},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // No login, and exactly one of the two flags set: callar in the silent cases, cerrar in
        // the others.
        PeerSmtp p(PeerSmtp::Opciones{caso.modo, {}, {}, {}, caso.callar, !caso.callar});
        ClienteSmtp c;
        // The CA is needed only where STARTTLS is offered; the plain cases never verify a
        // certificate.
        if (caso.modo != PeerSmtp::Modo::Plano)
            c.setCertificadosCA(p.ca());
        // The 3 s wait is the number the expected "3 segundos" message repeats.
        c.setSegundosEspera(3);
        ASSERT_TRUE(c.Conectar(QStringLiteral("127.0.0.1"), QString(), QString(), p.puerto(),
                               ClienteSmtp::Seguridad::StartTlsSiOfrece))
            << c.UltimoError().toStdString();
        ASSERT_TRUE(c.Crear());
        c.setRemitente(QStringLiteral("envios@valdrix.test"));
        ASSERT_TRUE(c.AgregarDestinatario(QStringLiteral("uno@cliente.test")));
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(c.Enviar());
        // Not a measure of speed: waiting for the reply to QUIT as well took twice the configured
        // wait, on any machine.
        EXPECT_LT(reloj.elapsed(), 2 * 3000);
        EXPECT_EQ(c.UltimoError(), caso.mensaje);
        // The server did store the message, which is why the error says it is unknown whether the
        // mail went out.
        EXPECT_EQ(p.recibidos(), 1);
    }
}

TEST(SmtpMensaje, DireccionesYAdjuntosSeComprueban)
{
    ClienteSmtp c;
    // Rejected forms: empty or blank, no @, empty local part or domain, two @, an embedded CRLF
    // with an extra command, a display-name form, and a semicolon list.
    for (const char *mala : {"", "   ", "sinarroba", "@cliente.test", "uno@", "a@b@c", "uno@cliente.test\r\nRCPT TO:<x@y>",
                             "uno <uno@cliente.test>", "uno@cliente.test;dos@cliente.test"})
        EXPECT_FALSE(c.AgregarDestinatario(QString::fromLatin1(mala))) << mala;
    EXPECT_TRUE(c.AgregarDestinatario(QStringLiteral("uno.dos@cliente.test")));
    // A missing attachment file fails with its path in the message, and an empty path fails as
    // well.
    EXPECT_FALSE(c.Adjuntar(QStringLiteral("/no/existe.pdf")));
    EXPECT_EQ(c.UltimoError(), QStringLiteral("No se puede leer el archivo adjunto \"/no/existe.pdf\"."));
    EXPECT_FALSE(c.Adjuntar(QString()));
}

TEST(SmtpMensaje, CabecerasCodificadas)
{
    // A line break in a value cannot add a header line.
    ClienteSmtp c;
    c.setMotivo(QStringLiteral("Aviso\r\nBcc: intruso@otro.test"));
    c.setResponderA(QStringLiteral("a@b.test\nBcc: otro@otro.test"));
    const QByteArray m = c.Mensaje();
    // The break is removed and the text joined, so the injected Bcc stays inside the Subject
    // value.
    EXPECT_TRUE(m.contains("\r\nSubject: AvisoBcc: intruso@otro.test\r\n"));
    EXPECT_TRUE(m.contains("\r\nReply-To: a@b.testBcc: otro@otro.test\r\n"));
    EXPECT_FALSE(m.contains("\r\nBcc:"));

    // CR and LF are removed, whether alone or as a pair.
    EXPECT_EQ(net::sinSaltos(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("abcd"));
    // Pure ASCII stays as written; non-ASCII text, and text that itself looks like an encoded
    // word, is written as a UTF-8 base64 word.
    EXPECT_EQ(net::palabraCodificada(QStringLiteral("Saldo de cuenta")), QByteArray("Saldo de cuenta"));
    EXPECT_EQ(net::palabraCodificada(QStringLiteral("Acción")), QByteArray("=?UTF-8?B?QWNjacOzbg==?="));
    EXPECT_EQ(net::palabraCodificada(QStringLiteral("=?x?")), QByteArray("=?UTF-8?B?PT94Pw==?="));
    // Long texts fold into words of at most 45 bytes that never cut a character.
    const QString largo = QString(44, QLatin1Char('a')) + QStringLiteral("ñb");
    // The text is 44 "a" bytes plus two for ñ and one for b, 47 bytes in all. Adding ñ to the
    // first word would make 46, over 45, so the first word holds the 44 a's and the second holds
    // ñb; the words are joined by CRLF and a space.
    EXPECT_EQ(net::palabraCodificada(largo),
              "=?UTF-8?B?" + QByteArray(44, 'a').toBase64() + "?=\r\n =?UTF-8?B?" + QStringLiteral("ñb").toUtf8().toBase64() + "?=");
}
