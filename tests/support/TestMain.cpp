#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs inside a QApplication so that window tests can build real widgets;
// the offscreen platform is the default when none is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
