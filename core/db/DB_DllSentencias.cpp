// Statements and recordsets of the database object: owner markers, the confidential views of
// users who are not administrators, the dialect of the engine, and the lost-connection retries.
#include "core/db/DB_Dll.h"

#include "core/db/DialectoSQLite.h"
#include "core/db/ModuloCompartido.h"
#include "core/db/TextoSQL.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace textosql;

namespace {

// A table name written after this marker is not turned into its view. The character before the
// name is then '_', which matches none of the delimiter forms. The marker itself is removed before
// the statement runs.
const QString kMarcador = QStringLiteral("@Admin_");

// Sibling programs of the suite that read deposits and families from the tables themselves.
bool programaSinVistaDepositos(const QString &programa)
{
    // The comparison against the application name ignores case.
    static const QStringList programas = {QStringLiteral("InformeStock"), QStringLiteral("FichaStock")};
    return programas.contains(programa, Qt::CaseInsensitive);
}

bool programaSinVistaFamilias(const QString &programa)
{
    static const QStringList programas = {QStringLiteral("ListaPrecios"), QStringLiteral("ActualizaPrecios")};
    return programas.contains(programa, Qt::CaseInsensitive);
}

// Markers and table names count outside string literals only: a typed or stored text that
// holds them is data and stays as it is.
QString sinMarcadores(const QString &texto)
{
    return reemplazarFueraDeLiterales(texto, kMarcador, QString());
}

// Replaces the table with its view only where the name sits between one of these delimiter pairs.
// The pairs are space/space, '('/space, space/'.', '('/'.', ','/'.', and with seisFormas also
// '{'/'.'. For example, "FROM MA_CUENTAS WHERE" becomes "FROM SS_MA_CUENTAS WHERE". A name at the
// very end of the text, or one followed by ')' or ',', is left as it is.
QString conVista(QString texto, const QString &tabla, const QString &vista, bool seisFormas)
{
    static const QList<QPair<QChar, QChar>> formas = {
        {u' ', u' '}, {u'(', u' '}, {u' ', u'.'}, {u'(', u'.'}, {u',', u'.'}, {u'{', u'.'}};
    // Every statement passes here for each view: most name none of these tables.
    if (!contiene(texto, tabla))
        return texto;
    const int cuantas = seisFormas ? 6 : 5;
    for (int i = 0; i < cuantas; ++i) {
        const auto &[antes, despues] = formas[i];
        texto = reemplazarFueraDeLiterales(texto, antes + tabla + despues, antes + vista + despues);
    }
    return texto;
}

} // namespace

// Maps confidential tables to their SS_ views for users who are not administrators, then removes
// the markers. Administrators get the statement with only the markers removed.
QString DB_Dll::SS_TSinonimos(const QString &Sql) const
{
    if (gEsAdmin)
        return sinMarcadores(Sql);
    // A ledger statement with confidentiality off skips every view, not only the ledger's.
    if (contieneFueraDeLiterales(Sql, QStringLiteral("MV_ASIENTOS")) && !SSConfidencialidad)
        return sinMarcadores(Sql);

    const QString programa = QCoreApplication::applicationName();
    QString t = conVista(Sql, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"), true);
    // When the statement holds the marker text, every account view in it is turned back into the
    // table. This includes views substituted elsewhere in the same statement.
    if (contieneFueraDeLiterales(t, QStringLiteral("@admin_"))) {
        t = reemplazarFueraDeLiterales(t, QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
        t = reemplazarFueraDeLiterales(t, QStringLiteral("SS_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
    }
    if (!programaSinVistaDepositos(programa))
        t = conVista(t, QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"), false);
    t = conVista(t, QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"), false);
    if (!programaSinVistaFamilias(programa))
        t = conVista(t, QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"), false);
    t = conVista(t, QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"), false);
    // AC_CUENTASDIARIO_CCOSTO is not caught by this call, because after "AC_CUENTASDIARIO" comes
    // '_', which is not a delimiter of any form.
    t = conVista(t, QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"), false);
    t = conVista(t, QStringLiteral("AC_CUENTASDIARIO_CCOSTO"), QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"), false);
    return sinMarcadores(t);
}

// Views are applied only to a statement that holds both CREATE and DROP outside literals and holds
// neither DELETE nor "@ADMIN_". Every other statement only loses its markers. The first test on
// the raw text avoids building the mask for most statements.
QString DB_Dll::reglasDeSentencia(const QString &sentencia) const
{
    if (!contiene(sentencia, QStringLiteral("CREATE")) || !contiene(sentencia, QStringLiteral("DROP")))
        return sinMarcadores(sentencia);
    const QString mascara = sinLiterales(sentencia);
    if (!(contiene(mascara, QStringLiteral("CREATE")) && contiene(mascara, QStringLiteral("DROP"))))
        return sinMarcadores(sentencia);
    if (contiene(mascara, QStringLiteral("DELETE")) || contiene(mascara, QStringLiteral("@ADMIN_")))
        return sinMarcadores(sentencia);
    return SS_TSinonimos(sentencia);
}

bool DB_Dll::conexionOracle()
{
    return contiene(gCnn().ConnectionString(), QStringLiteral("ORACLE"));
}

// Only the SQLite engine gets its statement rewritten; others run the text unchanged.
QString DB_Dll::aDialecto(const QString &sentencia) const
{
    return motor() == Motor::SQLite ? DialectoSQLite(sentencia) : sentencia;
}

// Copies the statement's errors, rolls back, and puts the copies back. The caller then sees the
// cause of the failure, not whatever the rollback left in the list.
void DB_Dll::deshacerConservandoErrores(ado::Connection &cnn)
{
    const QList<ado::Error> errores(cnn.Errors().begin(), cnn.Errors().end());
    cnn.RollbackTrans();
    cnn.Errors().Clear();
    for (const ado::Error &e : errores)
        cnn.Errors().Append(e);
}

// Runs a statement or batch on gCnn. A batch that opens a transaction runs inside one of the
// connection's own: a failing statement rolls back everything the batch did, and a batch
// without its COMMIT leaves the transaction open for the caller's COMMIT or ROLLBACK. A COMMIT
// the database refuses rolls the transaction back.
bool DB_Dll::ejecutar(const QString &sentencia, qint32 &RecordsAffected, ado::Recordset *LRCS)
{
    // The leading BEGIN TRAN or BEGIN TRANSACTION is matched only at the start, with an optional
    // ';'. COMMIT or ROLLBACK, with optional TRAN or TRANSACTION, is matched only at the end,
    // after the start of the text, a blank or a ';'.
    static const QRegularExpression inicio(
        QStringLiteral("^\\s*BEGIN\\s+TRAN(SACTION)?\\b\\s*;?"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cierre(
        QStringLiteral("(?:^|[\\s;])(COMMIT|ROLLBACK)(\\s+TRAN(SACTION)?)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    ado::Connection &cnn = gCnn();
    const QString texto = aDialecto(sentencia);
    const QString mascara = sinLiterales(texto);

    QString cuerpo = texto;
    bool abre = false;
    QString fin;
    // The patterns run only on a text that holds their words: most statements hold neither.
    if (contiene(mascara, QStringLiteral("BEGIN"))) {
        // Offsets found in the mask are applied to texto, so sinLiterales must keep the text's
        // length.
        if (const auto m = inicio.match(mascara); m.hasMatch()) {
            abre = true;
            cuerpo = texto.mid(m.capturedEnd());
        }
    }
    const QString mascaraCuerpo = abre ? sinLiterales(cuerpo) : mascara;
    if (contiene(mascaraCuerpo, QStringLiteral("COMMIT")) || contiene(mascaraCuerpo, QStringLiteral("ROLLBACK"))) {
        if (const auto m = cierre.match(mascaraCuerpo); m.hasMatch()) {
            // For example, "BEGIN TRAN; UPDATE T SET A=1; COMMIT" gives abre true, cuerpo " UPDATE
            // T SET A=1; " and fin "COMMIT". A bare "COMMIT" leaves an empty body and commits the
            // transaction the caller left open.
            fin = m.captured(1).toUpper();
            cuerpo = cuerpo.left(m.capturedStart(1));
        }
    }

    // BeginTrans reports the nesting level, so zero or less means it did not start.
    if (abre && cnn.BeginTrans() <= 0)
        return false;
    bool ok = true;
    // An empty body skips Execute and leaves RecordsAffected as the caller passed it.
    if (!cuerpo.trimmed().isEmpty()) {
        int filas = 0;
        ok = cnn.Execute(cuerpo, &filas, LRCS, -1);
        RecordsAffected = filas;
    }
    if (!ok && abre) {
        deshacerConservandoErrores(cnn);
        return false;
    }
    // Without its own BEGIN, a failure leaves any transaction the caller opened as it is.
    if (!ok)
        return false;
    if (fin == QLatin1String("COMMIT")) {
        if (cnn.CommitTrans())
            return true;
        // Refused (the file busy past the time-out), it would leave the transaction open and its
        // lock held: it is undone at once, as a failing statement is.
        deshacerConservandoErrores(cnn);
        return false;
    }
    if (fin == QLatin1String("ROLLBACK"))
        return cnn.RollbackTrans();
    return true;
}

// Runs the statement and re-runs it after a lost link. It works on this object's connection. The
// statement is rewritten in place by reglasDeSentencia first, so the caller sees the final text.
void DB_Dll::EjecutaConsultaSQL(QString &SentenciaSQL, qint32 &RecordsAffected, ado::Recordset *LRCS)
{
    SentenciaSQL = reglasDeSentencia(SentenciaSQL);
    // The error list looked at is the one of this object's connection, the one that ran it.
    ado::Connection &cnn = gCnn();
    int contador = 0;
    for (;;) {
        bool ok;
        if (conexionOracle()) {
            ok = EjecutaScriptOracle(SentenciaSQL, RecordsAffected);
        } else {
            ok = ejecutar(SentenciaSQL, RecordsAffected, LRCS);
        }
        const bool conTrans = contiene(SentenciaSQL, QStringLiteral("TRANS"));
        if (ok) {
            // One or two errors whose first is a truncation are only warnings on a successful run.
            // They are cleared unless the statement mentions TRANS.
            if (cnn.Errors().Count() >= 1 && cnn.Errors().Count() <= 2 && !conTrans
                && cnn.Errors().Item(0).NativeError == ado::nativeTruncation)
                cnn.Errors().Clear();
            return;
        }
        // A statement that holds "TRANS" is never re-run, so its errors stay for the caller.
        if (cnn.Errors().isEmpty() || conTrans)
            return;
        const int nativo = cnn.Errors().Item(0).NativeError;
        if (nativo == ado::nativeTruncation) {
            cnn.Errors().Clear();
            return;
        }
        if (nativo != ado::nativeLinkFailure)
            return;
        // Copied because reopening the connection can replace the error list.
        const ado::Errors causa = cnn.Errors();
        // If the first reconnect fails, it keeps trying. From the third failure on, the operator
        // is asked after each one: No ends the program. contador is shared with the re-run limit
        // below.
        const bool alPrimerIntento = ReintentaConectar();
        if (!alPrimerIntento) {
            for (;;) {
                if (ReintentaConectar())
                    break;
                if (++contador >= 3)
                    preguntarConexionPerdida();
            }
        }
        // A statement of a transaction that went with the link is not run again in autocommit:
        // the caller gets the lost link and the lost transaction.
        if (cnn.TransactionLost()) {
            cnn.Errors() = causa;
            return;
        }
        // Only re-runs after a first-try reconnect count here. After three of them, the statement
        // is left failed with the link error.
        if (alPrimerIntento && ++contador >= 3)
            return;
    }
}

// Works on copies, so the rewritten text and the row count never reach the caller.
void DB_Dll::EjecutaConsultaSQL(const QString &SentenciaSQL, qint32 RecordsAffected, ado::Recordset *LRCS)
{
    QString sentencia = SentenciaSQL;
    EjecutaConsultaSQL(sentencia, RecordsAffected, LRCS);
}

// Makes a single attempt with no re-run. The connection is checked first except on Oracle. Only
// failures outside the quiet codes are shown to the operator.
void DB_Dll::EjecutaConsultaRSQL(QString &SentenciaSQL, qint32 &RecordsAffected, ado::Recordset *LRCS)
{
    SentenciaSQL = reglasDeSentencia(SentenciaSQL);
    ado::Connection &cnn = gCnn();
    bool ok;
    if (conexionOracle()) {
        ok = EjecutaScriptOracle(SentenciaSQL, RecordsAffected);
    } else {
        if (!AsegurarConexion()) {
            ui::MsgBox(QStringLiteral("No hay conexión con el servidor. Intentá de nuevo en unos segundos."),
                       ui::vbExclamation | ui::vbOKOnly);
            return;
        }
        ok = ejecutar(SentenciaSQL, RecordsAffected, LRCS);
    }
    const bool conTrans = contiene(SentenciaSQL, QStringLiteral("TRANS"));
    // A truncation warning is cleared, and the method returns, even when the run failed.
    if (!cnn.Errors().isEmpty() && cnn.Errors().Count() <= 2 && !conTrans
        && cnn.Errors().Item(0).NativeError == ado::nativeTruncation) {
        cnn.Errors().Clear();
        return;
    }
    if (ok || conTrans)
        return;
    const ado::Error error = cnn.FirstError();
    // These codes return without a message; the caller reads cnn.Errors itself.
    static const QList<int> silenciosos = {ado::adErrEFail, ado::adErrErrorsInCommand, ado::adErrNoTable,
                                          ado::adErrIntegrityViolation};
    if (silenciosos.contains(error.Number))
        return;
    ui::MsgBox(error.Description, ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
}

// Steps through checking the link, opening the recordset and yielding to events. Repetir repeats
// the failed step, Seguir skips it, and Terminar closes the recordset and returns. Views are
// always applied through SS_TSinonimos, not reglasDeSentencia.
void DB_Dll::AbrirRecordset(QString &SentenciaSQL, ado::Recordset &LRCS, ado::Connection *Conexionactiva,
                            qint32 CursorType, qint32 LockType, qint32 Options, bool ConvOracle)
{
    CierraRecordset(LRCS);
    SentenciaSQL = SS_TSinonimos(SentenciaSQL);

    enum { Asegurar, Abrir, Ceder, Fin } paso = Asegurar;
    ErrorInfo error;
    bool sinConexion = false;
    while (paso != Fin) {
        bool ok = true;
        if (paso == Asegurar) {
            // sinConexion sticks: after one failed check, later passes through this step fail
            // without calling AsegurarConexion again.
            if (!sinConexion && !AsegurarConexion())
                sinConexion = true;
            if (sinConexion) {
                ok = false;
                error = {qint32(0x80040001), QStringLiteral("No hay conexión con la base de datos."),
                         QStringLiteral("DB_Dll")};
            }
        } else if (paso == Abrir) {
            QString texto = SentenciaSQL;
            if (posicion(gCnn().ConnectionString(), QStringLiteral("ORACLE")) > 0 && ConvOracle)
                texto = ORACLE_Dicc(texto);
            // The check above covers gCnn only; a connection passed by the caller is used as it
            // is.
            ado::Connection &cnn = Conexionactiva ? *Conexionactiva : gCnn();
            ok = LRCS.Open(aDialecto(texto), cnn, CursorType, LockType, Options);
            if (!ok)
                error = {LRCS.LastError().Number, LRCS.LastError().Description, LRCS.LastError().Source};
        } else {
            QCoreApplication::processEvents();
        }
        if (ok) {
            paso = paso == Asegurar ? Abrir : paso == Abrir ? Ceder : Fin;
            continue;
        }
        const qint32 decision = ManejarErrorConexion(error.Number, mIntentosAbrirRecordset,
                                                     QStringLiteral("AbrirRecordset"));
        if (decision == 1)
            continue;
        if (decision == 2)
            ui::terminarPrograma();
        switch (dialogoError(error, QStringLiteral("AbrirRecordset"))) {
        case Decision::Repetir: break;
        case Decision::Seguir: paso = paso == Asegurar ? Abrir : paso == Abrir ? Ceder : Fin; break;
        case Decision::Terminar:
            if (LRCS.State() != ado::adStateClosed)
                LRCS.Close();
            return;
        }
    }
}

void DB_Dll::AbrirRecordset(const QString &SentenciaSQL, ado::Recordset &LRCS, ado::Connection *Conexionactiva,
                            qint32 CursorType, qint32 LockType, qint32 Options, bool ConvOracle)
{
    QString sentencia = SentenciaSQL;
    AbrirRecordset(sentencia, LRCS, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::CierraRecordset(ado::Recordset &LrcsTemp)
{
    for (;;) {
        if (LrcsTemp.State() == ado::adStateClosed || LrcsTemp.Close())
            return;
        const ado::Error error = LrcsTemp.LastError();
        // An illegal-operation error gets its pending edit cancelled, followed by one more Close.
        // Its result is not checked.
        if (error.Number == ado::adErrIllegalOperation) {
            LrcsTemp.CancelUpdate();
            if (LrcsTemp.State() != ado::adStateClosed)
                LrcsTemp.Close();
            return;
        }
        const int respuesta = TratamientoErrores({error.Number, error.Description, error.Source},
                                                 BotonesErrorPorDefecto, QStringLiteral("CierraRecordset"));
        if (respuesta != ui::vbRetry)
            return;
    }
}

// ---- Name helpers ----

QString DB_Dll::stSTF(QString &rsName, bool rnPart)
{
    // A name with no dot is returned as it is. With one dot it returns the part after it (rnPart)
    // or before it. With more dots it strips the text up to the first dot and changes rsName in
    // place, so "a.b.c" gives "b.c".
    const int puntos = int(rsName.count(u'.'));
    if (puntos == 0)
        return rsName;
    if (puntos == 1) {
        const int p = int(rsName.indexOf(u'.'));
        return rnPart ? rsName.mid(p + 1) : rsName.left(p);
    }
    StripOwner(rsName);
    return rsName;
}

QString DB_Dll::AddBrackets(const QString &rObjName) const
{
    // Brackets only names with a blank that do not already start with '['.
    if (rObjName.contains(u' ') && !rObjName.startsWith(u'['))
        return u'[' + rObjName + u']';
    return rObjName;
}

QString DB_Dll::StripConnect(const QString &rsTblName) const
{
    const int p = int(rsTblName.indexOf(QStringLiteral("->")));
    if (p < 0)
        return rsTblName;
    // Keeps the text before the character that precedes "->", so "T1 ->X" gives "T1". When "->" is
    // at the start, the result is empty.
    return rsTblName.left(qMax(0, p - 1));
}

QString DB_Dll::StripBrackets(const QString &rsObjName) const
{
    // Removes the first and last characters, taking the last one to be the closing bracket.
    if (rsObjName.startsWith(u'['))
        return rsObjName.mid(1, rsObjName.size() - 2);
    return rsObjName;
}

QString DB_Dll::StripOwner(QString &rsTblName) const
{
    const int p = int(rsTblName.indexOf(u'.'));
    if (p < 0)
        return rsTblName;
    // rsTblName itself is changed as well as returned.
    rsTblName = rsTblName.mid(p + 1);
    return rsTblName;
}

QString DB_Dll::StripFileName(const QString &rsFileName) const
{
    const int p = int(rsFileName.lastIndexOf(u'\\'));
    // Returns the folder part before the last backslash, or an empty text when there is none.
    return p < 0 ? QString() : rsFileName.left(p);
}
