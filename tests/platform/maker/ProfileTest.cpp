/*
 * Tests getProfileString and writeProfileString, which read and edit INI files with the answers of
 * the Windows profile functions. The fixture writes a CRLF file with a comment, spaced and quoted
 * values, single bytes 0xF1 and 0x80, a "|" in a section name, a repeat of the first section in
 * other case, and a 1500-character value. Reads match names ignoring case, use only the first
 * section of a name, trim, strip quotes and cut to the buffer. Writes edit in place, keep
 * permissions, byte-order mark and encoding, and refuse names or values that would break lines.
 */
#include "platform/maker/Profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>

using namespace std::literals;

namespace {

QByteArray bytes(std::string_view texto)
{
    // Built from string_view with its explicit size, so embedded NULs such as "ab\0cd" stay in the
    // bytes.
    return QByteArray(texto.data(), qsizetype(texto.size()));
}

// The text as a UTF-16 little-endian file with its byte-order mark.
QByteArray utf16(std::string_view utf8)
{
    // FF FE is the UTF-16 little-endian byte-order mark. Each UTF-16 unit is then written low byte
    // first.
    QByteArray b("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        file = tmp.path() + QStringLiteral("/Valdrix.ini");
        // In order: "Servidor = SRV01 " has spaces around '=' and after the value, "[VALDRIX]"
        // repeats the first section in upper case, and the 1500 x's exceed the default buffer.
        original = QByteArray("; configuracion\r\n"
                              "[Valdrix]\r\n"
                              "Servidor = SRV01 \r\n"
                              "BaseDatos=\"Empresa 1\"\r\n"
                              "Vacio=\r\n"
                              "Ciudad=A\xf1o \x80\r\n"
                              "\r\n"
                              "[srv01|Ana]\r\n"
                              "caja=3\r\n"
                              "\r\n"
                              "[VALDRIX]\r\n"
                              "Servidor=SEGUNDO\r\n"
                              "Solo=en la segunda\r\n"
                              "[Largo]\r\n"
                              "Texto=")
            + QByteArray(1500, 'x') + QByteArray("\r\n");
        write(original);
    }

    // Replaces the whole file; tests use it to swap in their own contents.
    void write(const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray read() const
    {
        QFile f(file);
        // A missing or unreadable file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    QString file;
    QByteArray original;
};

// One lookup: section, key and expected value, with "def" as the default.
struct Lectura {
    const char *section;
    const char *key;
    const char *expected;
};

} // namespace

TEST_F(ProfileTest, ReadsAsWindowsDoes)
{
    const Lectura casos[] = {
        {"valdrix", "SERVIDOR", "SRV01"},     // first match wins, values trimmed
        {"Valdrix", "BaseDatos", "Empresa 1"}, // enclosing quotes stripped
        {"Valdrix", "Vacio", ""},
        {"SRV01|ANA", "Caja", "3"},            // "|" is part of the section name
        {"Valdrix", "Solo", "def"},           // only the first section of a name counts
        {"Valdrix", "Falta", "def"},
        {"Falta", "Servidor", "def"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(maker::getProfileString(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                          QStringLiteral("def")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    // The fixture's bytes 0xF1 and 0x80 must read as "ñ" and "€".
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Ciudad")),
              QString::fromUtf8("Año €"));
}

TEST_F(ProfileTest, ValueIsCutToTheBuffer)
{
    // With the default size the value is cut to 1022 characters. With an explicit size of 256 it
    // is cut to 255, one less than the size given.
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Largo"), QStringLiteral("Texto")),
              QString(1022, u'x'));
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Largo"), QStringLiteral("Texto"), QString(), 256),
              QString(255, u'x'));
}

TEST_F(ProfileTest, MissingFileGivesTheDefaultAndFileNameIgnoresCase)
{
    // The default is trimmed too: "nada  " comes back as "nada".
    EXPECT_EQ(maker::getProfileString(tmp.path() + QStringLiteral("/otro.ini"), QStringLiteral("A"),
                                      QStringLiteral("B"), QStringLiteral("nada  ")),
              QStringLiteral("nada"));
    // The file name matches without regard to case: VALDRIX.INI opens Valdrix.ini.
    EXPECT_EQ(maker::getProfileString(tmp.path() + QStringLiteral("/VALDRIX.INI"), QStringLiteral("Valdrix"),
                                      QStringLiteral("Servidor")),
              QStringLiteral("SRV01"));
}

TEST_F(ProfileTest, WriteReplacesTheFirstMatchInPlace)
{
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("VALDRIX"), QStringLiteral("servidor"),
                                          QString::fromUtf8("Peña")));
    QByteArray expected = original;
    // Only that line changes. The spaces are dropped, the key keeps its stored spelling
    // "Servidor", and "ñ" is written as the single byte 0xF1. The second "[VALDRIX]" keeps
    // SEGUNDO.
    expected.replace("Servidor = SRV01 \r\n", "Servidor=Pe\xf1" "a\r\n");
    EXPECT_EQ(read(), expected);
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Servidor")),
              QString::fromUtf8("Peña"));
}

TEST_F(ProfileTest, WriteAddsKeysAndSections)
{
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("srv01|ana"), QStringLiteral("Nueva"),
                                          QStringLiteral("1")));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("HOST|USER"), QStringLiteral("Clave"),
                                          QStringLiteral("v")));
    QByteArray expected = original;
    // The new key goes after the matching section's last key, before its blank line. An unknown
    // section is appended at the end with the caller's spelling.
    expected.replace("caja=3\r\n", "caja=3\r\nNueva=1\r\n");
    expected += "[HOST|USER]\r\nClave=v\r\n";
    EXPECT_EQ(read(), expected);
}

TEST_F(ProfileTest, WriteCreatesTheFile)
{
    const QString nuevo = tmp.path() + QStringLiteral("/nuevo.ini");
    ASSERT_TRUE(maker::writeProfileString(nuevo, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V")));
    QFile f(nuevo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[S]\r\nK=V\r\n"));
    // A missing folder is not created, so the write fails.
    EXPECT_FALSE(maker::writeProfileString(tmp.path() + QStringLiteral("/no/existe/x.ini"), QStringLiteral("S"),
                                           QStringLiteral("K"), QStringLiteral("V")));
}

TEST_F(ProfileTest, WriteRefusesTextsThatWouldBreakLines)
{
    const QString s = QStringLiteral("Valdrix");
    // Refused in turn: a value with a line break, a key holding '=', a section holding ']', and a
    // blank key. The file stays byte for byte the same.
    EXPECT_FALSE(maker::writeProfileString(file, s, QStringLiteral("Servidor"), QStringLiteral("x\r\n[Otra]")));
    EXPECT_FALSE(maker::writeProfileString(file, s, QStringLiteral("a=b"), QStringLiteral("x")));
    EXPECT_FALSE(maker::writeProfileString(file, QStringLiteral("A]B"), QStringLiteral("k"), QStringLiteral("x")));
    EXPECT_FALSE(maker::writeProfileString(file, s, QStringLiteral(" "), QStringLiteral("x")));
    EXPECT_EQ(read(), original);
}

TEST_F(ProfileTest, WriteKeepsTheFilePermissions)
{
    QFile f(file);
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Vacio"), QStringLiteral("1")));
    // The 0600 mode survives the rewrite: no group or other read bit appears.
    EXPECT_EQ(QFile(file).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Answers of the Windows profile functions for files that the suite's other modules, or a
// user's editor, may leave behind.
TEST_F(ProfileTest, AnswersAsTheWindowsProfileFunctions)
{
    // The cases cover several file shapes. UTF-8 and UTF-16 files with a byte-order mark are read
    // in their own encoding. A later "[a]" does not extend "[A]", so Y gives the default. A bare
    // "K" line is no key, but a following "K=v" is. ';' lines are ordinary keys when they hold '='
    // (";K"), but not without one. An unclosed "[B" is no header, so K=v stays in [A]. An empty
    // section "[]" or empty key never matches, though "[]" still ends [A]. A value ends at the
    // first NUL, even after a closing quote.
    const struct {
        QByteArray contenido;
        const char *section;
        const char *key;
        const char *expected;
    } casos[] = {
        {bytes("\xEF\xBB\xBF[Valdrix]\r\nServidor=SRV01\r\n"sv), "Valdrix", "Servidor", "SRV01"},
        {bytes("\xEF\xBB\xBF[A]\r\nK=Pe\xC3\xB1" "a\r\n"sv), "a", "k", "Peña"},
        {utf16("[Valdrix]\r\nCiudad=Año €\r\n[B]\r\nK=2\r\n"), "valdrix", "CIUDAD", "Año €"},
        {utf16("[Valdrix]\r\nCiudad=Año €\r\n[B]\r\nK=2\r\n"), "B", "K", "2"},
        {bytes("[A]\r\nX=1\r\n[B]\r\n[a]\r\nX=2\r\nY=3\r\n"sv), "A", "X", "1"},
        {bytes("[A]\r\nX=1\r\n[B]\r\n[a]\r\nX=2\r\nY=3\r\n"sv), "A", "Y", "def"},
        {bytes("[A]\r\nK\r\n"sv), "A", "K", "def"},
        {bytes("[A]\r\nK\r\nK=v\r\n"sv), "A", "K", "v"},
        {bytes("[A]\r\n;K=v\r\n"sv), "A", ";K", "v"},
        {bytes("[A]\r\n; comentario\r\n"sv), "A", "; comentario", "def"},
        {bytes("[A]\r\n[B\r\nK=v\r\n"sv), "A", "K", "v"},
        {bytes("[A]\r\n[B\r\nK=v\r\n"sv), "B", "K", "def"},
        {bytes("[]\r\nK=v\r\n"sv), "", "K", "def"},
        {bytes("[A]\r\nK=1\r\n[]\r\nL=2\r\n"sv), "A", "L", "def"},
        {bytes("[A]\r\n=v\r\n"sv), "A", "", "def"},
        {bytes("[A]\r\nK=ab\0cd\r\n"sv), "A", "K", "ab"},
        {bytes("[A]\r\nK=\"ab\"\0x\r\n"sv), "A", "K", "ab"},
    };
    for (const auto &c : casos) {
        // Each case overwrites the file before the lookup, so the cases do not affect one another.
        write(c.contenido);
        EXPECT_EQ(maker::getProfileString(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                          QStringLiteral("def")),
                  QString::fromUtf8(c.expected))
            << c.contenido.toStdString() << " " << c.section << "/" << c.key;
    }
}

TEST_F(ProfileTest, WriteKeepsTheByteOrderMarkAndTheEncoding)
{
    // A UTF-8 byte-order mark is kept, and the new text is written as UTF-8.
    write(bytes("\xEF\xBB\xBF[Valdrix]\r\nServidor=SRV01\r\n"sv));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Servidor"),
                                          QString::fromUtf8("Peña")));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Base"),
                                          QStringLiteral("B1")));
    EXPECT_EQ(read(), bytes("\xEF\xBB\xBF[Valdrix]\r\nServidor=Pe\xC3\xB1" "a\r\nBase=B1\r\n"sv));

    // A UTF-16 file stays UTF-16 with its mark, including the appended section.
    write(utf16("[Valdrix]\r\nCiudad=Año\r\n"));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("valdrix"), QStringLiteral("Ciudad"),
                                          QString::fromUtf8("Peñón €")));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("Otra"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(read(), utf16("[Valdrix]\r\nCiudad=Peñón €\r\n[Otra]\r\nK=v\r\n"));
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Ciudad")),
              QString::fromUtf8("Peñón €"));
}

TEST_F(ProfileTest, UnitsOfAUtf16FileStayAlignedAfterAnOddLastLine)
{
    // The stray byte leaves the file at an odd length. After both writes the length is even and
    // every value still reads, so the odd byte does not shift later units.
    write(utf16("[Valdrix]\r\nCiudad=Año") + QByteArray("z"));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Base"), QStringLiteral("B1")));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("Otra"), QStringLiteral("K"), QString::fromUtf8("Peña")));
    EXPECT_EQ(read().size() % 2, 0);
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Base")), QStringLiteral("B1"));
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Otra"), QStringLiteral("K")), QString::fromUtf8("Peña"));
    EXPECT_EQ(maker::getProfileString(file, QStringLiteral("Valdrix"), QStringLiteral("Ciudad")),
              QString::fromUtf8("Año"));
}

TEST_F(ProfileTest, WriteGoesToTheFirstSectionAndItsKeyLines)
{
    // [A] holds a bare "K" line, a key, a comment, an unclosed "[B" and a later "[a]".
    write(bytes("[A]\r\nK\r\nX=1\r\n; nota\r\n[B\r\n[a]\r\nY=2\r\n"sv));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("3")));
    ASSERT_TRUE(maker::writeProfileString(file, QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("4")));
    // New keys go after the last key line "X=1", before "; nota". The bare "K" line is not key K,
    // so "K=4" is added instead. "[a]" with Y=2 is untouched.
    EXPECT_EQ(read(), bytes("[A]\r\nK\r\nX=1\r\nY=3\r\nK=4\r\n; nota\r\n[B\r\n[a]\r\nY=2\r\n"sv));
    // A blank section name is refused.
    EXPECT_FALSE(maker::writeProfileString(file, QStringLiteral(" "), QStringLiteral("K"), QStringLiteral("1")));
}
