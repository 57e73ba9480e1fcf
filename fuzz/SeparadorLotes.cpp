// Batches through the splitter that runs them statement by statement on the embedded engine,
// against the engine's own reading of each statement (a "--" comment ending at CR too, as the
// suite's batches end their lines).
//  - An input without the byte 0x1E is one statement that the engine prepares, as written and
//    with the blanks between its tokens turned into line breaks (CR, LF, CR LF): the splitter
//    cuts it only where the text before is a whole statement by the engine's grammar.
//  - An input with 0x1E holds statements of one line each that the engine prepares one by one.
//    Joined by a line break where the next begins with a word that starts a statement (and by ";"
//    elsewhere), they split into exactly those statements.
#include "platform/ado/BatchSplitter.h"
#include "platform/ado/SqlServerCollation.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

sqlite3 *base()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open(":memory:", &d);
        ado::registerSqlServerCollation(d);
        sqlite3_exec(d, R"sql(
            CREATE TABLE T (ID INTEGER PRIMARY KEY, V varchar(20) COLLATE SQLSERVER, X int);
            CREATE TABLE U (ID INTEGER PRIMARY KEY, K varchar(20) COLLATE SQLSERVER UNIQUE, T_ID int REFERENCES T (ID),
              G varchar(20) COLLATE SQLSERVER GENERATED ALWAYS AS (upper(K)));
            CREATE VIEW W AS SELECT ID, V FROM T;
            CREATE TRIGGER W_ALTA INSTEAD OF INSERT ON W BEGIN INSERT INTO T (ID, V) VALUES (NEW.ID, NEW.V); END;
        )sql",
                     nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

[[noreturn]] void falla(const char *que, const QString &lote, const QStringList &partes, const char *detalle = "")
{
    std::fprintf(stderr, "%s %s\n  lote: %s\n", que, detalle, lote.toUtf8().constData());
    for (const QString &p : partes)
        std::fprintf(stderr, "  parte: [%s]\n", p.toUtf8().constData());
    __builtin_trap();
}

// Nothing but blanks after the statement: no ";" with a comment or an empty statement after it.
bool blanco(const char *resto)
{
    while (*resto == ' ' || *resto == '\t' || *resto == '\n' || *resto == '\r' || *resto == '\f')
        ++resto;
    return *resto == '\0';
}

// The text as the suite reads it: its lines may end in CR alone, which also ends a "--" comment,
// where the engine reads on to LF.
QByteArray comoLaSuite(QByteArray texto)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n;) {
        const char c = texto.at(i);
        const char sig = i + 1 < n ? texto.at(i + 1) : '\0';
        qsizetype fin = i + 1;
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char cierre = c == '[' ? ']' : c;
            while (fin < n && texto.at(fin) != cierre)
                ++fin;
            ++fin;
        } else if (c == '-' && sig == '-') {
            while (fin < n && texto.at(fin) != '\n' && texto.at(fin) != '\r')
                ++fin;
            if (fin < n)
                texto[fin] = '\n';
        } else if (c == '/' && sig == '*') {
            const qsizetype cierre = texto.indexOf("*/", i + 2);
            fin = cierre < 0 ? n : cierre + 2;
        }
        i = fin;
    }
    return texto;
}

// The engine prepares the text, as the suite reads it, as exactly one statement and nothing else.
bool unaInstruccion(const QByteArray &leido)
{
    const QByteArray texto = comoLaSuite(leido);
    sqlite3_stmt *st = nullptr;
    const char *resto = nullptr;
    const bool bien = sqlite3_prepare_v2(base(), texto.constData(), -1, &st, &resto) == SQLITE_OK && st;
    sqlite3_finalize(st);
    return bien && blanco(resto);
}

// The engine's grammar does not still read on at the end of the text.
bool entera(const QByteArray &texto)
{
    sqlite3_stmt *st = nullptr;
    const int rc = sqlite3_prepare_v2(base(), texto.constData(), -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_OK)
        return true;
    const char *mensaje = sqlite3_errmsg(base());
    return std::strcmp(mensaje, "incomplete input") != 0 && !std::strstr(mensaje, "syntax error");
}

QString sinBlancos(QString texto)
{
    texto.remove(QChar(u' ')).remove(QChar(u'\t')).remove(QChar(u'\r')).remove(QChar(u'\n')).remove(QChar(u'\f'));
    return texto;
}

// The text with every run of blanks between tokens (outside literals, quoted names and
// comments) turned into `salto`.
QByteArray conSaltos(const QByteArray &texto, const char *salto)
{
    QByteArray out;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n;) {
        const char c = texto.at(i);
        const char sig = i + 1 < n ? texto.at(i + 1) : '\0';
        qsizetype fin = i + 1;
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char cierre = c == '[' ? ']' : c;
            while (fin < n && texto.at(fin) != cierre)
                ++fin;
            fin = std::min(n, fin + 1);
        } else if (c == '-' && sig == '-') {
            while (fin < n && texto.at(fin) != '\n')
                ++fin;
        } else if (c == '/' && sig == '*') {
            const qsizetype cierre = texto.indexOf("*/", i + 2);
            fin = cierre < 0 ? n : cierre + 2;
        } else if (c == ' ' || c == '\t') {
            while (fin < n && (texto.at(fin) == ' ' || texto.at(fin) == '\t'))
                ++fin;
            out.append(salto);
            i = fin;
            continue;
        }
        out.append(texto.constData() + i, fin - i);
        i = fin;
    }
    return out;
}

// The engine reads each statement as the suite does: no comment runs on past its line break.
void comentariosLeidosComoLaSuite(const QString &lote, const QStringList &partes)
{
    for (const QString &p : partes)
        if (comoLaSuite(p.toUtf8()) != p.toUtf8())
            falla("a comment read on past its line break", lote, partes);
}

void unaSola(const QByteArray &texto)
{
    if (!unaInstruccion(texto))
        return;
    const QString lote = QString::fromUtf8(texto);
    const QStringList partes = ado::splitBatch(lote);
    if (sinBlancos(partes.join(QString())) != sinBlancos(lote))
        falla("text lost", lote, partes);
    // A line that begins with a word that starts a statement after a whole one is cut there
    // even where the statement could go on ("SELECT a FROM T" and "begin"): what follows is no
    // longer the statement's case.
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        if (!entera(partes.at(i).toUtf8()))
            falla("cut inside a statement", lote, partes, sqlite3_errmsg(base()));
        if (unaInstruccion(partes.at(i).toUtf8()))
            break;
    }
    comentariosLeidosComoLaSuite(lote, partes);
}

// The first word, when it is one followed by a blank, in capitals.
QString primeraPalabra(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    const qsizetype inicio = i;
    while (i < texto.size() && ((texto.at(i) >= u'a' && texto.at(i) <= u'z') || (texto.at(i) >= u'A' && texto.at(i) <= u'Z')))
        ++i;
    if (i == inicio || (i < texto.size() && !texto.at(i).isSpace()))
        return QString();
    return texto.mid(inicio, i - inicio).toUpper();
}

// Whether a statement beginning with `palabra` starts on a new line after `antes`.
bool empiezaInstruccion(const QString &palabra, const QString &antes)
{
    static const QStringList siempre = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                        QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER"),
                                        QStringLiteral("BEGIN"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
                                        QStringLiteral("PRAGMA"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    static const QStringList consultas = {QStringLiteral("SELECT"), QStringLiteral("WITH"), QStringLiteral("INSERT"),
                                          QStringLiteral("CREATE"), QStringLiteral("REPLACE")};
    if (siempre.contains(palabra))
        return true;
    QString cabeza = antes.trimmed();
    qsizetype k = 0;
    while (k < cabeza.size() && (cabeza.at(k).isLetter() || cabeza.at(k) == u'_'))
        ++k;
    cabeza = cabeza.left(k).toUpper();
    return (palabra == QLatin1String("SELECT") || palabra == QLatin1String("WITH")) && !consultas.contains(cabeza);
}

// A statement as the splitter gives it back: without blanks or empty statements (";") around it.
QString limpia(QString texto)
{
    texto = texto.trimmed();
    while (texto.startsWith(u';') || texto.endsWith(u';')) {
        texto = texto.startsWith(u';') ? texto.mid(1) : texto.chopped(1);
        texto = texto.trimmed();
    }
    return texto;
}

void varias(const QByteArray &entrada)
{
    QStringList esperadas;
    for (QByteArray parte : entrada.split('\x1e')) {
        const QString texto = limpia(QString::fromUtf8(parte));
        parte = texto.toUtf8();
        // each begins with its first word; a comment left open at its end would take in what
        // follows; line breaks inside one statement are the single statement's case
        if (texto.isEmpty() || !texto.at(0).isLetter() || texto.contains(u'\r') || texto.contains(u'\n')
            || !unaInstruccion(parte)
            || !sqlite3_complete((comoLaSuite(parte) + "\n;").constData()))
            return;
        esperadas.append(texto);
    }
    static const char *const saltos[] = {"\r", "\n", "\r\n"};
    QString lote = esperadas.first();
    for (qsizetype i = 1; i < esperadas.size(); ++i) {
        const QString salto = QString::fromLatin1(saltos[i % 3]);
        const bool linea = empiezaInstruccion(primeraPalabra(esperadas.at(i)), esperadas.at(i - 1));
        lote += (linea ? salto : QStringLiteral("\n;") + salto) + esperadas.at(i);
    }
    const QStringList cortadas = ado::splitBatch(lote);
    comentariosLeidosComoLaSuite(lote, cortadas);
    QStringList partes;
    for (const QString &p : cortadas)
        if (!limpia(p).isEmpty())
            partes.append(limpia(p));
    // a comment's line break may come back as LF
    bool iguales = partes.size() == esperadas.size();
    for (qsizetype i = 0; iguales && i < partes.size(); ++i)
        iguales = sinBlancos(partes.at(i)) == sinBlancos(esperadas.at(i));
    if (!iguales)
        falla("statements", lote, partes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    if (largo > 2000)
        return 0;
    const QByteArray entrada(reinterpret_cast<const char *>(datos), qsizetype(largo));
    if (entrada.contains('\0') || QString::fromUtf8(entrada).toUtf8() != entrada)
        return 0;
    if (entrada.contains('\x1e')) {
        varias(entrada);
        return 0;
    }
    unaSola(entrada);
    for (const char *salto : {"\r", "\n", "\r\n"})
        unaSola(conSaltos(entrada, salto));
    return 0;
}
