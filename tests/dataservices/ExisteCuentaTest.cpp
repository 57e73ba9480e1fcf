// Account lookup by main or optional code on a small chart of the test company.
#include "dataservices/ExisteCuenta.h"
#include "tests/core/config/BaseAbierta.h"

namespace {

// Each test starts from the base fixture's database and adds three accounts: '5001' is a main code
// and also an optional code, and one optional code holds an apostrophe.
class Cuentas : public BaseAbierta {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that empresa is ready before the inserts, and the doubled
        // apostrophe stores the optional code O'HIG.
        BaseAbierta::SetUp();
        // '5001' is one account's main code and another's optional code.
        empresa.ejecutar("INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION) VALUES "
                         "('5001', 'VTA', 'Ventas'), ('5002', '5001', 'Ventas mayoristas'), "
                         "('5003', 'O''HIG', 'Cuenta con apóstrofo')");
    }
    struct Resultado {
        bool encontrada;
        QString codigo;
        bool porOpcional;
        QString descripcion;
    };
    // The inputs are copied into r because ExisteCuenta takes the code and the flag by reference
    // and may rewrite them. The recordset must be open even on a miss, and the description stays
    // empty when the recordset is at Eof.
    Resultado buscar(const QString &codigo, bool porOpcional)
    {
        Resultado r{false, codigo, porOpcional, QString()};
        ado::Recordset rs;
        r.encontrada = ExisteCuenta(r.codigo, rs, true, r.porOpcional);
        EXPECT_EQ(rs.State(), ado::adStateOpen);
        if (!rs.Eof())
            r.descripcion = rs.Fields()["DESCRIPCION"].Value().toString();
        return r;
    }
};

// The flag picks which column wins for '5001': false gives account 5001 by its main code, while
// true gives 5002, whose optional code it is, and rewrites the code to 5002.
TEST_F(Cuentas, UnCodigoQueEsPrincipalDeUnaYOpcionalDeOtra)
{
    Resultado r = buscar("5001", false);
    EXPECT_TRUE(r.encontrada);
    EXPECT_EQ(r.codigo, "5001");
    EXPECT_FALSE(r.porOpcional);
    EXPECT_EQ(r.descripcion, "Ventas");

    r = buscar("5001", true);
    EXPECT_TRUE(r.encontrada);
    EXPECT_EQ(r.codigo, "5002");
    EXPECT_TRUE(r.porOpcional);
    EXPECT_EQ(r.descripcion, "Ventas mayoristas");
}

// '1001' is no one's optional code, yet a search by optional code still finds it as a main code
// and leaves both inputs as they were.
TEST_F(Cuentas, PorOpcionalUnCodigoPrincipalSeEncuentraSinCambiarNada)
{
    const Resultado r = buscar("1001", true);
    EXPECT_TRUE(r.encontrada);
    EXPECT_EQ(r.codigo, "1001");
    EXPECT_TRUE(r.porOpcional);
    EXPECT_EQ(r.descripcion, "Caja Pesos");
}

// Searching by main code, 'VTA' falls back to the optional column: the code becomes 5001 and the
// flag turns true.
TEST_F(Cuentas, PorPrincipalUnCodigoOpcionalDaElPrincipal)
{
    Resultado r = buscar("VTA", false);
    EXPECT_TRUE(r.encontrada);
    EXPECT_EQ(r.codigo, "5001");
    EXPECT_TRUE(r.porOpcional);

    r = buscar("O'HIG", false);
    EXPECT_TRUE(r.encontrada);
    EXPECT_EQ(r.codigo, "5003");
}

// Blanks are not trimmed, so ' 1001' misses just like an unknown code under either flag, with the
// code and the flag untouched.
TEST_F(Cuentas, UnCodigoConBlancosDelanteSeBuscaConEllosYUnoInexistenteNoSeEncuentra)
{
    for (const char *codigo : {" 1001", "NADA"}) {
        for (bool porOpcional : {false, true}) {
            const Resultado r = buscar(QString::fromUtf8(codigo), porOpcional);
            EXPECT_FALSE(r.encontrada) << codigo;
            EXPECT_EQ(r.codigo, QString::fromUtf8(codigo));
            EXPECT_EQ(r.porOpcional, porOpcional);
            EXPECT_TRUE(r.descripcion.isEmpty());
        }
    }
}

} // namespace
