/*
 * Builds the SQL texts used by the code search box: the search by description or code, the
 * salesperson and task lookups, and the statements of the direct add together with a motive's
 * input rows. User values go through texto as quoted literals, while table and column names are
 * pasted in as they are given. The search text becomes a LIKE pattern through PatronBusqueda.
 * InputsDeMotivo picks the template query, the target table and the columns for a motive table,
 * and SentenciaInputMotivo turns the copied values into one insert for each condIva.
 */
#include "codesearch/SentenciasBusqueda.h"

#include "core/db/LiteralSQL.h"
#include "lookup/TextoConsulta.h"
#include "platform/vb/Conversion.h"

namespace {

QString texto(const QString &valor)
{
    // Quotes the value with single quotes, always for the SqlServer engine, whatever engine the
    // caller's connection uses.
    return LiteralSQL(valor, QStringLiteral("'"), ado::Engine::SqlServer);
}

bool igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The input columns copied for both motive tables. InputsDeMotivo appends each table's own columns
// to this list.
const QStringList kColumnasComunes = {
    QStringLiteral("Repuestos"),      QStringLiteral("Servicios"),       QStringLiteral("Otros"),
    QStringLiteral("V_DFI_CTAVTA"),   QStringLiteral("V_DFI_IMPINT"),    QStringLiteral("V_DFI_PERCIB"),
    QStringLiteral("V_DFI_PERCIVA"),  QStringLiteral("V_DFI_PERCGAN"),   QStringLiteral("V_DFI_DESCUENTO"),
    QStringLiteral("C_CFI_CTACPRA"),  QStringLiteral("C_CFI_IMPINT"),    QStringLiteral("C_CFI_PERCIB"),
    QStringLiteral("C_CFI_PERCIVA"),  QStringLiteral("C_CFI_PERCGAN"),   QStringLiteral("C_CFI_DESCUENTO"),
    QStringLiteral("PG_DESCUENTO"),   QStringLiteral("PG_RETGAN"),       QStringLiteral("PG_RETIB"),
    QStringLiteral("PG_RETIVA"),      QStringLiteral("PG_ANTICIPOS"),    QStringLiteral("CB_DESCUENTO"),
    QStringLiteral("CB_RETGAN"),      QStringLiteral("CB_RETIB"),        QStringLiteral("CB_RETIVA"),
    QStringLiteral("CB_ANTICIPOS")};

} // namespace

QString FormatoCodigo(const QString &Codigo, const QVariant &Largo)
{
    int ancho = 0;
    bool ok = false;
    // The width comes from Largo rounded to an integer. A missing, null, non-numeric or
    // non-positive Largo falls back to the untrimmed text's length, so " 7 " gives width 3 and "
    // 7".
    if (Largo.isValid() && !Largo.isNull()) {
        const double l = vb::CDbl(Largo, &ok);
        if (ok)
            ancho = int(vb::Round(l));
    }
    if (ancho <= 0)
        ancho = int(Codigo.size());
    const QString limpio = Codigo.trimmed();
    // IsNumeric is tested on the untrimmed text. Non-numeric codes are only trimmed, while numeric
    // ones are cut to the width and right-justified, so "12" with width 4 gives "  12".
    if (!vb::IsNumeric(Codigo))
        return limpio;
    return limpio.left(ancho).rightJustified(ancho, QLatin1Char(' '));
}

QString PatronBusqueda(const QString &buscar, QString *escape)
{
    bool escapado = false;
    QString patron = textoLikeSeguro(buscar, &escapado);
    // Each space becomes %, so the words of "filtro aceite" match in that order with anything
    // between them. The escape clause is returned so that it can follow the LIKE.
    patron.replace(QLatin1Char(' '), QLatin1Char('%'));
    if (escape)
        *escape = clausulaEscape(escapado);
    return patron;
}

QString ColumnaDescripcion(const QString &campoDescripcion)
{
    // Only the first column of a comma list is kept: "Nombre, Apellido" gives "Nombre".
    return campoDescripcion.section(QLatin1Char(','), 0, 0).trimmed();
}

QString SentenciaBusqueda(const QString &tabla, const QString &campoCodigo, const QString &campoDescripcion,
                          const QString &filtroAdicional, const QString &idLista, const QString &buscar)
{
    QString esc;
    const QString p = PatronBusqueda(buscar, &esc);
    // Both sides are wrapped in %, so the pattern can match anywhere in the column.
    const QString like = QStringLiteral(" like '%") + p + QStringLiteral("%'") + esc;
    // With a price list, only articles that have a price in that list are searched, and the list
    // id is padded to width 4. filtroAdicional follows the closing parenthesis, so it has to start
    // with " and", as FiltroDeVendedor's does.
    if (!idLista.trimmed().isEmpty()) {
        const QString lista = FormatoCodigo(idLista, 4);
        return QStringLiteral("select top 100 DESCRIPCION, v_ma_articulos.IDarticulo from v_ma_articulos "
                              "inner join v_ma_precios on v_ma_articulos.idarticulo = v_ma_precios.idarticulo "
                              "and idlista = ")
            + texto(lista) + QStringLiteral("   where (v_ma_articulos.idarticulo") + like
            + QStringLiteral(" or Descripcion") + like + QStringLiteral(")  ") + filtroAdicional
            + QStringLiteral(" order by DESCRIPCION ");
    }
    // Models are searched by name only, with repeats grouped, and filtroAdicional is not applied.
    if (igual(tabla, "MA_MODELOS"))
        return QStringLiteral("select top 100 NOMBRE from MA_MODELOS where NOMBRE") + like
            + QStringLiteral("  GROUP BY NOMBRE ");
    const QString desc = ColumnaDescripcion(campoDescripcion);
    return QStringLiteral("select top 100 ") + desc + u',' + campoCodigo + QStringLiteral(" from ") + tabla
        + QStringLiteral(" where (") + desc + like + QStringLiteral(" or ") + campoCodigo + like
        + QStringLiteral(" )  ") + filtroAdicional + QStringLiteral(" order by ") + desc;
}

QString SentenciaVendedor(const QString &usuario)
{
    // The stored name is trimmed on the database side and compared with the user name as given.
    return QStringLiteral("SELECT * FROM ta_USUARIOS where LTRIM(RTRIM(NOMBRE)) = ") + texto(usuario);
}

QString FiltroDeVendedor(const QString &vendedor)
{
    return QStringLiteral(" and IDVENDEDOR = ") + texto(vendedor);
}

QString SentenciaTarea(const QString &tarea, const QString &usuario)
{
    return QStringLiteral("SELECT tarea FROM ta_tareas where tarea = ") + texto(tarea)
        + QStringLiteral(" and usuario = ") + texto(usuario);
}

QString SentenciaDuplicado(const QString &tabla, const QString &campoDescripcion, const QString &textoTecleado)
{
    // The stored description is trimmed before it is compared, so padding in the table does not
    // hide a duplicate.
    return QStringLiteral("SELECT ") + campoDescripcion + QStringLiteral(" FROM ") + tabla
        + QStringLiteral(" where ltrim(rtrim(") + campoDescripcion + QStringLiteral(")) = ") + texto(textoTecleado)
        + u' ';
}

QString SentenciaMaximo(const QString &tabla, const QString &campoCodigo)
{
    // Only codes whose first character is a space or '9' count toward the maximum, as
    // right-justified numbers such as "  12" are. The alias keeps the column's own name, so
    // imgMas_Click reads it through m_campoCodigo.
    return QStringLiteral("SELECT MAX(") + campoCodigo + QStringLiteral(") as ") + campoCodigo
        + QStringLiteral(" FROM ") + tabla + QStringLiteral(" where (left(") + campoCodigo
        + QStringLiteral(",1) = ' ' or left(") + campoCodigo + QStringLiteral(",1) = '9') ");
}

QString SentenciaCodigoOcupado(const QString &tabla, const QString &campoCodigo, const QString &codigo)
{
    return QStringLiteral("SELECT ") + campoCodigo + QStringLiteral(" FROM ") + tabla + QStringLiteral(" where ")
        + campoCodigo + QStringLiteral(" = ") + texto(codigo);
}

QString SentenciaAlta(const QString &tabla, const QString &campoCodigo, const QString &campoDescripcion,
                      const QString &codigo, const QString &descripcion, const QString &cuenta, const QDate &hoy,
                      ado::Engine motor)
{
    const QString cabeza = QStringLiteral("INSERT INTO ") + tabla + u'(' + campoCodigo + u',' + campoDescripcion;
    // V_TA_Cpra_Vta also gets CantidadDias 1, HabilitadoPara 'VC', DtoMaximo 100 and today's date
    // written for the given engine. V_MA_MANTENIMIENTOS adds the trimmed cuenta, and every other
    // table gets only code and description.
    if (igual(tabla, "V_TA_Cpra_Vta"))
        return cabeza + QStringLiteral(",CantidadDias,HabilitadoPara,DtoMaximo,FechaHora_Grabacion) VALUES (")
            + texto(codigo) + u',' + texto(descripcion) + QStringLiteral(",1,'VC',100,")
            + LiteralFecha(hoy, motor) + u')';
    if (igual(tabla, "V_MA_MANTENIMIENTOS"))
        return cabeza + QStringLiteral(", CUENTA) VALUES (") + texto(codigo) + u',' + texto(descripcion) + u','
            + texto(cuenta.trimmed()) + u')';
    return cabeza + QStringLiteral(") VALUES (") + texto(codigo) + u',' + texto(descripcion) + u')';
}

bool InputsDeMotivo(const QString &tabla, InputsMotivo *inputs)
{
    // Each motive table's template is the row with the lowest motive id. Other tables return false
    // and leave *inputs untouched.
    if (igual(tabla, "V_TA_MotivoVta")) {
        *inputs = {QStringLiteral("SELECT top 1 * FROM V_TA_Input_Ventas order by idMotivoVta asc"),
                   QStringLiteral("[dbo].[V_TA_Input_Ventas]"), QStringLiteral("IdMotivoVta"),
                   kColumnasComunes + QStringList{QStringLiteral("DFI_IVARI"), QStringLiteral("DFI_IVARNI"),
                                                  QStringLiteral("COSTO_MERCADERIA"), QStringLiteral("V_DFI_IMPITC")}};
        return true;
    }
    if (igual(tabla, "V_TA_MotivoCpra")) {
        *inputs = {QStringLiteral("SELECT top 1 * FROM V_TA_Input_compras order by idMotivoCpra asc"),
                   QStringLiteral("V_TA_Input_Compras"), QStringLiteral("IdMotivoCpra"),
                   kColumnasComunes + QStringList{QStringLiteral("CFI_IVARI"), QStringLiteral("CFI_IVARNI"),
                                                  QStringLiteral("C_CFI_IMPITC"), QStringLiteral("CFI_IVARI1"),
                                                  QStringLiteral("CFI_IVARI2")}};
        return true;
    }
    return false;
}

QString SentenciaInputMotivo(const InputsMotivo &inputs, const QString &codigo, const QString &condIva,
                             const QList<QVariant> &valores, ado::Engine motor)
{
    // Every name is bracketed. The motive and condIva come first, and then the copied columns in
    // the order of inputs.copiadas.
    QStringList nombres{u'[' + inputs.columnaMotivo + u']', QStringLiteral("[CondIva]")};
    for (const QString &c : inputs.copiadas)
        nombres << u'[' + c + u']';
    QStringList literales{texto(codigo), texto(condIva)};
    // The values must follow the order of inputs.copiadas. CopiarInputsMotivo builds them from
    // that same list.
    for (const QVariant &v : valores)
        // a Null of the template stays an empty text, as the rows were always copied
        literales << (v.isNull() ? QStringLiteral("''") : LiteralTipado(v, motor));
    return QStringLiteral("INSERT INTO ") + inputs.destino + u'(' + nombres.join(u',') + QStringLiteral(") VALUES (")
        + literales.join(u',') + u')';
}
