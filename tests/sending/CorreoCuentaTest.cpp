/*
 * Tests ColorARGB and EnviarMail_Especial, which loads a FrmEnviar from an account's HTML page.
 * The fixture points the application folder at the test company and TMPDIR at a 'temporal'
 * subfolder of it. It resets the shared eMailAux values and gives account '   101' a mail address
 * in MA_CUENTASADIC. Both variables are set before BaseEnvio::SetUp and restored after its
 * TearDown.
 */
#include "sending/CorreoCuenta.h"

#include "sending/FrmEnviar.h"
#include "sending/eMailAux.h"
#include "tests/sending/BaseEnvio.h"
#include "tests/support/CarpetaTemporalFallida.h"

#include <QDir>
#include <QLineEdit>

TEST(ColorARGB, RojoVerdeAzul)
{
    // The number's low byte is red, the next green and the third blue, so 255 gives #FF0000 and
    // 16711680 (0xFF0000) gives #0000FF; 28036591 is 0x1ABCDEF, whose bytes EF, CD, AB become
    // #EFCDAB while the 01 above them is dropped. Surrounding spaces are accepted.
    const struct {
        const char *color, *html;
    } casos[] = {{"255", "#FF0000"},      {"65280", "#00FF00"}, {"16711680", "#0000FF"},
                 {"0", "#000000"},        {"28036591", "#EFCDAB"}, // 0x1ABCDEF: the highest byte goes
                 {" 8421504 ", "#808080"}};
    for (const auto &c : casos)
        EXPECT_EQ(ColorARGB(QString::fromLatin1(c.color)), QString::fromLatin1(c.html)) << c.color;
    // The flag starts true here, so a false afterwards can only come from the call rejecting text
    // that is not a number.
    bool ok = true;
    ColorARGB(QStringLiteral("rojo"), &ok);
    EXPECT_FALSE(ok);
}

namespace {

class CorreoDeCuenta : public BaseEnvio {
protected:
    // TMPDIR as found before SetUp, put back by TearDown.
    QByteArray m_tmpdir;
    void SetUp() override
    {
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        m_tmpdir = qgetenv("TMPDIR");
        // The folder is created before TMPDIR names it, because the style sheet checked below is
        // written into it.
        QDir().mkpath(temporal());
        qputenv("TMPDIR", temporal().toUtf8());
        BaseEnvio::SetUp();
        eMailAux::reiniciarValores();
        empresa.ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, Mail) VALUES ('   101', 'compras@ohiggins.com.ar')"));
    }
    void TearDown() override
    {
        BaseEnvio::TearDown();
        qputenv("TMPDIR", m_tmpdir);
        qunsetenv("VALDRIX_APPDIR");
    }
    QString temporal() const { return empresa.folder() + QStringLiteral("/temporal"); }
    // A page of the account in the company's folder.
    QString pagina(const QString &nombre, const QByteArray &html) const
    {
        QFile f(empresa.folder() + u'/' + nombre);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
        return f.fileName();
    }
};

} // namespace

TEST_F(CorreoDeCuenta, LaPaginaEsElMensajeYElAdjunto)
{
    const QString pagina = this->pagina(QStringLiteral("estado de cuenta.htm"),
                                        "<html><body>\r\n<p>Saldo: 1.500,00</p>\r\n</body></html>\r\n");

    FrmEnviar v;
    EnviarMail_Especial(v, QStringLiteral("   101"), pagina);
    EXPECT_TRUE(v.isVisible()); // modeless: the call returned with the window open
    // The page becomes the message with its CR-LF pairs removed, and Para is the account's
    // MA_CUENTASADIC mail.
    EXPECT_EQ(v.texto(QStringLiteral("Mensaje")), "<html><body><p>Saldo: 1.500,00</p></body></html>");
    EXPECT_EQ(v.texto(QStringLiteral("Para")), "compras@ohiggins.com.ar");
    EXPECT_EQ(v.texto(QStringLiteral("De")), "admin@comercialdelplata.com.ar");
    // The attachment list starts with a ';' separator, followed by the page's path.
    EXPECT_EQ(v.txtAttach->text(), QLatin1Char(';') + pagina);
    EXPECT_TRUE(v.MostrarAntes);
    EXPECT_EQ(v.ArchivoWeb, pagina);
    // The style sheet lands in the folder TMPDIR names.
    EXPECT_TRUE(QFile::exists(temporal() + QStringLiteral("/Style_ZovuVOZE.css")));
    v.close();
}

TEST_F(CorreoDeCuenta, SinPaginaSoloCargaLaVentanaYUnaPaginaQueFaltaLoDice)
{
    FrmEnviar v;
    // An account without a page only loads the window: it stays hidden and the operator is told
    // nothing.
    EnviarMail_Especial(v, QStringLiteral("   102"), QString());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.texto(QStringLiteral("De")), "admin@comercialdelplata.com.ar");
    EXPECT_TRUE(operador.avisos().isEmpty());

    // From here the scripted operator accepts notices, so the missing page's message is recorded
    // instead of waiting for an answer.
    operador.aceptarAvisos();
    FrmEnviar w;
    EnviarMail_Especial(w, QStringLiteral("   101"), empresa.folder() + QStringLiteral("/no.htm"));
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith(QStringLiteral("No se puede leer la página ")));
}

// With no temporary folder of the system the page is still mailed, without a style sheet, and
// no sheet is written at the filesystem's root or in the working folder.
TEST_F(CorreoDeCuenta, SinCarpetaTemporalNoHayHojaDeEstilo)
{
    const QString pagina = this->pagina(QStringLiteral("estado.htm"), "<html><body>Saldo</body></html>\r\n");
    // A sheet made beforehand fills ArchivoEstiloCSS, so the empty value checked after the send
    // shows it was cleared, not merely never set.
    eMailAux::GenerarEstiloCSS(temporal());
    ASSERT_FALSE(eMailAux::valores().ArchivoEstiloCSS.isEmpty());

    // While this object lives the system's temporary folder is unavailable; dejado() is expected
    // to list nothing left behind.
    const SinCarpetaTemporal sinCarpeta;
    FrmEnviar v;
    EnviarMail_Especial(v, QStringLiteral("   101"), pagina);
    EXPECT_EQ(v.txtAttach->text(), QLatin1Char(';') + pagina);
    EXPECT_EQ(eMailAux::valores().ArchivoEstiloCSS, QString());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Style_ZovuVOZE.css")));
    EXPECT_EQ(sinCarpeta.dejado(), QStringList());
    v.close();
}
