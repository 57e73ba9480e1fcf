#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The text of a PDF file as pdftotext lays it out; the test fails when the tool does.
QString pdfATexto(const QString &pdf);

// A word of a PDF page as pdftotext finds it, its box in millimetres from the page's top left.
struct PalabraPdf {
    QString texto;
    int pagina = 0; // from 0
    QRectF cajaMm;
};

// Every word of the file, page by page, in the order pdftotext reads them.
QList<PalabraPdf> palabrasPdf(const QString &pdf);

// Whether two words of one page overlap by more than a hair.
bool seSolapan(const PalabraPdf &a, const PalabraPdf &b);

// The words whose middle lies between `desdeMm` and `hastaMm` across the page, read top to
// bottom and left to right, with no blanks: what a column holds, each cell's lines joined.
QString columnaPdf(const QList<PalabraPdf> &palabras, double desdeMm, double hastaMm);
