/*
 * A tool dialog that asks for a currency and an exchange rate, computes quantity times rate into
 * the importe box, then hides, leaving Moneda, Cotizacion and Cancelar for the caller. The layout
 * is given in twips. A numeric keypad writes into whichever of the three boxes last took the
 * focus, as the event filter records it. Keypad changes and leaving a box both recompute the
 * product. Form_Load runs on the first show only, and only the two buttons end the dialog.
 */
#include "cheques/FrmCotiz.h"

#include "cheques/CamposEntrada.h"
#include "platform/maker/Formularios.h"
#include "cheques/UCTecladoNum.h"
#include "core/config/FormatoImportes.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kAviso = QString::fromUtf16(cheques::kTituloAviso);

} // namespace

FrmCotiz::FrmCotiz(QWidget *parent) : QDialog(parent)
{
    // A tool window closed only through its two buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ingrese Moneda y Cotización"));
    // Twips divided by 15: 459 by 227 pixels.
    setFixedSize(6885 / 15, 3405 / 15);

    m_frame1 = new QFrame(this);
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_frame1->setGeometry(ui::rectTwips(0, 0, 3015, 1575));

    const char *etiquetas[] = {"Moneda:", "Cotización:", "Cantidad", "Importe"};
    const int tops[] = {240, 720, 960, 1200};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(QString::fromUtf8(etiquetas[i]), m_frame1);
        // The four labels become Label1_0 to Label1_3, placed at the tops listed above.
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setGeometry(ui::rectTwips(120, tops[i], 735, 255));
    }
    m_cmbMoneda = new QComboBox(m_frame1);
    m_cmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
    m_cmbMoneda->setGeometry(ui::rectTwips(960, 240, 1935, 315));
    auto caja = [this](const char *nombre, int top) {
        auto *t = new QLineEdit(m_frame1);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setGeometry(ui::rectTwips(960, top, 1695, 285));
        t->installEventFilter(this);
        return t;
    };
    m_txtCotiz = caja("TxtCotiz", 720);
    m_txtCantidad = caja("TxtCantidad", 960);
    m_txtImporte = caja("TxtImporte", 1200);
    // The importe box has its own back colour; cajaConFoco and the focus-out branch never repaint
    // it.
    QPalette p = m_txtImporte->palette();
    p.setColor(QPalette::Base, ui::colorVb(0x00FFFFC0));
    m_txtImporte->setPalette(p);
    m_cmbMoneda->installEventFilter(this);

    m_cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    m_cmdOK->setObjectName(QStringLiteral("CmdOK"));
    m_cmdOK->setGeometry(ui::rectTwips(120, 1680, 1215, 615));
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_cmdCancelar->setGeometry(ui::rectTwips(1680, 1680, 1215, 615));
    // Neither button is the default or the cancel button: Enter and Esc stay with the boxes.
    m_cmdOK->setAutoDefault(false);
    m_cmdCancelar->setAutoDefault(false);

    m_teclado = new UCTecladoNum(this);
    m_teclado->setObjectName(QStringLiteral("UCTecladoNum1"));
    // 3120 and -120 twips give 208 and -8 pixels.
    m_teclado->move(3120 / 15, -120 / 15);

    // The chain runs Cantidad, OK, Cotiz, Moneda, Importe, Cancelar, then the keypad's clear
    // button. So finishing Cantidad with Enter lands on Aceptar.
    setTabOrder(m_txtCantidad, m_cmdOK);
    setTabOrder(m_cmdOK, m_txtCotiz);
    setTabOrder(m_txtCotiz, m_cmbMoneda);
    setTabOrder(m_cmbMoneda, m_txtImporte);
    setTabOrder(m_txtImporte, m_cmdCancelar);
    setTabOrder(m_cmdCancelar, m_teclado->CmdBorrar());

    connect(m_cmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    // Any change of the two entry boxes, typed or written by the keypad, is where the keypad
    // goes on from.
    connect(m_txtCotiz, &QLineEdit::textChanged, m_teclado, &UCTecladoNum::setImporte);
    connect(m_txtCantidad, &QLineEdit::textChanged, m_teclado, &UCTecladoNum::setImporte);
    connect(m_teclado, &UCTecladoNum::ImporteCambiado, this, &FrmCotiz::UCTecladoNum1_ImporteCambiado);
    connect(m_teclado, &UCTecladoNum::ImporteAceptado, this, &FrmCotiz::UCTecladoNum1_ImporteAceptado);
}

void FrmCotiz::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The flag keeps a second show after hide() from reloading the currencies.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
}

void FrmCotiz::Form_Load()
{
    CargarMonedas();
    // Only cmdCancelar_Click sets it true.
    Cancelar = false;
    m_txtCantidad->setFocus(Qt::OtherFocusReason);
}

void FrmCotiz::CargarMonedas()
{
    // A failed read is not reported: the list keeps what was read.
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO"), rs, &gDll.gCnn(),
                        0, 1, -1, true);
    m_cmbMoneda->clear();
    // A recordset that did not open (state 0, closed) leaves the list empty.
    if (rs.State() == 0)
        return;
    const maker::Funciones f;
    for (; !rs.Eof(); rs.MoveNext())
        m_cmbMoneda->addItem(f.ValorSinNulo(rs.Fields()[QStringLiteral("Descripcion")].Value()).toString().trimmed());
    gDll.CierraRecordset(rs);
    // The first currency in CODIGO order is preselected.
    if (m_cmbMoneda->count() > 0)
        m_cmbMoneda->setCurrentIndex(0);
}

void FrmCotiz::ObtieneTxtImporte()
{
    const maker::Funciones f;
    const vb::Importe cotizacion = f.TextoAImporte(m_txtCotiz->text());
    const vb::Importe cantidad = f.TextoAImporte(m_txtCantidad->text());
    vb::Importe producto;
    // On overflow the box is emptied instead of showing a wrong product.
    if (!cantidad.multiplicar(cotizacion, &producto)) {
        m_txtImporte->clear();
        // Once until the product fits again, not at every further digit typed.
        if (!m_desbordeAvisado) {
            m_desbordeAvisado = true;
            ui::MsgBox(QStringLiteral("El importe de la cantidad por la cotización es demasiado grande para calcularlo."),
                       ui::vbCritical, kAviso);
        }
        return;
    }
    // Reset so that the next overflow warns again.
    m_desbordeAvisado = false;
    m_txtImporte->setText(FmtMoneda(vb::CStr(producto.toVariant()), kDecimalesConfigurados, false));
}

void FrmCotiz::CmdOK_Click()
{
    // Recomputed first, so the box shows the final product even when the checks below refuse.
    ObtieneTxtImporte();
    const QString cotizacion = m_txtCotiz->text().trimmed();
    if (!vb::IsNumeric(cotizacion)) {
        ui::MsgBox(QStringLiteral("El campo cotización debe ser numérico"), ui::vbCritical, kAviso);
        return;
    }
    const vb::Importe valor = maker::Funciones().TextoAImporte(m_txtCotiz->text());
    // A text like "0" passes the numeric check but is refused here.
    if (valor == vb::Importe()) {
        ui::MsgBox(QStringLiteral("La cotización no puede ser un Cero (0)"), ui::vbCritical, kAviso);
        return;
    }
    // The currency is reported by its position: the first entry gives "1", and no selection (index
    // -1) gives "0".
    Moneda = QString::number(m_cmbMoneda->currentIndex() + 1);
    Cotizacion = valor;
    // The dialog is hidden, not closed, so the caller can still read the fields.
    hide();
}

void FrmCotiz::cmdCancelar_Click()
{
    Cancelar = true;
    hide();
}

void FrmCotiz::cajaConFoco(QLineEdit *caja, Caja cual)
{
    m_cajaTeclado = cual;
    if (cual != kImporte)
        cheques::coloresConFoco(caja);
    // The keypad carries on from the text already in the box.
    m_teclado->setImporte(caja->text());
}

void FrmCotiz::UCTecladoNum1_ImporteCambiado(const QString &Valor)
{
    // Before any box has had the focus, nothing is written, but the product is still recomputed.
    switch (m_cajaTeclado) {
    case kCotiz: m_txtCotiz->setText(Valor); break;
    case kCantidad: m_txtCantidad->setText(Valor); break;
    case kImporte: m_txtImporte->setText(Valor); break;
    default: break;
    }
    ObtieneTxtImporte();
}

void FrmCotiz::UCTecladoNum1_ImporteAceptado()
{
    // The amount is complete: on to the control after the box the keypad wrote into.
    QWidget *caja = m_cajaTeclado == kCotiz ? m_txtCotiz
        : m_cajaTeclado == kCantidad        ? m_txtCantidad
        : m_cajaTeclado == kImporte         ? m_txtImporte
                                            : focusWidget();
    cheques::pasarAlSiguiente(caja);
    ObtieneTxtImporte();
}

bool FrmCotiz::eventFilter(QObject *objeto, QEvent *evento)
{
    // FocusIn records the box for the keypad. FocusOut on Cotiz or Cantidad restores the plain
    // colours and recomputes; the importe box keeps its colour.
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == m_txtCotiz)
            cajaConFoco(m_txtCotiz, kCotiz);
        else if (objeto == m_txtCantidad)
            cajaConFoco(m_txtCantidad, kCantidad);
        else if (objeto == m_txtImporte)
            cajaConFoco(m_txtImporte, kImporte);
    } else if (evento->type() == QEvent::FocusOut && (objeto == m_txtCotiz || objeto == m_txtCantidad)) {
        cheques::coloresSinFoco(static_cast<QWidget *>(objeto));
        ObtieneTxtImporte();
    } else if (evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        const int codigo = ui::codigoTecla(k);
        if (objeto == m_cmbMoneda) {
            // Every key is swallowed except Tab and Backtab, so the currency cannot be changed
            // from the keyboard. An end-of-field key still moves on.
            if (maker::Formularios().EsTeclaFinDeCampo(codigo))
                cheques::pasarAlSiguiente(m_cmbMoneda);
            // Other keys are discarded; Tab still moves on.
            return k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
        }
        // The end-of-field key is consumed here. Leaving the box then raises FocusOut, which
        // recomputes once more.
        if ((objeto == m_txtCotiz || objeto == m_txtCantidad) && maker::Formularios().EsTeclaFinDeCampo(codigo)) {
            if (objeto == m_txtCantidad)
                ObtieneTxtImporte();
            cheques::pasarAlSiguiente(static_cast<QWidget *>(objeto));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCotiz::keyPressEvent(QKeyEvent *evento)
{
    // Escape does not cancel: only the two buttons close the dialog.
    if (evento->key() == Qt::Key_Escape) {
        // Swallowed so that QDialog does not reject on Esc.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmCotiz::closeEvent(QCloseEvent *evento)
{
    // Refuses the title-bar close and Alt+F4. hide() in the buttons does not pass through here.
    evento->ignore();
}
