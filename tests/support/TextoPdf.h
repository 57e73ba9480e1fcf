#pragma once

#include <QString>

// The text of a PDF file as pdftotext lays it out; the test fails when the tool does.
QString pdfATexto(const QString &pdf);
