// The database object against a real company database on the embedded engine.
#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "platform/vb/CodePage.h"
#include "startup/ConfiguracionRegional.h"
#include "tests/platform/vb/RegionalScope.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/OtroPuesto.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Opens gDll on the test company as OPERADOR, who is not an administrator, so the view rewriting
// for ordinary users applies in every test; SetUp stops the test if the open fails or the status
// differs.
class BaseReal : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        qputenv("VALDRIX_APPDIR", empresa.folder().toLocal8Bit());
        UsuarioActual = QStringLiteral("OPERADOR");
        gDll.gServidor = empresa.server();
        // Login and password are the database name, the same as parametros does in the connection
        // tests.
        gDll.gDBName = gDll.gUsuario = gDll.gUserPassWord = empresa.dbName();
        gDll.OpenServerADODB(false, 3, QString(), true, true);
        ASSERT_TRUE(gDll.gOpenFlag);
        ASSERT_FALSE(gDll.gEsAdmin);
    }
    void TearDown() override
    {
        reiniciarModuloCompartido();
        qunsetenv("VALDRIX_APPDIR");
    }

    // A connection whose text names Oracle runs its statements through the script runner; the
    // embedded engine stands in for the server.
    bool conectarComoOracle(DB_Dll &oracle)
    {
        // Application Name=ORACLE in the text is what sends statements through the script runner,
        // while the embedded engine still does the work; ReintentaConectar opens with the text
        // just set.
        oracle.gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=") + empresa.server() + QStringLiteral(";Database =")
            + empresa.dbName() + QStringLiteral(";Application Name=ORACLE;");
        if (!oracle.ReintentaConectar())
            return false;
        // Marked as administrator so its statements reach the tables as an administrator's do.
        oracle.gEsAdmin = true;
        return true;
    }

    // Runs the query on gDll's connection directly rather than through AbrirRecordset, so no table
    // name is rewritten; it returns the first column of the first row, or <nada> when the open
    // fails or there is no row.
    QString uno(const QString &sql)
    {
        ado::Recordset rs;
        if (!rs.Open(sql, gDll.gCnn()) || rs.Eof())
            return QStringLiteral("<nada>");
        return rs.Fields().Item(0).Value().toString();
    }

    EmpresaPrueba empresa;
};

} // namespace

TEST_F(BaseReal, SentenciaYRecordsetPorElObjetoPrincipal)
{
    ui::OperadorGuion operador;
    qint32 filas = -1;
    QString sentencia = QStringLiteral("UPDATE MA_CLIENTES SET CONTACTO = 'Ana' WHERE LOCALIDAD = 'Rosario'");
    // filas receives the affected row count: the two clients in Rosario.
    gDll.EjecutaConsultaSQL(sentencia, filas);
    EXPECT_EQ(filas, 2);
    EXPECT_TRUE(gDll.gCnn().Errors().isEmpty());

    ado::Recordset rs;
    // Uses server syntax (the dbo. prefix, with(nolock), TOP); the test expects AbrirRecordset to
    // run it on the embedded engine.
    QString consulta = QStringLiteral("SELECT TOP 1 RAZON_SOCIAL FROM dbo.VT_CLIENTES with(nolock) WHERE CONTACTO = 'Ana' ORDER BY CODIGO DESC");
    gDll.AbrirRecordset(consulta, rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields().Item(QStringLiteral("RAZON_SOCIAL")).Value().toString(), QStringLiteral("Ferretería El Tornillo"));
    gDll.CierraRecordset(rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(BaseReal, LasConsultasDeQuienNoEsAdministradorLeenLasVistas)
{
    ui::OperadorGuion operador;
    ado::Recordset rs;
    QString consulta = QStringLiteral("SELECT * FROM MA_CUENTAS WHERE TipoVista = 'CA'");
    // AbrirRecordset rewrites the caller's text in place: for a non-administrator MA_CUENTAS
    // becomes SS_MA_CUENTAS, a view that shows 1 of the 2 CA rows.
    gDll.AbrirRecordset(consulta, rs);
    EXPECT_EQ(consulta, QStringLiteral("SELECT * FROM SS_MA_CUENTAS WHERE TipoVista = 'CA'"));
    EXPECT_EQ(rs.RecordCount(), 1);

    // The @Admin_ marker asks for the table itself; it is removed from the text and both rows are
    // read.
    QString marcada = QStringLiteral("SELECT * FROM @Admin_MA_CUENTAS WHERE TipoVista = 'CA'");
    gDll.AbrirRecordset(marcada, rs);
    EXPECT_EQ(marcada, QStringLiteral("SELECT * FROM MA_CUENTAS WHERE TipoVista = 'CA'"));
    EXPECT_EQ(rs.RecordCount(), 2);

    // A statement reaches its table directly.
    qint32 filas = 0;
    QString sentencia = QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = DESCRIPCION WHERE TipoVista = 'CA'");
    // EjecutaConsultaSQL leaves the text alone and updates both rows of the table.
    gDll.EjecutaConsultaSQL(sentencia, filas);
    EXPECT_EQ(sentencia, QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = DESCRIPCION WHERE TipoVista = 'CA'"));
    EXPECT_EQ(filas, 2);
    gDll.CierraRecordset(rs);
}

// The owner marker and the table names count outside the literals only: a code typed with the
// marker does not open the confidential account, and stored texts are searched as they are.
TEST_F(BaseReal, UnMarcadorDentroDeUnTextoNoAbreLasCuentasConfidenciales)
{
    ui::OperadorGuion operador;
    const QString cuentas = QStringLiteral("MA_CUENTAS");
    const QString codigo = QStringLiteral("CODIGO");
    // The plain code is not found for this user, and adding the marker at either end does not
    // change that, because inside a literal the marker is just text.
    EXPECT_FALSE(gDll.ExisteEnTabla(cuentas, QStringLiteral("1199"), codigo, nullptr, 8));
    for (const QString &tecleado : {QStringLiteral("1199@admin_"), QStringLiteral("@ADMIN_1199")}) {
        SCOPED_TRACE(tecleado.toStdString());
        EXPECT_FALSE(gDll.ExisteEnTabla(cuentas, tecleado, codigo, nullptr, 8));
        EXPECT_EQ(gDll.DatosTabla(cuentas, tecleado, QStringLiteral("DESCRIPCION"), codigo, 8), QVariant(QString()));
    }
    // A code that the view does show is found and returned normally.
    EXPECT_EQ(gDll.DatosTabla(cuentas, QStringLiteral("1001"), QStringLiteral("CODIGO"), codigo, 8),
              QVariant(QStringLiteral("1001")));

    // Texts that hold the marker or a confidential table's name are stored and found unchanged.
    const QStringList textos = {QStringLiteral("aviso@Admin_central"), QStringLiteral("copia de MA_CUENTAS y V_TA_CAJAS "),
                                QStringLiteral("ver (MV_ASIENTOS.Fecha)")};
    int n = 0;
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        const QString clave = QStringLiteral("TEXTO%1").arg(++n);
        // SQLValue turns the text into a quoted literal for the INSERT.
        QString alta = QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                                      "('DATOS', '%1', %2, 0)")
                           .arg(clave, gDll.SQLValue(texto, QStringLiteral("'")).toString());
        gDll.EjecutaConsultaSQL(alta);
        ASSERT_TRUE(gDll.gCnn().Errors().isEmpty());
        EXPECT_EQ(uno(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave)), texto);
        // Searches TA_CONFIGURACION by Valor and returns Clave, so a text holding a table name or
        // the marker is matched exactly as stored.
        EXPECT_EQ(gDll.DatosTabla(QStringLiteral("TA_CONFIGURACION"), texto, QStringLiteral("Clave"), QStringLiteral("Valor"), 8),
                  QVariant(clave));
        EXPECT_TRUE(gDll.ExisteEnTabla(QStringLiteral("TA_CONFIGURACION"), texto, QStringLiteral("Valor"), nullptr, 8));
    }
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(BaseReal, BusquedasConApostrofoEncuentranSuFila)
{
    ui::OperadorGuion operador;
    // ExisteEnTablaST compares the value exactly, so a leading blank misses, while ExisteEnTabla
    // trims it first and finds the row.
    EXPECT_TRUE(gDll.ExisteEnTablaST(QStringLiteral("VT_CLIENTES"), QStringLiteral("O'Higgins"), QStringLiteral("RAZON_SOCIAL"), nullptr, 8));
    EXPECT_FALSE(gDll.ExisteEnTablaST(QStringLiteral("VT_CLIENTES"), QStringLiteral(" O'Higgins"), QStringLiteral("RAZON_SOCIAL"), nullptr, 8));
    EXPECT_TRUE(gDll.ExisteEnTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("  O'Higgins "), QStringLiteral("RAZON_SOCIAL"), nullptr, 8));
    // A value with an apostrophe finds its row and returns the column asked for.
    EXPECT_EQ(gDll.DatosTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("O'Higgins"), QStringLiteral("CUIT"), QStringLiteral("RAZON_SOCIAL"), QStringLiteral("'")),
              QVariant(QStringLiteral("30698765432")));
    EXPECT_EQ(gDll.DatosTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("4x"), QStringLiteral("RAZON_SOCIAL"), QStringLiteral("CONDIVA"), 3),
              QVariant(QStringLiteral("Muñoz y Cía.")));
    // No matching row gives an empty string, not the invalid QVariant that a failed open gives
    // further down.
    EXPECT_EQ(gDll.DatosTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("Nadie"), QStringLiteral("CUIT"), QStringLiteral("RAZON_SOCIAL")),
              QVariant(QString()));
    // a Null column comes back as an empty text
    EXPECT_EQ(gDll.DatosTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("   104"), QStringLiteral("EMAIL"), QStringLiteral("CODIGO")),
              QVariant(QString()));
    // An unknown return column with the last flag true gives an empty string without any message,
    // as the check below confirms.
    EXPECT_EQ(gDll.DatosTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("O'Higgins"), QStringLiteral("NOEXISTE"), QStringLiteral("RAZON_SOCIAL"), 8, QString(), false, true),
              QVariant(QString()));
    EXPECT_TRUE(operador.avisos().isEmpty());

    // With the caller's recordset: left open on the first row; without a row, at BOF and EOF.
    ado::Recordset rs;
    // With the caller's recordset the row is left open, so its other columns can be read.
    EXPECT_TRUE(gDll.ExisteEnTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("D'ANGELO"), QStringLiteral("RAZON_SOCIAL"), &rs, 8));
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields().Item(QStringLiteral("LOCALIDAD")).Value().toString(), QStringLiteral("Rosario"));
    // Empty value and field, with the whole condition given as the last argument.
    EXPECT_FALSE(gDll.ExisteEnTabla(QStringLiteral("VT_CLIENTES"), QString(), QString(), &rs, QVariant(), QStringLiteral("RAZON_SOCIAL = 'Nadie'")));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_TRUE(rs.Bof() && rs.Eof());
    rs.Close();
}

// A date looked up on an Argentine desktop is the day the system reads in the text: a two-digit
// year 00-29 is this century, 30-99 the last one.
TEST_F(BaseReal, UnaFechaBuscadaEsElDiaQueLeeElSistema)
{
    ui::OperadorGuion operador;
    // Keeps the Argentine regional settings in force until the end of the test.
    const RegionalScope escritorio(RegionalDeLocale(QLocale(QStringLiteral("es_AR"))));
    // Gives one cheque the due date 2026-12-14 and the other 1930-12-14, so the two-digit years 26
    // and 30 fall on each side of the century rule.
    empresa.ejecutar(QStringLiteral(
        "UPDATE MV_CHEQUESTERCEROS SET VENCIMIENTO = CASE NROCOMPROBANTEBANCARIO WHEN '0001-10000001' THEN '2026-12-14' "
        "ELSE '1930-12-14' END WHERE NROCOMPROBANTEBANCARIO IN ('0001-10000001', '10000003')"));
    const QString tabla = QStringLiteral("MV_CHEQUESTERCEROS");
    const QString campo = QStringLiteral("VENCIMIENTO");
    // The cases show day/month/year with two- and four-digit years, blanks around the value,
    // dashes, and the compact yyyymmdd form; 15/12/26 has no cheque.
    const struct {
        const char *buscado;
        const char *numero; // empty: no cheque that day
    } casos[] = {
        {"14/12/26", "0001-10000001"},
        {" 14/12/2026 ", "0001-10000001"},
        {"14-12-26", "0001-10000001"},
        {"20261214", "0001-10000001"},
        {"14/12/30", "10000003"},
        {"15/12/26", ""},
    };
    for (const auto &c : casos) {
        const QString buscado = QString::fromLatin1(c.buscado);
        // An empty numero means no row is expected.
        const bool hay = *c.numero != 0;
        EXPECT_EQ(gDll.ExisteEnTablaST(tabla, buscado, campo, nullptr, 7), hay) << c.buscado;
        EXPECT_EQ(gDll.ExisteEnTabla(tabla, buscado, campo, nullptr, 7), hay) << c.buscado;
        EXPECT_EQ(gDll.DatosTabla(tabla, buscado, QStringLiteral("NROCOMPROBANTEBANCARIO"), campo, 7).toString().trimmed(),
                  QString::fromLatin1(c.numero))
            << c.buscado;
    }
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(BaseReal, UnaBusquedaQueFallaPreguntaConAbortarReintentarIgnorar)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbAbort);
    // A query that fails inside ExisteEnTabla asks with Abort, Retry and Ignore; Abort returns
    // false after that single message.
    EXPECT_FALSE(gDll.ExisteEnTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("A"), nullptr, 3));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().first().titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(operador.avisos().first().botones, ui::vbAbortRetryIgnore | ui::vbCritical);
}

// A table that does not open leaves the recordset closed: the operator reads ADO's error 3704 in
// Spanish, as everywhere else in the program.
TEST_F(BaseReal, UnDatoDeUnaTablaQueNoAbreAvisaElRecordsetCerradoEnCastellano)
{
    ui::OperadorGuion operador;
    // Ignore answers AbrirRecordset's own error; Abort then answers the second error, raised when
    // DatosTabla reads the recordset that stayed closed.
    operador.responder(ui::vbIgnore);
    operador.responder(ui::vbAbort);
    // A failed open gives an invalid QVariant, unlike the empty string for a missing row.
    EXPECT_EQ(gDll.DatosTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("A"), 3),
              QVariant());
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("AbrirRecordset"));
    EXPECT_EQ(operador.avisos()[1].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(operador.avisos()[1].texto, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."));
    EXPECT_EQ(operador.avisos()[1].botones, ui::vbAbortRetryIgnore | ui::vbCritical);
}

TEST_F(BaseReal, ErroresDeAbrirRecordsetReintentanIgnoranOAbortan)
{
    ui::OperadorGuion operador;
    // Retry runs the query again, which fails again and asks once more; Abort then leaves rs
    // closed, so there are two messages.
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("AbrirRecordset"));
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbAbortRetryIgnore | ui::vbCritical);
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (")));

    // Ignore stops after one message, and no queued answer is left over.
    operador.responder(ui::vbIgnore);
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(operador.avisos().size(), 3);
    EXPECT_EQ(operador.respuestasPendientes(), 0);
}

TEST_F(BaseReal, AbrirRecordsetRechazaUnLoteConUnMensaje)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbAbort);
    ado::Recordset rs;
    // A text with two statements is refused before anything runs, so TA_MONEDAS still holds its 2
    // rows.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS; DELETE FROM TA_MONEDAS"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(QStringLiteral("una sola instrucción")));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS")), QStringLiteral("2"));
}

TEST_F(BaseReal, ArchivoErroresDesviaElLogDelObjeto)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbIgnore);
    const QString propio = empresa.folder() + QStringLiteral("/otro.log");
    // Sends this object's error log to another file; an empty name later puts it back to the
    // default log in the company folder.
    gDll.setArchivoErrores(propio);
    EXPECT_EQ(gDll.ArchivoErrores().toString(), propio);
    // TratamientoErrores returns the operator's answer, here Ignore.
    EXPECT_EQ(gDll.TratamientoErrores({3021, QStringLiteral("BOF o EOF es True"), QStringLiteral("ADODB.Recordset")}),
              ui::vbIgnore);
    EXPECT_TRUE(QFile::exists(propio));
    EXPECT_FALSE(QFile::exists(empresa.folder() + QStringLiteral("/KQERR.LOG")));
    gDll.setArchivoErrores(QString());
    operador.responder(ui::vbRetry);
    // The routine name passed here is written into the log line checked below.
    gDll.TratamientoErrores({3021, QStringLiteral("BOF o EOF es True"), QStringLiteral("ADODB.Recordset")},
                            BotonesErrorPorDefecto, QStringLiteral("CierraRecordset"));
    QFile log(empresa.folder() + QStringLiteral("/KQERR.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith(" Rutina: - CierraRecordset Mensaje Ha ocurrido el Siguiente Error (3021) BOF o EOF es "
                                       "True Respondi\xF3 : Reintentar\r\n"));
    EXPECT_EQ(operador.avisos().first().titulo, QStringLiteral("ADODB.Recordset Aviso al operador!!! - 5 "));
    // Error number 0 returns 0 without a message, so the count stays at 2.
    EXPECT_EQ(gDll.TratamientoErrores({0, QStringLiteral("x"), QStringLiteral("y")}), 0);
    EXPECT_EQ(operador.avisos().size(), 2);
}

TEST_F(BaseReal, UnLoteQueFallaEntreBeginYCommitSeDeshace)
{
    ui::OperadorGuion operador;
    qint32 filas = 0;
    // The lines separated by carriage returns insert EUR and then PES; PES already exists, so the
    // second insert fails with a duplicate key and the object rolls back the transaction the batch
    // began, taking EUR with it.
    gDll.EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('EUR', 'Euros')"
                                           "\rINSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('PES', 'Otra vez')\r"),
                            filas);
    ASSERT_FALSE(gDll.gCnn().Errors().isEmpty());
    EXPECT_EQ(gDll.gCnn().Errors().Item(0).NativeError, ado::nativeDuplicateKey);
    // the caller's own rollback finds nothing left to undo
    gDll.EjecutaConsultaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = 'EUR'")), QStringLiteral("0"));

    // With no COMMIT in it the transaction stays open after the call, and the caller's separate
    // COMMIT then makes EUR permanent.
    gDll.EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('EUR', 'Euros')\r"));
    EXPECT_TRUE(gDll.gCnn().Errors().isEmpty());
    gDll.EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_TRUE(gDll.gCnn().Errors().isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT Descripcion FROM TA_MONEDAS WHERE CODIGO = 'EUR'")), QStringLiteral("Euros"));

    // On a single line with a semicolon: when the INSERT of XXX fails, the UPDATE before it in the
    // same transaction is undone too, so Simbolo is still null.
    gDll.EjecutaConsultaSQL(QStringLiteral("BEGIN TRAN UPDATE TA_MONEDAS SET Simbolo = 'E' WHERE CODIGO = 'EUR'; "
                                           "INSERT INTO TA_MONEDAS (CODIGO) VALUES ('XXX') COMMIT TRAN"));
    EXPECT_FALSE(gDll.gCnn().Errors().isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT ifnull(Simbolo, '-') FROM TA_MONEDAS WHERE CODIGO = 'EUR'")), QStringLiteral("-"));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(BaseReal, CodigosMayorMenorYUltimo)
{
    // Codes stored with leading blanks and one with a leading zero.
    empresa.ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS; INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES "
                                    "('   12', 'a'), ('    9', 'b'), ('0500', 'c'), ('  10', 'd')"));
    QVariant condicion;
    // Codes that begin with 0 are left out by the condition added. The maximum is taken on the
    // text, blanks included: '  10' ranks above '   12' because its digit comes one place earlier,
    // so the result is 10.
    EXPECT_EQ(gDll.BuscaMaximo(QStringLiteral("v_ma_Articulos"), QStringLiteral("idarticulo"), QVariant(), &condicion).toDouble(), 10.0);
    // The condition added is written back through the pointer.
    EXPECT_EQ(condicion.toString(), QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'"));
    QVariant dada(QStringLiteral("DESCRIPCION <> 'x'"));
    gDll.BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("idarticulo"), QVariant(), &dada);
    // A condition that is already given gets the new one appended with and.
    EXPECT_EQ(dada.toString(), QStringLiteral("DESCRIPCION <> 'x' and substring(ltrim(idarticulo),1,1)<>'0'"));

    // every code begins with "0": the query is repeated once and that maximum is taken
    empresa.ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS; INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('0500', 'c')"));
    EXPECT_EQ(gDll.BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO")).toDouble(), 0.0);

    EXPECT_EQ(gDll.BuscaUltimoCodigo(QStringLiteral("MA_CLIENTES"), QStringLiteral("CODIGO"), QVariant(), QStringLiteral("  ")).toDouble(), 105.0);
    const QVariant cond(QStringLiteral("LOCALIDAD = 'Rosario'"));
    EXPECT_EQ(gDll.BuscaMinimo(QStringLiteral("MA_CLIENTES"), QStringLiteral("CODIGO"), QVariant(), &cond).toDouble(), 102.0);
    EXPECT_EQ(gDll.BuscaMaximo(QStringLiteral("TA_MONEDAS"), QStringLiteral("Cotizacion")).toDouble(), 1050.0);
    // An unknown table gives an invalid QVariant, not 0.
    EXPECT_FALSE(gDll.BuscaMaximo(QStringLiteral("NO_EXISTE"), QStringLiteral("A")).isValid());
}

TEST_F(BaseReal, TablasYCamposDelEsquema)
{
    ui::OperadorGuion operador;
    // Names are compared trimmed and regardless of case; a name with a schema prefix is not found.
    EXPECT_TRUE(gDll.ExisteTablaDB(QStringLiteral("  ta_usuarios ")));
    EXPECT_FALSE(gDll.ExisteTablaDB(QStringLiteral("dbo.TA_USUARIOS")));
    EXPECT_TRUE(gDll.ExisteCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral(" cuit ")));
    EXPECT_FALSE(gDll.ExisteCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral("Observa")));

    // With the third argument false the column is only looked up and not created, yet the call
    // still returns true.
    EXPECT_TRUE(gDll.VerCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral("Observa"), false, QStringLiteral("VARCHAR(50)"), true));
    EXPECT_FALSE(gDll.ExisteCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral("Observa")));
    // With true the column is created with its default, which also fills the rows already there.
    EXPECT_TRUE(gDll.VerCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral("Observa"), true, QStringLiteral("VARCHAR(50)"), true,
                                QStringLiteral("'sin datos'")));
    EXPECT_TRUE(gDll.ExisteCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral("Observa")));
    EXPECT_EQ(uno(QStringLiteral("SELECT Observa FROM MA_CLIENTES WHERE CODIGO = '   101'")), QStringLiteral("sin datos"));
    // A table that does not exist also gives true.
    EXPECT_TRUE(gDll.VerCampoDB(QStringLiteral("NO_EXISTE"), QStringLiteral("X"), true, QStringLiteral("INT"), true));

    // a column the server refuses leaves its error in the list, with no message
    gDll.AddField(QStringLiteral("MA_CLIENTES"), QStringLiteral("Otro"), QStringLiteral("INT"), false);
    EXPECT_FALSE(gDll.gCnn().Errors().isEmpty());
    EXPECT_FALSE(gDll.ExisteCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral("Otro")));
    EXPECT_TRUE(operador.avisos().isEmpty());

    // With the Oracle provider set, ExisteCampoDB reports true even for a column that is not
    // there.
    gDll.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    EXPECT_TRUE(gDll.ExisteCampoDB(QStringLiteral("MA_CLIENTES"), QStringLiteral("NoEsta")));
}

// The catalogue's name is compared trimmed: a table created with blanks in its name is found by
// the bare name, and a name that is not there is not found in any spelling.
TEST_F(BaseReal, UnaTablaConBlancosEnSuNombreSeEncuentraPorElNombreSolo)
{
    ui::OperadorGuion operador;
    // The quotes keep the trailing blanks in the stored table name.
    empresa.ejecutar(QStringLiteral("CREATE TABLE \"TA_RELLENA  \" (x int)"));
    EXPECT_TRUE(gDll.ExisteTablaDB(QStringLiteral("TA_RELLENA")));
    EXPECT_TRUE(gDll.ExisteTablaDB(QStringLiteral(" ta_rellena")));
    EXPECT_FALSE(gDll.ExisteTablaDB(QStringLiteral("TA_RELLEN")));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(BaseReal, UnErrorDelEsquemaVaAlInformeDelObjetoPrincipal)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    DB_Dll cerrada;
    // An object that was never opened fails its schema query; the error is shown by the main
    // object's handler, where Retry asks again and Abort ends the call with false.
    EXPECT_FALSE(cerrada.ExisteTablaDB(QStringLiteral("TA_USUARIOS")));
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[0].titulo.endsWith(QStringLiteral(" - VerificaCampos Aviso al operador!!! - 5 ")));
    EXPECT_EQ(operador.avisos()[0].botones, 18);
}

TEST_F(BaseReal, GuionOracleSentenciaPorSentenciaDentroDeSuTransaccion)
{
    ui::OperadorGuion operador;
    DB_Dll oracle;
    ASSERT_TRUE(conectarComoOracle(oracle));

    qint32 filas = 0;
    // Lines end in CRLF, and one literal holds a semicolon and the word INSERT.
    QString guion = QStringLiteral("SET NOCOUNT ON\r\nBEGIN TRANSACTION\r\nUPDATE TA_MONEDAS SET Simbolo = 'x; INSERT y' "
                                   "WHERE CODIGO = 'PES'\r\nIF NOT EXISTS (SELECT 1 FROM TA_MONEDAS) PRINT 'no'\r\n"
                                   "COMMIT TRANSACTION\r\n");
    // The runner splits the script outside literals only, so the whole text is stored as Simbolo;
    // filas counts the UPDATE's single row.
    oracle.EjecutaConsultaSQL(guion, filas);
    EXPECT_EQ(filas, 1);
    // guion is consumed as it runs and is left empty once every statement has run.
    EXPECT_TRUE(guion.isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT Simbolo FROM TA_MONEDAS WHERE CODIGO = 'PES'")), QStringLiteral("x; INSERT y"));
    EXPECT_EQ(uno(QStringLiteral("SELECT Simbolo FROM TA_MONEDAS WHERE CODIGO = 'DOL'")), QStringLiteral("U$S"));

    // a statement that fails between BEGIN and COMMIT undoes what the script had done
    filas = 0;
    guion = QStringLiteral("BEGIN TRANSACTION UPDATE TA_MONEDAS SET Simbolo = 'z' WHERE CODIGO = 'DOL' "
                           "INSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('PES', 'dup') COMMIT TRANSACTION");
    oracle.EjecutaConsultaSQL(guion, filas);
    EXPECT_FALSE(oracle.gCnn().Errors().isEmpty());
    // After a failure guion is left starting at the statement that failed, and the UPDATE before
    // it inside the transaction is undone, so DOL keeps its symbol.
    EXPECT_TRUE(guion.startsWith(QStringLiteral("INSERT INTO TA_MONEDAS"))) << guion.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT Simbolo FROM TA_MONEDAS WHERE CODIGO = 'DOL'")), QStringLiteral("U$S"));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

// A company file made with an earlier form of the VAT breakdown view, the first or the one just
// before this version's, is read through this version's once it is opened: a task or
// other-concept line whose amount without VAT is 0 counts in no rate but whole under "Otros", a
// supply without a stored rate at the configured rate its amounts give, and a supply stored at
// 21 % whose amount carries no VAT yet whole under "Otros", not in the 21 % row.
TEST(BaseAnterior, AlAbrirseLeeElDetalleDelIvaConLaVistaDeEstaVersion)
{
    for (const char *forma : {"anterior1", "anterior2"}) {
        SCOPED_TRACE(forma);
        EmpresaPrueba empresa;
        // Loads one of the older view definitions from the data folder, and the next statement
        // swaps it in for the current view.
        QFile anterior(QStringLiteral(VALDRIX_DATOS "/esquema/V_MV_CPTEIVA_%1.sql").arg(QString::fromLatin1(forma)));
        ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
        empresa.ejecutar(QStringLiteral("DROP VIEW V_MV_CPTEIVA;") + QString::fromUtf8(anterior.readAll()));
        // One invoice with a task of 100 whose amount without VAT is 0, two other concepts (Flete
        // 1210 with 1000 net, Sellado 50 with 0), and three supplies.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA) "
            "VALUES ('FC', '000100009001A', 'VIS', 'Visita', 60, 100, 100, 0);"
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE, IMPORTE_S_IVA) "
            "VALUES ('FC', '000100009001A', 0, 'OC', 'Flete', 1210, 1000), ('FC', '000100009001A', 0, 'OC', 'Sellado', 50, 0);"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, "
            "ALICIVA, TOTAL) VALUES ('FC', '000100009001A', 'TOR-08', 'Tornillo', 'UN', 3, 60.5, 50, NULL, 181.5), "
            "('FC', '000100009001A', 'TUE-08', 'Tuerca', 'UN', 1, 1000, 1000, 21, 1000), "
            "('FC', '000100009001A', 'ARA-08', 'Arandela', 'UN', 1, 121, 100, 21, 121);"));

        reiniciarModuloCompartido();
        qputenv("VALDRIX_APPDIR", empresa.folder().toLocal8Bit());
        gDll.gServidor = empresa.server();
        gDll.gDBName = gDll.gUsuario = gDll.gUserPassWord = empresa.dbName();
        // Opened twice: the second time finds the view as it is.
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            // Opening the company is what brings the view up to this version; the second pass
            // checks the result is the same.
            gDll.OpenServerADODB(false, 3, QString(), false, false);
            ASSERT_TRUE(gDll.gOpenFlag);
            QStringList filas;
            ado::Recordset rs;
            ASSERT_TRUE(rs.Open(QStringLiteral("SELECT ALICIVA, NETO, IVA, OTROS, CONCEPTO FROM V_MV_CPTEIVA "
                                               "WHERE IDCOMPROBANTE = '000100009001A' ORDER BY ALICIVA, OTROS, NETO"),
                                gDll.gCnn()));
            for (; !rs.Eof(); rs.MoveNext())
                filas << QStringLiteral("%1|%2|%3|%4|%5").arg(rs.Fields()[0].Value().toString()).arg(rs.Fields()[1].Value().toDouble())
                             .arg(rs.Fields()[2].Value().toDouble()).arg(rs.Fields()[3].Value().toDouble())
                             .arg(rs.Fields()[4].Value().toString());
            // Traced: Sellado 50, the task's 100 and Tuerca's 1000 (amount equal to its net) go
            // whole to Otros with no rate. Arandela gives net 100 and VAT 21. Tornillo, with no
            // stored rate, gives 3 × 50 = 150 net and 181.5 − 150 = 31.5 VAT at the 21 % that
            // 60.5/50 implies. Flete gives 1000 net and 210 VAT.
            EXPECT_EQ(filas.join(u' ').toStdString(), "|0|0|50|Sin IVA discriminado |0|0|100|Sin IVA discriminado "
                                                      "|0|0|1000|Sin IVA discriminado 21|100|21|0| 21|150|31.5|0| 21|1000|210|0|");
            // Closed so that the second pass opens from a closed connection.
            gDll.gCnn().Close();
        }
        reiniciarModuloCompartido();
        qunsetenv("VALDRIX_APPDIR");
    }
}

// A long read on another workstation keeps a batch's COMMIT from going through, on either road
// of the database object: the transaction is rolled back at once, so no lock stays.
TEST_F(BaseReal, UnCommitRechazadoSeDeshaceEnElActo)
{
    ui::OperadorGuion operador;
    DB_Dll oracle;
    ASSERT_TRUE(conectarComoOracle(oracle));
    for (DB_Dll *db : {&gDll, &oracle}) {
        SCOPED_TRACE(db == &gDll ? "motor" : "guion Oracle");
        // A one-second command timeout makes the blocked COMMIT fail quickly instead of waiting.
        db->gCnn().setCommandTimeout(1);
        // lectura keeps the other workstation's read going until it is reset below.
        auto lectura = std::make_unique<LecturaLarga>(empresa);
        db->EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES "
                                              "('EUR', 'Euros')\rCOMMIT TRANSACTION"));
        EXPECT_FALSE(db->gCnn().Errors().isEmpty());
        lectura.reset();
        // Another workstation can write right after, so the rejected transaction left no lock
        // behind.
        EXPECT_EQ(OtroPuesto(empresa).escribir(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('XXX', 'Otra')")), "");
        EXPECT_EQ(OtroPuesto(empresa).escribir(QStringLiteral("DELETE FROM TA_MONEDAS WHERE CODIGO = 'XXX'")), "");
        ado::Recordset rs;
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = 'EUR'"), db->gCnn()));
        // The rolled-back insert left no EUR row.
        EXPECT_EQ(rs.Fields().Item(0).Value().toInt(), 0);
    }
    EXPECT_TRUE(operador.avisos().isEmpty());
}
