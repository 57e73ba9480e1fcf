/*
 * Creates new SQLite company and statistics databases from embedded scripts, and brings the
 * revised views of older company files up to date. crearBase refuses a non-empty file, registers
 * the SQLSERVER collation, and runs the whole script plus a user_version mark in one transaction.
 * On any failure it removes the file. actualizarBaseEmpresa compares each listed view's stored
 * text with the statement that sentenciaDeVista cuts from the company script, and recreates the
 * view when they differ.
 */
#include "sql/Schema.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlServerCollation.h"
#include "sql/EsquemasSql.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace sqlschema {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool crearBase(const QString &file, const char *script, QString *error)
{
    const QFileInfo info(file);
    // A zero-byte file does not count as existing, so it is opened and filled.
    if (info.exists() && info.size() > 0) {
        setError(error, QStringLiteral("La base de datos ya existe: %1").arg(file));
        return false;
    }
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    // On failure db may still hold a handle carrying the message; a null db means memory ran out.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        setError(error, QStringLiteral("No se pudo crear la base de datos %1: %2")
                            .arg(file, QString::fromUtf8(db ? sqlite3_errmsg(db) : "sin memoria")));
        sqlite3_close(db);
        return false;
    }
    // The collation is registered before the script runs, so statements that name it can be
    // prepared.
    bool ok = ado::registerSqlServerCollation(db);
    QString detail = ok ? QString() : QStringLiteral("no se pudo registrar la intercalación SQLSERVER");
    if (ok) {
        // One transaction: a failing statement leaves no half-made schema behind.
        char *message = nullptr;
        // The file is marked with the text order its indexes are built in.
        const QByteArray sql = QByteArray("BEGIN;\n") + script + "\nPRAGMA user_version = "
                               + QByteArray::number(ado::kVersionOrdenTextos) + ";\nCOMMIT;";
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            ok = false;
            detail = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
            // Undoes whatever part of the script already ran.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_free(message);
    }
    sqlite3_close(db);
    if (!ok) {
        // The file is removed so a retry does not stop at the "already exists" check.
        QFile::remove(file);
        setError(error, QStringLiteral("No se pudo crear la base de datos %1: %2").arg(file, detail));
    }
    return ok;
}

// Views whose definition changed after files were made with them.
constexpr const char *kVistasRevisadas[] = {"V_MV_CPTEIVA"};

// The statement of a view as the company script writes it, as the engine keeps it (no ";").
QString sentenciaDeVista(const QString &vista)
{
    const QString script = QString::fromUtf8(scripts::kEmpresa);
    const qsizetype desde = script.indexOf(QStringLiteral("CREATE VIEW %1 AS").arg(vista));
    // A missing header or terminating ';' yields an empty string, which the update treats as
    // failure.
    const qsizetype hasta = desde < 0 ? -1 : script.indexOf(u';', desde);
    return hasta < 0 ? QString() : script.mid(desde, hasta - desde);
}

} // namespace

bool crearBaseEmpresa(const QString &file, QString *error)
{
    return crearBase(file, scripts::kEmpresa, error);
}

bool crearBaseEstadisticas(const QString &file, QString *error)
{
    return crearBase(file, scripts::kEstadisticas, error);
}

bool actualizarBaseEmpresa(ado::Connection &cn)
{
    // Closed connections and other engines count as up to date.
    if (cn.State() != ado::adStateOpen || cn.engine() != ado::Engine::Sqlite)
        return true;
    bool ok = true;
    for (const char *nombre : kVistasRevisadas) {
        const QString vista = QString::fromLatin1(nombre);
        const QString nueva = sentenciaDeVista(vista);
        ado::Recordset rs;
        if (nueva.isEmpty()
            || !rs.Open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = '%1'").arg(vista), cn))
            return false;
        // A view absent from the file has no row, so it is skipped rather than created.
        const bool vieja = !rs.Eof() && rs.Fields()[0].Value().toString() != nueva;
        rs.Close();
        if (!vieja)
            continue;
        if (cn.BeginTrans() == 0)
            return false;
        // A failed DROP skips the CREATE; the rollback keeps the old view, and the loop goes on to
        // the remaining views.
        if (cn.Execute(QStringLiteral("DROP VIEW ") + vista) && cn.Execute(nueva) && cn.CommitTrans())
            continue;
        cn.RollbackTrans();
        ok = false;
    }
    return ok;
}

} // namespace sqlschema
