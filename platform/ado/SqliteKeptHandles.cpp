#include "platform/ado/SqliteBackend.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <utility>

namespace ado {

int generacionActual = 0;

bool enHiloDeLaAplicacion()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Handles of closed connections are kept for a while, as the provider's session pooling keeps
// its sessions: a file opened again soon (each point of sale is opened twice for every replicated
// row) takes back a handle that has read its schema already, instead of reading the whole schema
// again. A handle is taken back only for the same file, untouched on disk since it was set aside
// (a file replaced has another node: the open handle keeps the old one from being reused), and
// by the thread of the application that set it aside; it holds no transaction, no temporary
// object and no other attached file.
namespace {

struct Aparcado
{
    std::unique_ptr<SqliteBackend> enlace;
    EstadoArchivo estado;
    std::chrono::steady_clock::time_point desde;
};

constexpr int kAparcadosMaximo = 16;
constexpr std::chrono::seconds kAparcadoVence{60};

std::vector<Aparcado> &aparcados()
{
    static std::vector<Aparcado> lista;
    return lista;
}

void vaciarAparcados()
{
    std::vector<Aparcado> lista;
    lista.swap(aparcados());
}

// Drops the handles set aside too long ago, and makes room for one more.
void despejarAparcados(bool hacerLugar)
{
    std::vector<Aparcado> &lista = aparcados();
    const auto ahora = std::chrono::steady_clock::now();
    std::erase_if(lista, [ahora](const Aparcado &a) { return ahora - a.desde > kAparcadoVence; });
    if (hacerLugar && int(lista.size()) >= kAparcadosMaximo)
        lista.erase(lista.begin());
}

} // namespace

bool SqliteBackend::aparcar()
{
    if (m_aparcado || m_abandoned || m_generacion != generacionActual || !m_ajustado || *m_ajustado
        || !enHiloDeLaAplicacion() || sqlite3_db_name(m_db, 2) != nullptr)
        return false;
    if (!sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt *temporal = nullptr;
    const bool hayTemporales =
        sqlite3_prepare_v2(m_db, "SELECT 1 FROM temp.sqlite_master", -1, &temporal, nullptr) != SQLITE_OK
        || sqlite3_step(temporal) != SQLITE_DONE;
    sqlite3_finalize(temporal);
    Aparcado a;
    if (hayTemporales || !estadoDe(m_path, a.estado))
        return false;
    // Closed with the application, before the engine's driver goes.
    static const QCoreApplication *vaciaAlSalir = nullptr;
    if (vaciaAlSalir != QCoreApplication::instance()) {
        qAddPostRoutine(vaciarAparcados);
        vaciaAlSalir = QCoreApplication::instance();
    }
    m_esquema.anotarSiLeyoElEsquema(m_db, m_path);
    despejarAparcados(true);
    a.enlace = std::make_unique<SqliteBackend>(m_folder);
    a.enlace->m_aparcado = true;
    a.enlace->tomarEnlaceDe(*this);
    a.desde = std::chrono::steady_clock::now();
    aparcados().push_back(std::move(a));
    return true;
}

bool SqliteBackend::retomar(const QString &path)
{
    if (!enHiloDeLaAplicacion())
        return false;
    despejarAparcados(false);
    std::vector<Aparcado> &lista = aparcados();
    EstadoArchivo ahora;
    const bool hayArchivo = estadoDe(path, ahora);
    for (auto it = lista.end(); it != lista.begin();) {
        --it;
        if (it->enlace->m_path != path)
            continue;
        if (!hayArchivo || !(it->estado == ahora)) {
            it = lista.erase(it);
            continue;
        }
        std::unique_ptr<SqliteBackend> enlace = std::move(it->enlace);
        lista.erase(it);
        close();
        tomarEnlaceDe(*enlace);
        // What the handle did for its last connection is not this one's.
        sqlite3_set_last_insert_rowid(m_db, 0);
        m_cuenta->base = sqlite3_total_changes64(m_db);
        return true;
    }
    return false;
}

void SqliteBackend::tomarEnlaceDe(SqliteBackend &otro)
{
    m_qt = std::exchange(otro.m_qt, QSqlDatabase());
    m_db = std::exchange(otro.m_db, nullptr);
    m_path = std::exchange(otro.m_path, QString());
    m_connectionName = std::exchange(otro.m_connectionName, QString());
    m_database = std::exchange(otro.m_database, QString());
    m_cache = std::exchange(otro.m_cache, {});
    m_esquema = std::exchange(otro.m_esquema, {});
    m_ajustado = std::move(otro.m_ajustado);
    m_cuenta = std::move(otro.m_cuenta);
    m_generacion = otro.m_generacion;
}

void closeParkedSqliteHandles()
{
    if (!enHiloDeLaAplicacion())
        return;
    ++generacionActual;
    vaciarAparcados();
}

} // namespace ado
