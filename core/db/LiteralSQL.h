#pragma once

#include "platform/ado/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The suite's one literal writer, for every connection: the database object's SQLValue and
// FechaSQL, and the components that keep a connection of their own, write values with it.

// The engine's unambiguous date literal, quotes included: SQL Server 'yyyymmdd', SQLite
// 'yyyy-mm-dd', Oracle TO_DATE(...), Access #mm/dd/yyyy#; with a time part when there is one.
QString LiteralFecha(const QDate &fecha, ado::Engine motor);
QString LiteralFecha(const QDateTime &momento, ado::Engine motor);

// A value as an SQL literal: Tipo "@" number (always "." as decimal mark; Null gives 0), "'" text
// or date between apostrophes (apostrophes doubled; dates through LiteralFecha), anything else
// the value's own text (numbers with "."; dates through LiteralFecha). Null gives NULL.
QString LiteralSQL(const QVariant &valor, const QString &tipo, ado::Engine motor);

// A text between apostrophes (apostrophes doubled), whatever the engine; a null text is ''.
QString LiteralTexto(const QString &texto);

// A value of a row written back as it is typed: Null as NULL, numbers and booleans as numbers,
// dates through LiteralFecha and anything else as text between apostrophes.
QString LiteralTipado(const QVariant &valor, ado::Engine motor);
