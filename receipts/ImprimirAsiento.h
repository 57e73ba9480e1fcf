#pragma once

#include <QString>
#include <QVariant>

// The selection formula of one accounting entry: the voucher alone when Periodo is 0 or empty,
// else the period first and the operating month and entry number last. Values between
// apostrophes go through the literal writer.
QString FormulaAsiento(const QString &TC, const QString &Sucursal, const QString &Numero, const QString &Letra,
                       const QString &MesOperativo, const QString &NumeroAsiento, const QVariant &Periodo);

// The template of an entry: "AsientoCCosto" with cost centres, else "Asientos_80mm" or "Asientos".
QString PlantillaAsiento(bool ConCentroDeCosto, bool Formato80mm);

// Prints a voucher's accounting entry (MV_ASIENTOS) through the shared report object to a window
// (PorPantalla) or the printer, with the formula texts EMPRESA (the NOMBRE setting) and
// ENQUEMONEDA. Writes nothing to the database. False when the report object fails; its
// UltimoError() says why, and the destination stays set on it.
bool ImprimirAsiento(const QString &TC, const QString &Sucursal, const QString &Numero, const QString &Letra,
                     const QString &MesOperativo, const QString &NumeroAsiento, const QVariant &Periodo,
                     bool ConCentroDeCosto, bool PorPantalla, bool Formato80mm);
