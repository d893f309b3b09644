// The main of every test executable: a home folder of the process's own,
// the Qt application object, test-mode standard paths (so nothing touches the
// user's own folders), then the tests.
#include "support/test_env.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    test_env::isolateProcessHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZOLVANI_SECRET_BACKEND", "file");
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("ZolvaniTests"));
    QCoreApplication::setApplicationName(QStringLiteral("ZolvaniTests"));
    testing::InitGoogleTest(&argc, argv);
    test_env::beforeApplication();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
