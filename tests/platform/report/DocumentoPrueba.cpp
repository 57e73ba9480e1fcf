/*
 * Builds the sample reports that the output tests print, and reads back what those outputs wrote.
 * cheques() assembles its bands through the two local band builders, and conSubreportes() nests
 * two further documents under a copy of it. The readers take PDF text through pdftotext and XLSX
 * parts through unzip. Each XLSX reader takes one worksheet by its 1-based number and walks its
 * XML with QXmlStreamReader. formatosXlsx first reads the shared styles part so that a cell's
 * style index can be resolved to a format code. No state is kept between calls.
 */
#include "DocumentoPrueba.h"

#include "platform/vb/Importe.h"
#include "tests/support/Plazo.h"
#include "tests/support/TextoPdf.h"

#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>

#include <QDate>

namespace report::prueba {

namespace {
// A detail row carries two forms of the same data. The cells hold the date as dd/MM/yyyy and the
// amount as the caller's preformatted text, while the typed values keep the QDate and the Importe.
// An output can therefore pick either form. Level 1 puts the row one step below the group bands
// built at level 0.
Banda detalle(const QString &numero, QDate fecha, const QString &librador, vb::Importe importe, const QString &texto)
{
    Banda b;
    b.tipo = TipoBanda::Detalle;
    b.nivel = 1;
    b.celdas = {numero, fecha.toString(QStringLiteral("dd/MM/yyyy")), librador, texto};
    b.valores = {numero, fecha, librador, QVariant::fromValue(importe)};
    return b;
}

// valores defaults to empty, so group headers and labels built here carry printed text only and no
// typed values.
Banda banda(TipoBanda tipo, int nivel, QStringList celdas, QList<QVariant> valores = {})
{
    Banda b;
    b.tipo = tipo;
    b.nivel = nivel;
    b.celdas = std::move(celdas);
    b.valores = std::move(valores);
    return b;
}
} // namespace

Documento cheques(int filas)
{
    Documento d;
    d.nombre = QStringLiteral("RP_CHEQUESRECIBIDOS");
    d.titulo = QStringLiteral("Cheques recibidos");
    // The apostrophe and ampersand here, and the angle brackets, braces and backslash in the
    // librador names below, make every output escape its text.
    d.encabezado = {QStringLiteral("Distribuidora O'Higgins & Cía. S.A."), QStringLiteral("Fechas: 01/01/2024 a 31/12/2024")};
    // {Pagina} and {Paginas} are left as marks for the page outputs to fill in.
    d.pie = {QStringLiteral("Página {Pagina} de {Paginas}")};
    // The second field of each column is its width in millimetres (anchoMm, which ImportesTest
    // narrows on column 3); the four widths add up to 167.
    d.columnas = {{QStringLiteral("Número"), 32, Alineacion::Izquierda},
                  {QStringLiteral("Fecha"), 25, Alineacion::Centro},
                  {QStringLiteral("Librador"), 75, Alineacion::Izquierda},
                  {QStringLiteral("Importe"), 35, Alineacion::Derecha}};

    d.bandas.push_back(banda(TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("Cuenta 1101 Banco Nación")}));
    // In ten-thousandths, 12345000 is 1234.50, matching the cell text. The 5000000 below is
    // 500.00, and their sum 17345000 is the 1.734,50 of the 1101 footer.
    d.bandas.push_back(detalle(QStringLiteral("0001-00012345"), QDate(2024, 3, 5), QStringLiteral("Señor Ñandú <SRL>"),
                               vb::Importe::fromDiezMilesimas(12345000), QStringLiteral("1.234,50")));
    d.bandas.push_back(detalle(QStringLiteral("0001-00012346"), QDate(2024, 4, 9), QStringLiteral("D'ANGELO {hnos} \\ cía"),
                               vb::Importe::fromDiezMilesimas(5000000), QStringLiteral("500,00")));
    // The footer's typed amount is given by hand and must stay equal to the two detail amounts
    // above.
    d.bandas.push_back(banda(TipoBanda::PieGrupo, 0, {QStringLiteral("Total cuenta 1101"), {}, {}, QStringLiteral("1.734,50")},
                             {{}, {}, {}, QVariant::fromValue(vb::Importe::fromDiezMilesimas(17345000))}));
    d.bandas.push_back(banda(TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("Cuenta 1102 Banco Galicia")}));
    // suma gathers each generated amount, so the 1102 footer and the grand total carry typed sums
    // even though their printed cells hold the placeholders SUMA-1102 and TOTAL-GENERAL.
    vb::Importe suma;
    for (int i = 0; i < filas; ++i) {
        const vb::Importe importe = vb::Importe(100 + i);
        suma += importe;
        // The numbers are zero-padded to 8 digits, so i = 0 gives "0002-00000001". The dates cycle
        // over 200 days from 1 June, so i = 205 falls on 6 June again. The "€ ✓" in every name
        // puts characters outside Latin-1 into each output.
        d.bandas.push_back(detalle(QStringLiteral("0002-%1").arg(i + 1, 8, 10, QLatin1Char('0')), QDate(2024, 6, 1).addDays(i % 200),
                                   QStringLiteral("Librador %1 € ✓").arg(i + 1), importe,
                                   QStringLiteral("%1,00").arg(100 + i)));
    }
    d.bandas.push_back(banda(TipoBanda::PieGrupo, 0, {QStringLiteral("Total cuenta 1102"), {}, {}, QStringLiteral("SUMA-1102")},
                             {{}, {}, {}, QVariant::fromValue(suma)}));
    // The grand total's typed value is the second group's sum plus the first group's 1734.50, so
    // with the default 3 rows (100 + 101 + 102) its cell text is a placeholder but its value is
    // derived.
    d.bandas.push_back(banda(TipoBanda::TotalReporte, 0, {QStringLiteral("Total general"), {}, {}, QStringLiteral("TOTAL-GENERAL")},
                             {{}, {}, {}, QVariant::fromValue(suma + vb::Importe::fromDiezMilesimas(17345000))}));
    return d;
}

// The result nests two levels: d holds rechazados, which holds notas. notas has no columns, only a
// Texto band and a TotalReporte band.
Documento conSubreportes()
{
    Documento d = cheques();
    // A 60×30 pixel red image, so a page or sheet output has a visible block to place in the
    // header at the width given below.
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    d.imagenes.append({QStringLiteral("LOGO"), logo, 20, 0});
    Documento rechazados;
    rechazados.titulo = QStringLiteral("Cheques rechazados");
    rechazados.columnas = {{QStringLiteral("Motivo"), 60, Alineacion::Izquierda}, {QStringLiteral("Monto"), 30, Alineacion::Derecha}};
    // The brace form fills Banda in the order banda() assigns: tipo, nivel, celdas, valores.
    rechazados.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("Sin fondos"), QStringLiteral("77,00")}, {}});
    Documento notas;
    notas.titulo = QStringLiteral("Notas");
    notas.bandas.push_back({TipoBanda::Texto, 1, {QStringLiteral("Fin de las notas")}, {}});
    notas.bandas.push_back({TipoBanda::TotalReporte, 0, {QStringLiteral("Notas:"), QStringLiteral("1")}, {}});
    // notas is added to rechazados before rechazados is appended to d, because QList::append
    // stores a copy; appending in the other order would leave d's copy without the notes.
    rechazados.subreportes.append(notas);
    d.subreportes.append(rechazados);
    return d;
}

QString textoPdf(const QString &ruta)
{
    return pdfATexto(ruta);
}

QStringList paginasPdf(const QString &ruta)
{
    // Text that ends in a form feed splits into one extra blank piece, which is dropped so the
    // count equals the pages. For example, "a\fb\f" gives "a" and "b".
    QStringList paginas = textoPdf(ruta).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

namespace {

QByteArray parteXlsx(const QString &ruta, const QString &parte)
{
    QProcess p;
    // unzip -p writes the named member of the archive to standard output. If the wait times out or
    // unzip fails, whatever was read, possibly nothing, is returned, and the readers then yield
    // empty maps.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), ruta, parte});
    p.waitForFinished(plazo::kProgramaMs);
    return p.readAllStandardOutput();
}

} // namespace

QMap<QString, QString> celdasXlsx(const QString &ruta, int hoja)
{
    QXmlStreamReader xml(parteXlsx(ruta, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja)));
    QMap<QString, QString> celdas;
    QString ref;
    // Each <c> start remembers its reference. A later <t> or <v> start then files its text under
    // that reference, and when a cell holds both, the later one wins.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c"))
            ref = xml.attributes().value(QLatin1String("r")).toString();
        else if (xml.isStartElement() && (xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v")))
            celdas[ref] = xml.readElementText();
    }
    return celdas;
}

QMap<int, double> anchosXlsx(const QString &ruta, int hoja)
{
    QXmlStreamReader xml(parteXlsx(ruta, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja)));
    QMap<int, double> anchos;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("col"))
            continue;
        const auto a = xml.attributes();
        // One <col> element can cover a range of columns. For example, min="2" max="4" width="12"
        // records 12 for columns 2, 3 and 4.
        for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
            anchos[c] = a.value(QLatin1String("width")).toDouble();
    }
    return anchos;
}

QMap<QString, QString> formatosXlsx(const QString &ruta, int hoja)
{
    // The built-in number formats a writer refers to by id alone.
    QMap<int, QString> codigos{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                               {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}};
    // estilos[i] holds the numFmtId of the i-th <xf> inside <cellXfs>, which is the list a cell's
    // s attribute indexes.
    QList<int> estilos;
    QXmlStreamReader estilo(parteXlsx(ruta, QStringLiteral("xl/styles.xml")));
    bool enCeldas = false;
    while (!estilo.atEnd()) {
        estilo.readNext();
        const auto a = estilo.attributes();
        // The cellXfs branch runs on both its start and its end tag, so enCeldas is true only
        // between them. This keeps the <xf> entries of other lists, such as cellStyleXfs, out of
        // estilos.
        if (estilo.isStartElement() && estilo.name() == QLatin1String("numFmt"))
            codigos[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
        else if (estilo.name() == QLatin1String("cellXfs"))
            enCeldas = estilo.isStartElement();
        else if (enCeldas && estilo.isStartElement() && estilo.name() == QLatin1String("xf"))
            estilos.append(a.value(QLatin1String("numFmtId")).toInt());
    }
    QMap<QString, QString> formatos;
    QXmlStreamReader xml(parteXlsx(ruta, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja)));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            // A cell without s reads as 0, the first style. An index past estilos yields id 0,
            // which is "General", and an id with no known code yields an empty string. For
            // example, with s="3" and estilos[3] = 4, the result is "#,##0.00".
            const int s = xml.attributes().value(QLatin1String("s")).toInt();
            formatos[xml.attributes().value(QLatin1String("r")).toString()] = codigos.value(estilos.value(s));
        }
    }
    return formatos;
}

} // namespace report::prueba
