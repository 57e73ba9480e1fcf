/*
 * Checks the supply rows that GeneraAuxiliarComprobantes writes into AUX_MV_CPTE for a B invoice
 * and an A credit note. The fixture seeds both vouchers, a dispatch record for lot L1 and four
 * supply lines. It then moves the A1 lines onto the demo's lowest article so that article's
 * provider code can be read. Each test builds the rows through imprimir and reads them back with
 * the base fixture's filas, whose rows the expectations read as columns joined by '|', with <null>
 * for a null.
 */
#include "BaseImpresion.h"

#include "core/config/FormatoImportes.h"
#include "printing/FilasComprobante.h"
#include "platform/vb/Regional.h"
#include "tests/platform/vb/RegionalScope.h"

namespace {

class Insumos : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        // The dispatch lot is stored padded ('  L1  '), and so is the provider code (' PRV-77 ');
        // the expectations show both matched and printed trimmed. A1 names two lots with series
        // '1|0' and an origin quantity of 3, and A3 has no lot and a 0% rate.
        empresa.ejecutar(
            "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('NC', 'Nota de Crédito');"
            "UPDATE V_MA_ARTICULOS SET CODIGOARTPROVEEDOR = ' PRV-77 ' WHERE IDARTICULO = (SELECT MIN(IDARTICULO) FROM V_MA_ARTICULOS);"
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, MONEDA) VALUES "
            "(31, 'FC', '000100000031B', '   101', '2025-06-01', 0, '1'),"
            "(32, 'NC', '000100000032A', '   101', '2025-06-01', 0, '1');"
            "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ('  L1  ', 'ADUANA', 'China');"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, ENTREGADOMOSTRADOR, IDUNIDAD, CANTIDAD, "
            "IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE, CANTIDAD_ORIGEN) VALUES "
            "('FC', '000100000031B', 'A1', ' Tornillo d''acero ', 2.5, 'UN', 2, 100, 100, 21, 200, 'L1|L2', '1|0', 3),"
            "('FC', '000100000031B', 'A2', 'Tuerca', 0, 'UN', 1, 121, 100, 21, 121, 'L1', '1', NULL),"
            "('FC', '000100000031B', 'A3', 'Arandela', NULL, 'UN', 1, 50, 50, 0, 50, NULL, NULL, NULL),"
            "('NC', '000100000032A', 'A1', 'Devolución', NULL, 'UN', 1, 10, 10, 21, 10, 'L7|L8', '1|1', NULL);");
        // With this setting on, a line whose ENTREGADOMOSTRADOR is set gets the delivered note
        // appended to its description, as A1's '*** ENTREGADO : 2.5 ***' shows.
        empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'entregado_mostrador', 'si')"));
        articulo = filas("SELECT MIN(IDARTICULO) FROM V_MA_ARTICULOS").value(0);
        // The expected PRV-77 comes from the real article's row, which the placeholder 'A1' would
        // not find; A2 has none, so its provider column is empty.
        empresa.ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDARTICULO = '%1' WHERE IDARTICULO = 'A1'").arg(articulo));
    }
    void imprimir(const QString &tipo, const QString &id)
    {
        QString tc = tipo;
        GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 1, QString(),
                                   QString(), QString(), QString(), QString(), QString(), QString());
    }
    // Expected amounts go through the same formatting with the configured decimals, so they hold
    // whatever that setting is.
    QString monto(const char *valor) { return FmtMoneda(QString::fromLatin1(valor), kDecimalesConfigurados, false); }
    QString articulo;
};

TEST_F(Insumos, UnaFacturaBListaSusInsumosConIvaLotesYDespachos)
{
    imprimir("FC", "000100000031B");
    // For letter B the price shows with VAT: A1's net 100 at 21% gives 121, and the total is that
    // price times the quantity, 121 × 2 = 242, while column 7 keeps the net 100. A NULL origin
    // quantity reads 0.0000, and the closing ZZ row gathers the lot of A1 and of A2.
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO, Seccion, COLUMNA1, COLUMNA2, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, "
                                   "COLUMNA16, PieDePagina, CANTIDAD_ORIGEN, COLUMNA17 FROM AUX_MV_CPTE "
                                   "WHERE USUARIO = '%1' AND TIPO <> '' ORDER BY ID")
                      .arg(clave)),
              QStringList({"M|Insumos - Materiales Utilizados - Productos|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                           "IN|<null>|" + articulo + "|Tornillo dacero *** ENTREGADO : 2.5 ***|" + monto("121") + "|"
                               + monto("242") + "|" + monto("100") + "|L1 /ADUANA/Orig.China|Tornillo dacero|PRV-77|3.0000|21.0000",
                           "IN|<null>|A2|Tuerca|" + monto("121") + "|" + monto("121") + "|" + monto("100")
                               + "|L1 /ADUANA/Orig.China|Tuerca||0.0000|21.0000",
                           // The extended lot names no dispatch record of its own, so no note for it.
                           "IN|<null>|A3|Arandela|" + monto("50") + "|" + monto("50") + "|" + monto("50") + "||Arandela||0.0000|0.0000",
                           "ZZ|L1 L1|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"}));
}

TEST_F(Insumos, UnLoteConDespachoDejaUnaSolaNotaPorComprobante)
{
    // With controller and origin blank the note shrinks to 'L1 - Orig.', and although two lines
    // name L1, a single XX row is written.
    empresa.ejecutar("UPDATE STK_DESPACHOS SET CONTROLADOPOR = '', DESCRIPCION = ''");
    imprimir("FC", "000100000031B");
    EXPECT_EQ(filas(QStringLiteral("SELECT Seccion FROM AUX_MV_CPTE WHERE USUARIO = '%1' AND TIPO = 'XX'").arg(clave)),
              QStringList({"L1 - Orig."}));
}

TEST_F(Insumos, UnaNotaDeCreditoJuntaSusLotesSinSeparadores)
{
    // For this A note the line's lots print joined by a space in column 8, while the closing row
    // runs them together.
    imprimir("NC", "000100000032A");
    EXPECT_EQ(filas(QStringLiteral("SELECT COLUMNA8 FROM AUX_MV_CPTE WHERE USUARIO = '%1' AND TIPO = 'IN'").arg(clave)),
              QStringList({"L7 L8"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Seccion FROM AUX_MV_CPTE WHERE USUARIO = '%1' AND TIPO = 'ZZ'").arg(clave)),
              QStringList({"L7L8"}));
}

// The number columns of a supply row are written as the default conversion writes them: the
// workstation's decimal mark, no fraction zeros ("10", not "10.0000", which reads as ten thousand).
TEST_F(Insumos, LasColumnasNumericasVanEnLaFormaRegional)
{
    // A2 gets fractional and whole values, so the checked row shows both: 10 and 3 print with no
    // fraction.
    empresa.ejecutar("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 2.5, PORCDTO = 10, IMPUESTOS = 3, CANTIDADUD = 1.5, "
                     "EQUIV_UDBASE = 0.25 WHERE IDARTICULO = 'A2'");
    struct Caso {
        QChar decimal, grupo;
        const char *esperada;
    };
    // Each pass rebuilds the rows under the regional settings its scope object installs, so the
    // same stored values come out with a comma in one pass and a dot in the other.
    for (const Caso &c : {Caso{u',', u'.', "2,5|10|3|1,5|0,25"}, Caso{u'.', u',', "2.5|10|3|1.5|0.25"}}) {
        vb::RegionalSettings r = vb::regional();
        r.decimal = c.decimal;
        r.group = c.grupo;
        const RegionalScope regional(r);
        imprimir("FC", "000100000031B");
        EXPECT_EQ(filas(QStringLiteral("SELECT COLUMNA4, COLUMNA10, COLUMNA11, COLUMNA13, COLUMNA15 FROM AUX_MV_CPTE "
                                       "WHERE USUARIO = '%1' AND TIPO = 'IN' AND COLUMNA1 = 'A2'")
                          .arg(clave)),
                  QStringList({QString::fromLatin1(c.esperada)}));
    }
}

} // namespace
