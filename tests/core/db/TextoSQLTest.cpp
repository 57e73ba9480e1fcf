#include "core/db/TextoSQL.h"

#include <gtest/gtest.h>

namespace {

struct Busqueda {
    const char *texto;
    const char *buscado;
    int desde;
};

// Finding a name in a statement without regard to case gives what Qt's own case-insensitive
// search gives, in plain ASCII statements and in statements with other letters alike.
TEST(TextoSQL, FindsWithoutRegardToCaseAsQtDoes)
{
    const Busqueda casos[] = {
        {"select * from ma_cuentas", "MA_CUENTAS", 0},
        {"SELECT * FROM Ma_Cuentas WHERE 1=1", "ma_cuentas", 0},
        {"SELECT * FROM MA_CUENTA", "MA_CUENTAS", 0},
        {"MA_CUENTAS MA_CUENTAS", "ma_cuentas", 1},
        {"MA_CUENTAS", "ma_cuentas", 11},
        {"aaab", "AAB", 0},
        {"SELECT [x] FROM T WHERE a{b}", "{B}", 0},
        {"SELECT 'AÑO' FROM ma_cuentas", "MA_CUENTAS", 0},
        {"SELECT 'año' FROM T", "AÑO", 0},
        {"\u212Aey = 1", "KEY", 0},
        {"texto", "", 2},
        {"MA_CUENTAS x", "x", -1},
    };
    for (const Busqueda &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const QString buscado = QString::fromUtf8(c.buscado);
        const int esperado = int(texto.indexOf(buscado, c.desde, Qt::CaseInsensitive));
        EXPECT_EQ(textosql::posicion(texto, buscado, c.desde), esperado) << c.texto << " / " << c.buscado;
        if (c.desde == 0)
            EXPECT_EQ(textosql::contiene(texto, buscado), esperado >= 0) << c.texto << " / " << c.buscado;
    }
}

// Names inside string literals are data: they are neither found nor replaced, in any case.
TEST(TextoSQL, ReplacesOutsideLiteralsOnlyInAnyCase)
{
    EXPECT_EQ(textosql::reemplazarFueraDeLiterales(QStringLiteral("SELECT 'ma_cuentas' FROM Ma_Cuentas"),
                                                   QStringLiteral(" MA_CUENTAS"), QStringLiteral(" SS_MA_CUENTAS")),
              QStringLiteral("SELECT 'ma_cuentas' FROM SS_MA_CUENTAS"));
    EXPECT_FALSE(textosql::contieneFueraDeLiterales(QStringLiteral("SELECT 'MV_ASIENTOS' FROM T"),
                                                    QStringLiteral("mv_asientos")));
    EXPECT_TRUE(textosql::contieneFueraDeLiterales(QStringLiteral("SELECT 'x' FROM mv_asientos"),
                                                   QStringLiteral("MV_ASIENTOS")));
}

} // namespace
