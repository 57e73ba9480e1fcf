#pragma once

// Private to the ADO stand-in.

#include <QStringList>

namespace ado {

// Splits a batch into statements: at ";" and at line breaks (CR, LF or CR LF) followed by a word
// that starts a statement where the text before is a whole statement by itself (the engine's
// grammar does not read on), never inside literals, quoted names, comments, parentheses or a
// trigger body.
// The statements keep their text, but for a CR that ends a "--" comment, which becomes LF as the
// engine ends comments; blank ones are dropped.
QStringList splitBatch(const QString &text);

// Whether the text holds at most one statement (blank ones and comments not counted): what a
// read path may run.
bool isSingleStatement(const QString &text);

} // namespace ado
