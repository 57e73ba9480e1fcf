#pragma once
// The sending window's lookups of whom to send to: addresses from the e-mail directory (one or
// several), a contact's phone for the messaging channel, and the test message of the
// installation's mail check.

#include <QString>

// The recipient box's text shown for several chosen addresses.
inline const QString kSeleccionMultiple = QStringLiteral("Seleccion Multiple");

// The multi-select lookup on the e-mail directory. The chosen addresses go to
// ListaDestinatarios (from index 1); the answer is the one address, kSeleccionMultiple for
// several, or "" when nothing was chosen (the list then keeps what it held).
QString ConsultarDestinatarios();

// The lookup on the account's contacts: the chosen contact's mobile, or its phone when the
// mobile is blank; "" when cancelled.
QString ConsultarTelefono(const QString &cuenta);

// The addresses a mail goes to: for kSeleccionMultiple the ones chosen in the lookup (joined
// by ";"), else the recipient box's text.
QString DestinatariosElegidos(const QString &para);

// With the command-line parameter "Email_Prueba" (any case): the test subject and body, and
// true; otherwise false and both untouched.
bool MensajeDePrueba(QString &asunto, QString &mensaje);
