/*
 * Tests sealing of credentials with a per-installation key file named by VALDRIX_KEYFILE, through
 * both Funciones and the free functions cifrarCredencial/descifrarCredencial. Sealed text starts
 * with "v1:", differs on every call and opens only with the same key. Altered, plain, truncated or
 * empty text gives an empty result plus an error message. The key file is 32 bytes with mode 0600
 * after the first seal. A damaged, missing or group/other-accessible key is refused rather than
 * replaced or recreated.
 */
#include "platform/maker/Credenciales.h"
#include "platform/maker/Funciones.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class CredencialesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The conf folder does not exist yet, so the first seal has to create it along with the
        // key.
        keyfile = tmp.path() + QStringLiteral("/conf/credenciales.key");
        qputenv("VALDRIX_KEYFILE", keyfile.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("VALDRIX_KEYFILE"); }

    QTemporaryDir tmp;
    QString keyfile;
};

} // namespace

TEST_F(CredencialesTest, RoundTripWithAPrivateKeyFile)
{
    maker::Funciones f;
    QString error;
    const QString sellado = f.CodificarTexto(QStringLiteral("quenbar, \"ñ\""), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(sellado.startsWith(QStringLiteral("v1:")));
    // The sealed form holds no comma, quote or line break, so it can sit unquoted in a delimited
    // column or a settings line.
    EXPECT_FALSE(sellado.contains(u',') || sellado.contains(u'"') || sellado.contains(u'\n')
                 || sellado.contains(u'\r'));
    EXPECT_FALSE(sellado.contains(QStringLiteral("quenbar")));
    EXPECT_NE(f.CodificarTexto(QStringLiteral("quenbar, \"ñ\"")), sellado); // a fresh nonce each time
    EXPECT_EQ(f.DecodificarTexto(sellado, &error), QStringLiteral("quenbar, \"ñ\""));
    EXPECT_TRUE(error.isEmpty());
    // An empty text also seals and opens back to empty.
    EXPECT_EQ(f.DecodificarTexto(f.CodificarTexto(QString())), QString());

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyfile).constData(), &st), 0);
    // Only the permission bits are compared: owner read/write and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST_F(CredencialesTest, AlteredOrForeignTextGivesNothing)
{
    QString error;
    const QString sellado = maker::cifrarCredencial(QStringLiteral("Korvane"));
    QString alterado = sellado;
    // One character six from the end is flipped between 'A' and 'B'. The changed text must be
    // rejected, not opened to a garbled value.
    const qsizetype i = alterado.size() - 6;
    alterado[i] = alterado[i] == u'A' ? u'B' : u'A';

    // Each bad input gives an empty result and a non-empty error: the altered text, plain text,
    // the bare prefix, a body that cannot decode, a truncated seal, and empty.
    for (const QString &malo : {alterado, QStringLiteral("Korvane"), QStringLiteral("v1:"),
                                QStringLiteral("v1:%%%"), sellado.left(20), QString()}) {
        error.clear();
        EXPECT_EQ(maker::descifrarCredencial(malo, &error), QString()) << malo.toStdString();
        EXPECT_FALSE(error.isEmpty()) << malo.toStdString();
    }

    // Another installation's key cannot open it.
    QFile::remove(keyfile);
    EXPECT_EQ(maker::descifrarCredencial(sellado, &error), QString());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(CredencialesTest, ADamagedKeyFileIsNotReplaced)
{
    maker::cifrarCredencial(QStringLiteral("x"));
    QFile f(keyfile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A five-byte key has the wrong size. Sealing reports an error and leaves the damaged file as
    // it is rather than writing a new key over it.
    f.write("corto");
    f.close();
    QString error;
    EXPECT_EQ(maker::cifrarCredencial(QStringLiteral("x"), &error), QString());
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("corto"));
}

TEST_F(CredencialesTest, AMissingKeyIsToldAndNotCreatedWhenOpening)
{
    const QString sellado = maker::cifrarCredencial(QStringLiteral("Korvane"));
    ASSERT_TRUE(QFile::remove(keyfile));
    QString error;
    EXPECT_EQ(maker::descifrarCredencial(sellado, &error), QString());
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se encuentra la clave de credenciales ") + keyfile))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(keyfile)) << "a new key could not open what the lost one sealed";
}

TEST_F(CredencialesTest, AKeyOthersCanReadIsRefused)
{
    const QString sellado = maker::cifrarCredencial(QStringLiteral("Korvane"));
    // Each mode gives group or others read or write access. Both opening and sealing refuse such a
    // key with the same message. Restoring 0600 lets the earlier seal open again.
    for (const mode_t modo : {mode_t(0640), mode_t(0604), mode_t(0620)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(keyfile).constData(), modo), 0);
        QString error;
        EXPECT_EQ(maker::descifrarCredencial(sellado, &error), QString()) << modo;
        EXPECT_TRUE(error.contains(QStringLiteral("accesible para otros usuarios"))) << error.toStdString();
        error.clear();
        EXPECT_EQ(maker::cifrarCredencial(QStringLiteral("x"), &error), QString()) << modo;
        EXPECT_TRUE(error.contains(QStringLiteral("accesible para otros usuarios"))) << error.toStdString();
    }
    ASSERT_EQ(::chmod(QFile::encodeName(keyfile).constData(), 0600), 0);
    EXPECT_EQ(maker::descifrarCredencial(sellado), QStringLiteral("Korvane"));
}
