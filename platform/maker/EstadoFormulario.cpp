/*
 * Saves the values of a window's named controls to an INI file in the per-user application
 * configuration folder, and restores them from it. Each window state is one INI group, named by
 * the window and the optional key. Inside that group, each control is stored under the dotted path
 * of its named ancestors. Saving and restoring both walk the controls through recorrer, so a saved
 * value goes back into the control of the same name. Controls that have no entry in the group are
 * left as they are.
 */
#include "platform/maker/Funciones.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>

namespace maker {

namespace {

QString archivoEstados()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/formularios.ini");
}

// The group is the window's object name, or its class name when it has none, followed by "-" and
// the key. For example, "FrmClientes" with key "alta" gives "FrmClientes-alta".
QString grupo(const QWidget *formulario, const QString &clave)
{
    QString g = formulario->objectName();
    if (g.isEmpty())
        g = QString::fromLatin1(formulario->metaObject()->className());
    if (!clave.isEmpty())
        g += u'-' + clave;
    return g;
}

// Names of the widget and its named parents up to the window, so controls of the same name
// in different containers stay apart.
QString nombreDe(const QWidget *w, const QWidget *formulario)
{
    // A box "Nombre" inside a frame "GrpDatos" is stored as "GrpDatos.Nombre". Unnamed containers
    // add nothing, and the window's own name is left out.
    QStringList partes;
    for (const QWidget *p = w; p && p != formulario; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            partes.prepend(p->objectName());
    return partes.join(u'.');
}

// The line edits inside combo and spin boxes belong to them.
bool esParteDeOtro(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    return qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p);
}

template <typename F>
void recorrer(QWidget *formulario, F &&accion)
{
    for (QWidget *w : formulario->findChildren<QWidget *>()) {
        // Unnamed widgets are skipped. So are the inner line edits of combo and spin boxes, which
        // would otherwise be stored on their own beside their box.
        if (w->objectName().isEmpty() || esParteDeOtro(w))
            continue;
        accion(w, nombreDe(w, formulario));
    }
}

} // namespace

void Funciones::GuardarEstadoFormulario(QWidget *formulario, const QString &clave) const
{
    if (!formulario)
        return;
    QSettings s(archivoEstados(), QSettings::IniFormat);
    s.beginGroup(grupo(formulario, clave));
    // Clearing the group first drops the values of controls that no longer exist or are no longer
    // saved, such as a box that became a password box.
    s.remove(QString());
    recorrer(formulario, [&](QWidget *w, const QString &nombre) {
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isCheckable())
                s.setValue(nombre, b->isChecked());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (e->echoMode() == QLineEdit::Normal) // never a password
                s.setValue(nombre, e->text());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // An editable combo keeps its text, while a fixed list keeps its position. On restore,
            // the position is set back only when the list still has more entries than that index.
            s.setValue(nombre, c->isEditable() ? QVariant(c->currentText()) : QVariant(c->currentIndex()));
        } else if (auto *d = qobject_cast<QDateTimeEdit *>(w)) {
            s.setValue(nombre, d->dateTime());
        } else if (auto *n = qobject_cast<QSpinBox *>(w)) {
            s.setValue(nombre, n->value());
        } else if (auto *x = qobject_cast<QDoubleSpinBox *>(w)) {
            s.setValue(nombre, x->value());
        }
    });
    s.endGroup();
}

void Funciones::RestaurarEstadoFormulario(QWidget *formulario, const QString &clave) const
{
    if (!formulario)
        return;
    QSettings s(archivoEstados(), QSettings::IniFormat);
    s.beginGroup(grupo(formulario, clave));
    recorrer(formulario, [&](QWidget *w, const QString &nombre) {
        if (!s.contains(nombre))
            return;
        const QVariant v = s.value(nombre);
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isCheckable())
                b->setChecked(v.toBool());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (e->echoMode() == QLineEdit::Normal)
                e->setText(v.toString());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable()) {
                c->setCurrentText(v.toString());
            } else {
                const int i = v.toInt();
                if (i < c->count())
                    c->setCurrentIndex(i);
            }
        } else if (auto *d = qobject_cast<QDateTimeEdit *>(w)) {
            d->setDateTime(v.toDateTime());
        } else if (auto *n = qobject_cast<QSpinBox *>(w)) {
            n->setValue(v.toInt());
        } else if (auto *x = qobject_cast<QDoubleSpinBox *>(w)) {
            x->setValue(v.toDouble());
        }
    });
    s.endGroup();
}

} // namespace maker
