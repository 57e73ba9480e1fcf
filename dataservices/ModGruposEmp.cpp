/*
 * Sends one changed row of the company database to other databases. ActualizaGEmpresas first
 * checks the request with motivoDeRechazo. It then walks the active points of sale of V_TA_TPV,
 * skips those whose exclusion column for the table's group is set, and tests each one through
 * gDllRemota. It hands each reachable point, and then the group company database, to
 * replicarEnDestino. That function repoints the shared gDllGrupos, builds the row condition, and
 * chooses INSERT, UPDATE or DELETE. The source rows are read through gDll and written as literals
 * by the target's rules through LiteralReplica.
 */
#include "dataservices/ModGruposEmp.h"

#include "core/config/Auditoria.h"
#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/Formato.h"
#include "dataservices/ConexionBaseRemota.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "startup/IniciarSesion.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Which exclusion column of a point of sale decides whether it takes a table. A table of no
// group never goes to the points of sale; the configuration goes to every one.
struct GrupoTablas {
    QStringList tablas;
    QString columnaExclusion;
};

// Built once on the first call and never changed afterwards, so the pointers grupoDe returns stay
// valid.
const QList<GrupoTablas> &gruposDeTablas()
{
    static const QList<GrupoTablas> grupos = {
        {{"V_MA_ARTICULOS", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL"}, "OL_ExceptoArticulos"},
        {{"V_MA_PRECIOS", "V_MA_PRECIOSCAB", "V_MA_Precios_Borrador"}, "OL_ExceptoPrecios"},
        {{"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTASADIC", "MA_CLAVEPIN"}, "OL_ExceptoCuentas"},
        {{"TA_CCOSTO", "TA_CONDIVA", "TA_CUENTASIVA", "TA_ESTADOS", "TA_MONEDAS", "TA_PAISES", "TA_TAREAS",
          "TA_TIPODOCUMENTO", "TA_TIPOVEHICULO", "TA_USUARIOS", "V_TA_BANCOS", "V_TA_CAJAS", "V_TA_CATEGORIA",
          "V_TA_COLORES", "V_TA_CPRA_VTA", "V_TA_CPRA_VTADIAS", "V_TA_DEPOSITO", "V_TA_FAMILIAS",
          "V_TA_INPUT_COMPRAS", "V_TA_INPUT_VENTAS", "V_TA_MOTIVOCPRA", "V_TA_MOTIVOVTA", "V_TA_MOTIVOSTOCK",
          "V_TA_PERCEPCION", "V_TA_ORIGEN", "V_TA_RUBROS", "V_TA_STATUS", "V_TA_TAREAS", "V_TA_TECNICOS",
          "V_TA_UNIDAD", "V_TA_UNIDADNEGOCIO", "V_TA_VENDEDORES"},
         "OL_ExceptoTablas"},
        {{"TA_CONFIGURACION"}, QString()},
    };
    return grupos;
}

// Compares the name case-insensitively against each group's tables in list order. Null means no
// group, and ActualizaGEmpresas then skips every point of sale.
const GrupoTablas *grupoDe(const QString &tabla)
{
    for (const GrupoTablas &g : gruposDeTablas())
        if (g.tablas.contains(tabla, CI))
            return &g;
    return nullptr;
}

// Read on the target through the owner marker, so that the table itself and not its
// confidential view is read.
bool seLeeSinConfidencial(const QString &tabla)
{
    static const QStringList tablas{"MA_CUENTAS", "V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS"};
    return tablas.contains(tabla, CI);
}

// Columns an update leaves as they are on the target.
bool fueraDeActualizacion(const QString &columna)
{
    static const QStringList columnas{"ID", "IMAGE", "OBSERVACIONES", "DescripcionAdicional"};
    return columnas.contains(columna, CI);
}

// A column name as a statement needs it: a name with a blank goes between brackets.
QString nombreEnSentencia(const QString &columna)
{
    // Example: "Precio Lista" becomes "[Precio Lista]", while "[Precio Lista]" and "Codigo" stay
    // as they are.
    return columna.contains(u' ') && !columna.startsWith(u'[') ? u'[' + columna + u']' : columna;
}

QString columnasEnSentencia(const QString &lista)
{
    // Splits at every comma, so the list must hold bare names. For example, "Codigo,Precio Lista"
    // becomes "Codigo,[Precio Lista]".
    QStringList columnas = lista.split(u',');
    for (QString &c : columnas)
        c = nombreEnSentencia(c);
    return columnas.join(u',');
}

// A key value must be one literal: a text between apostrophes (inner ones doubled) or a number.
bool esLiteral(const QString &valor)
{
    // The whole text must be a single literal, with blanks allowed around it. "'O''Brien'", "12"
    // and "-3.5" match; "1 OR 1=1" and "'a' OR 'b'='b'" do not.
    static const QRegularExpression literal(QStringLiteral("^\\s*(?:'(?:[^']|'')*'|[-+]?\\d+(?:\\.\\d+)?)\\s*$"));
    return literal.match(valor).hasMatch();
}

bool permitido(const QString &tipos, int posicion)
{
    // tipos is a row of "0"/"1" flags: position 0 allows inserts, 1 updates and 2 deletes. A
    // position past the end gives an empty text and counts as not allowed, so "1" allows only
    // inserts.
    return tipos.mid(posicion, 1) == QLatin1String("1");
}

QString textoSinNulo(const QVariant &valor)
{
    return maker::Funciones().ValorSinNulo(valor).toString();
}

bool hayErrores(DB_Dll &db)
{
    return db.gCnn().Errors().Count() > 0;
}

// What the operator is told when an update or a delete fails on a target; an error row keeps
// the statement.
void informarFallo(const QString &sentencia)
{
    // Only the first error of the collection is logged and shown. The logged process name joins
    // the program name and the target server with "/".
    const ado::Error e = gDllGrupos.gCnn().Errors().Item(0);
    QString proceso = NombrePrograma() + u'/' + gDllGrupos.gServidor;
    GrabarErrorAux(sentencia, proceso, e.NativeError, e.Description);
    ui::MsgBox(e.Description + QStringLiteral("\r\nNo se pudo actualizar la base de datos ") + gDllGrupos.gDBName
                   + QStringLiteral(" Server: ") + gDllGrupos.gServidor,
               ui::vbCritical, QStringLiteral("Atención"));
}

// One request as ActualizaGEmpresas received it: the table without its owner marker, the operation
// code, six key values as SQL literals (empty when unused) and the extra condition.
struct Replica {
    QString tabla;
    qint32 operacion = 0;
    std::array<QString, 6> valores;
    QString condicionAdicional;
};

// Reads the target's column list from the company database, naming gDll's database explicitly, and
// builds a single INSERT from it. valores is cleared for each row read, so it holds the literals
// of the last row only.
void insertar(const Replica &r, const QString &columnas, const QString &condicion)
{
    ado::Recordset origen;
    const QString lectura = QStringLiteral("SELECT ") + columnasEnSentencia(columnas) + QStringLiteral(" FROM [")
                            + gDll.gDBName + QStringLiteral("].DBO.") + r.tabla + condicion;
    gDll.AbrirRecordset(lectura, origen, nullptr, 0, 1, -1, true);
    QStringList valores;
    for (; origen.State() != 0 && !origen.Eof(); origen.MoveNext()) {
        QCoreApplication::processEvents();
        valores.clear();
        for (int i = 0; i < origen.Fields().Count(); ++i) {
            const ado::Field f = origen.Fields().Item(i);
            // Each literal follows the target's rules and takes the ADO type of the source column.
            valores << LiteralReplica(f.Value(), f.Type(), gDllGrupos);
        }
    }
    gDll.CierraRecordset(origen);
    // A source row that is not there leaves nothing to send.
    if (valores.isEmpty())
        return;
    const QString sentencia = QStringLiteral("INSERT INTO ") + r.tabla + u'(' + columnasEnSentencia(columnas)
                              + QStringLiteral(") ") + QStringLiteral(" VALUES (") + valores.join(u',') + u')';
    // An insert error is shown as a plain notice; update and delete failures are also logged,
    // through informarFallo.
    gDllGrupos.EjecutaConsultaSQL(sentencia, 0, nullptr);
    if (hayErrores(gDllGrupos))
        ui::MsgBox(QStringLiteral("Error en base de datos ") + gDllGrupos.gCnn().Errors().Item(0).Description,
                   ui::vbInformation, QStringLiteral("Atencion"));
}

// Sets only the target columns whose value differs from the source column of the same name. The
// comparison is case-insensitive, so a change in letter case alone is not sent.
void actualizar(const Replica &r, const ado::Recordset &destino, const QString &condicion)
{
    ado::Recordset origen;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM  ") + r.tabla + condicion, origen, nullptr, 0, 1, -1, true);
    QString lista;
    if (origen.State() != 0 && !origen.Eof()) {
        for (int i = 0; i < destino.Fields().Count(); ++i) {
            const ado::Field d = destino.Fields().Item(i);
            if (fueraDeActualizacion(d.Name()))
                continue;
            // The literal takes its form from the source column of the same name.
            const ado::Field o = origen.Fields().Item(d.Name());
            // A target column missing from the source goes to RegistraError. Ignore skips that
            // column; any other answer abandons the whole update, and nothing is sent.
            if (!o.isValid()) {
                ErrorInfo falta{3265, QStringLiteral("La columna ") + d.Name() + QStringLiteral(" de la tabla ")
                                          + r.tabla + QStringLiteral(" no está en la base de origen.")};
                if (RegistraError(falta, BotonesErrorPorDefecto, QStringLiteral("ActualizaGEmpresas")) == ui::vbIgnore)
                    continue;
                gDll.CierraRecordset(origen);
                return;
            }
            // Example: "ABC" on the source and "abc" on the target compare equal, so the column is
            // left out.
            if (textoSinNulo(o.Value()).compare(textoSinNulo(d.Value()), CI) == 0)
                continue;
            lista += nombreEnSentencia(d.Name()) + u'=' + LiteralReplica(o.Value(), o.Type(), gDllGrupos)
                     + QStringLiteral("  , ");
        }
    }
    gDll.CierraRecordset(origen);
    // Each pair ends with "  , ". Trimming drops the trailing blank and chop drops the last comma:
    // "Nombre='A'  , " becomes "Nombre='A'  ". A list with nothing in it sends no statement.
    lista = lista.trimmed();
    if (lista.isEmpty())
        return;
    lista.chop(1);
    const QString sentencia = QStringLiteral("UPDATE ") + r.tabla + QStringLiteral(" SET ") + lista + condicion;
    gDllGrupos.EjecutaConsultaSQL(sentencia, 0, nullptr);
    if (hayErrores(gDllGrupos))
        informarFallo(sentencia);
}

// credenciales: the target's, when already read; else they are read for it.
void replicarEnDestino(const Replica &r, const QString &tiposPermitidos, QString servidor, QString base, QString usuario,
                       const CredencialesBase *credenciales = nullptr)
{
    if (credenciales)
        ConectarGrupoEmpresas(servidor, base, usuario, *credenciales);
    else
        ConectarGrupoEmpresas(servidor, base, usuario);
    // A target that does not open has had its message; the next one goes on.
    if (!gDllGrupos.gOpenFlag)
        return;
    // Key names come in the order the caller's ValorClave1..6 follow.
    const std::array<QString, 8> claves = ClavesDeTabla(r.tabla);
    QString tipos;
    // The INSERT uses the target's columns minus ID, IMAGEN, TRANSMISION, RECEPCION and
    // OBSERVACIONES, and the same names are read from the source. An empty list means the target
    // lacks the table.
    const QString columnas = VerificaCampos(r.tabla, gDllGrupos, QStringLiteral("ID"), QStringLiteral("IMAGEN"),
                                            QStringLiteral("TRANSMISION"), QStringLiteral("RECEPCION"), false, tipos,
                                            QStringLiteral("OBSERVACIONES"));
    if (columnas.isEmpty()) {
        ui::MsgBox(QStringLiteral("La tabla ") + r.tabla + QStringLiteral(" no existe en la base de datos ")
                       + gDllGrupos.gDBName + QStringLiteral(" Server: ") + gDllGrupos.gServidor,
                   ui::vbCritical, QStringLiteral("Atención"));
        return;
    }
    // The same condition addresses the target read, the insert's source read, the update and the
    // delete.
    const QString condicion = ArmarCondicion(claves, r.valores, r.condicionAdicional);
    if (r.operacion == kReplicaAlta || r.operacion == kReplicaCambio) {
        ado::Recordset destino;
        // Only for the tables seLeeSinConfidencial lists is the owner marker put before the name.
        const QString marca = seLeeSinConfidencial(r.tabla) ? QStringLiteral("@admin_") : QString();
        gDllGrupos.AbrirRecordset(QStringLiteral("SELECT * FROM ") + marca + r.tabla + condicion, destino, nullptr, 0,
                                  1, -1, true);
        // A target read that does not open leaves this target unchanged.
        if (destino.State() == 0)
            return;
        // No target row: insert when flag 0 allows it. An existing row: update when flag 1 allows
        // it.
        if (destino.Eof()) {
            if (permitido(tiposPermitidos, 0))
                insertar(r, columnas, condicion);
        } else if (permitido(tiposPermitidos, 1)) {
            actualizar(r, destino, condicion);
        }
        gDllGrupos.CierraRecordset(destino);
    } else if (r.operacion == kReplicaBaja && permitido(tiposPermitidos, 2)) {
        const QString sentencia = QStringLiteral("DELETE ") + r.tabla + condicion;
        gDllGrupos.EjecutaConsultaSQL(sentencia, 0, nullptr);
        if (hayErrores(gDllGrupos))
            informarFallo(sentencia);
    }
}

// Why a replication cannot be sent safely; empty when it can.
QString motivoDeRechazo(const Replica &r)
{
    // Checks each used key value: the table needs a key column at that position, and the value
    // must be one literal. The built condition must be non-empty, and the table must exist on the
    // company database. For example, a second value for a one-key table is refused.
    const std::array<QString, 8> claves = ClavesDeTabla(r.tabla);
    for (int i = 0; i < 6; ++i) {
        if (r.valores[i].isEmpty())
            continue;
        if (claves[i].isEmpty())
            return QStringLiteral("la tabla no tiene columna de clave %1 para el valor %2").arg(i + 1).arg(r.valores[i]);
        if (!esLiteral(r.valores[i]))
            return QStringLiteral("el valor de clave %1 no es un valor válido").arg(r.valores[i]);
    }
    if (ArmarCondicion(claves, r.valores, r.condicionAdicional).trimmed().isEmpty())
        return QStringLiteral("falta la condición que identifica la fila");
    if (!gDll.ExisteTablaDB(r.tabla))
        return QStringLiteral("la tabla no existe en la base de datos");
    return QString();
}

} // namespace

// CondicionAdicional is taken whole when it contains "WHERE " anywhere, in any case. Each value
// pairs with the key at its own position, even after empty ones. Example: "BAJA = 0" with key
// Codigo and value "'A1'" gives " WHERE BAJA = 0 AND Codigo = 'A1'".
QString ArmarCondicion(const std::array<QString, 8> &Claves, const std::array<QString, 6> &Valores,
                       const QString &CondicionAdicional)
{
    QString condicion;
    if (!CondicionAdicional.isEmpty())
        condicion = CondicionAdicional.contains(QStringLiteral("WHERE "), CI) ? CondicionAdicional
                                                                             : QStringLiteral(" WHERE ") + CondicionAdicional;
    for (int i = 0; i < 6; ++i) {
        if (Valores[i].isEmpty())
            continue;
        condicion += condicion.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        condicion += Claves[i] + QStringLiteral(" = ") + Valores[i];
    }
    return condicion;
}

// Checks run in order: Null, Boolean (an empty text gives 0), numeric or currency, date, then
// text. A date-time at exactly midnight is written as a date alone. A value that does not convert
// to a valid date-time falls through to text.
QString LiteralReplica(const QVariant &Valor, int adoTipo, const DB_Dll &Destino)
{
    if (!Valor.isValid() || Valor.isNull())
        return QStringLiteral("NULL");
    if (Destino.ADOBoolean(adoTipo)) {
        const QString texto = textoSinNulo(Valor);
        if (texto.isEmpty())
            return QStringLiteral("0");
        return TextoABooleano(texto, true) ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (Destino.ADONumeric(adoTipo) || Destino.ADOCurrency(adoTipo))
        return Destino.SQLValue(Valor, QStringLiteral("@")).toString();
    if (Destino.adodate(adoTipo)) {
        const QDateTime momento = Valor.toDateTime();
        if (momento.isValid())
            return momento.time() == QTime(0, 0) ? Destino.FechaSQL(momento.date()) : Destino.FechaSQL(momento);
    }
    return Destino.SQLValue(textoSinNulo(Valor), QStringLiteral("'")).toString();
}

void ActualizaGEmpresas(QString &Tabla, qint32 Operacion, const QString &ValorClave1, const QString &ValorClave2,
                        const QString &ValorClave3, const QString &ValorClave4, const QString &ValorClave5,
                        const QString &ValorClave6, const QString &CondicionAdicional)
{
    // Removal is case-insensitive and changes the caller's variable: "@admin_MA_CUENTAS" becomes
    // "MA_CUENTAS".
    Tabla.remove(QStringLiteral("@ADMIN_"), CI);
    const Replica r{Tabla, Operacion, {ValorClave1, ValorClave2, ValorClave3, ValorClave4, ValorClave5, ValorClave6},
                    CondicionAdicional};
    // A statement without a valid condition would address the whole target table.
    const QString motivo = motivoDeRechazo(r);
    if (!motivo.isEmpty()) {
        ui::MsgBox(QStringLiteral("No se replica la tabla ") + Tabla + QStringLiteral(": ") + motivo + u'.',
                   ui::vbCritical, QStringLiteral("Atención"));
        return;
    }

    ado::Recordset puntos;
    // Only points not marked INTERNET or BAJA, taken in code order.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO "),
                        puntos, nullptr, 0, 1, -1, true);
    const GrupoTablas *grupo = grupoDe(Tabla);
    // A table of no group skips this loop entirely but can still go to the group company database
    // below.
    for (; grupo && puntos.State() != 0 && !puntos.Eof(); puntos.MoveNext()) {
        const ado::Fields &f = puntos.Fields();
        // A Null exclusion counts as False.
        if (!grupo->columnaExclusion.isEmpty() && f.Item(grupo->columnaExclusion).Value().toBool())
            continue;
        const QString dbname = textoSinNulo(f.Item(QStringLiteral("Dbname")).Value());
        QString servidor = textoSinNulo(f.Item(QStringLiteral("Server")).Value());
        // The test gets a copy of the name, so the target uses dbname as it was read.
        QString base = dbname;
        // Read once for the point's test and its statements.
        const CredencialesBase credenciales = CredencialesDeBase(dbname);
        QString codigo = textoSinNulo(f.Item(QStringLiteral("CODIGO")).Value());
        QString puerto;
        if (!ConexionBaseRemota(servidor, base, credenciales.login, credenciales.clave, codigo, puerto)) {
            ui::MsgBox(QStringLiteral("No se pudo conectar al Punto de ventas ")
                           + textoSinNulo(f.Item(QStringLiteral("Descripcion")).Value()),
                       ui::vbInformation, QStringLiteral("Aviso al operador"));
            continue;
        }
        // The test connection is closed at once. The rows go through gDllGrupos, pointed at
        // HostDeServidor of the trimmed server text after the test.
        gDllRemota.gCnn().Close();
        gDllRemota.gOpenFlag = false;
        // Points of sale allow insert, update and delete alike.
        replicarEnDestino(r, QStringLiteral("111"), HostDeServidor(servidor.trimmed()), dbname,
                          textoSinNulo(f.Item(QStringLiteral("Usuario")).Value()), &credenciales);
    }
    gDll.CierraRecordset(puntos);

    // The group company database uses the GRP_Tipos flags, and its credentials are read inside
    // ConectarGrupoEmpresas.
    if (TablaReplicable(Tabla))
        replicarEnDestino(r, Cfg(QStringLiteral("GRP_Tipos")), Cfg(QStringLiteral("GRP_Server")),
                          Cfg(QStringLiteral("GRP_Base")), Cfg(QStringLiteral("GRP_User")));
}
