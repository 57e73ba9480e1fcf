// A receipt is all or nothing: while the operator decides on an error box the receipt keeps its
// transaction, so another workstation's write waits and is refused when the wait runs out; once
// the operator ends the receipt nothing of it is left and the file is free again.
#include "receipts/ReciboAuxiliar.h"
#include "tests/core/config/BaseAbierta.h"
#include "tests/support/OtroPuesto.h"

namespace {

class ReciboOtroPuesto : public BaseAbierta {};

TEST_F(ReciboOtroPuesto, MientrasElAvisoOtroPuestoNoEscribeYAlTerminarNoQuedaNada)
{
    IdentidadEquipo = QStringLiteral("PC1|ANA");
    empresa.ejecutar(R"(
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FC', '000100000010A', '   101', '2025-03-01', 1000);
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN,
  SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES
  ('CB', '000100000200X', 'CB', '000100000200X', '   101', 'FC', '000100000010A', '0001', '00000010', 'A', 600);
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA,
  IMPORTE, [Debe-Haber], MONEDA, COTIZACION) VALUES
  ('1001', 1, 'CB', '0001', '00000200', 'X', 1, 3, '2025-03-10', 600, 'D', 1, 1);
INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE) VALUES ('CB', 'PC1|ANA', '1', 'VIEJO');
DROP VIEW VE_SALDOAPLICACION;
)");
    const QString escritura = QStringLiteral(
        "INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE) VALUES ('FC', 'OTRO|pedro', 'IN', 'X')");
    OtroPuesto otro(empresa);
    QString rechazo;
    operador.responder(ui::vbAbort, [&] { rechazo = otro.escribir(escritura); });

    QStringList formulas;
    EXPECT_FALSE(GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 1, -1));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("VE_SALDOAPLICACION")) << operador.avisos()[0].texto.toStdString();
    // The embedded engine's "database is locked", told as SQL Server tells a lock time-out.
    EXPECT_EQ(rechazo, "Se ha superado el tiempo de espera de la solicitud de bloqueo.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'PC1|ANA' AND IDCOMPROBANTE = 'VIEJO'"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'PC1|ANA'"), "1");
    EXPECT_EQ(otro.escribir(escritura), "");
}

} // namespace
