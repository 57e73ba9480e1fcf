/*
 * Exercises the scripted operator that tests install in place of a person. Message and input boxes
 * take answers from a queue in order, and every prompt is recorded with its title and buttons.
 * Windows shown as modal are handed to scripts queued for the next window or registered by class
 * name; the innermost live operator answers. Unscripted, impossible or unused answers become
 * errors, and they are also passed to the static alFallar hook. The tests that provoke errors on
 * purpose clear that hook for their duration.
 */
#include "platform/ui/OperadorGuion.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A small dialog whose line edit is public, so a window script can type into it.
class Pregunta : public QDialog {
    Q_OBJECT
public:
    Pregunta()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit = new QLineEdit(this));
    }
    QLineEdit *edit;
};

// These tests provoke the scripted operator's errors on purpose: a hook that a test main
// installs to fail tests on them is set aside meanwhile.
struct SinAvisoDeFallo {
    // Saves the current hook and clears it, then restores it on destruction, so even a failing
    // test leaves the hook as it found it.
    SinAvisoDeFallo() : antes(ui::OperadorGuion::alFallar) { ui::OperadorGuion::alFallar = nullptr; }
    ~SinAvisoDeFallo() { ui::OperadorGuion::alFallar = antes; }
    std::function<void(const QString &)> antes;
};

} // namespace

TEST(OperadorGuion, AnswersFromTheQueueAndRecordsEveryPrompt)
{
    ui::OperadorGuion guion;
    // Answers are consumed in queue order, regardless of whether the prompt is a message box or an
    // input box.
    guion.responder(ui::vbNo);
    guion.responder(ui::vbRetry);
    guion.responderTexto(QStringLiteral("1234"));

    EXPECT_EQ(ui::MsgBox(QStringLiteral("¿Continuar?"), ui::vbYesNo | ui::vbQuestion, QStringLiteral("Cheques")),
              ui::vbNo);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("Error de red"), ui::vbAbortRetryIgnore), ui::vbRetry);
    EXPECT_EQ(ui::InputBox(QStringLiteral("Clave"), QStringLiteral("Acceso")), QStringLiteral("1234"));

    ASSERT_EQ(guion.avisos().size(), 3);
    EXPECT_EQ(guion.avisos()[0].titulo, QStringLiteral("Cheques"));
    EXPECT_EQ(guion.avisos()[0].botones, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(guion.textos(), QStringList({QStringLiteral("¿Continuar?"), QStringLiteral("Error de red"),
                                           QStringLiteral("Clave")}));
    EXPECT_TRUE(guion.errores().isEmpty());
}

TEST(OperadorGuion, UnscriptedOrImpossibleAnswersAreErrors)
{
    SinAvisoDeFallo sinAviso;
    ui::OperadorGuion guion;
    // No queued answer: the default button answers and the test sees an error.
    EXPECT_EQ(ui::MsgBox(QStringLiteral("a"), ui::vbYesNoCancel | ui::vbDefaultButton3), ui::vbCancel);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("b"), ui::vbOKCancel | ui::vbDefaultButton2), ui::vbCancel);
    // Yes cannot answer an OK-only box, so the box answers OK and records an error. The input box
    // then has no text queued and returns its default "x", so prompts a to d give four errors.
    guion.responder(ui::vbYes);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("c"), ui::vbOKOnly), ui::vbOK);
    EXPECT_EQ(ui::InputBox(QStringLiteral("d"), QString(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(guion.errores().size(), 4);

    // After this call, an informational OK-only box is answered OK without adding an error.
    guion.aceptarAvisos();
    EXPECT_EQ(ui::MsgBox(QStringLiteral("e"), ui::vbInformation), ui::vbOK);
    EXPECT_EQ(guion.errores().size(), 4);
}

TEST(OperadorGuion, ButtonSets)
{
    // Icon flags do not change the set of answers. Each list follows the order of the buttons.
    EXPECT_EQ(ui::respuestasPosibles(ui::vbOKOnly | ui::vbCritical), QList<int>({ui::vbOK}));
    EXPECT_EQ(ui::respuestasPosibles(ui::vbOKCancel), QList<int>({ui::vbOK, ui::vbCancel}));
    EXPECT_EQ(ui::respuestasPosibles(ui::vbAbortRetryIgnore), QList<int>({ui::vbAbort, ui::vbRetry, ui::vbIgnore}));
    EXPECT_EQ(ui::respuestasPosibles(ui::vbYesNoCancel), QList<int>({ui::vbYes, ui::vbNo, ui::vbCancel}));
    EXPECT_EQ(ui::respuestasPosibles(ui::vbYesNo | ui::vbExclamation), QList<int>({ui::vbYes, ui::vbNo}));
    EXPECT_EQ(ui::respuestasPosibles(ui::vbRetryCancel), QList<int>({ui::vbRetry, ui::vbCancel}));
}

TEST(OperadorGuion, ScriptsModalWindows)
{
    SinAvisoDeFallo sinAviso;
    ui::OperadorGuion guion;
    QString visto;
    // Any window of class Pregunta shown as modal gets this script while the operator lives.
    guion.alMostrar(QStringLiteral("Pregunta"), [&](QWidget *w) {
        auto *p = static_cast<Pregunta *>(w);
        EXPECT_TRUE(p->isVisible());
        p->edit->setText(QStringLiteral("escrito"));
        p->accept();
    });
    Pregunta a;
    EXPECT_EQ(ui::mostrarModal(&a), QDialog::Accepted);
    EXPECT_EQ(a.edit->text(), QStringLiteral("escrito"));
    EXPECT_FALSE(a.isVisible());

    // The new operator answers instead of guion for as long as it lives. Its single window script
    // goes to b, so c is unscripted and gives the only error.
    ui::OperadorGuion anidado; // the innermost operator answers
    anidado.siguienteVentana([](QWidget *) {});
    QDialog b;
    // A script that leaves a dialog open has it closed as Rejected.
    EXPECT_EQ(ui::mostrarModal(&b), QDialog::Rejected); // left open: closed as a cancel
    EXPECT_FALSE(b.isVisible());
    QWidget c;
    EXPECT_EQ(ui::mostrarModal(&c), 0);
    EXPECT_EQ(anidado.errores().size(), 1);
    EXPECT_EQ(anidado.ventanas(), QStringList({QStringLiteral("QDialog"), QStringLiteral("QWidget")}));
}

TEST(OperadorGuion, RecordsTheProgramsEnd)
{
    ui::OperadorGuion guion;
    try {
        // Ending the program throws FinDelPrograma with the exit code instead of returning. The
        // operator also keeps the code.
        ui::terminarPrograma(3);
        FAIL() << "terminarPrograma returned";
    } catch (const ui::FinDelPrograma &fin) {
        EXPECT_EQ(fin.codigo, 3);
    }
    EXPECT_EQ(guion.finesDelPrograma(), QList<int>({3}));
}

TEST(OperadorGuion, UnusedAnswersAreReported)
{
    QStringList vistos;
    const auto antes = ui::OperadorGuion::alFallar;
    ui::OperadorGuion::alFallar = [&](const QString &t) { vistos << t; };
    {
        ui::OperadorGuion guion;
        guion.responder(ui::vbYes);
        guion.siguienteVentana([](QWidget *) {});
    }
    // The hook is restored before the checks, so a failing assertion cannot leave it pointing at
    // the local list.
    ui::OperadorGuion::alFallar = antes;
    ASSERT_EQ(vistos.size(), 1);
    // When the operator is destroyed, it reports the one answer and one window script that nothing
    // used, in a single message.
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("1 respuestas y 1 ventanas")));
}

#include "OperadorGuionTest.moc"
