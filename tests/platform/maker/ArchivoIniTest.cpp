/*
 * Tests three maker helpers. ArchivoIni reads and writes INI values by bare file name, with the
 * folder taken from VALDRIX_APPDIR. DialogoComun gets a file name from the scripted
 * ui::OperadorGuion and converts filter strings. Sistema reads the host name, the user name and
 * the temporary folder. Each test undoes the environment variables it changes.
 */
#include "platform/maker/ArchivoIni.h"
#include "platform/maker/DialogoComun.h"
#include "platform/maker/Sistema.h"
#include "platform/ui/OperadorGuion.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ArchivoIni, BareNamesAreTheApplicationFolderFile)
{
    QTemporaryDir tmp;
    // The bare name "tz418vk.ini" is resolved inside this folder. The lower-case name must still
    // find the upper-case file written below.
    qputenv("VALDRIX_APPDIR", tmp.path().toLocal8Bit());
    QFile f(tmp.path() + QStringLiteral("/TZ418VK.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Estilo]\r\nColor=12\r\n");
    f.close();

    maker::ArchivoIni ini;
    // Section and key match regardless of case: "ESTILO"/"color" reads the "Color" line under
    // "[Estilo]".
    EXPECT_EQ(ini.LeerValor(QStringLiteral("tz418vk.ini"), QStringLiteral("ESTILO"), QStringLiteral("color")),
              QStringLiteral("12"));
    EXPECT_EQ(ini.LeerValor(QStringLiteral("tz418vk.ini"), QStringLiteral("Estilo"), QStringLiteral("Falta"),
                            QStringLiteral("d")),
              QStringLiteral("d"));
    // The byte comparison below shows the new key is appended after the section's last line, with
    // the file's CRLF endings.
    ASSERT_TRUE(ini.EscribirValor(QStringLiteral("tz418vk.ini"), QStringLiteral("Estilo"), QStringLiteral("Fuente"),
                                  QStringLiteral("Arial")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Estilo]\r\nColor=12\r\nFuente=Arial\r\n"));
    qunsetenv("VALDRIX_APPDIR");
}

TEST(DialogoComun, AsksThroughTheOperator)
{
    ui::OperadorGuion guion;
    // Two queued answers: the first open gets the path, and the second gets an empty string, which
    // the dialog reports as cancelled.
    guion.responderTexto(QStringLiteral("/datos/empresa.mdb"));
    guion.responderTexto(QString());

    maker::DialogoComun dlg;
    dlg.Titulo = QStringLiteral("Buscar Base de Datos");
    dlg.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
    dlg.MostrarAbrir();
    EXPECT_FALSE(dlg.Cancelado);
    EXPECT_EQ(dlg.NombreArchivo, QStringLiteral("/datos/empresa.mdb"));
    ASSERT_EQ(guion.avisos().size(), 1);
    EXPECT_EQ(guion.avisos()[0].titulo, QStringLiteral("Buscar Base de Datos"));

    dlg.MostrarAbrir();
    EXPECT_TRUE(dlg.Cancelado);
    EXPECT_TRUE(guion.errores().isEmpty());

    // Each "description|pattern" pair becomes a Qt filter entry. The upper-case *.MDB gains a
    // lower-case twin, while *.* stays single.
    EXPECT_EQ(maker::DialogoComun::filtroDialogo(QStringLiteral("Base de Datos de Microsoft Access |*.MDB|Todos|*.*")),
              QStringLiteral("Base de Datos de Microsoft Access (*.MDB *.mdb);;Todos (*.*)"));
}

TEST(Sistema, ReadsTheWorkstation)
{
    maker::Sistema s;
    EXPECT_FALSE(s.NombreEquipo().isEmpty());
    EXPECT_FALSE(s.NombreUsuario().isEmpty());
    // USER is saved and restored so the "ana" override does not leak into other tests.
    // NombreUsuario reads it again on each call.
    const QByteArray antes = qgetenv("USER");
    qputenv("USER", "ana");
    EXPECT_EQ(s.NombreUsuario(), QStringLiteral("ana"));
    qputenv("USER", antes);
    EXPECT_TRUE(s.CarpetaTemporal().endsWith(u'/'));
    // A null target with empty arguments gives kShellNoEncontrado.
    EXPECT_EQ(s.EjecutarShell(nullptr, QString(), QString(), QString(), QString(), 1), maker::kShellNoEncontrado);
}
