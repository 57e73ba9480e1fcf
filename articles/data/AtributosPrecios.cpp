/*
 * Prepares what saving an article writes besides the article itself: its category, type and unit
 * rows and its price-list row. CompletarAtributos fills an AtributosArticulo from the window,
 * making missing codes through ElCodigo, and GrabarAtributos then makes sure those rows exist.
 * ElegirListaPrecios fills a ListaPrecios from the settings and the running module, and
 * SentenciasFilaPrecio turns it and the window's boxes into statement texts for the caller's
 * batch.
 */
#include "articles/data/AtributosPrecios.h"

#include "articles/data/ElCodigo.h"
#include "articles/data/VentanaArticulo.h"
#include "core/config/Auditoria.h"
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"

#include <QRegularExpression>

namespace {

// The suite's purchases module, by executable name.
const QString kModuloCompras = QStringLiteral("Compras");

// Runs one statement; its first error, if any, is shown. True when there was none.
bool ejecutar(const QString &sentencia)
{
    // The connection's error collection is read right after the statement. When there are several
    // errors only the first is shown, and the caller learns only true or false.
    gDll.EjecutaConsultaSQL(sentencia);
    const ado::Errors &errores = gDll.gCnn().Errors();
    if (errores.isEmpty())
        return true;
    ui::MsgBox(errores.Item(0).Description, ui::vbOKOnly);
    return false;
}

struct TablaAtributo {
    const char *tabla;      // as ElCodigo is given it
    const char *tablaSQL;   // as the statements name it
    const char *columna;
    const char *columnaSelect;
    const char *campo;      // DataField of the code box
    const char *campoDesc;  // DataField of the description box
    const char *finUpdate;  // the category's update ends with a blank, the others do not
};

const TablaAtributo kRubro{"v_ta_rubros", "v_ta_rubros", "idrubro", "idrubro", "IdRubro", "IdRubro", " "};
const TablaAtributo kTipo{"V_TA_TipoArticulo", "v_ta_TipoArticulo", "idTipo", "idtipo", "IdTipo", "idTipo", ""};
const TablaAtributo kUnidad{"v_ta_unidad", "v_ta_unidad", "idunidad", "idunidad", "IdUnidad", "IdUnidad", ""};

// The insert comes before the update: a new row is inserted with descripcionAlta and is then given
// descripcion. Example: code "  01", alta "Rubro" and descripcion "BEBIDAS" end as a row "  01"
// described "BEBIDAS". An existing row skips the insert and only its description changes.
void grabarAtributo(const TablaAtributo &t, const QString &codigo, const QString &descripcion,
                    const QString &descripcionAlta)
{
    if (codigo.trimmed().isEmpty())
        return;
    // Both statements test the row's existence on the server with this same exists(...) text,
    // built from the code literal, so the check and the write happen in one statement.
    const QString existe = QStringLiteral("exists(select %1 from %2 where %3 = %4) \r\n")
                               .arg(QLatin1String(t.columnaSelect), QLatin1String(t.tablaSQL),
                                    QLatin1String(t.columna), LiteralTexto(codigo));
    ejecutar(QStringLiteral("if not ") + existe +
             QStringLiteral(" insert into %1 (%2, descripcion) values (%3,%4)")
                 .arg(QLatin1String(t.tablaSQL), QLatin1String(t.columna), LiteralTexto(codigo), LiteralTexto(descripcionAlta)));
    if (descripcion.trimmed().isEmpty())
        return;
    // Runs even when the insert reported an error; the exists guard then makes it do nothing if
    // the row is still missing.
    ejecutar(QStringLiteral("if ") + existe +
             QStringLiteral(" update %1 set descripcion = %2 where %3 = %4")
                 .arg(QLatin1String(t.tablaSQL), LiteralTexto(descripcion), QLatin1String(t.columna), LiteralTexto(codigo))
             + QLatin1String(t.finUpdate));
}

bool esClase(const QString &clase)
{
    // One or more digits and nothing else: "2" and "02" pass, "" and "P2" do not.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(clase).hasMatch();
}

} // namespace

QString LiteralImporte(const QString &valor)
{
    const maker::Funciones f;
    return gDll.SQLValue(QVariant::fromValue(f.TextoAImporte(valor.trimmed())), QStringLiteral("@")).toString();
}

// All three attributes are read before any code is made. So when ElCodigo fails for the second
// one, `a` already holds the window's values and the first attribute may already have a new row.
bool CompletarAtributos(VentanaArticulo &ventana, AtributosArticulo &a)
{
    const maker::Funciones f;
    struct Paso {
        const TablaAtributo &t;
        QString &codigo;
        QString &descripcion;
    };
    // Each Paso binds references to fields of `a`, so both loops write straight into it.
    const Paso pasos[] = {{kRubro, a.rubro, a.descRubro}, {kTipo, a.tipo, a.descTipo}, {kUnidad, a.unidad, a.descUnidad}};
    for (const Paso &p : pasos) {
        p.codigo = f.AjustarAncho(ventana.TextoCampo(QLatin1String(p.t.campo)).trimmed(), 4);
        p.descripcion = ventana.TextoDescripcion(QLatin1String(p.t.campoDesc));
    }
    for (const Paso &p : pasos) {
        if (p.codigo.trimmed().isEmpty() && !p.descripcion.isEmpty()) {
            // ElCodigo takes the description by reference and may clean it, so the cleaned text is
            // what GrabarAtributos later writes.
            p.codigo = ElCodigo(QLatin1String(p.t.tabla), p.descripcion);
            if (p.codigo.trimmed().isEmpty())
                return false;
        }
    }
    // The default unit row is written under the stored form of its code, as the article carries it.
    if (a.unidad.trimmed().isEmpty())
        a.unidad = f.AjustarAncho(QStringLiteral("UD"), 4);
    // Runs after the ElCodigo loop. A blank unit that had a description already has a code, so
    // only a unit with neither gets the default; the description defaults on its own, even beside
    // a code taken from the window.
    if (a.descUnidad.isEmpty())
        a.descUnidad = QStringLiteral("UNIDAD");
    return true;
}

void GrabarAtributos(const AtributosArticulo &a, const AtributosArticulo *altas)
{
    const AtributosArticulo &alta = altas ? *altas : a;
    grabarAtributo(kRubro, a.rubro, a.descRubro, alta.descRubro);
    grabarAtributo(kTipo, a.tipo, a.descTipo, alta.descTipo);
    grabarAtributo(kUnidad, a.unidad, a.descUnidad, alta.descUnidad);
}

QString NombreLista(const QString &idLista)
{
    if (idLista.trimmed().isEmpty())
        return QString();
    return gDll.DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), idLista, QStringLiteral("Nombre"), QStringLiteral("IdLista"),
                           8, QString(), true, false)
        .toString();
}

bool ElegirListaPrecios(VentanaArticulo &ventana, ListaPrecios &lista)
{
    const maker::Funciones f;
    lista.tipo = QStringLiteral("V");
    // In the purchases module pIdLista is cleared, so lista.id is empty and SentenciasFilaPrecio
    // makes no price row.
    if (NombrePrograma().compare(kModuloCompras, Qt::CaseInsensitive) == 0) {
        lista.tipo = QStringLiteral("C");
        ventana.pIdLista.clear();
    } else {
        ventana.pIdLista = Cfg(QStringLiteral("Gour_ListaPR"));
    }
    lista.id = ventana.pIdLista.trimmed().isEmpty() ? QString() : f.AjustarAncho(ventana.pIdLista, 4);
    lista.nombre = NombreLista(lista.id);
    const QString venta = Cfg(QStringLiteral("ClasePrecioVenta")).trimmed();
    // A blank class setting means class 1, that is, the column PRECIO1.
    lista.claseVenta = venta.isEmpty() ? QStringLiteral("1") : venta;
    lista.claseProveedor.clear();
    if (ventana.Retail) {
        const QString proveedor = Cfg(QStringLiteral("ClasePrecioListaProv")).trimmed();
        lista.claseProveedor = proveedor.isEmpty() ? QStringLiteral("1") : proveedor;
    }
    // Both classes become suffixes of column names. An empty supplier class, which is what happens
    // outside retail mode, is not checked.
    for (const auto &[clave, valor] : {std::pair{QStringLiteral("ClasePrecioVenta"), lista.claseVenta},
                                       std::pair{QStringLiteral("ClasePrecioListaProv"), lista.claseProveedor}}) {
        if (!valor.isEmpty() && !esClase(valor)) {
            ui::MsgBox(QStringLiteral("La clase de precio de la configuración (%1) debe ser un número: \"%2\"")
                           .arg(clave, valor),
                       ui::vbOKOnly);
            return false;
        }
    }
    return true;
}

QStringList SentenciasFilaPrecio(const ListaPrecios &lista, const QString &codigoArticulo,
                                 const VentanaArticulo &ventana)
{
    if (lista.id.trimmed().isEmpty())
        return {};
    const maker::Funciones f;
    const QString articulo = f.AjustarAncho(codigoArticulo, 25);
    const QString costo = LiteralImporte(ventana.TextoCampo(QStringLiteral("Costo")));
    const QString precio = LiteralImporte(ventana.TextoCampo(QStringLiteral("Precio")));
    // Equal classes name one column: it keeps the sale price and the cost stays in Costo.
    const bool unaColumna = lista.claseProveedor == lista.claseVenta;
    // Example: sale class "2" and supplier class "1" give the columns ..., Costo, Utilidad,
    // Precio1, PRECIO2 with the values ..., cost, margin, cost, price. Classes "1" and "1" give
    // ..., Costo, Utilidad, PRECIO1 with ..., cost, margin, price.
    QString columnas = QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA,DESDETRIGGER,descripcionarticulo,IdArticulo,"
                                      "ConIVA,TipoLista, Nombre, Costo, Utilidad");
    QString valores = QStringLiteral(") VALUES (%1,0,%2,%3,1,%4,%5,%6,%7")
                          .arg(LiteralTexto(lista.id), LiteralTexto(ventana.TextoCampo(QStringLiteral("Descripcion")).trimmed()),
                               LiteralTexto(articulo), LiteralTexto(lista.tipo), LiteralTexto(lista.nombre), costo,
                               LiteralImporte(ventana.TextoCampo(QStringLiteral("Utl_P1"))));
    if (!unaColumna) {
        columnas += QStringLiteral(",Precio") + lista.claseProveedor;
        valores += u',' + costo;
    }
    columnas += QStringLiteral(", PRECIO") + lista.claseVenta;
    valores += u',' + precio + u')';
    // The update finds the row by the same article code fitted to 25, list id and kind as the
    // insert.
    return {columnas + valores,
            QStringLiteral("UPDATE V_MA_PRECIOS SET DESDETRIGGER = 0, PRECIO%1=%2 WHERE IDARTICULO=%3 AND "
                           "IDLISTA=%4 and tipolista = %5")
                .arg(lista.claseVenta, precio, LiteralTexto(articulo), LiteralTexto(lista.id), LiteralTexto(lista.tipo))};
}
