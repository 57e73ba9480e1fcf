/*
 * A button bar widget that keeps item data in m_items and a matching vector of cells in m_celdas,
 * one per slot, each holding twip rectangles for the cell, caption, badge and icon plus off-screen
 * images. Any change to the items ends in Reorganizar, which hands the sizes to CalcularArreglo
 * and then, for each shown slot, paints the cell image (PintarItem) and places its parts over it
 * (UbicarItem). paintEvent only draws those stored images and texts. Geometry stays in twips and
 * becomes pixels through the widget's logical DPI. Pointer events map a position to a slot with
 * SlotEn, driving hover, check toggling and the click signal, while icons are looked up by item
 * key in a folder and decoded through a cache.
 */
#include "buttonbar/BarraBotones.h"

#include "buttonbar/ColoresBarra.h"
#include "buttonbar/GeometriaBarra.h"
#include "buttonbar/ModUtilNetBar.h"

#include "platform/ui/CodigosVB.h"
#include "platform/ui/Imagen.h"
#include "platform/vb/AppPath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {

// The suite's runtime drew its labels in this face and size unless told otherwise.
QFont fuenteDeDiseno()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

// An empty result from AgregarBarraFinal counts as no folder; otherwise QFileInfo must report an
// existing directory, so a path naming a plain file gives false.
bool CarpetaExiste(const QString &ruta)
{
    const QString f = AgregarBarraFinal(ruta);
    return !f.isEmpty() && QFileInfo(f).isDir();
}

// An entry of a folder, its name matched without regard to case.
QString EntradaDeCarpeta(const QString &carpeta, const QString &nombre)
{
    // Trailing slashes or backslashes are stripped, but at least one character is kept, so "img/"
    // becomes "img" while a root "/" stays "/" instead of turning empty.
    QString base = carpeta;
    while (base.size() > 1 && (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\'))))
        base.chop(1);
    return vb::findFileNoCase(base, nombre);
}

QString SubCarpeta(const QString &carpeta, const QString &nombre)
{
    // The result always ends in '/', so callers can append file names to it and CarpetaExiste sees
    // it in folder form.
    return EntradaDeCarpeta(carpeta, nombre) + QLatin1Char('/');
}

QString RutaArchivoIcono(const QString &carpeta, const QString &nombre)
{
    // Only an existing regular file is returned, so a folder that happens to match the icon name
    // is not taken as an icon.
    const QString ruta = EntradaDeCarpeta(carpeta, nombre);
    return QFileInfo(ruta).isFile() ? ruta : QString();
}

QString RutaIcono(const QString &carpeta, const QString &clave)
{
    // Example: folder "x/" and key "FILES" look up "FILES.png" without regard to case; an empty
    // folder or key gives an empty path, which callers read as no icon.
    if (carpeta.isEmpty() || clave.isEmpty())
        return QString();
    return RutaArchivoIcono(carpeta, clave + QStringLiteral(".png"));
}

QString RutaIconoVariante(const QString &carpeta, const QString &clave, const QString &sufijo)
{
    // The suffix is lower-cased before lookup: key "FILES" with "over" looks for "FILES_over.png".
    if (carpeta.isEmpty() || clave.isEmpty() || sufijo.isEmpty())
        return QString();
    return RutaArchivoIcono(carpeta, clave + QLatin1Char('_') + sufijo.toLower() + QStringLiteral(".png"));
}

} // namespace

void BarraBotones::SustituirFuentesWindows()
{
    // The static local runs its initialiser once per process, so building many bars never adds the
    // substitutions again. A face that already has substitutes keeps them, and only faces with
    // none get the listed sans faces.
    static const bool hecho = [] {
        const QStringList parecidas = {"Arial", "Liberation Sans", "Arimo", "Nimbus Sans"};
        for (const QString &fuente : {QStringLiteral("Segoe UI"), QStringLiteral("MS Sans Serif")}) {
            if (QFont::substitutes(fuente).isEmpty())
                QFont::insertSubstitutions(fuente, parecidas);
        }
        return true;
    }();
    // The static exists only for its one-time side effect; this just silences the unused warning.
    Q_UNUSED(hecho);
}

// Font substitution must be set before UserControl_Initialize builds cells and applies the caption
// font. Saved properties, when given, replace the defaults.
BarraBotones::BarraBotones(Gemelo gemelo, QWidget *parent, const BolsaPropiedades *guardadas)
    : QWidget(parent)
    , m_items(gemelo)
{
    // Without mouse tracking, mouseMoveEvent would only fire while a button is held, and hover
    // would never follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills the whole rectangle first, so Qt does not need to erase the background
    // before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SustituirFuentesWindows();
    UserControl_Initialize();
    if (guardadas)
        UserControl_ReadProperties(*guardadas);
    else
        UserControl_InitProperties();
}

BarraBotones::~BarraBotones() = default;

double BarraBotones::twipsPorPixel() const
{
    // There are 1440 twips per inch, so 96 dpi gives 15 twips per pixel. An unknown DPI gives 0,
    // and every converter treats 0 as "cannot convert", returning 0 or an empty rect.
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 0.0;
}

double BarraBotones::PixelesATwips(int px) const
{
    return px * twipsPorPixel();
}

int BarraBotones::TwipsAPixeles(double tw) const
{
    const double tpp = twipsPorPixel();
    // Rounds to the nearest pixel: 100 twips at 15 twips per pixel is 6.67, which becomes 7.
    return tpp > 0 ? int(std::nearbyint(tw / tpp)) : 0;
}

QRect BarraBotones::aPixeles(const QRectF &twips) const
{
    const double tpp = twipsPorPixel();
    if (tpp <= 0)
        return QRect();
    // Each component is rounded on its own: QRectF(100,100,100,100) at 15 twips per pixel becomes
    // QRect(7,7,7,7).
    return QRect(qRound(twips.x() / tpp), qRound(twips.y() / tpp), qRound(twips.width() / tpp),
                 qRound(twips.height() / tpp));
}

void BarraBotones::ajustarLienzo(QImage &lienzo, QSize tamano, ColorBarra c)
{
    // The canvas is at least 1x1, so it is never a null image. It is only reallocated when its
    // size changes, so a cell of unchanged size keeps its drawing, and a new canvas starts filled
    // with the cell colour.
    tamano = tamano.expandedTo(QSize(1, 1));
    if (lienzo.size() != tamano) {
        lienzo = QImage(tamano, QImage::Format_ARGB32_Premultiplied);
        lienzo.fill(ui::colorVb(c));
    }
}

void BarraBotones::fijarColorCelda(Celda &celda, ColorBarra c)
{
    // Setting a surface's back colour erases what was drawn on it.
    celda.color = c;
    celda.lienzoCelda.fill(ui::colorVb(c));
}

// ---- Lifecycle -------------------------------------------------------------------------------

void BarraBotones::UserControl_Initialize()
{
    // The UtilNet bar grows its item store to at least 18 and loads cells up to the store limit.
    // The other bar has a fixed set of slots, indexes 0 to SlotsTBarRep - 1.
    if (m_items.esUtilNet()) {
        AsegurarCapacidadBarra(18);
        CargarControles(m_items.LimiteItems);
    } else {
        CargarControles(ItemsBarra::SlotsTBarRep - 1);
    }
    // AplicarFuente touches only the cells that already exist, so it must follow CargarControles.
    // Reorganizar comes last so the first layout uses the chosen font.
    AplicarFuente();
    Reorganizar();
}

void BarraBotones::ActualizarBotones()
{
    // Reruns the whole initialisation: capacity, cells, caption font and layout.
    UserControl_Initialize();
}

void BarraBotones::CargarControles(int superior)
{
    // Makes indexes 0..superior exist; a negative bound means 18, that is 19 cells.
    if (superior < 0)
        superior = 18;
    const int existentes = int(m_celdas.size());
    // The UtilNet bar never shrinks or rehides its cells. With 19 cells, a bound of 17 returns at
    // once (17 < 18), while a bound of 18 goes on.
    if (m_items.esUtilNet() && superior < existentes - 1)
        return;
    // New cells start as copies of cell 0, hidden.
    if (m_celdas.isEmpty()) {
        m_celdas.resize(1);
        m_celdas[0].fuenteTitulo = fuenteDeDiseno();
        m_celdas[0].fuenteCelda = fuenteDeDiseno();
        m_celdas[0].fuenteInsignia = fuenteDeDiseno();
        m_celdas[0].textoTitulo = QStringLiteral("Nuevo");
        m_celdas[0].textoInsignia = QStringLiteral("1");
    }
    // Every added cell copies cell 0, so it inherits that cell's fonts, colours and rectangles.
    while (m_celdas.size() <= superior)
        m_celdas.append(m_celdas.first());
    // All cells, old and new, start hidden; the next Reorganizar shows the ones in use.
    for (Celda &c : m_celdas) {
        c.celdaVisible = false;
        c.tituloVisible = false;
        c.insigniaVisible = false;
        c.iconoVisible = false;
        ajustarLienzo(c.lienzoCelda, aPixeles(c.celda).size(), c.color);
        ajustarLienzo(c.lienzoIcono, aPixeles(c.icono).size(), c.color);
    }
    if (m_items.esUtilNet()) {
        // The base caption size and alignment are read once from cell 0. PintarItem resets every
        // cell to them, so a size of 0 or less means not yet read.
        if (m_tamanoBaseTitulo <= 0)
            m_tamanoBaseTitulo = m_celdas[0].fuenteTitulo.pointSizeF();
        if (!m_alineacionBaseLeida) {
            m_baseCentrada = m_celdas[0].tituloCentrado;
            m_alineacionBaseLeida = true;
        }
    }
}

void BarraBotones::AplicarFuente()
{
    // Example: user "ana" with base "main" reads section "ANA_MAINFont", key "Font". A missing or
    // blank value falls back to the default face.
    const QString seccion = ObtenerUsuarioContexto().toUpper() + QLatin1Char('_') + ObtenerBaseContexto().toUpper()
                            + QStringLiteral("Font");
    QString nombre = LeerIni(ArchivoConfiguracionBarras, seccion, QStringLiteral("Font"), QStringLiteral("Segoe UI")).trimmed();
    if (nombre.isEmpty())
        nombre = QStringLiteral("Segoe UI");
    // Only the family of the caption font changes; its size and style stay as they were.
    for (Celda &c : m_celdas)
        c.fuenteTitulo.setFamily(nombre);
}

bool BarraBotones::AsegurarCapacidadBarra(int n)
{
    const int antes = m_items.LimiteItems;
    // When the store refuses, the cells are left as they are and false is returned.
    if (!m_items.AsegurarCapacidad(n))
        return false;
    // Cells are reloaded only when the store limit actually moved, which keeps one cell per slot.
    if (m_items.LimiteItems != antes)
        CargarControles(m_items.LimiteItems);
    return true;
}

void BarraBotones::SuspenderOrganizacion()
{
    // Holds nest: two suspends need two resumes before the layout runs again.
    ++m_retenciones;
}

void BarraBotones::ReanudarOrganizacion()
{
    // A resume with no hold left is ignored, so the counter never goes negative.
    if (m_retenciones > 0)
        --m_retenciones;
    // While held, Reorganizar only sets the pending flag, so many changes made during a hold cost
    // one layout pass here.
    if (m_retenciones == 0 && m_pendiente) {
        m_pendiente = false;
        Reorganizar();
    }
}

void BarraBotones::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Reorganizar();
}

void BarraBotones::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Losing focus clears both hover and active, so the bar shows no highlighted item afterwards.
    m_items.ItemHover = -1;
    m_items.ItemActivo = -1;
    Reorganizar();
}

QString BarraBotones::AjustarTitulo(int index, const QString &caption, double maxWidth)
{
    QString s = caption.trimmed();
    // Line breaks become spaces because captions are drawn on a single line.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (s.isEmpty())
        return QString();
    // An index outside the cells gets the cleaned text back without measuring it.
    if (index < 0 || index > ultimaCelda())
        return s;
    Celda &celda = m_celdas[index];
    // As a side effect, the cell's measuring font becomes its caption font; UbicarItem reads that
    // font's height.
    celda.fuenteCelda = celda.fuenteTitulo;
    const QFontMetricsF fm(celda.fuenteCelda);
    const double tpp = twipsPorPixel();
    // The width is measured in twips so it can be compared with maxWidth, which is in twips.
    auto ancho = [&](const QString &t) { return fm.horizontalAdvance(t) * tpp; };
    if (ancho(s) <= maxWidth)
        return s;
    // Finds the longest prefix that fits with "..." added, such as "Sourc..." for "Source". If not
    // even one character fits, only "..." is returned, whether or not it fits.
    for (int n = int(s.size()); n >= 1; --n) {
        const QString candidato = s.left(n) + QStringLiteral("...");
        if (ancho(candidato) <= maxWidth)
            return candidato;
    }
    return QStringLiteral("...");
}

QSize BarraBotones::sizeHint() const
{
    // A row of the items in use, as high as the band above the separator.
    const double tpp = twipsPorPixel();
    if (tpp <= 0)
        return QWidget::sizeHint();
    int visibles = 0;
    for (int s = 0; s < m_items.CantidadItems; ++s)
        visibles += m_items.item(s).Visible ? 1 : 0;
    const double W = m_celdas.isEmpty() ? 840 : m_celdas[0].celda.width();
    // In twips, each visible item takes the cell width plus 120, plus the item gap on the UtilNet
    // bar, and there is a 120 margin. Three items of 840 at 15 twips per pixel give 120 + 3 × 960
    // = 3000, which is 200 px wide and 975/15 = 65 px high.
    const double paso = W + 120 + (m_items.esUtilNet() ? m_itemGap : 0);
    // At least one step is counted, so an empty bar still asks for room for one item.
    const double ancho = 120 + std::max(visibles, 1) * paso;
    return QSize(int(std::ceil(ancho / tpp)), int(std::ceil(975 / tpp)));
}

// ---- Items -----------------------------------------------------------------------------------

void BarraBotones::ClearItems()
{
    m_items.ReiniciarTodos();
    // Zeroing the count and both indexes keeps no hover or active index pointing at a removed
    // slot.
    m_items.CantidadItems = 0;
    m_items.ItemActivo = -1;
    m_items.ItemHover = -1;
    Reorganizar();
}

bool BarraBotones::AgregarItem(const QString &BTag, const QString &BCaption, const QString &BToolTip, bool bCheckable)
{
    // A blank tag is refused; the stored key is the trimmed tag.
    if (BTag.trimmed().isEmpty())
        return false;
    // An existing tag is updated in place rather than added twice, and it keeps its enabled state.
    int s = m_items.BuscarItem(BTag);
    bool nuevo = false;
    if (s == -1) {
        if (m_items.esUtilNet()) {
            // The UtilNet bar grows on demand; the other bar refuses once its fixed slots are
            // full.
            if (!AsegurarCapacidadBarra(m_items.CantidadItems))
                return false;
        } else if (m_items.CantidadItems >= ItemsBarra::SlotsTBarRep) {
            return false;
        }
        s = m_items.CantidadItems++;
        nuevo = true;
    }
    ItemBarra &it = m_items.item(s);
    it.Clave = BTag.trimmed();
    it.Titulo = BCaption;
    // A blank tooltip falls back to the caption.
    it.TextoAyuda = BToolTip.trimmed().isEmpty() ? BCaption : BToolTip;
    it.Visible = true;
    if (nuevo)
        it.Habilitado = true;
    // Icons are resolved and loaded before Reorganizar, so the layout pass paints with the icon
    // state already set.
    CalcularIconos(s, CarpetaImagenes());
    CargarIconoItem(s);
    Reorganizar();
    // bCheckable is only applied on the UtilNet bar; the other bar ignores it.
    if (m_items.esUtilNet())
        SetItemCheckableBase(it.Clave, bCheckable);
    return true;
}

bool BarraBotones::AddItem(const QString &BTag, const QString &BCaption, const QString &BToolTip)
{
    return AgregarItem(BTag, BCaption, BToolTip, false);
}

// Adds without a duplicate check and without a layout pass; LoadDefaultItems runs a single pass
// after the whole table.
void BarraBotones::AgregarItemInterno(const FilaItemDefecto &fila)
{
    AsegurarCapacidadBarra(m_items.CantidadItems);
    const int s = m_items.CantidadItems++;
    ItemBarra &it = m_items.item(s);
    it.Clave = QString::fromUtf8(fila.clave);
    it.Titulo = QString::fromUtf8(fila.titulo);
    it.TextoAyuda = QString::fromUtf8(fila.ayuda);
    // Only standard keys start visible.
    it.Visible = ItemsBarra::EsClaveEstandar(it.Clave);
    it.Habilitado = true;
    it.Contador = 0;
}

void BarraBotones::LoadDefaultItems()
{
    // The report bar loads its own fixed table instead.
    if (!m_items.esUtilNet()) {
        LoadDefaultItemsReportes();
        return;
    }
    ClearItems();
    for (const FilaItemDefecto &fila : ItemsBarra::ItemsEstandar())
        AgregarItemInterno(fila);
    m_items.ItemActivo = -1;
    Reorganizar();
}

void BarraBotones::LoadDefaultItemsReportes()
{
    const QVector<FilaItemDefecto> &filas = ItemsBarra::ItemsReportes(gemelo());
    // Every slot is reset, and the first table rows are written into it, so slots past the table
    // stay reset.
    for (int s = 0; s <= m_items.ultimoSlot(); ++s) {
        m_items.ReiniciarItem(s);
        if (s < filas.size()) {
            ItemBarra &it = m_items.item(s);
            it.Clave = QString::fromUtf8(filas[s].clave);
            it.Titulo = QString::fromUtf8(filas[s].titulo);
            it.TextoAyuda = QString::fromUtf8(filas[s].ayuda);
            it.Visible = true;
            it.Habilitado = true;
            it.Contador = 0;
        }
    }
    m_items.CantidadItems = int(filas.size());
    m_items.ItemActivo = -1;
    m_items.ItemHover = -1;
    Reorganizar();
}

void BarraBotones::LoadVSCodeSample()
{
    // Each AgregarItem call runs its own layout pass, so this builds the bar six times.
    ClearItems();
    AgregarItem(QStringLiteral("FILES"), QStringLiteral("Files"), QStringLiteral("Explorador"), false);
    AgregarItem(QStringLiteral("SEARCH"), QStringLiteral("Search"), QStringLiteral("Busqueda"), false);
    AgregarItem(QStringLiteral("GIT"), QStringLiteral("Source"), QStringLiteral("Control de codigo"), false);
    AgregarItem(QStringLiteral("RUN"), QStringLiteral("Run"), QStringLiteral("Run y debug"), false);
    AgregarItem(QStringLiteral("EXT"), QStringLiteral("Ext"), QStringLiteral("Extensiones"), false);
    AgregarItem(QStringLiteral("AI"), QStringLiteral("AI"), QStringLiteral("Asistente"), false);
}

bool BarraBotones::SetItemIcon(const QString &, const QString &)
{
    return false;
}

void BarraBotones::SetItemBadge(const QString &BTag, qint32 nCount)
{
    const int s = m_items.BuscarItem(BTag);
    if (s < 0)
        return;
    // A negative count is clamped to 0, which hides the badge, since UbicarItem shows it only for
    // counts above 0.
    m_items.item(s).Contador = nCount < 0 ? 0 : nCount;
    // A hidden item has no cell to place its parts around: placing them would bring its caption
    // and badge back at the spot it left.
    if (m_items.item(s).Visible)
        UbicarItem(s);
}

void BarraBotones::SetItemVisible(const QString &BTag, bool bVisible)
{
    const int s = m_items.BuscarItem(BTag);
    // An unchanged value returns early, which avoids a full layout pass.
    if (s < 0 || m_items.item(s).Visible == bVisible)
        return;
    m_items.item(s).Visible = bVisible;
    // Hiding the active item drops the selection, so no hidden slot stays active.
    if (!bVisible && m_items.ItemActivo == s)
        m_items.ItemActivo = -1;
    Reorganizar();
}

bool BarraBotones::ItemVisible(const QString &BTag) const
{
    const int s = m_items.BuscarItem(BTag);
    return s >= 0 && m_items.item(s).Visible;
}

void BarraBotones::SetItemEnabled(const QString &BTag, bool bEnabled)
{
    const int s = m_items.BuscarItem(BTag);
    if (s < 0 || m_items.item(s).Habilitado == bEnabled)
        return;
    m_items.item(s).Habilitado = bEnabled;
    // A disabled item can be neither active nor hovered; only its own cell is repainted.
    if (!bEnabled) {
        if (m_items.ItemActivo == s)
            m_items.ItemActivo = -1;
        if (m_items.ItemHover == s)
            m_items.ItemHover = -1;
    }
    RefrescarItem(s);
}

bool BarraBotones::ItemEnabled(const QString &BTag) const
{
    const int s = m_items.BuscarItem(BTag);
    return s >= 0 && m_items.item(s).Habilitado;
}

void BarraBotones::SetActive(const QString &BTag)
{
    const int s = m_items.BuscarItem(BTag);
    // Hidden or disabled items cannot become active. A full pass runs because the previously
    // active cell must lose its highlight too.
    if (s < 0 || !m_items.item(s).Visible || !m_items.item(s).Habilitado)
        return;
    m_items.ItemActivo = s;
    Reorganizar();
}

void BarraBotones::KeyAnalisis(int KeyCode)
{
    // An empty word means the key code maps to no item, and then no signal is sent.
    const QString palabra = m_items.PalabraTecla(KeyCode);
    if (!palabra.isEmpty())
        emit click(palabra);
}

void BarraBotones::SetItemAttentionBase(const QString &BTag, bool bAttention, ColorBarra nColor)
{
    const int s = m_items.BuscarItem(BTag);
    if (s < 0)
        return;
    m_items.item(s).Atencion = bAttention;
    // Passing -1 keeps the current attention colour.
    if (nColor != -1)
        m_items.item(s).ColorAtencion = nColor;
    if (m_items.item(s).Visible)
        UbicarItem(s);
}

bool BarraBotones::ItemAttentionBase(const QString &BTag) const
{
    const int s = m_items.BuscarItem(BTag);
    return s >= 0 && m_items.item(s).Atencion;
}

void BarraBotones::SetItemCheckableBase(const QString &BTag, bool bCheckable)
{
    const int s = m_items.BuscarItem(BTag);
    if (s < 0)
        return;
    m_items.FijarCheckableEfectivo(s, bCheckable);
    RefrescarItem(s);
}

bool BarraBotones::ItemCheckableBase(const QString &BTag) const
{
    // An unknown tag passes -1 on to the store's query.
    return m_items.ItemCheckableEfectivo(m_items.BuscarItem(BTag));
}

void BarraBotones::SetItemCheckedBase(const QString &BTag, bool bChecked)
{
    const int s = m_items.BuscarItem(BTag);
    // Items that are not checkable ignore the checked state.
    if (!m_items.ItemCheckableEfectivo(s))
        return;
    m_items.FijarCheckedEfectivo(s, bChecked);
    RefrescarItem(s);
}

bool BarraBotones::ItemCheckedBase(const QString &BTag) const
{
    return m_items.ItemCheckedEfectivo(m_items.BuscarItem(BTag));
}

std::optional<ItemBarra> BarraBotones::Item(const QString &BTag) const
{
    const int s = m_items.BuscarItem(BTag);
    if (s < 0)
        return std::nullopt;
    // The item is returned by value, so changing it does not change the bar.
    return m_items.item(s);
}

QStringList BarraBotones::Claves() const
{
    QStringList claves;
    for (int s = 0; s < m_items.CantidadItems; ++s)
        claves << m_items.item(s).Clave;
    return claves;
}

QRect BarraBotones::RectanguloItem(const QString &BTag) const
{
    const int s = m_items.BuscarItem(BTag);
    // Gives an empty rectangle for an unknown tag, a slot without a cell, or a hidden cell;
    // otherwise the cell in widget pixels.
    if (s < 0 || s > ultimaCelda() || !m_celdas[s].celdaVisible)
        return QRect();
    return aPixeles(m_celdas[s].celda);
}

// ---- Arrangement -----------------------------------------------------------------------------

void BarraBotones::Reorganizar()
{
    // While held by SuspenderOrganizacion, the pass is only recorded and runs on the last resume.
    if (m_retenciones > 0) {
        m_pendiente = true;
        return;
    }
    // The background and separator are reset on every pass, so a separator only shows when this
    // pass computes one.
    m_colorControl = m_normalBackColor;
    m_separador = QRectF();
    if (m_celdas.isEmpty())
        return;
    const double tpp = twipsPorPixel();

    EntradaArreglo e;
    e.gemelo = gemelo();
    e.celda0 = m_celdas[0].celda.size();
    e.ItemHeight = m_itemHeight;
    e.ItemGap = m_itemGap;
    // The widget size is passed in twips, the unit the arrangement works in.
    e.ScaleWidth = width() * tpp;
    e.ScaleHeight = height() * tpp;
    e.TopOffset = m_topOffset;
    e.GroupGap = m_groupGap;
    e.GroupBreakAfterTag = m_groupBreakAfterTag;
    e.ShowCaptions = m_showCaptions;
    e.Horizontal = m_horizontal;
    e.AutoOrientacion = m_autoOrientacion;

    QVector<SlotArreglo> lugares(m_celdas.size());
    for (int i = 0; i < lugares.size(); ++i) {
        // Only slots within both the item count and the store get a key and visibility; the others
        // keep default entries.
        if (i < m_items.CantidadItems && i <= m_items.ultimoSlot()) {
            lugares[i].clave = m_items.item(i).Clave;
            lugares[i].mostrado = m_items.item(i).Visible;
        }
    }
    const ResultadoArreglo r = CalcularArreglo(e, lugares);
    if (r.conSeparador) {
        m_separador = r.separador;
        // The separator is drawn in the background colour moved by 28.
        m_colorSeparador = DesplazarColor(m_normalBackColor, 28);
    }
    for (int i = 0; i < lugares.size(); ++i) {
        Celda &c = m_celdas[i];
        // A hidden slot hides all four of its parts and keeps its old rectangles.
        if (!lugares[i].mostrado) {
            c.celdaVisible = c.tituloVisible = c.insigniaVisible = c.iconoVisible = false;
            continue;
        }
        c.celda = r.celdas[i];
        ajustarLienzo(c.lienzoCelda, aPixeles(c.celda).size(), c.color);
        // The order matters: PintarItem refills the canvases in the new background colour, wiping
        // them, and UbicarItem then draws the icon, check box and dot on top.
        PintarItem(i);
        UbicarItem(i);
    }
    update();
}

void BarraBotones::UbicarItem(int index)
{
    // The index must exist both as a cell and as a store slot.
    if (index < 0 || index > ultimaCelda() || index > m_items.ultimoSlot())
        return;
    Celda &c = m_celdas[index];
    const ItemBarra &it = m_items.item(index);
    const double tpp = twipsPorPixel();
    // The caption height, in twips, tells UbicarPartes how much room the caption band needs.
    const double altoAg = QFontMetricsF(c.fuenteCelda).height() * tpp;
    const PartesItem p = UbicarPartes(gemelo(), c.celda, altoAg, it.Contador, it.Atencion);

    c.titulo = p.titulo;
    // The caption is cut to 20 twips less than its box, so the text keeps a margin.
    QString texto = AjustarTitulo(index, it.Titulo, p.titulo.width() - 20);
    // No-break spaces keep the caption on one line.
    texto.replace(QLatin1Char(' '), QChar(0x00A0));
    c.textoTitulo = texto;
    c.tituloVisible = m_showCaptions;
    c.insignia = p.insignia;
    c.insigniaVisible = it.Contador > 0;
    c.icono = p.icono;
    // The icon canvas may be reallocated to the new box size. The icon, check mark and dot are
    // then drawn in that order, so the marks sit above the icon.
    ajustarLienzo(c.lienzoIcono, aPixeles(c.icono).size(), c.color);
    if (it.IconoPropio)
        DibujarIconoItem(index);
    DibujarMarcaCheck(index, c.color);
    if (m_items.esUtilNet())
        DibujarPuntoAviso(index, c.color);
    update();
}

// ---- Painting --------------------------------------------------------------------------------

bool BarraBotones::TieneIcono(int index) const
{
    if (!m_items.enUso(index))
        return false;
    if (m_items.item(index).IconoPropio)
        return true;
    // The item counts as having an icon when it has its own icon or its key has a base icon index.
    return m_items.IndiceIconoBase(m_items.item(index).Clave) >= 0;
}

void BarraBotones::PintarItem(int index)
{
    Celda &c = m_celdas[index];
    const ItemBarra &it = m_items.item(index);

    EstadoItem e;
    e.habilitado = it.Habilitado && m_enabled;
    e.marcable = m_items.ItemCheckableEfectivo(index);
    // Checkable items never take the active or hover colouring; their state shows in the check box
    // instead.
    e.activo = index == m_items.ItemActivo && !e.marcable;
    e.sobre = index == m_items.ItemHover && !e.marcable;

    const ColorBarra color = ColorFondoItem(m_estilo, m_normalBackColor, e);
    // Setting the colour wipes the cell canvas, which is why UbicarItem must redraw on it
    // afterwards.
    fijarColorCelda(c, color);
    c.ayuda = it.TextoAyuda;

    if (m_items.esUtilNet()) {
        if (m_tamanoBaseTitulo <= 0)
            m_tamanoBaseTitulo = m_celdas[0].fuenteTitulo.pointSizeF();
        // The caption is reset to the base size and alignment on every paint, so the +2
        // enlargement for icon-less items never builds up.
        c.fuenteTitulo.setPointSizeF(m_tamanoBaseTitulo);
        c.tituloCentrado = m_baseCentrada;
    }
    c.colorTitulo = ColorTituloItem(e);
    c.fuenteTitulo.setBold(false);
    // The report bar always uses 9 point captions.
    if (!m_items.esUtilNet())
        c.fuenteTitulo.setPointSizeF(9);
    c.fuenteTitulo.setItalic(false);
    if (m_items.esUtilNet() && !TieneIcono(index)) {
        // An item without any icon shows a larger, centred caption.
        c.fuenteTitulo.setPointSizeF(m_tamanoBaseTitulo + 2);
        c.tituloCentrado = true;
    }

    c.textoInsignia = TextoInsignia(it.Contador);
    if (m_items.esUtilNet()) {
        // Attention with no count shows a transparent bullet in the attention colour. Attention
        // with a count shows a badge filled with the attention colour. Otherwise the badge is
        // filled with a fixed blue.
        if (it.Atencion && it.Contador == 0) {
            c.insigniaOpaca = false;
            c.textoInsignia = QString(QChar(0x2022));
            c.colorInsignia = it.ColorAtencion;
            c.fuenteInsignia = QFont(QStringLiteral("Arial"));
            c.fuenteInsignia.setBold(true);
            c.fuenteInsignia.setPointSizeF(16);
        } else if (it.Atencion) {
            c.insigniaOpaca = true;
            c.fondoInsignia = it.ColorAtencion;
        } else {
            c.insigniaOpaca = true;
            c.fondoInsignia = rgbBarra(0, 120, 215);
            c.fuenteInsignia = fuenteDeDiseno();
        }
    }
    c.celdaVisible = it.Visible;
    c.colorInsignia = ColorTextoInsignia(e.habilitado);
    // Refilling the icon canvas clears any picture left from an earlier state; only own-icon items
    // show the icon box.
    c.lienzoIcono.fill(ui::colorVb(color));
    c.iconoVisible = it.IconoPropio && it.Visible;
}

void BarraBotones::DibujarMarcaCheck(int index, ColorBarra c)
{
    if (!m_items.enUso(index))
        return;
    const bool marcable = m_items.ItemCheckableEfectivo(index);
    const bool marcado = m_items.ItemCheckedEfectivo(index);
    // The report bar clears the box of its two report items even while they are not checkable.
    const QString k = m_items.item(index).Clave.toUpper();
    // On the UtilNet bar, only checkable items get a box.
    const bool caja = m_items.esUtilNet() ? marcable
                                          : k == QLatin1String("IMPRESORA") || k == QLatin1String("COMPARTIR");
    if (!caja)
        return;
    Celda &celda = m_celdas[index];
    // Own-icon items carry the box on the icon canvas, the others on the cell canvas.
    QImage &lienzo = m_items.item(index).IconoPropio ? celda.lienzoIcono : celda.lienzoCelda;
    const double tpp = twipsPorPixel();
    if (tpp <= 0)
        return;
    // The horizontal position is taken from the canvas width in twips; everything is converted
    // back to pixels through px.
    const double x = XMarcaCheck(lienzo.width() * tpp);
    const double y = YMarcaCheck;
    QPainter p(&lienzo);
    auto px = [tpp](double tw) { return tw / tpp; };
    // The box area, 10 to 248 twips down and x - 4 to x + 234 across, is cleared in the cell
    // colour before anything is drawn. For a non-checkable report item, that clearing is all that
    // happens.
    p.fillRect(QRectF(QPointF(px(x - 4), px(10)), QPointF(px(x + 234), px(248))), ui::colorVb(c));
    if (!marcable)
        return;
    p.setPen(QPen(QColor(238, 238, 238), 1));
    p.drawRect(QRectF(QPointF(px(x), px(y)), QPointF(px(x + 230), px(y + 230))));
    // Each segment's tone picks its colour: Sombra darkens the cell colour by 55, Luz lightens it
    // by 34, and any other tone is white.
    for (const SegmentoMarca &s : SegmentosMarca(marcado)) {
        ColorBarra tono = rgbBarra(255, 255, 255);
        if (s.tono == TonoMarca::Sombra)
            tono = DesplazarColor(c, -55);
        else if (s.tono == TonoMarca::Luz)
            tono = DesplazarColor(c, 34);
        p.setPen(QPen(ui::colorVb(tono), 1));
        p.drawLine(QPointF(px(x + s.x1), px(y + s.y1)), QPointF(px(x + s.x2), px(y + s.y2)));
    }
}

void BarraBotones::DibujarPuntoAviso(int index, ColorBarra c)
{
    if (!m_items.enUso(index))
        return;
    const ItemBarra &it = m_items.item(index);
    // The dot is drawn only for attention without a count, because a count is shown as a badge
    // instead.
    if (!it.Atencion || it.Contador > 0)
        return;
    Celda &celda = m_celdas[index];
    QImage &lienzo = it.IconoPropio ? celda.lienzoIcono : celda.lienzoCelda;
    const double tpp = twipsPorPixel();
    if (tpp <= 0)
        return;
    const double cx = XPuntoAviso(lienzo.width() * tpp);
    const double cy = YPuntoAviso;
    const double r = RadioPuntoAviso / tpp;
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor sombra = ui::colorVb(DesplazarColor(c, -45));
    p.setPen(sombra);
    p.setBrush(sombra);
    // A shadow darker by 45 is drawn 10 twips right and down first, so the dot covers most of it.
    p.drawEllipse(QPointF((cx + 10) / tpp, (cy + 10) / tpp), r, r);
    const QColor punto = ui::colorVb(it.ColorAtencion);
    p.setPen(punto);
    p.setBrush(punto);
    p.drawEllipse(QPointF(cx / tpp, cy / tpp), r, r);
}

void BarraBotones::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The whole widget is filled first, which the opaque-paint attribute relies on.
    p.fillRect(rect(), ui::colorVb(m_colorControl));
    if (!m_separador.isNull())
        p.fillRect(aPixeles(m_separador), ui::colorVb(m_colorSeparador));
    // Cells lie beneath every label and icon box.
    for (const Celda &c : m_celdas) {
        if (c.celdaVisible)
            p.drawImage(aPixeles(c.celda).topLeft(), c.lienzoCelda);
    }
    for (const Celda &c : m_celdas) {
        if (c.iconoVisible)
            p.drawImage(aPixeles(c.icono).topLeft(), c.lienzoIcono);
        if (c.tituloVisible) {
            // The caption box is filled in the cell colour and clipped, so long text does not
            // spill. save and restore keep the clip from reaching later items.
            const QRect r = aPixeles(c.titulo);
            p.fillRect(r, ui::colorVb(c.color));
            p.setFont(c.fuenteTitulo);
            p.setPen(ui::colorVb(c.colorTitulo));
            p.save();
            p.setClipRect(r);
            p.drawText(r, (c.tituloCentrado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                       c.textoTitulo);
            p.restore();
        }
        if (c.insigniaVisible) {
            const QRect r = aPixeles(c.insignia);
            // A transparent badge, such as the attention bullet, draws only its text.
            if (c.insigniaOpaca)
                p.fillRect(r, ui::colorVb(c.fondoInsignia));
            p.setFont(c.fuenteInsignia);
            p.setPen(ui::colorVb(c.colorInsignia));
            p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, c.textoInsignia);
        }
    }
}

// ---- Pointer ---------------------------------------------------------------------------------

int BarraBotones::SlotEn(const QPointF &puntoF) const
{
    const QPoint punto = puntoF.toPoint();
    // Slots are limited to those that exist both as cells and in the store.
    const int ultimo = std::min(ultimaCelda(), m_items.ultimoSlot());
    // Parts are checked before whole cells, each pass from the last slot back. A point on slot 2's
    // caption that also lies inside slot 3's cell gives 2.
    for (int i = ultimo; i >= 0; --i) {
        const Celda &c = m_celdas[i];
        if ((c.insigniaVisible && aPixeles(c.insignia).contains(punto))
            || (c.tituloVisible && aPixeles(c.titulo).contains(punto))
            || (c.iconoVisible && aPixeles(c.icono).contains(punto)))
            return i;
    }
    for (int i = ultimo; i >= 0; --i) {
        if (m_celdas[i].celdaVisible && aPixeles(m_celdas[i].celda).contains(punto))
            return i;
    }
    return -1;
}

void BarraBotones::mouseMoveEvent(QMouseEvent *event)
{
    const int s = SlotEn(event->position());
    // Hover only lands on in-use, visible, enabled slots; any other point clears it.
    if (s >= 0 && m_items.enUso(s) && m_items.item(s).Visible && m_items.item(s).Habilitado)
        HoverItem(s);
    else
        HoverItem(-1);
}

void BarraBotones::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Only a left press is remembered; other buttons clear the pending press.
    m_slotPresionado = event->button() == Qt::LeftButton ? SlotEn(event->position()) : -1;
}

void BarraBotones::mouseReleaseEvent(QMouseEvent *event)
{
    const int presionado = m_slotPresionado;
    // The press is taken and cleared first, so no early return leaves a stale press behind.
    m_slotPresionado = -1;
    if (event->button() != Qt::LeftButton || presionado < 0)
        return;
    // A click belongs to the part that got both the press and the release.
    if (SlotEn(event->position()) == presionado)
        ClickItem(presionado);
}

bool BarraBotones::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *ayuda = static_cast<QHelpEvent *>(event);
        const int s = SlotEn(ayuda->pos());
        if (s >= 0 && !m_celdas[s].ayuda.isEmpty())
            QToolTip::showText(ayuda->globalPos(), m_celdas[s].ayuda, this);
        else
            QToolTip::hideText();
        // true is returned in both branches, so the base class never shows a tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

void BarraBotones::RefrescarItem(int slot)
{
    // Out-of-use indexes, including -1, are ignored, which lets callers pass a previous hover or
    // active index unchecked.
    if (!m_items.enUso(slot))
        return;
    // Hidden items are not repainted, so no hidden parts come back.
    if (m_items.item(slot).Visible) {
        PintarItem(slot);
        UbicarItem(slot);
    }
}

void BarraBotones::HoverItem(int slot)
{
    // A disabled bar, or any index below -1, means no hover; so does an index past the item count.
    if (!m_enabled || slot < -1)
        slot = -1;
    if (slot >= m_items.CantidadItems)
        slot = -1;
    if (slot == m_items.ItemHover)
        return;
    const int anterior = m_items.ItemHover;
    m_items.ItemHover = slot;
    // Both the old and the new slot are repainted, so the old one loses its highlight.
    RefrescarItem(anterior);
    RefrescarItem(slot);
}

void BarraBotones::ClickItem(int slot)
{
    if (!m_enabled || !m_items.enUso(slot))
        return;
    if (!m_items.item(slot).Visible || !m_items.item(slot).Habilitado)
        return;
    try {
        if (m_items.ItemCheckableEfectivo(slot)) {
            // Checkable items flip their checked state and report the caption with the new state.
            const bool nuevo = !m_items.ItemCheckedEfectivo(slot);
            m_items.FijarCheckedEfectivo(slot, nuevo);
            emit CheckClick(m_items.item(slot).Titulo, nuevo);
        }
    } catch (...) {
        // The host's failures while handling its events never reach the pointer.
    }
    // The slot is checked again because a CheckClick handler may have changed the items.
    const QString titulo = m_items.enUso(slot) ? m_items.item(slot).Titulo : QString();
    const int anterior = m_items.ItemActivo;
    // The clicked slot becomes active, even when checkable, but PintarItem ignores the active
    // state for checkable items.
    m_items.ItemActivo = slot;
    if (anterior != slot)
        RefrescarItem(anterior);
    RefrescarItem(slot);
    try {
        emit click(titulo);
    } catch (...) {
        // Nothing of the bar is touched after click: the host may have closed its window.
    }
}

// ---- Icons -----------------------------------------------------------------------------------

QString BarraBotones::CarpetaImagenes() const
{
    // The configured folder wins whenever it exists.
    const QString F = AgregarBarraFinal(m_imageFolder);
    if (CarpetaExiste(F))
        return F;
    // The icon folders under a base folder, then the base folder itself.
    auto buscarEn = [](const QString &base) -> QString {
        for (const char *sub : {"img_menu", "imagenes/img_menu", "images/img_menu"}) {
            const QString candidato = SubCarpeta(base, QString::fromLatin1(sub));
            if (CarpetaExiste(candidato))
                return candidato;
        }
        // Because buscarEn falls back to the base itself, it is empty only when the base folder
        // does not exist.
        return CarpetaExiste(base) ? base : QString();
    };
    // The folder of the program that carries the bar, then the application folder.
    const QString M = buscarEn(AgregarBarraFinal(QCoreApplication::applicationDirPath()));
    if (!M.isEmpty())
        return M;
    const QString A = AgregarBarraFinal(vb::appPath());
    const QString enAplicacion = buscarEn(A);
    // The literal "img_menu/" fallback is reached only when the application folder itself is
    // missing.
    return enAplicacion.isEmpty() ? A + QStringLiteral("img_menu/") : enAplicacion;
}

// Without a folder every icon file is empty.
void BarraBotones::CalcularIconos(int slot, const QString &carpeta)
{
    ItemBarra &it = m_items.item(slot);
    const QString clave = it.Clave.toUpper();
    // Example: key "git" gives GIT.png, GIT_over.png and GIT_dis.png, with each missing file left
    // empty.
    it.ArchivoIcono = RutaIcono(carpeta, clave);
    it.ArchivoIconoOver = RutaIconoVariante(carpeta, clave, QStringLiteral("over"));
    it.ArchivoIconoDis = RutaIconoVariante(carpeta, clave, QStringLiteral("dis"));
}

void BarraBotones::RefreshIcons()
{
    // The folder is looked up once for all items, and there is one layout pass at the end.
    const QString carpeta = CarpetaImagenes();
    for (int s = 0; s < m_items.CantidadItems; ++s) {
        CalcularIconos(s, carpeta);
        CargarIconoItem(s);
    }
    Reorganizar();
}

void BarraBotones::LoadIconsFromFolder(const QString &zFolder)
{
    // The folder is stored with its trailing separator, and CarpetaImagenes tries it first.
    m_imageFolder = AgregarBarraFinal(zFolder);
    RefreshIcons();
}

void BarraBotones::CargarIconoItem(int slot)
{
    if (!m_items.enUso(slot))
        return;
    ItemBarra &it = m_items.item(slot);
    const QString ruta = it.ArchivoIcono.trimmed();
    // The file is checked again here, so one that is gone falls back to the base icon.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        it.IconoPropio = false;
        RestaurarIconoBase(slot);
        return;
    }
    // The file is not decoded here: an unreadable file still makes an own-icon item that shows nothing.
    it.IconoPropio = true;
    Celda &c = m_celdas[slot];
    c.lienzoIcono.fill(ui::colorVb(c.color));
    DibujarIconoItem(slot);
}

void BarraBotones::RestaurarIconoBase(int slot)
{
    // Only the slot range and the cell range are checked, not whether the slot is in use.
    if (!m_items.slotValido(slot) || slot > ultimaCelda())
        return;
    // The base icons are empty pictures: the cell shows no picture of its own.
    Celda &c = m_celdas[slot];
    c.lienzoIcono.fill(ui::colorVb(c.color));
}

QString BarraBotones::IconoSegunEstado(int slot) const
{
    if (!m_items.enUso(slot))
        return QString();
    const ItemBarra &it = m_items.item(slot);
    const bool habilitado = it.Habilitado && m_enabled;
    // The disabled variant wins over everything. A disabled item that has a _dis file shows it
    // even while hovered.
    if (!it.ArchivoIconoDis.isEmpty() && !habilitado)
        return it.ArchivoIconoDis;
    // The over variant shows for hover or active, but only while enabled and only if that file
    // exists.
    if (!it.ArchivoIconoOver.isEmpty() && habilitado && (slot == m_items.ItemHover || slot == m_items.ItemActivo))
        return it.ArchivoIconoOver;
    return it.ArchivoIcono;
}

void BarraBotones::DibujarIconoItem(int slot)
{
    if (!m_items.enUso(slot) || !m_items.item(slot).IconoPropio)
        return;
    const QString ruta = IconoSegunEstado(slot);
    if (ruta.isEmpty())
        return;
    // m_iconPx becomes twips here, and TwipsAPixeles turns it back into the same pixel count at
    // the same DPI.
    const double lado = PixelesATwips(m_iconPx);
    // One decoder serves both the drawing and the picture route, so a file it cannot read
    // leaves the box as it was.
    DibujarPng(slot, ruta, lado, lado);
}

QImage BarraBotones::imagenDe(const QFileInfo &archivo)
{
    const QString clave = archivo.absoluteFilePath();
    const QDateTime cambio = archivo.lastModified();
    const auto leida = m_imagenes.constFind(clave);
    // A cached image is reused only while both the modification time and the size match, so a
    // rewritten file is read again.
    if (leida != m_imagenes.cend() && leida->cambio == cambio && leida->tamano == archivo.size())
        return leida->imagen;
    const QImage imagen = ui::leerImagen(clave);
    // A failed read is cached too, so a broken file is not decoded again until it changes.
    m_imagenes.insert(clave, {cambio, archivo.size(), imagen});
    return imagen;
}

bool BarraBotones::DibujarPng(int slot, const QString &ruta, double ancho, double alto)
{
    const QFileInfo archivo(ruta);
    // Nothing is drawn for an invalid slot, a slot past the cells, or a path that is not a file.
    if (!m_items.slotValido(slot) || slot > ultimaCelda() || !archivo.isFile())
        return false;
    const QImage imagen = imagenDe(archivo);
    if (imagen.isNull() || imagen.width() <= 0 || imagen.height() <= 0)
        return false;
    Celda &c = m_celdas[slot];
    const int bw = c.lienzoIcono.width();
    const int bh = c.lienzoIcono.height();
    int rw = TwipsAPixeles(ancho);
    int rh = TwipsAPixeles(alto);
    // A requested size below 1 pixel falls back to the icon canvas size.
    if (rw < 1)
        rw = bw;
    if (rh < 1)
        rh = bh;
    if (bw <= 0 || bh <= 0)
        return false;
    // The drawn size comes from AjusteIcono, given the image and requested sizes, and
    // CentrarEnCaja places it within the canvas on each axis.
    const QSize d = AjusteIcono(imagen.width(), imagen.height(), rw, rh);
    const int x = CentrarEnCaja(bw, d.width());
    const int y = CentrarEnCaja(bh, d.height());
    // The canvas is refilled before drawing, so a smaller or transparent icon does not show the
    // previous one beneath it.
    c.lienzoIcono.fill(ui::colorVb(c.color));
    QPainter p(&c.lienzoIcono);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QRect(x, y, d.width(), d.height()), imagen);
    update();
    return true;
}
