#pragma once

// Private to the ADO stand-in.

#include <QByteArray>

namespace ado {

// A statement (UTF-8) as the embedded engine must prepare it so that its texts compare as SQL
// Server compares them under the database's collation. The engine applies a column's collation
// only where a side of a comparison is that column; a function, a concatenation or a literal
// compares bytes. The text is cut into tokens by the engine's own rules. The company collation is
// named after:
//  - a comparison (=, <>, <, >, <=, >=, IN, BETWEEN) neither of whose sides is a column, on its left side;
//    row values compare member by member, each pair as the same two operands would alone;
//  - the operand of CASE x WHEN, the first argument of NULLIF, the argument of MIN/MAX and of an
//    aggregate of DISTINCT, where they are not columns;
//  - an ORDER BY, GROUP BY or PARTITION BY term that is an expression;
//  - a result column that is an expression (not an aggregate), keeping the name the engine gives
//    it, so that DISTINCT, a derived table and an ORDER BY by position or name use it too;
//  - a text or parameter that is a whole column of a compound select (unless a part names a
//    collation of its own in that column) or of VALUES rows.
// The clauses of the SELECT of an INSERT end where its RETURNING or ON CONFLICT begins.
// Only queries and data changes are rewritten; a side that names a collation of its own keeps it.
QByteArray collateComparisons(const QByteArray &sql);

} // namespace ado
