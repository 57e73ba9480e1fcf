#pragma once
// A report template: a declarative text file "<name>.rpt" (UTF-8) of our own. The first line is
// "VALDRIX REPORTE 1"; then sections "[Name]" with lines "Key = value" (sections and keys
// without regard to case; lines starting with ";" or "#" are notes). See README for the keys.
// Nothing in a template runs: it names sources, columns, groups and texts only.
#include "platform/report/Documento.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace report {

// A field of a template: "VIEW.COLUMN", or "COLUMN" of the first source.
struct CampoPlantilla {
    QString vista; // empty: the first source
    QString columna;
};

struct FuentePlantilla {
    QString vista;
    bool interna = false; // INNER JOIN; a LEFT JOIN otherwise
    // Key columns: (column of the first source, column of this one).
    QList<QPair<QString, QString>> claves;
};

struct ColumnaPlantilla {
    CampoPlantilla campo;
    QString titulo;
    double anchoMm = 25.0;
    Alineacion alineacion = Alineacion::Izquierda;
    QString formato; // the runtime's Format mask; empty: as the value writes itself
    bool suma = false;
    bool rtf = false; // values beginning "{\rtf" are rich text: their plain text is printed
    QString calculo;  // arithmetic on fields in place of `campo` (see Calculo.h)
    // A selection formula: rows that do not meet it show `siNo` (a calculation) instead; no
    // formula, every row shows the column's value.
    QString condicion;
    QString siNo;
    bool ajustar = false; // a text wider than the column runs on in further lines of its row
};

struct GrupoPlantilla {
    CampoPlantilla campo;
    QString titulo; // may hold {FIELD} or {VIEW.FIELD} of the group's first row and {Formula}
    QString pie;    // caption of the group's totals
    bool rotulos = true;     // false: the group only gathers its rows, with no caption or totals line
    bool omitirCero = false; // a group whose summed columns all total zero is left out
    bool omitirVacio = false; // a group whose field is null or blank prints no caption or totals line
    bool cabecera = false;    // part of the document's head: flush left, above the column headings
    std::optional<CampoPlantilla> pieEn; // the column whose cell ends the footer's caption
    bool ajustar = false; // the caption and footer run on in further lines rather than being cut
};

struct OrdenPlantilla {
    CampoPlantilla campo;
    bool descendente = false;
};

struct ImagenPlantilla {
    QString nombre;
    QString archivo;      // relative to the template's folder
    CampoPlantilla campo; // or a binary column of the first row
    bool desdeCampo = false;
    QString recuadro;     // or this text (formula and field marks filled in) in a box: a voucher's letter
    QString leyenda;      // a small line under the boxed text (its code), left out when its fields are blank
    double anchoMm = 0;
    double altoMm = 0;
    bool debajo = false;  // under the image before it rather than beside it
};

struct SubreportePlantilla {
    int ranura = 0;       // 1 to 3: the run's further template names fill the slots in order
    QString plantilla;    // used when the run names none for this slot
    QString titulo;
    // (column of the sub-report's first source, column of the main report's first source)
    QList<QPair<QString, QString>> enlaces;
};

struct FormulaPlantilla {
    QString nombre;
    QString valor; // printed when the run gives no text of that name
    bool repetir = true; // false: left out of a header line when an earlier one already shows its value
};

struct Plantilla {
    QString nombre; // file name without folder and extension
    QString carpeta;
    QString titulo;
    QPageSize tamanio{QPageSize::A4};
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QMarginsF margenesMm{10, 10, 10, 10};
    QStringList encabezado;
    QStringList pie;
    QString totales; // caption of the report totals; empty and no summed column: no totals line
    QString condicion; // rows the template prints, in the selection formula syntax, besides the run's formula
    QString conSiguiente; // rows that keep with the row after them, in the selection formula syntax
    bool detalle = true; // false: only the groups' captions and totals and the report totals print
    bool ajustar = false; // the title, header and footer lines and the totals caption run on rather than being cut
    QList<FuentePlantilla> fuentes;
    QList<ColumnaPlantilla> columnas;
    QList<GrupoPlantilla> grupos;
    QList<OrdenPlantilla> orden;
    QList<FormulaPlantilla> formulas;
    QList<ImagenPlantilla> imagenes;
    QList<SubreportePlantilla> subreportes;
};

inline constexpr const char *kFirmaPlantilla = "VALDRIX REPORTE 1";

// Whether the file begins with the template signature.
bool esPlantilla(const QString &ruta);
// Reads and checks a template; false with a message naming the file and line.
bool leerPlantilla(const QString &ruta, Plantilla &plantilla, QString &error);

} // namespace report
