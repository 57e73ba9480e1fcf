/*
 * Tests reading and writing company settings on an opened test company. Cfg and CfgAux read a
 * key's value and auxiliary text from the main database, CfgKQ and GrabaCfgKQ use the statistics
 * database, and GrabaDfg writes, updates or deletes rows of TA_CONFIGURACION. Keys are trimmed and
 * compared without regard to case, and a missing key reads as a single blank. A closed connection
 * or a failed query reads empty and leaves the auxiliary output alone. Groups filter lookups,
 * except "DATOS", which reads across them.
 */
#include "core/config/Configuracion.h"

#include "BaseAbierta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace {

using Configuracion = BaseAbierta;

TEST_F(Configuracion, ClaveInexistenteLeeUnBlancoYAuxVacio)
{
    QString aux = QStringLiteral("previo");
    // A missing key gives one blank, not an empty string, and clears the auxiliary output.
    EXPECT_EQ(Cfg(QStringLiteral("NO_EXISTE"), &aux), QStringLiteral(" "));
    EXPECT_EQ(aux, QString());
    EXPECT_EQ(CfgAux(QStringLiteral("NO_EXISTE")), QStringLiteral(" "));
    EXPECT_EQ(CfgKQ(QStringLiteral("NO_EXISTE")), QStringLiteral(" "));
}

TEST_F(Configuracion, SinConexionDevuelveVacioYNoTocaElAux)
{
    // Marking the connection closed is enough for the reader to return empty before querying.
    gDll.gOpenFlag = false;
    QString aux = QStringLiteral("previo");
    EXPECT_EQ(Cfg(QStringLiteral("NOMBRE"), &aux), QString());
    EXPECT_EQ(aux, QStringLiteral("previo"));
}

TEST_F(Configuracion, LeeValorYAuxConLaClaveRecortadaYSinImportarLaCaja)
{
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("  condivaempresa "), &aux), QStringLiteral("1"));
    EXPECT_EQ(aux, QStringLiteral("Responsable Inscripto"));
    EXPECT_EQ(CfgAux(QStringLiteral("CONDIVAEMPRESA")), QStringLiteral("Responsable Inscripto"));
    EXPECT_EQ(CfgAux(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("1")), QStringLiteral("Responsable Inscripto"));
    // The second argument must equal the stored value: "1" matches and returns the auxiliary text,
    // "2" does not and gives the blank.
    EXPECT_EQ(CfgAux(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("2")), QStringLiteral(" "));
    EXPECT_EQ(CfgAux(QStringLiteral("NOMBRE")), QString()) << "a Null auxiliary value reads empty";
    EXPECT_EQ(CfgKQ(QStringLiteral("timeout")), QStringLiteral("30"));
}

TEST_F(Configuracion, SinDestinoParaElAuxSoloDevuelveElValor)
{
    EXPECT_EQ(Cfg(QStringLiteral("CONDIVAEMPRESA"), nullptr), QStringLiteral("1"));
    EXPECT_EQ(Cfg(QStringLiteral("NO_EXISTE"), nullptr), QStringLiteral(" "));
    // Filtered by the VENTAS group the key is not found, so the third argument restricts the
    // lookup.
    EXPECT_EQ(Cfg(QStringLiteral("CONDIVAEMPRESA"), nullptr, QStringLiteral("VENTAS")), QStringLiteral(" "));
}

TEST_F(Configuracion, ThemeEnBlancoOAusenteLeeUno)
{
    // THEME reads "1" when it is absent or blank, in either database.
    EXPECT_EQ(Cfg(QStringLiteral("THEME")), QStringLiteral("1"));
    EXPECT_EQ(CfgKQ(QStringLiteral("theme")), QStringLiteral("1"));
    GrabaDfg(QStringLiteral("THEME"), QStringLiteral("   "));
    EXPECT_EQ(Cfg(QStringLiteral("Theme")), QStringLiteral("1"));
    GrabaDfg(QStringLiteral("VACIA"), QString());
    EXPECT_EQ(Cfg(QStringLiteral("VACIA")), QString()) << "only THEME has the rule";
}

TEST_F(Configuracion, GrabaDfgYCfgIdaYVuelta)
{
    // The arguments are key, value, aux, whether to trim the value, group, and the PoliticaNegocio
    // flag, which is stored as "true".
    GrabaDfg(QStringLiteral(" nueva_clave "), QStringLiteral("  valor  "), QStringLiteral(" aux "), true,
             QStringLiteral("DATOS"), true);
    EXPECT_EQ(valor(QStringLiteral("SELECT Clave FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'")),
              QStringLiteral("NUEVA_CLAVE"))
        << "stored trimmed and upper-cased";
    QString aux;
    // The value and the aux come back trimmed.
    EXPECT_EQ(Cfg(QStringLiteral("NUEVA_CLAVE"), &aux), QStringLiteral("valor"));
    EXPECT_EQ(aux, QStringLiteral("aux"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PoliticaNegocio FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'")),
              QStringLiteral("true"));

    // Looked up trimmed as stored: the same key with blanks updates the row; an empty aux keeps it.
    GrabaDfg(QStringLiteral("nueva_clave  "), QStringLiteral(" otro "));
    EXPECT_EQ(Cfg(QStringLiteral("NUEVA_CLAVE"), &aux), QStringLiteral(" otro ")) << "untrimmed without Recortar";
    EXPECT_EQ(aux, QStringLiteral("aux"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'NUEVA_CLAVE'")),
              QStringLiteral("1"));
}

TEST_F(Configuracion, LosGruposFiltranSalvoDatos)
{
    GrabaDfg(QStringLiteral("CLAVEG"), QStringLiteral("ventas"), QString(), false, QStringLiteral("VENTAS"));
    QString aux;
    // Reading with the group the key was written under finds it, another group does not, and
    // "datos" in any case reads across groups.
    EXPECT_EQ(Cfg(QStringLiteral("CLAVEG"), &aux, QStringLiteral("VENTAS")), QStringLiteral("ventas"));
    EXPECT_EQ(Cfg(QStringLiteral("CLAVEG"), &aux, QStringLiteral("COMPRAS")), QStringLiteral(" "));
    EXPECT_EQ(Cfg(QStringLiteral("CLAVEG"), &aux, QStringLiteral("datos")), QStringLiteral("ventas"));

    // Writing under "DATOS" finds the key whatever its group and writes the group back.
    GrabaDfg(QStringLiteral("CLAVEG"), QStringLiteral("todos"), QString(), false, QStringLiteral("DATOS"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Grupo FROM TA_CONFIGURACION WHERE Clave = 'CLAVEG'")),
              QStringLiteral("DATOS"));
    // The group was rewritten to DATOS, so the VENTAS filter no longer finds the key.
    EXPECT_EQ(Cfg(QStringLiteral("CLAVEG"), &aux, QStringLiteral("VENTAS")), QStringLiteral(" "));
}

TEST_F(Configuracion, UnGrupoEnUnaVariableFiltraYNoSeSobrescribe)
{
    GrabaDfg(QStringLiteral("CLAVEV"), QStringLiteral("ventas"), QStringLiteral("aux"), false, QStringLiteral("VENTAS"));
    QString grupo = QStringLiteral("COMPRAS");
    // A QString variable as second argument is taken as the group, not as the auxiliary output, so
    // it filters the lookup and keeps its text.
    EXPECT_EQ(Cfg(QStringLiteral("CLAVEV"), grupo), QStringLiteral(" "));
    EXPECT_EQ(grupo, QStringLiteral("COMPRAS"));
    grupo = QStringLiteral("VENTAS");
    EXPECT_EQ(Cfg(QStringLiteral("CLAVEV"), grupo), QStringLiteral("ventas"));
    EXPECT_EQ(grupo, QStringLiteral("VENTAS"));
}

TEST_F(Configuracion, BorrarEliminaLaFilaYNoCreaUnaNueva)
{
    // The last argument deletes; for a key with no row nothing is created.
    GrabaDfg(QStringLiteral("FANTASMA"), QStringLiteral("x"), QString(), false, QStringLiteral("DATOS"), false, true);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'FANTASMA'")),
              QStringLiteral("0"));
    GrabaDfg(QStringLiteral("PISO"), QStringLiteral("x"), QString(), false, QStringLiteral("DATOS"), false, true);
    // PISO is a key of the test company, so this removes its row and it reads blank again.
    EXPECT_EQ(Cfg(QStringLiteral("PISO")), QStringLiteral(" "));
}

TEST_F(Configuracion, ClaveConApostrofoNoRompeLaSentencia)
{
    // The lookup with an apostrophe returns the blank with no box, and the write and the
    // lower-case read then succeed.
    EXPECT_EQ(Cfg(QStringLiteral("O'HIGGINS")), QStringLiteral(" "));
    GrabaDfg(QStringLiteral("O'HIGGINS"), QStringLiteral("ok"));
    EXPECT_EQ(Cfg(QStringLiteral("o'higgins")), QStringLiteral("ok"));
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(Configuracion, EstadisticasIdaYVuelta)
{
    // The value is an integer and reads back as the text "45".
    GrabaCfgKQ(QStringLiteral("TimeOut"), 45, QStringLiteral(" seg "), false, QStringLiteral("BaseDeDatos"));
    QString aux;
    EXPECT_EQ(CfgKQ(QStringLiteral("TIMEOUT"), aux), QStringLiteral("45"));
    EXPECT_EQ(aux, QStringLiteral("seg")) << "the statistics writer always trims the aux value";
    EXPECT_EQ(Cfg(QStringLiteral("TIMEOUT")), QStringLiteral(" ")) << "the main database is another one";
}

TEST_F(Configuracion, UnErrorDeLecturaSeInformaYDevuelveVacio)
{
    // Pointing the reader at a table that does not exist makes the query fail.
    TablaConfiguracion = QStringLiteral("NO_HAY_TABLA");
    // The database object reports the failed query itself; the reader then reports the closed
    // recordset with its own routine name.
    operador.responder(ui::vbAbort);
    operador.responder(ui::vbAbort);
    QString aux = QStringLiteral("previo");
    // The failed read returns empty and leaves the auxiliary output as it was.
    EXPECT_EQ(Cfg(QStringLiteral("NOMBRE"), &aux), QString());
    EXPECT_EQ(aux, QStringLiteral("previo"));
    ASSERT_FALSE(operador.avisos().isEmpty());
    EXPECT_TRUE(operador.avisos().last().titulo.contains(QLatin1String("Cfg")))
        << operador.avisos().last().titulo.toStdString();
}

} // namespace
