#pragma once

#include <QFileDevice>
#include <QString>

namespace vb {

// Why a file could not be made or written, in the operator's words: the system's reason in
// Spanish ("Not a directory" for a path that runs through a file), "el disco está lleno" only
// for a full disk or a spent quota. The reason is recognised in the C library's words and in
// Qt's, as the catalogue the program installed translates them. Only when the text names no
// reason (after a short write or a failed commit Qt has nothing left to say but "Unknown
// error") is the folder asked: then a disk with no byte left is full.
QString motivoErrorArchivo(const QFileDevice &archivo);

// The same for a folder that could not be made in `carpeta`, from the system's text of the
// failure (QTemporaryDir::errorString()).
QString motivoErrorCarpeta(const QString &texto, const QString &carpeta);

// The operator's words for the system's error `codigo` (errno).
QString motivoDelSistema(int codigo);

// "el disco está lleno" when a write that failed with the system's error `codigo` (errno) in
// `carpeta` failed for a full disk or a spent quota; otherwise an empty text. For writers that
// are not a QFileDevice.
QString motivoDiscoLleno(int codigo, const QString &carpeta);

// Writes all of `datos`, going on after a short write so that a disk that fills up ends in an
// error the device reports; false when not everything could be written.
bool escribirTodo(QFileDevice &archivo, const QByteArray &datos);

} // namespace vb
