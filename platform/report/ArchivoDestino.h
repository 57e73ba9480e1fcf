#pragma once
// Every file output is written to a temporary file beside its target and renamed over it only
// when complete, so a failure or a cancel leaves neither a half-written file nor a lost old one.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace report {

bool abrirDestino(QSaveFile &archivo, QString &error);
// Renames the finished temporary file over the target.
bool cerrarDestino(QSaveFile &archivo, QString &error);
// The whole content at once.
bool escribirArchivo(const QString &ruta, const QByteArray &contenido, QString &error);

QString mensajeCancelado(const QString &ruta);
// A saved report refused for its size; a window that offers other outputs says which after it.
QString mensajeDemasiadoGrande();
// "No se pudo crear el archivo «ruta»: motivo".
QString mensajeNoCreado(const QString &ruta, const QString &motivo);
// "No se pudo escribir el archivo «ruta»: motivo".
QString mensajeNoEscrito(const QString &ruta, const QString &motivo);

} // namespace report
