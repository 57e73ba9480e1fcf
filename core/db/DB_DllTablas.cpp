// Table lookups, highest / lowest / last codes and schema tests of the database object.
#include "core/db/DB_Dll.h"

#include "core/db/ModuloCompartido.h"
#include "core/db/TextoSQL.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Regional.h"

#include <QDate>

using namespace textosql;

namespace {

// A single quote marks text (8). Otherwise codigoTipo decides, and a value it cannot read gives
// -1, which igualA writes unquoted.
int tipoDato(const QVariant &Tipodato)
{
    if (Tipodato.typeId() == QMetaType::QString && Tipodato.toString() == QLatin1String("'"))
        return 8;
    bool ok = false;
    const int tipo = codigoTipo(Tipodato, &ok);
    return ok ? tipo : -1;
}

QString literal(const DB_Dll &db, const QString &valor)
{
    return db.SQLValue(valor, QStringLiteral("'")).toString();
}

QString comoNumero(const QString &valor)
{
    // The number is whatever vb::Val reads from the text, written in SQL form by numeroSQL.
    return numeroSQL(vb::Val(valor));
}

// A date value as the system reads a date text (vb::CDate's order and years), in the engine's form.
QString comoFecha(const DB_Dll &db, const QString &valor)
{
    // Tries the regional reading first, then an eight-digit yyyyMMdd text, then a quoted literal.
    bool ok = false;
    const QDateTime fecha = vb::LeerFecha(valor, &ok);
    if (ok)
        return db.FechaSQL(fecha);
    // The engine's own unambiguous form, as callers write a date they did not take from a box.
    const QDate compacta = QDate::fromString(valor.trimmed(), QStringLiteral("yyyyMMdd"));
    if (compacta.isValid())
        return db.FechaSQL(compacta);
    // Not a date: it goes in as a quoted text and the server decides.
    return literal(db, valor.trimmed());
}

// " = value" written by the data type: 8 text, 7 date, 3/4/5 number, anything else as written.
QString igualA(const DB_Dll &db, const QString &valor, int tipo)
{
    switch (tipo) {
    // Text carries no space after '='. A date gets a trailing space.
    case 8: return QStringLiteral(" =") + literal(db, valor);
    case 7: return QStringLiteral(" = ") + comoFecha(db, valor) + u' ';
    case 3:
    case 4:
    case 5: return QStringLiteral(" = ") + comoNumero(valor);
    default: return QStringLiteral(" = ") + valor;
    }
}

QString unionCondicion(const QString &Condicion)
{
    // A condition that already holds " WHERE " only gets a space in front of it; otherwise WHERE
    // is added. For example, "A=1" becomes " WHERE A=1".
    return contiene(Condicion, QStringLiteral(" WHERE ")) ? QStringLiteral(" ") : QStringLiteral(" WHERE ");
}

ErrorInfo comoError(const ado::Error &e)
{
    return {e.Number, e.Description, e.Source};
}

// The Null-safe value of a field, as text.
QString textoNulo(const QVariant &v)
{
    // Null or invalid gives an empty text, which callers cannot tell apart from an empty field.
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return numeroSQL(v.toDouble());
    // A bit column reads as its number, so that flags such as Administrador compare with 1.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // A date-time exactly at midnight is written as the short date alone; any other time adds
        // HH:mm:ss.
        return dt.time() == QTime(0, 0) ? dt.date().toString(vb::regional().shortDate)
                                        : dt.toString(vb::regional().shortDate + QStringLiteral(" HH:mm:ss"));
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(vb::regional().shortDate);
    return v.toString();
}

// Whether the schema rowset lists `nombre` in `columna`; a failure goes to the error reporter.
// leido, when given, says whether the rowset was read.
bool enEsquema(ado::Connection &cnn, int esquema, const QVariantList &restricciones, const QString &columna,
               const QString &nombre, bool *leido = nullptr)
{
    // Retry from the error reporter opens the schema again. Any other answer returns false and
    // leaves leido untouched.
    for (;;) {
        ado::Recordset rs;
        if (!cnn.OpenSchema(esquema, restricciones, rs)) {
            if (gDll.TratamientoErrores(comoError(cnn.LastError()), BotonesErrorPorDefecto,
                                        QStringLiteral("VerificaCampos"))
                == ui::vbRetry)
                continue;
            return false;
        }
        if (leido)
            *leido = true;
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Fields().Item(columna).Value().toString().trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive)
                == 0)
                return true;
        return false;
    }
}

} // namespace

QString SentenciaExisteEnTablaST(const DB_Dll &db, const QString &Tabla, const QString &ValorBuscado,
                                 const QString &Campo, const QVariant &Tipodato, const QString &Condicion)
{
    const QString base = QStringLiteral("SELECT * FROM ") + Tabla;
    // When a condition is given, Campo and ValorBuscado are not used at all.
    if (!Condicion.isEmpty())
        return base + QStringLiteral(" with(nolock)  ") + unionCondicion(Condicion) + Condicion;
    return base + QStringLiteral(" with(nolock)   WHERE ") + Campo + igualA(db, ValorBuscado, tipoDato(Tipodato));
}

QString SentenciaExisteEnTabla(const DB_Dll &db, const QString &Tabla, const QString &ValorBuscado,
                               const QString &Campo, const QVariant &Tipodato, const QString &Condicion)
{
    if (!Condicion.isEmpty())
        return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) ")
            + unionCondicion(Condicion) + Condicion;
    const int tipo = tipoDato(Tipodato);
    // Text compares the trimmed column with the trimmed value, so stored blanks around a code do
    // not stop the match.
    if (tipo == 8)
        return QStringLiteral("SELECT TOP 1  * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(")
            + Campo + QStringLiteral("))") + igualA(db, ValorBuscado.trimmed(), tipo);
    return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo
        + igualA(db, ValorBuscado, tipo);
}

QString SentenciaDatosTabla(const DB_Dll &db, const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                            const QVariant &Tipodato, const QString &Condicion, bool UsaTrim)
{
    const QString base = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ");
    const int tipo = tipoDato(Tipodato);
    // The caller's condition is joined with AND after the equality. Only text adds an extra space
    // before it.
    const QString resto = (tipo == 8 ? QStringLiteral(" ") : QString())
        + (Condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ")) + Condicion;
    if (tipo == 8 && UsaTrim)
        return base + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral("))")
            + igualA(db, ValorBuscado.trimmed(), tipo) + resto;
    return base + Campo + igualA(db, ValorBuscado, tipo) + resto;
}

// The shared handler of the three lookups: a lost link is mended at most twice per call, any
// other error goes to the operator with Abort, Retry and Ignore.
DB_Dll::Decision DB_Dll::manejarErrorTabla(const ErrorInfo &err, int &contador, const ado::Connection &cnn)
{
    // The error list is the one of the connection that ran the statement.
    const ado::Errors &errores = cnn.Errors();
    // Each round tries to reconnect twice. A restored link returns Repetir until the caller's
    // counter reaches 3; then the operator dialog below is shown. If both tries fail, the operator
    // is asked whether to go on (No ends the program) and the round repeats.
    if (!errores.isEmpty() && errores.Item(0).NativeError == ado::nativeLinkFailure) {
        for (;;) {
            if (ReintentaConectar() || ReintentaConectar()) {
                if (++contador < 3)
                    return Decision::Repetir;
                break;
            }
            preguntarConexionPerdida();
        }
    }
    // Abort, or any answer other than Retry and Ignore, ends the lookup.
    switch (ui::MsgBox(err.Description, ui::vbAbortRetryIgnore | ui::vbCritical, QStringLiteral("Aviso al Operador"))) {
    case ui::vbRetry: return Decision::Repetir;
    case ui::vbIgnore: return Decision::Seguir;
    default: return Decision::Terminar;
    }
}

// Tells whether the statement returns at least one row. Without conversion it runs on the main
// instance's connection and dialect, with no ORACLE_Dicc. A caller's recordset is left open on the
// found row; otherwise a local one is used.
bool DB_Dll::existeFila(const QString &sentencia, ado::Recordset *LRCS, bool SoloLectura, bool convertir)
{
    // The main instance's own statements run on its connection, unconverted.
    ado::Connection &cnn = convertir ? gCnn() : gDll.gCnn();
    const DB_Dll &dueno = convertir ? *this : gDll;
    int contador = 0;
    for (;;) {
        const QString texto = dueno.aDialecto(convertir ? ORACLE_Dicc(sentencia) : sentencia);
        ado::Recordset propio;
        ado::Recordset &rs = LRCS ? *LRCS : propio;
        if (rs.State() != ado::adStateClosed)
            rs.Close();
        // Without SoloLectura the recordset keeps the cursor and lock types it already had.
        const bool ok = SoloLectura ? rs.Open(texto, cnn, ado::adOpenForwardOnly, ado::adLockReadOnly)
                                    : rs.Open(texto, cnn, rs.CursorType(), rs.LockType());
        if (ok)
            return !rs.Bof();
        if (manejarErrorTabla(comoError(rs.LastError()), contador, cnn) != Decision::Repetir)
            return false;
    }
}

bool DB_Dll::ExisteEnTablaST(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                             ado::Recordset *LRCS, const QVariant &Tipodato, const QString &Condicion,
                             bool SoloLectura)
{
    // Built with the main instance and without views, so confidential tables are read directly.
    return existeFila(SentenciaExisteEnTablaST(gDll, Tabla, ValorBuscado, Campo, Tipodato, Condicion), LRCS,
                      SoloLectura, false);
}

bool DB_Dll::ExisteEnTabla(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                           ado::Recordset *LRCS, const QVariant &Tipodato, const QString &Condicion,
                           bool SoloLectura)
{
    // Goes through SS_TSinonimos, so a user who is not an administrator reads the confidential
    // views.
    return existeFila(SS_TSinonimos(SentenciaExisteEnTabla(*this, Tabla, ValorBuscado, Campo, Tipodato, Condicion)),
                      LRCS, SoloLectura, true);
}

// Returns an invalid value when the link is down or the error is not retried. An empty text means
// no row was found, or IgnoraError swallowed an error. Otherwise it returns the field as text
// through textoNulo.
QVariant DB_Dll::DatosTabla(const QString &Tabla, const QString &ValorBuscado, const QString &CampoDevuelto,
                            const QString &Campo, const QVariant &Tipodato, const QString &Condicion, bool UsaTrim,
                            bool IgnoraError)
{
    const QString sentencia = SentenciaDatosTabla(*this, Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim);
    int contador = 0;
    for (;;) {
        ado::Recordset rs;
        AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        if (!gOpenFlag)
            return QVariant();
        ErrorInfo error;
        // A closed recordset after AbrirRecordset stands for an open that failed or was ended. It
        // is reported as the closed-object error.
        if (rs.State() == ado::adStateClosed) {
            error = {ado::adErrObjectClosed,
                     QStringLiteral("No se permite realizar la operación si el objeto está cerrado."),
                     QStringLiteral("ADODB.Recordset")};
        } else if (rs.Bof()) {
            return QString();
        } else {
            const ado::Field campo = rs.Fields().Item(CampoDevuelto);
            // An invalid field, such as a name the row does not have, takes the recordset's last
            // error.
            if (campo.isValid())
                return textoNulo(campo.Value());
            error = comoError(rs.LastError());
        }
        if (IgnoraError)
            return QString();
        if (manejarErrorTabla(error, contador, gCnn()) != Decision::Repetir)
            return QVariant();
    }
}

// ---- Highest, lowest and last codes ----

QString SentenciaBuscaMaximo(const QString &QueTabla, const QString &QueCampo, const QVariant *Condicion)
{
    // Only the maximum trims its condition, and only the minimum adds with(nolock). The last code
    // leaves a non-blank condition untrimmed.
    QString s = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (Condicion && !Condicion->toString().isEmpty())
        s += QStringLiteral(" WHERE ") + Condicion->toString().trimmed();
    return s;
}

QString SentenciaBuscaMinimo(const QString &QueTabla, const QString &QueCampo, const QVariant *Condicion)
{
    if (!Condicion)
        return QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla
            + QStringLiteral("  with(nolock) ");
    return QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla
        + QStringLiteral("  with(nolock)  WHERE ") + Condicion->toString().trimmed();
}

QString SentenciaBuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo, const QString &Condicion)
{
    QString s = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (!Condicion.trimmed().isEmpty())
        s += QStringLiteral(" WHERE ") + Condicion;
    return s;
}

namespace {

// Opens the aggregate; false when the query fails. The value is invalid (Empty) at BOF.
bool leerAgregado(ado::Connection &cnn, const QString &sentencia, const QString &columna, QVariant *valor)
{
    ado::Recordset rs;
    // The open failure is not reported; the callers turn a false return into an invalid value.
    if (!rs.Open(sentencia, cnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1))
        return false;
    *valor = QVariant();
    if (!rs.Bof()) {
        rs.MoveFirst();
        const QVariant v = rs.Fields().Item(columna).Value();
        *valor = v.isNull() ? QVariant(QString()) : v;
    }
    rs.Close();
    return true;
}

} // namespace

QVariant DB_Dll::BuscaMaximo(const QString &QueTabla, const QString &QueCampo, const QVariant &Tipo, QVariant *Condicion)
{
    QVariant valor;
    if (!leerAgregado(gCnn(), aDialecto(SentenciaBuscaMaximo(QueTabla, QueCampo, Condicion)), QStringLiteral("MAYOR"),
                      &valor))
        return QVariant();
    if (QueTabla.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0 && valor.isValid()
        && textoNulo(valor).trimmed().startsWith(u'0')) {
        // Article codes that begin with "0" do not count. The query is repeated once: a second
        // maximum that still begins with "0" is taken as it is.
        QVariant condicionPropia;
        QVariant &cond = Condicion ? *Condicion : condicionPropia;
        const QString extra = QStringLiteral("substring(ltrim(idarticulo),1,1)<>'0'");
        // The extra test is written into the caller's Condicion, which stays changed after the
        // call. An empty condition gives " substring(...)<>'0'"; "A=1" gives "A=1 and
        // substring(...)<>'0'".
        cond = cond.toString().isEmpty() ? u' ' + extra : cond.toString() + QStringLiteral(" and ") + extra;
        if (!leerAgregado(gCnn(), aDialecto(SentenciaBuscaMaximo(QueTabla, QueCampo, &cond)), QStringLiteral("MAYOR"),
                          &valor))
            return QVariant();
    }
    if (!valor.isValid())
        return QVariant();
    // A date type returns the raw value. Any other type returns the number vb::Val reads from its
    // text.
    if (tipoDato(Tipo) == 7)
        return valor;
    return vb::Val(textoNulo(valor));
}

// The type parameter is not used; the result is always read as a number.
QVariant DB_Dll::BuscaMinimo(const QString &QueTabla, const QString &QueCampo, const QVariant &, const QVariant *Condicion)
{
    QVariant valor;
    if (!leerAgregado(gCnn(), aDialecto(SentenciaBuscaMinimo(QueTabla, QueCampo, Condicion)), QStringLiteral("MENOR"),
                      &valor))
        return QVariant();
    return valor.isValid() ? QVariant(vb::Val(textoNulo(valor))) : QVariant();
}

QVariant DB_Dll::BuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo, const QVariant &,
                                   const QString &Condicion)
{
    QVariant valor;
    if (!leerAgregado(gCnn(), aDialecto(SentenciaBuscaUltimoCodigo(QueTabla, QueCampo, Condicion)),
                      QStringLiteral("MAYOR"), &valor))
        return QVariant();
    return valor.isValid() ? QVariant(vb::Val(textoNulo(valor))) : QVariant();
}

// ---- Schema tests and changes ----

bool DB_Dll::ExisteTablaDB(const QString &Tabla)
{
    // The rowset is asked first for the name alone, so that it does not list every table (each
    // connection opened asks for the users table); a name that the catalogue keeps with blanks
    // around it is found only in the whole list.
    const QString nombre = Tabla.trimmed();
    // An empty name starts with leido true, so it goes straight to the full list. If the narrow
    // query cannot be read, the full list is not asked for and the result is false.
    bool leido = nombre.isEmpty();
    if (!leido && enEsquema(gCnn(), ado::adSchemaTables, {QVariant(), QVariant(), nombre}, QStringLiteral("TABLE_NAME"),
                            Tabla, &leido))
        return true;
    return leido && enEsquema(gCnn(), ado::adSchemaTables, {}, QStringLiteral("TABLE_NAME"), Tabla);
}

bool DB_Dll::ExisteCampoDB(const QString &Tabla, const QString &Campo)
{
    // Checks the main instance's provider. On Oracle every field is taken as present.
    if (contiene(gDll.gProveedor, QStringLiteral("ORACLE")))
        return true;
    // Restricts the search by catalogue (gDBName) and table name; the field name is matched while
    // reading.
    return enEsquema(gCnn(), ado::adSchemaColumns, {gDBName, QVariant(), Tabla, QVariant()},
                     QStringLiteral("COLUMN_NAME"), Campo);
}

void DB_Dll::AddField(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                      const QVariant &ValorDefault)
{
    // For example, T, C, "int", not nullable and default 0 give "ALTER TABLE dbo.T ADD C int Not
    // Null  CONSTRAINT DF_T_C DEFAULT (0)".
    QString s = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + u' ' + Tipo
        + (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
    if (ValorDefault.isValid())
        s += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + u'_' + Campo.trimmed() + QStringLiteral(" DEFAULT (")
            + ValorDefault.toString() + u')';
    qint32 filas = 0;
    // Runs through EjecutaConsultaSQL, so statement rules and link retries apply. A failure is not
    // reported to the caller.
    EjecutaConsultaSQL(s, filas);
}

bool DB_Dll::VerCampoDB(const QString &Tabla, const QString &Campo, bool Agregar, const QString &Tipo,
                        bool PermiteNulos, const QVariant &ValorDefault)
{
    // Always returns true: a missing table is skipped, and the field is added only when Agregar is
    // set and the field is missing.
    if (!ExisteTablaDB(Tabla))
        return true;
    if (!ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
