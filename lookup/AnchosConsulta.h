#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Column widths of the list lookups, per table, in "CONSULTASLEN.KQX" of the application
// folder: one line per table, "TABLA","w1|w2|...|" with CR LF, widths in twips.

QString rutaAnchosConsulta();

// Widths texts of every line of the table, in file order (a later line applies over an
// earlier one). Empty when the file is missing or unreadable.
QStringList LeerAnchosConsulta(const QString &tabla);

// Replaces the table's line by one holding anchos, unchanged; the table's line goes last.
// The file is written through the work file and put in place by a rename, so a failure
// leaves the previous file whole.
bool GrabaAnchosConsulta(const QString &tabla, const QString &anchos);

// "1529.188|1575,5|" -> widths; '.' and ',' both read as the decimal mark. Stops at the
// first piece that is missing.
QList<double> anchosDeTexto(const QString &anchos);

// One width as the widths text writes it: single precision, regional decimal mark, "|".
QString textoDeAncho(double twips);
