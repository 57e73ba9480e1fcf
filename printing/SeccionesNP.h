#pragma once

#include <QString>
#include <QStringList>

// Section prints of "NP" orders: each configuration row "NPS_IMPRESION_..." names article
// families and business units ("families|units", codes separated by ",") and a printer
// ("name|port"); the order's lines of that section print once more, alone, on that printer.

// The condition on idrubro and unegocio of a section; empty when the row names none.
QString CondicionSeccionNP(const QString &ValorAux);

// The voucher's formula narrowed to the print rows of the given articles.
QString FormulaSeccionNP(const QString &FormulaSeleccion, const QStringList &Articulos);

// Runs the section prints of the order after one copy, with that copy's template and label, on
// the window or a printer; to a file or mail destination nothing more prints.
// False when the operator abandons the print after a failed run.
bool ImprimeSeccionesNP(const QString &TC, const QString &IdComprobante, const QString &Plantilla,
                        const QString &Etiqueta, const QStringList &CamposOrden, const QString &FormulaSeleccion);
