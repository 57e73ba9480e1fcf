/*
 * Sends a Documento to a printer through a Paginador. imprimir finds the installed printer, by
 * name or the default, and hands it to imprimirEn. imprimirEn sets the page layout and document
 * name and takes any page range chosen in a dialog. For PDF output to a file it calls escribirPdf;
 * otherwise it draws the pages with a QPainter.
 */
#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

bool imprimirEn(const Documento &doc, QPrinter &printer, QString &error, const Progreso &progreso)
{
    const Paginador paginador(doc);
    // The report draws its own margins from the page's corner.
    printer.setFullPage(true);
    // When the printer refuses the full layout, only the paper size and orientation are applied.
    if (!printer.setPageLayout(paginador.diseno())) {
        printer.setPageSize(doc.tamanio);
        printer.setPageOrientation(doc.orientacion);
    }
    printer.setDocName(doc.nombre);
    // A range chosen in the print dialog.
    const bool rango = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int desde = rango ? printer.fromPage() : 1;
    // With no range the pages run from 1 and the end is passed as 0.
    const int hasta = rango ? printer.toPage() : 0;
    // Qt's PDF printer checks none of its writes: on a full disk it leaves a broken or empty
    // file and says nothing.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return escribirPdf(doc, paginador, printer.outputFileName(), error, progreso, desde, hasta);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("No se pudo imprimir en «%1».").arg(printer.printerName());
        return false;
    }
    // When drawing stops early, the job is aborted before the painter ends, and the call reports a
    // cancellation.
    const bool completo = paginador.dibujarTodo(painter, printer, progreso, desde, hasta);
    if (!completo)
        printer.abort();
    painter.end();
    if (!completo) {
        error = QStringLiteral("Impresión cancelada.");
        return false;
    }
    return true;
}

bool imprimir(const Documento &doc, const QString &impresora, int copias, QString &error, const Progreso &progreso)
{
    QPrinterInfo destino;
    if (impresora.isEmpty()) {
        destino = QPrinterInfo::defaultPrinter();
        if (destino.isNull()) {
            error = QStringLiteral("No hay una impresora predeterminada.");
            return false;
        }
    } else {
        // Names are compared without regard to case; if several match, the last one listed is
        // used.
        for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
            if (info.printerName().compare(impresora, Qt::CaseInsensitive) == 0)
                destino = info;
        }
        if (destino.isNull()) {
            error = QStringLiteral("La impresora «%1» no está instalada.").arg(impresora);
            return false;
        }
    }
    QPrinter printer(destino, QPrinter::HighResolution);
    // A copy count below 1 is raised to 1.
    printer.setCopyCount(std::max(1, copias));
    return imprimirEn(doc, printer, error, progreso);
}

} // namespace report
