#pragma once

#include <QString>

namespace ado {
class Connection;
}

namespace sqlschema {

// Fixed name of the statistics database: database name, login name and password at once.
// On the embedded engine it is the file "<name>.sqlite" beside the company database.
inline constexpr const char *kBaseEstadisticas = "ESTADISTICAS_VX";

// Create a fresh company or statistics database in `file` (SQLite). An existing non-empty
// file is left alone and reported as an error; on failure the half-made file is removed.
bool crearBaseEmpresa(const QString &file, QString *error);
bool crearBaseEstadisticas(const QString &file, QString *error);

// Brings an embedded company database made by an earlier version up to this version's views: a
// view whose stored text is not this version's is made again, in one transaction. Other engines
// and files without the view are left alone; false when the old view had to stay.
bool actualizarBaseEmpresa(ado::Connection &cn);

} // namespace sqlschema
