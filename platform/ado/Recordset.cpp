/*
 * Implements an ADO-style recordset whose rows are read into memory when it opens and which can
 * write edits back to one table. Open sends a single statement through the connection's Backend.
 * The backend fills a RecordsetData with the columns and with one 32-bit code per cell. A code is
 * a null, an index into a per-column list of QVariants, or a raw integer, real or text slot that
 * is converted only when read. Navigation, Field reads and edits all work on that shared data.
 * When the source is a plain single-table SELECT and the lock is not read-only, prepareWrites maps
 * columns to base columns, and Update or Delete then send parameterized statements whose WHERE
 * matches the row's original values. Errors go into lastError with Spanish messages from
 * adoMessage, or are copied from the connection's Errors.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/Backend.h"
#include "platform/ado/BatchSplitter.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RecordsetData.h"
#include "platform/vb/Importe.h"

#include <QRegularExpression>

#include <cstring>
#include <mutex>

namespace ado {

namespace {

constexpr int kMultipleStepErrors = static_cast<int>(0x80040E21); // DB_E_ERRORSOCCURRED
constexpr int kDeletedRow = static_cast<int>(0x80040E23);         // DB_E_DELETEDROW
constexpr int kRowNotFound = static_cast<int>(0x80040E38);        // DB_E_CANTLOCATEROW... as ADO reports it

// Trims blanks, drops any owner prefix up to the last dot, then strips one pair of [] or ""
// quotes; " dbo.[Clientes] " becomes "dbo.[Clientes]", then "[Clientes]", then "Clientes".
QString bareName(QString name)
{
    name = name.trimmed();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot >= 0)
        name = name.mid(dot + 1);
    if ((name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        || (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The one object a SELECT reads, when it reads exactly one and can be written through:
// "SELECT ... FROM <name> [with(nolock)] [alias] [WHERE ...] [ORDER BY ...]".
QString singleSource(const QString &sql)
{
    // These words are searched in the whole text, including literals and subqueries, so any
    // occurrence makes the source not writable, shown by an empty result.
    static const QRegularExpression notSingle(QStringLiteral("\\b(JOIN|UNION|GROUP\\s+BY|DISTINCT|HAVING|INTERSECT|EXCEPT)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!select.match(sql).hasMatch() || notSingle.match(sql).hasMatch())
        return QString();
    // the FROM of the outer query: the first one outside parentheses and literals
    int depth = 0;
    // from stays -1 until a FROM is found; the loop condition stops the scan at the first match.
    int from = -1;
    const int n = int(sql.size());
    for (int i = 0; i < n && from < 0; ++i) {
        const QChar c = sql.at(i);
        // A quote jumps to the next quote, so a FROM inside a literal is not seen; a literal that
        // is never closed gives no source.
        if (c == QLatin1Char('\'')) {
            i = int(sql.indexOf(QLatin1Char('\''), i + 1));
            if (i < 0)
                return QString();
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && (c == QLatin1Char('F') || c == QLatin1Char('f')) && (i == 0 || !sql.at(i - 1).isLetterOrNumber())
                   && sql.mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0 && i + 4 < n
                   && sql.at(i + 4).isSpace()) {
            from = i + 4;
        }
    }
    if (from < 0)
        return QString();
    // the table, maybe an alias, then nothing, a condition, an order or a row limit ("TOP n")
    static const QRegularExpression tail(
        QStringLiteral("^\\s+([\\w.\\[\\]\"]+)(?:\\s+with\\s*\\(\\s*nolock\\s*\\))?(?:\\s+(?:AS\\s+)?(?!WHERE\\b|ORDER\\b|LIMIT\\b)\\w+)?"
                       "\\s*(?:$|WHERE\\b|ORDER\\s+BY\\b|LIMIT\\s+\\d+\\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = tail.match(sql.mid(from));
    return m.hasMatch() ? bareName(m.captured(1)) : QString();
}

// Long types are left out of row conditions built by rowCondition.
bool isLongType(int type)
{
    return type == adLongVarChar || type == adLongVarWChar || type == adLongVarBinary;
}

// Text types get the SQLSERVER collation in row conditions on SQLite.
bool isTextType(int type)
{
    return type == adChar || type == adWChar || type == adVarChar || type == adVarWChar;
}

} // namespace

// Doubles every ']' so the name stays one identifier: "a]b" becomes "[a]]b]".
QString bracketed(const QString &name)
{
    return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
}

// Any number without its own text, engine errors included, gets the generic "Error no
// especificado".
QString adoMessage(int number)
{
    switch (number) {
    case adErrNoCurrentRecord:
        return QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. La operación solicitada requiere un "
                              "registro actual.");
    case adErrIllegalOperation:
        return QStringLiteral("No se permite la operación en este contexto.");
    case adErrFeatureNotAvailable:
        return QStringLiteral("El conjunto de registros actual no admite la actualización. Puede que se trate de una "
                              "limitación del proveedor o del tipo de bloqueo seleccionado.");
    case adErrItemNotFound:
        return QStringLiteral("No se encontró el elemento en la colección que corresponde con el nombre o el ordinal pedido.");
    case adErrObjectClosed:
        return QStringLiteral("No se permite realizar la operación si el objeto está cerrado.");
    case adErrObjectOpen:
        return QStringLiteral("No se permite realizar la operación si el objeto está abierto.");
    case adErrProviderNotFound:
        return QStringLiteral("No se puede encontrar el proveedor. Es posible que no esté instalado correctamente.");
    case adErrInvalidConnection:
        return QStringLiteral("No se puede usar la conexión para realizar esta operación. Está cerrada o no es válida en "
                              "este contexto.");
    case kMultipleStepErrors:
        return QStringLiteral("La operación de varios pasos generó errores. Compruebe los valores de estado.");
    case kDeletedRow:
        return QStringLiteral("El identificador de fila hace referencia a una fila eliminada o marcada para su eliminación.");
    case kRowNotFound:
        return QStringLiteral("No se encuentra la fila para actualizar. Algunos valores pueden haber cambiado desde la "
                              "última lectura.");
    default:
        return QStringLiteral("Error no especificado");
    }
}

// Resets the whole Error first so no field from an earlier error remains. Always returns false, so
// callers can write "return raise(...)".
bool raise(Error &target, int number)
{
    target = Error();
    target.Number = number;
    target.Description = adoMessage(number);
    target.Source = QString::fromLatin1(adoSource);
    return false;
}

// ---- RecordsetData

namespace {

// Blocks of closed results, kept for the next ones up to a bound. Never destroyed: a recordset
// may close during the program's exit, after the statics.
struct FreeBlocks
{
    // Guards the pool, which is shared by every Blocks object in the process.
    std::mutex mutex;
    std::vector<char *> blocks;
};
// Blocks released beyond this many kept blocks are freed instead of pooled.
constexpr size_t kFreeBlocksKept = 4096;

FreeBlocks &freeBlocks()
{
    // A function-local static is initialized once even when first reached from several threads.
    static FreeBlocks *const kept = new FreeBlocks;
    return *kept;
}

} // namespace

// Gives the caller a block of kBytes uninitialized bytes. A pooled block keeps whatever an earlier
// result wrote in it.
char *Blocks::add()
{
    // Capacity is grown before a block is taken, so the push_back below does not allocate and
    // cannot lose a block already taken from the pool.
    if (m_blocks.size() == m_blocks.capacity())
        m_blocks.reserve(qMax<size_t>(8, m_blocks.size() * 2));
    char *block = nullptr;
    {
        FreeBlocks &free = freeBlocks();
        const std::lock_guard<std::mutex> lock(free.mutex);
        if (!free.blocks.empty()) {
            block = free.blocks.back();
            free.blocks.pop_back();
        }
    }
    if (!block)
        block = static_cast<char *>(::operator new(kBytes));
    m_blocks.push_back(block);
    return block;
}

// Gives every owned block back to the pool while it holds fewer than kFreeBlocksKept, and frees
// the rest. Afterwards this object owns no blocks.
void Blocks::release() noexcept
{
    // With nothing to return, the shared mutex is not locked.
    if (m_blocks.empty())
        return;
    FreeBlocks &free = freeBlocks();
    const std::lock_guard<std::mutex> lock(free.mutex);
    for (char *block : m_blocks) {
        if (free.blocks.size() < kFreeBlocksKept)
            free.blocks.push_back(block);
        else
            ::operator delete(block);
    }
    m_blocks.clear();
}

// Copies size bytes, with no terminator, into the current block and returns their place. A text is
// never split across blocks.
quint64 TextBlocks::add(const char *text, size_t size)
{
    // a full block takes nothing more, not even an empty text: its place would name the next block
    if (m_used == Blocks::kBytes || size > Blocks::kBytes - m_used) {
        m_blocks.add();
        m_used = 0;
    }
    // The place packs the block number above kShift and the offset below it: for block 2 at offset
    // 100 it is (2 << kShift) | 100.
    const quint64 place = (quint64(m_blocks.count() - 1) << Blocks::kShift) | m_used;
    std::memcpy(m_blocks[m_blocks.count() - 1] + m_used, text, size);
    m_used += size;
    return place;
}

// Drops all rows and resets the cursor and edit state but keeps columns and columnIndex; Close
// clears those itself. Each store is replaced whole, so its values, raw slots and texts go with
// it.
void RecordsetData::clearRows()
{
    for (ColumnStore &store : stores)
        store = ColumnStore();
    codes = BlockArray<quint32>();
    stored = 0;
    order.clear();
    reordered = false;
    rowCount = 0;
    position = -1;
    onDeletedRow = false;
    editMode = adEditNone;
    editRow.clear();
    changed.clear();
}

// A null value is not stored and always gets kNullCode.
quint32 RecordsetData::addValue(int column, QVariant value)
{
    if (value.isNull())
        return kNullCode;
    std::optional<std::deque<QVariant>> &values = stores[column].values;
    // The list is created on the first non-null value, so the first stored value gets code 1 and
    // the second gets 2.
    if (!values)
        values.emplace(1); // code 0 stays the Null
    values->push_back(std::move(value));
    return quint32(values->size() - 1);
}

quint32 RecordsetData::addRaw(ColumnStore &store, RawKind kind, quint64 slot)
{
    store.raw.push_back(slot);
    return kRawCode | (quint32(kind) << kKindShift) | quint32(store.raw.size() - 1);
}

// Keeps the bytes so they are converted only when read. When rawRoom refuses, or the text is
// longer than kLongest, the text is converted now and stored as a value.
quint32 RecordsetData::addLazyText(int column, const char *text, int size)
{
    ColumnStore &store = stores[column];
    if (!rawRoom(store) || size_t(size) > TextBlocks::kLongest)
        return addValue(column, valueFromText(text, size, store.loaded));
    // The slot packs the text's place above kTextSizeBits and its length below: a 5-byte text at
    // place P gives (P << kTextSizeBits) | 5.
    const quint64 slot = (store.texts.add(text, size_t(size)) << kTextSizeBits) | quint64(size);
    return addRaw(store, kRawText, slot);
}

quint32 RecordsetData::addLazyInteger(int column, qint64 value)
{
    ColumnStore &store = stores[column];
    if (!rawRoom(store))
        return addValue(column, valueFromInteger(value, store.loaded));
    return addRaw(store, kRawInteger, quint64(value));
}

quint32 RecordsetData::addLazyReal(int column, double value)
{
    ColumnStore &store = stores[column];
    if (!rawRoom(store))
        return addValue(column, valueFromReal(value, store.loaded));
    quint64 slot;
    // memcpy keeps the double's exact bits in the 64-bit slot; rawValue copies them back the same
    // way.
    std::memcpy(&slot, &value, sizeof value);
    return addRaw(store, kRawReal, slot);
}

// A static, so the returned reference stays valid after the call.
const QVariant &RecordsetData::nullValue()
{
    static const QVariant null;
    return null;
}

// Converts a raw slot into its column's type. The last converted code of each store is cached, so
// reading the same cell again does not convert it again.
const QVariant &RecordsetData::rawValue(const ColumnStore &store, quint32 code)
{
    // The result refers to store.lastValue, which the next read of a different raw cell in the
    // same column overwrites; callers must copy it before that.
    if (store.lastRaw == code)
        return store.lastValue;
    const quint64 slot = store.raw[code & kRawIndexMask];
    // Removing the flag bit leaves the kind in the bits above kKindShift; any kind other than
    // integer or real is read as text.
    switch ((code & ~kRawCode) >> kKindShift) {
    case kRawInteger:
        store.lastValue = valueFromInteger(qint64(slot), store.loaded);
        break;
    case kRawReal: {
        double d;
        std::memcpy(&d, &slot, sizeof d);
        store.lastValue = valueFromReal(d, store.loaded);
        break;
    }
    default:
        store.lastValue = valueFromText(store.texts.at(slot >> kTextSizeBits),
                                        int(slot & ((1u << kTextSizeBits) - 1)), store.loaded);
    }
    store.lastRaw = code;
    return store.lastValue;
}

// codes is one flat row-major array over stored rows: with 3 columns, stored row 2 and column 1
// use entry 7. After a removal a visible row is first mapped to its stored row through order. The
// old value stays in the column's list.
void RecordsetData::setAt(int row, int column, const QVariant &value)
{
    codes[size_t(reordered ? order.at(row) : row) * stores.size() + size_t(column)] = addValue(column, value);
}

// Must follow one appendCode per column. Once rows have been removed, the new stored row is also
// appended to order so it becomes the last visible row.
void RecordsetData::endRow()
{
    if (reordered)
        order.append(stored);
    ++stored;
    ++rowCount;
}

// Missing trailing values become Null and extra ones are ignored.
void RecordsetData::appendRow(const QList<QVariant> &row)
{
    for (int i = 0; i < columnCount(); ++i)
        appendCode(i < row.size() ? addValue(i, row.at(i)) : kNullCode);
    endRow();
}

// The first removal builds an identity order, and from then on rows are reached through it.
// Removing row 1 of 4 leaves order [0, 2, 3]. Stored codes are never removed; they just can no
// longer be reached.
void RecordsetData::removeRow(int row)
{
    if (!reordered) {
        order.resize(rowCount);
        for (int i = 0; i < rowCount; ++i)
            order[i] = i;
        reordered = true;
    }
    order.remove(row);
    --rowCount;
}

// Each value goes through at(), so raw cells are converted here.
QList<QVariant> RecordsetData::rowValues(int row) const
{
    QList<QVariant> result;
    result.reserve(columns.size());
    for (int c = 0; c < columnCount(); ++c)
        result.append(at(row, c));
    return result;
}

// Takes over another data's columns, index and rows; the cursor and edit state of this object are
// not changed. The source's rows are then cleared.
void RecordsetData::takeRows(RecordsetData &from)
{
    columns = std::move(from.columns);
    columnIndex = std::move(from.columnIndex);
    stores = std::move(from.stores);
    codes = std::move(from.codes);
    stored = from.stored;
    order = std::move(from.order);
    reordered = from.reordered;
    rowCount = from.rowCount;
    from.clearRows();
}

// Starts an empty result for the current columns, with one store per column that keeps its
// ColumnInfo for conversions.
void RecordsetData::indexColumns(const QHash<QString, int> *index)
{
    stores.clear();
    stores.resize(size_t(columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i)
        stores[i].loaded = columns.at(i);
    codes = BlockArray<quint32>();
    stored = 0;
    order.clear();
    reordered = false;
    rowCount = 0;
    if (index) {
        columnIndex = *index;
        return;
    }
    columnIndex.clear();
    // The keys are upper case. The loop goes backwards, so with duplicate names the lowest index
    // is inserted last and wins: two columns named ID both map to 0.
    for (int i = int(columns.size()) - 1; i >= 0; --i)
        columnIndex.insert(columns.at(i).name.toUpper(), i);
}

// Places the cursor on the first row, or at -1 when there are none. All write metadata is cleared,
// so prepareWrites starts again from nothing.
void RecordsetData::finishOpen(Connection *owner, const QString &text)
{
    connection = owner;
    source = text;
    open = true;
    position = rowCount > 0 ? 0 : -1;
    onDeletedRow = false;
    editMode = adEditNone;
    table.clear();
    keyColumns.clear();
    insertColumns.clear();
    insertSql.clear();
    storedColumns.clear();
    storedTypes.clear();
    storedPositions.clear();
}

bool RecordsetData::fail(int number)
{
    return raise(lastError, number);
}

// Every public call starts by clearing the previous error; on a closed recordset it records
// adErrObjectClosed and returns false.
bool RecordsetData::startCall()
{
    clearError();
    return open || fail(adErrObjectClosed);
}

// Copies the connection's first error, or an empty Error when it has none, into both this data and
// the connection. Always returns false.
bool RecordsetData::failFromEngine(Connection &owner)
{
    lastError = owner.Errors().isEmpty() ? Error() : owner.Errors().Item(0);
    owner.m_lastError = lastError;
    return false;
}

// ---- Field and Fields

QString Field::Name() const { return isValid() ? m_data->columns.at(m_column).name : QString(); }
// A Field that is not valid reports empty or zero metadata.
int Field::Type() const { return isValid() ? m_data->columns.at(m_column).type : adEmpty; }
int Field::DefinedSize() const { return isValid() ? m_data->columns.at(m_column).definedSize : 0; }
int Field::Precision() const { return isValid() ? m_data->columns.at(m_column).precision : 0; }
int Field::NumericScale() const { return isValid() ? m_data->columns.at(m_column).scale : 0; }

// Currency and numeric values are parsed from their text into a vb::Importe. When they are not a
// number of that form the value is returned as read.
QVariant valorDelLenguaje(const Field &campo)
{
    const QVariant &v = campo.Value();
    if (!v.isNull() && (campo.Type() == adCurrency || campo.Type() == adNumeric)) {
        bool ok = false;
        const vb::Importe importe = vb::Importe::fromPlainText(v.toString(), &ok);
        if (ok)
            return importe.toVariant();
    }
    return v;
}

// Returns a reference that may point into rawValue's cache, so it is only good until the next read
// of that column.
const QVariant &Field::Value() const
{
    static const QVariant null;
    if (!isValid())
        return null;
    // During an edit or AddNew, reads see the pending values and not the stored row.
    if (m_data->editMode != adEditNone)
        return m_data->editRow.at(m_column);
    if (m_data->onDeletedRow) {
        m_data->fail(kDeletedRow);
        return null;
    }
    if (!m_data->hasCurrentRow()) {
        m_data->fail(adErrNoCurrentRecord);
        return null;
    }
    return m_data->at(m_data->position, m_column);
}

// Returns -1 for Null, the count of UTF-16 units for text, the byte count for binary, and
// DefinedSize for anything else.
int Field::ActualSize() const
{
    const QVariant v = Value();
    if (v.isNull())
        return -1;
    switch (v.typeId()) {
    case QMetaType::QString:
        return int(v.toString().size());
    case QMetaType::QByteArray:
        return int(v.toByteArray().size());
    default:
        return DefinedSize();
    }
}

// The first change on a row copies that whole row into editRow and sets up changed flags, so
// Update can send only the changed columns.
bool Field::setValue(const QVariant &value)
{
    if (!isValid())
        return false;
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (d.lockType == adLockReadOnly || d.table.isEmpty())
        return d.fail(adErrFeatureNotAvailable);
    const ColumnInfo &column = d.columns.at(m_column);
    // A column that maps to no base column cannot be written.
    if (column.baseColumn.isEmpty())
        return d.fail(kMultipleStepErrors);
    if (d.editMode == adEditNone) {
        if (!d.hasCurrentRow())
            return d.fail(d.onDeletedRow ? kDeletedRow : adErrNoCurrentRecord);
        d.editMode = adEditInProgress;
        d.editRow = d.rowValues(d.position);
        d.changed = QList<bool>(d.columns.size(), false);
    }
    // The value is converted to the column's type before it is kept.
    d.editRow[m_column] = coerceValue(value, column);
    d.changed[m_column] = true;
    return true;
}

// A closed recordset has no fields.
int Fields::Count() const { return m_data->open ? m_data->columnCount() : 0; }

// An out-of-range index records adErrItemNotFound and returns a Field that is not valid, so its
// reads give defaults.
Field Fields::Item(int index) const
{
    if (index < 0 || index >= Count()) {
        m_data->fail(adErrItemNotFound);
        return Field();
    }
    return Field(m_data, index);
}

Field Fields::Item(const QString &name) const
{
    return found(indexOf(name));
}

Field Fields::found(int index) const
{
    if (index < 0) {
        m_data->fail(adErrItemNotFound);
        return Field();
    }
    return Field(m_data, index);
}

namespace {

// Fields are asked for by name on every read: an ASCII name, as columns are named, is put in
// upper case into one key kept for the purpose instead of into a new text each time. Null when
// the name is not ASCII.
template <typename Unit>
const QString *claveAscii(const Unit *name, qsizetype size)
{
    // Leading and trailing spaces and tab to carriage-return characters are dropped, as the
    // non-ASCII path does with trimmed().
    auto blanco = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (size > 0 && blanco(char16_t(name[0]))) {
        ++name;
        --size;
    }
    while (size > 0 && blanco(char16_t(name[size - 1])))
        --size;
    // The key lives in a per-thread buffer, so the pointer is valid only until the next call on
    // the same thread.
    static thread_local QString clave;
    clave.resize(size);
    char16_t *out = reinterpret_cast<char16_t *>(clave.data());
    for (qsizetype i = 0; i < size; ++i) {
        char16_t c = char16_t(name[i]);
        // A non-ASCII unit ends the fast path; for byte input this catches every UTF-8 multi-byte
        // character, so the caller decodes the name properly instead.
        if (c >= 0x80)
            return nullptr;
        if (c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
        out[i] = c;
    }
    return &clave;
}

} // namespace

// Returns -1 when closed or when the name is unknown. Both paths produce the upper-case keys built
// by indexColumns.
int Fields::indexOf(const QString &name) const
{
    if (!m_data->open)
        return -1;
    if (const QString *clave = claveAscii(name.utf16(), name.size()))
        return m_data->columnIndex.value(*clave, -1);
    return m_data->columnIndex.value(name.trimmed().toUpper(), -1);
}

// A closed recordset skips the fast key, and Item then fails with adErrItemNotFound.
Field Fields::operator[](const char *name) const
{
    const qsizetype size = qsizetype(std::strlen(name));
    const QString *clave = m_data->open ? claveAscii(reinterpret_cast<const unsigned char *>(name), size) : nullptr;
    return clave ? found(m_data->columnIndex.value(*clave, -1)) : Item(QString::fromUtf8(name, size));
}

// ---- Recordset

Recordset::Recordset() : m_data(std::make_unique<RecordsetData>()), m_fields(m_data.get()) {}
// The data is owned by unique_ptr and freed with the recordset; Fields and Field only point to it.
Recordset::~Recordset() = default;
// m_fields is built from the moved pointer, which needs m_data to be declared before m_fields. The
// source gets fresh empty data and its own Fields, so it can still be used.
Recordset::Recordset(Recordset &&other) noexcept
    : m_data(std::move(other.m_data)), m_fields(m_data.get())
{
    other.m_data = std::make_unique<RecordsetData>();
    other.m_fields = ado::Fields(other.m_data.get());
}

// Also rebuilds both Fields objects, because each one points at its recordset's data.
Recordset &Recordset::operator=(Recordset &&other) noexcept
{
    if (this != &other) {
        m_data = std::move(other.m_data);
        m_fields = ado::Fields(m_data.get());
        other.m_data = std::make_unique<RecordsetData>();
        other.m_fields = ado::Fields(other.m_data.get());
    }
    return *this;
}

int Recordset::State() const { return m_data->open ? adStateOpen : adStateClosed; }
int Recordset::CursorType() const { return m_data->cursorType; }
void Recordset::setCursorType(int cursorType) { m_data->cursorType = cursorType; }
int Recordset::LockType() const { return m_data->lockType; }
void Recordset::setLockType(int lockType) { m_data->lockType = lockType; }
QString Recordset::Source() const { return m_data->source; }
Connection *Recordset::ActiveConnection() const { return m_data->open ? m_data->connection : nullptr; }
const Error &Recordset::LastError() const { return m_data->lastError; }
int Recordset::EditMode() const { return m_data->editMode; }

// Rows go into memory through the backend, which opens d only when the statement returns rows.
// Unspecified cursor or lock types keep the current settings. The last argument is ignored.
bool Recordset::Open(const QString &source, Connection &connection, int cursorType, int lockType, int)
{
    RecordsetData &d = *m_data;
    d.clearError();
    if (d.open)
        return d.fail(adErrObjectOpen);
    if (cursorType != adOpenUnspecified)
        d.cursorType = cursorType;
    if (lockType != adLockUnspecified)
        d.lockType = lockType;
    if (!connection.checkLink(d.lastError))
        return false;
    // A read is one statement: a batch handed to it would run its writes unseen.
    if (!isSingleStatement(source)) {
        connection.Errors().Append(providerError(adErrErrorsInCommand, 0, "42000",
                                                 QStringLiteral("La consulta tiene más de una instrucción y no se "
                                                                "ejecutó: una lectura debe ser una sola instrucción.")));
        return d.failFromEngine(connection);
    }
    Backend *backend = connection.backend();
    // Rows left from an earlier open are dropped before the backend fills d again.
    d.clearRows();
    if (!backend->execute(source, nullptr, &d, connection.Errors())) {
        d.clearRows();
        d.open = false;
        return d.failFromEngine(connection);
    }
    if (!d.open) // the statement returned no rows: ADO leaves the recordset closed
        return true;
    d.finishOpen(&connection, source);
    // A read-only recordset never looks up its table, so AddNew, Delete and setValue fail with
    // adErrFeatureNotAvailable.
    if (d.lockType != adLockReadOnly)
        prepareWrites();
    return true;
}

// A parameterized open is always read-only, so writes through it fail.
bool Recordset::Open(const QString &source, const QList<QVariant> &parameters, Connection &connection)
{
    RecordsetData &d = *m_data;
    d.clearError();
    if (d.open)
        return d.fail(adErrObjectOpen);
    d.lockType = adLockReadOnly;
    if (!connection.checkLink(d.lastError))
        return false;
    d.clearRows();
    if (!connection.backend()->executeBound(source, parameters, nullptr, connection.Errors(), &d)) {
        d.clearRows();
        d.open = false;
        return d.failFromEngine(connection);
    }
    if (d.open)
        d.finishOpen(&connection, source);
    return true;
}

// Leaves table empty, which keeps writes unavailable, unless the source is one plain table that
// the backend can describe.
void Recordset::prepareWrites()
{
    RecordsetData &d = *m_data;
    const QString name = singleSource(d.source);
    TableInfo info;
    Errors ignored;
    if (name.isEmpty() || !d.connection->backend()->tableInfo(name, info, ignored))
        return;
    d.table = info.name;
    // Each result column maps to the table column of the same name, ignoring case; one with no
    // match cannot be written.
    for (ColumnInfo &column : d.columns) {
        column.baseColumn.clear();
        for (const QString &c : info.columns)
            if (c.compare(column.name, Qt::CaseInsensitive) == 0)
                column.baseColumn = c;
    }
    auto present = [&](const QString &key) {
        for (const ColumnInfo &column : d.columns)
            if (column.baseColumn.compare(key, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The primary key is used only when all its columns are in the result; otherwise rowCondition
    // matches on every comparable column.
    d.keyColumns = info.primaryKey;
    for (const QString &key : info.primaryKey)
        if (!present(key))
            d.keyColumns.clear();
    d.tableIsView = info.isView;
    d.tableHasRowid = info.hasRowid;
    // These parallel lists name the written columns, their types and their places in the result,
    // used when an inserted row is read back.
    for (int c = 0; c < d.columnCount(); ++c) {
        if (d.columns.at(c).baseColumn.isEmpty())
            continue;
        d.storedColumns.append(d.columns.at(c).baseColumn);
        d.storedTypes.append(d.columns.at(c));
        d.storedPositions.append(c);
    }
}

// Closing a closed recordset fails with adErrObjectClosed.
bool Recordset::Close()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    d.clearRows();
    d.columns.clear();
    d.columnIndex.clear();
    d.open = false;
    d.connection = nullptr;
    d.table.clear();
    return true;
}

// While AddNew is pending, Bof and Eof are both false.
bool Recordset::Bof() const
{
    const RecordsetData &d = *m_data;
    if (d.editMode == adEditAdd)
        return false;
    return d.rowCount == 0 || d.position < 0;
}

bool Recordset::Eof() const
{
    const RecordsetData &d = *m_data;
    if (d.editMode == adEditAdd)
        return false;
    return d.rowCount == 0 || d.position >= d.rowCount;
}

int Recordset::RecordCount() const { return m_data->open ? m_data->rowCount : -1; }

// Gives 1-based positions, so the first row is 1.
int Recordset::AbsolutePosition() const
{
    const RecordsetData &d = *m_data;
    if (!d.open || d.rowCount == 0)
        return adPosUnknown;
    if (d.position < 0)
        return adPosBOF;
    if (d.position >= d.rowCount)
        return adPosEOF;
    return d.position + 1;
}

// A pending edit is saved before the move, and a failed Update stops it. The target is clamped to
// -1 to rowCount: with 5 rows, moving to 13 lands on 5, which is EOF.
bool Recordset::moveTo(int position)
{
    RecordsetData &d = *m_data;
    if (d.editMode != adEditNone && !Update())
        return false;
    d.position = qBound(-1, position, d.rowCount);
    d.onDeletedRow = false;
    return true;
}

// Takes a 1-based position, so 1 is the first row.
bool Recordset::setAbsolutePosition(int position)
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (position < 1 || position > d.rowCount)
        return d.fail(adErrNoCurrentRecord);
    return moveTo(position - 1);
}

bool Recordset::MoveFirst()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (d.rowCount == 0)
        return d.fail(adErrNoCurrentRecord);
    return moveTo(0);
}

bool Recordset::MoveLast()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (d.rowCount == 0)
        return d.fail(adErrNoCurrentRecord);
    return moveTo(d.rowCount - 1);
}

bool Recordset::MoveNext()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (Eof())
        return d.fail(adErrNoCurrentRecord);
    // after a Delete the next row already sits at the deleted row's place
    return moveTo(d.onDeletedRow ? d.position : d.position + 1);
}

bool Recordset::MovePrevious()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (Bof())
        return d.fail(adErrNoCurrentRecord);
    return moveTo(d.position - 1);
}

// After a Delete the next row already sits at position, so forward moves count from the row
// before. With the deleted row at 2, Move(1) starts from 1 and lands on 2, as MoveNext does.
bool Recordset::Move(int numRecords)
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (numRecords == 0)
        return true;
    if ((numRecords > 0 && Eof()) || (numRecords < 0 && Bof()))
        return d.fail(adErrNoCurrentRecord);
    const int from = d.onDeletedRow && numRecords > 0 ? d.position - 1 : d.position;
    return moveTo(from + numRecords);
}

// Returns column-major arrays, result[column][row], from the current row to the end. With 4 rows
// and the cursor at 1, each column gets 3 values. The cursor ends at EOF.
QList<QList<QVariant>> Recordset::GetRows()
{
    RecordsetData &d = *m_data;
    QList<QList<QVariant>> result;
    if (!d.startCall())
        return result;
    if (!d.hasCurrentRow()) {
        d.fail(adErrNoCurrentRecord);
        return result;
    }
    const int columns = d.columnCount();
    result.resize(columns);
    for (int c = 0; c < columns; ++c) {
        result[c].reserve(d.rowCount - d.position);
        for (int r = d.position; r < d.rowCount; ++r)
            result[c].append(d.at(r, c));
    }
    d.position = d.rowCount;
    return result;
}

// A pending edit is saved first. The old position is kept for CancelUpdate, and the new row starts
// all Null with nothing marked as changed.
bool Recordset::AddNew()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (d.lockType == adLockReadOnly || d.table.isEmpty())
        return d.fail(adErrFeatureNotAvailable);
    if (d.editMode != adEditNone && !Update())
        return false;
    d.positionBeforeAdd = d.position;
    d.editMode = adEditAdd;
    d.editRow = QList<QVariant>(d.columns.size());
    d.changed = QList<bool>(d.columns.size(), false);
    return true;
}

// Throws away the pending values without touching the database; an add also brings back the
// position it started from.
bool Recordset::CancelUpdate()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (d.editMode == adEditAdd)
        d.position = d.positionBeforeAdd;
    d.editMode = adEditNone;
    d.editRow.clear();
    d.changed.clear();
    return true;
}

// Builds the WHERE that finds the row by its values as read, not as edited. Long columns and
// unmapped columns are skipped. When a key is known, only its columns are used. Each bound value
// is appended after what binds already holds, in column order, so the order matches the
// placeholders.
QString Recordset::rowCondition(int row, QList<QVariant> &binds) const
{
    const RecordsetData &d = *m_data;
    const bool sqlite = d.connection->engine() == Engine::Sqlite;
    QStringList terms;
    for (int c = 0; c < d.columnCount(); ++c) {
        const ColumnInfo &column = d.columns.at(c);
        if (column.baseColumn.isEmpty() || isLongType(column.type))
            continue;
        if (!d.keyColumns.isEmpty() && !d.keyColumns.contains(column.baseColumn, Qt::CaseInsensitive))
            continue;
        const QVariant &original = d.at(row, c);
        if (original.isNull()) {
            terms.append(bracketed(column.baseColumn) + QStringLiteral(" IS NULL"));
            continue;
        }
        // char values come padded; the server's comparison ignores trailing blanks
        QString term = bracketed(column.baseColumn) + QStringLiteral(" = ?");
        if (sqlite && isTextType(column.type))
            term += QStringLiteral(" COLLATE SQLSERVER");
        terms.append(term);
        binds.append(original);
    }
    return terms.join(QLatin1String(" AND "));
}

// Sends the pending add or edit, then copies it into the in-memory rows. Only changed columns are
// sent, in column order, so binds and changedNames line up.
bool Recordset::Update()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (d.editMode == adEditNone)
        return true;
    Connection &connection = *d.connection;
    if (!connection.checkLink(d.lastError, true))
        return false;
    Backend *backend = connection.backend();

    QList<QVariant> binds;
    for (int c = 0; c < d.columnCount(); ++c)
        if (d.changed.at(c))
            binds.append(d.editRow.at(c));
    auto changedNames = [&] {
        QStringList names;
        for (int c = 0; c < d.columnCount(); ++c)
            if (d.changed.at(c))
                names.append(bracketed(d.columns.at(c).baseColumn));
        return names;
    };
    QString sql;
    if (d.editMode == adEditAdd) {
        // The INSERT text is built again only when the set of changed columns differs from the
        // cached one. With A and B changed it is "INSERT INTO [T] ([A], [B]) VALUES (?, ?)".
        if (d.insertSql.isEmpty() || d.insertColumns != d.changed) {
            const QStringList names = changedNames();
            if (names.isEmpty())
                d.insertSql = QStringLiteral("INSERT INTO ") + bracketed(d.table) + QStringLiteral(" DEFAULT VALUES");
            else
                d.insertSql = QStringLiteral("INSERT INTO ") + bracketed(d.table) + QStringLiteral(" (")
                              + names.join(QLatin1String(", ")) + QStringLiteral(") VALUES (")
                              + QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")) + QLatin1Char(')');
            d.insertColumns = d.changed;
        }
        sql = d.insertSql;
    } else {
        const QStringList names = changedNames();
        // An edit that changed nothing ends without a statement.
        if (names.isEmpty()) {
            d.editMode = adEditNone;
            return true;
        }
        QStringList sets;
        for (const QString &name : names)
            sets.append(name + QStringLiteral(" = ?"));
        // The condition's binds follow the SET values, just as its placeholders follow the SET
        // placeholders.
        sql = QStringLiteral("UPDATE ") + bracketed(d.table) + QStringLiteral(" SET ") + sets.join(QLatin1String(", "))
              + QStringLiteral(" WHERE ") + rowCondition(d.position, binds);
    }
    int affected = 0;
    const bool wasInTransaction = backend->inTransaction();
    if (!backend->executeBound(sql, binds, &affected, connection.Errors())) {
        // The connection is told whether a transaction was active before the failed statement.
        connection.noteLostTransaction(wasInTransaction);
        return d.failFromEngine(connection);
    }
    // Rows written through a view's INSTEAD OF trigger are not counted by the engine.
    if (d.editMode == adEditInProgress && affected != 1 && !d.tableIsView)
        return d.fail(kRowNotFound);

    // Reached only after the statement succeeded; on any failure above, editMode and editRow are
    // left as they were, so the edit is still pending.
    QList<QVariant> row = std::move(d.editRow);
    // When read back succeeds, the stored values replace the sent ones in the mapped columns; when
    // it fails, the sent values are kept.
    if (d.editMode == adEditAdd && d.tableHasRowid && d.readBackInserts) {
        // read the new row back: defaults and identity values as stored
        QList<QVariant> stored;
        Errors ignored;
        if (!d.storedColumns.isEmpty() && backend->readLastInserted(d.table, d.storedColumns, d.storedTypes, stored, ignored))
            for (int i = 0; i < d.storedPositions.size(); ++i)
                row[d.storedPositions.at(i)] = stored.at(i);
    }
    // A new row goes at the end of the visible rows and becomes current; an edit changes only the
    // changed cells of the current row.
    if (d.editMode == adEditAdd) {
        d.appendRow(row);
        d.position = d.rowCount - 1;
    } else {
        for (int c = 0; c < d.columnCount(); ++c)
            if (d.changed.at(c))
                d.setAt(d.position, c, row.at(c));
    }
    d.editMode = adEditNone;
    d.editRow.clear();
    d.changed.clear();
    return true;
}

void Recordset::setReadBackInserts(bool on)
{
    m_data->readBackInserts = on;
}

// Deletes the current row in the table and then removes it from memory. During an AddNew it only
// cancels, and an edit in progress is dropped.
bool Recordset::Delete()
{
    RecordsetData &d = *m_data;
    if (!d.startCall())
        return false;
    if (d.lockType == adLockReadOnly || d.table.isEmpty())
        return d.fail(adErrFeatureNotAvailable);
    if (d.editMode == adEditAdd)
        return CancelUpdate();
    if (!d.hasCurrentRow())
        return d.fail(d.onDeletedRow ? kDeletedRow : adErrNoCurrentRecord);
    d.editMode = adEditNone;
    Connection &connection = *d.connection;
    if (!connection.checkLink(d.lastError, true))
        return false;
    QList<QVariant> binds;
    const QString sql = QStringLiteral("DELETE FROM ") + bracketed(d.table) + QStringLiteral(" WHERE ") + rowCondition(d.position, binds);
    int affected = 0;
    const bool wasInTransaction = connection.backend()->inTransaction();
    if (!connection.backend()->executeBound(sql, binds, &affected, connection.Errors())) {
        connection.noteLostTransaction(wasInTransaction);
        return d.failFromEngine(connection);
    }
    // On a table, anything other than one affected row fails with kRowNotFound and the row stays.
    if (affected != 1 && !d.tableIsView)
        return d.fail(kRowNotFound);
    // The cursor stays where it is; onDeletedRow makes Field reads fail with kDeletedRow until the
    // next move.
    d.removeRow(d.position);
    d.onDeletedRow = true;
    return true;
}

} // namespace ado
