/*
 * Drives FrmCotiz, a dialog that takes a currency from a list, a rate and a quantity and shows
 * their product, through real mouse and key events. Each test calls usar, which registers a script
 * with operador.siguienteVentana and then shows a new dialog modally. The script's checks run
 * while the dialog is open, and the checks on Cancelar, Moneda and Cotizacion run once the modal
 * call returns. Notices the dialog raises are kept in operador.avisos(), and the tests compare
 * them by count and text. The cases cover loading the currencies, refusing bad rates, the computed
 * amount, the numeric keypad, Escape and Cancel, an overflowing product and the focus colours.
 */
#include "BaseCheques.h"

#include "cheques/FrmCotiz.h"
#include "cheques/UCTecladoNum.h"
#include "platform/ui/Operador.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

class DialogoCotiz : public BaseCheques {
protected:
    void SetUp() override
    {
        BaseCheques::SetUp();
        // With two decimals the amount shows as "4,50" for 3 × 1,5 and as "24,00" for 2 × 12.
        CantidadDecimales = QStringLiteral("2");
        // Notices raised while the dialog is open are let through and recorded in
        // operador.avisos(), where the tests count and read them.
        operador.aceptarAvisos();
    }
    // Shows a fresh dialog modally as a caller does, lets `guion` work it with real events and
    // leaves the dialog for the test to read its members.
    void usar(const std::function<void(FrmCotiz &)> &guion)
    {
        dialogo = std::make_unique<FrmCotiz>();
        // The script must be registered before the modal call, because that call returns only
        // after the dialog has closed. The callback captures guion by reference, which holds
        // because the callback runs within that call.
        operador.siguienteVentana([&](QWidget *w) {
            auto &d = *static_cast<FrmCotiz *>(w);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            guion(d);
        });
        // Returns once the script has closed the dialog. dialogo keeps the object alive so the
        // test can read its results afterwards.
        ui::mostrarModal(dialogo.get());
    }
    // The click focuses the box, which also makes it the keypad's target. selectAll makes the
    // typed text replace the old contents instead of being added to them.
    static void escribir(QLineEdit *caja, const QString &texto)
    {
        QTest::mouseClick(caja, Qt::LeftButton);
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    // Presses one keypad button per character: 'K' is the keypad's Aceptar, and a digit presses
    // the button of that value, so "12" clicks button 1 and then button 2.
    static void tecla(FrmCotiz &d, const QString &teclas)
    {
        UCTecladoNum *t = d.UCTecladoNum1();
        for (const QChar c : teclas)
            QTest::mouseClick(c == u'K' ? t->CmdAceptar() : t->CmbBoton(c.digitValue()), Qt::LeftButton);
    }
    // Collects the texts of every notice recorded so far, in order.
    QStringList mensajes() const
    {
        QStringList m;
        for (const auto &a : operador.avisos())
            m << a.texto;
        return m;
    }

    std::unique_ptr<FrmCotiz> dialogo;
};

// The inserted currency is stored with padding spaces and shows trimmed, at index 2 of three.
// Moneda gives the position in the list counted from one, not the code: choosing index 2 returns
// "3". The dialog opens with the focus, and the keypad, on the quantity box.
TEST_F(DialogoCotiz, GivesBackThePositionOfTheCurrencyAndTheRate)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, Descripcion) VALUES ('URU', ' Pesos uruguayos ')"));
    usar([](FrmCotiz &d) {
        EXPECT_EQ(d.CmbMoneda()->count(), 3);
        EXPECT_EQ(d.CmbMoneda()->itemText(0), "Dólares estadounidenses");
        EXPECT_EQ(d.CmbMoneda()->itemText(2), "Pesos uruguayos");
        EXPECT_EQ(d.CmbMoneda()->currentIndex(), 0);
        EXPECT_TRUE(d.TxtCantidad()->hasFocus());
        EXPECT_EQ(d.CajaTeclado(), FrmCotiz::kCantidad);
        d.CmbMoneda()->setCurrentIndex(2);
        escribir(d.TxtCotiz(), QStringLiteral("1350"));
        QTest::mouseClick(d.CmdOK(), Qt::LeftButton);
    });
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->Cancelar);
    EXPECT_EQ(dialogo->Moneda, "3");
    EXPECT_EQ(dialogo->Cotizacion, vb::Importe(1350));
    EXPECT_TRUE(mensajes().isEmpty());
}

// The renamed table keeps the old rows aside, so the new one is empty. With no entries the
// position is "0", the empty selection counted from one, and the rate is still taken.
TEST_F(DialogoCotiz, WithoutCurrenciesThePositionIsZero)
{
    empresa.ejecutar(QStringLiteral("ALTER TABLE TA_MONEDAS RENAME TO TA_MONEDAS_ANTES; "
                                    "CREATE TABLE TA_MONEDAS (CODIGO CHAR(3), Descripcion VARCHAR(50))"));
    usar([](FrmCotiz &d) {
        EXPECT_EQ(d.CmbMoneda()->count(), 0);
        escribir(d.TxtCotiz(), QStringLiteral("2"));
        QTest::mouseClick(d.CmdOK(), Qt::LeftButton);
    });
    EXPECT_EQ(dialogo->Moneda, "0");
    EXPECT_EQ(dialogo->Cotizacion, vb::Importe(2));
}

TEST_F(DialogoCotiz, RatesThatAreNoNumberOrZeroAreRefused)
{
    // Blank, lettered and empty text are refused as not numeric, and zero in either spelling is
    // refused as zero. Negative and decimal-comma rates pass. A refusal keeps the dialog visible
    // after OK and raises one critical notice.
    struct Caso {
        const char *cotizacion;
        const char *mensaje; // empty: accepted
    } casos[] = {
        {"   ", "El campo cotización debe ser numérico"},
        {"abc", "El campo cotización debe ser numérico"},
        {"", "El campo cotización debe ser numérico"},
        {"0", "La cotización no puede ser un Cero (0)"},
        {"0,00", "La cotización no puede ser un Cero (0)"},
        {"-2,5", ""},
        {"1050,25", ""},
    };
    for (const Caso &c : casos) {
        // Notices accumulate over the loop because the operador is shared, so each case compares
        // against the count taken before it.
        const auto antes = operador.avisos().size();
        bool visibleTrasAceptar = false;
        usar([&](FrmCotiz &d) {
            escribir(d.TxtCotiz(), QString::fromUtf8(c.cotizacion));
            QTest::mouseClick(d.CmdOK(), Qt::LeftButton);
            visibleTrasAceptar = d.isVisible();
        });
        const QString mensaje = QString::fromUtf8(c.mensaje);
        EXPECT_EQ(visibleTrasAceptar, !mensaje.isEmpty()) << c.cotizacion;
        if (mensaje.isEmpty()) {
            EXPECT_EQ(operador.avisos().size(), antes) << c.cotizacion;
            // An accepted rate is the value Importe::fromText reads from the same text, e.g.
            // "1050,25".
            EXPECT_EQ(dialogo->Cotizacion, vb::Importe::fromText(QString::fromUtf8(c.cotizacion)));
        } else {
            ASSERT_EQ(operador.avisos().size(), antes + 1) << c.cotizacion;
            EXPECT_EQ(operador.avisos().last().texto, mensaje);
            EXPECT_EQ(operador.avisos().last().titulo, "Aviso al operador");
            EXPECT_EQ(operador.avisos().last().botones, ui::vbCritical);
            // After a refusal Moneda stays empty.
            EXPECT_EQ(dialogo->Moneda, "");
        }
    }
}

TEST_F(DialogoCotiz, ShowsTheQuantityConvertedWithTheConfiguredDecimals)
{
    usar([](FrmCotiz &d) {
        escribir(d.TxtCantidad(), QStringLiteral("3"));
        escribir(d.TxtCotiz(), QStringLiteral("1,5"));
        // Enter in the rate box recomputes the amount as quantity × rate (3 × 1,5 = 4,50) and
        // moves the focus on to the currency list.
        QTest::keyClick(d.TxtCotiz(), Qt::Key_Return);
        EXPECT_EQ(d.TxtImporte()->text(), "4,50") << d.TxtCantidad()->text().toStdString() << " x " << d.TxtCotiz()->text().toStdString();
        EXPECT_TRUE(d.CmbMoneda()->hasFocus());
        // Enter in the quantity recomputes and moves on to Aceptar.
        escribir(d.TxtCantidad(), QStringLiteral("10"));
        QTest::keyClick(d.TxtCantidad(), Qt::Key_Return);
        EXPECT_EQ(d.TxtImporte()->text(), "15,00");
        EXPECT_TRUE(d.CmdOK()->hasFocus());
    });
}

TEST_F(DialogoCotiz, KeypadWritesIntoTheFocusedBoxKeyByKey)
{
    usar([](FrmCotiz &d) {
        escribir(d.TxtCantidad(), QStringLiteral("2"));
        QTest::mouseClick(d.TxtCotiz(), Qt::LeftButton);
        EXPECT_EQ(d.CajaTeclado(), FrmCotiz::kCotiz);
        // Each keypad press writes into the box chosen by the last click and recomputes at once.
        // With quantity 2, rate "1" gives 2,00 and rate "12" gives 24,00; 'K' keeps the text and
        // moves the focus to the currency.
        tecla(d, QStringLiteral("1"));
        EXPECT_EQ(d.TxtCotiz()->text(), "1");
        EXPECT_EQ(d.TxtImporte()->text(), "2,00");
        tecla(d, QStringLiteral("2"));
        EXPECT_EQ(d.TxtCotiz()->text(), "12");
        EXPECT_EQ(d.TxtImporte()->text(), "24,00");
        tecla(d, QStringLiteral("K"));
        EXPECT_EQ(d.TxtCotiz()->text(), "12");
        EXPECT_TRUE(d.CmbMoneda()->hasFocus());

        // What the keypad sends into the amount box is replaced by the computed amount.
        QTest::mouseClick(d.TxtImporte(), Qt::LeftButton);
        EXPECT_EQ(d.CajaTeclado(), FrmCotiz::kImporte);
        tecla(d, QStringLiteral("9"));
        EXPECT_EQ(d.TxtImporte()->text(), "24,00");
        QTest::mouseClick(d.CmdOK(), Qt::LeftButton);
    });
    // The rate reached with the keypad is the one returned after OK.
    EXPECT_EQ(dialogo->Cotizacion, vb::Importe(12));
}

TEST_F(DialogoCotiz, EscapeDoesNotCancelAndCancelKeepsNothing)
{
    bool visibleTrasEsc = false;
    usar([&](FrmCotiz &d) {
        escribir(d.TxtCotiz(), QStringLiteral("7"));
        // Escape leaves the dialog open. The Cancelar click then closes it, sets Cancelar, and
        // leaves Moneda empty and Cotizacion at its default.
        QTest::keyClick(d.TxtCotiz(), Qt::Key_Escape);
        visibleTrasEsc = d.isVisible();
        QTest::mouseClick(d.CmdCancelar(), Qt::LeftButton);
    });
    EXPECT_TRUE(visibleTrasEsc);
    EXPECT_TRUE(dialogo->Cancelar);
    EXPECT_EQ(dialogo->Moneda, "");
    EXPECT_EQ(dialogo->Cotizacion, vb::Importe());
    // The window is a tool window with no close button in its title bar.
    EXPECT_TRUE(dialogo->windowFlags() & Qt::Tool);
    EXPECT_FALSE(dialogo->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(DialogoCotiz, AProductBeyondTheAmountRangeGivesAMessage)
{
    usar([](FrmCotiz &d) {
        escribir(d.TxtCotiz(), QStringLiteral("2"));
        // 2 × 900000000000000 is beyond the amount range, so the amount box stays empty and a
        // message is raised.
        escribir(d.TxtCantidad(), QStringLiteral("900000000000000"));
        QTest::keyClick(d.TxtCantidad(), Qt::Key_Return);
        EXPECT_EQ(d.TxtImporte()->text(), "");
        // More digits of the rate do not repeat the message; a product that fits again shows.
        d.TxtCotiz()->setFocus();
        // The cursor goes to the end without selecting, so "00" is appended and the rate becomes
        // 200. 900000000000000 × 200 still overflows but raises no second message; quantity 4 then
        // gives 4 × 200 = 800,00.
        d.TxtCotiz()->end(false);
        QTest::keyClicks(d.TxtCotiz(), QStringLiteral("00"));
        QTest::keyClick(d.TxtCotiz(), Qt::Key_Return);
        EXPECT_EQ(d.TxtImporte()->text(), "");
        escribir(d.TxtCantidad(), QStringLiteral("4"));
        QTest::keyClick(d.TxtCantidad(), Qt::Key_Return);
        EXPECT_EQ(d.TxtImporte()->text(), "800,00");
        QTest::mouseClick(d.CmdOK(), Qt::LeftButton);
    });
    // One message over the whole script: the second overflow stays silent.
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_EQ(mensajes().first(), "El importe de la cantidad por la cotización es demasiado grande para calcularlo.");
    // The rate itself is fine and is accepted.
    EXPECT_EQ(dialogo->Cotizacion, vb::Importe(200));
}

TEST_F(DialogoCotiz, FocusColoursOfTheRateAndQuantityBoxes)
{
    // Colours are read with the lowest byte as red: 0x00C0E0FF becomes red 255, green 224, blue
    // 192, and 0x00800000 becomes blue 128.
    ColorFondoFoco = 0x00C0E0FF;
    ColorLetraFoco = 0x00800000;
    usar([this](FrmCotiz &d) {
        escribir(d.TxtCantidad(), QStringLiteral("3"));
        escribir(d.TxtCotiz(), QStringLiteral("1050"));
        EXPECT_EQ(d.TxtCotiz()->palette().color(QPalette::Base), QColor(255, 224, 192));
        EXPECT_EQ(d.TxtCotiz()->palette().color(QPalette::Text), QColor(0, 0, 128));
        // The quantity box, which lost the focus when the rate box was clicked, is back to plain
        // white and black.
        EXPECT_EQ(d.TxtCantidad()->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(d.TxtCantidad()->palette().color(QPalette::Text), QColor(Qt::black));
        captura(&d, QStringLiteral("FrmCotiz"));
    });
}

} // namespace
