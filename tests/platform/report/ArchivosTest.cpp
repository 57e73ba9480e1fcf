// HTML, RTF and spreadsheet outputs read back.
#include "DocumentoPrueba.h"

#include "platform/report/Salidas.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Importe.h"
#include "tests/support/LocaleComa.h"
#include "tests/support/MontajePropio.h"
#include "tests/support/Plazo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace report;

namespace {

// An unopenable file reads as empty bytes, so a missing output fails the content checks instead of
// aborting the test.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The plain text of an RTF file: destinations starting with \* and the font, info and picture
// groups are skipped; \par, \row and \line end a line; \cell separates with a tab.
QString textoRtf(const QByteArray &rtf)
{
    QString out;
    // One skip flag per open group. The outermost entry stands for the top level, and '{' copies
    // the parent's flag, so everything nested inside a skipped group is skipped too.
    std::vector<bool> saltar{false};
    int saltarCaracteres = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            saltar.push_back(saltar.back());
            continue;
        }
        if (c == '}') {
            saltar.pop_back();
            continue;
        }
        // Raw line breaks in RTF source are not text; only \par, \row and \line produce newlines.
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (saltarCaracteres > 0)
                --saltarCaracteres;
            else if (!saltar.back())
                out += QLatin1Char(c);
            continue;
        }
        const char d = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        // A backslash before \, { or } makes that character literal text.
        if (d == '\\' || d == '{' || d == '}') {
            if (!saltar.back())
                out += QLatin1Char(d);
            ++i;
            continue;
        }
        // \'hh is one Windows-1252 byte given as two hex digits, e.g. \'f1 becomes ñ. Adding 3
        // moves i to the second digit, and the loop's ++i steps past it.
        if (d == '\'') {
            if (!saltar.back())
                out += vb::fromWindows1252(QByteArray::fromHex(rtf.mid(i + 2, 2)));
            i += 3;
            continue;
        }
        // \* marks the current group as a destination to drop, as in {\*\fldinst PAGE}; the flag
        // is popped with the group's closing brace.
        if (d == '*') {
            saltar.back() = true;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
            ++j;
        const QByteArray palabra = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < rtf.size() && rtf[k] == '-')
            ++k;
        while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
            ++k;
        const QByteArray numero = rtf.mid(j, k - j);
        if (k < rtf.size() && rtf[k] == ' ')
            ++k;
        i = k - 1;
        // The flag is set before the skip test, so the word itself and the rest of its group
        // produce no text.
        if (palabra == "fonttbl" || palabra == "info" || palabra == "pict")
            saltar.back() = true;
        if (saltar.back())
            continue;
        if (palabra == "par" || palabra == "row" || palabra == "line")
            out += QLatin1Char('\n');
        else if (palabra == "cell")
            out += QLatin1Char('\t');
        else if (palabra == "u") {
            // Reading the parameter as a short and converting it to char16_t wraps negatives
            // modulo 65536, so -4 becomes U+FFFC.
            out += QChar(char16_t(numero.toShort()));
            saltarCaracteres = 1;
        }
    }
    return out;
}

// A file one of the roads wrote opens as a file of its kind and holds the report's last row.
::testing::AssertionResult seAbre(const QString &ruta)
{
    const QString tipo = QFileInfo(ruta).suffix();
    const QString ultima = QStringLiteral("12000");
    // A file with the "impresion" suffix is checked the same way as a PDF: pdfinfo must accept it
    // and its text must hold the last row.
    if (tipo == QLatin1String("pdf") || tipo == QLatin1String("impresion")) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {ruta});
        if (!p.waitForFinished(plazo::kProgramaMs) || p.exitCode() != 0)
            return ::testing::AssertionFailure() << "pdfinfo: " << p.readAllStandardError().toStdString();
        if (!prueba::textoPdf(ruta).contains(ultima))
            return ::testing::AssertionFailure() << "the PDF lacks its last row";
        return ::testing::AssertionSuccess();
    }
    if (tipo == QLatin1String("html")) {
        const QByteArray h = leer(ruta);
        // A write cut short loses the tail, so the page must end with "</html>\n" and still hold
        // the last row's value.
        return h.endsWith("</html>\n") && h.contains(ultima.toLatin1()) ? ::testing::AssertionSuccess()
                                                                         : ::testing::AssertionFailure() << "an HTML page cut short";
    }
    if (tipo == QLatin1String("rtf")) {
        const QByteArray r = leer(ruta);
        // Balanced braces, a final "}\n" and the last row in the extracted text together show the
        // document was written to its end.
        return r.count('{') == r.count('}') && r.endsWith("}\n") && textoRtf(r).contains(ultima)
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "an RTF document cut short";
    }
    if (tipo == QLatin1String("xlsx")) {
        const QMap<QString, QString> celdas = prueba::celdasXlsx(ruta, 1);
        return celdas.values().contains(ultima) ? ::testing::AssertionSuccess()
                                                : ::testing::AssertionFailure() << "the workbook lacks its last row";
    }
    // Any other suffix (the .rpt road) is read back as a saved report and must hold exactly 2000
    // bands.
    Documento doc;
    QString error;
    if (!abrirReporteGuardado(ruta, doc, error))
        return ::testing::AssertionFailure() << error.toStdString();
    return doc.bandas.size() == 2000 ? ::testing::AssertionSuccess()
                                     : ::testing::AssertionFailure() << doc.bandas.size() << " rows";
}

} // namespace

TEST(Html, EscribeLaTablaConTextosEscapados)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.html"));
    QString error;
    ASSERT_TRUE(escribirHtml(prueba::cheques(), ruta, error)) << error.toStdString();
    const QString h = QString::fromUtf8(leer(ruta));
    EXPECT_TRUE(h.contains(QStringLiteral("<h1>Cheques recibidos</h1>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<p>Distribuidora O'Higgins &amp; Cía. S.A.</p>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<th class=\"der\">Importe</th>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<td>Señor Ñandú &lt;SRL&gt;</td>")));
    // Amounts appear formatted with a thousands point and a decimal comma.
    EXPECT_TRUE(h.contains(QStringLiteral("<td class=\"der\">1.234,50</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<tr class=\"total\"><td>Total general</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_FALSE(h.contains(QStringLiteral("<SRL>")));
}

TEST(Rtf, EscribeTextosEnWindows1252YElRestoComoUnicode)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.rtf"));
    QString error;
    ASSERT_TRUE(escribirRtf(prueba::cheques(), ruta, error)) << error.toStdString();
    const QByteArray rtf = leer(ruta);
    // The header declares code page 1252, which the \'hh escapes below rely on.
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Every byte is 7-bit: the code page and Unicode go through escapes.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
    // ñ, Ñ and ú are written as \'hh escapes of their Windows-1252 bytes.
    EXPECT_TRUE(rtf.contains("Se\\'f1or \\'d1and\\'fa"));
    EXPECT_TRUE(rtf.contains("\\u10003?")); // ✓ is not in the code page
    // Braces and the backslash are each escaped with a backslash, and í becomes \'ed.
    EXPECT_TRUE(rtf.contains("D'ANGELO \\{hnos\\} \\\\ c\\'eda"));
    // The page number is written as a PAGE field rather than fixed text.
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst PAGE}"));

    const QString t = textoRtf(rtf);
    // Each \cell becomes a tab, so a table row reads as tab-separated cells ending in a tab before
    // its \row newline.
    for (const char *esperado : {"Cheques recibidos\n", "Distribuidora O'Higgins & Cía. S.A.\n", "Número\tFecha\tLibrador\tImporte\t\n",
                                 "Cuenta 1101 Banco Nación\n", "0001-00012345\t05/03/2024\tSeñor Ñandú <SRL>\t1.234,50\t\n",
                                 "D'ANGELO {hnos} \\ cía", "Librador 2 € ✓", "Total general\t\t\tTOTAL-GENERAL\t\n",
                                 "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST(Html, SubreportesDespuesDelReporteConSuTituloYLaImagenEnLinea)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("partes.html"));
    QString error;
    ASSERT_TRUE(escribirHtml(prueba::conSubreportes(), ruta, error)) << error.toStdString();
    const QString h = QString::fromUtf8(leer(ruta));
    const int total = h.indexOf(QStringLiteral("TOTAL-GENERAL"));
    const int sub = h.indexOf(QStringLiteral("<h2>Cheques rechazados</h2>"));
    const int notas = h.indexOf(QStringLiteral("<h2>Notas</h2>"));
    // indexOf returns -1 for a missing piece, which breaks the chain, so this checks both presence
    // and order: report total, then each subreport.
    EXPECT_TRUE(total > 0 && total < sub && sub < notas);
    EXPECT_TRUE(h.contains(QStringLiteral("<th>Motivo</th><th class=\"der\">Monto</th>")));
    EXPECT_TRUE(h.contains(QStringLiteral("padding-left:1.5em\">Fin de las notas</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<tr class=\"total\"><td>Notas:  1</td></tr>")));
    // The image is embedded inline as a base64 PNG data URI with a width of 20 mm.
    EXPECT_TRUE(h.contains(QStringLiteral("<img alt=\"LOGO\" style=\"width:20mm;\" src=\"data:image/png;base64,iVBOR")));
}

TEST(Rtf, SubreportesEImagenes)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("partes.rtf"));
    QString error;
    ASSERT_TRUE(escribirRtf(prueba::conSubreportes(), ruta, error)) << error.toStdString();
    const QByteArray rtf = leer(ruta);
    // picw/pich give the image's pixel size, and picwgoal/pichgoal its size in twips: 1134 twips
    // is 1134/1440 inch, about 20 mm, and 567 about 10 mm.
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw60\\pich30\\picwgoal1134\\pichgoal567\n89504e47"));
    const QString t = textoRtf(rtf);
    const int total = t.indexOf(QStringLiteral("TOTAL-GENERAL"));
    // The subreport's title, header row and detail must appear together in this order.
    const int sub = t.indexOf(QStringLiteral("Cheques rechazados\nMotivo\tMonto\t\nSin fondos\t77,00\t\n"));
    const int notas = t.indexOf(QStringLiteral("Notas\nFin de las notas\nNotas:  1\n"));
    EXPECT_TRUE(total > 0 && total < sub && sub < notas) << t.toStdString();
}

TEST(Xlsx, EscribeNumerosYFechasComoCeldasConTipo)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.xlsx"));
    QString error;
    ASSERT_TRUE(escribirXlsx(prueba::cheques(), ruta, error)) << error.toStdString();
    // Only the workbook remains in the folder, so no temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cheques.xlsx")});

    const QMap<QString, QString> c = prueba::celdasXlsx(ruta, 1);
    EXPECT_EQ(c.value(QStringLiteral("A1")), QStringLiteral("Cheques recibidos"));
    EXPECT_EQ(c.value(QStringLiteral("A2")), QStringLiteral("Distribuidora O'Higgins & Cía. S.A."));
    EXPECT_EQ(c.value(QStringLiteral("D5")), QStringLiteral("Importe"));
    EXPECT_EQ(c.value(QStringLiteral("A6")), QStringLiteral("Cuenta 1101 Banco Nación"));
    EXPECT_EQ(c.value(QStringLiteral("A7")), QStringLiteral("0001-00012345"));
    EXPECT_EQ(c.value(QStringLiteral("B7")), QStringLiteral("45356")); // 5 March 2024 as a date serial
    EXPECT_EQ(c.value(QStringLiteral("C7")), QStringLiteral("Señor Ñandú <SRL>"));
    // With typed values, the amount is stored as a plain number with a point, not the "1.234,50"
    // shown in the HTML.
    EXPECT_EQ(c.value(QStringLiteral("D7")), QStringLiteral("1234.5"));
    EXPECT_EQ(c.value(QStringLiteral("A9")), QStringLiteral("Total cuenta 1101"));
    EXPECT_EQ(c.value(QStringLiteral("D9")), QStringLiteral("1734.5"));
    EXPECT_EQ(c.value(QStringLiteral("A15")), QStringLiteral("Total general"));
    EXPECT_EQ(c.value(QStringLiteral("D15")), QStringLiteral("2037.5"));
}

// Every number the package holds (cells, serial dates with a time, column widths, margins) is
// written with a point, whatever the C library's locale writes: a comma makes the file damaged.
TEST(Xlsx, CadaNumeroDelPaqueteLlevaPuntoBajoUnLocaleDeComa)
{
    // Switches the C library to a locale whose decimal separator is a comma, so any number
    // formatted through it would come out as "0,25".
    const LocaleComa coma;
    ASSERT_TRUE(coma.activo()) << "no locale with a decimal comma on this machine";
    Documento d = prueba::conSubreportes();
    Banda conHora;
    conHora.tipo = TipoBanda::Detalle;
    conHora.nivel = 1;
    conHora.celdas = {QStringLiteral("0001-1"), QStringLiteral("05/03/2024 14:30"), QStringLiteral("Hora"), QStringLiteral("0,25")};
    conHora.valores = {QString(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QString(),
                       QVariant::fromValue(vb::Importe::fromDiezMilesimas(2500))};
    // Inserted as the third band, it lands on worksheet row 8, where its date cell B8 is checked
    // at the end.
    d.bandas.insert(d.bandas.begin() + 2, conHora);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.xlsx"));
    QString error;
    ASSERT_TRUE(escribirXlsx(d, ruta, error)) << error.toStdString();

    QProcess lista;
    // unzip -Z1 lists the package's entry names one per line; only the worksheet parts are
    // inspected.
    lista.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), ruta});
    ASSERT_TRUE(lista.waitForFinished(plazo::kProgramaMs));
    const QStringList partes = QString::fromUtf8(lista.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QRegularExpression numerico(QStringLiteral(R"(^[-+]?\d[\d.,]*(?:[eE][-+]?\d+)?$)"));
    QStringList danados;
    QMap<QString, int> vistos;
    for (const QString &parte : partes) {
        if (!parte.startsWith(QLatin1String("xl/worksheets/")))
            continue;
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), ruta, parte});
        ASSERT_TRUE(p.waitForFinished(plazo::kProgramaMs));
        QXmlStreamReader xml(p.readAllStandardOutput());
        bool celdaNumerica = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                const QString v = a.value().toString();
                if (!numerico.match(v).hasMatch())
                    continue;
                bool ok = false;
                v.toDouble(&ok);
                // Counts each element@attribute that was checked, so the loop at the end can prove
                // widths and margins were actually present rather than passing on nothing.
                ++vistos[xml.name().toString() + u'@' + a.name().toString()];
                if (!ok)
                    danados << QStringLiteral("%1 <%2 %3=\"%4\">").arg(parte, xml.name(), a.name(), v);
            }
            // A cell with no t attribute, or t="n", is numeric, so the text of its <v> must parse
            // as a double; cells of other types are not checked.
            if (xml.name() == QLatin1String("c")) {
                const QString t = xml.attributes().value(QLatin1String("t")).toString();
                celdaNumerica = t.isEmpty() || t == QLatin1String("n");
            } else if (xml.name() == QLatin1String("v") && celdaNumerica) {
                const QString v = xml.readElementText();
                bool ok = false;
                v.toDouble(&ok);
                ++vistos[QStringLiteral("v")];
                if (!ok)
                    danados << QStringLiteral("%1 <v>%2</v>").arg(parte, v);
            }
        }
    }
    EXPECT_TRUE(danados.isEmpty()) << danados.join(u'\n').toStdString();
    // Each kind of number must have been seen at least once, or a missing part would make the
    // check pass vacuously.
    for (const char *clase : {"v", "col@width", "pageMargins@left", "pageMargins@header"})
        EXPECT_GT(vistos.value(QString::fromLatin1(clase)), 0) << clase;
    const QMap<QString, QString> c = prueba::celdasXlsx(ruta, 1);
    // 14:30 is 14.5/24 = 0.6041666… of a day, added to the serial 45356 for 5 March 2024 and
    // written with a point.
    EXPECT_EQ(c.value(QStringLiteral("B8")), QStringLiteral("45356.60416666666")) << c.value(QStringLiteral("B8")).toStdString();
    EXPECT_EQ(c.value(QStringLiteral("D7")), QStringLiteral("1234.5"));
}

TEST(Xlsx, LaPlanillaTomaElModoDeUnPdf)
{
    QTemporaryDir dir;
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    const QString xlsx = dir.filePath(QStringLiteral("cheques.xlsx"));
    ASSERT_TRUE(escribirPdf(prueba::cheques(), pdf, error)) << error.toStdString();
    ASSERT_TRUE(escribirXlsx(prueba::cheques(), xlsx, error)) << error.toStdString();
    // The workbook ends up with the same file mode as a PDF written to the same folder.
    EXPECT_EQ(QFile::permissions(xlsx), QFile::permissions(pdf));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

TEST(Xlsx, SinValoresEscribeLosTextosYLosSubreportesEnSuHoja)
{
    Documento d = prueba::cheques();
    // Without values, the cells hold only their formatted text, so D7 keeps "1.234,50" instead of
    // a number.
    for (Banda &b : d.bandas)
        b.valores.clear();
    Documento sub;
    sub.titulo = QStringLiteral("Rechazados: [detalle]");
    sub.columnas = {{QStringLiteral("Motivo"), 40, Alineacion::Izquierda}};
    sub.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("Sin fondos")}, {}});
    d.subreportes.append(sub);

    QTemporaryDir dir;
    // The ".xls" suffix still yields a package that celdasXlsx can read, so the path's extension
    // does not choose the format.
    const QString ruta = dir.filePath(QStringLiteral("cheques.xls"));
    QString error;
    ASSERT_TRUE(escribirXlsx(d, ruta, error)) << error.toStdString();
    EXPECT_EQ(prueba::celdasXlsx(ruta, 1).value(QStringLiteral("D7")), QStringLiteral("1.234,50"));
    const QMap<QString, QString> s = prueba::celdasXlsx(ruta, 2);
    EXPECT_EQ(s.value(QStringLiteral("A4")), QStringLiteral("Rechazados: [detalle]"));
    EXPECT_EQ(s.value(QStringLiteral("A6")), QStringLiteral("Motivo"));
    EXPECT_EQ(s.value(QStringLiteral("A7")), QStringLiteral("Sin fondos"));
}

TEST(ArchivosDeSalida, FallanConMensajeYSinArchivoEnUnaCarpetaInexistente)
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("falta"));
    const Documento d = prueba::cheques();
    QString error;
    // Each road targets the missing folder "falta". error is shared and cleared before each call,
    // so one road's message can't satisfy the next road's check.
    const std::vector<std::function<bool()>> salidas = {
        [&] { return escribirHtml(d, carpeta + QStringLiteral("/a.html"), error); },
        [&] { return escribirRtf(d, carpeta + QStringLiteral("/a.rtf"), error); },
        [&] { return escribirXlsx(d, carpeta + QStringLiteral("/a.xlsx"), error); },
        [&] { return guardarReporte(d, carpeta + QStringLiteral("/a.rpt"), error); },
    };
    for (const auto &salida : salidas) {
        error.clear();
        EXPECT_FALSE(salida());
        EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo crear el archivo"))) << error.toStdString();
    }
    // Nothing may be left behind, not even the missing folder itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Every road that writes a file the user asked for, run as a process of its own that speaks
// Spanish as the program does, on a small tmpfs mounted in a mount namespace of its own. A write
// that fails says why in the words the other roads use and leaves no file, not even a temporary
// one; on a disk with room the file is written whole and opens. The folder without permission is
// tried as user nobody: root writes there all the same.
class EscrituraDeArchivos : public ::testing::TestWithParam<const char *> {
protected:
    // Otro runs the helper program under another user through setpriv.
    enum class Usuario { Root, Otro };
    struct Caso {
        const char *nombre;
        const char *preparar; // shell lines run in the disk's root before the write
        const char *destino;  // the file, from the disk's root; {} stands for the road's extension
        Usuario usuario;
        const char *mensaje; // empty: the file is written
        // The reason that must follow the message and path in the program's output line.
        const char *motivo;
    };

    // A copy of the helper program that user nobody can reach, wherever the build lies.
    static void SetUpTestSuite()
    {
        // One copy is made for the whole suite and shared by every case; TearDownTestSuite deletes
        // the folder and the copy with it.
        programas = new QTemporaryDir;
        const QString copia = programas->filePath(QStringLiteral("valdrix_programa_reporte"));
        // Copies the helper from the path the VALDRIX_PROGRAMA_REPORTE macro gives. The folder is
        // then opened to group and others so the other user can run the copy.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VALDRIX_PROGRAMA_REPORTE), copia));
        ASSERT_TRUE(QFile::setPermissions(programas->path(), QFile::permissions(programas->path()) | QFile::ExeGroup |
                                                                 QFile::ReadGroup | QFile::ExeOther | QFile::ReadOther));
    }
    static void TearDownTestSuite()
    {
        delete programas;
        programas = nullptr;
    }
    static QString programa() { return programas->filePath(QStringLiteral("valdrix_programa_reporte")); }

    // Runs the write of `caso`; the program's line, then every entry left on the disk but the
    // filler, and the written file copied to `copia`.
    static void escribir(const Caso &caso, const QString &disco, const QString &copia, QString &linea,
                         QStringList &quedan)
    {
        const QString extension = QString::fromLatin1(GetParam());
        const QString ruta = QString::fromLatin1(caso.destino).replace(QStringLiteral("{}"), extension);
        // Arguments: $0 is the helper, $1 the disk, $2 the extension, $3 the relative target and
        // $4 the copy folder. The script mounts a 1 MB tmpfs and creates "destino" and an empty
        // "archivo" (exit 3 if that fails), then runs the case's preparation (exit 5). It runs the
        // write, prints "--", lists what remains except the filler, and copies the result out.
        const QString guion =
            QStringLiteral("mount -t tmpfs -o size=1m valdrix \"$1\" && cd \"$1\" && mkdir destino && : > archivo || exit 3\n") +
            QString::fromLatin1(caso.preparar) +
            QStringLiteral("\n%1 \"$0\" escribir \"$2\" \"$1/$3\" || exit 4\n"
                           "echo --\n"
                           "find . -mindepth 1 ! -name relleno | sort\n"
                           "cp destino/* \"$4\" 2>/dev/null\n"
                           "exit 0")
                .arg(caso.usuario == Usuario::Otro ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups")
                                                   : QString());
        QProcess p;
        // The tmpfs lives only inside the child's mount namespace, so the written file must be
        // copied to `copia` before the process ends.
        iniciarConMontajePropio(p, guion, {programa(), disco, extension, ruta, copia});
        ASSERT_TRUE(p.waitForFinished(plazo::kProgramaMs));
        // The helper must exit 0 even when the write fails, since any other status ends the script
        // with 4 and fails this assertion.
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QStringList salida = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const qsizetype fin = salida.indexOf(QStringLiteral("--"));
        // At least one line must come before "--": the helper's own report of the write.
        ASSERT_GT(fin, 0) << salida.join(QLatin1Char('\n')).toStdString();
        linea = salida.mid(0, fin).join(QLatin1Char('\n'));
        quedan = salida.mid(fin + 1);
    }

    static QTemporaryDir *programas;
};

QTemporaryDir *EscrituraDeArchivos::programas = nullptr;

TEST_P(EscrituraDeArchivos, UnaEscrituraFallidaDiceSuMotivoYNoDejaArchivo)
{
    // Fills the tmpfs until cat fails for lack of space; the error is discarded and the script
    // goes on.
    constexpr const char *kLleno = "cat /dev/zero > relleno 2>/dev/null";
    constexpr const char *kNoEscrito = "No se pudo escribir el archivo";
    constexpr const char *kNoCreado = "No se pudo crear el archivo";
    constexpr const char *kSinPermiso = "chmod 555 destino || exit 5";
    // After filling the disk, shrinks the filler by 12 KB, so the write can start but cannot
    // finish.
    const std::string pocos = std::string(kLleno) + "\ntruncate -s -12K relleno || exit 5";
    const std::string sinPermisoLleno = std::string(kSinPermiso) + '\n' + kLleno;
    const Caso casos[] = {
        {"con lugar", "", "destino/salida.{}", Usuario::Root, "", ""},
        {"disco lleno", kLleno, "destino/salida.{}", Usuario::Root, kNoEscrito, "el disco está lleno"},
        {"quedan 12 KB", pocos.c_str(), "destino/salida.{}", Usuario::Root, kNoEscrito, "el disco está lleno"},
        {"solo lectura", "mount -t tmpfs -o ro,size=64k valdrix destino || exit 5", "destino/salida.{}", Usuario::Root, kNoCreado, "el disco es de solo lectura"},
        {"carpeta que no existe", "", "falta/salida.{}", Usuario::Root, kNoCreado, "no existe el archivo o la carpeta"},
        {"ruta a través de un archivo", "", "archivo/salida.{}", Usuario::Root, kNoCreado,
         "una parte de la ruta no es una carpeta"},
        {"carpeta sin permiso", kSinPermiso, "destino/salida.{}", Usuario::Otro, kNoCreado, "permiso denegado"},
        {"carpeta sin permiso en un disco lleno", sinPermisoLleno.c_str(), "destino/salida.{}", Usuario::Otro, kNoCreado,
         "permiso denegado"},
    };
    const QString extension = QString::fromLatin1(GetParam());
    QStringList omitidos;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // In a user namespace of our own only the caller's user is there to take.
        if (caso.usuario == Usuario::Otro && ::geteuid() != 0) {
            omitidos << QString::fromUtf8(caso.nombre);
            continue;
        }
        QTemporaryDir disco;
        QTemporaryDir copia;
        QString linea;
        QStringList quedan;
        escribir(caso, disco.path(), copia.path(), linea, quedan);
        // The expected message names the full path on the mounted disk, not the relative target.
        const QString ruta = disco.path() + u'/' + QString::fromLatin1(caso.destino).replace(QStringLiteral("{}"), extension);
        if (*caso.mensaje) {
            EXPECT_EQ(linea.toStdString(),
                      QStringLiteral("%1 «%2»: %3").arg(QString::fromUtf8(caso.mensaje), ruta, QString::fromUtf8(caso.motivo)).toStdString());
            // A failed write leaves only the two entries made at setup: no output file and no
            // temporary one.
            EXPECT_EQ(quedan.join(u' ').toStdString(), "./archivo ./destino");
            continue;
        }
        const QString escrito = QStringLiteral("./destino/salida.") + extension;
        EXPECT_EQ(linea.toStdString(), "escrito");
        EXPECT_EQ(quedan.join(u' ').toStdString(), ("./archivo ./destino " + escrito).toStdString());
        // The file is opened from the copy, since the tmpfs no longer exists once the process has
        // ended.
        EXPECT_TRUE(seAbre(copia.filePath(QStringLiteral("salida.") + extension)));
    }
    // The skip comes after all other cases have run, so they still count and only the missing ones
    // are reported.
    if (!omitidos.isEmpty())
        GTEST_SKIP() << "only root can take another user, needed for: " << omitidos.join(QStringLiteral(", ")).toStdString();
}

// The name function makes each parameter the test's suffix; "impresion" is the print road.
INSTANTIATE_TEST_SUITE_P(Salidas, EscrituraDeArchivos, ::testing::Values("pdf", "impresion", "html", "rtf", "xlsx", "rpt"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

// A PDF whose folder cannot be written names the cause that happened, in Spanish: a folder of the
// system (which has no bytes free, yet is not a full disk), a path through a file (of the system
// too, so its disk has no bytes free either).
TEST(ArchivosDeSalida, UnPdfQueNoSePuedeEscribirDiceElMotivo)
{
    const char *aTravesDeUnArchivo = "una parte de la ruta no es una carpeta";
    // Each path expects "No se pudo crear el archivo", the path in «», and the reason named for
    // that case.
    for (const auto &[ruta, motivo] : {std::pair{"/proc/valdrix.pdf", "no existe el archivo o la carpeta"},
                                       std::pair{"/proc/version/valdrix.pdf", aTravesDeUnArchivo},
                                       std::pair{"/proc/version/carpeta/valdrix.pdf", aTravesDeUnArchivo}}) {
        QString error;
        EXPECT_FALSE(escribirPdf(prueba::cheques(), QString::fromLatin1(ruta), error));
        EXPECT_EQ(error, QStringLiteral("No se pudo crear el archivo «%1»: %2")
                             .arg(QString::fromLatin1(ruta), QString::fromUtf8(motivo)));
    }

}
