#pragma once
// A report after its run: every text already formatted, laid out in bands, with nothing left
// to read from the database. The engine fills it; the outputs (preview, printer, PDF, HTML,
// RTF, spreadsheet, saved report) only draw or write it, so a saved report re-opens and
// exports without a connection.
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace report {

enum class Alineacion { Izquierda, Centro, Derecha };

struct Columna {
    QString titulo;
    double anchoMm = 25.0;
    Alineacion alineacion = Alineacion::Izquierda;
    bool ajustar = false; // a text wider than the column runs on in further lines of its row
};

enum class TipoBanda {
    EncabezadoGrupo, // one text in celdas[0]: the group's caption
    Detalle,         // one cell per column
    PieGrupo,        // group totals, one cell per column (blank where nothing is summed)
    TotalReporte,    // report totals, one cell per column
    Texto,           // one free line in celdas[0] (notes, sub-report captions)
    SaltoPagina      // the next band starts a new page
};

struct Banda {
    TipoBanda tipo = TipoBanda::Detalle;
    int nivel = 0;           // group depth, 0 = outermost
    QStringList celdas;      // texts as printed
    QList<QVariant> valores; // the same cells as typed values (numbers, dates) for spreadsheets; may be empty
    bool ajustar = false;    // every text of the band runs on in further lines rather than being cut
    bool conSiguiente = false; // keeps with the band after it, as a group's caption does (a section's title row)
};

struct ImagenReporte {
    QString nombre;  // the template's image field
    QImage imagen;
    double anchoMm = 0; // 0 = natural size at 96 dpi
    double altoMm = 0;
    bool debajo = false; // under the image before it rather than beside it
};

struct Documento {
    QString nombre;            // template name without folder or ".rpt"
    QString titulo;            // report title, printed on the first header line of every page
    QStringList encabezado;    // further header lines of every page (company, parameters, formula texts)
    QStringList pie;           // footer lines of every page; "{Pagina}" and "{Paginas}" are replaced
    QPageSize tamanio{QPageSize::A4};
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QMarginsF margenesMm{10, 10, 10, 10};
    bool ajustar = false;      // the title, header and footer lines run on in further lines rather than being cut
    QList<Columna> columnas;
    std::vector<Banda> bandas;
    int bandasCabecera = 0;        // leading bands (the head groups' captions) printed above the column headings
    QList<ImagenReporte> imagenes; // drawn in the page header, left to right
    QList<Documento> subreportes;  // printed after the main bands, each under its own title
};

} // namespace report
