/*
 * Runs the card-payment details dialog. The constructor lays out five entry boxes in a frame, each
 * tagged with its DataField, and caja() finds a box by that tag in m_txtFields. On first show,
 * Form_Load puts the account in the title and copies the caller's five strings into the boxes.
 * Aceptar copies them back through TomarDatos and Cancelar clears them; both only hide the dialog.
 * One event filter on the boxes handles end-of-field keys: a card-reader track in the card-number
 * box is split into a masked number and the holder's name, the other boxes pass focus on, and the
 * remarks box keeps Enter for new lines.
 */
#include "cheques/FrmDatosTarjeta.h"

#include "cheques/CamposEntrada.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/CodigosVB.h"
#include "platform/ui/Operador.h"
#include "startup/EstiloVentanas.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kSocio = QStringLiteral("SOCIO");
const QString kCupon = QStringLiteral("CUPONNRO");
const QString kCuotas = QStringLiteral("CUOTAS");
const QString kAutorizacion = QStringLiteral("AUTORIZACION");
const QString kObservaciones = QStringLiteral("OBSERVACIONES");
// The remarks box is a QPlainTextEdit, which has no maximum length of its own, so the textChanged
// handler in the constructor enforces this limit.
constexpr int kLargoObservaciones = 254;

// Track 1 of a magnetic card begins with the start sentinel and the format code.
bool esPistaDeLector(const QString &texto)
{
    // Leading blanks are dropped and case is ignored, so "  %B12345678&ANA" counts as a track.
    return texto.trimmed().startsWith(QStringLiteral("%b"), Qt::CaseInsensitive);
}

} // namespace

FrmDatosTarjeta::FrmDatosTarjeta(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Datos Tarjeta de Crédito"));
    // Sizes are given in twips and divided by 15 per pixel, so the dialog is fixed at 416 x 172
    // pixels.
    setFixedSize(6240 / 15, 2580 / 15);

    m_lblTarjeta = new QLabel(QStringLiteral("Tarjeta de Crédito - MASTER CARD"), this);
    m_lblTarjeta->setObjectName(QStringLiteral("lblTarjeta"));
    m_lblTarjeta->setGeometry(ui::rectTwips(0, 0, 6135, 255));
    m_lblTarjeta->setAutoFillBackground(true);
    QPalette p = m_lblTarjeta->palette();
    p.setColor(QPalette::Window, ui::colorVb(0x00FFC0C0));
    m_lblTarjeta->setPalette(p);
    QFont titulo(QStringLiteral("Times New Roman"));
    titulo.setPointSizeF(8.25);
    titulo.setBold(true);
    titulo.setItalic(true);
    m_lblTarjeta->setFont(titulo);

    m_frame1 = new QFrame(this);
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_frame1->setGeometry(ui::rectTwips(0, 240, 6135, 1935));

    struct Campo {
        const QString *dataField;
        const char *etiqueta;
        QRect etiquetaEn;
        QRect cajaEn;
        int largo;
    };
    // In tab order.
    const Campo campos[] = {
        {&kSocio, "Tarjeta Nº", ui::rectTwips(120, 240, 735, 255), ui::rectTwips(1320, 240, 2295, 285), 20},
        {&kObservaciones, "Observaciones", ui::rectTwips(120, 480, 1095, 255), ui::rectTwips(1320, 480, 4695, 765), kLargoObservaciones},
        {&kCupon, "Cupón Nº", ui::rectTwips(120, 1320, 735, 255), ui::rectTwips(1320, 1320, 2295, 285), 20},
        {&kCuotas, "Cuotas", ui::rectTwips(4200, 1320, 735, 255), ui::rectTwips(5040, 1320, 975, 285), 0},
        {&kAutorizacion, "Autorización", ui::rectTwips(120, 1560, 975, 255), ui::rectTwips(1320, 1560, 2295, 285), 20},
    };
    QWidget *anterior = nullptr;
    for (const Campo &c : campos) {
        auto *l = new QLabel(QString::fromUtf8(c.etiqueta), m_frame1);
        l->setGeometry(c.etiquetaEn);
        QWidget *caja = nullptr;
        // This compares pointers, not text: only the entry built from kObservaciones becomes the
        // multi-line box.
        if (c.dataField == &kObservaciones) {
            auto *multi = new QPlainTextEdit(m_frame1);
            multi->setTabChangesFocus(true);
            multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Pasting 300 characters keeps the first 254 and puts the cursor at the end. The
            // setPlainText call fires textChanged again, but the text is then short enough, so the
            // handler does not loop.
            connect(multi, &QPlainTextEdit::textChanged, this, [multi] {
                const QString t = multi->toPlainText();
                if (t.size() > kLargoObservaciones) {
                    multi->setPlainText(t.left(kLargoObservaciones));
                    multi->moveCursor(QTextCursor::End);
                }
            });
            caja = multi;
        } else {
            auto *linea = new QLineEdit(m_frame1);
            if (c.largo > 0)
                linea->setMaxLength(c.largo);
            caja = linea;
        }
        // The name becomes, for example, "TxtFields_SOCIO"; the DataField set next is what caja()
        // searches by.
        caja->setObjectName(QStringLiteral("TxtFields_") + *c.dataField);
        maker::setDataField(caja, *c.dataField);
        caja->setGeometry(c.cajaEn);
        // Each box sends its events to eventFilter first, which handles FocusOut and end-of-field
        // keys before the box sees them.
        caja->installEventFilter(this);
        m_txtFields.append(caja);
        // This chains the tab order in array order, so focus moves from card number to remarks,
        // coupon, instalments and authorization.
        if (anterior)
            setTabOrder(anterior, caja);
        anterior = caja;
    }
    // While a reader's track is in the box, its card number is not shown.
    auto *socio = static_cast<QLineEdit *>(caja(kSocio));
    // The connection's context is the box itself, so it ends when the box is destroyed.
    connect(socio, &QLineEdit::textChanged, socio, [socio](const QString &t) {
        socio->setEchoMode(esPistaDeLector(t) ? QLineEdit::Password : QLineEdit::Normal);
    });

    m_cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    m_cmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    m_cmdAceptar->setGeometry(ui::rectTwips(1133, 2250, 1935, 255));
    m_cmdCancelar = new QPushButton(QStringLiteral("[ESC] &Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_cmdCancelar->setGeometry(ui::rectTwips(3150, 2250, 1935, 255));
    // With auto-default off, Enter in a box goes to the box's own handling and does not press one
    // of these buttons.
    m_cmdAceptar->setAutoDefault(false);
    m_cmdCancelar->setAutoDefault(false);
    // anterior is the last box built (Autorización), so Tab passes from it to Aceptar.
    setTabOrder(anterior, m_cmdAceptar);
    setTabOrder(m_cmdAceptar, m_cmdCancelar);

    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

QString FrmDatosTarjeta::numeroEnmascarado(const QString &numero)
{
    // For "12345678" this gives 4 visible characters and returns "****5678". For "12" nothing is
    // hidden, and an empty string stays empty.
    const qsizetype visibles = qMin<qsizetype>(4, numero.size());
    return QString(numero.size() - visibles, u'*') + numero.right(visibles);
}

QWidget *FrmDatosTarjeta::caja(const QString &dataField) const
{
    // The box is looked up on every call rather than kept in a field.
    return maker::Formularios().ControlPorDataField(dataField, m_txtFields);
}

void FrmDatosTarjeta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Loading waits for the first show, so values the caller sets after construction are still
    // shown.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
}

void FrmDatosTarjeta::Form_Load()
{
    AplicarIconoYBarras(this);
    m_lblTarjeta->setText(pCodigoCta + QStringLiteral(" - ") + pDescripcionCta);
    AsignarDatos();
    caja(kSocio)->setFocus(Qt::OtherFocusReason);
}

void FrmDatosTarjeta::AsignarDatos()
{
    cheques::ponerTextoCaja(caja(kSocio), SocioNro.trimmed());
    cheques::ponerTextoCaja(caja(kCupon), CuponNro.trimmed());
    cheques::ponerTextoCaja(caja(kCuotas), Cuotas.trimmed());
    cheques::ponerTextoCaja(caja(kAutorizacion), Autorizacion.trimmed());
    cheques::ponerTextoCaja(caja(kObservaciones), Observaciones.trimmed());
    // Room for a card reader's whole track.
    static_cast<QLineEdit *>(caja(kSocio))->setMaxLength(200);
}

void FrmDatosTarjeta::TomarDatos()
{
    SocioNro = cheques::textoCaja(caja(kSocio)).trimmed();
    CuponNro = cheques::textoCaja(caja(kCupon)).trimmed();
    Cuotas = cheques::textoCaja(caja(kCuotas)).trimmed();
    Autorizacion = cheques::textoCaja(caja(kAutorizacion)).trimmed();
    Observaciones = cheques::textoCaja(caja(kObservaciones)).trimmed();
    // A track never typed through to Enter still holds the full card number: only its
    // masked form leaves the dialog.
    if (esPistaDeLector(SocioNro))
        SocioNro = numeroEnmascarado(SocioNro);
}

void FrmDatosTarjeta::InicializaDatos()
{
    // The account code and description are kept; only the five card values are emptied.
    SocioNro.clear();
    CuponNro.clear();
    Cuotas.clear();
    Autorizacion.clear();
    Observaciones.clear();
}

void FrmDatosTarjeta::CmdAceptar_Click()
{
    TomarDatos();
    // The check runs on trimmed text, so a box holding only blanks counts as empty. Answering Yes
    // leaves the dialog open for editing; No hides it with the values as they stand.
    if (SocioNro.isEmpty() || CuponNro.isEmpty() || Cuotas.isEmpty() || Autorizacion.isEmpty()) {
        const int r = ui::MsgBox(
            QStringLiteral("Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, "
                           "deberá completarlos antes de iniciar la grabación en caso contrario se abortará la misma. "
                           "¿Desea completarlos ahora?"),
            ui::vbYesNo | ui::vbQuestion, QStringLiteral("Confirmación"));
        if (r == ui::vbYes)
            return;
    }
    hide();
}

void FrmDatosTarjeta::cmdCancelar_Click()
{
    InicializaDatos();
    hide();
}

void FrmDatosTarjeta::lecturaDeTarjeta(QWidget *socio, const QString &pista)
{
    // Drops the two-character start of the track. Example: "%B12345678&ANA&99" leaves
    // "12345678&ANA&99", the separator is found at 8, the number is "12345678" (shown as
    // "****5678"), and the name is "ANA".
    QString resto = pista.mid(2);
    // "&" separates the fields as the reader types them; the number must have two characters.
    const qsizetype largoNumero = resto.indexOf(u'&');
    // A result of -1 (no separator), 0 or 1 is a broken read.
    if (largoNumero <= 1) {
        // A broken read: the track is dropped rather than kept with the card number in it.
        cheques::ponerTextoCaja(socio, QString());
        ui::MsgBox(QStringLiteral("La lectura de la tarjeta no es válida. Vuelva a pasar la tarjeta por el lector."),
                   ui::vbExclamation, QString::fromUtf16(cheques::kTituloAviso));
        return;
    }
    const QString numero = resto.left(largoNumero);
    resto = resto.mid(largoNumero + 1);
    // Without a second separator the holder's name runs to the end of the text.
    const qsizetype largoNombre = resto.indexOf(u'&');
    cheques::ponerTextoCaja(socio, numeroEnmascarado(numero));
    // The holder's name replaces whatever the remarks box held.
    cheques::ponerTextoCaja(caja(kObservaciones), largoNombre < 0 ? resto : resto.left(largoNombre));
    caja(kCupon)->setFocus(Qt::OtherFocusReason);
}

bool FrmDatosTarjeta::txtfields_KeyDown(QWidget *campo)
{
    const QString dataField = maker::DataField(campo);
    if (dataField.compare(kSocio, Qt::CaseInsensitive) == 0) {
        const QString t = cheques::textoCaja(campo).trimmed();
        if (esPistaDeLector(t)) {
            lecturaDeTarjeta(campo, t);
            return true;
        }
        // A typed number longer than 10 characters is normalized and cut to its first 10.
        if (t.size() > 10)
            cheques::ponerTextoCaja(campo, maker::Funciones().NormalizarTexto(t).left(10));
    } else if (dataField.compare(kObservaciones, Qt::CaseInsensitive) == 0) {
        // Enter stays in the remarks: it starts a new line.
        return false;
    }
    // Returning true consumes the key, so the box does not handle it as well.
    cheques::pasarAlSiguiente(campo);
    return true;
}

bool FrmDatosTarjeta::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *campo = qobject_cast<QWidget *>(objeto);
    // Only the five entry boxes are handled here; all other events go on to the base class.
    if (campo && m_txtFields.contains(campo)) {
        if (evento->type() == QEvent::FocusOut)
            cheques::coloresSinFoco(campo);
        else if (evento->type() == QEvent::KeyPress
                 && maker::Formularios().EsTeclaFinDeCampo(ui::codigoTecla(static_cast<QKeyEvent *>(evento))))
            return txtfields_KeyDown(campo);
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmDatosTarjeta::keyPressEvent(QKeyEvent *evento)
{
    // Esc is the cancel button.
    if (evento->key() == Qt::Key_Escape) {
        // Escape goes through the button's click, so the values are cleared as on Cancelar,
        // instead of QDialog's own Escape handling, which would reject the dialog.
        m_cmdCancelar->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
