/*
 * Checks that a filter text is one boolean condition over a single table's columns, and returns
 * the reason when it is not. piezas first splits the text into pieces, refusing comments, ';',
 * unclosed texts or names, unknown characters and unbalanced brackets, and ends the list with a
 * Fin piece. Lector then walks the pieces by recursive descent over one shared index, classing
 * each part as a value or a truth and keeping the first reason recorded. condicion and factor
 * count depth through Nivel, and negacion counts its own run of NOT, so deep nesting ends in a
 * reason rather than a stack overflow.
 */
#include "lookup/CondicionFiltro.h"

#include <QList>

namespace {

// Palabra is an unbracketed word, Nombre a bracketed or double-quoted name, Texto a quoted literal
// without its quotes, Simbolo an operator or punctuation, and Fin the end marker.
enum class Tipo { Palabra, Nombre, Numero, Texto, Simbolo, Fin };

struct Pieza {
    Tipo tipo;
    QString texto; // words in capitals; a bracketed name without its brackets
};

// Nesting past this is no filter anyone writes; it is refused before it can exhaust the stack.
constexpr int kProfundidadMaxima = 64;

// Words that never stand as a column; in factor, any of them other than NULL, found where a value
// is expected, is refused.
const QStringList &reservadas()
{
    static const QStringList r = {"AND", "OR", "NOT", "LIKE", "IN", "IS", "NULL", "BETWEEN", "EXISTS", "SELECT",
                                  "FROM", "WHERE", "ESCAPE", "AS", "TOP", "DISTINCT"};
    return r;
}

// Scalar functions a filter may call; DATEADD and its kin take a date part first, CONVERT a type.
const QStringList &funciones()
{
    static const QStringList f = {"LTRIM", "RTRIM", "TRIM", "UPPER", "LOWER", "LEN", "DATALENGTH", "SUBSTRING",
                                  "LEFT", "RIGHT", "ISNULL", "COALESCE", "NULLIF", "CHARINDEX", "REPLACE", "ABS",
                                  "ROUND", "FLOOR", "CEILING", "YEAR", "MONTH", "DAY", "GETDATE", "DATEADD",
                                  "DATEDIFF", "DATEPART", "CONVERT", "CAST", "STR", "SIGN"};
    return f;
}

// A word starts with a letter or '_' and goes on with letters, digits or '_'.
bool esInicioDeNombre(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool esDeNombre(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Splits the filter into pieces; empty list and *motivo on a text that no condition has.
QList<Pieza> piezas(const QString &t, QString *motivo)
{
    QList<Pieza> r;
    const int n = int(t.size());
    int i = 0;
    while (i < n) {
        const QChar c = t.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && t.at(i + 1) == u'\'')) {
            int k = c == u'\'' ? i + 1 : i + 2;
            QString valor;
            for (;;) {
                if (k >= n) {
                    *motivo = QStringLiteral("el filtro tiene un texto sin cerrar");
                    return {};
                }
                if (t.at(k) == u'\'') {
                    if (k + 1 < n && t.at(k + 1) == u'\'') {
                        valor += u'\'';
                        k += 2;
                        continue;
                    }
                    break;
                }
                valor += t.at(k++);
            }
            r.append({Tipo::Texto, valor});
            i = k + 1;
        } else if (c == u'[' || c == u'"') {
            const QChar cierre = c == u'[' ? u']' : u'"';
            // A name runs to the first closing mark; nothing inside can escape it.
            const int fin = int(t.indexOf(cierre, i + 1));
            if (fin < 0) {
                *motivo = QStringLiteral("el filtro tiene un nombre sin cerrar");
                return {};
            }
            r.append({Tipo::Nombre, t.mid(i + 1, fin - i - 1)});
            i = fin + 1;
        } else if (esInicioDeNombre(c)) {
            int k = i;
            while (k < n && esDeNombre(t.at(k)))
                ++k;
            // Words are upper-cased, so keyword and function checks compare exactly.
            r.append({Tipo::Palabra, t.mid(i, k - i).toUpper()});
            i = k;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && t.at(i + 1).isDigit())) {
            int k = i;
            // Digits and dots are taken freely. An exponent is taken only when a digit follows the
            // e, so "1e" gives the number 1 and then the word E.
            while (k < n && (t.at(k).isDigit() || t.at(k) == u'.'))
                ++k;
            if (k < n && (t.at(k) == u'e' || t.at(k) == u'E')) {
                int e = k + 1;
                if (e < n && (t.at(e) == u'+' || t.at(e) == u'-'))
                    ++e;
                if (e < n && t.at(e).isDigit()) {
                    k = e;
                    while (k < n && t.at(k).isDigit())
                        ++k;
                }
            }
            r.append({Tipo::Numero, t.mid(i, k - i)});
            i = k;
        } else if (t.mid(i, 2) == QLatin1String("--") || t.mid(i, 2) == QLatin1String("/*")) {
            *motivo = QStringLiteral("el filtro tiene un comentario");
            return {};
        } else if (c == u';') {
            *motivo = QStringLiteral("el filtro tiene un \";\"");
            return {};
        } else {
            // Two-character operators are matched before single ones, so "<=" is one piece, not
            // "<" then "=".
            static const QStringList dobles = {"<>", "!=", "<=", ">=", "!<", "!>"};
            const QString dos = t.mid(i, 2);
            if (dobles.contains(dos)) {
                r.append({Tipo::Simbolo, dos});
                i += 2;
            } else if (QStringLiteral("=<>+-*/%(),.&|^~").contains(c)) {
                r.append({Tipo::Simbolo, QString(c)});
                ++i;
            } else {
                *motivo = QStringLiteral("el filtro no es una condición (cerca de \"%1\")").arg(c);
                return {};
            }
        }
    }
    // Bracket balance is checked once over all the pieces. A ')' before its '(' stops the count
    // below zero, so ")(" is refused even though its total is zero.
    int nivel = 0;
    for (const Pieza &p : r) {
        if (p.tipo == Tipo::Simbolo && p.texto == QLatin1String("("))
            ++nivel;
        else if (p.tipo == Tipo::Simbolo && p.texto == QLatin1String(")") && --nivel < 0)
            break;
    }
    if (nivel != 0) {
        *motivo = QStringLiteral("el filtro tiene paréntesis sin pareja");
        return {};
    }
    // The Fin piece lets the reader inspect the current piece without bounds checks.
    r.append({Tipo::Fin, QString()});
    return r;
}

// What a piece of the filter stands for: a value (a column, a literal, a sum) or a truth (a
// comparison, AND, OR). A bracket may hold either, which is only known once it is read.
enum class Clase { Falla, Valor, Verdad };

// Every advance of m_i follows a check of the current piece's type or text, so the reader never
// steps past Fin.
class Lector
{
public:
    // The table name is trimmed once for the FROM and qualified-name comparisons.
    Lector(QList<Pieza> piezas, const QString &tabla, const QStringList &columnas)
        : m_p(std::move(piezas)), m_tabla(tabla.trimmed()), m_columnas(columnas)
    {
    }

    // Empty only when the pieces form one truth and nothing follows it. "A = 1 DROP" reads A = 1
    // and then reports DROP as another instruction.
    QString motivo()
    {
        if (!verdad(condicion()))
            return m_motivo;
        if (actual().tipo == Tipo::Fin)
            return QString();
        if (actual().tipo == Tipo::Palabra)
            return QStringLiteral("el filtro tiene otra instrucción (%1)").arg(actual().texto);
        return cerca();
    }

private:
    const Pieza &actual() const { return m_p.at(m_i); }
    bool es(const char *simbolo) const
    {
        // Words and symbols share this test, so "AND" and "(" are matched alike; texts and names
        // never match.
        return (actual().tipo == Tipo::Simbolo || actual().tipo == Tipo::Palabra)
               && actual().texto == QLatin1String(simbolo);
    }
    bool tomar(const char *simbolo)
    {
        if (!es(simbolo))
            return false;
        ++m_i;
        return true;
    }
    bool enLista(const QStringList &lista) const
    {
        return (actual().tipo == Tipo::Simbolo || actual().tipo == Tipo::Palabra) && lista.contains(actual().texto);
    }
    QString cerca() const
    {
        const Pieza &p = actual();
        if (p.tipo == Tipo::Fin)
            return QStringLiteral("el filtro no es una condición completa");
        return QStringLiteral("el filtro no es una condición sobre las columnas de la tabla (cerca de \"%1\")")
            .arg(p.tipo == Tipo::Texto ? u'\'' + p.texto + u'\'' : p.texto);
    }
    // Only the first reason is kept, since every caller further up also fails and would otherwise
    // replace the precise reason. The call always returns false, for chaining.
    bool falla(const QString &motivo)
    {
        if (m_motivo.isEmpty())
            m_motivo = motivo;
        return false;
    }
    bool falla() { return falla(cerca()); }
    bool esperar(const char *simbolo) { return tomar(simbolo) || falla(); }
    // Demands a value. A truth records a reason at the current piece, while Falla is passed on,
    // its reason already recorded.
    bool valor(Clase c) { return c == Clase::Valor || (c == Clase::Verdad && falla()); }
    // The mirror of valor: demands a truth.
    bool verdad(Clase c) { return c == Clase::Verdad || (c == Clase::Valor && falla()); }

    // Guards every way down into the grammar.
    struct Nivel {
        // Increments on entry and decrements when the scope ends, covering every early return.
        explicit Nivel(Lector &l) : l(l) { ++l.m_profundidad; }
        ~Nivel() { --l.m_profundidad; }
        bool demasiado() const { return l.m_profundidad > kProfundidadMaxima; }
        Lector &l;
    };
    Clase hondo()
    {
        falla(QStringLiteral("el filtro anida demasiados niveles de paréntesis o negaciones"));
        return Clase::Falla;
    }

    // Long AND / OR chains are read in a loop, not by recursion.
    Clase condicion()
    {
        const Nivel nivel(*this);
        if (nivel.demasiado())
            return hondo();
        const Clase primera = negacion();
        if (primera == Clase::Falla)
            return primera;
        // A single operand keeps its class, so "(A + 1)" stays a value. Once AND or OR follows,
        // every operand must be a truth.
        if (!es("AND") && !es("OR"))
            return primera;
        if (!verdad(primera))
            return Clase::Falla;
        // AND and OR are read in one flat loop; precedence plays no part, because only validity is
        // checked.
        while (tomar("AND") || tomar("OR"))
            if (!verdad(negacion()))
                return Clase::Falla;
        return Clase::Verdad;
    }

    Clase negacion()
    {
        int negaciones = 0;
        // A run of NOT is counted here instead of by recursion, and is capped at the same depth.
        while (tomar("NOT"))
            if (++negaciones > kProfundidadMaxima)
                return hondo();
        const Clase c = predicado();
        // NOT needs a truth after it, so "NOT A" is refused.
        if (negaciones > 0 && !verdad(c))
            return Clase::Falla;
        return c;
    }

    Clase predicado()
    {
        if (tomar("EXISTS"))
            return esperar("(") && subconsulta() && esperar(")") ? Clase::Verdad : Clase::Falla;
        const Clase c = expresion();
        static const QStringList comparaciones = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
        static const QStringList siguen = {"IS", "NOT", "LIKE", "BETWEEN", "IN"};
        const bool compara = actual().tipo == Tipo::Simbolo && comparaciones.contains(actual().texto);
        // A bare expression returns unchanged. Only a comparison, or IS, NOT, LIKE, BETWEEN or IN,
        // after it makes it the left side of a predicate, and that side must then be a value.
        if (c == Clase::Falla || (!compara && !enLista(siguen)))
            return c;
        if (!valor(c))
            return Clase::Falla;
        return resto(compara) ? Clase::Verdad : Clase::Falla;
    }

    // What follows the value on the left of a comparison.
    bool resto(bool compara)
    {
        if (compara) {
            // predicado has already recognised this comparison symbol.
            ++m_i;
            return valor(expresion());
        }
        if (tomar("IS")) {
            // IS NULL and IS NOT NULL are the only IS forms accepted.
            tomar("NOT");
            return esperar("NULL");
        }
        tomar("NOT");
        if (tomar("LIKE"))
            return valor(expresion()) && (!tomar("ESCAPE") || valor(expresion()));
        // BETWEEN consumes its own AND here, so it is never read as a logical AND.
        if (tomar("BETWEEN"))
            return valor(expresion()) && esperar("AND") && valor(expresion());
        if (!esperar("IN") || !esperar("("))
            return false;
        // IN holds either a query or a list of values.
        if (es("SELECT"))
            return subconsulta() && esperar(")");
        return valores() && esperar(")");
    }

    bool valores()
    {
        // One or more values separated by commas.
        do {
            if (!valor(expresion()))
                return false;
        } while (tomar(","));
        return true;
    }

    // A query of the filter's own table only.
    bool subconsulta()
    {
        // Accepts SELECT [DISTINCT] [TOP n] (* or values) FROM table [WHERE condition]; TOP takes
        // only a bare number, not a bracket.
        if (!esperar("SELECT"))
            return false;
        tomar("DISTINCT");
        if (tomar("TOP")) {
            if (actual().tipo != Tipo::Numero)
                return falla();
            ++m_i;
        }
        if (!tomar("*") && !valores())
            return false;
        if (!esperar("FROM"))
            return false;
        if (actual().tipo != Tipo::Palabra && actual().tipo != Tipo::Nombre)
            return falla();
        // Words are upper-cased, so the table name is compared case-insensitively.
        if (actual().texto.compare(m_tabla, Qt::CaseInsensitive) != 0)
            return falla(QStringLiteral("el filtro consulta otra tabla (%1)").arg(actual().texto));
        ++m_i;
        // The WHERE condition re-enters condicion, so it shares the depth count.
        return !tomar("WHERE") || verdad(condicion());
    }

    Clase expresion()
    {
        static const QStringList ops = {"+", "-", "*", "/", "%", "&", "|", "^"};
        const Clase primera = factor();
        // A lone factor keeps its class. With an operator, every operand must be a value, so "(A =
        // 1) + 2" is refused.
        if (primera == Clase::Falla || !(actual().tipo == Tipo::Simbolo && ops.contains(actual().texto)))
            return primera;
        if (!valor(primera))
            return Clase::Falla;
        while (actual().tipo == Tipo::Simbolo && ops.contains(actual().texto)) {
            ++m_i;
            if (!valor(factor()))
                return Clase::Falla;
        }
        return Clase::Valor;
    }

    Clase factor()
    {
        const Nivel nivel(*this);
        if (nivel.demasiado())
            return hondo();
        // Unary signs recurse through factor, so each one counts toward the depth.
        if (tomar("-") || tomar("+") || tomar("~"))
            return valor(factor()) ? Clase::Valor : Clase::Falla;
        const Pieza p = actual();
        switch (p.tipo) {
        case Tipo::Numero:
        case Tipo::Texto:
            ++m_i;
            return Clase::Valor;
        case Tipo::Nombre:
            ++m_i;
            // A bracketed name keeps its letter case; columna compares case-insensitively.
            return columna(p.texto);
        case Tipo::Simbolo: {
            // Of the symbols, only '(' may begin a factor.
            if (!tomar("(")) {
                falla();
                return Clase::Falla;
            }
            // A bracket returns whatever class its content has.
            const Clase c = condicion();
            return c != Clase::Falla && esperar(")") ? c : Clase::Falla;
        }
        case Tipo::Palabra:
            break;
        case Tipo::Fin:
            falla();
            return Clase::Falla;
        }
        // NULL is the one reserved word that stands as a value.
        if (tomar("NULL"))
            return Clase::Valor;
        if (reservadas().contains(p.texto)) {
            falla();
            return Clase::Falla;
        }
        ++m_i;
        // A word followed by '(' is a function call and is not checked as a column.
        if (es("("))
            return funcion(p.texto) ? Clase::Valor : Clase::Falla;
        if (tomar(".")) {
            // Only the filter's own table may qualify a column.
            if (p.texto.compare(m_tabla, Qt::CaseInsensitive) != 0) {
                falla(QStringLiteral("el filtro nombra otra tabla (%1)").arg(p.texto));
                return Clase::Falla;
            }
            // The part after the dot must be a word or a bracketed name.
            if (actual().tipo != Tipo::Palabra && actual().tipo != Tipo::Nombre) {
                falla();
                return Clase::Falla;
            }
            const QString nombre = actual().texto;
            ++m_i;
            return columna(nombre);
        }
        return columna(p.texto);
    }

    Clase columna(const QString &nombre)
    {
        // With no known columns, every name passes.
        if (!m_columnas.isEmpty() && !m_columnas.contains(nombre, Qt::CaseInsensitive)) {
            falla(QStringLiteral("la columna \"%1\" del filtro no es de la tabla").arg(nombre));
            return Clase::Falla;
        }
        return Clase::Valor;
    }

    // Accepts a type word with optional arguments of numbers or MAX, e.g. DECIMAL(10,2) or
    // VARCHAR(MAX).
    bool tipoDeDato()
    {
        if (actual().tipo != Tipo::Palabra)
            return falla();
        ++m_i;
        if (!tomar("("))
            return true;
        do {
            if (actual().tipo != Tipo::Numero && !es("MAX"))
                return falla();
            ++m_i;
        } while (tomar(","));
        return esperar(")");
    }

    bool funcion(const QString &nombre)
    {
        if (!funciones().contains(nombre))
            return falla(QStringLiteral("el filtro llama a \"%1\", que no es una función admitida").arg(nombre));
        if (!esperar("("))
            return false;
        if (nombre == QLatin1String("CAST"))
            return valor(expresion()) && esperar("AS") && tipoDeDato() && esperar(")");
        // An empty argument list passes for any listed function, e.g. GETDATE().
        if (tomar(")"))
            return true;
        if (nombre == QLatin1String("CONVERT")) {
            if (!tipoDeDato() || !esperar(","))
                return false;
        } else if (nombre.startsWith(QLatin1String("DATE"))) {
            // the date part: a word of its own, not a column
            if (actual().tipo != Tipo::Palabra)
                return falla();
            // In DATEADD(DAY, 1, [Fecha]), DAY is consumed as the date part and never checked as a
            // column.
            ++m_i;
            if (!esperar(","))
                return false;
        }
        return valores() && esperar(")");
    }

    // The pieces, ending in Fin.
    QList<Pieza> m_p;
    QString m_tabla;
    QStringList m_columnas;
    // Index of the current piece, shared by every descent method.
    int m_i = 0;
    // Current nesting depth, kept by Nivel.
    int m_profundidad = 0;
    // The first reason recorded; empty while no check has failed.
    QString m_motivo;
};

} // namespace

// A blank filter is accepted. Otherwise a reason from splitting the text returns before any
// reading.
QString MotivoCondicionFiltro(const QString &filtro, const QString &tabla, const QStringList &columnas)
{
    if (filtro.trimmed().isEmpty())
        return QString();
    QString motivo;
    QList<Pieza> lista = piezas(filtro, &motivo);
    if (!motivo.isEmpty())
        return motivo;
    return Lector(std::move(lista), tabla, columnas).motivo();
}
