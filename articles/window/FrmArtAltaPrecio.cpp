// Price, margin and VAT arithmetic of the article window.
#include "articles/window/FrmArtAlta.h"

#include "core/config/Configuracion.h"
#include "core/config/FormatoImportes.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

vb::Importe aImporte(double valor)
{
    return vb::Importe::fromDouble(valor);
}

} // namespace

// Campo names the box that changed. With Recalcular, or when the cost changed, a positive margin
// rebuilds the price from the cost. When the price changed, the margin is derived back from it.
// Example with VAT 21 included: cost 100 and margin 30 give 100 + 30 = 130, times 1.21 = 157.30.
// Typing 157.30 gives 157.30 / 1.21 = 130, and 130 * 100 / 100 - 100 = 30.
void FrmArtAlta::CalcularPrecio(QString Campo, const QString &, bool Recalcular)
{
    const maker::Funciones f;
    const auto leer = [this, &f](const char *campo) {
        const QLineEdit *caja = this->Campo(QString::fromLatin1(campo));
        return caja ? f.TextoAImporte(caja->text()) : vb::Importe();
    };
    const auto es = [&Campo](const char *nombre) { return Campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };

    // The margin box is handled as a price change, so outside Recalcular its margin is derived
    // from the price shown.
    if (es("UTL_P1"))
        Campo = QStringLiteral("Precio");
    const vb::Importe Costo = leer("Costo");
    vb::Importe Precio = leer("Precio");
    vb::Importe Iva = leer("TasaIva");
    vb::Importe Utl;
    // A zero or empty rate falls back to the configured PIVA.
    if (Iva == vb::Importe())
        Iva = f.TextoAImporte(Cfg(QStringLiteral("PIVA")));

    const QCheckBox *exento = Casilla(QStringLiteral("Exento"));
    // VAT goes into the price unless Exento is checked. Otherwise it applies when ConIvaMaestro is
    // set, or when the sixth character of Campo is 2 and ConIvaClase2 is set.
    const bool conIva = !(exento && exento->isChecked())
                        && (ConIvaMaestro || (Campo.mid(5, 1) == QLatin1String("2") && ConIvaClase2));
    // A rate of 21 gives a factor of 1.21.
    const double factorIva = Iva.toDouble() / 100 + 1;

    // Price from cost and margin, VAT added where the sale price includes it.
    const auto precioDesdeCosto = [&] {
        Precio = Costo + aImporte((Costo * Utl).toDouble() / 100);
        if (conIva)
            Precio = aImporte(factorIva * Precio.toDouble());
        if (QLineEdit *caja = this->Campo(QStringLiteral("Precio")))
            caja->setText(FmtMoneda(vb::CStr(Precio.toVariant()), kDecimalesConfigurados, false));
        UltimoPrecio = Precio;
    };

    if (Recalcular) {
        Utl = leer("Utl_P1");
        if (Utl > vb::Importe())
            precioDesdeCosto();
        return;
    }
    if (es("Costo")) {
        Utl = leer("Utl_P1");
        if (Utl > vb::Importe())
            precioDesdeCosto();
    }
    if (!es("Precio"))
        return;
    if (conIva)
        Precio = aImporte(Precio.toDouble() / factorIva);
    // With no cost the division fails and the margin stays 0.
    if (Costo != vb::Importe())
        Utl = aImporte((Precio * vb::Importe(100)).toDouble() / Costo.toDouble() - 100);
    // Passed through the money format so the stored margin has the configured number of decimals.
    Utl = f.TextoAImporte(FmtMoneda(vb::CStr(Utl.toVariant()), kDecimalesConfigurados, false));
    UltimaUtilidad = Utl;
    if (QLineEdit *caja = this->Campo(QStringLiteral("Utl_P1")))
        caja->setText(Costo < Precio ? vb::CStr(Utl.toVariant()) : QStringLiteral("0"));
}
