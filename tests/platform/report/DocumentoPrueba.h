#pragma once
// Small finished reports for the output tests, and readers of what the outputs wrote.
#include "platform/report/Documento.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace report::prueba {

// Cheques grouped by account: two groups with their totals, the report total, a footer with
// page numbers and, when `filas` is larger, that many detail rows in the second group.
Documento cheques(int filas = 3);

// cheques() with a logo in the header and a sub-report "Cheques rechazados" holding a
// sub-report "Notas" without columns.
Documento conSubreportes();

// The text of a PDF as pdftotext lays it out; pages are separated by form feeds.
QString textoPdf(const QString &ruta);
QStringList paginasPdf(const QString &ruta);

// Cells of a worksheet of an XLSX file, by reference ("A1"): text, or the number as written.
QMap<QString, QString> celdasXlsx(const QString &ruta, int hoja);
// Width of each column of the worksheet that has one (1-based column number), in characters.
QMap<int, double> anchosXlsx(const QString &ruta, int hoja);
// The number format of each cell of the worksheet that has a style ("General" when none).
QMap<QString, QString> formatosXlsx(const QString &ruta, int hoja);

} // namespace report::prueba
