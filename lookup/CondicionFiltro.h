#pragma once

#include <QString>
#include <QStringList>

// The filter of a masks-file record goes into the lookup's statement after its WHERE. It is
// read as one boolean condition over the columns of its table: comparisons, LIKE, BETWEEN,
// IN (a list, or a query of the same table), IS NULL and EXISTS joined by AND, OR and NOT, over
// columns, literals, arithmetic and the common scalar functions. Anything else (a second
// statement, another table, a comment) is refused.
//
// Empty when `filtro` is such a condition; otherwise the reason, in the operator's words.
// `columnas` are the table's columns; when empty (the catalogue does not know the table) any
// name passes as a column.
QString MotivoCondicionFiltro(const QString &filtro, const QString &tabla, const QStringList &columnas);
