/*
 * Checks how FTP directory listings become entries and how cFTP exposes them. LeerListadoList
 * parses LIST output in Unix and DOS layouts, and LeerListadoMlsd parses MLSD facts; both yield a
 * name, a folder flag, a size and a UTC modification time. cDirList holds the entries with
 * attribute flags and looks them up by one-based position or by name without regard to case.
 * FileTimeAFecha and FechaDeValor convert file times to day-count date values and back, and
 * CoincideConPatron matches Windows wildcards. A parameterized test lists a live ServidorFtp once
 * with and once without MLSD support.
 */
#include "ftp/cDirList.h"
#include "ftp/cFTP.h"
#include "ftp/modFTP.h"
#include "platform/net/FtpTransporte.h"
#include "tests/ftp/ServidorFtp.h"
#include "tests/support/NombreCaso.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(ListadoFtp, UnixAndDosLinesBecomeEntries)
{
    const QByteArray texto =
        "total 8\r\n"
        "-rw-r--r--   1 ftp      ftp            10 Mar 05 14:07 a.txt\r\n"
        "drwxr-xr-x   2 ftp      ftp          4096 Dec 31  2019 sub carpeta\r\n"
        "lrwxrwxrwx   1 ftp      ftp             5 Jan 01 00:00 enlace -> a.txt\r\n"
        "drwxr-xr-x   2 ftp      ftp          4096 Jan 01 00:00 ..\r\n"
        "12-24-26  09:15PM       <DIR>          Windows dir\r\n"
        "01-02-2026  11:05AM              5000000000 grande.bin\r\n";
    // Seven lines yield five entries: the total line and the '..' entry are dropped, and the link
    // keeps only the name before ' -> '. The date argument stands in for the year of Unix lines
    // that lack one, so Mar 05 14:07 becomes 2026-03-05. The DOS date 12-24-26 becomes 2026-12-24
    // 21:15, and the size 5000000000 needs 64 bits.
    const auto e = net::LeerListadoList(texto, QDate(2026, 12, 12));
    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ(e[0].nombre, QStringLiteral("a.txt"));
    EXPECT_FALSE(e[0].carpeta);
    EXPECT_EQ(e[0].tamano, 10);
    EXPECT_EQ(e[0].modificado, QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC));
    EXPECT_EQ(e[1].nombre, QStringLiteral("sub carpeta"));
    EXPECT_TRUE(e[1].carpeta);
    EXPECT_EQ(e[1].modificado.date(), QDate(2019, 12, 31));
    EXPECT_EQ(e[2].nombre, QStringLiteral("enlace"));
    EXPECT_EQ(e[3].nombre, QStringLiteral("Windows dir"));
    EXPECT_TRUE(e[3].carpeta);
    EXPECT_EQ(e[3].modificado, QDateTime(QDate(2026, 12, 24), QTime(21, 15), Qt::UTC));
    EXPECT_EQ(e[4].tamano, 5000000000LL);
    EXPECT_EQ(e[4].modificado, QDateTime(QDate(2026, 1, 2), QTime(11, 5), Qt::UTC));
}

// A December date read on 1 March 2026 would lie in the future, so the year steps back to 2025.
TEST(ListadoFtp, UnixLinesWithoutYearAreNeverInTheFuture)
{
    const auto e = net::LeerListadoList("-rw-r--r-- 1 u g 1 Dec 20 10:00 x\n", QDate(2026, 3, 1));
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].modificado.date(), QDate(2025, 12, 20));
}

// The cdir and pdir entries are skipped, and fact names match in any case (Type, Modify). The
// fraction after the seconds is dropped, and the name is everything after '; ', blanks included.
TEST(ListadoFtp, MlsdFactsAndNamesWithBlanks)
{
    const QByteArray texto = "type=cdir;perm=el; /\r\n"
                             "type=pdir;perm=el; ..\r\n"
                             "type=file;size=10;modify=20261212101112.123;perm=r; mi archivo.txt\r\n"
                             "Type=dir;Modify=20250101000000; sub\r\n";
    const auto e = net::LeerListadoMlsd(texto);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].nombre, QStringLiteral("mi archivo.txt"));
    EXPECT_EQ(e[0].tamano, 10);
    EXPECT_EQ(e[0].modificado, QDateTime(QDate(2026, 12, 12), QTime(10, 11, 12), Qt::UTC));
    EXPECT_TRUE(e[1].carpeta);
}

// As the asserts show, flags 0x31 give ReadOnly, Directory and Archive, 0x80 gives Normal, and the
// value 3, the fourth argument, becomes LastWriteTime. Positions start at 1. A name lookup ignores
// case and returns the first match, so two names equal but for case are both kept.
TEST(ListaDirectorio, FlagsPositionsAndNamesWithoutRegardToCase)
{
    cDirList l;
    l.Add(0x31, 1, 2, 3, 10, QStringLiteral("Dos.txt"));
    l.Add(0x80, 0, 0, 0, -1, QStringLiteral("dos.TXT"));
    ASSERT_EQ(l.Count(), 2);
    const cDirItem *i = l.Item(1);
    EXPECT_TRUE(i->ReadOnly && i->Directory && i->Archive);
    EXPECT_FALSE(i->Hidden || i->System || i->Normal || i->Temporary || i->Compressed || i->Offline);
    EXPECT_EQ(i->LastWriteTime, 3);
    EXPECT_EQ(l.Item(QStringLiteral("DOS.txt")), i);
    EXPECT_TRUE(l.Item(2)->Normal);
    EXPECT_EQ(l.Item(3), nullptr);
    EXPECT_EQ(l.Item(QStringLiteral("tres")), nullptr);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

// TZ is set to UTC for the test and restored at the end so that the local conversions do not
// depend on the machine. Day zero is 1899-12-30, so file time zero, 1601-01-01, is day -109205.
// 2026-12-12 18:00 is day 46368 plus 18/24, that is 46368.75.
TEST(FechaDeArchivo, FileTimesBecomeLocalDateValues)
{
    const QByteArray antes = qgetenv("TZ");
    qputenv("TZ", "UTC");
    EXPECT_DOUBLE_EQ(FileTimeAFecha(0), -109205.0);
    EXPECT_DOUBLE_EQ(FileTimeAFecha(FileTimeDe(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC))), 0.0);
    EXPECT_DOUBLE_EQ(FileTimeAFecha(FileTimeDe(QDateTime(QDate(2026, 12, 12), QTime(18, 0), Qt::UTC))), 46368.75);
    EXPECT_EQ(FechaDeValor(46368.75), QDateTime(QDate(2026, 12, 12), QTime(18, 0)));
    qputenv("TZ", antes);
}

// '*.*' also matches a name with no dot, case is ignored, '?' takes exactly one character, and
// '+', '[' and ']' are taken literally.
TEST(PatronFtp, WindowsWildcards)
{
    struct Caso {
        const char *nombre;
        const char *patron;
        bool coincide;
    };
    for (const Caso &c : {Caso{"sin_punto", "*.*", true}, Caso{"a.TXT", "*.txt", true}, Caso{"a.txt", "?.txt", true},
                          Caso{"ab.txt", "?.txt", false}, Caso{"a+b[1].txt", "a+b[1].*", true},
                          Caso{"a.txt", "b*", false}})
        EXPECT_EQ(cFTP::CoincideConPatron(QString::fromUtf8(c.nombre), QString::fromUtf8(c.patron)), c.coincide)
            << c.nombre << " " << c.patron;
}

class ListadoRemoto : public ::testing::TestWithParam<ServidorFtp::Modo> {};

// The root holds a.txt, folder sub, Caso.txt and caso.txt, so '*.*' lists four entries, including
// both case variants, whose sizes 1 and 2 add up to 3. A LastWriteTime within 1.0 of now means
// within one day. GetFTPFileSize takes the exact name or an absolute path.
TEST_P(ListadoRemoto, EntriesOfTheCurrentFolderInTheServersOrder)
{
    ServidorFtp servidor(GetParam());
    ASSERT_NE(servidor.puerto(), 0);
    servidor.escribir(QStringLiteral("a.txt"), "0123456789");
    servidor.escribir(QStringLiteral("sub/x"), "x");
    servidor.escribir(QStringLiteral("Caso.txt"), "1");
    servidor.escribir(QStringLiteral("caso.txt"), "22");
    cFTP c;
    ASSERT_TRUE(c.OpenConnection(QStringLiteral("127.0.0.1"), ServidorFtp::kEscritor, ServidorFtp::kClaveEscritor,
                                 servidor.puerto()));
    const cDirList *l = c.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(l, nullptr);
    // The listing is the connection's own Directory, so the next listing replaces what this
    // pointer shows.
    EXPECT_EQ(l, &c.Directory());
    ASSERT_EQ(l->Count(), 4);
    const cDirItem *a = l->Item(QStringLiteral("A.TXT"));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->Directory);
    EXPECT_TRUE(a->Normal);
    EXPECT_EQ(a->FileSize, 10);
    EXPECT_NEAR(a->LastWriteTime, FileTimeAFecha(FileTimeDe(QDateTime::currentDateTimeUtc())), 1.0);
    EXPECT_TRUE(l->Item(QStringLiteral("sub"))->Directory);
    qint64 tamanos = 0;
    for (const cDirItem &i : *l)
        if (i.Filename.compare(QStringLiteral("caso.txt"), Qt::CaseInsensitive) == 0)
            tamanos += i.FileSize;
    EXPECT_EQ(tamanos, 3);
    EXPECT_EQ(c.GetFTPFileSize(QStringLiteral("caso.txt")), 2);
    EXPECT_EQ(c.GetFTPFileSize(QStringLiteral("/sub/x")), 1);

    // A pattern with no match returns null and empties Directory; after changing into sub, '*'
    // lists only x.
    EXPECT_EQ(c.GetDirectoryListing(QStringLiteral("*.doc")), nullptr);
    EXPECT_EQ(c.Directory().Count(), 0);
    ASSERT_TRUE(c.SetFTPDirectory(QStringLiteral("sub")));
    ASSERT_NE(c.GetDirectoryListing(QStringLiteral("*")), nullptr);
    EXPECT_EQ(c.Directory().Item(1)->Filename, QStringLiteral("x"));
}

INSTANTIATE_TEST_SUITE_P(MlsdYList, ListadoRemoto,
                         ::testing::Values(ServidorFtp::Modo::ConMlsd, ServidorFtp::Modo::SinMlsd),
                         [](const ::testing::TestParamInfo<ServidorFtp::Modo> &i) {
                             // Each case is named from its index and its mode.
                             return nombreDeCaso(i.index, i.param == ServidorFtp::Modo::ConMlsd ? "ConMlsd" : "SinMlsd");
                         });

} // namespace
