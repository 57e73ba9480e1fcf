#include "platform/ui/OperadorGuion.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test binary runs inside a QApplication so that window tests can build real widgets;
// the offscreen platform is the default when none is named. Stored credentials are sealed with
// a key file private to the test process, never the user's own.
// A scripted operator stands behind every test: a prompt that no test scripted fails that test
// instead of waiting for a click that never comes.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir claves;
    if (qEnvironmentVariableIsEmpty("VALDRIX_KEYFILE") && claves.isValid())
        qputenv("VALDRIX_KEYFILE", QFile::encodeName(claves.filePath(QStringLiteral("credenciales.key"))));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ui::OperadorGuion::alFallar = [](const QString &mensaje) { ADD_FAILURE() << mensaje.toStdString(); };
    ui::OperadorGuion operadorDeFondo;
    return RUN_ALL_TESTS();
}
