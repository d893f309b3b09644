#pragma once

// The wallet's holders against the loopback service: the test engine that
// unsaves, and the toasts that tell the student, made fresh for each test.
#include "main/app_entry.h"
#include "network/network_fixture.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

namespace wallet_fixture {

class WalletFixture : public network_test::NetworkTest {
protected:
    using Reply = fake_api::Reply;
    QObject toastHost;

    void SetUp() override
    {
        NetworkTest::SetUp();
        app_entry::installTestEngine();
        TestSeriesViewModel::getInstance().resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
    }
    void TearDown() override
    {
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }
    static QString lastToast()
    {
        const auto &entries = ToastController::instance().entries();
        return entries.isEmpty() ? QString() : entries.last().message;
    }
};

} // namespace wallet_fixture
