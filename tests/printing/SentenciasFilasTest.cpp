/*
 * Checks the exact SQL text that fills and updates the auxiliary voucher rows for printing, and
 * the WHERE clauses that pick which vouchers to print. Each row statement takes a ContextoFilas
 * built by factura, so the expected strings share one user key, voucher type and number. Most
 * tests put produced and expected strings side by side in Caso arrays and compare them in a loop.
 * The cases fix spacing, casing and quoting, which values are trimmed, and how every apostrophe is
 * doubled.
 */
#include "ContextoPrueba.h"
#include "printing/FilasComprobante.h"

#include <gtest/gtest.h>

namespace {

// The default key has no trailing blank, so statements built from it match kDondeFactura exactly;
// tests that need another key pass their own.
ContextoFilas factura(const QString &clave = QStringLiteral("PC01|ana"))
{
    ContextoFilas c = contextoPrueba(clave, QStringLiteral("FC"), QStringLiteral("000100001001A"));
    c.ImporteLetras = QStringLiteral("mil quinientos Pesos con 00/100");
    return c;
}

// Expected filter for the default invoice. The complement is compared as the bare number 0 here,
// while the INSERT statements quote it as '0'.
const QString kDondeFactura = QStringLiteral(
    " WHERE USUARIO = 'PC01|ana' AND TC = 'FC' AND IDCOMPROBANTE = '000100001001A' AND IDCOMPLEMENTO = 0");

struct Caso {
    QString obtenido;
    QString esperado;
};

TEST(SentenciasFilas, SonLasDeLasFilasDeEncabezadoYPieConValoresSinApostrofo)
{
    const ContextoFilas c = factura();
    // The header INSERT has a blank before its closing column parenthesis and the footer INSERT
    // has none. The letters update uses upper-case names and puts one blank before the amount
    // text.
    const Caso casos[] = {
        {SentenciaFilaEncabezado(c, QStringLiteral(".")),
         "INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado ) VALUES "
         "('PC01|ana','FC','000100001001A','0','','.')"},
        {SentenciaFilaEncabezado(c, QStringLiteral("Entrega en depósito")),
         "INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado ) VALUES "
         "('PC01|ana','FC','000100001001A','0','','Entrega en depósito')"},
        {SentenciaFilaPieDePagina(c, QStringLiteral("Gracias")),
         "INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,PieDePagina) VALUES "
         "('PC01|ana','FC','000100001001A','0','','Gracias')"},
        {SentenciaActualizaEncabezado(c, QStringLiteral(".")), "UPDATE Aux_MV_Cpte SET Encabezado='.'" + kDondeFactura},
        {SentenciaFormaDePago(c, QStringLiteral("Contado")), "UPDATE Aux_MV_Cpte SET FormaDePago='Contado'" + kDondeFactura},
        {SentenciaImporteEnLetras(c),
         "UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ' mil quinientos Pesos con 00/100'" + kDondeFactura},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(caso.obtenido, caso.esperado);
}

TEST(SentenciasFilas, UnTextoConApostrofoEntraEnteroComoLiteral)
{
    // Apostrophes sit in the key, the header text and the amount in letters, so all three must
    // come out doubled.
    ContextoFilas c = factura(QStringLiteral("PC01|o'brien"));
    c.ImporteLetras = QStringLiteral("cien Dólar d'Oro");
    EXPECT_EQ(SentenciaFilaEncabezado(c, QStringLiteral("Depósito O'Higgins")),
              "INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado ) VALUES "
              "('PC01|o''brien','FC','000100001001A','0','','Depósito O''Higgins')");
    EXPECT_EQ(SentenciaImporteEnLetras(c),
              "UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ' cien Dólar d''Oro' WHERE USUARIO = 'PC01|o''brien' AND TC = 'FC' "
              "AND IDCOMPROBANTE = '000100001001A' AND IDCOMPLEMENTO = 0");
}

TEST(SentenciasFilas, LasFilasSeInsertanConLaClaveEnteraYSeBuscanConLaClaveRecortada)
{
    // The INSERT stores a key with a trailing blank as given, but the filter equals kDondeFactura,
    // so it is built from the trimmed key.
    const ContextoFilas c = factura(QStringLiteral("PC01|ana "));
    EXPECT_TRUE(SentenciaFilaEncabezado(c, QStringLiteral(".")).contains("('PC01|ana ',"));
    EXPECT_EQ(CondicionFilasComprobante(c), kDondeFactura);
}

TEST(SeleccionComprobantes, CadaFormaDeElegirDaSuCondicion)
{
    // The first three pieces after the type are joined into the lower voucher number and the
    // fourth is its complement. The next four do the same for the upper bound, then come a list of
    // row ids and a list of quoted voucher numbers; v leaves a slot empty.
    const QString v;
    const Caso casos[] = {
        {CondicionSeleccionComprobantes("FC", v, v, v, v, v, v, v, v, v, "'000100001001A', '000100001002B'"),
         " WHERE TC = 'FC' AND IdComprobante IN ( '000100001001A','000100001002B')"},
        {CondicionSeleccionComprobantes("todo", v, v, v, v, v, v, v, v, " 1001 ", v), " WHERE ID IN(1001)"},
        {CondicionSeleccionComprobantes("FC", v, v, v, v, v, v, v, v, "1001,1002", v),
         " WHERE TC = 'FC' AND ID IN(1001,1002)"},
        {CondicionSeleccionComprobantes("FC", "0001", "00001001", "A", "0", v, v, v, v, v, v),
         " WHERE TC = 'FC' AND (IDCOMPROBANTE >= '000100001001A' AND IDCOMPLEMENTO >= 0)  AND (IDCOMPROBANTE <= "
         "'000100001001A' AND IDCOMPLEMENTO <= 0) "},
        {CondicionSeleccionComprobantes("FC", "0001", "00001001", "A", "0", "0001", "00001009", "A", "2", v, v),
         " WHERE TC = 'FC' AND (IDCOMPROBANTE >= '000100001001A' AND IDCOMPLEMENTO >= 0)  AND IDCOMPROBANTE <= "
         "'000100001009A' AND IDCOMPLEMENTO <= 2"},
        {CondicionSeleccionComprobantes("FC", v, v, v, "0", v, v, v, v, v, v),
         " WHERE TC = 'FC' AND (IDCOMPROBANTE >= '' AND IDCOMPLEMENTO >= 0) "},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(caso.obtenido, caso.esperado);
}

TEST(SeleccionComprobantes, UnaListaQueNoEsLoQueDiceNoEligeNada)
{
    const QString v;
    for (const QString &lista : {QStringLiteral("1) OR (1=1"), QStringLiteral("1;DELETE V_MV_CPTE"), QStringLiteral("1,,2")}) {
        // valida starts true, so a false result proves the builder wrote it. Each id list holds a
        // parenthesis, a semicolon or an empty item, so none is a plain comma-separated list of
        // numbers.
        bool valida = true;
        CondicionSeleccionComprobantes("FC", v, v, v, v, v, v, v, v, lista, v, &valida);
        EXPECT_FALSE(valida) << lista.toStdString();
    }
    // These quoted lists close a literal early, put two literals side by side, or carry no quotes
    // at all.
    for (const QString &lista : {QStringLiteral("'A') OR ('1'='1"), QStringLiteral("'A' 'B'"), QStringLiteral("A")}) {
        bool valida = true;
        CondicionSeleccionComprobantes("FC", v, v, v, v, v, v, v, v, v, lista, &valida);
        EXPECT_FALSE(valida) << lista.toStdString();
    }
    // The flag starts false, so the true below shows it was set. A doubled apostrophe inside one
    // literal is accepted and passed on as written.
    bool valida = false;
    EXPECT_EQ(CondicionSeleccionComprobantes("FC", v, v, v, v, v, v, v, v, v, "'O''Neil'", &valida),
              " WHERE TC = 'FC' AND IdComprobante IN ( 'O''Neil')");
    EXPECT_TRUE(valida);
    // A complement is a whole number whatever the caller passed.
    EXPECT_EQ(CondicionSeleccionComprobantes("FC", "0001", "00001001", "A", "0 OR 1=1", v, v, v, v, v, v),
              " WHERE TC = 'FC' AND (IDCOMPROBANTE >= '000100001001A' AND IDCOMPLEMENTO >= 0)  AND (IDCOMPROBANTE <= "
              "'000100001001A' AND IDCOMPLEMENTO <= 0) ");
}

TEST(TiposYComillas, LosTiposSeCortanACuatroYElApostrofoSeVeEnCualquierLugar)
{
    // AjustaTipoComprobante keeps at most the first four characters, so "FACTURA" becomes "FACT"
    // while shorter or empty types pass unchanged.
    const Caso tipos[] = {{AjustaTipoComprobante("FC"), "FC"},     {AjustaTipoComprobante("NCFP"), "NCFP"},
                          {AjustaTipoComprobante("FACTURA"), "FACT"}, {AjustaTipoComprobante("todo"), "todo"},
                          {AjustaTipoComprobante(""), ""}};
    for (const Caso &caso : tipos)
        EXPECT_EQ(caso.obtenido, caso.esperado);
    // TieneComilla finds an apostrophe at any position, and a double quote does not count.
    EXPECT_TRUE(TieneComilla("'inicio"));
    EXPECT_TRUE(TieneComilla("medio'de"));
    EXPECT_TRUE(TieneComilla("fin'"));
    EXPECT_FALSE(TieneComilla(""));
    EXPECT_FALSE(TieneComilla("sin comillas \""));
}

} // namespace
