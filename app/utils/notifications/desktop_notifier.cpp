#include "utils/notifications/desktop_notifier.h"

#include "core/async/awaitable_value.h"
#include "utils/images/network_image_loader.h"
#include "utils/logging/logging_manager.h"

#include <QBuffer>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace notifications {

namespace {

const QString kNotifierService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifierPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotifierInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
// A server that takes this long has hung; nothing should wait on it longer.
constexpr int kServerCallTimeoutMs = 10000;

QDBusMessage notifierCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kNotifierService, kNotifierPath, kNotifierInterface, method);
}

QCoro::Task<QDBusMessage> answerOf(QDBusPendingCall call)
{
    AwaitableValue<QDBusMessage> answer;
    auto *watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [answer, watcher]() mutable {
        answer.set(watcher->reply());
        watcher->deleteLater();
    });
    co_return co_await answer;
}

// What the server shows as markup must not turn the service's text into
// markup of its own.
QString escapedForMarkup(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&')) escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<')) escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>')) escaped += QLatin1String("&gt;");
        else escaped += c;
    }
    return escaped;
}

QString applicationName()
{
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

// The notification server decodes the picture in full: a small file can
// declare a picture of gigabytes (a compressed flat colour) that would take
// the desktop's notification server down with it.
constexpr qint64 kMaxPicturePixels = 4096 * 4096;

enum class PictureCheck { ok, notAPicture, tooLarge };

PictureCheck checkPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) return PictureCheck::notAPicture;
    return qint64(size.width()) * size.height() > kMaxPicturePixels ? PictureCheck::tooLarge : PictureCheck::ok;
}

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, ResponseHandler onResponse, Clock &clock, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_onResponse(std::move(onResponse)), m_clock(clock)
{
    ++s_liveCount;
    // Signals are taken only from the owner of the server's name, not from
    // any peer on the bus.
    m_bus.connect(kNotifierService, kNotifierPath, kNotifierInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kNotifierService, kNotifierPath, kNotifierInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
    // The server's ids are its own: a server that went away closed what it
    // showed, and the next one counts from the start again, so its taps on
    // other programs' notifications must not meet what is kept here.
    auto *watcher = new QDBusServiceWatcher(kNotifierService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &oldOwner, const QString &) {
                if (oldOwner.isEmpty()) return;
                forgetAll();
                m_capabilities.clear();
                m_capabilitiesKnown = false;
            });
}

void DesktopNotifier::forgetAll()
{
    for (const Shown &shown : std::as_const(m_shown)) removePicture(shown.pictureFile);
    m_shown.clear();
}

DesktopNotifier::~DesktopNotifier()
{
    --s_liveCount;
    forgetAll();
}

QCoro::Task<bool> DesktopNotifier::askCapabilities()
{
    const QPointer<DesktopNotifier> self(this);
    const QDBusMessage answer = co_await answerOf(m_bus.asyncCall(notifierCall(QStringLiteral("GetCapabilities")),
                                                                  kServerCallTimeoutMs));
    if (!self) co_return false;
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        m_capabilities.clear();
        m_capabilitiesKnown = false;
        reportNoServer(QStringLiteral("capabilities"), answer.errorMessage());
        co_return false;
    }
    m_capabilities = answer.arguments().constFirst().toStringList();
    m_capabilitiesKnown = true;
    co_return true;
}

QCoro::Task<std::optional<uint>> DesktopNotifier::show(LocalNotification notification)
{
    const QPointer<DesktopNotifier> self(this);
    QString picture;
    if (notification.content.image) {
        picture = co_await fetchPicture(*notification.content.image);
        if (!self) {
            removePicture(picture);
            co_return std::nullopt;
        }
    }

    // A server that took the name since (or one that was not there when
    // asked) may read markup: it is asked before it is shown anything.
    if (!m_capabilitiesKnown) {
        co_await askCapabilities();
        if (!self) {
            removePicture(picture);
            co_return std::nullopt;
        }
    }
    const bool markup = m_capabilities.contains(QStringLiteral("body-markup"));
    QStringList actions;
    QStringList actionKeys;
    if (m_capabilities.contains(QStringLiteral("actions"))) {
        // The server's own name for a click on the notification itself.
        actions << kDefaultAction << QString();
        actionKeys << kDefaultAction;
        for (const NotificationActionButton &button : std::as_const(notification.buttons)) {
            actions << button.id << button.label;
            actionKeys << button.id;
        }
    }
    QVariantMap hints;
    if (notification.channel.id == QLatin1String("channelMessages"))
        hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    if (!picture.isEmpty()) hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(picture).toString());

    QDBusMessage call = notifierCall(QStringLiteral("Notify"));
    call << applicationName() << uint(0) << QString() << notification.content.title
         << (markup ? escapedForMarkup(notification.content.body) : notification.content.body) << actions << hints
         << int(-1);
    const QDBusMessage answer = co_await answerOf(m_bus.asyncCall(call, kServerCallTimeoutMs));
    if (!self) {
        removePicture(picture);
        co_return std::nullopt;
    }
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        removePicture(picture);
        reportNoServer(QStringLiteral("notification"), answer.errorMessage());
        co_return std::nullopt;
    }
    const uint serverId = answer.arguments().constFirst().toUInt();
    // A server that reuses an id has closed the earlier notification.
    if (const auto earlier = m_shown.constFind(serverId); earlier != m_shown.cend()) removePicture(earlier->pictureFile);
    m_shown.insert(serverId, Shown{notification.content.id, notification.payload, actionKeys, picture});
    co_return serverId;
}

QCoro::Task<QString> DesktopNotifier::fetchPicture(QString address)
{
    const QUrl url(address);
    AwaitableValue<QByteArray> bytes;
    // Owned by the notifier: a notifier that goes first leaves nobody
    // waiting, so the loader drops the download and the wait never ends.
    auto *wait = new QObject(this);
    NetworkImageLoader::general().fetch(url, wait, {}, [bytes](const QByteArray &fetched, const QString &error) mutable {
        bytes.set(error.isEmpty() ? fetched : QByteArray());
    });
    const Clock::TimerId late = m_clock.callLater(pictureWaitMs, wait, [bytes, address]() mutable {
        LoggingManager::logWarning(QStringLiteral("DesktopNotifier: picture not had in time, shown without (%1)")
                                       .arg(QUrl(address).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        bytes.set(QByteArray());
    });
    const QByteArray fetched = co_await bytes;
    m_clock.cancel(late);
    // Nobody waits for a late download any more: the loader aborts it.
    delete wait;

    if (fetched.isEmpty()) co_return QString();
    if (const PictureCheck check = checkPicture(fetched); check != PictureCheck::ok) {
        LoggingManager::logWarning(QStringLiteral("DesktopNotifier: %1, shown without (%2)")
                                       .arg(check == PictureCheck::tooLarge ? QStringLiteral("picture too large")
                                                                            : QStringLiteral("not a picture"),
                                            url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        co_return QString();
    }
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/notification_pictures");
    if (!QDir().mkpath(folder)) co_return QString();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString file = folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(fetched) != fetched.size() || !out.commit()) {
        LoggingManager::logWarning(QStringLiteral("DesktopNotifier: the picture could not be kept: %1").arg(out.errorString()));
        co_return QString();
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    co_return file;
}

void DesktopNotifier::onActionInvoked(uint serverId, const QString &actionKey)
{
    const auto shown = m_shown.find(serverId);
    if (shown == m_shown.end()) return;
    if (!shown->actionKeys.contains(actionKey)) {
        LoggingManager::logWarning(QStringLiteral("DesktopNotifier: ignored an action it never offered"));
        return;
    }
    // One notification is answered once, however often the server repeats
    // the tap.
    if (shown->answered) return;
    shown->answered = true;
    const NotificationResponse response{
        shown->contentId, actionKey == kDefaultAction ? std::nullopt : std::optional<QString>(actionKey), shown->payload};
    if (m_onResponse) m_onResponse(response);
}

void DesktopNotifier::onNotificationClosed(uint serverId, uint reason)
{
    Q_UNUSED(reason);
    const auto shown = m_shown.find(serverId);
    if (shown == m_shown.end()) return;
    removePicture(shown->pictureFile);
    m_shown.erase(shown);
}

void DesktopNotifier::reportNoServer(const QString &what, const QString &error)
{
    if (m_noServerReported) return;
    m_noServerReported = true;
    LoggingManager::logWarning(QStringLiteral("DesktopNotifier: no notification server answered (%1): %2").arg(what, error));
}

void DesktopNotifier::removePicture(const QString &file)
{
    if (!file.isEmpty()) QFile::remove(file);
}

QCoro::Task<bool> initializeLocalNotifications(DesktopNotifier &notifier) { co_return co_await notifier.askCapabilities(); }

} // namespace notifications

#include "moc_desktop_notifier.cpp"
