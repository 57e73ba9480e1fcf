/*
 * Builds an on-screen numeric keypad of ten digit keys, a point key, a delete key ("Supr") and an
 * OK key around a line edit whose text and background share the button colour and which holds the
 * amount being typed. The keys and the edit send their mouse and key events to eventFilter, which
 * lights the pressed key in green and, on mouse release of a digit or point key, appends to the
 * edit. Each change of the edit text is passed on as ImporteCambiado. The first mouse press on a
 * digit or point key after construction or after OK clears the edit, and OK turns the typed text
 * into a formatted amount, stores it back and emits ImporteAceptado.
 */
#include "cheques/UCTecladoNum.h"

#include "platform/maker/Funciones.h"
#include "platform/ui/CodigosVB.h"
#include "platform/vb/Regional.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Left edges (twips) of the four key columns and top edges of the four key rows; column 3 holds
// "Supr" and "OK".
constexpr int kColumnas[] = {40, 960, 1875, 2800};
constexpr int kFilas[] = {120, 960, 1800, 2640};

QFont fuenteTeclas(bool negrita)
{
    QFont f(QStringLiteral("Calibri"));
    f.setPointSizeF(8.25);
    f.setBold(negrita);
    return f;
}

} // namespace

UCTecladoNum::UCTecladoNum(QWidget *parent) : QWidget(parent)
{
    // The design size in twips at 15 twips per pixel: 3720 by 3420 twips gives 248 by 228 pixels.
    setFixedSize(3720 / 15, 3420 / 15);

    // Every key sends its mouse and key events to eventFilter, which does the lighting and the
    // typing; auto-default is off so no key becomes the dialog's default button.
    auto tecla = [this](const QString &texto, const QRect &r) {
        auto *b = new QPushButton(texto, this);
        b->setGeometry(r);
        b->setFont(fuenteTeclas(false));
        b->setAutoDefault(false);
        b->setAutoFillBackground(true);
        b->installEventFilter(this);
        return b;
    };

    m_cmdBorrar = tecla(QStringLiteral("Supr"), ui::rectTwips(kColumnas[3], kFilas[0], 855, 735));
    m_cmdBorrar->setObjectName(QStringLiteral("CmdBorrar"));
    // Calculator layout: 7 8 9 on top, the point and 0 at the bottom.
    const int fila[] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 3};
    const int columna[] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
    const int orden[] = {7, 8, 9, 4, 5, 6, 1, 2, 3, 10, 0};
    for (int i : orden) {
        m_cmbBoton[i] = tecla(i == kTeclaPunto ? QStringLiteral(".") : QString::number(i),
                              ui::rectTwips(kColumnas[columna[i]], kFilas[fila[i]], 855, 735));
        m_cmbBoton[i]->setObjectName(QStringLiteral("CmbBoton_%1").arg(i));
    }

    m_txtImporte = new QLineEdit(this);
    m_txtImporte->setObjectName(QStringLiteral("TxtImporte"));
    // This is the bottom-row cell of column 2, the one cell no key takes.
    m_txtImporte->setGeometry(ui::rectTwips(2160, 2880, 255, 285));
    m_txtImporte->setFont(fuenteTeclas(true));
    m_txtImporte->setFrame(false);
    m_txtImporte->installEventFilter(this);

    // At 2295 twips tall, the key runs from row 1 at 960 down to 3255, beside the three lower
    // rows.
    m_cmdAceptar = tecla(QStringLiteral("OK"), ui::rectTwips(kColumnas[3], kFilas[1], 855, 2295));
    m_cmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));

    // Tab order: "Supr", the digit and point keys, the text, "OK".
    QWidget *anterior = m_cmdBorrar;
    for (int i : orden) {
        setTabOrder(anterior, m_cmbBoton[i]);
        anterior = m_cmbBoton[i];
    }
    setTabOrder(anterior, m_txtImporte);
    setTabOrder(m_txtImporte, m_cmdAceptar);

    // UserControl_Initialize. The text is painted in the button-face colour on the button face:
    // the keypad holds the amount, the host shows it.
    m_colorTeclaActiva = QColor(0, 255, 0);
    m_colorTeclaNormal = palette().color(QPalette::Button);
    QPalette oculto = m_txtImporte->palette();
    oculto.setColor(QPalette::Base, m_colorTeclaNormal);
    oculto.setColor(QPalette::Text, m_colorTeclaNormal);
    m_txtImporte->setPalette(oculto);
    m_txtImporte->clear();
    for (QPushButton *b : m_cmbBoton)
        pintar(b, false);
    pintar(m_cmdBorrar, false);
    pintar(m_cmdAceptar, false);

    // Key typing, keyboard typing and setImporte all reach the host through this connection.
    connect(m_txtImporte, &QLineEdit::textChanged, this, [this] { TeclaPulsada(); });
    connect(m_cmdBorrar, &QPushButton::clicked, this, [this] { CmdBorrar_Click(); });
    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
}

void UCTecladoNum::setImporte(const QString &texto)
{
    m_txtImporte->setText(texto);
}

void UCTecladoNum::TeclaPulsada()
{
    emit ImporteCambiado(m_txtImporte->text());
}

void UCTecladoNum::TeclaOK()
{
    emit ImporteAceptado();
}

bool UCTecladoNum::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // Qt delivers the second press of a double click as MouseButtonDblClick, so counting it as a
    // press makes each release of a double click type its digit.
    const bool abajo = tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick;
    const bool arriba = tipo == QEvent::MouseButtonRelease;
    const bool teclaAbajo = tipo == QEvent::KeyPress;
    const bool teclaArriba = tipo == QEvent::KeyRelease;

    if (objeto == m_txtImporte && (teclaAbajo || teclaArriba)) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        // Auto-repeated releases are skipped so a held key stays lit, while auto-repeated presses
        // light it again; returning false lets the edit still handle the key.
        if (!k->isAutoRepeat() || teclaAbajo)
            ColorTeclaPresionada(ui::codigoTecla(k), teclaAbajo);
        return false;
    }
    // "Supr" lights on a mouse or keyboard press and goes back to normal on release; deleting is
    // done by its clicked signal.
    if (objeto == m_cmdBorrar && (abajo || arriba || teclaAbajo || teclaArriba)) {
        pintar(m_cmdBorrar, abajo || teclaAbajo);
        return false;
    }
    // The OK key lights only from the keyboard.
    if (objeto == m_cmdAceptar && (teclaAbajo || teclaArriba)) {
        pintar(m_cmdAceptar, teclaAbajo);
        return false;
    }
    // The loop finds the index of the pressed digit or point key, and the release does the typing;
    // no event is consumed, so the buttons still behave normally.
    for (int i = 0; i < int(m_cmbBoton.size()); ++i) {
        if (objeto != m_cmbBoton[i])
            continue;
        if (abajo)
            CmbBoton_MouseDown(i);
        else if (arriba)
            CmbBoton_MouseUp(i);
        break;
    }
    return false;
}

void UCTecladoNum::CmbBoton_MouseDown(int indice)
{
    if (!m_edicionIniciada) {
        m_edicionIniciada = true;
        m_txtImporte->clear();
    }
    pintar(m_cmbBoton[indice], true);
}

void UCTecladoNum::CmbBoton_MouseUp(int indice)
{
    pintar(m_cmbBoton[indice], false);
    const QString texto = m_txtImporte->text();
    // The point is added only when the text has neither '.' nor ',', so the text holds at most one
    // decimal mark.
    if (indice == kTeclaPunto) {
        // Always a period, whatever the regional decimal mark.
        if (!texto.contains(u'.') && !texto.contains(u','))
            m_txtImporte->setText(texto + u'.');
    } else {
        m_txtImporte->setText(texto + QString::number(indice));
    }
    m_txtImporte->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the end so keyboard typing continues after the keyed characters.
    m_txtImporte->setCursorPosition(int(m_txtImporte->text().size()));
}

void UCTecladoNum::CmdBorrar_Click()
{
    m_txtImporte->setFocus(Qt::OtherFocusReason);
    const QString texto = m_txtImporte->text();
    // The cursor goes to the length of the trimmed text and one character is cut before it,
    // dropping everything after it as well. Example: "12.5" gives position 4 and leaves "12."; an
    // empty text gives 0 and nothing changes.
    m_txtImporte->setCursorPosition(int(texto.trimmed().size()));
    const int p = m_txtImporte->cursorPosition();
    if (p < 1)
        return;
    m_txtImporte->setText(texto.left(p - 1));
}

void UCTecladoNum::CmdAceptar_Click()
{
    // The point key writes the decimal point whatever the regional mark, so a lone "." is the
    // decimal mark here: "7.000" is seven, not the seven thousand a "," desktop would read.
    QString tecleado = m_txtImporte->text();
    // Example: on a desktop whose decimal mark is ',', "7.5" becomes "7,5" before conversion,
    // while "1.000.5" with two points is converted as typed.
    if (!tecleado.contains(u',') && tecleado.count(u'.') == 1)
        tecleado.replace(u'.', vb::regional().decimal);
    const vb::Importe importe = maker::Funciones().TextoAImporte(tecleado);
    QString texto = importe.toString();
    // Any '.' in the formatted amount becomes the regional decimal mark before the text is stored
    // and reported.
    texto.replace(u'.', vb::regional().decimal);
    setImporte(texto);
    // Cleared so that the next digit press starts a new amount instead of extending this one.
    m_edicionIniciada = false;
    TeclaOK();
}

void UCTecladoNum::ColorTeclaPresionada(int codigoTecla, bool presionada)
{
    QPushButton *tecla = nullptr;
    // Code 8 is Backspace and lights "Supr"; 48 to 57 and 96 to 105 light digit keys 0 to 9. The
    // point key is never lit from the keyboard.
    if (codigoTecla == 8)
        tecla = m_cmdBorrar;
    else if (codigoTecla >= 48 && codigoTecla <= 57)
        tecla = m_cmbBoton[codigoTecla - 48];
    else if (codigoTecla >= 96 && codigoTecla <= 105)
        tecla = m_cmbBoton[codigoTecla - 96];
    if (tecla)
        pintar(tecla, presionada);
}

void UCTecladoNum::pintar(QPushButton *tecla, bool presionada)
{
    QPalette p = tecla->palette();
    // Only the Button role changes; the rest of the key's palette is kept.
    p.setColor(QPalette::Button, presionada ? m_colorTeclaActiva : m_colorTeclaNormal);
    tecla->setPalette(p);
}
