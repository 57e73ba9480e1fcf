#pragma once

#include "core/db/DB_Dll.h"

#include <QString>
#include <QStringList>

#include <array>

// Replication of master-data rows to the points of sale and the group company database, and
// the rules it follows: which tables the group shares, the key columns of each table, the
// column list of a target table and the target connection.

// The module's target connection, pointed in turn at each point of sale and at the group
// company database; created on first use, never closed explicitly.
extern DB_Dll &gDllGrupos;

// Whether a change to Tabla goes to the group company database (settings GRP_Deshabilitado,
// GRP_Tablas, GRP_CHECKS and ParametroAdicional, read on every call).
bool TablaReplicable(const QString &Tabla);

// The table's key columns in order (eight, empty after the last); eight empty names for a table
// no rule knows. The owner marker "@ADMIN_" is ignored.
std::array<QString, 8> ClavesDeTabla(const QString &Tabla);

// The columns of Tabla in the catalogue of Conexion's database, in catalogue order, joined by
// ",", without the excluded names (between "[" and "]" with Corchetes). TiposDeDatos receives
// their ADO type codes joined by ",". An unknown table gives an empty text.
QString VerificaCampos(const QString &Tabla, DB_Dll &Conexion, const QString &Excluir1,
                       const QString &Excluir2, const QString &Excluir3, const QString &Excluir4,
                       bool Corchetes, QString &TiposDeDatos, const QString &Excluir5);

// Points gDllGrupos at a database; blank arguments take the GRP_Server, GRP_Base and GRP_User
// settings and hand them back. The login and password are the database's credentials settings
// (the database name unless configured). A failure shows the database object's dialog.
void ConectarGrupoEmpresas(QString &Servidor, QString &Base, QString &Usuario);

// A database's login and password as the credentials settings give them, and why the password
// could not be read (empty when it could).
struct CredencialesBase {
    QString login;
    QString clave;
    QString motivo;
};
CredencialesBase CredencialesDeBase(const QString &Base);

// ConectarGrupoEmpresas with the database's credentials already read (a point of sale's, read for
// its test).
void ConectarGrupoEmpresas(QString &Servidor, QString &Base, QString &Usuario, const CredencialesBase &Credenciales);

// The condition of the replicated row: CondicionAdicional (" WHERE " put in front when it has
// none) and "key = value" for every non-empty key value.
QString ArmarCondicion(const std::array<QString, 8> &Claves, const std::array<QString, 6> &Valores,
                       const QString &CondicionAdicional);

// A value read from the source row as the literal a target reads: NULL for a Null, numbers bare
// with ".", Booleans 1 or 0, dates through the target's date writer, everything else as text
// with its apostrophes doubled. adoTipo is the type of the source column.
QString LiteralReplica(const QVariant &Valor, int adoTipo, const DB_Dll &Destino);

// Operations of ActualizaGEmpresas.
inline constexpr qint32 kReplicaAlta = 1;
inline constexpr qint32 kReplicaCambio = 2;
inline constexpr qint32 kReplicaBaja = 3;

// Copies one changed row of Tabla (the owner marker is removed from the caller's variable) from
// the company database to every active point of sale that takes that kind of table and then to
// the group company database when the group shares it. ValorClave1..6 are the row's key values
// as SQL literals, in the order ClavesDeTabla gives the keys. A call that would leave a statement
// without a condition, with a malformed key value or on a table the database does not know is
// refused with a message before any target is touched.
void ActualizaGEmpresas(QString &Tabla, qint32 Operacion, const QString &ValorClave1,
                        const QString &ValorClave2 = QString(), const QString &ValorClave3 = QString(),
                        const QString &ValorClave4 = QString(), const QString &ValorClave5 = QString(),
                        const QString &ValorClave6 = QString(),
                        const QString &CondicionAdicional = QString());

// A fresh target connection (tests).
void reiniciarModGruposEmp();
