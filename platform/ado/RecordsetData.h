#pragma once

// Private to the ADO stand-in: the in-memory rows of a recordset.

#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <vector>

namespace ado {

class Connection;

struct ColumnInfo
{
    QString name;
    int type = adVarChar;
    int definedSize = 0;
    int precision = 0;
    int scale = 0;
    QString baseColumn; // column of the written table; empty when not writable
};

class RecordsetData
{
public:
    Connection *connection = nullptr;
    QString source;
    int cursorType = adOpenForwardOnly;
    int lockType = adLockReadOnly;
    bool open = false;

    QList<ColumnInfo> columns;
    QHash<QString, int> columnIndex; // upper-case name -> first column of that name
    int rowCount = 0; // rows visible (deleted ones are gone)
    int position = -1; // current row; -1 before the first, rowCount after the last
    bool onDeletedRow = false;

    int editMode = adEditNone;
    QList<QVariant> editRow;
    QList<bool> changed;
    QString table; // object written by Update/Delete; empty when the rows cannot be written
    QStringList keyColumns; // key of the written table, as its column names
    bool tableIsView = false;
    bool tableHasRowid = false;
    int positionBeforeAdd = -1;

    Error lastError;

    void clearRows();
    // Rows have been loaded: position on the first one, ready for reading.
    void finishOpen(Connection *owner, const QString &text);
    void indexColumns();
    int columnCount() const { return int(columns.size()); }
    bool hasCurrentRow() const { return position >= 0 && position < rowCount && !onDeletedRow; }
    const QVariant &at(int row, int column) const
    {
        const ColumnStore &store = stores[column];
        const quint32 code = store.codes[reordered ? order.at(row) : row];
        return (code & kRawCode) ? rawValue(store, code) : store.values[code];
    }
    void setAt(int row, int column, const QVariant &value);
    // Adding a row at the end: one code per column (kNullCode, or a code that addValue gave
    // for that column, which may be given again for equal values), then endRow.
    static constexpr quint32 kNullCode = 0;
    quint32 addValue(int column, QVariant value);
    // Values kept as the engine gave them, converted when read.
    quint32 addLazyText(int column, const char *text, int size);
    quint32 addLazyInteger(int column, qint64 value);
    quint32 addLazyReal(int column, double value);
    void appendCode(int column, quint32 code) { stores[column].codes.push_back(code); }
    void endRow();
    void appendRow(const QList<QVariant> &row);
    void removeRow(int row);
    QList<QVariant> rowValues(int row) const;
    // Takes over the columns and rows of another result.
    void takeRows(RecordsetData &from);

    bool fail(int number);
    void clearError() { lastError = Error(); }
    // The start of every call that needs the recordset open: no error yet, or adErrObjectClosed.
    bool startCall();
    // The engine's first error, left in `owner`'s Errors(), raised by the recordset and its connection.
    bool failFromEngine(Connection &owner);

private:
    // Each column keeps its distinct values once and a code per row: results repeat accounts,
    // banks, currencies and dates down thousands of rows, and a row then costs a few bytes per
    // column. A Delete only drops the row from the order in which rows are seen.
    // A deque: growing it neither moves the values nor invalidates references to them.
    // Codes with the top bit set name a raw value; the last one read is kept converted, so a
    // reference to it lasts until another raw value of that column is read.
    static constexpr quint32 kRawCode = 0x80000000u;
    struct RawValue
    {
        qint64 number = 0;
        quint32 offset = 0;
        quint32 size = 0;
        int kind = 0; // 1 integer, 2 real, 3 text (in `texts`)
    };
    struct ColumnStore
    {
        std::deque<QVariant> values{QVariant()};
        std::vector<quint32> codes;
        ColumnInfo loaded; // the column as it was read, for converting raw values
        std::vector<RawValue> raw;
        QByteArray texts;
        mutable quint32 lastRaw = 0;
        mutable QVariant lastValue;
    };
    static const QVariant &rawValue(const ColumnStore &store, quint32 code);
    quint32 addRaw(int column, const RawValue &value);
    std::vector<ColumnStore> stores;
    int stored = 0;
    QList<int> order;
    bool reordered = false;
};

// Messages of the ADO layer itself (not of the engine), as the Spanish ADO gives them.
QString adoMessage(int number);
bool raise(Error &target, int number);
inline constexpr const char *adoSource = "ADODB.Recordset";

} // namespace ado
