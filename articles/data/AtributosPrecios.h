#pragma once

#include "core/db/LiteralSQL.h"

#include <QString>
#include <QStringList>

class VentanaArticulo;

// Category, brand and unit of the article being saved: codes fitted to 4 and descriptions.
struct AtributosArticulo {
    QString rubro, tipo, unidad;
    QString descRubro, descTipo, descUnidad;
};

// Takes the codes and descriptions from the window; a blank code with a description gets its
// code from ElCodigo (the description as ElCodigo cleaned it), a blank unit becomes "  UD" /
// "UNIDAD". False (the reason shown by ElCodigo) when an attribute row could not be made.
bool CompletarAtributos(VentanaArticulo &ventana, AtributosArticulo &atributos);

// Literal of the save: the amount a box's text denotes, written with "." (texts go through
// LiteralTexto).
QString LiteralImporte(const QString &valor);

// Makes sure each attribute row exists and carries the description the operator sees. An
// attribute with a blank code is left alone, and a blank description never overwrites one. A
// missing row is inserted with the description of `altas` when given (the update inserts the
// labels' captions). Each failing statement's first error is shown and the next statement runs.
void GrabarAtributos(const AtributosArticulo &atributos, const AtributosArticulo *altas = nullptr);

// The name of a price list (V_MA_PRECIOSCAB by trimmed id); empty for a blank id or none found.
QString NombreLista(const QString &idLista);

// Price list of the save: id fitted to 4 (empty: no price row), kind "V" (or "C" in the
// purchases module), its name and the sale and supplier price classes.
struct ListaPrecios {
    QString id, tipo, nombre;
    QString claseVenta;     // N of the column "PRECIO" + N
    QString claseProveedor; // M of the column "Precio" + M, empty outside retail mode
};

// Chooses the list from the settings (Gour_ListaPR, ClasePrecioVenta, ClasePrecioListaProv) and
// writes its id into the window's pIdLista. False, after a message naming the setting, when a
// price class is not a number: no price column can be named from it.
bool ElegirListaPrecios(VentanaArticulo &ventana, ListaPrecios &lista);

// The statements of a new article's price row (none without a list): cost, margin, supplier
// price (the cost) and sale price, then the sale price once more. With equal classes the column
// is named once and keeps the sale price. They run in the article's own batch.
QStringList SentenciasFilaPrecio(const ListaPrecios &lista, const QString &codigoArticulo,
                                 const VentanaArticulo &ventana);
