/*
 * Drives `frmMainFTP` through its controls, found by object name, against a local FTP peer seeded
 * with `a.txt` (10 bytes) and `sub/b.txt`. `OperadorGuion` records every message box and file
 * dialog and supplies the scripted answer. Tests check window titles, the rows of the `lv` tree,
 * and the recorded messages. User-scope `QSettings` are redirected to a temporary folder, so the
 * login the form saves can be read back without touching real settings. The last two tests cancel
 * a running transfer from a progress handler. They check that disconnecting or closing stops it
 * and leaves no session open.
 */
#include "ftp/cDirList.h"
#include "ftp/cFTP.h"
#include "ftp/frmMainFTP.h"
#include "platform/maker/Credenciales.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/ftp/ServidorFtp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class VentanaFtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(servidor.puerto(), 0) << "the FTP peer did not start";
        // Both native and INI user-scope paths are redirected, so the form's settings land in the
        // temporary folder whichever format it uses.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        // Messages are accepted instead of blocking the test. Each one is still recorded in
        // `avisos()`.
        guion.aceptarAvisos();
        servidor.escribir(QStringLiteral("a.txt"), "0123456789");
        servidor.escribir(QStringLiteral("sub/b.txt"), "b");
    }
    // Returns null when no child has the given object name. The callers below do not check for
    // null.
    template <class T> T *control(frmMainFTP &v, const char *nombre)
    {
        return v.findChild<T *>(QString::fromLatin1(nombre));
    }
    void clic(frmMainFTP &v, const char *boton) { QTest::mouseClick(control<QPushButton>(v, boton), Qt::LeftButton); }
    void conectar(frmMainFTP &v, const QString &clave = ServidorFtp::kClaveEscritor)
    {
        // The port goes into the server box after a colon, so the form has to split host and port
        // itself.
        control<QLineEdit>(v, "txtServer")->setText(QStringLiteral("127.0.0.1:%1").arg(servidor.puerto()));
        control<QLineEdit>(v, "txtUser")->setText(ServidorFtp::kEscritor);
        control<QLineEdit>(v, "txtPassword")->setText(clave);
        clic(v, "cmdConnect");
    }
    QTreeWidgetItem *fila(frmMainFTP &v, const QString &nombre)
    {
        const auto f = control<QTreeWidget>(v, "lv")->findItems(nombre, Qt::MatchExactly);
        return f.isEmpty() ? nullptr : f.first();
    }
    void elegir(frmMainFTP &v, const QString &nombre) { control<QTreeWidget>(v, "lv")->setCurrentItem(fila(v, nombre)); }
    // A single click first selects the row. Then the double click lands on its centre in the
    // viewport, where the tree handles mouse input.
    void dobleClic(frmMainFTP &v, const QString &nombre)
    {
        auto *lv = control<QTreeWidget>(v, "lv");
        const QPoint centro = lv->visualItemRect(fila(v, nombre)).center();
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, centro);
    }
    // The rows in the server's order, sorted for comparing.
    QStringList nombres(frmMainFTP &v)
    {
        QStringList r;
        auto *lv = control<QTreeWidget>(v, "lv");
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            r << lv->topLevelItem(i)->text(0);
        r.sort();
        return r;
    }
    // Gives an empty string when nothing has been shown yet, so a check against a message text
    // fails rather than crashing.
    QString ultimoAviso() const { return guion.avisos().isEmpty() ? QString() : guion.avisos().last().texto; }

    ServidorFtp servidor;
    QTemporaryDir ajustes;
    QTemporaryDir local;
    ui::OperadorGuion guion;
};

TEST_F(VentanaFtp, FirstStartHasEmptyBoxesAndThePassiveBinaryClient)
{
    frmMainFTP v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("No Conectado."));
    EXPECT_TRUE(control<QLineEdit>(v, "txtServer")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(v, "txtPassword")->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(v, "txtPassword")->echoMode(), QLineEdit::Password);
    // The form switches its client to passive binary, although a bare `cFTP` starts active ASCII.
    EXPECT_TRUE(v.mFTP->Pasivo());
    EXPECT_FALSE(v.mFTP->Ascii());
    EXPECT_TRUE(control<QRadioButton>(v, "optPassive")->isChecked());
    EXPECT_EQ(v.size(), QSize(8925 / 15, 7185 / 15));
}

TEST_F(VentanaFtp, ConnectingListsTheRootAndRemembersTheLoginSealed)
{
    {
        frmMainFTP v;
        v.show();
        conectar(v);
        const QString servidorTexto = QStringLiteral("127.0.0.1:%1").arg(servidor.puerto());
        EXPECT_TRUE(v.windowTitle().startsWith(QStringLiteral("Conectado a ") + servidorTexto +
                                               QStringLiteral(" como escritor a la hora: ")));
        EXPECT_EQ(control<QLineEdit>(v, "TxtDir")->text(), QStringLiteral("/"));
        EXPECT_EQ(nombres(v), (QStringList{QStringLiteral(".."), QStringLiteral("a.txt"), QStringLiteral("sub")}));
        // Folder rows are sorted by `nombres`, so the ".." row is checked separately to confirm it
        // is really the first row.
        EXPECT_EQ(control<QTreeWidget>(v, "lv")->topLevelItem(0)->text(0), QStringLiteral(".."));
        QTreeWidgetItem *a = fila(v, QStringLiteral("a.txt"));
        EXPECT_EQ(a->text(1), QStringLiteral("10"));
        EXPECT_FALSE(a->text(2).isEmpty());
        // The attribute column is nine groups of three characters, with the server's attributes
        // for `a.txt` showing as N in the fifth group.
        EXPECT_EQ(a->text(3), QStringLiteral(" -  -  -  -  N  -  -  -  - "));
        QTreeWidgetItem *sub = fila(v, QStringLiteral("sub"));
        EXPECT_EQ(sub->text(1), QStringLiteral("< DIRECTORIO >"));
        EXPECT_TRUE(sub->text(2).isEmpty() && sub->text(3).isEmpty());

        // The screenshot goes to the build folder for looking at by eye; no check depends on it.
        QDir().mkpath(QStringLiteral(VALDRIX_BUILD_DIR "/capturas"));
        v.grab().save(QStringLiteral(VALDRIX_BUILD_DIR "/capturas/frmMainFTP.png"));

        QSettings s(QSettings::UserScope, QStringLiteral("ZADADArozari"), QStringLiteral("ZADADArozari"));
        s.beginGroup(QStringLiteral("Settings"));
        EXPECT_EQ(s.value(QStringLiteral("Server")).toString(), servidorTexto);
        EXPECT_EQ(s.value(QStringLiteral("User")).toString(), ServidorFtp::kEscritor);
        const QString guardada = s.value(QStringLiteral("Password")).toString();
        // The stored password is not the clear text, yet `descifrarCredencial` turns it back into
        // the original.
        EXPECT_NE(guardada, ServidorFtp::kClaveEscritor);
        EXPECT_EQ(maker::descifrarCredencial(guardada), ServidorFtp::kClaveEscritor);
    }
    frmMainFTP otra;
    EXPECT_EQ(control<QLineEdit>(otra, "txtUser")->text(), ServidorFtp::kEscritor);
    EXPECT_EQ(control<QLineEdit>(otra, "txtPassword")->text(), ServidorFtp::kClaveEscritor);
}

TEST_F(VentanaFtp, AWrongPasswordOnlyShowsItsBox)
{
    frmMainFTP v;
    conectar(v, QStringLiteral("mala"));
    // A refused login shows a single critical box with a generic text, not the server's reply, and
    // it saves nothing to the settings.
    ASSERT_EQ(guion.avisos().size(), 1);
    EXPECT_EQ(guion.avisos()[0].texto, QStringLiteral("No se pudo conectar"));
    EXPECT_EQ(guion.avisos()[0].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(guion.avisos()[0].botones, int(ui::vbCritical));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("No Conectado."));
    QSettings s(QSettings::UserScope, QStringLiteral("ZADADArozari"), QStringLiteral("ZADADArozari"));
    EXPECT_FALSE(s.contains(QStringLiteral("Settings/Server")));
}

TEST(TextoAtributos, NineGroupsOfThree)
{
    cDirList l;
    // The tests show that attribute value 0x20 yields " A " in the first group. Every other group
    // is " - ", giving 9 × 3 = 27 characters.
    l.Add(0x20, 0, 0, 0, 1, QStringLiteral("x"));
    const QString t = frmMainFTP::TextoAtributos(*l.Item(1));
    EXPECT_EQ(t, QStringLiteral(" A ") + QStringLiteral(" - ").repeated(8));
    EXPECT_EQ(t.size(), 27);
}

TEST_F(VentanaFtp, FoldersByDoubleClickAndTheParentRow)
{
    frmMainFTP v;
    v.show();
    conectar(v);
    dobleClic(v, QStringLiteral("sub"));
    EXPECT_EQ(control<QLineEdit>(v, "TxtDir")->text(), QStringLiteral("/sub"));
    EXPECT_EQ(nombres(v), (QStringList{QStringLiteral(".."), QStringLiteral("b.txt")}));

    // With the parent row selected, delete, rename and download do nothing, and no message is
    // shown either.
    elegir(v, QStringLiteral(".."));
    clic(v, "cmdDelete");
    clic(v, "cmdRename");
    clic(v, "cmdDownload");
    EXPECT_TRUE(guion.avisos().isEmpty());

    dobleClic(v, QStringLiteral(".."));
    EXPECT_EQ(control<QLineEdit>(v, "TxtDir")->text(), QStringLiteral("/"));

    // Pressing Return on a folder that does not exist shows no message and keeps the three root
    // rows. Pressing it on `/sub` lists that folder.
    control<QLineEdit>(v, "TxtDir")->setText(QStringLiteral("/falta"));
    QTest::keyClick(control<QLineEdit>(v, "TxtDir"), Qt::Key_Return);
    EXPECT_TRUE(guion.avisos().isEmpty());
    EXPECT_EQ(nombres(v).size(), 3);
    control<QLineEdit>(v, "TxtDir")->setText(QStringLiteral("/sub"));
    QTest::keyClick(control<QLineEdit>(v, "TxtDir"), Qt::Key_Return);
    EXPECT_EQ(nombres(v).size(), 2);
}

TEST_F(VentanaFtp, DownloadAndUploadThroughTheDialogs)
{
    frmMainFTP v;
    v.show();
    conectar(v);
    const QString destino = local.filePath(QStringLiteral("a.txt"));
    elegir(v, QStringLiteral("a.txt"));
    // The scripted answer is the path the save dialog returns, so the download goes into the
    // temporary local folder.
    guion.responderTexto(destino);
    clic(v, "cmdDownload");
    EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("Bajada completada en ")));
    EXPECT_TRUE(ultimoAviso().endsWith(QStringLiteral(" Segundos.")));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0123456789"));
    // The progress bar is hidden again once the transfer finishes.
    EXPECT_FALSE(control<QWidget>(v, "pb")->isVisible());

    // A double click on a file downloads it too; a cancelled dialog transfers nothing.
    const int antes = int(guion.avisos().size());
    // An empty answer stands for a cancelled dialog. Only the dialog is recorded, with no
    // completion message after it.
    guion.responderTexto(QString());
    dobleClic(v, QStringLiteral("a.txt"));
    EXPECT_EQ(guion.avisos().size(), antes + 1);
    EXPECT_EQ(guion.avisos().last().tipo, ui::OperadorGuion::Tipo::GuardarArchivo);

    const QString origen = local.filePath(QStringLiteral("subida.bin"));
    QFile o(origen);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    // `DatosDePrueba(2000)` is written locally and compared with what the peer stored, so the
    // check covers every byte of the upload.
    o.write(DatosDePrueba(2000));
    o.close();
    guion.responderTexto(origen);
    clic(v, "cmdUpload");
    EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("Subida de archivos completa en ")));
    EXPECT_EQ(servidor.leer(QStringLiteral("subida.bin")), DatosDePrueba(2000));
    EXPECT_NE(fila(v, QStringLiteral("subida.bin")), nullptr);

    guion.responderTexto(QString());
    clic(v, "cmdUpload");
    EXPECT_EQ(guion.avisos().last().tipo, ui::OperadorGuion::Tipo::AbrirArchivo);
}

TEST_F(VentanaFtp, DeleteRenameAndCreateWithTheirMessages)
{
    frmMainFTP v;
    v.show();
    conectar(v);
    // The padded name is trimmed before the folder is created. The message and the new row both
    // use "nueva".
    guion.responderTexto(QStringLiteral(" nueva "));
    clic(v, "cmdCreateDir");
    EXPECT_EQ(ultimoAviso(), QStringLiteral("El Directorio nueva fue creado correctamente"));
    EXPECT_NE(fila(v, QStringLiteral("nueva")), nullptr);

    elegir(v, QStringLiteral("a.txt"));
    guion.responderTexto(QStringLiteral("b.txt"));
    clic(v, "cmdRename");
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Se ha renombrado al archivo correctamente"));
    EXPECT_TRUE(servidor.existe(QStringLiteral("b.txt")));

    elegir(v, QStringLiteral("b.txt"));
    guion.responder(ui::vbYes);
    clic(v, "cmdDelete");
    const auto &avisos = guion.avisos();
    // The confirmation box comes just before the result message. That is why it is read from the
    // second-to-last entry.
    EXPECT_EQ(avisos[avisos.size() - 2].texto, QStringLiteral("Esta usted seguro que desea eliminarb.txt?"));
    EXPECT_EQ(avisos[avisos.size() - 2].titulo, QStringLiteral("Delete?"));
    EXPECT_EQ(ultimoAviso(), QStringLiteral("El Archivo b.txt fue eliminado correctamente."));
    EXPECT_FALSE(servidor.existe(QStringLiteral("b.txt")));

    elegir(v, QStringLiteral("nueva"));
    guion.responder(ui::vbYes);
    clic(v, "cmdDelete");
    EXPECT_EQ(ultimoAviso(), QStringLiteral("El directorio nueva fue eliminado correctamente"));

    // `sub` still holds `b.txt`, so the server refuses to remove it. Its 550 reply is shown, and
    // the row stays in the list.
    elegir(v, QStringLiteral("sub"));
    guion.responder(ui::vbYes);
    clic(v, "cmdDelete");
    EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("550 ")));
    EXPECT_NE(fila(v, QStringLiteral("sub")), nullptr);
}

TEST_F(VentanaFtp, NamesThatDifferOnlyInCaseAreBothListed)
{
    servidor.escribir(QStringLiteral("Caso"), "1");
    // The folder is made directly in the peer's home, beside the file "Caso". Both rows must
    // appear with their own size columns.
    QDir(servidor.home()).mkdir(QStringLiteral("caso"));
    frmMainFTP v;
    v.show();
    conectar(v);
    ASSERT_NE(fila(v, QStringLiteral("Caso")), nullptr);
    ASSERT_NE(fila(v, QStringLiteral("caso")), nullptr);
    EXPECT_EQ(fila(v, QStringLiteral("Caso"))->text(1), QStringLiteral("1"));
    EXPECT_EQ(fila(v, QStringLiteral("caso"))->text(1), QStringLiteral("< DIRECTORIO >"));
}

TEST_F(VentanaFtp, DisconnectingDuringADownloadCancelsItFirst)
{
    servidor.escribir(QStringLiteral("g.bin"), DatosDePrueba(200 * 255));
    frmMainFTP v;
    v.show();
    conectar(v);
    // The handler disconnects from inside the transfer's progress signal, once 765 bytes (3 × 255)
    // are done. This is the same as a user pressing the button mid-download.
    QObject::connect(v.mFTP, &cFTP::FileTransferProgress, &v, [&](qint64 hechos, qint64) {
        if (hechos == 255 * 3)
            clic(v, "cmdDisconnect");
    });
    elegir(v, QStringLiteral("g.bin"));
    guion.responderTexto(local.filePath(QStringLiteral("g.bin")));
    clic(v, "cmdDownload");
    EXPECT_EQ(ultimoAviso(), QStringLiteral("InternetReadFile error code: 12017 Message: La operación fue cancelada."));
    // The title after a disconnect has no trailing full stop, unlike the title at first start.
    EXPECT_EQ(v.windowTitle(), QStringLiteral("No Conectado"));
    EXPECT_EQ(control<QTreeWidget>(v, "lv")->topLevelItemCount(), 0);
    // The partly downloaded file is deleted, so the local folder is empty again.
    EXPECT_TRUE(QDir(local.path()).isEmpty());
    EXPECT_FALSE(v.mFTP->Conectado());
}

TEST_F(VentanaFtp, ClosingDuringAnUploadCancelsItAndCloses)
{
    const QString origen = local.filePath(QStringLiteral("s.bin"));
    QFile o(origen);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(DatosDePrueba(200 * 255));
    o.close();
    frmMainFTP v;
    v.show();
    conectar(v);
    // Closing the window from the progress signal must cancel the upload before the window goes.
    QObject::connect(v.mFTP, &cFTP::FileTransferProgress, &v, [&](qint64 hechos, qint64) {
        if (hechos == 255 * 3)
            v.close();
    });
    const int antes = int(guion.avisos().size());
    guion.responderTexto(origen);
    clic(v, "cmdUpload");
    EXPECT_FALSE(v.isVisible());
    // Only the open-file dialog is recorded; the cancelled upload shows no message.
    EXPECT_EQ(guion.avisos().size(), antes + 1); // the dialog only, no message
    EXPECT_FALSE(v.mFTP->Conectado());
}

} // namespace
