#pragma once

#include <QString>
#include <optional>

namespace notifications {

// A tapped notification: the id of what was shown, the tapped action (none
// for the notification itself) and the payload text it was shown with.
struct NotificationResponse {
    int id = 0;
    std::optional<QString> actionId;
    QString payload;
};

} // namespace notifications
