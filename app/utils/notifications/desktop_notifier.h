#pragma once

#include "utils/notifications/notification_content.h"
#include "utils/notifications/notification_cta.h"
#include "utils/notifications/notification_response.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace notifications {

// An action button of a shown notification.

struct LocalNotification {
    NotificationContent content;
    NotificationChannel channel;
    QList<NotificationActionButton> buttons;
    QString payload; // handed back, unchanged, when the notification is tapped
};

// Shows notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus) and hands a tap on one
// of them, once, to the response handler. Only what the server says it can
// do is asked of it: markup in the body, action buttons.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    using ResponseHandler = std::function<void(const NotificationResponse &)>;

    // How long a notification waits for its picture before it is shown without.
    static constexpr qint64 pictureWaitMs = 10000;

    DesktopNotifier(QDBusConnection bus, ResponseHandler onResponse, Clock &clock = Clock::system(),
                    QObject *parent = nullptr);
    ~DesktopNotifier() override;

    // Asks the server what it can do; false when no server answers.
    QCoro::Task<bool> askCapabilities();
    const QStringList &capabilities() const { return m_capabilities; }

    // The server's id of the shown notification; none when nothing was shown.
    // A picture that cannot be had in time leaves the notification without one.
    QCoro::Task<std::optional<uint>> show(LocalNotification notification);

    // How many notifiers exist in the process.
    static int liveCount() { return s_liveCount; }

    // Shown notifications the server has not closed yet.
    bool isShown(uint serverId) const { return m_shown.contains(serverId); }
    int shownCount() const { return int(m_shown.size()); }

private slots:
    void onActionInvoked(uint serverId, const QString &actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    struct Shown {
        int contentId = 0;
        QString payload;
        QStringList actionKeys;
        QString pictureFile;
        bool answered = false;
    };

    QCoro::Task<QString> fetchPicture(QString address);
    void forgetAll();
    void reportNoServer(const QString &what, const QString &error);
    static void removePicture(const QString &file);

    QDBusConnection m_bus;
    ResponseHandler m_onResponse;
    Clock &m_clock;
    QStringList m_capabilities;
    QHash<uint, Shown> m_shown;
    bool m_noServerReported = false;
    static inline int s_liveCount = 0;
};

// Makes the notifier ready for what the next notification asks of it.
QCoro::Task<bool> initializeLocalNotifications(DesktopNotifier &notifier);

} // namespace notifications
