#pragma once

#include <QString>

// The text of a PDF file as pdftotext lays it out; pages are separated by form feeds.
QString textoDePdf(const QString &ruta);
