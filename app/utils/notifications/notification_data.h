#pragma once

#include "utils/navigation/pages.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One in-app notification of the notification centre. Texts must be JSON
// text and flags JSON flags when present, and `sentAt` an ISO-8601 time:
// anything else fails the record, and with it the whole list.
struct NotificationData {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> message;
    std::optional<QString> image;
    std::optional<bool> isRead; // none counts as unread
    std::optional<QDateTime> sentAt;
    std::optional<Pages> openPage; // exact page names; another name reads as none
    std::optional<QString> redirectCourseId;
    std::optional<QString> redirectCourseTitle;
    std::optional<QString> classId;
    std::optional<QString> className;
    std::optional<QString> classLink;
    bool isLiveClass = false;
    bool isChatClass = false;
    bool isClassMarkedAsComplete = false;
    std::optional<QString> externalLink;
    std::optional<QString> studyPlanId;
    std::optional<QString> tab; // trimmed and lower-cased

    bool unread() const { return isRead != true; }

    static NotificationData fromJson(const QJsonObject &json);
    // A study-plan reference: an object's practice_batch_id, else its id;
    // any other value itself; trimmed, none when empty.
    static std::optional<QString> _idOf(const QJsonValue &value);
};

// The answer of the notification list.
struct GetNotificationListResponse {
    qint64 state = 0;
    QList<NotificationData> data;

    static GetNotificationListResponse fromJson(const QJsonObject &json);
};

// The chip a notification is shown under: label, icon (a ligature of the
// Material Icons Round font) and accent colour.
struct NotificationCategory {
    QString label;
    QString icon;
    QColor accent;
};

class NotificationCategoryHelper {
public:
    static NotificationCategory getCategory(const NotificationData &notification);
};
