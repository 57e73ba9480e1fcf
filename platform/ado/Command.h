#pragma once

#include "platform/ado/Errors.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace ado {

class Connection;
class Recordset;

enum CommandTypeEnum {
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8,
};

enum ParameterDirectionEnum {
    adParamInput = 1,
};

// One parameter of a command. A fixed-length character value (adChar) is sent cut or filled
// with blanks to its size, as the provider sends it.
struct Parameter
{
    QString Name;
    int Type = 0;
    int Direction = adParamInput;
    int Size = 0;
    QVariant Value;
};

// An ADO command: a statement or a stored procedure with its input parameters, run on a
// connection. Values of the parameters are bound, never written into the text.
//
// A stored procedure runs as such on SQL Server ("EXEC name @p = ?, ..."). The embedded engine
// has no procedures: it runs the one statement registered for the name, whose "?" markers take
// the parameters in order; an unregistered name fails as SQL Server reports an unknown
// procedure (native 2812).
class Command
{
public:
    Connection *ActiveConnection() const { return m_connection; }
    void setActiveConnection(Connection *connection) { m_connection = connection; }
    QString CommandText() const { return m_text; }
    void setCommandText(const QString &text) { m_text = text; }
    int CommandType() const { return m_type; }
    void setCommandType(int type) { m_type = type; }

    Parameter CreateParameter(const QString &name, int type, int direction, int size,
                              const QVariant &value = QVariant()) const;
    QList<Parameter> &Parameters() { return m_parameters; }

    // Runs the command; rows (when given) receives what it returns. False on failure, with the
    // error in LastError() and the engine's entries in the connection's Errors().
    bool Execute(Recordset *rows = nullptr, int *recordsAffected = nullptr);
    const Error &LastError() const { return m_lastError; }

private:
    Connection *m_connection = nullptr;
    QString m_text;
    int m_type = adCmdText;
    QList<Parameter> m_parameters;
    Error m_lastError;
};

// The statement the embedded engine runs for a stored procedure of that name (case ignored).
void registrarProcedimientoEmbebido(const QString &nombre, const QString &sentencia);

inline constexpr int nativeUnknownProcedure = 2812; // could not find stored procedure

} // namespace ado
