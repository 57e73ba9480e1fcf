#pragma once

// Private to the ADO stand-in: one engine behind a connection.

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/RecordsetData.h"

#include <QStringList>
#include <memory>

namespace ado {

struct TableInfo
{
    QString name;      // as the catalogue spells it
    bool isView = false;
    QStringList columns;
    QStringList primaryKey;
    bool hasRowid = false; // the embedded engine can re-read a new row by its rowid
};

class Backend
{
public:
    virtual ~Backend() = default;

    virtual Engine engine() const = 0;
    virtual QString defaultDatabase() const = 0;
    virtual bool setDefaultDatabase(const QString &name, Errors &errors) = 0;
    virtual bool setIsolationLevel(int level, Errors &errors) = 0;
    virtual void setCommandTimeout(int seconds) = 0;

    // Runs a statement or a batch; rows (when given) receives the last rowset returned.
    virtual bool execute(const QString &sql, int *affected, RecordsetData *rows, Errors &errors) = 0;
    // One statement with positional parameters ("?"): the recordset's writes, and reads whose
    // values must not enter the text (rows, when given, receives what the statement returns).
    virtual bool executeBound(const QString &sql, const QList<QVariant> &values, int *affected, Errors &errors,
                              RecordsetData *rows = nullptr) = 0;
    // After an INSERT into a table with a rowid: the new row's columns as stored.
    virtual bool readLastInserted(const QString &table, const QStringList &columns, const QList<ColumnInfo> &types,
                                  QList<QVariant> &values, Errors &errors) = 0;
    virtual bool tableInfo(const QString &table, TableInfo &info, Errors &errors) = 0;

    virtual bool begin(Errors &errors) = 0;
    virtual bool commit(Errors &errors) = 0;
    virtual bool rollback(Errors &errors) = 0;
    virtual bool inTransaction() const = 0;

    virtual bool schemaTables(const QVariantList &restrictions, RecordsetData &rows, Errors &errors) = 0;
    virtual bool schemaColumns(const QVariantList &restrictions, RecordsetData &rows, Errors &errors) = 0;

    virtual void close() = 0;
};

// Opens the engine that the target names; on failure returns null with the errors filled.
std::unique_ptr<Backend> openSqliteBackend(const ConnectionTarget &target, int timeoutSeconds, Errors &errors);
std::unique_ptr<Backend> openQtSqlBackend(const ConnectionTarget &target, int timeoutSeconds, Errors &errors);
// Closes the embedded engine's handles that closed connections keep aside, and keeps none of
// those open now (on the application's thread).
void closeParkedSqliteHandles();

// Defined sizes of the long types: characters of long text and long binary, and of long wide text.
inline constexpr int kLongTextSize = 2147483647;
inline constexpr int kLongWideTextSize = 1073741823;

// A name between brackets, as SQL Server quotes it.
QString bracketed(const QString &name);

// Shared by the engines: ADO type of a declared SQL type, and values brought to that type.
ColumnInfo columnFromDeclaredType(const QString &name, const QByteArray &declared);
QVariant coerceValue(const QVariant &value, const ColumnInfo &column);
// OLE DB type code of a declared type, as the columns schema rowset lists it.
int schemaDataType(int adoType);
// Values of the embedded engine's storage classes brought to a column's type.
QVariant valueFromInteger(qint64 value, const ColumnInfo &column);
QVariant valueFromReal(double value, const ColumnInfo &column);
QVariant valueFromText(const char *text, int size, const ColumnInfo &column);
// Text of an exact decimal with the given number of decimals, "." as point.
QString decimalText(const QVariant &value, int scale);
// A date or date and time written as the embedded engine stores it.
QString storedDateText(const QVariant &value);

// Engine-neutral helpers for the schema rowsets.
void defineSchemaTablesColumns(RecordsetData &rows);
void defineSchemaColumnsColumns(RecordsetData &rows);
bool restrictionMatches(const QVariantList &restrictions, int index, const QString &value);

inline constexpr const char *providerSource = "Microsoft OLE DB Provider for SQL Server";

// An error as the SQL Server provider reports it.
Error providerError(int number, int native, const char *state, const QString &description);
// The entry that follows the cause when a transaction was lost: the engine abandoned it after a
// failing statement, or (linkDropped) the link failed inside it.
Error transactionLost(bool linkDropped);
// The provider's error for a server that cannot be reached.
Error serverUnreachable();

} // namespace ado
