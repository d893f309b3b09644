/*
 * Stores tracked events in a local queue and sends them in batches, oldest first. Until init has
 * opened the store, track keeps events in a small memory buffer, which init then drains before it
 * starts the timer and the first flush. Later flushes come from the timer, from a full batch and
 * from the app going to the background, and m_flushing lets only one run at a time. The awaits of
 * init and the flush go through settle, and the code returns at once if the manager is gone. The
 * standalone notification event skips the queue.
 */
#include "analytics/app_events_manager.h"

#include "analytics/analytics_environment.h"
#include "analytics/app_events_repository.h"
#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/objectbox/objectbox_model.h"
#include "core/objectbox/objectbox_service.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/logout/logout_preferences.h"

#include <QJsonDocument>
#include <QUuid>

namespace {

QString newSessionId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString describeCurrent() { return LoggingManager::describe(std::current_exception()); }

} // namespace

namespace app_events_manager {
// Kept for the life of the process, past the application object.
AppEventsManager *&instanceSlot()
{
    static AppEventsManager *instance = nullptr;
    return instance;
}
} // namespace app_events_manager

AppEventsManager &AppEventsManager::getInstance()
{
    AppEventsManager *&instance = app_events_manager::instanceSlot();
    if (!instance) {
        instance = new AppEventsManager();
        AppEvents::setSink(instance);
    }
    return *instance;
}

// The slot is emptied and the sink removed before the delete, so an event tracked afterwards goes
// to the logging sink and not to a destroyed object.
void AppEventsManager::resetInstance()
{
    AppEventsManager *instance = std::exchange(app_events_manager::instanceSlot(), nullptr);
    if (!instance) return;
    AppEvents::setSink(nullptr);
    delete instance;
}

// A null clock or repository selects the shared default. The constructor does not install the
// manager as the sink; getInstance does that.
AppEventsManager::AppEventsManager(std::shared_ptr<EventClock> clock, AppEventsRepository *repository,
                                   QObject *parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : EventClock::system())
    , m_repository(repository ? repository : &AppEventsRepository::getInstance())
    , m_sessionId(newSessionId())
{
}

AppEventsManager::~AppEventsManager() { stopFlushTimer(); }

QCoro::Task<> AppEventsManager::init()
{
    if (m_started) co_return;
    // Set before the first await, so a second call made while this one is suspended returns at
    // once.
    m_started = true;
    try {
        const auto opened = co_await settle(this, ObjectBoxService::init());
        if (opened.ownerGone) co_return;
        if (opened.failure) std::rethrow_exception(opened.failure);
        m_store = (*opened.value)->store();
        m_cache.emplace(**opened.value);

        const auto userLoaded = co_await settle(this, UserDataHelper::getInstance().loaded());
        if (userLoaded.ownerGone) co_return;
        if (userLoaded.failure) std::rethrow_exception(userLoaded.failure);
        m_deviceKey = SharedPreferenceManager().getString(logout_keys::deviceUniqueKey);
        const auto version = co_await settle(this, AnalyticsEnvironment::appVersion());
        if (version.ownerGone) co_return;
        if (version.failure) std::rethrow_exception(version.failure);
        m_appVersion = *version.value;

        // The drain comes after the user, device key and version are loaded, because enqueue
        // writes them into the stored text and later changes do not reach it.
        drainBuffer();
        startFlushTimer();
        startFlush();
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEventsManager.init failed: ") + describeCurrent());
    }
}

AppEventContext AppEventsManager::context() const
{
    AppEventContext context;
    context.sessionId = m_sessionId;
    context.platform = Settings::platformKey();
    if (const auto &user = UserDataHelper::getInstance().user()) context.userId = user->userId;
    context.deviceId = m_deviceKey;
    context.appVersion = m_appVersion;
    return context;
}

// Needs m_cache to be set. The payload becomes text here, so a row keeps the user and session of
// this moment even when it is sent after a logout or a session change.
void AppEventsManager::enqueue(const AppEvent &event)
{
    AppEvent stamped = event;
    if (!stamped.occurredAt.isValid()) stamped.occurredAt = m_clock->now();
    m_cache->enqueueAppEvent(QString::fromUtf8(stamped.toPayload(context()).toJson()));
}

void AppEventsManager::track(const AppEvent &event)
{
    try {
        // Screen views leave no breadcrumb; other events leave one even if the full buffer below
        // drops them.
        if (event.type != AppEventType::screenView)
            CrashReporter::breadcrumb(QStringLiteral("event"), event.breadcrumbMessage());
        if (!m_cache) {
            // Before the store is open: keep a few, drop the rest quietly.
            if (m_buffer.size() < kMaxBufferedEvents) m_buffer.append(event);
            return;
        }
        enqueue(event);
        m_cache->trimAppEventQueue();
        if (m_cache->appEventQueueLength() >= kBatchSize) startFlush();
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEventsManager.track(") + app_event_type::eventName(event.type)
                                 + QStringLiteral(") failed: ") + describeCurrent());
    }
}

void AppEventsManager::drainBuffer()
{
    if (!m_cache || m_buffer.isEmpty()) return;
    // Each buffered event keeps the time it was tracked at.
    const QList<AppEvent> buffered = std::exchange(m_buffer, {});
    for (const AppEvent &event : buffered) enqueue(event);
    m_cache->trimAppEventQueue();
}

void AppEventsManager::startFlush()
{
    // Not awaited: the task runs on by itself and reports through flushStopped.
    auto running = flush();
    Q_UNUSED(running);
}

// Returns without flushStopped when the store is not open or another flush is running. Otherwise
// the signal follows success, failure and being offline alike, unless the manager is destroyed
// during an await.
QCoro::Task<> AppEventsManager::flush()
{
    if (!m_cache || m_flushing) co_return;
    m_flushing = true;
    const auto checked = co_await settle(this, AnalyticsEnvironment::isInternet());
    if (checked.ownerGone) co_return;
    std::exception_ptr failure = checked.failure;
    if (!failure && *checked.value) {
        const auto sent = co_await settle(this, sendQueued());
        if (sent.ownerGone) co_return;
        failure = sent.failure;
    }
    if (failure)
        LoggingManager::logDebug(LogArea::analytics,
                                 QStringLiteral("AppEventsManager.flush failed: ") + LoggingManager::describe(failure));
    // Cleared before the signal, so a directly connected slot can start the next flush.
    m_flushing = false;
    emit flushStopped();
}

QCoro::Task<> AppEventsManager::sendQueued()
{
    while (m_cache) {
        obx::Box<AppEventEntity> box(m_store);
        const QList<AppEventEntity> rows =
            box.query().order(AppEventEntity_::createdAt).limit(kBatchSize).build().find();
        if (rows.isEmpty()) co_return;

        QList<AppEventEntity> decoded;
        QList<QByteArray> payloads;
        QList<qint64> unreadable;
        for (const AppEventEntity &row : rows) {
            const QByteArray text = row.payloadJson.toUtf8();
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(text, &error);
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                unreadable.append(row.obxId);
                continue;
            }
            decoded.append(row);
            // The stored text goes out as it is: re-encoding would sort its keys.
            payloads.append(text);
        }
        // Rows whose text is not a JSON object are deleted; left in place, they would come back at
        // the head of each later read.
        if (!unreadable.isEmpty()) box.removeMany(unreadable);
        if (decoded.isEmpty()) continue;

        const auto sending = co_await settle(this, m_repository->sendBulk(payloads));
        if (sending.ownerGone || !m_cache) co_return;
        if (sending.failure) std::rethrow_exception(sending.failure);
        const bool accepted = *sending.value;
        // A refusal ends the pass, as looping on could send the same rows again straight away. A
        // send that throws leaves earlier, through flush's log, and bumps no attempts.
        if (!accepted) {
            m_cache->bumpAppEventAttempts(decoded);
            co_return;
        }
        // Rows are removed only after acceptance, so a process that ends during the send still has
        // them. The ids come from the batch just sent, so events queued meanwhile are untouched.
        QList<qint64> sent;
        for (const AppEventEntity &row : decoded) sent.append(row.obxId);
        box.removeMany(sent);
        // Compares the rows read, not those sent: a full read with two unreadable rows goes round
        // again, while a short read means the end of the queue was reached.
        if (rows.size() < kBatchSize) co_return;
    }
}

void AppEventsManager::startFlushTimer()
{
    stopFlushTimer();
    m_timer = m_clock->callLater(kFlushIntervalMs, this, [this] {
        // The timer fires once and re-arms itself. Its id is zeroed first, so the stop inside
        // startFlushTimer does not cancel a timer that has already fired.
        m_timer = 0;
        startFlushTimer();
        startFlush();
    });
}

void AppEventsManager::stopFlushTimer()
{
    if (m_timer) m_clock->cancel(m_timer);
    m_timer = 0;
}

void AppEventsManager::onAppBackgrounded()
{
    m_backgroundTime = m_clock->now();
    stopFlushTimer();
    startFlush();
}

void AppEventsManager::onAppResumed()
{
    // The absence must be longer than kSessionRenewalMs; exactly that long keeps the session, as
    // does a resume with no recorded background time.
    if (m_backgroundTime && m_backgroundTime->msecsTo(m_clock->now()) > kSessionRenewalMs)
        m_sessionId = newSessionId();
    // Cleared so that a second resume without a new background period cannot renew the session
    // again.
    m_backgroundTime.reset();
    startFlushTimer();
}

void AppEventsManager::dispose() { stopFlushTimer(); }

// Reads both ids straight from the preferences and uses neither m_cache nor the loaded user, so it
// does not depend on init. No member is touched after the await, which is why settle is not
// needed. A failed send is logged and the event is not kept.
QCoro::Task<> AppEventsManager::trackStandalone(std::optional<QString> notificationId, OrderedJsonObject properties)
{
    try {
        const SharedPreferenceManager preferences;
        const OrderedJsonObject payload = notificationReceivedPayload(
            m_clock->now(), Settings::platformKey(), preferences.getString(QStringLiteral("userId")),
            preferences.getString(logout_keys::deviceUniqueKey), notificationId, properties);
        auto sending = m_repository->sendOne(payload.toJson());
        co_await sending;
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, QStringLiteral("AppEventsManager.trackStandalone(")
                                 + QString::fromLatin1(kNotificationReceivedEventName) + QStringLiteral(") failed: ")
                                 + describeCurrent());
    }
}

#include "moc_app_events_manager.cpp"
