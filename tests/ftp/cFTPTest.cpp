/*
 * Drives the `cFTP` client against a local `ServidorFtp` peer that the fixture starts for each
 * test. Each test checks a result and the exact text left in `GetLastErrorMessage`. Server replies
 * are kept as sent, for example "530 …" or "550 …". Transport failures are written as a
 * WinInet-style code with a Spanish message. The tests also cover folder navigation relative to
 * the current folder, what a reconnect resets, which operations a read-only user is refused, and
 * names that contain a line break.
 */
#include "ftp/FrmMsg.h"
#include "ftp/cFTP.h"
#include "tests/ftp/ServidorFtp.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class ClienteFtp : public ::testing::Test {
protected:
    // A port of 0 means the peer failed to bind. Every test in this fixture would then fail for
    // that reason alone, so the test stops here.
    void SetUp() override { ASSERT_NE(servidor.puerto(), 0) << "the FTP peer did not start"; }
    // Connects to the fixture's peer on the loopback address and returns `OpenConnection`'s
    // result. By default it logs in as the user with write rights.
    bool conectar(cFTP &c, const QString &usuario = ServidorFtp::kEscritor,
                  const QString &clave = ServidorFtp::kClaveEscritor)
    {
        return c.OpenConnection(QStringLiteral("127.0.0.1"), usuario, clave, servidor.puerto());
    }
    ServidorFtp servidor;
};

TEST(ClienteFtpNuevo, ActiveAsciiNotConnectedWithoutText)
{
    cFTP c;
    // A bare client starts in active ASCII mode, unlike the main FTP window, which switches to
    // passive binary.
    EXPECT_FALSE(c.Pasivo());
    EXPECT_TRUE(c.Ascii());
    EXPECT_TRUE(c.GetLastErrorMessage().isEmpty());
    // Asking for the folder with no session returns an empty string. It also writes error 12018 as
    // the last text, which the previous line showed was empty before the call.
    EXPECT_TRUE(c.GetFTPDirectory().isEmpty());
    EXPECT_EQ(c.GetLastErrorMessage(),
              QStringLiteral("FtpGetCurrentDirectory error code: 12018 Message: No hay una conexión abierta con el servidor."));
}

TEST_F(ClienteFtp, RefusedLoginLeavesTheServersReplyAlsoInTheWaitWindow)
{
    cFTP c;
    // The label is reset before each attempt, so the check below can only pass if the login
    // failure itself wrote the reply there.
    FrmMsg::Instancia()->Label1->setText(QStringLiteral("..."));
    EXPECT_FALSE(conectar(c, ServidorFtp::kEscritor, QStringLiteral("mala")));
    EXPECT_EQ(c.GetLastErrorMessage(), QStringLiteral("530 Authentication failed."));
    EXPECT_EQ(FrmMsg::Instancia()->Label1->text(), c.GetLastErrorMessage());

    cFTP oculto;
    // With `OcultarMsg` set, the reply is still kept as the last error text, but the wait window's
    // label stays at "...".
    oculto.OcultarMsg = true;
    FrmMsg::Instancia()->Label1->setText(QStringLiteral("..."));
    EXPECT_FALSE(conectar(oculto, ServidorFtp::kLector, QStringLiteral("mala")));
    EXPECT_EQ(oculto.GetLastErrorMessage(), QStringLiteral("530 Authentication failed."));
    EXPECT_EQ(FrmMsg::Instancia()->Label1->text(), QStringLiteral("..."));
}

TEST_F(ClienteFtp, TransportFailuresGetWinInetCodesAndSpanishTexts)
{
    cFTP c;
    // With the peer stopped, nothing listens on the port, so the connection is refused and the
    // code is 12029.
    servidor.detener();
    EXPECT_FALSE(conectar(c));
    EXPECT_EQ(c.GetLastErrorMessage(),
              QStringLiteral("InternetConnect error code: 12029 Message: No se pudo establecer la conexión con el servidor."));

    // The `.invalid` top-level domain is reserved and never resolves, so this gives the
    // name-resolution code 12007.
    EXPECT_FALSE(c.OpenConnection(QStringLiteral("servidor-inexistente.invalid"), QStringLiteral("u"),
                                  QStringLiteral("p"), 21));
    EXPECT_EQ(c.GetLastErrorMessage(),
              QStringLiteral("InternetConnect error code: 12007 Message: No se pudo resolver el nombre del servidor."));

    ServidorFtp mudo(ServidorFtp::Modo::Mudo);
    ASSERT_NE(mudo.puerto(), 0);
    // The silent peer accepts the connection but never sends a greeting. A short wait lets the
    // 12002 timeout arrive quickly.
    c.SetTiempoEspera(1);
    EXPECT_FALSE(c.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), mudo.puerto()));
    EXPECT_EQ(c.GetLastErrorMessage(),
              QStringLiteral("InternetConnect error code: 12002 Message: Se agotó el tiempo de espera de la operación."));
}

TEST_F(ClienteFtp, FolderOperationsInTheSessionKeepTheCurrentFolder)
{
    cFTP c;
    ASSERT_TRUE(conectar(c));
    EXPECT_EQ(c.GetFTPDirectory(), QStringLiteral("/"));
    EXPECT_TRUE(c.CreateFTPDirectory(QStringLiteral("docs")));
    EXPECT_TRUE(servidor.existe(QStringLiteral("docs")));
    EXPECT_TRUE(c.SetFTPDirectory(QStringLiteral("docs")));
    EXPECT_EQ(c.GetFTPDirectory(), QStringLiteral("/docs"));

    servidor.escribir(QStringLiteral("docs/viejo.txt"), "0123456789");
    // Rename, size and delete take names relative to `/docs`, the current folder entered just
    // above.
    EXPECT_TRUE(c.RenameFTPFile(QStringLiteral("viejo.txt"), QStringLiteral("nuevo.txt")));
    EXPECT_TRUE(servidor.existe(QStringLiteral("docs/nuevo.txt")));
    EXPECT_EQ(c.GetFTPFileSize(QStringLiteral("nuevo.txt")), 10);
    EXPECT_TRUE(c.DeleteFTPFile(QStringLiteral("nuevo.txt")));
    EXPECT_FALSE(servidor.existe(QStringLiteral("docs/nuevo.txt")));

    // A failed change of folder keeps the server's 550 reply and leaves the current folder where
    // it was.
    EXPECT_FALSE(c.SetFTPDirectory(QStringLiteral("falta")));
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("550 ")));
    EXPECT_EQ(c.GetFTPDirectory(), QStringLiteral("/docs"));

    EXPECT_TRUE(c.SetFTPDirectory(QStringLiteral("..")));
    EXPECT_EQ(c.GetFTPDirectory(), QStringLiteral("/"));
    EXPECT_TRUE(c.RemoveFTPDirectory(QStringLiteral("docs")));
    EXPECT_FALSE(servidor.existe(QStringLiteral("docs")));
}

TEST_F(ClienteFtp, SizeOfAMissingFileKeepsTheOldText)
{
    cFTP c;
    ASSERT_TRUE(conectar(c));
    EXPECT_FALSE(c.DeleteFTPFile(QStringLiteral("no-esta.txt")));
    const QString anterior = c.GetLastErrorMessage();
    EXPECT_TRUE(anterior.startsWith(QStringLiteral("550 ")));
    // A missing file gives a size of -1 but does not replace the text from the failed delete
    // above.
    EXPECT_EQ(c.GetFTPFileSize(QStringLiteral("otro.txt")), -1);
    EXPECT_EQ(c.GetLastErrorMessage(), anterior);
}

TEST_F(ClienteFtp, TreeOfFoldersCreatesOnlyTheMissingLevels)
{
    // Writing a file inside `a` makes the folder `a` exist before the call, so only `b` has to be
    // created.
    servidor.escribir(QStringLiteral("a/.existe"), "");
    cFTP c;
    ASSERT_TRUE(conectar(c));
    c.FtpCreaArbolDirectorios(QStringLiteral("a/b"));
    EXPECT_EQ(c.GetFTPDirectory(), QStringLiteral("/a/b"));
    EXPECT_TRUE(servidor.existe(QStringLiteral("a/b")));
    // Entering /a/b failed before it was created: that is the last text.
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("550 ")));

    // The padding spaces around each name and separator are dropped, and the call ends in the same
    // `/a/b` folder.
    c.FtpCreaArbolDirectorios(QStringLiteral(" a / b "));
    EXPECT_EQ(c.GetFTPDirectory(), QStringLiteral("/a/b"));
}

TEST_F(ClienteFtp, TheReadOnlyUserIsRefused)
{
    servidor.escribir(QStringLiteral("f.txt"), "x");
    cFTP c;
    // This user can log in but cannot write. Each change is refused, and the checks against the
    // peer's files confirm that nothing changed.
    ASSERT_TRUE(conectar(c, ServidorFtp::kLector, ServidorFtp::kClaveLector));
    EXPECT_FALSE(c.CreateFTPDirectory(QStringLiteral("nueva")));
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("550 ")));
    EXPECT_FALSE(c.DeleteFTPFile(QStringLiteral("f.txt")));
    EXPECT_FALSE(c.RenameFTPFile(QStringLiteral("f.txt"), QStringLiteral("g.txt")));
    EXPECT_TRUE(servidor.existe(QStringLiteral("f.txt")));
    EXPECT_FALSE(servidor.existe(QStringLiteral("nueva")));
}

TEST_F(ClienteFtp, ReconnectingClosesTheOldSessionAndModesApplyFromTheNext)
{
    cFTP c;
    ASSERT_TRUE(conectar(c));
    ASSERT_TRUE(c.CreateFTPDirectory(QStringLiteral("d")));
    ASSERT_TRUE(c.SetFTPDirectory(QStringLiteral("d")));
    // Passive mode is switched on while the writer's session is still open. The next connection
    // opens in passive mode and must still list correctly.
    c.SetModePassive();
    EXPECT_TRUE(c.Pasivo());
    ASSERT_TRUE(conectar(c, ServidorFtp::kLector, ServidorFtp::kClaveLector));
    // The new login starts at the root, not in `/d`, which shows the old session was closed.
    EXPECT_EQ(c.GetFTPDirectory(), QStringLiteral("/"));
    ASSERT_NE(c.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    // `Directory()` holds the last listing; the reader's listing of the root has one entry, the
    // folder `d`. `Item` counts from 1.
    EXPECT_EQ(c.Directory().Count(), 1);

    c.SetModeActive();
    ASSERT_TRUE(conectar(c));
    ASSERT_NE(c.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    EXPECT_EQ(c.Directory().Item(1)->Filename, QStringLiteral("d"));

    c.CloseConnection();
    EXPECT_FALSE(c.CreateFTPDirectory(QStringLiteral("e")));
    // After `CloseConnection` a write fails with 12018, and the text starts with the name of the
    // method that failed.
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("CreateFTPDirectory error code: 12018")));
}

TEST_F(ClienteFtp, NamesWithALineBreakNeverReachTheServer)
{
    cFTP c;
    ASSERT_TRUE(conectar(c));
    // The CR LF would start a second command on the control connection. The call is refused, and
    // the peer never gets a folder called `x`.
    EXPECT_FALSE(c.CreateFTPDirectory(QStringLiteral("x\r\nDELE importante")));
    EXPECT_FALSE(servidor.existe(QStringLiteral("x")));
}

} // namespace
