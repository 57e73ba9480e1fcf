/*
 * Runs a report template against the database and fills a Documento with its bands.
 * ejecutarReporte parses the selection formula and the formula texts, then hands them to correr.
 * correr loads the template into a Corrida, which checks each source against the catalogue, and
 * builds the SELECT from what Armado::preparar registers. It adds WHERE and ORDER BY, opens the
 * recordset, and lets Armado::armar turn the rows into headings, detail, footers and totals.
 * Sub-reports run through correr again, restricted to the link values the main rows held. Literals
 * are bound as parameters, collected in the order their markers appear.
 */
#include "platform/report/Motor.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/report/Calculo.h"
#include "platform/report/Formula.h"
#include "platform/report/Plantilla.h"
#include "platform/report/Recuadro.h"
#include "platform/vb/AppPath.h"
#include "platform/vb/Format.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace report {

namespace {

// Progress is reported every 256 rows; a false answer cancels the run.
constexpr int kFilasPorAviso = 256;

// The lookup key for names of views, columns and formulas: "  nombre " and "NOMBRE" give the same
// key.
QString clave(const QString &texto)
{
    return texto.trimmed().toUpper();
}

// One report being run: the template, its sources as the catalogue names them, and the
// columns the query reads.
class Corrida {
public:
    // Holds references to the connection and the progress callback, so both must outlive the run.
    Corrida(ado::Connection &cn, const ProgresoFilas &progreso) : cn(cn), progreso(progreso) {}

    Plantilla p;
    QString error;

    // Reads the template, then the catalogue of each source in order. Source 0 is the main one.
    // Each later source must list key pairs, a main column and its own, that both exist, because
    // desde later relies on them.
    bool cargar(const QString &ruta)
    {
        if (!QFileInfo::exists(ruta)) {
            error = QStringLiteral("No se encuentra el reporte %1.").arg(ruta);
            return false;
        }
        if (!leerPlantilla(ruta, p, error))
            return false;
        for (int i = 0; i < p.fuentes.size(); ++i) {
            QHash<QString, QString> columnas;
            if (!leerCatalogo(p.fuentes.at(i).vista, columnas))
                return false;
            fuentes.append(columnas);
            // nombreCatalogo is the member leerCatalogo just set, so it must be read right after
            // that call.
            nombres.append(nombreCatalogo);
            indice.insert(clave(p.fuentes.at(i).vista), i);
        }
        for (int i = 1; i < p.fuentes.size(); ++i) {
            if (p.fuentes.at(i).claves.isEmpty()) {
                error = QStringLiteral("La plantilla %1 no dice por qué columnas se une %2 (Claves).")
                            .arg(p.nombre, p.fuentes.at(i).vista);
                return false;
            }
            for (const auto &par : p.fuentes.at(i).claves)
                if (!columnaDe(0, par.first) || !columnaDe(i, par.second)) {
                    error = QStringLiteral("La plantilla %1 une %2 por columnas que no existen (%3 = %4).")
                                .arg(p.nombre, p.fuentes.at(i).vista, par.first, par.second);
                    return false;
                }
        }
        return true;
    }

    // The SQL expression of a field of the template, or nothing (with `error`) when unknown.
    std::optional<QString> expresion(const CampoPlantilla &c)
    {
        // An empty view means source 0, and an unknown view fails. Example: column "importe" that
        // the catalogue spells "Importe" in source 2 gives "t2.[Importe]", or t2."Importe" on
        // Oracle.
        const int f = c.vista.isEmpty() ? 0 : int(indice.value(clave(c.vista), -1));
        const std::optional<QString> col = f < 0 ? std::nullopt : columnaDe(f, c.columna);
        if (!col) {
            error = QStringLiteral("El campo %1 de la plantilla %2 no existe en sus fuentes de datos.")
                        .arg(c.vista.isEmpty() ? c.columna : c.vista + QLatin1Char('.') + c.columna, p.nombre);
            return std::nullopt;
        }
        return QStringLiteral("t%1.%2").arg(f).arg(citar(*col));
    }

    // Checks only that each field's view is a source here, not its column. correr uses it to
    // decide whether this run applies the selection formula.
    bool cubre(const QList<CampoFormula> &campos) const
    {
        for (const CampoFormula &c : campos)
            if (!indice.contains(clave(c.vista)))
                return false;
        return true;
    }

    // Requires both view and column. Unlike expresion, an empty view is never known, because a
    // blank view fails in cargar.
    bool conoce(const CampoFormula &c) const
    {
        const int f = int(indice.value(clave(c.vista), -1));
        return f >= 0 && columnaDe(f, c.columna).has_value();
    }

    // Index of a selected expression in the query, added when new.
    int leer(const QString &expr)
    {
        const auto it = leidas.constFind(expr);
        if (it != leidas.constEnd())
            return *it;
        const int i = agregar(expr);
        leidas.insert(expr, i);
        return i;
    }

    // Index of a selected expression that is never shared with another.
    int agregar(const QString &expr)
    {
        seleccion.append(expr);
        return int(seleccion.size()) - 1;
    }

    // A text read as a number in the regional form the print rows write ("1000,50"); a blank
    // text gives no value.
    QString numero(const QString &expr) const
    {
        QString t = QStringLiteral("NULLIF(LTRIM(RTRIM(%1)), '')").arg(expr);
        const QChar decimal = vb::regional().decimal;
        if (decimal != u'.' && decimal != u'\'')
            t = QStringLiteral("REPLACE(%1, '%2', '.')").arg(t, decimal);
        switch (cn.engine()) {
        case ado::Engine::Sqlite:
            return QStringLiteral("CAST(%1 AS REAL)").arg(t);
        case ado::Engine::SqlServer:
            return QStringLiteral("TRY_CAST(%1 AS DECIMAL(19, 4))").arg(t);
        default:
            return QStringLiteral("CAST(%1 AS DECIMAL(19, 4))").arg(t);
        }
    }

    // Example with two sources: "name0 t0 LEFT JOIN name1 t1 ON t0.[A] = t1.[B]", or INNER JOIN
    // when the source says interna. Dereferencing columnaDe is sound here because cargar checked
    // every key column.
    QString desde() const
    {
        QString sql = nombres.at(0) + QLatin1String(" t0");
        for (int i = 1; i < p.fuentes.size(); ++i) {
            QStringList on;
            for (const auto &par : p.fuentes.at(i).claves)
                on.append(QStringLiteral("t0.%1 = t%2.%3").arg(citar(*columnaDe(0, par.first))).arg(i).arg(citar(*columnaDe(i, par.second))));
            sql += (p.fuentes.at(i).interna ? QLatin1String(" INNER JOIN ") : QLatin1String(" LEFT JOIN ")) + nombres.at(i)
                   + QStringLiteral(" t%1 ON ").arg(i) + on.join(QLatin1String(" AND "));
        }
        return sql;
    }

    QString citar(const QString &nombre) const
    {
        if (cn.engine() == ado::Engine::Oracle)
            return QLatin1Char('"') + nombre + QLatin1Char('"');
        return QLatin1Char('[') + nombre + QLatin1Char(']');
    }

    // A case-insensitive lookup that returns the column as the catalogue spells it.
    std::optional<QString> columnaDe(int fuente, const QString &columna) const
    {
        const auto it = fuentes.at(fuente).constFind(clave(columna));
        if (it == fuentes.at(fuente).constEnd())
            return std::nullopt;
        return *it;
    }

    QStringList seleccion;
    ado::Connection &cn;
    const ProgresoFilas &progreso;

private:
    // One map per source, in template order.
    QList<QHash<QString, QString>> fuentes; // upper-case column -> as the catalogue spells it
    QStringList nombres;                    // sources quoted as the catalogue spells them
    // Upper-case view name to source index; a view listed twice keeps its last index.
    QHash<QString, int> indice;
    QHash<QString, int> leidas; // each shared expression of the selection and its index
    QString nombreCatalogo;

    // Asks the schema for the columns of the named table. An empty result means the view does not
    // exist. Each row sets nombreCatalogo, so the table's catalogue spelling is used in FROM.
    bool leerCatalogo(const QString &vista, QHash<QString, QString> &columnas)
    {
        ado::Recordset rs;
        if (vista.trimmed().isEmpty()
            || !cn.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), vista.trimmed()}, rs)) {
            error = QStringLiteral("No se pudo leer la estructura de %1: %2").arg(vista, cn.LastError().Description);
            return false;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString col = rs.Fields()["COLUMN_NAME"].Value().toString();
            columnas.insert(clave(col), col);
            nombreCatalogo = citar(rs.Fields()["TABLE_NAME"].Value().toString());
        }
        if (columnas.isEmpty()) {
            error = QStringLiteral("La vista o tabla %1 del reporte %2 no existe en la base de datos.").arg(vista, p.nombre);
            return false;
        }
        return true;
    }
};

// Drops trailing blanks only, as fixed-width text columns pad them; leading blanks stay.
QString textoDerecho(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

bool esImporte(int tipo)
{
    return tipo == ado::adCurrency || tipo == ado::adNumeric || tipo == ado::adDecimal;
}

// A null value is a zero amount. An amount-typed text is read as plain text and a double is
// converted directly. Anything else is read as a whole number and multiplied by kEscala.
vb::Importe importeDe(const QVariant &v, int tipo)
{
    if (v.isNull())
        return {};
    if (esImporte(tipo) && v.typeId() == QMetaType::QString)
        return vb::Importe::fromPlainText(v.toString());
    if (v.typeId() == QMetaType::Double)
        return vb::Importe::fromDouble(v.toDouble());
    return vb::Importe::fromDiezMilesimas(v.toLongLong() * vb::Importe::kEscala);
}

// A number mask with decimals ("#,##0.00", "0.00") marks an amount column.
bool esMascaraDeImporte(const QString &formato)
{
    // "#,##0.00" and "0.00" match. "0", "#,##0" and "0.0%" do not.
    static const QRegularExpression mascara(QStringLiteral("^[#,0]*0\\.0+$"));
    return mascara.match(formato.trimmed()).hasMatch();
}

bool esNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// True for masks with no letters and at least one 0 or #: "#,##0.00" is numeric, "dd/mm/yyyy" is
// not.
bool esMascaraNumerica(const QString &formato)
{
    if (formato.isEmpty())
        return false;
    for (const QChar c : formato)
        if (c.isLetter())
            return false;
    return formato.contains(u'0') || formato.contains(u'#');
}

// "-1234,5" with the regional decimal mark and no group marks, as the print rows write numbers.
vb::Importe importeRegional(const QString &texto, bool &ok)
{
    // With "," as the regional decimal mark, "-1000,50" is read, while "1000.50" and a grouped
    // "1.000,50" are rejected. ok stays false on any rejection.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
    QString t = texto.trimmed();
    ok = false;
    if (!re.match(t).hasMatch() || (t.contains(u'.') && vb::regional().decimal != u'.')
        || (t.contains(u',') && vb::regional().decimal != u','))
        return {};
    t.replace(vb::regional().decimal, u'.');
    return vb::Importe::fromPlainText(t, &ok);
}

// The printed text and the typed value of a cell.
// Masks for texts that no Format mask reads: "CUIT" writes the eleven digits of a tax id as
// 30-71234567-9 wherever they stand in the text (a text without them is left as it is);
// "Derecha(n)" keeps the text's last n characters, as the letter of a voucher id; "Vacio(t)"
// prints nothing for a text that is only t, as the "." the print rows hold for no text.
bool mascaraDeTexto(const QString &mascara, const QString &texto, QString &resultado)
{
    // The lookarounds keep the pattern away from longer runs of digits, so a twelve-digit number
    // is left alone.
    static const QRegularExpression cuit(QStringLiteral("(?<!\\d)(\\d{2})[- ]?(\\d{8})[- ]?(\\d)(?!\\d)"));
    static const QRegularExpression derecha(QStringLiteral("^\\s*derecha\\s*\\(\\s*(\\d{1,3})\\s*\\)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression vacio(QStringLiteral("^\\s*vac[ií]o\\s*\\((.*)\\)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (mascara.trimmed().compare(QLatin1String("CUIT"), Qt::CaseInsensitive) == 0) {
        resultado = texto;
        resultado.replace(cuit, QStringLiteral("\\1-\\2-\\3"));
        return true;
    }
    const QRegularExpressionMatch nada = vacio.match(mascara);
    if (nada.hasMatch()) {
        // Example: with Vacio(.), a cell holding "." prints nothing, while any other text prints
        // as it is.
        resultado = texto.trimmed() == nada.captured(1).trimmed() ? QString() : texto;
        return true;
    }
    const QRegularExpressionMatch m = derecha.match(mascara);
    if (!m.hasMatch())
        return false;
    // Example: Derecha(2) on " abc " gives "bc", counted after the blanks are trimmed.
    resultado = texto.trimmed().right(m.captured(1).toInt());
    return true;
}

// The cases are tried in order: null, the text masks, then amounts, then the value's own type.
// texto is what prints and valor is the typed value kept in the band.
void celda(const QVariant &v, int tipo, const QString &formato, QString &texto, QVariant &valor)
{
    if (v.isNull()) {
        texto.clear();
        valor = QVariant();
        return;
    }
    // Trailing blanks are dropped before a text mask sees the value.
    if (mascaraDeTexto(formato, textoDerecho(v.toString()), texto)) {
        valor = texto;
        return;
    }
    // A column of a view built by a UNION carries no declared type and its sums come as plain
    // doubles or whole numbers: the amount mask makes them amounts all the same.
    if (esImporte(tipo) || (esNumero(v) && esMascaraDeImporte(formato))) {
        const vb::Importe imp = importeDe(v, tipo);
        texto = vb::Format(imp.toVariant(), formato);
        valor = imp.toVariant();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QString: {
        texto = textoDerecho(v.toString());
        valor = texto;
        // A number mask on a text column writes a text that reads as a number in the regional
        // form ("1000,00") through the mask, as the print rows carry their amounts.
        bool numero = false;
        const vb::Importe importe = esMascaraNumerica(formato) ? importeRegional(texto, numero) : vb::Importe();
        if (numero) {
            texto = vb::Format(importe.toVariant(), formato);
            valor = importe.toVariant();
        }
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        texto = vb::Format(v, formato);
        // A date-time exactly at midnight is kept as a date, so its typed value carries no time.
        valor = dt.time() == QTime(0, 0) ? QVariant(dt.date()) : v;
        return;
    }
    // Binary data, such as an image field, prints nothing and keeps no value.
    case QMetaType::QByteArray:
        texto.clear();
        valor = QVariant();
        return;
    default:
        texto = vb::Format(v, formato);
        valor = v;
    }
}

// The plain text of a rich-text value: control words, groups' braces and the font, colour and
// other destination groups go; "\par", "\line", "\tab" and line breaks become blanks; "\'hh"
// is the Latin-1 character hh (the letters of Spanish texts). A text not beginning "{\rtf" is
// returned as it is.
QString textoDeRtf(const QString &rtf)
{
    if (!rtf.startsWith(QLatin1String("{\\rtf")))
        return rtf;
    static const QStringList kDestinos = {QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
                                          QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("*")};
    QString r;
    int nivel = 0;
    // -1 means nothing is being skipped.
    int saltarDesde = -1; // the level of the destination group being skipped
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = rtf.at(i);
        if (ch == u'{') {
            ++nivel;
            continue;
        }
        if (ch == u'}') {
            // Leaving the group in which skipping began ends the skip; inner groups close without
            // effect.
            if (nivel == saltarDesde)
                saltarDesde = -1;
            --nivel;
            continue;
        }
        const bool saltando = saltarDesde >= 0;
        if (ch == u'\\' && i + 1 < n) {
            const QChar sig = rtf.at(i + 1);
            if (sig == u'\\' || sig == u'{' || sig == u'}') {
                if (!saltando)
                    r += sig;
                ++i;
            } else if (sig == u'\'' && i + 3 < n) {
                bool ok = false;
                const int codigo = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok && !saltando)
                    r += QChar(char16_t(codigo));
                i += 3;
            } else if (sig == u'*') {
                if (!saltando)
                    saltarDesde = nivel;
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < n && rtf.at(j).isLetter())
                    ++j;
                const QString palabra = rtf.mid(i + 1, j - i - 1);
                while (j < n && (rtf.at(j).isDigit() || rtf.at(j) == u'-'))
                    ++j;
                if (j < n && rtf.at(j) == u' ')
                    ++j;
                if (!saltando && kDestinos.contains(palabra))
                    saltarDesde = nivel;
                else if (!saltando && (palabra == QLatin1String("par") || palabra == QLatin1String("line")
                                       || palabra == QLatin1String("tab")))
                    r += u' ';
                // Moves past the control word, its numeric parameter and one delimiting blank. A
                // symbol with no letters, such as "\~", skips just the backslash and that
                // character.
                i = (j > i + 1 ? j : i + 2) - 1;
            }
            continue;
        }
        if (saltando)
            continue;
        r += (ch == u'\r' || ch == u'\n') ? QChar(u' ') : ch;
    }
    // Collapses the blanks left by the removed codes and the paragraph marks.
    return r.simplified();
}

// Two nulls belong to one group, and a null never joins a value. Texts compare ignoring trailing
// blanks and case; other values compare as equal variants.
bool mismoGrupo(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return textoDerecho(a.toString()).compare(textoDerecho(b.toString()), Qt::CaseInsensitive) == 0;
    return a == b;
}

const QRegularExpression &marcador()
{
    // A mark is "{...}" with no brace inside it, so nested braces are not matched as one mark.
    static const QRegularExpression re(QStringLiteral("\\{([^{}]+)\\}"));
    return re;
}

// Walks the "{name}" marks of a text: `pieza` receives the text between them, `marca` each name
// with the mark as written; false as soon as `marca` fails.
template <typename Pieza, typename Marca>
bool recorrerMarcas(const QString &texto, Pieza pieza, Marca marca)
{
    qsizetype desde = 0;
    auto it = marcador().globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        pieza(texto.mid(desde, m.capturedStart() - desde));
        desde = m.capturedEnd();
        if (!marca(m.captured(1), m.captured(0)))
            return false;
    }
    // The text after the last mark, or the whole text when there are none, so pieza runs once more
    // than the number of marks.
    pieza(texto.mid(desde));
    return true;
}

// The value of a formula mark "{Name}" or "{Name|mask}": with a mask, a value written as a plain
// number ("." as decimal mark, no grouping) is printed through it as the columns are; any other
// value as given. False when the run has no formula of that name.
bool valorFormula(const QString &marca, const QHash<QString, QString> &valores, QString &valor)
{
    const qsizetype barra = marca.indexOf(QLatin1Char('|'));
    // The name before "|" is looked up by key, ignoring case and surrounding blanks.
    const auto v = valores.constFind(clave(barra < 0 ? marca : marca.left(barra)));
    if (v == valores.constEnd())
        return false;
    // The text masks come first, so "{X|CUIT}" formats the value as text even when it reads as a
    // number.
    if (barra >= 0 && mascaraDeTexto(marca.mid(barra + 1), *v, valor))
        return true;
    bool numero = false;
    // Example: value "1234.5" with mask "#,##0.00" goes through vb::Format. A value that is not a
    // plain number is printed as given.
    const vb::Importe importe = barra < 0 ? vb::Importe() : vb::Importe::fromPlainText(v->trimmed(), &numero);
    valor = numero ? vb::Format(importe.toVariant(), marca.mid(barra + 1).trimmed()) : *v;
    return true;
}

// Formula fields in a text; other marks ({Pagina}) stay for the outputs.
QString conFormulas(const QString &texto, const QHash<QString, QString> &valores)
{
    // Marks that name no formula, such as page marks, are copied back as written for the outputs
    // to replace.
    QString r;
    recorrerMarcas(
        texto, [&](const QString &p) { r += p; },
        [&](const QString &nombre, const QString &escrita) {
            QString valor;
            r += valorFormula(nombre, valores, valor) ? valor : escrita;
            return true;
        });
    return r;
}

// "{Hasta(VIEW.FIELD)}" or "{Hasta(FIELD)|mask}": the upper bound the selection formula puts on
// that field, through the mask; empty when the formula sets none. Other marks are kept.
QString conLimites(const QString &texto, const Formula &formula)
{
    // Example: "{Hasta(NUM)}" with the formula "{V.NUM} <= 100" prints 100 through vb::Format with
    // an empty mask. A field without a view matches that column in any view.
    static const QRegularExpression re(QStringLiteral("^\\s*Hasta\\s*\\(([^()]+)\\)\\s*(?:\\|(.*))?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString r;
    recorrerMarcas(
        texto, [&](const QString &p) { r += p; },
        [&](const QString &nombre, const QString &escrita) {
            const auto m = re.match(nombre);
            if (!m.hasMatch()) {
                r += escrita;
                return true;
            }
            const QString campo = m.captured(1).trimmed();
            const qsizetype punto = campo.indexOf(QLatin1Char('.'));
            const QVariant v = formula.limiteSuperior(punto < 0 ? QString() : campo.left(punto).trimmed(),
                                                      punto < 0 ? campo : campo.mid(punto + 1).trimmed());
            if (!v.isNull())
                r += vb::Format(v, m.captured(2).trimmed());
            return true;
        });
    return r;
}

// A group text with its marks resolved once: formula values now, fields from the query.
struct TextoGrupo {
    // resolver always appends a closing piece, so partes holds one more entry than campos.
    QStringList partes;  // literal pieces; between two pieces one field
    QList<int> campos;   // index in the query
    QStringList formatos; // each field's mask ("{FIELD|mask}"), empty: as the value writes itself
};

// Builds the document's bands from the query rows. preparar must run before the SELECT is built:
// it registers in the Corrida every expression the bands read and keeps their indexes. armar then
// reads those indexes from each row.
class Armado {
public:
    Armado(Corrida &c, Documento &doc, const QHash<QString, QString> &valores) : c(c), doc(doc), valores(valores) {}

    // Registers each column's expression, its optional condition and its alternative value, then
    // the keep-with-next condition, each group's key, captions and footer column, and each image's
    // field and texts. The first failure stops preparation, with c.error set.
    bool preparar()
    {
        for (const ColumnaPlantilla &col : c.p.columnas) {
            const std::optional<QString> e = col.calculo.isEmpty() ? c.expresion(col.campo) : calculo(col.calculo);
            if (!e)
                return false;
            columnas.append(c.leer(*e));
            // -1 means no condition and no alternative.
            int si = -1, otro = -1;
            if (!col.condicion.trimmed().isEmpty()) {
                const std::optional<int> i = condicion(col.condicion, QStringLiteral("de una columna"));
                if (!i)
                    return false;
                si = *i;
                // An alternative value is considered only when the column has a condition.
                if (!col.siNo.trimmed().isEmpty()) {
                    const auto o = calculo(col.siNo);
                    if (!o)
                        return false;
                    otro = c.leer(*o);
                }
            }
            condiciones.append(si);
            otros.append(otro);
        }
        if (!c.p.conSiguiente.trimmed().isEmpty()) {
            const std::optional<int> i = condicion(c.p.conSiguiente, QStringLiteral("ConLaSiguiente"));
            if (!i)
                return false;
            conSiguiente = *i;
        }
        for (const GrupoPlantilla &g : c.p.grupos) {
            const auto e = c.expresion(g.campo);
            if (!e)
                return false;
            grupos.append(c.leer(*e));
            TextoGrupo titulo, pie;
            if (!resolver(g.titulo, titulo) || !resolver(g.pie, pie))
                return false;
            titulos.append(titulo);
            pies.append(pie);
            // Without pieEn the footer caption goes under the first column.
            int columnaPie = 0;
            if (g.pieEn) {
                const QString nombre =
                    g.pieEn->vista.isEmpty() ? g.pieEn->columna : g.pieEn->vista + u'.' + g.pieEn->columna;
                // A calculated column counts where its other rows show the field (an "A" voucher's
                // amount without VAT, the stored amount on the other letters).
                const auto mismo = [&](const ColumnaPlantilla &col) {
                    if (!col.calculo.isEmpty())
                        return col.siNo.trimmed().compare(nombre, Qt::CaseInsensitive) == 0;
                    return col.campo.vista.compare(g.pieEn->vista, Qt::CaseInsensitive) == 0
                        && col.campo.columna.compare(g.pieEn->columna, Qt::CaseInsensitive) == 0;
                };
                // The first matching column is used; reaching the end means the template has no
                // such column.
                columnaPie = int(std::find_if(c.p.columnas.cbegin(), c.p.columnas.cend(), mismo) - c.p.columnas.cbegin());
                if (columnaPie == c.p.columnas.size()) {
                    c.error = QStringLiteral("El pie del grupo %1 de la plantilla %2 va bajo la columna %3, que la plantilla no tiene.")
                                  .arg(g.campo.columna, c.p.nombre, g.pieEn->columna);
                    return false;
                }
            }
            columnasPie.append(columnaPie);
        }
        for (const ImagenPlantilla &im : c.p.imagenes) {
            int i = -1;
            // Only images taken from a field need a column of the query.
            if (im.desdeCampo) {
                const auto e = c.expresion(im.campo);
                if (!e)
                    return false;
                i = c.leer(*e);
            }
            imagenes.append(i);
            TextoGrupo recuadro, leyenda;
            if (!resolver(im.recuadro, recuadro) || !resolver(im.leyenda, leyenda))
                return false;
            recuadros.append(recuadro);
            leyendas.append(leyenda);
        }
        return true;
    }

    int leidas = 0; // rows the last run read
    QList<QVariant> parametros; // values of the columns' conditions, in the order of the query's markers

    // Walks the rows once. It opens and closes groups as their keys change, builds a detail band
    // per row, sums the marked columns into the report total and every open group, and collects
    // the link values the sub-reports will filter on.
    bool armar(ado::Recordset &rs, const QList<int> &enlaces, QList<QSet<QString>> &valoresEnlace)
    {
        const int nCol = int(columnas.size());
        const int nGr = int(grupos.size());
        tipos.clear();
        for (int i = 0; i < rs.Fields().Count(); ++i)
            tipos.append(rs.Fields()[i].Type());
        // The sums are reset at the start, so each call starts from zero.
        sumasGrupo.assign(nGr, std::vector<vb::Importe>(nCol));
        inicioGrupo.assign(nGr, 0);
        hayColumnaSumada = false;
        for (const ColumnaPlantilla &col : c.p.columnas)
            hayColumnaSumada = hayColumnaSumada || col.suma;
        std::vector<vb::Importe> sumasTotal(nCol);
        QList<QVariant> claveActual;
        QList<QVariant> anterior;
        valoresEnlace = QList<QSet<QString>>(enlaces.size());
        int filas = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            QList<QVariant> fila;
            fila.reserve(rs.Fields().Count());
            for (int i = 0; i < rs.Fields().Count(); ++i)
                fila.append(rs.Fields()[i].Value());
            // Images are built from the first row only, so they show that row's values.
            if (filas == 0)
                leerImagenes(fila);
            // The outermost group that changed closes every group inside it.
            int cambio = nGr;
            for (int g = 0; g < nGr; ++g)
                if (filas == 0 || !mismoGrupo(claveActual.at(g), fila.at(grupos.at(g)))) {
                    cambio = g;
                    break;
                }
            // Groups close innermost first, using the previous row, so footer captions show the
            // values of the rows they total.
            if (filas > 0)
                for (int g = nGr - 1; g >= cambio; --g)
                    cerrarGrupo(g, anterior);
            claveActual.clear();
            for (int g = 0; g < nGr; ++g)
                claveActual.append(fila.at(grupos.at(g)));
            for (int g = cambio; g < nGr; ++g) {
                // Recorded before the heading is added, so omitirCero can erase the heading as
                // well.
                inicioGrupo[std::size_t(g)] = doc.bandas.size();
                // A group with no caption in the template, or one that comes out blank, prints no
                // heading line.
                const QString rotulo = rotulado(g, fila) ? texto(titulos.at(g), fila) : QString();
                if (!rotulo.trimmed().isEmpty()) {
                    const bool cabecera = c.p.grupos.at(g).cabecera;
                    Banda b;
                    b.tipo = TipoBanda::EncabezadoGrupo;
                    b.nivel = cabecera ? 0 : g;
                    b.celdas.append(rotulo);
                    b.ajustar = c.p.grupos.at(g).ajustar;
                    // bandasCabecera grows only while the header groups' headings are the
                    // document's first bands.
                    if (cabecera && doc.bandas.size() == std::size_t(doc.bandasCabecera))
                        ++doc.bandasCabecera;
                    doc.bandas.push_back(std::move(b));
                }
                // Only the groups that open start their sums again; outer groups keep
                // accumulating.
                std::fill(sumasGrupo[g].begin(), sumasGrupo[g].end(), vb::Importe());
            }
            Banda d;
            d.tipo = TipoBanda::Detalle;
            d.nivel = nGr;
            d.celdas.reserve(nCol);
            d.valores.reserve(nCol);
            for (int k = 0; k < nCol; ++k) {
                // A condition column of 1 takes the normal value, and anything else takes the
                // alternative. With no alternative (-1) the cell is null and prints empty.
                const bool cumple = condiciones.at(k) < 0 || fila.at(condiciones.at(k)).toInt() == 1;
                const int i = cumple ? columnas.at(k) : otros.at(k);
                const QVariant valor = i < 0 ? QVariant() : fila.at(i);
                const int tipo = i < 0 ? 0 : tipos.at(i);
                QString t;
                QVariant v;
                celda(valor, tipo, c.p.columnas.at(k).formato, t, v);
                if (c.p.columnas.at(k).rtf && v.typeId() == QMetaType::QString) {
                    t = textoDeRtf(t);
                    v = t;
                }
                d.celdas.append(t);
                d.valores.append(v);
                if (c.p.columnas.at(k).suma) {
                    // Sums are taken from the raw value, not the printed text, and added to every
                    // group level.
                    const vb::Importe imp = importeDe(valor, tipo);
                    sumasTotal[k] += imp;
                    for (int g = 0; g < nGr; ++g)
                        sumasGrupo[g][k] += imp;
                }
            }
            d.conSiguiente = conSiguiente >= 0 && fila.at(conSiguiente).toInt() == 1;
            // Without printed detail the rows are still read, summed and grouped.
            if (c.p.detalle)
                doc.bandas.push_back(std::move(d));
            // Link values are kept as text; nulls are skipped and the set merges repeats.
            for (int e = 0; e < enlaces.size(); ++e)
                if (!fila.at(enlaces.at(e)).isNull())
                    valoresEnlace[e].insert(fila.at(enlaces.at(e)).toString());
            anterior = std::move(fila);
            ++filas;
            if (c.progreso && filas % kFilasPorAviso == 0 && !c.progreso(filas)) {
                c.error = QStringLiteral("El reporte %1 fue cancelado.").arg(c.p.nombre);
                return false;
            }
        }
        // After the last row every open group closes, innermost first.
        if (filas > 0)
            for (int g = nGr - 1; g >= 0; --g)
                cerrarGrupo(g, anterior);
        bool haySuma = false;
        for (const ColumnaPlantilla &col : c.p.columnas)
            haySuma = haySuma || col.suma;
        // A total line appears when some column is summed or the template writes a totals text.
        if (haySuma || !c.p.totales.isEmpty()) {
            doc.bandas.push_back(lineaTotales(TipoBanda::TotalReporte, 0, conFormulas(c.p.totales, valores), sumasTotal));
            doc.bandas.back().ajustar = c.p.ajustar;
        }
        leidas = filas;
        return true;
    }

private:
    Corrida &c;
    Documento &doc;
    const QHash<QString, QString> &valores;
    QList<int> columnas;
    QList<int> condiciones; // per column: the query's 1/0 of its condition, -1 without one
    QList<int> otros;       // per column: its value where the condition fails, -1 none
    int conSiguiente = -1;  // the query's 1/0 of the rows that keep with the next, -1 none
    QList<int> grupos;
    QList<TextoGrupo> titulos, pies;
    QList<int> columnasPie; // the column of each group's footer caption
    QList<int> imagenes;
    QList<TextoGrupo> recuadros; // the boxed text of each image, fields of the first row included
    QList<TextoGrupo> leyendas;  // the small line under it
    QList<int> tipos;
    std::vector<std::vector<vb::Importe>> sumasGrupo;
    std::vector<std::size_t> inicioGrupo; // first band of each open group
    bool hayColumnaSumada = false;

    // A selection formula read on every row as the query's 1 or 0; `cual` names it in a message.
    std::optional<int> condicion(const QString &formula, const QString &cual)
    {
        Formula f;
        QString detalle;
        if (!Formula::analizar(formula, f, detalle)) {
            c.error = QStringLiteral("La condición %1 de la plantilla %2 no es válida: %3").arg(cual, c.p.nombre, detalle);
            return std::nullopt;
        }
        for (const CampoFormula &campo : f.campos())
            if (!c.conoce(campo)) {
                c.error = QStringLiteral("El campo {%1.%2} de la condición %3 de la plantilla %4 no existe en sus fuentes.")
                              .arg(campo.vista, campo.columna, cual, c.p.nombre);
                return std::nullopt;
            }
        // Its values are bound: it is read on its own, never shared with an equal text.
        return c.agregar(QLatin1String("CASE WHEN ")
                         + f.sql([&](const CampoFormula &campo) { return *c.expresion({campo.vista, campo.columna}); }, parametros)
                         + QLatin1String(" THEN 1 ELSE 0 END"));
    }

    // Builds a calculation's SQL from the template's fields, with numero for texts read as
    // numbers. A message is written only when sqlDeCalculo returns a detail.
    std::optional<QString> calculo(const QString &texto)
    {
        QString detalle;
        const auto e = sqlDeCalculo(
            texto, [&](const CampoPlantilla &campo) { return c.expresion(campo); },
            [&](const QString &e) { return c.numero(e); }, detalle);
        if (!e && !detalle.isEmpty())
            c.error = QStringLiteral("El cálculo \"%1\" de la plantilla %2 no es válido: %3.").arg(texto, c.p.nombre, detalle);
        return e;
    }

    // Formula values are folded into the literal pieces now, and other marks become fields of the
    // query. Example: "Cliente: {V.NOMBRE}" gives partes "Cliente: " and "", with one field
    // between them. An unknown field fails, with c.error set.
    bool resolver(const QString &texto, TextoGrupo &t)
    {
        QString pieza;
        const bool ok = recorrerMarcas(
            texto, [&](const QString &p) { pieza += p; },
            [&](const QString &marca, const QString &) {
                QString valor;
                if (valorFormula(marca, valores, valor)) {
                    pieza += valor;
                    return true;
                }
                const qsizetype barra = marca.indexOf(QLatin1Char('|'));
                const QString nombre = (barra < 0 ? marca : marca.left(barra)).trimmed();
                const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
                const auto e = c.expresion(punto < 0 ? CampoPlantilla{QString(), nombre}
                                                     : CampoPlantilla{nombre.left(punto), nombre.mid(punto + 1)});
                if (!e)
                    return false;
                t.partes.append(pieza);
                pieza.clear();
                t.campos.append(c.leer(*e));
                t.formatos.append(barra < 0 ? QString() : marca.mid(barra + 1).trimmed());
                return true;
            });
        t.partes.append(pieza);
        return ok;
    }

    // Field values are trimmed before the next literal piece is joined.
    QString texto(const TextoGrupo &t, const QList<QVariant> &fila) const
    {
        QString r = t.partes.at(0);
        for (int k = 0; k < t.campos.size(); ++k) {
            QString s;
            QVariant v;
            celda(fila.at(t.campos.at(k)), tipos.at(t.campos.at(k)), t.formatos.at(k), s, v);
            r += s.trimmed() + t.partes.at(k + 1);
        }
        return r;
    }

    // Summed columns show their total through the column's mask. The caption goes into
    // columnaRotulo unless that column is summed; every other cell is empty.
    Banda lineaTotales(TipoBanda tipo, int nivel, const QString &rotulo, const std::vector<vb::Importe> &sumas,
                       int columnaRotulo = 0) const
    {
        Banda b;
        b.tipo = tipo;
        b.nivel = nivel;
        for (int k = 0; k < c.p.columnas.size(); ++k) {
            const ColumnaPlantilla &col = c.p.columnas.at(k);
            if (col.suma) {
                b.celdas.append(vb::Format(sumas[k].toVariant(), col.formato));
                b.valores.append(sumas[k].toVariant());
            } else {
                b.celdas.append(k == columnaRotulo ? rotulo : QString());
                b.valores.append(k == columnaRotulo && !rotulo.isEmpty() ? QVariant(rotulo) : QVariant());
            }
        }
        return b;
    }

    // Whether group `g` prints its caption and totals line for the rows of `fila`'s key.
    bool rotulado(int g, const QList<QVariant> &fila) const
    {
        const GrupoPlantilla &grupo = c.p.grupos.at(g);
        const QVariant &clave = fila.at(grupos.at(g));
        return grupo.rotulos && !(grupo.omitirVacio && (clave.isNull() || clave.toString().trimmed().isEmpty()));
    }

    // With omitirCero and every summed column at zero, the group's bands are erased from its first
    // band to the end, nested groups' bands included. bandasCabecera is then cut back, so it never
    // counts removed bands.
    void cerrarGrupo(int g, const QList<QVariant> &ultima)
    {
        const GrupoPlantilla &grupo = c.p.grupos.at(g);
        if (grupo.omitirCero) {
            bool cero = true;
            for (int k = 0; k < c.p.columnas.size(); ++k)
                cero = cero && (!c.p.columnas.at(k).suma || sumasGrupo[g][k] == vb::Importe());
            if (cero) {
                doc.bandas.erase(doc.bandas.begin() + std::ptrdiff_t(inicioGrupo[std::size_t(g)]), doc.bandas.end());
                doc.bandasCabecera = std::min(doc.bandasCabecera, int(doc.bandas.size()));
                return;
            }
        }
        // A footer with no caption and nothing summed would only print a blank line.
        const QString rotulo = texto(pies.at(g), ultima);
        if (rotulado(g, ultima) && (hayColumnaSumada || !rotulo.trimmed().isEmpty())) {
            doc.bandas.push_back(
                lineaTotales(TipoBanda::PieGrupo, grupo.cabecera ? 0 : g, rotulo, sumasGrupo[g], columnasPie.at(g)));
            doc.bandas.back().ajustar = grupo.ajustar;
        }
    }

    // An image comes from a field, from a file in the template's folder, or from a boxed text
    // drawn at kLadoRecuadroMm when a side is missing. An image that fails to load is not added.
    void leerImagenes(const QList<QVariant> &fila)
    {
        for (int k = 0; k < c.p.imagenes.size(); ++k) {
            const ImagenPlantilla &im = c.p.imagenes.at(k);
            ImagenReporte r;
            r.nombre = im.nombre;
            r.anchoMm = im.anchoMm;
            r.altoMm = im.altoMm;
            r.debajo = im.debajo;
            if (im.desdeCampo)
                r.imagen = QImage::fromData(fila.at(imagenes.at(k)).toByteArray());
            else if (!im.archivo.isEmpty())
                r.imagen = QImage(vb::findFileNoCase(c.p.carpeta, im.archivo));
            else if (!im.recuadro.isEmpty()) {
                r.anchoMm = im.anchoMm > 0 ? im.anchoMm : kLadoRecuadroMm;
                r.altoMm = im.altoMm > 0 ? im.altoMm : kLadoRecuadroMm;
                // The line under the text is left out when every field it names is blank.
                const TextoGrupo &leyenda = leyendas.at(k);
                const bool conLeyenda = leyenda.campos.isEmpty()
                    || std::any_of(leyenda.campos.cbegin(), leyenda.campos.cend(),
                                   [&](int i) { return !fila.at(i).toString().trimmed().isEmpty(); });
                r.imagen = imagenRecuadro(texto(recuadros.at(k), fila), r.anchoMm, r.altoMm,
                                          conLeyenda ? texto(leyenda, fila).trimmed() : QString());
            }
            if (!r.imagen.isNull())
                doc.imagenes.append(r);
        }
    }
};

// Runs one template into doc. The main run passes principal true: only it adds sub-report slots,
// checks the formula's fields and applies the run's order. A sub-report run also receives enlaces,
// the column names with the values the main rows held.
bool correr(ado::Connection &cn, const QString &ruta, const Ejecucion &e, const Formula &formula,
            const QList<CampoFormula> &camposFormula, const QHash<QString, QString> &textos,
            const QList<QPair<QString, QStringList>> &enlaces, bool principal, Documento &doc, QString &error,
            const ProgresoFilas &progreso, int &filas)
{
    Corrida c(cn, progreso);
    if (!c.cargar(ruta)) {
        error = c.error;
        return false;
    }
    // The run's formula texts, and the template's own values of the fields it gives none for.
    QHash<QString, QString> valores = textos;
    QSet<QString> sinRepetir;
    for (const FormulaPlantilla &f : c.p.formulas) {
        if (!valores.contains(clave(f.nombre)))
            valores.insert(clave(f.nombre), f.valor);
        if (!f.repetir)
            sinRepetir.insert(clave(f.nombre));
    }
    doc = Documento();
    doc.nombre = c.p.nombre;
    doc.titulo = conFormulas(conLimites(c.p.titulo, formula), valores);
    // A formula the template does not repeat is left out where an earlier header line already
    // shows its value: the company's address carries its locality and postal code. The lines are
    // gathered as they come, and each value is sought only in what was added since it was last
    // sought, as the text before a line only grows.
    QString antes = doc.titulo;
    QHash<QString, qsizetype> buscadoHasta; // per value: where its last search of `antes` ended
    QSet<QString> mostrados;
    const auto yaMostrado = [&](const QString &valor) {
        if (mostrados.contains(valor))
            return true;
        qsizetype &hasta = buscadoHasta[valor];
        // Starts a little before the previous end, so a value straddling the old end is still
        // found: with hasta 10 and a four-character value, the search starts at 7.
        const qsizetype desde = std::max<qsizetype>(0, hasta - valor.size() + 1);
        hasta = antes.size();
        if (antes.indexOf(valor, desde) < 0)
            return false;
        mostrados.insert(valor);
        return true;
    };
    for (const QString &linea : c.p.encabezado) {
        QString t;
        recorrerMarcas(
            conLimites(linea, formula), [&](const QString &p) { t += p; },
            [&](const QString &nombre, const QString &escrita) {
                QString valor;
                if (!valorFormula(nombre, valores, valor))
                    t += escrita;
                else if (!sinRepetir.contains(clave(nombre.section(u'|', 0, 0))) || valor.trimmed().isEmpty()
                         || !yaMostrado(valor.trimmed()))
                    t += valor;
                return true;
            });
        // Blank lines are dropped and do not count as shown text.
        if (!t.trimmed().isEmpty()) {
            doc.encabezado.append(t);
            antes += u'\n' + t;
        }
    }
    for (const QString &linea : c.p.pie)
        doc.pie.append(conFormulas(conLimites(linea, formula), valores));
    doc.tamanio = c.p.tamanio;
    doc.orientacion = c.p.orientacion;
    doc.margenesMm = c.p.margenesMm;
    doc.ajustar = c.p.ajustar;
    for (const ColumnaPlantilla &col : c.p.columnas)
        doc.columnas.append({col.titulo, col.anchoMm, col.alineacion, col.ajustar});

    // The sub-reports of the slots: the run's further names, else the template's own.
    struct Sub {
        QString ruta;
        const SubreportePlantilla *slot = nullptr;
        std::unique_ptr<Corrida> corrida;
        QList<int> enlaces; // positions in the main query of the link columns
    };
    std::vector<Sub> subs;
    // Slots 1 to 3; the run's name for a slot takes precedence over the template's.
    if (principal)
        for (int r = 1; r <= 3; ++r) {
            Sub sub;
            for (const SubreportePlantilla &sp : c.p.subreportes)
                if (sp.ranura == r)
                    sub.slot = &sp;
            const QString nombre = r <= e.subreportes.size() ? e.subreportes.at(r - 1).trimmed() : QString();
            if (!nombre.isEmpty())
                sub.ruta = rutaPlantilla(c.p.carpeta, nombre);
            else if (sub.slot && !sub.slot->plantilla.isEmpty())
                sub.ruta = rutaPlantilla(c.p.carpeta, sub.slot->plantilla);
            if (sub.ruta.isEmpty())
                continue;
            sub.corrida = std::make_unique<Corrida>(cn, progreso);
            if (!sub.corrida->cargar(sub.ruta)) {
                error = sub.corrida->error;
                return false;
            }
            subs.push_back(std::move(sub));
        }
    // Every field of the formula must exist in a source of the report or of its sub-reports.
    for (const CampoFormula &campo : principal ? camposFormula : QList<CampoFormula>()) {
        bool conocido = c.conoce(campo);
        for (const Sub &sub : subs)
            conocido = conocido || sub.corrida->conoce(campo);
        if (!conocido) {
            error = QStringLiteral("El campo {%1.%2} (posición %3 de la fórmula de selección) no existe en las fuentes del reporte %4.")
                        .arg(campo.vista, campo.columna)
                        .arg(campo.posicion)
                        .arg(c.p.nombre);
            return false;
        }
    }

    Armado armado(c, doc, valores);
    if (!armado.preparar()) {
        error = c.error;
        return false;
    }
    QList<QVariant> parametros = armado.parametros;
    QStringList condiciones;
    if (!formula.vacia()) {
        // A run applies the formula only when all its views are among its sources. The main run
        // must cover them, and a sub-report that does not is left unfiltered by it.
        if (c.cubre(camposFormula)) {
            condiciones.append(formula.sql(
                [&](const CampoFormula &campo) {
                    return *c.expresion({campo.vista, campo.columna});
                },
                parametros));
        } else if (principal) {
            error = QStringLiteral("La fórmula de selección nombra tablas que el reporte %1 no lee.").arg(c.p.nombre);
            return false;
        }
    }
    if (!c.p.condicion.trimmed().isEmpty()) {
        Formula propia;
        QString detalle;
        if (!Formula::analizar(c.p.condicion, propia, detalle)) {
            error = QStringLiteral("La condición de la plantilla %1 no es válida: %2").arg(c.p.nombre, detalle);
            return false;
        }
        for (const CampoFormula &campo : propia.campos())
            if (!c.conoce(campo)) {
                error = QStringLiteral("El campo {%1.%2} de la condición de la plantilla %3 no existe en sus fuentes.")
                            .arg(campo.vista, campo.columna, c.p.nombre);
                return false;
            }
        condiciones.append(propia.sql([&](const CampoFormula &campo) { return *c.expresion({campo.vista, campo.columna}); },
                                      parametros));
    }
    for (const auto &enlace : enlaces) {
        const auto expr = c.expresion({QString(), enlace.first});
        if (!expr) {
            error = c.error;
            return false;
        }
        // An empty list of link values reads no rows, rather than every row.
        if (enlace.second.isEmpty()) {
            condiciones.append(QStringLiteral("1 = 0"));
            continue;
        }
        QStringList marcas;
        for (const QString &v : enlace.second) {
            marcas.append(QStringLiteral("?"));
            parametros.append(v);
        }
        condiciones.append(*expr + QLatin1String(" IN (") + marcas.join(QLatin1String(", ")) + QLatin1Char(')'));
    }

    QStringList ordenSql;
    // Grouping fields are ordered first, so each group's rows arrive together. The run's order and
    // then the template's follow.
    for (const GrupoPlantilla &g : c.p.grupos)
        ordenSql.append(*c.expresion(g.campo));
    if (principal)
        for (const QString &o : e.orden) {
            const QString t = o.trimmed();
            if (t.isEmpty())
                continue;
            // A leading "-" orders descending; "+" or no sign orders ascending.
            const bool desc = t.startsWith(QLatin1Char('-'));
            QString nombre = (desc || t.startsWith(QLatin1Char('+'))) ? t.mid(1).trimmed() : t;
            if (nombre.startsWith(QLatin1Char('{')) && nombre.endsWith(QLatin1Char('}')))
                nombre = nombre.mid(1, nombre.size() - 2);
            const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
            const auto expr = c.expresion(punto < 0 ? CampoPlantilla{QString(), nombre.trimmed()}
                                                     : CampoPlantilla{nombre.left(punto).trimmed(), nombre.mid(punto + 1).trimmed()});
            if (!expr) {
                error = QStringLiteral("El campo de orden %1 no existe en las fuentes del reporte %2.").arg(t, c.p.nombre);
                return false;
            }
            ordenSql.append(*expr + (desc ? QLatin1String(" DESC") : QString()));
        }
    for (const OrdenPlantilla &o : c.p.orden) {
        const auto expr = c.expresion(o.campo);
        if (!expr) {
            error = c.error;
            return false;
        }
        ordenSql.append(*expr + (o.descendente ? QLatin1String(" DESC") : QString()));
    }

    // Link columns of the main report that the sub-reports need.
    QList<int> enlacesLeidos;
    for (Sub &sub : subs)
        for (const auto &par : sub.slot ? sub.slot->enlaces : QList<QPair<QString, QString>>()) {
            const auto expr = c.expresion({QString(), par.second});
            if (!expr) {
                error = c.error;
                return false;
            }
            // Link columns are read in the main query. sub.enlaces keeps their positions in
            // enlacesLeidos, which armar fills in the same order.
            enlacesLeidos.append(c.leer(*expr));
            sub.enlaces.append(int(enlacesLeidos.size()) - 1);
        }

    QString sql = QLatin1String("SELECT ") + c.seleccion.join(QLatin1String(", ")) + QLatin1String(" FROM ") + c.desde();
    if (!condiciones.isEmpty())
        sql += QLatin1String(" WHERE ") + condiciones.join(QLatin1String(" AND "));
    if (!ordenSql.isEmpty())
        sql += QLatin1String(" ORDER BY ") + ordenSql.join(QLatin1String(", "));

    ado::Recordset rs;
    if (!rs.Open(sql, parametros, cn)) {
        error = QStringLiteral("No se pudieron leer los datos del reporte %1: %2").arg(c.p.nombre, rs.LastError().Description);
        return false;
    }
    QList<QSet<QString>> valoresEnlace;
    if (!armado.armar(rs, enlacesLeidos, valoresEnlace)) {
        error = c.error;
        return false;
    }
    rs.Close();
    filas = armado.leidas;

    for (const Sub &sub : subs) {
        QList<QPair<QString, QStringList>> filtros;
        for (int k = 0; k < sub.enlaces.size(); ++k) {
            // Sorted so the IN list comes out in a fixed order.
            QStringList lista = valoresEnlace.at(sub.enlaces.at(k)).values();
            lista.sort();
            filtros.append({sub.slot->enlaces.at(k).first, lista});
        }
        Documento hijo;
        int filasHijo = 0;
        // Child runs get principal false, so they open no slots of their own and skip the
        // main-only checks.
        if (!correr(cn, sub.ruta, e, formula, camposFormula, valores, filtros, false, hijo, error, progreso, filasHijo))
            return false;
        // A sub-report with no rows for these rows leaves no title or headings behind.
        if (filasHijo == 0)
            continue;
        if (sub.slot && !sub.slot->titulo.isEmpty())
            hijo.titulo = conFormulas(sub.slot->titulo, valores);
        doc.subreportes.append(hijo);
    }
    return true;
}

} // namespace

// An absolute path that exists is used as it is. Otherwise backslashes become slashes, ".rpt" is
// added when missing, and the file is sought without regard to case.
QString rutaPlantilla(const QString &carpeta, const QString &nombre)
{
    const QString n = nombre.trimmed();
    if (QFileInfo(n).isAbsolute() && QFileInfo::exists(n))
        return n;
    QString archivo = n;
    archivo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!archivo.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        archivo += QLatin1String(".rpt");
    if (QFileInfo(archivo).isAbsolute())
        return vb::findFileNoCase(QFileInfo(archivo).absolutePath(), QFileInfo(archivo).fileName());
    return vb::findFileNoCase(carpeta, archivo);
}

// Example: O'Higgins becomes 'O''Higgins'.
QString literalTexto(const QString &texto)
{
    QString doblado = texto;
    doblado.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doblado + u'\'';
}

// Example: "Empresa = 'A ''B'' C'" gives nombre "Empresa" and valor "A 'B' C". Without apostrophes
// the rest after "=" is trimmed. A text with no "=", or a blank name, is rejected.
bool leerTextoFormula(const QString &texto, QString &nombre, QString &valor)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    if (igual < 0)
        return false;
    nombre = texto.left(igual).trimmed();
    const QString resto = texto.mid(igual + 1);
    const qsizetype primero = resto.indexOf(QLatin1Char('\''));
    const qsizetype ultimo = resto.lastIndexOf(QLatin1Char('\''));
    valor = primero >= 0 && ultimo > primero ? resto.mid(primero + 1, ultimo - primero - 1) : resto.trimmed();
    // A value written as a literal of the formula syntax has its apostrophes doubled.
    valor.replace(QLatin1String("''"), QLatin1String("'"));
    return !nombre.isEmpty();
}

// Texts that do not read as name = value are skipped. documento is replaced only when the whole
// run succeeds.
bool ejecutarReporte(ado::Connection &conexion, const Ejecucion &ejecucion, Documento &documento, QString &error,
                     const ProgresoFilas &progreso)
{
    error.clear();
    Formula formula;
    if (!Formula::analizar(ejecucion.formula, formula, error))
        return false;
    QHash<QString, QString> valores;
    for (const QString &t : ejecucion.formulas) {
        QString nombre, valor;
        if (leerTextoFormula(t, nombre, valor))
            valores.insert(clave(nombre), valor);
    }
    Documento doc;
    int filas = 0;
    if (!correr(conexion, ejecucion.plantilla, ejecucion, formula, formula.campos(), valores, {}, true, doc, error,
                progreso, filas))
        return false;
    documento = std::move(doc);
    return true;
}

} // namespace report
