#pragma once

#include <QString>

class QWidget;

// Saved form states in TA_CONFIG_FORM, per window (its object name + Sufijo) and application
// user: entry box texts, check and option states, combo selections, list boxes, list-view
// columns, data-grid settings and, without a suffix, the window's position and size in twips.
// A suffix containing "@" keeps one state for every user. SoloControl names the one control
// (or control type) to save or restore; empty means all of them.

// Removes the window's old rows and writes the new ones in one transaction: when a statement or
// the commit is refused the old state stays as it was; nothing is shown.
void GuardaConfigForm(QWidget *Formulario, const QString &Sufijo = QString(),
                      const QString &SoloControl = QString(), bool GuardarListas = false);
void CargaConfigForm(QWidget *Formulario, const QString &Sufijo = QString(),
                     const QString &SoloControl = QString());

// The type name the suite's programs store for a control (TEXTBOX, CHECKBOX, OPTIONBUTTON,
// COMBOBOX, LISTBOX, LISTVIEW, KQDBGRID); empty for a control of any other kind.
QString TipoObjeto(const QWidget *control);

// A preparation hook of the restore; it has nothing to prepare.
void PreparaCargaConfigForm(QWidget *Formulario, const QString &Sufijo);
