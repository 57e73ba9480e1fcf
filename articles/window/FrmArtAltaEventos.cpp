// Entry-box and price-list events of the article window.
#include "articles/window/FrmArtAlta.h"

#include "core/db/ModuloCompartido.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/Operador.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

void FrmArtAlta::txtfields_GotFocus(int Index)
{
    QLineEdit *caja = m_txtfields.value(Index);
    if (!caja)
        return;
    IndiceCampoActual = qint16(Index);
    ui::coloresCaja(caja, ui::colorVb(ColorFondoFoco), Qt::black);
    caja->selectAll();
    // Leaving the box validates it even when nothing was typed.
    caja->setModified(true);
    if (ChkControlPrecios()->isChecked() && Index != 8)
        m_txtfields.value(8)->setFocus(Qt::OtherFocusReason);
}

void FrmArtAlta::txtfields_LostFocus(int Index)
{
    if (QLineEdit *caja = m_txtfields.value(Index))
        ui::coloresCaja(caja, Qt::white, Qt::black);
}

void FrmArtAlta::txtfields_KeyDown(int Index, int &KeyCode, int)
{
    if (!maker::Formularios().EsTeclaFinDeCampo(KeyCode))
        return;
    QLineEdit *caja = m_txtfields.value(Index);
    validarCaja(Index);
    caja->setModified(false);
    if (ErrorGrabacion)
        return;
    if (Index == 1 && ChkOrdenDP()->isChecked()) {
        m_txtfields.value(2)->setFocus(Qt::TabFocusReason);
        return;
    }
    // A rule that sent the focus on itself (the barcode to the price, an unknown code to its
    // description) has chosen the next box already.
    QWidget *foco = QApplication::focusWidget();
    if (foco && foco != caja && foco->window() == this)
        return;
    maker::Formularios().TeclaAbajo(KeyCode, caja);
}

void FrmArtAlta::txtfields_KeyPress(int Index, qint16 &KeyAscii)
{
    maker::Formularios().FiltroTeclas(m_txtfields.value(Index), KeyAscii);
}

void FrmArtAlta::txtfields_KeyUp(int, int, int)
{
}

void FrmArtAlta::txtfields_Validate(int Index, bool &)
{
    QLineEdit *caja = m_txtfields.value(Index);
    if (!caja || !caja->isModified() || Index == 1)
        return;
    // The barcode's rule fetches and may reset the whole window: it runs again only for a text
    // other than the one it last ran on.
    if (Index == 8 && caja->text() == CodigoValidado)
        return;
    validarCaja(Index);
}

void FrmArtAlta::validarCaja(int Index)
{
    QLineEdit *caja = m_txtfields.value(Index);
    if (!caja || m_validando)
        return;
    m_validando = true;
    CampoValida(caja);
    m_validando = false;
}

void FrmArtAlta::ListView1_BeforeLabelEdit(bool &Cancel)
{
    Cancel = true;
}

void FrmArtAlta::ListView1_Click()
{
}

void FrmArtAlta::ListView1_DblClick()
{
    const QList<QTreeWidgetItem *> elegidos = ListView1()->selectedItems();
    if (elegidos.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo"), ui::vbCritical,
                   QStringLiteral("Aviso al operador"));
        return;
    }
    const QString direccion = elegidos.first()->text(5).trimmed();
    // The link comes from the service's reply: only a web page is opened, never a file or a program.
    if (!direccion.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !direccion.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        ui::MsgBox(QStringLiteral("La oferta no tiene una dirección web válida: ") + direccion, ui::vbCritical,
                   QStringLiteral("Aviso al operador"));
        return;
    }
    maker::Sistema().EjecutarShell(this, QStringLiteral("open"), direccion, QString(), QString(), 0);
}
