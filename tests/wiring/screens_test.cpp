// Every screen the route records register loads, and loading the module
// prints no warning of a type cycle (which would bury real warnings).
#include "core/router/screen_registry.h"
#include "main/app_entry.h"
#include "main/composition_root.h"
#include "support/program_fixture.h"
#include "support/qml_warnings.h"
#include "support/web_engine_setup.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace screens_test {

// Each registered screen is compiled but no object is created, all in one engine and under one
// collector of warnings, so a cycle reported while the root or any screen loads shows up in the
// single check at the end.
TEST(Screens, EveryRegisteredScreenLoadsWithoutATypeCycle)
{
    composition_root::assemble();
    const QStringList names = ScreenRegistry::instance().names();
    // A lower bound, because an empty or nearly empty registry would let the loop below pass with
    // nothing loaded.
    ASSERT_GE(names.size(), 11);
    for (const char *routed : {"SplashRoute", "PhoneNumberRoute", "MainRouteNew", "LegalDocumentScreen"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(routed))) << routed;

    // Built before the engine, so it is already collecting when the root document loads and is
    // destroyed only after the engine.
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

// Every registered screen is also created, in the running program's own
// context as the navigation host creates a page, and taken down again.
class ScreensInTheProgram : public program_fixture::ProgramTest {};

TEST_F(ScreensInTheProgram, EveryRegisteredScreenIsCreated)
{
    // The session is stored before the start, which then has to arrive at MainRouteNew rather than
    // at a sign-in page.
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    auto *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    ASSERT_NE(host, nullptr);
    QQmlContext *context = qmlContext(host);
    ASSERT_NE(context, nullptr);
    // An invisible parent for the screens: they join the window's scene without being shown. It
    // lives on the stack and is destroyed before the view, which takes it out of its parent's
    // children, so it is not deleted twice.
    QQuickItem shelf(view->rootObject());
    shelf.setVisible(false);
    QStringList names = ScreenRegistry::instance().names();
    // Sorting fixes the order of creation, so a failure that depends on the screens created
    // earlier can be repeated.
    names.sort();
    ASSERT_GE(names.size(), 30);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QQmlComponent component(view->engine(), ScreenRegistry::instance().component(name));
        ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
        // Creation is split in two: the object exists after beginCreate, but its completion
        // handlers wait for completeCreate. The caller owns the result, hence the unique_ptr.
        std::unique_ptr<QObject> screen(component.beginCreate(context));
        ASSERT_NE(screen, nullptr) << component.errorString().toStdString();
        auto *item = qobject_cast<QQuickItem *>(screen.get());
        // The parent is set between the two halves so completion handlers already find one. The
        // null check is put off until after completeCreate, since a begun creation has to be
        // completed even for an object that is no item.
        if (item) item->setParentItem(&shelf);
        component.completeCreate();
        ASSERT_NE(item, nullptr) << "the screen is no item";
        // Its first turn: timers at zero, queued loads.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Taken out of the scene first; the unique_ptr then deletes the screen at the end of this
        // pass, before the next one is made.
        item->setParentItem(nullptr);
    }
}

} // namespace screens_test
