#pragma once

// Private to the ADO stand-in: the in-memory rows of a recordset.

#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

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
    QList<QVariant> values;          // row after row
    int rowCount = 0;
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
    const QVariant &at(int row, int column) const { return values.at(qsizetype(row) * columns.size() + column); }
    QVariant &at(int row, int column) { return values[qsizetype(row) * columns.size() + column]; }
    bool fail(int number, const QString &description, const QString &source = QString());
    void clearError() { lastError = Error(); }
};

// Messages of the ADO layer itself (not of the engine), as the Spanish ADO gives them.
QString adoMessage(int number);
bool raise(Error &target, int number);
inline constexpr const char *adoSource = "ADODB.Recordset";

} // namespace ado
