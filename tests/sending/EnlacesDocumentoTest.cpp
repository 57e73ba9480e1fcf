/*
 * Tests building and placing the budget web link, the per-send folder, and line-file writing.
 * MezclarDigitos hides each character in a three-character group at a position cycling 1, 2, 0,
 * and fills the other two places with random digits. ArmarLinkPresupuestoWeb puts that mixed
 * account in the id along with the database id and the contact. CambiarLinkPresupuesto replaces an
 * old anchor with the new link. CrearCarpetaEnvio builds date and time levels under the temporary
 * folder, and crearArchivo writes CRLF-ended Latin-1 lines.
 */
#include "sending/EnlacesDocumento.h"

#include "core/config/Configuracion.h"
#include "startup/ConfiguracionRegional.h"
#include "tests/platform/vb/RegionalScope.h"
#include "tests/sending/BaseSubida.h"
#include "tests/support/CarpetaTemporalFallida.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

const QString kTextoLink = QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI");
const QString kCrLf = QStringLiteral("\r\n");

TEST(MezclarDigitos, CadaCaracterEnSuGrupoSegunElCicloConDosDigitosDeRelleno)
{
    const int posiciones[] = {1, 2, 0, 1, 2};
    QSet<QChar> rellenos;
    QSet<QString> distintos;
    // Three hundred runs are enough to expect all nine filler digits and more than 250 different
    // outputs, which shows the fillers are random.
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        const QString m = MezclarDigitos(QStringLiteral("0042A"));
        ASSERT_EQ(m.size(), 15) << m.toStdString();
        for (int g = 0; g < 5; ++g) {
            const QString grupo = m.mid(g * 3, 3);
            EXPECT_EQ(grupo[posiciones[g]], QStringLiteral("0042A")[g]) << m.toStdString();
            for (int p = 0; p < 3; ++p) {
                if (p == posiciones[g])
                    continue;
                EXPECT_TRUE(grupo[p] >= u'1' && grupo[p] <= u'9') << m.toStdString();
                rellenos << grupo[p];
            }
        }
        distintos << m;
    }
    EXPECT_EQ(rellenos.size(), 9) << "every digit 1 to 9 fills, never 0";
    EXPECT_GT(distintos.size(), 250) << "the fillers are drawn at random";
    EXPECT_EQ(MezclarDigitos(QString()), QString());
}

class LinkPresupuesto : public BaseEnvio {};

TEST_F(LinkPresupuesto, DireccionConCuentaMezcladaBaseYContacto)
{
    const QRegularExpression forma(
        QStringLiteral("^https://www\\.brivola\\.com\\.ar/ac/budget_file\\?id=([0-9%]+)&ib=106&idc=7$"));
    // The six-character account gives an 18-character id, with the account at 1, 5, 6, 10, 14 and
    // 15, which are group start plus 1, 2, 0, 1, 2, 0. The contact " 7 " is trimmed to 7.
    const QString link = ArmarLinkPresupuestoWeb(QStringLiteral("   101"), QStringLiteral(" 7 "));
    const QRegularExpressionMatch m = forma.match(link);
    ASSERT_TRUE(m.hasMatch()) << link.toStdString();
    const QString id = QUrl::fromPercentEncoding(m.captured(1).toLatin1());
    ASSERT_EQ(id.size(), 18) << id.toStdString();
    EXPECT_EQ(QString(id[1]) + id[5] + id[6] + id[10] + id[14] + id[15], QStringLiteral("   101"))
        << "the account goes untrimmed, its blanks escaped";

    // The database id is trimmed to 55 and the host keeps its port; the two-character account "AB"
    // gives a six-character id.
    GrabaDfg(QStringLiteral("DATABASE_ID_WEB"), QStringLiteral(" 55 "));
    GrabaDfg(QStringLiteral("PresupuestoWebHost"), QStringLiteral("presupuestos.test:8443"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^https://presupuestos\\.test:8443/ac/budget_file\\?id=.{6}&ib=55&idc=0$"))
                    .match(ArmarLinkPresupuestoWeb(QStringLiteral("AB"), QStringLiteral("0")))
                    .hasMatch());
}

TEST_F(LinkPresupuesto, ReescrituraDelLinkEnElMensaje)
{
    // The link's random part is replaced so that the cases compare whole texts.
    const auto fijo = [](QString t) {
        // The account "1" mixes to three characters with 1 in the middle, so this pattern
        // collapses the id to X.
        return t.replace(QRegularExpression(QStringLiteral("id=\\d*\\s*1\\d*&")), QStringLiteral("id=X&"));
    };
    const QString ancla7 = QStringLiteral("<a href='https://www.brivola.com.ar/ac/budget_file?id=X&ib=106&idc=7'> '")
                           + kTextoLink + QStringLiteral("' </a>.");
    const QString viejo = QStringLiteral("Hola") + kCrLf + QStringLiteral("<a href='https://viejo'> 'x' </a>.") + kCrLf
                          + QStringLiteral("Saludos");
    // Only type PR with setting SI changes the text, in any letter case. The old anchor, from "<a
    // href='" through "' </a>.", is replaced by a line break, and the new anchor is appended after
    // CRLF. An unclosed anchor, or a closing before the opening, is left as it is.
    const struct {
        const char *tc, *setting;
        QString mensaje, esperado;
    } casos[] = {
        {"FC", "SI", viejo, viejo},
        {"PR", "NO", viejo, viejo},
        {"pr", "si", QStringLiteral("Hola"), QStringLiteral("Hola") + kCrLf + ancla7},
        {"PR", "SI", viejo, QStringLiteral("Hola") + kCrLf + kCrLf + kCrLf + QStringLiteral("Saludos") + kCrLf + ancla7},
        {"PR", "SI", QStringLiteral("ver <a href='sin cierre"),
         QStringLiteral("ver <a href='sin cierre") + kCrLf + ancla7},
        {"PR", "SI", QStringLiteral("' </a>. antes <a href='x"), QStringLiteral("' </a>. antes <a href='x") + kCrLf + ancla7},
    };
    for (const auto &c : casos)
        EXPECT_EQ(fijo(CambiarLinkPresupuesto(c.mensaje, QString::fromLatin1(c.tc), QString::fromLatin1(c.setting),
                                              QStringLiteral("1"), QStringLiteral("7"))),
                  c.esperado)
            << c.tc << " " << c.setting << " " << c.mensaje.toStdString();
}

TEST_F(LinkPresupuesto, DosCambiosDeDestinatarioDejanUnSoloLink)
{
    QString m = QStringLiteral("Estimado cliente");
    // The second call removes the anchor the first one appended, so only the last contact's link
    // remains.
    m = CambiarLinkPresupuesto(m, QStringLiteral("PR"), QStringLiteral("SI"), QStringLiteral("101"), QStringLiteral("7"));
    m = CambiarLinkPresupuesto(m, QStringLiteral("PR"), QStringLiteral("SI"), QStringLiteral("101"), QStringLiteral("0"));
    EXPECT_EQ(m.count(QStringLiteral("<a href='")), 1) << m.toStdString();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Estimado cliente\r\n")));
    EXPECT_TRUE(m.endsWith(QStringLiteral("&idc=0'> '") + kTextoLink + QStringLiteral("' </a>."))) << m.toStdString();
}

TEST(CarpetaEnvio, NivelesBajoLaCarpetaTemporal)
{
    const TemporalDePrueba raiz;
    const QDateTime momento(QDate(2024, 3, 5), QTime(9, 7, 2));
    // The levels are E-MAILS/ENVIOS, the date as day-month-year, and the time with dots, ending in
    // a slash.
    const QString carpeta = CrearCarpetaEnvio(momento);
    EXPECT_EQ(carpeta, raiz.path() + QStringLiteral("/E-MAILS/ENVIOS/05-03-2024/09.07.02/"));
    EXPECT_TRUE(QDir(carpeta).exists());
    EXPECT_EQ(CrearCarpetaEnvio(momento), carpeta) << "an existing level is used as it is";
    // A plain file with the date level's name blocks the creation of that level, so the call
    // returns an empty string.
    QFile bloqueo(raiz.path() + QStringLiteral("/E-MAILS/ENVIOS/06-03-2024"));
    bloqueo.open(QIODevice::WriteOnly);
    bloqueo.close();
    EXPECT_EQ(CrearCarpetaEnvio(QDateTime(QDate(2024, 3, 6), QTime(10, 0))), QString()) << "a file in the way";

    const SinCarpetaTemporal sinCarpeta;
    EXPECT_EQ(CrearCarpetaEnvio(momento), QString()) << "no temporary folder";
    // With no temporary folder, the call returns an empty string and nothing is left behind.
    EXPECT_EQ(sinCarpeta.dejado(), QStringList());
}

// The date level follows the desktop's short date, its year whole.
TEST(CarpetaEnvio, ElNivelDeLaFechaEnUnEscritorioArgentino)
{
    const TemporalDePrueba raiz;
    const RegionalScope escritorio(RegionalDeLocale(QLocale(QStringLiteral("es_AR"))));
    EXPECT_EQ(CrearCarpetaEnvio(QDateTime(QDate(2026, 12, 14), QTime(9, 7, 2))),
              raiz.path() + QStringLiteral("/E-MAILS/ENVIOS/14-12-2026/09.07.02/"));
}

TEST(CrearArchivo, NuevoAgregadoYErrores)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("linea.txt"));
    // Without the third argument the text is appended; each line ends in CRLF, and ñ is written as
    // the single byte 0xF1.
    crearArchivo(ruta, QStringLiteral("uno"), false);
    crearArchivo(ruta, QStringLiteral("dos ñ"), false);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("uno\r\ndos \xf1\r\n"));
    f.close();
    // true overwrites, leaving only the new line.
    crearArchivo(ruta, QStringLiteral("tres"), true);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("tres\r\n"));
    // When the parent directory does not exist, no file is created and no failure reaches the
    // caller.
    crearArchivo(dir.filePath(QStringLiteral("no/existe.txt")), QStringLiteral("x"), true);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/existe.txt"))));
}

} // namespace
