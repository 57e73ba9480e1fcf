/*
 * Builds, in a fresh temporary folder, two SQLite files that the tests open through the ADO layer.
 * One is a company catalogue with currencies, clients, users, two views and a trigger. The other
 * is a statistics catalogue with one configuration row. The constructor writes both files through
 * the raw SQLite API, with the SQLSERVER collation registered on each handle so the COLLATE
 * clauses resolve. connectionString points the layer at the folder and a catalogue name. count
 * reopens the same files apart from the layer to check what a test left behind.
 */
#pragma once

#include "platform/ado/SqlServerCollation.h"

#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <stdexcept>

// A temporary folder holding a small company database "EMPRESA.sqlite" and a statistics
// database "ESTADISTICAS.sqlite", written directly with SQLite so the layer under test only reads.
class AdoTestDatabase
{
public:
    // Throws if the folder cannot be made or either script fails, so a test never runs against a
    // half-built database.
    AdoTestDatabase()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        // The seed data the tests count on: 2 currencies, 3 clients and one user. C2 has nulls in
        // Moneda, Visitas and Limite, and C3 has a negative balance. The user key 'ADMIN     ' is
        // padded to its char(10) width. V_TA_MONEDAS has an INSTEAD OF INSERT trigger, so an
        // insert through the view lands in TA_MONEDAS.
        create(QStringLiteral("EMPRESA"), R"sql(
            CREATE TABLE TA_MONEDAS (
              Codigo char(3) COLLATE SQLSERVER NOT NULL PRIMARY KEY,
              Descripcion varchar(40) COLLATE SQLSERVER NOT NULL);
            CREATE TABLE MA_CLIENTES (
              Codigo varchar(10) COLLATE SQLSERVER NOT NULL PRIMARY KEY,
              Nombre varchar(60) COLLATE SQLSERVER NOT NULL,
              Moneda char(3) COLLATE SQLSERVER REFERENCES TA_MONEDAS (Codigo),
              Saldo money NOT NULL DEFAULT 0,
              Alta datetime,
              Activo bit NOT NULL DEFAULT 1,
              Visitas int CHECK (Visitas >= 0),
              Limite decimal(12,2),
              Notas text);
            CREATE TABLE USUARIOS (Usuario char(10) COLLATE SQLSERVER PRIMARY KEY, Nombre varchar(30));
            CREATE VIEW V_CLIENTES AS SELECT Codigo, Nombre, Saldo FROM MA_CLIENTES;
            CREATE VIEW V_TA_MONEDAS AS SELECT Codigo, Descripcion FROM TA_MONEDAS;
            CREATE TRIGGER V_TA_MONEDAS_INS INSTEAD OF INSERT ON V_TA_MONEDAS
            BEGIN
              INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES (NEW.Codigo, NEW.Descripcion);
            END;
            INSERT INTO TA_MONEDAS VALUES ('ARS', 'Pesos'), ('USD', 'Dolares');
            INSERT INTO MA_CLIENTES (Codigo, Nombre, Moneda, Saldo, Alta, Activo, Visitas, Limite)
              VALUES ('C1', 'Primero', 'ARS', 1234.5, '2024-03-15 10:30:00', 1, 3, 1500.25),
                     ('C2', 'Segundo', NULL, 0, '2024-01-02', 0, NULL, NULL),
                     ('C3', 'Tercero', 'USD', -7.125, NULL, 1, 0, 10);
            INSERT INTO USUARIOS VALUES ('ADMIN     ', 'Administrador');
        )sql");
        // The second catalogue, reached through setDefaultDatabase or another Initial Catalog; its
        // single row has key TIMEOUT and value 45.
        create(QStringLiteral("ESTADISTICAS"), R"sql(
            CREATE TABLE TA_CONFIGURACION (Clave varchar(50) COLLATE SQLSERVER PRIMARY KEY, Valor varchar(255));
            INSERT INTO TA_CONFIGURACION VALUES ('TIMEOUT', '45');
        )sql");
    }

    QString folder() const { return m_dir.path(); }
    // Shapes an SQLOLEDB string whose Data Source carries the sqlite: prefix and the folder, which
    // selects the embedded engine. The catalogue name also fills user and password; for EMPRESA
    // this gives Initial Catalog=EMPRESA;User ID=EMPRESA;Password=EMPRESA;Connect Timeout=5.
    QString connectionString(const QString &database = QStringLiteral("EMPRESA")) const
    {
        return QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:%1;Initial Catalog=%2;User ID=%2;Password=%2;"
                              "Connect Timeout=5;")
            .arg(folder(), database);
    }

    // Counts rows straight from the file, outside the layer under test.
    int count(const QString &sql, const QString &database = QStringLiteral("EMPRESA")) const
    {
        sqlite3 *db = open(database);
        sqlite3_stmt *st = nullptr;
        int result = -1;
        // Yields the first column of the first row as an int, or -1 when the statement fails to
        // prepare or returns no row; SELECT count(*) FROM TA_MONEDAS gives 2 on a fresh fixture.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = sqlite3_column_int(st, 0);
        // sqlite3_finalize accepts a null statement, so this cleanup also runs when prepare
        // failed.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return result;
    }

private:
    // Throws on any failure, so callers always get a usable handle. The collation is registered on
    // each handle because SQLite keeps collations per connection, and tables declared COLLATE
    // SQLSERVER cannot be used without it.
    sqlite3 *open(const QString &database) const
    {
        sqlite3 *db = nullptr;
        // The file name is the catalogue name as given plus .sqlite, for example
        // <folder>/EMPRESA.sqlite.
        const QString path = folder() + QLatin1Char('/') + database + QStringLiteral(".sqlite");
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK || !ado::registerSqlServerCollation(db))
            throw std::runtime_error("cannot open test database");
        return db;
    }

    void create(const QString &database, const char *sql) const
    {
        sqlite3 *db = open(database);
        char *message = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        // The engine's message is copied before sqlite3_free releases it, so the exception can
        // still carry it after the handle is closed.
        const std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot create test database: " + text);
    }

    // QTemporaryDir deletes the folder and both files when the fixture is destroyed.
    QTemporaryDir m_dir;
};
