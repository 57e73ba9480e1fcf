#include "core/db/DialectoSQLite.h"

#include "core/db/TextoSQL.h"

#include <QRegularExpression>

namespace {

using textosql::sinLiterales;

constexpr auto CI = QRegularExpression::CaseInsensitiveOption;

// Replaces every match of `patron` found outside literals by `nuevo`.
QString reemplazarCodigo(const QString &texto, const QRegularExpression &patron, const QString &nuevo)
{
    const QString mascara = sinLiterales(texto);
    auto it = patron.globalMatch(mascara);
    if (!it.hasNext())
        return texto;
    QString salida;
    qsizetype pos = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        salida += QStringView(texto).mid(pos, m.capturedStart() - pos);
        salida += nuevo;
        pos = m.capturedEnd();
    }
    salida += QStringView(texto).mid(pos);
    return salida;
}

// Position of the ")" that closes the parenthesis opened just before `desde`, or -1.
qsizetype cierreParentesis(const QString &mascara, qsizetype desde)
{
    int nivel = 0;
    for (qsizetype i = desde; i < mascara.size(); ++i) {
        if (mascara[i] == u'(') {
            ++nivel;
        } else if (mascara[i] == u')') {
            if (nivel == 0)
                return i;
            --nivel;
        }
    }
    return -1;
}

// Splits the arguments of a call whose "(" ends at `desde`; fills `fin` with the ")" position.
QStringList argumentos(const QString &texto, const QString &mascara, qsizetype desde, qsizetype *fin)
{
    QStringList args;
    int nivel = 0;
    qsizetype inicio = desde;
    for (qsizetype i = desde; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            if (nivel == 0) {
                args << texto.mid(inicio, i - inicio);
                *fin = i;
                return args;
            }
            --nivel;
        } else if (c == u',' && nivel == 0) {
            args << texto.mid(inicio, i - inicio);
            inicio = i + 1;
        }
    }
    *fin = -1;
    return {};
}

// len(x) -> length(rtrim(x)) (SQL Server ignores trailing blanks); charindex(a, b) -> instr(b, a);
// charindex(a, b, s) searches from s and still answers the position in b (0 when absent);
// left(x, n) -> substr(x, 1, n); right(x, n) -> substr(x, -(n)).
QString funciones(QString texto)
{
    static const QRegularExpression llamada(QStringLiteral("\\b(len|charindex|left|right)\\s*\\("), CI);
    qsizetype desde = 0;
    for (;;) {
        const QString mascara = sinLiterales(texto);
        const auto m = llamada.match(mascara, desde);
        if (!m.hasMatch())
            return texto;
        qsizetype fin = -1;
        const QStringList args = argumentos(texto, mascara, m.capturedEnd(), &fin);
        const QString funcion = m.captured(1).toLower();
        QString nuevo;
        qsizetype salto = 0; // length of the new call's name and "(": its arguments are looked at again
        if (fin >= 0 && funcion == QLatin1String("len") && args.size() == 1) {
            nuevo = QStringLiteral("length(rtrim(") + args[0] + QStringLiteral("))");
            salto = 7;
        } else if (fin >= 0 && funcion == QLatin1String("charindex") && args.size() == 2) {
            nuevo = QStringLiteral("instr(") + args[1].trimmed() + QStringLiteral(", ") + args[0].trimmed() + u')';
            salto = 6;
        } else if (fin >= 0 && funcion == QLatin1String("charindex") && args.size() == 3) {
            const QString desde = u'(' + args[2].trimmed() + u')';
            const QString busca = QStringLiteral("instr(substr(") + args[1].trimmed() + QStringLiteral(", ") + desde
                + QStringLiteral("), ") + args[0].trimmed() + u')';
            nuevo = QStringLiteral("(CASE WHEN ") + busca + QStringLiteral(" > 0 THEN ") + busca + QStringLiteral(" + ")
                + desde + QStringLiteral(" - 1 ELSE 0 END)");
            salto = 11;
        } else if (fin >= 0 && funcion == QLatin1String("left") && args.size() == 2) {
            nuevo = QStringLiteral("substr(") + args[0].trimmed() + QStringLiteral(", 1, ") + args[1].trimmed() + u')';
            salto = 7;
        } else if (fin >= 0 && funcion == QLatin1String("right") && args.size() == 2) {
            nuevo = QStringLiteral("substr(") + args[0].trimmed() + QStringLiteral(", -(") + args[1].trimmed()
                + QStringLiteral("))");
            salto = 7;
        }
        if (nuevo.isEmpty()) {
            desde = m.capturedEnd();
            continue;
        }
        texto = texto.left(m.capturedStart()) + nuevo + texto.mid(fin + 1);
        desde = m.capturedStart() + salto;
    }
}

// SELECT [DISTINCT] TOP n ... -> SELECT [DISTINCT] ... LIMIT n, at the level of that SELECT.
QString filasLimitadas(QString texto)
{
    static const QRegularExpression top(
        QStringLiteral("\\bSELECT\\s+(DISTINCT\\s+)?TOP\\s*(\\(\\s*(\\d+)\\s*\\)|(\\d+))(\\s+PERCENT\\b)?\\s*"), CI);
    qsizetype desde = 0;
    for (;;) {
        const QString mascara = sinLiterales(texto);
        const auto m = top.match(mascara, desde);
        if (!m.hasMatch())
            return texto;
        const QString n = m.captured(3).isEmpty() ? m.captured(4) : m.captured(3);
        const QString cabeza = texto.mid(m.capturedStart(), 6) + u' ' + m.captured(1);
        if (!m.captured(5).isEmpty()) {
            // "TOP 100 PERCENT" (every row, as views write it) goes; other percentages stay for
            // the engine to refuse.
            if (n.toInt() >= 100)
                texto = texto.left(m.capturedStart()) + cabeza + texto.mid(m.capturedEnd());
            desde = m.capturedStart() + 6;
            continue;
        }
        qsizetype fin = cierreParentesis(mascara, m.capturedEnd());
        if (fin < 0) {
            fin = mascara.size();
            while (fin > 0 && (mascara[fin - 1].isSpace() || mascara[fin - 1] == u';'))
                --fin;
        }
        texto = texto.left(m.capturedStart()) + cabeza + texto.mid(m.capturedEnd(), fin - m.capturedEnd())
            + QStringLiteral(" LIMIT ") + n + texto.mid(fin);
    }
}

// A "+" with a text literal on either side joins texts.
QString concatenaciones(const QString &texto)
{
    if (!texto.contains(u'+') || !texto.contains(u'\''))
        return texto;
    const QString mascara = sinLiterales(texto);
    QString salida = texto;
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        if (mascara[i] != u'+')
            continue;
        qsizetype a = i - 1;
        while (a >= 0 && mascara[a].isSpace())
            --a;
        qsizetype b = i + 1;
        while (b < mascara.size() && mascara[b].isSpace())
            ++b;
        const bool textoAntes = a >= 0 && mascara[a] == u'\'';
        bool textoDespues = b < mascara.size() && mascara[b] == u'\'';
        if (!textoDespues && b + 1 < mascara.size() && (mascara[b] == u'N' || mascara[b] == u'n')
            && mascara[b + 1] == u'\'')
            textoDespues = true;
        if (textoAntes || textoDespues)
            salida.replace(i, 1, QStringLiteral("||"));
    }
    return salida;
}

// "IF [NOT] EXISTS(q) INSERT INTO t (c) VALUES (v)" -> "INSERT INTO t (c) SELECT v WHERE [NOT] EXISTS(q)";
// "IF [NOT] EXISTS(q) UPDATE|DELETE ..." -> the statement with "[NOT] EXISTS(q)" added to its WHERE.
QString condicional(const QString &texto)
{
    static const QRegularExpression si(QStringLiteral("^\\s*if\\s+(not\\s+)?exists\\s*\\("), CI);
    static const QRegularExpression insertValues(
        QStringLiteral("^\\s*(insert\\s+into\\s+[^(]+\\([^)]*\\))\\s*values\\s*\\("), CI);
    static const QRegularExpression modifica(QStringLiteral("^\\s*(update|delete)\\b"), CI);
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"), CI);
    const QString mascara = sinLiterales(texto);
    const auto m = si.match(mascara);
    if (!m.hasMatch())
        return texto;
    const qsizetype cierre = cierreParentesis(mascara, m.capturedEnd());
    if (cierre < 0)
        return texto;
    const QString condicion = (m.capturedLength(1) > 0 ? QStringLiteral("NOT EXISTS(") : QStringLiteral("EXISTS(")) +
                              texto.mid(m.capturedEnd(), cierre - m.capturedEnd()) + u')';
    const QString resto = texto.mid(cierre + 1);
    const QString mascaraResto = mascara.mid(cierre + 1);
    const auto ins = insertValues.match(mascaraResto);
    if (ins.hasMatch()) {
        const qsizetype fin = cierreParentesis(mascaraResto, ins.capturedEnd());
        if (fin < 0)
            return texto;
        return resto.mid(ins.capturedStart(1), ins.capturedLength(1)) + QStringLiteral(" SELECT ") +
               resto.mid(ins.capturedEnd(), fin - ins.capturedEnd()) + QStringLiteral(" WHERE ") + condicion +
               resto.mid(fin + 1);
    }
    if (!modifica.match(mascaraResto).hasMatch())
        return texto;
    const auto w = where.match(mascaraResto);
    if (!w.hasMatch())
        return resto.trimmed() + QStringLiteral(" WHERE ") + condicion;
    return resto.left(w.capturedEnd()) + u' ' + condicion + QStringLiteral(" AND (") +
           resto.mid(w.capturedEnd()).trimmed() + u')';
}

// The words that the rewrites look for, each a bit of what `palabras` finds.
enum Palabra : unsigned {
    Exists = 1u << 0,
    Nolock = 1u << 1,
    Dbo = 1u << 2,
    Getdate = 1u << 3,
    Isnull = 1u << 4,
    Identity = 1u << 5,
    Delete = 1u << 6,
    NComilla = 1u << 7,
    Funcion = 1u << 8, // len, charindex, left, right
    Top = 1u << 9,
};

bool en(QStringView texto, qsizetype i, const char *palabra)
{
    for (; *palabra; ++palabra, ++i)
        if (i >= texto.size() || textosql::plegado(texto[i].unicode()) != char16_t(*palabra))
            return false;
    return true;
}

// Which of those words the text holds, without regard to case, in one pass: every statement
// goes through the dialect and most need none of its rewrites, whose patterns then do not run.
unsigned palabras(QStringView texto)
{
    unsigned hay = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        switch (textosql::plegado(texto[i].unicode())) {
        case u'c': hay |= en(texto, i, "charindex") ? Funcion : 0; break;
        case u'd': hay |= (en(texto, i, "dbo") ? Dbo : 0) | (en(texto, i, "delete") ? Delete : 0); break;
        case u'e': hay |= en(texto, i, "exists") ? Exists : 0; break;
        case u'g': hay |= en(texto, i, "getdate") ? Getdate : 0; break;
        case u'i': hay |= (en(texto, i, "isnull") ? Isnull : 0) | (en(texto, i, "identity") ? Identity : 0); break;
        case u'l': hay |= en(texto, i, "len") || en(texto, i, "left") ? Funcion : 0; break;
        case u'n': hay |= (en(texto, i, "nolock") ? Nolock : 0) | (en(texto, i, "n'") ? NComilla : 0); break;
        case u'r': hay |= en(texto, i, "right") ? Funcion : 0; break;
        case u't': hay |= en(texto, i, "top") ? Top : 0; break;
        default: break;
        }
    }
    return hay;
}

} // namespace

QString DialectoSQLite(const QString &sentencia)
{
    static const QRegularExpression nolock(QStringLiteral("\\s*\\bwith\\s*\\(\\s*nolock\\s*\\)"), CI);
    // "[<database>].DBO.<table>", "[dbo].[<table>]": the embedded engine has one database per
    // connection.
    static const QRegularExpression dbo(QStringLiteral("(?:\\[[^\\]\\[]*\\]\\.|\\b\\w+\\.)?(?:\\bdbo|\\[dbo\\])\\."), CI);
    static const QRegularExpression getdate(QStringLiteral("\\bgetdate\\s*\\(\\s*\\)"), CI);
    static const QRegularExpression isnull(QStringLiteral("\\bisnull\\s*\\("), CI);
    static const QRegularExpression identidad(QStringLiteral("@@IDENTITY\\b|\\bSCOPE_IDENTITY\\s*\\(\\s*\\)"), CI);
    static const QRegularExpression deleteSinFrom(QStringLiteral("(?<!\\bON\\s)(?<!\\bOF\\s)\\bDELETE\\s+(?!FROM\\b)"), CI);
    static const QRegularExpression unicode(QStringLiteral("(?<![\\w\\x01])N(?=')"), CI);

    QString texto = sentencia;
    unsigned hay = palabras(texto);
    // A rewrite runs only when its word is in the text; one that changed the text may have
    // brought or taken words, which are looked for again.
    const auto paso = [&](unsigned palabra, const auto &reescribir) {
        if (!(hay & palabra))
            return;
        QString nuevo = reescribir(texto);
        if (nuevo.constData() == texto.constData())
            return;
        texto = std::move(nuevo);
        hay = palabras(texto);
    };
    const auto reemplazo = [](const QRegularExpression &patron, const QString &nuevo) {
        return [&patron, nuevo](const QString &t) { return reemplazarCodigo(t, patron, nuevo); };
    };
    paso(Exists, condicional);
    paso(Nolock, reemplazo(nolock, QString()));
    paso(Dbo, reemplazo(dbo, QString()));
    paso(Getdate, reemplazo(getdate, QStringLiteral("datetime('now','localtime')")));
    paso(Isnull, reemplazo(isnull, QStringLiteral("ifnull(")));
    paso(Identity, reemplazo(identidad, QStringLiteral("last_insert_rowid()")));
    paso(Delete, reemplazo(deleteSinFrom, QStringLiteral("DELETE FROM ")));
    if (QString unido = concatenaciones(texto); unido.constData() != texto.constData()) {
        texto = std::move(unido);
        hay = palabras(texto);
    }
    paso(NComilla, reemplazo(unicode, QString()));
    paso(Funcion, funciones);
    paso(Top, filasLimitadas);
    return texto;
}
