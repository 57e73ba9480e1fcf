/*
 * Shows a finished report one page at a time: a Paginador built from the document renders the
 * current page as an image inside a scroll area at the chosen zoom. The page spin box holds the
 * current page. The buttons and keys go through irAPagina, which clamps the number and sets the
 * spin box, and its valueChanged signal redraws the page. The zoom box holds either a fixed scale
 * or a fitted one, and the fitted ones are worked out again on every viewport resize through the
 * event filter. The QPrinter is a member, so whatever is chosen in the print dialog carries over
 * to the next print in the same window.
 */
#include "platform/report/VistaPrevia.h"

#include "platform/report/Salidas.h"
#include "platform/ui/Operador.h"
#include "platform/ui/TraduccionesQt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Zoom choices: a scale, or 0 / -1 for the page's width / the whole page in the window.
constexpr double kAncho = 0;
// The zoom box compares these markers for exact equality with the item's data, which works because
// they are stored as exact doubles.
constexpr double kEntera = -1;

// The button is owned by padre, so Qt deletes it along with the window.
QToolButton *boton(QWidget *padre, const QString &nombre, const QString &texto, const QString &ayuda)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// m_doc is a reference, so the document must outlive the window. The paginator is built before any
// widget because the page range below asks it for its page count.
VistaPrevia::VistaPrevia(const Documento &doc, QWidget *parent)
    : QDialog(parent)
    , m_doc(doc)
    , m_paginador(doc)
    , m_impresora(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("VistaPrevia"));
    // Falls back to doc.nombre when the report has no title.
    setWindowTitle(QStringLiteral("Vista previa - %1").arg(doc.titulo.isEmpty() ? doc.nombre : doc.titulo));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *barra = new QHBoxLayout;
    barra->setSpacing(2);
    m_primera = boton(this, QStringLiteral("cmdPrimera"), QStringLiteral("|<"), QStringLiteral("Primera página"));
    m_anterior = boton(this, QStringLiteral("cmdAnterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_pagina = new QSpinBox(this);
    m_pagina->setObjectName(QStringLiteral("txtPagina"));
    // The range is at least 1, so a report with no pages still has a valid value; the label then
    // reads "de 0".
    m_pagina->setRange(1, std::max(1, paginas()));
    m_pagina->setAlignment(Qt::AlignRight);
    m_total = new QLabel(QStringLiteral("de %1").arg(paginas()), this);
    m_total->setObjectName(QStringLiteral("lblPaginas"));
    m_siguiente = boton(this, QStringLiteral("cmdSiguiente"), QStringLiteral(">"), QStringLiteral("Página siguiente"));
    m_ultima = boton(this, QStringLiteral("cmdUltima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    m_zoomCombo = new QComboBox(this);
    m_zoomCombo->setObjectName(QStringLiteral("cboZoom"));
    // Each fixed choice stores its scale as the item's data, for example 150 becomes 1.5.
    for (int porcentaje : {50, 75, 100, 150, 200})
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(porcentaje), porcentaje / 100.0);
    m_zoomCombo->addItem(QStringLiteral("Ancho de página"), kAncho);
    m_zoomCombo->addItem(QStringLiteral("Página entera"), kEntera);
    auto *imprimir = boton(this, QStringLiteral("cmdImprimir"), QStringLiteral("Imprimir..."), QStringLiteral("Imprimir el reporte"));
    auto *pdf = boton(this, QStringLiteral("cmdGuardarPdf"), QStringLiteral("Guardar PDF..."),
                      QStringLiteral("Guardar el reporte como PDF"));
    auto *cerrar = boton(this, QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar la vista previa"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_primera, m_anterior, m_pagina, m_total, m_siguiente, m_ultima})
        barra->addWidget(w);
    barra->addSpacing(12);
    barra->addWidget(m_zoomCombo);
    barra->addSpacing(12);
    barra->addWidget(imprimir);
    barra->addWidget(pdf);
    barra->addStretch();
    barra->addWidget(cerrar);

    // Created without a parent: setWidget below hands its ownership to the scroll area.
    m_hoja = new QLabel;
    m_hoja->setObjectName(QStringLiteral("lblHoja"));
    m_hoja->setAlignment(Qt::AlignCenter);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("areaHoja"));
    m_area->setWidget(m_hoja);
    m_area->setWidgetResizable(true);
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setBackgroundRole(QPalette::Dark);

    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 4, 4, 4);
    todo->addLayout(barra);
    todo->addWidget(m_area, 1);
    resize(900, 700);

    // The previous and next buttons can ask for page 0 or one past the end; irAPagina clamps the
    // number. Setting the value the spin box already holds emits nothing and so does nothing.
    connect(m_primera, &QToolButton::clicked, this, [this] { irAPagina(1); });
    connect(m_anterior, &QToolButton::clicked, this, [this] { irAPagina(paginaActual() - 1); });
    connect(m_siguiente, &QToolButton::clicked, this, [this] { irAPagina(paginaActual() + 1); });
    connect(m_ultima, &QToolButton::clicked, this, [this] { irAPagina(paginas()); });
    // Every page change, whether from a button, a key or typing, redraws the page and scrolls back
    // to its top.
    connect(m_pagina, &QSpinBox::valueChanged, this, [this] {
        mostrarPagina();
        m_area->verticalScrollBar()->setValue(0);
    });
    connect(m_zoomCombo, &QComboBox::currentIndexChanged, this, [this] { CboZoom_Click(); });
    connect(imprimir, &QToolButton::clicked, this, [this] { CmdImprimir_Click(); });
    connect(pdf, &QToolButton::clicked, this, [this] { CmdGuardarPdf_Click(); });
    connect(cerrar, &QToolButton::clicked, this, &QDialog::accept);

    // The fitted zooms follow the room the page really has: the viewport gets its size only once
    // the window is shown and laid out, after this constructor and after the window's own resize.
    m_area->viewport()->installEventFilter(this);
    // The width computed here uses the viewport's size before the window is shown; the resize
    // filter corrects it once the window is laid out.
    m_zoomCombo->setCurrentIndex(m_zoomCombo->findData(kAncho));
    CboZoom_Click();
}

int VistaPrevia::paginaActual() const
{
    return m_pagina->value();
}

void VistaPrevia::irAPagina(int pagina)
{
    // The upper bound is kept at 1 or more, because std::clamp needs the low end not above the
    // high end even when there are no pages.
    m_pagina->setValue(std::clamp(pagina, 1, std::max(1, paginas())));
}

// Turns the zoom choice into m_zoom. With an A4 sheet (210 mm) at 96 dpi, one millimetre is about
// 3.78 px and the sheet about 794 px wide; with 873 px of room, "Ancho de página" gives about
// 1.10. "Página entera" takes the smaller of the width and height ratios, so both fit.
void VistaPrevia::CboZoom_Click()
{
    const double eleccion = m_zoomCombo->currentData().toDouble();
    // fullRect is the whole sheet, margins included.
    const QSizeF hojaMm = m_paginador.diseno().fullRect(QPageLayout::Millimeter).size();
    const double puntosPorMm = logicalDpiX() / 25.4;
    // Room for the scroll bar that a fitted page may still need, and a little margin.
    const int barra = m_area->verticalScrollBar()->sizeHint().width();
    const QSize visible = m_area->viewport()->size() - QSize(barra + 12, 12);
    if (eleccion == kAncho)
        m_zoom = visible.width() / (hojaMm.width() * puntosPorMm);
    else if (eleccion == kEntera)
        m_zoom = std::min(visible.width() / (hojaMm.width() * puntosPorMm), visible.height() / (hojaMm.height() * puntosPorMm));
    else
        m_zoom = eleccion;
    // Keeps a viewport that is not yet sized, where visible can be zero or negative, from giving a
    // zero or negative zoom.
    m_zoom = std::clamp(m_zoom, 0.1, 4.0);
    mostrarPagina();
}

// Renders at the screen's dpi times zoom times the device pixel ratio, then marks the image with
// that ratio. At 96 dpi, zoom 1.0 and ratio 2, the page is drawn at 192 dpi yet shown at its
// logical size, so it stays sharp.
void VistaPrevia::mostrarPagina()
{
    const int i = paginaActual() - 1;
    const double dpi = logicalDpiX() * m_zoom;
    const qreal escala = devicePixelRatioF();
    QImage img = m_paginador.imagen(i, dpi * escala);
    img.setDevicePixelRatio(escala);
    m_hoja->setPixmap(QPixmap::fromImage(img));
    // With no pages, i is 0 and all four buttons are disabled.
    m_primera->setEnabled(i > 0);
    m_anterior->setEnabled(i > 0);
    m_siguiente->setEnabled(i + 1 < paginas());
    m_ultima->setEnabled(i + 1 < paginas());
}

// Page Down and Page Up move one page, Ctrl+Home and Ctrl+End go to either end, and every other
// key, plain Home and End included, goes on to QDialog, so Escape still closes the window.
void VistaPrevia::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        irAPagina(paginaActual() + 1);
        return;
    case Qt::Key_PageUp:
        irAPagina(paginaActual() - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            irAPagina(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            irAPagina(paginas());
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// Only the viewport's resizes for a fitted zoom trigger a new computation; a fixed scale keeps its
// value. The event is always passed on, so the viewport still resizes.
bool VistaPrevia::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_area->viewport() && evento->type() == QEvent::Resize) {
        const double eleccion = m_zoomCombo->currentData().toDouble();
        if (eleccion == kAncho || eleccion == kEntera)
            CboZoom_Click();
    }
    return QDialog::eventFilter(objeto, evento);
}

void VistaPrevia::CmdImprimir_Click()
{
    // The dialog edits m_impresora in place, so the printer, copies and range chosen are the ones
    // imirEn receives.
    QPrintDialog dialogo(&m_impresora, this);
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintShowPageSize);
    // Page ranges are limited to the report's pages.
    dialogo.setMinMax(1, paginas());
    if (ui::mostrarModal(&dialogo) != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool hecho = imprimirEn(m_doc, m_impresora, error);
    // The cursor is restored before any message box, so the box does not show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!hecho)
        ui::MsgBox(error, ui::vbExclamation);
}

void VistaPrevia::CmdGuardarPdf_Click()
{
    // The dialog starts in the home folder and offers the report's name, or "reporte" when it has
    // none; the default suffix adds ".pdf" when the user types a name without it.
    QFileDialog dialogo(this, QStringLiteral("Guardar como PDF"), QDir::homePath(), QStringLiteral("Documentos PDF (*.pdf)"));
    dialogo.setObjectName(QStringLiteral("dlgGuardarPdf"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    ui::nombrarTiposEnCastellano(dialogo);
    dialogo.selectFile((m_doc.nombre.isEmpty() ? QStringLiteral("reporte") : m_doc.nombre) + QStringLiteral(".pdf"));
    if (ui::mostrarModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool hecho = escribirPdf(m_doc, dialogo.selectedFiles().constFirst(), error);
    QApplication::restoreOverrideCursor();
    if (!hecho)
        ui::MsgBox(error, ui::vbExclamation);
}

// The window lives on the stack for the length of the modal call, so the reference it keeps to doc
// stays valid.
void mostrarVistaPrevia(const Documento &doc)
{
    VistaPrevia ventana(doc);
    ui::mostrarModal(&ventana);
}

} // namespace report
