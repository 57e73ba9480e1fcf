/*
 * Exercises the per-rule mailing of documents. VerificaeMail reads the rules in V_MA_EMAIL for a
 * document type and prints the document into working folders under the temporary folder. It then
 * sends it at once through the configured SMTP account, shows FrmEnviar for confirmation, or
 * prints on screen, and each send it makes is logged in V_MA_EMAILMOV. The CorreoPorReglas fixture
 * makes the company folder the application folder with the report templates copied in, points TMP
 * at its own tmp folder and gives account '   101' the voucher FC 000100001001A. Tests add rules
 * with regla, answer windows and notices through the scripted operator, then inspect the peer, the
 * working files and the tables.
 */
#include "sending/CorreoDocumento.h"
#include "printing/MailsComprobante.h"

#include "core/config/Configuracion.h"
#include "platform/maker/Reporte.h"
#include "sending/FrmEnviar.h"
#include "sending/FrmMsgBox.h"
#include "sending/eMailAux.h"
#include "tests/platform/net/PeerSmtp.h"
#include "tests/printing/DemoComprobantes.h"
#include "tests/sending/BaseEnvio.h"
#include "tests/support/OtroPuesto.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

namespace {

// Credentials the SMTP peer accepts; the refusal test keeps this user and changes only the
// password.
constexpr const char *kUsuario = "envios@empresa.test";
constexpr const char *kClave = "Clave.Correo-1";
// The id of the FC voucher the fixture inserts for account '   101'.
const QString kFactura = QStringLiteral("000100001001A");

class CorreoPorReglas : public BaseEnvio {
protected:
    // TEMP and TMP as found before SetUp, restored by TearDown.
    QByteArray m_temp, m_tmp;

    void SetUp() override
    {
        qputenv("VALDRIX_APPDIR", empresa.folder().toUtf8());
        m_temp = qgetenv("TEMP");
        m_tmp = qgetenv("TMP");
        QDir().mkpath(temporal());
        // TEMP gets a throwaway value and TMP names the working folder, as TemporalDePrueba does,
        // so the files written by the code under test end up below temporal(), where archivosEnvio
        // looks.
        qputenv("TEMP", "1");
        qputenv("TMP", temporal().toUtf8());
        BaseEnvio::SetUp();
        eMailAux::reiniciarValores();
        // The templates are found in the application folder, as the program finds them.
        for (const QString &rpt : QDir(QStringLiteral(VALDRIX_REPORTES)).entryList({QStringLiteral("*.rpt")}))
            QFile::copy(QStringLiteral(VALDRIX_REPORTES "/") + rpt, empresa.folder() + u'/' + rpt);
        // Reports are looked up in the company folder, where the loop above copied every template;
        // the progress callback answers true for every step.
        gReporte.setCarpetaReportes(empresa.folder());
        gReporte.setAvance([](const QString &, int, int) { return true; });
        // Besides the voucher, the UPDATE has no WHERE, so every contact already in the company is
        // tied to account '   101' with mailPGCB set, which lets the contacts fill Para when a
        // rule gives none.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO) VALUES "
            "(11, 'FC', '000100001001A', 0, '   101', '2025-05-02', 1500, '   1');"
            "UPDATE MA_CONTACTOS SET CuentaRel = '   101', mailPGCB = 1;"));
    }
    void TearDown() override
    {
        BaseEnvio::TearDown();
        qputenv("TEMP", m_temp);
        qputenv("TMP", m_tmp);
        qunsetenv("VALDRIX_APPDIR");
    }
    QString temporal() const { return empresa.folder() + QStringLiteral("/tmp"); }
    // Writes one setting to the DATOS section; tests use it for the attachment format, the sender
    // and the budget link.
    void ajuste(const QString &clave, const QString &valor)
    {
        GrabaDfg(clave, valor, QString(), false, QStringLiteral("DATOS"), true, false);
    }
    // Every file written below the working folders, by name.
    QStringList archivosEnvio()
    {
        QStringList r;
        QDirIterator it(temporal() + QStringLiteral("/E-MAILS/ENVIOS"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QFileInfo(it.next()).fileName();
        r.sort();
        return r;
    }
    // Every argument from sinConfirmacion on is pasted into the SQL as written, so callers quote
    // text themselves and pass NULL bare; only evento and activador are quoted here.
    void regla(const QString &evento, const QString &activador, int baja, const QString &sinConfirmacion,
               const QString &de, const QString &para, const QString &asunto, const QString &mensaje)
    {
        empresa.ejecutar(QStringLiteral("INSERT INTO V_MA_EMAIL (Evento, codigoactivador, baja, SinConfirmacion, De, Para, "
                                        "Asunto, Mensaje) VALUES ('%1', '%2', %3, %4, %5, %6, %7, %8)")
                             .arg(evento, activador, QString::number(baja), sinConfirmacion, de, para, asunto, mensaje));
    }
};

} // namespace

// Formats match in any letter case; an unknown one such as DOC gives back the previous type
// unchanged, 0 or 25 here.
TEST(FormatosAdjunto, TipoDeArchivoPorFormato)
{
    const struct {
        const char *formato;
        int anterior, tipo;
    } casos[] = {{"HTML", 0, 22}, {"htm", 0, 22}, {"RTF", 0, 15}, {"xls", 0, 25}, {"Pdf", 0, 31}, {"RPT", 0, 7},
                 {"DOC", 0, 0},   {"DOC", 25, 25}};
    for (const auto &c : casos)
        EXPECT_EQ(TipoArchivoFormato(QString::fromLatin1(c.formato), c.anterior), c.tipo) << c.formato;
}

TEST_F(CorreoPorReglas, MailsDelComprobantePorFamilia)
{
    // Four contacts of account '   103' with different flags, plus account mails for 103 and 104
    // in MA_CUENTASADIC.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, EMail, CuentaRel, mailPGCB, MAILOT, MAILOC) VALUES "
        "('Tesorería', 'pagos@tornillo.test', '   103', 1, 0, 0), ('Taller', 'taller@tornillo.test', '   103', 1, 1, 0),"
        "('Sin marca', 'nadie@tornillo.test', '   103', 0, 1, 1), ('Vacío', '', '   103', 1, 1, 1);"
        "INSERT INTO MA_CUENTASADIC (CODIGO, Mail) VALUES ('   103', 'adic@tornillo.test'), ('   104', 'munoz@cia.test');"));
    // As the cases show, OPG, CB in any case and FC take the contacts with mailPGCB set; OT also
    // needs MAILOT and OC also MAILOC, so 'Sin marca' qualifies for none, and an empty address is
    // skipped. With no contact the account's own mail is used, with neither the result is empty,
    // and a quoted account matches nothing.
    const struct {
        const char *tc, *cuenta, *mails;
    } casos[] = {
        {"OPG", "   103", "pagos@tornillo.test;taller@tornillo.test"},
        {"cb", "   103", "pagos@tornillo.test;taller@tornillo.test"},
        {"OT", "   103", "taller@tornillo.test"},
        {"OC", "   103", "adic@tornillo.test"}, // no contact admitted: the account's own mail
        {"FC", "   103", "pagos@tornillo.test;taller@tornillo.test"},
        {"FC", "   104", "munoz@cia.test"},
        {"FC", "   105", ""},
        {"FC", "x' or '1'='1", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ObtieneMailsComprobante(QString::fromLatin1(c.tc), QString::fromUtf8(c.cuenta)), QString::fromLatin1(c.mails))
            << c.tc << " " << c.cuenta;
}

TEST_F(CorreoPorReglas, PrimeraReglaActivaEnviaSinConfirmarLaFacturaEnPdf)
{
    // The peer requires STARTTLS and accepts only kUsuario with kClave; cuentaSmtpDePrueba gives
    // ADMIN exactly those, so the send succeeds.
    PeerSmtp peer(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), {}});
    cuentaSmtpDePrueba(peer.ca(), peer.puerto(), QString::fromLatin1(kUsuario), QString::fromLatin1(kClave));
    // Rule A is dropped (baja = 1) and B's activator FCE still counts for FC; the mail carries B's
    // sender and subject, not A's or C's.
    regla("A", "FC", 1, "1", "'baja@empresa.test'", "NULL", "'Dada de baja'", "NULL");
    regla("B", "FCE", 0, "1", "'ventas@empresa.test'", "'regla@cliente.test'", "'Factura'", "'Adjuntamos su factura.'");
    regla("C", "XFC", 0, "0", "'otra@empresa.test'", "'otra@cliente.test'", "'Otra'", "'Otra'");
    // If a FrmMsgBox appears it is answered with Aceptar, so the unattended send can go on.
    operador.alMostrar(QStringLiteral("FrmMsgBox"), [](QWidget *w) { static_cast<FrmMsgBox *>(w)->CmdAceptar_Click(); });

    FrmEnviar v;
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
    bool porPantalla = false, forzar = false;
    // tc and cuenta are passed by reference and may be rewritten; here both come back as given.
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());

    EXPECT_EQ(tc, "FC");
    EXPECT_EQ(cuenta, "   101");
    EXPECT_TRUE(operador.ventanas().filter(QStringLiteral("FrmEnviar")).isEmpty()); // never shown
    EXPECT_FALSE(v.isVisible());
    ASSERT_EQ(peer.recibidos(), 1);
    const QByteArray eml = peer.mensaje(1);
    // The subject is the rule's Asunto, then type and id in parentheses, then the account name;
    // the header is matched lowercased while V_MA_EMAILMOV keeps the original case.
    EXPECT_TRUE(eml.contains("\r\nSubject: Factura(fc 000100001001a) o'higgins\r\n"))
        << eml.left(600).toStdString();
    EXPECT_EQ(peer.sobre(1).value(QStringLiteral("rcpt_tos")).toArray().first().toString(), "compras@ohiggins.com.ar");
    EXPECT_EQ(filas(QStringLiteral("select Status, De, Para, Asunto, TC, IdComprobante, Cuenta from V_MA_EMAILMOV")),
              QStringList{QStringLiteral("OK|ventas@empresa.test|compras@ohiggins.com.ar|Factura(FC 000100001001A) O'Higgins|FC|"
                                         "000100001001A|   101")});
    QString nombre;
    const QString texto = textoDelPdfAdjunto(peer.salida() + QStringLiteral("/1.eml"), empresa.folder() + QStringLiteral("/f.pdf"),
                                             &nombre);
    EXPECT_TRUE(texto.contains(QStringLiteral("Factura A 000100001001A"))) << texto.toStdString();
    // Attachments are named account, underscore, type, 1 and extension, giving '   101_FC1.PDF'.
    EXPECT_TRUE(nombre.endsWith(QStringLiteral("101_FC1.PDF"))) << nombre.toStdString();
    // The page print is deleted; the saved report and its PDF stay in the working folder.
    EXPECT_EQ(archivosEnvio(), QStringList({QStringLiteral("   101_FC1.PDF"), QStringLiteral("   101_FC1.RPT")}));
}

TEST_F(CorreoPorReglas, SinReglaNoSeImprimeNiEnvia)
{
    regla("B", "FCE", 1, "1", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    regla("D", "NC", 0, "1", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    // No rule applies (B is dropped, D is for NC), and '%' and '_C' act as no wildcard, nor does
    // the quote in F'C make a rule match.
    for (const char *tipo : {"FC", "%", "_C", "F'C"}) {
        FrmEnviar v;
        QString cuenta = QStringLiteral("   101"), tc = QString::fromLatin1(tipo);
        bool porPantalla = false, forzar = false;
        VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
        EXPECT_EQ(tc, QString::fromLatin1(tipo));
        // With no rule the window is unloaded and nothing else happens: no files, no log row, no
        // notice, no window.
        EXPECT_TRUE(v.pSalir) << tipo; // unloaded
    }
    EXPECT_TRUE(archivosEnvio().isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_TRUE(operador.ventanas().isEmpty());
}

TEST_F(CorreoPorReglas, ReglaConConfirmacionMuestraLaVentanaConElAdjuntoDelFormato)
{
    ajuste(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("xls"));
    // SinConfirmacion NULL asks for confirmation, so the window is shown, and the format setting
    // makes the attachment an xls.
    regla("B", "PRFC", 0, "NULL", "'ventas@empresa.test'", "'regla@cliente.test'", "'Presupuesto'", "NULL");
    struct {
        bool mostrarAntes = false, salir = true;
        QString de, para, asunto, adjunto;
    } visto;
    // Captures what the window shows and closes it with its exit button, which lets VerificaeMail
    // return.
    operador.alMostrar(QStringLiteral("FrmEnviar"), [&](QWidget *w) {
        auto *f = static_cast<FrmEnviar *>(w);
        visto = {f->MostrarAntes, f->pSalir, f->texto(QStringLiteral("De")), f->texto(QStringLiteral("Para")),
                 f->texto(QStringLiteral("Asunto")), f->txtAttach->text()};
        QTest::mouseClick(f->cmdExit, Qt::LeftButton);
    });
    FrmEnviar v;
    QString cuenta, tc = QStringLiteral("FC");
    bool porPantalla = false, forzar = false;
    // The last argument takes the place of the rule's Para, as visto.para shows.
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QStringLiteral("fijo@cliente.test"));

    // A blank account becomes the voucher id, in the caller's variable too.
    EXPECT_EQ(cuenta, kFactura);
    EXPECT_TRUE(visto.mostrarAntes);
    EXPECT_FALSE(visto.salir);
    EXPECT_EQ(visto.de, "ventas@empresa.test");
    EXPECT_EQ(visto.para, "fijo@cliente.test");
    // With no account there is no name, so the subject ends in the space after the parentheses.
    EXPECT_EQ(visto.asunto, "Presupuesto(FC 000100001001A) ");
    EXPECT_EQ(QFileInfo(visto.adjunto).fileName(), "000100001001A_FC1.xls");
    EXPECT_TRUE(QFileInfo::exists(visto.adjunto));
    EXPECT_EQ(archivosEnvio(), QStringList{QStringLiteral("000100001001A_FC1.xls")});
    // Closing without sending logs nothing.
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
}

TEST_F(CorreoPorReglas, PorPantallaSoloImprimeEnLaVentanaDeReportes)
{
    regla("B", "FC", 0, "1", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    QStringList vistas;
    // Two hooks, each recording the class of the next window shown, since two windows are
    // expected.
    operador.siguienteVentana([&](QWidget *w) { vistas << w->metaObject()->className(); });
    operador.siguienteVentana([&](QWidget *w) { vistas << w->metaObject()->className(); });
    FrmEnviar v;
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
    bool porPantalla = true, forzar = false;
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
    // On screen the document is shown in two report previews and nothing is mailed, filed or
    // logged; the window stays loaded.
    EXPECT_EQ(vistas, QStringList({QStringLiteral("report::VistaPrevia"), QStringLiteral("report::VistaPrevia")}));
    EXPECT_FALSE(v.pSalir); // still loaded
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_TRUE(archivosEnvio().isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
}

TEST_F(CorreoPorReglas, ForzadoSinTipoMuestraLaVentanaConLosValoresPorDefecto)
{
    ajuste(QStringLiteral("email_de"), QStringLiteral("  avisos@empresa.test "));
    eMailAux::valores().ModoEnvioMail = 2;
    QString para, asunto, adjunto = QStringLiteral("?");
    operador.alMostrar(QStringLiteral("FrmEnviar"), [&](QWidget *w) {
        auto *f = static_cast<FrmEnviar *>(w);
        para = f->texto(QStringLiteral("Para"));
        asunto = f->texto(QStringLiteral("Asunto"));
        adjunto = f->txtAttach->text();
        QTest::mouseClick(f->cmdExit, Qt::LeftButton);
    });
    // The client's FAX is what fills the WhatsApp boxes checked at the end.
    empresa.ejecutar(QStringLiteral("UPDATE VT_CLIENTES SET FAX = '11 5555-0101' WHERE CODIGO = '   101'"));
    FrmEnviar v;
    v.ChkAutomatico->setChecked(true); // a ticked "ENVIO AUTOMATICO" forces the send
    QString cuenta = QStringLiteral("   101"), tc;
    bool porPantalla = true, forzar = false;
    // tc is empty, so the window opens with defaults: Para from the account, a subject of just the
    // id and account name, no attachment and no working files.
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
    // forzar and porPantalla are written back: the send is now forced and no longer on screen.
    EXPECT_TRUE(forzar);
    EXPECT_FALSE(porPantalla);
    EXPECT_EQ(para, "compras@ohiggins.com.ar");
    EXPECT_EQ(asunto, " 000100001001A O'Higgins");
    EXPECT_EQ(adjunto, "");
    EXPECT_TRUE(archivosEnvio().isEmpty());
    EXPECT_EQ(v.txtParaWhatsapp->text(), "11 5555-0101");
    EXPECT_EQ(v.LblMailWSapp->text(), "11 5555-0101");
}

TEST_F(CorreoPorReglas, ElOperadorTerminaLasFilasDelReciboYNadaSeImprimeNiEnvia)
{
    regla("B", "CB", 0, "1", "'ventas@empresa.test'", "NULL", "'Recibo'", "NULL");
    // Without the auxiliary table the receipt's rows cannot be written; the first notice is
    // answered with Abort, the second with OK.
    empresa.ejecutar(QStringLiteral("DROP TABLE AUX_MV_CPTE"));
    operador.responder(ui::vbAbort);
    operador.responder(ui::vbOK); // the workstation's rows could not be deleted either
    FrmEnviar v;
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("CB");
    bool porPantalla = false, forzar = false;
    VerificaeMail(v, cuenta, tc, QStringLiteral("000100000200X"), porPantalla, forzar, QString());
    EXPECT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(archivosEnvio().isEmpty());
    EXPECT_TRUE(operador.ventanas().isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
    // Nothing reaches the working folders and the window is unloaded.
    EXPECT_TRUE(v.pSalir);
}

// A long read on another workstation keeps the invoice's print rows from being committed: the
// operator is told once and nothing is printed or sent.
TEST_F(CorreoPorReglas, LasFilasQueLaBaseNoConfirmaNoSeImprimenNiEnvian)
{
    regla("B", "FC", 0, "0", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    // A one-second command timeout, with LecturaLarga holding its read, makes the write of the
    // print rows time out quickly.
    gDll.gCnn().setCommandTimeout(1);
    LecturaLarga lectura(empresa);
    operador.responder(ui::vbOK);
    FrmEnviar v;
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
    bool porPantalla = false, forzar = false;
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(QStringLiteral("Se ha superado el tiempo de espera de la solicitud de bloqueo.")))
        << operador.avisos()[0].texto.toStdString();
    EXPECT_TRUE(archivosEnvio().isEmpty());
    EXPECT_TRUE(operador.ventanas().isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
    EXPECT_TRUE(v.pSalir);
}

TEST_F(CorreoPorReglas, OrdenDePagoConSusCertificadosDeRetencion)
{
    // An installation with its payment-order template and its own certificates' templates in place
    // of the program's.
    QFile::copy(empresa.folder() + QStringLiteral("/PG-X.rpt"), empresa.folder() + QStringLiteral("/LiqOPG.rpt"));
    // Each certificate template is replaced by the test's Certificado.rpt; a failed copy stops the
    // test, since the certificate PDFs would be missing.
    for (const char *certificado : {"RETIBR", "RETIGAN", "RETIVA"}) {
        const QString destino = empresa.folder() + u'/' + QString::fromLatin1(certificado) + QStringLiteral(".rpt");
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VALDRIX_DATOS "/sending/Certificado.rpt"), destino));
    }
    // Gross-income and VAT withholdings, none for income tax.
    empresa.ejecutar(QStringLiteral(R"(
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('PG', 'Orden de Pago');
INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, RETIBR_Importe, RetIVA_importe)
  VALUES (21, 'PG', '000100000300X', 0, '  2001', '2025-03-10', 735, '   1', 25, 12);
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, DETALLE,
  IMPORTE, [Debe-Haber], MONEDA, COTIZACION, LIVA_Ret_IBtos, LIVA_Ret_Ganancias, LIVA_Ret_Perc) VALUES
  ('  2001', 1, 'PG', '0001', '00000300', 'X', 1, 3, '2025-03-10', 'Pago', 700, 'H', 1, 1, 25, 0, 0),
  ('  2001', 2, 'PG', '0001', '00000300', 'X', 1, 3, '2025-03-10', 'Pago', 10, 'H', 1, 1, 0, 0, 12),
  ('1001', 3, 'PG', '0001', '00000300', 'X', 1, 3, '2025-03-10', NULL, 735, 'D', 1, 1, 0, 40, 0);
)"));
    // SinConfirmacion NULL shows the window, where the hook reads the attachment list.
    regla("B", "PG", 0, "NULL", "'pagos@empresa.test'", "'proveedor@papelera.test'", "'Orden de pago'", "NULL");
    QString adjunto;
    operador.alMostrar(QStringLiteral("FrmEnviar"), [&](QWidget *w) {
        auto *f = static_cast<FrmEnviar *>(w);
        adjunto = f->txtAttach->text();
        QTest::mouseClick(f->cmdExit, Qt::LeftButton);
    });
    FrmEnviar v;
    QString cuenta = QStringLiteral("  2001"), tc = QStringLiteral("PG");
    bool porPantalla = false, forzar = false;
    VerificaeMail(v, cuenta, tc, QStringLiteral("000100000300X"), porPantalla, forzar, QString());

    EXPECT_EQ(tc, "PG");
    // The list is ';'-separated with the order first and one certificate per withholding that has
    // an amount, here gross income (25) and VAT (12); income tax has none in V_MV_CPTE, so no GAN
    // file.
    const QStringList piezas = adjunto.split(u';');
    QStringList nombres;
    for (const QString &p : piezas)
        nombres << QFileInfo(p).fileName();
    EXPECT_EQ(nombres, QStringList({"  2001_PG1.PDF", "  2001_IBR1.PDF", "  2001_IVA1.PDF"})) << adjunto.toStdString();
    EXPECT_TRUE(pdfATexto(piezas.value(0)).contains(QStringLiteral("Orden de Pago")));
    for (const QString &p : piezas.mid(1)) {
        const QString texto = pdfATexto(p);
        EXPECT_TRUE(texto.contains(QStringLiteral("Certificado de retención")) && texto.contains(QStringLiteral("000100000300X")))
            << p.toStdString() << "\n" << texto.toStdString();
    }
    // Any notice fails the test, with all their texts printed.
    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();
}

TEST_F(CorreoPorReglas, UnEnvioSinConfirmacionRechazadoDejaSuFilaYSoloElAvisoDelServidor)
{
    PeerSmtp peer(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), {}});
    // Same user, different password, so the peer refuses the login.
    cuentaSmtpDePrueba(peer.ca(), peer.puerto(), QString::fromLatin1(kUsuario), QStringLiteral("otra-clave"));
    regla("B", "FC", 0, "1", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    // The operator accepts notices so the refusal can be recorded without waiting for an answer.
    operador.aceptarAvisos();
    FrmEnviar v;
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
    bool porPantalla = false, forzar = false;
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
    // Nothing is delivered, yet the attempt leaves one V_MA_EMAILMOV row whose status carries the
    // error.
    EXPECT_EQ(peer.recibidos(), 0);
    const QStringList estados = filas(QStringLiteral("select Status from V_MA_EMAILMOV"));
    ASSERT_EQ(estados.size(), 1);
    EXPECT_TRUE(estados[0].startsWith(QStringLiteral("ERROR AL ENVIAR: "))) << estados[0].toStdString();
    // The server's refusal is told; the window's failure notice is not.
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith(QStringLiteral("No se ha podido autenticar en el server SMTP")));
    EXPECT_TRUE(operador.ventanas().isEmpty()) << operador.ventanas().join(u'\n').toStdString();
    EXPECT_TRUE(v.pSalir);
}

TEST_F(CorreoPorReglas, UnPresupuestoLlevaElLinkDeSuDestinatario)
{
    // With GeneralinkPrespuesto set to SI the budget's message gets a link.
    ajuste(QStringLiteral("GeneralinkPrespuesto"), QStringLiteral("SI"));
    // A budget prints through the invoice's layout.
    QFile::copy(empresa.folder() + QStringLiteral("/FC-A.rpt"), empresa.folder() + QStringLiteral("/PR-X.rpt"));
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('PR', 'Presupuesto');"
                                    "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO) "
                                    "VALUES (21, 'PR', '000100000045X', 0, '   101', '2025-05-02', 800, '   1')"));
    // Same send mode and ticked box as the forced test above, so the window opens even though no
    // rule was inserted.
    eMailAux::valores().ModoEnvioMail = 2;
    QString mensaje;
    operador.alMostrar(QStringLiteral("FrmEnviar"), [&](QWidget *w) {
        auto *f = static_cast<FrmEnviar *>(w);
        mensaje = f->texto(QStringLiteral("Mensaje"));
        QTest::mouseClick(f->cmdExit, Qt::LeftButton);
    });
    FrmEnviar v;
    v.ChkAutomatico->setChecked(true);
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("PR");
    bool porPantalla = true, forzar = false;
    VerificaeMail(v, cuenta, tc, QStringLiteral("000100000045X"), porPantalla, forzar, QString());
    // The recipient filled from the account's contacts is contact 1.
    EXPECT_TRUE(mensaje.contains(QStringLiteral("<a href='https://www.brivola.com.ar/ac/budget_file?id=")))
        << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("&ib=106&idc=1'> 'LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI' </a>.")))
        << mensaje.toStdString();
}

namespace {

// A notice counts as the error handler's when its title holds ' - Aceptar ' and it offers the
// default error buttons.
bool deAceptar(const ui::OperadorGuion::Aviso &a)
{
    return a.titulo.contains(QStringLiteral(" - Aceptar ")) && a.botones == BotonesErrorPorDefecto;
}

int cuantosDeAceptar(const ui::OperadorGuion &o)
{
    // Counts such notices among all the operator was shown; each bool adds 0 or 1.
    int n = 0;
    for (const auto &a : o.avisos())
        n += deAceptar(a);
    return n;
}

} // namespace

TEST_F(CorreoPorReglas, UnaCarpetaDeTrabajoQueNoSeCreaLaDecideElOperador)
{
    ajuste(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("xls"));
    regla("B", "FC", 0, "NULL", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    // A file where the working folders go.
    QFile estorbo(temporal() + QStringLiteral("/E-MAILS"));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    const struct {
        QList<int> respuestas;
        int avisos;
        bool mostrada; // the mail went on to the window
    } casos[] = {
        {{ui::vbAbort}, 1, false},
        {{ui::vbRetry, ui::vbAbort}, 2, false},
        {{ui::vbIgnore}, 1, true},
    };
    // Each case installs its own scripted operator, so its answers and recorded notices do not mix
    // with the other cases'.
    for (const auto &c : casos) {
        ui::OperadorGuion o;
        // Answers are used in order: Abort ends at the first notice, Retry fails again and leads
        // to a second one, Ignore carries on.
        for (int r : c.respuestas)
            o.responder(r);
        QString adjunto;
        o.alMostrar(QStringLiteral("FrmEnviar"), [&](QWidget *w) {
            adjunto = static_cast<FrmEnviar *>(w)->txtAttach->text();
            QTest::mouseClick(static_cast<FrmEnviar *>(w)->cmdExit, Qt::LeftButton);
        });
        FrmEnviar v;
        QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
        bool porPantalla = false, forzar = false;
        VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
        EXPECT_EQ(cuantosDeAceptar(o), c.avisos) << o.textos().join(u'\n').toStdString();
        EXPECT_EQ(o.avisos().size(), c.avisos) << o.textos().join(u'\n').toStdString();
        EXPECT_EQ(tc, "FC");
        EXPECT_EQ(!o.ventanas().isEmpty(), c.mostrada);
        // Ended by the operator: the window is left loaded; otherwise it unloads.
        EXPECT_EQ(v.pSalir, c.mostrada);
        if (c.mostrada) {
            // Ignored: the document goes to the temporary folder itself.
            EXPECT_EQ(QFileInfo(adjunto).absoluteFilePath(), QFileInfo(temporal() + QStringLiteral("/   101_FC1.xls")).absoluteFilePath());
            EXPECT_TRUE(QFileInfo::exists(adjunto));
        }
    }
    // No case sends, so nothing is logged.
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
}

TEST_F(CorreoPorReglas, LasConsultasQueFallanPasanPorAceptar)
{
    regla("B", "FC", 0, "1", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    // Without the rules table the query fails and raises two notices, the database object's and
    // then the method's, which deAceptar tells apart.
    empresa.ejecutar(QStringLiteral("DROP TABLE V_MA_EMAIL"));
    operador.responder(ui::vbAbort); // the database object's own notice
    operador.responder(ui::vbAbort); // the method's
    FrmEnviar v;
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
    bool porPantalla = false, forzar = false;
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
    ASSERT_EQ(operador.avisos().size(), 2) << operador.textos().join(u'\n').toStdString();
    EXPECT_FALSE(deAceptar(operador.avisos()[0]));
    EXPECT_TRUE(deAceptar(operador.avisos()[1])) << operador.avisos()[1].titulo.toStdString();
    EXPECT_FALSE(v.pSalir); // ended at once, not unloaded
    EXPECT_TRUE(archivosEnvio().isEmpty());
}

TEST_F(CorreoPorReglas, ElTelefonoDelClienteQueNoSeLeeSeInformaYLaVentanaQuedaConElPie)
{
    ajuste(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("xls"));
    regla("B", "FC", 0, "1", "'ventas@empresa.test'", "NULL", "'Factura'", "NULL");
    // Without the clients view the phone lookup fails after the document step, which is why its
    // files are already there.
    empresa.ejecutar(QStringLiteral("DROP VIEW VT_CLIENTES"));
    FrmEnviar v;
    // The database object's two notices, then the method's.
    for (int i = 0; i < 3; ++i)
        operador.responder(ui::vbAbort);
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
    bool porPantalla = false, forzar = false;
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
    ASSERT_EQ(operador.avisos().size(), 3) << operador.textos().join(u'\n').toStdString();
    EXPECT_TRUE(deAceptar(operador.avisos().last())) << operador.textos().join(u'\n').toStdString();
    EXPECT_EQ(cuantosDeAceptar(operador), 1);
    EXPECT_FALSE(v.pSalir);
    EXPECT_TRUE(operador.ventanas().isEmpty());
    // Left as the document step arranged it: the web view on the mails' footer page, the width
    // of the window less the margin.
    EXPECT_FALSE(v.WebBrowser1->isHidden());
    EXPECT_EQ(QFileInfo(v.WebBrowser1->source().toLocalFile()).fileName(), QStringLiteral("PiePag.htm"));
    EXPECT_EQ(v.WebBrowser1->width(), v.width() - 260 / 15);
    // The footer page and the attachment remain in the working folders although the window was
    // never shown.
    EXPECT_EQ(archivosEnvio(), QStringList({QStringLiteral("   101_FC.htm"), QStringLiteral("   101_FC1.xls")}));
}

TEST_F(CorreoPorReglas, UnaReglaQueNoSeLeeIgnoradaSigueConLaSiguienteSentencia)
{
    ajuste(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("xls"));
    // With the rules table gone each step that reads a rule raises a notice, and Ignore moves on
    // with that value left empty.
    empresa.ejecutar(QStringLiteral("DROP TABLE V_MA_EMAIL"));
    operador.responder(ui::vbAbort); // the database object's own notice
    // The query, the rule test, SinConfirmacion, De, Asunto and Mensaje (the contacts give Para).
    for (int i = 0; i < 6; ++i)
        operador.responder(ui::vbIgnore);
    QString asunto, para;
    operador.alMostrar(QStringLiteral("FrmEnviar"), [&](QWidget *w) {
        auto *f = static_cast<FrmEnviar *>(w);
        asunto = f->texto(QStringLiteral("Asunto"));
        para = f->texto(QStringLiteral("Para"));
        QTest::mouseClick(f->cmdExit, Qt::LeftButton);
    });
    FrmEnviar v;
    QString cuenta = QStringLiteral("   101"), tc = QStringLiteral("FC");
    bool porPantalla = false, forzar = false;
    VerificaeMail(v, cuenta, tc, kFactura, porPantalla, forzar, QString());
    // Six notices are the method's own; the first one, from the database object, is not counted.
    EXPECT_EQ(cuantosDeAceptar(operador), 6) << operador.textos().join(u'\n').toStdString();
    EXPECT_EQ(para, "compras@ohiggins.com.ar");
    // No rule text, so the subject is only the type and id in parentheses and the account name.
    EXPECT_EQ(asunto, "(FC 000100001001A) O'Higgins");
    EXPECT_EQ(archivosEnvio(), QStringList{QStringLiteral("   101_FC1.xls")});
    EXPECT_TRUE(v.pSalir);
}

namespace {

// The demo company's documents prepared for a mail in a working folder of its own.
class DocumentoDeLaDemo : public PlantillasDeComprobantes {
protected:
    // TEMP and TMP as found before SetUp, restored before the base class tears down.
    QByteArray m_temp, m_tmp;

    void SetUp() override
    {
        PlantillasDeComprobantes::SetUp();
        m_temp = qgetenv("TEMP");
        m_tmp = qgetenv("TMP");
        // The folder is emptied first, so no file from an earlier test is taken for one of this
        // test's.
        QDir(temporal()).removeRecursively();
        QDir().mkpath(temporal());
        qputenv("TEMP", "1");
        qputenv("TMP", temporal().toUtf8());
    }
    void TearDown() override
    {
        qputenv("TEMP", m_temp);
        qputenv("TMP", m_tmp);
        PlantillasDeComprobantes::TearDown();
    }
    // Static because carpeta() is; the working folder lies inside the demo's folder.
    static QString temporal() { return carpeta() + QStringLiteral("/tmp"); }
};

} // namespace

// The demo order with its kitchen and bar sections, as the e-mail rules print it for the sending
// window: the page and the attachment hold every line of the order and its total; the sections
// print nothing into them, and no section printer is asked for anything.
TEST_F(DocumentoDeLaDemo, LaNotaDePedidoSeAdjuntaEntera)
{
    const QString id = QStringLiteral("000100000120X");
    FrmEnviar v;
    QString cuenta, tc = QStringLiteral("NP");
    ArchivosDocumento archivos;
    // Listo means both the page and the attachment were prepared; Adjuntos holds a single path
    // here, named as in the mail tests.
    ASSERT_EQ(PrepararAdjuntosDocumento(v, cuenta, tc, id, false, archivos), PasoDocumento::Listo);
    EXPECT_EQ(QFileInfo(archivos.Adjuntos).fileName(), "000100000120X_NP1.PDF");
    const QString adjunto = pdfATexto(archivos.Adjuntos).simplified();
    for (const QString &linea : kLineasPedido)
        EXPECT_TRUE(adjunto.contains(linea)) << linea.toStdString() << "\n" << adjunto.toStdString();

    QFile pagina(archivos.Pagina);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly)) << archivos.Pagina.toStdString();
    QTextDocument html;
    // The page is HTML; QTextDocument turns it into plain text so the order's lines and total can
    // be searched.
    html.setHtml(QString::fromUtf8(pagina.readAll()));
    const QString textoPagina = html.toPlainText().simplified();
    for (const char *texto : {"Pan de campo 1 kg", "Jamón cocido feteado 250 g", "Agua mineral 1,5 l", "13.400,00"})
        EXPECT_TRUE(textoPagina.contains(QString::fromUtf8(texto))) << texto << "\n" << textoPagina.toStdString();
    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();
}
