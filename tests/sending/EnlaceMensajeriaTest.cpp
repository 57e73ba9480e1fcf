/*
 * Tests building the messaging link from a phone number and a text, and sending through it.
 * Navegador registers itself as the https URL handler for its lifetime, so links handed to the
 * desktop end up in its list instead of opening a browser. The tests cover how the number and text
 * are encoded, the host setting, the logged row, and the notices shown on blank input.
 */
#include "sending/EnlaceMensajeria.h"

#include "tests/sending/BaseEnvio.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Catches the links the program hands to the desktop.
class Navegador : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the slot by the name "abrir", so the method must stay a slot with
    // that name; the destructor unregisters the handler so later tests do not reach a destroyed
    // object.
    Navegador() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abrir"); }
    ~Navegador() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> abiertas;
public slots:
    void abrir(const QUrl &url) { abiertas << url; }
};

using Mensajeria = BaseEnvio;

} // namespace

// Separators are stripped and the digits get +549 unless they already start with 549, so
// "0115555000" becomes +5490115555000 with its zero kept; in the text, \r\n and a lone \r become
// %0A, and non-ASCII, &, # and % are percent-encoded.
TEST_F(Mensajeria, TelefonosYTextos)
{
    const struct {
        const char *telefono;
        const char *mensaje;
        const char *enlace;
    } casos[] = {
        {"11 5555-0000", "Hola", "https://api.whatsapp.com/send?phone=%2B5491155550000&text=Hola"},
        {"5491155550000", "a b", "https://api.whatsapp.com/send?phone=%2B5491155550000&text=a%20b"},
        {"+54 9 11 5555-0000", "x", "https://api.whatsapp.com/send?phone=%2B5491155550000&text=x"},
        {"0115555000", "x", "https://api.whatsapp.com/send?phone=%2B5490115555000&text=x"},
        {"011/5555 000", "dos palabras\r\nuna", "https://api.whatsapp.com/send?phone=%2B5490115555000&text=dos%20palabras%0Auna"},
        {"1", "Ñandú & #1 100%\nfin\r", "https://api.whatsapp.com/send?phone=%2B5491&text=%C3%91and%C3%BA%20%26%20%231%20100%25%0Afin%0A"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EnlaceMensajeria(QString::fromUtf8(c.telefono), QString::fromUtf8(c.mensaje)), QString::fromLatin1(c.enlace))
            << c.telefono;

    // The host setting is trimmed and replaces the default host, while the path and query stay the
    // same.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'MensajeriaHost', ' wa.empresa.test ')"));
    EXPECT_EQ(EnlaceMensajeria(QStringLiteral("1"), QStringLiteral("x")),
              QStringLiteral("https://wa.empresa.test/send?phone=%2B5491&text=x"));
}

TEST_F(Mensajeria, AbreElEnlaceYRegistraElEnvio)
{
    Navegador navegador;
    DatosEnvio datos;
    datos.TC = QStringLiteral("FC");
    datos.Cuenta = QStringLiteral("   101");
    datos.Adjunto = QStringLiteral("no va");
    EXPECT_TRUE(EnviarPorMensajeria(QStringLiteral("11 5555-0000"), QStringLiteral("Saldo al día"), datos, nullptr));
    ASSERT_EQ(navegador.abiertas.size(), 1);
    EXPECT_EQ(navegador.abiertas[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://api.whatsapp.com/send?phone=%2B5491155550000&text=Saldo%20al%20d%C3%ADa"));
    // The decoded query splits at the first '&'; mid(5) skips "text=", so the text comes back
    // unchanged.
    EXPECT_EQ(navegador.abiertas[0].query(QUrl::FullyDecoded).section(QLatin1Char('&'), 1).mid(5), QStringLiteral("Saldo al día"));

    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("select De, Para, Asunto, Mensaje, Adjunto, CuentaEmail, Status, TC, Cuenta from V_MA_EMAILMOV"), rs);
    ASSERT_FALSE(rs.Eof());
    const QStringList fila{rs.Fields()[0].Value().toString(), rs.Fields()[1].Value().toString(), rs.Fields()[2].Value().toString(),
                           rs.Fields()[3].Value().toString(), rs.Fields()[4].Value().toString(), rs.Fields()[5].Value().toString(),
                           rs.Fields()[6].Value().toString(), rs.Fields()[7].Value().toString(), rs.Fields()[8].Value().toString()};
    // The logged recipient is the digits without the country prefix, the attachment is blank
    // although one was given, and TC and Cuenta are kept untrimmed.
    EXPECT_EQ(fila, QStringList({QStringLiteral("ADMIN"), QStringLiteral("1155550000"), QStringLiteral("Enviado Via Whatsapp"),
                                 QStringLiteral("Saldo al día"), QString(), QStringLiteral("Whatsapp"), QStringLiteral("OK"),
                                 QStringLiteral("FC"), QStringLiteral("   101")}));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Mensajeria, SinTelefonoOSinTextoNoAbreNada)
{
    Navegador navegador;
    operador.aceptarAvisos();
    // A blank number is rejected before the text is checked, and each rejection returns false and
    // adds one informational notice titled "Aviso".
    EXPECT_FALSE(EnviarPorMensajeria(QStringLiteral("   "), QStringLiteral("Hola"), {}, nullptr));
    EXPECT_FALSE(EnviarPorMensajeria(QStringLiteral("1155550000"), QStringLiteral("  "), {}, nullptr));
    EXPECT_TRUE(navegador.abiertas.isEmpty());
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Debe informar el número de contacto"));
    EXPECT_EQ(operador.avisos()[1].texto, QStringLiteral("Debe informar el mensaje a enviar"));
    EXPECT_EQ(operador.avisos()[1].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(operador.avisos()[1].botones, ui::vbInformation);
}

#include "EnlaceMensajeriaTest.moc"
