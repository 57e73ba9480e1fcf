/*
 * Works out, from the name a code search box is set up with, the table it reads, its code and
 * description columns, an extra filter and some flags. AplicarReglasNombre runs reglasDeNombre, an
 * ordered chain of fixed tables and name tests in which the first match wins and may rewrite TB or
 * Tabla. AplicarReglasTabla then looks at the table the first pass left in c.Tabla. It sets the
 * filter, sometimes columns, and the result. Both passes write into the same ConfiguracionTabla,
 * so any column no rule sets keeps what the caller put there. All name comparisons ignore case.
 */
#include "codesearch/TablasBusqueda.h"

#include <QStringList>

#include <initializer_list>

namespace {

bool igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// True when a equals any of the names, ignoring case; an empty list gives false.
bool unoDe(const QString &a, std::initializer_list<const char *> nombres)
{
    for (const char *n : nombres)
        if (igual(a, n))
            return true;
    return false;
}

bool empieza(const QString &a, const char *prefijo)
{
    return a.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

// Drops exactly one trailing "S" or "s": "Rubros" gives "Rubro", "Deposito" stays as it is, and
// "S" gives an empty text.
QString sinUltimaS(const QString &texto)
{
    return texto.endsWith(QLatin1Char('S'), Qt::CaseInsensitive) ? texto.chopped(1) : texto;
}

// Names whose columns are fixed, in the order of the rules.
struct ReglaFija {
    std::initializer_list<const char *> nombres;
    const char *codigo;
    const char *descripcion;
};

// The fixed rules are split into several tables so that the tests placed between them keep their
// place in the order; kFijasPrimeras is checked before anything else.
const ReglaFija kFijasPrimeras[] = {
    {{"vt_clientes"}, "Codigo", "Razon_Social"},
    {{"vt_proveedores"}, "Codigo", "Razon_Social"},
};

const ReglaFija kFijasSiguientes[] = {
    {{"V_TA_PERCEPCION"}, "IDPERCEPCION", "DESCRIPCION"},
    {{"V_TA_RETENCIONES"}, "IDRETENCION", "DESCRIPCION"},
    {{"V_TA_UNIDADNEGOCIO"}, "CODIGO", "DESCRIPCION"},
    {{"V_ta_PoliticaPrecios"}, "codigo", "Descripcion"},
    {{"V_TA_CATEGORIAARTICULO"}, "idcategoria", "DESCRIPCION"},
};

const std::initializer_list<const char *> kVistasTA = {
    "V_TA_ORIGEN", "V_TA_DESTINO", "V_TA_CATEGORIA", "V_TA_CPRA_VTA", "V_TA_MotivoStock", "V_TA_Rubros",
    "V_TA_TipoArticulo", "V_TA_Unidad", "V_TA_Tareas", "V_TA_Tecnicos", "V_TA_Deposito", "V_TA_MotivoCpra",
    "V_TA_MotivoVta", "V_TA_Bancos", "V_TA_Cajas"};

const std::initializer_list<const char *> kPersonal = {
    "P_TA_EstadoCivil", "P_TA_Parentesco", "P_TA_ESTADOPOSTULANTE", "P_TA_TITULOs", "P_TA_IDIOMAS",
    "P_TA_Areas", "P_TA_EstadoBusqueda", "P_TA_Grupos", "P_TA_MotivoEgreso", "P_TA_ObraSocial",
    "P_TA_ZONARESIDENCIA", "P_MA_Empresas", "P_TA_FormasDePago", "P_TA_CentroMedico", "P_TA_Categorizacion",
    "P_TA_CONOCIMIENTOS", "P_TA_NIVELESTUDIO"};

const ReglaFija kFijasFinales[] = {
    {{"P_MA_Clientes"}, "IDCLIENTE", "RAZON_SOCIAL"},
    {{"TA_Cpte"}, "CODIGO", "DESCRIPCION"},
    {{"V_MA_MANTENIMIENTOS"}, "CODIGO", "DESCRIPCION"},
    {{"V_TA_VENDEDORES"}, "idvendedor", "NOMBRE"},
};

const ReglaFija kMaestros[] = {
    {{"V_MV_COTIZAR"}, "IDARTICULO", "COT_OBSERVACIONES"},
    {{"MA_MODELOS"}, "NOMBRE", "NOMBRE"},
    {{"MA_CHOFERES"}, "CODIGO", "APELLIDO"},
    {{"MA_DESTINATARIOS"}, "CODIGO", "NOMBRE"},
    {{"MA_VEHICULOS"}, "PATENTE", "PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO"},
    {{"MV_EJERCICIOS"}, "PERIODO", "DESCRIPCION"},
    {{"TA_USUARIOS"}, "NOMBRE", "NOMBRE"},
};

// The first rule whose names include c.TB sets both columns and stops the search. When nothing
// matches, c is left unchanged and the result is false.
bool aplicarFijas(ConfiguracionTabla &c, const ReglaFija *reglas, size_t cuantas)
{
    for (size_t i = 0; i < cuantas; ++i) {
        if (unoDe(c.TB, reglas[i].nombres)) {
            c.CampoCodigo = QLatin1String(reglas[i].codigo);
            c.CampoDescripcion = QLatin1String(reglas[i].descripcion);
            return true;
        }
    }
    return false;
}

// Takes the length from the array type, so a caller cannot pass a count that does not fit the
// table.
template <size_t N>
bool aplicarFijas(ConfiguracionTabla &c, const ReglaFija (&reglas)[N])
{
    return aplicarFijas(c, reglas, N);
}

void columnas(ConfiguracionTabla &c, const QString &codigo, const char *descripcion)
{
    c.CampoCodigo = codigo;
    c.CampoDescripcion = QLatin1String(descripcion);
}

// The rules after the fixed ones at the head; true when one matched.
bool reglasDeNombre(ConfiguracionTabla &c)
{
    // TB is a reference to c.TB, so after a rule rewrites c.TB, later reads of TB see the new
    // name; every rewrite of TB is followed by a return or by reads of c.TB only.
    const QString &TB = c.TB;
    if (aplicarFijas(c, kFijasPrimeras))
        return true;
    // Both names are rewritten to VT_TA_Cpte in TB; Tabla is not touched here.
    if (unoDe(TB, {"V_TA_Cpte", "TA_COMPROBANTES"})) {
        columnas(c, QStringLiteral("Codigo"), "Descripcion");
        c.TB = QStringLiteral("VT_TA_Cpte");
        return true;
    }
    if (aplicarFijas(c, kFijasSiguientes))
        return true;
    // The code column is derived after "V_TA_": "V_TA_Rubros" gives IDRubro, and "V_TA_Tecnicos"
    // gives IDTecnico with NOMBRE. Three names get a fixed code instead, because "V_TA_CPRA_VTA"
    // would otherwise derive IDCPRA_VTA.
    if (unoDe(TB, kVistasTA)) {
        QString codigo = CodigoDerivado(TB, "V_TA_");
        if (igual(TB, "V_TA_CPRA_VTA"))
            codigo = QStringLiteral("IDCOND_CPRA_VTA");
        else if (igual(TB, "V_TA_TipoArticulo"))
            codigo = QStringLiteral("IDTIPO");
        else if (igual(TB, "V_TA_Cajas"))
            codigo = QStringLiteral("IDCajas");
        columnas(c, codigo, igual(TB, "V_TA_Tecnicos") ? "NOMBRE" : "DESCRIPCION");
        return true;
    }
    // mid(5) drops the five-character prefix "P_TA_" or "P_MA_". "P_TA_IDIOMAS" gives IDIDIOMA and
    // "P_TA_TITULOs" gives IDTITULO. P_TA_Areas keeps its S as IDAreas, and "P_MA_Empresas" gives
    // IDEmpresa with NombreEmpresa.
    if (unoDe(TB, kPersonal)) {
        const QString resto = TB.mid(5);
        columnas(c, QStringLiteral("ID") + (igual(TB, "P_TA_Areas") ? resto : sinUltimaS(resto)),
                 igual(TB, "P_MA_Empresas") ? "NombreEmpresa" : "Descripcion");
        return true;
    }
    if (igual(TB, "P_SINDICATOS")) {
        columnas(c, QStringLiteral("IdSindicato"), "Descripcion");
        return true;
    }
    if (igual(TB, "P_TA_Funciones")) {
        // No S is dropped here: the code column is IDFunciones.
        columnas(c, QStringLiteral("ID") + TB.mid(5), "DESCRIPCION");
        return true;
    }
    if (unoDe(TB, {"TA_Rubros", "TA_TipoArticulo", "TA_MotivoStock", "TA_Deposito", "TA_Categoria"})) {
        // "TA_Rubros" gives IDRubro and "TA_Deposito" gives IDDeposito; "TA_TipoArticulo" alone is
        // fixed to IDTIPO.
        columnas(c, igual(TB, "TA_TipoArticulo") ? QStringLiteral("IDTIPO") : CodigoDerivado(TB, "TA_"),
                 "DESCRIPCION");
        return true;
    }
    if (aplicarFijas(c, kFijasFinales))
        return true;
    // Gives IDARTICULO and marks the name with the articles flag; the plain MA_ARTICULOS below
    // gets the same column without the flag.
    if (igual(TB, "V_MA_ARTICULOS")) {
        columnas(c, CodigoDerivado(TB, "V_MA_"), "DESCRIPCION");
        c.Articulos = true;
        return true;
    }
    if (igual(TB, "MA_ARTICULOS")) {
        columnas(c, CodigoDerivado(TB, "MA_"), "DESCRIPCION");
        return true;
    }
    // MA_VEHICULOS stores several comma-separated columns as its description text.
    if (aplicarFijas(c, kMaestros))
        return true;
    // Matches names that start with "TA_" or have "TA_" at positions 4 to 6, such as "FIS_TA_IVA".
    // For the "FIS_" ones, both TB and Tabla lose their first four characters, and Tabla is cut
    // without being checked.
    if (igual(TB.left(3), "TA_") || igual(TB.mid(4, 3), "TA_")) {
        columnas(c, QStringLiteral("CODIGO"), "DESCRIPCION");
        if (empieza(TB, "FIS_")) {
            c.TB = TB.mid(4);
            c.Tabla = c.Tabla.mid(4);
        }
        if (igual(c.TB, "TA_COMPROBANTES_1")) {
            c.TB = QStringLiteral("TA_COMPROBANTES");
            c.Tabla = QStringLiteral("TA_COMPROBANTES");
        }
        return true;
    }
    // The first six characters, upper-cased, choose the description for "MA_" names: "MA_Clientes"
    // gives "MA_CLI", so Razon_Social; "MA_Marcas" gives Descripcion.
    const QString seis = TB.left(6).toUpper();
    if (empieza(TB, "MA_")) {
        const bool razon = QStringList{QStringLiteral("MA_PRO"), QStringLiteral("MA_VEN"), QStringLiteral("MA_TRA"),
                                       QStringLiteral("MA_CON"), QStringLiteral("MA_AGE"), QStringLiteral("MA_CLI")}
                               .contains(seis);
        columnas(c, QStringLiteral("Codigo"), razon ? "Razon_Social" : "Descripcion");
        return true;
    }
    // Every "[MA" or "MV_" name counts as known, but only "[MA_CA" and "MV_PRO" set columns; the
    // others keep the caller's columns.
    if (empieza(TB, "[MA")) {
        if (seis == QLatin1String("[MA_CA"))
            columnas(c, QStringLiteral("Codigo"), "nombre");
        return true;
    }
    if (empieza(TB, "MV_")) {
        if (seis == QLatin1String("MV_PRO"))
            columnas(c, QStringLiteral("ID"), "ASUNTO");
        return true;
    }
    if (unoDe(TB, {"SERIE", "MPAGO"})) {
        columnas(c, QStringLiteral("CodigoOpcional"), "Descripcion");
        c.Tabla = QStringLiteral("VT_MP_PAGOS");
        return true;
    }
    if (igual(TB, "TC")) {
        columnas(c, QStringLiteral("CODIGO"), "DESCRIPCION");
        c.TB = QStringLiteral("TA_COMPROBANTES");
        c.Tabla = c.TB;
        return true;
    }
    if (igual(TB, "V_TA_MOTIVOS")) {
        columnas(c, QStringLiteral("CODIGO"), "DESCRIPCION");
        c.Tabla = TB;
        return true;
    }
    // FECHA sets only the date mode; the columns and table stay as they were.
    if (igual(TB, "FECHA")) {
        c.ModoFecha = true;
        return true;
    }
    // No rule knew the name; AplicarReglasNombre then makes the search unavailable.
    return false;
}

} // namespace

// Without the prefix, the whole name is used: "MA_ARTICULOS" after "MA_" gives IDARTICULO, and "X"
// after "V_TA_" gives IDX.
QString CodigoDerivado(const QString &nombre, const QString &prefijo)
{
    const int pos = int(nombre.indexOf(prefijo, 0, Qt::CaseInsensitive));
    return QStringLiteral("ID") + sinUltimaS(pos < 0 ? nombre : nombre.mid(pos + prefijo.size()));
}

// ReglaHallada reflects this pass only. Resultado is only ever cleared here, so when a rule
// matches, the value the caller set stands.
void AplicarReglasNombre(ConfiguracionTabla &c)
{
    c.ReglaHallada = reglasDeNombre(c);
    if (!c.ReglaHallada)
        c.Resultado = false;
}

void AplicarReglasTabla(ConfiguracionTabla &c)
{
    c.FiltroAdicional.clear();
    const QString &t = c.Tabla;
    if (igual(t, "MA_CUENTAS_CAJAYBANCO")) {
        c.Tabla = QStringLiteral("MA_CUENTAS");
        c.FiltroAdicional =
            QStringLiteral("and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1");
    } else if (igual(t, "MA_CUENTAS")) {
        c.FiltroAdicional = QStringLiteral(" and Dada_De_Baja = 0 ");
    } else if (igual(t, "MA_CUENTAS/SOLOIMPUTABLES")) {
        c.Tabla = QStringLiteral("MA_CUENTAS");
        c.FiltroAdicional = QStringLiteral(
            " and (TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR "
            "MEDIODEPAGO = 'RI' OR MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND TITULO = 0 AND Dada_De_Baja = 0 ");
    } else if (unoDe(t, {"VT_PROVEEDORES", "VT_CLIENTES"})) {
        c.FiltroAdicional = QStringLiteral("and Dada_De_Baja = 0");
        c.FiltroVendedor = true;
        c.ReglaHallada = true;
        return; // the result stays as the first table left it
    } else if (unoDe(t, {"V_MA_ARTICULOS", "VT_MA_ARTICULOS"})) {
        c.FiltroAdicional = QStringLiteral("and SUSPENDIDO = 0");
    } else if (igual(t, "MA_CONTACTOS")) {
        // Overwrites whatever the first pass set: "MA_CONTACTOS" got Codigo and Descripcion from
        // the "MA_" rule and ends with IdContacto and Nombre_y_Apellido.
        columnas(c, QStringLiteral("IdContacto"), "Nombre_y_Apellido");
    } else if (igual(t, "V_TA_FAMILIAS")) {
        columnas(c, QStringLiteral("IDFAMILIA"), "DESCRIPCION");
        // Tabla goes back to TB, the name as the first pass left it.
        c.Tabla = c.TB;
    } else {
        // An unknown table changes nothing beyond the cleared filter; Resultado and ReglaHallada
        // stay as the first pass left them.
        return;
    }
    // Any table matched here makes the search available, even after the first pass cleared
    // Resultado.
    c.Resultado = true;
    c.ReglaHallada = true;
}
