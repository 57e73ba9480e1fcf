#pragma once

#include <QList>
#include <QString>

namespace ado {

// Error numbers as ADO reports them (Error::Number). HRESULTs are kept as the signed
// 32-bit values that VB code sees.
inline constexpr int adErrEFail = static_cast<int>(0x80004005);           // E_FAIL: also a lost link
inline constexpr int adErrErrorsInCommand = static_cast<int>(0x80040E14); // DB_E_ERRORSINCOMMAND
inline constexpr int adErrIntegrityViolation = static_cast<int>(0x80040E2F); // DB_E_INTEGRITYVIOLATION
inline constexpr int adErrNoTable = static_cast<int>(0x80040E37);         // DB_E_NOTABLE
inline constexpr int adErrNoCurrentRecord = 3021;     // BOF or EOF is True, or the row was deleted
inline constexpr int adErrIllegalOperation = 3219;    // not allowed in this context (edit pending)
inline constexpr int adErrItemNotFound = 3265;        // no field of that name or ordinal
inline constexpr int adErrObjectClosed = 3704;        // the object is closed
inline constexpr int adErrObjectOpen = 3705;          // the object is already open
inline constexpr int adErrProviderNotFound = 3706;    // provider not installed
inline constexpr int adErrInvalidConnection = 3709;   // the connection cannot be used
inline constexpr int adErrNotReentrant = 3710;        // transaction commands out of order
inline constexpr int adErrFeatureNotAvailable = 3251; // the recordset does not support it

// SQL Server native numbers (Error::NativeError) that the suite tests.
inline constexpr int nativeLinkFailure = 11;          // general network error: the link was lost
inline constexpr int nativeServerNotFound = 17;       // server does not exist or access denied
inline constexpr int nativeNotNull = 515;             // NULL into a NOT NULL column
inline constexpr int nativeConstraint = 547;          // FOREIGN KEY / CHECK conflict
inline constexpr int nativeDuplicateKey = 2627;       // PRIMARY KEY / UNIQUE violation
inline constexpr int nativeStatementTerminated = 3621; // follows a constraint error, as SQL Server lists it
inline constexpr int nativeCannotOpenDatabase = 4060; // unknown catalogue
inline constexpr int nativeTruncation = 8152;         // value too long for its column
inline constexpr int nativeSyntax = 102;              // syntax error
inline constexpr int nativeInvalidObject = 208;       // unknown table or view
inline constexpr int nativeInvalidColumn = 207;       // unknown column
inline constexpr int nativeDiskFull = 1105;           // no room left in the data file or on the disk
inline constexpr int nativeReadOnly = 3906;           // the database is read-only
inline constexpr int nativeOutOfMemory = 701;         // not enough memory for the statement
inline constexpr int nativeIoError = 823;             // the operating system failed a read or write
inline constexpr int nativeCancelled = 3617;          // the statement was cancelled while running
inline constexpr int nativeTooComplex = 8623;         // a query (or its LIKE pattern) over the engine's limits
inline constexpr int nativeTransactionLost = 3998;    // the transaction was rolled back under the caller
inline constexpr int nativeTransactionDoomed = 3930;  // statements refused until the lost transaction is ended

// One entry of a connection's error list, or the error a failing call "raised".
struct Error
{
    int Number = 0;      // ADO / HRESULT number; 0 = no error
    int NativeError = 0; // engine number (SQL Server numbering on every engine)
    QString SQLState;    // five-character SQL state
    QString Description;
    QString Source;      // provider or component that reported it
};

// The error list of a connection (ADO's Errors collection).
// Every provider call (Open, Execute, Recordset::Open, OpenSchema, transactions, Update...)
// empties it first, so after a call it describes that call alone; a batch keeps every
// error of its statements, in order.
class Errors
{
public:
    int Count() const { return int(m_items.size()); }
    const Error &Item(int index) const { return m_items.at(index); }
    const Error &operator[](int index) const { return m_items.at(index); }
    void Clear() { m_items.clear(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void Append(const Error &e) { m_items.append(e); }
    QList<Error>::const_iterator begin() const { return m_items.cbegin(); }
    QList<Error>::const_iterator end() const { return m_items.cend(); }

private:
    QList<Error> m_items;
};

} // namespace ado
