/*
 * Handles control arrays and bound fields of the maker's windows. An array element is a widget
 * whose object name ends in "_" and a number, and its bound column is the dynamic property
 * "DataField". The free functions read names, indexes and arrays from object names. Formularios
 * uses them to tag elements at load and to find a control by its column. It also moves the focus
 * on Enter and checks key presses in entry boxes against their validator.
 */
#include "platform/maker/Formularios.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QValidator>
#include <QWidget>

namespace maker {

namespace {
const char *const kDataField = "DataField";
const char *const kIndex = "Index";

// "Nombre_3" -> 3 when the name is `nombre` + "_" + digits; -1 otherwise.
int indiceEnArreglo(const QString &objeto, const QString &nombre)
{
    // Rejects names too short to hold a character after the underscore. For "TxtFields",
    // "TxtFields_" gives -1, "txtfields_2" gives 2 and "TxtFields_-1" gives -1.
    if (objeto.size() <= nombre.size() + 1 || !objeto.startsWith(nombre + u'_', Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int indice = objeto.mid(nombre.size() + 1).toInt(&ok);
    return ok && indice >= 0 ? indice : -1;
}
} // namespace

QString DataField(const QWidget *control)
{
    return control ? control->property(kDataField).toString() : QString();
}

void setDataField(QWidget *control, const QString &campo)
{
    if (control)
        control->setProperty(kDataField, campo);
}

namespace {
const QRegularExpression &patronArreglo()
{
    // The first group is greedy, so "A_B_3" splits into "A_B" and 3.
    static const QRegularExpression patron(QStringLiteral("^(.+)_(\\d+)$"));
    return patron;
}
} // namespace

QString NombreDeControl(const QWidget *control)
{
    if (!control)
        return QString();
    const QRegularExpressionMatch m = patronArreglo().match(control->objectName());
    return m.hasMatch() ? m.captured(1) : control->objectName();
}

int IndiceDeControl(const QWidget *control)
{
    if (!control)
        return -1;
    const QRegularExpressionMatch m = patronArreglo().match(control->objectName());
    return m.hasMatch() ? m.captured(2).toInt() : -1;
}

QList<QWidget *> ArregloDeControles(const QWidget *formulario, const QString &nombre)
{
    QMap<int, QWidget *> porIndice;
    if (formulario) {
        for (QWidget *w : formulario->findChildren<QWidget *>()) {
            const int indice = indiceEnArreglo(w->objectName(), nombre);
            // The map orders the elements by index and keeps the first widget found for each
            // index. Two names that differ only in case therefore give one element.
            if (indice >= 0 && !porIndice.contains(indice))
                porIndice.insert(indice, w);
        }
    }
    return porIndice.values();
}

void Formularios::PrepararControles(QWidget *formulario) const
{
    if (!formulario)
        return;
    for (QWidget *w : formulario->findChildren<QWidget *>()) {
        const int indice = IndiceDeControl(w);
        if (indice >= 0)
            w->setProperty(kIndex, indice);
    }
}

qint16 Formularios::IndicePorDataField(const QString &nombre, const QList<QWidget *> &controles) const
{
    for (int i = 0; i < controles.size(); ++i)
        if (DataField(controles.at(i)).compare(nombre, Qt::CaseInsensitive) == 0)
            return qint16(i);
    return -1;
}

QWidget *Formularios::ControlPorDataField(const QString &nombre, const QList<QWidget *> &controles) const
{
    const qint16 i = IndicePorDataField(nombre, controles);
    return i < 0 ? nullptr : controles.at(i);
}

bool Formularios::EsTeclaFinDeCampo(int codigoTecla) const
{
    return codigoTecla == kTeclaEnter;
}

void Formularios::EsTeclaFinDeCampo(int codigoTecla, qint16 &bandera) const
{
    bandera = EsTeclaFinDeCampo(codigoTecla) ? -1 : 0;
}

void Formularios::TeclaAbajo(int codigoTecla, QWidget *desde) const
{
    if (!EsTeclaFinDeCampo(codigoTecla))
        return;
    if (!desde)
        desde = QApplication::focusWidget();
    if (!desde)
        return;
    // Walks the focus chain from the widget after `desde` and stops when it comes back to it. When
    // no control qualifies, the focus stays where it was.
    for (QWidget *w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(desde->window())
            && w->window() == desde->window()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Formularios::FiltroTeclas(QWidget *control, qint16 &codigoCaracter) const
{
    auto *caja = qobject_cast<QLineEdit *>(control);
    if (!caja || !caja->validator() || codigoCaracter < 32)
        return;
    QString texto = caja->text();
    int posicion = caja->cursorPosition();
    // The text is built as it would be after the key: a selection is replaced, then the character
    // goes in at the cursor, which moves past it. Only Invalid cancels the key, so an Intermediate
    // text, one that may still become valid, is let through.
    if (caja->hasSelectedText()) {
        posicion = caja->selectionStart();
        texto.remove(posicion, caja->selectedText().size());
    }
    texto.insert(posicion, QChar(char16_t(codigoCaracter)));
    ++posicion;
    if (caja->validator()->validate(texto, posicion) == QValidator::Invalid)
        codigoCaracter = 0;
}

} // namespace maker
