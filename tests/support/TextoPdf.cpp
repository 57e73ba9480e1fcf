/*
 * Runs pdftotext on a PDF either for its laid-out text or for every word with its box, and lets
 * tests check word overlap and read a column. palabrasPdf parses the -bbox output with one pattern
 * that matches both page tags and word tags, so a running counter gives each word its page. Boxes
 * are turned from points to millimetres. columnaPdf works on palabrasPdf's result. A pdftotext
 * failure is recorded as a test failure, but the output it got is still returned.
 */
#include "tests/support/TextoPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>
#include "tests/support/Plazo.h"

#include <algorithm>

namespace {

QByteArray pdftotext(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumentos);
    EXPECT_TRUE(p.waitForFinished(plazo::kProgramaMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace

QString pdfATexto(const QString &pdf)
{
    return QString::fromUtf8(pdftotext({QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

QList<PalabraPdf> palabrasPdf(const QString &pdf)
{
    const QString html = QString::fromUtf8(pdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // 72 points to the inch and 25.4 mm to the inch, so 72 pt becomes 25.4 mm.
    constexpr double kMmPorPunto = 25.4 / 72.0;
    QList<PalabraPdf> palabras;
    // The first page tag brings this to 0; a word found before any page tag would get -1.
    int pagina = -1;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        const QPointF a(m.captured(1).toDouble() * kMmPorPunto, m.captured(2).toDouble() * kMmPorPunto);
        const QPointF b(m.captured(3).toDouble() * kMmPorPunto, m.captured(4).toDouble() * kMmPorPunto);
        // The word's text comes HTML-escaped, so "&amp;" is read back as "&".
        palabras.append({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), pagina, QRectF(a, b)});
    }
    return palabras;
}

bool seSolapan(const PalabraPdf &a, const PalabraPdf &b)
{
    // Shrinking each box by 0.2 mm on every side means boxes that merely touch, or overlap by
    // under 0.4 mm, do not count.
    return a.pagina == b.pagina && a.cajaMm.adjusted(0.2, 0.2, -0.2, -0.2).intersects(b.cajaMm.adjusted(0.2, 0.2, -0.2, -0.2));
}

QString columnaPdf(const QList<PalabraPdf> &palabras, double desdeMm, double hastaMm)
{
    QList<PalabraPdf> dentro;
    for (const PalabraPdf &p : palabras)
        if (p.cajaMm.center().x() >= desdeMm && p.cajaMm.center().x() <= hastaMm)
            dentro.append(p);
    std::stable_sort(dentro.begin(), dentro.end(), [](const PalabraPdf &a, const PalabraPdf &b) {
        return a.pagina != b.pagina ? a.pagina < b.pagina : a.cajaMm.center().y() < b.cajaMm.center().y();
    });
    // Words of one line differ in height by less than a millimetre; each line is read left to right.
    for (qsizetype i = 0; i < dentro.size();) {
        qsizetype j = i + 1;
        // Each word is compared with the line's first word, not its neighbour: centres 10.0, 10.6
        // and 11.2 make a line of two, and 11.2 starts the next.
        while (j < dentro.size() && dentro[j].pagina == dentro[i].pagina
               && dentro[j].cajaMm.center().y() - dentro[i].cajaMm.center().y() < 1.0)
            ++j;
        std::stable_sort(dentro.begin() + i, dentro.begin() + j,
                         [](const PalabraPdf &a, const PalabraPdf &b) { return a.cajaMm.left() < b.cajaMm.left(); });
        i = j;
    }
    QString texto;
    for (const PalabraPdf &p : dentro)
        texto += p.texto;
    return texto;
}
