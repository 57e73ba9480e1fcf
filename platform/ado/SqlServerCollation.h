#pragma once

struct sqlite3;

namespace ado {

// Name of the collation that the company schema declares on its text columns.
inline constexpr const char *kSqlServerCollation = "SQLSERVER";

// Registers on an open SQLite handle the text comparison SQL Server gives the suite's
// databases: without regard to case and ignoring trailing blanks. Every connection that
// reads the company or statistics database must register it before its first statement.
bool registerSqlServerCollation(sqlite3 *db);

// The comparison itself, on UTF-8 bytes; exposed for tests and for the engine's callback.
int compareSqlServerText(const char *a, int lenA, const char *b, int lenB);

} // namespace ado
