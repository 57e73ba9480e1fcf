/*
 * Tests vb::appPath and vb::findFileNoCase. The program folder comes from VALDRIX_APPDIR when that
 * variable is set. A relative path is matched against real entries one name at a time, without
 * regard to case, and an exact spelling wins over the others.
 */
#include "platform/vb/AppPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppPath, EnvironmentOverridesTheExecutableFolder)
{
    // Unset, the executable's folder is returned; set, its value wins with the trailing slash
    // dropped. The variable is cleared again at the end so other tests see the default.
    qunsetenv("VALDRIX_APPDIR");
    EXPECT_EQ(vb::appPath(), QCoreApplication::applicationDirPath());
    qputenv("VALDRIX_APPDIR", "/opt/valdrix/");
    EXPECT_EQ(vb::appPath(), QStringLiteral("/opt/valdrix"));
    qunsetenv("VALDRIX_APPDIR");
}

TEST(AppPath, FindsFilesWithoutRegardToCase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Informes")));
    QFile f(tmp.path() + QStringLiteral("/Informes/Cheques.RPT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(vb::findFileNoCase(tmp.path(), QStringLiteral("informes/cheques.rpt")),
              tmp.path() + QStringLiteral("/Informes/Cheques.RPT"));
    // A base ending in '/' and a path using backslash separators lead to the same real path.
    EXPECT_EQ(vb::findFileNoCase(tmp.path() + u'/', QStringLiteral("INFORMES\\CHEQUES.rpt")),
              tmp.path() + QStringLiteral("/Informes/Cheques.RPT"));
    // A name that matches nothing comes back joined to the base exactly as written.
    EXPECT_EQ(vb::findFileNoCase(tmp.path(), QStringLiteral("falta.ini")), tmp.path() + QStringLiteral("/falta.ini"));
}

TEST(AppPath, AmongSeveralSpellingsOfANameTheExactOneWins)
{
    QTemporaryDir tmp;
    const QStringList nombres{QStringLiteral("Datos.ini"), QStringLiteral("DATOS.INI"), QStringLiteral("datos.ini")};
    for (const QString &nombre : nombres) {
        QFile f(tmp.path() + u'/' + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString &nombre : nombres)
        EXPECT_EQ(vb::findFileNoCase(tmp.path(), nombre), tmp.path() + u'/' + nombre);
    // No exact spelling: one of them, the same every time.
    const QString hallado = vb::findFileNoCase(tmp.path(), QStringLiteral("dAtOs.InI"));
    EXPECT_TRUE(nombres.contains(hallado.section(u'/', -1))) << hallado.toStdString();
    EXPECT_EQ(vb::findFileNoCase(tmp.path(), QStringLiteral("dAtOs.InI")), hallado);
}
