#include "BaseImpresion.h"

#include "printing/MediosDePago.h"

namespace {

// Receipts applied to invoice 0001-00001001 A and to proforma 0001-00000005 A, with the lines of
// their entries.
class Medios : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
            "LETRA_ORIGEN, SUCURSAL, NUMERO, LETRA, IMPORTE) VALUES "
            "('CBCT', '000100000077X', 'CBCT', '000100000077X', '0001', '00001001', 'A', '0001', '00000077', 'X', 80),"
            "('CBCT', '000100000078X', 'CBCT', '000100000078X', '0001', '00001001', 'A', '0001', '00000078', 'X', 5),"
            "('CBFP', '000100000079X', 'CBFP', '000100000079X', '0001', '00000005', 'A', '0001', '00000079', 'X', 30);"
            "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, "
            "IMPORTE, [Debe-Haber]) VALUES "
            "('1001', 1, 'CBCT', '0001', '00000077', 'X', 1, 5, '2025-05-02', 100, 'D'),"
            "('1001', 2, 'CBCT', '0001', '00000077', 'X', 1, 5, '2025-05-02', 20, 'h'),"
            "('1101', 3, 'CBCT', '0001', '00000077', 'X', 1, 5, '2025-05-02', 300, 'D'),"
            "('1102', 4, 'CBCT', '0001', '00000077', 'X', 1, 5, '2025-05-02', 200.5, 'd'),"
            "('1103', 5, 'CBCT', '0001', '00000077', 'X', 1, 5, '2025-05-02', 40, 'D'),"
            "('4101', 6, 'CBCT', '0001', '00000077', 'X', 1, 5, '2025-05-02', 999, 'D'),"
            "('1001', 1, 'CBCT', '0001', '00000078', 'X', 1, 5, '2025-05-02', 5, 'D'),"
            "('1103', 1, 'CBFP', '0001', '00000079', 'X', 1, 5, '2025-05-02', 30, 'D');"));
    }
};

TEST_F(Medios, LasLineasDelPrimerReciboPorClase)
{
    const MediosDePago m = ObtieneMediosDePago("FC", "000100001001A");
    // Cash 100 debit and 20 credit; cheques on two accounts take the class word; the line of an
    // account without payment means is not read; the second receipt applied does not count.
    EXPECT_EQ(m.Efectivo, vb::Importe::fromText("80"));
    EXPECT_EQ(m.EtiquetaEfectivo, "Caja Pesos");
    EXPECT_EQ(m.Cheque, vb::Importe::fromText("500,5"));
    EXPECT_EQ(m.EtiquetaCheque, "CHEQUE");
    EXPECT_EQ(m.Otros, vb::Importe::fromText("40"));
    EXPECT_EQ(m.EtiquetaOtros, "Banco Santander Caja de Ahorro");
    EXPECT_EQ(m.Tarjeta, vb::Importe());
    EXPECT_EQ(m.EtiquetaTarjeta, "");
}

TEST_F(Medios, UnaProformaBuscaSusRecibosCBFPYSinReciboNoHayMedios)
{
    const MediosDePago proforma = ObtieneMediosDePago("fp", "000100000005A");
    EXPECT_EQ(proforma.Otros, vb::Importe::fromText("30"));
    EXPECT_EQ(proforma.EtiquetaOtros, "Banco Santander Caja de Ahorro");
    // As an invoice, the same voucher has no receipt of type CBCT.
    const MediosDePago ninguno = ObtieneMediosDePago("FC", "000100000005A");
    for (const vb::Importe &total : {ninguno.Efectivo, ninguno.Tarjeta, ninguno.Otros, ninguno.Cheque})
        EXPECT_EQ(total, vb::Importe());
    EXPECT_TRUE((ninguno.EtiquetaEfectivo + ninguno.EtiquetaTarjeta + ninguno.EtiquetaOtros + ninguno.EtiquetaCheque).isEmpty());
}

TEST_F(Medios, DescripcionesDeUnaClaseComparadasConLaPrimera)
{
    // Card lines on accounts A, A, B end with the class word; A, B, A with the account's own, as
    // each line is compared with the first of its class only.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MedioDePago) VALUES ('1301', 'Visa', 'tj'), ('1302', 'Master', 'TJ');"
        "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
        "LETRA_ORIGEN, SUCURSAL, NUMERO, LETRA) VALUES "
        "('CBCT', '000100000090X', 'CBCT', '000100000090X', '0001', '00002001', 'A', '0001', '00000090', 'X'),"
        "('CBCT', '000100000091X', 'CBCT', '000100000091X', '0001', '00002002', 'A', '0001', '00000091', 'X');"
        "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, "
        "IMPORTE, [Debe-Haber]) VALUES "
        "('1301', 1, 'CBCT', '0001', '00000090', 'X', 1, 5, '2025-05-02', 10, 'D'),"
        "('1301', 2, 'CBCT', '0001', '00000090', 'X', 1, 5, '2025-05-02', 10, 'D'),"
        "('1302', 3, 'CBCT', '0001', '00000090', 'X', 1, 5, '2025-05-02', 10, 'D'),"
        "('1301', 1, 'CBCT', '0001', '00000091', 'X', 1, 5, '2025-05-02', 10, 'D'),"
        "('1302', 2, 'CBCT', '0001', '00000091', 'X', 1, 5, '2025-05-02', 10, 'D'),"
        "('1301', 3, 'CBCT', '0001', '00000091', 'X', 1, 5, '2025-05-02', 10, 'D');"));
    const MediosDePago mezcla = ObtieneMediosDePago("FC", "000100002001A");
    EXPECT_EQ(mezcla.EtiquetaTarjeta, "TARJETA");
    EXPECT_EQ(mezcla.Tarjeta, vb::Importe::fromText("30"));
    EXPECT_EQ(ObtieneMediosDePago("FC", "000100002002A").EtiquetaTarjeta, "Visa");
}

} // namespace
