/*
 * Parses a selection formula into a tree of Nodo values with the recursive-descent Analizador,
 * then turns that tree into a SQL condition. Formula::analizar runs the parser once over the text
 * and keeps the root. campos, sql and limiteSuperior then only read that tree. OR binds loosest,
 * then AND, then NOT, isnull(...), parentheses and single comparisons. No literal is written into
 * the SQL: each becomes a "?" marker, and its value is appended to the caller's list in the order
 * the markers appear. Parsing stops at the first error, and its message keeps the position where
 * that error was found.
 */
#include "platform/report/Formula.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace report {

// A node of the parsed tree. Y and O have two children, No and EsNulo have one, and Comparacion
// has two operands plus its operador. Campo, Texto, Numero and Fecha are leaves and carry their
// data in campo or valor.
struct Formula::Nodo {
    enum Tipo { Y, O, No, EsNulo, Comparacion, Campo, Texto, Numero, Fecha };
    Tipo tipo = Texto;
    QString operador;       // of a comparison
    CampoFormula campo;     // of a field
    QVariant valor;         // of a literal
    // Each node owns its children, so destroying the root frees the whole tree.
    std::vector<std::unique_ptr<Nodo>> hijos;
};

namespace {

using Nodo = Formula::Nodo;
using NodoPtr = std::unique_ptr<Nodo>;

// Builds a node of the given type with every other member at its default, ready for the caller to
// fill.
NodoPtr nodo(Nodo::Tipo tipo)
{
    auto n = std::make_unique<Nodo>();
    n->tipo = tipo;
    return n;
}

// A "like" pattern of the formula syntax ("*" any text, "?" one character) as a SQL LIKE
// pattern with "\\" as its escape character, the text's own "%", "_", "[" and "\\" escaped.
QString patronLike(const QString &patron)
{
    // Example: "50%*" becomes "50\%%": the digits pass through, the text's own "%" gets an escape,
    // and "*" turns into "%".
    QString r;
    for (const QChar c : patron) {
        if (c == u'*')
            r += u'%';
        else if (c == u'?')
            r += u'_';
        else {
            if (c == u'%' || c == u'_' || c == u'[' || c == u'\\')
                r += u'\\';
            r += c;
        }
    }
    return r;
}

// Reads one formula from left to right. i is the cursor into the text, and m_error holds the first
// failure. Every rule method returns early or stops looping once m_error is set, so only the first
// error is reported.
class Analizador {
public:
    explicit Analizador(const QString &texto) : t(texto) {}

    // A tree built while an error occurred can hold null children; it is dropped here whenever
    // m_error is set. Text left after a complete expression, such as a stray ")", is also an
    // error, reported at that character.
    NodoPtr analizar(QString &error)
    {
        NodoPtr raiz = expresion();
        if (!m_error.isEmpty()) {
            error = m_error;
            return nullptr;
        }
        saltarBlancos();
        if (i < t.size()) {
            falla(QStringLiteral("sobra texto después de la condición"));
            error = m_error;
            return nullptr;
        }
        return raiz;
    }

private:
    // A reference, not a copy: the parsed text must outlive the parser. In Formula::analizar it is
    // the caller's argument, which does.
    const QString &t;
    qsizetype i = 0;
    QString m_error;

    // Keeps only the first message, so later failures caused by the first one do not hide it. The
    // position is 1-based and capped one past the end; for "abc" with i at 3 it reads 4.
    void falla(const QString &detalle)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("La fórmula de selección no es válida en la posición %1: %2.")
                          .arg(qMin(i, t.size()) + 1)
                          .arg(detalle);
    }

    void saltarBlancos()
    {
        while (i < t.size() && t.at(i).isSpace())
            ++i;
    }

    // Used to tell a keyword from the start of a longer name: "notas" is not "not" and "android"
    // is not "and".
    static bool esLetra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

    // A keyword at i, as a whole word, without regard to case.
    bool palabra(const char *clave, qsizetype desde) const
    {
        // Near the end of the text mid returns fewer characters, so a keyword that does not fit
        // never compares equal.
        const QString k = QString::fromLatin1(clave);
        if (t.mid(desde, k.size()).compare(k, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype fin = desde + k.size();
        return fin >= t.size() || !esLetra(t.at(fin));
    }

    bool aceptarPalabra(const char *clave)
    {
        saltarBlancos();
        if (!palabra(clave, i))
            return false;
        // Advances by the keyword's length, the same count palabra compared, because the keywords
        // are plain ASCII.
        i += qsizetype(qstrlen(clave));
        return true;
    }

    bool aceptar(QChar c)
    {
        saltarBlancos();
        if (i < t.size() && t.at(i) == c) {
            ++i;
            return true;
        }
        return false;
    }

    // OR chains associate to the left: "a or b or c" becomes O(O(a, b), c).
    NodoPtr expresion()
    {
        NodoPtr izquierda = termino();
        while (m_error.isEmpty() && aceptarPalabra("or")) {
            NodoPtr o = nodo(Nodo::O);
            o->hijos.push_back(std::move(izquierda));
            o->hijos.push_back(termino());
            izquierda = std::move(o);
        }
        return izquierda;
    }

    // AND is parsed below OR, so "a or b and c" becomes O(a, Y(b, c)).
    NodoPtr termino()
    {
        NodoPtr izquierda = factor();
        while (m_error.isEmpty() && aceptarPalabra("and")) {
            NodoPtr y = nodo(Nodo::Y);
            y->hijos.push_back(std::move(izquierda));
            y->hijos.push_back(factor());
            izquierda = std::move(y);
        }
        return izquierda;
    }

    // "not" applies to one factor only, so "not a and b" becomes Y(No(a), b). Repeated "not" nests
    // by recursion.
    NodoPtr factor()
    {
        if (!m_error.isEmpty())
            return nullptr;
        if (aceptarPalabra("not")) {
            NodoPtr no = nodo(Nodo::No);
            no->hijos.push_back(factor());
            return no;
        }
        saltarBlancos();
        // Tested with palabra after skipping blanks, so the cursor moves only once the keyword is
        // known. The 6 is the length of "isnull". Only a braced field is accepted inside.
        if (palabra("isnull", i)) {
            i += 6;
            if (!aceptar(QLatin1Char('('))) {
                falla(QStringLiteral("se esperaba \"(\" después de isnull"));
                return nullptr;
            }
            saltarBlancos();
            NodoPtr campo = campoEntreLlaves();
            if (!campo)
                return nullptr;
            if (!aceptar(QLatin1Char(')'))) {
                falla(QStringLiteral("se esperaba \")\""));
                return nullptr;
            }
            NodoPtr esNulo = nodo(Nodo::EsNulo);
            esNulo->hijos.push_back(std::move(campo));
            return esNulo;
        }
        // Parentheses make no node of their own; the inner tree is returned, and its grouping is
        // kept by the parentheses escribir puts around each node.
        if (aceptar(QLatin1Char('('))) {
            NodoPtr dentro = expresion();
            if (m_error.isEmpty() && !aceptar(QLatin1Char(')')))
                falla(QStringLiteral("se esperaba \")\""));
            return dentro;
        }
        return comparacion();
    }

    // Reads operand, operator, operand. Operators are tried longest first, so "<>", ">=" and "<="
    // are never taken as "<" or ">". "like" is tried only when no symbol matched.
    NodoPtr comparacion()
    {
        NodoPtr izquierda = operando();
        if (!izquierda)
            return nullptr;
        saltarBlancos();
        static const char *const operadores[] = {"<>", ">=", "<=", "=", ">", "<"};
        QString operador;
        for (const char *op : operadores) {
            const QString o = QString::fromLatin1(op);
            if (t.mid(i, o.size()) == o) {
                operador = o;
                break;
            }
        }
        const bool como = operador.isEmpty() && palabra("like", i);
        if (como)
            operador = QStringLiteral("LIKE");
        if (operador.isEmpty()) {
            falla(QStringLiteral("se esperaba un operador de comparación (=, <>, >=, <=, >, <)"));
            return nullptr;
        }
        // Works for LIKE as well, because "LIKE" has the same four characters as the keyword that
        // was written.
        i += operador.size();
        NodoPtr derecha = operando();
        if (!derecha)
            return nullptr;
        // LIKE needs a field on the left and a quoted text on the right. The text is then
        // rewritten with patronLike, so "*" and "?" become SQL wildcards.
        if (como && (izquierda->tipo != Nodo::Campo || derecha->tipo != Nodo::Texto)) {
            falla(QStringLiteral("like compara un campo con un texto entre apóstrofos ('*C*')"));
            return nullptr;
        }
        if (como)
            derecha->valor = patronLike(derecha->valor.toString());
        // At least one side must be a field, in either position. "1 = 1" is rejected, while "5 <
        // {V.F}" is accepted.
        if (izquierda->tipo != Nodo::Campo && derecha->tipo != Nodo::Campo) {
            falla(QStringLiteral("una comparación debe nombrar un campo"));
            return nullptr;
        }
        NodoPtr c = nodo(Nodo::Comparacion);
        c->operador = operador;
        c->hijos.push_back(std::move(izquierda));
        c->hijos.push_back(std::move(derecha));
        return c;
    }

    // Chooses the operand kind from its first character: "{" is a field, an apostrophe a text, a
    // digit, sign or "." a number, and the word date a date.
    NodoPtr operando()
    {
        saltarBlancos();
        if (i >= t.size()) {
            falla(QStringLiteral("la fórmula termina antes de tiempo"));
            return nullptr;
        }
        const QChar c = t.at(i);
        if (c == QLatin1Char('{'))
            return campoEntreLlaves();
        if (c == QLatin1Char('\''))
            return texto();
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
            return numero();
        if (palabra("date", i))
            return fecha();
        falla(QStringLiteral("se esperaba un campo {VISTA.CAMPO}, un texto entre apóstrofos, un número o una fecha"));
        return nullptr;
    }

    // The field runs to the next "}" and is split at its first ".". "{V.A.B}" gives view "V" and
    // column "A.B". A leading dot, a missing dot or a blank side is rejected. On error i stays at
    // "{", so the message points there.
    NodoPtr campoEntreLlaves()
    {
        if (i >= t.size() || t.at(i) != QLatin1Char('{')) {
            falla(QStringLiteral("se esperaba un campo {VISTA.CAMPO}"));
            return nullptr;
        }
        const qsizetype inicio = i;
        const qsizetype cierre = t.indexOf(QLatin1Char('}'), i);
        if (cierre < 0) {
            falla(QStringLiteral("falta \"}\""));
            return nullptr;
        }
        const QString dentro = t.mid(i + 1, cierre - i - 1);
        const qsizetype punto = dentro.indexOf(QLatin1Char('.'));
        NodoPtr n = nodo(Nodo::Campo);
        // Stored 1-based so it matches the positions reported in error messages.
        n->campo.posicion = int(inicio) + 1;
        if (punto > 0) {
            n->campo.vista = dentro.left(punto).trimmed();
            n->campo.columna = dentro.mid(punto + 1).trimmed();
        }
        if (n->campo.vista.isEmpty() || n->campo.columna.isEmpty()) {
            falla(QStringLiteral("el campo debe escribirse {VISTA.CAMPO}"));
            return nullptr;
        }
        i = cierre + 1;
        return n;
    }

    // After a closing apostrophe only the end, ")", AND, OR or a comparison may follow; an
    // apostrophe followed by anything else belongs to the value (a name such as O'Higgins that
    // the caller wrote between apostrophes without doubling it).
    bool cierraTexto(qsizetype despues) const
    {
        qsizetype j = despues;
        while (j < t.size() && t.at(j).isSpace())
            ++j;
        if (j >= t.size())
            return true;
        const QChar c = t.at(j);
        if (c == QLatin1Char(')') || c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return true;
        // j > despues requires a blank before AND or OR. Without one, as in 'x'and, the apostrophe
        // stays in the value.
        return j > despues && (palabra("and", j) || palabra("or", j));
    }

    // An apostrophe closes the text only when cierraTexto accepts what follows it. Otherwise it is
    // kept, and a doubled one counts as one.
    NodoPtr texto()
    {
        const qsizetype inicio = i;
        ++i;
        QString valor;
        while (i < t.size()) {
            const QChar c = t.at(i);
            if (c == QLatin1Char('\'')) {
                if (cierraTexto(i + 1)) {
                    ++i;
                    NodoPtr n = nodo(Nodo::Texto);
                    n->valor = valor;
                    return n;
                }
                valor += c;
                // Example: in 'it''s' the first apostrophe is followed by another one, so one
                // apostrophe is kept and both are skipped, giving it's.
                i += (i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\'')) ? 2 : 1;
                continue;
            }
            valor += c;
            ++i;
        }
        // The cursor goes back to the opening apostrophe, so the error names the position where
        // the text began.
        i = inicio;
        falla(QStringLiteral("falta el apóstrofo que cierra el texto"));
        return nullptr;
    }

    // An optional sign, then digits and dots. A dot makes the value a double and no dot makes it a
    // qlonglong. A lone "-" or "1.2.3" fails to convert and is reported at its start.
    NodoPtr numero()
    {
        const qsizetype inicio = i;
        if (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))
            ++i;
        while (i < t.size() && (t.at(i).isDigit() || t.at(i) == QLatin1Char('.')))
            ++i;
        const QString texto = t.mid(inicio, i - inicio);
        NodoPtr n = nodo(Nodo::Numero);
        bool ok = false;
        if (texto.contains(QLatin1Char('.')))
            n->valor = texto.toDouble(&ok);
        else
            n->valor = texto.toLongLong(&ok);
        if (!ok) {
            i = inicio;
            falla(QStringLiteral("número mal escrito"));
            return nullptr;
        }
        return n;
    }

    // Expects Date(year,month,day) with unsigned digits only. Any missing piece, or a day that
    // QDate rejects such as February 30, resets the cursor to "date" and reports there.
    NodoPtr fecha()
    {
        const qsizetype inicio = i;
        i += 4;
        int partes[3] = {0, 0, 0};
        bool ok = aceptar(QLatin1Char('('));
        // Once ok is false the loop stops, so later parts stay 0 and the QDate built from them is
        // invalid.
        for (int k = 0; ok && k < 3; ++k) {
            if (k > 0)
                ok = aceptar(QLatin1Char(','));
            saltarBlancos();
            const qsizetype d = i;
            while (i < t.size() && t.at(i).isDigit())
                ++i;
            ok = ok && i > d;
            if (ok)
                partes[k] = t.mid(d, i - d).toInt();
        }
        ok = ok && aceptar(QLatin1Char(')'));
        const QDate d(partes[0], partes[1], partes[2]);
        if (!ok || !d.isValid()) {
            i = inicio;
            falla(QStringLiteral("fecha mal escrita; se espera Date(año,mes,día)"));
            return nullptr;
        }
        NodoPtr n = nodo(Nodo::Fecha);
        // Compared as the server compares a date literal with a date and time: at midnight.
        n->valor = QDateTime(d, QTime(0, 0));
        return n;
    }
};

// Visits a node before its children, left child first, so fields come back in the order written.
// Repeated fields are listed each time.
void reunirCampos(const Nodo *n, QList<CampoFormula> &campos)
{
    if (!n)
        return;
    if (n->tipo == Nodo::Campo)
        campos.append(n->campo);
    for (const auto &h : n->hijos)
        reunirCampos(h.get(), campos);
}

// Each compound node is wrapped in parentheses, so the tree's precedence holds in SQL whatever
// operators surround it. Literals append to valores as they are met, so values and markers stay in
// the same order.
QString escribir(const Nodo *n, const std::function<QString(const CampoFormula &)> &columna, QList<QVariant> &valores)
{
    switch (n->tipo) {
    case Nodo::Y:
    case Nodo::O: {
        // One after the other: the markers must take the values in the order written.
        const QString izquierda = escribir(n->hijos[0].get(), columna, valores);
        const QString derecha = escribir(n->hijos[1].get(), columna, valores);
        return QLatin1Char('(') + izquierda + (n->tipo == Nodo::Y ? QLatin1String(" AND ") : QLatin1String(" OR "))
               + derecha + QLatin1Char(')');
    }
    case Nodo::No:
        return QLatin1String("(NOT ") + escribir(n->hijos[0].get(), columna, valores) + QLatin1Char(')');
    case Nodo::EsNulo:
        // The field under isnull goes straight to columna and adds nothing to valores.
        return QLatin1Char('(') + columna(n->hijos[0]->campo) + QLatin1String(" IS NULL)");
    case Nodo::Comparacion: {
        const Nodo *a = n->hijos[0].get();
        const Nodo *b = n->hijos[1].get();
        const QString izquierda = escribir(a, columna, valores);
        const QString derecha = escribir(b, columna, valores);
        QString sql = izquierda + QLatin1Char(' ') + n->operador + QLatin1Char(' ') + derecha;
        // Pairs with patronLike, which escapes with a backslash.
        if (n->operador == QLatin1String("LIKE"))
            sql += QLatin1String(" ESCAPE '\\'");
        // Example: {V.C} <> 'x' becomes "([col] <> ? OR [col] IS NULL)". The field's expression is
        // repeated, but no extra value is bound.
        if (n->operador == QLatin1String("<>")) {
            // A field without a value is different from any value (a cheque in portfolio has
            // no destination account and must not drop out of "<> 'account'").
            if (a->tipo == Nodo::Campo)
                sql += QLatin1String(" OR ") + izquierda + QLatin1String(" IS NULL");
            if (b->tipo == Nodo::Campo)
                sql += QLatin1String(" OR ") + derecha + QLatin1String(" IS NULL");
        }
        return QLatin1Char('(') + sql + QLatin1Char(')');
    }
    case Nodo::Campo:
        return columna(n->campo);
    case Nodo::Texto:
    case Nodo::Numero:
    case Nodo::Fecha:
        valores.append(n->valor);
        return QStringLiteral("?");
    }
    return QString();
}

// An empty vista matches the field in any view. The column must always match, without regard to
// case.
bool esCampo(const Nodo *n, const QString &vista, const QString &columna)
{
    return n && n->tipo == Nodo::Campo && n->campo.columna.compare(columna, Qt::CaseInsensitive) == 0
           && (vista.isEmpty() || n->campo.vista.compare(vista, Qt::CaseInsensitive) == 0);
}

bool esLiteral(const Nodo *n)
{
    return n && (n->tipo == Nodo::Texto || n->tipo == Nodo::Numero || n->tipo == Nodo::Fecha);
}

// Follows only AND nodes, since only their branches are all required; an OR or a NOT yields
// nothing. When several bounds apply, the last one written wins: "{V.F} <= 5 and {V.F} < 3" gives
// 3. The value comes back as parsed: qlonglong, double, string, or a date-time at midnight.
QVariant limite(const Nodo *n, const QString &vista, const QString &columna)
{
    if (!n)
        return {};
    if (n->tipo == Nodo::Y) {
        QVariant v;
        for (const auto &h : n->hijos) {
            const QVariant otro = limite(h.get(), vista, columna);
            if (!otro.isNull())
                v = otro; // the last one written
        }
        return v;
    }
    // Anything other than a two-operand comparison, including an isnull or a NOT, sets no bound.
    if (n->tipo != Nodo::Comparacion || n->hijos.size() != 2)
        return {};
    const Nodo *a = n->hijos[0].get();
    const Nodo *b = n->hijos[1].get();
    const QString &op = n->operador;
    if (esCampo(a, vista, columna) && esLiteral(b) && (op == QLatin1String("<=") || op == QLatin1String("<")))
        return b->valor;
    if (esLiteral(a) && esCampo(b, vista, columna) && (op == QLatin1String(">=") || op == QLatin1String(">")))
        return a->valor;
    return {};
}

} // namespace

QVariant Formula::limiteSuperior(const QString &vista, const QString &columna) const
{
    return limite(m_raiz.get(), vista, columna);
}

Formula::Formula() = default;
Formula::~Formula() = default;
Formula::Formula(Formula &&) noexcept = default;
Formula &Formula::operator=(Formula &&) noexcept = default;

// The old tree is dropped first, so a failed parse leaves an empty formula. A blank text succeeds
// without touching error.
bool Formula::analizar(const QString &texto, Formula &formula, QString &error)
{
    formula.m_raiz.reset();
    if (texto.trimmed().isEmpty())
        return true;
    Analizador analizador(texto);
    formula.m_raiz = analizador.analizar(error);
    return formula.m_raiz != nullptr;
}

bool Formula::vacia() const
{
    return !m_raiz;
}

QList<CampoFormula> Formula::campos() const
{
    QList<CampoFormula> campos;
    reunirCampos(m_raiz.get(), campos);
    return campos;
}

QString Formula::sql(const std::function<QString(const CampoFormula &)> &columna, QList<QVariant> &valores) const
{
    // An empty formula gives an empty string and appends nothing to valores.
    return m_raiz ? escribir(m_raiz.get(), columna, valores) : QString();
}

} // namespace report
