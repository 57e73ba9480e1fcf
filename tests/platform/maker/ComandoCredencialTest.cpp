// The sealing command a user runs to put a password into the settings file or a column.
#include "platform/maker/Credenciales.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture points VALDRIX_KEYFILE at a fresh temporary folder, so each test seals with its own
// key. QProcess passes this environment on to the command by default.
class ComandoCredencial : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        qputenv("VALDRIX_KEYFILE", (tmp.path() + QStringLiteral("/credenciales.key")).toLocal8Bit());
    }
    void TearDown() override { qunsetenv("VALDRIX_KEYFILE"); }

    // Runs the command with `entrada` on its standard input; its exit code, output and errors.
    int correr(const QByteArray &entrada, const QStringList &argumentos = {})
    {
        QProcess p;
        // The command's path comes from the VALDRIX_CREDENCIAL_EXE macro.
        p.start(QStringLiteral(VALDRIX_CREDENCIAL_EXE), argumentos);
        EXPECT_TRUE(p.waitForStarted(-1));
        p.write(entrada);
        // Closing the write channel lets the command see the end of its input, so a read to end of
        // input can finish.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(-1));
        salida = QString::fromUtf8(p.readAllStandardOutput());
        errores = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    QTemporaryDir tmp;
    QString salida, errores;
};

} // namespace

TEST_F(ComandoCredencial, SellaLaClaveDeLaEntradaYLaImprimeEnUnaLinea)
{
    ASSERT_EQ(correr("Clave de correo, ñ\n"), 0) << errores.toStdString();
    ASSERT_TRUE(salida.endsWith(u'\n'));
    // The output is the sealed text plus one newline; chopping that newline leaves exactly the
    // value to store.
    const QString sellado = salida.chopped(1);
    EXPECT_TRUE(sellado.startsWith(QStringLiteral("v1:")));
    EXPECT_FALSE(sellado.contains(u'\n') || sellado.contains(QStringLiteral("Clave")));
    QString error;
    // Opening it in this process with the same VALDRIX_KEYFILE shows the command sealed with the
    // shared key file.
    EXPECT_EQ(maker::descifrarCredencial(sellado, &error), QStringLiteral("Clave de correo, ñ")) << error.toStdString();
}

TEST_F(ComandoCredencial, NoTomaLaClaveDeLaLineaDeComandosNiSellaUnaVacia)
{
    // A secret given as an argument is refused with exit code 2 and nothing on standard output;
    // the message points to standard input. Empty input exits 1.
    EXPECT_EQ(correr("secreta\n", {QStringLiteral("secreta")}), 2);
    EXPECT_TRUE(salida.isEmpty());
    EXPECT_TRUE(errores.contains(QStringLiteral("entrada estándar"))) << errores.toStdString();
    EXPECT_EQ(correr(""), 1);
    EXPECT_TRUE(salida.isEmpty());
    EXPECT_TRUE(errores.contains(QStringLiteral("No se leyó ninguna clave"))) << errores.toStdString();
}
