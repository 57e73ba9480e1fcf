// Statements through the rewrite that names the company collation as they are prepared, as
// written and with their literals taken out as the connection takes them. Whatever the engine
// prepares as written it still prepares, with the same columns and parameters; a query gives the
// same rows when the collation is taken as byte order (the same sequence where the order does not
// depend on how the engine reads the tables).
#include "platform/ado/ComparisonCollation.h"
#include "platform/ado/SqlServerCollation.h"
#include "platform/ado/StatementShape.h"

#include <sqlite3.h>

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int porBytes(void *, int largoA, const void *a, int largoB, const void *b)
{
    const int r = std::memcmp(a, b, size_t(std::min(largoA, largoB)));
    return r != 0 ? r : largoA - largoB;
}

int agotado(void *pasos)
{
    return --*static_cast<int *>(pasos) < 0;
}

int g_pasos = 0;

sqlite3 *base()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_create_collation(d, ado::kSqlServerCollation, SQLITE_UTF8, nullptr, porBytes);
        sqlite3_exec(d, R"sql(
            CREATE TABLE T (ID INTEGER PRIMARY KEY, X varchar(20) COLLATE SQLSERVER, I int, Y text);
            CREATE INDEX T_X ON T (X);
            CREATE TABLE U (C char(4) COLLATE SQLSERVER PRIMARY KEY, N varchar(20) COLLATE SQLSERVER, ID int);
            CREATE VIEW V AS SELECT ID, UPPER(X) AS UX, X || Y AS XY FROM T;
            INSERT INTO T VALUES (1, 'abc', 3, 'x'), (2, 'ABC', 1, 'Y'), (3, 'Abc ', 2, NULL), (4, 'zz', 5, 'z'),
              (5, 'Ü', 4, 'ü'), (6, NULL, 7, 'a'), (7, 'ñ', 2, 'N'), (8, 'n', 9, 'ñ'), (9, 'b', 1, 'B'),
              (10, '', 0, ' '), (11, 'a', 8, 'A'), (12, '10', 10, '9');
            INSERT INTO U VALUES ('A1', 'abc', 1), ('a2', 'ABC', 2), (' 3', 'zz', 4);
        )sql",
                     nullptr, nullptr, nullptr);
        sqlite3_progress_handler(d, 100, agotado, &g_pasos);
        return d;
    }();
    return db;
}

[[noreturn]] void falla(const char *que, const QByteArray &sql, const QByteArray &reescrita, const char *detalle = "")
{
    std::fprintf(stderr, "%s\n  original:  %s\n  reescrita: %s\n  %s\n", que, sql.constData(), reescrita.constData(),
                 detalle);
    __builtin_trap();
}

// The rows of a statement, each as one string of typed values; false when it ran too long,
// gave too many rows or failed.
bool filas(sqlite3_stmt *st, bool alReves, std::vector<std::string> &salida, std::string &error)
{
    sqlite3 *db = sqlite3_db_handle(st);
    sqlite3_exec(db, alReves ? "PRAGMA reverse_unordered_selects = 1" : "PRAGMA reverse_unordered_selects = 0",
                 nullptr, nullptr, nullptr);
    salida.clear();
    g_pasos = 2000;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (salida.size() >= 500) {
            rc = SQLITE_INTERRUPT;
            break;
        }
        std::string fila;
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
            const int tipo = sqlite3_column_type(st, i);
            const char *valor = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            fila += char('0' + tipo);
            if (valor)
                fila.append(valor, size_t(sqlite3_column_bytes(st, i)));
            fila += '\x01';
        }
        salida.push_back(std::move(fila));
    }
    error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
    const bool acabo = rc == SQLITE_DONE;
    if (rc == SQLITE_INTERRUPT)
        error = "interrupt";
    sqlite3_reset(st);
    return acabo;
}

std::vector<std::string> ordenadas(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

bool contiene(const QByteArray &sql, std::initializer_list<const char *> palabras)
{
    const QByteArray minusculas = sql.toLower();
    return std::any_of(palabras.begin(), palabras.end(), [&](const char *p) { return minusculas.contains(p); });
}

// One statement as written, or with its literals bound as the connection binds them.
void comprueba(const QByteArray &sql, const QList<QByteArray> &textos)
{
    sqlite3 *db = base();
    const auto prepara = [&](const QByteArray &texto, const char **resto) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st, resto) != SQLITE_OK || !st) {
            sqlite3_finalize(st);
            return static_cast<sqlite3_stmt *>(nullptr);
        }
        for (int i = 0; i < textos.size() && i < sqlite3_bind_parameter_count(st); ++i)
            sqlite3_bind_text(st, i + 1, textos.at(i).constData(), int(textos.at(i).size()), SQLITE_TRANSIENT);
        return st;
    };
    const char *resto = nullptr;
    sqlite3_stmt *original = prepara(sql, &resto);
    if (!original)
        return;
    const QByteArray reescrita = ado::collateComparisons(sql);
    if (reescrita == sql) {
        sqlite3_finalize(original);
        return;
    }
    sqlite3_stmt *nueva = prepara(reescrita, &resto);
    if (!nueva)
        falla("refused", sql, reescrita, sqlite3_errmsg(db));
    for (sqlite3_stmt *mas = nullptr; *resto;) {
        if (sqlite3_prepare_v2(db, resto, -1, &mas, &resto) != SQLITE_OK || mas)
            falla("split in two", sql, reescrita);
    }
    if (sqlite3_column_count(original) != sqlite3_column_count(nueva))
        falla("columns", sql, reescrita);
    for (int i = 0; i < sqlite3_column_count(original); ++i)
        if (std::strcmp(sqlite3_column_name(original, i), sqlite3_column_name(nueva, i)) != 0)
            falla("column name", sql, reescrita, sqlite3_column_name(nueva, i));
    if (sqlite3_bind_parameter_count(original) != sqlite3_bind_parameter_count(nueva))
        falla("parameters", sql, reescrita);
    for (int i = 1; i <= sqlite3_bind_parameter_count(original); ++i) {
        const char *a = sqlite3_bind_parameter_name(original, i);
        const char *b = sqlite3_bind_parameter_name(nueva, i);
        if ((a == nullptr) != (b == nullptr) || (a && std::strcmp(a, b) != 0))
            falla("parameter name", sql, reescrita);
    }
    // Rows only of queries whose result does not depend on the clock or chance.
    if (sqlite3_stmt_readonly(original) && sqlite3_stmt_readonly(nueva)
        && !contiene(sql, {"random", "changes", "last_insert", "date", "time", "julianday", "epoch", "now", "current_"})) {
        std::vector<std::string> a, aReves, b, bReves;
        std::string error;
        if (filas(original, false, a, error) && filas(original, true, aReves, error) && ordenadas(a) == ordenadas(aReves)) {
            if (!filas(nueva, false, b, error) && error != "interrupt")
                falla("fails", sql, reescrita, error.c_str());
            if (error.empty() && ordenadas(a) != ordenadas(b))
                falla("rows", sql, reescrita);
            // The order is the statement's own where reading the tables backwards changes nothing.
            if (error.empty() && a == aReves && a.size() > 1 && contiene(sql, {"order"})) {
                if (a != b || (filas(nueva, true, bReves, error) && bReves != aReves))
                    falla("order", sql, reescrita);
            }
        }
    }
    sqlite3_finalize(original);
    sqlite3_finalize(nueva);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    if (largo > 1500)
        return 0;
    const QByteArray entrada(reinterpret_cast<const char *>(datos), qsizetype(largo));
    if (entrada.contains('\0'))
        return 0;
    sqlite3_stmt *primera = nullptr;
    const char *resto = nullptr;
    const bool prepara =
        sqlite3_prepare_v2(base(), entrada.constData(), int(entrada.size()), &primera, &resto) == SQLITE_OK && primera;
    sqlite3_finalize(primera);
    if (!prepara)
        return 0;
    const QByteArray sql = entrada.left(qsizetype(resto - entrada.constData()));
    comprueba(sql, {});
    ado::StatementShape forma;
    if (ado::shapeOf(QString::fromUtf8(sql), forma))
        comprueba(forma.sql, forma.texts);
    return 0;
}
