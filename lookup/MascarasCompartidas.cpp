/*
 * Checks the lookup masks file against the main connection and reads table masks for statements. A
 * table's column catalogue, fetched through OpenSchema, is the yardstick for both the column list
 * (motivoColumnas) and, through MotivoCondicionFiltro, the filter. MascaraConsultaAdmitida runs
 * both checks and tells the operator when a record is refused. ObtieneCamposConsulta takes the
 * first record for a table, treats one with bad columns as absent, and turns its "|A|B|" list into
 * a SELECT list plus a first column.
 */
#include "lookup/AnchosConsulta.h"
#include "lookup/CondicionFiltro.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascarasConsulta.h"

#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"
#include "platform/vb/AppPath.h"

#include <QRegularExpression>

namespace {

// Asks the column schema for this table, restricting only by the table name; when the schema
// cannot be opened the list is empty, and motivoColumnas then skips its membership test.
QStringList columnasDelCatalogo(const QString &tabla)
{
    QStringList nombres;
    ado::Recordset rs;
    if (!gDll.gCnn().OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), tabla}, rs))
        return nombres;
    for (; !rs.Eof(); rs.MoveNext())
        nombres.append(rs.Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString());
    return nombres;
}

// The masks file is outside input: its columns and filter go into statements as they stand.
// Empty when every column of the record is a name, and one of its table when the catalogue
// knows the table; otherwise the reason.
QString motivoColumnas(const MascaraConsulta &m)
{
    const QString lista = limpiarCampoMascara(m.Campos);
    if (lista.isEmpty())
        return QString();
    // A name is either bracketed ("[Cod Art]") or a plain identifier; anything like "A+B" or "T.A"
    // is refused before it can reach a statement.
    static const QRegularExpression nombre(QStringLiteral("^(\\[[^\\]]+\\]|[A-Za-z_][A-Za-z_0-9]*)$"));
    const QStringList catalogo = columnasDelCatalogo(limpiarCampoMascara(m.Tabla));
    for (const QString &parte : lista.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QString columna = parte.trimmed();
        if (columna.isEmpty())
            continue;
        if (!nombre.match(columna).hasMatch())
            return QStringLiteral("\"%1\" no es un nombre de columna").arg(columna);
        // The brackets are dropped because the catalogue holds bare names: "[Cod Art]" is compared
        // as "Cod Art".
        if (columna.startsWith(QLatin1Char('[')))
            columna = columna.mid(1, columna.size() - 2);
        // With an empty catalogue only the shape of each name is enforced.
        if (!catalogo.isEmpty() && !catalogo.contains(columna, Qt::CaseInsensitive))
            return QStringLiteral("la columna \"%1\" no es de la tabla").arg(columna);
    }
    return QString();
}

QString construirCampos(const MascaraConsulta &m, const QString &tabla)
{
    QString campos = m.Campos;
    const QString t = tabla.toUpper();
    // Article columns are qualified with the table, so that a join keeps them apart.
    if (t == QLatin1String("STK_MA_ARTICULOS") || t == QLatin1String("V_MA_ARTICULOS")) {
        campos = limpiarCampoMascara(campos);
        if (campos.endsWith(QLatin1Char('|')))
            campos.chop(1);
        // Keeping the leading bar qualifies every column: "|DESCRIPCION|IDARTICULO" becomes
        // ",V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", and columnasDeMascara drops the
        // leading comma.
        campos.replace(QLatin1Char('|'), QLatin1Char(',') + t + QLatin1Char('.'));
    }
    return columnasDeMascara(campos);
}

} // namespace

// At most one entry matches, since the two names differ; the record keeps Tabla as the caller
// spelled it, and the widths are saved only when the append succeeded.
void GeneraMascaraTropa(const QString &Tabla)
{
    struct Tropa
    {
        const char *tabla;
        const char *nombre;
        const char *campos;
        const char *anchos;
    };
    static constexpr Tropa kTropas[] = {
        {"v_mv_tropa", "TROPA", "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|",
         "1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"},
        {"V_MV_TROPA_STOCK", "TROPA_STOCK",
         "|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|",
         "1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|"},
    };
    for (const Tropa &t : kTropas) {
        if (Tabla.compare(QLatin1String(t.tabla), Qt::CaseInsensitive) != 0)
            continue;
        const QString ruta = vb::findFileNoCase(vb::appPath(), QStringLiteral("CONSULTAS.KQX"));
        if (AgregarMascaraConsulta(ruta, {QString::fromLatin1(t.nombre), Tabla,
                                          QString::fromLatin1(t.campos), QString()}))
            GrabaAnchosConsulta(Tabla, QString::fromLatin1(t.anchos));
    }
}

bool MascaraConsultaAdmitida(const MascaraConsulta &m)
{
    const QString tabla = limpiarCampoMascara(m.Tabla);
    QString motivo = MotivoCondicionFiltro(limpiarCampoMascara(m.Filtro), tabla, columnasDelCatalogo(tabla));
    if (motivo.isEmpty())
        motivo = motivoColumnas(m);
    if (motivo.isEmpty())
        return true;
    ui::MsgBox(QStringLiteral("La consulta configurada para ") + limpiarCampoMascara(m.Tabla)
                   + QStringLiteral(" en el archivo de consultas no es válida y no se usó: ") + motivo
                   + QStringLiteral("."),
               ui::vbCritical, QStringLiteral("Aviso al operador"));
    return false;
}

bool ObtieneCamposConsulta(const QString &Tabla, QString &Campos, QString &PrimerCampo)
{
    PrimerCampo.clear();
    const bool esStock = Tabla.compare(QStringLiteral("STK_MA_ARTICULOS"), Qt::CaseInsensitive) == 0;
    const QString articulos = QStringLiteral("V_MA_ARTICULOS");
    MascaraConsulta m;
    bool usado = PrimeraMascaraConsulta(
        gConsulta().gRutaMascaraConsultas,
        [&](const MascaraConsulta &r) {
            return MascaraDescribe(r, Tabla) || (esStock && MascaraDescribe(r, articulos));
        },
        &m);
    // A record with a bad column list is handled as if none matched, with no message here.
    if (usado && !motivoColumnas(m).isEmpty())
        usado = false;
    if (usado) {
        Campos = construirCampos(m, Tabla);
        // The stock table borrows the articles' mask and adds its own columns.
        if (!MascaraDescribe(m, Tabla))
            Campos += StockEnConsultas ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                                       : QStringLiteral(",Deposito");
    }
    // Blank here means no record and blank Campos in, or a record with an empty list; both select
    // every column.
    if (Campos.trimmed().isEmpty()) {
        Campos = QStringLiteral("*");
        return true;
    }
    if (!usado)
        return true;
    // The first column is whatever precedes the first comma: "DESCRIPCION,IDARTICULO" gives
    // DESCRIPCION, while a lone "DESCRIPCION" has no comma and returns false.
    const int coma = Campos.indexOf(QLatin1Char(','));
    if (coma < 0)
        return false;
    PrimerCampo = Campos.left(coma);
    return true;
}
