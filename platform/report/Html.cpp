/*
 * Writes a Documento as one self-contained HTML page. Images are embedded as base64 PNG data. The
 * header block comes first, then the main table and each sub-report's table, then the footer with
 * its page marks set to 1. Every text from the document passes through esc before it enters the
 * markup. seccion builds the table of one Documento and then recurses into its subreportes, so
 * nested sub-reports follow their parent's table. The page is built in memory and handed to
 * escribirArchivo as UTF-8.
 */
#include "platform/report/ArchivoDestino.h"
#include "platform/report/Salidas.h"

#include <QBuffer>

namespace report {

namespace {

// Qt's escaping of &, <, > and double quotes, enough for both element text and quoted attribute
// values.
QString esc(const QString &t)
{
    return t.toHtmlEscaped();
}

// Left alignment is the stylesheet's default, so it adds no class.
QString claseAlineacion(Alineacion a)
{
    switch (a) {
    case Alineacion::Centro:
        return QStringLiteral(" class=\"cen\"");
    case Alineacion::Derecha:
        return QStringLiteral(" class=\"der\"");
    case Alineacion::Izquierda:
        break;
    }
    return {};
}

// Encodes the image as PNG in memory and inlines it as a data URI. Width and height in millimetres
// are set only when positive, so a zero side keeps the image's natural size.
QString imagenEnLinea(const ImagenReporte &img)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.imagen.save(&buffer, "PNG");
    QString estilo;
    if (img.anchoMm > 0)
        estilo += QStringLiteral("width:%1mm;").arg(img.anchoMm);
    if (img.altoMm > 0)
        estilo += QStringLiteral("height:%1mm;").arg(img.altoMm);
    return QStringLiteral("<img alt=\"%1\"%2 src=\"data:image/png;base64,%3\">\n")
        .arg(esc(img.nombre), estilo.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(estilo),
             QString::fromLatin1(png.toBase64()));
}

// Only sub-reports write an h2, since the main title was already written as h1. columnas is at
// least 1, so the colspan of heading lines stays valid for a section with no columns.
void seccion(QString &h, const Documento &s, bool principal)
{
    if (!principal && !s.titulo.isEmpty())
        h += QStringLiteral("<h2>%1</h2>\n").arg(esc(s.titulo));
    const int columnas = std::max<int>(1, int(s.columnas.size()));
    h += QStringLiteral("<table>\n");
    if (!s.columnas.isEmpty()) {
        h += QStringLiteral("<thead><tr>");
        for (const Columna &c : s.columnas)
            h += QStringLiteral("<th%1>%2</th>").arg(claseAlineacion(c.alineacion), esc(c.titulo));
        h += QStringLiteral("</tr></thead>\n");
    }
    h += QStringLiteral("<tbody>\n");
    // Without declared columns every cell is joined with two blanks into a single cell. With
    // columns, each column takes its cell by index; a missing cell prints empty and extra cells
    // are dropped.
    auto fila = [&](const Banda &b, const QString &clase) {
        h += clase.isEmpty() ? QStringLiteral("<tr>") : QStringLiteral("<tr class=\"%1\">").arg(clase);
        if (s.columnas.isEmpty()) {
            h += QStringLiteral("<td>%1</td>").arg(esc(b.celdas.join(QStringLiteral("  "))));
        } else {
            for (int i = 0; i < s.columnas.size(); ++i)
                h += QStringLiteral("<td%1>%2</td>").arg(claseAlineacion(s.columnas[i].alineacion), esc(b.celdas.value(i)));
        }
        h += QStringLiteral("</tr>\n");
    };
    // A heading or text line spans every column, shows only the first cell, and is indented 1.5em
    // per level: level 2 gives 3em.
    auto linea = [&](const Banda &b, const QString &clase) {
        h += QStringLiteral("<tr class=\"%1\"><td colspan=\"%2\" style=\"padding-left:%3em\">%4</td></tr>\n")
                 .arg(clase)
                 .arg(columnas)
                 .arg(b.nivel * 1.5)
                 .arg(esc(b.celdas.value(0)));
    };
    for (const Banda &b : s.bandas) {
        switch (b.tipo) {
        case TipoBanda::EncabezadoGrupo:
            linea(b, QStringLiteral("grupo"));
            break;
        case TipoBanda::Detalle:
            fila(b, {});
            break;
        case TipoBanda::PieGrupo:
            fila(b, QStringLiteral("piegrupo"));
            break;
        case TipoBanda::TotalReporte:
            fila(b, QStringLiteral("total"));
            break;
        case TipoBanda::Texto:
            linea(b, QStringLiteral("texto"));
            break;
        case TipoBanda::SaltoPagina:
            // A page break closes the current row group and opens one with class salto, which the
            // stylesheet breaks before.
            h += QStringLiteral("</tbody>\n<tbody class=\"salto\">\n");
            break;
        }
    }
    h += QStringLiteral("</tbody>\n</table>\n");
    for (const Documento &sub : s.subreportes)
        seccion(h, sub, false);
}

} // namespace

bool escribirHtml(const Documento &doc, const QString &ruta, QString &error)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n");
    // Falls back to the report's nombre when it has no title.
    h += QStringLiteral("<title>%1</title>\n").arg(esc(doc.titulo.isEmpty() ? doc.nombre : doc.titulo));
    h += QStringLiteral(
        "<style>\n"
        "body{font-family:sans-serif;font-size:10pt}\n"
        "table{border-collapse:collapse;margin-bottom:1em}\n"
        "th{border-bottom:1px solid #000;text-align:left}\n"
        "td,th{padding:1px 6px;vertical-align:top}\n"
        ".der{text-align:right}.cen{text-align:center}\n"
        "tr.grupo td{font-weight:bold;padding-top:6px}\n"
        "tr.piegrupo td{font-weight:bold;border-top:1px solid #000}\n"
        "tr.total td{font-weight:bold;border-top:3px double #000}\n"
        "tbody.salto{break-before:page}\n"
        ".cabecera img{float:left;margin-right:1em}\n"
        ".pie{text-align:center;font-size:8pt;border-top:1px solid #000;clear:both}\n"
        "</style>\n</head>\n<body>\n");
    h += QStringLiteral("<div class=\"cabecera\">\n");
    for (const ImagenReporte &img : doc.imagenes)
        h += imagenEnLinea(img);
    if (!doc.titulo.isEmpty())
        h += QStringLiteral("<h1>%1</h1>\n").arg(esc(doc.titulo));
    for (const QString &l : doc.encabezado)
        h += QStringLiteral("<p>%1</p>\n").arg(esc(l));
    h += QStringLiteral("</div>\n");
    seccion(h, doc, true);
    if (!doc.pie.isEmpty()) {
        // One page: the page numbers of the footer read 1 of 1.
        h += QStringLiteral("<div class=\"pie\">\n");
        // Each line is copied, so replacing the marks leaves doc.pie unchanged.
        for (QString l : doc.pie) {
            l.replace(QLatin1String("{Pagina}"), QLatin1String("1"));
            l.replace(QLatin1String("{Paginas}"), QLatin1String("1"));
            h += QStringLiteral("<p>%1</p>\n").arg(esc(l));
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    // Success or failure, with its message, is whatever escribirArchivo reports.
    return escribirArchivo(ruta, h.toUtf8(), error);
}

} // namespace report
