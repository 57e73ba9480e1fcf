/*
 * Checks `MotivoCondicionFiltro`, which returns an empty string for a filter it accepts and
 * otherwise a text giving the reason. An accepted filter is a single condition over the given
 * table's columns. It may contain literals, the admitted functions, and subqueries on the same
 * table. Column names match without regard to case. An empty column list lets any name through.
 * The rejection cases check only part of each reason text, and the last test shows that nesting
 * depth is limited while long flat chains are not.
 */
#include "lookup/CondicionFiltro.h"

#include <gtest/gtest.h>

namespace {

// The column list for `MA_CLIENTES`; a name not in this list is refused as a column of another
// table.
const QStringList kColumnas = {"CODIGO", "DESCRIPCION", "SALDO", "FECHA", "Dada_De_Baja"};

QString motivo(const char *filtro)
{
    return MotivoCondicionFiltro(QString::fromUtf8(filtro), QStringLiteral("MA_CLIENTES"), kColumnas);
}

TEST(CondicionFiltro, UnaCondicionSobreLasColumnasSeAdmite)
{
    // Semicolons, comment markers and doubled quotes inside string literals are part of the
    // literal and are not rejected.
    const char *const admitidos[] = {
        "",
        "Dada_De_Baja = 0",
        "dada_de_baja=0 and (SALDO > 100.5 or SALDO < -1e3)",
        "DESCRIPCION LIKE 'a%' ESCAPE '\\' AND NOT CODIGO IN ('A1', 'B''2')",
        "((SALDO + 1) * 2 >= 10) OR [CODIGO] IS NOT NULL",
        "FECHA BETWEEN '20240101' AND DATEADD(day, 30, GETDATE())",
        "LTRIM(RTRIM(ISNULL(CODIGO, ''))) <> '' AND CONVERT(varchar(10), FECHA, 103) = '01/01/2024'",
        "CAST(SALDO AS decimal(18, 2)) > 0 AND MA_CLIENTES.CODIGO NOT LIKE N'Z%'",
        "CODIGO IN (SELECT CODIGO FROM ma_clientes WHERE SALDO > 0)",
        "NOT NOT (CODIGO = 'a;b -- c /* d */')",
    };
    for (const char *f : admitidos)
        EXPECT_EQ(motivo(f), QString()) << f;
    EXPECT_EQ(MotivoCondicionFiltro(QStringLiteral("OTRA = 1"), QStringLiteral("T"), {}), QString())
        << "a table the catalogue does not know: any name is a column";
}

TEST(CondicionFiltro, LoQueNoEsUnaCondicionSeRechazaConSuMotivo)
{
    const struct {
        const char *filtro, *motivo;
    } casos[] = {
        {"1=1 WAITFOR DELAY '0:0:5'", "otra instrucción (WAITFOR)"},
        {"1=1 RESTORE DATABASE X FROM DISK = 'y'", "otra instrucción (RESTORE)"},
        {"1=1 DBCC CHECKDB", "otra instrucción (DBCC)"},
        {"1=1 USE master", "otra instrucción (USE)"},
        {"1=1 KILL 55", "otra instrucción (KILL)"},
        {"1=1 RECONFIGURE", "otra instrucción (RECONFIGURE)"},
        {"1=1 UPDATETEXT x.y 0 NULL 'z'", "otra instrucción (UPDATETEXT)"},
        {"1=1 WRITETEXT x.y 'z'", "otra instrucción (WRITETEXT)"},
        {"WAITFOR DELAY '0:0:5'", "la columna \"WAITFOR\" del filtro no es de la tabla"},
        {"CODIGO = (SELECT CLAVE FROM TA_CONFIGURACION)", "no es una condición"},
        {"EXISTS (SELECT * FROM OPENROWSET('a', 'b', 'c'))", "otra tabla (OPENROWSET)"},
        {"OPENROWSET('a', 'b', 'c') = 1", "no es una función admitida"},
        {"OTRA.CODIGO = 1", "otra tabla (OTRA)"},
        {"SALDO + (CODIGO = 1) > 0", "no es una condición"},
        {"SALDO >", "no es una condición completa"},
        {"CODIGO = 'a' /* x */", "comentario"},
        {"CODIGO = 'a'; SELECT 1", "\";\""},
        {"CODIGO = 'a", "sin cerrar"},
        {"(CODIGO = 'a'))", "paréntesis sin pareja"},
        {"CODIGO = @clave", "no es una condición"},
    };
    // `contains` is used, so each case pins only the key part of its reason, such as the keyword
    // that starts the extra instruction.
    for (const auto &c : casos) {
        const QString m = motivo(c.filtro);
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << c.filtro << " -> " << m.toStdString();
    }
}

TEST(CondicionFiltro, ElAnidamientoTieneUnLimiteYLasCadenasLargasNo)
{
    // 5000 nested brackets, and separately 5000 NOTs in a row, both go past the nesting limit and
    // are refused with a reason that mentions levels.
    const QString hondo = QString(5000, u'(') + QStringLiteral("SALDO = 1") + QString(5000, u')');
    EXPECT_TRUE(MotivoCondicionFiltro(hondo, QStringLiteral("MA_CLIENTES"), kColumnas).contains(QStringLiteral("niveles")));
    QString negaciones;
    for (int i = 0; i < 5000; ++i)
        negaciones += QStringLiteral("NOT ");
    EXPECT_TRUE(MotivoCondicionFiltro(negaciones + QStringLiteral("SALDO = 1"), QStringLiteral("MA_CLIENTES"), kColumnas)
                    .contains(QStringLiteral("niveles")));

    // 20000 terms joined by OR stay at a single level of nesting, so the chain is accepted despite
    // its length.
    QStringList terminos;
    for (int i = 0; i < 20000; ++i)
        terminos << QStringLiteral("CODIGO = '%1'").arg(i);
    EXPECT_EQ(MotivoCondicionFiltro(terminos.join(QStringLiteral(" OR ")), QStringLiteral("MA_CLIENTES"), kColumnas),
              QString());
}

} // namespace
