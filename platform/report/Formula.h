#pragma once
// Selection formulas: the conditions the suite writes for a report run ({VIEW.FIELD} = 'value'
// joined by AND / OR, not, isnull(), parentheses, Date(y,m,d) literals), turned into a SQL
// condition whose every value is bound, never written into the statement.
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace report {

struct CampoFormula {
    QString vista;   // as written, blanks around it removed
    QString columna; // as written; blanks inside the name are kept
    int posicion = 0; // 1-based character where "{" stands
};

class Formula {
public:
    Formula();
    ~Formula();
    Formula(Formula &&) noexcept;
    Formula &operator=(Formula &&) noexcept;

    // Parses `texto`; a blank text is a formula without conditions. On a syntax error returns
    // false with a message that names the character position.
    static bool analizar(const QString &texto, Formula &formula, QString &error);

    bool vacia() const;
    // Every field the formula names, in the order written.
    QList<CampoFormula> campos() const;
    // The SQL condition; `columna` gives the SQL expression of each field, and the literals are
    // appended to `valores` in the order of their "?" markers. Empty for an empty formula.
    QString sql(const std::function<QString(const CampoFormula &)> &columna, QList<QVariant> &valores) const;

    // The upper bound the formula puts on a field ("{V.F} <= x" or "x >= {V.F}", also with "<"
    // and ">") among the conditions it requires (joined by AND); a null value when there is none.
    // `columna` names the field's column, `vista` its view (empty: any).
    QVariant limiteSuperior(const QString &vista, const QString &columna) const;

    struct Nodo;

private:
    std::unique_ptr<Nodo> m_raiz;
};

} // namespace report
