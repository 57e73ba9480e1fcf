/*
 * Runs the article entry window. It loads its settings on the first show and restores the option
 * boxes on each activation. An event filter routes the entry boxes' keys and focus to the
 * txtfields_* handlers. Buttons, the button bar and four key codes run the save, cancel, master
 * and query commands. Entry boxes, description boxes, labels and check boxes are found by
 * DataField through maker::Formularios, which is how the VentanaArticulo accessors reach them.
 * m_cargada and m_descargada make Form_Load and Form_Unload run once per showing.
 * m_opcionesDesdeCodigo marks option changes made by code so they are not written back.
 */
#include "articles/window/FrmArtAlta.h"

#include "ui_FrmArtAlta.h"

#include "articles/window/CajaImagen.h"
#include "buttonbar/BolsaPropiedades.h"
#include "buttonbar/UtilNet.h"
#include "core/config/Auditoria.h"
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "dataservices/ConfigForm.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/ArchivoIni.h"
#include "platform/maker/DialogoComun.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/CodigosVB.h"
#include "platform/vb/Conversion.h"
#include "startup/EstiloVentanas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The Limpiar option is kept in this INI file, under a section whose name starts with
// IdentidadEquipo.
const QString kArchivoIni = QStringLiteral("TZ418vk.INI");
const QString kSeccionLimpiar = QStringLiteral("LimpiarPantallaDeArticulos");

bool esSi(const QString &clave)
{
    // Yes only when the trimmed text is "SI" in any case; an empty or other setting is no.
    return Cfg(clave).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

QString seccionLimpiar()
{
    return IdentidadEquipo + kSeccionLimpiar;
}

} // namespace

FrmArtAlta::FrmArtAlta(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::FrmArtAlta>())
{
    m_ui->setupUi(this);
    // Set before the bar reads its properties, because the name is part of the key they are read
    // under.
    setObjectName(QStringLiteral("FrmArtAlta"));
    // The bar comes back with the window's saved data, as the window's controls do when it loads:
    // that also points it at the icon folder of the application folder.
    UtilNet1()->UserControl_ReadProperties(BolsaPropiedades::deHost(objectName(), UtilNet1()->objectName()));
    setWindowTitle(QStringLiteral("Articulos"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // The size laid out by the designer becomes fixed.
    setFixedSize(size());
    AplicarIconoYBarras(this);
    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));

    // qobject_cast gives null for any member of the control array that is not a line edit.
    const auto lineas = [this](const char *nombre) {
        QList<QLineEdit *> lista;
        for (QWidget *w : maker::ArregloDeControles(this, QString::fromLatin1(nombre)))
            lista.append(qobject_cast<QLineEdit *>(w));
        return lista;
    };
    m_txtfields = lineas("txtfields");
    m_txtDesc = lineas("TxtDesc");
    for (QWidget *w : maker::ArregloDeControles(this, QStringLiteral("lblDesc")))
        m_lblDesc.append(qobject_cast<QLabel *>(w));
    for (QWidget *w : maker::ArregloDeControles(this, QStringLiteral("ChkFields")))
        m_chkFields.append(qobject_cast<QCheckBox *>(w));

    // Key preview: the window sees every key before the control that has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    for (int i = 0; i < m_txtfields.size(); ++i) {
        // The box's changed mark: set by any change of its text, typed or written.
        connect(m_txtfields[i], &QLineEdit::textChanged, this, [this, i] { m_txtfields[i]->setModified(true); });
    }

    connect(UtilNet1(), &BarraBotones::click, this, &FrmArtAlta::UtilNet1_click);
    connect(m_ui->CmdAlta, &QPushButton::clicked, this, &FrmArtAlta::CmdAlta_Click);
    connect(m_ui->cmdCancelar, &QPushButton::clicked, this, &FrmArtAlta::cmdCancelar_Click);
    connect(m_ui->CmdConsultar, &QPushButton::clicked, this, &FrmArtAlta::CmdConsultar_Click);
    connect(m_ui->Command1, &QPushButton::clicked, this, &FrmArtAlta::Command1_Click);
    connect(m_ui->CmdMaestro, &QPushButton::clicked, this, &FrmArtAlta::CmdMaestro_Click);
    connect(m_ui->cmdPegar, &QPushButton::clicked, this, &FrmArtAlta::cmdPegar_Click);
    connect(m_ui->CmdBuscar1, &QPushButton::clicked, this, &FrmArtAlta::CmdBuscar1_Click);
    connect(m_ui->CmdQuitar1, &QPushButton::clicked, this, &FrmArtAlta::CmdQuitar1_Click);
    connect(m_ui->CmdGoogle, &QPushButton::clicked, this, &FrmArtAlta::CmdGoogle_Click);
    connect(m_ui->ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    // A change of an option box from code counts as a click, as the suite's check boxes do.
    for (QCheckBox *caja : {ChkBaseMaestra(), ChkBuscarImagen(), ChkOrdenDP(), ChkControlPrecios(), ChkLimpiar()})
        connect(caja, &QCheckBox::toggled, this, [this, caja] { opcionCambiada(caja); });

    // Each width is divided by 15 before it is set; for example, 3000 gives the first column 200
    // pixels. Columns 2 to 4 get right-aligned headers.
    const int anchos[] = {3000, 1440, 1440, 1440, 1440, 2500};
    for (int c = 0; c < 6; ++c)
        ListView1()->setColumnWidth(c, anchos[c] / 15);
    for (int c : {2, 3, 4})
        ListView1()->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

FrmArtAlta::~FrmArtAlta()
{
    // A window destroyed while loaded still saves its settings, unless a close or cancel already
    // unloaded it.
    if (m_cargada && !m_descargada)
        Form_Unload();
}

// --- Controls ------------------------------------------------------------------------------

QLineEdit *FrmArtAlta::Campo(const QString &dataField) const
{
    // IndicePorDataField picks the array index whose DataField matches. QList::value gives null
    // for an index outside the list, so an unknown field yields null.
    return m_txtfields.value(maker::Formularios().IndicePorDataField(dataField, {m_txtfields.begin(), m_txtfields.end()}));
}

QLineEdit *FrmArtAlta::Descripcion(const QString &dataField) const
{
    return m_txtDesc.value(maker::Formularios().IndicePorDataField(dataField, {m_txtDesc.begin(), m_txtDesc.end()}));
}

QLabel *FrmArtAlta::EtiquetaDescripcion(const QString &dataField) const
{
    return m_lblDesc.value(maker::Formularios().IndicePorDataField(dataField, {m_lblDesc.begin(), m_lblDesc.end()}));
}

QCheckBox *FrmArtAlta::Casilla(const QString &dataField) const
{
    return m_chkFields.value(maker::Formularios().IndicePorDataField(dataField, {m_chkFields.begin(), m_chkFields.end()}));
}

QCheckBox *FrmArtAlta::ChkBaseMaestra() const { return m_ui->ChkBaseMaestra; }
QCheckBox *FrmArtAlta::ChkBuscarImagen() const { return m_ui->ChkBuscarImagen; }
QCheckBox *FrmArtAlta::ChkOrdenDP() const { return m_ui->ChkOrdenDP; }
QCheckBox *FrmArtAlta::ChkControlPrecios() const { return m_ui->ChkControlPrecios; }
QCheckBox *FrmArtAlta::ChkLimpiar() const { return m_ui->ChkLimpiar; }
QLabel *FrmArtAlta::Label1() const { return m_ui->Label1; }
QLabel *FrmArtAlta::Label9() const { return m_ui->Label9; }
QLabel *FrmArtAlta::LblLista() const { return m_ui->LblLista; }
QLabel *FrmArtAlta::LblProceso() const { return m_ui->LblProceso; }
QLabel *FrmArtAlta::lblPreciosIva() const { return m_ui->lblPreciosIva; }
QLabel *FrmArtAlta::lblMensaje() const { return m_ui->lblMensaje; }
QLabel *FrmArtAlta::imglogo() const { return m_ui->imglogo; }
CajaImagen *FrmArtAlta::PicLogo() const { return m_ui->PicLogo; }
QTreeWidget *FrmArtAlta::ListView1() const { return m_ui->ListView1; }
UtilNet *FrmArtAlta::UtilNet1() const { return m_ui->UtilNet1; }
QFrame *FrmArtAlta::FramAlta() const { return m_ui->FramAlta; }

QLabel *FrmArtAlta::lbRubro(int Index) const
{
    // Looked up by object name; null when there is no such label.
    return findChild<QLabel *>(QStringLiteral("lbRubro_%1").arg(Index));
}

QString FrmArtAlta::TextoCampo(const QString &dataField) const
{
    const QLineEdit *caja = Campo(dataField);
    // Each VentanaArticulo accessor accepts an unknown DataField: it gives an empty text or 0, or
    // changes nothing.
    return caja ? caja->text() : QString();
}

QString FrmArtAlta::TextoDescripcion(const QString &dataField) const
{
    const QLineEdit *caja = Descripcion(dataField);
    return caja ? caja->text() : QString();
}

void FrmArtAlta::PonerTextoCampo(const QString &dataField, const QString &texto)
{
    if (QLineEdit *caja = Campo(dataField))
        caja->setText(texto);
}

QString FrmArtAlta::TextoEtiquetaDescripcion(const QString &dataField) const
{
    const QLabel *etiqueta = EtiquetaDescripcion(dataField);
    return etiqueta ? etiqueta->text() : QString();
}

int FrmArtAlta::ValorCheck(const QString &dataField) const
{
    const QCheckBox *casilla = Casilla(dataField);
    // Only a fully checked box counts as 1; a partly checked one gives 0.
    return casilla && casilla->isChecked() ? 1 : 0;
}

bool FrmArtAlta::TieneImagen() const
{
    // Reads the imglogoPicture member, not the label's pixmap.
    return !imglogoPicture.isNull();
}

void FrmArtAlta::MostrarProceso(const QString &texto)
{
    LblProceso()->setText(texto);
    LblProceso()->repaint();
    // User input stays queued, so no click or key can start another command while the work goes
    // on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- Load, activation, keys, unload ----------------------------------------------------------

void FrmArtAlta::Cargar()
{
    // Reached from the first show and from PonerCodigo, so the load runs once until the next
    // unload.
    if (!m_cargada)
        Form_Load();
}

void FrmArtAlta::Form_Load()
{
    m_cargada = true;
    m_descargada = false;
    if (DesdeConsulta)
        Label1()->hide();
    Inicializa();
    cargarbotones();
    RutaImagenes = Cfg(QStringLiteral("RutaImagenes")).trimmed();
    // The service's presence only proposes the box: the activation then restores the user's
    // saved choice, which this default must not overwrite.
    m_opcionesDesdeCodigo = true;
    ChkBaseMaestra()->setChecked(!Cfg(QStringLiteral("WSArticulos")).trimmed().isEmpty());
    m_opcionesDesdeCodigo = false;
    const QString limpiar = maker::ArchivoIni().LeerValor(kArchivoIni, seccionLimpiar(), QStringLiteral("Valor"),
                                                          QStringLiteral("0"));
    // Stored as "0" or "1", with "0" as the default; any value but 1 leaves the box clear.
    ChkLimpiar()->setChecked(maker::Funciones().TextoAEntero(limpiar) == 1);
    const QString tipoEan = Cfg(QStringLiteral("TIPOEAN")).trimmed();
    // Counts the letters C in any case: "CCCCCC" gives 6 and "ccccc" gives 5. A setting with no C
    // gives 0, which becomes 5.
    LargoCodigoEAN = qint16(tipoEan.count(QLatin1Char('C'), Qt::CaseInsensitive));
    if (LargoCodigoEAN == 0)
        LargoCodigoEAN = 5;
}

void FrmArtAlta::Form_Activate()
{
    m_opcionesDesdeCodigo = true;
    // Each box is restored by name, with the flag set so the change is not saved back.
    for (const char *nombre : {"ChkBuscarImagen", "ChkBaseMaestra", "ChkOrdenDP", "ChkControlPrecios"})
        CargaConfigForm(this, QString(), QString::fromLatin1(nombre));
    m_opcionesDesdeCodigo = false;
}

void FrmArtAlta::Form_KeyDown(int KeyCode, int)
{
    // Each key code runs one command: save, cancel, master or query.
    if (KeyCode == 113)
        CmdAlta_Click();
    if (KeyCode == 27)
        cmdCancelar_Click();
    if (KeyCode == 118)
        CmdMaestro_Click();
    if (KeyCode == 116)
        ConsultarCampo();
}

void FrmArtAlta::Form_Unload()
{
    m_descargada = true;
    m_cargada = false;
    // The form's settings are saved before the Limpiar value is written to the INI file.
    GuardaConfigForm(this, QString(), QString(), false);
    maker::ArchivoIni().EscribirValor(kArchivoIni, seccionLimpiar(), QStringLiteral("Valor"),
                                      ChkLimpiar()->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmArtAlta::showEvent(QShowEvent *event)
{
    Cargar();
    QWidget::showEvent(event);
}

void FrmArtAlta::changeEvent(QEvent *event)
{
    // Only once loaded, so an activation before the first show restores nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_cargada)
        Form_Activate();
    QWidget::changeEvent(event);
}

void FrmArtAlta::closeEvent(QCloseEvent *event)
{
    // Unloading is never cancelled.
    if (m_cargada)
        Form_Unload();
    event->accept();
}

void FrmArtAlta::keyPressEvent(QKeyEvent *event)
{
    const int codigo = ui::codigoTecla(event);
    if (codigo != 0)
        Form_KeyDown(codigo, int(event->modifiers() >> 25) & 7);
    QWidget::keyPressEvent(event);
}

bool FrmArtAlta::eventFilter(QObject *watched, QEvent *event)
{
    auto *caja = qobject_cast<QLineEdit *>(watched);
    // The index in m_txtfields; -1 for any other widget.
    const int indice = caja ? m_txtfields.indexOf(caja) : -1;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (indice >= 0)
            txtfields_GotFocus(indice);
        break;
    case QEvent::FocusOut:
        if (indice >= 0) {
            txtfields_LostFocus(indice);
            // Only a move to another control of this window validates; a message box or a
            // lookup window taking the focus does not.
            const auto razon = static_cast<QFocusEvent *>(event)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && isVisible()) {
                bool cancelar = false;
                txtfields_Validate(indice, cancelar);
            }
        }
        break;
    case QEvent::KeyPress: {
        // Only keys typed in widgets of this window are handled.
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
            break;
        auto *tecla = static_cast<QKeyEvent *>(event);
        int codigo = ui::codigoTecla(tecla);
        const int shift = int(tecla->modifiers() >> 25) & 7;
        // The four command keys are consumed here, so the focused control never receives them.
        if (codigo == 113 || codigo == 27 || codigo == 118 || codigo == 116) {
            Form_KeyDown(codigo, shift);
            return true;
        }
        if (indice < 0)
            break;
        if (codigo != 0) {
            txtfields_KeyDown(indice, codigo, shift);
            // When EsTeclaFinDeCampo accepts the key, it is consumed after the handler ran, so the
            // box does not act on it as well.
            if (maker::Formularios().EsTeclaFinDeCampo(ui::codigoTecla(tecla)))
                return true;
        }
        const QString texto = tecla->text();
        // A printable character goes to the handler by reference. A handler that sets it to 0
        // swallows the key; any other change is not passed on to the box.
        if (texto.size() == 1 && texto[0].unicode() >= 32) {
            qint16 caracter = qint16(texto[0].unicode());
            txtfields_KeyPress(indice, caracter);
            if (caracter == 0)
                return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Also on the list's empty area, which then tells that no offer is chosen.
        if (watched == ListView1()->viewport()) {
            // Consumed, so the list's own double-click handling does not run.
            ListView1_DblClick();
            return true;
        }
        break;
    case QEvent::KeyRelease:
        if (indice >= 0) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            txtfields_KeyUp(indice, ui::codigoTecla(tecla), int(tecla->modifiers() >> 25) & 7);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- Bar and commands ------------------------------------------------------------------------

void FrmArtAlta::cargarbotones()
{
    // The tags added here are the ones UtilNet1_click matches.
    UtilNet1()->ClearItems();
    UtilNet1()->AddItem(QStringLiteral("CONSULTAR"), QStringLiteral("Consultar"), QStringLiteral("F5 Consultar"));
    UtilNet1()->AddItem(QStringLiteral("CANCELAR"), QStringLiteral("Cancelar"), QStringLiteral("ESC Cancelar"));
    UtilNet1()->AddItem(QStringLiteral("GRABAR"), QStringLiteral("Grabar"), QStringLiteral("F2 Grabar"));
}

void FrmArtAlta::UtilNet1_click(const QString &BTag)
{
    // Tags are compared in any case; an unknown tag does nothing.
    const auto es = [&BTag](const char *clave) { return BTag.compare(QLatin1String(clave), Qt::CaseInsensitive) == 0; };
    if (es("CONSULTAR"))
        CmdConsultar_Click();
    else if (es("GRABAR"))
        CmdAlta_Click();
    else if (es("CANCELAR"))
        cmdCancelar_Click();
}

bool FrmArtAlta::esLaCompra() const
{
    return NombrePrograma().compare(QLatin1String("V_MV_CPRA"), Qt::CaseInsensitive) == 0;
}

void FrmArtAlta::Inicializa()
{
    // Settings are read again on each call. With Limpiar checked only the IdArticulo box is
    // emptied and the other entries stay; otherwise the controls are prepared and every entry box
    // is emptied.
    EsRetail = esSi(QStringLiteral("RETAIL"));
    Retail = EsRetail;
    ConIvaClase2 = esSi(QStringLiteral("Clase2ConIva"));
    ConIvaMaestro = esSi(QStringLiteral("MaestroArticuloConIva"));

    if (ChkLimpiar()->isChecked()) {
        if (QLineEdit *codigo = Campo(QStringLiteral("IdArticulo")))
            codigo->clear();
    } else {
        maker::Formularios().PrepararControles(this);
        for (QLineEdit *caja : m_txtfields)
            caja->clear();
    }
    // Entry box 8, when present, is enabled and takes the focus.
    if (QLineEdit *barra = m_txtfields.value(8)) {
        barra->setEnabled(true);
        barra->setFocus();
    }
    PicLogo()->setPicture(QImage());
    PicLogo()->Cls();
    lblPreciosIva()->setVisible(ConIvaMaestro);
    if (EsRetail) {
        if (QLineEdit *precio = Campo(QStringLiteral("Precio"))) {
            precio->setEnabled(true);
            precio->setVisible(true);
        }
        if (QLineEdit *utilidad = Campo(QStringLiteral("utl_p1")))
            utilidad->setVisible(true);
        if (QLabel *etiqueta = lbRubro(4))
            etiqueta->setVisible(true);
        lblPreciosIva()->setVisible(true);
    }
    pIdLista.clear();
    // Read from PIVA only while the rate still equals an empty Importe, so later calls keep the
    // first value read.
    if (TasaIvaDefecto == vb::Importe())
        TasaIvaDefecto = maker::Funciones().TextoAImporte(Cfg(QStringLiteral("PIVA")));
    // The purchase program shows the COMPRA list and leaves pIdLista empty. Other programs take
    // the list from Gour_ListaPR and look up its name.
    if (esLaCompra()) {
        LblLista()->setText(QStringLiteral("Lista: COMPRA"));
    } else {
        pIdLista = Cfg(QStringLiteral("Gour_ListaPR"));
        const QString lista = maker::Funciones().AjustarAncho(pIdLista, 4);
        const QString nombre = gDll.DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), lista, QStringLiteral("Nombre"),
                                               QStringLiteral("IdLista"), 8, QString(), true)
                                   .toString();
        LblLista()->setText(QStringLiteral("Lista: ") + pIdLista + QLatin1Char(' ') + nombre);
    }
    if (QLineEdit *iva = Campo(QStringLiteral("TasaIva")))
        iva->setText(vb::CStr(TasaIvaDefecto.toVariant()));
    for (int i = 0; i < 3; ++i)
        m_txtDesc.value(i)->clear();
    for (QCheckBox *casilla : m_chkFields)
        casilla->setChecked(false);
    // Clears the progress label with the same colour that reports a save.
    pintarProceso(QString(), 0xFFFFFF);
    Grabando = false;
    UltimoPrecio = UltimoCosto = UltimaUtilidad = vb::Importe();
}

void FrmArtAlta::pintarProceso(const QString &texto, qint32 colorVB)
{
    QPalette p = LblProceso()->palette();
    p.setColor(QPalette::Window, ui::colorVb(colorVB));
    LblProceso()->setPalette(p);
    LblProceso()->setText(texto);
    LblProceso()->repaint();
}

void FrmArtAlta::PonerCodigo()
{
    Cargar();
    // Loads the window first if needed, so the box exists before the code is written. The code is
    // taken only once.
    if (QLineEdit *barra = Campo(QStringLiteral("Codigo")))
        barra->setText(CodArtNuevo.trimmed());
    CodArtNuevo.clear();
}

void FrmArtAlta::CmdAlta_Click()
{
    pAceptar = true;
    Grabando = true;
    // The save runs only when entry box 1 holds text; otherwise the command only hides the window.
    if (!m_txtfields.value(1)->text().trimmed().isEmpty()) {
        AltaArticulos();
        if (!ErrorGrabacion) {
            Inicializa();
            // Reports CodArtNuevo as it is before the line below replaces it.
            pintarProceso(QStringLiteral("Se ha grabado correctamente el articulo ") + CodArtNuevo, 0xFFFFFF);
        }
    }
    // Taken from Label9's "Tag" property whether or not the save ran or succeeded.
    CodArtNuevo = Label9()->property("Tag").toString().trimmed();
    // When opened from the query, the window stays open for the next article.
    if (!DesdeConsulta)
        hide();
}

void FrmArtAlta::cmdCancelar_Click()
{
    pAceptar = false;
    hide();
    if (m_cargada)
        Form_Unload();
}

void FrmArtAlta::CmdMaestro_Click()
{
    // Keeps the barcode across the reset, records it as validated and runs the box's validation
    // again.
    QLineEdit *barra = m_txtfields.value(8);
    const QString codigo = barra->text();
    Inicializa();
    barra->setText(codigo);
    CodigoValidado = codigo;
    CampoValida(barra);
}

void FrmArtAlta::CmdConsultar_Click()
{
    ConsultarCampo();
}

void FrmArtAlta::Command1_Click()
{
    bool error = false;
    QString mensaje;
    // The error flag and message are not used afterwards.
    ObtenerDescMaestra2025(m_txtfields.value(8)->text(), error, mensaje, false);
}

void FrmArtAlta::opcionCambiada(QCheckBox *caja)
{
    // Changes before the load are ignored. Limpiar goes to the INI file at once; the other boxes
    // are saved to the form's settings only when the user changed them.
    if (!m_cargada)
        return;
    if (caja == ChkLimpiar()) {
        maker::ArchivoIni().EscribirValor(kArchivoIni, seccionLimpiar(), QStringLiteral("Valor"),
                                          caja->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    // Restoring the saved state writes back what was just read: nothing to store.
    if (!m_opcionesDesdeCodigo)
        GuardaConfigForm(this, QString(), caja->objectName(), false);
}
