#pragma once

// Private to the ADO stand-in: the in-memory rows of a recordset.

#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <bit>
#include <deque>
#include <optional>
#include <type_traits>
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

// Memory for rows, in blocks of one size that never move: a result is not copied again and
// again as it grows, and the blocks of a closed result wait for the next one rather than go
// back to the system, which would hand them out again page by page.
class Blocks
{
public:
    static constexpr int kShift = 12;
    static constexpr size_t kBytes = size_t(1) << kShift;

    Blocks() = default;
    Blocks(Blocks &&other) noexcept : m_blocks(std::move(other.m_blocks)) { other.m_blocks.clear(); }
    Blocks &operator=(Blocks &&other) noexcept
    {
        if (this != &other) {
            release();
            m_blocks = std::move(other.m_blocks);
            other.m_blocks.clear();
        }
        return *this;
    }
    ~Blocks() { release(); }

    char *add(); // a new block at the end
    char *operator[](size_t i) const { return m_blocks[i]; }
    size_t count() const { return m_blocks.size(); }

private:
    void release() noexcept;
    std::vector<char *> m_blocks;
};

template <typename T>
class BlockArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::has_single_bit(sizeof(T)));

public:
    void push_back(T value)
    {
        if ((m_size >> kShift) == m_blocks.count())
            m_blocks.add();
        (*this)[m_size++] = value;
    }
    T &operator[](size_t i) { return reinterpret_cast<T *>(m_blocks[i >> kShift])[i & kMask]; }
    const T &operator[](size_t i) const { return reinterpret_cast<const T *>(m_blocks[i >> kShift])[i & kMask]; }
    size_t size() const { return m_size; }

private:
    static constexpr int kShift = Blocks::kShift - std::countr_zero(sizeof(T));
    static constexpr size_t kMask = (size_t(1) << kShift) - 1;
    Blocks m_blocks;
    size_t m_size = 0;
};

// The bytes of many texts, none longer than a block.
class TextBlocks
{
public:
    static constexpr size_t kLongest = Blocks::kBytes;
    // Where the text was put: its block above, its offset in the block below.
    quint64 add(const char *text, size_t size);
    const char *at(quint64 place) const { return m_blocks[place >> Blocks::kShift] + (place & (Blocks::kBytes - 1)); }

private:
    Blocks m_blocks;
    size_t m_used = Blocks::kBytes; // bytes taken in the last block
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
    bool readBackInserts = true; // an added row is read back as stored (defaults, identity)
    int positionBeforeAdd = -1;
    // Statements of the writes, built once for the columns they name: a recordset that adds
    // many rows sets the same columns on each.
    QList<bool> insertColumns;
    QString insertSql;
    QStringList storedColumns;    // base columns read back after an insert
    QList<ColumnInfo> storedTypes;
    QList<int> storedPositions;

    Error lastError;

    void clearRows();
    // Rows have been loaded: position on the first one, ready for reading.
    void finishOpen(Connection *owner, const QString &text);
    // Sets the stores up for the columns; `index` is their index by name when already known.
    void indexColumns(const QHash<QString, int> *index = nullptr);
    int columnCount() const { return int(columns.size()); }
    bool hasCurrentRow() const { return position >= 0 && position < rowCount && !onDeletedRow; }
    const QVariant &at(int row, int column) const
    {
        const ColumnStore &store = stores[column];
        const quint32 code = codes[size_t(reordered ? order.at(row) : row) * stores.size() + size_t(column)];
        if (code & kRawCode)
            return rawValue(store, code);
        return code == kNullCode ? nullValue() : (*store.values)[code];
    }
    void setAt(int row, int column, const QVariant &value);
    // Adding a row at the end: one code per column, column after column (kNullCode, or a code
    // that addValue gave for that column, which may be given again for equal values), then endRow.
    static constexpr quint32 kNullCode = 0;
    quint32 addValue(int column, QVariant value);
    // Values kept as the engine gave them, converted when read.
    quint32 addLazyText(int column, const char *text, int size);
    quint32 addLazyInteger(int column, qint64 value);
    quint32 addLazyReal(int column, double value);
    void appendCode(quint32 code) { codes.push_back(code); }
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
    // Codes with the top bit set name a raw value: the next two bits give its kind, the rest
    // its place in `raw`, which holds a number's eight bytes or a text's place in `texts` and
    // its length. The
    // last one read is kept converted, so a reference to it lasts until another raw value of
    // that column is read.
    static constexpr quint32 kRawCode = 0x80000000u;
    static constexpr int kKindShift = 29;
    static constexpr quint32 kRawIndexMask = (1u << kKindShift) - 1;
    enum RawKind : quint32 { kRawInteger = 1, kRawReal = 2, kRawText = 3 };
    static constexpr int kTextSizeBits = 24;
    struct ColumnStore
    {
        // Made on the first value that is not Null: most results are a row or a few, and an
        // empty deque already takes two allocations per column.
        std::optional<std::deque<QVariant>> values;
        ColumnInfo loaded; // the column as it was read, for converting raw values
        BlockArray<quint64> raw;
        TextBlocks texts;
        mutable quint32 lastRaw = 0;
        mutable QVariant lastValue;
    };
    static const QVariant &rawValue(const ColumnStore &store, quint32 code);
    static const QVariant &nullValue();
    // False when the column holds as many raw values as a code can name.
    static bool rawRoom(const ColumnStore &store) { return store.raw.size() < kRawIndexMask; }
    static quint32 addRaw(ColumnStore &store, RawKind kind, quint64 slot);
    std::vector<ColumnStore> stores;
    // The codes of the stored rows, row after row: a row is read, and written, in one place.
    BlockArray<quint32> codes;
    int stored = 0;
    QList<int> order;
    bool reordered = false;
};

// Messages of the ADO layer itself (not of the engine), as the Spanish ADO gives them.
QString adoMessage(int number);
bool raise(Error &target, int number);
inline constexpr const char *adoSource = "ADODB.Recordset";

} // namespace ado
