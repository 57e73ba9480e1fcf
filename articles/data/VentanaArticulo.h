#pragma once

#include <QString>

// What the article data side reads and writes of the article window: its entry boxes and
// description boxes by DataField (without regard to case), the attribute-code routine and the
// price list handed in by the caller. The article window implements it.
class VentanaArticulo {
public:
    virtual ~VentanaArticulo() = default;

    virtual QString TextoCampo(const QString &dataField) const = 0;       // txtfields
    virtual QString TextoDescripcion(const QString &dataField) const = 0; // TxtDesc
    // The code of the attribute row with that description, the row being inserted under a new
    // code when none exists; empty when the new row could not be written.
    virtual QString ElCodigo(const QString &tabla, const QString &descripcion) = 0;

    QString pIdLista;    // price list of the caller, overwritten by the save
    bool Retail = false; // the setting "RETAIL" is "SI"
};
