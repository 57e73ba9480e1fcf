/*
 * Finds or makes the code for a description in one of the article code tables, chosen by table
 * name. Type, category and unit codes come from the highest code under each leading character.
 * Family codes grow by levels, each child being its parent plus two digits, and colour and size
 * codes live as TA_CONFIGURACION rows. Sexo maps a word to a letter with no query. The paths that
 * make codes first look the description up, then compute the next code from a MAX query and insert
 * it, looking again after a duplicate-key collision until kIntentosAlta inserts have been tried.
 */
#include "articles/data/ElCodigo.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QStringList>

namespace {

const QChar kSeparadorNiveles(0xFF);

QString literal(const QString &valor)
{
    return gDll.SQLValue(valor, QStringLiteral("'")).toString();
}

// The Maximo of a one-row query; *fila false when no row came back.
QVariant maximo(const QString &sql, bool *fila)
{
    // Opens at most one row, and fila is true only when a row is current. A MAX over no matching
    // rows still returns one row holding NULL, which callers read as "no code yet".
    ado::Recordset rs;
    gDll.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    *fila = rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof();
    return *fila ? rs.Fields()["Maximo"].Value() : QVariant();
}

// The whole number a stored code holds; false when it holds none.
bool numero(const QString &texto, qint64 *n)
{
    // Example: " 42 " gives 42 and true; "A12" gives false.
    bool ok = false;
    *n = texto.trimmed().toLongLong(&ok);
    return ok;
}

// Two workstations may take the same next code at once: the one whose insert meets the
// other's row looks again and takes the code after it, a bounded number of times.
constexpr int kIntentosAlta = 50;

enum class Alta { Hecha, Ocupada, Fallida };

// Runs the insert. A code another workstation has just taken is Ocupada while tries remain;
// any other error is shown (the connection's first) and is Fallida.
Alta insertar(const QString &sql, int intento)
{
    gDll.EjecutaConsultaSQL(sql);
    const ado::Errors &errores = gDll.gCnn().Errors();
    if (errores.isEmpty())
        return Alta::Hecha;
    // intento counts from 0, so a collision on the fiftieth insert is shown as an error instead of
    // being retried.
    if (errores.Item(0).NativeError == ado::nativeDuplicateKey && intento + 1 < kIntentosAlta)
        return Alta::Ocupada;
    ui::MsgBox(errores.Item(0).Description, ui::vbOKOnly);
    return Alta::Fallida;
}

void sinNumero(const QString &tabla)
{
    ui::MsgBox(QStringLiteral("No coinciden los tipos: el código más alto de %1 no es un número").arg(tabla),
               ui::vbOKOnly);
}

// Candidate code led by `c` for categories, brands and units; *error on a maximum that is no number.
QString candidato(const QString &tabla, const QString &columna, QChar c, bool *error)
{
    // Takes the highest code whose first character is c. If there is none yet, blank gives no
    // candidate, a digit gives c followed by "000" and a letter gives c followed by "1".
    bool fila = false;
    const QVariant m = maximo(QStringLiteral("SELECT MAX(%1) AS Maximo From %2 WHERE (SUBSTRING(%1, 1, 1) = %3) ")
                                  .arg(columna, tabla, literal(QString(c))),
                              &fila);
    if (!fila)
        return QString();
    QString r;
    const bool blanco = c == u' ';
    const bool digito = c.isDigit();
    if (m.isNull()) {
        r = blanco ? QString() : digito ? c + QStringLiteral("000") : c + QStringLiteral("1");
    } else {
        const QString texto = m.toString();
        qint64 n = 0;
        if (!numero(blanco || digito ? texto : texto.mid(1), &n)) {
            *error = true;
            return QString();
        }
        // Examples: "A123" gives "A124", " 12" gives " 13", and "3999" gives "4000", which is now
        // led by 4 and is treated by siguienteCodigo as a carry.
        r = digito ? QString::number(n + 1) : c + QString::number(n + 1);
    }
    // Five characters mean c's range is used up: "9999" gives "10000", so there is no candidate.
    return r.size() > 4 ? QString() : r;
}

// Tries the blank range, then the digits 1 to 9, then the letters, keeping the first candidate
// still led by the character asked. Example: blank has no codes and "1999" is the highest under 1,
// so "2000" is dropped and 2 is asked; with codes up to "2017" under 2, the result is "2018".
QString siguienteCodigo(const QString &tabla, const QString &columna, bool *error)
{
    QString cand = candidato(tabla, columna, u' ', error);
    QChar ultimo = u' ';
    for (char16_t c = u'1'; c <= u'9' && !*error; ++c) {
        if (!cand.isEmpty()) {
            if (cand[0] == ultimo)
                break;
            cand.clear(); // carried into the next digit: that digit is asked in its turn
        }
        cand = candidato(tabla, columna, QChar(c), error);
        ultimo = QChar(c);
    }
    // Also runs on a blank or digit candidate found above, padding its number to three places: "
    // 13" becomes " 013", "A1" becomes "A001", "4000" stays.
    auto letras = [&](char16_t desde, char16_t hasta) {
        for (char16_t c = desde; c <= hasta && !*error; ++c) {
            if (cand.isEmpty())
                cand = candidato(tabla, columna, QChar(c), error);
            if (!cand.isEmpty()) {
                qint64 n = 0;
                numero(cand.mid(1), &n);
                cand = cand[0] + QString::number(n).rightJustified(3, u'0');
                return true;
            }
        }
        return false;
    };
    if (!letras(u'A', u'Z'))
        letras(u'a', u'z');
    return *error ? QString() : cand;
}

struct Atributo {
    const char *tabla;
    const char *columnaLeida;
    const char *columnaMaximo;
    const char *columnasInsert;
    bool ajustar; // categories and units are fitted to 4
};

const Atributo kAtributos[] = {
    {"v_ta_tipoarticulo", "idTipo", "IdTipo", "(idtipo,descripcion) values(", false},
    {"v_ta_rubros", "idRubro", "IdRubro", "(idrubro,descripcion) values(", true},
    {"v_ta_Unidad", "IdUnidad", "IdUnidad", "(idUnidad,descripcion) values(", true},
};

// Loops until the insert succeeds or fails for good. insertar stops returning Ocupada once
// kIntentosAlta tries are used, so the loop ends.
QString codigoAtributo(const Atributo &a, const QString &Tabla, const QString &Valor)
{
    const maker::Funciones f;
    for (int intento = 0;; ++intento) {
        // Looked up again after a collision: the other workstation may have added this very row.
        ado::Recordset rs;
        if (gDll.ExisteEnTablaST(Tabla, Valor, QStringLiteral("descripcion"), &rs, 8, QString(), false))
            return rs.Fields()[a.columnaLeida].Value().toString();
        bool error = false;
        QString codigo = siguienteCodigo(Tabla, QLatin1String(a.columnaMaximo), &error);
        if (error) {
            sinNumero(Tabla);
            return QString();
        }
        if (codigo.isEmpty()) {
            ui::MsgBox(QStringLiteral("No quedan códigos libres en %1").arg(Tabla), ui::vbOKOnly);
            return QString();
        }
        if (a.ajustar)
            codigo = f.AjustarAncho(codigo, 4);
        switch (insertar(QStringLiteral("insert into ") + Tabla + QLatin1String(a.columnasInsert) + literal(codigo) + u','
                             + literal(Valor) + u')',
                         intento)) {
        case Alta::Hecha: return codigo;
        case Alta::Fallida: return QString();
        case Alta::Ocupada: break;
        }
    }
}

// Computes the next code of length n. At the top level it is the highest code of that length plus
// one, zero-padded to n: none gives "01" for n=2, and "07" gives "08". Under a parent it is the
// highest such code starting with the parent, with the part after the parent plus one in two
// digits: none gives the parent plus "01", and "0307" gives "0308".
QString siguienteFamilia(const QString &Tabla, int n, const QString &padre, bool *error)
{
    bool fila = false;
    const QString condicion = QStringLiteral("LEN(LTRIM(RTRIM(Idfamilia))) = %1 ").arg(n);
    const QVariant m = maximo(
        padre.isEmpty() ? QStringLiteral("SELECT MAX(Idfamilia) AS Maximo From %1 WHERE ").arg(Tabla) + condicion
                        : QStringLiteral("SELECT MAX(Idfamilia) AS Maximo From %1 WHERE substring(idfamilia,1,%2) = %3 and ")
                                  .arg(Tabla)
                                  .arg(padre.size())
                                  .arg(literal(padre)) +
                              condicion,
        &fila);
    if (!fila)
        return QString();
    if (m.isNull())
        return padre.isEmpty() ? QStringLiteral("1").rightJustified(n, u'0') : padre + QStringLiteral("01");
    qint64 v = 0;
    const QString texto = m.toString().trimmed();
    if (!numero(padre.isEmpty() ? texto : texto.mid(padre.size()), &v)) {
        *error = true;
        return QString();
    }
    return padre.isEmpty() ? QString::number(v + 1).rightJustified(n, u'0')
                           : padre + QString::number(v + 1).rightJustified(2, u'0');
}

QString codigoFamilia(const QString &Tabla, QString &Valor)
{
    // Each piece between separators is a level whose code is 2, 4, 6... characters long, and a
    // blank piece is skipped but still takes up its length. Example: pieces "ROPA" and "CAMISAS"
    // can give "03" and then "0301", and "0301" is returned.
    const QStringList niveles = Valor.split(kSeparadorNiveles);
    QString codigo, padre;
    for (int i = 0; i < niveles.size(); ++i) {
        // Valor is overwritten with each piece's trimmed text, so the caller is left holding the
        // last piece.
        Valor = niveles[i].trimmed();
        if (Valor.isEmpty())
            continue;
        const int n = 2 * (i + 1);
        ado::Recordset rs;
        if (gDll.ExisteEnTablaST(Tabla, Valor, QStringLiteral("descripcion"), &rs, 8,
                                 QStringLiteral(" where Descripcion = %1 and len(ltrim(rtrim(idfamilia))) = %2")
                                     .arg(literal(Valor))
                                     .arg(n),
                                 false)) {
            codigo = rs.Fields()["IdFamilia"].Value().toString();
            padre = codigo;
            continue;
        }
        // The parent stays fixed across the retries of this level, while codigo changes with each
        // try.
        const QString padreDelNivel = padre;
        for (int intento = 0;; ++intento) {
            bool error = false;
            codigo = siguienteFamilia(Tabla, n, padreDelNivel, &error).trimmed();
            if (error) {
                sinNumero(Tabla);
                return QString();
            }
            const Alta alta = insertar(QStringLiteral("insert into %1(idfamilia,descripcion) values(%2,%3)")
                                           .arg(Tabla, literal(codigo), literal(Valor)),
                                       intento);
            if (alta == Alta::Fallida)
                return QString();
            if (alta == Alta::Hecha)
                break;
        }
        padre = codigo;
    }
    return codigo;
}

QString codigoConfiguracion(const QString &Tabla, const QString &prefijo, const QString &Valor)
{
    const maker::Funciones f;
    const QString valor = Valor.trimmed();
    if (valor.isEmpty())
        return QString();
    for (int intento = 0;; ++intento) {
        {
            ado::Recordset rs;
            // A value already stored under this prefix gives back the code held in its
            // Descripcion.
            gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE VALOR = %1 AND CLAVE LIKE '%2%'")
                                    .arg(literal(valor), prefijo),
                                rs, nullptr, 0, 1, -1, true);
            if (rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof())
                return rs.Fields()["Descripcion"].Value().toString();
        }
        bool fila = false;
        // In LIKE each "_" matches any one character, so the pattern is Tabla, any character, ART,
        // any character. The first character of the maximum is skipped before it is read as a
        // number.
        const QVariant m = maximo(
            QStringLiteral("SELECT MAX(DESCRIPCION) AS Maximo From TA_CONFIGURACION WHERE CLAVE LIKE '%1_ART_%' ").arg(Tabla),
            &fila);
        // With no row or a NULL maximum the code starts at 1; the new code is then fitted to 25.
        QString codigo = QStringLiteral("1");
        if (fila && !m.isNull()) {
            qint64 n = 0;
            if (!numero(m.toString().mid(1), &n)) {
                sinNumero(QStringLiteral("TA_CONFIGURACION"));
                return QString();
            }
            codigo = QString::number(n + 1);
        }
        codigo = f.AjustarAncho(codigo, 25);
        // Colours have no blank before the column list, sizes have one.
        const QString tabla = prefijo.startsWith(QLatin1String("COLOR")) ? QStringLiteral("TA_CONFIGURACION")
                                                                          : QStringLiteral("TA_CONFIGURACION ");
        // The key is the prefix plus the value: "COLOR_ART_" with "ROJO" stores the key
        // "COLOR_ART_ROJO", the value "ROJO" and the new code as Descripcion, in group DATOS.
        switch (insertar(QStringLiteral("insert into %1(Grupo,Clave,Valor,Descripcion) values('DATOS',%2,%3,%4)")
                             .arg(tabla, literal(prefijo + valor), literal(valor), literal(codigo)),
                         intento)) {
        case Alta::Hecha: return codigo;
        case Alta::Fallida: return QString();
        case Alta::Ocupada: break;
        }
    }
}

// Upper-cases the word and needs no query: "derecha" gives "D", an empty value gives "F", and any
// unlisted word gives "U".
QString sexo(const QString &Valor)
{
    const QString v = Valor.toUpper();
    if (QStringList({"M", "MASCULINO", "MAN", "MEN"}).contains(v))
        return QStringLiteral("M");
    if (v.isEmpty() || QStringList({"F", "FEMENINO", "FEMALE"}).contains(v))
        return QStringLiteral("F");
    if (QStringList({"D", "DERECHO", "DERECHA"}).contains(v))
        return QStringLiteral("D");
    if (QStringList({"I", "IZQUIERDO", "IZQUIERDA"}).contains(v))
        return QStringLiteral("I");
    return QStringLiteral("U");
}

} // namespace

QString ElCodigo(const QString &Tabla, QString &Valor)
{
    const maker::Funciones f;
    // Valor is cleaned in place with QuitarCaracteres over the single quote, double quote and
    // comma, so the caller keeps the cleaned text.
    Valor = f.QuitarCaracteres(Valor, QStringLiteral("'"), QStringLiteral("\""), QStringLiteral(","));
    // Table names match without regard to case; an unknown table gives an empty code with no
    // message.
    auto es = [&Tabla](const char *nombre) { return Tabla.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
    if (es("v_ta_tipoarticulo"))
        return codigoAtributo(kAtributos[0], Tabla, Valor);
    if (es("v_ta_rubros"))
        return codigoAtributo(kAtributos[1], Tabla, Valor);
    if (es("v_ta_familias"))
        return codigoFamilia(Tabla, Valor);
    if (es("v_ta_Unidad"))
        return codigoAtributo(kAtributos[2], Tabla, Valor);
    if (es("Color"))
        return codigoConfiguracion(Tabla, QStringLiteral("COLOR_ART_"), Valor);
    if (es("Talle"))
        return codigoConfiguracion(Tabla, QStringLiteral("TALLE_ART_"), Valor);
    if (es("Sexo"))
        return sexo(Valor);
    return QString();
}
