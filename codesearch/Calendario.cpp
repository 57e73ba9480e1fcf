// The date-picker mode of the code search box: the month sheet, the two lists and the typing
// mask of dates.
#include "codesearch/BusquedaCodigo.h"

#include "platform/ui/CodigosVB.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

// Month names in calendar order. NombreMes and Nromes map the numbers 1 to 12 onto this table, and
// the month combo is filled from it, so the combo's text always turns back into a month number.
const char *const kMeses[] = {"Enero", "Febrero", "Marzo",   "Abril",     "Mayo",      "Junio",
                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// A day button's text colour also serves as its state. ArmarAlmanaque paints weekdays blue,
// Saturdays and Sundays red and blank cells black, and Seleccionar compares the colour against
// these exact values to swap red and blue.
const QColor kRojo(255, 0, 0), kAzul(0, 0, 255), kNegro(0, 0, 0);

QColor colorDe(const QToolButton *b)
{
    return b->palette().color(QPalette::ButtonText);
}

void pintar(QToolButton *b, const QColor &color)
{
    // Only the ButtonText role of a copy of the palette is changed, so the button keeps its other
    // colours.
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, color);
    b->setPalette(p);
}

QDate fechaTecleada(const QString &texto)
{
    // Takes only a trimmed dd/MM/yyyy text. Any other layout, or an impossible day such as
    // 31/02/2024, gives an invalid QDate, which the callers test with isValid.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Builds the date sheet hidden inside the box: month and year combos, seven weekday labels and a
// grid of 42 checkable day buttons. QComboBox::activated fires only on a user's choice, so the
// setCurrentText calls made in CargarCalendario do not rebuild the sheet a second time.
void BusquedaCodigo::construirCalendario()
{
    m_calendario = new QFrame(this);
    m_calendario->setObjectName(QStringLiteral("Calendar"));
    m_calendario->setFrameShape(QFrame::StyledPanel);
    m_calendario->setGeometry(ui::rectTwips(0, 240, 2775, 3255));
    m_calendario->setHidden(true);

    m_cmbMes = new QComboBox(m_calendario);
    m_cmbMes->setObjectName(QStringLiteral("CmbMes"));
    m_cmbMes->setGeometry(ui::rectTwips(120, 240, 1335, 315));
    m_cmbAnio = new QComboBox(m_calendario);
    m_cmbAnio->setObjectName(QStringLiteral("CmbAño"));
    m_cmbAnio->setGeometry(ui::rectTwips(1680, 240, 975, 315));
    m_cmbMes->installEventFilter(this);
    m_cmbAnio->installEventFilter(this);
    connect(m_cmbMes, &QComboBox::activated, this, [this] { CmbMesAño_Click(); });
    connect(m_cmbAnio, &QComboBox::activated, this, [this] { CmbMesAño_Click(); });

    // Labels Monday to Saturday over columns 1 to 6, Sunday over column 0.
    const char *const titulos[] = {"L", "Ma", "Mi", "J", "V", "S", "D"};
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(QLatin1String(titulos[i]), m_calendario);
        l->setObjectName(QStringLiteral("LblDesc_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        // With (i + 1) % 7, "L" at i = 0 lands in column 1 and "D" at i = 6 wraps to column 0.
        // This matches the Sunday-first offset that ArmarAlmanaque uses.
        const int columna = (i + 1) % 7;
        l->setGeometry(ui::rectTwips(120 + 360 * columna, 720, 360, 240));
        m_lblDesc[i] = l;
    }

    m_grupoDias = new QButtonGroup(this);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    fuente.setBold(true);
    // Six rows of seven cells are enough for a 31-day month that starts on a Saturday (offset 6,
    // last cell 36). Cell i sits at row i / 7 and column i % 7, and the lambda captures i, so
    // OptDia_Click gets the cell index, not the day number.
    for (int i = 0; i < 42; ++i) {
        auto *b = new QToolButton(m_calendario);
        b->setObjectName(QStringLiteral("OptDia_%1").arg(i));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFont(fuente);
        // "." marks a blank cell. ArmarAlmanaque and Seleccionar look for this exact text.
        b->setText(QStringLiteral("."));
        b->setGeometry(ui::rectTwips(120 + 360 * (i % 7), 960 + 360 * (i / 7), 360, 360));
        b->installEventFilter(this);
        m_grupoDias->addButton(b, i);
        connect(b, &QToolButton::clicked, this, [this, i] { OptDia_Click(i); });
        m_dias[i] = b;
    }
}

QString BusquedaCodigo::NombreMes(int Nromes)
{
    return Nromes >= 1 && Nromes <= 12 ? QString::fromLatin1(kMeses[Nromes - 1]) : QString();
}

int BusquedaCodigo::Nromes(const QString &NombreMes)
{
    // The match ignores case. An unknown or empty name returns 0, which makes QDate(año, 0, 1)
    // invalid, so ArmarAlmanaque then leaves the sheet as it was.
    for (int i = 0; i < 12; ++i)
        if (NombreMes.compare(QLatin1String(kMeses[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

int BusquedaCodigo::CantidadDeDiasDelmes(int Mes, int año)
{
    // December is handled apart because Mes + 1 would be 13. Any other month counts the days from
    // its first to the next month's first: February 2024 gives 29.
    if (Mes == 12)
        return 31;
    const QDate primero(año, Mes, 1);
    return int(primero.daysTo(QDate(año, Mes + 1, 1)));
}

int BusquedaCodigo::IndCaption(const QString &Caption) const
{
    for (int i = 0; i < 42; ++i)
        if (m_dias[i]->text().compare(Caption, Qt::CaseInsensitive) == 0)
            return i;
    // When no caption matches, cell 0 is returned, so a day missing from the sheet ends up
    // selecting the top-left cell.
    return 0;
}

void BusquedaCodigo::CargarMesAño()
{
    const QDate hoy = QDate::currentDate();
    // The items are appended, so this may run only once. CargarCalendario calls it only while the
    // month combo holds fewer than two items.
    for (int m = 1; m <= 12; ++m)
        m_cmbMes->addItem(NombreMes(m));
    m_cmbMes->setCurrentIndex(hoy.month() - 1);
    for (int a = 1930; a <= 2049; ++a)
        m_cmbAnio->addItem(QString::number(a));
    m_cmbAnio->setCurrentText(QString::number(hoy.year()));
}

void BusquedaCodigo::ArmarAlmanaque(int Mes, int año)
{
    const QDate primero(año, Mes, 1);
    if (!primero.isValid())
        return;
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and % 7 turns Sunday into 0. A month starting
    // on a Wednesday therefore puts day 1 in cell 3, under "Mi".
    const int desfase = primero.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    const int n = CantidadDeDiasDelmes(Mes, año);
    // An exclusive group will not let its checked button be unchecked. Exclusivity is turned off
    // so that setChecked(false) can clear the previous day, and it is restored after the loop.
    m_grupoDias->setExclusive(false);
    for (int i = 0; i < 42; ++i) {
        QToolButton *b = m_dias[i];
        // With desfase 3 and n 30, cells 3 to 32 hold days 1 to 30 and every other cell is blanked
        // and disabled.
        if (i < desfase || i > desfase + n - 1) {
            b->setText(QStringLiteral("."));
            b->setEnabled(false);
            pintar(b, kNegro);
        } else {
            const int d = i - desfase + 1;
            b->setText(QString::number(d));
            b->setEnabled(true);
            const int diaSemana = QDate(año, Mes, d).dayOfWeek();
            pintar(b, diaSemana >= 6 ? kRojo : kAzul);
        }
        // While the flag is false, OptDia_Click returns at once. Checks set here are therefore not
        // taken as the user's choice.
        m_atenderClickDia = false;
        b->setChecked(false);
    }
    m_grupoDias->setExclusive(true);
    m_atenderClickDia = true;
}

void BusquedaCodigo::Seleccionar(int DIA, int Asignar)
{
    // First every blank cell is repainted black. An out-of-range DIA then returns after only this
    // step.
    for (QToolButton *b : m_dias)
        if (b->text() == QLatin1String("."))
            pintar(b, kNegro);
    if (DIA < 0 || DIA >= 42)
        return;
    QToolButton *elegido = m_dias[DIA];
    // A non-zero Asignar swaps the chosen day between red and blue; a black cell is left as it is.
    // Every call shown passes 0.
    if (Asignar != 0) {
        const QColor c = colorDe(elegido);
        if (c == kRojo)
            pintar(elegido, kAzul);
        else if (c == kAzul)
            pintar(elegido, kRojo);
    }
    m_atenderClickDia = false;
    elegido->setChecked(true);
    m_atenderClickDia = true;
}

void BusquedaCodigo::CargarCalendario()
{
    m_calendario->setHidden(false);
    m_lista->setHidden(true);
    // Ten characters is exactly dd/mm/yyyy.
    m_txt->setMaxLength(10);
    m_txt->setText(Buscar);
    const int largo = int(m_txt->text().size());
    // A saved cursor position past the end of the text is clamped to the text's length.
    m_txt->setCursorPosition(m_selStartInicial <= largo ? m_selStartInicial : largo);
    const QDate hoy = QDate::currentDate();
    // This is true only before the combos are filled, so the first opening shows today's month
    // with today checked.
    if (m_cmbMes->count() < 2) {
        CargarMesAño();
        ArmarAlmanaque(hoy.month(), hoy.year());
        Seleccionar(IndCaption(QString::number(hoy.day())), 0);
        m_cmbMes->setCurrentText(NombreMes(hoy.month()));
        m_cmbAnio->setCurrentText(QString::number(hoy.year()));
    }
    const QDate fecha = fechaTecleada(Buscar);
    // Only a valid date written in exactly ten characters moves the sheet to its month, rewrites
    // the text in canonical form and checks that day.
    if (fecha.isValid() && Buscar.trimmed().size() == 10) {
        ArmarAlmanaque(fecha.month(), fecha.year());
        m_txt->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
        Seleccionar(IndCaption(QString::number(fecha.day())), 0);
        m_cmbMes->setCurrentText(NombreMes(fecha.month()));
        m_cmbAnio->setCurrentText(QString::number(fecha.year()));
    }
    m_txt->setFocus();
}

QString BusquedaCodigo::textoDelDia(int indice) const
{
    // The caption is padded to two digits and the month number comes from the combo's name.
    // Caption "7", month "Marzo" and year "2024" give "07/03/2024".
    return m_dias[indice]->text().trimmed().rightJustified(2, QLatin1Char('0')) + u'/'
        + QString::number(Nromes(m_cmbMes->currentText())).rightJustified(2, QLatin1Char('0')) + u'/'
        + m_cmbAnio->currentText().trimmed();
}

void BusquedaCodigo::OptDia_Click(int indice)
{
    if (!m_atenderClickDia)
        return;
    // The caption is read before the text is replaced, then used to check the same cell again with
    // the flag lowered.
    const QString caption = m_dias[indice]->text();
    m_txt->setText(textoDelDia(indice));
    Seleccionar(IndCaption(caption), 0);
}

void BusquedaCodigo::OptDia_DblClick(int indice)
{
    m_txt->setText(textoDelDia(indice));
    ObtieneCodigo(false);
}

void BusquedaCodigo::CmbMesAño_Click()
{
    // The sheet is rebuilt from both combos together. ArmarAlmanaque unchecks every cell, so no
    // day stays selected after a month or year change.
    ArmarAlmanaque(Nromes(m_cmbMes->currentText()), m_cmbAnio->currentText().toInt());
}

void BusquedaCodigo::ClsDatosOk(QLineEdit *Textos, int &KeyAscii)
{
    // Only fields whose Tag is "FECHA" (any case) get the mask. For those, the key is handled here
    // and KeyAscii is set to 0, so no key reaches the text by itself.
    if (Textos->property("Tag").toString().compare(QLatin1String("FECHA"), Qt::CaseInsensitive) != 0)
        return;
    // Characters are counted from 1, as the mask is laid out: dd/mm/yyyy.
    QString s = Textos->text().left(10).leftJustified(10, QLatin1Char(' '));
    // The cursor position is read as the 1-based position of the character to overwrite. Position
    // 0 becomes 1, so the first digit lands in the first place.
    int p = Textos->cursorPosition();
    if (p == 0)
        p = 1;
    s[2] = u'/';
    s[5] = u'/';
    if (KeyAscii >= '0' && KeyAscii <= '9') {
        // A digit never goes onto a slash. Typing 15032024 into an empty field writes positions 1,
        // 2, 4, 5, 7, 8, 9 and 10, giving "15/03/2024".
        if (p == 3)
            p = 4;
        else if (p == 6)
            p = 7;
        if (p >= 1 && p <= 10)
            s[p - 1] = QChar(KeyAscii);
        Textos->setText(s);
        // The cursor moves one place ahead. At the last place it stays where setText left it.
        p = p < Textos->maxLength() ? p + 1 : Textos->cursorPosition();
    } else if (KeyAscii == 8) {
        // Backspace also steps over a slash. With the cursor at 7 after "15/03/2", position 7 is
        // blanked and the cursor moves to 6.
        if (p == 3)
            p = 2;
        else if (p == 6)
            p = 5;
        if (p >= 1 && p <= 10)
            s[p - 1] = u' ';
        Textos->setText(s);
        p = p >= 2 ? p - 1 : Textos->cursorPosition();
    } else if (KeyAscii == 13) {
        // Enter empties the field when the text is not a valid date, and leaves a valid one as it
        // is.
        if (!fechaTecleada(Textos->text()).isValid()) {
            Textos->clear();
            s.clear();
        }
    }
    // Every place other than the two slashes that does not hold a digit becomes a space. After a
    // clear, s is empty and nothing is written.
    for (int i = 0; i < s.size(); ++i)
        if (i != 2 && i != 5 && !s[i].isDigit())
            s[i] = u' ';
    Textos->setText(s);
    Textos->setCursorPosition(p);
    KeyAscii = 0;
}
