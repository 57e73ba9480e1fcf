#pragma once

#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace ado {

class Connection;
class RecordsetData;

enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};

enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};

// AbsolutePosition outside the rows.
enum PositionEnum {
    adPosUnknown = -1,
    adPosBOF = -2,
    adPosEOF = -3,
};

// A client-side recordset: every row is read into memory when it opens, so navigation,
// RecordCount and field reads never go back to the engine. Whatever the cursor type asked
// for, Move* work in both directions.
//
// Errors are values: a failing call returns false and leaves the error it would have raised
// in LastError() (Number, Description, Source); engine errors also go to the connection's
// Errors() list. Nothing throws.
//
// Writing (AddNew / field assignment / Update / Delete / CancelUpdate) works on a recordset
// opened with a lock type other than read-only on a SELECT from a single table or view;
// rows are found by the table's primary key, or by all their original values when it has
// none. Each Update or Delete is written to the database at once.
//
// The recordset keeps a pointer to its connection: close it before the connection goes.
// EOF is a C macro, hence Bof()/Eof().
class Recordset
{
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Runs the query and loads its rows. Fails with adErrObjectOpen when already open and
    // with adErrInvalidConnection when the connection is not open. cursorType and lockType
    // of adOpenUnspecified / adLockUnspecified keep the recordset's own properties.
    bool Open(const QString &source, Connection &connection, int cursorType = adOpenUnspecified,
              int lockType = adLockUnspecified, int options = -1);
    // A read-only query whose values are bound to its "?" markers in order, so no value ever
    // becomes part of the statement's text.
    bool Open(const QString &source, const QList<QVariant> &parameters, Connection &connection);
    // Closes the recordset; a pending AddNew or edit is dropped. Closing a closed one fails
    // with adErrObjectClosed, as in ADO.
    bool Close();
    int State() const; // adStateClosed / adStateOpen

    // Cursor and lock type asked for; settable while closed, as the existence tests do.
    int CursorType() const;
    void setCursorType(int cursorType);
    int LockType() const;
    void setLockType(int lockType);
    QString Source() const;
    Connection *ActiveConnection() const;

    bool Bof() const;
    bool Eof() const;
    int RecordCount() const; // -1 when closed
    int AbsolutePosition() const; // 1-based, or PositionEnum
    bool setAbsolutePosition(int position);
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();     // fails with adErrNoCurrentRecord when already at EOF
    bool MovePrevious(); // fails with adErrNoCurrentRecord when already at BOF
    bool Move(int numRecords); // relative to the current row; beyond the ends stops at BOF / EOF

    ado::Fields &Fields() { return m_fields; }
    const ado::Fields &Fields() const { return m_fields; }

    // Rows from the current one to the end, as ADO's GetRows gives them: result[column][row].
    // The recordset is left at EOF.
    QList<QList<QVariant>> GetRows();

    // Editing. AddNew adds an empty row (column defaults are given by the engine on Update)
    // and makes it current; Update writes the new or changed row; CancelUpdate drops it;
    // Delete removes the current row from the database and from the recordset (the position
    // stays on the deleted row until the next move, as in ADO).
    bool AddNew();
    bool Update();
    // Off: an added row is kept as given, without reading it back as stored; for rows that are
    // written and never read again (the default reads back defaults and identity values).
    void setReadBackInserts(bool on);
    bool CancelUpdate();
    bool Delete();
    // adEditNone 0, adEditInProgress 1, adEditAdd 2.
    int EditMode() const;

    const Error &LastError() const;

private:
    friend class Connection;
    void prepareWrites();
    bool moveTo(int position);
    QString rowCondition(int row, QList<QVariant> &binds) const;
    std::unique_ptr<RecordsetData> m_data;
    ado::Fields m_fields;
};

enum EditModeEnum {
    adEditNone = 0,
    adEditInProgress = 1,
    adEditAdd = 2,
};

} // namespace ado
