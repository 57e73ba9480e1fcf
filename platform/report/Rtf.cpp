/*
 * Writes a report document as an RTF file. Paper size, orientation and margins become page
 * controls in twips, and the footer lines become a page footer. The images, title and header lines
 * follow, then the body. seccion turns the columns into table rows and each band into a row or
 * paragraph by its type, then recurses into the sub-reports. Every text passes through esc before
 * it enters the byte buffer, and escribirArchivo writes the whole buffer at the end.
 */
#include "platform/report/ArchivoDestino.h"
#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"

#include "platform/vb/CodePage.h"

#include <QBuffer>

namespace report {

namespace {

// 1440 twips to the inch and 25.4 mm to the inch; adding 0.5 before truncating rounds non-negative
// values half up, e.g. 30 mm is 1700.79, giving 1701.
int twips(double mm)
{
    return int(mm * 1440.0 / 25.4 + 0.5);
}

// RTF text: control characters escaped, Windows-1252 as \'hh, everything else as \uN with "?"
// for readers that do not know Unicode.
QByteArray esc(const QString &t)
{
    QByteArray r;
    r.reserve(t.size());
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += '\\';
            r += char(u);
        } else if (u == u'\n') {
            r += "\\line ";
        } else if (u == u'\t') {
            r += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            r += char(u);
        } else if (u < 0x20) {
            // Control characters other than newline and tab are dropped.
            continue;
        } else {
            const QByteArray cp = vb::toWindows1252(QString(ch));
            // A single byte other than '?' is taken as a real Windows-1252 mapping and written as
            // two hex digits.
            if (cp.size() == 1 && cp[0] != '?') {
                r += "\\'";
                r += QByteArray::number(uchar(cp[0]), 16).rightJustified(2, '0');
            } else {
                r += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
    }
    return r;
}

QByteArray alineacion(Alineacion a)
{
    switch (a) {
    case Alineacion::Centro:
        return "\\qc";
    case Alineacion::Derecha:
        return "\\qr";
    case Alineacion::Izquierda:
        break;
    }
    return "\\ql";
}

QByteArray imagen(const ImagenReporte &img)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A null picture, or one that fails to encode as PNG, yields empty bytes, leaving only an
    // empty paragraph.
    if (img.imagen.isNull() || !img.imagen.save(&buffer, "PNG"))
        return {};
    const QSizeF tamanio = tamanioImagenMm(img);
    // picw/pich carry the pixel size and the goals carry the printed size in twips; the PNG bytes
    // follow as hex.
    return "{\\pict\\pngblip\\picw" + QByteArray::number(img.imagen.width()) + "\\pich" +
           QByteArray::number(img.imagen.height()) + "\\picwgoal" + QByteArray::number(twips(tamanio.width())) + "\\pichgoal" +
           QByteArray::number(twips(tamanio.height())) + "\n" + png.toHex() + "}";
}

void seccion(QByteArray &r, const Documento &s, bool principal)
{
    // Only sub-reports print their own title here; the main title is written by escribirRtf.
    if (!principal && !s.titulo.isEmpty())
        r += "\\pard\\plain\\sb240\\sa120\\b\\fs22 " + esc(s.titulo) + "\\par\n";

    // Many columns of a page's width each add up past an int.
    std::vector<qint64> bordesDerechos;
    qint64 x = 0;
    for (const Columna &c : s.columnas) {
        // \cellx takes each cell's right edge from the row's left, so widths are summed, e.g.
        // columns of 30 and 20 mm give 1701 and 2835.
        x += twips(c.anchoMm);
        bordesDerechos.push_back(x);
    }
    // One table row with an optional border over or under each cell; a line of text when the
    // section has no columns.
    auto fila = [&](const QStringList &celdas, const QByteArray &borde, bool negrita) {
        if (s.columnas.isEmpty()) {
            r += QByteArray("\\pard\\plain\\fs18") + (negrita ? "\\b " : " ") + esc(celdas.join(QStringLiteral("  "))) + "\\par\n";
            return;
        }
        r += "\\trowd\\trgaph57";
        for (qint64 derecha : bordesDerechos)
            r += borde + "\\cellx" + QByteArray::number(derecha);
        r += "\n";
        // value(i) gives an empty cell when a band has fewer cells than columns; extra cells are
        // never written.
        for (int i = 0; i < s.columnas.size(); ++i) {
            r += "\\pard\\plain\\intbl" + alineacion(s.columnas[i].alineacion) + "\\fs18" + (negrita ? "\\b " : " ") +
                 esc(celdas.value(i)) + "\\cell\n";
        }
        r += "\\row\n";
    };
    auto parrafo = [&](const Banda &b, bool negrita) {
        // Groups indent 4 mm per level, e.g. level 2 is 8 mm, or 454 twips. Only the first cell is
        // printed.
        r += "\\pard\\plain\\li" + QByteArray::number(twips(b.nivel * 4.0)) + (negrita ? "\\sb120\\b\\fs20 " : "\\fs18 ") +
             esc(b.celdas.value(0)) + "\\par\n";
    };

    if (!s.columnas.isEmpty()) {
        QStringList titulos;
        for (const Columna &c : s.columnas)
            titulos << c.titulo;
        // The column headings form a bold row with a line under each cell.
        fila(titulos, "\\clbrdrb\\brdrs\\brdrw15", true);
    }
    for (const Banda &b : s.bandas) {
        switch (b.tipo) {
        case TipoBanda::EncabezadoGrupo:
            parrafo(b, true);
            break;
        case TipoBanda::Texto:
            parrafo(b, false);
            break;
        case TipoBanda::Detalle:
            fila(b.celdas, {}, false);
            break;
        case TipoBanda::PieGrupo:
            // Group footers get a single line over their cells, and the report total a double one.
            fila(b.celdas, "\\clbrdrt\\brdrs\\brdrw10", true);
            break;
        case TipoBanda::TotalReporte:
            fila(b.celdas, "\\clbrdrt\\brdrdb\\brdrw10", true);
            break;
        case TipoBanda::SaltoPagina:
            r += "\\pard\\plain\\page\n";
            break;
        }
    }
    for (const Documento &sub : s.subreportes)
        seccion(r, sub, false);
}

} // namespace

bool escribirRtf(const Documento &doc, const QString &ruta, QString &error)
{
    const QSizeF papel = doc.tamanio.size(QPageSize::Millimeter);
    const bool apaisado = doc.orientacion == QPageLayout::Landscape;
    // The long side becomes the width in landscape and the height in portrait, whatever order
    // QPageSize gives.
    const double ancho = apaisado ? std::max(papel.width(), papel.height()) : std::min(papel.width(), papel.height());
    const double alto = apaisado ? std::min(papel.width(), papel.height()) : std::max(papel.width(), papel.height());

    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    r += "{\\info{\\title " + esc(doc.titulo.isEmpty() ? doc.nombre : doc.titulo) + "}}\n";
    r += "\\paperw" + QByteArray::number(twips(ancho)) + "\\paperh" + QByteArray::number(twips(alto)) + "\\margl" +
         QByteArray::number(twips(doc.margenesMm.left())) + "\\margr" + QByteArray::number(twips(doc.margenesMm.right())) +
         "\\margt" + QByteArray::number(twips(doc.margenesMm.top())) + "\\margb" +
         QByteArray::number(twips(doc.margenesMm.bottom())) + (apaisado ? "\\landscape" : "") + "\n";
    if (!doc.pie.isEmpty()) {
        // The page numbers become fields that the word processor fills on every page.
        r += "{\\footer\\pard\\plain\\qc\\fs16 ";
        for (int i = 0; i < doc.pie.size(); ++i) {
            if (i > 0)
                r += "\\line ";
            QByteArray linea = esc(doc.pie[i]);
            // esc has already escaped the braces, so the placeholders are looked for in escaped
            // form. The "1" in each field is what shows until the word processor updates it.
            linea.replace("\\{Paginas\\}", "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}");
            linea.replace("\\{Pagina\\}", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}");
            r += linea;
        }
        r += "\\par}\n";
    }
    for (const ImagenReporte &img : doc.imagenes)
        r += "\\pard\\plain " + imagen(img) + "\\par\n";
    if (!doc.titulo.isEmpty())
        r += "\\pard\\plain\\b\\fs28 " + esc(doc.titulo) + "\\par\n";
    for (const QString &l : doc.encabezado)
        r += "\\pard\\plain\\fs18 " + esc(l) + "\\par\n";
    // An empty paragraph separates the header from the body.
    r += "\\pard\\plain\\par\n";
    seccion(r, doc, true);
    r += "}\n";
    return escribirArchivo(ruta, r, error);
}

} // namespace report
