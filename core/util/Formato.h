#pragma once

#include <QString>
#include <QVariant>

// The suite's fixed date and time masks (the language's Format masks, "mm" after "dd/" is the
// month).
QString FormatoFechaHora(); // "dd/mm/yy hh:mm"
QString FormatoFecha();     // "dd/mm/yy"
QString FormatoHora();      // "hh:mm"

// A yes/no text as a Boolean. With a true default only "FALSE", "FALSO", "0", "NO" and "N"
// (any case) are false; with a false default only "TRUE", "VERDADERO", "-1", "1", "SI" and "S"
// are true. An empty text becomes "0", also in the caller's variable. A Null default is false.
bool TextoABooleano(QString &texto, const QVariant &porDefecto = true);
bool TextoABooleano(const QString &texto, const QVariant &porDefecto = true);

// "," or ".": the decimal separator of the workstation's number format.
QString SeparadorDecimal();
