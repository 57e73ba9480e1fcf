#pragma once

#include "articles/data/VentanaArticulo.h"

#include <QMap>
#include <QStringList>

// The article window as the data side sees it: boxes, labels and check boxes by DataField
// (lower case), the picture flag and the progress texts shown.
struct VentanaPrueba : VentanaArticulo {
    QMap<QString, QString> campos, descripciones, etiquetas;
    QMap<QString, int> checks;
    bool imagen = false;
    QStringList procesos;

    QString TextoCampo(const QString &dataField) const override { return campos.value(dataField.toLower()); }
    QString TextoDescripcion(const QString &dataField) const override
    {
        return descripciones.value(dataField.toLower());
    }
    void PonerTextoCampo(const QString &dataField, const QString &texto) override
    {
        campos[dataField.toLower()] = texto;
    }
    QString TextoEtiquetaDescripcion(const QString &dataField) const override
    {
        return etiquetas.value(dataField.toLower());
    }
    int ValorCheck(const QString &dataField) const override { return checks.value(dataField.toLower()); }
    bool TieneImagen() const override { return imagen; }
    void MostrarProceso(const QString &texto) override { procesos << texto; }
};
