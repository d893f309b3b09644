#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// The push-notification service. This desktop has no push messaging, so its
// token source answers with no token and nothing is registered anywhere; a
// platform that gains one installs its source here.
class PushNotification {
public:
    using TokenSource = std::function<QCoro::Task<std::optional<QString>>()>;

    static PushNotification &getInstance();

    // The device's push token, or none.
    QCoro::Task<std::optional<QString>> token();

    // Replaces the desktop's source; an empty one puts it back. Returns the
    // previous source.
    TokenSource setTokenSource(TokenSource source);

private:
    PushNotification();
    TokenSource m_source;
};
