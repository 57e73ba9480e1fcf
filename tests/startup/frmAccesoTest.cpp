/*
 * Drives the frmAcceso login window through QTest on top of the EntornoAcceso fixture. It covers
 * loading, walking the boxes with Enter, registering a connection in the list file, picking an
 * entry, writing a desktop launcher, starting the registration program, reporting failures, and
 * the contrast of focus and selection in each of the five skins. Most tests fill the boxes, call a
 * click handler directly or send key and mouse events, then check the window state, the notices
 * recorded by operador and the bytes on disk. The list file and the style settings are read when
 * the window is built, so they must be written before the frmAcceso is constructed.
 */
#include "EntornoAcceso.h"
#include "tests/support/CapturaPantalla.h"
#include "tests/support/Contraste.h"

#include "platform/maker/Funciones.h"
#include "platform/ui/SkinFramework.h"
#include "startup/frmAcceso.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include "tests/support/Plazo.h"

namespace {

// A missing file reads as empty, so a test can assert that nothing was written.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class frmAccesoTest : public EntornoAcceso {
protected:
    // Key and mouse events reach the focused widget as the tests expect only once the window is
    // active, so this waits for that. A failed ASSERT returns from this helper alone, and the
    // calling test goes on.
    void mostrar(frmAcceso &v)
    {
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    }
    // Replaces the list file. It must run before a window is built, since the tests expect the
    // list to be filled when frmAcceso is constructed.
    void escribirBases(const QByteArray &bytes)
    {
        QFile f(rutaBases());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The user's colour style in the settings file, as the next window to load reads it.
    void elegirEstilo(int estilo)
    {
        QFile ini(aplicacion.filePath(QStringLiteral("tz418vk.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[JUAN_%1Styles]\r\nStyles=%2\r\n").arg(gDll.gDBName.toUpper()).arg(estilo).toLatin1());
    }
    // Entry texts in row order, so the visible list can be compared as a whole.
    static QStringList lista(const frmAcceso &v)
    {
        QStringList nombres;
        for (int i = 0; i < v.lstBases->count(); ++i)
            nombres.append(v.lstBases->item(i)->text());
        return nombres;
    }
};

TEST_F(frmAccesoTest, LoadsWithCuesAsPlaceholdersAndEnterMovesThroughTheBoxes)
{
    frmAcceso v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Control de Acceso"));
    // Size, platform items and port text are the design values; with no list file, nothing
    // overrides them.
    EXPECT_EQ(v.size(), QSize(579, 313));
    EXPECT_EQ(v.CboPlataformaDB->count(), 2);
    EXPECT_EQ(v.CboPlataformaDB->itemText(1), QStringLiteral("ORACLE"));
    EXPECT_EQ(v.TxtPuerto->text(), QStringLiteral("1433")) << "no list file: the port keeps its design text";
    EXPECT_EQ(v.lstBases->count(), 0);
    EXPECT_EQ(v.findChild<ui::SkinFramework *>(QStringLiteral("SkinFramework1")), v.SkinFramework1);
    for (QLineEdit *caja : {v.TxtUserId, v.TxtUserPassword, v.TxtDbName, v.TxtServidor})
        EXPECT_TRUE(caja->text().isEmpty()) << caja->objectName().toStdString();
    EXPECT_EQ(v.TxtDbName->placeholderText(), QStringLiteral("ingrese el nombre de la base de datos"));
    EXPECT_EQ(v.TxtServidor->placeholderText(), QStringLiteral("ingrese el nombre del servidor e instancia"));
    EXPECT_EQ(v.TxtUserId->placeholderText(), QStringLiteral("Ingrese el usuario"));
    EXPECT_TRUE(v.TxtUserPassword->placeholderText().isEmpty());
    EXPECT_EQ(v.TxtUserId->toolTip(), QStringLiteral("Ingrese el nombre de usuario"));

    // The Enter chain runs user, password, database, server and then the accept button. Enter in
    // the server box only moves the focus.
    mostrar(v);
    v.TxtUserId->setFocus();
    QTest::keyClicks(v.TxtUserId, QStringLiteral("ADMIN"));
    QTest::keyClick(v.TxtUserId, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.TxtUserPassword);
    QTest::keyClicks(v.TxtUserPassword, QStringLiteral("   "));
    EXPECT_TRUE(v.TxtUserPassword->text().isEmpty()) << "a password of blanks only becomes empty";
    QTest::keyClick(v.TxtUserPassword, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.TxtDbName);
    QTest::keyClick(v.TxtDbName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.TxtServidor);
    QTest::keyClick(v.TxtServidor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.bcAceptar);
    EXPECT_TRUE(v.isVisible()) << "Enter in the server box does not connect";
    EXPECT_FALSE(v.Aceptar);

    // Escape hides the window without accepting.
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.Aceptar);
    principalIntacta();
}

TEST_F(frmAccesoTest, FirstConectarRegistersTheConnectionOnATemporaryConnectionAndHandsBackTheBoxes)
{
    instalarVentanaAcceso();
    // The hook runs on the next window shown, which pedirDatosAcceso opens and waits on. All these
    // checks therefore happen while that call is still running.
    operador.siguienteVentana([this](QWidget *w) {
        auto *v = qobject_cast<frmAcceso *>(w);
        ASSERT_NE(v, nullptr);
        v->TxtUserId->setFocus();
        // The leading blank is checked later: UsuarioActual receives the login untrimmed.
        QTest::keyClicks(v->TxtUserId, QStringLiteral(" ADMIN"));
        QTest::keyClicks(v->TxtUserPassword, QStringLiteral("Admin.2024"));
        v->TxtDbName->clear();
        QTest::keyClicks(v->TxtDbName, QStringLiteral("empresa"));
        v->TxtServidor->clear();
        QTest::keyClicks(v->TxtServidor, empresa.server());
        // Clicking accept registers the connection, refills the list and closes the window, all
        // before the hook returns.
        QTest::mouseClick(v->bcAceptar, Qt::LeftButton);
        EXPECT_FALSE(v->isVisible());
        // The refilled list selected its only entry: the boxes hold it, the login is emptied.
        EXPECT_EQ(lista(*v), QStringList{QStringLiteral("EMPRESA / ") + empresa.server().toUpper()});
        EXPECT_TRUE(v->TxtUserId->text().isEmpty());
        EXPECT_TRUE(v->TxtUserPassword->text().isEmpty());
    });
    const DatosAcceso leido = pedirDatosAcceso({gDll.gDBName, gDll.gServidor, QString(), QString(), 0, false});
    establecerVentanaAcceso({});

    EXPECT_TRUE(leido.aceptar);
    EXPECT_EQ(leido.dbName, QStringLiteral("empresa"));
    EXPECT_EQ(leido.servidor, empresa.server());
    EXPECT_EQ(UsuarioActual, QStringLiteral(" ADMIN")) << "the login is copied as typed";
    EXPECT_EQ(ClaveActual, QStringLiteral("Admin.2024"));

    // The line holds the upper-cased name, the database twice, a sealed field and the server. The
    // typed password appears nowhere in it.
    const QByteArray bytes = leer(rutaBases());
    const QByteArray inicio = QByteArray("EMPRESA / ") + empresa.server().toUpper().toUtf8() + ",empresa,empresa,";
    ASSERT_TRUE(bytes.startsWith(inicio)) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("," + empresa.server().toUtf8() + "\r\n"));
    EXPECT_FALSE(bytes.contains("Admin.2024"));
    // The field right after the two database copies is sealed. Decoding it gives the database
    // name, not the typed password.
    const QByteArray sellada = bytes.mid(inicio.size()).split(',').value(0);
    EXPECT_EQ(maker::Funciones().DecodificarTexto(QString::fromLatin1(sellada)), QStringLiteral("empresa"));
    principalIntacta();
}

TEST_F(frmAccesoTest, RegisteringAnExistingNameChangesNothingAndAFailedTestRegistersNothing)
{
    frmAcceso v;
    // The first registration trims the database box and writes the file. Those bytes are the
    // reference for the next two attempts.
    v.TxtDbName->setText(QStringLiteral(" EMPRESA "));
    v.TxtServidor->setText(empresa.server());
    v.CmdRegistrar_Click();
    const QByteArray primera = leer(rutaBases());
    ASSERT_FALSE(primera.isEmpty());
    EXPECT_EQ(v.TxtDbName->text(), QStringLiteral("EMPRESA"));

    // The same name in lower case with blanks counts as already registered: one notice, boxes
    // untouched, file unchanged.
    v.TxtDbName->setText(QStringLiteral(" empresa "));
    v.TxtServidor->setText(empresa.server());
    operador.aceptarAvisos();
    v.CmdRegistrar_Click();
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos().last().texto, QStringLiteral("La conexion que intenta registrar ya existe "));
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(v.TxtDbName->text(), QStringLiteral(" empresa ")) << "not even the boxes are trimmed";
    EXPECT_EQ(leer(rutaBases()), primera);

    // A database that does not exist: the test and the connection with the typed login both
    // fail, the operator declines to try again, and nothing is written.
    v.TxtDbName->setText(QStringLiteral("NOEXISTE"));
    // The operator answers No to trying again, so the failed test ends the registration with a
    // notice naming the server.
    operador.responder(ui::vbNo);
    v.CmdRegistrar_Click();
    EXPECT_EQ(operador.avisos().last().texto, QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + empresa.server()
                                                  + QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"));
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("AVISO AL OPERADOR"));
    EXPECT_EQ(leer(rutaBases()), primera);
    principalIntacta();
}

TEST_F(frmAccesoTest, SelectingAnEntryLoadsItsServerDatabaseAndPortAndDoubleClickConnects)
{
    // The third line has an empty name and is not listed, so three rows show. The first row is
    // selected when the window shows and fills the boxes.
    escribirBases("EMPRESA1 / SRV01,empresa1,empresa1,x,srv01:1450\r\n"
                  "VENTAS / SRV02,ventas,ventas,x,srv02\r\n"
                  ",oculta,oculta,x,srv03\r\n"
                  "EMPRESA / LOCAL,EMPRESA,EMPRESA,x," + empresa.server().toUtf8() + "\r\n");
    frmAcceso v;
    mostrar(v);
    EXPECT_EQ(lista(v), (QStringList{QStringLiteral("EMPRESA1 / SRV01"), QStringLiteral("VENTAS / SRV02"),
                                     QStringLiteral("EMPRESA / LOCAL")}));
    // An entry with a port shows its host upper-cased and puts 1450 in the port box.
    EXPECT_EQ(v.TxtServidor->text(), QStringLiteral("SRV01"));
    EXPECT_EQ(v.TxtDbName->text(), QStringLiteral("empresa1"));
    EXPECT_EQ(v.TxtPuerto->text(), QStringLiteral("1450"));

    v.lstBases->setFocus();
    QTest::keyClick(v.lstBases, Qt::Key_Down);
    EXPECT_EQ(v.TxtServidor->text(), QStringLiteral("srv02")) << "a server without a port is taken as written";
    EXPECT_EQ(v.TxtDbName->text(), QStringLiteral("ventas"));
    // Moving to an entry without a port leaves the previous port text in place.
    EXPECT_EQ(v.TxtPuerto->text(), QStringLiteral("1450"));

    v.TxtUserId->setText(QStringLiteral("ADMIN"));
    QListWidgetItem *local = v.lstBases->item(2);
    const QPoint centro = v.lstBases->visualItemRect(local).center();
    // The single click first makes the row current, so the double click connects with that row's
    // server and database. After accepting, the login box is emptied.
    QTest::mouseClick(v.lstBases->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(v.lstBases->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_TRUE(v.Aceptar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.TxtServidor->text(), empresa.server());
    EXPECT_EQ(v.TxtDbName->text(), QStringLiteral("EMPRESA"));
    EXPECT_TRUE(v.TxtUserId->text().isEmpty());
    principalIntacta();
}

TEST_F(frmAccesoTest, ShortcutStartsTheModuleWithTheBoxesOnItsCommandLineAndIsWrittenOnce)
{
    const QString tituloPrevio = QGuiApplication::applicationDisplayName();
    // The display name, with its blanks trimmed, names both the launcher and its file. The
    // previous name is restored at the end.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("  Cheques  "));
    frmAcceso v;
    v.TxtServidor->setText(QStringLiteral(" srv01"));
    v.TxtDbName->setText(QStringLiteral("Ventas"));
    // Quotes and a dollar sign in the login exercise the escaping of the Exec line.
    v.TxtUserId->setText(QStringLiteral("juan \"el\" $x"));
    operador.aceptarAvisos();
    v.CmdLineaComando_Click();
    const QString ruta = casa.filePath(QStringLiteral("Desktop/Cheques.desktop"));
    const QByteArray contenido = leer(ruta);
    ASSERT_FALSE(contenido.isEmpty());
    EXPECT_EQ(operador.avisos().last().texto, QStringLiteral("Acceso directo creado correctamente en el escritorio."));
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Acceso Directo"));
    // The application folder is not the program's: the launcher starts the running program.
    const QString destino = QCoreApplication::applicationFilePath();
    ASSERT_NE(QFileInfo(destino).absolutePath(), QFileInfo(aplicacion.path()).absoluteFilePath());
    EXPECT_TRUE(contenido.contains("\nName=Cheques\n"));
    // The Exec value quotes the whole command line in the form LeerLineaComando reads, and the
    // server keeps its leading blank. Each quote and dollar inside is escaped with a backslash,
    // and that backslash is escaped again, giving two per escape as the desktop entry format
    // requires.
    EXPECT_TRUE(contenido.contains(
        QStringLiteral("\nExec=\"%1\" \" ; @server= srv01; @dbname=Ventas; @usuario=juan \\\\\"el\\\\\" \\\\$x; "
                       "@Password=; @ParametroAdicional=; briv@ ; @UsuarioLogeado = ; @Caja=;\"\n")
            .arg(destino)
            .toUtf8()))
        << contenido.toStdString();
    EXPECT_TRUE(QFileInfo(ruta).isExecutable());
    // The Icon value is cut out between "\nIcon=" and the next line break, then loaded as an
    // image.
    const QString icono = QString::fromUtf8(contenido).section(QStringLiteral("\nIcon="), 1).section(u'\n', 0, 0);
    EXPECT_FALSE(QImage(icono).isNull()) << "the icon is an image file that exists: " << icono.toStdString();

    // A second call with a changed server finds the launcher already present and leaves it
    // byte-identical.
    v.TxtServidor->setText(QStringLiteral("otro"));
    v.CmdLineaComando_Click();
    EXPECT_EQ(operador.avisos().last().texto, QStringLiteral("El acceso directo ya existe."));
    EXPECT_EQ(leer(ruta), contenido);
    QGuiApplication::setApplicationDisplayName(tituloPrevio);
}

} // namespace

namespace {

TEST_F(frmAccesoTest, RegistrationStartsTheOdbcProgramOfTheApplicationFolderWithOneArgument)
{
    // A stand-in for the suite's program: it writes the arguments it receives, one per line.
    const QString salida = aplicacion.filePath(QStringLiteral("argumentos.txt"));
    // The registration is expected to start this file from the application folder. The script
    // writes its arguments, one per line, to a temporary file and then renames it, so the output
    // appears only once complete.
    const QString programa = aplicacion.filePath(QStringLiteral("odbc.EXE"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(salida).toUtf8());
    }
    // Without the owner execute bit the script could not be started.
    QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);

    frmAcceso v;
    v.TxtDbName->setText(QStringLiteral("EMPRESA"));
    // The trailing blank on the server must not reach the argument.
    v.TxtServidor->setText(empresa.server() + QStringLiteral(" "));
    v.CmdRegistrar_Click();
    // The program runs on its own, so the test polls for its output for up to plazo::kProgramaMs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(salida); }, plazo::kProgramaMs));
    // A single line of output means exactly one argument was passed.
    EXPECT_EQ(leer(salida), (QStringLiteral("Server=") + empresa.server() + QStringLiteral(";DB=EMPRESA;\n")).toUtf8());
    principalIntacta();
}

} // namespace

namespace {

TEST_F(frmAccesoTest, AListThatCannotBeWrittenIsToldAndTheRegistrationGoesOn)
{
    // A folder where the list file should be: it can be neither read nor appended to.
    ASSERT_TRUE(QDir(aplicacion.path()).mkdir(QStringLiteral("BASES.TXT")));
    frmAcceso v;
    v.TxtDbName->setText(QStringLiteral("EMPRESA"));
    v.TxtServidor->setText(empresa.server());
    operador.aceptarAvisos();
    v.CmdRegistrar_Click();
    ASSERT_EQ(operador.avisos().size(), 1);
    // The failure reaches the operator as one notice with only an OK button, and the list stays
    // empty.
    EXPECT_TRUE(operador.avisos().first().texto.startsWith(
        QStringLiteral("SQL Server start failed.  \rSQL-DMO error:   75 No se pudo escribir la lista de conexiones: ")))
        << operador.avisos().first().texto.toStdString();
    EXPECT_EQ(operador.avisos().first().botones, ui::vbOKOnly);
    EXPECT_EQ(v.lstBases->count(), 0);
    principalIntacta();
}

} // namespace

namespace {

TEST_F(frmAccesoTest, AShortcutThatCannotBeWrittenIsToldAndLeavesNoLauncher)
{
    {
        // A file where the desktop folder should be.
        QFile f(casa.filePath(QStringLiteral("Desktop")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    frmAcceso v;
    operador.aceptarAvisos();
    v.CmdLineaComando_Click();
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos().last().texto.startsWith(QStringLiteral("Se ha producido un error: ")))
        << operador.avisos().last().texto.toStdString();
    EXPECT_EQ(operador.avisos().last().titulo, QStringLiteral("Error"));
    // The blocking file is left as it was, and no launcher file appears in the home folder.
    EXPECT_TRUE(QFileInfo(casa.filePath(QStringLiteral("Desktop"))).isFile());
    EXPECT_TRUE(QDir(casa.path()).entryList({QStringLiteral("*.desktop")}, QDir::Files).isEmpty());
}

// Walking the window with Enter: the boxes move the focus on, and Enter on the focused button
// presses it; no button is the window's default.
TEST_F(frmAccesoTest, EnterOnTheFocusedButtonPressesIt)
{
    // One list entry gives the window a server and a database, so pressing accept can succeed.
    escribirBases("EMPRESA / LOCAL,EMPRESA,EMPRESA,x," + empresa.server().toUtf8() + "\r\n");
    frmAcceso v;
    mostrar(v);
    // No button is the default, so Enter in a box cannot press one.
    for (QPushButton *b : v.findChildren<QPushButton *>())
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    v.TxtServidor->setFocus();
    QTest::keyClick(v.TxtServidor, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v.bcAceptar);
    EXPECT_TRUE(v.isVisible());
    v.bcAceptar->setFocus();
    // Return on the focused accept button presses it.
    QTest::keyClick(v.bcAceptar, Qt::Key_Return);
    EXPECT_TRUE(v.Aceptar);
    EXPECT_FALSE(v.isVisible());

    frmAcceso otra;
    mostrar(otra);
    otra.bcCancelar->setFocus();
    // The keypad Enter key on the focused cancel button presses it too, closing without accepting.
    QTest::keyClick(otra.bcCancelar, Qt::Key_Enter);
    EXPECT_FALSE(otra.Aceptar);
    EXPECT_FALSE(otra.isVisible());
}

// The registration tests the typed server and user on a connection of its own: its connection
// error names those, not the main connection's.
TEST_F(frmAccesoTest, ARegistrationThatCannotConnectNamesTheServerAndUserItTested)
{
    frmAcceso v;
    // A sqlite path under a folder that does not exist cannot be opened.
    const QString servidor = QStringLiteral("sqlite:") + casa.filePath(QStringLiteral("no/existe"));
    v.TxtServidor->setText(servidor);
    v.TxtDbName->setText(QStringLiteral("EMPRESA"));
    v.TxtUserId->setText(QStringLiteral("ana"));
    // No declines the retry, and the other notices are accepted, so the handler runs to its end.
    operador.responder(ui::vbNo);
    operador.aceptarAvisos();
    v.CmdRegistrar_Click();
    QString error;
    // The connection error is found by its title, leading blank included; if several match, the
    // last one wins.
    for (const auto &aviso : operador.avisos())
        if (aviso.titulo == QStringLiteral(" Error de Conexion a Base de Datos"))
            error = aviso.texto;
    ASSERT_FALSE(error.isEmpty());
    // The text names the typed server and user, which shows the test used the boxes and not the
    // main connection.
    EXPECT_TRUE(error.contains(QStringLiteral("por ejemplo : ") + servidor + QStringLiteral("\\BRIVOLA")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("para el usuario ana existe"))) << error.toStdString();
    EXPECT_EQ(operador.avisos().last().texto, QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + servidor
                                                  + QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"));
    principalIntacta();
}

} // namespace

namespace {

// The focused button shows that it has the focus in each of the five skins: a ring that stands
// out from the button's face.
TEST_F(frmAccesoTest, TheFocusedButtonShowsItInEverySkin)
{
    // Each style is written before its window is built, so every pass loads the next skin.
    for (int estilo = 0; estilo < 5; ++estilo) {
        elegirEstilo(estilo);
        frmAcceso v;
        mostrar(v);
        v.TxtUserId->setFocus();
        // Processing events lets the repaint for the focus change happen before the button is
        // grabbed.
        QApplication::processEvents();
        const QImage sinFoco = v.bcCancelar->grab().toImage();
        v.bcCancelar->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(v.bcCancelar->hasFocus());
        const QImage conFoco = v.bcCancelar->grab().toImage();
        capturaDePantalla(&v, QStringLiteral("acceso_foco_estilo_%1").arg(estilo));
        // The border is sampled one pixel in from the left at mid-height, and the face three
        // pixels below the top at mid-width. On a button 30 pixels high, the border sample is row
        // 15.
        const int medio = conFoco.height() / 2;
        const QColor cara = QColor::fromRgb(conFoco.pixel(conFoco.width() / 2, 3));
        const QColor borde = QColor::fromRgb(conFoco.pixel(1, medio));
        // The border pixel must change with focus and must stand out from the face by a contrast
        // of at least 3.0.
        EXPECT_NE(sinFoco.pixel(1, medio), conFoco.pixel(1, medio)) << "style " << estilo;
        EXPECT_GE(contraste(borde, cara), 3.0) << "style " << estilo << ": " << borde.name().toStdString() << " on "
                                               << cara.name().toStdString();
    }
}

// The selected entry of "Conexiones registradas" reads well in each of the five skins, in the
// list with the focus and without it.
TEST_F(frmAccesoTest, TheSelectedConnectionReadsInEverySkin)
{
    // Two entries, so the first row is current when the window shows.
    escribirBases("EMPRESA1 / SRV01,empresa1,empresa1,x,srv01:1450\r\nEMPRESA2 / SRV02,empresa2,empresa2,x,srv02\r\n");
    for (int estilo = 0; estilo < 5; ++estilo) {
        elegirEstilo(estilo);
        frmAcceso v;
        mostrar(v);
        ASSERT_EQ(v.lstBases->currentRow(), 0);
        // The selected row is measured twice: once with the list focused and once with the focus
        // moved to the user box.
        for (QWidget *enfocado : {static_cast<QWidget *>(v.lstBases), static_cast<QWidget *>(v.TxtUserId)}) {
            enfocado->setFocus();
            QApplication::processEvents();
            if (enfocado == v.lstBases)
                capturaDePantalla(&v, QStringLiteral("acceso_lista_estilo_%1").arg(estilo));
            const QImage imagen = v.lstBases->viewport()->grab().toImage();
            // Inside the row, clear of the line that marks the current entry.
            const QRect fila = v.lstBases->visualItemRect(v.lstBases->item(0)).adjusted(2, 2, -2, -2);
            // The text must reach a contrast of at least 4.5 against its background. On failure,
            // the row's dominant colour is printed.
            EXPECT_GE(contrasteDelTexto(imagen, fila), 4.5)
                << "style " << estilo << (enfocado == v.lstBases ? ", focused list: " : ", list without focus: ")
                << colorDominante(imagen, fila).name().toStdString();
        }
    }
}

} // namespace
