/*
 * Runs uploads and downloads through cFTP against a local ServidorFtp and checks the data, the
 * progress and the error texts. The fixture starts the server, opens a binary connection as the
 * read-write user and records in eventos every FileTransferProgress pair of bytes done and total.
 * Tests may connect further handlers that stop the server, close the connection or try another
 * operation from inside a progress event. Block tests pin the exact event list for a given length.
 * Other tests pin the error text, the state of the local folder and of the server after each
 * failure, and the progress widgets of FrmMsg and FrmNotificacionRecepcioon.
 */
#include "ftp/FrmMsg.h"
#include "ftp/cFTP.h"
#include "tests/ftp/ServidorFtp.h"
#include "tests/support/NombreCaso.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Eventos = QList<QPair<qint64, qint64>>;

class Transferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a port the peer failed to start, and the assert stops the test before any
        // connection attempt.
        ASSERT_NE(servidor.puerto(), 0) << "the FTP peer did not start";
        ASSERT_TRUE(c.OpenConnection(QStringLiteral("127.0.0.1"), ServidorFtp::kEscritor,
                                     ServidorFtp::kClaveEscritor, servidor.puerto()));
        c.SetTransferBinary();
        // Events are appended in the order they are raised, and the block tests compare the whole
        // list.
        QObject::connect(&c, &cFTP::FileTransferProgress,
                         [this](qint64 hechos, qint64 total) { eventos.append({hechos, total}); });
    }
    QString local(const QString &nombre) const { return carpeta.filePath(nombre); }
    static void escribirLocal(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(datos);
    }
    static QByteArray leerLocal(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // servidor is declared before c, so it is built first and destroyed after the connection.
    ServidorFtp servidor;
    QTemporaryDir carpeta;
    cFTP c;
    Eventos eventos;
};

// A length and the exact events expected for it.
struct CasoBloques {
    qint64 largo;
    Eventos eventos;
};

class TransferenciaEnBloques : public Transferencia, public ::testing::WithParamInterface<CasoBloques> {};
class BajadaEnBloques : public Transferencia, public ::testing::WithParamInterface<CasoBloques> {};

TEST_P(TransferenciaEnBloques, UploadRaisesAnEventPerBlockAndOneAtTheEnd)
{
    const QByteArray datos = DatosDePrueba(GetParam().largo);
    escribirLocal(local(QStringLiteral("sube.bin")), datos);
    // Blanks around both paths are accepted; the remote name is passed by reference and comes back
    // trimmed.
    QString l = QStringLiteral("  ") + local(QStringLiteral("sube.bin")) + QStringLiteral(" ");
    QString r = QStringLiteral(" sube.bin ");
    ASSERT_TRUE(c.FTPUploadFile(l, r));
    EXPECT_EQ(r, QStringLiteral("sube.bin"));
    EXPECT_EQ(eventos, GetParam().eventos);
    EXPECT_EQ(servidor.leer(QStringLiteral("sube.bin")), datos);
}

// The local file starts as 4000 bytes of 'z', longer than either download, so a result equal to
// the data shows that no tail of the old file survives.
TEST_P(BajadaEnBloques, DownloadRaisesTheSameEventsAndReplacesALongerFile)
{
    const QByteArray datos = DatosDePrueba(GetParam().largo);
    servidor.escribir(QStringLiteral("baja.bin"), datos);
    escribirLocal(local(QStringLiteral("baja.bin")), QByteArray(4000, 'z'));
    QString l = local(QStringLiteral("baja.bin"));
    QString r = QStringLiteral("baja.bin");
    ASSERT_TRUE(c.FTPDownloadFile(l, r));
    EXPECT_EQ(eventos, GetParam().eventos);
    EXPECT_EQ(leerLocal(l), datos);
}

std::string nombrePorLargo(const ::testing::TestParamInfo<CasoBloques> &i)
{
    return nombreDeCaso(i.index, std::to_string(i.param.largo) + " bytes");
}

// Events come at each 255-byte block and once more at the end. 510 bytes give 255, 510 and a
// repeated 510, and 600 bytes give 255, 510 and 600: three events, size / 255 + 1, in both cases.
// An empty upload gives only (0, 0).
const CasoBloques k510{510, {{255, 510}, {510, 510}, {510, 510}}};
const CasoBloques k600{600, {{255, 600}, {510, 600}, {600, 600}}};
INSTANTIATE_TEST_SUITE_P(Largos, TransferenciaEnBloques, ::testing::Values(CasoBloques{0, {{0, 0}}}, k510, k600),
                         nombrePorLargo);
// An empty remote file is refused before any transfer (see below).
INSTANTIATE_TEST_SUITE_P(Largos, BajadaEnBloques, ::testing::Values(k510, k600), nombrePorLargo);

// 5 MiB is 5242880 bytes, so the upload raises 5242880 / 255 + 1 = 20561 events. The FrmMsg bar
// keeps its maximum at or under 10000 and ends within one step of it.
TEST_F(Transferencia, FiveMegabytesBothWays)
{
    const QByteArray datos = DatosDePrueba(5 * 1024 * 1024);
    escribirLocal(local(QStringLiteral("grande.bin")), datos);
    QString l = local(QStringLiteral("grande.bin"));
    QString r = QStringLiteral("grande.bin");
    ASSERT_TRUE(c.FTPUploadFile(l, r));
    EXPECT_EQ(eventos.size(), datos.size() / 255 + 1);
    EXPECT_LE(FrmMsg::Instancia()->pb->maximum(), 10000);
    EXPECT_GE(FrmMsg::Instancia()->pb->value(), FrmMsg::Instancia()->pb->maximum() - 1);
    EXPECT_EQ(servidor.leer(r), datos);
    QString destino = local(QStringLiteral("vuelta.bin"));
    ASSERT_TRUE(c.FTPDownloadFile(destino, r));
    EXPECT_EQ(leerLocal(destino), datos);
    EXPECT_EQ(eventos.last(), qMakePair(qint64(datos.size()), qint64(datos.size())));
}

// A missing file and an empty file each get their own text. Neither raises a progress event or
// leaves anything in the local folder, and names made only of blanks are refused in both
// directions.
TEST_F(Transferencia, MissingOrEmptyRemoteFilesSetTheirOwnTextAndCreateNothing)
{
    servidor.escribir(QStringLiteral("vacio.txt"), "");
    QString l = local(QStringLiteral("x.txt"));
    QString r = QStringLiteral("falta.txt");
    EXPECT_FALSE(c.FTPDownloadFile(l, r));
    EXPECT_EQ(c.GetLastErrorMessage(),
              QStringLiteral("FtpFindFirstFile error code: 2 Message: El archivo falta.txt no existe en el servidor."));
    r = QStringLiteral("vacio.txt");
    EXPECT_FALSE(c.FTPDownloadFile(l, r));
    EXPECT_TRUE(c.GetLastErrorMessage().contains(QStringLiteral("El archivo vacio.txt está vacío en el servidor.")));
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_FALSE(QFile::exists(l));
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());

    QString blanco = QStringLiteral("   ");
    EXPECT_FALSE(c.FTPDownloadFile(l, blanco));
    EXPECT_FALSE(c.FTPUploadFile(blanco, r));
}

TEST_F(Transferencia, AnUnreadableLocalFileLeavesTheServerUntouched)
{
    QString l = local(QStringLiteral("no-existe.bin"));
    QString r = QStringLiteral("destino.bin");
    // Opening the missing local file fails with code 30 before anything reaches the server.
    EXPECT_FALSE(c.FTPUploadFile(l, r));
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("FtpOpenFile:PutFile error code: 30 ")));
    EXPECT_FALSE(servidor.existe(r));
}

TEST_F(Transferencia, TheReadOnlyUserCannotUpload)
{
    // The same cFTP object reconnects as the read-only user, and the server's 550 reply becomes
    // the error text.
    ASSERT_TRUE(c.OpenConnection(QStringLiteral("127.0.0.1"), ServidorFtp::kLector, ServidorFtp::kClaveLector,
                                 servidor.puerto()));
    escribirLocal(local(QStringLiteral("s.bin")), DatosDePrueba(600));
    QString l = local(QStringLiteral("s.bin"));
    QString r = QStringLiteral("s.bin");
    EXPECT_FALSE(c.FTPUploadFile(l, r));
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("550 ")));
    EXPECT_FALSE(servidor.existe(r));
}

TEST_F(Transferencia, AServerStoppedMidDownloadLeavesTheOldLocalFile)
{
    servidor.escribir(QStringLiteral("grande.bin"), DatosDePrueba(5 * 1024 * 1024));
    const QString l0 = local(QStringLiteral("grande.bin"));
    escribirLocal(l0, "version anterior");
    // This handler runs next to the fixture's own; after 40 blocks, 10200 bytes, it kills the
    // server.
    QObject::connect(&c, &cFTP::FileTransferProgress, [this](qint64 hechos, qint64) {
        if (hechos == 255 * 40)
            servidor.detener();
    });
    QString l = l0;
    QString r = QStringLiteral("grande.bin");
    EXPECT_FALSE(c.FTPDownloadFile(l, r));
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("InternetReadFile")));
    // The old contents survive and grande.bin is the only file in the folder, so no partial copy
    // is left behind.
    EXPECT_EQ(leerLocal(l0), QByteArray("version anterior"));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QStringLiteral("grande.bin")});
}

TEST_F(Transferencia, WhileATransferYieldsOtherOperationsAreRefused)
{
    servidor.escribir(QStringLiteral("g.bin"), DatosDePrueba(100 * 255));
    bool rechazada = false;
    QString texto;
    // At the first block, 255 bytes, the handler tries to create a folder. The call is refused
    // with code 12019, the download carries on and succeeds, and nothing is created.
    QObject::connect(&c, &cFTP::FileTransferProgress, [&](qint64 hechos, qint64) {
        if (hechos != 255)
            return;
        rechazada = !c.CreateFTPDirectory(QStringLiteral("otra"));
        texto = c.GetLastErrorMessage();
    });
    QString l = local(QStringLiteral("g.bin"));
    QString r = QStringLiteral("g.bin");
    EXPECT_TRUE(c.FTPDownloadFile(l, r));
    EXPECT_TRUE(rechazada);
    EXPECT_EQ(texto, QStringLiteral("CreateFTPDirectory error code: 12019 Message: Hay una transferencia en curso; espere a "
                                    "que termine."));
    EXPECT_FALSE(servidor.existe(QStringLiteral("otra")));
}

TEST_F(Transferencia, ClosingTheConnectionCancelsTheTransferFirst)
{
    servidor.escribir(QStringLiteral("g.bin"), DatosDePrueba(100 * 255));
    // Closing at the third block cancels the download with code 12017, leaves no local file and
    // clears the current directory.
    QObject::connect(&c, &cFTP::FileTransferProgress, [&](qint64 hechos, qint64) {
        if (hechos == 255 * 3)
            c.CloseConnection();
    });
    QString l = local(QStringLiteral("g.bin"));
    QString r = QStringLiteral("g.bin");
    EXPECT_FALSE(c.FTPDownloadFile(l, r));
    EXPECT_EQ(c.GetLastErrorMessage(), QStringLiteral("InternetReadFile error code: 12017 Message: La operación fue cancelada."));
    EXPECT_EQ(eventos.last().first, 255 * 3);
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
    EXPECT_TRUE(c.GetFTPDirectory().isEmpty());

    // The handler stays connected, so after reconnecting the upload is also closed at its own
    // third block and fails with the same cancel text.
    ASSERT_TRUE(c.OpenConnection(QStringLiteral("127.0.0.1"), ServidorFtp::kEscritor, ServidorFtp::kClaveEscritor,
                                 servidor.puerto()));
    escribirLocal(local(QStringLiteral("s.bin")), DatosDePrueba(100 * 255));
    QString ls = local(QStringLiteral("s.bin"));
    QString rs = QStringLiteral("s.bin");
    EXPECT_FALSE(c.FTPUploadFile(ls, rs));
    EXPECT_EQ(c.GetLastErrorMessage(), QStringLiteral("InternetWriteFile error code: 12017 Message: La operación fue cancelada."));
}

// In ASCII mode line ends may grow to CRLF, so the file may exceed 600 bytes. It matches once CRLF
// is turned back into LF, and the last event counts the bytes received.
TEST_F(Transferencia, AsciiDownloadReadsToTheEndOfTheStream)
{
    servidor.escribir(QStringLiteral("t.txt"), QByteArray("linea\n").repeated(100));
    c.SetTransferASCII();
    QString l = local(QStringLiteral("t.txt"));
    QString r = QStringLiteral("t.txt");
    ASSERT_TRUE(c.FTPDownloadFile(l, r));
    const QByteArray recibido = leerLocal(l);
    EXPECT_GE(recibido.size(), 600);
    EXPECT_EQ(QByteArray(recibido).replace("\r\n", "\n"), QByteArray("linea\n").repeated(100));
    EXPECT_EQ(eventos.last(), qMakePair(qint64(recibido.size()), qint64(recibido.size())));
}

// With OcultarMsg set, progress goes to FrmNotificacionRecepcioon: its label shows MuestraMB of
// the final count and its bar ends at 510. The FrmMsg bar keeps the 7 set beforehand.
TEST_F(Transferencia, HiddenWaitWindowShowsMegabytesOnTheNotification)
{
    c.OcultarMsg = true;
    escribirLocal(local(QStringLiteral("n.bin")), DatosDePrueba(600));
    FrmMsg::Instancia()->pb->setValue(7);
    QString l = local(QStringLiteral("n.bin"));
    QString r = QStringLiteral("n.bin");
    ASSERT_TRUE(c.FTPUploadFile(l, r));
    EXPECT_EQ(FrmNotificacionRecepcioon::Instancia()->LblProgreso->text(), cFTP::MuestraMB(600, 600));
    EXPECT_EQ(FrmNotificacionRecepcioon::Instancia()->pb->value(), 510);
    EXPECT_EQ(FrmMsg::Instancia()->pb->value(), 7);
}

// SimpleFTPPutFile and SimpleFTPGetFile move a whole file. A failed get of a missing file reports
// the server's 550 and leaves the earlier b.bin as it was.
TEST_F(Transferencia, WholeFileCallsKeepTheOldFileOnFailure)
{
    escribirLocal(local(QStringLiteral("a.bin")), DatosDePrueba(1000));
    ASSERT_TRUE(c.SimpleFTPPutFile(local(QStringLiteral("a.bin")), QStringLiteral("a.bin")));
    EXPECT_EQ(servidor.leer(QStringLiteral("a.bin")), DatosDePrueba(1000));
    ASSERT_TRUE(c.SimpleFTPGetFile(local(QStringLiteral("b.bin")), QStringLiteral("a.bin")));
    EXPECT_EQ(leerLocal(local(QStringLiteral("b.bin"))), DatosDePrueba(1000));
    EXPECT_FALSE(c.SimpleFTPGetFile(local(QStringLiteral("b.bin")), QStringLiteral("falta.bin")));
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("550 ")));
    EXPECT_EQ(leerLocal(local(QStringLiteral("b.bin"))), DatosDePrueba(1000));
}

// Bytes are divided by 1048576 and shown with two decimals, with '.' for thousands, ',' for
// decimals and no zero before the comma. So 524288 gives ',50' and 1536 MiB gives '1.536,00'.
TEST(MuestraMB, MegabytesWithTwoDecimalsAndTheRegionalMarks)
{
    EXPECT_EQ(cFTP::MuestraMB(524288, 1048576), QStringLiteral(",50 de 1,00 MB"));
    EXPECT_EQ(cFTP::MuestraMB(1536LL * 1024 * 1024, 5000LL * 1024 * 1024), QStringLiteral("1.536,00 de 5.000,00 MB"));
}

} // namespace
