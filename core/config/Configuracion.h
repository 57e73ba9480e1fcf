#pragma once

#include <QString>
#include <QVariant>

// The suite's settings, one row per key in TA_CONFIGURACION: Cfg, CfgAux and GrabaDfg on the
// main connection, CfgKQ and GrabaCfgKQ on the statistics database. Each call runs one query.
// The group "DATOS" (any case) means no group filter. A key without a row reads as a single
// blank " "; "THEME" reads "1" when blank.

// The value of the key; *ValorAux receives the row's auxiliary value ("" when there is no row);
// a null ValorAux is not written.
// An empty text when the main connection is not open (*ValorAux untouched) or on an error.
// The auxiliary value goes out through a pointer so that a group held in a variable,
// Cfg(clave, grupo), cannot bind to it.
QString Cfg(const QString &Clave, QString *ValorAux, const QString &Grupo = QStringLiteral("DATOS"));
QString Cfg(const QString &Clave, const QString &Grupo = QStringLiteral("DATOS"));

// The auxiliary value of the key's row (and of that value, when Valor is not empty).
QString CfgAux(const QString &Clave, const QString &Valor = QString());

// Inserts or updates the row of the key: stored trimmed and upper-cased; Valor (and ValorAux
// when not empty) trimmed when Recortar. An empty ValorAux keeps the stored one. With Borrar
// the row is deleted (nothing happens when there is none). Errors are ignored.
void GrabaDfg(const QString &Clave, const QVariant &Valor, const QString &ValorAux = QString(),
              bool PoliticaNegocio = false, const QString &Grupo = QStringLiteral("DATOS"),
              bool Recortar = false, bool Borrar = false);

QString CfgKQ(const QString &Clave, QString &ValorAux);
QString CfgKQ(const QString &Clave);
void GrabaCfgKQ(const QString &Clave, const QVariant &Valor, const QString &ValorAux = QString(),
                bool PoliticaNegocio = false, const QString &Grupo = QStringLiteral("DATOS"),
                bool Recortar = false);
