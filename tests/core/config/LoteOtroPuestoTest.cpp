// A statement batch (an article's save) is all or nothing and is rolled back before its error
// box: another workstation writes to the same file while the box is up.
#include "core/config/Lotes.h"

#include "BaseAbierta.h"
#include "tests/support/OtroPuesto.h"

namespace {

class LoteOtroPuesto : public BaseAbierta {};

TEST_F(LoteOtroPuesto, ElLoteFallidoSeDeshaceAntesDelAvisoYOtroPuestoEscribe)
{
    OtroPuesto otro(empresa);
    QString rechazo = QStringLiteral("sin escribir");
    operador.responder(ui::vbOK, [&] {
        rechazo = otro.escribir(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'OTRO', 'o', 0)"));
    });
    bool huboError = false;
    qint32 nroError = 0;
    QString enviado, textoError;
    GActualizarDatoScript({QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                                          "('DATOS', 'LOTE1', 'a', 0)"),
                           QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                                          "('DATOS', 'NOMBRE', 'x', 0)")},
                          huboError, nroError, false, false, enviado, textoError, true);
    EXPECT_TRUE(huboError);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(rechazo, "");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave IN ('LOTE1', 'OTRO')"), "1");
    EXPECT_EQ(valor("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'OTRO'"), "o");
}

} // namespace
