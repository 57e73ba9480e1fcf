// A receipt holds no lock while the operator decides on an error box: what it wrote is committed
// before the box, so another workstation writes at once. Ended by the operator, the receipt
// leaves none of this workstation's rows; retried or passed over, its rows are the usual ones.
#include "receipts/ReciboAuxiliar.h"
#include "tests/core/config/BaseAbierta.h"
#include "tests/support/NombreCaso.h"
#include "tests/support/OtroPuesto.h"

#include <memory>

namespace {

const QString kOtraEscritura =
    QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE) VALUES ('FC', 'OTRO|pedro', 'IN', 'X')");

class ReciboOtroPuesto : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        IdentidadEquipo = QStringLiteral("PC1|ANA");
        empresa.ejecutar(R"(
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FC', '000100000010A', '   101', '2025-03-01', 1000);
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN,
  SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES
  ('CB', '000100000200X', 'CB', '000100000200X', '   101', 'FC', '000100000010A', '0001', '00000010', 'A', 600);
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA,
  IMPORTE, [Debe-Haber], MONEDA, COTIZACION) VALUES
  ('1001', 1, 'CB', '0001', '00000200', 'X', 1, 3, '2025-03-10', 500, 'D', 1, 1),
  ('1001', 2, 'CB', '0001', '00000200', 'X', 1, 3, '2025-03-10', 100, 'D', 1, 1);
CREATE TABLE RECHAZO (N INT);
CREATE TRIGGER RECHAZA_FILA BEFORE INSERT ON AUX_MV_CPTE WHEN NEW.USUARIO = 'PC1|ANA' AND EXISTS (SELECT 1 FROM RECHAZO)
  BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;
)");
    }
    bool recibo(QStringList &formulas)
    {
        return GeneraAuxiliarRecibo_PagoCobranza("CB", "0001", "00000200", "X", "", formulas, 1, -1);
    }
    QStringList propias()
    {
        ado::Recordset rs;
        gDll.AbrirRecordset("SELECT COLUMNA1, COLUMNA5, COLUMNA8 FROM AUX_MV_CPTE WHERE USUARIO = 'PC1|ANA' ORDER BY ID", rs);
        QStringList r;
        for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
            r << rs.Fields()[0].Value().toString() + u'|' + rs.Fields()[1].Value().toString() + u'|'
                     + rs.Fields()[2].Value().toString();
        return r;
    }
};

struct Caso {
    const char *nombre;
    int respuesta;
    bool resultado;
    int desde; // the usual rows from this one on
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class ReciboOtroPuestoMientrasElAviso : public ReciboOtroPuesto, public ::testing::WithParamInterface<Caso> {};

TEST_P(ReciboOtroPuestoMientrasElAviso, OtroPuestoEscribeYLasFilasSonLasDeSiempreONinguna)
{
    const Caso &caso = GetParam();
    QStringList formulas;
    ASSERT_TRUE(recibo(formulas));
    const QStringList usuales = propias();
    ASSERT_EQ(usuales.size(), 2);

    empresa.ejecutar("INSERT INTO RECHAZO VALUES (1)");
    OtroPuesto otro(empresa);
    QString rechazo = QStringLiteral("sin escribir");
    // The other workstation's write is what lets the first row through on a retry.
    operador.responder(caso.respuesta, [&] { rechazo = otro.escribir("DELETE FROM RECHAZO;" + kOtraEscritura); });
    QStringList nuevas{QStringLiteral("antes")};
    EXPECT_EQ(recibo(nuevas), caso.resultado);

    EXPECT_EQ(rechazo, "");
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("fila rechazada")) << operador.avisos()[0].texto.toStdString();
    EXPECT_EQ(propias(), usuales.mid(caso.desde));
    EXPECT_EQ(nuevas.size(), caso.resultado ? 13 : 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'OTRO|pedro'"), "1");
}

INSTANTIATE_TEST_SUITE_P(Respuestas, ReciboOtroPuestoMientrasElAviso,
                         ::testing::Values(Caso{"Anular", ui::vbAbort, false, 2}, Caso{"Reintentar", ui::vbRetry, true, 0},
                                           Caso{"Omitir", ui::vbIgnore, true, 1}),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return nombreDeCaso(i.index, QString::fromUtf8(i.param.nombre));
                         });

// A long read on another workstation keeps the receipt's commit from going through: it is rolled
// back before its box, so the other workstation writes while the box is up, and the rows of this
// workstation are those it had.
TEST_F(ReciboOtroPuesto, LaConfirmacionRechazadaSeDeshaceAntesDelAviso)
{
    QStringList formulas;
    ASSERT_TRUE(recibo(formulas));
    const QStringList antes = propias();
    gDll.gCnn().setCommandTimeout(1);
    auto lectura = std::make_unique<LecturaLarga>(empresa);
    QString rechazo = QStringLiteral("sin escribir");
    operador.responder(ui::vbOK, [&] {
        lectura.reset();
        rechazo = OtroPuesto(empresa).escribir(kOtraEscritura);
    });
    QStringList nuevas{QStringLiteral("antes")};
    EXPECT_FALSE(recibo(nuevas));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains("Se ha superado el tiempo de espera de la solicitud de bloqueo."))
        << operador.avisos()[0].texto.toStdString();
    EXPECT_EQ(rechazo, "");
    EXPECT_EQ(nuevas, QStringList{QStringLiteral("antes")});
    EXPECT_EQ(propias(), antes);
}

} // namespace
