#pragma once

#include <QString>
#include <QStringList>

namespace maker {

// Settings files with the semantics of the Windows profile functions: sections and keys
// without regard to case (a section name such as "HOST|USER" is literal); only the first section
// of a name counts and the first key of a name in it; a section line needs its closing "]" and
// "[]" matches nothing; a key line needs an "=" (a leading ";" is part of the key); values are
// trimmed, end at a NUL and lose one pair of enclosing quotes. Windows-1252 text with CR LF lines,
// or UTF-8 / UTF-16 (little-endian) when the file begins with that byte-order mark, which is
// kept and followed on writing. The value read is cut to maxChars - 1 characters, as a buffer of
// maxChars would hold it.
QString getProfileString(const QString &file, const QString &section, const QString &key,
                         const QString &def = QString(), int maxChars = 1023);

// Creates the file, section or key as needed; an existing key is replaced in place and every
// other line is kept byte for byte. False, with the file untouched, when it cannot be written
// or when a name or the value holds a line break (or the section a "]", the key a "="), or a
// name is blank.
bool writeProfileString(const QString &file, const QString &section, const QString &key, const QString &value);

// The file's lines decoded as the functions above decode them (byte-order mark told and dropped);
// empty when the file cannot be read. For callers that scan a settings file line by line.
QStringList profileLines(const QString &file);

} // namespace maker
