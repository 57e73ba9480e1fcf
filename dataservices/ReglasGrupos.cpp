/*
 * Decides key columns and replication for tables of the companies-group database, and opens its
 * connection. ClavesDeTabla strips the owner mark from a table name. It then tries the named
 * rules, then rules chosen by the name's first three and six characters, then a last list, and
 * returns up to eight key column names, with empty strings filling the rest. TablaReplicable reads
 * GRP_ settings to say whether a table is replicated, and VerificaCampos lists a table's columns
 * and types through any DB_Dll. ConectarGrupoEmpresas fills a blank server, base and user from
 * settings and reopens the shared gDllGrupos connection with that base's credentials.
 */
#include "dataservices/ModGruposEmp.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Operador.h"

// Allocated once and never reseated, so every holder of the reference sees the same object;
// reiniciarModGruposEmp assigns over it instead of replacing it.
DB_Dll &gDllGrupos = *new DB_Dll;

void reiniciarModGruposEmp()
{
    // Copy-assigns a default-constructed DB_Dll, so every field of the shared object goes back to
    // its default-constructed value while the reference stays valid.
    gDllGrupos = DB_Dll();
}

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

QString sinMarcaPropietario(QString tabla)
{
    // Removes every occurrence in any letter case, e.g. "@admin_MA_CUENTAS" becomes "MA_CUENTAS";
    // the parameter is taken by value, so the caller's string is untouched.
    return tabla.remove(QStringLiteral("@ADMIN_"), CI);
}

bool esUno(const QString &a, const QString &b)
{
    // Table and key names are matched without regard to letter case throughout, so "ta_cpte"
    // equals "TA_Cpte".
    return a.compare(b, CI) == 0;
}

// "ID" followed by the name from `desde` on, less one final "S" when asked.
QString claveConstruida(const QString &nombre, int desde, bool quitarS)
{
    // With desde 5, "V_TA_Bancos" gives "Bancos", less its S, so "IDBanco"; "V_TA_CATEGORIA" gives
    // "IDCATEGORIA" because it does not end in S.
    QString resto = nombre.mid(desde);
    // The test ignores case, so a final lowercase s is dropped too.
    if (quitarS && resto.endsWith(u'S', CI))
        resto.chop(1);
    return QStringLiteral("ID") + resto;
}

// One rule: the tables it names and their keys. With `desde` >= 0 the first key is built from
// the caller's name (so its letter case follows the caller's) and `claves` follow it.
struct ReglaClaves {
    QStringList tablas;
    QStringList claves;
    // -1 means there is no built key; otherwise it is where the name's own part starts: 3 after
    // "TA_" or "MA_", and 5 after a five-character prefix such as "V_TA_" or "V_MA_".
    int desde = -1;
    // False keeps a final S, so "P_TA_Areas" gives "IDAreas".
    bool quitarS = true;
};

// Named tables, tried first; fixed keys of a built group come before the group.
const QList<ReglaClaves> &reglasNombradas()
{
    // Order matters because buscar takes the first rule that names the table. No rule here lacks
    // tables, so an unnamed table gets nullptr and ClavesDeTabla goes on to the prefix rules. For
    // example, "MA_ARTICULOS" gets "IDARTICULO", built from position 3, then "DESCRIPCION".
    static const QList<ReglaClaves> reglas = {
        {{"V_TA_CategoriaArticulo"}, {"IdCategoria"}},
        {{"s_ta_equiv"}, {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}},
        {{"V_MA_ARTCATREL"}, {"IDARTICULO", "IDCATEGORIA"}},
        {{"V_TA_INTERODBC"}, {"Proveedor"}},
        {{"AC_VENTASDIARIA", "AC_VENTASMES"}, {"UNEGOCIO", "FECHA", "IDARTICULO"}},
        {{"ta_cai"}, {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"}},
        {{"V_TA_Cpte"}, {"CODIGO", "TALONARIO"}},
        {{"V_TA_PERCEPCION"}, {"IDPERCEPCION"}},
        {{"V_TA_RETENCIONES"}, {"IDRETENCION"}},
        {{"V_ta_PoliticaPrecios"}, {"codigo"}},
        {{"V_TA_TarifaFlete"}, {"IdTarifaFlete"}},
        {{"V_TA_UnidadNegocio"}, {"Codigo"}},
        {{"V_TA_FAMILIAS"}, {"IdFamilia"}},
        {{"V_TA_FAMILIAS_USUARIOS"}, {"GrupoUser", "IdFamilia"}},
        {{"V_TA_CPRA_VTA"}, {"IDCOND_CPRA_VTA"}},
        {{"V_TA_TipoArticulo"}, {"IDTIPO"}},
        {{"V_TA_Cajas"}, {"IDCajas"}},
        {{"V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos",
          "V_TA_Tareas", "V_TA_Unidad", "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CATEGORIA",
          "V_TA_DESTINO", "V_TA_ORIGEN"},
         {}, 5},
        {{"P_TA_Areas"}, {}, 5, false},
        {{"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
          "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
          "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_IDIOMAS", "P_TA_TITULOs",
          "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"},
         {}, 5},
        {{"P_SINDICATOS"}, {"IdSindicato"}},
        {{"P_TA_Funciones"}, {}, 5, false},
        {{"TA_TipoArticulo"}, {"IDTIPO"}},
        {{"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_Rubros"}, {}, 3},
        {{"P_MA_Clientes"}, {"IDCLIENTE"}},
        {{"TA_Cpte"}, {"CODIGO", "DESCRIPCION"}},
        {{"V_MA_ARTICULOS"}, {}, 5},
        {{"MA_ARTICULOS"}, {"DESCRIPCION"}, 3},
        {{"MA_MODELOS"}, {"TIPO_REG", "NOMBRE", "SECUENCIA"}},
        {{"MA_CHOFERES"}, {"CODIGO", "NOMBRES"}},
        {{"MA_DESTINATARIOS"}, {"CODIGO", "NOMBRE"}},
        {{"MA_VEHICULOS"}, {"PATENTE", "MODELO"}},
        {{"MA_CONTACTOS_CUENTAS"}, {"IDCONTACTO", "CUENTA"}},
        {{"MA_CONTACTOS"}, {"IDCONTACTO"}},
        {{"MV_EJERCICIOS"}, {"PERIODO"}},
        {{"TA_USUARIOS"}, {"NOMBRE", "GRUPO"}},
        {{"MV_APLICACION"}, {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN",
                             "IDCOMPROBANTE_ORIGEN", "IDCOMPROBANTE_PRINT"}},
        {{"MV_ASIENTOS"}, {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA",
                           "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
        {{"MV_ASIENTOSCCOSTO"}, {"PERIODO", "MES_OPERATIVO", "[NUMERO ASIENTO]", "CUENTA", "SECUENCIA",
                                 "CCOSTO", "TIPO_REG"}},
        {{"MA_CUENTASCCOSTO"}, {"CODIGO", "CCOSTO"}},
        {{"MA_CUENTASCCOSTO_UNEG"}, {"CODIGO", "CCOSTO", "UNEGOCIO"}},
        {{"MA_CUENTAS_CCDIST"}, {"ID"}},
        {{"TA_REPORTES"}, {"NOMBRE"}},
    };
    return reglas;
}

// Names beginning "TA_" that do not take CODIGO.
const QList<ReglaClaves> &reglasTA()
{
    // Consulted only for "TA_" names that reglasNombradas did not match. The final rule has no
    // tables, so every other TA_ name gets the single key CODIGO and this list never yields
    // nullptr.
    static const QList<ReglaClaves> reglas = {
        {{"ta_configuracion"}, {"Clave"}},
        {{"ta_cotizacion"}, {"FECHA_HORA"}},
        {{"ta_config_form"}, {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
        {{"TA_CONFIG_IMP_CPTE"}, {"tc", "letra", "usuario"}},
        {{"TA_LOGOS"}, {"IDLOGO"}},
        {{"ta_cuentasiva"}, {"CFI_IVARI"}},
        {{"ta_menu"}, {"Menu", "Clave"}},
        {{"TA_RANGOS_DATOS_ADIC"}, {"DESCRIPCION"}},
        {{"TA_TAREAS"}, {"USUARIO", "SISTEMA", "TAREA"}},
        {{"TA_VISTAS"}, {"Nombre", "Campo", "TipoVista"}},
        {{"TA_MONEDAS_BILLETE"}, {"CUENTA", "DENOMINACION"}},
        {{}, {"CODIGO"}},
    };
    return reglas;
}

// Names beginning "MA_", by their first six characters, then by the whole name.
struct ReglaMA {
    // Compared with the name's first six characters in upper case, so entries must be upper case;
    // an empty list accepts any MA_ name.
    QStringList prefijos;
    QList<ReglaClaves> porNombre; // the last one, without tables, applies to every other name
};

const QList<ReglaMA> &reglasMA()
{
    // Groups are tried in order and the last has no prefixes, so every MA_ name lands in one;
    // within a group the last, table-less rule takes the remaining names. For example,
    // "MA_CUENTAS_SALDOS" has "MA_CUE" and gets CUENTA, IDVENDEDOR, while "MA_CUENTASADIC" falls
    // to CODIGO.
    static const QList<ReglaMA> reglas = {
        {{"MA_PRO", "MA_VEN", "MA_TRA", "MA_AGE"}, {{{}, {"Codigo", "Razon_Social"}}}},
        {{"MA_CLI"}, {{{}, {"Codigo", "Codigo_sucursal"}}}},
        {{"MA_CON"}, {{{}, {"id"}}}},
        {{"MA_CUE"},
         {{{"MA_CUENTAS_USUARIOS"}, {"GrupoUser", "Cuenta"}},
          {{"MA_CUENTAS"}, {"codigo"}},
          {{"MA_CUENTASSUC"}, {"CODIGO", "SUCURSAL"}},
          {{"MA_CUENTAS_AUTOCPTES"}, {"CUENTA", "SUCURSALCUENTA"}},
          {{"MA_CUENTAS_SALDOS"}, {"CUENTA", "IDVENDEDOR"}},
          {{}, {"CODIGO"}}}},
        {{"MA_EST"}, {{{}, {"ID"}}}},
        {{},
         {{{"MA_ClavePIN"}, {"CUENTA", "MOTIVO", "FECHASOLICITUD"}},
          {{"MA_SUBDIARIOSCOMPROBANTES"}, {"SUBDIARIO", "TC"}},
          {{"MA_CALENDARIO"}, {"FECHA"}},
          {{"MA_CASH_CONTROL", "MA_CASH-DETALLE", "MA_CASH_PROYECTADO", "MA_CASH_CTAS_PRINCIPALES"}, {"ID"}},
          {{"MA_CASH-GRUPO"}, {"CODIGO_CASH"}},
          {{}, {"Codigo"}}}},
    };
    return reglas;
}

const QList<ReglaClaves> &reglasFinales()
{
    // Reached only by names that no earlier rule or prefix handled; with no table-less rule here,
    // an unknown name gets nullptr and so eight empty keys.
    static const QList<ReglaClaves> reglas = {
        {{"v_ta_input_compras"}, {"IdMotivoCpra", "CondIva"}},
        {{"v_ta_input_ventas"}, {"IdMotivoVta", "CondIva"}},
        {{"v_ta_colores"}, {"Color"}},
        {{"v_ta_ctrl_chequeras"}, {"idbanco", "Serie", "Talonario"}},
        {{"v_ta_cuentascomision"}, {"id"}},
        {{"v_ta_interfaces"}, {"nombre"}},
        {{"V_TA_Interfaces_Detalle"}, {"INTERFACE", "NOMBRE_CAMPO"}},
        {{"V_TA_Interfaces_asignacionCampos"}, {"INTERFACE", "CAMPO_ORIGEN", "CAMPO_TABLA", "TABLA_ORIGEN", "CAMPO"}},
        {{"V_TA_Interfaces_EquiSueldo"}, {"TIPO", "SECUENCIA"}},
        {{"V_TA_Interfaces_Equivalencia"}, {"INTERFACE", "CAMPO_ORIGEN", "CAMPO"}},
        {{"V_TA_INTERFACES_FILTROS"}, {"NOMBRE_INTERFACE", "CAMPO"}},
        {{"v_ta_vendedores", "v_ta_vendedorescm"}, {"idvendedor"}},
        {{"P_MA_FAMILIAR"}, {"IDEMPRESA", "LEGAJO", "APELLIDO", "NOMBRE"}},
        {{"P_MA_LEGAJOS"}, {"IDEMPRESA", "LEGAJO"}},
        {{"V_MA_INSUMOS"}, {"IDARTICULO", "IDARTICULOINSUMO"}},
        {{"V_MA_PRECIOS"}, {"IDLISTA", "TipoLista", "IDARTICULO"}},
        {{"V_MA_PRECIOSCAB"}, {"IDLISTA", "TIPOLISTA"}},
        {{"V_MV_STATUS"}, {"TC", "IDCOMPROBANTE", "IDTAREA", "FECHAHORA"}},
        {{"V_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"}},
        {{"V_MV_CPTE_ELECTRONICOS"}, {"TC", "IDCOMPROBANTE", "IDREQUERIMIENTO"}},
        {{"V_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA"}},
        {{"V_MV_CPTEACCIONES"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"}},
        {{"V_MV_CPTEDOC"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "DOCUMENTO"}},
        {{"V_MV_CPTEENCOMISION"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "IMPORTE"}},
        {{"V_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDARTICULO", "SECUENCIA"}},
        {{"V_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDTAREA", "SECUENCIA"}},
        {{"V_MV_CPTETERCEROS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "DETALLE"}},
        {{"C_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "CUENTA"}},
        {{"C_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "CUENTA", "TIPO_OBS"}},
        {{"C_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDARTICULO", "CANTIDAD"}},
        {{"C_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDTAREA", "HORAS"}},
        {{"P_MV_CTROLHORARIOS"}, {"IDEMPRESA", "LEGAJO", "FECHAOPERATIVA"}},
        {{"P_MV_LIQUIDACIONES"}, {"EMPRESA", "NRO_LiQ", "LEGAJO", "PRIORIDAD", "CONCEPTO"}},
        {{"P_MV_LIQUIDACIONESCAB"}, {"EMPRESA", "NRO_LiQ", "LEGAJO"}},
        {{"V_MV_COMANDA"}, {"COMANDA", "IDCOMPROBANTE", "IDCOMPROBANTEG"}},
        {{"V_MV_PRECIOSHIS"}, {"FECHAHORA", "IDARTICULO", "USUARIO"}},
        {{"V_MV_STOCK"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO"}},
    };
    return reglas;
}

// The first rule of the list that names the table (a rule without tables names every table).
const ReglaClaves *buscar(const QList<ReglaClaves> &reglas, const QString &nombre)
{
    // A table-less rule is returned as soon as it is reached, so it must stay last in its list or
    // it hides the rules after it.
    for (const ReglaClaves &r : reglas) {
        if (r.tablas.isEmpty())
            return &r;
        for (const QString &t : r.tablas)
            if (esUno(t, nombre))
                return &r;
    }
    return nullptr;
}

// Fills at most eight slots: the built key first if there is one, then the fixed keys in order.
// Further keys are dropped, unused slots stay empty, and a null rule gives eight empty strings.
std::array<QString, 8> aplicar(const ReglaClaves *regla, const QString &nombre)
{
    std::array<QString, 8> claves;
    if (!regla)
        return claves;
    int i = 0;
    if (regla->desde >= 0)
        claves[i++] = claveConstruida(nombre, regla->desde, regla->quitarS);
    for (const QString &c : regla->claves)
        if (i < 8)
            claves[i++] = c;
    return claves;
}

} // namespace

std::array<QString, 8> ClavesDeTabla(const QString &Tabla)
{
    // Every later test uses the stripped name, so "@ADMIN_TA_Rubros" is looked up as "TA_Rubros"
    // and gets "IDRubro".
    const QString nombre = sinMarcaPropietario(Tabla);
    if (const ReglaClaves *r = buscar(reglasNombradas(), nombre))
        return aplicar(r, nombre);
    // Upper-cased so the prefix tests ignore case: "ma_clientes" gives "MA_" and "MA_CLI".
    const QString prefijo = nombre.left(3).toUpper();
    const QString seis = nombre.left(6).toUpper();
    if (prefijo == QLatin1String("TA_"))
        return aplicar(buscar(reglasTA(), nombre), nombre);
    if (prefijo == QLatin1String("MA_")) {
        // The last group of reglasMA accepts any prefix, so for MA_ names this loop always
        // returns.
        for (const ReglaMA &g : reglasMA())
            if (g.prefijos.isEmpty() || g.prefijos.contains(seis))
                return aplicar(buscar(g.porNombre, nombre), nombre);
    }
    if (prefijo == QLatin1String("[MA")) {
        static const ReglaClaves cuentasCaja{{}, {"Codigo", "nombre"}};
        // Only bracketed names starting "[MA_CA" get Codigo and nombre; other "[MA" names get
        // eight empty keys.
        return aplicar(seis == QLatin1String("[MA_CA") ? &cuentasCaja : nullptr, nombre);
    }
    if (prefijo == QLatin1String("MV_")) {
        if (seis == QLatin1String("MV_PRO"))
            return {QStringLiteral("ID"), QStringLiteral("ASUNTO")};
        if (seis == QLatin1String("MV_AGE"))
            return {QStringLiteral("ID")};
        // Any other MV_ name not named earlier, such as "MV_STOCK", gets no keys.
        return {};
    }
    return aplicar(buscar(reglasFinales(), nombre), nombre);
}

bool TablaReplicable(const QString &Tabla)
{
    // Only the value "0" leaves replication enabled; any other value turns it off for every table
    // before the lists are read.
    if (Cfg(QStringLiteral("GRP_Deshabilitado")) != QLatin1String("0"))
        return false;
    bool replicable = false;
    QString lista;
    Cfg(QStringLiteral("GRP_Tablas"), &lista);
    // Names are matched between bars, and a leading bar is added when missing, so
    // "MA_CUENTAS|TA_Rubros|" finds "|MA_CUENTAS|".
    if (!lista.trimmed().isEmpty()) {
        if (!lista.startsWith(u'|'))
            lista.prepend(u'|');
        const QString nombre = sinMarcaPropietario(Tabla);
        // Besides listed names, any table whose name contains V_MV_STATUS or V_MV_CPTE, such as
        // V_MV_CPTEDOC, is replicated, but only when the list is not blank.
        replicable = lista.contains(u'|' + nombre + u'|', CI) || Tabla.contains(QStringLiteral("V_MV_STATUS"), CI)
                     || Tabla.contains(QStringLiteral("V_MV_CPTE"), CI);
    }
    // These two are replicated even with a blank list; the disabling setting above still overrides
    // them.
    if (esUno(Tabla, QStringLiteral("ma_contactos_cuentas")) || esUno(Tabla, QStringLiteral("ma_cuentas_servicios")))
        replicable = true;
    if (esUno(Tabla, QStringLiteral("MA_CUENTAS")) || esUno(Tabla, QStringLiteral("MA_CUENTASADIC"))) {
        const QString checks = Cfg(QStringLiteral("GRP_CHECKS")).trimmed();
        if (!checks.isEmpty()) {
            // The switches only take a table out, never put one in.
            const QChar interruptor = ParametroAdicional == QLatin1String("1") ? checks.at(0)
                                                                                 : (checks.size() > 2 ? checks.at(2) : QChar());
            if (interruptor == u'0')
                replicable = false;
        }
    }
    return replicable;
}

QString VerificaCampos(const QString &Tabla, DB_Dll &Conexion, const QString &Excluir1, const QString &Excluir2,
                       const QString &Excluir3, const QString &Excluir4, bool Corchetes, QString &TiposDeDatos,
                       const QString &Excluir5)
{
    QString lista;
    TiposDeDatos.clear();
    // Blank exclusions are ignored, so unused Excluir parameters can be passed empty.
    const QStringList excluidos{Excluir1, Excluir2, Excluir3, Excluir4, Excluir5};
    ado::Recordset rs;
    // The schema is limited to the catalog gDBName and this table. On failure the error goes
    // through RegistraError and the open repeats while the answer is retry; any other answer
    // returns an empty list, with TiposDeDatos already cleared.
    while (!Conexion.gCnn().OpenSchema(ado::adSchemaColumns, {Conexion.gDBName, QVariant(), Tabla, QVariant()}, rs)) {
        const ado::Error &e = Conexion.gCnn().LastError();
        const int respuesta = RegistraError(ErrorInfo{e.Number, e.Description, e.Source}, BotonesErrorPorDefecto,
                                            QStringLiteral("VerificaCampos"));
        if (respuesta != ui::vbRetry)
            return QString();
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        // Columns A, B, C with Excluir1 "b" and Corchetes give "[A],[C]". TiposDeDatos gets their
        // two DATA_TYPE values in the same order, so the two lists line up by position.
        const QString nombre = rs.Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString();
        bool fuera = false;
        for (const QString &x : excluidos)
            fuera = fuera || (!x.isEmpty() && esUno(x, nombre));
        if (fuera)
            continue;
        if (!lista.trimmed().isEmpty())
            lista += u',';
        lista += Corchetes ? u'[' + nombre + u']' : nombre;
        if (!TiposDeDatos.isEmpty())
            TiposDeDatos += u',';
        TiposDeDatos += rs.Fields().Item(QStringLiteral("DATA_TYPE")).Value().toString();
    }
    return lista;
}

// Login and password are both looked up by database name. A non-empty motivo from ClaveBaseDatos
// later stops conectarGrupo from opening.
CredencialesBase CredencialesDeBase(const QString &Base)
{
    CredencialesBase c;
    c.login = LoginBaseDatos(Base);
    c.clave = ClaveBaseDatos(Base, &c.motivo);
    return c;
}

namespace {

// Only blank arguments are replaced; they are references, so the caller's variables receive the
// configured values.
void completarConLaConfiguracion(QString &Servidor, QString &Base, QString &Usuario)
{
    if (Servidor.isEmpty())
        Servidor = Cfg(QStringLiteral("GRP_Server"));
    if (Base.isEmpty())
        Base = Cfg(QStringLiteral("GRP_Base"));
    if (Usuario.isEmpty())
        Usuario = Cfg(QStringLiteral("GRP_User"));
}

void conectarGrupo(const QString &Servidor, const QString &Base, const CredencialesBase &Credenciales)
{
    // Any open connection is closed first, even when the new one is then refused for its
    // credentials.
    if (gDllGrupos.gOpenFlag) {
        gDllGrupos.gCnn().Close();
        gDllGrupos.gOpenFlag = false;
    }
    // The embedded engine's "sqlite:<folder>" is a server name as a whole; for the others the
    // port after ":" is dropped.
    gDllGrupos.gServidor = Servidor.startsWith(QStringLiteral("sqlite:"), CI) ? Servidor : Servidor.section(u':', 0, 0);
    gDllGrupos.gDBName = Base;
    // The login and password are credentials settings of the database, its name by default.
    gDllGrupos.gUsuario = Credenciales.login;
    gDllGrupos.gUserPassWord = Credenciales.clave;
    // Server, database and credentials are already stored here, so a refused connection leaves
    // gDllGrupos with the new settings and gOpenFlag false.
    if (!Credenciales.motivo.isEmpty()) {
        ui::MsgBox(Credenciales.motivo, ui::vbCritical, QStringLiteral("Atención"));
        return;
    }
    gDllGrupos.OpenServerADODB(false, 3, QString(), true, true);
}

} // namespace

void ConectarGrupoEmpresas(QString &Servidor, QString &Base, QString &Usuario)
{
    completarConLaConfiguracion(Servidor, Base, Usuario);
    // The credentials are those of the database named once settings are filled in.
    conectarGrupo(Servidor, Base, CredencialesDeBase(Base));
}

void ConectarGrupoEmpresas(QString &Servidor, QString &Base, QString &Usuario, const CredencialesBase &Credenciales)
{
    // Credentials read for a blank name are not those of the configured database.
    const bool baseConfigurada = Base.isEmpty();
    completarConLaConfiguracion(Servidor, Base, Usuario);
    // With Base "" and GRP_Base "Grupo", the credentials are read for "Grupo"; with Base "Otra",
    // the caller's Credenciales are used unchanged.
    conectarGrupo(Servidor, Base, baseConfigurada ? CredencialesDeBase(Base) : Credenciales);
}
