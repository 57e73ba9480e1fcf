#include "platform/ado/SqliteSchema.h"

#include "platform/ado/SqliteBackend.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <sqlite3.h>
#include <sys/stat.h>

namespace ado {

namespace {

// The map is shared by every SqliteSchema in the process, and this mutex serialises each read and
// write of it.
QMutex archivosSanosMutex;
QHash<QString, EstadoArchivo> archivosSanos;

} // namespace

bool estadoDe(const QString &path, EstadoArchivo &estado)
{
    struct stat st {};
    // A path that cannot be stat'ed, because it is missing or not permitted, gives false and
    // leaves estado as it was.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Times are folded into nanoseconds, so two writes within one second still give different
    // states; a file rewritten in place keeps its device and node, but its size or times move.
    estado = {st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
              qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    return true;
}

bool sigueSano(const QString &path)
{
    EstadoArchivo ahora;
    if (!estadoDe(path, ahora))
        return false;
    const QMutexLocker lock(&archivosSanosMutex);
    const auto it = archivosSanos.constFind(path);
    // Sound only when a state was noted for this path and every field still matches; a missing
    // entry or any changed field reads as not sound.
    return it != archivosSanos.constEnd() && *it == ahora;
}

void anotarSano(const QString &path)
{
    EstadoArchivo ahora;
    const bool leido = estadoDe(path, ahora);
    const QMutexLocker lock(&archivosSanosMutex);
    // When the file cannot be measured, its old note is dropped, so a stale state can never make a
    // later sigueSano true.
    if (leido)
        archivosSanos.insert(path, ahora);
    else
        archivosSanos.remove(path);
}

// Fills info for one table or view found by a case-insensitive name. It gives false with no error
// when no such object exists, and false with an error appended when a statement cannot be
// prepared.
bool SqliteSchema::tableInfo(sqlite3 *db, const QString &database, const QString &table, TableInfo &info, Errors &errors)
{
    info = TableInfo();
    sqlite3_stmt *stmt = nullptr;
    const char *lookup = "SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE";
    if (sqlite3_prepare_v2(db, lookup, -1, &stmt, nullptr) != SQLITE_OK) {
        appendEngineError(db, QString::fromLatin1(lookup), database, errors);
        return false;
    }
    bindValue(stmt, 1, table);
    bool found = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        found = true;
        info.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        info.isView = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)), "view") == 0;
        const QString create = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
        // Views and WITHOUT ROWID tables have no rowid; the test is a plain text search of the
        // CREATE statement.
        info.hasRowid = !info.isView && !create.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
    }
    sqlite3_finalize(stmt);
    if (!found)
        return false;
    const char *columns = "SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid";
    if (sqlite3_prepare_v2(db, columns, -1, &stmt, nullptr) != SQLITE_OK) {
        appendEngineError(db, QString::fromLatin1(columns), database, errors);
        return false;
    }
    bindValue(stmt, 1, info.name);
    QMap<int, QString> key;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        info.columns.append(name);
        // pk is the column's 1-based place in the primary key, and 0 when the column is not in it.
        // The QMap orders by that place, so a key declared as (b, a) yields [b, a] whatever order
        // the columns have in the table.
        if (const int pk = sqlite3_column_int(stmt, 1))
            key.insert(pk, name);
    }
    sqlite3_finalize(stmt);
    info.primaryKey = key.values();
    return true;
}

// Restrictions 0 to 3 are matched against the database name, the fixed owner 'dbo', the object
// name, and 'TABLE' or 'VIEW'.
bool SqliteSchema::tables(sqlite3 *db, const QString &database, const QVariantList &restrictions, RecordsetData &rows,
                          Errors &errors)
{
    defineSchemaTablesColumns(rows);
    // A catalogue or owner that cannot match returns true with a rowset that has its columns but
    // no rows.
    if (!restrictionMatches(restrictions, 0, database) || !restrictionMatches(restrictions, 1, QStringLiteral("dbo")))
        return true;
    // The list is read again only when the schema version in the header moved, whichever
    // connection changed the schema.
    int version = 0;
    const bool versionLeida = versionDelEsquema(db, version);
    // When the version cannot be read, the list is read again and leida stays false, so the next
    // call reads it again too.
    if (!versionLeida || !m_tablas.leida || m_tablas.version != version) {
        m_tablas = {};
        sqlite3_stmt *stmt = nullptr;
        // Internal sqlite_ objects are left out. ORDER BY type puts 'table' before 'view', so
        // tables come first, then views, each group by name.
        const char *sql = "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            appendEngineError(db, QString::fromLatin1(sql), database, errors);
            // m_tablas was already reset, so a failed prepare leaves an empty list marked unread.
            return false;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
            m_tablas.objetos.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                                     qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)), "view") == 0});
        sqlite3_finalize(stmt);
        m_tablas.leida = versionLeida;
        m_tablas.version = version;
    }
    const QVariant base(database);
    const QVariant propietario(QStringLiteral("dbo"));
    const QVariant tabla(QStringLiteral("TABLE"));
    const QVariant vista(QStringLiteral("VIEW"));
    // Restrictions 2 and 3 are applied to the cached list on each call, so one list serves every
    // filter.
    for (const auto &[name, esVista] : std::as_const(m_tablas.objetos)) {
        const QVariant &type = esVista ? vista : tabla;
        if (!restrictionMatches(restrictions, 2, name) || !restrictionMatches(restrictions, 3, type.toString()))
            continue;
        rows.appendRow({base, propietario, name, type, QVariant()});
    }
    rows.open = true;
    return true;
}

// When restriction 2 names one table, all of that table's column rows are cached under its name
// and the schema version. A request for every table is read each time and is never cached.
bool SqliteSchema::columns(sqlite3 *db, const QString &database, const QVariantList &restrictions, RecordsetData &rows,
                           Errors &errors)
{
    defineSchemaColumnsColumns(rows);
    if (!restrictionMatches(restrictions, 0, database) || !restrictionMatches(restrictions, 1, QStringLiteral("dbo"))) {
        rows.open = true;
        return true;
    }
    // An empty name failing restriction 2 means the restriction names a particular table.
    const bool oneTable = !restrictionMatches(restrictions, 2, QString());
    // The columns of one table are read again only when the schema version in the header moved,
    // whichever connection changed the schema.
    int version = 0;
    const bool guardar = oneTable && versionDelEsquema(db, version);
    // A version change drops every cached table at once, not only the one asked for.
    if (guardar && (!m_columnas.leidas || m_columnas.version != version))
        m_columnas = {true, version, {}};
    // The trimmed name is the cache key, so names differing only in case get separate entries,
    // even though the SQL matches them without regard to case.
    const QString tabla = oneTable ? restrictions.at(2).toString().trimmed() : QString();
    if (guardar) {
        const auto it = m_columnas.filas.constFind(tabla);
        if (it != m_columnas.filas.constEnd()) {
            // Cached rows hold every column, so restriction 3 is applied again here on each hit.
            for (const QList<QVariant> &fila : *it)
                if (restrictionMatches(restrictions, 3, fila.at(3).toString()))
                    rows.appendRow(fila);
            rows.open = true;
            return true;
        }
    }
    QList<QList<QVariant>> leidas;
    const QByteArray sql = QByteArray("SELECT m.name, p.cid, p.name, p.type, p.\"notnull\", p.dflt_value "
                                      "FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                      "WHERE m.type IN ('table','view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ")
                           + (oneTable ? "AND m.name = ?1 COLLATE NOCASE " : "") + "ORDER BY m.name, p.cid";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        appendEngineError(db, QString::fromUtf8(sql), database, errors);
        return false;
    }
    if (oneTable)
        bindValue(stmt, 1, tabla);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
        // Without caching, rows for other columns are skipped early. With caching, every column is
        // kept for the cache and only matching ones are returned.
        if (!guardar && !restrictionMatches(restrictions, 3, column))
            continue;
        const ColumnInfo info = columnFromDeclaredType(column, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3))));
        const bool hasDefault = sqlite3_column_type(stmt, 5) != SQLITE_NULL;
        const bool isText = info.type == adChar || info.type == adVarChar || info.type == adLongVarChar || info.type == adWChar
                            || info.type == adVarWChar || info.type == adLongVarWChar || info.type == adBinary
                            || info.type == adVarBinary || info.type == adLongVarBinary;
        const bool isNumber = info.precision > 0;
        // The ordinal is cid + 1, so the first column is 1. Nullability is notnull == 0, and an
        // unknown type is reported as adVarChar. Length is given only for text and binary,
        // precision only when above zero, and scale only for adNumeric and adCurrency.
        const QList<QVariant> fila = QList<QVariant>() << database << QStringLiteral("dbo")
                    << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))) << column
                    << sqlite3_column_int(stmt, 1) + 1 << hasDefault
                    << (hasDefault ? QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 5))))
                                   : QVariant())
                    << (sqlite3_column_int(stmt, 4) == 0) << schemaDataType(info.type == adEmpty ? adVarChar : info.type)
                    << (isText ? QVariant(info.definedSize) : QVariant()) << (isNumber ? QVariant(info.precision) : QVariant())
                    << (info.type == adNumeric || info.type == adCurrency ? QVariant(info.scale) : QVariant());
        if (guardar)
            leidas.append(fila);
        if (restrictionMatches(restrictions, 3, column))
            rows.appendRow(fila);
    }
    // The cache is filled only when stepping reached SQLITE_DONE, so a read broken partway never
    // leaves a partial column list cached.
    const bool ok = rc == SQLITE_DONE;
    if (ok && guardar)
        m_columnas.filas.insert(tabla, leidas);
    if (!ok)
        appendEngineError(db, QString::fromUtf8(sql), database, errors);
    sqlite3_finalize(stmt);
    rows.open = ok;
    return ok;
}

bool SqliteSchema::versionDelEsquema(sqlite3 *db, int &version)
{
    if (!m_versionEsquema
        && sqlite3_prepare_v3(db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &m_versionEsquema, nullptr)
               != SQLITE_OK) {
        sqlite3_finalize(m_versionEsquema);
        m_versionEsquema = nullptr;
        return false;
    }
    const bool leida = sqlite3_step(m_versionEsquema) == SQLITE_ROW;
    version = leida ? sqlite3_column_int(m_versionEsquema, 0) : 0;
    sqlite3_reset(m_versionEsquema);
    return leida;
}

// The schema this connection read whole, and the writes it made through the engine, leave the
// file sound.
void SqliteSchema::anotarSiLeyoElEsquema(sqlite3 *db, const QString &path)
{
    // Measuring the schema walks all of it: once it has been read, that is known.
    int esquema = 0;
    // SCHEMA_USED reports memory held by the parsed schema; above zero means this handle has
    // parsed it.
    int pico = 0;
    m_esquemaLeido = m_esquemaLeido
                     || (sqlite3_db_status(db, SQLITE_DBSTATUS_SCHEMA_USED, &esquema, &pico, 0) == SQLITE_OK
                         && esquema > 0);
    // Once set, the flag stays true until clear, so each later call notes the file again with its
    // current state, writes through this handle included.
    if (m_esquemaLeido)
        anotarSano(path);
}

void SqliteSchema::clear()
{
    // Nulled as well as finalized, so the next versionDelEsquema prepares the statement on
    // whatever handle it is given.
    sqlite3_finalize(std::exchange(m_versionEsquema, nullptr));
    m_tablas = {};
    m_columnas = {};
    m_esquemaLeido = false;
}

} // namespace ado
