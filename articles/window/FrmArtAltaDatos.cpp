// Showing an article that already exists: its row, its sale price, VAT rate and picture.
#include "articles/window/FrmArtAlta.h"

#include "articles/window/CajaImagen.h"
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Archivos.h"
#include "core/util/ImgThumbs.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A price class names a column ("Precio" + class): digits only.
bool esClaseDePrecio(const QString &clase)
{
    // Accepts only ASCII digits. QChar::isDigit alone also passes digits from other scripts, hence
    // the extra check. For example, "2" gives the column precio2, while "", "2a" and a non-ASCII
    // digit are rejected.
    if (clase.isEmpty())
        return false;
    for (QChar c : clase)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

QVariant columna(const ado::Recordset &rs, const QString &nombre)
{
    // A column missing from the row gives a null QVariant instead of indexing an unknown field.
    // Callers treat that the same as a stored null.
    if (rs.Fields().indexOf(nombre) < 0)
        return QVariant();
    return ado::valorDelLenguaje(rs.Fields()[nombre]);
}

} // namespace

void FrmArtAlta::llenarCampos(const ado::Recordset &rs)
{
    // Boxes without a DataField, or whose column is not in the row, keep their text. Values pass
    // through ValorSinNulo before being converted to text.
    for (QLineEdit *caja : m_txtfields) {
        const QString campo = maker::DataField(caja);
        if (campo.isEmpty() || rs.Fields().indexOf(campo) < 0)
            continue;
        caja->setText(vb::CStr(maker::Funciones().ValorSinNulo(columna(rs, campo))));
    }
}

void FrmArtAlta::AsignarDatos()
{
    // Does nothing unless RsArticulo exists and is positioned on a row.
    if (!RsArticulo || RsArticulo->Bof() || RsArticulo->Eof())
        return;
    const maker::Funciones f;
    const ado::Recordset &rs = *RsArticulo;
    const auto texto = [&](const QString &nombre) { return vb::CStr(f.ValorSinNulo(columna(rs, nombre))); };

    ClasePrecio = Cfg(QStringLiteral("ClasePrecioVenta")).trimmed();
    // When no class is configured it defaults to "1", that is, the column precio1.
    if (ClasePrecio.isEmpty())
        ClasePrecio = QStringLiteral("1");
    // The class names a price column: anything but a number cannot be read as one.
    const bool claseValida = esClaseDePrecio(ClasePrecio);
    if (!claseValida)
        ui::MsgBox(QStringLiteral("La clase de precio de la configuración (%1) debe ser un número: \"%2\"")
                       .arg(QStringLiteral("ClasePrecioVenta"), ClasePrecio),
                   ui::vbOKOnly);
    ArticuloExistente = true;
    llenarCampos(rs);
    const QVariant descripcion = columna(rs, QStringLiteral("Descripcion"));
    // Box 1 takes Descripcion only when the row holds a value, so a null does not overwrite what
    // llenarCampos left.
    if (!descripcion.isNull())
        m_txtfields.value(1)->setText(vb::CStr(descripcion));
    for (QCheckBox *casilla : m_chkFields) {
        const QVariant valor = columna(rs, maker::DataField(casilla));
        // A checkbox is cleared when its column is missing or null.
        casilla->setChecked(!valor.isNull() && valor.toBool());
    }
    ponerProceso(QStringLiteral("EL PRODUCTO YA EXISTE EN LA BASE DE DATOS"));
    LblProceso()->repaint();
    // The id is read back from the IdArticulo box after llenarCampos has filled it. The sale price
    // lookup below uses it.
    CodArtNuevo = TextoCampo(QStringLiteral("IdArticulo"));
    pIdLista = Cfg(QStringLiteral("Gour_ListaPR"));

    QLineEdit *precio = Campo(QStringLiteral("Precio"));
    // With a price list configured, the price is read from v_ma_precios for the sale list 'V'. For
    // example, class "2" and list "3" read precio2 where idlista is "3" fitted to 4. Without a
    // list, the article row's own precio column is used. An invalid class leaves the price box as
    // filled.
    if (claseValida && precio) {
        const QString columnaPrecio = QStringLiteral("precio") + ClasePrecio;
        if (!pIdLista.isEmpty()) {
            // List ids are stored fitted to 4, as the save writes them.
            ado::Recordset precios;
            gDll.AbrirRecordset(QStringLiteral("select ") + columnaPrecio
                                    + QStringLiteral(" from v_ma_precios where tipolista = 'V' and idlista = ")
                                    + gDll.SQLValue(f.AjustarAncho(pIdLista, 4), QStringLiteral("'")).toString()
                                    + QStringLiteral(" and idarticulo = ")
                                    + gDll.SQLValue(f.AjustarAncho(CodArtNuevo, 25), QStringLiteral("'")).toString(),
                                precios, nullptr, 0, 1, -1, true);
            // The price is taken only when the query opened and returned a row. A null price keeps
            // the box's text.
            if (precios.State() != 0 && !precios.Bof() && !precios.Eof()) {
                const QVariant valor = columna(precios, columnaPrecio);
                if (!valor.isNull())
                    precio->setText(vb::CStr(valor));
            }
        } else {
            const QVariant valor = columna(rs, columnaPrecio);
            if (!valor.isNull())
                precio->setText(vb::CStr(valor));
        }
    }

    const vb::Importe iva = f.TextoAImporte(TextoCampo(QStringLiteral("TasaIva")));
    // A rate equal to a default-constructed Importe, such as an empty box, falls back to the
    // configured PIVA. The result is written back into the TasaIva box.
    TasaIvaDefecto = iva == vb::Importe() ? f.TextoAImporte(Cfg(QStringLiteral("PIVA"))) : iva;
    if (QLineEdit *cajaIva = Campo(QStringLiteral("TasaIva")))
        cajaIva->setText(vb::CStr(TasaIvaDefecto.toVariant()));
    UltimoPrecio = f.TextoAImporte(TextoCampo(QStringLiteral("Precio")));
    UltimoCosto = f.TextoAImporte(TextoCampo(QStringLiteral("Costo")));
    // The loaded price and cost are remembered first. CalcularPrecio on Precio, without
    // recalculation, then derives the margin from them.
    CalcularPrecio(QStringLiteral("Precio"), vb::CStr(UltimoPrecio.toVariant()), false);

    // The stored picture: its thumbnail when the article has a picture path, else a file named
    // after the code in the image folder.
    const QString carpeta = RutaAbsolutaImagen(RutaImagenes);
    const QString codigo = texto(QStringLiteral("IdArticulo")).trimmed();
    const auto mostrarSiExiste = [this](const QString &ruta) {
        if (!ExisteArchivo2(ruta))
            return false;
        AsignarFoto(ruta);
        return true;
    };
    // The picture is searched in this order: thumbs4 .bmp, then thumbs4 .jpg (only when RutaImagen
    // is set), then the image folder's .bmp, then its .jpg. A picture found in the folder also has
    // its path written into the RutaImagen box.
    bool mostrada = false;
    if (!texto(QStringLiteral("RutaImagen")).isEmpty()) {
        const QString miniaturas = f.RutaConBarra(carpeta) + QStringLiteral("thumbs4/") + codigo;
        mostrada = mostrarSiExiste(miniaturas + QStringLiteral(".bmp")) || mostrarSiExiste(miniaturas + QStringLiteral(".jpg"));
    } else {
        imglogoPicture = QImage();
    }
    if (!mostrada) {
        const QString base = f.RutaConBarra(carpeta) + codigo;
        for (const QString &ruta : {base + QStringLiteral(".bmp"), base + QStringLiteral(".jpg")}) {
            if (mostrarSiExiste(ruta)) {
                if (QLineEdit *cajaRuta = Campo(QStringLiteral("RutaImagen")))
                    cajaRuta->setText(ruta);
                mostrada = true;
                break;
            }
        }
    }
    // With no picture found, both the hidden picture and the visible box are cleared.
    if (!mostrada) {
        imglogoPicture = QImage();
        PicLogo()->setPicture(QImage());
        PicLogo()->Cls();
    }

    bool error = false;
    QString mensaje;
    // The barcode is also checked against the master base, with its list filled. The error flag
    // and message are not used here.
    ObtenerDescMaestra2025(texto(QStringLiteral("codigobarra")).trimmed(), error, mensaje, true);
}
