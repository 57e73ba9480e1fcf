// Task detail rows: the voucher's task lines (or one task's work-log entries) under a title band.
#include "printing/ContextoFilas.h"
#include "printing/FilasComprobante.h"

#include "core/config/FormatoImportes.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"

namespace {

// The TC is trimmed and compared in any case. PR and OT read "to perform", and every other type
// reads "performed".
QString titulo(const ContextoFilas &c)
{
    const QString tc = c.TC.trimmed();
    const bool porRealizar = tc.compare(QLatin1String("PR"), Qt::CaseInsensitive) == 0
        || tc.compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0;
    return porRealizar ? QStringLiteral("Detalles de Tareas a Realizar") : QStringLiteral("Detalles de Tareas Realizadas");
}

// Minutes as hours; a work order that hides its amounts hides the time too. A time that is no
// number prints empty.
QString columnaTiempo(const ContextoFilas &c, const QString &minutos)
{
    // Compared untrimmed. Only an exact "OT" (any case) with amounts hidden prints six blanks.
    if (c.TC.compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0 && c.NoMostrarImportesEnOT)
        return QStringLiteral("'      '");
    if (!vb::IsNumeric(minutos))
        return QStringLiteral("''");
    // horas and resto are only outputs of FormatoHoras, and their values are not used here.
    qint32 horas = 0;
    qint32 resto = 0;
    return LiteralTexto(FormatoHoras(minutos, horas, resto));
}

QString importe(ado::Recordset &rs, const char *nombre)
{
    return LiteralTexto(FmtMoneda(TextoImporte(rs, nombre), kDecimalesConfigurados, false));
}

// Resets CamposSQL to the key columns with Tipo 'TA'. Every task or log row starts from this call.
void claveDeFila(const ContextoFilas &c)
{
    CamposSQL = {{QStringLiteral("Usuario"), LiteralTexto(c.Clave)},
                 {QStringLiteral("TC"), LiteralTexto(c.TC)},
                 {QStringLiteral("IdComprobante"), LiteralTexto(c.idComprobante())},
                 {QStringLiteral("IdComplemento"), c.IdComplemento},
                 {QStringLiteral("Tipo"), QStringLiteral("'TA'")}};
}

// Looks, in any case, for either RTF header anywhere in the trimmed text.
bool esRtf(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.contains(QLatin1String("{\\rtf1\\ansi"), Qt::CaseInsensitive)
        || t.contains(QLatin1String("{\\rtf1\\fbidis"), Qt::CaseInsensitive);
}

} // namespace

QString ConvierteEscapesRtf(QString &texto)
{
    texto.replace(QLatin1String("\\e1"), QStringLiteral("á"), Qt::CaseInsensitive);
    texto.replace(QLatin1String("\\e9"), QStringLiteral("é"), Qt::CaseInsensitive);
    texto.replace(QLatin1String("\\ed"), QStringLiteral("í"), Qt::CaseInsensitive);
    texto.replace(QLatin1String("\\f3"), QStringLiteral("ó"), Qt::CaseInsensitive);
    texto.replace(QStringLiteral("ú"), QStringLiteral("u"), Qt::CaseInsensitive);
    return texto;
}

// Observations that normalize to nothing leave the trimmed description alone. Otherwise the result
// is an RTF header, the description, a line break, and then the observations untrimmed.
QString TextoDiario(const QString &descripcion, const QString &observaciones)
{
    if (maker::Funciones().NormalizarTexto(observaciones.trimmed()).isEmpty())
        return descripcion.trimmed();
    return QStringLiteral("{\\rtf1\\ansi ") + descripcion.trimmed() + QStringLiteral("\r\n ") + observaciones;
}

void FilasTareas(ContextoFilas &c)
{
    // The same task filter narrows both the task-line query and the work-log query.
    const QString soloTarea = c.IdTarea.isEmpty() ? QString() : QStringLiteral(" and idtarea = ") + LiteralTexto(c.IdTarea);
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTETAREAS  ") + c.CondicionCpte + soloTarea
                            + QStringLiteral(" ORDER BY ID "),
                        rs, nullptr, 0, 1, -1, true);
    // If the task-line query fails to open, nothing is written, and the work-log query is not
    // tried.
    if (rs.State() != ado::adStateOpen)
        return;

    if (!rs.Bof()) {
        BloqueTitulo(c, titulo(c));
        while (!rs.Eof()) {
            const QString tarea = TextoCampo(rs, "IDTAREA").trimmed();
            claveDeFila(c);
            CamposSQL << CampoValor{QStringLiteral("Columna1"), LiteralTexto(tarea)}
                      << CampoValor{QStringLiteral("Columna2"), LiteralTexto(TextoCampo(rs, "Descripcion").trimmed())}
                      << CampoValor{QStringLiteral("Columna3"), QStringLiteral("' '")}
                      << CampoValor{QStringLiteral("Columna4"), columnaTiempo(c, TextoCampo(rs, "Horas"))}
                      << CampoValor{QStringLiteral("Columna5"), importe(rs, "ValorHora")}
                      << CampoValor{QStringLiteral("Columna6"), importe(rs, "Total")}
                      << CampoValor{QStringLiteral("Columna7"), importe(rs, "valorHora_S_Iva")};
            // An RTF additional description prints as its own row right after its task line.
            QString adicional = TextoCampo(rs, "descripcionadicional");
            // The extra row follows only a task row that was actually inserted. Its amount columns
            // are all '0'.
            if (InsertaFilaCampos() && esRtf(adicional)) {
                claveDeFila(c);
                CamposSQL << CampoValor{QStringLiteral("COLUMNA1"), LiteralTexto(tarea)}
                          << CampoValor{QStringLiteral("COLUMNA2"), LiteralTexto(ConvierteEscapesRtf(adicional))}
                          << CampoValor{QStringLiteral("COLUMNA3"), QStringLiteral("''")};
                for (const char *columna : {"COLUMNA4", "COLUMNA5", "COLUMNA6", "COLUMNA7"})
                    CamposSQL << CampoValor{QString::fromLatin1(columna), QStringLiteral("'0'")};
                InsertaFilaCampos();
            }
            if (!rs.MoveNext())
                break;
        }
        // Returning here keeps a voucher with task lines from also listing work-log entries.
        gDll.CierraRecordset(rs);
        return;
    }
    gDll.CierraRecordset(rs);
    // Without a task id, a voucher with no task lines gets no section.
    if (c.IdTarea.isEmpty())
        return;

    // No task line for the task: its work-log entries instead, under the title all the same.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_DIARIOS ") + c.CondicionCpte + soloTarea
                            + QStringLiteral(" ORDER BY ID "),
                        rs, nullptr, 0, 1, -1, true);
    // The band is written before the open state is checked, so a failed or empty work-log query
    // still leaves the title rows.
    BloqueTitulo(c, titulo(c));
    if (rs.State() != ado::adStateOpen)
        return;
    while (!rs.Eof()) {
        // Each entry is one row. Columna2 uses TextoDiario, so an entry with observations becomes
        // RTF text.
        claveDeFila(c);
        CamposSQL << CampoValor{QStringLiteral("Columna1"), LiteralTexto(TextoCampo(rs, "IDTAREA").trimmed())}
                  << CampoValor{QStringLiteral("Columna2"),
                                LiteralTexto(TextoDiario(TextoCampo(rs, "Descripcion"), TextoCampo(rs, "Observaciones")))}
                  << CampoValor{QStringLiteral("Columna3"), QStringLiteral("' '")}
                  << CampoValor{QStringLiteral("Columna4"), columnaTiempo(c, TextoCampo(rs, "Minutos"))};
        // Work-log rows carry no amounts: Columna5 to Columna7 are '0'.
        for (const char *columna : {"Columna5", "Columna6", "Columna7"})
            CamposSQL << CampoValor{QString::fromLatin1(columna), QStringLiteral("'0'")};
        // The result is not checked. A failed move below stops the loop.
        InsertaFilaCampos();
        if (!rs.MoveNext())
            break;
    }
    gDll.CierraRecordset(rs);
}
