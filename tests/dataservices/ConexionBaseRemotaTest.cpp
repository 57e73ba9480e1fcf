// The remote connection against real company databases: points of sale that answer, one on a
// loopback port where nothing listens, and the central database's keys.
#include "core/config/Configuracion.h"
#include "dataservices/ConexionBaseRemota.h"
#include "platform/maker/Profile.h"
#include "tests/core/config/BaseAbierta.h"

namespace {

// Nothing listens on this loopback address: the SQL Server client is refused at once.
const QString kInalcanzable = QStringLiteral("127.0.0.1:1");

// Adds a lookup of central configuration keys through gDllEstadisticas.
class Remota : public BaseAbierta {
protected:
    QString estadistica(const QString &clave)
    {
        ado::Recordset rs;
        gDllEstadisticas.AbrirRecordset("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'", rs);
        if (rs.State() != ado::adStateOpen || rs.Eof())
            return QStringLiteral("<none>");
        return rs.Fields()[0].Value().toString();
    }
};

// Port 3306 makes the call return false and marks point 0002 disconnected, yet the connection
// opened by the first call stays open.
TEST_F(Remota, ElPuerto3306TerminaSinTocarLaConexionAbierta)
{
    EmpresaPrueba punto(QStringLiteral("PUNTO"));
    ASSERT_TRUE(ConexionBaseRemota(punto.server(), "PUNTO", "PUNTO", "PUNTO", QString(), QString()));
    // The port is recognised with spaces around it.
    EXPECT_FALSE(ConexionBaseRemota(punto.server(), "PUNTO", "PUNTO", "PUNTO", "0002", " 3306 "));
    EXPECT_TRUE(gDllRemota.gOpenFlag);
    EXPECT_TRUE(gDllRemota.gCnn().State() == ado::adStateOpen);
    EXPECT_EQ(valor("SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '0002'"), "false");
}

// A point that answers is marked connected, while its last detection time and pending flag keep
// their values.
TEST_F(Remota, UnPuntoQueRespondeQuedaConectadoYNadaMas)
{
    EmpresaPrueba punto(QStringLiteral("PUNTO"));
    empresa.ejecutar("UPDATE TA_TPV SET ULTIMA_DETECCION = 'antes' WHERE CODIGO = '0002'");
    // The database name is accepted with spaces around it and still opens PUNTO.
    EXPECT_TRUE(ConexionBaseRemota(punto.server(), " PUNTO ", "PUNTO", "PUNTO", "0002", "1433"));
    EXPECT_EQ(gDllRemota.gCnn().DefaultDatabase(), "PUNTO");
    EXPECT_EQ(gDllRemota.gCnn().CommandTimeout(), 360);
    EXPECT_EQ(valor("SELECT CONECTADO || ULTIMA_DETECCION || PEND_ARTICULOS FROM TA_TPV WHERE CODIGO = '0002'"),
              "1antes0");
}

// A trigger refuses any update of TA_TPV, so marking the point connected fails. The operator
// retries once, then cancels, and the call returns false.
TEST_F(Remota, UnaMarcaDeConectadoRechazadaYCanceladaNoDaLaConexion)
{
    EmpresaPrueba punto(QStringLiteral("PUNTO"));
    empresa.ejecutar("CREATE TRIGGER negar_tpv BEFORE UPDATE ON TA_TPV BEGIN SELECT RAISE(ABORT, 'punto bloqueado'); END");
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbCancel);
    EXPECT_FALSE(ConexionBaseRemota(punto.server(), "PUNTO", "PUNTO", "PUNTO", "0002", "1433"));
    // One notice per attempt, and the second carries the database's refusal text.
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[1].texto.contains(QStringLiteral("punto bloqueado")))
        << operador.avisos()[1].texto.toStdString();
    EXPECT_EQ(valor("SELECT CONECTADO FROM TA_TPV WHERE CODIGO = '0002'"), "false");
}

TEST_F(Remota, UnPuntoQueNoRespondeQuedaDesconectadoConLaHora)
{
    // Two seconds back, so a stored time without fractions of a second still compares as not
    // earlier.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    EXPECT_FALSE(ConexionBaseRemota(kInalcanzable, "ROSARIO", "ROSARIO", "ROSARIO", "0002", QString()));
    EXPECT_FALSE(gDllRemota.gOpenFlag);
    EXPECT_EQ(valor("SELECT CONECTADO FROM TA_TPV WHERE CODIGO = '0002'"), "false");
    const QDateTime detectado = QDateTime::fromString(valor("SELECT ULTIMA_DETECCION FROM TA_TPV WHERE CODIGO = '0002'"),
                                                      "yyyy-MM-dd HH:mm:ss");
    // ULTIMA_DETECCION is expected in "yyyy-MM-dd HH:mm:ss" form.
    EXPECT_TRUE(detectado.isValid());
    EXPECT_GE(detectado, antes);
    // The test program is none of the modules that leave data pending.
    EXPECT_EQ(valor("SELECT PEND_CLIENTES || PEND_TABLAS || PEND_ARTICULOS || PEND_PRECIOS FROM TA_TPV"), "0000");
}

// Without a point code the point table is left alone when the connection fails. With a code but no
// server, the call goes to the central server from grServer and still leaves it alone.
TEST_F(Remota, SinCodigoNiElCentralTocanLosPuntosDeVenta)
{
    empresa.ejecutar("UPDATE TA_TPV SET CONECTADO = 1");
    EXPECT_FALSE(ConexionBaseRemota(kInalcanzable, "ROSARIO", "ROSARIO", "ROSARIO", QString(), QString()));
    EXPECT_EQ(valor("SELECT CONECTADO || ifnull(ULTIMA_DETECCION, '-') FROM TA_TPV"), "1-");

    EmpresaPrueba central(QStringLiteral("ORBENTULAMOK"));
    GrabaCfgKQ("grServer", central.server());
    EXPECT_TRUE(ConexionBaseRemota(QString(), QString(), QString(), QString(), "0002", QString()));
    EXPECT_EQ(valor("SELECT CONECTADO || ifnull(ULTIMA_DETECCION, '-') FROM TA_TPV"), "1-");
}

TEST_F(Remota, ElCentralEscribeUnaVezLosValoresPorDefectoSalvoLaClave)
{
    EmpresaPrueba central(QStringLiteral("ORBENTULAMOK"));
    // A blank grServer makes the central server come from the ini file.
    GrabaCfgKQ("grServer", "   ");
    maker::writeProfileString(empresa.folder() + "/tz418vk.ini", "BaseDeDatos", "ServidorCentral", central.server());

    // The first connection writes server, database and user to the central configuration, but no
    // password and nothing for the second set.
    EXPECT_TRUE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QString(), QString()));
    EXPECT_EQ(gDllRemota.gDBName, "ORBENTULAMOK");
    EXPECT_EQ(gDllRemota.gServidor, central.server());
    EXPECT_EQ(estadistica("GRSERVER"), central.server());
    EXPECT_EQ(estadistica("GRDBNAME"), "ORBENTULAMOK");
    EXPECT_EQ(estadistica("GRUSER"), "ORBENTULAMOK");
    // The password is shared with the suite's other programs: a blank one is left blank.
    EXPECT_EQ(estadistica("GRPASS"), "<none>");
    EXPECT_EQ(estadistica("GRSERVER1"), "<none>");

    // Written once: the second call reads them as configured values.
    gDllEstadisticas.EjecutaConsultaSQL("UPDATE TA_CONFIGURACION SET PoliticaNegocio = 1 WHERE Clave = 'GRDBNAME'");
    EXPECT_TRUE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QString(), QString()));
    ado::Recordset rs;
    gDllEstadisticas.AbrirRecordset("SELECT PoliticaNegocio FROM TA_CONFIGURACION WHERE Clave = 'GRDBNAME'", rs);
    EXPECT_EQ(rs.Fields()[0].Value().toInt(), 1);
}

// When the first set cannot connect, the alternate server from the ini file is used, and its
// values are saved under the keys ending in 1.
TEST_F(Remota, ElSegundoJuegoSeUsaCuandoElPrimeroNoConecta)
{
    EmpresaPrueba alterno(QStringLiteral("ORBENTULAMOK"));
    GrabaCfgKQ("grServer", kInalcanzable);
    maker::writeProfileString(empresa.folder() + "/tz418vk.ini", "BaseDeDatos", "ServidorCentralAlterno",
                              alterno.server());
    EXPECT_TRUE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QString(), QString()));
    EXPECT_EQ(gDllRemota.gServidor, alterno.server());
    EXPECT_EQ(estadistica("GRSERVER1"), alterno.server());
    EXPECT_EQ(estadistica("GRDBNAME1"), "ORBENTULAMOK");
    EXPECT_EQ(estadistica("GRUSER1"), "ORBENTULAMOK");
    EXPECT_EQ(estadistica("GRPASS1"), "<none>");
}

} // namespace
