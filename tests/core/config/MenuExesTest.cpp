/*
 * Tests the menu's module launcher against the session globals. LineaComandoModulo builds the
 * argument line, ComandoModulo turns a menu entry into a program path plus that line,
 * DireccionModuloWeb points a web entry at the server's host, and MenuExes starts the module and
 * shows failures through operador's queued answers. The fixture sets the server, database, user,
 * password and cash-box globals before each test, so every expected command line below is built
 * from those five values. The launch test writes a real shell script into the company folder and
 * polls for the file it produces.
 */
#include "core/config/MenuExes.h"

#include "BaseAbierta.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include "tests/support/Plazo.h"

namespace {

// Fixture on top of BaseAbierta that fills the session globals each expected command line reads;
// the doubled backslash in the server name is only the C++ escape, so the global holds a single
// one.
class MenuExes_ : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        gDll.gServidor = QStringLiteral("SRV01\\SQLEXPRESS");
        gDll.gDBName = QStringLiteral("EMPRESA");
        UsuarioActual = QStringLiteral("ADMIN");
        ClaveActual = QStringLiteral("Admin.2024");
        CajaActual = QStringLiteral("1");
    }
};

TEST_F(MenuExes_, LineaDeComandoByteAByte)
{
    // The line opens with a space and ends with a semicolon, and the user name appears twice;
    // ComandoModulo later drops that first character, which is why the tests below compare against
    // mid(1).
    EXPECT_EQ(LineaComandoModulo(QStringLiteral("42")),
              QStringLiteral(" ; @server=SRV01\\SQLEXPRESS; @dbname=EMPRESA; @usuario=ADMIN; @Password=Admin.2024; "
                             "@ParametroAdicional=42; briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;"));
}

TEST_F(MenuExes_, ElProgramaSeBuscaEnLaCarpetaDeLaAplicacionOSeTomaLaRuta)
{
    const QString linea = LineaComandoModulo(QString());
    // With the SHELL: prefix a bare name resolves inside the company folder. The whole line minus
    // its leading space is passed as one argument, not split at the semicolons or spaces.
    const ArranqueModulo enCarpeta = ComandoModulo(QStringLiteral("SHELL:Clientes"), linea);
    EXPECT_EQ(enCarpeta.programa, empresa.folder() + QStringLiteral("/Clientes"));
    EXPECT_EQ(enCarpeta.argumentos, QStringList{linea.mid(1)});
    // Without the prefix a bare name resolves the same way.
    EXPECT_EQ(ComandoModulo(QStringLiteral("Clientes"), linea).programa, empresa.folder() + QStringLiteral("/Clientes"));
    // An absolute path after the prefix is kept exactly as written.
    EXPECT_EQ(ComandoModulo(QStringLiteral("SHELL:/opt/suite/stock"), linea).programa, QStringLiteral("/opt/suite/stock"));
    EXPECT_EQ(ComandoModulo(QStringLiteral("C:\\Suite\\stock.exe"), linea).programa, QStringLiteral("te\\stock.exe"))
        << "a full path without the prefix loses its first six characters";
}

TEST_F(MenuExes_, ModuloWebConElHostDelServidor)
{
    // The host LOCALHOST is matched regardless of case and replaced by the server name up to its
    // backslash, SRV01 from SRV01\SQLEXPRESS; scheme, port and path are kept.
    EXPECT_EQ(DireccionModuloWeb(QStringLiteral("SHELL:http://LOCALHOST:5055/clientes"), gDll.gServidor),
              QStringLiteral("http://SRV01:5055/clientes"));
    EXPECT_EQ(DireccionModuloWeb(QStringLiteral("http://localhost:5055/"), QStringLiteral("10.0.0.5/x")),
              QStringLiteral("http://10.0.0.5:5055/"));
    // An entry that is not a web address gives an empty string.
    EXPECT_EQ(DireccionModuloWeb(QStringLiteral("SHELL:Clientes"), gDll.gServidor), QString());
}

TEST_F(MenuExes_, ArrancaElModuloConLaLineaDeComando)
{
    // A module that writes the argument it received.
    const QString modulo = empresa.folder() + QStringLiteral("/Modulo");
    const QString salida = empresa.folder() + QStringLiteral("/argumentos.txt");
    QFile f(modulo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script writes each argument followed by a bar into a temporary file and then renames it,
    // so the existence poll below never reads a half-written file.
    f.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"" + salida.toUtf8() + "\"\n");
    f.close();
    // Without the owner-execute bit the launch could not start the script.
    f.setPermissions(f.permissions() | QFile::ExeOwner);

    // Written in lower case although the script is named Modulo; the launch is still expected to
    // find and start it.
    QString programa = QStringLiteral("shell:modulo");
    QString parametro = QStringLiteral("CLIENTE 00123 X");
    qint32 id = 0;
    // MenuExes rewrites parametro in place: its first word, CLIENTE, is dropped and only 00123 X
    // reaches the module.
    MenuExes(programa, parametro, id);
    EXPECT_EQ(parametro, QStringLiteral("00123 X"));
    // id stays 0 when the launch fails, as the next test shows.
    EXPECT_GT(id, 1);
    QElapsedTimer reloj;
    reloj.start();
    // Polls every 10 ms up to plazo::kProgramaMs, because MenuExes returns before the module has
    // written its output.
    while (!QFileInfo::exists(salida) && reloj.elapsed() < plazo::kProgramaMs)
        QThread::msleep(10);
    QFile leido(salida);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    // A single trailing bar proves the module got exactly one argument: the command line for 00123
    // X without its leading space.
    EXPECT_EQ(QString::fromUtf8(leido.readAll()), LineaComandoModulo(QStringLiteral("00123 X")).mid(1) + u'|');
    EXPECT_TRUE(operador.avisos().isEmpty());
}

TEST_F(MenuExes_, UnArranqueFallidoIgnoradoAvisaOpcionNoImplementada)
{
    QString programa = QStringLiteral("SHELL:NoExiste");
    QString parametro;
    qint32 id = 0;
    // Answers are used in order: Ignore for the launch error, then OK for the notice that follows
    // it.
    operador.responder(ui::vbIgnore);
    operador.responder(ui::vbOK);
    MenuExes(programa, parametro, id);
    EXPECT_EQ(id, 0);
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[0].titulo.contains(QLatin1String("MenuExes")));
    EXPECT_FALSE(operador.avisos()[0].texto.contains(ClaveActual)) << "the password never shows";
    EXPECT_EQ(operador.avisos()[1].texto,
              QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"));
    EXPECT_EQ(operador.avisos()[1].titulo, QStringLiteral("Atención"));
    EXPECT_EQ(operador.avisos()[1].botones, ui::vbCritical);

    // Abort as the answer to the launch error ends MenuExes before the follow-up notice, so the
    // count goes from 2 to 3 and not to 4.
    operador.responder(ui::vbAbort);
    MenuExes(programa, parametro, id);
    EXPECT_EQ(operador.avisos().size(), 3) << "Abort leaves without the second message";
}

} // namespace
