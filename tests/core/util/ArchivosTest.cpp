/*
 * Runs the Archivos.h file helpers against real files in a fresh QTemporaryDir. The helpers cover
 * existence checks, byte copies, completing paths against the application folder, naming temporary
 * files in a private per-run folder, and opening addresses. Before each test the fixture points
 * VALDRIX_APPDIR at its temporary folder, so expected paths can be built from dir.path(). After
 * each test it clears VALDRIX_APPDIR, TEMP and TMP, so a variable set by one test cannot change
 * the next. Warnings go to a scripted ui::OperadorGuion that answers vbOK, so no dialog waits for
 * a user.
 */
#include "core/util/Archivos.h"

#include "platform/ui/OperadorGuion.h"
#include "tests/support/CarpetaTemporalFallida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Archivos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test here if the temporary folder could not be made, because every path below
        // is built inside it.
        ASSERT_TRUE(dir.isValid());
        qputenv("VALDRIX_APPDIR", dir.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VALDRIX_APPDIR");
        // Several tests set TEMP and TMP to choose where ObtenerArchivoTemporal works. Unsetting
        // them here returns later tests to the normal lookup.
        qunsetenv("TEMP");
        qunsetenv("TMP");
    }
    // Writes datos to nombre inside the fixture folder and returns the full path. f closes when it
    // goes out of scope, so the bytes are on disk before the caller reads them.
    QString escribir(const QString &nombre, const QByteArray &datos)
    {
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return f.fileName();
    }
    // Returns "<no existe>" when the file cannot be opened, so a missing copy can never compare
    // equal to an empty one.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }
    QTemporaryDir dir;
};

TEST_F(Archivos, ExisteArchivo2QuitaLasComillas)
{
    const QString ruta = escribir(QStringLiteral("a b.txt"), "x");
    // ExisteArchivo takes the text literally, while ExisteArchivo2 strips surrounding double
    // quotes first. The space in "a b.txt" is the usual reason a path arrives quoted.
    const QString entreComillas = u'"' + ruta + u'"';
    EXPECT_TRUE(ExisteArchivo(ruta));
    EXPECT_FALSE(ExisteArchivo(entreComillas));
    EXPECT_TRUE(ExisteArchivo2(entreComillas));
    EXPECT_FALSE(ExisteArchivo(dir.filePath(QStringLiteral("falta.txt"))));
    EXPECT_FALSE(ExisteArchivo(QString()));
    EXPECT_FALSE(ExisteArchivo(dir.path())) << "a folder is no file";
}

TEST_F(Archivos, CopiaArchivoCopiaByteAByte)
{
    // Each byte is i*7 truncated to char, so across 40000 bytes every value from 0 to 255 appears,
    // zero included. A copy that stopped at a NUL or treated the data as text would therefore
    // differ.
    QByteArray datos(40000, '\0');
    for (int i = 0; i < datos.size(); ++i)
        datos[i] = char(i * 7);
    const QString origen = escribir(QStringLiteral("origen.bin"), datos);
    const QString vacio = escribir(QStringLiteral("vacio.bin"), QByteArray());
    // At 90000 bytes the target is 50000 bytes longer than origen. Copying over it checks that the
    // old tail of 'z' is cut off rather than left behind.
    const QString largo = escribir(QStringLiteral("largo.bin"), QByteArray(90000, 'z'));

    EXPECT_TRUE(CopiaArchivo(origen, dir.filePath(QStringLiteral("copia.bin"))));
    EXPECT_EQ(leer(dir.filePath(QStringLiteral("copia.bin"))), datos);

    // An empty source must still produce a target file, of length zero.
    EXPECT_TRUE(CopiaArchivo(vacio, dir.filePath(QStringLiteral("copiavacia.bin"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("copiavacia.bin"))));
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("copiavacia.bin"))).size(), 0);

    EXPECT_TRUE(CopiaArchivo(origen, largo));
    EXPECT_EQ(leer(largo), datos) << "a longer target ends as long as the source";

    // With a missing source the copy fails and no target file is created.
    EXPECT_FALSE(CopiaArchivo(dir.filePath(QStringLiteral("falta.bin")), dir.filePath(QStringLiteral("nada.bin"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nada.bin"))));
}

TEST_F(Archivos, RutaCompletaCompletaConLaCarpetaDeLaAplicacion)
{
    const QString app = dir.path();
    // Pairs an input with the expected RutaCompleta result; an empty esperado means the input is
    // rejected.
    struct Caso {
        QString ruta;
        QString esperado;
    };
    // Per these rows, "C:" and "ab" give nothing. A name with a dot (logo.jpg, C:\Mis.Fotos) is a
    // file and gains no separator, but a leading dot (.oculta) still counts as a folder. Relative
    // inputs join the application folder with backslashes turned to slashes, e.g.
    // "IMAGENES\\thumbs0" becomes app + "/IMAGENES/thumbs0/". Absolute drive and UNC folders keep
    // backslashes and gain one, Unix folders gain "/", and a doubled trailing slash collapses to
    // one.
    const Caso casos[] = {
        {QStringLiteral("C:"), QString()},
        {QStringLiteral("ab"), QString()},
        {QStringLiteral("logo.jpg"), app + QStringLiteral("/logo.jpg")},
        {QStringLiteral("IMAGENES"), app + QStringLiteral("/IMAGENES/")},
        {QStringLiteral("IMAGENES\\"), app + QStringLiteral("/IMAGENES/")},
        {QStringLiteral("IMAGENES\\thumbs0"), app + QStringLiteral("/IMAGENES/thumbs0/")},
        {QStringLiteral(".oculta"), app + QStringLiteral("/.oculta/")},
        {QStringLiteral("C:\\Mis.Fotos"), QStringLiteral("C:\\Mis.Fotos")},
        {QStringLiteral("C:\\Fotos"), QStringLiteral("C:\\Fotos\\")},
        {QStringLiteral("\\\\server\\imagenes"), QStringLiteral("\\\\server\\imagenes\\")},
        {QStringLiteral("/srv/imagenes"), QStringLiteral("/srv/imagenes/")},
        {QStringLiteral("/srv/imagenes//"), QStringLiteral("/srv/imagenes/")},
        {QStringLiteral("/srv/logo.png"), QStringLiteral("/srv/logo.png")},
    };
    // Streaming c.ruta names the failing input in the message.
    for (const Caso &c : casos)
        EXPECT_EQ(RutaCompleta(c.ruta), c.esperado) << c.ruta.toStdString();
}

TEST_F(Archivos, ArchivoTemporalConNombreDeHoraEnCarpetaPrivada)
{
    QTemporaryDir temp;
    qputenv("TEMP", "x");
    qputenv("TMP", temp.path().toUtf8());
    QString extension = QStringLiteral("rpt");
    // extension is passed by reference and comes back with a leading dot added.
    const QString primero = ObtenerArchivoTemporal(QString(), extension);
    EXPECT_EQ(extension, QStringLiteral(".rpt"));
    const QFileInfo info(primero);
    // With no name given, the file name is six digits plus the extension.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}\\.rpt$")).match(info.fileName()).hasMatch())
        << primero.toStdString();
    EXPECT_EQ(QFileInfo(info.path()).path(), QDir(temp.path()).path());
    // The private folder must grant nothing to group or others.
    EXPECT_EQ(QFileInfo(info.path()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther
                                                      | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());

    // Writing to primero makes the first name exist on disk, so the next call has to choose a
    // different one.
    QFile f(primero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("informe");
    f.close();
    // A second name in the same second must not destroy the first file.
    const QString segundo = ObtenerArchivoTemporal(QString(), extension);
    EXPECT_NE(segundo, primero);
    EXPECT_TRUE(QFileInfo::exists(primero));

    // An extension that already starts with a dot is left as is, and a given name becomes the
    // base: "Saldo" + ".pdf".
    QString conPunto = QStringLiteral(".pdf");
    EXPECT_EQ(QFileInfo(ObtenerArchivoTemporal(QStringLiteral("Saldo"), conPunto)).fileName(),
              QStringLiteral("Saldo.pdf"));
    EXPECT_EQ(conPunto, QStringLiteral(".pdf"));
}

TEST_F(Archivos, UnNombreYaDadoEnLaEjecucionLlevaSufijoEnLaMismaCarpeta)
{
    QTemporaryDir temp;
    qputenv("TEMP", "x");
    qputenv("TMP", temp.path().toUtf8());
    QString extension = QStringLiteral("pdf");
    const QString primero = ObtenerArchivoTemporal(QStringLiteral("Saldo"), extension);
    QFile f(primero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("primer informe");
    f.close();
    // Asking again for a name used in this run adds a counter: "Saldo" then "Saldo_2", "Saldo_3".
    const QString segundo = ObtenerArchivoTemporal(QStringLiteral("Saldo"), extension);
    const QString tercero = ObtenerArchivoTemporal(QStringLiteral("Saldo"), extension);
    EXPECT_EQ(QFileInfo(segundo).fileName(), QStringLiteral("Saldo_2.pdf"));
    EXPECT_EQ(QFileInfo(tercero).fileName(), QStringLiteral("Saldo_3.pdf"));
    EXPECT_EQ(QFileInfo(segundo).path(), QFileInfo(primero).path()) << "one private folder per run";
    EXPECT_EQ(QFileInfo(tercero).path(), QFileInfo(primero).path());
    // The first file keeps its contents, so the suffixed names never overwrite it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("primer informe"));
    // All three calls share one subfolder under TMP.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

// Where no private folder can be made there is no name, and the caller learns why.
TEST_F(Archivos, SinCarpetaPrivadaNoHayNombreYSeSabePorQue)
{
    const QString archivo = escribir(QStringLiteral("archivo"), "x");
    // Each row points TMP at something that cannot hold a folder, either a missing path or a
    // regular file, and gives the reason text expected back.
    const struct {
        QByteArray tmp;
        const char *motivo;
    } casos[] = {
        {QFile::encodeName(dir.filePath(QStringLiteral("falta"))), "no existe el archivo o la carpeta"},
        {QFile::encodeName(archivo), "una parte de la ruta no es una carpeta"},
    };
    for (const auto &c : casos) {
        const EntornoCarpetaTemporal entorno("x", c.tmp, QByteArray());
        QString extension = QStringLiteral("rpt");
        QString motivo;
        EXPECT_EQ(ObtenerArchivoTemporal(QString(), extension, &motivo), QString()) << c.tmp.constData();
        EXPECT_EQ(motivo, QString::fromUtf8(c.motivo));
        // Even when no name is returned, the extension is still given its dot.
        EXPECT_EQ(extension, QStringLiteral(".rpt"));
    }
    // Only the file written by the test remains, so the failed attempts left nothing in the
    // fixture folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("archivo")});

    // No temporary folder at all: nothing is made in the working folder instead.
    const SinCarpetaTemporal sinCarpeta;
    QString extension = QStringLiteral("pdf");
    QString motivo;
    EXPECT_EQ(ObtenerArchivoTemporal(QStringLiteral("Saldo"), extension, &motivo), QString());
    EXPECT_EQ(motivo, QStringLiteral("no existe el archivo o la carpeta"));
    EXPECT_EQ(sinCarpeta.dejado(), QStringList());
}

// EXPECT_EXIT runs the block in a child process. Exit code 2 means the file could not be opened
// and 3 means TMP did not hold exactly one folder. std::exit runs atexit handlers and static
// destructors, so cleanup tied to either happens before the parent checks that TMP is empty.
TEST_F(Archivos, LaCarpetaPrivadaSeBorraAlTerminarElPrograma)
{
    QTemporaryDir temp;
    qputenv("TEMP", "x");
    qputenv("TMP", temp.path().toUtf8());
    // A child process makes a file there and ends; its private folder must not stay behind.
    EXPECT_EXIT(
        {
            QString extension = QStringLiteral("txt");
            QFile f(ObtenerArchivoTemporal(QString(), extension));
            if (!f.open(QIODevice::WriteOnly))
                std::exit(2);
            f.write("x");
            f.close();
            std::exit(QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Archivos, UnaDireccionVaciaSeAvisaYNoSeAbre)
{
    // Queues a vbOK answer so the warning returns at once.
    ui::OperadorGuion operador;
    operador.responder(ui::vbOK);
    // An address of only spaces counts as empty and draws an exclamation warning.
    AbreURL(QStringLiteral("   "));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("URL vacía"));
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbOKOnly | ui::vbExclamation);
}

TEST_F(Archivos, UnaDireccionQueNoSeAbreDiceElCodigoDelShell)
{
    // The offscreen desktop has no program that opens addresses.
    ui::OperadorGuion operador;
    operador.responder(ui::vbOK);
    // The surrounding spaces are trimmed, both for the open attempt and in the message. A failed
    // open shows the shell's code with a critical icon instead of an exclamation.
    AbreURL(QStringLiteral(" https://example.invalid/ayuda "));
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto,
              QString::fromUtf8("No se pudo abrir la URL: https://example.invalid/ayuda\r\nCódigo: 31"));
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbOKOnly | ui::vbCritical);
}

} // namespace
