/*
 * Fills in the lookup definition for a table name and may run the lookup itself. A chain of name
 * tests, exact names first and prefixes after, sets the shown columns, the key column and the
 * extra column, and renames two tables. When consultas.kqx exists in the application folder and
 * the program is none of the three direct ones, a select is built and passed, with the extra
 * column and TextoWhere, to the gConsulta() driver, and its returned key and first extra value
 * replace CampoClave and CampoExtra. Otherwise the plain search runs only when MostrarConsulta is
 * set.
 */
#include "lookup/DefQConsulta.h"

#include "lookup/Lib_ClsCons3.h"
#include "platform/vb/AppPath.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Case-insensitive test of nombre against each listed name.
bool es(const QString &nombre, std::initializer_list<const char *> lista)
{
    for (const char *n : lista) {
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString sinSFinal(QString texto)
{
    // Drops one trailing S or s only, e.g. "IDRubros" -> "IDRubro".
    if (texto.endsWith(QLatin1Char('S')) || texto.endsWith(QLatin1Char('s')))
        texto.chop(1);
    return texto;
}

// "ID" + what follows the first occurrence of prefijo, keeping the caller's letter case.
QString despuesDe(const QString &nombre, const QString &prefijo)
{
    // Only the tail after the prefix is returned, and callers prepend "ID"; when the prefix is
    // absent the tail is empty.
    const int pos = nombre.indexOf(prefijo, 0, Qt::CaseInsensitive);
    return pos < 0 ? QString() : nombre.mid(pos + prefijo.size());
}

// Key column of a V_TA_ table, e.g. V_TA_Bancos -> IDBanco, while V_TA_Deposito, with no final S,
// gives IDDeposito.
QString claveV(const QString &nombre)
{
    if (es(nombre, {"V_TA_CPRA_VTA"}))
        return QStringLiteral("IDCOND_CPRA_VTA");
    if (es(nombre, {"V_TA_TipoArticulo"}))
        return QStringLiteral("IDTIPO");
    if (es(nombre, {"V_TA_Cajas"}))
        return QStringLiteral("IDCajas");
    return sinSFinal(QStringLiteral("ID") + despuesDe(nombre, QStringLiteral("V_TA_")));
}

QString claveP(const QString &nombre)
{
    // Drops five characters, the length of "P_TA_" and of "P_MA_", e.g. P_MA_Empresas ->
    // IDEmpresa; P_TA_Areas keeps its S, giving IDAreas.
    const QString clave = QStringLiteral("ID") + nombre.mid(5);
    return es(nombre, {"P_TA_Areas"}) ? clave : sinSFinal(clave);
}

QString claveT(const QString &nombre)
{
    if (es(nombre, {"TA_TipoArticulo"}))
        return QStringLiteral("IDTIPO");
    // e.g. TA_Rubros -> IDRubro.
    return sinSFinal(QStringLiteral("ID") + despuesDe(nombre, QStringLiteral("TA_")));
}

// Sets the three outputs in order: shown columns, key, extra.
void columnas(QString &mostrar, QString &clave, QString &extra, const QString &m, const QString &c,
              const QString &e)
{
    mostrar = m;
    clave = c;
    extra = e;
}

// The three sibling programs that look up their tables directly.
bool programaDirecto()
{
    // completeBaseName drops only the last suffix, so an ".exe" and letter case do not affect the
    // test.
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return es(programa, {"gavron", "gavronliq", "gavronrrhh"});
}

} // namespace

void DefinirQConsulta(QString &NombreTabla, QString &CamposMostrar, QString &CampoClave,
                      QString &CampoExtra, bool MostrarConsulta, QString &TextoWhere)
{
    // The tests use the original name, because a matching branch may rename NombreTabla.
    const QString t = NombreTabla;
    const QString u = t.toUpper();
    const QString vacio;
    // Exact names come before the prefix rules below, so names such as TA_USUARIOS or TA_Cpte
    // never reach the general TA_ rule.
    if (es(t, {"vt_proveedores", "vt_clientes"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "Razon_Social", "Codigo", vacio);
    } else if (es(t, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
        // Both names are looked up through VT_TA_Cpte.
        NombreTabla = QStringLiteral("VT_TA_Cpte");
        columnas(CamposMostrar, CampoClave, CampoExtra, "Descripcion", "Codigo", vacio);
    } else if (es(t, {"V_TA_PERCEPCION"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", "IDPERCEPCION", vacio);
    } else if (es(t, {"V_TA_RETENCIONES"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", "IDRETENCION", vacio);
    } else if (es(t, {"V_TA_UNIDADNEGOCIO"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", "CODIGO", vacio);
    } else if (es(t, {"V_ta_PoliticaPrecios"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "Descripcion", "codigo", vacio);
    } else if (es(t, {"V_TA_CATEGORIAARTICULO"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", "idcategoria", vacio);
    } else if (es(t, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra",
                      "V_TA_Deposito", "V_TA_Tecnicos", "V_TA_Tareas", "V_TA_Unidad",
                      "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CPRA_VTA",
                      "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra,
                 es(t, {"V_TA_Tecnicos"}) ? QStringLiteral("NOMBRE") : QStringLiteral("DESCRIPCION"),
                 claveV(t), vacio);
    } else if (es(t, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion",
                      "P_TA_CentroMedico", "P_TA_FormasDePago", "P_MA_Empresas",
                      "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso", "P_TA_Grupos",
                      "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS", "P_TA_TITULOs",
                      "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra,
                 es(t, {"P_MA_Empresas"}) ? QStringLiteral("NombreEmpresa") : QStringLiteral("Descripcion"),
                 claveP(t), vacio);
    } else if (es(t, {"P_SINDICATOS"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "Descripcion", "IdSindicato", vacio);
    } else if (es(t, {"P_TA_Funciones"})) {
        // The key comes from the name with its S kept: P_TA_Funciones -> IDFunciones.
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", QStringLiteral("ID") + t.mid(5), vacio);
    } else if (es(t, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", claveT(t), vacio);
    } else if (es(t, {"P_MA_Clientes"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "RAZON_SOCIAL", "IDCLIENTE", vacio);
    } else if (es(t, {"TA_Cpte"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", "CODIGO", "DESCRIPCION");
    } else if (es(t, {"V_TA_VENDEDORES"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "NOMBRE", "idvendedor", "NOMBRE");
    } else if (es(t, {"V_MA_ARTICULOS"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION",
                 sinSFinal(QStringLiteral("ID") + despuesDe(t, QStringLiteral("V_MA_"))), "DESCRIPCION");
    } else if (es(t, {"V_MV_COTIZAR"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "COT_OBSERVACIONES", "IDARTICULO",
                 "COT_OBSERVACIONES");
    } else if (es(t, {"MA_ARTICULOS"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION",
                 sinSFinal(QStringLiteral("ID") + despuesDe(t, QStringLiteral("MA_"))), "DESCRIPCION");
    } else if (es(t, {"MA_MODELOS"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "NOMBRE", "NOMBRE", "NOMBRE");
    } else if (es(t, {"MA_CHOFERES"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "APELLIDO, NOMBRES", "CODIGO", "NOMBRES");
    } else if (es(t, {"MA_DESTINATARIOS"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "NOMBRE", "CODIGO", "NOMBRE");
    } else if (es(t, {"MA_VEHICULOS"})) {
        // Several shown columns go into the select list exactly as written.
        columnas(CamposMostrar, CampoClave, CampoExtra, "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE",
                 "MODELO");
    } else if (es(t, {"MV_EJERCICIOS"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", "PERIODO", "DESCRIPCION");
    } else if (es(t, {"TA_USUARIOS"})) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "NOMBRE", "NOMBRE", vacio);
    } else if (u.left(3) == QLatin1String("TA_")) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "DESCRIPCION", "CODIGO", "DESCRIPCION");
    } else if (u.left(3) == QLatin1String("MA_")) {
        // The first six letters pick the column set, e.g. MA_PROVEEDORES uses Razon_Social.
        const QString seis = u.left(6);
        if (seis == QLatin1String("MA_PRO") || seis == QLatin1String("MA_VEN")
            || seis == QLatin1String("MA_TRA") || seis == QLatin1String("MA_CON")
            || seis == QLatin1String("MA_AGE"))
            columnas(CamposMostrar, CampoClave, CampoExtra, "Razon_Social", "Codigo", "Razon_Social");
        else if (seis == QLatin1String("MA_CLI"))
            columnas(CamposMostrar, CampoClave, CampoExtra, "Razon_Social", "Codigo", "Codigo_sucursal");
        else
            columnas(CamposMostrar, CampoClave, CampoExtra, "Descripcion", "Codigo", "Descripcion");
    } else if (u.left(3) == QLatin1String("[MA")) {
        // A bracketed name sets columns only for [MA_CA...; any other bracketed name, like any
        // unmatched name, leaves the outputs as the caller passed them.
        if (u.left(6) == QLatin1String("[MA_CA"))
            columnas(CamposMostrar, CampoClave, CampoExtra, "nombre", "Codigo", "nombre");
    } else if (u.left(6) == QLatin1String("MV_PRO")) {
        columnas(CamposMostrar, CampoClave, CampoExtra, "ASUNTO", "ID", "ASUNTO");
    }
    // Runs after the chain, overriding the TA_ columns this name was given there.
    if (es(t, {"ta_codigospostales"}))
        columnas(CamposMostrar, CampoClave, CampoExtra, "LOCALIDAD", "cp", "LOCALIDAD");

    Lib_ClsCons3 &driver = gConsulta();
    // The masks file is searched for by name, in any letter case, on every call.
    const bool hayMascaras = QFileInfo(vb::findFileNoCase(vb::appPath(), QStringLiteral("consultas.kqx"))).isFile();
    if (hayMascaras && !programaDirecto()) {
        // Tested on the possibly renamed name; the key becomes CODIGO in capitals.
        if (es(NombreTabla, {"VT_CLIENTES", "VT_PROVEEDORES"}))
            CampoClave = QStringLiteral("CODIGO");
        // e.g. "select Razon_Social,Codigo from MA_PROVEEDORES " followed by TextoWhere.
        const QString sentencia = QStringLiteral("select ") + CamposMostrar + QLatin1Char(',')
                                  + CampoClave + QStringLiteral(" from ") + NombreTabla
                                  + QLatin1Char(' ') + TextoWhere;
        driver.CampoDevuelto = CampoClave;
        // The extra column joins the driver's returned fields; the first of Valores is later read
        // into CampoExtra.
        if (!CampoExtra.isEmpty())
            driver.CmpsDevueltos.append(CampoExtra);
        driver.ConsultaSearch(NombreTabla, &driver.CmpsDevueltos, QString(), nullptr, &TextoWhere,
                              sentencia);
        // An empty returned value means nothing was chosen, and both outputs are cleared.
        if (!driver.ValorDevuelto.isEmpty()) {
            CampoClave = driver.ValorDevuelto;
            if (!driver.Valores.isEmpty())
                CampoExtra = driver.Valores.first();
        } else {
            CampoClave.clear();
            CampoExtra.clear();
        }
        // This path ignores MostrarConsulta.
        return;
    }
    // Outside the masks path, and when not asked to show the lookup, only the column definitions
    // are returned.
    if (!MostrarConsulta)
        return;
    // A blank shown list becomes *, giving e.g. "select  * ,CODIGO from ...".
    if (CamposMostrar.trimmed().isEmpty())
        CamposMostrar = QStringLiteral(" * ");
    const QString sentencia = QStringLiteral("select ") + CamposMostrar + QLatin1Char(',') + CampoClave
                              + QStringLiteral(" from ") + NombreTabla + QLatin1Char(' ') + TextoWhere;
    driver.CampoDevuelto = CampoClave;
    driver.ConsultaSearch(sentencia);
    // Only the key is replaced by the returned value; CampoExtra keeps the column name set above.
    CampoClave = driver.ValorDevuelto;
}
