#pragma once

#include <QString>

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

// Makes sure each attribute row exists and carries the description the operator sees. An
// attribute with a blank code is left alone, and a blank description never overwrites one.
// Each failing statement's first error is shown and the next statement runs.
void GrabarAtributos(const AtributosArticulo &atributos);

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

// The price row of a new article: cost, margin, supplier price (the cost) and sale price. With
// equal classes the column is named once and keeps the sale price. False when the database
// refused a statement (its first error shown).
bool InsertarFilaPrecio(const ListaPrecios &lista, const QString &codigoArticulo, const VentanaArticulo &ventana);
