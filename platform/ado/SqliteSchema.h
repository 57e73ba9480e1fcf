#pragma once

// Private to the ADO stand-in.

#include "platform/ado/Backend.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <sys/types.h>

#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

// What one engine handle knows of its file's schema: a table's columns and key, and the tables
// and columns schema rowsets, read again only when the schema version in the file's header
// moved, whichever connection changed the schema. It goes with the handle.
class SqliteSchema
{
public:
    bool tableInfo(sqlite3 *db, const QString &database, const QString &table, TableInfo &info, Errors &errors);
    bool tables(sqlite3 *db, const QString &database, const QVariantList &restrictions, RecordsetData &rows,
                Errors &errors);
    bool columns(sqlite3 *db, const QString &database, const QVariantList &restrictions, RecordsetData &rows,
                 Errors &errors);
    // Once the handle has read the file's whole schema, the file is noted as sound.
    void anotarSiLeyoElEsquema(sqlite3 *db, const QString &path);
    // Forgets it all and finalizes its statement: before the handle closes.
    void clear();

private:
    bool versionDelEsquema(sqlite3 *db, int &version);

    // The file's tables and views as last listed, with the schema version they were read under.
    struct ListaTablas {
        bool leida = false;
        int version = 0;
        QList<std::pair<QString, bool>> objetos; // name, whether a view
    };
    ListaTablas m_tablas;
    // The columns of each table asked for, as last listed, with the schema version they were
    // read under.
    struct ColumnasPorTabla {
        bool leidas = false;
        int version = 0;
        QHash<QString, QList<QList<QVariant>>> filas;
    };
    ColumnasPorTabla m_columnas;
    // The schema version is read before every listing of the catalogue: prepared once.
    sqlite3_stmt *m_versionEsquema = nullptr;
    bool m_esquemaLeido = false; // the handle has read the file's whole schema once
};

// A file as it is on disk: the same node, size and times mean the same content.
struct EstadoArchivo {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    off_t tamanio = 0;
    qint64 modificado = 0;
    qint64 cambiado = 0;
    bool operator==(const EstadoArchivo &) const = default;
};
bool estadoDe(const QString &path, EstadoArchivo &estado);

// Files whose whole schema this process has read without fault, as they were on disk then: a
// file still as it was needs no second reading to show it is sound, and a connection opened only
// to see that the file answers then leaves the schema's parse to the connections that use it.
bool sigueSano(const QString &path);
void anotarSano(const QString &path);

} // namespace ado
