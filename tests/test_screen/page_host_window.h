#pragma once

// A window with the program's page host, opened on a stub page that stands
// for the list a test is opened from: the stage of the tests that walk the
// test screens, their analysis and their solutions.
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <gtest/gtest.h>
#include <memory>

namespace test_screen {

inline ::testing::AssertionResult openPageHost(std::unique_ptr<QQuickView> &view, QQuickItem *&host, QSize size)
{
    ScreenRegistry::instance().registerRecordedScreens();
    AppRouter::instance().resetForTest();
    view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl::fromLocalFile(QStringLiteral(ZV_SOURCE_DIR "/tests/test_screen/qml/ScreenRoot.qml")));
    if (view->status() != QQuickView::Ready)
        return ::testing::AssertionFailure() << view->errors().value(0).toString().toStdString();
    view->resize(size);
    view->show();
    host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("host"));
    if (!host) return ::testing::AssertionFailure() << "no page host";
    ScreenRegistry::instance().registerScreen(
        QStringLiteral("TestListStub"),
        QUrl::fromLocalFile(QStringLiteral(ZV_SOURCE_DIR "/tests/test_screen/qml/StubPage.qml")));
    if (!AppRouter::instance().pushPlainPage(QStringLiteral("TestListStub"), {}))
        return ::testing::AssertionFailure() << "the stub page did not open";
    return ::testing::AssertionSuccess();
}

inline void closePageHost(std::unique_ptr<QQuickView> &view)
{
    view.reset();
    AppRouter::instance().resetForTest();
    // Pages close with deleteLater; a page left alive would keep its running
    // test listening to the window's lifecycle in later tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScreenRegistry::instance().unregisterScreen(QStringLiteral("TestListStub"));
}

} // namespace test_screen
