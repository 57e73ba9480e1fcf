/*
 * Exercises FrmEnviar's link features against a local upload peer: publishing attachments and
 * budgets, adding the budget link to the message when the recipient box is left, filling
 * recipients from the contacts lookup, the messaging mode's length limit, and publishing a pasted
 * image's thumbnail. The VentanaEnlaces fixture builds on BaseSubida, resets eMailAux's shared
 * values and loads four contacts, two tied to account "   101". Tests that upload first start a
 * PeerSubida and hand it to servidorSubida. Lookup windows are answered by callbacks queued with
 * operador.siguienteVentana before the key or click that opens them. Results are read from the
 * window's fields, LinkDocumento, the peer's request and database rows.
 */
#include "sending/FrmEnviar.h"

#include "lookup/Lib_FrmCons3.h"
#include "platform/maker/Credenciales.h"
#include "sending/FrmMsgBox.h"
#include "sending/eMailAux.h"
#include "tests/platform/net/PeerSmtp.h"
#include "tests/sending/BaseSubida.h"
#include "tests/support/OtroPuesto.h"

#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Fixture for FrmEnviar's links. empresa, operador, archivo and filas come from BaseSubida.
class VentanaEnlaces : public BaseSubida {
protected:
    void SetUp() override
    {
        BaseSubida::SetUp();
        // Clears the values eMailAux shares across windows, such as ListaDestinatarios, so choices
        // made in one test do not carry into the next.
        eMailAux::reiniciarValores();
        empresa.ejecutar(QStringLiteral("DELETE FROM MA_CONTACTOS"));
        // Ana has a mobile number, and Bruno has a blank mobile but a phone. Carla is tied to no
        // account, and the last contact has an empty email. The lookup and phone tests rely on
        // these differences.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO MA_CONTACTOS (IDCONTACTO, Nombre_y_Apellido, Cargo, Telefono, CELULAR, EMail) VALUES "
            "(7, 'Ana Pérez', 'Compras', '4555-1234', '11 5555-0000', 'ana@cliente.test'), "
            "(8, 'Bruno Díaz', NULL, '4555-9999', '  ', 'bruno@cliente.test'), "
            "(9, 'Carla Sosa', NULL, NULL, NULL, 'carla@cliente.test'), "
            "(10, 'Sin correo', NULL, NULL, NULL, '')"));
        // Only Ana and Bruno belong to account "   101", whose number is padded with spaces as the
        // window expects it.
        empresa.ejecutar(QStringLiteral("INSERT INTO MA_CONTACTOS_CUENTAS (IDCONTACTO, CUENTA) VALUES (7, '   101'), (8, '   101')"));
    }
    void TearDown() override
    {
        // ParametroAdicional lives outside the window, and one test sets it, so it is cleared
        // after each test.
        ParametroAdicional.clear();
        BaseSubida::TearDown();
    }

    // A budget of the account 101 with the budget link on.
    void presupuesto(FrmEnviar &v, const char *id)
    {
        // Turns the budget link setting on and makes the window a budget (TC "PR") of the given
        // number for account "   101"; the link logic depends on all three.
        GrabaDfg(QStringLiteral("GeneralinkPrespuesto"), QStringLiteral("SI"));
        v.TC = QStringLiteral("PR");
        v.IdComprobante = QString::fromLatin1(id);
        v.Cuenta = QStringLiteral("   101");
    }

    // A budget of account 101 that prints through a template of its own.
    void presupuestoImprimible()
    {
        // Uses the company folder as the report folder and writes a PR.rpt template that joins
        // V_MV_CPTE with AUX_MV_CPTE on TC, IDCOMPROBANTE and IDCOMPLEMENTO. It registers PR in
        // TA_COMPROBANTES and TA_REPORTES, then inserts one budget with one line whose description
        // the PDF checks look for.
        gReporte.setCarpetaReportes(empresa.folder());
        gReporte.setAvance([](const QString &, int, int) { return true; });
        archivo("PR.rpt", "VALDRIX REPORTE 1\n[Reporte]\nTitulo = Presupuesto\nOrden = AUX_MV_CPTE.ID\n"
                          "[Fuente]\nVista = V_MV_CPTE\n[Fuente]\nVista = AUX_MV_CPTE\nUnion = Interna\n"
                          "Claves = TC = TC, IDCOMPROBANTE = IDCOMPROBANTE, IDCOMPLEMENTO = IDCOMPLEMENTO\n"
                          "[Grupo]\nCampo = V_MV_CPTE.IDCOMPROBANTE\nTitulo = Presupuesto {V_MV_CPTE.IDCOMPROBANTE}\n"
                          "[Columna]\nCampo = AUX_MV_CPTE.COLUMNA2\nTitulo = Descripción\nAncho = 90\n");
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, SISTEMA) VALUES ('PR', 'Presupuesto', 'Ventas');"
            "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO) VALUES ('PR', 'PR.rpt');"
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, MONEDA) VALUES "
            "(21, 'PR', '000100000045X', 0, '   101', '2025-05-02', 1250, '   1', '1');"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
            "IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES "
            "('PR', '000100000045X', 'TOR-0001', 'Tornillo autoperforante 8x1', 'UN', 100, 12.5, 12.5, 21, 1250);"));
    }

    // Leaves the recipient box as the operator does, by moving the focus on.
    static void salirDePara(FrmEnviar &v, const QString &para)
    {
        // Sets the text and sends FocusOut straight to the box. That runs the window's leave
        // handling, which adds the link and fills the name, without needing real focus.
        auto *caja = static_cast<QLineEdit *>(v.txtfields(QStringLiteral("Para")));
        caja->setText(para);
        QFocusEvent sale(QEvent::FocusOut);
        QCoreApplication::sendEvent(caja, &sale);
    }

    // Marks the rows of the lookup list whose email is one of `correos` and accepts.
    void marcarEnLaConsulta(const QStringList &correos)
    {
        // Queued for the next window that opens: it checks the rows whose email column is in
        // correos, clears the rest and accepts.
        operador.siguienteVentana([correos](QWidget *w) {
            auto *v = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(v, nullptr);
            EXPECT_TRUE(v->CheckBoxes);
            const int columna = v->IndiceColumna(QStringLiteral("email")) - 1; // counted from 1
            for (int i = 0; i < v->lista()->topLevelItemCount(); ++i) {
                QTreeWidgetItem *fila = v->lista()->topLevelItem(i);
                fila->setCheckState(0, correos.contains(fila->text(columna)) ? Qt::Checked : Qt::Unchecked);
            }
            v->CmdAceptar_Click();
        });
    }
};

// Three attachments are uploaded in messaging mode. The link lists b (index 1) before a (index 0),
// one per CRLF line between blank lines. Names are <day>_<index>_<14 digits>.PDF in upper case.
// The style sheet is uploaded but not listed, and the wait window is hidden afterwards.
TEST_F(VentanaEnlaces, ModoMensajeriaPublicaLosAdjuntosElUltimoPrimero)
{
    PeerSubida peer;
    servidorSubida(peer);
    const QString a = archivo("a.pdf", "A"), b = archivo("b.pdf", "B"), css = archivo("estilo.css", "p{}");
    FrmEnviar v;
    v.archAdjunto = a + u';' + b + u';' + css + u';';
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Documentos"));
    v.setTexto(QStringLiteral("Mensaje"), QStringLiteral("Hola"));
    v.show();
    v.UtilNet1_click(QStringLiteral("Whatsapp"));

    const QString dia = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The month folder sits under the client folder that BaseSubida gives the peer.
    const QString carpeta = QStringLiteral("https://") + peer.host() + QStringLiteral("/Clientes/0042/")
                            + QDate::currentDate().toString(QStringLiteral("yyyyMM")) + u'/';
    // The whole LinkDocumento must match: a leading CRLF, two link lines each ending in CRLF, then
    // one more CRLF.
    const QRegularExpression forma(QStringLiteral("^\r\n%1%2_1_\\d{14}\\.PDF\r\n%1%2_0_\\d{14}\\.PDF\r\n\r\n$")
                                       .arg(QRegularExpression::escape(carpeta), dia));
    EXPECT_TRUE(forma.match(v.LinkDocumento).hasMatch()) << v.LinkDocumento.toStdString();
    EXPECT_TRUE(peer.peticion().contains("estilo.css")) << "the style sheet is uploaded but not listed";
    EXPECT_TRUE(v.txtMensajeWhatsapp->toPlainText().remove(u'\r').endsWith(
        QStringLiteral("Link del documento : ") + QString(v.LinkDocumento).remove(u'\r') + u'\n'))
        << v.txtMensajeWhatsapp->toPlainText().toStdString();
    EXPECT_FALSE(v.frmEspera->isVisible());
    EXPECT_TRUE(operador.avisos().isEmpty());

    // Back to e-mail: the e-mail boxes are as they were.
    v.UtilNet1_click(QStringLiteral("Email"));
    // Switching back leaves the e-mail message as it was typed.
    EXPECT_EQ(v.texto(QStringLiteral("Mensaje")), QStringLiteral("Hola"));
}

TEST_F(VentanaEnlaces, UnDocumentoConTipoSePublicaConSuNombreYUnFalloQuedaEnElTexto)
{
    // The peer answers 404 with a message. The file is named from TC and number,
    // FC00010000123A_<14 digits>.PDF. LinkDocumento becomes an error line instead of a URL, and
    // that line still goes into the message after "Link del documento : ".
    PeerSubida peer(404, QStringLiteral("No existe la carpeta"));
    servidorSubida(peer);
    operador.aceptarAvisos();
    FrmEnviar v;
    v.TC = QStringLiteral("FC");
    v.IdComprobante = QStringLiteral("00010000123A");
    v.archAdjunto = archivo("factura.pdf", "%PDF");
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Factura"));
    v.show();
    v.UtilNet1_click(QStringLiteral("Whatsapp"));

    // "%2F" is the encoded '/' before the file name in the request's target path.
    EXPECT_TRUE(peer.peticion().contains("%2FFC00010000123A_")) << peer.peticion().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\*\\* Error al subir el archivo FC00010000123A_\\d{14}\\.PDF$"))
                    .match(v.LinkDocumento)
                    .hasMatch())
        << v.LinkDocumento.toStdString();
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Error en la subida: 404 - No existe la carpeta"));
    EXPECT_TRUE(v.txtMensajeWhatsapp->toPlainText().remove(u'\r').endsWith(QStringLiteral("Link del documento : ")
                                                                            + v.LinkDocumento + u'\n'));
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty()) << "an upload writes no send-log row";
}

// With the budget link on, leaving Para with Ana's address appends an anchor whose idc is her
// IDCONTACTO, 7, and fills TxtNombre with her name.
TEST_F(VentanaEnlaces, ElLinkDelPresupuestoSigueAlDestinatario)
{
    FrmEnviar v;
    presupuesto(v, "00010000044X");
    v.setTexto(QStringLiteral("Mensaje"), QStringLiteral("Le enviamos nuestra propuesta."));
    v.show();
    salirDePara(v, QStringLiteral("ana@cliente.test"));
    EXPECT_TRUE(v.texto(QStringLiteral("Mensaje")).endsWith(QStringLiteral("&ib=106&idc=7'> 'LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI' </a>.")))
        << v.texto(QStringLiteral("Mensaje")).toStdString();
    EXPECT_EQ(v.TxtNombre->text(), QStringLiteral("Ana Pérez"));

    // Leaving Para again with an unknown or blank address replaces the link rather than adding
    // one. There is still one anchor, now with idc=0, and the typed text and its CRLF are kept
    // before it.
    for (const QString &para : {QStringLiteral("nadie@otro.test"), QString()}) {
        salirDePara(v, para);
        const QString m = v.texto(QStringLiteral("Mensaje"));
        EXPECT_EQ(m.count(QStringLiteral("<a href='")), 1) << m.toStdString();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Le enviamos nuestra propuesta.\r\n"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("&idc=0'>"))) << "a blank or unknown address is no contact: " << m.toStdString();
    }

    // An invoice (TC "FC") gets no link at all, even for a known contact.
    FrmEnviar factura;
    factura.TC = QStringLiteral("FC");
    factura.setTexto(QStringLiteral("Mensaje"), QStringLiteral("Su factura"));
    factura.show();
    salirDePara(factura, QStringLiteral("ana@cliente.test"));
    EXPECT_EQ(factura.texto(QStringLiteral("Mensaje")), QStringLiteral("Su factura"));
}

// F5 opens the contacts lookup in check-box mode, and one checked row puts that address in Para.
TEST_F(VentanaEnlaces, ConsultaDeDestinatarios)
{
    FrmEnviar v;
    v.show();
    marcarEnLaConsulta({QStringLiteral("ana@cliente.test")});
    QTest::keyClick(&v, Qt::Key_F5);
    EXPECT_EQ(v.texto(QStringLiteral("Para")), QStringLiteral("ana@cliente.test"));

    marcarEnLaConsulta({QStringLiteral("ana@cliente.test"), QStringLiteral("bruno@cliente.test"), QStringLiteral("carla@cliente.test")});
    v.CmdConsultar_Click();
    // Several checked rows put "Seleccion Multiple" in Para and keep the addresses in
    // ListaDestinatarios after an empty first entry.
    EXPECT_EQ(v.texto(QStringLiteral("Para")), QStringLiteral("Seleccion Multiple"));
    QStringList lista = eMailAux::valores().ListaDestinatarios;
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista.takeFirst(), QString()) << "index 0 stays empty";
    // The chosen order is not asserted here, so the three addresses are sorted before comparing.
    lista.sort();
    EXPECT_EQ(lista, QStringList({QStringLiteral("ana@cliente.test"), QStringLiteral("bruno@cliente.test"),
                                  QStringLiteral("carla@cliente.test")}));

    // Rejecting the lookup clears Para but keeps the earlier choices.
    operador.siguienteVentana([](QWidget *w) { static_cast<Lib_FrmCons3 *>(w)->reject(); });
    v.CmdConsultar_Click();
    EXPECT_EQ(v.texto(QStringLiteral("Para")), QString());
    EXPECT_EQ(eMailAux::valores().ListaDestinatarios.size(), 4) << "a cancelled lookup keeps the chosen ones";
}

// The full send path, with the addresses chosen in the lookup as the real recipients. The ADMIN
// user gets kind "Otro", host localhost and the peer's credentials, with the password stored
// through cifrarCredencial. The port and the sender are saved with GrabaDfg.
TEST_F(VentanaEnlaces, LosElegidosEnLaConsultaSonLosQueRecibenElCorreo)
{
    constexpr const char *usuario = "envios@empresa.test";
    constexpr const char *clave = "Clave.Correo-1";
    PeerSmtp peer(PeerSmtp::Opciones{PeerSmtp::Modo::StartTls, QString::fromLatin1(usuario), QString::fromLatin1(clave), {}});
    maker::writeProfileString(empresa.folder() + QStringLiteral("/tz418vk.ini"), QStringLiteral("CorreoEnvio"),
                              QStringLiteral("Certificados"), peer.ca());
    // The password is stored encrypted, as the window reads it, not in plain text.
    empresa.ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET eMail_Server = 'Otro', email_ServerOtro = 'localhost', "
                                    "email_usuario = '%1', email_Password = '%2' WHERE NOMBRE = 'ADMIN'")
                         .arg(QString::fromLatin1(usuario), maker::cifrarCredencial(QString::fromLatin1(clave))));
    GrabaDfg(QStringLiteral("email_puerto"), QString::number(peer.puerto()));
    GrabaDfg(QStringLiteral("eMail_De"), QStringLiteral("ventas@empresa.test"));
    // Any FrmMsgBox shown during the send is accepted at once, so F2 runs through to the end.
    operador.alMostrar(QStringLiteral("FrmMsgBox"), [](QWidget *w) { static_cast<FrmMsgBox *>(w)->CmdAceptar_Click(); });

    FrmEnviar v;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Novedades"));
    v.show();
    marcarEnLaConsulta({QStringLiteral("ana@cliente.test"), QStringLiteral("carla@cliente.test")});
    v.CmdConsultar_Click();
    // F2 sends; the result is one message with both recipients and one OK row listing them joined
    // by ';'.
    QTest::keyClick(&v, Qt::Key_F2);

    ASSERT_EQ(peer.recibidos(), 1);
    // In the lookup's order: Carla has no account, the others go by their account's name.
    EXPECT_EQ(peer.sobre(1)[QStringLiteral("rcpt_tos")].toArray().toVariantList(),
              QVariantList({QStringLiteral("carla@cliente.test"), QStringLiteral("ana@cliente.test")}));
    EXPECT_EQ(filas(QStringLiteral("select Status, Para from V_MA_EMAILMOV")),
              QStringList{QStringLiteral("OK|carla@cliente.test;ana@cliente.test")});
}

// In messaging mode with account "   101", F5 opens a lookup of that account's two contacts.
// Choosing Ana gives her mobile, choosing Bruno, whose mobile is blank, gives his phone, and
// cancelling clears the box.
TEST_F(VentanaEnlaces, ConsultaDelTelefonoDeUnContactoDeLaCuenta)
{
    FrmEnviar v;
    v.Cuenta = QStringLiteral("   101");
    v.show();
    v.UtilNet1_click(QStringLiteral("Whatsapp"));
    const struct {
        const char *nombre, *telefono;
    } casos[] = {{"Ana Pérez", "11 5555-0000"}, {"Bruno Díaz", "4555-9999"}};
    for (const auto &c : casos) {
        operador.siguienteVentana([&c](QWidget *w) {
            auto *consulta = qobject_cast<Lib_FrmCons3 *>(w);
            ASSERT_NE(consulta, nullptr);
            EXPECT_EQ(consulta->lista()->topLevelItemCount(), 2) << "only the account's contacts";
            // Makes the row whose first column is the contact's name current, which is what
            // Aceptar takes.
            for (int i = 0; i < consulta->lista()->topLevelItemCount(); ++i)
                if (consulta->lista()->topLevelItem(i)->text(0) == QString::fromUtf8(c.nombre))
                    consulta->lista()->setCurrentItem(consulta->lista()->topLevelItem(i));
            consulta->CmdAceptar_Click();
        });
        // The same F5 key opens the contact lookup here, because the window is in messaging mode.
        QTest::keyClick(&v, Qt::Key_F5);
        EXPECT_EQ(v.txtParaWhatsapp->text(), QString::fromUtf8(c.telefono));
    }
    // cmdConsultarContacto_Click opens the same lookup; rejecting it empties the phone box.
    operador.siguienteVentana([](QWidget *w) { static_cast<Lib_FrmCons3 *>(w)->reject(); });
    v.cmdConsultarContacto_Click();
    EXPECT_EQ(v.txtParaWhatsapp->text(), QString());
}

// With ParametroAdicional "EMAIL_PRUEBA", a subject set by the caller survives the window's load.
// Leaving Para then replaces the subject and message with the test text and fills the contact's
// name.
TEST_F(VentanaEnlaces, ModoDeMensajeDePrueba)
{
    ParametroAdicional = QStringLiteral("EMAIL_PRUEBA");
    FrmEnviar v;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Lo que puso el llamador"));
    EXPECT_EQ(v.texto(QStringLiteral("Asunto")), QStringLiteral("Lo que puso el llamador"))
        << "the caller writes after the load";
    salirDePara(v, QStringLiteral("ana@cliente.test"));
    // The test text overrides whatever the caller had written.
    EXPECT_EQ(v.texto(QStringLiteral("Asunto")), QStringLiteral("MENSAJE DE PRUEBA BRIV OLA"));
    const QString m = v.texto(QStringLiteral("Mensaje"));
    EXPECT_TRUE(m.startsWith(QStringLiteral("Este es un mensaje de prueba para ajustar el envio de e-mail, si lo recibe le "
                                            "agradecira responder. \r\nMuchas gracias\r\n\r\n")))
        << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("\r\nProgracion Briv Ola")));
    EXPECT_EQ(v.TxtNombre->text(), QStringLiteral("Ana Pérez"));
}

// The messaging text is capped at 10000 characters: a longer setPlainText is cut to the cap.
TEST_F(VentanaEnlaces, ElMensajeDeMensajeriaTieneHastaDiezMilCaracteres)
{
    FrmEnviar v;
    v.show();
    v.UtilNet1_click(QStringLiteral("Whatsapp"));
    v.txtMensajeWhatsapp->setPlainText(QString(12000, u'x'));
    EXPECT_EQ(v.txtMensajeWhatsapp->toPlainText().size(), 10000);

    v.txtMensajeWhatsapp->setPlainText(QString(9998, u'y'));
    v.txtMensajeWhatsapp->setFocus();
    v.txtMensajeWhatsapp->moveCursor(QTextCursor::End);
    // Typing at 9998 characters keeps only "ab", the two that fit.
    QTest::keyClicks(v.txtMensajeWhatsapp, QStringLiteral("abcd"));
    EXPECT_EQ(v.txtMensajeWhatsapp->toPlainText(), QString(9998, u'y') + QStringLiteral("ab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("pegado"));
    // Pasting at the cap leaves the length at 10000.
    v.txtMensajeWhatsapp->paste();
    EXPECT_EQ(v.txtMensajeWhatsapp->toPlainText().size(), 10000);
}

// PublicarPresupuesto uploads the PDF as PRESUPUESTOS/<number>.PDF, points LinkDocumento at it and
// replaces the message with the budget anchor for Ana, idc=7. It sets the attachment box and
// MostrarAntes and deletes the page file.
TEST_F(VentanaEnlaces, PublicacionDeUnPresupuesto)
{
    PeerSubida peer;
    servidorSubida(peer);
    FrmEnviar v;
    presupuesto(v, "00010000045X");
    v.setTexto(QStringLiteral("Para"), QStringLiteral("ana@cliente.test"));
    v.setTexto(QStringLiteral("Mensaje"), QStringLiteral("texto anterior"));
    const QString pagina = archivo("   1011.htm", "<html></html>");
    const QString pdf = archivo("   1011.PDF", "%PDF-1.4 presupuesto");

    // Returns true only when the upload succeeded; the failure test shows that false leaves
    // everything untouched.
    ASSERT_TRUE(v.PublicarPresupuesto(pagina, pdf));
    EXPECT_EQ(peer.peticion(), "POST /subir_archivo.php?ruta_destino=%2FClientes%2F0042%2FPRESUPUESTOS%2F00010000045X.PDF HTTP/1.1");
    EXPECT_TRUE(peer.cuerpo().contains("%PDF-1.4 presupuesto"));
    EXPECT_EQ(v.LinkDocumento, QStringLiteral("https://") + peer.host() + QStringLiteral("/Clientes/0042/PRESUPUESTOS/00010000045X.PDF"));
    const QString m = v.texto(QStringLiteral("Mensaje"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<a href='https://www\\.brivola\\.com\\.ar/ac/budget_file\\?id=[0-9%]+&ib=106&idc=7'> "
                                                  "'LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI' </a>\\.$"))
                    .match(m)
                    .hasMatch())
        << m.toStdString();
    EXPECT_EQ(v.txtAttach->text(), pdf);
    EXPECT_TRUE(v.MostrarAntes);
    EXPECT_FALSE(QFile::exists(pagina));
    // One MA_CUENTAS_ARCHIVOS_RELACIONADOS row records the account without its padding, the file
    // name as both path and note, the budget flag and the budget number.
    const QStringList fila{QStringLiteral("101|00010000045X.PDF|00010000045X.PDF|true|00010000045X")};
    const QString consulta = QStringLiteral("select CUENTA, RUTA_ARCHIVO, OBSERVACIONES, EsPresupuesto, NroPresupuesto "
                                            "from MA_CUENTAS_ARCHIVOS_RELACIONADOS");
    EXPECT_EQ(filas(consulta), fila);

    // Published again: the account keeps its one row for the budget.
    ASSERT_TRUE(v.PublicarPresupuesto(archivo("   1011.htm", "<html></html>"), pdf));
    EXPECT_EQ(filas(consulta), fila);
    EXPECT_TRUE(operador.avisos().isEmpty());
}

// A 500 from the peer makes PublicarPresupuesto return false after one notice. The message, the
// attachment box and the page file are left as they were, and no link or send-log row is written.
TEST_F(VentanaEnlaces, UnaSubidaFallidaDetieneLaPublicacion)
{
    PeerSubida peer(500, QStringLiteral("Disco lleno"));
    servidorSubida(peer);
    operador.aceptarAvisos();
    FrmEnviar v;
    presupuesto(v, "00010000046X");
    v.setTexto(QStringLiteral("Mensaje"), QStringLiteral("texto anterior"));
    v.txtAttach->setText(QStringLiteral("otro.pdf"));
    const QString pagina = archivo("   1011.htm", "<html></html>");

    EXPECT_FALSE(v.PublicarPresupuesto(pagina, archivo("   1011.PDF", "%PDF")));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Error en la subida: 500 - Disco lleno"));
    EXPECT_EQ(v.texto(QStringLiteral("Mensaje")), QStringLiteral("texto anterior")) << "no dead link";
    EXPECT_EQ(v.txtAttach->text(), QStringLiteral("otro.pdf"));
    EXPECT_TRUE(QFile::exists(pagina));
    EXPECT_TRUE(filas(QStringLiteral("select CUENTA from MA_CUENTAS_ARCHIVOS_RELACIONADOS")).isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("select Status from V_MA_EMAILMOV")).isEmpty());
}

// Prints the budget from its own template and publishes it in one call.
TEST_F(VentanaEnlaces, PresupuestoImpresoYPublicado)
{
    PeerSubida peer;
    servidorSubida(peer);
    presupuestoImprimible();
    const TemporalDePrueba temporal;

    FrmEnviar v;
    presupuesto(v, "000100000045X");
    v.show();
    QString pagina, adjunto;
    // The three pieces of the number given here join into "000100000045X", the window's
    // IdComprobante. The page and attachment paths come back through the last two arguments.
    v.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("X"), false, pagina, adjunto);

    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();
    // The page is printed under the test's temporary folder in E-MAILS/ENVIOS, named after the
    // padded account.
    EXPECT_TRUE(pagina.startsWith(temporal.path() + QStringLiteral("/E-MAILS/ENVIOS/"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.endsWith(QStringLiteral("/   101.htm")));
    EXPECT_FALSE(QFile::exists(pagina)) << "the page print is deleted";
    EXPECT_EQ(adjunto, QFileInfo(pagina).path() + QStringLiteral("/   1011.PDF"));
    EXPECT_EQ(v.txtAttach->text(), adjunto);
    // The attachment is a real PDF of the template, so the budget line's description can be read
    // back from it.
    EXPECT_TRUE(pdfATexto(adjunto).contains(QStringLiteral("Tornillo autoperforante 8x1")));
    EXPECT_EQ(peer.peticion(), "POST /subir_archivo.php?ruta_destino=%2FClientes%2F0042%2FPRESUPUESTOS%2F000100000045X.PDF HTTP/1.1");
    EXPECT_TRUE(peer.cuerpo().contains("%PDF"));
    EXPECT_TRUE(v.texto(QStringLiteral("Mensaje")).startsWith(QStringLiteral("<a href='https://www.brivola.com.ar/ac/budget_file?id=")));
    EXPECT_EQ(filas(QStringLiteral("select NroPresupuesto from MA_CUENTAS_ARCHIVOS_RELACIONADOS")),
              QStringList{QStringLiteral("000100000045X")});
}

// A long read on another workstation keeps the budget's print rows from being committed: the
// operator is told once, and nothing is printed or published.
TEST_F(VentanaEnlaces, LasFilasQueLaBaseNoConfirmaNoSeImprimenNiPublican)
{
    PeerSubida peer;
    servidorSubida(peer);
    presupuestoImprimible();
    const TemporalDePrueba temporal;
    // A one-second command timeout and a long read held on another connection make the print rows'
    // commit fail with a lock timeout. The operator gets one notice, answered with OK.
    gDll.gCnn().setCommandTimeout(1);
    LecturaLarga lectura(empresa);
    operador.responder(ui::vbOK);

    FrmEnviar v;
    presupuesto(v, "000100000045X");
    v.setTexto(QStringLiteral("Mensaje"), QStringLiteral("sin cambios"));
    QString pagina, adjunto;
    v.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("X"), false, pagina, adjunto);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(QStringLiteral("Se ha superado el tiempo de espera de la solicitud de bloqueo.")))
        << operador.avisos()[0].texto.toStdString();
    EXPECT_FALSE(QFile::exists(pagina));
    // The attachment may not have been named at all, so an empty path also counts as "not
    // created".
    EXPECT_TRUE(adjunto.isEmpty() || !QFile::exists(adjunto)) << adjunto.toStdString();
    EXPECT_TRUE(peer.peticion().isEmpty()) << peer.peticion().toStdString();
    EXPECT_EQ(v.texto(QStringLiteral("Mensaje")), QStringLiteral("sin cambios"));
}

// eMail_formatoadjunto decides the attachment's format.
TEST_F(VentanaEnlaces, FormatoDelAdjuntoPublicado)
{
    PeerSubida peer;
    servidorSubida(peer);
    presupuestoImprimible();
    operador.aceptarAvisos();
    const TemporalDePrueba temporal;

    // A spreadsheet is printed as it is, no export; an unknown format is refused before printing.
    GrabaDfg(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("xls"));
    FrmEnviar v;
    presupuesto(v, "000100000045X");
    QString pagina, adjunto;
    // "xls" prints straight to a .XLS attachment with no .RPT left behind, while the upload is
    // still the budget's PDF.
    v.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("X"), false, pagina, adjunto);
    EXPECT_TRUE(adjunto.endsWith(QStringLiteral("/   1011.XLS"))) << adjunto.toStdString();
    EXPECT_TRUE(QFile::exists(adjunto));
    EXPECT_FALSE(QFile::exists(QFileInfo(adjunto).path() + QStringLiteral("/   1011.RPT")));
    EXPECT_TRUE(peer.peticion().contains("PRESUPUESTOS%2F000100000045X.PDF"));
    EXPECT_TRUE(operador.avisos().isEmpty()) << operador.textos().join(u'\n').toStdString();

    // "DOC" is refused before printing, with one notice naming the format, and the message is left
    // unchanged.
    GrabaDfg(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("DOC"));
    FrmEnviar otra;
    presupuesto(otra, "000100000045X");
    otra.setTexto(QStringLiteral("Mensaje"), QStringLiteral("sin cambios"));
    QString pagina2, adjunto2;
    otra.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("X"), false, pagina2, adjunto2);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("El formato de adjunto DOC no es válido"));
    EXPECT_EQ(otra.texto(QStringLiteral("Mensaje")), QStringLiteral("sin cambios"));
}

// Pasting an 800x600 image in messaging mode publishes a thumbnail named DOCUMENTO_IMAGEN_<14
// digits>.bmp in the month folder and appends its link to the message.
TEST_F(VentanaEnlaces, LaMiniaturaDeUnaImagenPegadaSePublica)
{
    PeerSubida peer;
    servidorSubida(peer);
    FrmEnviar v;
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Foto"));
    v.show();
    v.UtilNet1_click(QStringLiteral("Whatsapp"));
    QImage imagen(800, 600, QImage::Format_RGB32);
    imagen.fill(QColor(30, 120, 60));
    QGuiApplication::clipboard()->setImage(imagen);
    // Clicking cmdPegar takes the image from the clipboard set just above.
    QTest::mouseClick(v.cmdPegar, Qt::LeftButton);

    const QRegularExpression link(QStringLiteral("Link del documento : (https://%1/Clientes/0042/%2/DOCUMENTO_IMAGEN_\\d{14}\\.bmp)$")
                                      .arg(QRegularExpression::escape(peer.host()),
                                           QDate::currentDate().toString(QStringLiteral("yyyyMM"))));
    const QRegularExpressionMatch m = link.match(v.txtMensajeWhatsapp->toPlainText());
    ASSERT_TRUE(m.hasMatch()) << v.txtMensajeWhatsapp->toPlainText().toStdString();
    EXPECT_EQ(v.LinkDocumento, m.captured(1));
    // The uploaded file name is the RutaImagen box's file, so the thumbnail, not the full image,
    // is what gets sent.
    EXPECT_TRUE(peer.cuerpo().contains("filename=\"" + QFileInfo(v.texto(QStringLiteral("RutaImagen"))).fileName().toLatin1() + "\""))
        << "the thumbnail is the file sent";
    EXPECT_TRUE(operador.avisos().isEmpty());
}

// Screenshots of both modes with a budget link and a published document, in the build folder.
TEST_F(VentanaEnlaces, CapturasDeAmbosModos)
{
    PeerSubida peer;
    servidorSubida(peer);
    FrmEnviar v;
    presupuesto(v, "00010000045X");
    v.archAdjunto = archivo("presupuesto 45.pdf", "%PDF");
    v.txtAttach->setText(v.archAdjunto);
    v.setTexto(QStringLiteral("Asunto"), QStringLiteral("Presupuesto 0001-00000045"));
    v.setTexto(QStringLiteral("Mensaje"), QStringLiteral("Estimada Ana:\r\nLe enviamos nuestra propuesta."));
    v.show();
    salirDePara(v, QStringLiteral("ana@cliente.test"));
    ASSERT_TRUE(v.grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmEnviar_enlaces_email.png")));
    v.UtilNet1_click(QStringLiteral("Whatsapp"));
    v.txtParaWhatsapp->setText(QStringLiteral("11 5555-0000"));
    // Switching to messaging mode publishes the attachment, as the client folder path in the
    // message shows.
    EXPECT_TRUE(v.txtMensajeWhatsapp->toPlainText().contains(QStringLiteral("/Clientes/0042/")));
    ASSERT_TRUE(v.grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/FrmEnviar_enlaces_whatsapp.png")));
}

} // namespace
