#include "platform/ado/SqliteBackend.h"

#include "platform/ado/Backend.h"
#include "platform/ado/BatchSplitter.h"
#include "platform/ado/ComparisonCollation.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/ado/StatementShape.h"
#include "platform/vb/AppPath.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ado {

namespace {

constexpr int kTimeoutExpired = static_cast<int>(0x80040E31); // DB_E_ABORTLIMITREACHED

Error cannotOpenDatabase(const QString &database)
{
    return providerError(adErrEFail, nativeCannotOpenDatabase, "42000",
                         QStringLiteral("No se puede abrir la base de datos \"%1\" solicitada por el inicio de sesión. "
                                        "Error de inicio de sesión.")
                             .arg(database));
}

QString statementVerb(const QString &statement)
{
    int i = 0;
    const int n = int(statement.size());
    while (i < n && !statement.at(i).isLetter())
        ++i;
    int k = i;
    while (k < n && statement.at(k).isLetter())
        ++k;
    const QString word = statement.mid(i, k - i).toUpper();
    if (word == QLatin1String("UPDATE") || word == QLatin1String("DELETE"))
        return word;
    return QStringLiteral("INSERT");
}

bool isDataChange(const QString &statement)
{
    const QString verb = statement.trimmed().left(7).toUpper();
    return verb.startsWith(QLatin1String("INSERT")) || verb.startsWith(QLatin1String("UPDATE"))
           || verb.startsWith(QLatin1String("DELETE")) || verb.startsWith(QLatin1String("REPLACE"));
}

// "UNIQUE constraint failed: T.a, T.b" -> T ; "NOT NULL constraint failed: T.a" -> T, a
void splitFailedColumn(const QString &message, QString &table, QString &column)
{
    const int colon = int(message.indexOf(QLatin1String(": ")));
    QString rest = colon < 0 ? QString() : message.mid(colon + 2);
    const int comma = int(rest.indexOf(QLatin1Char(',')));
    if (comma >= 0)
        rest.truncate(comma);
    const int dot = int(rest.indexOf(QLatin1Char('.')));
    table = dot < 0 ? rest : rest.left(dot);
    column = dot < 0 ? QString() : rest.mid(dot + 1);
}

QString quotedAfter(const QString &message, const QString &prefix)
{
    const int at = int(message.indexOf(prefix));
    if (at < 0)
        return QString();
    QString rest = message.mid(at + prefix.size()).trimmed();
    if (rest.startsWith(QLatin1Char('"')))
        rest = rest.mid(1, rest.indexOf(QLatin1Char('"'), 1) - 1);
    return rest;
}

// The cells are read through their values: each sqlite3_column_* call takes the connection's
// mutex, and a cell asks for its type, its bytes and their length. The connection is only ever
// used from the thread that opened it.
QVariant readCell(sqlite3_value *cell, const ColumnInfo &column)
{
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return valueFromInteger(sqlite3_value_int64(cell), column);
    case SQLITE_FLOAT:
        return valueFromReal(sqlite3_value_double(cell), column);
    case SQLITE_TEXT:
        return valueFromText(reinterpret_cast<const char *>(sqlite3_value_text(cell)), sqlite3_value_bytes(cell), column);
    default:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(cell)), sqlite3_value_bytes(cell));
    }
}

// murmur's finaliser: one to one, so two numbers with the same hash are the same number.
quint64 mix(quint64 x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

quint64 hashBytes(const char *p, int n)
{
    quint64 h = 0x9e3779b97f4a7c15ULL ^ quint64(n);
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 29;
    }
    quint64 w = 0;
    for (int k = 0; k < n; ++k)
        w |= quint64(quint8(p[k])) << (8 * k);
    return mix(h ^ w);
}

// Values repeat a lot down a column (accounts, banks, currencies, a few hundred days), and
// each distinct one costs a conversion, an allocation and, for dates, a time-zone lookup: the
// loader converts each distinct value once and stores its code. A column with too many
// distinct values stops looking them up and keeps its values raw until they are read.
// The look-up runs for every cell of every result: an open-addressed table over the engine's
// bytes, without a key object per look-up.
class ColumnCache
{
public:
    quint32 code(sqlite3_value *cell, const ColumnInfo &column, RecordsetData &rows, int target)
    {
        const int kind = sqlite3_value_type(cell);
        if (kind == SQLITE_NULL)
            return RecordsetData::kNullCode;
        if (kind == SQLITE_BLOB)
            return rows.addValue(target, readCell(cell, column));
        if (kind == SQLITE_TEXT) {
            const char *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
            const int size = sqlite3_value_bytes(cell);
            if (!m_active) // a column of mostly distinct values: convert them when read
                return rows.addLazyText(target, text, size);
            return find(kind, hashBytes(text, size), text, size, cell, column, rows, target);
        }
        quint64 bits;
        if (kind == SQLITE_INTEGER) {
            const qint64 v = sqlite3_value_int64(cell);
            if (!m_active)
                return rows.addLazyInteger(target, v);
            bits = quint64(v);
        } else {
            const double v = sqlite3_value_double(cell);
            if (!m_active)
                return rows.addLazyReal(target, v);
            std::memcpy(&bits, &v, sizeof bits);
        }
        return find(kind, mix(bits), nullptr, 0, cell, column, rows, target);
    }

private:
    // A number's slot names its type, a text's slot the place of its length and bytes in
    // m_keys; 0 marks an empty slot (m_keys starts with a byte that no slot names).
    static constexpr quint32 kIntegerKey = 0xffffffffu;
    static constexpr quint32 kRealKey = 0xfffffffeu;
    struct Slot
    {
        quint64 hash;
        quint32 code;
        quint32 key;
    };

    bool same(const Slot &s, quint64 hash, quint32 key, const char *text, int size) const
    {
        if (s.hash != hash)
            return false;
        if (key != 0)
            return s.key == key;
        if (s.key >= kRealKey)
            return false;
        quint32 stored;
        std::memcpy(&stored, m_keys.data() + s.key, sizeof stored);
        return stored == quint32(size) && std::memcmp(m_keys.data() + s.key + sizeof stored, text, size_t(size)) == 0;
    }

    quint32 find(int kind, quint64 hash, const char *text, int size, sqlite3_value *cell, const ColumnInfo &column,
                 RecordsetData &rows, int target)
    {
        if (m_slots.empty()) {
            m_slots.assign(16, Slot{0, 0, 0});
            m_keys.assign(1, '\0');
        }
        const quint32 key = kind == SQLITE_INTEGER ? kIntegerKey : kind == SQLITE_FLOAT ? kRealKey : 0;
        const size_t mask = m_slots.size() - 1;
        size_t at = size_t(hash) & mask;
        for (int probes = 0; m_slots[at].key != 0; ++probes) {
            if (same(m_slots[at], hash, key, text, size))
                return m_slots[at].code;
            // values built to collide only make the column go raw
            if (probes == kMaxProbes) {
                forget();
                return code(cell, column, rows, target);
            }
            at = (at + 1) & mask;
        }
        const quint32 code = rows.addValue(target, readCell(cell, column));
        if (m_used >= kLimit || m_keys.size() + size_t(size) > kMaxKeyBytes) {
            forget();
            return code;
        }
        Slot &s = m_slots[at];
        s.hash = hash;
        s.code = code;
        s.key = key;
        if (key == 0) {
            s.key = quint32(m_keys.size());
            const quint32 length = quint32(size);
            m_keys.append(reinterpret_cast<const char *>(&length), sizeof length);
            m_keys.append(text, size_t(size));
        }
        if (++m_used * 4 > m_slots.size() * 3)
            grow();
        return code;
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2, Slot{0, 0, 0});
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &s : old) {
            if (s.key == 0)
                continue;
            size_t at = size_t(s.hash) & mask;
            while (m_slots[at].key != 0)
                at = (at + 1) & mask;
            m_slots[at] = s;
        }
    }

    void forget()
    {
        m_active = false;
        m_slots = std::vector<Slot>();
        m_keys = std::string();
    }

    static constexpr quint32 kLimit = 4096;
    static constexpr int kMaxProbes = 64;
    static constexpr size_t kMaxKeyBytes = 64u << 20;
    std::vector<Slot> m_slots;
    std::string m_keys;
    quint32 m_used = 0;
    bool m_active = true;
};

// Columns without a declared type (expressions) take the type of their first value.
void settleComputedColumns(RecordsetData &rows)
{
    const int columns = rows.columnCount();
    for (int c = 0; c < columns; ++c) {
        ColumnInfo &info = rows.columns[c];
        if (info.type != adEmpty)
            continue;
        info.type = adInteger;
        info.definedSize = 4;
        bool typed = false;
        int longest = 0;
        for (int r = 0; r < rows.rowCount; ++r) {
            const QVariant &v = rows.at(r, c);
            if (v.isNull())
                continue;
            if (!typed) {
                typed = true;
                switch (v.typeId()) {
                case QMetaType::LongLong:
                    info.type = adBigInt;
                    info.definedSize = 8;
                    break;
                case QMetaType::Double:
                    info.type = adDouble;
                    info.definedSize = 8;
                    break;
                case QMetaType::QString:
                    info.type = adVarChar;
                    break;
                case QMetaType::QByteArray:
                    info.type = adVarBinary;
                    break;
                default:
                    break;
                }
            }
            if (info.type == adVarChar && v.typeId() == QMetaType::QString)
                longest = qMax(longest, int(v.toString().size()));
            else if (info.type == adVarBinary && v.typeId() == QMetaType::QByteArray)
                longest = qMax(longest, int(v.toByteArray().size()));
        }
        if (info.type == adVarChar || info.type == adVarBinary)
            info.definedSize = qMax(1, longest);
    }
}

// Catalogue names do not depend on letter case.
QString findDatabaseFile(const QString &folder, const QString &database)
{
    const QString path = vb::findFileNoCase(folder, database.trimmed() + QStringLiteral(".sqlite"));
    return QFileInfo::exists(path) ? path : QString();
}

QAtomicInt connectionCounter;

// DBO.FN_SOLO_FECHA of the company database (the dialect drops the owner): the date part of a
// stored date and time, in the form the date literals of the statements take.
void soloFecha(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *texto = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int largo = sqlite3_value_bytes(argv[0]);
    sqlite3_result_text(ctx, texto, largo < 10 ? largo : 10, SQLITE_TRANSIENT);
}

// The rows changed as counted since the handle was last handed to a connection.
void cambios(sqlite3_context *ctx, int, sqlite3_value **)
{
    const auto *cuenta = static_cast<const CuentaDeCambios *>(sqlite3_user_data(ctx));
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_result_int64(ctx, sqlite3_total_changes64(db) == cuenta->base ? 0 : sqlite3_changes64(db));
}

void cambiosTotales(sqlite3_context *ctx, int, sqlite3_value **)
{
    const auto *cuenta = static_cast<const CuentaDeCambios *>(sqlite3_user_data(ctx));
    sqlite3_result_int64(ctx, sqlite3_total_changes64(sqlite3_context_db_handle(ctx)) - cuenta->base);
}

bool registerFunctions(sqlite3 *db, CuentaDeCambios *cuenta)
{
    return sqlite3_create_function(db, "FN_SOLO_FECHA", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &soloFecha,
                                   nullptr, nullptr)
               == SQLITE_OK
           && sqlite3_create_function(db, "changes", 0, SQLITE_UTF8, cuenta, &cambios, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function(db, "total_changes", 0, SQLITE_UTF8, cuenta, &cambiosTotales, nullptr, nullptr)
                  == SQLITE_OK;
}

// A number the file keeps in its header (its user or schema version), or a setting of the
// connection; false when the file cannot be read as a database.
bool readHeaderValue(sqlite3 *db, const char *pragma, int &value)
{
    sqlite3_stmt *stmt = nullptr;
    const bool ok = sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
    value = ok ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return ok;
}

// PRAGMAs that the handle's opening sets again, and those that only read.
bool pragmaSinHuella(const char *nombre)
{
    static const char *const pragmas[] = {"foreign_keys", "read_uncommitted", "user_version", "table_info",
                                          "table_xinfo", "index_list", "index_info", "index_xinfo",
                                          "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check"};
    for (const char *p : pragmas)
        if (sqlite3_stricmp(nombre, p) == 0)
            return true;
    return false;
}

int notarAjuste(void *ajustado, int accion, const char *nombre, const char *valor, const char *, const char *)
{
    if (accion == SQLITE_PRAGMA && valor && nombre && !pragmaSinHuella(nombre))
        *static_cast<bool *>(ajustado) = true;
    return SQLITE_OK;
}

// The engine reads a statement only up to its first NUL and would run what comes before it.
bool refuseNul(const QString &sql, Errors &errors)
{
    if (!sql.contains(QChar(0)))
        return false;
    errors.Append(providerError(adErrErrorsInCommand, nativeSyntax, "42000",
                                QStringLiteral("El texto de la instrucción contiene un carácter nulo (código 0), que la "
                                               "base de datos no admite: quítelo del dato e intente de nuevo.")));
    return true;
}

} // namespace

// The engine's error in SQL Server's terms: the native numbers and texts the suite tests.
void appendEngineError(sqlite3 *db, const QString &statement, const QString &database, Errors &errors)
{
    const int code = sqlite3_extended_errcode(db);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const QString verb = statementVerb(statement);
    QString table;
    QString column;
    bool terminated = false;
    Error e;
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
        splitFailedColumn(message, table, column);
        const bool primary = code == SQLITE_CONSTRAINT_PRIMARYKEY;
        e = providerError(adErrIntegrityViolation, nativeDuplicateKey, "23000",
                          QStringLiteral("Infracción de la restricción %1 '%2_%3'. No se puede insertar una clave duplicada "
                                         "en el objeto 'dbo.%3'.")
                              .arg(primary ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY"),
                                   primary ? QStringLiteral("PK") : QStringLiteral("UQ"), table));
        terminated = true;
        break;
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        e = providerError(adErrIntegrityViolation, nativeConstraint, "23000",
                          QStringLiteral("Conflicto de la instrucción %1 con la restricción %2. El conflicto se produjo en "
                                         "la base de datos '%3'.")
                              .arg(verb, verb == QLatin1String("DELETE") ? QStringLiteral("REFERENCE") : QStringLiteral("FOREIGN KEY"),
                                   database));
        terminated = true;
        break;
    case SQLITE_CONSTRAINT_CHECK: {
        const int colon = int(message.indexOf(QLatin1String(": ")));
        const QString name = colon < 0 ? QString() : message.mid(colon + 2);
        e = providerError(adErrIntegrityViolation, nativeConstraint, "23000",
                          QStringLiteral("Conflicto de la instrucción %1 con la restricción CHECK '%2'. El conflicto se "
                                         "produjo en la base de datos '%3'.")
                              .arg(verb, name, database));
        terminated = true;
        break;
    }
    case SQLITE_CONSTRAINT_NOTNULL:
        splitFailedColumn(message, table, column);
        e = providerError(adErrIntegrityViolation, nativeNotNull, "23000",
                          QStringLiteral("No se puede insertar el valor NULL en la columna '%1', tabla '%2.dbo.%3'. La "
                                         "columna no admite valores NULL. Error de %4.")
                              .arg(column, database, table, verb));
        terminated = true;
        break;
    case SQLITE_CONSTRAINT_TRIGGER:
        // RAISE() in a trigger: the trigger's own text, as RAISERROR gives it.
        e = providerError(adErrErrorsInCommand, 50000, "42000", message);
        terminated = true;
        break;
    default:
        if ((code & 0xff) == SQLITE_CONSTRAINT) {
            e = providerError(adErrIntegrityViolation, nativeConstraint, "23000",
                              QStringLiteral("Conflicto de la instrucción %1 con una restricción. El conflicto se produjo "
                                             "en la base de datos '%2'.")
                                  .arg(verb, database));
            terminated = true;
        } else if ((code & 0xff) == SQLITE_FULL) {
            e = providerError(adErrErrorsInCommand, nativeDiskFull, "42000",
                              QStringLiteral("No se pudo asignar espacio en la base de datos '%1': el disco o el archivo "
                                             "está lleno.")
                                  .arg(database));
        } else if ((code & 0xff) == SQLITE_READONLY) {
            e = providerError(adErrErrorsInCommand, nativeReadOnly, "25000",
                              QStringLiteral("No se pudo actualizar la base de datos '%1' porque es de solo lectura.")
                                  .arg(database));
        } else if ((code & 0xff) == SQLITE_NOMEM) {
            e = providerError(adErrErrorsInCommand, nativeOutOfMemory, "42000",
                              QStringLiteral("No hay memoria suficiente para ejecutar la instrucción."));
        } else if ((code & 0xff) == SQLITE_IOERR) {
            e = providerError(adErrErrorsInCommand, nativeIoError, "42000",
                              QStringLiteral("Error de entrada o salida del sistema al leer o escribir la base de datos "
                                             "'%1'.")
                                  .arg(database));
        } else if ((code & 0xff) == SQLITE_INTERRUPT) {
            e = providerError(adErrErrorsInCommand, nativeCancelled, "HY008",
                              QStringLiteral("Se canceló la ejecución de la instrucción."));
        } else if (message.contains(QLatin1String("pattern too complex"))) {
            e = providerError(adErrErrorsInCommand, nativeTooComplex, "42000",
                              QStringLiteral("El texto buscado es demasiado largo para una búsqueda con LIKE: acórtelo e "
                                             "intente de nuevo."));
        } else if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
            e = providerError(kTimeoutExpired, 1222, "HYT00",
                              QStringLiteral("Se ha superado el tiempo de espera de la solicitud de bloqueo."));
        } else if (message.startsWith(QLatin1String("no such table: "))) {
            e = providerError(adErrNoTable, nativeInvalidObject, "42S02",
                              QStringLiteral("El nombre de objeto '%1' no es válido.").arg(message.mid(15)));
        } else if (message.startsWith(QLatin1String("no such column: "))) {
            e = providerError(adErrErrorsInCommand, nativeInvalidColumn, "42S22",
                              QStringLiteral("El nombre de columna '%1' no es válido.").arg(message.mid(16)));
        } else if (message.contains(QLatin1String(" has no column named "))) {
            e = providerError(adErrErrorsInCommand, nativeInvalidColumn, "42S22",
                              QStringLiteral("El nombre de columna '%1' no es válido.")
                                  .arg(message.mid(message.indexOf(QLatin1String(" has no column named ")) + 21)));
        } else if (message.endsWith(QLatin1String("syntax error"))) {
            e = providerError(adErrErrorsInCommand, nativeSyntax, "42000",
                              QStringLiteral("Sintaxis incorrecta cerca de '%1'.").arg(quotedAfter(message, QStringLiteral("near "))));
        } else if (message == QLatin1String("incomplete input")) {
            e = providerError(adErrErrorsInCommand, nativeSyntax, "42000",
                              QStringLiteral("Sintaxis incorrecta cerca del final de la instrucción."));
        } else if (message.startsWith(QLatin1String("table ")) && message.endsWith(QLatin1String(" already exists"))) {
            e = providerError(adErrErrorsInCommand, 2714, "42S01",
                              QStringLiteral("Ya hay un objeto con el nombre '%1' en la base de datos.")
                                  .arg(quotedAfter(message.chopped(15), QStringLiteral("table "))));
        } else {
            e = providerError(adErrErrorsInCommand, 0, "42000", message);
        }
        break;
    }
    errors.Append(e);
    if (terminated)
        errors.Append(providerError(e.Number, nativeStatementTerminated, "01000", QStringLiteral("Se terminó la instrucción.")));
}

// Texts are bound from their UTF-8 bytes: kept in `kept` until the statement has run when given,
// copied by the engine otherwise.
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value, std::vector<QByteArray> *kept)
{
    if (value.isNull() || !value.isValid())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QByteArray text = storedDateText(value).toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        QByteArray text = value.toString().toUtf8();
        if (!kept)
            return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        kept->push_back(std::move(text));
        // an empty text still binds a text, never a Null
        const QByteArray &held = kept->back();
        return sqlite3_bind_text(stmt, index, held.isEmpty() ? "" : held.constData(), int(held.size()), SQLITE_STATIC)
               == SQLITE_OK;
    }
    }
}

bool SqliteBackend::openFile(const QString &path, const QString &database, Errors &errors)
{
    if (retomar(path)) {
        m_database = QFileInfo(path).completeBaseName();
        sqlite3_busy_timeout(m_db, m_timeoutMs);
        // Setting a flag of the engine makes every prepared statement be prepared again: each is
        // set only when it is not as this connection wants it.
        int activo = 0;
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, &activo);
        const bool sinConfirmar = m_isolation == adXactReadUncommitted;
        if (!readHeaderValue(m_db, "PRAGMA read_uncommitted", activo) || (activo != 0) != sinConfirmar)
            sqlite3_exec(m_db, sinConfirmar ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0", nullptr,
                         nullptr, nullptr);
        return true;
    }
    const QString name = QStringLiteral("ado_sqlite_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    qt.setDatabaseName(path);
    sqlite3 *handle = nullptr;
    if (qt.open()) {
        const QVariant v = qt.driver()->handle();
        if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
            handle = *static_cast<sqlite3 *const *>(v.constData());
    }
    // A file that is not a database, or whose schema is damaged, fails on its first read.
    int version = 0;
    const bool sano = sigueSano(path);
    auto cuenta = std::make_unique<CuentaDeCambios>();
    if (!handle || !readHeaderValue(handle, "PRAGMA user_version", version)
        || (!sano && sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        || !registerSqlServerCollation(handle) || !registerSqlServerLike(handle) || !registerFunctions(handle, cuenta.get())
        || sqlite3_exec(handle, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        errors.Append(cannotOpenDatabase(database));
        qt.close();
        qt = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    if (!sano)
        anotarSano(path);
    close();
    m_qt = qt;
    m_db = handle;
    m_path = path;
    m_connectionName = name;
    m_database = QFileInfo(path).completeBaseName();
    sqlite3_busy_timeout(m_db, m_timeoutMs);
    reindexarSiCambioElOrden(version);
    if (m_isolation == adXactReadUncommitted)
        sqlite3_exec(m_db, "PRAGMA read_uncommitted = 1", nullptr, nullptr, nullptr);
    m_ajustado = std::make_unique<bool>(false);
    m_cuenta = std::move(cuenta);
    sqlite3_set_authorizer(m_db, &notarAjuste, m_ajustado.get());
    m_generacion = generacionActual;
    return true;
}

// Text indexes keep the order of the collation that built them: a file written under an older
// order is rebuilt once, or lookups through its indexes could miss rows. A read-only file is left
// as it is.
void SqliteBackend::reindexarSiCambioElOrden(int version)
{
    if (version >= kVersionOrdenTextos)
        return;
    const QByteArray sql = QByteArrayLiteral("BEGIN IMMEDIATE; REINDEX ") + kSqlServerCollation
                           + QByteArrayLiteral("; PRAGMA user_version = ") + QByteArray::number(kVersionOrdenTextos)
                           + QByteArrayLiteral("; COMMIT;");
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteBackend::close()
{
    if (!m_db)
        return;
    if (!aparcar())
        closeHandle();
}

void SqliteBackend::closeHandle()
{
    if (!m_db)
        return;
    m_cache.clear();
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A handle set aside was accounted for then; the file may have changed since.
    if (!m_aparcado)
        m_esquema.anotarSiLeyoElEsquema(m_db, m_path);
    m_esquema.clear();
    m_db = nullptr;
    m_qt.close();
    m_ajustado.reset();
    m_cuenta.reset();
    m_qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool SqliteBackend::setDefaultDatabase(const QString &name, Errors &errors)
{
    if (name.trimmed().compare(m_database, Qt::CaseInsensitive) == 0)
        return true;
    if (inTransaction()) {
        errors.Append(providerError(adErrErrorsInCommand, 574, "25000",
                                    QStringLiteral("No se permite la instrucción USE dentro de una transacción.")));
        return false;
    }
    const QString path = findDatabaseFile(m_folder, name);
    if (path.isEmpty()) {
        errors.Append(providerError(adErrErrorsInCommand, 911, "42000",
                                    QStringLiteral("No se encontró la entrada para la base de datos '%1' en sysdatabases. "
                                                   "Compruebe que el nombre se ha escrito correctamente.")
                                        .arg(name.trimmed())));
        return false;
    }
    return openFile(path, name.trimmed(), errors);
}

bool SqliteBackend::setIsolationLevel(int level, Errors &)
{
    m_isolation = level;
    // Reading uncommitted rows only changes anything between connections sharing a cache.
    sqlite3_exec(m_db, level == adXactReadUncommitted ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0",
                 nullptr, nullptr, nullptr);
    return true;
}

void SqliteBackend::setCommandTimeout(int seconds)
{
    m_timeoutMs = seconds > 0 && seconds < INT_MAX / 1000 ? seconds * 1000 : INT_MAX;
    if (m_db)
        sqlite3_busy_timeout(m_db, m_timeoutMs);
}

// Immediate: a transaction that reads and then writes takes the write lock at its start, waiting
// for a busy file up to the command time-out; begun deferred, its first write would fail at once
// when another workstation writes. A file that can only be read keeps a plain transaction.
bool SqliteBackend::begin(Errors &errors)
{
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if ((sqlite3_errcode(m_db) & 0xff) == SQLITE_READONLY)
        return run("BEGIN", errors);
    appendEngineError(m_db, QStringLiteral("BEGIN IMMEDIATE"), m_database, errors);
    return false;
}

bool SqliteBackend::run(const char *sql, Errors &errors)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    appendEngineError(m_db, QString::fromLatin1(sql), m_database, errors);
    return false;
}

bool SqliteBackend::step(sqlite3_stmt *stmt, const QString &text, RecordsetData *rows, Errors &errors,
                         SqliteStatementCache::Entry *entry)
{
    // A statement prepared on a schema that another connection has since changed is prepared
    // again by its first step: the columns are read after it, or they would be the old ones.
    int rc = sqlite3_step(stmt);
    const int columns = sqlite3_column_count(stmt);
    const bool keep = rows && columns > 0;
    if (keep) {
        rows->clearRows();
        const int preparation = entry ? sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) : -1;
        if (entry && entry->preparation == preparation && entry->columns.size() == columns) {
            rows->columns = entry->columns;
            rows->indexColumns(&entry->columnIndex);
        } else {
            rows->columns.clear();
            rows->columns.reserve(columns);
            for (int i = 0; i < columns; ++i) {
                const char *declared = sqlite3_column_decltype(stmt, i);
                rows->columns.append(columnFromDeclaredType(QString::fromUtf8(sqlite3_column_name(stmt, i)),
                                                            declared ? QByteArray(declared) : QByteArray()));
            }
            rows->indexColumns();
            if (entry) {
                entry->preparation = preparation;
                entry->columns = rows->columns;
                entry->columnIndex = rows->columnIndex;
            }
        }
    }
    std::vector<ColumnCache> caches(keep ? columns : 0);
    // The first row is converted as it comes: most reads of a statement run many times find one
    // row, and a value is worth looking up only once it can repeat.
    for (bool first = true; rc == SQLITE_ROW; rc = sqlite3_step(stmt), first = false) {
        if (!keep)
            continue;
        for (int i = 0; i < columns; ++i) {
            sqlite3_value *cell = sqlite3_column_value(stmt, i);
            rows->appendCode(first ? rows->addValue(i, readCell(cell, rows->columns.at(i)))
                                   : caches[i].code(cell, rows->columns.at(i), *rows, i));
        }
        rows->endRow();
    }
    if (keep)
        settleComputedColumns(*rows);
    if (rc == SQLITE_DONE)
        return true;
    appendEngineError(m_db, text, m_database, errors);
    return false;
}

// A single statement runs from the prepared statement of its shape, its literals bound as
// values: the next statement that differs only in its values is not parsed and planned again.
// False when the fragment must run as text; `ok` tells how it went otherwise.
bool SqliteBackend::runShaped(const QString &fragment, int *affected, RecordsetData *rows, Errors &errors, bool &ok)
{
    StatementShape shape;
    if (!shapeOf(fragment, shape))
        return false;
    SqliteStatementCache::Entry *entry = nullptr;
    sqlite3_stmt *stmt = m_cache.statement(m_db, shape.sql, int(shape.texts.size()), true, &entry);
    if (!stmt)
        return false;
    // An empty literal is an empty text, never a Null: it is bound from a pointer of its own.
    for (int i = 0; i < shape.texts.size(); ++i) {
        const QByteArray &text = shape.texts.at(i);
        sqlite3_bind_text(stmt, i + 1, text.isEmpty() ? "" : text.constData(), int(text.size()), SQLITE_STATIC);
    }
    const bool wasInTransaction = inTransaction();
    RecordsetData found;
    const bool wantsRows = rows && sqlite3_column_count(stmt) > 0;
    ok = step(stmt, fragment, wantsRows ? &found : nullptr, errors, entry);
    if (ok && affected && isDataChange(fragment))
        *affected += sqlite3_changes(m_db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!ok) {
        abandoned(wasInTransaction, errors);
        return true;
    }
    if (wantsRows) {
        rows->takeRows(found);
        rows->open = true;
    }
    return true;
}

bool SqliteBackend::runFragment(const QString &fragment, int *affected, RecordsetData *rows, Errors &errors)
{
    if (bool ok = true; runShaped(fragment, affected, rows, errors, ok))
        return ok;
    const QByteArray utf8 = collateComparisons(fragment.toUtf8());
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    bool ok = true;
    while (tail < end) {
        const bool wasInTransaction = inTransaction();
        sqlite3_stmt *stmt = nullptr;
        const char *next = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &next) != SQLITE_OK) {
            appendEngineError(m_db, QString::fromUtf8(tail, int(end - tail)), m_database, errors);
            abandoned(wasInTransaction, errors);
            return false;
        }
        if (!stmt) { // only blanks or comments were left
            tail = next;
            continue;
        }
        const QString text = QString::fromUtf8(tail, int(next - tail));
        RecordsetData found;
        const bool wantsRows = rows && sqlite3_column_count(stmt) > 0;
        if (!step(stmt, text, wantsRows ? &found : nullptr, errors))
            ok = false;
        else if (affected && isDataChange(text))
            *affected += sqlite3_changes(m_db);
        sqlite3_finalize(stmt);
        if (!ok && abandoned(wasInTransaction, errors))
            return false;
        if (wantsRows && ok) {
            rows->takeRows(found);
            rows->open = true;
        }
        tail = next;
    }
    return ok;
}

// A statement failing with a full disk, no memory, an I/O error or an interrupt makes the
// engine roll the whole transaction back; going on would run the rest in autocommit.
bool SqliteBackend::abandoned(bool wasInTransaction, Errors &errors)
{
    if (!wasInTransaction || inTransaction())
        return false;
    m_abandoned = true;
    errors.Append(transactionLost(false));
    return true;
}

bool SqliteBackend::execute(const QString &sql, int *affected, RecordsetData *rows, Errors &errors)
{
    if (affected)
        *affected = 0;
    m_abandoned = false;
    if (refuseNul(sql, errors))
        return false;
    bool ok = true;
    const QStringList fragments = splitBatch(sql);
    if (fragments.size() == 1)
        return runFragment(fragments.first(), affected, rows, errors);
    // Statement after statement; an error ends only its own statement, as in a server batch,
    // unless it ended the transaction: then the batch stops.
    for (const QString &fragment : fragments) {
        if (!runFragment(fragment, affected, rows, errors))
            ok = false;
        if (m_abandoned)
            break;
    }
    return ok;
}

bool SqliteBackend::executeBound(const QString &sql, const QList<QVariant> &values, int *affected, Errors &errors,
                                 RecordsetData *rows)
{
    const QByteArray utf8 = sql.toUtf8();
    SqliteStatementCache::Entry *entry = nullptr;
    sqlite3_stmt *stmt = m_cache.statement(m_db, utf8, int(values.size()), false, &entry);
    const bool cached = stmt != nullptr;
    const QByteArray collated = cached ? QByteArray() : collateComparisons(utf8);
    if (!cached && sqlite3_prepare_v2(m_db, collated.constData(), int(collated.size()), &stmt, nullptr) != SQLITE_OK) {
        appendEngineError(m_db, sql, m_database, errors);
        return false;
    }
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i)
        bindValue(stmt, i + 1, values.at(i), &texts);
    const bool wasInTransaction = inTransaction();
    const bool wantsRows = rows && sqlite3_column_count(stmt) > 0;
    const bool ok = step(stmt, sql, wantsRows ? rows : nullptr, errors, entry);
    if (ok && wantsRows)
        rows->open = true;
    if (!ok)
        abandoned(wasInTransaction, errors);
    if (ok && affected)
        *affected = sqlite3_changes(m_db);
    if (cached) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    } else {
        sqlite3_finalize(stmt);
    }
    return ok;
}

bool SqliteBackend::readLastInserted(const QString &table, const QStringList &columns, const QList<ColumnInfo> &types,
                                     QList<QVariant> &values, Errors &errors)
{
    // The same text after every insert of a recordset: built once and kept prepared.
    if (m_reread.sql.isEmpty() || m_reread.table != table || m_reread.columns != columns) {
        QStringList quoted;
        for (const QString &c : columns)
            quoted.append(QLatin1Char('"') + QString(c).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'));
        const QString sql = QStringLiteral("SELECT ") + quoted.join(QLatin1String(", ")) + QStringLiteral(" FROM \"")
                            + QString(table).replace(QLatin1Char('"'), QLatin1String("\"\""))
                            + QStringLiteral("\" WHERE rowid = last_insert_rowid()");
        m_reread = {table, columns, sql.toUtf8()};
    }
    sqlite3_stmt *stmt = m_cache.statement(m_db, m_reread.sql, 0, false);
    if (!stmt) {
        appendEngineError(m_db, QString::fromUtf8(m_reread.sql), m_database, errors);
        return false;
    }
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    if (found) {
        values.clear();
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values.append(readCell(sqlite3_column_value(stmt, i), types.at(i)));
    }
    sqlite3_reset(stmt);
    return found;
}


std::unique_ptr<Backend> openSqliteBackend(const ConnectionTarget &target, int timeoutSeconds, Errors &errors)
{
    if (!QFileInfo(target.sqliteFolder).isDir()) {
        errors.Append(serverUnreachable());
        return nullptr;
    }
    const QString path = findDatabaseFile(target.sqliteFolder, target.database);
    if (path.isEmpty()) {
        errors.Append(cannotOpenDatabase(target.database.trimmed()));
        return nullptr;
    }
    auto backend = std::make_unique<SqliteBackend>(target.sqliteFolder);
    backend->setCommandTimeout(timeoutSeconds);
    if (!backend->openFile(path, target.database.trimmed(), errors))
        return nullptr;
    return backend;
}

} // namespace ado
