/*
 * Tests the footer page writer and the server clock against an opened test company. It checks the
 * page's path and bytes, and that a link already sitting at the page's name is not followed. It
 * checks that a missing temporary folder is reported once through the scripted operator with
 * nothing written elsewhere, and that the server time is current to whole seconds. The fixture
 * points TMP at a fresh folder for each test and removes both variables afterwards.
 */
#include "core/config/ArchivoPie.h"
#include "core/config/Configuracion.h"
#include "core/config/FechaServidor.h"

#include "BaseAbierta.h"
#include "tests/support/CarpetaTemporalFallida.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ArchivoPie : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        // TEMP holds a value that is not the test folder, so the path expected below shows the
        // page goes under TMP's folder.
        qputenv("TEMP", "1");
        qputenv("TMP", temp.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("TEMP");
        qunsetenv("TMP");
        BaseAbierta::TearDown();
    }
    QTemporaryDir temp;
};

TEST_F(ArchivoPie, DiezLineasEnWindows1252ConElNombreEscapado)
{
    GrabaDfg(QStringLiteral("NOMBRE"), QStringLiteral("Año & <Cía>"));
    QString ruta = QStringLiteral("previa");
    GeneraArchivoPie(ruta);
    EXPECT_EQ(ruta, temp.path() + QStringLiteral("/PiePag.htm"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected bytes are the page in Windows-1252 with CRLF line ends, the company name in
    // bold and its &, < and > written as entities.
    EXPECT_EQ(f.readAll(), QByteArray("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<BR>\r\n<B>A\xF1o &amp; &lt;C\xED" "a&gt;</B><BR>\r\n"
                                      "<BR>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n"));
}

TEST_F(ArchivoPie, UnEnlacePlantadoNoSeSigue)
{
    const QString victima = temp.path() + QStringLiteral("/victima.txt");
    QFile v(victima);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("intacto");
    v.close();
    // The page's name is made a link to another file before the writer runs; that file's content
    // must survive and the returned path must not be a link.
    ASSERT_TRUE(QFile::link(victima, temp.path() + QStringLiteral("/PiePag.htm")));
    QString ruta;
    GeneraArchivoPie(ruta);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), QByteArray("intacto"));
    EXPECT_FALSE(QFileInfo(ruta).isSymLink());
}

// No temporary folder: the error says so, ignoring it names no page, and no page is written in
// the working folder instead.
TEST_F(ArchivoPie, SinCarpetaTemporalSeDiceYNoSeEscribe)
{
    const SinCarpetaTemporal sinCarpeta;
    operador.responder(ui::vbIgnore);
    QString ruta = QStringLiteral("previa");
    GeneraArchivoPie(ruta);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, QStringLiteral("Ha ocurrido el Siguiente Error (75) Error de acceso a la ruta o el "
                                                         "archivo: PiePag.htm (no existe el archivo o la carpeta)"));
    // After the ignored error the caller's path is left as it came in.
    EXPECT_EQ(ruta, QStringLiteral("previa"));
    EXPECT_EQ(sinCarpeta.dejado(), QStringList());
}

using FechaServidor_ = BaseAbierta;

TEST_F(FechaServidor_, ElRelojDelServidorAlSegundo)
{
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime servidor = FechaServidor();
    EXPECT_GE(servidor, antes);
    EXPECT_LE(servidor, QDateTime::currentDateTime().addSecs(2));
    // Zero milliseconds shows the time is cut to whole seconds.
    EXPECT_EQ(servidor.time().msec(), 0);
}

} // namespace
