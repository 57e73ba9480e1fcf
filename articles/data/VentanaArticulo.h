#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// What the article data side reads and writes of the article window: its entry boxes,
// description boxes and labels and check boxes by DataField (without regard to case), the
// picture, the progress label and the save state shared with the window. The article window
// implements it.
class VentanaArticulo {
public:
    virtual ~VentanaArticulo() = default;

    virtual QString TextoCampo(const QString &dataField) const = 0;       // txtfields
    virtual QString TextoDescripcion(const QString &dataField) const = 0; // TxtDesc
    virtual void PonerTextoCampo(const QString &dataField, const QString &texto) = 0;
    virtual QString TextoEtiquetaDescripcion(const QString &dataField) const = 0; // lblDesc caption
    virtual int ValorCheck(const QString &dataField) const = 0;                   // ChkFields: 0 clear
    virtual bool TieneImagen() const = 0;                                         // imglogo holds a picture
    // LblProceso; pending window events are processed so the window stays responsive.
    virtual void MostrarProceso(const QString &texto) = 0;

    QString pIdLista;    // price list of the caller, overwritten by the save
    QString CodArtNuevo; // code handed in by the caller, emptied once the article is known new
    bool Retail = false; // the setting "RETAIL" is "SI"
    QVariant ArticuloNuevo;      // a Boolean once the barcode or the save has told
    bool ArticuloExistente = false;
    bool ErrorGrabacion = false; // the last validation or save found an error
    QStringList ScriptGrabacion; // the statements of the last save's batch
    QString RutaImagenes;        // the image folder: the trimmed setting "RutaImagenes"
    qint16 LargoCodigoEAN = 5;   // scale-code length: letters "C" of the setting "TIPOEAN", 5 when none
};
