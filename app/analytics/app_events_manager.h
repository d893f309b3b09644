#pragma once

#include "analytics/app_event.h"
#include "analytics/app_events.h"
#include "analytics/event_clock.h"
#include "core/objectbox/store.h"
#include "data/local/local_cache.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class AppEventsRepository;

// The app-event queue: every tracked event becomes one JSON payload, kept in
// the object store until the service took it, and sent in batches of 100.
// Sending is single-flight and starts every 30 s, when 100 events wait, when
// the application leaves the foreground and once at start. A refused batch
// is tried again on later flushes; a row refused for the fifth time is
// dropped. Nothing here fails its caller: failures are logged at debug level.
//
// Events tracked before init() has opened the store wait in memory (at most
// 50; later ones are dropped). The queue outlives the process and sign-out.
class AppEventsManager : public QObject, public AppEventsSink {
    Q_OBJECT
public:
    static constexpr int kBatchSize = 100;
    static constexpr int kMaxBufferedEvents = 50;
    static constexpr qint64 kFlushIntervalMs = 30 * 1000;
    // Away for longer than this, the next return starts a new session.
    static constexpr qint64 kSessionRenewalMs = 30 * 60 * 1000;

    // The process's queue; on first use it becomes the sink of AppEvents.
    static AppEventsManager &getInstance();
    // Tests: forget the process's queue (the next getInstance() makes a new
    // one and a new session).
    static void resetInstance();

    explicit AppEventsManager(std::shared_ptr<EventClock> clock = EventClock::system(),
                              AppEventsRepository *repository = nullptr, QObject *parent = nullptr);
    ~AppEventsManager() override;

    // Opens the store, reads the device key and version, queues what was
    // buffered, starts the timer and a first flush. Runs once; a second call
    // does nothing, also after a failed first one.
    QCoro::Task<> init();
    void track(const AppEvent &event) override;
    // Completes when the flush has stopped; returns at once while another runs.
    QCoro::Task<> flush();
    void onAppBackgrounded();
    void onAppResumed();
    void dispose();
    QCoro::Task<> trackStandalone(std::optional<QString> notificationId, OrderedJsonObject properties) override;

    const QString &sessionId() const { return m_sessionId; }
    bool isFlushing() const { return m_flushing; }
    bool isTimerRunning() const { return m_timer != 0; }
    // The store is open and the queue sends what it holds; the timer may run
    // before (a window shown starts it), and then its flushes send nothing.
    bool isOpen() const { return m_cache.has_value(); }
    qsizetype bufferedCount() const { return m_buffer.size(); }

signals:
    // A flush has stopped, whatever its outcome.
    void flushStopped();

private:
    AppEventContext context() const;
    void enqueue(const AppEvent &event);
    void drainBuffer();
    void startFlushTimer();
    void stopFlushTimer();
    void startFlush();
    QCoro::Task<> sendQueued();

    std::shared_ptr<EventClock> m_clock;
    AppEventsRepository *m_repository;
    std::optional<LocalCache> m_cache;
    // A handle, not the service: after the store closed, calls on it fail
    // cleanly instead of reaching a service that is gone.
    obx::Store m_store;
    bool m_started = false;
    QString m_deviceKey;
    std::optional<QString> m_appVersion;
    QString m_sessionId;
    std::optional<QDateTime> m_backgroundTime;
    EventClock::TimerId m_timer = 0;
    bool m_flushing = false;
    QList<AppEvent> m_buffer;
};
