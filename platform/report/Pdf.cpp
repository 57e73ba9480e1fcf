/*
 * Writes a laid-out report to a PDF file through QSaveFile. A QPdfWriter over the file gets the
 * report's page layout and title, the Paginador draws the chosen pages, and a failed start or a
 * cancel discards what was written.
 */
#include "platform/report/ArchivoDestino.h"
#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

bool escribirPdf(const Documento &doc, const Paginador &paginador, const QString &ruta, QString &error,
                 const Progreso &progreso, int desde, int hasta)
{
    QSaveFile archivo(ruta);
    if (!abrirDestino(archivo, error))
        return false;
    bool completo = false;
    {
        // The writer writes into archivo and lives in its own block, so it is destroyed before the
        // file is cancelled or closed.
        QPdfWriter pdf(&archivo);
        pdf.setPageLayout(paginador.diseno());
        pdf.setTitle(doc.titulo.isEmpty() ? doc.nombre : doc.titulo);
        pdf.setCreator(QStringLiteral("Valdrix"));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            error = QStringLiteral("No se pudo generar el PDF «%1».").arg(ruta);
            archivo.cancelWriting();
            return false;
        }
        completo = paginador.dibujarTodo(painter, pdf, progreso, desde, hasta);
        painter.end();
    }
    if (!completo) {
        archivo.cancelWriting();
        error = mensajeCancelado(ruta);
        return false;
    }
    return cerrarDestino(archivo, error);
}

bool escribirPdf(const Documento &doc, const QString &ruta, QString &error, const Progreso &progreso)
{
    // Lays the report out here with no bound on its work and prints every page, from 1 to the last
    // (0).
    return escribirPdf(doc, Paginador(doc), ruta, error, progreso, 1, 0);
}

} // namespace report
