// One article row replicated to ten points of sale (inserted, then deleted) beside the same
// insert and delete sent by bare queries into the same ten database files, each opened afresh;
// and beside the same statements the replication runs, sent bare: for the insert and for the
// delete, each point opened to see it answers and marked connected in the central database,
// then opened again for the target's row (read, and the source row read from the central
// database, before the insert). The bare roads open each file with a new handle; the
// replication's connections take back the handle that the last one closed on the file kept
// aside, as the provider's session pooling does; timed again with those kept handles closed
// before each iteration, so that its first opening of each file is a new handle too.

#include "bench/BaseDemo.h"
#include "core/db/ModuloCompartido.h"
#include "dataservices/ModGruposEmp.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqlServerCollation.h"
#include "sql/DemoData.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kPuntos = 10;
QString gFolder;

QString nombrePunto(int i)
{
    return QStringLiteral("PV%1").arg(i, 2, 10, QLatin1Char('0'));
}

void replicarAltaYBaja()
{
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    ActualizaGEmpresas(tabla, kReplicaAlta, QStringLiteral("'BEN-0001'"));
    ActualizaGEmpresas(tabla, kReplicaBaja, QStringLiteral("'BEN-0001'"));
}

void ActualizaGEmpresasADiezPuntos(benchmark::State &state)
{
    for (auto _ : state)
        replicarAltaYBaja();
}

void ActualizaGEmpresasADiezPuntosEnFrio(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ado::Connection::cerrarApartadas();
        state.ResumeTiming();
        replicarAltaYBaja();
    }
}

void InsercionesDesnudas(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 1; i <= kPuntos; ++i) {
            const QString conexion = QStringLiteral("desnuda");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
                db.setDatabaseName(gFolder + u'/' + nombrePunto(i) + QStringLiteral(".sqlite"));
                if (!db.open()) {
                    state.SkipWithError("no se pudo abrir un punto de venta");
                    return;
                }
                ado::registerSqlServerCollation(*static_cast<sqlite3 *const *>(db.driver()->handle().constData()));
                QSqlQuery q(db);
                q.exec(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, PRECIO, SUSPENDIDO, "
                                      "RutaImagen) VALUES ('BEN-0001', 'Codo O''Higgins 90', NULL, 10.5, 0, NULL)"));
                q.exec(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'BEN-0001'"));
            }
            QSqlDatabase::removeDatabase(conexion);
        }
    }
}

bool abrirDesnuda(QSqlDatabase &db, const QString &conexion, const QString &base)
{
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    db.setDatabaseName(gFolder + u'/' + base + QStringLiteral(".sqlite"));
    if (!db.open())
        return false;
    ado::registerSqlServerCollation(*static_cast<sqlite3 *const *>(db.driver()->handle().constData()));
    return true;
}

// One point of sale reached and written as the replication does it, bare.
bool replicarDesnudo(QSqlQuery &central, int punto, bool alta)
{
    const QString conexion = QStringLiteral("punto");
    {
        QSqlDatabase db;
        if (!abrirDesnuda(db, conexion, nombrePunto(punto)))
            return false;
    }
    QSqlDatabase::removeDatabase(conexion);
    central.exec(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '%1'").arg(punto, 4, 10, QLatin1Char('0')));
    {
        QSqlDatabase db;
        if (!abrirDesnuda(db, conexion, nombrePunto(punto)))
            return false;
        QSqlQuery q(db);
        if (alta) {
            q.exec(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = 'BEN-0001'"));
            q.next();
            central.exec(QStringLiteral("SELECT IDARTICULO, DESCRIPCION, IdFamilia, PRECIO, SUSPENDIDO, RutaImagen FROM "
                                        "V_MA_ARTICULOS WHERE IDARTICULO = 'BEN-0001'"));
            central.next();
            q.exec(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, PRECIO, SUSPENDIDO, "
                                  "RutaImagen) VALUES ('BEN-0001', 'Codo O''Higgins 90', NULL, 10.5, 0, NULL)"));
        } else {
            q.exec(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'BEN-0001'"));
        }
    }
    QSqlDatabase::removeDatabase(conexion);
    return true;
}

void MismasSentenciasDesnudas(benchmark::State &state)
{
    {
        QSqlDatabase central;
        if (!abrirDesnuda(central, QStringLiteral("central"), QString::fromLatin1(demo::kBaseDemo))) {
            state.SkipWithError("no se pudo abrir la base central");
            return;
        }
        QSqlQuery q(central);
        for (auto _ : state) {
            for (const bool alta : {true, false}) {
                q.exec(QStringLiteral("SELECT * FROM V_TA_TPV WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO"));
                while (q.next()) {
                }
                for (int i = 1; i <= kPuntos; ++i) {
                    if (!replicarDesnudo(q, i, alta)) {
                        state.SkipWithError("no se pudo abrir un punto de venta");
                        return;
                    }
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("central"));
}

BENCHMARK(ActualizaGEmpresasADiezPuntos)->Unit(benchmark::kMillisecond);
BENCHMARK(ActualizaGEmpresasADiezPuntosEnFrio)->Unit(benchmark::kMillisecond);
BENCHMARK(MismasSentenciasDesnudas)->Unit(benchmark::kMillisecond);
BENCHMARK(InsercionesDesnudas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const demo::Opciones opciones = opcionesDemoPequenia();
    QString error;
    bool ok = dir.isValid() && demo::crearBaseDemo(dir.path(), QString::fromLatin1(demo::kBaseDemo), opciones, &error);
    for (int i = 1; ok && i <= kPuntos; ++i)
        ok = demo::crearBaseDemo(dir.path(), nombrePunto(i), opciones, &error);
    if (!ok) {
        std::fprintf(stderr, "No se pudieron crear las bases de demostración: %s\n", qPrintable(error));
        return 1;
    }
    gFolder = dir.path();
    qputenv("VALDRIX_APPDIR", QFile::encodeName(gFolder));

    const QString base = QString::fromLatin1(demo::kBaseDemo);
    gDll.gServidor = QStringLiteral("sqlite:") + gFolder;
    gDll.gDBName = base;
    gDll.gUsuario = base;
    gDll.gUserPassWord = base;
    gDll.OpenServerADODB(false, 3, QString(), false, false);
    gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_TPV"));
    for (int i = 1; i <= kPuntos; ++i)
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_TPV (CODIGO, DESCRIPCION, Server, Dbname) VALUES ('%1', '%2', '%3', '%2')")
                                    .arg(i, 4, 10, QLatin1Char('0'))
                                    .arg(nombrePunto(i), gDll.gServidor));
    gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) "
                                           "VALUES ('BEN-0001', 'Codo O''Higgins 90', 10.5)"));
    if (!gDll.gOpenFlag) {
        std::fprintf(stderr, "No se pudo abrir la base central\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
