/*
 * Tests for the FrmEnviar send window, run through the VentanaEnviar fixture. The fixture points
 * the program folder at the test company, resets the eMailAux values and can print the cheque
 * balance report to a file. Each test fills the window's attachment fields before it first reads
 * or sets a box, then checks one area: report attachments turned into PDFs, the silent window,
 * boxes filled from settings, the email and messaging modes, checks that block a send, and a real
 * send to a local SMTP peer. The two temporary-folder failure tests run themselves again in a
 * child process that has the broken folder.
 */
#include "sending/FrmEnviar.h"

#include "buttonbar/UtilNet.h"
#include "core/config/Configuracion.h"
#include "platform/maker/Reporte.h"
#include "sending/FrmMsgBox.h"
#include "sending/eMailAux.h"
#include "tests/platform/net/PeerSmtp.h"
#include "tests/sending/BaseEnvio.h"
#include "tests/support/CarpetaTemporalFallida.h"
#include "tests/support/MontajePropio.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTemporaryDir>

#include <memory>

namespace {

// The same user and password go to the local SMTP peer and to the test account, so the window's
// login matches what the peer expects.
constexpr const char *kUsuario = "envios@empresa.test";
constexpr const char *kClave = "Clave.Correo-1";

// Fixture that gives each test a company folder, a settings writer and a way to print the report
// that the window attaches.
class VentanaEnviar : public BaseEnvio {
protected:
    void SetUp() override
    {
        // Set before the base setup and removed only after the base teardown, so the whole base
        // lifetime sees the company folder as the program folder.
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        BaseEnvio::SetUp();
        // Clears shared send values a previous test may have changed, such as the ModoEnvioMail
        // value that the close button sets to 2.
        eMailAux::reiniciarValores();
        gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES));
        // The progress callback returns true for every step, so report runs in these tests never
        // stop on it.
        gReporte.setAvance([](const QString &, int, int) { return true; });
    }
    void TearDown() override
    {
        BaseEnvio::TearDown();
        qunsetenv("VALDRIX_APPDIR");
    }

    // Writes one setting under the DATOS group; the fixed flags are passed as the settings code
    // expects them.
    void ajuste(const QString &clave, const QString &valor, const QString &aux = QString())
    {
        GrabaDfg(clave, valor, aux, false, QStringLiteral("DATOS"), true, false);
    }

    // The cheque balance report printed to a report file, as the cheque window does for a mail.
    QString reporteSaldos(const QString &nombre)
    {
        const QString rpt = empresa.folder() + QLatin1Char('/') + nombre;
        // Sends the report to a file, not to a viewer, so the window later gets a report file to
        // turn into a PDF.
        gReporte.setDestino(maker::Reporte::DestinoArchivo);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), rpt);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), qint16(maker::Reporte::kTipoReporteGuardado));
        // An EXPECT, not an ASSERT: the path is returned even when the report fails, and the
        // caller's own checks then fail on it.
        EXPECT_TRUE(gReporte.Ejecutar(QStringLiteral("RP_CHEQUESTERCEROSSALDOS"), {QString()}, QString(), QString()));
        return rpt;
    }

    static QString mensaje(FrmEnviar &v)
    {
        return v.texto(QStringLiteral("Mensaje"));
    }
};

} // namespace

// One report attachment is replaced, both in archAdjunto and in the attachment box, by a PDF that
// exists and has an upper-case PDF suffix. Setting the subject is what runs the load.
TEST_F(VentanaEnviar, ElReporteSeExportaAPdfAlCargar)
{
    const QString rpt = reporteSaldos(QStringLiteral("saldo.rpt"));
    FrmEnviar v;
    v.archAdjunto = rpt;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Saldos"));
    const QFileInfo pdf(v.txtAttach->text());
    EXPECT_EQ(v.archAdjunto, v.txtAttach->text());
    EXPECT_EQ(pdf.suffix(), QStringLiteral("PDF"));
    EXPECT_TRUE(pdf.exists());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Formulario Envio de eMail"));
}

// Each report file among the attachments becomes a PDF of its own; the other files go as they
// are, in their places. Only a report that is missing is told, by its own path.
TEST_F(VentanaEnviar, CadaReporteDeLosAdjuntosEsUnPdfYLosDemasQuedan)
{
    // Notices are accepted and recorded, so the test can count them and read their text.
    operador.aceptarAvisos();
    const QString saldo = reporteSaldos(QStringLiteral("saldo.rpt"));
    const QString copia = empresa.folder() + QStringLiteral("/copia.RPT");
    // A copy with an upper-case RPT extension checks that such a file is also taken as a report.
    ASSERT_TRUE(QFile::copy(saldo, copia));
    const QString pdf = empresa.folder() + QStringLiteral("/a.pdf");
    const QString falta = empresa.folder() + QStringLiteral("/falta.rpt");
    FrmEnviar v;
    // Four attachments joined by ';': a plain PDF, two reports and a report file that does not
    // exist.
    v.archAdjunto = pdf + u';' + saldo + u';' + copia + u';' + falta;
    // Reading a box runs the load, which converts the reports.
    v.txtfields(QStringLiteral("Asunto"));

    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("No se encontró el Reporte: \r\n") + falta);
    const QStringList adjuntos = v.archAdjunto.split(u';');
    ASSERT_EQ(adjuntos.size(), 4) << v.archAdjunto.toStdString();
    EXPECT_EQ(adjuntos[0], pdf);
    for (int i : {1, 2}) {
        EXPECT_EQ(QFileInfo(adjuntos[i]).suffix(), QStringLiteral("PDF"));
        EXPECT_TRUE(pdfATexto(adjuntos[i]).contains(QStringLiteral("Saldo de Cheques de Terceros"))) << i;
    }
    // Both reports hold the same content but get PDFs with different paths.
    EXPECT_NE(adjuntos[1], adjuntos[2]);
    // The missing report is reported, yet its place still holds a path with a PDF suffix, so the
    // list keeps four entries.
    EXPECT_EQ(QFileInfo(adjuntos[3]).suffix(), QStringLiteral("PDF"));
    EXPECT_EQ(v.txtAttach->text(), v.archAdjunto);
}

// A silent window tells nothing of a missing report, a blank subject or a missing phone, and
// such a refusal writes no send row.
TEST_F(VentanaEnviar, LaVentanaSilenciosaNoMuestraLosAvisosDeLaCargaNiDeLasComprobaciones)
{
    // The silent window is minimized when shown, and each refusal below only moves the focus or
    // does nothing.
    FrmEnviar v;
    v.pSilencioso = true;
    v.archAdjunto = empresa.folder() + QStringLiteral("/falta.rpt");
    v.setTexto(QStringLiteral("Para"), QStringLiteral("cliente@cliente.test"));
    v.show();
    EXPECT_TRUE(v.windowState() & Qt::WindowMinimized);
    // With no subject the send stops and puts the focus on the subject box, with no notice shown.
    v.cmdSend_Click();
    EXPECT_EQ(v.focusWidget(), v.txtfields(QStringLiteral("Asunto")));
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Saldo"));
    // Nothing to publish on the way to the messaging mode.
    v.archAdjunto.clear();
    v.txtAttach->clear();
    // Switching to messaging mode, then trying to send first with no phone and then with a message
    // that is only spaces.
    v.UtilNet1_click(QStringLiteral("Whatsapp"));
    ASSERT_TRUE(v.ModoMensajeria());
    v.txtParaWhatsapp->clear();
    v.UtilNet1_click(QStringLiteral("Enviar"));
    v.txtParaWhatsapp->setText(QStringLiteral("11 5555-0000"));
    v.txtMensajeWhatsapp->setPlainText(QStringLiteral("  "));
    v.UtilNet1_click(QStringLiteral("Enviar"));

    // The joined notice texts are printed on failure, so any notice that slipped through can be
    // seen.
    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();
    EXPECT_FALSE(v.pSalir);
    EXPECT_TRUE(v.isVisible());
    // No row in V_MA_EMAILMOV means no refusal was logged as a send.
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
}

TEST_F(VentanaEnviar, CajasDeLaCarga)
{
    // The company reply address fills the De box; the name setting is trimmed and ends the default
    // message.
    ajuste(QStringLiteral("eMail_De"), QStringLiteral("cobranzas@empresa.test"));
    ajuste(QStringLiteral("Nombre"), QStringLiteral(" Empresa de Prueba "));
    // With a note that holds a link, the message is two line breaks and then the trimmed name,
    // "\n\nEmpresa de Prueba" once '\r' is removed; the note itself is not used.
    ajuste(QStringLiteral("UM_ADMIN") + QCoreApplication::applicationName(), QString(),
           QStringLiteral("Vea http://sitio.test"));
    {
        FrmEnviar v;
        v.archAdjunto = empresa.folder() + QStringLiteral("/a.pdf");
        // A plain PDF attachment leaves the attachment box empty both before and after the load.
        EXPECT_TRUE(v.txtAttach->text().isEmpty());
        v.txtfields(QStringLiteral("Asunto"));
        EXPECT_TRUE(v.txtAttach->text().isEmpty());
        EXPECT_EQ(v.texto(QStringLiteral("De")), QStringLiteral("cobranzas@empresa.test"));
        EXPECT_EQ(mensaje(v).remove(QLatin1Char('\r')), QStringLiteral("\n\nEmpresa de Prueba"));
        // In email mode the HTML view and the messaging frame are hidden and the Email item is
        // checked.
        EXPECT_FALSE(v.WebBrowser1->isVisibleTo(&v));
        EXPECT_FALSE(v.frameWhatsapp->isVisibleTo(&v));
        EXPECT_TRUE(v.UtilNet1->ItemChecked(QStringLiteral("Email")));
    }
    // With a note of plain text, that note alone becomes the message, with no company name after
    // it.
    ajuste(QStringLiteral("UM_ADMIN") + QCoreApplication::applicationName(), QString(), QStringLiteral("Saludos cordiales"));
    FrmEnviar v;
    // A De address set by the caller replaces the setting's value.
    v.setTexto(QStringLiteral("De"), QStringLiteral("yo@empresa.test"));
    EXPECT_EQ(v.texto(QStringLiteral("De")), QStringLiteral("yo@empresa.test"));
    EXPECT_EQ(mensaje(v), QStringLiteral("Saludos cordiales"));
}

// The page names a remote image, but its text is still read from the local file into the HTML
// view.
TEST_F(VentanaEnviar, LaVistaHtmlEsLocal)
{
    const QString html = empresa.folder() + QStringLiteral("/pagina.html");
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p>Factura A 0001</p><img src=\"http://sitio.test/logo.png\"></body></html>");
    f.close();
    FrmEnviar v;
    v.ArchivoWeb = html;
    // Asks the window to show the HTML view when it opens.
    v.MostrarAntes = true;
    v.show();
    EXPECT_TRUE(v.WebBrowser1->isVisible());
    EXPECT_TRUE(v.WebBrowser1->toPlainText().contains(QStringLiteral("Factura A 0001")));
    // With the HTML view shown, the message box shrinks to a height of 84.
    EXPECT_EQ(v.txtfields(QStringLiteral("Mensaje"))->height(), 1260 / 15);
}

// Messaging mode hides Frame5 and shows its own frame, changes the title and unchecks Email.
// Escape does not close the window in that mode.
TEST_F(VentanaEnviar, TeclasYBarraSegunElModo)
{
    FrmEnviar v;
    v.show();
    v.UtilNet1_click(QStringLiteral("Whatsapp"));
    EXPECT_TRUE(v.ModoMensajeria());
    EXPECT_TRUE(v.frameWhatsapp->isVisible());
    EXPECT_FALSE(v.Frame5->isVisible());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Formulario Envio de Whatsapp"));
    EXPECT_FALSE(v.UtilNet1->ItemChecked(QStringLiteral("Email")));
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.pSalir);

    // Going back to Email restores the email title and hides the messaging frame again.
    v.UtilNet1_click(QStringLiteral("Email"));
    EXPECT_FALSE(v.ModoMensajeria());
    EXPECT_FALSE(v.frameWhatsapp->isVisible());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Formulario Envio de eMail"));
    // Closing sets pSalir, hides the window and leaves ModoEnvioMail at 2 in the shared values.
    v.UtilNet1_click(QStringLiteral("Cerrar"));
    EXPECT_EQ(eMailAux::valores().ModoEnvioMail, 2);
    EXPECT_TRUE(v.pSalir);
    EXPECT_FALSE(v.isVisible());
}

// F2 is the send key; a blank subject gives one notice and writes no send row.
TEST_F(VentanaEnviar, SinAsuntoNoEnvia)
{
    operador.aceptarAvisos();
    FrmEnviar v;
    v.show();
    QTest::keyClick(&v, Qt::Key_F2);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Debe informar el asunto del mensaje"));
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
}

// A "De" address without "@" and no company reply address: the operator is asked for it and
// finds the focus in that box, and nothing is sent.
TEST_F(VentanaEnviar, SinDireccionDeRespuestaElFocoVaALaCajaDe)
{
    // A local peer that uses STARTTLS and wants these credentials; the test account trusts the
    // peer's CA.
    PeerSmtp peer(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), {}});
    cuentaSmtpDePrueba(peer.ca(), peer.puerto(), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave));
    operador.aceptarAvisos();
    FrmEnviar v;
    // The De text has no '@' and no company reply address is set, so the send cannot pick a
    // sender.
    v.setTexto(QStringLiteral("De"), QStringLiteral("cobranzas"));
    v.setTexto(QStringLiteral("Para"), QStringLiteral("cliente@cliente.test"));
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Saldo"));
    v.show();
    // The window must be active, or QApplication::focusWidget would not report the box that gets
    // the focus.
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    // The focus starts on the subject box, so a move to De is the window's own doing.
    v.txtfields(QStringLiteral("Asunto"))->setFocus();
    QTest::keyClick(&v, Qt::Key_F2);

    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Por favor escriba el Email De, y vuelva a intentar"));
    EXPECT_EQ(QApplication::focusWidget(), v.txtfields(QStringLiteral("De")))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
    EXPECT_TRUE(v.isVisible());
    // The peer got no message, so the refusal came before any SMTP exchange.
    EXPECT_EQ(peer.recibidos(), 0);
}

// Full path: a cheque report is sent through EnviarReporteCheques, with hooks acting as the
// operator when each window shows.
TEST_F(VentanaEnviar, ElSaldoDeChequesLlegaPorLaVentana)
{
    PeerSmtp peer(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), {}});
    cuentaSmtpDePrueba(peer.ca(), peer.puerto(), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave));
    ajuste(QStringLiteral("eMail_De"), QStringLiteral("cobranzas@empresa.test"));

    const QString rpt = reporteSaldos(QStringLiteral("saldo.rpt"));
    QString adjunto;
    // When the send window shows, the hook keeps the loaded attachment path, fills the recipient,
    // saves a screenshot and presses F2.
    operador.alMostrar(QStringLiteral("FrmEnviar"), [&](QWidget *w) {
        auto *v = static_cast<FrmEnviar *>(w);
        adjunto = v->txtAttach->text();
        v->setTexto(QStringLiteral("Para"), QStringLiteral("cliente@cliente.test"));
        v->grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmEnviar_email.png"));
        QTest::keyClick(v, Qt::Key_F2);
    });
    // Any message box after the send is accepted, so the send can finish without waiting.
    operador.alMostrar(QStringLiteral("FrmMsgBox"), [](QWidget *w) { static_cast<FrmMsgBox *>(w)->CmdAceptar_Click(); });
    EnviarReporteCheques(rpt, QStringLiteral("Saldo de Cheques"), true);

    ASSERT_EQ(peer.recibidos(), 1);
    // The subject the peer receives is checked in this case, "Saldo de cheques", which differs
    // from the title passed in.
    EXPECT_TRUE(peer.mensaje(1).contains("\r\nSubject: Saldo de cheques\r\n"));
    // One send row with status OK for the recipient.
    EXPECT_EQ(filas(QStringLiteral("select Status, Para from V_MA_EMAILMOV")),
              QStringList{QStringLiteral("OK|cliente@cliente.test")});
    const QString recibido = empresa.folder() + QStringLiteral("/recibido.pdf");
    QString nombre;
    // The PDF is taken from the stored message; its text and its file name must match the report
    // and the loaded attachment.
    EXPECT_TRUE(textoDelPdfAdjunto(peer.salida() + QStringLiteral("/1.eml"), recibido, &nombre)
                    .contains(QStringLiteral("Saldo de Cheques de Terceros")));
    EXPECT_EQ(nombre, QFileInfo(adjunto).fileName());
}

// The report's PDF does not fit in the temporary folder, a disk with 8 KB free: the load tells
// nothing of its own and goes on, no part of the PDF is left, and the send stops at the
// attachment instead of mailing a broken file. The disk is a tmpfs in a mount namespace of a run
// of this test of its own.
TEST_F(VentanaEnviar, UnPdfQueNoCabeEnLaCarpetaTemporalNoSeEnvia)
{
    // With no small folder given, this is the outer run: it starts this same test again in a mount
    // namespace of its own.
    const QByteArray temporal = qgetenv("VALDRIX_TEMPORAL_PEQUENA");
    if (temporal.isEmpty()) {
        QTemporaryDir disco;
        QProcess p;
        // The script mounts a 256 KB tmpfs, fills it with zeros and truncates the filler by 8 KB,
        // leaving 8 KB free. It then runs this test alone with that folder and lists any file
        // other than the filler. Exit 3 means setup failed and 4 means the test failed.
        iniciarConMontajePropio(
            p,
            QStringLiteral("mount -t tmpfs -o size=256k valdrix \"$1\" || exit 3\n"
                           "cat /dev/zero > \"$1/relleno\" 2>/dev/null\n"
                           "truncate -s -8K \"$1/relleno\" || exit 3\n"
                           "VALDRIX_TEMPORAL_PEQUENA=\"$1\" \"$0\" --gtest_filter=VentanaEnviar.UnPdfQueNoCabeEnLaCarpetaTemporalNoSeEnvia || exit 4\n"
                           "find \"$1\" -mindepth 1 ! -name relleno -type f"),
            {QCoreApplication::applicationFilePath(), disco.path()});
        // Waits for the child run up to the program time limit.
        ASSERT_TRUE(p.waitForFinished(plazo::kProgramaMs));
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        ASSERT_EQ(p.exitCode(), 0) << salida.toStdString() << p.readAllStandardError().toStdString();
        EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test."))) << salida.toStdString();
        // Output ending in the PASSED line proves the final find listed nothing, so no part of the
        // PDF was left behind.
        EXPECT_TRUE(salida.trimmed().endsWith(QStringLiteral("[  PASSED  ] 1 test."))) << "a file is left:\n" << salida.toStdString();
        return;
    }
    PeerSmtp peer(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), {}});
    cuentaSmtpDePrueba(peer.ca(), peer.puerto(), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave));
    ajuste(QStringLiteral("eMail_De"), QStringLiteral("cobranzas@empresa.test"));
    const QString rpt = reporteSaldos(QStringLiteral("saldo.rpt"));
    // TEMP and TMP point at the small disk only while the window loads, and are removed before the
    // send.
    qputenv("TEMP", temporal);
    qputenv("TMP", temporal);

    FrmEnviar v;
    v.archAdjunto = rpt;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Saldos"));
    qunsetenv("TEMP");
    qunsetenv("TMP");
    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();
    const QFileInfo pdf(v.txtAttach->text());
    EXPECT_EQ(v.archAdjunto, pdf.filePath());
    // The attachment path lies on the small disk, but no file is there: a partial PDF is not kept.
    EXPECT_TRUE(pdf.filePath().startsWith(QString::fromLocal8Bit(temporal))) << pdf.filePath().toStdString();
    EXPECT_FALSE(pdf.exists());

    operador.aceptarAvisos();
    v.setTexto(QStringLiteral("Para"), QStringLiteral("cliente@cliente.test"));
    v.cmdSend_Click();
    ASSERT_EQ(operador.avisos().size(), 1) << operador.textos().join(u'\n').toStdString();
    // The send stops at the attachment with this notice, and the peer receives nothing.
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("No se ha podido Adjuntar al correo con los parametros indicados, "
                                                         "verifiquelo y vuelva a intentarlo"));
    EXPECT_EQ(peer.recibidos(), 0);
}

// The report's PDF where the temporary folder takes no private folder (or no file): the load
// tells nothing, the report keeps its PDF's place among the attachments, and the send stops at it
// instead of mailing the message without it; nothing is left on the disk.
TEST_F(VentanaEnviar, UnReporteSinCarpetaTemporalNoSeEnvia)
{
    // With no case set, this is the outer run, which starts the test once for each
    // temporary-folder case.
    const CasoCarpetaTemporal *caso = casoCarpetaTemporalEnCurso();
    if (!caso) {
        porCadaCarpetaTemporal("VentanaEnviar.UnReporteSinCarpetaTemporalNoSeEnvia");
        return;
    }
    PeerSmtp peer(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), {}});
    cuentaSmtpDePrueba(peer.ca(), peer.puerto(), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave));
    ajuste(QStringLiteral("eMail_De"), QStringLiteral("cobranzas@empresa.test"));
    const QString rpt = reporteSaldos(QStringLiteral("saldo.rpt"));

    // Applies the case's temporary-folder setup for the rest of the test.
    const EntornoCarpetaTemporal entorno(*caso);
    FrmEnviar v;
    v.archAdjunto = rpt;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Saldos"));
    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();
    const QString pdf = v.txtAttach->text();
    EXPECT_EQ(v.archAdjunto, pdf);
    // Under a folder of the temporary folder that is not there when no private folder could be made.
    const QString carpeta = QRegularExpression::escape(enElDisco(caso->carpeta ? caso->carpeta : "{}/temporal/"));
    // The expected path is that folder, then "valdrix-" and one folder level, then six digits and
    // ".PDF".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1valdrix-[^/]+/[0-9]{6}\\.PDF$").arg(carpeta)).match(pdf).hasMatch())
        << pdf.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    operador.aceptarAvisos();
    v.setTexto(QStringLiteral("Para"), QStringLiteral("cliente@cliente.test"));
    // Sending with F2 gives the same attachment notice as the small-disk test, and the peer
    // receives nothing.
    QTest::keyClick(&v, Qt::Key_F2);
    ASSERT_EQ(operador.avisos().size(), 1) << operador.textos().join(u'\n').toStdString();
    EXPECT_EQ(operador.avisos()[0].texto.toStdString(), "No se ha podido Adjuntar al correo con los parametros indicados, "
                                                        "verifiquelo y vuelva a intentarlo");
    EXPECT_EQ(peer.recibidos(), 0);
}

// Messaging mode builds its text from the email message and subject. With '\r' removed this is
// "message\n \n\nsubject\n". The screenshot is kept for manual review.
TEST_F(VentanaEnviar, CapturaDelModoMensajeria)
{
    FrmEnviar v;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Saldo de Cheques"));
    v.setTexto(QStringLiteral("Mensaje"), QStringLiteral("Estimado cliente, le enviamos el saldo."));
    v.show();
    v.UtilNet1_click(QStringLiteral("Whatsapp"));
    EXPECT_EQ(v.txtMensajeWhatsapp->toPlainText().remove(QLatin1Char('\r')),
              QStringLiteral("Estimado cliente, le enviamos el saldo.\n \n\nSaldo de Cheques\n"));
    const QImage imagen = v.grab().toImage();
    EXPECT_TRUE(imagen.save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmEnviar_whatsapp.png")));
}

// Table of inputs and results for TextoMensajeria, which turns an email message, subject and link
// into the messaging text.
TEST(TextoMensajeria, DelCorreoAlMensaje)
{
    const struct {
        const char *mensaje, *asunto, *link, *esperado;
    } casos[] = {
        {"", " Factura A ", "", "\r\nFactura A\r\n"},
        {"Hola", "Saldo", "", "Hola\r\n \r\n\r\nSaldo\r\n"},
        {"Vea <a href='https://x.test/p'>aqui</a>.", "Presupuesto", " https://x.test/d.pdf ",
         "Vea https://x.test/paqui\r\n \r\n\r\nPresupuesto\r\n\r\nLink del documento : https://x.test/d.pdf\r\n"},
        {"SALDO CONSOLIDADO DE CAJA al dia", "Caja", "", "\r\nCaja\r\n"},
        {"Su LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI", "P", "",
         "Su \r\nLINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI\r\n \r\n\r\nP\r\n"},
    };
    // Each failing case prints its message, so the case can be found.
    for (const auto &c : casos)
        EXPECT_EQ(TextoMensajeria(QString::fromUtf8(c.mensaje), QString::fromUtf8(c.asunto), QString::fromUtf8(c.link)),
                  QString::fromUtf8(c.esperado))
            << c.mensaje;
}

// Contact boxes show cue text when empty. Focusing a box clears its cue, leaving it restores the
// cue, and typed text is kept.
TEST_F(VentanaEnviar, CajasDeContactoConTextoGuia)
{
    FrmEnviar v;
    v.show();
    // No recipient: the name is asked for, the other boxes show their cues.
    EXPECT_EQ(v.TxtNombre->text(), QString());
    EXPECT_EQ(v.focusWidget(), v.TxtNombre);
    EXPECT_EQ(v.TxtCargo->text(), QStringLiteral("Ingrese el Cargo"));
    EXPECT_EQ(v.TxtTelefono->text(), QStringLiteral("Ingrese el Celular"));
    // Focus events are sent straight to the box, so the cue logic runs without real focus changes.
    QFocusEvent entra(QEvent::FocusIn), sale(QEvent::FocusOut);
    QCoreApplication::sendEvent(v.TxtCargo, &entra);
    EXPECT_TRUE(v.TxtCargo->text().isEmpty());
    QCoreApplication::sendEvent(v.TxtCargo, &sale);
    EXPECT_EQ(v.TxtCargo->text(), QStringLiteral("Ingrese el Cargo"));
    v.TxtCargo->setText(QStringLiteral("Gerente"));
    QCoreApplication::sendEvent(v.TxtCargo, &entra);
    QCoreApplication::sendEvent(v.TxtCargo, &sale);
    EXPECT_EQ(v.TxtCargo->text(), QStringLiteral("Gerente"));
}

// A contact with no mobile number is stored for one address. Leaving the recipient box looks that
// address up and fills the contact boxes.
TEST_F(VentanaEnviar, LasCajasDeContactoSiguenAlDestinatario)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Cargo, CELULAR, EMail) VALUES "
                                    "('Ana Pérez', 'Compras', NULL, 'ana@cliente.test')"));
    FrmEnviar v;
    v.show();
    const struct {
        const char *para, *nombre, *cargo, *telefono;
        bool foco; // the focus moved to the name box
    } casos[] = {
        {"ana@cliente.test", "Ana Pérez", "Compras", "Ingrese el Celular", false},
        {"nadie@otro.test", "", "Ingrese el Cargo", "Ingrese el Celular", true},
        {"", "", "Ingrese el Cargo", "Ingrese el Celular", true},
    };
    for (const auto &c : casos) {
        auto *para = static_cast<QLineEdit *>(v.txtfields(QStringLiteral("Para")));
        // Moving the focus away first means a focus on the name box afterwards was caused by this
        // case alone.
        v.cmdSend->setFocus();
        para->setText(QString::fromUtf8(c.para));
        QFocusEvent sale(QEvent::FocusOut);
        QCoreApplication::sendEvent(para, &sale);
        EXPECT_EQ(v.TxtNombre->text(), QString::fromUtf8(c.nombre)) << c.para;
        EXPECT_EQ(v.TxtCargo->text(), QString::fromUtf8(c.cargo)) << c.para;
        EXPECT_EQ(v.TxtTelefono->text(), QString::fromUtf8(c.telefono)) << c.para;
        EXPECT_EQ(v.focusWidget() == v.TxtNombre, c.foco) << c.para;
    }
    // An empty name box left by the operator shows its cue again.
    QFocusEvent sale(QEvent::FocusOut);
    // Leaving the name box empty brings back its own cue, which was not shown when the window
    // first opened.
    QCoreApplication::sendEvent(v.TxtNombre, &sale);
    EXPECT_EQ(v.TxtNombre->text(), QStringLiteral("Ingrese el Nombre"));
}
