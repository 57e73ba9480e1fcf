#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace maker {

// A control's DataField (the column it is bound to) and Tag are dynamic properties of the
// widget, "DataField" and "Tag", set in the window's .ui file or in code.
QString DataField(const QWidget *control);
void setDataField(QWidget *control, const QString &campo);

// A control array of a window: the widgets named `nombre` + "_" + index ("TxtFields_0",
// "TxtFields_1" ...), in the order of their index. Gaps in the numbering are allowed.
QList<QWidget *> ArregloDeControles(const QWidget *formulario, const QString &nombre);

// Elements of a control array are named `nombre` + "_" + index: the array's name and the element's
// index ("TxtFields" and 3 for "TxtFields_3"); a control of no array gives its own name and -1.
QString NombreDeControl(const QWidget *control);
int IndiceDeControl(const QWidget *control);

// The form-handling object of the maker's library.
class Formularios {
public:
    // Key code of Enter, the key that completes an entry field.
    static constexpr int kTeclaEnter = 13;

    // Prepares a window's controls at load: every element of a control array gets its index
    // in the dynamic property "Index", so that a handler can tell which element raised it.
    void PrepararControles(QWidget *formulario) const;

    // Index of the element of `controles` whose DataField equals `nombre` without regard to
    // case (the first one when several do); -1 when none does.
    qint16 IndicePorDataField(const QString &nombre, const QList<QWidget *> &controles) const;
    // The element itself, or nullptr.
    QWidget *ControlPorDataField(const QString &nombre, const QList<QWidget *> &controles) const;

    // Whether the key completes an entry field (Enter). `bandera` as the suite tests it:
    // -1 (True) or 0.
    bool EsTeclaFinDeCampo(int codigoTecla) const;
    void EsTeclaFinDeCampo(int codigoTecla, qint16 &bandera) const;

    // With Enter, moves the focus from `desde` (the focused widget when null) to the next
    // control in tab order that can take it; any other key does nothing.
    void TeclaAbajo(int codigoTecla, QWidget *desde = nullptr) const;

    // The key-press filter of entry boxes: a character that the box's validator refuses at
    // the cursor is cancelled (`codigoCaracter` set to 0); editing keys (below 32) and boxes
    // without a validator keep every character.
    void FiltroTeclas(QWidget *control, qint16 &codigoCaracter) const;
};

} // namespace maker
