// Statements through the rewrite that names the company collation as they are prepared, as
// written and with their literals taken out as the connection takes them. Whatever the engine
// prepares as written it still prepares, with the same columns and parameters; a query gives the
// same rows when the collation is taken as byte order (the same sequence where the order does not
// depend on how the engine reads the tables).
// Under the company collation itself a query must not see case or trailing blanks: with the case
// of letters changed and blanks added at the end of texts, in the data and in the statement's text
// literals, no row comes or goes and none changes its place (texts compared without case or
// trailing blanks). Statements with functions that see them by design are left out of that check.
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
#include <string_view>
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

// The tables, with `texto` as the declaration of Y and `vista` as the columns of the view.
QByteArray tablas(const char *texto, const char *vista)
{
    return QByteArray(R"sql(
            CREATE TABLE T (ID INTEGER PRIMARY KEY, X varchar(20) COLLATE SQLSERVER, I int, Y )sql") + texto + R"sql();
            CREATE INDEX T_X ON T (X);
            CREATE TABLE U (C char(4) COLLATE SQLSERVER PRIMARY KEY, N varchar(20) COLLATE SQLSERVER, ID int);
            CREATE VIEW V AS SELECT ID, )sql" + vista + R"sql( FROM T;
            INSERT INTO T VALUES (1, 'abc', 3, 'x'), (2, 'ABC', 1, 'Y'), (3, 'Abc ', 2, NULL), (4, 'zz', 5, 'z'),
              (5, 'Ü', 4, 'ü'), (6, NULL, 7, 'a'), (7, 'ñ', 2, 'N'), (8, 'n', 9, 'ñ'), (9, 'b', 1, 'B'),
              (10, '', 0, ' '), (11, 'a', 8, 'A'), (12, '10', 10, '9'), (13, 'B', 0, 'b');
            INSERT INTO U VALUES ('A1', 'abc', 1), ('a2', 'ABC', 2), (' 3', 'zz', 4);
            CREATE TABLE W (ID INTEGER PRIMARY KEY, A varchar(10) COLLATE SQLSERVER,
              G varchar(10) COLLATE SQLSERVER GENERATED ALWAYS AS (upper(A)));
            INSERT INTO W (ID, A) VALUES (1, 'abc'), (2, 'Abc '), (3, 'q');
        )sql";
}

sqlite3 *base()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_create_collation(d, ado::kSqlServerCollation, SQLITE_UTF8, nullptr, porBytes);
        sqlite3_exec(d, tablas("text", "UPPER(X) AS UX, X || Y AS XY").constData(), nullptr, nullptr, nullptr);
        sqlite3_progress_handler(d, 100, agotado, &g_pasos);
        return d;
    }();
    return db;
}

bool esLetra(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A text with the case of every other letter changed, from the first or the second as `vez` and
// `orden` say, and, with `blancos`, a blank at its end when it holds a letter and `orden` is
// even or odd as `vez` says.
std::string muda(std::string_view texto, long long orden, int vez, bool blancos)
{
    std::string out(texto);
    bool letra = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        letra = letra || esLetra(out[i]) || static_cast<unsigned char>(out[i]) >= 0x80;
        if (esLetra(out[i]) && (orden + static_cast<long long>(i) + vez) % 2 == 0)
            out[i] = char(out[i] ^ 0x20);
    }
    if (blancos && letra && (orden + vez) % 2 == 1)
        out += ' ';
    return out;
}

void mudaTexto(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, v[0]);
        return;
    }
    const auto *vez = static_cast<const int *>(sqlite3_user_data(ctx));
    const std::string texto(reinterpret_cast<const char *>(sqlite3_value_text(v[0])), size_t(sqlite3_value_bytes(v[0])));
    const std::string mudado = muda(texto, sqlite3_value_int64(v[1]), vez[0], vez[1] != 0);
    sqlite3_result_text(ctx, mudado.data(), int(mudado.size()), SQLITE_TRANSIENT);
}

// The company database: its collation and LIKE, every text column and the view's columns under
// the collation; copy 0 holds the data as written, the others the data changed by `muda` as
// `vez` (1 or 2) and `blancos` say.
sqlite3 *empresa(int vez, bool blancos)
{
    static sqlite3 *copias[5] = {};
    static int opciones[5][2];
    const int n = vez == 0 ? 0 : (vez - 1) * 2 + (blancos ? 2 : 1);
    if (copias[n])
        return copias[n];
    sqlite3 *d = nullptr;
    sqlite3_open(":memory:", &d);
    ado::registerSqlServerCollation(d);
    ado::registerSqlServerLike(d);
    // the blanks added at the end of X would stand inside X || Y
    sqlite3_exec(d,
                 tablas("varchar(20) COLLATE SQLSERVER",
                        "UPPER(X) COLLATE SQLSERVER AS UX, (rtrim(X) || Y) COLLATE SQLSERVER AS XY")
                     .constData(),
                 nullptr, nullptr, nullptr);
    if (vez != 0) {
        opciones[n][0] = vez;
        opciones[n][1] = blancos;
        sqlite3_create_function(d, "muda", 2, SQLITE_UTF8, opciones[n], mudaTexto, nullptr, nullptr);
        sqlite3_exec(d, "UPDATE T SET X = muda(X, ID), Y = muda(Y, ID); UPDATE U SET C = muda(C, ID), N = muda(N, ID);"
                        " UPDATE W SET A = muda(A, ID)",
                     nullptr, nullptr, nullptr);
    }
    sqlite3_progress_handler(d, 100, agotado, &g_pasos);
    return copias[n] = d;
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
            const std::size_t bytes = valor ? size_t(sqlite3_column_bytes(st, i)) : 0;
            fila += char('0' + tipo) + std::to_string(bytes) + ':';
            fila.append(valor ? valor : "", bytes);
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

// The statement with each text literal changed by `muda`, numbered in order; comments, quoted
// names and blobs are passed over as the engine reads them.
QByteArray mudaLiterales(const QByteArray &sql, int vez, bool blancos)
{
    QByteArray out;
    const qsizetype n = sql.size();
    long long orden = 0;
    for (qsizetype i = 0; i < n;) {
        const char c = sql.at(i);
        const char sig = i + 1 < n ? sql.at(i + 1) : '\0';
        qsizetype fin = i + 1;
        if (c == '-' && sig == '-') {
            while (fin < n && sql.at(fin) != '\n')
                ++fin;
        } else if (c == '/' && sig == '*') {
            const qsizetype cierre = sql.indexOf("*/", i + 2);
            fin = cierre < 0 ? n : cierre + 2;
        } else if (c == '"' || c == '`' || c == '[' || c == '\'') {
            const char cierre = c == '[' ? ']' : c;
            for (; fin < n; ++fin) {
                if (sql.at(fin) != cierre)
                    continue;
                if (cierre == ']' || fin + 1 >= n || sql.at(fin + 1) != cierre)
                    break;
                ++fin;
            }
            fin = std::min(n, fin + 1);
            if (c == '\'' && fin - i >= 2 && sql.at(fin - 1) == '\'') {
                out += '\'' + QByteArray::fromStdString(muda(std::string_view(sql.constData() + i + 1, size_t(fin - i - 2)),
                                                              orden++, vez, blancos)) + '\'';
                i = fin;
                continue;
            }
        } else if (esLetra(c) || c == '_' || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80) {
            // a word or a number whole, so that the quote of a blob x'..' stays with it
            while (fin < n && (esLetra(sql.at(fin)) || sql.at(fin) == '_' || sql.at(fin) == '$'
                               || (sql.at(fin) >= '0' && sql.at(fin) <= '9') || static_cast<unsigned char>(sql.at(fin)) >= 0x80))
                ++fin;
            if ((fin - i == 1 && (c == 'x' || c == 'X')) && fin < n && sql.at(fin) == '\'') {
                const qsizetype cierre = sql.indexOf('\'', fin + 1);
                fin = cierre < 0 ? n : cierre + 1;
            }
        }
        out.append(sql.constData() + i, fin - i);
        i = fin;
    }
    return out;
}

// A call of `funcion` in the text (in small letters) with more than one argument.
bool conVariosArgumentos(const QByteArray &minusculas, const char *funcion)
{
    for (qsizetype at = minusculas.indexOf(funcion); at >= 0; at = minusculas.indexOf(funcion, at + 1)) {
        qsizetype i = at + qsizetype(std::strlen(funcion));
        while (i < minusculas.size() && (minusculas.at(i) == ' ' || minusculas.at(i) == '\n' || minusculas.at(i) == '\t'))
            ++i;
        if (i >= minusculas.size() || minusculas.at(i) != '(')
            continue;
        for (int nivel = 0; i < minusculas.size(); ++i) {
            const char c = minusculas.at(i);
            nivel += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (nivel == 0)
                break;
            if (nivel == 1 && c == ',')
                return true;
        }
    }
    return false;
}

// A row's cells with texts as the collation sees them: small letters, no blanks at the end.
std::vector<std::string> normalizadas(std::vector<std::string> filas)
{
    for (std::string &fila : filas) {
        std::string out;
        for (std::size_t at = 0; at < fila.size();) {
            const char tipo = fila[at];
            const std::size_t dosPuntos = fila.find(':', at);
            const std::size_t bytes = std::stoul(fila.substr(at + 1, dosPuntos - at - 1));
            std::string celda = fila.substr(dosPuntos + 1, bytes);
            at = dosPuntos + 1 + bytes;
            if (tipo == char('0' + SQLITE_TEXT)) {
                while (!celda.empty() && celda.back() == ' ')
                    celda.pop_back();
                for (char &c : celda)
                    if (c >= 'A' && c <= 'Z')
                        c = char(c + ('a' - 'A'));
            }
            out += tipo + std::to_string(celda.size()) + ':' + celda;
        }
        fila = out;
    }
    return filas;
}

// Under the company collation the rows of a query do not change when case and trailing blanks
// change in the data and in its texts.
void sinCasoNiBlancos(const QByteArray &sql, const QList<QByteArray> &textos)
{
    const QByteArray m = sql.toLower();
    if (contiene(sql, {"random", "changes", "last_insert", "date", "time", "julianday", "epoch", "now", "current_",
                       "binary", "blob", "x'", "hex", "quote", "unicode", "instr", "replace", "printf", "format", "json",
                       "glob", "soundex", "sqlite_", "char", "muda", "typeof", "regexp", "match"})
        || conVariosArgumentos(m, "trim"))
        return;
    // RTRIM as a collation sees case; NOCASE and LIKE patterns, lengths, parts and joins of texts see blanks
    bool rtrimColacion = false;
    for (qsizetype at = m.indexOf("rtrim"); at >= 0 && !rtrimColacion; at = m.indexOf("rtrim", at + 1)) {
        qsizetype i = at + 5;
        while (i < m.size() && (m.at(i) == ' ' || m.at(i) == '\n' || m.at(i) == '\t' || m.at(i) == '\r'))
            ++i;
        rtrimColacion = i >= m.size() || m.at(i) != '(';
    }
    if (rtrimColacion)
        return;
    const bool conBlancos = !contiene(sql, {"length", "substr", "like", "||", "concat", "group_concat", "string_agg",
                                         "nocase", "%", "ltrim("});
    const auto corre = [](sqlite3 *db, const QByteArray &texto, const QList<QByteArray> &valores,
                          std::vector<std::string> &salida, bool &ordenPropio) {
        const QByteArray reescrita = ado::collateComparisons(texto);
        sqlite3_stmt *st = nullptr;
        const char *resto = nullptr;
        if (sqlite3_prepare_v2(db, reescrita.constData(), int(reescrita.size()), &st, &resto) != SQLITE_OK || !st
            || !sqlite3_stmt_readonly(st)) {
            sqlite3_finalize(st);
            return false;
        }
        for (int i = 0; i < valores.size() && i < sqlite3_bind_parameter_count(st); ++i)
            sqlite3_bind_text(st, i + 1, valores.at(i).constData(), int(valores.at(i).size()), SQLITE_TRANSIENT);
        std::vector<std::string> alReves;
        std::string error;
        const bool bien = filas(st, false, salida, error) && filas(st, true, alReves, error);
        ordenPropio = salida == alReves;
        sqlite3_finalize(st);
        return bien;
    };
    std::vector<std::string> escritas;
    bool ordenPropio = false;
    if (!corre(empresa(0, false), sql, textos, escritas, ordenPropio))
        return;
    for (int copia = 0; copia < 4; ++copia) {
        const int vez = 1 + copia / 2;
        const bool blancos = copia % 2 == 1 && conBlancos;
        if (copia % 2 == 1 && !conBlancos)
            continue;
        QList<QByteArray> mudados;
        for (qsizetype i = 0; i < textos.size(); ++i)
            mudados.append(QByteArray::fromStdString(muda(textos.at(i).toStdString(), i, vez, blancos)));
        const QByteArray mudada = mudaLiterales(sql, vez, blancos);
        std::vector<std::string> otras;
        bool otroOrden = false;
        if (!corre(empresa(vez, blancos), mudada, mudados, otras, otroOrden))
            continue;
        const std::vector<std::string> a = normalizadas(escritas);
        const std::vector<std::string> b = normalizadas(otras);
        if (ordenadas(a) != ordenadas(b))
            falla("rows under the collation", sql, mudada);
        if (ordenPropio && otroOrden && contiene(sql, {"order"}) && a != b)
            falla("order under the collation", sql, mudada);
    }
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
    sinCasoNiBlancos(sql, textos);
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
