/*
 * Tests the desktop operator by clicking and pressing keys on the real boxes it shows. The fixture
 * takes away the scripted operator that the test main installs and restores it afterwards. Because
 * MsgBox, InputBox and mostrarModal block in a modal loop, each action is posted first with
 * cuandoAparezca. A zero-delay timer then waits inside that loop until a modal widget is active
 * and acts on it. The tests check the Spanish button captions, the answers that Escape gives and
 * how plain windows and self-deleting windows end.
 */
#include "platform/ui/Operador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// The desktop operator, driven as the operator would: the box is found once it is shown.
namespace {

// A zero-delay timer fires on the next pass of the event loop; if no modal widget is active yet,
// it posts itself again. The loop that runs it is the one started by the box being tested.
void cuandoAparezca(std::function<void(QWidget *)> accion)
{
    QTimer::singleShot(0, [accion] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            cuandoAparezca(accion);
            return;
        }
        accion(w);
    });
}

void pulsar(const QString &texto)
{
    // Button captions are compared with the & mnemonic marks removed and ignoring case, so "&Sí"
    // matches "Sí".
    cuandoAparezca([texto](QWidget *w) {
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->text().remove(u'&').compare(texto, Qt::CaseInsensitive) == 0) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << texto.toStdString();
        // With no matching button, the dialog is ended anyway so that the modal call returns
        // instead of waiting forever.
        static_cast<QDialog *>(w)->done(0);
    });
}

void escape()
{
    cuandoAparezca([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
}

// The test main stands a scripted operator behind every test; these tests want the desktop one.
class OperadorEscritorio : public ::testing::Test {
protected:
    // Installing null returns the operator that was installed before; the destructor puts it back.
    OperadorEscritorio() : m_anterior(ui::Operador::instalar(nullptr)) {}
    ~OperadorEscritorio() override { ui::Operador::instalar(m_anterior); }

private:
    ui::Operador *m_anterior;
};

} // namespace

TEST_F(OperadorEscritorio, ButtonsGiveTheLanguagesAnswers)
{
    const struct {
        int buttons;
        const char *boton;
        int esperado;
    } casos[] = {
        {ui::vbOKOnly, "Aceptar", ui::vbOK},
        {ui::vbOKCancel | ui::vbQuestion, "Cancelar", ui::vbCancel},
        {ui::vbAbortRetryIgnore | ui::vbCritical, "Reintentar", ui::vbRetry},
        {ui::vbAbortRetryIgnore, "Omitir", ui::vbIgnore},
        {ui::vbYesNoCancel, "No", ui::vbNo},
        {ui::vbYesNo | ui::vbDefaultButton2, "Sí", ui::vbYes},
        {ui::vbRetryCancel, "Cancelar", ui::vbCancel},
    };
    for (const auto &c : casos) {
        pulsar(QString::fromUtf8(c.boton));
        EXPECT_EQ(ui::MsgBox(QStringLiteral("¿Seguro?"), c.buttons, QStringLiteral("Prueba")), c.esperado)
            << c.buttons << " " << c.boton;
    }
}

TEST_F(OperadorEscritorio, EscapeAnswersAsTheLanguageDoes)
{
    const struct {
        int buttons;
        int esperado;
    } casos[] = {
        {ui::vbOKOnly, ui::vbOK},       {ui::vbOKCancel, ui::vbCancel},      {ui::vbAbortRetryIgnore, ui::vbAbort},
        {ui::vbYesNoCancel, ui::vbCancel}, {ui::vbYesNo, ui::vbNo},          {ui::vbRetryCancel, ui::vbCancel},
    };
    for (const auto &c : casos) {
        escape();
        EXPECT_EQ(ui::MsgBox(QStringLiteral("x"), c.buttons), c.esperado) << c.buttons;
    }
}

TEST_F(OperadorEscritorio, InputBoxAndModalWindows)
{
    cuandoAparezca([](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("def"));
        edit->setText(QStringLiteral("1234"));
        static_cast<QDialog *>(w)->accept();
    });
    EXPECT_EQ(ui::InputBox(QStringLiteral("Clave"), QStringLiteral("Acceso"), QStringLiteral("def")),
              QStringLiteral("1234"));
    escape();
    // Escaping an input box returns an empty string rather than its default.
    EXPECT_EQ(ui::InputBox(QStringLiteral("Clave")), QString());

    QDialog dialogo;
    cuandoAparezca([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    EXPECT_EQ(ui::mostrarModal(&dialogo), QDialog::Accepted);

    // A plain window is waited for until it hides itself.
    QWidget ventana;
    cuandoAparezca([](QWidget *w) {
        EXPECT_TRUE(w->isVisible());
        w->hide();
    });
    // A widget that is not a dialog has no result, so mostrarModal returns 0 once the widget has
    // hidden itself.
    EXPECT_EQ(ui::mostrarModal(&ventana), 0);
    EXPECT_FALSE(ventana.isVisible());

    auto *borrada = new QWidget;
    borrada->setAttribute(Qt::WA_DeleteOnClose);
    // The widget deletes itself on close. mostrarModal must still return 0, and the test never
    // touches the pointer again.
    cuandoAparezca([](QWidget *w) { w->close(); });
    EXPECT_EQ(ui::mostrarModal(borrada), 0);
}
