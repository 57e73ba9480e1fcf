#pragma once

#include <QString>

// What the article data side reads and writes of the article window: its entry boxes and
// description boxes by DataField (without regard to case) and the price list handed in by the
// caller. The article window implements it.
class VentanaArticulo {
public:
    virtual ~VentanaArticulo() = default;

    virtual QString TextoCampo(const QString &dataField) const = 0;       // txtfields
    virtual QString TextoDescripcion(const QString &dataField) const = 0; // TxtDesc

    QString pIdLista;    // price list of the caller, overwritten by the save
    bool Retail = false; // the setting "RETAIL" is "SI"
};
