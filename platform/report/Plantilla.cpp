/*
 * Reads a report template into a Plantilla. leerPlantilla first checks that the whole file is
 * UTF-8, holds no NUL byte and begins with the signature line. Lector then walks the lines after
 * that one: each "[Name]" opens a section, and each "Key = value" fills the last entry of that
 * section's list, or the report itself before any section or under [Reporte]. Only the first
 * failure is kept, with its line number, and reading stops at the line after it. A template with
 * no source or no column fails once every line is read.
 */
#include "platform/report/Plantilla.h"
#include "platform/report/Calculo.h"
#include "platform/report/Formula.h"
#include "platform/report/Medidas.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace report {

namespace {

// Fills `p` in place while it reads, so after a failed read the Plantilla is left partly filled.
// Holds the open section and the current line number for messages.
class Lector {
public:
    Lector(const QString &ruta, Plantilla &p) : ruta(ruta), p(p) {}

    bool leer(const QStringList &lineas, QString &error)
    {
        for (int n = 1; n < lineas.size() && m_error.isEmpty(); ++n) {
            linea = n + 1;
            const QString texto = lineas.at(n).trimmed();
            // Lines are trimmed first, so indented notes and trailing "\r" from files with CRLF
            // endings are harmless.
            if (texto.isEmpty() || texto.startsWith(QLatin1Char(';')) || texto.startsWith(QLatin1Char('#')))
                continue;
            // The name is trimmed inside the brackets, so "[ Columna ]" opens Columna. A line such
            // as "[Columna" has no closing bracket and is read as a key line, which fails for want
            // of "=".
            if (texto.startsWith(QLatin1Char('[')) && texto.endsWith(QLatin1Char(']')))
                abrirSeccion(texto.mid(1, texto.size() - 2).trimmed());
            else
                valor(texto);
        }
        if (m_error.isEmpty() && p.fuentes.isEmpty())
            m_error = QStringLiteral("La plantilla %1 no nombra ninguna fuente de datos ([Fuente]).").arg(ruta);
        if (m_error.isEmpty() && p.columnas.isEmpty())
            m_error = QStringLiteral("La plantilla %1 no tiene columnas ([Columna]).").arg(ruta);
        // On success this clears the caller's `error` to an empty string.
        error = m_error;
        return m_error.isEmpty();
    }

private:
    // A reference: the path must outlive the Lector, as it does in leerPlantilla.
    const QString &ruta;
    Plantilla &p;
    // The open section, lower-cased; it is empty before the first one, which reads keys as the
    // report's own.
    QString seccion;
    int linea = 0;
    QString m_error;

    // Only the first message is kept; later calls change nothing. Callers go on with a fallback
    // value, and the loop in leer stops before the next line.
    void falla(const QString &detalle)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("La plantilla %1 no es válida (línea %2): %3.").arg(ruta).arg(linea).arg(detalle);
    }

    // Each opening of a list section appends a fresh entry, so "[Columna]" written twice makes two
    // columns. [Reporte] appends nothing and may be opened again. Any other name fails.
    void abrirSeccion(const QString &nombre)
    {
        seccion = nombre.toLower();
        if (seccion == QLatin1String("fuente"))
            p.fuentes.append(FuentePlantilla());
        else if (seccion == QLatin1String("columna"))
            p.columnas.append(ColumnaPlantilla());
        else if (seccion == QLatin1String("grupo"))
            p.grupos.append(GrupoPlantilla());
        else if (seccion == QLatin1String("formula") || seccion == QStringLiteral("fórmula"))
            p.formulas.append(FormulaPlantilla());
        else if (seccion == QLatin1String("imagen"))
            p.imagenes.append(ImagenPlantilla());
        else if (seccion == QLatin1String("subreporte"))
            p.subreportes.append(SubreportePlantilla());
        else if (seccion != QLatin1String("reporte"))
            falla(QStringLiteral("sección desconocida [%1]").arg(nombre));
    }

    // Splits at the first dot only. "VENTAS.TOTAL" gives view "VENTAS" and column "TOTAL", "TOTAL"
    // gives an empty view, and "A.B.C" gives view "A" and column "B.C".
    static CampoPlantilla campo(const QString &texto)
    {
        const QString t = texto.trimmed();
        const qsizetype punto = t.indexOf(QLatin1Char('.'));
        if (punto < 0)
            return {QString(), t};
        return {t.left(punto).trimmed(), t.mid(punto + 1).trimmed()};
    }

    // Accepts only finite values from 0 to kMedidaMaximaMm. On failure it returns 0, which the
    // caller stores before reading stops.
    double numero(const QString &texto)
    {
        bool ok = false;
        const double v = texto.trimmed().toDouble(&ok);
        // toDouble() takes "nan", "inf" and "1e300" too, which no output can lay out.
        if (!ok || !std::isfinite(v) || v < 0) {
            falla(QStringLiteral("\"%1\" no es una medida en milímetros").arg(texto.trimmed()));
            return 0;
        }
        if (v > kMedidaMaximaMm) {
            falla(QStringLiteral("%1 mm no caben en una página (hasta %2 mm)").arg(texto.trimmed()).arg(kMedidaMaximaMm));
            return 0;
        }
        return v;
    }

    // Its fields are checked against the sources when the report runs.
    bool calculoValido(const QString &texto)
    {
        QString detalle;
        // Every field is given the text "0" and the second callback returns its text unchanged, so
        // only the form of the calculation decides `ok`. The reason for a failure comes back in
        // `detalle`.
        const bool ok = sqlDeCalculo(
                            texto, [](const CampoPlantilla &) { return std::optional<QString>(QStringLiteral("0")); },
                            [](const QString &e) { return e; }, detalle)
                            .has_value();
        if (!ok)
            falla(QStringLiteral("cálculo \"%1\": %2").arg(texto, detalle));
        return ok;
    }

    bool siNo(const QString &texto)
    {
        // "Si" and "Sí" are true in any case, and "No" is false. Any other text fails and also
        // yields false.
        const QString t = texto.trimmed().toLower();
        if (t == QLatin1String("si") || t == QStringLiteral("sí"))
            return true;
        if (t != QLatin1String("no"))
            falla(QStringLiteral("se esperaba Si o No y dice \"%1\"").arg(texto));
        return false;
    }

    // "A = B, C = D" (or "A, C" for columns of the same name on both sides).
    QList<QPair<QString, QString>> pares(const QString &texto)
    {
        QList<QPair<QString, QString>> lista;
        // Empty pieces are skipped, so "A = B,, C" gives two pairs. A piece with no "=" pairs the
        // name with itself: "C" gives (C, C).
        for (const QString &par : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype igual = par.indexOf(QLatin1Char('='));
            // Splits at the first "=", so in "A = B = C" the right side is "B = C", which is kept
            // as written.
            const QString a = (igual < 0 ? par : par.left(igual)).trimmed();
            const QString b = (igual < 0 ? par : par.mid(igual + 1)).trimmed();
            if (a.isEmpty() || b.isEmpty())
                falla(QStringLiteral("par de columnas incompleto \"%1\"").arg(par.trimmed()));
            lista.append({a, b});
        }
        return lista;
    }

    // The named sizes are matched after lower-casing. Any other text must be "WIDTHxHEIGHT" in mm:
    // "210X297" gives a 210 mm wide, 297 mm tall page. "210x297x5" splits into three parts and
    // fails.
    void papel(const QString &texto)
    {
        const QString t = texto.trimmed().toLower();
        if (t == QLatin1String("a4"))
            p.tamanio = QPageSize(QPageSize::A4);
        else if (t == QLatin1String("carta") || t == QLatin1String("letter"))
            p.tamanio = QPageSize(QPageSize::Letter);
        else if (t == QLatin1String("oficio") || t == QLatin1String("legal"))
            p.tamanio = QPageSize(QPageSize::Legal);
        else {
            const QStringList partes = t.split(QLatin1Char('x'));
            bool okA = false, okB = false;
            const double a = partes.size() == 2 ? partes[0].trimmed().toDouble(&okA) : 0;
            const double b = partes.size() == 2 ? partes[1].trimmed().toDouble(&okB) : 0;
            // Each side must parse and be finite, above 0 and no more than kMedidaMaximaMm.
            const auto lado = [](bool ok, double mm) { return ok && std::isfinite(mm) && mm > 0 && mm <= kMedidaMaximaMm; };
            if (!lado(okA, a) || !lado(okB, b))
                falla(QStringLiteral("papel desconocido \"%1\" (A4, Carta, Oficio o ANCHOxALTO en mm, hasta %2 mm por lado)")
                          .arg(texto)
                          .arg(kMedidaMaximaMm));
            else
                p.tamanio = QPageSize(QSizeF(a, b), QPageSize::Millimeter);
        }
    }

    void valor(const QString &texto)
    {
        const qsizetype igual = texto.indexOf(QLatin1Char('='));
        // Fails when there is no "=" at all (-1) or the line starts with one (0), since a key
        // cannot be empty.
        if (igual <= 0) {
            falla(QStringLiteral("se esperaba Clave = valor"));
            return;
        }
        // The key is matched lower-cased, while the value keeps its case and may hold further "="
        // signs.
        const QString clave = texto.left(igual).trimmed().toLower();
        const QString v = texto.mid(igual + 1).trimmed();
        // The message shows the key as written and the section lower-cased.
        auto desconocida = [&] { falla(QStringLiteral("clave desconocida \"%1\" en [%2]").arg(texto.left(igual).trimmed(), seccion)); };

        if (seccion.isEmpty() || seccion == QLatin1String("reporte")) {
            if (clave == QLatin1String("titulo") || clave == QStringLiteral("título"))
                p.titulo = v;
            else if (clave == QLatin1String("papel"))
                papel(v);
            else if (clave == QLatin1String("orientacion") || clave == QStringLiteral("orientación")) {
                if (v.compare(QLatin1String("horizontal"), Qt::CaseInsensitive) == 0)
                    p.orientacion = QPageLayout::Landscape;
                else if (v.compare(QLatin1String("vertical"), Qt::CaseInsensitive) == 0)
                    p.orientacion = QPageLayout::Portrait;
                else
                    falla(QStringLiteral("orientación \"%1\" (Vertical u Horizontal)").arg(v));
            } else if (clave == QLatin1String("margenes") || clave == QStringLiteral("márgenes")) {
                const QStringList m = v.split(QLatin1Char(','));
                // The four measures are passed to QMarginsF in its order of left, top, right,
                // bottom. Each goes through numero, and only the first bad one is reported.
                if (m.size() != 4)
                    falla(QStringLiteral("los márgenes son cuatro medidas: izquierda, arriba, derecha, abajo"));
                else
                    p.margenesMm = QMarginsF(numero(m[0]), numero(m[1]), numero(m[2]), numero(m[3]));
            } else if (clave == QLatin1String("encabezado"))
                p.encabezado.append(v);
            else if (clave == QLatin1String("pie"))
                p.pie.append(v);
            else if (clave == QLatin1String("totales"))
                p.totales = v;
            else if (clave == QLatin1String("condicion") || clave == QStringLiteral("condición"))
                p.condicion = v;
            else if (clave == QLatin1String("conlasiguiente"))
                p.conSiguiente = v;
            else if (clave == QLatin1String("detalle"))
                p.detalle = siNo(v);
            else if (clave == QLatin1String("ajustar"))
                p.ajustar = siNo(v);
            else if (clave == QLatin1String("orden")) {
                // A leading "-" sorts descending, and a "+" or no sign ascending. "Orden =
                // -VENTAS.FECHA, NUMERO" sorts by FECHA of VENTAS descending, then by NUMERO of
                // the first source.
                for (const QString &o : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    QString t = o.trimmed();
                    const bool desc = t.startsWith(QLatin1Char('-'));
                    if (desc || t.startsWith(QLatin1Char('+')))
                        t = t.mid(1);
                    p.orden.append({campo(t), desc});
                }
            } else
                desconocida();
        } else if (seccion == QLatin1String("fuente")) {
            // The open section names a list only after abrirSeccion has appended to it, so last()
            // has an entry. The same holds for each section below.
            FuentePlantilla &f = p.fuentes.last();
            // "Vista" and "Tabla" both name the source.
            if (clave == QLatin1String("vista") || clave == QLatin1String("tabla"))
                f.vista = v;
            else if (clave == QLatin1String("union") || clave == QStringLiteral("unión")) {
                if (v.compare(QLatin1String("interna"), Qt::CaseInsensitive) == 0)
                    f.interna = true;
                else if (v.compare(QLatin1String("izquierda"), Qt::CaseInsensitive) == 0)
                    f.interna = false;
                else
                    falla(QStringLiteral("unión \"%1\" (Interna o Izquierda)").arg(v));
            } else if (clave == QLatin1String("claves"))
                f.claves = pares(v);
            else
                desconocida();
        } else if (seccion == QLatin1String("columna")) {
            ColumnaPlantilla &c = p.columnas.last();
            if (clave == QLatin1String("campo"))
                c.campo = campo(v);
            else if (clave == QLatin1String("titulo") || clave == QStringLiteral("título"))
                c.titulo = v;
            else if (clave == QLatin1String("ancho"))
                c.anchoMm = numero(v);
            else if (clave == QLatin1String("formato"))
                c.formato = v;
            else if (clave == QLatin1String("suma"))
                c.suma = siNo(v);
            else if (clave == QLatin1String("rtf"))
                c.rtf = siNo(v);
            else if (clave == QLatin1String("ajustar"))
                c.ajustar = siNo(v);
            else if (clave == QLatin1String("calculo") || clave == QStringLiteral("cálculo")) {
                // An invalid calculation is not stored; its failure ends the read.
                if (calculoValido(v))
                    c.calculo = v;
            } else if (clave == QLatin1String("sino")) {
                if (calculoValido(v))
                    c.siNo = v;
            } else if (clave == QLatin1String("condicion") || clave == QStringLiteral("condición")) {
                Formula f;
                QString detalle;
                // The parsed formula is thrown away: only the text is kept, and it is stored even
                // when it fails, since reading stops anyway.
                if (!Formula::analizar(v, f, detalle))
                    falla(QStringLiteral("condición \"%1\": %2").arg(v, detalle));
                c.condicion = v;
            }
            else if (clave == QLatin1String("alineacion") || clave == QStringLiteral("alineación")) {
                const QString a = v.toLower();
                if (a == QLatin1String("izquierda"))
                    c.alineacion = Alineacion::Izquierda;
                else if (a == QLatin1String("centro"))
                    c.alineacion = Alineacion::Centro;
                else if (a == QLatin1String("derecha"))
                    c.alineacion = Alineacion::Derecha;
                else
                    falla(QStringLiteral("alineación \"%1\" (Izquierda, Centro o Derecha)").arg(v));
            } else
                desconocida();
        } else if (seccion == QLatin1String("grupo")) {
            GrupoPlantilla &g = p.grupos.last();
            if (clave == QLatin1String("campo"))
                g.campo = campo(v);
            else if (clave == QLatin1String("titulo") || clave == QStringLiteral("título"))
                g.titulo = v;
            else if (clave == QLatin1String("pie"))
                g.pie = v;
            else if (clave == QLatin1String("rotulos") || clave == QStringLiteral("rótulos"))
                g.rotulos = siNo(v);
            else if (clave == QLatin1String("omitircero"))
                g.omitirCero = siNo(v);
            else if (clave == QLatin1String("omitirvacio") || clave == QStringLiteral("omitirvacío"))
                g.omitirVacio = siNo(v);
            else if (clave == QLatin1String("cabecera"))
                g.cabecera = siNo(v);
            else if (clave == QLatin1String("pieen"))
                g.pieEn = campo(v);
            else if (clave == QLatin1String("ajustar"))
                g.ajustar = siNo(v);
            else
                desconocida();
        } else if (seccion == QLatin1String("formula") || seccion == QStringLiteral("fórmula")) {
            FormulaPlantilla &f = p.formulas.last();
            if (clave == QLatin1String("nombre"))
                f.nombre = v;
            else if (clave == QLatin1String("valor"))
                f.valor = v;
            else if (clave == QLatin1String("repetir"))
                f.repetir = siNo(v);
            else
                desconocida();
        } else if (seccion == QLatin1String("imagen")) {
            ImagenPlantilla &im = p.imagenes.last();
            if (clave == QLatin1String("nombre"))
                im.nombre = v;
            else if (clave == QLatin1String("archivo"))
                im.archivo = v;
            else if (clave == QLatin1String("campo")) {
                // The flag records that a field was named at all, since an empty `campo` alone
                // would read as the first source's column.
                im.campo = campo(v);
                im.desdeCampo = true;
            } else if (clave == QLatin1String("recuadro"))
                im.recuadro = v;
            else if (clave == QLatin1String("leyenda"))
                im.leyenda = v;
            else if (clave == QLatin1String("ancho"))
                im.anchoMm = numero(v);
            else if (clave == QLatin1String("alto"))
                im.altoMm = numero(v);
            else if (clave == QLatin1String("debajo"))
                im.debajo = siNo(v);
            else
                desconocida();
        } else if (seccion == QLatin1String("subreporte")) {
            SubreportePlantilla &s = p.subreportes.last();
            if (clave == QLatin1String("ranura")) {
                bool ok = false;
                // The number is stored before it is checked; anything that is not an integer from
                // 1 to 3 fails.
                s.ranura = v.toInt(&ok);
                if (!ok || s.ranura < 1 || s.ranura > 3)
                    falla(QStringLiteral("la ranura de un subreporte es 1, 2 o 3"));
            } else if (clave == QLatin1String("plantilla"))
                s.plantilla = v;
            else if (clave == QLatin1String("titulo") || clave == QStringLiteral("título"))
                s.titulo = v;
            else if (clave == QLatin1String("enlace"))
                s.enlaces = pares(v);
            else
                desconocida();
        }
    }
};

} // namespace

// Only the start of the first line is read. It is trimmed so a line break or spaces after the
// signature do not matter, and a UTF-8 byte order mark is dropped before the exact, case-sensitive
// comparison.
bool esPlantilla(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray primera = f.readLine(256).trimmed();
    if (primera.startsWith("\xEF\xBB\xBF"))
        primera = primera.mid(3);
    return primera == kFirmaPlantilla;
}

bool leerPlantilla(const QString &ruta, Plantilla &plantilla, QString &error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede leer la plantilla de reporte %1.").arg(ruta);
        return false;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    // The whole file must decode as UTF-8 with no NUL byte, and its first line must be the
    // signature. esPlantilla opens the file again by path for that last check.
    if (utf8.hasError() || bytes.contains('\0') || !esPlantilla(ruta)) {
        error = QStringLiteral("El archivo %1 no es una plantilla de reporte de este sistema.").arg(ruta);
        return false;
    }
    // The byte order mark is removed here because it would otherwise stay at the start of the
    // decoded text.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    // Reset so nothing from an earlier template read into the same object remains.
    plantilla = Plantilla();
    const QFileInfo info(ruta);
    // The base name keeps every dot but the last: "ventas.mes.rpt" gives "ventas.mes". The
    // absolute folder is kept for files named relative to the template.
    plantilla.nombre = info.completeBaseName();
    plantilla.carpeta = info.absolutePath();
    Lector lector(ruta, plantilla);
    // The text is split on "\n" only; any "\r" left at a line's end is removed when leer trims the
    // line.
    return lector.leer(texto.split(QLatin1Char('\n')), error);
}

} // namespace report
