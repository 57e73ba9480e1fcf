/*
 * Checks how a finished email send is reported. EnvioCorrecto and EnvioFallido each record a row
 * in V_MA_EMAILMOV and may show a notice, and ComienzaEnvio rejects a blank subject. Before each
 * test the fixture resets the shared eMailAux values and fills in sender and recipient; estados()
 * reads the stored statuses in insertion order.
 */
#include "sending/ResultadoEnvio.h"

#include "sending/FrmMsgBox.h"
#include "sending/eMailAux.h"
#include "tests/sending/BaseEnvio.h"

#include <QLabel>

namespace {

class Resultado : public BaseEnvio {
protected:
    VentanaEnvio v;

    void SetUp() override
    {
        BaseEnvio::SetUp();
        // The eMailAux values are shared between calls, so a recipient list left behind by an
        // earlier test would change what EnvioCorrecto decides.
        eMailAux::reiniciarValores();
        v.Datos.De = QStringLiteral("ventas@empresa.test");
        v.Datos.Para = QStringLiteral("uno@cliente.test");
    }
    QStringList estados() { return filas(QStringLiteral("select Status from V_MA_EMAILMOV order by ID")); }
};

} // namespace

TEST_F(Resultado, EnviadoAvisaDosSegundos)
{
    QString texto;
    operador.alMostrar(QStringLiteral("FrmMsgBox"), [&](QWidget *w) {
        auto *m = static_cast<FrmMsgBox *>(w);
        // Joins title, message and wait into one string so a single comparison covers all three.
        texto = m->windowTitle() + QLatin1Char('|') + m->Mensaje + QLatin1Char('|') + QString::number(m->Espera);
    });
    // With no event, one recipient and no silence, a FrmMsgBox that closes itself after 2 seconds
    // is shown, and the call returns false.
    EXPECT_FALSE(EnvioCorrecto(v));
    EXPECT_EQ(texto, QStringLiteral("Aviso del mail|Mensaje Enviado correctamente|2"));
    EXPECT_EQ(estados(), QStringList{QStringLiteral("OK")});
}

TEST_F(Resultado, SinAvisoConEventoVariosDestinatariosOCallado)
{
    // An event id gives true, while a list of several recipients or Silencioso gives false. None
    // of the three shows a window, but each still writes a row.
    v.IdEvento = QStringLiteral("CHEQUES");
    EXPECT_TRUE(EnvioCorrecto(v));
    v.IdEvento.clear();
    eMailAux::valores().ListaDestinatarios = {QString(), QStringLiteral("a@x.test"), QStringLiteral("b@x.test")};
    EXPECT_FALSE(EnvioCorrecto(v));
    eMailAux::reiniciarValores();
    v.Silencioso = true;
    EXPECT_FALSE(EnvioCorrecto(v));
    EXPECT_TRUE(operador.ventanas().isEmpty());
    EXPECT_EQ(estados().size(), 3);
}

TEST_F(Resultado, FalloAvisaSoloSiSeMostroAntes)
{
    // Only the first call warns, with a fixed text that leaves out the reason; the reason is kept
    // in the stored status after "ERROR AL ENVIAR: ". Turning MostrarAntes off, or setting
    // Silencioso, removes the warning but not the row.
    operador.aceptarAvisos();
    EnvioFallido(v, QStringLiteral("El servidor rechazó el destinatario"));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("El envío del Email falló por las posibles razones:: \r\n"
                                                         "No se pudo enviar el correo, verifique la configuracion de la cuenta"));
    v.MostrarAntes = false;
    EnvioFallido(v, QStringLiteral("otra"));
    v.MostrarAntes = true;
    v.Silencioso = true;
    EnvioFallido(v, QStringLiteral("otra más"));
    EXPECT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(estados(), QStringList({QStringLiteral("ERROR AL ENVIAR: El servidor rechazó el destinatario"),
                                      QStringLiteral("ERROR AL ENVIAR: otra"), QStringLiteral("ERROR AL ENVIAR: otra más")}));
}

TEST_F(Resultado, SinAsuntoNoSeEnvia)
{
    operador.aceptarAvisos();
    // A subject of only spaces counts as blank. The second argument still sets ModoEnvioMail, 1
    // for true and 0 for false, and neither call writes a row.
    EXPECT_FALSE(ComienzaEnvio(QStringLiteral("   "), true));
    EXPECT_EQ(eMailAux::valores().ModoEnvioMail, 1);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Debe informar el asunto del mensaje"));
    EXPECT_EQ(operador.avisos()[0].titulo, QStringLiteral("Aviso al operador!"));
    EXPECT_TRUE(ComienzaEnvio(QStringLiteral("Saldo"), false));
    EXPECT_EQ(eMailAux::valores().ModoEnvioMail, 0);
    EXPECT_TRUE(estados().isEmpty());
}
