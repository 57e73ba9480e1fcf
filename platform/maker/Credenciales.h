#pragma once

#include <QString>

namespace maker {

// Stored user names and passwords are sealed with a key of this installation that lives
// outside the files that hold them: a 32-byte key file, created on first sealing with mode 0600
// in the per-user configuration folder (VALDRIX_KEYFILE names another file, for tests). A key
// file that the group or other users can access is refused.
// The sealed text is "v1:" + base64 of nonce and ciphertext: one line, no comma, no quote.
QString rutaClaveCredenciales();

// Empty text and *error set when the key cannot be read or created.
QString cifrarCredencial(const QString &texto, QString *error = nullptr);

// The plain text; an empty text and *error set when the key file is missing or refused, or
// `sellado` is not in the sealed form, was altered, or was sealed with another key. Never a
// partial or garbled text.
QString descifrarCredencial(const QString &sellado, QString *error = nullptr);

} // namespace maker
