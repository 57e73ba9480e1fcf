#pragma once
// An account's mail with a ready-made HTML page: the page is the message and the attachment,
// the account's address the recipient and the user's address the sender; the sending window
// stays open for the operator to send.

#include <QString>

class FrmEnviar;

// Opens `ventana` without waiting, filled for the account `cuenta` and the page `Arch` (full
// path of an HTML file). An empty `Arch` loads the window (with the user's address) and shows
// nothing.
void EnviarMail_Especial(FrmEnviar &ventana, const QString &cuenta, const QString &Arch);

// "#RRGGBB" for a stored colour number (red in the low byte; digits above six are dropped);
// `ok` false for a text that is not a number.
QString ColorARGB(const QString &Color, bool *ok = nullptr);
