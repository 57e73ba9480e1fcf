/*
 * Runs ADO commands against an open connection and keeps a registry of the statements the embedded
 * engine runs in place of stored procedures. Registration and lookup go through a registry shared
 * by all commands, under one mutex. Execute passes plain parameterless text straight to the
 * connection. Otherwise it builds the statement and its bound values, then opens a recordset on
 * them.
 */
#include "platform/ado/Command.h"

#include "platform/ado/Backend.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QMutex>

namespace ado {

namespace {

QMutex registroMutex;

// A function-local static, so the registry is built on first use; every access holds
// registroMutex.
QHash<QString, QString> &registro()
{
    static QHash<QString, QString> procedimientos;
    return procedimientos;
}

QString procedimientoEmbebido(const QString &nombre)
{
    QMutexLocker lock(&registroMutex);
    // The key is trimmed and uppercased, so " proc " and "PROC" match; an unknown name yields an
    // empty string.
    return registro().value(nombre.trimmed().toUpper());
}

// For example, adChar with Size 5 sends "ab" as "ab   " and "abcdefg" as "abcde".
QVariant valorEnviado(const Parameter &p)
{
    if (p.Type != adChar || p.Value.isNull() || p.Size <= 0)
        return p.Value;
    return p.Value.toString().left(p.Size).leftJustified(p.Size, QLatin1Char(' '));
}

} // namespace

void registrarProcedimientoEmbebido(const QString &nombre, const QString &sentencia)
{
    QMutexLocker lock(&registroMutex);
    registro().insert(nombre.trimmed().toUpper(), sentencia);
}

Parameter Command::CreateParameter(const QString &name, int type, int direction, int size,
                                   const QVariant &value) const
{
    return Parameter{name, type, direction, size, value};
}

bool Command::Execute(Recordset *rows, int *recordsAffected)
{
    m_lastError = Error();
    if (recordsAffected)
        *recordsAffected = 0;
    if (!m_connection || m_connection->State() != adStateOpen) {
        m_lastError = providerError(adErrInvalidConnection, 0, "08003",
                                    QStringLiteral("La conexión del comando no está abierta."));
        return false;
    }
    if (m_type != adCmdStoredProc && m_parameters.isEmpty()) {
        if (m_connection->Execute(m_text, recordsAffected, rows))
            return true;
        m_lastError = m_connection->LastError();
        return false;
    }

    QString sentencia = m_text;
    QList<QVariant> valores;
    for (const Parameter &p : m_parameters)
        valores << valorEnviado(p);
    if (m_type == adCmdStoredProc) {
        if (m_connection->engine() == Engine::Sqlite) {
            sentencia = procedimientoEmbebido(m_text);
            if (sentencia.isEmpty()) {
                m_lastError = providerError(adErrErrorsInCommand, nativeUnknownProcedure, "42000",
                                            QStringLiteral("No se encontró el procedimiento almacenado '%1'.")
                                                .arg(m_text));
                // Clearing first leaves this error as the only entry in the connection's Errors().
                m_connection->Errors().Clear();
                m_connection->Errors().Append(m_lastError);
                return false;
            }
        } else {
            // A named parameter becomes "name = ?": parameters "@id" and an unnamed one give "EXEC
            // proc @id = ?, ?".
            QStringList marcas;
            for (const Parameter &p : m_parameters)
                marcas << (p.Name.isEmpty() ? QStringLiteral("?") : p.Name + QStringLiteral(" = ?"));
            sentencia = QStringLiteral("EXEC ") + m_text
                + (marcas.isEmpty() ? QString() : QLatin1Char(' ') + marcas.join(QStringLiteral(", ")));
        }
    }
    // Without a caller's recordset, the statement still runs into this local one.
    Recordset propio;
    Recordset &destino = rows ? *rows : propio;
    if (destino.Open(sentencia, valores, *m_connection))
        return true;
    m_lastError = destino.LastError();
    return false;
}

} // namespace ado
