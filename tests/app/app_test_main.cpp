#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The window tests need no display: offscreen, on one screen of 1280 x 1024 (the platform's
    // own is 800 x 800, too small for the form at a larger font).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VK2L_TEST_SCREEN);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
