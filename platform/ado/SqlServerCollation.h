#pragma once

class QString;
struct sqlite3;

namespace ado {

// Name of the collation that the company schema declares on its text columns.
inline constexpr const char *kSqlServerCollation = "SQLSERVER";

// Version of that order, kept in a database file's user_version: a file of an older version has
// its text indexes rebuilt when it is opened.
inline constexpr int kVersionOrdenTextos = 2;

// Registers on an open SQLite handle the text order SQL Server gives the suite's databases
// (a Spanish collation, case-insensitive and accent-sensitive) that also ignores trailing
// blanks. Every connection that reads the company or statistics database must register it
// before its first statement. False when the handle is null or the order is not available.
bool registerSqlServerCollation(sqlite3 *db);

// Replaces the engine's LIKE on an open handle by one that compares characters as that order
// does (without regard to case, accents counted; trailing blanks of the text searched do not
// count), with the same wildcards, escape and pattern limit. The engine's LIKE folds only A to Z.
bool registerSqlServerLike(sqlite3 *db);

// The comparison itself (-1, 0 or 1), on UTF-8 bytes: the engine's callback uses it.
int compareSqlServerText(const char *a, int lenA, const char *b, int lenB);

// The same order on texts, for the lists the program sorts itself.
int compareSqlServerText(const QString &a, const QString &b);

} // namespace ado
