/*
 * Saves and restores one window's control state per user in TA_CONFIG_FORM. GuardaConfigForm walks
 * the controls that controlesDe accepts, turns each into rows with filasDe (type, name, property,
 * data field, value) and adds the window's position and size when there is no suffix. It then
 * deletes the earlier rows and inserts the new ones in a single transaction. CargaConfigForm walks
 * the same controls, looks up each property with the same key through valoresGuardados and applies
 * the first value found. It restores the geometry last. The key is the window name plus suffix and
 * the user, which is empty for a suffix containing "@".
 */
#include "dataservices/ConfigForm.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"
#include "platform/maker/KQDBGrid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>

namespace {

// A fixed factor: sizes are stored in twips at 15 per pixel, whatever the screen.
constexpr int kTwipsPorPixel = 15;
// The smallest width or height a sizable window is restored to: 3500 twips, which is 234 pixels
// once rounded up.
constexpr int kMinimoTwips = 3500;
constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Border styles of a window that keep their designed size.
constexpr int kFijoSimple = 1;
constexpr int kFijoDialogo = 3;
constexpr int kFijoHerramienta = 4;

// One saved row, without the window and user parts of its key.
struct Fila {
    QString tipo;
    QString nombre;
    QString propiedad;
    QString datafield;
    QString valor;
};

QString sqlTexto(const QString &texto)
{
    return gDll.SQLValue(texto, QStringLiteral("'")).toString();
}

QString formularioDe(const QWidget *formulario, const QString &sufijo)
{
    // It is cut to 100 characters in both save and load, so both build the same key.
    return (formulario->objectName() + sufijo).left(100);
}

QString usuarioDe(const QString &sufijo)
{
    // A suffix with "@" stores the state for all users under an empty user; otherwise the current
    // user is used, cut to 50 characters.
    return sufijo.contains(u'@') ? QString() : UsuarioActual.left(50);
}

// A spin or date box is a control of no handled type; its inner line edit is a part of it, not
// a text box of the window.
bool compuesto(const QWidget *w)
{
    // The handled types include the combo box, so a combo's inner line edit is also skipped as a
    // part.
    return !TipoObjeto(w).isEmpty() || qobject_cast<const QAbstractSpinBox *>(w);
}

// The window's controls in creation order, leaving out the parts of another control (the line
// edit of a combo, spin or date box, the inner grid of a data grid).
QList<QWidget *> controlesDe(QWidget *formulario)
{
    QList<QWidget *> controles;
    for (QWidget *w : formulario->findChildren<QWidget *>()) {
        bool parte = false;
        // The walk climbs the ancestors up to the window; any composite ancestor marks the widget
        // as a part.
        for (QWidget *p = w->parentWidget(); p && p != formulario && !parte; p = p->parentWidget())
            parte = compuesto(p);
        if (!parte && !TipoObjeto(w).isEmpty())
            controles << w;
    }
    return controles;
}

bool esArreglo(const QWidget *control)
{
    return maker::Funciones().EsArrayDeControles(control);
}

// Index 0 of Txtfields holds the record's key, which a saved state must not bring back.
bool esClaveDeTxtfields(const QWidget *control)
{
    // Only member 0 of the Txtfields array counts, and only when its field is Codigo or Cuenta or
    // begins with "ID", in any case.
    if (maker::NombreDeControl(control).compare(QLatin1String("Txtfields"), CI) != 0
        || maker::IndiceDeControl(control) != 0)
        return false;
    const QString campo = maker::DataField(control);
    return campo.compare(QLatin1String("Codigo"), CI) == 0 || campo.compare(QLatin1String("Cuenta"), CI) == 0
           || campo.left(2).compare(QLatin1String("ID"), CI) == 0;
}

int valorCheck(const QCheckBox *c)
{
    // The same 0, 1, 2 coding that restaurar reads back.
    switch (c->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

QString booleano(bool valor)
{
    return valor ? QStringLiteral("True") : QStringLiteral("False");
}

QString datafieldDe(const QWidget *w, const QString &tipo)
{
    // In a control array the index keeps members that share one name apart; a single control uses
    // its field or name. Grids carry no field.
    if (tipo == QLatin1String("CHECKBOX"))
        return esArreglo(w) ? QString::number(maker::IndiceDeControl(w)) : maker::DataField(w);
    if (tipo == QLatin1String("OPTIONBUTTON"))
        return esArreglo(w) ? QString::number(maker::IndiceDeControl(w)) : maker::NombreDeControl(w);
    if (tipo == QLatin1String("KQDBGRID"))
        return QString();
    return maker::DataField(w);
}

QList<Fila> filasDe(QWidget *w, bool guardarListas)
{
    const QString tipo = TipoObjeto(w);
    const QString nombre = maker::NombreDeControl(w);
    const QString campo = datafieldDe(w, tipo);
    QList<Fila> filas;
    const auto agregar = [&](const QString &propiedad, const QString &datafield, const QString &valor) {
        filas << Fila{tipo, nombre, propiedad, datafield, valor};
    };
    // A control can give several rows: one per list item pair, or one per column for views and
    // grids.
    if (auto *t = qobject_cast<QLineEdit *>(w)) {
        if (!esClaveDeTxtfields(w))
            agregar(QStringLiteral("Text"), campo, t->text());
    } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
        agregar(QStringLiteral("Value"), campo, QString::number(valorCheck(c)));
    } else if (auto *o = qobject_cast<QRadioButton *>(w)) {
        agregar(QStringLiteral("Value"), campo, booleano(o->isChecked()));
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        agregar(QStringLiteral("ListIndex"), campo, QString::number(cb->currentIndex()));
    } else if (auto *l = qobject_cast<QListWidget *>(w)) {
        if (guardarListas)
            for (int i = 0; i < l->count(); ++i) {
                agregar(QStringLiteral("List"), campo, l->item(i)->text());
                agregar(QStringLiteral("Selected"), campo, booleano(l->item(i)->isSelected()));
            }
    } else if (auto *v = qobject_cast<QTreeWidget *>(w)) {
        const QTreeWidgetItem *cabecera = v->headerItem();
        // Tree columns are keyed by header text in the field slot; for example, an 80 px column is
        // stored as "1200".
        for (int i = 0; i < v->columnCount(); ++i)
            agregar(QStringLiteral("ColWidth"), cabecera->text(i), QString::number(v->columnWidth(i) * kTwipsPorPixel));
        for (int i = 0; i < v->columnCount(); ++i)
            agregar(QStringLiteral("ColPosition"), cabecera->text(i), QString::number(v->header()->visualIndex(i) + 1));
    } else if (auto *g = qobject_cast<maker::KQDBGrid *>(w)) {
        agregar(QStringLiteral("PageSize"), campo, QString::number(g->PageSize()));
        agregar(QStringLiteral("CamposSel"), campo, g->CamposSel());
        // The last grid column is always stored with width "0".
        for (int i = 0; i < g->Cols(); ++i)
            agregar(QStringLiteral("ColWidth"), campo, i == g->Cols() - 1 ? QStringLiteral("0") : QString::number(g->ColWidth(i)));
    }
    return filas;
}

// The window's position and size, in twips; the geometry rows carry an empty DATAFIELD.
QList<Fila> filasDeGeometria(const QWidget *formulario)
{
    const QString nombre = formulario->objectName();
    const QRect g = formulario->geometry();
    // For geometry rows, both type and name are the window's object name.
    return {{nombre, nombre, QStringLiteral("Top"), QString(), QString::number(g.y() * kTwipsPorPixel)},
            {nombre, nombre, QStringLiteral("Left"), QString(), QString::number(g.x() * kTwipsPorPixel)},
            {nombre, nombre, QStringLiteral("Width"), QString(), QString::number(g.width() * kTwipsPorPixel)},
            {nombre, nombre, QStringLiteral("Height"), QString(), QString::number(g.height() * kTwipsPorPixel)}};
}

bool ejecutar(const QString &sentencia)
{
    // Success means the connection's error collection is empty after the statement.
    gDll.EjecutaConsultaSQL(sentencia, 0, nullptr);
    return gDll.gCnn().Errors().Count() == 0;
}

// The saved values of one property, in the order they were written.
QStringList valoresGuardados(const QString &form, const QString &usuario, const Fila &clave)
{
    // The key columns are cut to 50 characters as in the insert; "order by id" returns values in
    // the order they were inserted.
    const QString sentencia = QStringLiteral("SELECT * FROM TA_CONFIG_FORM  with(nolock)  WHERE FORMULARIO = ") + sqlTexto(form)
                              + QStringLiteral(" AND USUARIO = ") + sqlTexto(usuario) + QStringLiteral(" AND TIPOOBJETO = ")
                              + sqlTexto(clave.tipo.left(50)) + QStringLiteral(" AND NOMBRE=") + sqlTexto(clave.nombre.left(50))
                              + QStringLiteral(" AND DATAFIELD=") + sqlTexto(clave.datafield.left(50))
                              + QStringLiteral(" AND PROPIEDAD=") + sqlTexto(clave.propiedad) + QStringLiteral(" order by id");
    ado::Recordset rs;
    gDll.AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    QStringList valores;
    // A recordset that failed to open yields an empty list, so the control keeps its state.
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
        valores << rs.Fields().Item(QStringLiteral("VALOR")).Value().toString();
    gDll.CierraRecordset(rs);
    return valores;
}

// A saved number; a text that is no number does not fit the property and abandons the control.
bool numero(const QString &texto, int &valor)
{
    bool ok = false;
    // Only whole numbers pass: "12.5" and an empty text both fail.
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

void restaurar(QWidget *w, const QString &form, const QString &usuario)
{
    const QString tipo = TipoObjeto(w);
    const QString nombre = maker::NombreDeControl(w);
    const QString campo = datafieldDe(w, tipo);
    // Only the first saved value of a property is used; a missing row leaves the control as it is.
    const auto primero = [&](const QString &propiedad, const QString &datafield, QString &valor) {
        const QStringList v = valoresGuardados(form, usuario, Fila{tipo, nombre, propiedad, datafield, QString()});
        if (v.isEmpty())
            return false;
        valor = v.first();
        return true;
    };
    QString valor;
    int n = 0;
    if (auto *t = qobject_cast<QLineEdit *>(w)) {
        if (primero(QStringLiteral("Text"), campo, valor))
            t->setText(valor.trimmed());
    } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
        if (primero(QStringLiteral("Value"), campo, valor) && numero(valor, n))
            c->setCheckState(n == 1 ? Qt::Checked : n == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto *o = qobject_cast<QRadioButton *>(w)) {
        if (primero(QStringLiteral("Value"), campo, valor))
            o->setChecked(valor.trimmed().compare(QLatin1String("True"), CI) == 0);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        // Index 0 is the combo's own default; CboPlantilla chooses its template afresh each time.
        if (w->objectName().compare(QLatin1String("CboPlantilla"), CI) != 0
            && primero(QStringLiteral("ListIndex"), campo, valor) && numero(valor, n) && n > 0 && n < cb->count())
            cb->setCurrentIndex(n);
    } else if (auto *v = qobject_cast<QTreeWidget *>(w)) {
        // A view whose "Checkboxes" property is true keeps its columns untouched.
        if (w->property("Checkboxes").toBool())
            return;
        const QTreeWidgetItem *cabecera = v->headerItem();
        for (int i = 0; i < v->columnCount(); ++i) {
            if (primero(QStringLiteral("ColWidth"), cabecera->text(i), valor) && numero(valor, n))
                v->setColumnWidth(i, n / kTwipsPorPixel);
            if (primero(QStringLiteral("ColPosition"), cabecera->text(i), valor) && numero(valor, n) && n >= 1
                && n <= v->columnCount())
                v->header()->moveSection(v->header()->visualIndex(i), n - 1);
        }
    } else if (auto *g = qobject_cast<maker::KQDBGrid *>(w)) {
        if (primero(QStringLiteral("PageSize"), campo, valor) && numero(valor, n))
            g->setPageSize(n);
        if (primero(QStringLiteral("CamposSel"), campo, valor))
            g->setCamposSel(valor.trimmed());
        const QStringList anchos = valoresGuardados(form, usuario, Fila{tipo, nombre, QStringLiteral("ColWidth"), campo, QString()});
        int columna = -1;
        // Widths are applied in order and stop at the first non-number or when the grid runs out
        // of columns. Events are processed between columns.
        for (const QString &ancho : anchos) {
            QCoreApplication::processEvents();
            if (!numero(ancho, n) || columna + 1 >= g->Cols())
                break;
            g->setColWidth(++columna, n);
        }
        // The last column reached is reset to width 0. For example, with three columns saved as
        // 900, 1200 and 0, columns 0 to 2 get those widths and column 2 ends at 0.
        if (columna >= 0)
            g->setColWidth(columna, 0);
    }
}

void restaurarGeometria(QWidget *formulario, const QString &form, const QString &usuario)
{
    const QString nombre = formulario->objectName();
    QRect g = formulario->geometry();
    const auto leer = [&](const QString &propiedad, int &destino) {
        const QStringList v = valoresGuardados(form, usuario, Fila{nombre, nombre, propiedad, QString(), QString()});
        bool ok = false;
        const float twips = v.isEmpty() ? 0 : v.first().trimmed().toFloat(&ok);
        if (ok)
            destino = int(std::lround(twips / kTwipsPorPixel));
        return ok;
    };
    int top = g.y(), left = g.x(), width = g.width(), height = g.height();
    leer(QStringLiteral("Top"), top);
    leer(QStringLiteral("Left"), left);
    // A window without a BorderStyle property counts as style 2, which is sizable, so its size is
    // restored.
    const int borde = formulario->property("BorderStyle").isValid() ? formulario->property("BorderStyle").toInt() : 2;
    const bool fijo = borde == kFijoSimple || borde == kFijoDialogo || borde == kFijoHerramienta;
    if (!fijo) {
        leer(QStringLiteral("Width"), width);
        leer(QStringLiteral("Height"), height);
    }
    const QScreen *pantalla = formulario->screen() ? formulario->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024 x 768 area is assumed.
    const QRect p = pantalla ? pantalla->geometry() : QRect(0, 0, 1024, 768);
    const int minimo = kMinimoTwips / kTwipsPorPixel + (kMinimoTwips % kTwipsPorPixel ? 1 : 0);
    // The checks use the screen's width and height, not its origin: a left edge outside 0 to the
    // screen width falls back to 0, and the top likewise.
    if (left < 0 || left > p.width())
        left = 0;
    if (top < 0 || top > p.height())
        top = 0;
    if (!fijo) {
        // The width lies between the minimum and the screen width; the height only has the
        // minimum.
        width = qBound(minimo, width, qMax(minimo, p.width()));
        height = qMax(minimo, height);
    }
    formulario->setGeometry(left, top, width, height);
}

} // namespace

QString TipoObjeto(const QWidget *control)
{
    // The grid is checked first, so it gets KQDBGRID whatever else it derives from. Any widget
    // matching none of these gives an empty type and is neither saved nor restored.
    if (qobject_cast<const maker::KQDBGrid *>(control))
        return QStringLiteral("KQDBGRID");
    if (qobject_cast<const QLineEdit *>(control))
        return QStringLiteral("TEXTBOX");
    if (qobject_cast<const QCheckBox *>(control))
        return QStringLiteral("CHECKBOX");
    if (qobject_cast<const QRadioButton *>(control))
        return QStringLiteral("OPTIONBUTTON");
    if (qobject_cast<const QComboBox *>(control))
        return QStringLiteral("COMBOBOX");
    if (qobject_cast<const QListWidget *>(control))
        return QStringLiteral("LISTBOX");
    if (qobject_cast<const QTreeWidget *>(control))
        return QStringLiteral("LISTVIEW");
    return QString();
}

// Does nothing; CargaConfigForm calls it before loading anything.
void PreparaCargaConfigForm(QWidget *, const QString &) {}

void GuardaConfigForm(QWidget *Formulario, const QString &Sufijo, const QString &SoloControl, bool GuardarListas)
{
    if (!Formulario)
        return;
    const QString form = formularioDe(Formulario, Sufijo);
    const QString usuario = usuarioDe(Sufijo);

    QList<Fila> filas;
    for (QWidget *w : controlesDe(Formulario))
        filas << filasDe(w, GuardarListas);
    // The geometry is saved only without a suffix, matching CargaConfigForm's condition for
    // restoring it.
    if (Sufijo.isEmpty())
        filas << filasDeGeometria(Formulario);

    // The removal takes the same rows the save writes: those of the control's name or type.
    QString borrar = QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = ") + sqlTexto(form)
                     + QStringLiteral(" AND USUARIO= ") + sqlTexto(usuario);
    // With SoloControl, only the rows whose name or type equals it are replaced; the rows of every
    // other control stay.
    if (!SoloControl.isEmpty())
        borrar += QStringLiteral(" and (Nombre = ") + sqlTexto(SoloControl.left(50)) + QStringLiteral(" or TipoObjeto = ")
                  + sqlTexto(SoloControl.left(50)) + u')';

    ado::Connection &cnn = gDll.gCnn();
    // When the transaction cannot start, nothing is deleted or written.
    if (cnn.BeginTrans() <= 0)
        return;
    bool ok = ejecutar(borrar);
    for (const Fila &f : filas) {
        if (!ok)
            break;
        // The same name-or-type rule as the delete, compared here without regard to case.
        if (!SoloControl.isEmpty() && f.nombre.compare(SoloControl, CI) != 0 && f.tipo.compare(SoloControl, CI) != 0)
            continue;
        ok = ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (")
                      + sqlTexto(form) + u',' + sqlTexto(usuario) + u',' + sqlTexto(f.tipo.left(50)) + u','
                      + sqlTexto(f.nombre.left(50)) + u',' + sqlTexto(f.propiedad.left(50)) + u','
                      + sqlTexto(f.datafield.left(50)) + u',' + sqlTexto(f.valor) + u')');
    }
    // A refused statement or commit leaves the state that was saved before, and no lock.
    if (!ok || !cnn.CommitTrans())
        cnn.RollbackTrans();
}

void CargaConfigForm(QWidget *Formulario, const QString &Sufijo, const QString &SoloControl)
{
    if (!Formulario)
        return;
    PreparaCargaConfigForm(Formulario, Sufijo);
    const QString form = formularioDe(Formulario, Sufijo);
    const QString usuario = usuarioDe(Sufijo);
    for (QWidget *w : controlesDe(Formulario))
        if (SoloControl.isEmpty() || maker::NombreDeControl(w).compare(SoloControl, CI) == 0
            || w->objectName().compare(SoloControl, CI) == 0)
            restaurar(w, form, usuario);
    if (Sufijo.isEmpty())
        restaurarGeometria(Formulario, form, usuario);
}
