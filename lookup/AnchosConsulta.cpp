/*
 * Reads and rewrites the per-table column widths file of the list lookups, and converts widths
 * between numbers and the text stored in that file. Reads go through leerLineas, which decodes
 * each non-blank line from Windows-1252 and splits it with camposDeLinea. A write rebuilds the
 * whole file from those parsed lines, re-encodes each through lineaDeAnchos, and swaps it in
 * through the work file. anchosDeTexto and textoDeAncho convert one widths text only and never
 * touch the file.
 */
#include "lookup/AnchosConsulta.h"

#include "platform/vb/AppPath.h"
#include "platform/vb/CodePage.h"
#include "platform/vb/Regional.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

// One parsed line; a field the line lacks stays empty.
struct LineaAnchos
{
    QString tabla;
    QString anchos;
};

// The table and the widths of a line, as a sequential read of two quoted fields separated by
// a comma gives them. Whatever follows the second field is never looked at, so a damaged line
// costs one pass however many fields it holds.
LineaAnchos camposDeLinea(const QString &linea)
{
    QString campos[2];
    qsizetype i = 0;
    const qsizetype n = linea.size();
    for (QString &valor : campos) {
        // After a field with no comma following it, i is set past the end, so every later field
        // stays empty.
        if (i > n)
            break;
        while (i < n && linea.at(i) == QLatin1Char(' '))
            ++i;
        // A quoted field runs to the next quote, e.g. "TA_X","100|200|" gives TA_X and 100|200|.
        // An unclosed quote takes the rest of the line as the value.
        if (i < n && linea.at(i) == QLatin1Char('"')) {
            const qsizetype cierre = linea.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype fin = cierre < 0 ? n : cierre;
            valor = linea.mid(i + 1, fin - i - 1);
            i = fin + 1;
            const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
            // Any text between the closing quote and the next comma is dropped.
            i = coma < 0 ? n + 1 : coma + 1;
        } else {
            const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
            const qsizetype fin = coma < 0 ? n : coma;
            // Unquoted fields are trimmed; quoted ones keep their inner spaces.
            valor = linea.mid(i, fin - i).trimmed();
            i = fin + 1;
        }
    }
    return {campos[0], campos[1]};
}

QList<LineaAnchos> leerLineas(const QString &ruta)
{
    QList<LineaAnchos> lineas;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return lineas;
    while (!archivo.atEnd()) {
        QByteArray bytes = archivo.readLine();
        // Strips every trailing CR and LF, so CR LF and bare LF endings read alike.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        // Blank lines are skipped, so they vanish when the file is rewritten.
        if (bytes.trimmed().isEmpty())
            continue;
        lineas.append(camposDeLinea(vb::fromWindows1252(bytes)));
    }
    return lineas;
}

// Always writes both fields quoted and ends the line with CR LF, so a rewrite also normalises
// unquoted lines that camposDeLinea accepted.
QByteArray lineaDeAnchos(const QString &tabla, const QString &anchos)
{
    return vb::toWindows1252(QLatin1Char('"') + tabla + QStringLiteral("\",\"") + anchos
                             + QLatin1Char('"'))
           + "\r\n";
}

// The work file of a rewrite, beside the widths file.
QString rutaAnchosConsultaAux()
{
    return vb::findFileNoCase(vb::appPath(), QStringLiteral("CONSULTASLEN.AUX"));
}

} // namespace

QString rutaAnchosConsulta()
{
    return vb::findFileNoCase(vb::appPath(), QStringLiteral("CONSULTASLEN.KQX"));
}

QStringList LeerAnchosConsulta(const QString &tabla)
{
    QStringList anchos;
    // A missing or unreadable file yields no lines and so an empty list. Matches keep file order,
    // duplicates included.
    for (const LineaAnchos &l : leerLineas(rutaAnchosConsulta())) {
        if (l.tabla.compare(tabla, Qt::CaseInsensitive) == 0)
            anchos.append(l.anchos);
    }
    return anchos;
}

bool GrabaAnchosConsulta(const QString &tabla, const QString &anchos)
{
    const QString ruta = rutaAnchosConsulta();
    const QString rutaAux = rutaAnchosConsultaAux();
    QFile aux(rutaAux);
    // The work file is opened and truncated first; if that fails, the widths file is not touched.
    if (!aux.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray contenido;
    // With no widths file yet, the new file holds only the new line.
    if (QFileInfo::exists(ruta)) {
        QFile actual(ruta);
        // The open is checked here because leerLineas treats an unreadable file like an empty one,
        // and the rewrite would then drop every other table.
        if (!actual.open(QIODevice::ReadOnly)) {
            aux.close();
            QFile::remove(rutaAux);
            return false;
        }
        actual.close();
        for (const LineaAnchos &l : leerLineas(ruta)) {
            // Every line of this table, compared case-insensitively, is dropped, so duplicates
            // collapse into the single line appended below.
            if (l.tabla.compare(tabla, Qt::CaseInsensitive) != 0)
                contenido.append(lineaDeAnchos(l.tabla, l.anchos));
        }
    }
    contenido.append(lineaDeAnchos(tabla, anchos));
    // The bytes are flushed and synced to disk before the rename, so the file put in place is
    // complete.
    const bool escrito = aux.write(contenido) == contenido.size() && aux.flush()
                         && ::fsync(aux.handle()) == 0;
    aux.close();
    // rename() replaces the widths file in one step: readers see the old file or the new one.
    if (!escrito || std::rename(QFile::encodeName(rutaAux).constData(),
                                QFile::encodeName(ruta).constData()) != 0) {
        // On any failure the work file is removed and the old widths file stays as it was.
        QFile::remove(rutaAux);
        return false;
    }
    return true;
}

QList<double> anchosDeTexto(const QString &anchos)
{
    // One pass over the text: a damaged line can hold a million pieces.
    QList<double> lista;
    const QStringView texto(anchos);
    qsizetype desde = 0;
    QString pieza;
    // Only text that ends in '|' forms a piece; anything after the last '|' is ignored.
    for (qsizetype barra = texto.indexOf(QLatin1Char('|')); barra >= 0;
         barra = texto.indexOf(QLatin1Char('|'), desde)) {
        pieza = texto.sliced(desde, barra - desde).trimmed().toString();
        pieza.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double valor = pieza.toDouble(&ok);
        // An empty or non-numeric piece ends the list, keeping the widths read before it.
        if (!ok)
            break;
        lista.append(valor);
        desde = barra + 1;
    }
    return lista;
}

QString textoDeAncho(double twips)
{
    // Rounded to single precision and seven significant digits, e.g. 1529.1875 -> "1529.188".
    QString texto = QString::number(static_cast<float>(twips), 'g', 7);
    // The regional decimal mark then replaces '.'; anchosDeTexto reads the text back with either
    // mark.
    texto.replace(QLatin1Char('.'), vb::regional().decimal);
    return texto + QLatin1Char('|');
}
