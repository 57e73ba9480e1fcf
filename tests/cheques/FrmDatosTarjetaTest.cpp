/*
 * Drives FrmDatosTarjeta, the dialog that collects a card payment's member number, coupon number,
 * instalments, authorization and remarks for the account given in pCodigoCta and pDescripcionCta.
 * SetUp builds one dialog for account 1150; the tests that loop replace dialogo before each call
 * to usar. usar registers the script with operador.siguienteVentana and shows the dialog modally,
 * so the script runs while the dialog is open and SocioNro, CuponNro, Cuotas, Autorizacion and
 * Observaciones are read after it closes. Boxes are found by field name through caja. The cases
 * cover a card track read into the member box, typed numbers, the confirmation for required
 * fields, and Cancel or Esc.
 */
#include "BaseCheques.h"

#include "cheques/FrmDatosTarjeta.h"
#include "platform/ui/Operador.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// The exact question asked, under the title "Confirmación" with Yes and No buttons, when a
// required box is empty at Aceptar.
const QString kPregunta = QStringLiteral(
    "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá completarlos "
    "antes de iniciar la grabación en caso contrario se abortará la misma. ¿Desea completarlos ahora?");

class DialogoTarjeta : public BaseCheques {
protected:
    void SetUp() override
    {
        BaseCheques::SetUp();
        dialogo = std::make_unique<FrmDatosTarjeta>();
        dialogo->pCodigoCta = QStringLiteral("1150");
        dialogo->pDescripcionCta = QStringLiteral("Tarjeta Visa");
    }
    // Shows the dialog modally as a caller does and lets `guion` work it with real events.
    void usar(const std::function<void(FrmDatosTarjeta &)> &guion)
    {
        // Registered before the modal call, which returns only after the dialog closes.
        operador.siguienteVentana([&](QWidget *w) {
            auto &d = *static_cast<FrmDatosTarjeta *>(w);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            guion(d);
        });
        ui::mostrarModal(dialogo.get());
    }
    // qobject_cast gives null when the named box is not a QLineEdit.
    static QLineEdit *linea(FrmDatosTarjeta &d, const char *campo)
    {
        return qobject_cast<QLineEdit *>(d.caja(QString::fromLatin1(campo)));
    }
    // The remarks box is a QPlainTextEdit, looked up under "observaciones".
    static QPlainTextEdit *observaciones(FrmDatosTarjeta &d)
    {
        return qobject_cast<QPlainTextEdit *>(d.caja(QStringLiteral("observaciones")));
    }
    // Types into a box and completes it with Enter.
    static void escribir(QWidget *caja, const QString &texto, bool enter = true)
    {
        // The focus is set directly rather than by a click. With enter false the text stays
        // unconfirmed, so the test can look at the box before pressing Enter.
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        if (enter)
            QTest::keyClick(caja, Qt::Key_Return);
    }

    std::unique_ptr<FrmDatosTarjeta> dialogo;
};

TEST_F(DialogoTarjeta, ACardReadFillsTheMaskedNumberAndTheHolderAndJumpsToTheCoupon)
{
    // Both the upper-case and the lower-case format code start a track; each one gets a new
    // dialog.
    for (const char *inicio : {"%B", "%b"}) {
        dialogo = std::make_unique<FrmDatosTarjeta>();
        usar([&](FrmDatosTarjeta &d) {
            QLineEdit *socio = linea(d, "SOCIO");
            EXPECT_TRUE(socio->hasFocus());
            escribir(socio, QString::fromLatin1(inicio) + QStringLiteral("4509950000001234&PEREZ/JUAN&25121011234500000"),
                     false);
            // While the track is in the box its number is not on the screen.
            EXPECT_EQ(socio->echoMode(), QLineEdit::Password);
            // Enter turns the track into the card number masked to its last four digits,
            // "************1234", and shows it normally again. It also puts the name between the
            // two '&' into the remarks and jumps to the coupon box.
            QTest::keyClick(socio, Qt::Key_Return);
            EXPECT_EQ(socio->text(), "************1234");
            EXPECT_EQ(socio->echoMode(), QLineEdit::Normal);
            EXPECT_EQ(socio->displayText(), "************1234");
            EXPECT_EQ(observaciones(d)->toPlainText(), "PEREZ/JUAN");
            EXPECT_TRUE(linea(d, "CUPONNRO")->hasFocus());
            escribir(linea(d, "CUPONNRO"), QStringLiteral("000123"));
            escribir(linea(d, "CUOTAS"), QStringLiteral("3"));
            escribir(linea(d, "AUTORIZACION"), QStringLiteral("A77"));
            QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
        });
        EXPECT_EQ(dialogo->SocioNro, "************1234");
        EXPECT_EQ(dialogo->Observaciones, "PEREZ/JUAN");
        EXPECT_EQ(dialogo->CuponNro, "000123");
        EXPECT_EQ(dialogo->Cuotas, "3");
        EXPECT_EQ(dialogo->Autorizacion, "A77");
    }
    // The whole loop raises no notice.
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(DialogoTarjeta, CardReadsWithoutAUsableNumberOrName)
{
    struct Caso {
        const char *pista;
        const char *socio;          // what the box holds afterwards
        const char *observaciones;
        bool focoEnCupon;
        bool aviso;
    } casos[] = {
        // A separator right after the format code, or after one character: a broken read is
        // dropped instead of keeping the track.
        {"%B&PEREZ/JUAN&2512", "", "", false, true},
        {"%B4&PEREZ/JUAN&2512", "", "", false, true},
        {"%B4509950000001234", "", "", false, true},
        // No name between the separators.
        {"%B4509950000005678&&2512", "************5678", "", true, false},
        // No second separator: the name runs to the end.
        {"%B4509950000009999&GOMEZ/ANA", "************9999", "GOMEZ/ANA", true, false},
        {"%B12&X", "12", "X", true, false},
    };
    // The notice for a broken read is let through and recorded.
    operador.aceptarAvisos();
    for (const Caso &c : casos) {
        dialogo = std::make_unique<FrmDatosTarjeta>();
        // Counting from here keeps each case's notice apart from the earlier ones.
        const auto antes = operador.avisos().size();
        usar([&](FrmDatosTarjeta &d) {
            escribir(linea(d, "SOCIO"), QString::fromLatin1(c.pista));
            EXPECT_EQ(linea(d, "SOCIO")->text(), QString::fromLatin1(c.socio)) << c.pista;
            EXPECT_EQ(observaciones(d)->toPlainText(), QString::fromLatin1(c.observaciones)) << c.pista;
            EXPECT_EQ(linea(d, "CUPONNRO")->hasFocus(), c.focoEnCupon) << c.pista;
            EXPECT_EQ(linea(d, "SOCIO")->hasFocus(), !c.focoEnCupon) << c.pista;
        });
        // Only the three broken reads raise a notice. The other cases keep a masked number, or
        // "12" with no asterisks for a two-digit number, and move the focus to the coupon.
        EXPECT_EQ(operador.avisos().size(), antes + (c.aviso ? 1 : 0)) << c.pista;
        if (c.aviso)
            EXPECT_EQ(operador.avisos().last().texto,
                      "La lectura de la tarjeta no es válida. Vuelva a pasar la tarjeta por el lector.");
    }
}

TEST_F(DialogoTarjeta, ATrackLeftWithoutEnterLeavesOnlyItsMaskedForm)
{
    // No answers the required-field question, so Aceptar closes the dialog with whatever is in the
    // boxes.
    operador.responder(ui::vbNo);
    usar([](FrmDatosTarjeta &d) {
        escribir(linea(d, "SOCIO"), QStringLiteral("%B4509950000001234&PEREZ/JUAN&2512"), false);
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    // Accepted without Enter, the raw text is kept masked: none of the card's leading digits
    // remain, yet the value ends in "2512", the track's last characters.
    EXPECT_FALSE(dialogo->SocioNro.contains(QStringLiteral("45099500")));
    EXPECT_TRUE(dialogo->SocioNro.endsWith(QStringLiteral("2512")));
}

TEST_F(DialogoTarjeta, TypedNumbersAndEnterInEachBox)
{
    usar([](FrmDatosTarjeta &d) {
        QLineEdit *socio = linea(d, "SOCIO");
        // Typed with spaces, the box ends up holding "4509 9500 ". Enter after a typed number goes
        // to the remarks, whereas after a track read it went to the coupon.
        escribir(socio, QStringLiteral("  4509  9500  0000 1234"));
        EXPECT_EQ(socio->text(), "4509 9500 ");
        EXPECT_TRUE(observaciones(d)->hasFocus());
        // Enter stays in the remarks.
        escribir(observaciones(d), QStringLiteral("Cliente frecuente"));
        EXPECT_TRUE(observaciones(d)->hasFocus());
        linea(d, "CUPONNRO")->setFocus();
        escribir(linea(d, "CUPONNRO"), QStringLiteral("1"));
        EXPECT_TRUE(linea(d, "CUOTAS")->hasFocus());
        socio->clear();
        // Ten plain digits stay as typed.
        escribir(socio, QStringLiteral("1234567890"));
        EXPECT_EQ(socio->text(), "1234567890");
    });
}

TEST_F(DialogoTarjeta, RequiredValuesAreAskedForAndMayBeLeftEmpty)
{
    // Yes keeps the dialog open with what was typed; No closes it.
    operador.responder(ui::vbYes);
    // Answers are used in the order they are queued: Yes for the first Aceptar and No for the
    // second.
    operador.responder(ui::vbNo);
    bool abiertoTrasSi = false;
    usar([&](FrmDatosTarjeta &d) {
        escribir(linea(d, "SOCIO"), QStringLiteral("4509"));
        escribir(linea(d, "CUPONNRO"), QStringLiteral("77"));
        escribir(linea(d, "AUTORIZACION"), QStringLiteral("OK1"));
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
        // Both Aceptar clicks find Cuotas empty, so each one raises the question; after Yes the
        // typed coupon is still in its box.
        abiertoTrasSi = d.isVisible();
        EXPECT_EQ(linea(d, "CUPONNRO")->text(), "77");
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_TRUE(abiertoTrasSi);
    // Two notices, both the confirmation. After No the dialog closes with Cuotas empty and the
    // typed values kept.
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_EQ(operador.avisos().first().texto, kPregunta);
    EXPECT_EQ(operador.avisos().first().titulo, "Confirmación");
    EXPECT_EQ(operador.avisos().first().botones, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(dialogo->Cuotas, "");
    EXPECT_EQ(dialogo->CuponNro, "77");
    EXPECT_FALSE(dialogo->isVisible());
}

TEST_F(DialogoTarjeta, RemarksAreNotRequired)
{
    // Values set before showing fill the boxes trimmed: " 4509 " shows, and comes back, as "4509".
    // With the four required values present and the remarks empty, Aceptar closes without any
    // question.
    dialogo->SocioNro = QStringLiteral(" 4509 ");
    dialogo->CuponNro = QStringLiteral("12");
    dialogo->Cuotas = QStringLiteral("6");
    dialogo->Autorizacion = QStringLiteral("X1");
    usar([](FrmDatosTarjeta &d) {
        // The label joins code and description with " - ", and the member box takes up to 200
        // characters.
        EXPECT_EQ(d.lblTarjeta()->text(), "1150 - Tarjeta Visa");
        EXPECT_FALSE(d.windowIcon().isNull());
        EXPECT_EQ(linea(d, "SOCIO")->text(), "4509");
        EXPECT_EQ(linea(d, "SOCIO")->maxLength(), 200);
        captura(&d, QStringLiteral("FrmDatosTarjeta"));
        QTest::mouseClick(d.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_TRUE(operador.avisos().isEmpty());
    EXPECT_EQ(dialogo->SocioNro, "4509");
    EXPECT_EQ(dialogo->Observaciones, "");
}

TEST_F(DialogoTarjeta, CancelOrEscEmptiesTheFiveValues)
{
    // Cancel and Esc each empty all five values, including those set before opening and the typed
    // coupon; pCodigoCta is kept.
    for (bool conEsc : {false, true}) {
        dialogo = std::make_unique<FrmDatosTarjeta>();
        dialogo->pCodigoCta = QStringLiteral("1150");
        dialogo->SocioNro = QStringLiteral("4509");
        dialogo->Observaciones = QStringLiteral("nota");
        usar([&](FrmDatosTarjeta &d) {
            // Enter on the coupon moves the focus to CUOTAS, which is where Esc is sent.
            escribir(linea(d, "CUPONNRO"), QStringLiteral("55"));
            if (conEsc)
                QTest::keyClick(linea(d, "CUOTAS"), Qt::Key_Escape);
            else
                QTest::mouseClick(d.CmdCancelar(), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(dialogo->SocioNro, "");
        EXPECT_EQ(dialogo->CuponNro, "");
        EXPECT_EQ(dialogo->Cuotas, "");
        EXPECT_EQ(dialogo->Autorizacion, "");
        EXPECT_EQ(dialogo->Observaciones, "");
        EXPECT_EQ(dialogo->pCodigoCta, "1150");
    }
}

} // namespace
