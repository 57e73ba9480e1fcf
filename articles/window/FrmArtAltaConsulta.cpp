// F5 lookup of the focused box and the descriptions beside the code boxes.
#include "articles/window/FrmArtAlta.h"

#include "core/db/ModuloCompartido.h"
#include "lookup/DefQConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/SubConsultaLike.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"

#include <QLabel>
#include <QLineEdit>

// Only the box at IndiceCampoActual is looked up, and only when it has a Tag naming the table to
// search. value() gives null for the initial -1 or any index past the list, so nothing happens
// then. On the article view, a found article is shown whole. In every other case, including an
// article code not found in the view, the chosen code is written into the box and an Enter
// key-down is replayed, so the box runs its own Enter handling.
void FrmArtAlta::ConsultarCampo()
{
    QLineEdit *caja = m_txtfields.value(IndiceCampoActual);
    if (!caja)
        return;
    const QString tag = caja->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Lib_ClsCons3 &consulta = gConsulta();
    // A lookup that stops before its list opens must not hand back the previous choice.
    consulta.ValorDevuelto.clear();
    QString codigo;
    if (tag.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0) {
        QString entidad = QStringLiteral("V_MA_Articulos");
        QString texto, resultado;
        // SubConsultaLike runs the search over V_MA_Articulos and leaves the operator's choice in
        // ValorDevuelto, which is read two lines below.
        SubConsultaLike(entidad, texto, resultado);
        consulta.CampoDevuelto = QStringLiteral("IdArticulo");
        codigo = consulta.ValorDevuelto;
        if (codigo.trimmed().isEmpty())
            return;
        if (!RsArticulo)
            RsArticulo = std::make_unique<ado::Recordset>();
        // Article ids are looked up fitted to a width of 25, as they are stored.
        const QString clave = maker::Funciones().AjustarAncho(codigo.trimmed(), 25);
        if (gDll.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), clave, QStringLiteral("IDARTICULO"), RsArticulo.get(), 8,
                               QString(), true)) {
            const QString barra = maker::Funciones().ValorSinNulo(RsArticulo->Fields()["codigobarra"].Value())
                                      .toString();
            // Box 8 is the barcode box. It takes the found article's codigobarra before
            // AsignarDatos fills the rest, and CodigoValidado is taken from the same box
            // afterwards.
            m_txtfields.value(8)->setText(barra);
            mostrarArticuloHallado();
            caja->setText(barra.trimmed());
            // The article is shown: its barcode needs no validation of its own.
            CodigoValidado = m_txtfields.value(8)->text();
            return;
        }
    } else {
        QString tabla = tag, mostrar, extra, condicion;
        // For any other table, the chosen code comes back through codigo. An empty choice ends the
        // lookup at the check below.
        DefinirQConsulta(tabla, mostrar, codigo, extra, true, condicion);
    }
    if (codigo.trimmed().isEmpty())
        return;
    caja->setText(codigo.trimmed());
    // The Enter key code is copied into a variable because txtfields_KeyDown takes it by
    // reference.
    int enter = maker::Formularios::kTeclaEnter;
    txtfields_KeyDown(IndiceCampoActual, enter, 0);
}

// AsignarDatos fills the boxes from RsArticulo, and VerRelacion then looks up the related
// descriptions. The first three description labels are copied into the TxtDesc boxes so they can
// be seen next to the codes.
void FrmArtAlta::mostrarArticuloHallado()
{
    AsignarDatos();
    VerRelacion();
    for (int i = 0; i < 3; ++i)
        m_txtDesc.value(i)->setText(m_lblDesc.value(i)->text());
    ArticuloNuevo = false;
    ArticuloExistente = true;
}

// Each description label is paired with every entry box that has a Tag and shares the label's
// DataField, in any case. An empty box resets the label to "...". Otherwise the label's Tag column
// is read from the box's Tag table. Suppliers (VT_PROVEEDORES) read DESCRIPCION from MA_CUENTAS
// instead.
void FrmArtAlta::VerRelacion()
{
    for (QLabel *etiqueta : m_lblDesc) {
        const QString campoEtiqueta = maker::DataField(etiqueta).trimmed();
        for (QLineEdit *caja : m_txtfields) {
            const QString campo = maker::DataField(caja).trimmed();
            const QString tag = caja->property("Tag").toString().trimmed();
            if (campo.isEmpty() || tag.isEmpty() || campo.compare(campoEtiqueta, Qt::CaseInsensitive) != 0)
                continue;
            if (caja->text().trimmed().isEmpty()) {
                etiqueta->setText(QStringLiteral("..."));
                continue;
            }
            QString columna = campoEtiqueta;
            // The CUENTAPROVEEDOR field is matched against the Codigo column of the looked-up
            // table.
            if (columna.compare(QLatin1String("CUENTAPROVEEDOR"), Qt::CaseInsensitive) == 0)
                columna = QStringLiteral("Codigo");
            const bool proveedor = tag.compare(QLatin1String("VT_PROVEEDORES"), Qt::CaseInsensitive) == 0;
            const QString descripcion =
                gDll.DatosTabla(proveedor ? QStringLiteral("MA_CUENTAS") : tag, caja->text().trimmed(),
                                proveedor ? QStringLiteral("DESCRIPCION") : etiqueta->property("Tag").toString(),
                                columna, 8, QString(), true, false)
                    .toString();
            etiqueta->setText(descripcion);
            etiqueta->setToolTip(descripcion);
        }
    }
}

QVariant FrmArtAlta::EnfocaProveedor()
{
    if (QLineEdit *caja = Campo(QStringLiteral("cuentaproveedor")))
        caja->setFocus(Qt::OtherFocusReason);
    // Always returns an empty QVariant, whether or not a cuentaproveedor box exists.
    return QVariant();
}
