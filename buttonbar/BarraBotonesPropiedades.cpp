// Colour styles, bar properties and the saved properties of the button bars.
#include "buttonbar/BarraBotones.h"

#include "buttonbar/ColoresBarra.h"
#include "buttonbar/ModUtilNetBar.h"

#include "platform/vb/AppPath.h"

#include <cmath>


// ---- Colour styles ---------------------------------------------------------------------------

void BarraBotones::ApplyColorStyle(int nStyle)
{
    // The normalized value, not nStyle, is what gets stored, so Estilo and Theme read back the
    // number after NormalizarEstilo.
    const int s = NormalizarEstilo(nStyle);
    m_estilo = s;
    const ColoresEstilo c = ColoresDeEstilo(s);
    m_normalBackColor = c.NormalBackColor;
    m_activeBackColor = c.ActiveBackColor;
    m_activeBarColor = c.ActiveBarColor;
    // m_colorControl follows the normal background, as setNormalBackColor also keeps it.
    m_colorControl = m_normalBackColor;
    Reorganizar();
}

void BarraBotones::AplicarEstiloVSCode(bool MostrarTitulos, int TamIconoPx)
{
    // Whatever TamIconoPx says, m_iconPx and m_iconSize are fixed at 42 pixels and their twip
    // equivalent.
    Q_UNUSED(TamIconoPx); // the dark look always draws 42-pixel icons
    m_estiloVSCode = true;
    m_horizontal = false;
    m_showCaptions = MostrarTitulos;
    m_iconPx = 42;
    m_iconSize = PixelesATwips(42);
    // With captions the cell is 520 twips on the utilNet bar and 840 on the other. Without
    // captions both use 600, since only the icon needs room.
    if (MostrarTitulos)
        m_itemHeight = m_items.esUtilNet() ? 520 : 840;
    else
        m_itemHeight = 600;
    m_itemGap = 0;
    const ColoresEstilo c = ColoresEstiloVSCode();
    m_normalBackColor = c.NormalBackColor;
    m_activeBackColor = c.ActiveBackColor;
    m_activeBarColor = c.ActiveBarColor;
    // m_estilo is left as it was, so Estilo still reports the last colour style even though the VS
    // Code palette is now painted.
    Reorganizar();
}

void BarraBotones::AplicarEstiloDeContexto()
{
    // The style number comes from the current context names, which the setters trim. It then goes
    // through ApplyColorStyle, so normalization and relayout happen there.
    ApplyColorStyle(ObtenerEstiloBarra(m_contextUserName, m_contextDbName));
}

// ---- Properties ------------------------------------------------------------------------------

void BarraBotones::setImpresoraCheckable(bool v)
{
    m_items.ImpresoraCheckable = v;
    // Turning checkability off also unchecks, so a non-checkable printer item never reports
    // checked.
    if (!v)
        m_items.ImpresoraChecked = false;
    Reorganizar();
    notificar(QStringLiteral("ImpresoraCheckable"));
}

void BarraBotones::setImpresoraChecked(bool v)
{
    // While the item is not checkable the call is dropped: no state change, no relayout and no
    // PropertyChanged.
    if (!m_items.ImpresoraCheckable)
        return;
    m_items.ImpresoraChecked = v;
    Reorganizar();
    notificar(QStringLiteral("ImpresoraChecked"));
}

void BarraBotones::setCompartirCheckable(bool v)
{
    m_items.CompartirCheckable = v;
    if (!v)
        m_items.CompartirChecked = false;
    Reorganizar();
    notificar(QStringLiteral("CompartirCheckable"));
}

void BarraBotones::setCompartirChecked(bool v)
{
    if (!m_items.CompartirCheckable)
        return;
    m_items.CompartirChecked = v;
    Reorganizar();
    notificar(QStringLiteral("CompartirChecked"));
}

void BarraBotones::setGroupGap(double v)
{
    // NaN and negative gaps become 0; for example -50 is stored as 0.
    m_groupGap = std::isnan(v) || v < 0 ? 0 : v;
    Reorganizar();
    notificar(QStringLiteral("GroupGap"));
}

void BarraBotones::setGroupBreakAfterTag(const QString &v)
{
    // The tag is trimmed and upper-cased to the same form as item keys such as "GRABAR", so "
    // grabar " and "Grabar" name the same item.
    m_groupBreakAfterTag = v.trimmed().toUpper();
    Reorganizar();
    notificar(QStringLiteral("GroupBreakAfterTag"));
}

void BarraBotones::setGroupBreakTag(const QString &v)
{
    // This is the same field as GroupBreakAfterTag under a second name. Only this setter's own
    // name is notified.
    m_groupBreakAfterTag = v.trimmed().toUpper();
    Reorganizar();
    notificar(QStringLiteral("GroupBreakTag"));
}

void BarraBotones::setShowCaptions(bool v)
{
    m_showCaptions = v;
    Reorganizar();
    notificar(QStringLiteral("ShowCaptions"));
}

void BarraBotones::setMostrarTitulo(bool v)
{
    m_showCaptions = v;
    Reorganizar();
    notificar(QStringLiteral("MostrarTitulo"));
}

bool BarraBotones::setConTitulo(const QVariant &v)
{
    bool b = false;
    // A value that does not convert leaves the flag unchanged, skips relayout and notification,
    // and returns false.
    if (!VarianteABooleano(v, &b))
        return false;
    m_showCaptions = b;
    Reorganizar();
    notificar(QStringLiteral("ConTitulo"));
    return true;
}

void BarraBotones::setHorizontal(bool v)
{
    m_horizontal = v;
    // An explicit orientation turns AutoOrientacion off, so the automatic choice cannot override
    // it afterwards.
    m_autoOrientacion = false;
    Reorganizar();
    notificar(QStringLiteral("Horizontal"));
}

void BarraBotones::setModoHorizontal(bool v)
{
    m_horizontal = v;
    m_autoOrientacion = false;
    Reorganizar();
    notificar(QStringLiteral("ModoHorizontal"));
}

void BarraBotones::setAutoOrientacion(bool v)
{
    m_autoOrientacion = v;
    Reorganizar();
    notificar(QStringLiteral("AutoOrientacion"));
}

bool BarraBotones::setEnabled(const QVariant &v)
{
    bool b = false;
    if (!VarianteABooleano(v, &b))
        return false;
    m_enabled = b;
    // Disabling clears the hovered slot so no hover highlight is left painted on a bar that
    // ignores the pointer.
    if (!b)
        m_items.ItemHover = -1;
    Reorganizar();
    notificar(QStringLiteral("Enabled"));
    return true;
}

void BarraBotones::setItemHeight(double v)
{
    // The height never drops below 480 twips: 300 becomes 480, and NaN fails the comparison and
    // also becomes 480.
    m_itemHeight = v >= 480 ? v : 480;
    Reorganizar();
    notificar(QStringLiteral("ItemHeight"));
}

void BarraBotones::FijarItemGap(double v, const QString &nombre)
{
    // On the utilNet bar the gap may be negative down to -300, and NaN is also stored as -300. The
    // other bar always gets 120, whatever v is.
    if (m_items.esUtilNet())
        m_itemGap = std::isnan(v) || v < -300 ? -300 : v;
    else
        m_itemGap = 120;
    Reorganizar();
    notificar(nombre);
}

void BarraBotones::setItemGap(double v)
{
    // The shared helper takes the property name so each alias reports its own name.
    FijarItemGap(v, QStringLiteral("ItemGap"));
}

void BarraBotones::setTopOffset(double v)
{
    m_topOffset = v;
    Reorganizar();
    notificar(QStringLiteral("TopOffset"));
}

void BarraBotones::setTopBotones(double v)
{
    // setTopOffset already emits TopOffset, so this alias produces two PropertyChanged signals:
    // TopOffset, then TopBotones.
    setTopOffset(v);
    notificar(QStringLiteral("TopBotones"));
}

void BarraBotones::setIconSize(double v)
{
    // Only the utilNet bar honours a size; the other bar is reset to 42 pixels on every call.
    if (!m_items.esUtilNet()) {
        m_iconPx = 42;
        m_iconSize = PixelesATwips(42);
    } else {
        // A zero, negative or NaN size is ignored entirely, with no relayout and no notification.
        if (!(v > 0))
            return;
        m_iconSize = v;
        m_iconPx = TwipsAPixeles(v);
        // A tiny twip size that rounds to 0 pixels falls back to 42 pixels, while m_iconSize keeps
        // the requested twips.
        if (m_iconPx < 1)
            m_iconPx = 42;
    }
    Reorganizar();
    notificar(QStringLiteral("IconSize"));
}

void BarraBotones::setIconPx(int v)
{
    if (!m_items.esUtilNet())
        m_iconPx = 42;
    else
        m_iconPx = v > 0 ? v : 42;
    // The twip size is always rederived from the pixel size, so the two stay consistent after this
    // setter.
    m_iconSize = PixelesATwips(m_iconPx);
    Reorganizar();
    notificar(QStringLiteral("IconPx"));
}

void BarraBotones::setTamanoIcono(int v)
{
    // Emits IconPx through setIconPx and then TamanoIcono.
    setIconPx(m_items.esUtilNet() ? v : 42);
    notificar(QStringLiteral("TamanoIcono"));
}

void BarraBotones::setImageFolder(const QString &v)
{
    // The setter delegates to LoadIconsFromFolder and does not assign m_imageFolder itself.
    LoadIconsFromFolder(v);
    notificar(QStringLiteral("ImageFolder"));
}

void BarraBotones::setDebugMode(bool v)
{
    m_debugMode = v;
    // This is the only flag here that changes nothing on screen, so no relayout is done.
    notificar(QStringLiteral("DebugMode"));
}

void BarraBotones::setContextUserName(const QString &v)
{
    // A new context name reapplies the style chosen for that user and database at once.
    m_contextUserName = v.trimmed();
    AplicarEstiloDeContexto();
    notificar(QStringLiteral("ContextUserName"));
}

void BarraBotones::setContextDbName(const QString &v)
{
    m_contextDbName = v.trimmed();
    AplicarEstiloDeContexto();
    notificar(QStringLiteral("ContextDbName"));
}

void BarraBotones::setEstiloVSCode(bool v)
{
    m_estiloVSCode = v;
    // Switching on applies the VS Code look with the current caption setting. Switching off only
    // clears the flag: colours, height and icon size stay until another style or property changes
    // them.
    if (v)
        AplicarEstiloVSCode(m_showCaptions, m_iconPx);
    Reorganizar();
    notificar(QStringLiteral("EstiloVSCode"));
}

void BarraBotones::setEstilo(int v)
{
    ApplyColorStyle(v);
    notificar(QStringLiteral("Estilo"));
}

void BarraBotones::setTheme(int)
{
    // The theme always comes from the settings file of the bar's context.
    AplicarEstiloDeContexto();
    notificar(QStringLiteral("Theme"));
}

void BarraBotones::setNormalBackColor(ColorBarra v)
{
    m_normalBackColor = v;
    // Kept in step with the normal background, as ApplyColorStyle does.
    m_colorControl = v;
    Reorganizar();
    notificar(QStringLiteral("NormalBackColor"));
}

void BarraBotones::setActiveBackColor(ColorBarra v)
{
    m_activeBackColor = v;
    Reorganizar();
    notificar(QStringLiteral("ActiveBackColor"));
}

void BarraBotones::setActiveBarColor(ColorBarra v)
{
    m_activeBarColor = v;
    Reorganizar();
    notificar(QStringLiteral("ActiveBarColor"));
}

// ---- Per-item shortcut properties ------------------------------------------------------------

void BarraBotones::AsegurarItems()
{
    // Defaults are loaded only into an empty bar: the full set on the utilNet bar, the report set
    // otherwise. As a result even the per-item getters can fill an empty bar.
    if (m_items.CantidadItems <= 0) {
        if (m_items.esUtilNet())
            LoadDefaultItems();
        else
            LoadDefaultItemsReportes();
    }
}

QVariant BarraBotones::ObtenerEnabled(const QString &clave)
{
    AsegurarItems();
    return QVariant(ItemEnabled(clave));
}

QVariant BarraBotones::ObtenerVisible(const QString &clave)
{
    AsegurarItems();
    return QVariant(ItemVisible(clave));
}

bool BarraBotones::AsignarEnabled(const QString &clave, const QVariant &valor, const QString &propiedad)
{
    AsegurarItems();
    bool b = false;
    // AsegurarItems runs before the conversion check, so a rejected assignment may still have
    // loaded the default items.
    if (!VarianteABooleano(valor, &b))
        return false;
    SetItemEnabled(clave, b);
    notificar(propiedad);
    return true;
}

bool BarraBotones::AsignarVisible(const QString &clave, const QVariant &valor, const QString &propiedad)
{
    AsegurarItems();
    bool b = false;
    if (!VarianteABooleano(valor, &b))
        return false;
    SetItemVisible(clave, b);
    notificar(propiedad);
    return true;
}

namespace {

// Key of the item that a per-item name addresses.
QString ClaveDeNombre(const QString &nombre)
{
    // Both "Consulta" and "consultar" address CONSULTAR; every other name is just upper-cased, for
    // example "UnidadNegocio" becomes "UNIDADNEGOCIO".
    if (nombre.compare(QLatin1String("Consulta"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CONSULTAR");
    return nombre.toUpper();
}

} // namespace

// ---- Saved properties ------------------------------------------------------------------------

void BarraBotones::UserControl_InitProperties()
{
    const bool utilNet = m_items.esUtilNet();
    // The utilNet bar reserves room for 18 items before its defaults are loaded.
    if (utilNet)
        AsegurarCapacidadBarra(18);
    m_itemHeight = utilNet ? 520 : 840;
    m_itemGap = utilNet ? 0 : 120;
    m_topOffset = 10;
    m_groupGap = 0;
    m_groupBreakAfterTag.clear();
    m_iconPx = 42;
    m_iconSize = PixelesATwips(42);
    m_showCaptions = true;
    m_horizontal = false;
    m_autoOrientacion = true;
    m_items.ItemActivo = -1;
    m_items.ItemHover = -1;
    // The context names are not cleared here, so the style comes from whatever context the bar
    // already holds.
    AplicarEstiloDeContexto();
    m_imageFolder.clear();
    m_debugMode = false;
    m_enabled = true;
    m_estiloVSCode = false;
    // The printer item starts checkable only on the utilNet bar. Neither item starts checked.
    m_items.ImpresoraCheckable = utilNet;
    m_items.ImpresoraChecked = false;
    m_items.CompartirCheckable = false;
    m_items.CompartirChecked = false;
    if (utilNet)
        LoadDefaultItems();
    else
        LoadDefaultItemsReportes();
}

bool BarraBotones::UserControl_ReadProperties(const BolsaPropiedades &bolsa)
{
    const bool utilNet = m_items.esUtilNet();
    // Once a conversion fails, ok stays false and later booleano and numero calls skip the bag and
    // return their defaults. Each checkpoint below then bails out through fallo.
    bool ok = true;
    auto booleano = [&](const QString &nombre, bool porDefecto) {
        bool b = porDefecto;
        if (ok && !VarianteABooleano(bolsa.ReadProperty(nombre, porDefecto), &b))
            ok = false;
        return b;
    };
    auto numero = [&](const QString &nombre, double porDefecto) {
        double n = porDefecto;
        if (ok && !VarianteANumero(bolsa.ReadProperty(nombre, porDefecto), &n))
            ok = false;
        return n;
    };
    // Text entries have no conversion check and cannot fail the read.
    auto texto = [&](const QString &nombre, const QString &porDefecto) {
        return bolsa.ReadProperty(nombre, porDefecto).toString();
    };
    // A value that does not convert stops the read there; the hold is released all the same.
    auto fallo = [&] {
        if (m_retenciones > 0)
            --m_retenciones;
        // Clearing the pending flag drops any relayout requested during the hold, since the read
        // did not finish.
        m_pendiente = false;
        return false;
    };

    // Layout is held while many fields change, so each assignment does not trigger a full
    // relayout.
    SuspenderOrganizacion();
    m_enabled = booleano(QStringLiteral("Enabled"), true);
    m_showCaptions = booleano(QStringLiteral("ShowCaptions"), true);
    m_showCaptions = booleano(QStringLiteral("MostrarTitulo"), m_showCaptions);
    // Three names store one flag, and each later read defaults to the earlier result, so the last
    // name present wins. For example, ShowCaptions true with ConTitulo false gives false.
    m_showCaptions = booleano(QStringLiteral("ConTitulo"), m_showCaptions);
    m_horizontal = booleano(QStringLiteral("Horizontal"), false);
    m_horizontal = booleano(QStringLiteral("ModoHorizontal"), m_horizontal);
    m_autoOrientacion = booleano(QStringLiteral("AutoOrientacion"), true);
    m_itemHeight = numero(QStringLiteral("ItemHeight"), utilNet ? 520 : 840);
    if (!ok)
        return fallo();

    if (!utilNet) {
        // The non-utilNet bar takes ItemGap as saved, defaulting to 30 here.
        m_itemGap = numero(QStringLiteral("ItemGap"), 30);
    } else {
        const double a = numero(QStringLiteral("ItemGap"), 30);
        // The value 32767 marks an absent entry. ButtonGap wins over SeparacionBotones, which wins
        // over ItemGap. With all three absent, ItemGap reads 30 and maps to 0; a saved ItemGap of
        // 60 gives 60.
        const double b = numero(QStringLiteral("ButtonGap"), 32767);
        double gap = 0;
        if (b != 32767) {
            gap = b;
        } else {
            const double c = numero(QStringLiteral("SeparacionBotones"), 32767);
            // An untouched "ItemGap" of the first designs meant no gap.
            gap = c != 32767 ? c : (a == 30 ? 0 : a);
        }
        // Same lower bound of -300 as FijarItemGap.
        m_itemGap = gap < -300 ? -300 : gap;
    }
    const double topBotones = numero(QStringLiteral("TopBotones"), 10);
    // TopOffset falls back to TopBotones, and that falls back to 10.
    m_topOffset = numero(QStringLiteral("TopOffset"), topBotones);
    m_groupGap = numero(QStringLiteral("GroupGap"), 0);
    const QString corte = texto(QStringLiteral("GroupBreakTag"), QString());
    // GroupBreakAfterTag wins over GroupBreakTag, and is normalized as in its setter.
    m_groupBreakAfterTag = texto(QStringLiteral("GroupBreakAfterTag"), corte).trimmed().toUpper();
    m_iconSize = numero(QStringLiteral("IconSize"), 480);
    // IconPx defaults to the saved IconSize converted to pixels, and TamanoIcono defaults to that.
    // Both are rounded to the nearest integer, so 41.6 becomes 42.
    m_iconPx = int(std::nearbyint(numero(QStringLiteral("IconPx"), TwipsAPixeles(m_iconSize))));
    m_iconPx = int(std::nearbyint(numero(QStringLiteral("TamanoIcono"), m_iconPx)));
    if (!ok)
        return fallo();

    // The non-utilNet bar and any non-positive size end at 42 pixels. IconSize is then rederived
    // from pixels, so the saved IconSize only served as a fallback.
    if (!utilNet || m_iconPx <= 0)
        m_iconPx = 42;
    m_iconSize = PixelesATwips(m_iconPx);

    // The style comes from the context the bar holds now, before the saved context is read.
    AplicarEstiloDeContexto();

    // The image folder is always derived here as img_menu under PathSistema from the bars'
    // settings file. A blank path falls back to the application path. No saved ImageFolder entry
    // is read.
    const QString sistema = LeerIni(ArchivoConfiguracionBarras, QStringLiteral("Tarvelia"), QStringLiteral("PathSistema"),
                                    utilNet ? vb::appPath() : QString());
    if (!sistema.trimmed().isEmpty())
        m_imageFolder = AgregarBarraFinal(sistema) + QStringLiteral("img_menu/");
    else
        m_imageFolder = AgregarBarraFinal(vb::appPath()) + QStringLiteral("img_menu/");

    m_contextUserName = texto(QStringLiteral("ContextUserName"), QString());
    m_contextDbName = texto(QStringLiteral("ContextDbName"), QString());
    m_debugMode = booleano(QStringLiteral("DebugMode"), false);
    m_estiloVSCode = booleano(QStringLiteral("EstiloVSCode"), false);
    // Only the utilNet bar reads a checkable printer item; the other bar forces it off.
    m_items.ImpresoraCheckable = utilNet ? booleano(QStringLiteral("ImpresoraCheckable"), true) : false;
    m_items.ImpresoraChecked = booleano(QStringLiteral("ImpresoraChecked"), false);
    m_items.CompartirCheckable = booleano(QStringLiteral("CompartirCheckable"), false);
    m_items.CompartirChecked = booleano(QStringLiteral("CompartirChecked"), false);
    if (!ok)
        return fallo();
    // The VS Code look is applied after the flags are read, because it overrides height, gap, icon
    // size and colours read above.
    if (m_estiloVSCode)
        AplicarEstiloVSCode(m_showCaptions, m_iconPx);

    // Items must exist first: each per-item default below is the item's current state, so an
    // absent entry leaves that item unchanged.
    AsegurarItems();
    for (const QString &nombre : ItemsBarra::NombresPorItem(gemelo())) {
        const QString clave = ClaveDeNombre(nombre);
        const bool habilitado = booleano(nombre + QStringLiteral("Enabled"), ItemEnabled(clave));
        if (!ok)
            return fallo();
        SetItemEnabled(clave, habilitado);
        const bool visible = booleano(nombre + QStringLiteral("Visible"), ItemVisible(clave));
        if (!ok)
            return fallo();
        SetItemVisible(clave, visible);
    }

    Reorganizar();
    ReanudarOrganizacion();
    // Icons are refreshed after layout resumes, once every cell has its final place and state.
    RefreshIcons();
    return true;
}

void BarraBotones::UserControl_WriteProperties(BolsaPropiedades &bolsa) const
{
    const bool utilNet = m_items.esUtilNet();
    // Every alias is written with the same value, so a host reading any of the names gets the
    // current setting.
    bolsa.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
    bolsa.WriteProperty(QStringLiteral("ShowCaptions"), m_showCaptions, true);
    bolsa.WriteProperty(QStringLiteral("MostrarTitulo"), m_showCaptions, true);
    bolsa.WriteProperty(QStringLiteral("ConTitulo"), m_showCaptions, true);
    bolsa.WriteProperty(QStringLiteral("Horizontal"), m_horizontal, false);
    bolsa.WriteProperty(QStringLiteral("ModoHorizontal"), m_horizontal, false);
    bolsa.WriteProperty(QStringLiteral("AutoOrientacion"), m_autoOrientacion, true);
    bolsa.WriteProperty(QStringLiteral("ItemHeight"), m_itemHeight, utilNet ? 520 : 840);
    bolsa.WriteProperty(QStringLiteral("ItemGap"), m_itemGap, utilNet ? 0 : 30);
    if (utilNet) {
        bolsa.WriteProperty(QStringLiteral("ButtonGap"), m_itemGap, 0);
        bolsa.WriteProperty(QStringLiteral("SeparacionBotones"), m_itemGap, 0);
    }
    bolsa.WriteProperty(QStringLiteral("TopOffset"), m_topOffset, 10);
    bolsa.WriteProperty(QStringLiteral("TopBotones"), m_topOffset, 10);
    bolsa.WriteProperty(QStringLiteral("GroupGap"), m_groupGap, 0);
    bolsa.WriteProperty(QStringLiteral("GroupBreakAfterTag"), m_groupBreakAfterTag, QString());
    bolsa.WriteProperty(QStringLiteral("GroupBreakTag"), m_groupBreakAfterTag, QString());
    bolsa.WriteProperty(QStringLiteral("IconSize"), m_iconSize, 480);
    bolsa.WriteProperty(QStringLiteral("IconPx"), m_iconPx, 32);
    bolsa.WriteProperty(QStringLiteral("TamanoIcono"), m_iconPx, 32);
    // Estilo and Theme are saved, but ReadProperties takes the style from the context instead of
    // these entries.
    bolsa.WriteProperty(QStringLiteral("Estilo"), m_estilo, 2);
    bolsa.WriteProperty(QStringLiteral("Theme"), m_estilo, 2);
    bolsa.WriteProperty(QStringLiteral("NormalBackColor"), m_normalBackColor, 0x343434);
    bolsa.WriteProperty(QStringLiteral("ActiveBackColor"), m_activeBackColor, 0x404040);
    bolsa.WriteProperty(QStringLiteral("ActiveBarColor"), m_activeBarColor, 0xFFFFFF);
    bolsa.WriteProperty(QStringLiteral("ImageFolder"), m_imageFolder, QString());
    bolsa.WriteProperty(QStringLiteral("ContextUserName"), m_contextUserName, QString());
    bolsa.WriteProperty(QStringLiteral("ContextDbName"), m_contextDbName, QString());
    bolsa.WriteProperty(QStringLiteral("DebugMode"), m_debugMode, false);
    bolsa.WriteProperty(QStringLiteral("EstiloVSCode"), m_estiloVSCode, false);
    bolsa.WriteProperty(QStringLiteral("ImpresoraCheckable"), m_items.ImpresoraCheckable, true);
    bolsa.WriteProperty(QStringLiteral("ImpresoraChecked"), m_items.ImpresoraChecked, false);
    bolsa.WriteProperty(QStringLiteral("CompartirCheckable"), m_items.CompartirCheckable, false);
    bolsa.WriteProperty(QStringLiteral("CompartirChecked"), m_items.CompartirChecked, false);
    for (const QString &nombre : ItemsBarra::NombresPorItem(gemelo())) {
        const QString clave = ClaveDeNombre(nombre);
        // Per-item entries carry no default argument, unlike the bar properties above.
        bolsa.WriteProperty(nombre + QStringLiteral("Enabled"), ItemEnabled(clave));
        bolsa.WriteProperty(nombre + QStringLiteral("Visible"), ItemVisible(clave));
    }
}
