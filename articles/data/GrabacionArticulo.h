#pragma once

#include <QString>

class VentanaArticulo;

// Saves the article shown in the article window. An article that already carries the barcode
// (or, without a barcode, the description) is handed to ActualizarDatos; a new one gets the next
// free code (shown in the IdArticulo box), its attribute rows, and its article row and price row
// in one transaction; only after that commit are its picture stored and its row replicated, and
// an article sold by weight without a barcode gets one made from its code. ErrorGrabacion tells
// the caller whether the save failed (a taken code, a refused row, an attribute row that could
// not be made).
void AltaArticulos(VentanaArticulo &ventana);

// The first gap in the numbering of the articles (the codes above 1 that begin with a blank),
// written into Codigo; a gap already taken under another code gives the highest code plus 1.
// Codigo keeps its value when there is no numeric code to start from.
void BuscarCodigoLibre(VentanaArticulo &ventana, QString &Codigo);

// Writes the window's article: attribute rows, then in one batch the article row (an update for
// an existing article, an insert for a new one) with its price row or, for a new article, its
// copies of the unit's general equivalences and its price row. Picture, replication and the
// automatic barcode follow only a committed batch. ErrorGrabacion holds the batch's outcome.
void ActualizarDatos(VentanaArticulo &ventana);
