// Opening a client-side recordset of the received-cheques view of the demo database, beside
// the same query read through a bare QSqlQuery and through a raw sqlite3_step loop on the same
// file. All read every value of every row. The
// "ordenado" cases sort the view by two of its texts, so every comparison of the sort goes
// through the SQL Server collation (ICU for the accented names).

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlServerCollation.h"
#include "sql/DemoData.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

const QString kQuery = QStringLiteral("SELECT * FROM V_CHEQUESRECIBIDOS");
const QString kQueryOrdenada = QStringLiteral("SELECT * FROM V_CHEQUESRECIBIDOS ORDER BY RAZON_SOCIAL, DETALLE");
// The same sort by bytes: what the sort costs without the collation.
const QString kQueryBinaria =
    QStringLiteral("SELECT * FROM V_CHEQUESRECIBIDOS ORDER BY RAZON_SOCIAL COLLATE BINARY, DETALLE COLLATE BINARY");
// Set by main to the temporary folder holding the demo database before any benchmark runs; every
// benchmark builds its connection string or file path from it, so nothing may read it before main
// assigns it.
QString gFolder;

// The connection is opened once per benchmark run, outside the timed loop, so only opening and
// reading the recordset is timed; each iteration builds a fresh forward-only, read-only recordset
// and reads every field of every row.
void RecordsetDelCliente(benchmark::State &state, const QString &consulta)
{
    ado::Connection cnn;
    // The demo base name serves as catalog, user and password alike, and the data source is the
    // folder behind a "sqlite:" prefix.
    if (!cnn.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:%1;Initial Catalog=%2;User ID=%2;Password=%2;")
                      .arg(gFolder, QString::fromLatin1(demo::kBaseDemo)))) {
        // Skipping reports the case as an error instead of timing a failed open.
        state.SkipWithError("no se pudo abrir la base de demostración");
        return;
    }
    // rows adds up over all iterations; kAvgIterations divides it by the iteration count, so 3
    // iterations of 1,000 rows each sum to 3,000 and report 1,000 "filas".
    qint64 rows = 0;
    for (auto _ : state) {
        ado::Recordset rs;
        rs.Open(consulta, cnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        // Taken once per open, since every row of one result has the same columns.
        const int columns = rs.Fields().Count();
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(rs.Fields().Item(i).Value());
            ++rows;
        }
    }
    state.counters["filas"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The inner block destroys db and every QSqlQuery before removeDatabase, since Qt warns when a
// connection is removed while a QSqlDatabase handle on it is still alive.
void QSqlQueryDesnudo(benchmark::State &state, const QString &consulta)
{
    {
        // A named connection, so the default Qt connection is left alone; it is added at the start
        // of each run and removed at its end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("desnudo"));
        db.setDatabaseName(gFolder + QLatin1Char('/') + QString::fromLatin1(demo::kBaseDemo) + QStringLiteral(".sqlite"));
        if (!db.open()) {
            state.SkipWithError("no se pudo abrir la base de demostración");
            return;
        }
        // The QSQLITE driver hands out its sqlite3 pointer inside a QVariant; registering the
        // collation on it before the first query lets the "ordenado" statements sort with it.
        const QVariant handle = db.driver()->handle();
        ado::registerSqlServerCollation(*static_cast<sqlite3 *const *>(handle.constData()));
        qint64 rows = 0;
        for (auto _ : state) {
            QSqlQuery query(db);
            // Forward-only keeps Qt from caching rows for going back, matching the forward-only
            // recordset it is compared with.
            query.setForwardOnly(true);
            query.exec(consulta);
            const int columns = query.record().count();
            while (query.next()) {
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(query.value(i));
                ++rows;
            }
        }
        state.counters["filas"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
    }
    // Reached only after the block above has ended, so no handle to "desnudo" remains.
    QSqlDatabase::removeDatabase(QStringLiteral("desnudo"));
}

void Sqlite3Desnudo(benchmark::State &state, const QString &consulta)
{
    sqlite3 *db = nullptr;
    const QByteArray ruta = QFile::encodeName(gFolder + QLatin1Char('/') + QString::fromLatin1(demo::kBaseDemo)
                                              + QStringLiteral(".sqlite"));
    // The file is opened read-only, so this loop cannot change the demo data the other cases read.
    if (sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A handle can be allocated even when the open fails, so it is closed before skipping.
        sqlite3_close(db);
        state.SkipWithError("no se pudo abrir la base de demostración");
        return;
    }
    ado::registerSqlServerCollation(db);
    // The statement is converted to UTF-8 once, outside the timed loop.
    const QByteArray texto = consulta.toUtf8();
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        // The statement is prepared anew and finalized in each iteration, so preparing is timed
        // here as it is inside the other two readers.
        sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                // Each value is read in its own storage type, so no conversion is timed; NULL has
                // nothing to read, and text and blobs fall to default, which reads the text and
                // its length in bytes.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, i));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, i));
                }
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    state.counters["filas"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The bare sqlite3 loop runs only the plain view; the two sorted statements compare just the
// recordset and QSqlQuery.
BENCHMARK_CAPTURE(RecordsetDelCliente, vista, kQuery)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QSqlQueryDesnudo, vista, kQuery)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sqlite3Desnudo, vista, kQuery)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordsetDelCliente, ordenado, kQueryOrdenada)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QSqlQueryDesnudo, ordenado, kQueryOrdenada)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordsetDelCliente, ordenado_bytes, kQueryBinaria)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QSqlQueryDesnudo, ordenado_bytes, kQueryBinaria)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The folder lives until main returns, so the database file stays in place through every
    // benchmark.
    QTemporaryDir dir;
    demo::Opciones opciones;
    // Fills the view with 100,000 received cheques; the other options keep their defaults.
    opciones.chequesRecibidos = 100000;
    QString error;
    if (!dir.isValid() || !demo::crearBaseDemo(dir.path(), QString::fromLatin1(demo::kBaseDemo), opciones, &error)) {
        std::fprintf(stderr, "No se pudo crear la base de demostración: %s\n", qPrintable(error));
        return 1;
    }
    gFolder = dir.path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
