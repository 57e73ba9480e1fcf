#pragma once

#include "articles/data/ProductInfo.h"
#include "articles/data/VentanaArticulo.h"
#include "platform/vb/Importe.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class CajaImagen;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class UtilNet;
namespace ado {
class Recordset;
}
namespace maker {
class DialogoComun;
}
namespace Ui {
class FrmArtAlta;
}

// "Articulos": the counter's window for registering an article from its barcode. A program of
// the suite creates it, sets DesdeConsulta and CodArtNuevo, calls PonerCodigo, may set pIdLista,
// shows it modally and then reads pAceptar, CodArtNuevo and the looked-up p-texts. The window
// fetches what it can (an existing article, the master base, the product-information service
// with its reference prices and picture), the operator completes and prices the article and F2
// saves it through the article data side.
//
// The product-information client's members (URL_SERVICE, API_KEY, Description, ImageLinkToDownload,
// ImageName, DescriptionBrand, DescriptionUnitOfMeasurement, ErrMessage, the price rows and
// GetProductInfo / DownloadProductImage / DownloadCommerceFavIcon) are the window's own.
class FrmArtAlta : public QWidget, public VentanaArticulo, public ClienteProductInfo {
    Q_OBJECT
public:
    explicit FrmArtAlta(QWidget *parent = nullptr);
    ~FrmArtAlta() override;

    // --- The caller's values --------------------------------------------------------------
    // CodArtNuevo (in: the barcode to register; out: the last looked-up barcode) and pIdLista
    // are the data side's.
    bool pAceptar = false;   // save (true) or cancel (false) pressed last
    bool DesdeConsulta = false; // opened from a lookup: no banner, stays open after a save
    bool AutoSearch = false;    // carried for callers
    QString EANToSearh;
    bool pOnlySearch = false;
    bool pAccept = false;
    QString pEAN;
    QString pDescription; // what the last product-information lookup found
    QString pDescriptionBrand;
    QString pDescriptionUnitOfMeasurement;
    QString pImageLinkToDownload;
    QString pImageName;

    // --- Public methods ---------------------------------------------------------------------
    // Loads the window when it is not loaded yet (the first touch of a control does).
    void Cargar();
    bool Cargada() const { return m_cargada; }

    void AsignarDatos();
    void AsignarFoto(const QString &Imagen);
    void Inicializa();
    void PonerCodigo();
    // The article data side's save of the window's article (insert, or update of an existing one).
    QVariant AltaArticulos();
    void ActualizarDatos();
    QString ObtenerDescMaestra2025(const QString &Codigo, bool &pError, QString &Mensaje, bool llenarlist);
    void PaintListviewItem(QTreeWidgetItem *listviewItem, qint32 Color, bool bold);
    bool TryGetFavIconCommerce(const QString &commerce, const QString &iconFile);
    QString ObtenerDescMaestra(const QString &Codigo, bool &pError, QString &Mensaje);
    void CmdAlta_Click();
    void cmdCancelar_Click();
    void CmdMaestro_Click();
    void cargarbotones();
    void CampoValida(QLineEdit *Texto);
    QVariant EnfocaProveedor();
    void VerRelacion();
    void DescargarImagen();
    void Escalar_Imagen(const QImage &Img1, CajaImagen *Destino);
    void PerformSearch(const QString &ean);

    // Price from cost and margin, or margin from price and cost; Valor is not used.
    void CalcularPrecio(QString Campo, const QString &Valor, bool Recalcular);

    // --- Events -----------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_Unload();
    void UtilNet1_click(const QString &BTag);
    void CmdConsultar_Click();
    void Command1_Click();
    void txtfields_GotFocus(int Index);
    void txtfields_LostFocus(int Index);
    void txtfields_KeyDown(int Index, int &KeyCode, int Shift);
    void txtfields_KeyPress(int Index, qint16 &KeyAscii);
    void txtfields_KeyUp(int Index, int KeyCode, int Shift);
    void txtfields_Validate(int Index, bool &Cancel);
    void ListView1_BeforeLabelEdit(bool &Cancel);
    void ListView1_Click();
    void ListView1_DblClick();
    void cmdPegar_Click();
    void CmdBuscar1_Click();
    void CmdQuitar1_Click();
    void CmdGoogle_Click();

    // --- VentanaArticulo --------------------------------------------------------------------
    QString TextoCampo(const QString &dataField) const override;
    QString TextoDescripcion(const QString &dataField) const override;
    void PonerTextoCampo(const QString &dataField, const QString &texto) override;
    QString TextoEtiquetaDescripcion(const QString &dataField) const override;
    int ValorCheck(const QString &dataField) const override;
    bool TieneImagen() const override;
    void MostrarProceso(const QString &texto) override;

    // --- Controls ---------------------------------------------------------------------------
    const QList<QLineEdit *> &txtfields() const { return m_txtfields; }
    const QList<QLineEdit *> &TxtDesc() const { return m_txtDesc; }
    const QList<QLabel *> &lblDesc() const { return m_lblDesc; }
    const QList<QCheckBox *> &ChkFields() const { return m_chkFields; }
    // The element of txtfields / TxtDesc / lblDesc / ChkFields with that DataField (any case).
    QLineEdit *Campo(const QString &dataField) const;
    QLineEdit *Descripcion(const QString &dataField) const;
    QLabel *EtiquetaDescripcion(const QString &dataField) const;
    QCheckBox *Casilla(const QString &dataField) const;
    QCheckBox *ChkBaseMaestra() const;
    QCheckBox *ChkBuscarImagen() const;
    QCheckBox *ChkOrdenDP() const;
    QCheckBox *ChkControlPrecios() const;
    QCheckBox *ChkLimpiar() const;
    QLabel *Label1() const;
    QLabel *Label9() const;
    QLabel *LblLista() const;
    QLabel *LblProceso() const;
    QLabel *lblPreciosIva() const;
    QLabel *lblMensaje() const;
    QLabel *lbRubro(int Index) const;
    QLabel *imglogo() const;
    CajaImagen *PicLogo() const;
    QTreeWidget *ListView1() const;
    UtilNet *UtilNet1() const;
    QFrame *FramAlta() const;

    // The picture held by the hidden image control imglogo (null: none).
    QImage imglogoPicture;

    // --- Working state, shared by the window's routines ---------------------------------------
    // ArticuloNuevo, ArticuloExistente, ErrorGrabacion, RutaImagenes and LargoCodigoEAN are the
    // data side's (VentanaArticulo).
    qint16 IndiceCampoActual = -1;
    bool Grabando = false;
    vb::Importe UltimoPrecio, UltimoCosto, UltimaUtilidad;
    vb::Importe TasaIvaDefecto;
    bool ConIvaClase2 = false;
    bool ConIvaMaestro = false;
    bool EsRetail = false;
    QString ClasePrecio;
    std::unique_ptr<ado::Recordset> RsArticulo;
    std::unique_ptr<ado::Recordset> RsAtributo;
    // The barcode box's text when its rule last ran: leaving the box validates it again only
    // when its text differs.
    QString CodigoValidado;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ConsultarCampo();
    // The article found in RsArticulo shown, its codes' descriptions in their boxes, the window
    // in the existing-article mode.
    void mostrarArticuloHallado();
    // CampoValida on one box of txtfields, never from inside another validation.
    void validarCaja(int Index);
    // Each entry box whose DataField names a column of the row takes its value.
    void llenarCampos(const ado::Recordset &rs);
    // The fill of the reference-price list from the price rows of the last reply.
    void LlenarPreciosReferencia();
    void AddGetPriceListItem(QTreeWidget *list, const ProductPriceItem &item);
    QString CarpetaTemporal() const;
    void opcionCambiada(QCheckBox *caja);
    void pintarProceso(const QString &texto, qint32 colorVB);
    // The progress caption; a reason written after blank lines makes the label grow down into
    // the free band above the price list, so that it is read whole.
    void ponerProceso(const QString &texto);
    bool esLaCompra() const;

    std::unique_ptr<Ui::FrmArtAlta> m_ui;
    QRect m_rectProceso;
    QFont m_fuenteProceso;
    bool m_procesoReducido = false;
    std::unique_ptr<maker::DialogoComun> DlgImagen;
    QList<QLineEdit *> m_txtfields;
    QList<QLineEdit *> m_txtDesc;
    QList<QLabel *> m_lblDesc;
    QList<QCheckBox *> m_chkFields;
    bool m_cargada = false;
    bool m_descargada = false;
    bool m_opcionesDesdeCodigo = false;
    bool m_validando = false;
};
