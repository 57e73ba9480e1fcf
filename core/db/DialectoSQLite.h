#pragma once

#include <QString>

// The suite writes its SQL for SQL Server; this turns a statement into what the embedded engine
// understands: table hints and the dbo. owner go, TOP n becomes LIMIT n, DELETE without FROM
// gets it, getdate(), isnull, len, charindex, left, right, @@IDENTITY become their SQLite forms, N'' literals
// lose the N and + next to a text literal becomes ||; a statement under "IF [NOT] EXISTS(...)"
// carries the condition in its own WHERE. String literals are never touched.
QString DialectoSQLite(const QString &sentencia);
