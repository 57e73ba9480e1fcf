/*
 * Runs ADO-style calls on a Qt SQL connection. openQtSqlBackend registers a uniquely named
 * QSqlDatabase for a resolved ConnectionTarget, opens it and hands it to a QtSqlBackend. That
 * backend owns the name until close() removes it, and its destructor calls close. Result sets are
 * read through columnFromField, which maps driver column types to ADO type codes, and load, which
 * fills a RecordsetData; driver failures become ado Error entries through errorFrom. Whether a
 * transaction is open is tracked in m_inTransaction: begin sets it, and commit, rollback or
 * checkAbandoned (when SQL Server has ended the transaction itself) clear it.
 */
#include "platform/ado/Backend.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>

namespace ado {

namespace {

// ODBC SQL type codes, as QSqlField::typeID() reports them for QODBC.
enum OdbcType {
    sqlChar = 1, sqlNumeric = 2, sqlDecimal = 3, sqlInteger = 4, sqlSmallInt = 5, sqlFloat = 6, sqlReal = 7,
    sqlDouble = 8, sqlDate = 91, sqlTimestamp = 93, sqlVarChar = 12, sqlLongVarChar = -1, sqlWChar = -8,
    sqlWVarChar = -9, sqlWLongVarChar = -10, sqlBit = -7, sqlTinyInt = -6, sqlBigInt = -5, sqlGuid = -11,
    sqlBinary = -2, sqlVarBinary = -3, sqlLongVarBinary = -4,
};

// Maps a Qt field to the ADO type, size, precision and scale a recordset reports. ODBC type codes
// are tried first; any other typeID falls back to the Qt value type, and failing that to
// adVarChar.
ColumnInfo columnFromField(const QSqlField &field)
{
    ColumnInfo c;
    c.name = field.name();
    const int length = int(field.length());
    const int precision = int(field.precision());
    // Every mapping writes all four members; an omitted precision or scale becomes 0.
    auto set = [&](int type, int size, int prec = 0, int scale = 0) {
        c.type = type;
        c.definedSize = size;
        c.precision = prec;
        c.scale = scale;
    };
    switch (field.typeID()) {
    case sqlChar: set(adChar, length); break;
    case sqlVarChar: set(adVarChar, length); break;
    // Long types report kLongTextSize or kLongWideTextSize as their defined size, not the field's
    // length.
    case sqlLongVarChar: set(adLongVarChar, kLongTextSize); break;
    case sqlWChar: set(adWChar, length); break;
    case sqlWVarChar: set(adVarWChar, length); break;
    case sqlWLongVarChar: set(adLongVarWChar, kLongWideTextSize); break;
    case sqlInteger: set(adInteger, 4, 10); break;
    case sqlSmallInt: set(adSmallInt, 2, 5); break;
    case sqlTinyInt: set(adUnsignedTinyInt, 1, 3); break;
    case sqlBigInt: set(adBigInt, 8, 19); break;
    case sqlBit: set(adBoolean, 2); break;
    case sqlFloat:
    case sqlDouble: set(adDouble, 8, 15); break;
    case sqlReal: set(adSingle, 4, 7); break;
    case sqlDate: set(adDBDate, 6); break;
    case sqlTimestamp: set(adDBTimeStamp, 16); break;
    case sqlGuid: set(adGUID, 16); break;
    case sqlBinary: set(adBinary, length); break;
    case sqlVarBinary: set(adVarBinary, length); break;
    case sqlLongVarBinary: set(adLongVarBinary, kLongTextSize); break;
    // Here the field's length carries the digit count and its precision the scale: decimal(12,2)
    // gives adNumeric, precision 12, scale 2. Scale 4 with 19 or 10 digits is read as money or
    // smallmoney; length 19, precision 4 gives adCurrency, size 8, precision 19, scale 4.
    case sqlNumeric:
    case sqlDecimal:
        // money and smallmoney travel as decimals of scale 4
        if (precision == 4 && (length == 19 || length == 10))
            set(adCurrency, length == 19 ? 8 : 4, length, 4);
        else
            set(adNumeric, 19, length, precision);
        break;
    default:
        switch (field.metaType().id()) {
        case QMetaType::Int: set(adInteger, 4, 10); break;
        case QMetaType::LongLong: set(adBigInt, 8, 19); break;
        case QMetaType::Double: set(adDouble, 8, 15); break;
        case QMetaType::Bool: set(adBoolean, 2); break;
        case QMetaType::QDateTime: set(adDBTimeStamp, 16); break;
        case QMetaType::QDate: set(adDBDate, 6); break;
        case QMetaType::QByteArray: set(adVarBinary, length); break;
        // Any other value type is treated as text, 255 long when the driver gives no length.
        default: set(adVarChar, length > 0 ? length : 255); break;
        }
    }
    return c;
}

// Number starts as adErrErrorsInCommand and changes only through the SQL-state class or a
// connection error below.
Error errorFrom(const QSqlError &error)
{
    Error e;
    e.Source = QString::fromLatin1(providerSource);
    // The driver's own message is preferred over Qt's combined text.
    e.Description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    e.Number = adErrErrorsInCommand;
    // The driver reports the native number and the SQL state, in either order.
    const QStringList codes = error.nativeErrorCode().split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
    for (const QString &code : codes) {
        bool ok = false;
        const int n = code.toInt(&ok);
        if (ok && e.NativeError == 0)
            e.NativeError = n;
        else if (!ok && code.size() == 5 && e.SQLState.isEmpty())
            e.SQLState = code;
    }
    // FreeTDS numbers of a dropped link (read or write failed, dead process): the server's own
    // "general network error", as the reconnect logic expects it.
    if (e.NativeError == 20004 || e.NativeError == 20006 || e.NativeError == 20047) {
        // Setting state 08S01 also sends the error through the class-08 branch below, so its
        // Number becomes adErrEFail.
        e.NativeError = nativeLinkFailure;
        e.SQLState = QStringLiteral("08S01");
    }
    // Connection-class states become adErrEFail; with no native number given, 08S01 gets
    // nativeLinkFailure and any other 08 state nativeServerNotFound.
    if (e.SQLState.startsWith(QLatin1String("08"))) {
        e.Number = adErrEFail;
        if (e.NativeError == 0)
            e.NativeError = e.SQLState == QLatin1String("08S01") ? nativeLinkFailure : nativeServerNotFound;
    } else if (e.SQLState.startsWith(QLatin1String("23"))) {
        e.Number = adErrIntegrityViolation;
    } else if (error.type() == QSqlError::ConnectionError) {
        e.Number = adErrEFail;
    }
    return e;
}

// Qt keys connections by name, so each opening takes the next number; the atomic increment keeps
// names distinct across threads.
QAtomicInt connectionCounter;

class QtSqlBackend : public Backend
{
public:
    // Takes a database already opened by openQtSqlBackend together with the name it is registered
    // under.
    QtSqlBackend(Engine engine, const QString &name, QSqlDatabase db) : m_engine(engine), m_name(name), m_db(db) {}
    ~QtSqlBackend() override { close(); }

    Engine engine() const override { return m_engine; }
    QString defaultDatabase() const override { return m_database; }
    void setDatabaseName(const QString &name) { m_database = name; }

    bool setDefaultDatabase(const QString &name, Errors &errors) override
    {
        // Other engines cannot switch catalogue: this succeeds only when the name already is the
        // current one, compared without case, and runs no statement.
        if (m_engine != Engine::SqlServer)
            return name.compare(m_database, Qt::CaseInsensitive) == 0;
        // The name is trimmed before use, and m_database changes only after USE succeeded.
        if (!execute(QStringLiteral("USE ") + bracketed(name.trimmed()), nullptr, nullptr, errors))
            return false;
        m_database = name.trimmed();
        return true;
    }

    bool setIsolationLevel(int level, Errors &errors) override
    {
        // Non-SQL-Server engines accept any level without running anything.
        if (m_engine != Engine::SqlServer)
            return true;
        // Any level not listed, including adXactReadCommitted, maps to READ COMMITTED.
        const char *text = level == adXactReadUncommitted ? "READ UNCOMMITTED"
                           : level == adXactRepeatableRead ? "REPEATABLE READ"
                           : level == adXactSerializable   ? "SERIALIZABLE"
                                                           : "READ COMMITTED";
        return execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + QLatin1String(text), nullptr, nullptr, errors);
    }

    // Qt's ODBC driver offers no per-statement time-out; the server's own applies.
    void setCommandTimeout(int) override {}

    bool execute(const QString &sql, int *affected, RecordsetData *rows, Errors &errors) override
    {
        // Zeroed first, so a failed call reports 0 rows.
        if (affected)
            *affected = 0;
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        // With HighPrecision, Qt returns numeric values as strings, so exact decimal digits are
        // kept.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // The server runs a batch itself, statement after statement.
        if (!query.exec(sql)) {
            errors.Append(errorFrom(query.lastError()));
            checkAbandoned(errors);
            // The error is appended before checkAbandoned, so a lost-transaction error follows it
            // in the list.
            return false;
        }
        // Walks every result set; each SELECT reloads rows (load clears them first), so the last
        // one remains. Only positive counts are added, since numRowsAffected gives -1 when the
        // count is unknown.
        do {
            if (query.isSelect()) {
                if (rows)
                    load(query, *rows);
            } else if (affected && query.numRowsAffected() > 0) {
                *affected += query.numRowsAffected();
            }
        } while (query.nextResult());
        return true;
    }

    // Runs one prepared statement with values bound by position, in list order.
    bool executeBound(const QString &sql, const QList<QVariant> &values, int *affected, Errors &errors,
                      RecordsetData *rows) override
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // A prepare failure returns without the transaction check that an exec failure gets.
        if (!query.prepare(sql)) {
            errors.Append(errorFrom(query.lastError()));
            return false;
        }
        for (const QVariant &v : values)
            query.addBindValue(v);
        if (!query.exec()) {
            errors.Append(errorFrom(query.lastError()));
            checkAbandoned(errors);
            return false;
        }
        // When rows are loaded, affected is left untouched; otherwise it is overwritten, not added
        // to.
        if (rows && query.isSelect())
            load(query, *rows);
        else if (affected)
            *affected = query.numRowsAffected();
        return true;
    }

    bool readLastInserted(const QString &, const QStringList &, const QList<ColumnInfo> &, QList<QVariant> &, Errors &) override
    {
        return false;
    }

    bool tableInfo(const QString &table, TableInfo &info, Errors &) override
    {
        info = TableInfo();
        const QSqlRecord record = m_db.record(table);
        // An empty record (unknown table, or one with no readable columns) gives false with info
        // reset and errors untouched.
        if (record.isEmpty())
            return false;
        info.name = table;
        // A table counts as a view when its name is in the driver's view list, compared without
        // case.
        info.isView = m_db.tables(QSql::Views).contains(table, Qt::CaseInsensitive);
        for (int i = 0; i < record.count(); ++i)
            info.columns.append(record.fieldName(i));
        const QSqlIndex key = m_db.primaryIndex(table);
        // Key columns come in the primary index's order.
        for (int i = 0; i < key.count(); ++i)
            info.primaryKey.append(key.fieldName(i));
        return true;
    }

    // The flag changes only when the driver call succeeds; on failure it keeps its value.
    bool begin(Errors &errors) override { return transaction(m_db.transaction(), errors, true); }
    bool commit(Errors &errors) override { return transaction(m_db.commit(), errors, false); }
    bool rollback(Errors &errors) override { return transaction(m_db.rollback(), errors, false); }
    bool inTransaction() const override { return m_inTransaction; }

    // Checks restriction positions 0 (catalogue), 2 (name) and 3 (type) through
    // restrictionMatches; position 1 is not consulted. Every row gives the current catalogue and
    // schema "dbo".
    bool schemaTables(const QVariantList &restrictions, RecordsetData &rows, Errors &) override
    {
        defineSchemaTablesColumns(rows);
        rows.open = true;
        // A catalogue that does not match still gives true and an open, empty recordset.
        if (!restrictionMatches(restrictions, 0, m_database))
            return true;
        // Tables are listed before views, each group sorted without case.
        const struct { QSql::TableType kind; const char *name; } kinds[] = {{QSql::Tables, "TABLE"}, {QSql::Views, "VIEW"}};
        for (const auto &kind : kinds) {
            QStringList names = m_db.tables(kind.kind);
            names.sort(Qt::CaseInsensitive);
            for (const QString &name : names) {
                if (!restrictionMatches(restrictions, 2, name) || !restrictionMatches(restrictions, 3, QLatin1String(kind.name)))
                    continue;
                rows.appendRow(QList<QVariant>() << m_database << QStringLiteral("dbo") << name << QString::fromLatin1(kind.name) << QVariant());
            }
        }
        return true;
    }

    // Same restriction positions as schemaTables, with position 3 holding the column name.
    bool schemaColumns(const QVariantList &restrictions, RecordsetData &rows, Errors &) override
    {
        defineSchemaColumnsColumns(rows);
        rows.open = true;
        if (!restrictionMatches(restrictions, 0, m_database))
            return true;
        QStringList names = m_db.tables(QSql::Tables) + m_db.tables(QSql::Views);
        names.sort(Qt::CaseInsensitive);
        for (const QString &table : names) {
            if (!restrictionMatches(restrictions, 2, table))
                continue;
            const QSqlRecord record = m_db.record(table);
            for (int i = 0; i < record.count(); ++i) {
                const QSqlField field = record.field(i);
                if (!restrictionMatches(restrictions, 3, field.name()))
                    continue;
                const ColumnInfo info = columnFromField(field);
                const bool isText = info.type == adChar || info.type == adVarChar || info.type == adLongVarChar
                                    || info.type == adWChar || info.type == adVarWChar || info.type == adLongVarWChar;
                // Ordinals count from 1; a column is nullable unless Qt reports it Required; the
                // length goes only to text columns, precision only when positive, and scale only
                // to decimal and money.
                rows.appendRow(QList<QVariant>() << m_database << QStringLiteral("dbo") << table << field.name() << i + 1
                            << field.defaultValue().isValid() << field.defaultValue()
                            << (field.requiredStatus() != QSqlField::Required) << schemaDataType(info.type)
                            << (isText ? QVariant(info.definedSize) : QVariant())
                            << (info.precision > 0 ? QVariant(info.precision) : QVariant())
                            << (info.type == adNumeric || info.type == adCurrency ? QVariant(info.scale) : QVariant()));
            }
        }
        return true;
    }

    void close() override
    {
        // An emptied name makes a second call do nothing, so the destructor after an explicit
        // close is harmless.
        if (m_name.isEmpty())
            return;
        m_db.close();
        // The handle is dropped before removeDatabase, since Qt warns when a connection is removed
        // while a QSqlDatabase still refers to it.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }

private:
    // A severe error (full log or data file, lack of memory) makes the server roll the whole
    // transaction back; the caller must not go on as if it were still open.
    void checkAbandoned(Errors &errors)
    {
        // Checked only while this backend believes a transaction is open on SQL Server.
        if (!m_inTransaction || m_engine != Engine::SqlServer)
            return;
        QSqlQuery count(m_db);
        // A count of 0 means the server ended the transaction; if the count query itself fails,
        // nothing changes.
        if (count.exec(QStringLiteral("SELECT @@TRANCOUNT")) && count.next() && count.value(0).toInt() == 0) {
            m_inTransaction = false;
            errors.Append(transactionLost(false));
        }
    }

    bool transaction(bool ok, Errors &errors, bool opening)
    {
        // On failure the flag keeps its value, and the error comes from the connection's last
        // error.
        if (!ok) {
            errors.Append(errorFrom(m_db.lastError()));
            return false;
        }
        m_inTransaction = opening;
        return true;
    }

    void load(QSqlQuery &query, RecordsetData &rows)
    {
        // Rows and columns from any earlier result are discarded before the new ones go in.
        rows.clearRows();
        rows.columns.clear();
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            rows.columns.append(columnFromField(record.field(i)));
        // The column index is rebuilt from the new columns before any row is added.
        rows.indexColumns();
        const int columns = rows.columnCount();
        while (query.next()) {
            for (int i = 0; i < columns; ++i)
                rows.appendCode(rows.addValue(i, coerceValue(query.value(i), rows.columns.at(i))));
            rows.endRow();
        }
        // The recordset is marked open even when the query returned no rows.
        rows.open = true;
    }

    Engine m_engine;
    QString m_name;
    QSqlDatabase m_db;
    QString m_database;
    bool m_inTransaction = false;
};

} // namespace

std::unique_ptr<Backend> openQtSqlBackend(const ConnectionTarget &target, int timeoutSeconds, Errors &errors)
{
    // Names run "ado_qt_0", "ado_qt_1" and so on.
    const QString name = QStringLiteral("ado_qt_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(target.qtDriver, name);
    if (target.qtDriver == QLatin1String("QODBC")) {
        db.setDatabaseName(target.odbcString);
        // The same number of seconds is used for both the login and the connection time-out; user
        // and password travel inside the ODBC string.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(timeoutSeconds));
    } else {
        // Other drivers get target.database unchanged as the database name.
        db.setDatabaseName(target.database);
        db.setUserName(target.user);
        db.setPassword(target.password);
    }
    if (!db.open()) {
        Error e = errorFrom(db.lastError());
        // A failed open always reports adErrEFail, whatever the SQL state gave.
        e.Number = adErrEFail;
        // For Oracle and Access a provider-not-found error is appended before the driver's own, so
        // it is Item(0).
        if (target.engine == Engine::Oracle || target.engine == Engine::Access) {
            Error clear;
            clear.Number = adErrProviderNotFound;
            clear.Source = QStringLiteral("ADODB.Connection");
            clear.Description = target.engine == Engine::Oracle
                                    ? QStringLiteral("No se puede abrir la base de datos Oracle \"%1\": en este equipo no hay "
                                                     "instalado un controlador de Oracle ni un origen de datos ODBC con ese nombre.")
                                          .arg(target.database)
                                    : QStringLiteral("No se puede abrir la base de datos Access \"%1\": en este equipo no hay "
                                                     "instalado un controlador ODBC para Access.")
                                          .arg(target.database);
            errors.Append(clear);
        }
        // A SQL Server failure without a native number is reported as nativeServerNotFound.
        if (e.NativeError == 0 && target.engine == Engine::SqlServer)
            e.NativeError = nativeServerNotFound;
        errors.Append(e);
        // The handle is released before removal, as in close.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return nullptr;
    }
    auto backend = std::make_unique<QtSqlBackend>(target.engine, name, db);
    // defaultDatabase returns this catalogue, and the schema rows report it.
    backend->setDatabaseName(target.database);
    return backend;
}

} // namespace ado
