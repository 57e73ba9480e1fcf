/*
 * Implements the ADO-style connection over a Backend chosen from the connection string, turning
 * every failure into Error values kept in m_errors and m_lastError rather than exceptions. Calls
 * that need the link start with startCall (or checkLink for recordsets), which empty Errors() and
 * refuse while the simulated link drop is on. After a failing call, noteLostTransaction records in
 * ConnectionData whether the caller's transaction was abandoned by the engine or lost with the
 * link. While that holds, other work is refused until a COMMIT or ROLLBACK, given as a method or
 * as a statement, ends it. A process-wide counter makes the next opens fail as with an unreachable
 * server.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/Backend.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetData.h"

#include <QAtomicInt>
#include <QRegularExpression>

namespace ado {

namespace {

constexpr int kTransactionExists = static_cast<int>(0x8004D013); // XACT_E_XTIONEXISTS
constexpr int kNoTransaction = static_cast<int>(0x8004D00E);     // XACT_E_NOTRANSACTION

// Shared by every connection in the process. Open takes one unit per failing open, so after a
// value of 2 the first two opens fail and the third goes on.
QAtomicInt failingOpens;

// Errors raised by this layer itself: no native number or SQL state, only the ADO number and its
// message.
Error adoError(int number)
{
    Error e;
    e.Number = number;
    e.Description = adoMessage(number);
    e.Source = QStringLiteral("ADODB.Connection");
    return e;
}

// What every call gets while linkLost is set; its nativeLinkFailure is the entry
// noteLostTransaction looks for.
Error lostLink()
{
    return providerError(adErrEFail, nativeLinkFailure, "08S01",
                         QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]Error general de red. Consulte la "
                                        "documentación de red."));
}

// commit picks the wording for a COMMIT that ends a lost transaction; false is the refusal of any
// other statement inside it.
Error doomedTransaction(bool commit)
{
    return providerError(adErrErrorsInCommand, nativeTransactionDoomed, "25000",
                         commit ? QStringLiteral("No se confirmó nada: la transacción en curso se había perdido y se "
                                                 "deshizo entera.")
                                : QStringLiteral("La transacción en curso se perdió y se deshizo: no se ejecuta nada más "
                                                 "de ella hasta que se cierre con ROLLBACK."));
}

// "COMMIT" or "ROLLBACK" when the statement is only that transaction command, else empty.
QString transactionCommand(const QString &sql)
{
    // Matches "commit", "ROLLBACK TRAN;" or "Rollback Transaction" with blanks around them;
    // "COMMIT; SELECT 1" does not match and runs as an ordinary batch. Group 1 is upper-cased, so
    // "commit tran" gives "COMMIT".
    static const QRegularExpression command(QStringLiteral("^\\s*(COMMIT|ROLLBACK)(\\s+TRAN(SACTION)?)?\\s*;?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = command.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

} // namespace

// Listed after the cause; the flag picks the wording for a dropped link rather than an engine
// rollback.
Error transactionLost(bool linkDropped)
{
    return providerError(adErrErrorsInCommand, nativeTransactionLost, "25000",
                         linkDropped ? QStringLiteral("Se perdió la conexión dentro de una transacción: la transacción "
                                                      "se perdió y no se guardó nada de ella.")
                                     : QStringLiteral("La base de datos deshizo la transacción por el error anterior: "
                                                      "no se guardó nada de ella."));
}

Error providerError(int number, int native, const char *state, const QString &description)
{
    Error e;
    e.Number = number;
    e.NativeError = native;
    e.SQLState = QString::fromLatin1(state);
    e.Description = description;
    e.Source = QString::fromLatin1(providerSource);
    return e;
}

Error serverUnreachable()
{
    return providerError(adErrEFail, nativeServerNotFound, "08001",
                         QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]No existe el servidor SQL Server o se "
                                        "ha denegado el acceso al mismo."));
}

// backend is non-null exactly while open, and State() derives from that alone. linkLost is set
// only on an open connection and cleared by Open and Close. Close clears an Abandoned transaction
// but not a LinkDropped one, so the latter survives reopening.
class ConnectionData
{
public:
    std::unique_ptr<Backend> backend;
    QString provider;
    QString connectionString;
    int connectionTimeout = 15;
    int commandTimeout = 30;
    int cursorLocation = adUseServer;
    int isolationLevel = adXactReadCommitted;
    bool linkLost = false;
    enum class Lost { None, Abandoned, LinkDropped } lostTransaction = Lost::None;
};

Connection::Connection() : m_data(std::make_unique<ConnectionData>()) {}

Connection::~Connection()
{
    if (m_data->backend)
        m_data->backend->close();
}

QString Connection::Provider() const { return m_data->provider; }
void Connection::setProvider(const QString &provider) { m_data->provider = provider; }
QString Connection::ConnectionString() const { return m_data->connectionString; }
void Connection::setConnectionString(const QString &text) { m_data->connectionString = text; }
int Connection::ConnectionTimeout() const { return m_data->connectionTimeout; }
void Connection::setConnectionTimeout(int seconds) { m_data->connectionTimeout = seconds; }
int Connection::CommandTimeout() const { return m_data->commandTimeout; }
int Connection::CursorLocation() const { return m_data->cursorLocation; }
void Connection::setCursorLocation(int location) { m_data->cursorLocation = location; }
int Connection::IsolationLevel() const { return m_data->isolationLevel; }
// A dropped link leaves the backend in place, so the connection still reports adStateOpen until
// Close.
int Connection::State() const { return m_data->backend ? adStateOpen : adStateClosed; }
Engine Connection::engine() const { return m_data->backend ? m_data->backend->engine() : Engine::None; }

// Stored even while closed; Open hands the stored value to each new backend.
void Connection::setCommandTimeout(int seconds)
{
    m_data->commandTimeout = seconds;
    if (m_data->backend)
        m_data->backend->setCommandTimeout(seconds);
}

// While closed the level is only stored and applied by Open. While open it stays stored even when
// startCall refuses the call.
bool Connection::setIsolationLevel(int level)
{
    m_lastError = Error();
    m_data->isolationLevel = level;
    if (!m_data->backend)
        return true;
    if (!startCall(adErrObjectClosed))
        return false;
    // engineFailed always returns false, so this yields the backend's result and sets LastError
    // only on failure.
    return m_data->backend->setIsolationLevel(level, m_errors) || engineFailed();
}

QString Connection::DefaultDatabase() const
{
    return m_data->backend ? m_data->backend->defaultDatabase() : QString();
}

bool Connection::setDefaultDatabase(const QString &name)
{
    if (!startCall(adErrObjectClosed))
        return false;
    return m_data->backend->setDefaultDatabase(name, m_errors) || engineFailed();
}

// Always false, so callers can return it directly.
bool Connection::failWith(const Error &error)
{
    m_errors.Append(error);
    m_lastError = error;
    return false;
}

// When closed, Errors() is left as the previous call filled it; only LastError changes. A lost
// link adds lostLink and may mark the open transaction lost.
bool Connection::startCall(int numberWhenClosed)
{
    m_lastError = Error();
    if (!m_data->backend) {
        m_lastError = adoError(numberWhenClosed);
        return false;
    }
    m_errors.Clear();
    if (!m_data->linkLost)
        return true;
    failWith(lostLink());
    noteLostTransaction(m_data->backend->inTransaction());
    return false;
}

bool Connection::TransactionLost() const { return m_data->lostTransaction != ConnectionData::Lost::None; }

// The first recorded loss wins. The engine's own nativeTransactionLost entry counts even when no
// transaction was open before the call, because the batch may have opened it. A link failure
// counts only when one was open before the call, and then the loss entry is appended after it.
void Connection::noteLostTransaction(bool wasInTransaction)
{
    if (TransactionLost())
        return;
    for (const Error &e : m_errors) {
        // listed by the engine that abandoned it, also for a transaction that the batch opened
        if (e.NativeError == nativeTransactionLost) {
            m_data->lostTransaction = ConnectionData::Lost::Abandoned;
            return;
        }
    }
    // A separate pass, so an engine entry anywhere in the list takes precedence over a link
    // failure listed before it.
    for (const Error &e : m_errors) {
        if (wasInTransaction && e.NativeError == nativeLinkFailure) {
            m_data->lostTransaction = ConnectionData::Lost::LinkDropped;
            m_errors.Append(transactionLost(true));
            return;
        }
    }
}

// Ending a lost transaction while the link is still down fails, but the caller has given it
// up all the same: what comes after it is no longer part of it.
void Connection::giveUpLostTransaction()
{
    // With a working link, endTransaction clears the state itself.
    if (m_data->backend && m_data->linkLost)
        m_data->lostTransaction = ConnectionData::Lost::None;
}

// Unlike the other helpers, true means the call was refused.
bool Connection::refuseInLostTransaction()
{
    if (!TransactionLost())
        return false;
    failWith(doomedTransaction(false));
    return true;
}

bool Connection::engineFailed()
{
    // The first entry is the backend's cause; a general adErrEFail covers a failure that listed
    // nothing.
    m_lastError = m_errors.isEmpty() ? adoError(adErrEFail) : m_errors.Item(0);
    return false;
}

bool Connection::Open(const QString &connectionString, const QString &user, const QString &password)
{
    m_lastError = Error();
    if (m_data->backend) {
        m_lastError = adoError(adErrObjectOpen);
        return false;
    }
    m_errors.Clear();
    // An empty argument keeps the stored string, so Open() reuses ConnectionString().
    if (!connectionString.isEmpty())
        m_data->connectionString = connectionString;
    const ConnectionTarget target = resolveConnectionString(m_data->connectionString, m_data->provider, user, password);
    if (!target.error.isEmpty()) {
        Error e = adoError(adErrProviderNotFound);
        e.Description = target.error;
        return failWith(e);
    }
    // The compare-and-set retries if another thread changed the counter between load and swap, and
    // stops once it reaches zero.
    for (int left = failingOpens.loadRelaxed(); left > 0; left = failingOpens.loadRelaxed())
        if (failingOpens.testAndSetRelaxed(left, left - 1))
            return failWith(serverUnreachable());

    // A negative connectTimeout from the string defers to the property; a value of 5 is used
    // instead of the default 15.
    const int timeout = target.connectTimeout >= 0 ? target.connectTimeout : m_data->connectionTimeout;
    m_data->backend = target.engine == Engine::Sqlite ? openSqliteBackend(target, timeout, m_errors)
                                                      : openQtSqlBackend(target, timeout, m_errors);
    if (!m_data->backend)
        return engineFailed();
    m_data->linkLost = false;
    m_data->backend->setCommandTimeout(m_data->commandTimeout);
    // A failure here stays in Errors() but Open still succeeds.
    if (m_data->isolationLevel != adXactReadCommitted)
        m_data->backend->setIsolationLevel(m_data->isolationLevel, m_errors);
    return true;
}

bool Connection::Close()
{
    m_lastError = Error();
    if (!m_data->backend) {
        m_lastError = adoError(adErrObjectClosed);
        return false;
    }
    m_data->backend->close();
    m_data->backend.reset();
    // Reconnecting after a lost link does not make the caller's lost transaction go away.
    if (m_data->lostTransaction == ConnectionData::Lost::Abandoned)
        m_data->lostTransaction = ConnectionData::Lost::None;
    // A reopened connection starts with a working link.
    m_data->linkLost = false;
    return true;
}

// The out-parameters are reset before any check, so even a refused call leaves zero rows counted
// and the recordset closed.
bool Connection::Execute(const QString &sql, int *recordsAffected, Recordset *result, int)
{
    if (recordsAffected)
        *recordsAffected = 0;
    if (result && result->State() == adStateOpen)
        result->Close();
    if (!startCall(adErrObjectClosed)) {
        // A COMMIT or ROLLBACK sent while the link is down still ends the caller's lost
        // transaction.
        if (!transactionCommand(sql).isEmpty())
            giveUpLostTransaction();
        return false;
    }
    if (TransactionLost()) {
        const QString command = transactionCommand(sql);
        if (command.isEmpty())
            return failWith(doomedTransaction(false));
        // endTransaction runs startCall again, which empties Errors() a second time.
        return endTransaction(command == QLatin1String("COMMIT"));
    }
    RecordsetData *rows = result ? result->m_data.get() : nullptr;
    // Taken before the batch runs, since a failing batch may itself end the transaction.
    const bool wasInTransaction = m_data->backend->inTransaction();
    const bool ok = m_data->backend->execute(sql, recordsAffected, rows, m_errors);
    // Done even when the batch failed: an earlier statement may have returned rows before a later
    // one failed.
    if (rows && rows->open)
        rows->finishOpen(this, sql);
    if (!ok)
        noteLostTransaction(wasInTransaction);
    return ok || engineFailed();
}

// Nesting is refused: a second BeginTrans fails with kTransactionExists instead of returning 2.
int Connection::BeginTrans()
{
    if (!startCall(adErrObjectClosed))
        return 0;
    if (refuseInLostTransaction())
        return 0;
    if (m_data->backend->inTransaction()) {
        Error e = adoError(kTransactionExists);
        e.Description = QStringLiteral("No se pueden iniciar más transacciones en esta sesión.");
        e.Source = QString::fromLatin1(providerSource);
        failWith(e);
        return 0;
    }
    if (m_data->backend->begin(m_errors))
        return 1;
    engineFailed();
    return 0;
}

bool Connection::endTransaction(bool commit)
{
    if (!startCall(adErrObjectClosed)) {
        giveUpLostTransaction();
        return false;
    }
    // The state is cleared before the rollback. The rollback's own result is not checked, so
    // RollbackTrans succeeds and CommitTrans fails with nativeTransactionDoomed.
    if (TransactionLost()) {
        m_data->lostTransaction = ConnectionData::Lost::None;
        if (m_data->backend->inTransaction())
            m_data->backend->rollback(m_errors);
        return !commit || failWith(doomedTransaction(true));
    }
    if (!m_data->backend->inTransaction()) {
        Error e = adoError(kNoTransaction);
        e.Description = QStringLiteral("No hay ninguna transacción activa.");
        e.Source = QString::fromLatin1(providerSource);
        return failWith(e);
    }
    return (commit ? m_data->backend->commit(m_errors) : m_data->backend->rollback(m_errors)) || engineFailed();
}

bool Connection::CommitTrans() { return endTransaction(true); }
bool Connection::RollbackTrans() { return endTransaction(false); }

// A closed connection fails here with adErrInvalidConnection, unlike Execute's adErrObjectClosed.
// Only tables and columns are served.
bool Connection::OpenSchema(int schema, const QVariantList &restrictions, Recordset &result)
{
    if (result.State() == adStateOpen)
        result.Close();
    if (!startCall(adErrInvalidConnection))
        return false;
    RecordsetData &rows = *result.m_data;
    bool ok = false;
    if (schema == adSchemaTables)
        ok = m_data->backend->schemaTables(restrictions, rows, m_errors);
    else if (schema == adSchemaColumns)
        ok = m_data->backend->schemaColumns(restrictions, rows, m_errors);
    else
        return failWith(adoError(adErrFeatureNotAvailable));
    if (!ok) {
        // Rows a failing backend already added are dropped, so the recordset never shows a partial
        // schema.
        rows.clearRows();
        return engineFailed();
    }
    rows.finishOpen(this, QString());
    return true;
}

void Connection::simularCaida()
{
    if (m_data->backend)
        m_data->linkLost = true;
}

void Connection::simularServidorCaido(int aperturas)
{
    // Negative counts are clamped to 0, which clears the switch.
    failingOpens.storeRelaxed(qMax(0, aperturas));
}

void Connection::cerrarApartadas()
{
    closeParkedSqliteHandles();
}

Backend *Connection::backend() const { return m_data->backend.get(); }

// Like startCall, but the refusal is also copied into raised. A closed connection leaves Errors()
// and LastError untouched. Reads are allowed inside a lost transaction; only writes is refused.
bool Connection::checkLink(Error &raised, bool writes)
{
    if (!m_data->backend) {
        raised = adoError(adErrInvalidConnection);
        return false;
    }
    m_errors.Clear();
    if (m_data->linkLost) {
        failWith(lostLink());
        noteLostTransaction(m_data->backend->inTransaction());
        raised = m_lastError;
        return false;
    }
    if (writes && refuseInLostTransaction()) {
        raised = m_lastError;
        return false;
    }
    return true;
}

} // namespace ado
