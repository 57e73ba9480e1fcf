// The article window's check of one entry box, by its DataField.
#include "articles/window/FrmArtAlta.h"

#include "articles/window/CajaImagen.h"
#include "core/config/DatosEmpresa.h"
#include "core/db/ModuloCompartido.h"
#include "dataservices/ExisteCuenta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Formularios.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kAvisoOperador = QStringLiteral("Aviso al operador...");

// Case-insensitive match of a DataField against a name, so idrubro and idRubro both match.
bool es(const QString &campo, const char *nombre)
{
    return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

// True only for an open recordset positioned on a row.
bool hayFila(const ado::Recordset &rs)
{
    return rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof();
}

} // namespace

// Chooses a branch by the box's DataField, compared without case. ErrorGrabacion is reset first. A
// branch that rejects the value sets it, along with a message shown at the end, and
// txtfields_KeyDown reads the flag to keep the focus in the box. The supplier-account branch shows
// its own message and returns early.
void FrmArtAlta::CampoValida(QLineEdit *Texto)
{
    const maker::Funciones f;
    ErrorGrabacion = false;
    QString mensaje;
    const QString texto = Texto->text();
    const QString campo = maker::DataField(Texto).trimmed();

    if (es(campo, "Descripcion")) {
        Campo(QStringLiteral("Descripcion"))->setText(texto);
    } else if (es(campo, "Codigo")) {
        // The rule moves the focus on: leaving the box must not run it again on the same text.
        CodigoValidado = texto;
        // An empty barcode marks a new article without any lookup.
        if (texto.trimmed().isEmpty()) {
            ArticuloNuevo = true;
            ArticuloExistente = false;
        } else {
            if (!RsArticulo)
                RsArticulo = std::make_unique<ado::Recordset>();
            // The barcode, padded to 25 characters, is looked up in the codigobarra column, and a
            // hit hands over to mostrarArticuloHallado.
            if (gDll.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), f.AjustarAncho(texto.trimmed(), 25),
                                   QStringLiteral("codigobarra"), RsArticulo.get(), 8, QString(), true)) {
                mostrarArticuloHallado();
            } else {
                bool error = false;
                QString aviso;
                QString descripcion = ObtenerDescMaestra(texto, error, aviso);
                // What the product-information fallback wrote into the window is kept.
                if (descripcion.isEmpty())
                    descripcion = pDescription;
                // IdArticulo is cleared, with a prompt to type a description, only when ChkLimpiar
                // is checked and neither lookup gave a description.
                if (!ChkLimpiar()->isChecked() || !descripcion.isEmpty()) {
                    Campo(QStringLiteral("Descripcion"))->setText(descripcion);
                } else {
                    Campo(QStringLiteral("IdArticulo"))->clear();
                    ui::MsgBox(QStringLiteral("El producto no existe, complete la descripcion para darlo de alta!"),
                               ui::vbInformation, QStringLiteral("Atenciòn"));
                }
                ArticuloNuevo = true;
                ArticuloExistente = false;
            }
        }
        // Downloads a picture only when the box has none and picture search is checked.
        if (!PicLogo()->TienePicture() && ChkBuscarImagen()->isChecked())
            DescargarImagen();
        // Moving the focus here tells txtfields_KeyDown that the next box is already chosen.
        Campo(QStringLiteral("Precio"))->setFocus(Qt::OtherFocusReason);
    } else if (es(campo, "Utl_P1")) {
        const QString valor = f.TextoAImporte(texto).toString();
        // No recalculation while the article is being saved.
        if (!Grabando)
            CalcularPrecio(campo, valor, true);
    } else if (es(campo, "Costo") || es(campo, "Precio")) {
        const bool costo = es(campo, "Costo");
        // More than 10 characters is flagged, but the price arithmetic below still runs.
        if (texto.size() > 10) {
            ErrorGrabacion = true;
            mensaje = costo ? QStringLiteral("Verifique el campo COSTO, limite 10 caracteres")
                            : QStringLiteral("Verifique el campo precio, limite 10 caracteres");
        }
        if (!Grabando) {
            // Recalculates only when the amount differs from the last one seen for that box:
            // typing 100 again after 100 changes nothing.
            vb::Importe &ultimo = costo ? UltimoCosto : UltimoPrecio;
            const vb::Importe valor = f.TextoAImporte(texto);
            if (valor != ultimo)
                CalcularPrecio(campo, texto, false);
            ultimo = valor;
        }
    } else if (es(campo, "TasaIVA")) {
        const vb::Importe valor = f.TextoAImporte(texto);
        // An empty or zero rate is accepted unchecked. Any other must lie between 0 and 100 and be
        // one LeerPorcentajesIVA accepts, so 150 fails the range and a rate outside the configured
        // list fails the second check.
        if (!texto.trimmed().isEmpty() && valor != vb::Importe()) {
            if (valor > vb::Importe(100) || valor < vb::Importe()) {
                ErrorGrabacion = true;
                mensaje = QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100");
            } else if (!LeerPorcentajesIVA(float(valor.toDouble()))) {
                ErrorGrabacion = true;
                mensaje = QStringLiteral("Alicuota de IVA no habilitada en configuración");
            }
        }
    } else if (es(campo, "IdUnidad") || es(campo, "idTipo") || es(campo, "idRubro")) {
        struct Atributo {
            const char *campo, *tabla, *columna, *nombre;
        };
        // Each row gives the DataField, the view to search, its key column, and the name of the
        // description box and label. Only the row matching campo is used.
        static const Atributo atributos[] = {{"IdUnidad", "v_ta_unidad", "idunidad", "idunidad"},
                                             {"idTipo", "v_ta_tipoarticulo", "idTipo", "idtipo"},
                                             {"idRubro", "v_ta_rubros", "idRubro", "idRubro"}};
        for (const Atributo &a : atributos) {
            if (!es(campo, a.campo))
                continue;
            if (!RsAtributo)
                RsAtributo = std::make_unique<ado::Recordset>();
            QLineEdit *descripcion = Descripcion(QLatin1String(a.nombre));
            // A known code copies its Descripcion to the label and the box; an unknown one sends
            // the focus to the description box.
            if (gDll.ExisteEnTabla(QLatin1String(a.tabla), texto, QLatin1String(a.columna), RsAtributo.get(), 8,
                                   QString(), true)) {
                const QString valor = f.ValorSinNulo(RsAtributo->Fields()[QStringLiteral("Descripcion")].Value()).toString();
                if (QLabel *etiqueta = EtiquetaDescripcion(QLatin1String(a.nombre)))
                    etiqueta->setText(valor);
                if (descripcion)
                    descripcion->setText(valor);
            } else if (descripcion) {
                descripcion->setFocus(Qt::OtherFocusReason);
            }
        }
        // A rubro also sets Pesable from that rubro's row, looked up with the code padded to 4
        // characters.
        if (es(campo, "idRubro") && !texto.trimmed().isEmpty()) {
            ado::Recordset rs;
            gDll.AbrirRecordset(QStringLiteral("select * from v_ta_rubros where idrubro = ")
                                    + gDll.SQLValue(f.AjustarAncho(texto.trimmed(), 4), QStringLiteral("'")).toString(),
                                rs);
            if (hayFila(rs)) {
                if (QCheckBox *pesable = Casilla(QStringLiteral("Pesable")))
                    pesable->setChecked(rs.Fields()[QStringLiteral("pesable")].Value().toBool());
            }
            // Closed whether or not a row was found.
            gDll.CierraRecordset(rs);
        }
    } else if (es(campo, "CuentaProveedor")) {
        if (!texto.trimmed().isEmpty()) {
            QString codigo = texto;
            ado::Recordset cuenta;
            bool porOpcional = false;
            if (!ExisteCuenta(codigo, cuenta, true, porOpcional)) {
                ErrorGrabacion = true;
                ui::MsgBox(QStringLiteral("El Codigo Ingresado es inexistente!!!"), ui::vbCritical, kAvisoOperador);
                return;
            }
            // The box takes the found account's Codigo before its type is checked; only the types
            // PR and CL pass.
            Texto->setText(f.ValorSinNulo(cuenta.Fields()[QStringLiteral("Codigo")].Value()).toString());
            const QString vista = f.ValorSinNulo(cuenta.Fields()[QStringLiteral("TipoVista")].Value()).toString().trimmed();
            if (!es(vista, "PR") && !es(vista, "CL")) {
                ErrorGrabacion = true;
                ui::MsgBox(QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor "), ui::vbCritical,
                           kAvisoOperador);
                return;
            }
            // Runs only for an accepted account.
            VerRelacion();
            EnfocaProveedor();
        }
    } else if (es(campo, "CodigoArtProveedor")) {
        if (!texto.trimmed().isEmpty()) {
            ado::Recordset rs;
            gDll.AbrirRecordset(QStringLiteral("select idarticulo from v_ma_articulos where cuentaproveedor= ")
                                    + gDll.SQLValue(TextoCampo(QStringLiteral("cuentaproveedor")), QStringLiteral("'")).toString()
                                    + QStringLiteral(" and codigoartproveedor=")
                                    + gDll.SQLValue(f.AjustarAncho(texto.trimmed(), 25), QStringLiteral("'")).toString(),
                                rs);
            // A repeated supplier code only warns, and only for a new article; ErrorGrabacion
            // stays unset.
            if (hayFila(rs) && !ArticuloExistente)
                ui::MsgBox(QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!\r\nEs solo un aviso, "
                                          "puede continuar"),
                           ui::vbInformation, QStringLiteral("Atencion"));
            gDll.CierraRecordset(rs);
        }
    }

    // Shows the message of the branch that failed.
    if (ErrorGrabacion)
        ui::MsgBox(mensaje, ui::vbCritical, kAvisoOperador);
}
