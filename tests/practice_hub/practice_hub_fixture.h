/*
 * Puts the process-wide singletons into a known state around a test. SetUp points the loopback
 * service at the sample folder, registers the recorded screens, resets the router, the test-series
 * view model and the toasts, and gives the toasts a host; TearDown detaches that host and resets
 * the same three. The small readers then tell a test what the router, the toasts and the service
 * have seen.
 */
#pragma once

// The practice hub's state holders against the loopback service serving the
// sample world, with the router and the toasts at hand.
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "support/test_paths.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include <QTest>

namespace practice_hub_test {

using Reply = fake_api::Reply;

class PracticeHubTest : public network_test::NetworkTest {
protected:
    QObject toastHost;

    void SetUp() override
    {
        NetworkTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        ScreenRegistry::instance().registerRecordedScreens();
        appRouter().resetForTest();
        TestSeriesViewModel::getInstance().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        // The host is a member of the fixture and dies with it, so it is detached while it still
        // exists.
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        appRouter().resetForTest();
        TestSeriesViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    QString lastToast() const
    {
        const auto &entries = ToastController::instance().entries();
        // Without a toast this is a null string, which compares equal to an empty message.
        return entries.isEmpty() ? QString() : entries.last().message;
    }
    int requests(const QString &path) const { return int(service.requestsTo(path).size()); }
    static QString topPage()
    {
        const AppRouter::Entry *top = appRouter().topPage();
        return top ? top->built.screen : QString();
    }
    static QVariantMap topProperties()
    {
        const AppRouter::Entry *top = appRouter().topPage();
        return top ? top->built.properties : QVariantMap();
    }
};

} // namespace practice_hub_test
