/*
 * Tests the numeric keypad by clicking its on-screen keys and sending key events to its text box.
 * It checks the text shown, the ImporteCambiado texts and ImporteAceptado count the fixture
 * records, and the key colours. Each test starts with the keypad shown and exposed, so clicks and
 * key events reach real widgets. The regional settings are reset before and after every test, so a
 * test that changes the decimal mark cannot leak into the next one. Most cases depend on an edit
 * state: the first key after the host sets a text replaces it, later keys extend it, and OK ends
 * the edit.
 */
#include "BaseCheques.h"

#include "cheques/UCTecladoNum.h"
#include "platform/vb/Regional.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

// The keypad on a window of its own, driven by mouse and keyboard events; every text it reports
// is recorded.
class Teclado : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty regional set gives the decimal mark the edit cases expect on OK, a comma, as in
        // "12.5K" giving "12,5".
        vb::setRegional({});
        teclado.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&teclado));
        // Texts are appended in emission order, including the empty text raised when a first key
        // clears the host's text.
        QObject::connect(&teclado, &UCTecladoNum::ImporteCambiado, [this](const QString &v) { cambios << v; });
        QObject::connect(&teclado, &UCTecladoNum::ImporteAceptado, [this] { ++aceptados; });
    }
    void TearDown() override { vb::setRegional({}); }
    // Presses the on-screen keys named by the characters of `teclas` ("S" Supr, "K" OK).
    void pulsar(const QString &teclas)
    {
        for (const QChar c : teclas) {
            // Any character other than '.', 'S' and 'K' is taken as a digit, so callers pass only
            // digits and those three letters.
            QPushButton *b = c == u'.' ? teclado.CmbBoton(UCTecladoNum::kTeclaPunto)
                : c == u'S'            ? teclado.CmdBorrar()
                : c == u'K'            ? teclado.CmdAceptar()
                                       : teclado.CmbBoton(c.digitValue());
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    // Reads what the box shows, which can differ from the last recorded signal, as when a refused
    // point raises nothing.
    QString texto() const { return teclado.TxtImporte()->text(); }

    // A member rather than a pointer, so the keypad is built with the fixture and destroyed after
    // TearDown.
    UCTecladoNum teclado;
    QStringList cambios;
    int aceptados = 0;
};

TEST_F(Teclado, TheFirstKeyReplacesTheHostsTextAndLaterKeysExtendIt)
{
    teclado.setImporte(QStringLiteral("150"));
    cambios.clear();
    pulsar(QStringLiteral("2"));
    // The first key empties the host's text before writing its digit, so "150" becomes "2" and not
    // "1502", with two signals raised.
    EXPECT_EQ(cambios, (QStringList{"", "2"}));
    EXPECT_TRUE(teclado.EdicionIniciada());
    pulsar(QStringLiteral("K"));
    EXPECT_EQ(aceptados, 1);
    EXPECT_FALSE(teclado.EdicionIniciada());
    // OK ended the edit, so "4" replaces the host's "3" instead of extending it, and starts a new
    // edit.
    teclado.setImporte(QStringLiteral("3"));
    pulsar(QStringLiteral("4"));
    EXPECT_EQ(texto(), "4");
    // Once editing, the host's text is extended.
    teclado.setImporte(QStringLiteral("7"));
    pulsar(QStringLiteral("1"));
    EXPECT_EQ(texto(), "71");
}

TEST_F(Teclado, SettingTheSameTextRaisesNothing)
{
    teclado.setImporte(QStringLiteral("12"));
    teclado.setImporte(QStringLiteral("12"));
    // The second identical set raises no ImporteCambiado, so only one "12" is recorded.
    EXPECT_EQ(cambios, QStringList{"12"});
    // The text cannot be read on the keypad: it is painted in the colour of its background.
    const QPalette p = teclado.TxtImporte()->palette();
    EXPECT_EQ(p.color(QPalette::Text), p.color(QPalette::Base));
}

TEST_F(Teclado, EditCasesOfTheKeys)
{
    // Each case traces one rule: a second point is refused ("5.2." stays "5.2"), a point after a
    // comma text is refused, Supr drops the last character, leading zeros stay while editing but
    // go on OK ("05K" gives "5"), OK writes the regional mark and drops trailing zeros ("7.000K"
    // gives "7"), and twelve digits are all kept.
    struct Caso {
        const char *inicial; // set through Importe after the edit has started
        const char *teclas;
        const char *resultado;
    } casos[] = {
        {"", "5.2", "5.2"},
        {"", "5.2.", "5.2"},
        {"", ".", "."},
        {"12,5", ".", "12,5"},
        {"", "S", ""},
        {"12", "S", "1"},
        {"1", "S", ""},
        {"", "05", "05"},
        {"", "05K", "5"},
        {"", "12.5K", "12,5"},
        {"", "7.000K", "7"},
        {"", "123456789012", "123456789012"},
    };
    pulsar(QStringLiteral("0")); // starts the edit: later texts set by the host are extended
    for (const Caso &c : casos) {
        teclado.setImporte(QString::fromLatin1(c.inicial));
        pulsar(QString::fromLatin1(c.teclas));
        // Streaming the initial text and the keys names the failing case in the message.
        EXPECT_EQ(texto(), QString::fromLatin1(c.resultado)) << c.inicial << " + " << c.teclas;
        // OK ended the edit, so a key restarts it; without this the next case's host text would be
        // replaced, not extended.
        if (QByteArray(c.teclas).endsWith('K'))
            pulsar(QStringLiteral("0"));
    }
}

TEST_F(Teclado, ThePointKeyOnAFullTextRaisesNothing)
{
    pulsar(QStringLiteral("5.2"));
    cambios.clear();
    pulsar(QStringLiteral("."));
    // A refused point is not only left out of the text; it raises no ImporteCambiado at all.
    EXPECT_TRUE(cambios.isEmpty());
    EXPECT_EQ(texto(), "5.2");
}

TEST_F(Teclado, OkWritesBackTheAmountWithTheRegionalDecimalMark)
{
    pulsar(QStringLiteral("05"));
    cambios.clear();
    pulsar(QStringLiteral("K"));
    // OK reports the rewritten amount once, "05" as "5", and raises ImporteAceptado once.
    EXPECT_EQ(cambios, QStringList{"5"});
    EXPECT_EQ(aceptados, 1);

    // With a point in first place, OK keeps a point as the mark: "12.50" becomes "12.5", with the
    // trailing zero dropped.
    vb::setRegional({u'.', u',', QStringLiteral("MM/dd/yyyy")});
    pulsar(QStringLiteral("12.50K"));
    EXPECT_EQ(texto(), "12.5");
}

TEST_F(Teclado, KeysTypedInTheBoxLightTheirOnScreenKeyWhileHeld)
{
    pulsar(QStringLiteral("1"));
    QLineEdit *caja = teclado.TxtImporte();
    // Clicking an on-screen key leaves the focus in the box, which the key events below need.
    ASSERT_TRUE(caja->hasFocus());
    const QColor normal = teclado.ColorTeclaNormal();
    auto color = [](QPushButton *b) { return b->palette().color(QPalette::Button); };

    // A keypad 7 lights key 7 green only while it is held, and also types the digit.
    QTest::keyPress(caja, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(color(teclado.CmbBoton(7)), QColor(0, 255, 0));
    EXPECT_EQ(texto(), "17");
    capturaDePantalla(&teclado, QStringLiteral("UCTecladoNum_7_pulsado"));
    QTest::keyRelease(caja, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(color(teclado.CmbBoton(7)), normal);

    // Backspace lights Supr in the same way and removes the "7", leaving "1".
    QTest::keyPress(caja, Qt::Key_Backspace);
    EXPECT_EQ(color(teclado.CmdBorrar()), QColor(0, 255, 0));
    QTest::keyRelease(caja, Qt::Key_Backspace);
    EXPECT_EQ(color(teclado.CmdBorrar()), normal);
    EXPECT_EQ(texto(), "1");

    // The point, Enter and letters light nothing; letters are taken as typed.
    QTest::keyPress(caja, Qt::Key_Period);
    EXPECT_EQ(color(teclado.CmbBoton(UCTecladoNum::kTeclaPunto)), normal);
    QTest::keyRelease(caja, Qt::Key_Period);
    QTest::keyClick(caja, Qt::Key_A);
    EXPECT_EQ(texto(), "1.a");
    // Keyboard typing does not start an edit: after OK the next typed digit extends the text.
    pulsar(QStringLiteral("K"));
    QTest::keyClick(caja, Qt::Key_3);
    EXPECT_FALSE(teclado.EdicionIniciada());
}

TEST_F(Teclado, OkLightsFromTheKeyboardOnly)
{
    QPushButton *ok = teclado.CmdAceptar();
    const QColor normal = teclado.ColorTeclaNormal();
    QTest::mousePress(ok, Qt::LeftButton);
    EXPECT_EQ(ok->palette().color(QPalette::Button), normal);
    QTest::mouseRelease(ok, Qt::LeftButton);
    // Gives OK the focus so that Space acts on it as a keyboard press.
    ok->setFocus();
    QTest::keyPress(ok, Qt::Key_Space);
    EXPECT_EQ(ok->palette().color(QPalette::Button), QColor(0, 255, 0));
    QTest::keyRelease(ok, Qt::Key_Space);
    EXPECT_EQ(ok->palette().color(QPalette::Button), normal);
    // "Supr" lights under the mouse while pressed.
    QTest::mousePress(teclado.CmdBorrar(), Qt::LeftButton);
    EXPECT_EQ(teclado.CmdBorrar()->palette().color(QPalette::Button), QColor(0, 255, 0));
    QTest::mouseRelease(teclado.CmdBorrar(), Qt::LeftButton);
    EXPECT_EQ(teclado.CmdBorrar()->palette().color(QPalette::Button), normal);
}

TEST_F(Teclado, AnyMouseButtonPressesADigitKey)
{
    // A right click still types the digit; no edit had started, so the box holds just "9".
    QTest::mouseClick(teclado.CmbBoton(9), Qt::RightButton);
    EXPECT_EQ(texto(), "9");
}

} // namespace
