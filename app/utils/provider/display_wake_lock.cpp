/*
 * Asks the desktop's screen-saver service over the session bus to hold off, and withdraws that
 * request on release. The Inhibit call is asynchronous: its reply brings a cookie, which UnInhibit
 * needs to end the request. m_wanted records what the caller wants and m_cookie what the service
 * granted, so the two can differ while a reply is on its way.
 */
#include "utils/provider/display_wake_lock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace display_wake_lock {
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");

bool available()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service).value();
}
} // namespace display_wake_lock

void DisplayWakeLock::acquire(const QString &reason)
{
    if (m_wanted) return;
    // Set even when the service turns out to be absent: held() reports the wish, not the service's
    // answer. Further calls do nothing until release().
    m_wanted = true;
    if (!display_wake_lock::available()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(display_wake_lock::service, display_wake_lock::path,
                                                       display_wake_lock::interface, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << reason;
    // The watcher is a child of this object, so the handler cannot run after the object is gone.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<quint32> reply = *w;
        w->deleteLater();
        if (reply.isError()) return;
        // Released before the answer came: hand the cookie straight back.
        if (!m_wanted) {
            QDBusMessage un = QDBusMessage::createMethodCall(display_wake_lock::service, display_wake_lock::path,
                                                             display_wake_lock::interface, QStringLiteral("UnInhibit"));
            un << reply.value();
            QDBusConnection::sessionBus().asyncCall(un);
            return;
        }
        m_cookie = reply.value();
    });
}

void DisplayWakeLock::release()
{
    if (!m_wanted) return;
    m_wanted = false;
    // Zero means that no cookie has come, because there was no service, it refused, or its reply
    // is still due. A reply that arrives while nothing is wanted is dealt with in acquire()'s
    // handler.
    if (m_cookie == 0) return;
    QDBusMessage un = QDBusMessage::createMethodCall(display_wake_lock::service, display_wake_lock::path,
                                                     display_wake_lock::interface, QStringLiteral("UnInhibit"));
    un << m_cookie;
    m_cookie = 0;
    QDBusConnection::sessionBus().asyncCall(un);
}

#include "moc_display_wake_lock.cpp"
