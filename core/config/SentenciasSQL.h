#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ado {
class Recordset;
}

// INSERT and UPDATE statements composed from a list of column / SQL literal pairs.

struct CampoValor {
    QString Campo; // column name, written unchanged
    QString Valor; // the column's SQL literal, written unchanged
};

// The list every writer fills, from its first AgregaCampoSQL(..., Nuevo = true) to its
// ArmaSentenciaSQL / ArmaValoresSQL. Writers do not nest.
extern QList<CampoValor> CamposSQL;

// Adds one column to CamposSQL (Nuevo: the list is first reset to that single entry). The
// apostrophes of Valor are removed, also in the caller's variable; "NULL" in any case becomes
// Null; any other value becomes the literal of kind Tipo ("'" text, "@" number).
void AgregaCampoSQL(const QString &Campo, QString &Valor, const QString &Tipo, bool Nuevo);
void AgregaCampoSQL(const QString &Campo, const QString &Valor, const QString &Tipo, bool Nuevo);

// Adds the column with the literal that its type in the open recordset calls for. The brackets
// of Campo are removed (also in the caller's variable). False, adding nothing, when the
// recordset has no such column.
bool AgregarCampoTipado(ado::Recordset &Rs, QString &Campo, const QString &Valor, bool Nuevo);

// Appends to Sentencias one INSERT (or UPDATE ... SET a = x,b = y WHERE ...) statement followed
// by an empty element. Without Conservar the list is reset to one empty entry. A Where without
// the word WHERE gets " WHERE " in front (also in the caller's variable).
void ArmaSentenciaSQL(QList<CampoValor> &Campos, QStringList &Sentencias, const QString &Tabla, bool EsUpdate,
                      QString &Where, bool Conservar = false);
void ArmaSentenciaSQL(QList<CampoValor> &Campos, QStringList &Sentencias, const QString &Tabla,
                      bool EsUpdate = false, const QString &Where = QString(), bool Conservar = false);

// Appends "(columns) VALUES (literals)" to Texto; with Limpiar the list is emptied.
void ArmaValoresSQL(QString &Texto, QList<CampoValor> &Campos, bool Limpiar = true);
