/*
 * Entry-box helpers shared by the cheque windows: reading and writing single- or multi-line text,
 * moving on as Enter does, and the two focus colour sets.
 */
#include "cheques/CamposEntrada.h"

#include "core/db/ModuloCompartido.h"
#include "platform/maker/Formularios.h"
#include "platform/ui/CodigosVB.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace cheques {

QString textoCaja(const QWidget *caja)
{
    if (const auto *linea = qobject_cast<const QLineEdit *>(caja))
        return linea->text();
    if (const auto *texto = qobject_cast<const QPlainTextEdit *>(caja))
        return texto->toPlainText();
    // Any other kind of widget reads as empty, and ponerTextoCaja leaves it untouched.
    return QString();
}

void ponerTextoCaja(QWidget *caja, const QString &texto)
{
    if (auto *linea = qobject_cast<QLineEdit *>(caja))
        linea->setText(texto);
    else if (auto *multi = qobject_cast<QPlainTextEdit *>(caja))
        multi->setPlainText(texto);
}

void pasarAlSiguiente(QWidget *desde)
{
    // The move is made by handing an Enter key to the form helper for `desde`, not by setting the
    // focus directly.
    maker::Formularios().TeclaAbajo(maker::Formularios::kTeclaEnter, desde);
}

void coloresSinFoco(QWidget *caja)
{
    ui::coloresCaja(caja, Qt::white, Qt::black);
}

void coloresConFoco(QWidget *caja)
{
    ui::coloresCaja(caja, ui::colorVb(ColorFondoFoco), ui::colorVb(ColorLetraFoco));
}

} // namespace cheques
