// Replication of an article row to real company databases: two points of sale, one that
// excludes articles, one that does not answer, and the group company database.
#include "dataservices/ModGruposEmp.h"
#include "tests/core/config/BaseAbierta.h"

#include <memory>

namespace {

// A connection of its own on a peer, as the test reads it back.
void abrirEn(DB_Dll &db, const EmpresaPrueba &base)
{
    // Server, database, user and password all come from the peer; the user and the password are
    // both its database name.
    db.gServidor = base.server();
    db.gDBName = base.dbName();
    db.gUsuario = base.dbName();
    db.gUserPassWord = base.dbName();
    db.OpenServerADODB(false, 3, QString(), false, false);
}

// A source company with four peer databases. SetUp fills TA_TPV with five points of sale and
// writes the GRP_ settings that send rows to the group database.
class Replicacion : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        // Called in both SetUp and TearDown, so module state from another test neither leaks in
        // nor leaks out.
        reiniciarModGruposEmp();
        // Accepting notices lets the failure to reach the unreachable point be recorded without
        // stopping on a question.
        operador.aceptarAvisos();
        empresa.ejecutar("DELETE FROM TA_TPV");
        // Active points: 0001 with a NULL exclusion flag and 0002 with 0 are expected to receive
        // articles, 0003 with 1 is not, and 0004 names a loopback port where nothing listens.
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_TPV (CODIGO, DESCRIPCION, Server, Dbname, Usuario, OL_ExceptoArticulos) VALUES "
                                        "('0001', 'Norte', '%1', 'NORTE', 'norte', NULL), "
                                        "('0002', 'Sur', '%2', 'SUR', 'sur', 0), "
                                        "('0003', 'Oeste', '%3', 'OESTE', 'oeste', 1), "
                                        "('0004', 'Caído', '127.0.0.1:1', 'CAIDO', 'caido', 0)")
                             .arg(norte.server(), sur.server(), oeste.server()));
        // 0005 is marked BAJA and is unreachable too. The tests expect no notice for it, only the
        // one for 0004.
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_TPV (CODIGO, DESCRIPCION, Server, Dbname, BAJA) VALUES "
                                        "('0005', 'Cerrado', '127.0.0.1:1', 'CERRADO', 1)"));
        configurar("GRP_Deshabilitado", "0");
        // The table listed between bars in ValorAux is what the group database receives.
        configurar("GRP_Tablas", "", "|V_MA_ARTICULOS|");
        configurar("GRP_Server", grupo.server());
        configurar("GRP_Base", "GRUPO");
        configurar("GRP_Tipos", "110");
    }
    void TearDown() override
    {
        reiniciarModGruposEmp();
        BaseAbierta::TearDown();
    }
    void configurar(const QString &clave, const QString &valor, const QString &aux = QString())
    {
        // The key is upper-cased before the insert, which is why later updates match Clave =
        // 'GRP_TABLAS'.
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux) VALUES "
                                        "('DATOS', '%1', '%2', '%3')")
                             .arg(clave.toUpper(), valor, aux));
    }
    // The article's description and price on a peer, "<none>" when it has no such row.
    static QString articulo(const EmpresaPrueba &base, const QString &codigo = QStringLiteral("NUE-0001"))
    {
        // Opens a connection of its own on each call, apart from the one under test.
        DB_Dll db;
        abrirEn(db, base);
        ado::Recordset rs;
        // One string per row. ifnull shows a missing family as "<null>", so a NULL column and a
        // missing row stay distinct.
        db.AbrirRecordset("SELECT DESCRIPCION || '|' || PRECIO || '|' || ifnull(IdFamilia, '<null>') FROM V_MA_ARTICULOS "
                          "WHERE IDARTICULO = '" + codigo + "'",
                          rs);
        if (rs.State() != ado::adStateOpen || rs.Eof())
            return QStringLiteral("<none>");
        return rs.Fields()[0].Value().toString();
    }
    // The table name is passed by reference with an "@admin_" prefix. The check expects
    // ActualizaGEmpresas to leave the bare name in the caller's variable.
    void replicar(qint32 operacion, const QString &clave = QStringLiteral("'NUE-0001'"))
    {
        QString tabla = QStringLiteral("@admin_V_MA_ARTICULOS");
        ActualizaGEmpresas(tabla, operacion, clave);
        EXPECT_EQ(tabla, "V_MA_ARTICULOS");
    }

    EmpresaPrueba norte{QStringLiteral("NORTE")};
    EmpresaPrueba sur{QStringLiteral("SUR")};
    EmpresaPrueba oeste{QStringLiteral("OESTE")};
    EmpresaPrueba grupo{QStringLiteral("GRUPO")};
};

TEST_F(Replicacion, AltaCambioYBajaDeUnArticulo)
{
    // The doubled quote checks that an apostrophe survives the trip into every peer.
    empresa.ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, PRECIO) "
                     "VALUES ('NUE-0001', 'Codo O''Higgins 90', 'FER', 10.5)");
    replicar(kReplicaAlta);
    // Oeste, whose flag excludes articles, is checked apart and must stay without the row.
    for (const EmpresaPrueba *destino : {&norte, &sur, &grupo})
        EXPECT_EQ(articulo(*destino), "Codo O'Higgins 90|10.5|FER") << destino->dbName().toStdString();
    EXPECT_EQ(articulo(oeste), "<none>");
    // The one notice is for point 0004; none appears for 0005.
    EXPECT_EQ(operador.textos(), QStringList{"No se pudo conectar al Punto de ventas Caído"});
    // CONECTADO is 1 for each point the row went to, and 0 for the excluded point, the unreachable
    // one and the one marked BAJA.
    EXPECT_EQ(valor("SELECT group_concat(CODIGO || ':' || CONECTADO, ' ') FROM (SELECT * FROM TA_TPV ORDER BY CODIGO)"),
              "0001:1 0002:1 0003:0 0004:0 0005:0");
    // The unreachable point gets a detection time.
    EXPECT_NE(valor("SELECT ULTIMA_DETECCION FROM TA_TPV WHERE CODIGO = '0004'"), "<null>");

    // A family set to NULL must reach the targets as NULL, not as text.
    empresa.ejecutar("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Codo O''Higgins 45', PRECIO = 11.25, IdFamilia = NULL "
                     "WHERE IDARTICULO = 'NUE-0001'");
    replicar(kReplicaCambio);
    for (const EmpresaPrueba *destino : {&norte, &sur, &grupo})
        EXPECT_EQ(articulo(*destino), "Codo O'Higgins 45|11.25|<null>") << destino->dbName().toStdString();

    empresa.ejecutar("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'NUE-0001'");
    // The delete reaches the points, but not the group database.
    replicar(kReplicaBaja);
    EXPECT_EQ(articulo(norte), "<none>");
    EXPECT_EQ(articulo(sur), "<none>");
    // GRP_Tipos "110": the group company takes inserts and updates, no deletes.
    EXPECT_EQ(articulo(grupo), "Codo O'Higgins 45|11.25|<null>");
    // The other rows of the targets are left alone.
    EXPECT_EQ(articulo(norte, "TOR-0001"), "Tornillo autoperforante 8x1|12.5|FER");
}

// Changing only the letter case sends no update, so targets keep "Null". The first insert also
// shows that the text "Null" is stored as text, not as NULL.
TEST_F(Replicacion, UnCambioSoloDeMayusculasNoEnviaNadaYUnTextoNullSigueSiendoTexto)
{
    empresa.ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, PRECIO) "
                     "VALUES ('NUE-0001', 'Null', 'FER', 1)");
    replicar(kReplicaAlta);
    EXPECT_EQ(articulo(norte), "Null|1|FER");
    empresa.ejecutar("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'NULL' WHERE IDARTICULO = 'NUE-0001'");
    replicar(kReplicaCambio);
    EXPECT_EQ(articulo(norte), "Null|1|FER");
}

// Codes 0 and 4 are neither insert, update nor delete. The points are still connected, but nothing
// is written to any target.
TEST_F(Replicacion, OperacionesSinEfectoConectanYNoEscriben)
{
    empresa.ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES ('NUE-0001', 'Nuevo', 1)");
    // Reset first, so the final check shows that the call itself marked point 0001 connected.
    empresa.ejecutar("UPDATE TA_TPV SET CONECTADO = 0");
    for (qint32 operacion : {0, 4})
        replicar(operacion);
    EXPECT_EQ(articulo(norte), "<none>");
    EXPECT_EQ(articulo(grupo), "<none>");
    EXPECT_EQ(valor("SELECT CONECTADO FROM TA_TPV WHERE CODIGO = '0001'"), "true");
}

// A key with no source row writes nothing to the peers, though the points are still contacted, as
// the unreachable point's notice shows.
TEST_F(Replicacion, UnaFilaQueNoEstaEnElOrigenNoEnviaNada)
{
    replicar(kReplicaAlta, "'NO-EXISTE'");
    EXPECT_EQ(articulo(norte, "NO-EXISTE"), "<none>");
    EXPECT_EQ(operador.textos(), QStringList{"No se pudo conectar al Punto de ventas Caído"});
}

// Each case is refused with one notice before any target is touched: no condition, a second key
// value with no column for it, a key value that is not a plain literal, and an unknown table.
TEST_F(Replicacion, SinCondicionValidaSeRechazaAntesDeTocarDestinos)
{
    // Every point starts marked connected, so the closing count shows that no call changed them.
    empresa.ejecutar("UPDATE TA_TPV SET CONECTADO = 1");
    const struct {
        const char *tabla;
        const char *clave1;
        const char *clave2;
        const char *condicion;
        const char *mensaje;
    } casos[] = {
        {"V_MA_ARTICULOS", "", "", "",
         "No se replica la tabla V_MA_ARTICULOS: falta la condición que identifica la fila."},
        {"V_MA_ARTICULOS", "'TOR-0001'", "'X'", "",
         "No se replica la tabla V_MA_ARTICULOS: la tabla no tiene columna de clave 2 para el valor 'X'."},
        {"V_MA_ARTICULOS", "'TOR-0001' OR 1=1", "", "",
         "No se replica la tabla V_MA_ARTICULOS: el valor de clave 'TOR-0001' OR 1=1 no es un valor válido."},
        {"VT_NO_EXISTE", "", "", "CODIGO = 1",
         "No se replica la tabla VT_NO_EXISTE: la tabla no existe en la base de datos."},
    };
    for (const auto &c : casos) {
        QString tabla = QString::fromUtf8(c.tabla);
        const int antes = int(operador.avisos().size());
        ActualizaGEmpresas(tabla, kReplicaBaja, QString::fromUtf8(c.clave1), QString::fromUtf8(c.clave2), QString(),
                           QString(), QString(), QString(), QString::fromUtf8(c.condicion));
        // Exactly one new notice per case.
        ASSERT_EQ(operador.avisos().size(), antes + 1) << c.mensaje;
        EXPECT_EQ(operador.avisos().last().texto, QString::fromUtf8(c.mensaje));
    }
    // The refused deletes left the target row in place.
    EXPECT_EQ(articulo(norte, "TOR-0001"), "Tornillo autoperforante 8x1|12.5|FER");
    EXPECT_EQ(valor("SELECT count(*) FROM TA_TPV WHERE CONECTADO = 1"), "5");
}

// A table listed only in ValorAux goes to the group database and to no point: no point is
// connected and no notice is shown.
TEST_F(Replicacion, UnaTablaSinGrupoNoVaALosPuntosPeroSiAlGrupo)
{
    empresa.ejecutar("UPDATE TA_CONFIGURACION SET ValorAux = '|TA_COMPROBANTES|' WHERE Clave = 'GRP_TABLAS'");
    empresa.ejecutar("INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('NC', 'Nota de Crédito')");
    QString tabla = QStringLiteral("TA_COMPROBANTES");
    ActualizaGEmpresas(tabla, kReplicaAlta, "'NC'");
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_EQ(valor("SELECT count(*) FROM TA_TPV WHERE CONECTADO = 1"), "0");
    DB_Dll db;
    abrirEn(db, grupo);
    ado::Recordset rs;
    db.AbrirRecordset("SELECT DESCRIPCION FROM TA_COMPROBANTES WHERE CODIGO = 'NC'", rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields()[0].Value().toString(), "Nota de Crédito");
}

// Triggers make norte and sur refuse updates and inserts. Each refusal is reported, and the next
// target still gets its turn.
TEST_F(Replicacion, UnDestinoQueRechazaSeInformaYSeSigueConElProximo)
{
    empresa.ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES ('NUE-0001', 'Nuevo', 1)");
    replicar(kReplicaAlta);
    // The triggers are added after the first insert, so the first row already exists on both
    // peers.
    for (const EmpresaPrueba *base : {&norte, &sur})
        base->ejecutar("CREATE TRIGGER NO_CAMBIA BEFORE UPDATE ON V_MA_ARTICULOS BEGIN SELECT RAISE(ABORT, 'cambio rechazado'); END;"
                       "CREATE TRIGGER NO_ALTA BEFORE INSERT ON V_MA_ARTICULOS BEGIN SELECT RAISE(ABORT, 'alta rechazada'); END");
    empresa.ejecutar("UPDATE V_MA_ARTICULOS SET PRECIO = 2 WHERE IDARTICULO = 'NUE-0001'");
    empresa.ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES ('NUE-0002', 'Otro', 3)");
    const int antes = int(operador.avisos().size());
    replicar(kReplicaCambio);
    replicar(kReplicaAlta, "'NUE-0002'");
    // Only the notices from these two calls are kept, without the unreachable point's. That leaves
    // two refusals per call, norte then sur.
    QStringList textos = operador.textos().mid(antes);
    textos.removeAll("No se pudo conectar al Punto de ventas Caído");
    ASSERT_EQ(textos.size(), 4);
    EXPECT_TRUE(textos[0].startsWith("cambio rechazado")) << textos[0].toStdString();
    // The refusal text comes first, and the failing database and server follow after CR LF.
    EXPECT_TRUE(textos[0].endsWith("\r\nNo se pudo actualizar la base de datos NORTE Server: " + norte.server()))
        << textos[0].toStdString();
    // An insert refusal carries a different leading text than an update refusal.
    EXPECT_TRUE(textos[2].startsWith("Error en base de datos alta rechazada")) << textos[2].toStdString();
    // The group company, after the points, still gets both rows.
    EXPECT_EQ(articulo(grupo), "Nuevo|2|<null>");
    EXPECT_EQ(articulo(grupo, "NUE-0002"), "Otro|3|<null>");
    // The refusal on sur is also logged in AUX_ERR with code 50000 and the exact statement sent,
    // whose spacing shows how the UPDATE is built.
    EXPECT_EQ(valor("SELECT Error || ' ' || Descripcion || ' ' || Sql FROM AUX_ERR WHERE Proceso LIKE '%/' || '" + sur.server() + "'"),
              "50000 cambio rechazado UPDATE V_MA_ARTICULOS SET PRECIO=2   WHERE IDARTICULO = 'NUE-0001'");
}

// A group database that cannot be opened brings up a connection notice. Answering No skips it once
// the points are done.
TEST_F(Replicacion, UnaEmpresaDelGrupoQueNoAbreSeSaltaTrasSuMensaje)
{
    empresa.ejecutar("UPDATE TA_CONFIGURACION SET Valor = '127.0.0.1:1' WHERE Clave = 'GRP_SERVER'");
    empresa.ejecutar("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES ('NUE-0001', 'Nuevo', 1)");
    operador.responder(ui::vbOK); // the point of sale that does not answer
    operador.responder(ui::vbNo); // no second attempt on the group company
    replicar(kReplicaAlta);
    EXPECT_EQ(articulo(norte), "Nuevo|1|<null>");
    // The port in the configured server is gone from the server name kept for the group
    // connection.
    EXPECT_EQ(gDllGrupos.gServidor, "127.0.0.1");
    EXPECT_FALSE(gDllGrupos.gOpenFlag);
    // One notice for point 0004 and one for the group database.
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos().last().titulo, " Error de Conexion a Base de Datos");
}

// TA_CONFIGURACION goes to every point, including oeste, whose flag excludes articles.
TEST_F(Replicacion, LaConfiguracionVaATodosLosPuntosSinMirarSusExclusiones)
{
    // The doubled quote checks that an apostrophe arrives intact in every point.
    empresa.ejecutar("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'CLAVE_NUEVA', 'D''Angelo')");
    QString tabla = QStringLiteral("TA_CONFIGURACION");
    ActualizaGEmpresas(tabla, kReplicaAlta, "'CLAVE_NUEVA'");
    for (const EmpresaPrueba *destino : {&norte, &sur, &oeste}) {
        DB_Dll db;
        abrirEn(db, *destino);
        EXPECT_EQ(db.DatosTabla("TA_CONFIGURACION", "CLAVE_NUEVA", "Valor", "Clave").toString(), "D'Angelo")
            << destino->dbName().toStdString();
    }
}

} // namespace
