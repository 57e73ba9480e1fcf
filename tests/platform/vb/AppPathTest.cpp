#include "platform/vb/AppPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppPath, EnvironmentOverridesTheExecutableFolder)
{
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
    EXPECT_EQ(vb::findFileNoCase(tmp.path() + u'/', QStringLiteral("INFORMES\\CHEQUES.rpt")),
              tmp.path() + QStringLiteral("/Informes/Cheques.RPT"));
    EXPECT_EQ(vb::findFileNoCase(tmp.path(), QStringLiteral("falta.ini")), tmp.path() + QStringLiteral("/falta.ini"));
}
