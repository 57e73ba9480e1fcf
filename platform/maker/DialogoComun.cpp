/*
 * Turns the pipe-separated filter into the dialog's own filter text and asks the operator for a
 * file through ui::abrirArchivo. An empty answer counts as a cancel.
 */
#include "platform/maker/DialogoComun.h"

#include "platform/ui/Operador.h"

#include <QStringList>

namespace maker {

QString DialogoComun::filtroDialogo(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList out;
    // Description and patterns are read two parts at a time, and a trailing description without
    // patterns is dropped. For example, "Textos|*.Txt" gives "Textos (*.Txt *.txt *.TXT)".
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QStringList patrones;
        for (const QString &p : partes[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            patrones << t;
            // The desktop this came from ignored case in file names.
            if (t.toLower() != t)
                patrones << t.toLower();
            if (t.toUpper() != t)
                patrones << t.toUpper();
        }
        patrones.removeDuplicates();
        out << partes[i].trimmed() + QStringLiteral(" (") + patrones.join(u' ') + u')';
    }
    return out.join(QStringLiteral(";;"));
}

void DialogoComun::MostrarAbrir()
{
    const QString elegido = ui::abrirArchivo(Titulo, CarpetaInicial, filtroDialogo(Filtro));
    Cancelado = elegido.isEmpty();
    // On cancel, NombreArchivo keeps its earlier value.
    if (!Cancelado)
        NombreArchivo = elegido;
}

} // namespace maker
