#pragma once

#include <QString>
#include <QVariant>

namespace ado {

class RecordsetData;

// ADO data type codes (Field::Type).
enum DataTypeEnum {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// One column of the current row of a recordset: a light handle, valid while the recordset
// stays open. Values:
//  - Null is a null QVariant (QVariant().isNull()).
//  - text: QString; char(n)/nchar(n) padded with blanks to n, as SQL Server returns them.
//  - smallint/int/tinyint: int; bigint: qlonglong; float/real: double; bit: bool.
//  - money/smallmoney (adCurrency) and decimal/numeric (adNumeric): QString holding the exact
//    amount with "." as decimal point and no group separator ("1234.5000"; money always with
//    four decimals, decimal with its scale), so amounts never pass through a double; read them
//    with vb::Importe or Val.
//  - datetime/smalldatetime: QDateTime; date: QDate.
// Asking a Fields collection for a name it lacks gives an invalid Field (isValid() false,
// Value() null) and sets the recordset's LastError to adErrItemNotFound.
class Field
{
public:
    Field() = default;

    bool isValid() const { return m_data != nullptr && m_column >= 0; }
    QString Name() const;
    // A reference into the recordset's rows: it lasts until the recordset moves or changes, or
    // until the same column of another row is read. Copy it to keep it longer.
    const QVariant &Value() const;
    // Assigns the value in the current row; outside AddNew the row enters edit mode and the
    // change is written by Recordset::Update. False (LastError set) on a read-only recordset,
    // with no current row, or on an invalid field.
    bool setValue(const QVariant &value);
    int Type() const;        // DataTypeEnum
    int DefinedSize() const; // declared length for text, storage size for the others
    int ActualSize() const;  // length of the current value (characters for text), -1 for Null
    int Precision() const;   // digits of decimal/numeric/money, 0 for the others
    int NumericScale() const;

private:
    friend class Fields;
    Field(RecordsetData *data, int column) : m_data(data), m_column(column) {}
    RecordsetData *m_data = nullptr;
    int m_column = -1;
};

// A field's value as the language holds it: amounts, which the recordset keeps as exact text,
// become vb::Importe (so that their text form is the regional one); other values unchanged.
QVariant valorDelLenguaje(const Field &campo);

// The columns of a recordset, by index (from 0) or by name without regard to case.
class Fields
{
public:
    int Count() const;
    Field Item(int index) const;
    Field Item(const QString &name) const;
    Field operator[](int index) const { return Item(index); }
    Field operator[](const QString &name) const { return Item(name); }
    Field operator[](const char *name) const; // UTF-8
    // Position of the column of that name (without regard to case), -1 when there is none.
    int indexOf(const QString &name) const;

private:
    friend class Recordset;
    explicit Fields(RecordsetData *data) : m_data(data) {}
    // The field at a position found by name; a missing name (-1) is an error.
    Field found(int index) const;
    RecordsetData *m_data = nullptr;
};

} // namespace ado
