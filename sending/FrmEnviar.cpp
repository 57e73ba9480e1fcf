/*
 * Builds and runs the sending window, which sends the same document either by e-mail through
 * EnvioCorreo or as a messaging text made from the mail's message, subject and uploaded-attachment
 * links. Widgets are placed in twips converted to pixels. The mail boxes live in m_txtfields and
 * are reached by data field through texto and setTexto. Form_Load runs once, on first show or
 * first field access: it turns reports into PDFs, fills the account, message and contact, and sets
 * up the button bar. Switching to messaging uploads the attachments and composes the text. done
 * and the destructor unload once, saving the last recipient, subject and message.
 */
#include "sending/FrmEnviar.h"

#include "buttonbar/UtilNet.h"
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "platform/maker/ArchivoIni.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Texto.h"
#include "core/config/FechaServidor.h"
#include "platform/maker/DialogoComun.h"
#include "sending/AdjuntosEnvio.h"
#include "sending/AjusteImagen.h"
#include "sending/ConsultasContacto.h"
#include "sending/Contactos.h"
#include "sending/FrmImgNew.h"
#include "sending/CuentaMail.h"
#include "sending/EnlaceMensajeria.h"
#include "sending/EnlacesDocumento.h"
#include "sending/EnvioCorreo.h"
#include "sending/ResultadoEnvio.h"
#include "sending/SubidaWeb.h"
#include "sending/eMailAux.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextBrowser>
#include <QUrl>

#include <cmath>

namespace {

// Twips per pixel for every position here. E.g. tw(7680, 1320, 3000, 1560) gives a 200x104 box at
// (512, 88); integer division drops any remainder.
constexpr int kTwip = 15;
// The window height in twips, 709 pixels; both method switches restore it.
constexpr int kAltoVentana = 10635;

QRect tw(int left, int top, int width, int height)
{
    return QRect(left / kTwip, top / kTwip, width / kTwip, height / kTwip);
}

// The box is tagged with the data field that the Formularios lookups use. A maximum of 0 keeps
// Qt's default length.
QLineEdit *cajaLinea(QWidget *padre, const char *campo, int maximo, const QRect &r)
{
    auto *c = new QLineEdit(padre);
    maker::setDataField(c, QString::fromLatin1(campo));
    if (maximo > 0)
        c->setMaxLength(maximo);
    c->setGeometry(r);
    return c;
}

QLabel *etiqueta(QWidget *padre, const QString &texto, const QRect &r)
{
    auto *l = new QLabel(texto, padre);
    l->setGeometry(r);
    return l;
}

QPushButton *boton(QWidget *padre, const QString &texto, const QRect &r)
{
    auto *b = new QPushButton(texto, padre);
    b->setGeometry(r);
    // Without auto-default, Enter in a box does not press the button.
    b->setAutoDefault(false);
    return b;
}

// Line breaks kept as the suite writes them (CR LF), whatever the edit control holds.
QString textoMensaje(const QPlainTextEdit *p)
{
    // CR LF is folded to LF first so it is not doubled; e.g. "a\r\nb\nc" gives "a\r\nb\r\nc".
    QString t = p->toPlainText();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QString textoDe(const QWidget *w)
{
    // Only the two edit kinds held in m_txtfields give text; a null or any other widget gives an
    // empty string.
    if (auto *l = qobject_cast<const QLineEdit *>(w))
        return l->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return textoMensaje(p);
    return QString();
}

QString nombrePrograma()
{
    return vb::Trim(QCoreApplication::applicationName());
}

} // namespace

// Every widget is built at once, with the mail frames showing and the messaging frame and wait
// panel hidden. Nothing comes from the settings until Form_Load.
FrmEnviar::FrmEnviar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEnviar"));
    setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
    resize(10800 / kTwip, kAltoVentana / kTwip);

    UtilNet1 = new UtilNet(this);
    UtilNet1->setObjectName(QStringLiteral("UtilNet1"));
    UtilNet1->setGeometry(0, 0, width(), 1200 / kTwip);

    Frame1 = new QGroupBox(QStringLiteral("Método de envío"), this);
    Frame1->setGeometry(tw(7680, 1320, 3000, 1560));
    // Index 0 is Email and 1 is Whatsapp; ModoMensajeria and both click handlers rely on that
    // order.
    optMetodoEnvio << new QRadioButton(QStringLiteral("Email"), Frame1) << new QRadioButton(QStringLiteral("Whatsapp"), Frame1);
    optMetodoEnvio[0]->setGeometry(tw(120, 300, 1300, 300));
    optMetodoEnvio[1]->setGeometry(tw(1500, 300, 1400, 300));
    optMetodoEnvio[0]->setChecked(true);
    ChkAutomatico = new QCheckBox(QStringLiteral("ENVIO AUTOMATICO"), Frame1);
    ChkAutomatico->setToolTip(QStringLiteral("No pide confirmacion"));
    ChkAutomatico->setGeometry(tw(120, 700, 2800, 300));
    lblinfo2 = etiqueta(Frame1, QStringLiteral("USA OUTLOOK "), tw(120, 1080, 1400, 300));
    lblinfo2->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    // The customer's messaging phone, as a document mail fills it.
    LblMailWSapp = etiqueta(Frame1, QStringLiteral("..."), tw(1560, 1080, 1360, 300));
    LblMailWSapp->setObjectName(QStringLiteral("LblMailWSapp"));

    Frame4 = new QGroupBox(QStringLiteral("Estado"), this);
    Frame4->setGeometry(tw(7680, 3000, 3000, 2400));
    lstStatus = new QListWidget(Frame4);
    lstStatus->setGeometry(tw(120, 300, 2760, 1620));
    lblProgress = etiqueta(Frame4, QStringLiteral("%"), tw(120, 2000, 2760, 300));

    Frame5 = new QGroupBox(QStringLiteral("Datos de email"), this);
    Frame5->setObjectName(QStringLiteral("Frame5_0"));
    Frame5->setGeometry(tw(120, 1320, 7440, 1800));
    etiqueta(Frame5, QStringLiteral(" De:"), tw(120, 300, 700, 300));
    etiqueta(Frame5, QStringLiteral("Para:"), tw(120, 680, 700, 300));
    etiqueta(Frame5, QStringLiteral("Contacto"), tw(120, 1060, 900, 300));
    etiqueta(Frame5, QStringLiteral("SMTP"), tw(6600, 300, 700, 300));
    // De and Para take at most 150 characters and the subject 250; the contact boxes and
    // attachments have no limit set.
    auto *de = cajaLinea(Frame5, "De", 150, tw(900, 280, 5600, 330));
    de->setStyleSheet(QStringLiteral("background-color: #E0E0E0"));
    auto *para = cajaLinea(Frame5, "Para", 150, tw(900, 660, 5600, 330));
    TxtNombre = cajaLinea(Frame5, "", 0, tw(1020, 1040, 1900, 330));
    TxtCargo = cajaLinea(Frame5, "", 0, tw(3000, 1040, 1700, 330));
    TxtTelefono = cajaLinea(Frame5, "", 0, tw(4780, 1040, 1720, 330));
    // Para is filtered so that leaving it checks the contact and the budget link. The three
    // contact boxes get cue-text handling and Up-arrow moves in eventFilter.
    for (QLineEdit *caja : {TxtNombre, TxtCargo, TxtTelefono, para})
        caja->installEventFilter(this);
    auto *consultar = boton(Frame5, QStringLiteral("[F5] Consultar"), tw(120, 1400, 2000, 330));
    cmdSend = boton(Frame5, QStringLiteral("[F2] Enviar Email"), tw(2640, 1400, 2200, 330));
    cmdExit = boton(Frame5, QStringLiteral("[ESC] Salir"), tw(5360, 1400, 1900, 330));

    Frame3 = new QGroupBox(QStringLiteral("Mensaje"), this);
    Frame3->setGeometry(tw(120, 3240, 7440, 7200));
    etiqueta(Frame3, QStringLiteral("Asunto:"), tw(120, 300, 900, 300));
    auto *asunto = cajaLinea(Frame3, "Asunto", 250, tw(1020, 280, 6300, 330));
    auto *mensaje = new QPlainTextEdit(Frame3);
    maker::setDataField(mensaje, QStringLiteral("Mensaje"));
    mensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mensaje->setGeometry(tw(120, 700, 7200, 3000));
    WebBrowser1 = new QTextBrowser(Frame3);
    // A local view only: links are not followed and nothing is fetched from the network.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setOpenExternalLinks(false);
    WebBrowser1->setAcceptDrops(false);
    WebBrowser1->setGeometry(tw(120, 2040, 7200, 4100));
    WebBrowser1->hide();
    etiqueta(Frame3, QStringLiteral("Adjuntos:"), tw(120, 6300, 1000, 300));
    txtAttach = cajaLinea(Frame3, "Adjunto", 0, tw(1140, 6280, 4200, 330));
    txtAttach->setStyleSheet(QStringLiteral("background-color: #C0FFC0"));
    CmdAbrir = boton(Frame3, QStringLiteral("Abrir"), tw(5400, 6280, 900, 330));
    CmdAbrir->setToolTip(QStringLiteral("Abrir"));
    CmdAbrir->setObjectName(QStringLiteral("CmdAbrir"));
    cmdBrowse = boton(Frame3, QStringLiteral("Agregar"), tw(6360, 6280, 960, 330));
    cmdBrowse->setToolTip(QStringLiteral("Buscar"));
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    // The hidden path of the messaging picture is kept among the mail fields so that
    // texto("RutaImagen") finds it.
    auto *imagen = cajaLinea(Frame3, "RutaImagen", 0, tw(120, 6700, 7200, 330));
    imagen->hide(); // the messaging frame's picture path

    frameWhatsapp = new QGroupBox(QStringLiteral("Datos de Whatsapp"), this);
    frameWhatsapp->setGeometry(tw(120, 1320, 7440, 7200));
    etiqueta(frameWhatsapp, QStringLiteral("Para:"), tw(120, 300, 700, 300));
    txtParaWhatsapp = cajaLinea(frameWhatsapp, "", 0, tw(900, 280, 3600, 330));
    etiqueta(frameWhatsapp,
             QStringLiteral("Mensaje : (Recuerde que tambien puede copiar el mensaje y pegarlo en un whatsapp)"),
             tw(120, 680, 7200, 480))
        ->setWordWrap(true);
    txtMensajeWhatsapp = new QPlainTextEdit(frameWhatsapp);
    txtMensajeWhatsapp->setGeometry(tw(120, 1200, 4500, 4020));
    // The box holds at most 10000 characters, typed, pasted or written by the window.
    connect(txtMensajeWhatsapp, &QPlainTextEdit::textChanged, this, [this] {
        constexpr int kMaximo = 10000;
        // characterCount includes the document's final paragraph mark, hence the -1. E.g. pasting
        // 10005 characters keeps the first 10000 and leaves the cursor at the end.
        if (txtMensajeWhatsapp->document()->characterCount() - 1 <= kMaximo)
            return;
        // Signals are blocked while cutting so the removal does not run this handler again.
        const QSignalBlocker bloqueo(txtMensajeWhatsapp);
        QTextCursor cursor(txtMensajeWhatsapp->document());
        cursor.setPosition(kMaximo);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        txtMensajeWhatsapp->moveCursor(QTextCursor::End);
    });
    // eventFilter catches a double-click on the picture and opens the viewer.
    PicLogo = new CuadroImagen(frameWhatsapp);
    PicLogo->setObjectName(QStringLiteral("PicLogo"));
    PicLogo->setGeometry(tw(4740, 1200, 2580, 2100));
    PicLogo->setBorde(true);
    PicLogo->installEventFilter(this);
    cmdPegar = boton(frameWhatsapp, QStringLiteral("Pegar imagen"), tw(4740, 3360, 1300, 330));
    CmdBuscar = boton(frameWhatsapp, QStringLiteral("Buscar"), tw(6100, 3360, 1220, 330));
    cmdAbrirImg = boton(frameWhatsapp, QStringLiteral("Abrir"), tw(4740, 3750, 1300, 330));
    cmdAbrirImg->setToolTip(QStringLiteral("Abrir URL"));
    etiqueta(frameWhatsapp, QStringLiteral("Si lo desea, puede pegar una imagen."), tw(4740, 4140, 2580, 480))
        ->setWordWrap(true);
    etiqueta(frameWhatsapp, QStringLiteral("Al pegar o buscar una imagen, se adjuntara automáticamente al mensaje."),
             tw(120, 5820, 7200, 300))
        ->setWordWrap(true);
    CmdCopiar = boton(frameWhatsapp, QStringLiteral("Copiar mensaje"), tw(4620, 5400, 1900, 330));
    CmdCopiar->setToolTip(QStringLiteral("copiar el mensaje a memoria"));
    lblAviso = etiqueta(frameWhatsapp, QStringLiteral("COPIADO"), tw(6600, 5400, 720, 330));
    lblAviso->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    lblAviso->hide();
    auto *consultarContacto = boton(frameWhatsapp, QStringLiteral("[F5] Consultar"), tw(4620, 280, 1800, 330));
    cmdEnviarWhatsapp = boton(frameWhatsapp, QStringLiteral("[F2] Enviar Mensaje"), tw(120, 5400, 2400, 330));
    cmdSalir = boton(frameWhatsapp, QStringLiteral("[ESC] Salir"), tw(2640, 5400, 1900, 330));
    frameWhatsapp->hide();

    frmEspera = new QGroupBox(this);
    frmEspera->setObjectName(QStringLiteral("frmEspera"));
    frmEspera->setGeometry(tw(120, 1920, 5000, 1500));
    // It lies over the messaging frame while it shows: nothing below may show through.
    frmEspera->setAutoFillBackground(true);
    etiqueta(frmEspera, QStringLiteral("SUBIENDO ARCHIVO"), tw(120, 120, 4700, 300));
    etiqueta(frmEspera, QStringLiteral("Aguarde por favor"), tw(120, 480, 4700, 300));
    etiqueta(frmEspera, QStringLiteral("Al enviar mensaje, el sistema pedirá que tenga abierto WhatsApp Web"),
             tw(120, 840, 4700, 500))
        ->setWordWrap(true);
    frmEspera->hide();

    // The order matters: eventFilter treats index 1 as the Para box.
    m_txtfields = {de, para, asunto, mensaje, imagen};

    connect(cmdSend, &QPushButton::clicked, this, &FrmEnviar::cmdSend_Click);
    connect(cmdExit, &QPushButton::clicked, this, &FrmEnviar::cmdExit_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &FrmEnviar::cmdSalir_Click);
    connect(consultar, &QPushButton::clicked, this, &FrmEnviar::CmdConsultar_Click);
    connect(consultarContacto, &QPushButton::clicked, this, &FrmEnviar::cmdConsultarContacto_Click);
    connect(cmdEnviarWhatsapp, &QPushButton::clicked, this, &FrmEnviar::cmdEnviarWhatsapp_Click);
    connect(optMetodoEnvio[0], &QRadioButton::clicked, this, &FrmEnviar::Image2_Click);
    connect(optMetodoEnvio[1], &QRadioButton::clicked, this, &FrmEnviar::Image1_Click);
    connect(UtilNet1, &BarraBotones::click, this, &FrmEnviar::UtilNet1_click);
    // Uploads a given file as DOCUMENTO_IMAGEN with extension bmp and the last three flags off;
    // GeneraThumb calls it through this member for each thumbnail.
    SubirImagen = [this](const QString &archivo) {
        QString nombre = QStringLiteral("DOCUMENTO_IMAGEN"), extension = QStringLiteral("bmp");
        uploadAdjuntoWeb(archivo, nombre, extension, false, false, false);
    };
    connect(CmdAbrir, &QPushButton::clicked, this, &FrmEnviar::CmdAbrir_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &FrmEnviar::cmdBrowse_Click);
    connect(cmdPegar, &QPushButton::clicked, this, &FrmEnviar::cmdPegar_Click);
    connect(CmdBuscar, &QPushButton::clicked, this, &FrmEnviar::CmdBuscar_Click);
    connect(cmdAbrirImg, &QPushButton::clicked, this, &FrmEnviar::cmdAbrirImg_Click);
    connect(CmdCopiar, &QPushButton::clicked, this, &FrmEnviar::CmdCopiar_Click);
}

// A window destroyed without done still unloads, once, if it was ever loaded.
FrmEnviar::~FrmEnviar()
{
    if (m_cargado)
        Form_Unload();
}

QWidget *FrmEnviar::txtfields(const QString &dataField)
{
    // Any field access loads the form first, so setting a field before the window shows runs
    // Form_Load at that moment.
    Form_Load();
    return maker::Formularios().ControlPorDataField(dataField, m_txtfields);
}

QString FrmEnviar::texto(const QString &dataField)
{
    return textoDe(txtfields(dataField));
}

void FrmEnviar::setTexto(const QString &dataField, const QString &valor)
{
    QWidget *w = txtfields(dataField);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        l->setText(valor);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(valor);
}

void FrmEnviar::showEvent(QShowEvent *event)
{
    Form_Load();
    QDialog::showEvent(event);
}

void FrmEnviar::Form_Load()
{
    // m_cargado is set before any work, so the txtfields calls made inside return here at once
    // instead of loading again.
    if (m_cargado)
        return;
    m_cargado = true;
    if (pSilencioso)
        setWindowState(windowState() | Qt::WindowMinimized);

    // Each report among the attachments becomes a PDF of its own; the other files go with them.
    if (archAdjunto.contains(QLatin1String(".RPT"), Qt::CaseInsensitive)) {
        archAdjunto = ReportesAPdf(archAdjunto, pSilencioso);
        txtAttach->setText(archAdjunto);
    }

    // The "USA OUTLOOK" warning shows only while eMail_Outlook is "SI", the same test EnviarPyMail
    // makes.
    lblinfo2->setVisible(vb::Trim(Cfg(QStringLiteral("eMail_Outlook"))).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0);
    // The messaging frame goes to (8, 88) pixels and the wait panel to (8, 128).
    frameWhatsapp->move(120 / kTwip, 1320 / kTwip);
    frmEspera->move(120 / kTwip, 1920 / kTwip);
    m_generaLinkPresupuesto = Cfg(QStringLiteral("GeneralinkPrespuesto"));

    cargarCuentaYVista();
    CargaMensaje();
    // The De box falls back to the account's EmailDe only when it is still blank after the saved
    // message is loaded.
    if (vb::Trim(texto(QStringLiteral("De"))).isEmpty())
        setTexto(QStringLiteral("De"), CargarCuentaMail().EmailDe);
    txtfields(QStringLiteral("Mensaje"))->setVisible(true);

    // The contact check comes after CargaMensaje, so a test subject and message from
    // MensajeDePrueba replace the saved message.
    VerificarContacto();

    prepararBarra();
}

void FrmEnviar::cargarCuentaYVista()
{
    maker::Formularios().PrepararControles(this);
    // The shared recipient list is reset to a single empty entry for this window.
    eMailAux::valores().ListaDestinatarios = QStringList{QString()};
    auto *mensaje = txtfields(QStringLiteral("Mensaje"));
    // The preview shows only when there is a web file, MostrarAntes is on and the send is not
    // manual. The message box then shrinks to 84 pixels instead of 364.
    const bool vista = !ArchivoWeb.isEmpty() && MostrarAntes && !EnvioManual;
    if (vista) {
        WebBrowser1->setSource(QUrl::fromLocalFile(QFileInfo(ArchivoWeb).absoluteFilePath()));
        WebBrowser1->setGeometry(10 / kTwip, WebBrowser1->y(), mensaje->width(), WebBrowser1->height());
    }
    WebBrowser1->setVisible(vista);
    mensaje->setVisible(true);
    mensaje->resize(mensaje->width(), (vista ? 1260 : 5460) / kTwip);
}

void FrmEnviar::prepararBarra()
{
    UtilNet1->setNuevoVisible(false);
    UtilNet1->setBorrarVisible(false);
    UtilNet1->setReporteVisible(false);
    UtilNet1->setCancelarVisible(false);
    UtilNet1->setGrabarVisible(false);
    UtilNet1->ClearItems();
    UtilNet1->LoadIconsFromFolder(vb::appPath() + QStringLiteral("/img_menu/"));
    const struct {
        const char *clave, *titulo;
        bool marcable;
    } items[] = {{"ENVIAR", "Enviar", false},   {"CONSULTAR_50", "Consultar", false}, {"SALIR_50", "Cerrar", false},
                 {" ", "|", false},             {"Email", "Email", true},             {"Whatsapp", "Whatsapp", true}};
    // Each item is added with its title as both caption and tip, then made visible and enabled.
    for (const auto &i : items) {
        const QString titulo = QString::fromLatin1(i.titulo);
        UtilNet1->AddItem(QString::fromLatin1(i.clave), titulo, titulo, i.marcable);
        UtilNet1->SetItemVisible(QString::fromLatin1(i.clave), true);
        UtilNet1->SetItemEnabled(QString::fromLatin1(i.clave), true);
    }
    UtilNet1->SetItemChecked(QStringLiteral("Email"), true);
    UtilNet1->setTopOffset(90);

    // The section is the user name, "_", the database name, all in upper case, then "Styles"; e.g.
    // user u1 on base b1 reads section U1_B1Styles.
    const QString seccion = maker::Sistema().NombreUsuario().toUpper() + u'_' + gDll.gDBName.toUpper()
                            + QStringLiteral("Styles");
    const QString estilo = maker::ArchivoIni().LeerValor(QStringLiteral("tz418vk.ini"), seccion, QStringLiteral("Styles"),
                                                         QStringLiteral("4"));
    // The stored style plus one, rounded; a missing value reads as "4" and gives style 5.
    UtilNet1->setEstilo(int(std::nearbyint(vb::Val(estilo) + 1)));
}

void FrmEnviar::CargaMensaje()
{
    auto *mensaje = qobject_cast<QPlainTextEdit *>(txtfields(QStringLiteral("Mensaje")));
    // Only an empty message takes the user's saved one, stored under "UM_" + user + program name.
    // A saved text holding "http:" is dropped.
    if (vb::Trim(mensaje->toPlainText()).isEmpty()) {
        QString guardado;
        Cfg(QStringLiteral("UM_") + vb::Trim(UsuarioActual) + nombrePrograma(), &guardado);
        if (guardado.contains(QLatin1String("http:"), Qt::CaseInsensitive))
            guardado.clear();
        mensaje->setPlainText(guardado);
    }
    // A message still blank after NormalizarTexto gets two empty lines followed by the trimmed
    // Nombre setting.
    if (vb::Trim(maker::Funciones().NormalizarTexto(mensaje->toPlainText())).isEmpty())
        mensaje->setPlainText(QStringLiteral("\r\n\r\n") + vb::Trim(Cfg(QStringLiteral("Nombre"))));
}

void FrmEnviar::Rtf_Html_EliminarTemp(const QString &) {}

bool FrmEnviar::ModoMensajeria() const
{
    return optMetodoEnvio[1]->isChecked();
}

void FrmEnviar::Image2_Click()
{
    // The radio is set here as well because the button bar calls this without a radio click.
    optMetodoEnvio[0]->setChecked(true);
    setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
    resize(width(), kAltoVentana / kTwip);
    frameWhatsapp->hide();
    Frame5->show();
    Frame3->show();
    Frame4->show();
}

void FrmEnviar::Image1_Click()
{
    optMetodoEnvio[1]->setChecked(true);
    // The link is cleared and rebuilt by subirAdjuntos on every switch, so each switch to
    // messaging uploads the attachments again.
    LinkDocumento.clear();
    frameWhatsapp->show();
    frameWhatsapp->raise();
    Frame5->hide();
    Frame3->hide();
    Frame4->hide();
    resize(width(), kAltoVentana / kTwip);
    setWindowTitle(QStringLiteral("Formulario Envio de Whatsapp"));
    frmEspera->show();
    frmEspera->raise();
    // Falls back to the attachment box when no attachment list was handed to the window.
    if (archAdjunto.isEmpty())
        archAdjunto = txtAttach->text();
    frmEspera->repaint(); // drawn before the uploads hold the window
    subirAdjuntos();
    frmEspera->hide();
    // The messaging box is rewritten from the mail's current message and subject, replacing
    // anything typed there earlier.
    txtMensajeWhatsapp->setPlainText(TextoMensajeria(texto(QStringLiteral("Mensaje")), texto(QStringLiteral("Asunto")),
                                                     LinkDocumento));
}

void FrmEnviar::keyPressEvent(QKeyEvent *event)
{
    // F2 and F5 follow the radio state; Escape only closes the window in email mode.
    const bool mensajeria = ModoMensajeria();
    switch (event->key()) {
    case Qt::Key_F2:
        mensajeria ? cmdEnviarWhatsapp_Click() : cmdSend_Click();
        return;
    case Qt::Key_F5:
        mensajeria ? cmdConsultarContacto_Click() : CmdConsultar_Click();
        return;
    case Qt::Key_Escape:
        if (!mensajeria)
            cmdExit_Click();
        return; // the messaging frame's own exit button handles it there
    default:
        QDialog::keyPressEvent(event);
    }
}

void FrmEnviar::UtilNet1_click(const QString &BTag)
{
    // Here the mode comes from the frame's visibility, not from the radio; the two switch handlers
    // change both together.
    const bool mensajeria = frameWhatsapp->isVisible();
    const auto es = [&](const char *t) { return BTag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
    if (es("Enviar"))
        mensajeria ? cmdEnviarWhatsapp_Click() : cmdSend_Click();
    else if (es("Consultar"))
        mensajeria ? cmdConsultarContacto_Click() : CmdConsultar_Click();
    else if (es("CERRAR"))
        mensajeria ? cmdSalir_Click() : cmdExit_Click();
    // Picking a method on the bar unchecks the other item by hand, then switches frames.
    if (es("EMAIL")) {
        UtilNet1->SetItemChecked(QStringLiteral("Whatsapp"), false);
        Image2_Click();
    } else if (es("Whatsapp")) {
        UtilNet1->SetItemChecked(QStringLiteral("Email"), false);
        Image1_Click();
    }
}

void FrmEnviar::CmdConsultar_Click()
{
    setTexto(QStringLiteral("Para"), ConsultarDestinatarios());
}

void FrmEnviar::cmdConsultarContacto_Click()
{
    txtParaWhatsapp->setText(ConsultarTelefono(Cuenta));
}

void FrmEnviar::VerificarContacto()
{
    // The contact boxes are filled from the directory match for the Para text, through the free
    // function of the same name.
    ponerContacto(::VerificarContacto(texto(QStringLiteral("Para"))));
    QString asunto, mensaje;
    if (MensajeDePrueba(asunto, mensaje)) {
        setTexto(QStringLiteral("Asunto"), asunto);
        setTexto(QStringLiteral("Mensaje"), mensaje);
    }
}

void FrmEnviar::uploadAdjuntoWeb(const QString &archivoOriginal, QString &nombreArchivo, QString &Ext,
                                 bool MantenerNombre, bool EsContrato, bool EsPresupuesto)
{
    ::uploadAdjuntoWeb(archivoOriginal, nombreArchivo, Ext, MantenerNombre, EsContrato, EsPresupuesto, pSilencioso,
                       LinkDocumento);
}

void FrmEnviar::ObtenerLink(const QString &Suc, const QString &Nro, const QString &Letra, bool CambiarLink,
                            QString &Archivo, QString &ArchivoAdjunto)
{
    // Without CambiarLink, the budget is printed only when no file was given, and then published.
    // With it, the message's budget link is rewritten for the contact of Para, and the box is set
    // only if the text changed.
    if (!CambiarLink) {
        if (vb::Trim(Archivo).isEmpty()
            && !ImprimirPresupuestoParaPublicar(TC, IdComprobante, Cuenta, Suc, Nro, Letra, Archivo, ArchivoAdjunto,
                                                pSilencioso))
            return;
        PublicarPresupuesto(Archivo, ArchivoAdjunto);
        return;
    }
    const QString idContacto = QString::number(ObtenerIdContacto(texto(QStringLiteral("Para")), QString()));
    const QString mensaje = texto(QStringLiteral("Mensaje"));
    const QString nuevo = CambiarLinkPresupuesto(mensaje, TC, m_generaLinkPresupuesto, Cuenta, idContacto);
    if (nuevo != mensaje)
        setTexto(QStringLiteral("Mensaje"), nuevo);
}

bool FrmEnviar::PublicarPresupuesto(const QString &Archivo, const QString &ArchivoAdjunto)
{
    const QString idContacto = QString::number(ObtenerIdContacto(texto(QStringLiteral("Para")), QString()));
    QString nombre = vb::Trim(IdComprobante), extension = QStringLiteral("PDF");
    // The PDF is uploaded under the voucher id with its name kept. A failed upload stops before
    // anything is registered or changed.
    if (!::uploadAdjuntoWeb(ArchivoAdjunto, nombre, extension, true, false, true, pSilencioso, LinkDocumento))
        return false;
    const QString textoLink = TextoLinkPresupuesto(TC, m_generaLinkPresupuesto);
    QString error;
    if (!RegistrarArchivoPresupuesto(Cuenta, IdComprobante, !textoLink.isEmpty(), &error)) {
        if (!pSilencioso)
            ui::MsgBox(QStringLiteral("No se pudo registrar el presupuesto publicado: ") + error, ui::vbCritical,
                       QStringLiteral("Error"));
        return false;
    }
    WebBrowser1->hide();
    // On success the message becomes only the link anchor, the PDF becomes the attachment, and the
    // printed file Archivo is deleted.
    setTexto(QStringLiteral("Mensaje"), AnclaLink(ArmarLinkPresupuestoWeb(Cuenta, idContacto), textoLink));
    txtAttach->setText(ArchivoAdjunto);
    MostrarAntes = true;
    QFile::remove(Archivo);
    return true;
}

// The attachments published for the messaging text: each one's link, the last file's first.
void FrmEnviar::subirAdjuntos()
{
    if (vb::Trim(archAdjunto).isEmpty())
        return;
    const QString fecha = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QStringList archivos;
    for (const QString &pieza : archAdjunto.split(u';'))
        if (!vb::Trim(pieza).isEmpty())
            archivos << pieza;
    // A single file is named TC + IdComprobante when TC is set. Otherwise it takes today's date,
    // sent as HTML unless the list names a ".pdf".
    if (archivos.size() == 1) {
        QString nombre = fecha, extension = QStringLiteral("PDF");
        const QString archivo = archivos.first();
        if (!TC.isEmpty())
            nombre = TC + IdComprobante;
        else if (!vb::Trim(archAdjunto).contains(QLatin1String(".pdf"), Qt::CaseInsensitive))
            extension = QStringLiteral("HTML");
        uploadAdjuntoWeb(archivo, nombre, extension, false, false, false);
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    QString links;
    // Several files are named date_0, date_1 and so on, and links containing ".css" are left out.
    // E.g. files a;b give CRLF, link b, CRLF, link a, CRLF, CRLF.
    for (int i = 0; i < archivos.size(); ++i) {
        LinkDocumento.clear();
        QString nombre = fecha + u'_' + QString::number(i), extension = QStringLiteral("PDF");
        uploadAdjuntoWeb(archivos[i], nombre, extension, false, false, false);
        if (!LinkDocumento.contains(QLatin1String(".css"), Qt::CaseInsensitive))
            links = LinkDocumento + crlf + links;
    }
    LinkDocumento = crlf + links + crlf;
}

QString FrmEnviar::guiaDe(const QLineEdit *caja) const
{
    if (caja == TxtNombre)
        return kGuiaNombre;
    if (caja == TxtCargo)
        return kGuiaCargo;
    if (caja == TxtTelefono)
        return kGuiaCelular;
    return QString();
}

void FrmEnviar::colorGuia(QLineEdit *caja)
{
    // A box holding its cue text, case ignored, is drawn in the disabled text colour; any other
    // text uses the normal colour.
    const bool guia = caja->text().compare(guiaDe(caja), Qt::CaseInsensitive) == 0;
    QPalette p = caja->palette();
    p.setColor(QPalette::Text, guia ? palette().color(QPalette::Disabled, QPalette::Text) : palette().color(QPalette::Text));
    caja->setPalette(p);
}

void FrmEnviar::ponerContacto(const CajasContacto &cajas)
{
    TxtNombre->setText(cajas.Nombre);
    TxtCargo->setText(cajas.Cargo);
    TxtTelefono->setText(cajas.Telefono);
    for (QLineEdit *caja : {TxtNombre, TxtCargo, TxtTelefono})
        colorGuia(caja);
    // No directory row (a directory row always brings a name or its cue): the name is asked for.
    if (cajas.Nombre.isEmpty())
        TxtNombre->setFocus();
}

bool FrmEnviar::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == PicLogo) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            imglogo_DblClick();
            return true;
        }
        return QDialog::eventFilter(objeto, event);
    }
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    // Leaving the Para box re-checks the contact and rewrites the budget link in the message for
    // the new recipient.
    if (caja && caja == m_txtfields.value(1)) {
        if (event->type() == QEvent::FocusOut) {
            VerificarContacto();
            QString archivo, adjunto;
            ObtenerLink(QString(), QString(), QString(), true, archivo, adjunto);
        }
        return QDialog::eventFilter(objeto, event);
    }
    if (!caja)
        return QDialog::eventFilter(objeto, event);
    // Entering a box that shows its cue empties it, and leaving it empty puts the cue back. Up
    // moves from Cargo to Nombre and from Telefono to Cargo.
    if (event->type() == QEvent::FocusIn && caja->text().compare(guiaDe(caja), Qt::CaseInsensitive) == 0) {
        caja->clear();
        colorGuia(caja);
    } else if (event->type() == QEvent::FocusOut && caja->text().isEmpty()) {
        caja->setText(guiaDe(caja));
        colorGuia(caja);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Up) {
        if (caja == TxtCargo)
            TxtNombre->setFocus();
        else if (caja == TxtTelefono)
            TxtCargo->setFocus();
    }
    return QDialog::eventFilter(objeto, event);
}

void FrmEnviar::cmdSend_Click()
{
    // ComienzaEnvio gets the subject, the automatic flag and silence. A refusal puts the focus on
    // the subject and sends nothing.
    if (!ComienzaEnvio(texto(QStringLiteral("Asunto")), ChkAutomatico->isChecked(), pSilencioso)) {
        txtfields(QStringLiteral("Asunto"))->setFocus();
        return;
    }
    const QString mensaje = texto(QStringLiteral("Mensaje"));
    // The message is saved as the user's default before sending, so it is kept even when the send
    // fails.
    GrabaDfg(QStringLiteral("UM_") + vb::Trim(UsuarioActual) + nombrePrograma(), QString(), mensaje, false,
             QStringLiteral("DATOS"), true, false);
    QString email;
    // The contact boxes are stored for the Para address before the account is loaded.
    GrabarContacto(texto(QStringLiteral("Para")), CajasContacto{TxtNombre->text(), TxtCargo->text(), TxtTelefono->text()},
                   email, QString(), QString());

    const CuentaMail cuenta = CargarCuentaMail();
    VentanaEnvio resultado;
    const QString para = DestinatariosElegidos(texto(QStringLiteral("Para")));
    resultado.Datos = DatosEnvio{texto(QStringLiteral("De")), para, texto(QStringLiteral("Asunto")),
                                 mensaje, txtAttach->text(), TC, IdComprobante, Cuenta, cuenta.UsuarioMail};
    resultado.IdEvento = IdEvento;
    resultado.MostrarAntes = MostrarAntes;
    resultado.Silencioso = pSilencioso;
    bool ocultar = false;

    EnvioCorreo::Ventana v;
    v.De = resultado.Datos.De;
    v.Para = para;
    v.Asunto = resultado.Datos.Asunto;
    v.Mensaje = mensaje;
    v.Adjunto = txtAttach->text();
    v.Silencioso = pSilencioso;
    // The handlers capture locals by reference and are only called inside EnviarPyMail below,
    // while those locals live. EnvioCorrecto's result decides whether the window hides.
    v.EnvioCorrecto = [&] { ocultar = EnvioCorrecto(resultado); };
    v.EnvioFallido = [&](const QString &motivo) { ::EnvioFallido(resultado, motivo); };
    v.Fallo = [&](const QString &motivo) { RegistrarEnvio(true, motivo, QString(), false, resultado.Datos); };

    // The button stays off while EnviarPyMail runs and comes back on whatever the result.
    cmdSend->setEnabled(false);
    lstStatus->clear();
    EnvioCorreo envio;
    const EnvioCorreo::Resultado r = envio.EnviarPyMail(cuenta, v);
    cmdSend->setEnabled(true);
    lblProgress->clear();
    if (r == EnvioCorreo::Resultado::SinRemitente)
        txtfields(QStringLiteral("De"))->setFocus(Qt::OtherFocusReason);
    if (r != EnvioCorreo::Resultado::Enviado && r != EnvioCorreo::Resultado::PorOutlook)
        return; // the refusal was told; the window keeps its texts for another try

    EnvioManual = false;
    pSalir = true;
    const QString de = vb::Trim(texto(QStringLiteral("De")));
    // The De used is stored as email_de only when MostrarAntes is on and no email_de is set yet.
    if (MostrarAntes && !de.isEmpty() && vb::Trim(Cfg(QStringLiteral("email_de"))).isEmpty())
        GrabaDfg(QStringLiteral("email_de"), de, QString(), false, QStringLiteral("DATOS"), true, false);
    if (ocultar)
        hide();
    done(QDialog::Accepted);
}

void FrmEnviar::cmdEnviarWhatsapp_Click()
{
    DatosEnvio datos;
    datos.TC = TC;
    datos.IdComprobante = IdComprobante;
    datos.Cuenta = Cuenta;
    // Only a successful messaging send sets pSalir; the window stays open either way.
    if (EnviarPorMensajeria(txtParaWhatsapp->text(), txtMensajeWhatsapp->toPlainText(), datos, this, pSilencioso))
        pSalir = true;
}

void FrmEnviar::cmdExit_Click()
{
    // Escape in email mode sets the shared ModoEnvioMail to 2; the messaging exit does not.
    eMailAux::valores().ModoEnvioMail = 2;
    EnvioManual = false;
    pSalir = true;
    done(QDialog::Rejected);
}

void FrmEnviar::cmdSalir_Click()
{
    EnvioManual = false;
    pSalir = true;
    // Marks a messaging exit so Form_Unload leaves ArchivoWeb and EnvioManual alone.
    m_salidaMensajeria = true;
    done(QDialog::Rejected);
}

void FrmEnviar::done(int r)
{
    // Unloads before QDialog closes, while the boxes still hold the texts to keep.
    if (m_cargado)
        Form_Unload();
    QDialog::done(r);
}

void FrmEnviar::Form_Unload()
{
    // The guard lets done and the destructor both call this while it runs only once.
    if (m_descargado)
        return;
    m_descargado = true;
    auto &val = eMailAux::valores();
    val.UltimoPara = texto(QStringLiteral("para"));
    val.UltimoAsunto = texto(QStringLiteral("Asunto"));
    val.UltimoMensaje = texto(QStringLiteral("Mensaje"));
    pSalir = true;
    if (!m_salidaMensajeria) {
        Rtf_Html_EliminarTemp(ArchivoWeb);
        EnvioManual = false;
    }
}

QString TextoMensajeria(const QString &mensaje, const QString &asunto, const QString &linkDocumento)
{
    const QString crlf = QStringLiteral("\r\n");
    // E.g. message "Hola" and subject "Pedido" with no link give "Hola", CRLF, " ", CRLF, CRLF,
    // "Pedido", CRLF.
    QString t = vb::Trim(mensaje).isEmpty() ? QString() : mensaje + crlf;
    // The cash-balance report's mail text is not reused.
    if (t.contains(QLatin1String("SALDO CONSOLIDADO DE CAJA "), Qt::CaseInsensitive))
        t.clear();
    // The anchor markup is stripped piece by piece in this order, so "'> '" goes before the
    // shorter "'>".
    for (const char *pieza : {"<a href='", "'> '", "'>", "' </a>.", "' </a>.", "</a>."})
        t.replace(QLatin1String(pieza), QString());
    // The budget link's caption is moved onto a line of its own.
    t.replace(QLatin1String("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI"),
              crlf + QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI"));
    if (!vb::Trim(t).isEmpty())
        t += QStringLiteral(" ") + crlf;
    t += crlf + vb::Trim(asunto);
    if (!linkDocumento.isEmpty())
        t += crlf + crlf + QStringLiteral("Link del documento : ") + vb::Trim(linkDocumento);
    return t + crlf;
}

void EnviarReporteCheques(const QString &archAdjunto, const QString &asunto, bool mostrarAntes)
{
    FrmEnviar ventana;
    // archAdjunto is set before setTexto, which loads the form, so any reports in it are converted
    // during that load.
    ventana.archAdjunto = archAdjunto;
    ventana.setTexto(QStringLiteral("Asunto"), asunto);
    ventana.MostrarAntes = mostrarAntes;
    ui::mostrarModal(&ventana);
}

void FrmEnviar::CmdAbrir_Click()
{
    AbrirAdjunto(txtAttach->text(), true);
}

void FrmEnviar::cmdBrowse_Click()
{
    const QString filtro = QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|"
                                          "Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
    const QStringList elegidos = ui::abrirArchivos(QStringLiteral("Select File Attachment(s)"), QString(),
                                                   maker::DialogoComun::filtroDialogo(filtro));
    // A cancel leaves the list as it was, without a message.
    if (elegidos.isEmpty())
        return;
    // The chosen files are added to the existing list rather than replacing it.
    txtAttach->setText(AgregarAdjuntos(txtAttach->text(), NombreArchivoDialogo(elegidos)));
}

void FrmEnviar::mostrarImagen(const QImage &imagen)
{
    imglogo = imagen;
    // The picture is kept in imglogo and drawn scaled into PicLogo.
    Escalar_Imagen(imglogo, PicLogo);
}

void FrmEnviar::AsignarFoto(const QString &Imagen)
{
    // A missing file only changes the tooltip and keeps the current picture; a file that is not a
    // readable image clears it.
    if (ExisteArchivo(Imagen)) {
        const QImage imagen(Imagen);
        if (imagen.isNull()) {
            if (!pSilencioso)
                ui::MsgBox(QStringLiteral("El archivo ") + Imagen + QStringLiteral(" no es una imagen válida."),
                           ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
            imglogo = QImage();
            PicLogo->Cls();
            return;
        }
        mostrarImagen(imagen);
        PicLogo->setToolTip(Imagen);
    } else {
        PicLogo->setToolTip(QStringLiteral("No existe el archivo..."));
    }
    PicLogo->update();
}

void FrmEnviar::CmdBuscar_Click()
{
    maker::DialogoComun dialogo;
    dialogo.Filtro = QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
    dialogo.Titulo = QStringLiteral("Buscar Archivos");
    dialogo.MostrarAbrir();
    const QString nombre = dialogo.Cancelado ? QString() : dialogo.NombreArchivo;
    if (nombre.isEmpty())
        return;
    setTexto(QStringLiteral("RutaImagen"), nombre.trimmed());
    AsignarFoto(nombre);
    // Only a picture that loaded is copied and uploaded. The working copy is named from a stamp of
    // the server date.
    if (imglogo.isNull())
        return;
    const QString sello = SelloImagen(FechaServidor());
    const QString copia = CopiaTrabajoImagen(sello);
    QDir().mkpath(QFileInfo(copia).absolutePath());
    // The file's own bytes: the copy keeps the picture's kind whatever its name says.
    if (!CopiaArchivo(nombre, copia))
        return;
    subirCopia(copia, sello);
    // Redrawn from the chosen file after subirCopia showed the copy.
    AsignarFoto(nombre);
}

void FrmEnviar::cmdPegar_Click()
{
    // The wait panel covers the whole paste and is hidden on every return.
    frmEspera->show();
    frmEspera->raise();
    const QString sello = SelloImagen(FechaServidor());
    const QImage pegada = QGuiApplication::clipboard()->image();
    if (pegada.isNull()) {
        frmEspera->hide();
        if (!pSilencioso)
            ui::MsgBox(QStringLiteral("Imagen no válida"), ui::vbCritical, QStringLiteral("Aviso"));
        return;
    }
    const QString copia = CopiaTrabajoImagen(sello);
    QDir().mkpath(QFileInfo(copia).absolutePath());
    // A pasted picture is a bitmap and is kept as one, whatever the name says.
    if (!pegada.save(copia, "BMP")) {
        frmEspera->hide();
        if (!pSilencioso)
            ui::MsgBox(QStringLiteral("No se pudo guardar la imagen en ") + copia, ui::vbCritical, QStringLiteral("Aviso"));
        return;
    }
    subirCopia(copia, sello);
    frmEspera->hide();
}

void FrmEnviar::subirCopia(QString copia, const QString &sello)
{
    // The copy is shown, thumbnailed and uploaded. A link from that upload is appended to the
    // messaging text.
    mostrarImagen(QImage(copia));
    GeneraThumb(copia, sello);
    if (!LinkDocumento.isEmpty())
        txtMensajeWhatsapp->setPlainText(txtMensajeWhatsapp->toPlainText() + QStringLiteral("\r\nLink del documento : ")
                                         + LinkDocumento);
}

void FrmEnviar::GeneraThumb(QString &Tmp, const QString &sello)
{
    frmEspera->show();
    frmEspera->raise();
    // Each upload starts from an empty link, so only this picture's link is appended afterwards.
    const bool hecho = ::GeneraThumb(Tmp, sello, [this](const QString &thumb) {
        LinkDocumento.clear();
        if (SubirImagen)
            SubirImagen(thumb);
    });
    frmEspera->hide();
    if (hecho) {
        // On success the path box holds the path GeneraThumb left in Tmp, which the viewer opens
        // on double-click.
        setTexto(QStringLiteral("RutaImagen"), Tmp);
        return;
    }
    if (!pSilencioso)
        ui::MsgBox(QStringLiteral("Error al subir la imagen. Intente nuevamente."), ui::vbInformation, QStringLiteral("Aviso"));
}

void FrmEnviar::imglogo_DblClick()
{
    const QString ruta = texto(QStringLiteral("RutaImagen"));
    if (ruta.isEmpty())
        return;
    FrmImgNew visor;
    visor.pImagen = ruta;
    ui::mostrarModal(&visor);
}

void FrmEnviar::cmdAbrirImg_Click()
{
    imglogo_DblClick();
}

void FrmEnviar::CmdCopiar_Click()
{
    QClipboard *portapapeles = QGuiApplication::clipboard();
    portapapeles->clear();
    portapapeles->setText(txtMensajeWhatsapp->toPlainText());
    lblAviso->show();
    // The COPIADO label stays visible for about one second while ui::esperar waits.
    ui::esperar(1000);
    lblAviso->hide();
}
