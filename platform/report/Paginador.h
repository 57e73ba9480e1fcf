#pragma once
// Lays a finished report out on pages and draws each page with QPainter, so the PDF file, the
// printer and the preview window show the very same pages. The layout is computed in
// millimetres from fixed line heights, so the page count does not depend on the device.
#include "platform/report/Documento.h"
#include "platform/report/Salidas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QRectF>

#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {

class Paginador {
public:
    // The layout stops once its work passes `tope` (see trabajo()).
    explicit Paginador(const Documento &doc, std::uint64_t tope = std::numeric_limits<std::uint64_t>::max());

    int paginas() const { return int(m_paginas.size()); }
    // The work the layout took and drawing every page will take, in steps: each text measured or
    // drawn counts one and one more for every kCaracteresPorPaso characters, each line made or
    // drawn and each cell walked one, and each page what it repeats (head, footer, pictures,
    // column headings). Past the constructor's `tope` the layout stopped and the pages are not
    // whole: agotado(). Every line of the report's title, head and footer, every band but a page
    // break and every cell of a band count at least one step, so a reader may count them so as it
    // reads them and stop at the bound before laying anything out.
    std::uint64_t trabajo() const { return m_pasos; }
    bool agotado() const { return m_pasos > m_tope; }
    static constexpr int kCaracteresPorPaso = 16;
    // Page size and orientation of the report, with no device margins: the report draws its own.
    QPageLayout diseno() const;

    // Draws page `indice` (from 0) with a painter whose device has the page's top-left corner
    // at the origin.
    void dibujar(QPainter &painter, int indice) const;
    // The page as an image at `dpi` dots per inch, for the preview.
    QImage imagen(int indice, double dpi) const;

    // Pages `desde` to `hasta` (from 1; 0 = the last) onto a device already set to diseno();
    // false when `progreso` cancels.
    bool dibujarTodo(QPainter &painter, QPagedPaintDevice &device, const Progreso &progreso, int desde = 1,
                     int hasta = 0) const;

private:
    // What a line of a page draws: a sub-report's title, the column headings, a band, or what a
    // head or a footer taller than its room leaves to the body. A line is a piece of what it
    // draws, `renglones` of its wrapped lines from `desde`, so what is taller than the room left
    // goes on on the next pages.
    enum class Tipo : std::uint8_t { Titulo, Encabezados, Banda, Cabecera, Pie };
    struct Linea {
        std::uint32_t banda = 0;   // index in the section's bands when tipo is Banda; for Cabecera 0
                                   // the title's lines, 1 the head lines'
        std::uint32_t seccion = 0; // a report may hold more than 65,535 sub-reports
        std::uint32_t desde = 0;   // its first wrapped line
        std::uint16_t renglones = 1; // a piece is never taller than a page
        Tipo tipo = Tipo::Banda;
    };
    // A report may have hundreds of thousands of lines: where a line starts on its page is found
    // again when the page is drawn rather than kept.
    static_assert(sizeof(Linea) == 16);
    // Height of the first line of a piece and of each further one, mm.
    struct Paso {
        double primero;
        double siguiente;
    };
    struct Columnas {
        std::vector<double> x;     // left edge of each column, mm from the page's left edge
        std::vector<double> ancho; // width of each column, mm
    };

    class Hoja;    // the page being filled
    class Seccion; // a section's bands and the rules that keep them together

    void paginar();
    void agregarSeccion(const Documento &seccion);
    void medirColumnas();
    // Lays the head and the footer out and finds where the rows of every page start and end; what
    // every page draws again, in steps.
    std::uint64_t medirCabeceraYPie();
    // A section's title, or the column headings every page of it repeats.
    Linea fija(Tipo tipo, std::size_t seccion) const;
    Paso paso(Tipo tipo, std::size_t seccion, std::size_t banda) const;
    double alto(Tipo tipo, std::size_t seccion, std::size_t banda, std::uint64_t renglones) const;
    double altoLinea(const Linea &linea) const;
    static double altoRenglon(TipoBanda tipo);
    // The lines of the band, its work of measuring and drawing counted.
    std::uint32_t renglonesContados(std::size_t seccion, std::size_t banda) const;
    // Where each cell of a line prints, mm: a left-aligned text runs on over the blank cells after
    // it, and in a totals line a right-aligned one back over those before it.
    std::vector<QRectF> lugaresCeldas(std::size_t seccion, const QStringList &textos, double sangria, bool totales) const;
    // The lines each cell of a band takes when its text may wrap; none for a cell that never wraps.
    QList<QStringList> renglonesBanda(std::size_t seccion, const Banda &banda) const;
    // The wrapped lines of a band or a sub-report's title as drawn, none for a band that does not
    // wrap: the last ones are kept, so the pieces of one band on following pages wrap it once.
    const QList<QStringList> &renglonesDibujo(const Linea &linea) const;
    // The lines a text takes in `anchoMm`: broken at blanks and line breaks, a word wider than
    // that broken where it reaches the edge.
    QStringList renglones(const QFont &fuente, const QString &texto, double anchoMm) const;
    QStringList renglonesParrafo(const QFontMetricsF &fm, const QString &texto, double anchoMm) const;
    double medir(const QFontMetricsF &fm, const QString &texto) const;
    const QFontMetricsF &metricas(const QFont &fuente) const;
    void contar(std::uint64_t pasos) const { m_pasos += pasos; }
    // The footer's line `i` as drawn on page `indice`, wrapped when the report wraps.
    QStringList lineasPie(qsizetype i, int indice) const;
    void dibujarCabecera(QPainter &painter, double k) const;
    // Which footer line holds the footer's wrapped line `renglon`.
    std::size_t lineaPieDe(std::uint64_t renglon) const;
    // The footer's wrapped lines `desde` to `hasta` from `y` down, numbered for page `indice`.
    void dibujarRenglonesPie(QPainter &painter, double k, double y, std::uint64_t desde, std::uint64_t hasta,
                             int indice) const;
    void dibujarPie(QPainter &painter, double k, int indice) const;
    void dibujarLinea(QPainter &painter, double k, const Linea &linea, double y, int indice) const;

    const Documento &m_doc;
    std::vector<const Documento *> m_secciones; // the report, then every sub-report in print order
    std::vector<Columnas> m_columnas;           // per section
    std::vector<bool> m_ajusta;                 // per section: a column of it wraps its texts
    std::vector<QList<QStringList>> m_titulosColumnas; // per section: the lines of each wrapped heading
    std::vector<std::uint32_t> m_renglonesTitulos;     // per section: lines of its tallest heading
    std::vector<std::uint16_t> m_titulosFijos;         // per section: those repeated on each of its pages
    std::vector<std::vector<Linea>> m_paginas;
    mutable std::map<std::pair<double, bool>, QFontMetricsF> m_metricas; // one per letter
    mutable std::uint64_t m_pasos = 0;
    std::uint64_t m_tope;
    QSizeF m_paginaMm;
    QStringList m_titulo;              // the report's title and header lines as drawn, one entry a line
    QStringList m_encabezado;
    qsizetype m_tituloFijo = 0;        // of them, those the head of every page keeps
    qsizetype m_encabezadoFijo = 0;
    std::vector<std::uint64_t> m_inicioPie; // first line of each footer line among all the footer's
    std::uint64_t m_pieFijo = 0;            // of the footer's lines, those every page keeps
    double m_xCabeceraMm = 0;          // where the head's texts start, right of its pictures
    double m_altoCabeceraMm = 0;
    double m_altoPieMm = 0;
    double m_arribaMm = 0;             // where the rows of every page start and end
    double m_abajoMm = 0;
    mutable Linea m_ultimaDibujada{0, 0, 0, 0, Tipo::Pie}; // whose lines m_renglonesUltima holds
    mutable QList<QStringList> m_renglonesUltima;
};

// Size of a header image: as given, the missing side kept in proportion, or natural at 96 dpi.
QSizeF tamanioImagenMm(const ImagenReporte &img);

// Pages `desde` to `hasta` (as dibujarTodo takes them) of a report already laid out, to a PDF
// file written whole or not at all.
bool escribirPdf(const Documento &doc, const Paginador &paginador, const QString &ruta, QString &error,
                 const Progreso &progreso, int desde, int hasta);

// To a printer already chosen (by name, or a PDF printer in tests); the printer is set to the
// report's page size and orientation. A printer that prints to a PDF file (the print dialog's
// print to file) writes it as escribirPdf does.
bool imprimirEn(const Documento &doc, QPrinter &printer, QString &error, const Progreso &progreso = {});

} // namespace report
