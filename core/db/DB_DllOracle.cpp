// Oracle dialect of the database object: statements written for SQL Server are rewritten on
// their way to an Oracle server, and scripts are run statement by statement.
#include "core/db/DB_Dll.h"

#include "core/db/ModuloCompartido.h"
#include "core/db/TextoSQL.h"
#include "platform/ado/Connection.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Regional.h"

#include <QDate>

using namespace textosql;

namespace {

// The system's date reading, for the literals of a statement: a whole date as vb::CDate reads
// it, so a two-digit year goes where it goes everywhere else.
QDate leerFecha(const QString &texto)
{
    bool ok = false;
    const QDateTime leida = vb::LeerFecha(texto, &ok);
    return ok ? leida.date() : QDate();
}

// Picks the date separator from the regional short-date pattern: "-" if it has one, else "." if it
// has one, else "/". The result is always day, month, four-digit year in that order.
QString fechaOracle(const QDate &d)
{
    const QString sep = vb::regional().shortDate.contains(u'-') ? QStringLiteral("-")
        : vb::regional().shortDate.contains(u'.')             ? QStringLiteral(".")
                                                              : QStringLiteral("/");
    return d.toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy"));
}

// A text of one word: LEN is Oracle's LENGTH, any other word stays.
QString palabraOracle(const QString &palabra)
{
    return palabra.trimmed().compare(QLatin1String("LEN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LENGTH")
                                                                                      : palabra;
}

// Rewrites "TOP n" as a ROWNUM condition. For example, "SELECT TOP 5 a FROM t WHERE x=1 ORDER BY
// a" gives cabeza "SELECT ", n "5" and orden "ORDER BY a". The ORDER BY is cut out of the body,
// and " AND ROWNUM <= 5" goes before it, because a WHERE already exists.
QString limiteDeFilas(const QString &t)
{
    if (!contiene(t, QStringLiteral("top ")))
        return t;
    const int p = posicion(t, QStringLiteral("top"));
    const QString cabeza = t.left(p);
    const QString cola = t.mid(p + 3).trimmed();
    // With nothing after the count (blanco < 0), the body is empty and only the limit follows the
    // head.
    const int blanco = int(cola.indexOf(u' '));
    const QString n = blanco < 0 ? cola : cola.left(blanco);
    QString cuerpo = blanco < 0 ? QString() : cola.mid(blanco + 1);
    QString grupo;
    QString orden;
    // GROUP BY wins over ORDER BY: grupo then holds everything from GROUP BY on, any ORDER BY
    // included, and orden stays empty.
    if (contiene(t, QStringLiteral(" GROUP BY ")))
        grupo = t.mid(posicion(t, QStringLiteral(" GROUP BY ")));
    else if (contiene(t, QStringLiteral("ORDER BY ")))
        orden = t.mid(posicion(t, QStringLiteral("ORDER BY ")));
    if (!grupo.trimmed().isEmpty())
        cuerpo = reemplazar(cuerpo, grupo.trimmed(), QStringLiteral(" "));
    if (!orden.trimmed().isEmpty())
        cuerpo = reemplazar(cuerpo, orden.trimmed(), QStringLiteral(" "));
    const QString limite = contiene(t, QStringLiteral(" WHERE ")) ? QStringLiteral(" AND ROWNUM <= ") + n
                                                                  : QStringLiteral(" WHERE ROWNUM <= ") + n;
    return cabeza + u' ' + cuerpo + u' ' + limite + u' ' + grupo + u' ' + orden;
}

// Each pair of apostrophes is tested as a date. Only a literal that reads as a date becomes
// TO_DATE('dd?MM?yyyy','DD/MM/YYYY'); other literals, such as names or the format text itself, are
// stepped over.
QString literalesDeFecha(QString t)
{
    qsizetype desde = 0;
    for (;;) {
        const qsizetype a = t.indexOf(u'\'', desde);
        if (a < 0)
            break;
        const qsizetype b = t.indexOf(u'\'', a + 1);
        if (b < 0)
            break; // an odd apostrophe: the rest is left as written
        const QString dentro = t.mid(a + 1, b - a - 1);
        const QDate fecha = leerFecha(dentro);
        if (!fecha.isValid()) {
            desde = b + 1;
            continue;
        }
        const QString envuelta = QStringLiteral("TO_DATE('") + fechaOracle(fecha)
            + QStringLiteral("','DD/MM/YYYY')");
        t = reemplazar(t, u'\'' + dentro + u'\'', envuelta);
        // The scan resumes after the inserted wrapper so that its own quoted parts are not tested
        // again from the start.
        desde = a + envuelta.size();
    }
    // A literal already inside TO_DATE(...) gets wrapped a second time by the loop above; this
    // collapses the double wrapper back to one.
    while (contiene(t, QStringLiteral("TO_DATE(TO_DATE("))) {
        t = reemplazar(t, QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("));
        t = reemplazar(t, QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"), QStringLiteral("'DD/MM/YYYY')"));
    }
    return t;
}

// Replaces the style code 103 with 'DD/MM/YYYY' only where the nearest "(" before it opens
// TO_CHAR(. This covers what CONVERT(NVARCHAR, x, 103) becomes after ORACLE_Dicc rewrites it; any
// other 103 is kept.
QString estilo103(QString t)
{
    int desde = 0;
    for (;;) {
        const int p = posicion(t, QStringLiteral("103"), desde);
        if (p < 0)
            return t;
        const int abre = int(t.lastIndexOf(u'(', p));
        if (abre >= 7 && t.mid(abre - 7, 8).compare(QLatin1String("TO_CHAR("), Qt::CaseInsensitive) == 0)
            t.replace(p, 3, QStringLiteral("'DD/MM/YYYY'"));
        desde = p + 3;
    }
}

} // namespace

// Leaves the text untouched unless the connection string names ORACLE. Text of at most one word
// only goes through the LEN-to-LENGTH mapping.
QString DB_Dll::ORACLE_Dicc(const QString &Valor)
{
    if (!contiene(gConnString, QStringLiteral("ORACLE")))
        return Valor;
    QString t = Valor;
    if (palabras(t) <= 1)
        return palabraOracle(t);

    // The TOP rewrite runs before the other replacements, on the statement as the caller wrote it.
    t = limiteDeFilas(t);
    for (const char *len : {" LEN(", " LEN (", " LEN  (", " LEN   (", " LEN    ("})
        t = reemplazar(t, QString::fromLatin1(len), QStringLiteral(" LENGTH("));
    // Square-bracketed identifiers become double-quoted ones.
    t.replace(u'[', u'"');
    t.replace(u']', u'"');
    t = literalesDeFecha(t);
    t = reemplazar(t, QStringLiteral("Charindex"), QStringLiteral("InStr"));
    t = reemplazar(t, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
    t = reemplazar(t, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));
    // Only comparisons with '' from the first WHERE on become IS NULL, since Oracle stores an
    // empty string as NULL. Literals before the WHERE stay as they are.
    const int where = posicion(t, QStringLiteral("WHERE "));
    if (where >= 0) {
        QString resto = t.mid(where);
        resto = reemplazar(resto, QStringLiteral("= ''"), QStringLiteral(" IS NULL "));
        resto = reemplazar(resto, QStringLiteral("=''"), QStringLiteral(" IS NULL "));
        t = t.left(where) + resto;
    }
    // This must run after the CONVERT replacements, because it looks for the TO_CHAR( that they
    // produce.
    t = estilo103(t);
    t = reemplazar(t, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
    return reemplazar(t, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
}

// The statement is emptied in place, and callers such as EjecutaScriptOracle rely on that rather
// than on the returned copy.
QString DB_Dll::FiltraSentenciaOracle(QString &sentencia)
{
    if (contiene(sentencia, QStringLiteral("SET NOCOUNT")) || contiene(sentencia, QStringLiteral("IF NOT EXIST")))
        sentencia.clear();
    return sentencia;
}

bool DB_Dll::EjecutaScriptOracle(QString &script, qint32 &RecordsAffected)
{
    // The script is flattened first: GO separators and line breaks become spaces, and the
    // transaction words become their Oracle forms.
    script = reemplazar(script, QStringLiteral("SET NOCOUNT ON"), QString());
    script = reemplazar(script, QStringLiteral("SET NOCOUNT OFF"), QString());
    script = reemplazar(script, QStringLiteral(" GO "), QStringLiteral(" "));
    script = reemplazar(script, QStringLiteral("\r\nGO "), QStringLiteral(" "));
    script = reemplazar(script, QStringLiteral("\r\nGO "), QStringLiteral(" "));
    script = reemplazar(script, QStringLiteral("\r\nGO\r\n"), QStringLiteral(" "));
    script.replace(u'\r', u' ');
    script = reemplazar(script, QStringLiteral("\r\n"), QStringLiteral(" "));
    // The long forms are replaced before the short ones. Otherwise "BEGIN TRANSACTION" would
    // become "SET TRANSACTIONACTION".
    script = reemplazar(script, QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SET TRANSACTION"));
    script = reemplazar(script, QStringLiteral("BEGIN TRANS"), QStringLiteral("SET TRANSACTION"));
    script = reemplazar(script, QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT"));
    script = reemplazar(script, QStringLiteral("COMMIT TRANS"), QStringLiteral("COMMIT"));
    script = reemplazar(script, QStringLiteral("ROLLBACK TRANSACTION"), QStringLiteral("ROLLBACK"));
    script = reemplazar(script, QStringLiteral("ROLLBACK TRANS"), QStringLiteral("ROLLBACK"));

    // Each keyword marks where a statement starts. SELECT is not among them, so a SELECT stays
    // part of the statement before it.
    static const QStringList claves = {
        QStringLiteral("INSERT "), QStringLiteral("DELETE "), QStringLiteral("UPDATE "),
        QStringLiteral("CREATE "), QStringLiteral("DROP "), QStringLiteral("ALTER "),
        QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
        QStringLiteral("IF NOT EXIST"), QStringLiteral("IF EXIST"), QStringLiteral("GRANT ")};
    // Keywords are looked for outside string literals only, so that a value holding one of them
    // does not cut its statement in two.
    auto siguiente = [](const QString &mascara, int desde) {
        int menor = -1;
        for (const QString &k : claves) {
            const int p = posicion(mascara, k, desde);
            if (p >= 0 && (menor < 0 || p < menor))
                menor = p;
        }
        return menor;
    };

    ado::Connection &cnn = gCnn();
    bool transaccionPropia = false;
    bool ok = true;
    for (;;) {
        // The mask is rebuilt on each pass because the script shrinks. Positions found in the mask
        // are used to cut the script itself.
        const QString mascara = sinLiterales(script);
        const int inicio = siguiente(mascara, 0);
        if (inicio < 0)
            break;
        // The search starts one character past this statement's keyword, so the statement ends at
        // the next keyword or at the end of the script. Any text before the first keyword is never
        // run.
        const int proxima = siguiente(mascara, inicio + 1);
        const int fin = proxima < 0 ? int(script.size()) : proxima;
        QString sentencia = script.mid(inicio, fin - inicio).trimmed();
        if (sentencia.compare(QLatin1String("SET TRANSACTION"), Qt::CaseInsensitive) == 0) {
            // A positive result from BeginTrans counts as success. Only then does the script own a
            // transaction that a later failure must undo.
            ok = cnn.BeginTrans() > 0;
            transaccionPropia = ok;
        } else if (sentencia.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0) {
            ok = cnn.CommitTrans();
            // A refused commit is undone at once: no transaction and no lock stay.
            if (!ok)
                deshacerConservandoErrores(cnn);
            transaccionPropia = false;
        } else if (sentencia.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0) {
            ok = cnn.RollbackTrans();
            transaccionPropia = false;
        } else {
            // Each other statement is translated and then filtered. One that the filter empties,
            // such as an IF NOT EXIST block, is skipped without error.
            sentencia = ORACLE_Dicc(sentencia);
            FiltraSentenciaOracle(sentencia);
            if (!sentencia.trimmed().isEmpty()) {
                int filas = 0;
                ok = cnn.Execute(sentencia, &filas, nullptr, -1);
                // Row counts add up across the script's statements, and a failed statement adds
                // nothing.
                if (ok)
                    RecordsAffected += filas;
            }
        }
        if (!ok)
            break; // the script keeps the failing statement at its start
        // After a success the script keeps only what follows this statement.
        script = proxima < 0 ? QString() : script.mid(proxima);
    }
    // Only a transaction that the script began itself is rolled back here.
    if (!ok && transaccionPropia) {
        // A script stopped between its BEGIN and its COMMIT leaves nothing half-written.
        deshacerConservandoErrores(cnn);
    }
    // A single error with this number is cleared from the list. That leaves the error list empty
    // for callers, but it does not change the result.
    if (cnn.Errors().Count() == 1 && cnn.Errors().Item(0).Number == 265929)
        cnn.Errors().Clear();
    return ok;
}

// This works on the main instance's connection string, not on any object passed in. Without an
// Oracle connection, the statement is returned unchanged.
QString AdaptaSQLOracle(const QString &sentencia)
{
    if (!contiene(gDll.gConnString, QStringLiteral("oracle")))
        return sentencia;
    if (palabras(sentencia) <= 1)
        return palabraOracle(sentencia);
    // Only "TOP n *" is handled. For example, "SELECT TOP 10 * FROM t" becomes "SELECT  *  FROM t
    // WHERE ROWNUM <= 10 ". A statement without "*" after TOP is returned as it is.
    if (!contiene(sentencia, QStringLiteral("top ")))
        return sentencia;
    const int p = posicion(sentencia, QStringLiteral("top"));
    const int asterisco = int(sentencia.indexOf(u'*', p));
    if (asterisco < 0)
        return sentencia;
    return sentencia.left(p) + QStringLiteral(" * ") + sentencia.mid(asterisco + 1)
        + QStringLiteral(" WHERE ROWNUM <= ") + sentencia.mid(p + 3, asterisco - p - 3);
}
