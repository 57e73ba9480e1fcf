/*
 * Builds the FTP code's two progress windows and the helpers that scale byte counts onto their
 * bars. Each window is a single instance that Instancia creates on demand and Descargar deletes.
 * The QPointer globals become null whenever a window is deleted, by any means, so the next
 * Instancia builds a fresh one.
 */
#include "ftp/FrmMsg.h"

#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "platform/maker/ArchivoIni.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/SkinFramework.h"
#include "platform/vb/Conversion.h"
#include "startup/EstiloVentanas.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>


namespace {

QPointer<FrmMsg> gFrmMsg;
QPointer<FrmNotificacionRecepcioon> gFrmNotificacion;

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, const QRect &r)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(r);
    return l;
}

QProgressBar *barra(QWidget *padre, const QRect &r)
{
    auto *b = new QProgressBar(padre);
    b->setObjectName(QStringLiteral("pb"));
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    b->setGeometry(r);
    return b;
}

// At most this many steps: a bar that moved with every 255-byte block would redraw for each.
constexpr qint64 kPasosDeBarra = 10000;

// Divides by the rounded-up ratio to kPasosDeBarra: a total of 25,000 gives 3, so the bar runs 0
// to 8,333 and 25,000 bytes show as 8,333. Totals up to 10,000 use 1.
qint64 escala(qint64 total) { return total > kPasosDeBarra ? (total + kPasosDeBarra - 1) / kPasosDeBarra : 1; }

} // namespace

void BarraLimites(QProgressBar *pb, qint64 total)
{
    pb->setMinimum(0);
    // BarraValor must get the same total so both sides use the same divisor.
    pb->setMaximum(int(total / escala(total)));
}

void BarraValor(QProgressBar *pb, qint64 valor, qint64 total) { pb->setValue(int(valor / escala(total))); }

FrmMsg::FrmMsg()
{
    setObjectName(QStringLiteral("FrmMsg"));
    setWindowTitle(QStringLiteral("Aguarde por favor..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::rectTwips(0, 0, 6585, 1740).size());
    auto *piel = new ui::SkinFramework(this);
    piel->setObjectName(QStringLiteral("SkinFramework1"));
    lbllinea1 = etiqueta(this, "lbllinea1", QStringLiteral("..."), ui::rectTwips(0, 240, 6585, 375));
    Label1 = etiqueta(this, "Label1", QStringLiteral("..."), ui::rectTwips(0, 660, 6585, 495));
    Label1->setWordWrap(true);
    pb = barra(this, ui::rectTwips(120, 1260, 6345, 300));
    // Called last, once the skin object, labels and bar exist.
    Form_Load();
}

void FrmMsg::Form_Load() { AplicarEstilo(this, true); }

FrmMsg *FrmMsg::Instancia()
{
    if (!gFrmMsg)
        gFrmMsg = new FrmMsg;
    return gFrmMsg;
}

void FrmMsg::Descargar() { delete gFrmMsg.data(); }

FrmNotificacionRecepcioon::FrmNotificacionRecepcioon()
{
    setObjectName(QStringLiteral("FrmNotificacionRecepcioon"));
    setWindowTitle(QStringLiteral("Recepcionando..."));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::rectTwips(0, 0, 6285, 1830).size());
    auto *piel = new ui::SkinFramework(this);
    piel->setObjectName(QStringLiteral("SkinFramework1"));
    LblTitulo = etiqueta(this, "LblTitulo", QStringLiteral("Recepcionando información de Puntos de Venta"),
                         ui::rectTwips(0, 120, 6285, 315));
    LblInfo = etiqueta(this, "LblInfo", QStringLiteral("..."), ui::rectTwips(0, 480, 6285, 480));
    LblInfo->setWordWrap(true);
    LblProgreso = etiqueta(this, "LblProgreso", QStringLiteral("."), ui::rectTwips(0, 1005, 6285, 315));
    pb = barra(this, ui::rectTwips(120, 1380, 6045, 300));
    // Must follow the creation of SkinFramework1, which CargarSkin finds by object name; without
    // that child CargarSkin does nothing.
    CargarSkin(this);
}

FrmNotificacionRecepcioon *FrmNotificacionRecepcioon::Instancia()
{
    if (!gFrmNotificacion)
        gFrmNotificacion = new FrmNotificacionRecepcioon;
    return gFrmNotificacion;
}

void FrmNotificacionRecepcioon::Descargar() { delete gFrmNotificacion.data(); }

void FrmNotificacionRecepcioon::CargarSkin(QWidget *Formulario)
{
    // Returns without change when the form has no child named SkinFramework1.
    auto *piel = Formulario->findChild<ui::SkinFramework *>(QStringLiteral("SkinFramework1"));
    if (!piel)
        return;
    // The section joins the upper-cased system user, an underscore, the upper-cased main database
    // name and "Styles", so each user and database keep their own style.
    const QString seccion = maker::Sistema().NombreUsuario().toUpper() + u'_' + gDll.gDBName.toUpper() +
                            QStringLiteral("Styles");
    const QString valor =
        maker::ArchivoIni().LeerValor(QStringLiteral("tz418vk.ini"), seccion, QStringLiteral("Styles"),
                                      QStringLiteral("4"));
    // vb::Val turns the stored text into the style number that picks the skin file and its ini.
    const SkinDeEstilo skin = SkinSegunEstilo(qint16(vb::Val(valor)));
    piel->LoadSkin(skin.ruta, skin.ini);
    piel->ApplyWindow(Formulario);
    piel->setApplyOptions(piel->ApplyOptions() | 1);
}
