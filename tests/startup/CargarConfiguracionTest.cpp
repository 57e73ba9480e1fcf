/*
 * Runs CargarConfiguracion against the test company's database and checks the globals it fills.
 * The Configuracion fixture edits TA_CONFIGURACION rows of group DATOS through poner and quitar,
 * then calls cargar, which sets UsuarioActual and loads with "/app/" as the base path. Each test
 * therefore edits rows first and loads after. ColoresFoco runs four cases over the CFONDO and
 * CLETRA rows, checking both the loaded colours and whether the stored rows were rewritten. The
 * last test loads with the user's row unreadable and checks the defaults the globals fall back to.
 */
#include "core/config/DatosEmpresa.h"
#include "startup/CargarConfiguracion.h"
#include "tests/core/config/BaseAbierta.h"
#include "tests/support/NombreCaso.h"

namespace {

class Configuracion : public BaseAbierta {
protected:
    void poner(const QString &clave, const QString &valor)
    {
        // Deleting first keeps at most one row per key, so a later poner replaces the value
        // instead of adding a second row.
        quitar(clave);
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                                        "('DATOS', '%1', '%2', 0)")
                             .arg(clave, valor));
    }
    void quitar(const QString &clave)
    {
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(clave));
    }
    // UsuarioActual must be set before loading, since the per-user values such as the business
    // unit and the proforma flag change with it.
    void cargar(const QString &usuario = QStringLiteral("ADMIN"))
    {
        UsuarioActual = usuario;
        CargarConfiguracion(QStringLiteral("/app/"));
    }
};

TEST_F(Configuracion, ValoresDeLaEmpresaDePrueba)
{
    cargar();
    EXPECT_EQ(TablaConfiguracion, "ta_configuracion");
    EXPECT_EQ(ArchivoTareasDoc, "/app/KQDOCTareas.kqx");
    EXPECT_TRUE(SSConfidencialidad);
    EXPECT_FALSE(ConsultaLikeActiva);
    EXPECT_EQ(UnidadNegocioUsuario, "   1");
    EXPECT_EQ(ClasesUsuario, "AB");
    EXPECT_EQ(ColorFondoFoco, 16774118);
    EXPECT_EQ(ColorLetraFoco, 0);
    EXPECT_EQ(TopPorDefecto, "1000");
    EXPECT_EQ(CondicionIvaEmpresa, 1);
    EXPECT_TRUE(UsaOrdenTrabajo);
    EXPECT_FALSE(VentaModificaPrecio);
}

struct CasoColor {
    const char *fondo; // nullptr: no row
    const char *letra;
    qint32 fondoFinal;
    qint32 letraFinal;
    // Whether loading is expected to store 16774118 and 0 back into the table instead of leaving
    // the given texts.
    bool reescribe;
};

class ColoresFoco : public Configuracion, public ::testing::WithParamInterface<CasoColor> {};

TEST_P(ColoresFoco, SeReparanComoLaSuite)
{
    const CasoColor &c = GetParam();
    // A null text deletes the key, so the first case loads with neither colour row present.
    for (auto [clave, valor] : {std::pair{"CFONDO", c.fondo}, std::pair{"CLETRA", c.letra}}) {
        if (valor)
            poner(QString::fromLatin1(clave), QString::fromLatin1(valor));
        else
            quitar(QString::fromLatin1(clave));
    }
    cargar();
    EXPECT_EQ(ColorFondoFoco, c.fondoFinal);
    EXPECT_EQ(ColorLetraFoco, c.letraFinal);
    const QString fondo = valor(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CFONDO'"));
    const QString letra = valor(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CLETRA'"));
    // For {"255","255"} equal colours are replaced by 16774118 and 0 and written back; for
    // {"0","255"} the text colour 255 is kept, the background becomes 15072511, and the stored
    // texts stay as given.
    if (c.reescribe) {
        EXPECT_EQ(fondo, "16774118");
        EXPECT_EQ(letra, "0");
        // The rewritten row sits in group DATOS even in the no-row case, where loading had to
        // create it.
        EXPECT_EQ(valor(QStringLiteral("SELECT Grupo FROM TA_CONFIGURACION WHERE Clave = 'CFONDO'")), "DATOS");
    } else {
        EXPECT_EQ(fondo, QString::fromLatin1(c.fondo));
        EXPECT_EQ(letra, QString::fromLatin1(c.letra));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ColoresFoco,
                         ::testing::Values(CasoColor{nullptr, nullptr, 16774118, 0, true},
                                           CasoColor{"16776960", "0", 16774118, 0, false},
                                           CasoColor{"0", "255", 15072511, 255, false},
                                           CasoColor{"255", "255", 16774118, 0, true}),
                         [](const ::testing::TestParamInfo<CasoColor> &i) {
                             // Case names come from the two colour texts, or "sin fila" for the
                             // case with no rows.
                             return nombreDeCaso(i.index, i.param.fondo ? std::string(i.param.fondo) + " " + i.param.letra
                                                                        : std::string("sin fila"));
                         });

TEST_F(Configuracion, ReglasDeSiYNo)
{
    // Each key follows its own rule: a missing MODULOORDENDETRABAJO still gives true, "X" makes
    // MADERERA true, and " SI" leaves UTILIZARFECHADIA false while " SI " makes VALIDACODIGOBARRA
    // true.
    quitar(QStringLiteral("MODULOORDENDETRABAJO"));
    quitar(QStringLiteral("V_MODIFICACPRECIO"));
    poner(QStringLiteral("C_ModificaCPrecio"), QStringLiteral("no"));
    poner(QStringLiteral("MADERERA"), QStringLiteral("X"));
    poner(QStringLiteral("MostrarStockenConsultas"), QStringLiteral("si"));
    poner(QStringLiteral("UTILIZARFECHADIA"), QStringLiteral(" SI"));
    poner(QStringLiteral("VALIDACODIGOBARRA"), QStringLiteral(" SI "));
    cargar();
    EXPECT_TRUE(UsaOrdenTrabajo);
    EXPECT_FALSE(VentaModificaPrecio);
    EXPECT_FALSE(CompraModificaPrecio);
    EXPECT_TRUE(EsMaderera);
    EXPECT_TRUE(StockEnConsultas);
    EXPECT_FALSE(UtilizarFechaDia);
    EXPECT_TRUE(ValidaCodigoBarra);
}

TEST_F(Configuracion, NumerosImportesYTextos)
{
    poner(QStringLiteral("TOP_DEFAULT"), QStringLiteral("500"));
    // "2025abc" loads as 2025, so the leading digits are taken and the rest is ignored.
    poner(QStringLiteral("PERIODO"), QStringLiteral("2025abc"));
    // The value is trimmed and read with a comma as the decimal separator.
    poner(QStringLiteral("MaxDto"), QStringLiteral(" 12,5 "));
    poner(QStringLiteral("CantidadDecimales"), QStringLiteral("2"));
    poner(QStringLiteral("CantidadDecimalesVentas"), QStringLiteral("3"));
    poner(QStringLiteral("TituloClientes"), QStringLiteral("  Clientes  "));
    cargar();
    EXPECT_EQ(TopPorDefecto, "500");
    EXPECT_EQ(PeriodoActual, 2025);
    EXPECT_EQ(DescuentoMaximo, vb::Importe::fromText(QStringLiteral("12,5")));
    // This is no sales module: its own number of decimals stays.
    EXPECT_EQ(CantidadDecimales, "2");
    EXPECT_EQ(TextoTituloClientes, "Clientes");
    EXPECT_TRUE(EsModuloDeVentas(QStringLiteral("ventas")));
    EXPECT_FALSE(EsModuloDeVentas(QStringLiteral("valdrix")));

    // A blank TOP_DEFAULT falls back to "1000" instead of staying empty.
    poner(QStringLiteral("TOP_DEFAULT"), QStringLiteral("  "));
    cargar();
    EXPECT_EQ(TopPorDefecto, "1000");
}

TEST_F(Configuracion, ProformaYUnidadDelUsuario)
{
    poner(QStringLiteral("UsaFacturaProforma"), QStringLiteral("SI"));
    cargar(QStringLiteral("OPERADOR"));
    EXPECT_FALSE(UsaProforma); // verproforma off for this user
    EXPECT_EQ(UnidadNegocioUsuario, "   2");
    // Clearing between loads shows that each value comes from that load, not from the previous
    // user's.
    UnidadNegocioUsuario.clear();
    cargar(QStringLiteral("ADMIN"));
    EXPECT_TRUE(UsaProforma);

    UnidadNegocioUsuario.clear();
    cargar(QStringLiteral("VENDEDOR")); // UNegocio NULL
    EXPECT_EQ(UnidadNegocioUsuario, "   1");
    UnidadNegocioUsuario.clear();
    cargar(QStringLiteral("O'Brien")); // no row; the name enters the query as a literal
    EXPECT_EQ(UnidadNegocioUsuario, "   1");
}

TEST(ConfiguracionSinConexion, CadaClaveLeeVacia)
{
    // Resetting the shared module means values left by earlier tests cannot make these defaults
    // pass.
    reiniciarModuloCompartido();
    ui::OperadorGuion operador;
    // The user's row cannot be read: the database object reports each of its attempts itself,
    // and the operator gives up every time.
    for (int i = 0; i < 7; ++i)
        operador.responder(ui::vbAbort);
    operador.aceptarAvisos();
    CargarConfiguracion(QStringLiteral("/app/"));
    EXPECT_TRUE(UsaOrdenTrabajo);
    EXPECT_FALSE(VentaModificaPrecio);
    EXPECT_EQ(TopPorDefecto, "1000");
    EXPECT_EQ(UnidadNegocioUsuario, "   1");
    EXPECT_EQ(CondicionIvaEmpresa, 1);
    EXPECT_EQ(ColorFondoFoco, 16774118);
    EXPECT_EQ(ColorLetraFoco, 0);
    EXPECT_TRUE(operador.errores().isEmpty());
}

} // namespace
