/*
 * Runs an AppEventsManager against a loopback service, a temporary object store and a clock that
 * the test moves by hand. Events built by event() go in through track(), are read back from the
 * store with rows(), and show up as recorded bulk requests that courseIdsOf() turns into
 * comparable id lists. The store, the settings and the environment hooks are process-wide, so
 * SetUp must point them at this fixture before the manager exists, and TearDown undoes that after
 * the manager is gone. A flush runs asynchronously, which is why settle() comes before the steps
 * that need a quiet manager.
 */
#pragma once

#include "analytics/analytics_environment.h"
#include "analytics/app_events_manager.h"
#include "analytics/app_events_repository.h"
#include "analytics/event_clock.h"
#include "core/constants/settings.h"
#include "core/objectbox/objectbox_model.h"
#include "core/objectbox/objectbox_service.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace queue_test {

// Stands still until advance(); due calls run inside advance(), in order of
// their due time.
class ManualEventClock : public EventClock {
public:
    QDateTime now() const override { return m_now; }
    TimerId callLater(qint64 ms, QObject *context, std::function<void()> action) override
    {
        const TimerId id = ++m_lastId;
        // The due time is counted from the manual clock, so a call with 0 ms still waits for the
        // next advance().
        m_pending[id] = {m_now.addMSecs(ms), context, std::move(action)};
        return id;
    }
    void cancel(TimerId id) override { m_pending.erase(id); }

    void advance(qint64 ms)
    {
        const QDateTime until = m_now.addMSecs(ms);
        for (;;) {
            auto due = m_pending.end();
            // Picks the earliest call that falls inside the step. The comparison is strict and the
            // map is sorted by id, so of two calls due at the same moment the one registered first
            // runs first.
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
                if (it->second.due <= until && (due == m_pending.end() || it->second.due < due->second.due)) due = it;
            if (due == m_pending.end()) break;
            // The clock stops at each due time, so an action that schedules itself again counts
            // from there: a 3 s repeat under advance(10000) runs at 3, 6 and 9 s, and the clock
            // ends at 10 s.
            m_now = due->second.due;
            // Taken out of the map before it runs, because the action may itself add or cancel
            // calls, and the search then starts afresh.
            Pending call = std::move(due->second);
            m_pending.erase(due);
            // The QPointer turns null when its object is destroyed, so a call whose owner has gone
            // is dropped without running.
            if (call.context) call.action();
        }
        m_now = until;
    }
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending {
        QDateTime due;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    QDateTime m_now = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    TimerId m_lastId = 0;
    std::map<TimerId, Pending> m_pending;
};

inline QCoro::Task<bool> answer(bool value) { co_return value; }

// A fresh preference store, an empty object store in a temporary folder, the
// loopback service as the API host, a connectivity switch and a manual clock.
class QueueTest : public testing::Test {
protected:
    test_env::EnvOverrides env;
    test_env::Sandbox sandbox;
    QTemporaryDir storeRoot;
    fake_api::FakeApiService service;
    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
    std::unique_ptr<AppEventsManager> manager;
    bool online = true;

    void SetUp() override
    {
        env.set("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8());
        Settings::reload();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(storeRoot.filePath(QStringLiteral("objectbox")));
        // The switch is read at each check, not copied here, so a test can change online halfway
        // through.
        AnalyticsEnvironment::setInternetCheck([this] { return answer(online); });
        AnalyticsEnvironment::setVersionSource([]() -> QCoro::Task<QString> { co_return QStringLiteral("3.4.5"); });
        manager = std::make_unique<AppEventsManager>(clock);
    }

    void TearDown() override
    {
        settle();
        manager.reset();
        AppEventsRepository::getInstance().networkAccessManager().clearConnectionCache();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
        AnalyticsEnvironment::setInternetCheck({});
        AnalyticsEnvironment::setVersionSource({});
        env.restore();
        Settings::reload();
    }

    // Waits until the flush under way (if any) has stopped.
    void settle()
    {
        // Returning early matters: with no flush under way the signal would not come and the loop
        // would wait for ever.
        if (!manager || !manager->isFlushing()) return;
        QEventLoop loop;
        QObject::connect(manager.get(), &AppEventsManager::flushStopped, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void init()
    {
        test_env::wait(manager->init());
        settle();
    }
    void flushNow()
    {
        settle();
        test_env::wait(manager->flush());
    }

    static AppEvent event(int index, AppEventType type = AppEventType::courseClick)
    {
        AppEvent e;
        e.type = type;
        // One second per index keeps the times distinct and in index order: event(90) happened at
        // 09:01:30 UTC.
        e.occurredAt = QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC).addSecs(index);
        e.courseId = QString::number(index);
        return e;
    }
    void trackMany(int count, int from = 0)
    {
        for (int i = from; i < from + count; ++i) manager->track(event(i));
    }

    QList<AppEventEntity> rows() const
    {
        return obx::Box<AppEventEntity>(ObjectBoxService::instance().store())
            .query()
            .order(AppEventEntity_::createdAt)
            .build()
            .find();
    }
    QList<fake_api::RecordedRequest> bulks() const { return service.requestsTo(QStringLiteral("/api/app-events/bulk")); }
    // The course ids of one bulk request, in the order sent.
    static QStringList courseIdsOf(const fake_api::RecordedRequest &request)
    {
        QStringList ids;
        // An event without a course id gives an empty entry, so the positions still match the
        // request.
        for (const QJsonValue &e : request.json().value(QStringLiteral("events")).toArray())
            ids << e.toObject().value(QStringLiteral("courseId")).toString();
        return ids;
    }
    static QStringList range(int from, int count)
    {
        QStringList out;
        for (int i = from; i < from + count; ++i) out << QString::number(i);
        return out;
    }
};

} // namespace queue_test
