// A lost link: silent reopening, the operator's question, the reconnect window's cycles and the
// statement that failed running afterwards.
#include "core/db/DB_Dll.h"
#include "core/db/ModuloCompartido.h"
#include "core/db/frmReconectar.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/EmpresaPrueba.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The title of the lost-connection question; preguntas counts only messages with it.
const QString kTituloPregunta = QStringLiteral("Conexión a la base de datos");

// Each test opens the shared gDll on the test company, with the application folder pointed at the
// company's folder.
class Reconexion : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciarModuloCompartido();
        qputenv("VALDRIX_APPDIR", empresa.folder().toLocal8Bit());
        gDll.gServidor = empresa.server();
        gDll.gDBName = gDll.gUsuario = gDll.gUserPassWord = empresa.dbName();
        gDll.OpenServerADODB(false, 3, QString(), true, false);
        // Stops the test here rather than running the rest on a closed connection.
        ASSERT_TRUE(gDll.gOpenFlag);
        // 45 differs from the 10 that SentenciaConEnlacePerdidoSeReintentaEnSilencioYCorreUnaVez
        // expects after a reopening, so that check shows the connection really was reopened.
        gDll.gCnn().setCommandTimeout(45);
    }
    void TearDown() override
    {
        // Clears any simulated failed openings still pending and unloads the reconnect window, so
        // neither reaches the next test.
        ado::Connection::simularServidorCaido(0);
        frmReconectar::descargar();
        reiniciarModuloCompartido();
        qunsetenv("VALDRIX_APPDIR");
    }

    // Opens sql directly on gCnn, not through gDll.AbrirRecordset, and reads the first column of
    // the first row as text, then as a number: "1100" gives 1100. Returns -1 when opening fails or
    // there are no rows.
    int cuenta(const QString &sql)
    {
        ado::Recordset rs;
        if (!rs.Open(sql, gDll.gCnn()) || rs.Eof())
            return -1;
        return int(rs.Fields().Item(0).Value().toString().toDouble());
    }

    // Only messages titled kTituloPregunta count; the other notices in the log do not.
    int preguntas(const ui::OperadorGuion &operador) const
    {
        int n = 0;
        for (const auto &a : operador.avisos())
            n += a.titulo == kTituloPregunta;
        return n;
    }

    EmpresaPrueba empresa;
};

// The scripted operator, with another event handler that runs a query on the same object while
// the lost-connection question is on screen.
class OperadorConOtroManejador : public ui::OperadorGuion {
public:
    // On the first lost-connection question only, a query is opened through gDll on the same
    // object before the scripted answer is given; yaCorrio keeps it to once, and the result stays
    // in otro so the test can check its state.
    int msgBox(const QString &prompt, int buttons, const QString &title) override
    {
        if (title == kTituloPregunta && !yaCorrio) {
            yaCorrio = true;
            gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS"), otro);
        }
        return OperadorGuion::msgBox(prompt, buttons, title);
    }
    bool yaCorrio = false;
    ado::Recordset otro;
};

} // namespace

// The statement runs after a silent reopening: one row affected, no notice to the operator, and
// exactly one EUR row, so it ran once and not twice.
TEST_F(Reconexion, SentenciaConEnlacePerdidoSeReintentaEnSilencioYCorreUnaVez)
{
    ui::OperadorGuion operador;
    gDll.gCnn().simularCaida();
    qint32 filas = 0;
    QString sentencia = QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('EUR', 'Euros')");
    gDll.EjecutaConsultaSQL(sentencia, filas);
    EXPECT_EQ(filas, 1);
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = 'EUR'")), 1);
    // a reopened connection has the short command time-out
    EXPECT_EQ(gDll.gCnn().CommandTimeout(), 10);
    EXPECT_EQ(gDll.gCnn().ConnectionTimeout(), 5);
}

// A statement that begins a transaction is not run again after the link is lost: ReintentaConectar
// reconnects so the count can be read, and it finds no EUR row.
TEST_F(Reconexion, SentenciaConTransNoSeReintenta)
{
    ui::OperadorGuion operador;
    gDll.gCnn().simularCaida();
    gDll.EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('EUR', 'Euros')\r"));
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_TRUE(gDll.ReintentaConectar());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = 'EUR'")), 0);
}

// BEGIN TRANSACTION in one call, the statements in the next ones: after the link is lost the
// reopened connection must not run the rest of that transaction in autocommit.
TEST_F(Reconexion, UnaTransaccionPerdidaConElEnlaceNoSigueEnAutocommit)
{
    ui::OperadorGuion operador;
    const auto alta = [](const char *codigo) {
        return QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('%1', 'Moneda')").arg(QLatin1String(codigo));
    };
    const auto hay = [this](const char *codigo) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS WHERE CODIGO = '%1'").arg(QLatin1String(codigo)));
    };
    ado::Connection &cnn = gDll.gCnn();
    // The transaction starts in a call of its own, so later calls are the ones that find the link
    // lost.
    gDll.EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION"));
    gDll.EjecutaConsultaSQL(alta("EUR"));
    ASSERT_TRUE(cnn.Errors().isEmpty());

    cnn.simularCaida();
    gDll.EjecutaConsultaSQL(alta("BRL"));
    EXPECT_TRUE(gDll.gOpenFlag) << "reconnected for what comes next";
    // Two errors: the lost link, then the lost transaction; BRL is not run on the reopened
    // connection.
    ASSERT_EQ(cnn.Errors().Count(), 2);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeLinkFailure);
    EXPECT_EQ(cnn.Errors()[1].NativeError, ado::nativeTransactionLost);
    EXPECT_EQ(hay("BRL"), 0) << "not run again after reconnecting";

    // Until COMMIT, each later statement fails as belonging to a doomed transaction, and the
    // COMMIT fails the same way.
    gDll.EjecutaConsultaSQL(alta("CLP"));
    ASSERT_EQ(cnn.Errors().Count(), 1);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeTransactionDoomed);
    gDll.EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION"));
    ASSERT_EQ(cnn.Errors().Count(), 1);
    EXPECT_EQ(cnn.Errors()[0].NativeError, ado::nativeTransactionDoomed);
    EXPECT_EQ(hay("EUR") + hay("BRL") + hay("CLP"), 0) << "nothing of the lost transaction stays";
    EXPECT_TRUE(operador.avisos().isEmpty());

    // After that COMMIT the same insert runs normally: no errors and one CLP row.
    gDll.EjecutaConsultaSQL(alta("CLP"));
    EXPECT_TRUE(cnn.Errors().isEmpty());
    EXPECT_EQ(hay("CLP"), 1);
}

// A recordset, ExisteEnTabla and DatosTabla each reopen silently after a drop; the test company's
// TA_MONEDAS has 2 rows, and DOL's Simbolo is U$S.
TEST_F(Reconexion, RecordsetYBusquedasReabrenEnSilencio)
{
    ui::OperadorGuion operador;
    gDll.gCnn().simularCaida();
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS"), rs);
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.Close();
    gDll.gCnn().simularCaida();
    EXPECT_TRUE(gDll.ExisteEnTabla(QStringLiteral("VT_CLIENTES"), QStringLiteral("O'Higgins"), QStringLiteral("RAZON_SOCIAL"), nullptr, 8));
    gDll.gCnn().simularCaida();
    EXPECT_EQ(gDll.DatosTabla(QStringLiteral("TA_MONEDAS"), QStringLiteral("DOL"), QStringLiteral("Simbolo"), QStringLiteral("CODIGO")),
              QVariant(QStringLiteral("U$S")));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Reconexion, ServidorCaidoPreguntaUnaSolaVezYLaVentanaReconecta)
{
    OperadorConOtroManejador operador;
    // Scripted answers are used in order: two vbAbort for the other handler's notices, then vbYes
    // for the question.
    operador.responder(ui::vbAbort); // the other handler cannot make sure of the connection
    operador.responder(ui::vbAbort); // nor open its recordset
    operador.responder(ui::vbYes);   // the question
    gDll.gCnn().simularCaida();
    // the silent attempt, the other handler's open and silent attempt, two of the window's
    ado::Connection::simularServidorCaido(5);

    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS WHERE CODIGO = 'DOL'"), rs);

    // One question, even though the other handler's query ran while it was on screen; the three
    // notices come in order, and the handler's recordset stayed closed.
    EXPECT_EQ(preguntas(operador), 1);
    ASSERT_EQ(operador.avisos().size(), 3);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("AsegurarConexion"));
    EXPECT_EQ(operador.avisos()[1].titulo, QStringLiteral("AbrirRecordset"));
    EXPECT_EQ(operador.avisos()[1].texto,
              QStringLiteral("Ha ocurrido el Siguiente Error (-2147221503) No hay conexión con la base de datos."));
    EXPECT_EQ(operador.avisos()[2].titulo, kTituloPregunta);
    EXPECT_EQ(operador.avisos()[2].texto,
              QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + empresa.server()
                  + QStringLiteral(") \r\n\r\n¿Querés que intentemos reconectar (Sí) \r\no cerrar la aplicación (No)?"));
    EXPECT_EQ(operador.avisos()[2].botones, ui::vbYesNo | ui::vbCritical);
    EXPECT_EQ(operador.otro.State(), ado::adStateClosed);

    // After Yes the window reconnected: the original query opened with its one DOL row and the
    // window is unloaded.
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(gDll.gOpenFlag);
    EXPECT_FALSE(frmReconectar::cargada());

    // the counter went back to 0: the next lost link is mended silently again
    rs.Close();
    gDll.gCnn().simularCaida();
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS"), rs);
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(preguntas(operador), 1);
}

// With 3 failed openings the window's first attempt fails too; a timer samples the window every 50
// ms and records each new nonzero progress value with the state of Reintentar. Expected: first
// value 10, 20 reached, and Reintentar never enabled while attempts run.
TEST_F(Reconexion, LaVentanaMuestraElAvanceDeLosIntentos)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbYes);
    gDll.gCnn().simularCaida();
    ado::Connection::simularServidorCaido(3); // the silent attempt and two of the window's
    QList<int> avances;
    QList<bool> reintentarHabilitado;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!frmReconectar::cargada())
            return;
        const frmReconectar &v = frmReconectar::instancia();
        if (v.prgIntentos->value() > 0 && (avances.isEmpty() || avances.last() != v.prgIntentos->value())) {
            avances << v.prgIntentos->value();
            reintentarHabilitado << v.CmdReintentar->isEnabled();
        }
    });
    vigia.start(50);
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS"), rs);
    EXPECT_EQ(rs.RecordCount(), 2);
    ASSERT_FALSE(avances.isEmpty());
    EXPECT_EQ(avances.first(), 10);
    EXPECT_TRUE(avances.contains(20));
    EXPECT_FALSE(reintentarHabilitado.contains(true));
}

// 1000 failed openings keep the window trying until the timer clicks cmdCancelar; the pending
// AbrirRecordset then throws FinDelPrograma, one program end is recorded and the window is
// unloaded.
TEST_F(Reconexion, CerrarSistemaTerminaElPrograma)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbYes);
    gDll.gCnn().simularCaida();
    ado::Connection::simularServidorCaido(1000);
    QTimer boton;
    QObject::connect(&boton, &QTimer::timeout, [&] {
        if (frmReconectar::cargada())
            frmReconectar::instancia().cmdCancelar->click();
    });
    boton.start(10);
    ado::Recordset rs;
    EXPECT_THROW(gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS"), rs), ui::FinDelPrograma);
    EXPECT_EQ(operador.finesDelPrograma().size(), 1);
    EXPECT_FALSE(frmReconectar::cargada());
}

// A single failed reopening brings the question; answering No throws FinDelPrograma after exactly
// one question.
TEST_F(Reconexion, NoALaPreguntaTerminaElPrograma)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbNo);
    gDll.gCnn().simularCaida();
    ado::Connection::simularServidorCaido(1);
    ado::Recordset rs;
    EXPECT_THROW(gDll.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS"), rs), ui::FinDelPrograma);
    EXPECT_EQ(preguntas(operador), 1);
}

// A new DB_Dll has no connection text: reopening returns false and the open flag stays false.
TEST_F(Reconexion, ReintentaConectarSinTextoDevuelveFalso)
{
    DB_Dll db;
    EXPECT_FALSE(db.ReintentaConectar());
    EXPECT_FALSE(db.gOpenFlag);

    // a text that sets its own time-out keeps it
    gDll.gConnString += QStringLiteral("Connect Timeout=7;");
    // With Connect Timeout=7 appended, reopening succeeds, the time-out reads back 5, and
    // AsegurarConexion then reports the connection usable.
    EXPECT_TRUE(gDll.ReintentaConectar());
    EXPECT_EQ(gDll.gCnn().ConnectionTimeout(), 5);
    EXPECT_TRUE(gDll.AsegurarConexion());
}

TEST_F(Reconexion, SentenciaSinServidorPreguntaTrasTresIntentosYSiSigueIntentando)
{
    ui::OperadorGuion operador;
    operador.responder(ui::vbYes);
    gDll.gCnn().simularCaida();
    // the first reopening and three more fail: the box comes after the third of those
    ado::Connection::simularServidorCaido(4);
    qint32 filas = 0;
    QString sentencia = QStringLiteral("UPDATE TA_MONEDAS SET Cotizacion = 1100 WHERE CODIGO = 'DOL'");
    gDll.EjecutaConsultaSQL(sentencia, filas);
    // One notice, titled AVISO AL OPERADOR; after Yes the update ran once: one row, and DOL's
    // Cotizacion reads 1100.
    ASSERT_EQ(operador.avisos().size(), 1);
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(operador.avisos()[0].texto, crlf + crlf + crlf + QStringLiteral("Se perdio la conexion con la base de datos ")
                                              + empresa.dbName() + crlf + QStringLiteral(" Servidor ") + empresa.server()
                                              + crlf + crlf + QStringLiteral("Elija SI para reintentar conectarse") + crlf
                                              + QStringLiteral("Elija NO para cerrar la aplicacion") + crlf + crlf + crlf);
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("AVISO AL OPERADOR"));
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbYesNo | ui::vbCritical);
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Cotizacion FROM TA_MONEDAS WHERE CODIGO = 'DOL'")), 1100);

    // Second round: the same four failures, but No to the notice throws FinDelPrograma and records
    // one program end.
    operador.responder(ui::vbNo);
    gDll.gCnn().simularCaida();
    ado::Connection::simularServidorCaido(4);
    EXPECT_THROW(gDll.EjecutaConsultaSQL(sentencia, filas), ui::FinDelPrograma);
    EXPECT_EQ(operador.finesDelPrograma().size(), 1);
}
