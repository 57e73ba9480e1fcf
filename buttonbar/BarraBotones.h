#pragma once

#include "buttonbar/BolsaPropiedades.h"
#include "buttonbar/ItemsBarra.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QFileInfo>
#include <QImage>
#include <QRectF>
#include <QVariant>
#include <QWidget>

#include <optional>

// Per-item shortcut properties: NameEnabled / NameVisible read and set the flags of the item
// with one fixed key; an assignment that does not convert to Boolean returns false.
#define BARRA_PROPIEDAD_ITEM(Nombre, CLAVE)                                                              \
    QVariant Nombre##Enabled() { return ObtenerEnabled(QStringLiteral(CLAVE)); }                        \
    bool set##Nombre##Enabled(const QVariant &v)                                                        \
    {                                                                                                   \
        return AsignarEnabled(QStringLiteral(CLAVE), v, QStringLiteral(#Nombre "Enabled"));             \
    }                                                                                                   \
    QVariant Nombre##Visible() { return ObtenerVisible(QStringLiteral(CLAVE)); }                        \
    bool set##Nombre##Visible(const QVariant &v)                                                        \
    {                                                                                                   \
        return AsignarVisible(QStringLiteral(CLAVE), v, QStringLiteral(#Nombre "Visible"));             \
    }

// The shared core of the two button bars: items in cells with icon, caption, badge and marks,
// arranged in a row or a column, painted in one of five colour styles. Mouse clicks and the
// function keys handed to KeyAnalisis reach the host as click (and CheckClick) signals.
// Geometry is kept in twips on the control's surface and converted with the screen's resolution.
class BarraBotones : public QWidget
{
    Q_OBJECT
    // Reached by name by the window styling, which does not link the bars.
    Q_PROPERTY(int Theme READ Theme WRITE setTheme)

public:
    ~BarraBotones() override;

    // The suite's faces are Windows fonts; where they are missing, faces of the same metrics keep
    // the captions as wide as they were designed. Done once, by the first bar built.
    static void SustituirFuentesWindows();

    Gemelo gemelo() const { return m_items.gemelo(); }

    // Colour styles.
    Q_INVOKABLE void ApplyColorStyle(int nStyle);
    void AplicarEstiloVSCode(bool MostrarTitulos = true, int TamIconoPx = 32);

    // Items.
    void LoadDefaultItems();
    void LoadDefaultItemsReportes();
    void ClearItems();
    // Adds an item, or replaces the one with the same key in place; false for a blank key or a full bar.
    bool AddItem(const QString &BTag, const QString &BCaption, const QString &BToolTip = QString());
    bool SetItemIcon(const QString &BTag, const QString &zFile);
    void SetItemBadge(const QString &BTag, qint32 nCount);
    void SetItemVisible(const QString &BTag, bool bVisible);
    bool ItemVisible(const QString &BTag) const;
    void SetItemEnabled(const QString &BTag, bool bEnabled);
    bool ItemEnabled(const QString &BTag) const;
    void SetActive(const QString &BTag);
    // Function keys (VB key codes: 27 Esc, 113 F2 ... 121 F10) to click; the code is not changed.
    void KeyAnalisis(int KeyCode);
    void LoadVSCodeSample();
    void LoadIconsFromFolder(const QString &zFolder);
    void RefreshIcons();
    void ActualizarBotones();

    BARRA_PROPIEDAD_ITEM(Nuevo, "NUEVO")
    BARRA_PROPIEDAD_ITEM(Borrar, "BORRAR")
    BARRA_PROPIEDAD_ITEM(Reporte, "REPORTE")
    BARRA_PROPIEDAD_ITEM(Consulta, "CONSULTAR")
    BARRA_PROPIEDAD_ITEM(consultar, "CONSULTAR")
    BARRA_PROPIEDAD_ITEM(Planilla, "PLANILLA")
    BARRA_PROPIEDAD_ITEM(Cancelar, "CANCELAR")
    BARRA_PROPIEDAD_ITEM(Grabar, "GRABAR")
    BARRA_PROPIEDAD_ITEM(Cerrar, "CERRAR")
    BARRA_PROPIEDAD_ITEM(Cliente, "CLIENTE")
    BARRA_PROPIEDAD_ITEM(Pedido, "PEDIDO")
    BARRA_PROPIEDAD_ITEM(Remito, "REMITO")
    BARRA_PROPIEDAD_ITEM(Cajero, "CAJERO")
    BARRA_PROPIEDAD_ITEM(Caja, "CAJA")
    BARRA_PROPIEDAD_ITEM(UnidadNegocio, "UNIDADNEGOCIO")
    BARRA_PROPIEDAD_ITEM(Importar, "IMPORTAR")
    BARRA_PROPIEDAD_ITEM(ProcesarIA, "PROCESARIA")
    BARRA_PROPIEDAD_ITEM(Pantalla, "PANTALLA")
    BARRA_PROPIEDAD_ITEM(Impresora, "IMPRESORA")
    BARRA_PROPIEDAD_ITEM(Compartir, "COMPARTIR")
    BARRA_PROPIEDAD_ITEM(Ajustes, "AJUSTES")
    BARRA_PROPIEDAD_ITEM(Cambiar, "CAMBIAR")
    BARRA_PROPIEDAD_ITEM(Change, "CHANGE")
    BARRA_PROPIEDAD_ITEM(Caus, "CAUS")

    // Checkable report items, layout and style properties.
    bool ImpresoraCheckable() const { return m_items.ImpresoraCheckable; }
    void setImpresoraCheckable(bool v);
    bool ImpresoraChecked() const { return m_items.ImpresoraChecked; }
    void setImpresoraChecked(bool v);
    bool CompartirCheckable() const { return m_items.CompartirCheckable; }
    void setCompartirCheckable(bool v);
    bool CompartirChecked() const { return m_items.CompartirChecked; }
    void setCompartirChecked(bool v);
    double GroupGap() const { return m_groupGap; }
    void setGroupGap(double v);
    QString GroupBreakAfterTag() const { return m_groupBreakAfterTag; }
    void setGroupBreakAfterTag(const QString &v);
    QString GroupBreakTag() const { return m_groupBreakAfterTag; }
    void setGroupBreakTag(const QString &v);
    bool ShowCaptions() const { return m_showCaptions; }
    void setShowCaptions(bool v);
    bool MostrarTitulo() const { return m_showCaptions; }
    void setMostrarTitulo(bool v);
    QVariant ConTitulo() const { return QVariant(m_showCaptions); }
    bool setConTitulo(const QVariant &v);
    bool Horizontal() const { return m_horizontal; }
    void setHorizontal(bool v);
    bool ModoHorizontal() const { return m_horizontal; }
    void setModoHorizontal(bool v);
    bool AutoOrientacion() const { return m_autoOrientacion; }
    void setAutoOrientacion(bool v);
    // The bar's own enabled flag (not the widget's): a disabled bar paints every item disabled
    // and ignores the pointer, while its function keys still work.
    QVariant Enabled() const { return QVariant(m_enabled); }
    bool setEnabled(const QVariant &v);
    double ItemHeight() const { return m_itemHeight; }
    void setItemHeight(double v);
    double ItemGap() const { return m_itemGap; }
    void setItemGap(double v);
    double TopOffset() const { return m_topOffset; }
    void setTopOffset(double v);
    double TopBotones() const { return m_topOffset; }
    void setTopBotones(double v);
    double IconSize() const { return m_iconSize; }
    void setIconSize(double v);
    int IconPx() const { return m_iconPx; }
    void setIconPx(int v);
    int TamanoIcono() const { return m_iconPx; }
    void setTamanoIcono(int v);
    QString ImageFolder() const { return m_imageFolder; }
    void setImageFolder(const QString &v);
    bool DebugMode() const { return m_debugMode; }
    void setDebugMode(bool v);
    QString ContextUserName() const { return m_contextUserName; }
    void setContextUserName(const QString &v);
    QString ContextDbName() const { return m_contextDbName; }
    void setContextDbName(const QString &v);
    bool EstiloVSCode() const { return m_estiloVSCode; }
    void setEstiloVSCode(bool v);
    int Estilo() const { return m_estilo; }
    void setEstilo(int v);
    int Theme() const { return m_estilo; }
    void setTheme(int v);
    ColorBarra NormalBackColor() const { return m_normalBackColor; }
    void setNormalBackColor(ColorBarra v);
    ColorBarra ActiveBackColor() const { return m_activeBackColor; }
    void setActiveBackColor(ColorBarra v);
    ColorBarra ActiveBarColor() const { return m_activeBarColor; }
    void setActiveBarColor(ColorBarra v);

    // Lifecycle: a bar placed new takes its defaults; a bar of a saved host reads its bag.
    void UserControl_InitProperties();
    // False (and the remaining entries not applied) when a saved value does not convert.
    bool UserControl_ReadProperties(const BolsaPropiedades &bolsa);
    void UserControl_WriteProperties(BolsaPropiedades &bolsa) const;

    // State of the items, read only.
    int CantidadItems() const { return m_items.CantidadItems; }
    int LimiteItems() const { return m_items.LimiteItems; }
    int ItemActivo() const { return m_items.ItemActivo; }
    int ItemHover() const { return m_items.ItemHover; }
    std::optional<ItemBarra> Item(const QString &BTag) const;
    // Keys of the items in use, in slot order.
    QStringList Claves() const;
    // Cell of an item in widget pixels; empty when no shown item has the key.
    QRect RectanguloItem(const QString &BTag) const;

    double PixelesATwips(int px) const;
    int TwipsAPixeles(double tw) const;
    // Caption shortened with "..." to fit maxWidth twips in the caption font of the slot.
    QString AjustarTitulo(int index, const QString &caption, double maxWidth);

    QSize sizeHint() const override;

signals:
    void click(const QString &BTag);
    void CheckClick(const QString &BTag, bool Checked);
    void PropertyChanged(const QString &PropertyName);

protected:
    // Without a bag the bar is placed new (defaults and default items); with one it is restored.
    BarraBotones(Gemelo gemelo, QWidget *parent, const BolsaPropiedades *guardadas);

    bool AgregarItem(const QString &BTag, const QString &BCaption, const QString &BToolTip, bool bCheckable);
    void SetItemAttentionBase(const QString &BTag, bool bAttention, ColorBarra nColor);
    bool ItemAttentionBase(const QString &BTag) const;
    void SetItemCheckableBase(const QString &BTag, bool bCheckable);
    bool ItemCheckableBase(const QString &BTag) const;
    void SetItemCheckedBase(const QString &BTag, bool bChecked);
    bool ItemCheckedBase(const QString &BTag) const;
    void FijarItemGap(double v, const QString &nombre);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // What the constituent controls of one cell show: the cell, its icon box, caption and badge.
    struct Celda
    {
        QRectF celda{0, 0, 840, 720};
        QRectF titulo;
        QRectF insignia;
        QRectF icono;
        bool celdaVisible = false;
        bool tituloVisible = false;
        bool insigniaVisible = false;
        bool iconoVisible = false;
        ColorBarra color = rgbBarra(52, 52, 52);
        QImage lienzoCelda;   // persistent surfaces: marks and icons drawn on them stay
        QImage lienzoIcono;
        QFont fuenteCelda;    // measuring font of the cell
        QFont fuenteTitulo;
        bool tituloCentrado = true;
        QString textoTitulo;
        ColorBarra colorTitulo = rgbBarra(218, 218, 218);
        QString textoInsignia;
        QFont fuenteInsignia;
        bool insigniaOpaca = true;
        ColorBarra fondoInsignia = rgbBarra(0, 120, 215);
        ColorBarra colorInsignia = rgbBarra(255, 255, 255);
        QString ayuda;
    };

    int ultimaCelda() const { return int(m_celdas.size()) - 1; }
    void UserControl_Initialize();
    void CargarControles(int superior);
    void AplicarFuente();
    bool AsegurarCapacidadBarra(int n);
    void SuspenderOrganizacion();
    void ReanudarOrganizacion();
    void Reorganizar();
    void UbicarItem(int index);
    void PintarItem(int index);
    void DibujarMarcaCheck(int index, ColorBarra c);
    void DibujarPuntoAviso(int index, ColorBarra c);
    bool TieneIcono(int index) const;
    void RefrescarItem(int slot);
    void HoverItem(int slot);
    void ClickItem(int slot);
    void AgregarItemInterno(const FilaItemDefecto &fila);
    void CalcularIconos(int slot, const QString &carpeta);
    QString CarpetaImagenes() const;
    void CargarIconoItem(int slot);
    void RestaurarIconoBase(int slot);
    void DibujarIconoItem(int slot);
    QString IconoSegunEstado(int slot) const;
    bool DibujarPng(int slot, const QString &ruta, double ancho, double alto);
    QImage imagenDe(const QFileInfo &archivo);
    void AsegurarItems();
    QVariant ObtenerEnabled(const QString &clave);
    QVariant ObtenerVisible(const QString &clave);
    bool AsignarEnabled(const QString &clave, const QVariant &valor, const QString &propiedad);
    bool AsignarVisible(const QString &clave, const QVariant &valor, const QString &propiedad);
    void AplicarEstiloDeContexto();
    void notificar(const QString &nombre) { emit PropertyChanged(nombre); }

    double twipsPorPixel() const;
    // Twips to whole pixels: positions and sizes each rounded, as controls snap to the pixel grid.
    QRect aPixeles(const QRectF &twips) const;
    int SlotEn(const QPointF &punto) const;
    void fijarColorCelda(Celda &celda, ColorBarra c);
    static void ajustarLienzo(QImage &lienzo, QSize tamano, ColorBarra c);

    ItemsBarra m_items;
    QVector<Celda> m_celdas;
    // Each icon file decoded once: the bar redraws its icons on every style and state change. A
    // file rewritten since is decoded again.
    struct ImagenLeida
    {
        QDateTime cambio;
        qint64 tamano = 0;
        QImage imagen;
    };
    QHash<QString, ImagenLeida> m_imagenes;
    int m_retenciones = 0;
    bool m_pendiente = false;
    double m_tamanoBaseTitulo = 0;
    bool m_alineacionBaseLeida = false;
    bool m_baseCentrada = true;
    int m_slotPresionado = -1;
    ColorBarra m_colorControl = rgbBarra(52, 52, 52);
    QRectF m_separador;
    ColorBarra m_colorSeparador = 0;

    bool m_enabled = false;
    bool m_showCaptions = false;
    bool m_horizontal = false;
    bool m_autoOrientacion = false;
    double m_itemHeight = 0;
    double m_itemGap = 0;
    double m_topOffset = 0;
    double m_groupGap = 0;
    QString m_groupBreakAfterTag;
    double m_iconSize = 0;
    int m_iconPx = 0;
    QString m_imageFolder;
    bool m_debugMode = false;
    QString m_contextUserName;
    QString m_contextDbName;
    bool m_estiloVSCode = false;
    int m_estilo = 0;
    ColorBarra m_normalBackColor = 0;
    ColorBarra m_activeBackColor = 0;
    ColorBarra m_activeBarColor = 0;
};

#undef BARRA_PROPIEDAD_ITEM
