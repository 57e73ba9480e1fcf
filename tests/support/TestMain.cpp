#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test binary runs inside a QApplication so that window tests can build real widgets;
// the offscreen platform is the default when none is named. Stored credentials are sealed with
// a key file private to the test process, never the user's own.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir claves;
    if (qEnvironmentVariableIsEmpty("VALDRIX_KEYFILE") && claves.isValid())
        qputenv("VALDRIX_KEYFILE", QFile::encodeName(claves.filePath(QStringLiteral("credenciales.key"))));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
