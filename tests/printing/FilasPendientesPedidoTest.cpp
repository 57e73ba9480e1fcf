/*
 * Checks the pending-lines section that GeneraAuxiliarComprobantes adds for a delivery note made
 * from an order. The fixture turns RETAIL on and seeds an order with two lines, a note from it
 * that delivers the first line in full, and a second note whose origin type is PR. pendientes
 * builds a note's rows and reads back the title and supply rows in order.
 */
#include "BaseImpresion.h"

#include "printing/FilasComprobante.h"
#include "platform/vb/Regional.h"
#include "tests/platform/vb/RegionalScope.h"

namespace {

class PendientesPedido : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        // Note 52 names its origin type as 'np' in lower case, and its expected pending rows show
        // it is still matched to order NP.
        empresa.ejecutar(
            "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('NP', 'Pedido'), ('RM', 'Remito');"
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'RETAIL', 'SI');"
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, MONEDA, TCORIGEN, COMPROBANTEORIGEN) VALUES "
            "(51, 'NP', '000100000051X', '   101', '2025-06-01', 0, '1', NULL, NULL),"
            "(52, 'RM', '000100000052R', '   101', '2025-06-02', 0, '1', 'np', '000100000051X'),"
            "(53, 'RM', '000100000053R', '   101', '2025-06-02', 0, '1', 'PR', '000100000051X');"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, "
            "TOTAL, NRO_LOTE, NRO_SERIE) VALUES "
            "('NP', '000100000051X', 'A1', 'Caño', 'UN', 10, 5, 5, 50, NULL, NULL),"
            "('NP', '000100000051X', 'A2', ' D''Ambrosio ', 'KG', 4, 2, 2, 8, 'L1|L2', 'S1|S2'),"
            "('RM', '000100000052R', 'A1', 'Caño', 'UN', 10, 5, 5, 50, NULL, NULL);");
    }
    QStringList pendientes(const QString &id)
    {
        QString tc = QStringLiteral("RM");
        GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 1, QString(),
                                   QString(), QString(), QString(), QString(), QString(), QString());
        return filas(QStringLiteral("SELECT TIPO, Seccion, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA8, COLUMNA9, CANTIDAD_ORIGEN "
                                    "FROM AUX_MV_CPTE WHERE USUARIO = '%1' AND TIPO IN ('M', 'IN') ORDER BY ID")
                         .arg(clave));
    }
};

TEST_F(PendientesPedido, UnRemitoDeUnPedidoListaLoQueFaltaEntregar)
{
    // The note's own line comes first; of the order only the article not yet delivered.
    const QStringList resultado = pendientes("000100000052R");
    // The first two rows are the note's own title and line. A1 is fully delivered (10 of 10), so
    // only A2 follows the second title, with 0 in column 4, its lots and series run together, and
    // the ordered 4 as origin quantity.
    ASSERT_EQ(resultado.size(), 4);
    EXPECT_TRUE(resultado[1].startsWith("IN|<null>|A1|Caño|UN|10")) << resultado[1].toStdString();
    EXPECT_EQ(resultado[2], "M|Insumos - Materiales Utilizados - Productos (Sin Preparación)|<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(resultado[3], "IN|<null>|A2|DAmbrosio|KG|0|L1L2|S1S2|4.0000");
}

TEST_F(PendientesPedido, SinPedidoDeOrigenOSinRetailNoSeListaNada)
{
    // Note 53 has no lines of its own and an origin type that brings no pending rows, so nothing
    // is written; with RETAIL off, note 52 keeps only its own two rows.
    EXPECT_EQ(pendientes("000100000053R").size(), 0);
    empresa.ejecutar("UPDATE TA_CONFIGURACION SET Valor = 'NO' WHERE Clave = 'RETAIL'");
    EXPECT_EQ(pendientes("000100000052R").size(), 2);
}

// The order's pending lines carry its discount, taxes and units in the regional form too.
TEST_F(PendientesPedido, LasColumnasNumericasDeLoPendienteVanEnLaFormaRegional)
{
    // Only the order's A2 line changes, since that is the line that shows as pending.
    empresa.ejecutar("UPDATE V_MV_CPTEINSUMOS SET PORCDTO = 2.5, IMPUESTOS = 10, CANTIDADUD = 3, EQUIV_UDBASE = 1.5 "
                     "WHERE TC = 'NP' AND IDARTICULO = 'A2'");
    struct Caso {
        QChar decimal, grupo;
        const char *esperada;
    };
    // Each pass rebuilds the rows under its own regional settings: 2,5 and 1,5 with a comma, 2.5
    // and 1.5 with a dot, and whole numbers without a fraction.
    for (const Caso &c : {Caso{u',', u'.', "2,5|10|3|1,5"}, Caso{u'.', u',', "2.5|10|3|1.5"}}) {
        vb::RegionalSettings r = vb::regional();
        r.decimal = c.decimal;
        r.group = c.grupo;
        const RegionalScope regional(r);
        pendientes("000100000052R");
        EXPECT_EQ(filas(QStringLiteral("SELECT COLUMNA10, COLUMNA11, COLUMNA13, COLUMNA15 FROM AUX_MV_CPTE "
                                       "WHERE USUARIO = '%1' AND TIPO = 'IN' AND COLUMNA1 = 'A2'")
                          .arg(clave)),
                  QStringList({QString::fromLatin1(c.esperada)}));
    }
}

} // namespace
