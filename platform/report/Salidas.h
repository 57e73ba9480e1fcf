#pragma once
// The outputs of a finished report. Each returns false with a message in `error` instead of
// showing it; a file output that fails leaves no file behind.
#include "platform/report/Documento.h"

#include <QString>

#include <functional>

namespace report {

// Called between pages with (pages done, pages in all); returning false cancels the output.
using Progreso = std::function<bool(int hechas, int total)>;

bool escribirPdf(const Documento &doc, const QString &ruta, QString &error, const Progreso &progreso = {});
bool escribirHtml(const Documento &doc, const QString &ruta, QString &error);
bool escribirRtf(const Documento &doc, const QString &ruta, QString &error);
bool escribirXlsx(const Documento &doc, const QString &ruta, QString &error);

// A saved report: the document with its rows, told apart from a template by its content.
bool guardarReporte(const Documento &doc, const QString &ruta, QString &error);
bool esReporteGuardado(const QString &ruta);
bool abrirReporteGuardado(const QString &ruta, Documento &doc, QString &error);

// To a printer by name (empty = the default printer); the port is kept for the record.
bool imprimir(const Documento &doc, const QString &impresora, int copias, QString &error,
              const Progreso &progreso = {});

// The modal preview window (zoom, pages, print, save as PDF), shown through the operator layer.
void mostrarVistaPrevia(const Documento &doc);

} // namespace report
