#pragma once

// Private to the ADO stand-in.

#include <QByteArray>
#include <QList>
#include <QString>

namespace ado {

// One statement with its text literals taken out as positional parameters: statements that
// differ only in their values share one shape, so the engine parses and plans that shape once.
struct StatementShape
{
    QByteArray source;       // the statement in UTF-8, which texts may point into
    QByteArray sql;          // UTF-8, a "?" where each literal stood
    QList<QByteArray> texts; // the literals' values (apostrophes undoubled), in order
};

// The shape of a single SELECT, INSERT, UPDATE, DELETE or REPLACE; false when the text is
// better run as it stands: another kind of statement, a GROUP BY (an expression repeated
// in the select list must still match its group), a blob or prefixed literal, an unclosed
// literal or a parameter of its own.
bool shapeOf(const QString &statement, StatementShape &shape);

} // namespace ado
