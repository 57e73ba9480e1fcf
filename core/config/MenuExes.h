#pragma once

#include <QString>
#include <QStringList>

// The module command line handed to a sibling module, exactly as every module's start-up reads
// it: " ; @server=...; @dbname=...; @usuario=...; @Password=...; @ParametroAdicional=...;
// briv@ ; @UsuarioLogeado = ...; @Caja=...;". It carries the user's password: never log it.
QString LineaComandoModulo(const QString &parametro);

// The local web module's address in a program text, with the loopback host replaced by the
// main server's host; empty when the text names no web module.
QString DireccionModuloWeb(const QString &programa, const QString &servidor);

// What MenuExes starts for a program text: the executable and its single argument, the module
// command line without its leading blank.
struct ArranqueModulo {
    QString programa;
    QStringList argumentos;
};
ArranqueModulo ComandoModulo(const QString &programa, const QString &lineaComando);

// Starts a module of the suite (Programa: "SHELL:" + a full path or a name in the application
// folder, or a name alone) with the module command line, or opens the local web module in the
// browser. A Parametro with a blank is cut to the text after it (also in the caller's
// variable). IdProceso receives the process number (1 for a web page) and is written only on
// success; when nothing started the operator is told "Opcion no Implementada!".
void MenuExes(QString &Programa, QString &Parametro, qint32 &IdProceso);
