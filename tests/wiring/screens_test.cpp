// Every screen the route records register loads, and loading the module
// prints no warning of a type cycle (which would bury real warnings).
#include "core/router/screen_registry.h"
#include "main/app_entry.h"
#include "main/composition_root.h"
#include "support/qml_warnings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace screens_test {

TEST(Screens, EveryRegisteredScreenLoadsWithoutATypeCycle)
{
    composition_root::assemble();
    const QStringList names = ScreenRegistry::instance().names();
    ASSERT_GE(names.size(), 11);
    for (const char *routed : {"SplashRoute", "PhoneNumberRoute", "MainRouteNew", "LegalDocumentScreen"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(routed))) << routed;

    test_env::QmlWarnings warnings(test_env::QmlWarnings::everyWarning);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent root(&engine, app_entry::rootQmlUrl());
    EXPECT_EQ(root.status(), QQmlComponent::Ready) << root.errorString().toStdString();
    for (const QString &name : names) {
        QQmlComponent screen(&engine, ScreenRegistry::instance().component(name));
        EXPECT_EQ(screen.status(), QQmlComponent::Ready) << name.toStdString() << ": " << screen.errorString().toStdString();
    }
    EXPECT_EQ(warnings.matching(QStringLiteral("Cyclic dependency")), QStringList());
}

} // namespace screens_test
