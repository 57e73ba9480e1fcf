#pragma once

#include "platform/ado/Errors.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace ado {

class Recordset;
class ConnectionData;
class Backend;

enum CursorLocationEnum {
    adUseServer = 2,
    adUseClient = 3,
};

enum ObjectStateEnum {
    adStateClosed = 0,
    adStateOpen = 1,
};

enum IsolationLevelEnum {
    adXactUnspecified = -1,
    adXactChaos = 16,
    adXactReadUncommitted = 256,
    adXactBrowse = 256,
    adXactReadCommitted = 4096,
    adXactCursorStability = 4096,
    adXactRepeatableRead = 65536,
    adXactSerializable = 1048576,
    adXactIsolated = 1048576,
};

enum SchemaEnum {
    adSchemaColumns = 4,
    adSchemaTables = 20,
};

// The engine behind an open connection, for the callers' dialect pass.
enum class Engine {
    None,      // closed
    SqlServer, // SQLOLEDB through ODBC (FreeTDS)
    Sqlite,    // a server "sqlite:<folder>"
    Oracle,    // OraOLEDB through an installed driver or ODBC data source
    Access,    // the Jet providers through an ODBC driver
};

// An ADO connection. Connection strings are those the suite builds ("Provider=SQLOLEDB;
// Server=...;Database =...;UId=...;Pwd=...;Connect Timeout=5;", the Oracle and Jet forms);
// keys are read without regard to case and blanks around them. A server (Data Source /
// Server) "sqlite:<folder>" selects the embedded engine: each database is the file
// "<database>.sqlite" in that folder, and it must exist.
//
// Errors are values, never exceptions: a failing call returns false, fills Errors() with the
// engine's entries (SQL Server native numbers and SQL states on every engine) and leaves
// the error it would have raised in LastError(). A lost link reports Number adErrEFail,
// NativeError nativeLinkFailure (11) and SQL state "08S01"; the State stays adStateOpen
// until Close, as with ADO, and reopening clears it.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString Provider() const;
    void setProvider(const QString &provider); // used when the string names none
    QString ConnectionString() const;
    void setConnectionString(const QString &text);
    int ConnectionTimeout() const; // seconds; default 15
    void setConnectionTimeout(int seconds);
    int CommandTimeout() const; // seconds; default 30; 0 waits without limit
    void setCommandTimeout(int seconds);
    int CursorLocation() const; // default adUseServer; recordsets are client-side anyway
    void setCursorLocation(int location);
    int IsolationLevel() const; // default adXactReadCommitted
    bool setIsolationLevel(int level);
    // The catalogue in use. On the embedded engine setting it switches to the file
    // "<name>.sqlite" beside the current one (fails, keeping the current one, when missing).
    QString DefaultDatabase() const;
    bool setDefaultDatabase(const QString &name);
    int State() const; // adStateClosed / adStateOpen
    Engine engine() const;

    // Opens with the given string (or ConnectionString() when empty). User and password,
    // when given, take the place of the string's own. Fails with adErrObjectOpen when open.
    bool Open(const QString &connectionString = QString(), const QString &user = QString(),
              const QString &password = QString());
    // Closes; a pending transaction is rolled back. Closing a closed connection fails with
    // adErrObjectClosed, as in ADO.
    bool Close();

    // Runs a statement or a batch (several statements separated by ";" or line breaks), one
    // statement after another, keeping the error of every failing one in Errors() (a batch
    // goes on after a failing statement, as SQL Server does). recordsAffected receives the
    // rows changed by the batch's INSERT/UPDATE/DELETE statements. When result is given and a
    // statement returns rows, the recordset is opened on the rows of the last one that did.
    // False when any statement failed.
    bool Execute(const QString &sql, int *recordsAffected = nullptr, Recordset *result = nullptr,
                 int options = -1);

    // Transactions; BeginTrans returns the nesting level (1), or 0 on failure.
    int BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();

    // Whether the caller's transaction was lost: the engine abandoned it when a statement
    // failed (disk full, out of memory, I/O error, interrupt) or the link dropped inside it.
    // The failing call lists nativeTransactionLost after the cause. Until the caller ends the
    // transaction every write is refused with nativeTransactionDoomed, so that nothing of it
    // runs in autocommit; RollbackTrans (or a ROLLBACK statement) ends it, CommitTrans (or a
    // COMMIT statement) fails with nativeTransactionDoomed and ends it. Reopening after a lost
    // link keeps the state; closing a healthy connection clears it.
    bool TransactionLost() const;

    ado::Errors &Errors() { return m_errors; }
    const ado::Errors &Errors() const { return m_errors; }
    const Error &LastError() const { return m_lastError; }
    // What a failed call is told by: the engine's first entry, or LastError when it gave none.
    const Error &FirstError() const { return m_errors.isEmpty() ? m_lastError : m_errors.Item(0); }

    // Schema rowsets, columns as ADO gives them:
    //  adSchemaTables (restrictions: catalog, schema, table, type): TABLE_CATALOG,
    //    TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("TABLE", "VIEW", "SYSTEM TABLE"), DESCRIPTION.
    //  adSchemaColumns (restrictions: catalog, schema, table, column): TABLE_CATALOG,
    //    TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_HASDEFAULT,
    //    COLUMN_DEFAULT, IS_NULLABLE, DATA_TYPE (OLE DB type code: char and varchar 129,
    //    nchar and nvarchar 130, int 3, money 6, datetime 135, bit 11, ...),
    //    CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE.
    // A null or empty restriction leaves that column open; names compare without regard to case.
    bool OpenSchema(int schema, const QVariantList &restrictions, Recordset &result);

    // Test switches. simularCaida: this connection's link drops now; every statement fails
    // as a lost link does until the connection is closed and reopened.
    // simularServidorCaido: the next `aperturas` opens of any connection in the process fail
    // as with an unreachable server (Number adErrEFail, NativeError nativeServerNotFound);
    // 0 clears it.
    void simularCaida();
    static void simularServidorCaido(int aperturas);
    // The handles that closed connections keep aside for a while are closed, and those open now
    // will not be kept: every connection opened after this starts afresh, as a test that
    // watches each opening needs.
    static void cerrarApartadas();

private:
    friend class Recordset;
    friend class RecordsetData;
    bool failWith(const Error &error);
    // The start of every call that needs the link: LastError cleared (or numberWhenClosed when
    // closed), Errors() emptied, a lost link refused.
    bool startCall(int numberWhenClosed);
    // A failing engine call: its first error becomes LastError (a general one when it gave none).
    bool engineFailed();
    bool endTransaction(bool commit);
    // The transaction-lost bookkeeping around a failing call.
    void noteLostTransaction(bool wasInTransaction);
    bool refuseInLostTransaction();
    void giveUpLostTransaction();
    // For the recordsets: the open engine, and whether a statement may run now (the
    // connection's Errors() are emptied; a refusal is left in `raised`).
    Backend *backend() const;
    bool checkLink(Error &raised, bool writes = false);
    std::unique_ptr<ConnectionData> m_data;
    ado::Errors m_errors;
    Error m_lastError;
};

} // namespace ado
