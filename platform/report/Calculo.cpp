/*
 * A recursive-descent parser turns a computed column's text into an SQL expression. suma handles +
 * and -, producto handles * and /, and factor handles unary minus, parentheses, numbers,
 * Numero(FIELD) and field names. One Analizador holds the cursor into the text, the first error
 * and whether a field was refused. It keeps references to the text and the callbacks, so it lives
 * only for one sqlDeCalculo call.
 */
#include "platform/report/Calculo.h"

#include <initializer_list>
#include <utility>

namespace report {

namespace {

// Each parenthesis or unary minus adds a level; past 32 the parse stops with a message, which
// bounds the recursion on deeply nested text.
constexpr int kProfundidadMaxima = 32;

class Analizador {
public:
    Analizador(const QString &texto, const std::function<std::optional<QString>(const CampoPlantilla &)> &campo,
               const std::function<QString(const QString &)> &numero)
        : t(texto), campo(campo), numero(numero)
    {
    }

    std::optional<QString> analizar(QString &error)
    {
        std::optional<QString> r = suma(0);
        saltarBlancos();
        if (r && i < t.size())
            falla(QStringLiteral("sobra \"%1\"").arg(t.mid(i)));
        error = m_error;
        // A result counts only when the whole text was read, no message was set and no field was
        // refused: "A B" reads A, then fails with sobra "B".
        return m_error.isEmpty() && !m_campoDesconocido ? r : std::nullopt;
    }

private:
    const QString &t;
    const std::function<std::optional<QString>(const CampoPlantilla &)> &campo;
    const std::function<QString(const QString &)> &numero;
    qsizetype i = 0;
    QString m_error;
    bool m_campoDesconocido = false;

    void falla(const QString &detalle)
    {
        // Only the first message is kept, so the failure that stopped the parse is not overwritten
        // as outer levels unwind.
        if (m_error.isEmpty())
            m_error = detalle;
    }

    void saltarBlancos()
    {
        while (i < t.size() && t.at(i).isSpace())
            ++i;
    }

    bool tomar(QChar c)
    {
        saltarBlancos();
        if (i < t.size() && t.at(i) == c) {
            ++i;
            return true;
        }
        return false;
    }

    // One level of left-associative operators: operands from `operando`, each operator's SQL
    // beside its character.
    template <typename Operando>
    std::optional<QString> cadena(int nivel, Operando operando, std::initializer_list<std::pair<QChar, QLatin1String>> ops)
    {
        std::optional<QString> r = (this->*operando)(nivel);
        // Repeats while an operator follows; a failed operand makes r empty and ends the loop. "A
        // - B - C" stays in that order, and SQL also reads it left to right.
        for (bool sigue = true; r && sigue;) {
            sigue = false;
            for (const auto &[signo, sql] : ops)
                if (tomar(signo)) {
                    const auto b = (this->*operando)(nivel);
                    r = b ? std::optional(*r + sql + *b) : std::nullopt;
                    sigue = true;
                    break;
                }
        }
        return r;
    }

    std::optional<QString> suma(int nivel)
    {
        return cadena(nivel, &Analizador::producto, {{u'+', QLatin1String(" + ")}, {u'-', QLatin1String(" - ")}});
    }

    // Whole numbers divide as decimals: 105 * 21 / 100 is 22.05, not 22. A zero divisor gives no
    // value rather than an error of the whole report.
    std::optional<QString> producto(int nivel)
    {
        std::optional<QString> r = factor(nivel);
        while (r) {
            if (tomar(u'*')) {
                const auto b = factor(nivel);
                r = b ? std::optional(*r + QLatin1String(" * ") + *b) : std::nullopt;
            } else if (tomar(u'/')) {
                const auto b = factor(nivel);
                // "105 * 21 / 100" becomes "105 * 21 * 1.0 / NULLIF(100, 0)": the 1.0 forces
                // decimal division, and NULLIF turns a zero divisor into NULL.
                r = b ? std::optional(*r + QLatin1String(" * 1.0 / NULLIF(") + *b + QLatin1String(", 0)")) : std::nullopt;
            } else
                break;
        }
        return r;
    }

    std::optional<QString> factor(int nivel)
    {
        if (nivel > kProfundidadMaxima) {
            falla(QStringLiteral("más de %1 paréntesis o signos uno dentro de otro").arg(kProfundidadMaxima));
            return std::nullopt;
        }
        if (tomar(u'-')) {
            const auto r = factor(nivel + 1);
            // Wrapping in parentheses gives "A - (-B)", so SQL never receives "--", which would
            // start a comment.
            return r ? std::optional(QLatin1String("(-") + *r + QLatin1Char(')')) : std::nullopt;
        }
        if (tomar(u'(')) {
            const auto r = suma(nivel + 1);
            if (r && !tomar(u')')) {
                falla(QStringLiteral("falta cerrar un paréntesis"));
                return std::nullopt;
            }
            return r ? std::optional(QLatin1Char('(') + *r + QLatin1Char(')')) : std::nullopt;
        }
        saltarBlancos();
        if (i >= t.size()) {
            falla(QStringLiteral("falta un valor al final"));
            return std::nullopt;
        }
        const qsizetype desde = i;
        if (t.at(i).isDigit()) {
            while (i < t.size() && t.at(i).isDigit())
                ++i;
            // A dot is part of the number only when a digit follows it; "5." leaves the dot, and
            // analizar reports it as left over.
            if (i + 1 < t.size() && t.at(i) == u'.' && t.at(i + 1).isDigit()) {
                ++i;
                while (i < t.size() && t.at(i).isDigit())
                    ++i;
            }
            return t.mid(desde, i - desde);
        }
        const auto letra = [&](qsizetype k) { return k < t.size() && (t.at(k).isLetterOrNumber() || t.at(k) == u'_'); };
        if (!t.at(i).isLetter() && t.at(i) != u'_') {
            falla(QStringLiteral("no se esperaba \"%1\"").arg(t.at(i)));
            return std::nullopt;
        }
        while (letra(i))
            ++i;
        // Only "Numero" followed by "(" is the function, in any case; without the parenthesis it
        // is read as a field name.
        if (t.mid(desde, i - desde).compare(QLatin1String("Numero"), Qt::CaseInsensitive) == 0 && tomar(u'(')) {
            saltarBlancos();
            if (i >= t.size() || (!t.at(i).isLetter() && t.at(i) != u'_')) {
                falla(QStringLiteral("Numero() lleva un campo"));
                return std::nullopt;
            }
            const auto r = campoEn(i, letra);
            if (r && !tomar(u')')) {
                falla(QStringLiteral("falta cerrar un paréntesis"));
                return std::nullopt;
            }
            return r ? std::optional(numero(*r)) : std::nullopt;
        }
        return campoEn(desde, letra);
    }

    // The field whose name begins at `desde` ("COL" or "VIEW.COL").
    template <typename Letra>
    std::optional<QString> campoEn(qsizetype desde, const Letra &letra)
    {
        i = desde;
        while (letra(i))
            ++i;
        CampoPlantilla c{QString(), t.mid(desde, i - desde)};
        // A single name goes in the second member with the first empty; with a dot followed by a
        // letter or underscore, the first name moves to the first member and the text after the
        // dot takes the second.
        if (i < t.size() && t.at(i) == u'.' && i + 1 < t.size() && (t.at(i + 1).isLetter() || t.at(i + 1) == u'_')) {
            const qsizetype columna = ++i;
            while (letra(i))
                ++i;
            c = {c.columna, t.mid(columna, i - columna)};
        }
        const auto sql = campo(c);
        // No message is set, so the caller reports the unknown field itself.
        if (!sql)
            m_campoDesconocido = true;
        return sql;
    }
};

} // namespace

std::optional<QString> sqlDeCalculo(const QString &texto,
                                    const std::function<std::optional<QString>(const CampoPlantilla &)> &campo,
                                    const std::function<QString(const QString &)> &numero, QString &error)
{
    if (texto.trimmed().isEmpty()) {
        error = QStringLiteral("el cálculo está vacío");
        return std::nullopt;
    }
    return Analizador(texto, campo, numero).analizar(error);
}

} // namespace report
