/*
 * Reads and writes settings rows. Readers build "SELECT VALOR, valoraux ... WHERE CLAVE = literal"
 * and pass it to leer, which opens a read-only recordset, asks the operator through informar when
 * that fails, and turns a missing row into " ". Writers build "SELECT *" on the key (and group)
 * and pass it to grabar, which opens an updatable recordset and deletes, adds or updates the row.
 * TablaConfiguracion is shared and is set to TA_CONFIGURACION by asegurarTabla when blank; the KQ
 * functions always use that fixed name on the statistics connection.
 */
#include "core/config/Configuracion.h"

#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"

namespace {

const QString kTablaFija = QStringLiteral("TA_CONFIGURACION");

bool esDatos(const QString &grupo)
{
    return grupo.compare(QLatin1String("DATOS"), Qt::CaseInsensitive) == 0;
}

// The key is trimmed before it is compared with the two bracketed date keys.
bool esFechaRango(const QString &clave)
{
    const QString c = clave.trimmed();
    return c.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0
           || c.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0;
}

// A null column reads as an empty text.
QString texto(const ado::Field &campo)
{
    const QVariant v = campo.Value();
    return v.isNull() ? QString() : v.toString();
}

// Keys and groups enter the statement through the literal writer, so an apostrophe in them
// cannot change the statement.
QString literal(DB_Dll &db, const QString &valor)
{
    return db.SQLValue(valor, QStringLiteral("'")).toString();
}

// The key is trimmed before it is quoted, matching grabar, which stores it trimmed.
QString sentenciaLectura(DB_Dll &db, const QString &tabla, const QString &clave)
{
    return QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla + QStringLiteral(" with(nolock)  WHERE CLAVE = ")
           + literal(db, clave.trimmed());
}

ErrorInfo errorRecordsetCerrado()
{
    return ErrorInfo{3704, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."),
                     QStringLiteral("ADODB.Recordset")};
}

// Seguir: leave with whatever valor holds; Repetir: run the query again; Salir: leave with an
// empty text.
enum class Paso { Seguir, Repetir, Salir };

// Reader error policy: Cfg and CfgAux treat Retry like Abort; CfgKQ retries.
Paso informar(const QString &rutina, bool reintenta)
{
    const int r = RegistraError(errorRecordsetCerrado(), BotonesErrorPorDefecto, rutina);
    if (r == ui::vbIgnore)
        return Paso::Seguir;
    if (r == ui::vbRetry && reintenta)
        return Paso::Repetir;
    return Paso::Salir;
}

// Runs one reader query. Returns false when the routine must leave with an empty text.
bool leer(DB_Dll &db, QString sentencia, const QString &clave, const QString &rutina, bool reintenta,
          QString &valor, QString *valorAux, bool *hayFila = nullptr)
{
    // For the two date keys, the whole statement is upper-cased, table name and key literal
    // included.
    if (esFechaRango(clave))
        sentencia = sentencia.toUpper();
    ado::Recordset rs;
    for (;;) {
        db.AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        if (rs.State() == ado::adStateOpen)
            break;
        const Paso paso = informar(rutina, reintenta);
        if (paso == Paso::Repetir)
            continue;
        // On Ignore, leer returns true without setting valor, so Cfg returns reglaTheme(Clave, "")
        // ("1" for THEME, "" otherwise) and passes back the caller's former aux.
        return paso == Paso::Seguir;
    }
    if (hayFila)
        *hayFila = !(rs.Bof() && rs.Eof());
    if (rs.Bof() && rs.Eof()) {
        // A single blank keeps a missing row apart from a stored empty value.
        valor = QStringLiteral(" ");
        if (valorAux)
            *valorAux = QString();
    } else {
        valor = texto(rs.Fields()[QStringLiteral("Valor")]);
        if (valorAux)
            *valorAux = texto(rs.Fields()[QStringLiteral("ValorAux")]);
    }
    db.CierraRecordset(rs);
    return true;
}

QString reglaTheme(const QString &clave, const QString &valor)
{
    // The key is compared untrimmed. Any blank value, including the " " of a missing row, becomes
    // "1".
    if (clave.compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0 && valor.trimmed().isEmpty())
        return QStringLiteral("1");
    return valor;
}

void asegurarTabla()
{
    if (TablaConfiguracion.trimmed().isEmpty())
        TablaConfiguracion = kTablaFija;
}

// The writers' common body; every error is ignored.
void grabar(DB_Dll &db, const QString &sentencia, const QString &Clave, const QVariant &Valor,
            const QString &ValorAux, bool PoliticaNegocio, const QString &Grupo, bool Recortar, bool recortarAux,
            bool Borrar)
{
    ado::Recordset rs;
    db.AbrirRecordset(sentencia, rs, &db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    if (rs.State() != ado::adStateOpen)
        return;
    const bool sinFila = rs.Bof() && rs.Eof();
    if (Borrar) {
        // A delete request for a missing key adds nothing.
        if (!sinFila)
            rs.Delete();
        db.CierraRecordset(rs);
        return;
    }
    // With several matching rows, only the first is updated. With the group "DATOS" there is no
    // group filter, so the first row of any group gets its Grupo overwritten.
    if (sinFila)
        rs.AddNew();
    else
        rs.MoveFirst();

    const QString valor = Valor.isNull() ? QString() : Valor.toString();
    ado::Fields &f = rs.Fields();
    f[QStringLiteral("Grupo")].setValue(Grupo);
    f[QStringLiteral("Clave")].setValue(Clave.trimmed().toUpper());
    f[QStringLiteral("Valor")].setValue(Recortar ? valor.trimmed() : valor);
    f[QStringLiteral("PoliticaNegocio")].setValue(PoliticaNegocio);
    // An empty ValorAux leaves the stored column as it is.
    if (!ValorAux.isEmpty())
        f[QStringLiteral("ValorAux")].setValue(recortarAux ? ValorAux.trimmed() : ValorAux);
    rs.Update();
    db.CierraRecordset(rs);
}

} // namespace

QString Cfg(const QString &Clave, QString *ValorAux, const QString &Grupo)
{
    // When the connection is closed, nothing is read and *ValorAux is not touched.
    if (!gDll.gOpenFlag)
        return QString();
    asegurarTabla();
    QString sentencia = sentenciaLectura(gDll, TablaConfiguracion, Clave);
    if (!esDatos(Grupo))
        sentencia += QStringLiteral(" AND GRUPO =") + literal(gDll, Grupo);
    QString valor;
    // aux starts from the caller's value so that an ignored failure passes it back unchanged.
    QString aux = ValorAux ? *ValorAux : QString();
    if (!leer(gDll, sentencia, Clave, QStringLiteral("Cfg"), false, valor, &aux))
        return QString();
    if (ValorAux)
        *ValorAux = aux;
    return reglaTheme(Clave, valor);
}

QString Cfg(const QString &Clave, const QString &Grupo)
{
    QString aux;
    return Cfg(Clave, &aux, Grupo);
}

// Returns the auxiliary value when a row exists, even an empty one. With no row it returns valor:
// " " when the key is missing, "" after an ignored failure. The connection flag is not checked.
QString CfgAux(const QString &Clave, const QString &Valor)
{
    asegurarTabla();
    QString sentencia = sentenciaLectura(gDll, TablaConfiguracion, Clave);
    if (!Valor.isEmpty())
        sentencia += QStringLiteral(" AND VALOR = ") + literal(gDll, Valor);
    QString valor;
    QString aux;
    bool hayFila = false;
    if (!leer(gDll, sentencia, Clave, QStringLiteral("CfgAux"), false, valor, &aux, &hayFila))
        return QString();
    return hayFila ? aux : valor;
}

// Runs on the statistics connection against the fixed table, with no group filter; Retry repeats
// the query.
QString CfgKQ(const QString &Clave, QString &ValorAux)
{
    const QString sentencia = sentenciaLectura(gDllEstadisticas, kTablaFija, Clave);
    QString valor;
    QString aux = ValorAux;
    if (!leer(gDllEstadisticas, sentencia, Clave, QStringLiteral("CfgKQ"), true, valor, &aux))
        return QString();
    ValorAux = aux;
    return reglaTheme(Clave, valor);
}

QString CfgKQ(const QString &Clave)
{
    QString aux;
    return CfgKQ(Clave, aux);
}

void GrabaDfg(const QString &Clave, const QVariant &Valor, const QString &ValorAux, bool PoliticaNegocio,
              const QString &Grupo, bool Recortar, bool Borrar)
{
    asegurarTabla();
    // Looked up trimmed, as it is stored.
    QString sentencia = QStringLiteral("SELECT * FROM ") + TablaConfiguracion
                        + QStringLiteral(" with(nolock)  WHERE CLAVE = ") + literal(gDll, Clave.trimmed());
    if (!esDatos(Grupo))
        sentencia += QStringLiteral(" AND GRUPO = ") + literal(gDll, Grupo);
    // Recortar is passed twice, so the same switch trims both Valor and ValorAux.
    grabar(gDll, sentencia, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, Recortar, Borrar);
}

void GrabaCfgKQ(const QString &Clave, const QVariant &Valor, const QString &ValorAux, bool PoliticaNegocio,
                const QString &Grupo, bool Recortar)
{
    // The lookup ignores Grupo, yet grabar writes it into the row.
    const QString sentencia = QStringLiteral("SELECT * FROM ") + kTablaFija
                              + QStringLiteral(" with(nolock)  WHERE CLAVE = ")
                              + literal(gDllEstadisticas, Clave.trimmed());
    // ValorAux is always trimmed here, and the row is never deleted.
    grabar(gDllEstadisticas, sentencia, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, true, false);
}
