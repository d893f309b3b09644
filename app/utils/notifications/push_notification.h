#pragma once

#include "core/async/awaitable_value.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class IntNotifier;

// The push-notification service. This desktop has no push messaging: the
// set-up says so and completes the device token with none, no message
// handler is registered anywhere and nothing is delivered. A platform that
// gains a push client installs its token source here.
class PushNotification {
public:
    using TokenSource = std::function<QCoro::Task<std::optional<QString>>()>;

    // Created on first use; its set-up runs once, then.
    static PushNotification &getInstance();
    // Tests: the next getInstance() builds a fresh one, which sets up again.
    static void resetInstance();

    // The device's push token, or none; always completes.
    QCoro::Task<std::optional<QString>> token();

    // Replaces the desktop's source; an empty one puts it back. Returns the
    // previous source.
    TokenSource setTokenSource(TokenSource source);

    // Whether a push client was started and so could deliver messages (to
    // the background road): never on this desktop.
    bool messagingStarted() const { return m_messagingStarted; }

    // Moves when a push message arrived, for the notification bell to read
    // the list again; nothing on this desktop moves it.
    static IntNotifier &receivedRevision();

    ~PushNotification() = default;

private:
    PushNotification();
    void startPushMessaging();

    AwaitableValue<std::optional<QString>> m_token;
    TokenSource m_source;
    bool m_messagingStarted = false;
};
