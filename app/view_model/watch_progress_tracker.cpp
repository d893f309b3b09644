#include "view_model/watch_progress_tracker.h"

#include "analytics/app_events.h"
#include "core/async/awaitable_value.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/watch_history_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/widgets/my_widget.h"
#include "view_model/course_detail_view_model.h"

#include <QJsonDocument>
#include <QJsonObject>

struct WatchProgressTracker::PendingSave {
    AwaitableValue<bool> done;
};

namespace watch_progress_impl {

QString signedInUserId()
{
    const QString id = MyDevice::userId().value_or(QString());
    if (id.isEmpty())
        LoggingManager::logFatal(QStringLiteral("WatchProgressTracker: no signed-in user id; reporting for an empty user"));
    return id;
}

qint64 epochMs(const QDateTime &time) { return time.toMSecsSinceEpoch(); }

} // namespace watch_progress_impl

WatchProgressTracker::WatchProgressTracker(QObject *parent) : QObject(parent), m_clock(&Clock::system()) {}

WatchProgressTracker::~WatchProgressTracker() { stopTimer(); }

void WatchProgressTracker::setPlayer(QObject *player)
{
    if (m_player == player) return;
    m_player = player;
    emit playerChanged();
}

void WatchProgressTracker::setMarkedComplete(bool complete)
{
    if (m_isMarkedComplete == complete) return;
    m_isMarkedComplete = complete;
    emit completionChanged();
}

void WatchProgressTracker::start()
{
    if (!canReport() || m_closing) return;
    m_watchStart = m_clock->now();
    stopTimer();
    scheduleTick();
    emit runningChanged();
}

void WatchProgressTracker::scheduleTick()
{
    m_timer = m_clock->callLater(1000, this, [this] {
        m_timer = 0;
        scheduleTick(); // periodic: the next tick is due a second after this one
        tick();
    });
}

void WatchProgressTracker::stopTimer()
{
    if (m_timer) m_clock->cancel(m_timer);
    m_timer = 0;
}

void WatchProgressTracker::tick()
{
    m_watchedSeconds += 1;
    if (watchingLive() && m_watchedSeconds >= 60) saveProgressOnPause();
    readPosition();
}

void WatchProgressTracker::readPosition()
{
    if (!m_player) return;
    int position = -1;
    if (!QMetaObject::invokeMethod(m_player.data(), "currentPositionSeconds", Qt::DirectConnection,
                                   Q_RETURN_ARG(int, position)))
        return;
    if (position < 0) return;
    m_endPositionSeconds = position;
    if (!m_startPositionSeconds) m_startPositionSeconds = position;
}

QCoro::Task<bool> WatchProgressTracker::logVideoTime()
{
    if (!m_watchStart || m_watchedSeconds == 0) co_return false;
    // The last tick's reading lags playback by up to a second (more when the
    // event loop is busy): a pause is reported where playback stopped.
    if (!watchingLive()) readPosition();
    const QDateTime start = *m_watchStart;
    const qint64 watched = m_watchedSeconds;
    const qint64 startPosition = m_startPositionSeconds.value_or(0);
    const qint64 endPosition = m_endPositionSeconds;
    const bool live = watchingLive();
    m_watchStart = m_clock->now();
    m_watchedSeconds = 0;
    m_startPositionSeconds.reset();

    const qint64 span = live ? watched : endPosition;
    const qint64 startMs = watch_progress_impl::epochMs(start);
    const qint64 endMs = startMs + span * 1000;
    const QString userId = watch_progress_impl::signedInUserId();
    if (startMs == endMs) co_return false;

    QJsonObject body{
        {QStringLiteral("courseId"), m_courseId},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("classId"), m_classId},
        {QStringLiteral("userStartTime"), startMs},
        {QStringLiteral("userEndTime"), endMs},
        {QStringLiteral("duration"), watched},
    };
    if (!live) {
        body.insert(QStringLiteral("userStartTimeInSeconds"), startPosition);
        body.insert(QStringLiteral("userEndTimeInSeconds"), endPosition);
    }
    // Nothing of `this` is touched after the request: the page may be gone.
    LoggingManager::logDebug(QStringLiteral("_logVideoTime request ")
                             + QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    try {
        // The closing report leaves with the page: it must not be cancelled with it.
        ReadOptions options;
        options.scope = ApiReadScope::unscoped;
        auto pending = ApiManager::getInstance().makePostCall(QStringLiteral("class-progress"), body, options);
        const QJsonObject reply = co_await pending;
        LoggingManager::logDebug(QStringLiteral("_logVideoTime response ")
                                 + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        co_return true;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("_logVideoTime failed"), std::current_exception());
        co_return false;
    }
}

void WatchProgressTracker::saveProgressOnPause()
{
    if (!canReport()) return;
    runPauseSave();
}

QCoro::Task<> WatchProgressTracker::runPauseSave()
{
    auto save = std::make_shared<PendingSave>();
    m_pendingSave = save;
    const QPointer<WatchProgressTracker> self(this);
    const bool logged = co_await logVideoTime();
    if (self) {
        if (logged) m_anyProgressLogged = true;
        if (m_pendingSave == save) m_pendingSave.reset();
    }
    save->done.set(logged);
}

void WatchProgressTracker::close()
{
    if (m_closing) return;
    m_closing = true;
    stopTimer();
    emit runningChanged();
    if (!canReport()) {
        emit closed();
        return;
    }
    saveProgressOnClose();
}

QCoro::Task<> WatchProgressTracker::saveProgressOnClose()
{
    const std::shared_ptr<PendingSave> pending = m_pendingSave;
    const QString courseId = m_courseId;
    const QPointer<WatchProgressTracker> self(this);
    bool anyLogged = m_anyProgressLogged;
    const bool logged = co_await logVideoTime();
    if (pending) {
        // The earlier save decides too: it may have been accepted meanwhile.
        if (co_await pending->done) anyLogged = true;
    }
    if (self && self->m_anyProgressLogged) anyLogged = true;
    if (logged || anyLogged) {
        WatchHistoryRepository::getInstance().markChanged();
        AppEvents::noteStudyActivity();
        if ((logged || pending) && CourseDetailViewModel::getInstance().courseListItem().courseId == courseId) {
            try {
                co_await CourseDetailViewModel::getInstance().getCourseProgressData();
            } catch (...) {
                LoggingManager::logError(QStringLiteral("course progress refresh after watching failed"),
                                         std::current_exception());
            }
        }
    }
    if (self) emit self->closed();
}

void WatchProgressTracker::toggleComplete()
{
    if (m_markCompleteBusy) return;
    runMarkComplete(!m_isMarkedComplete);
}

QCoro::Task<> WatchProgressTracker::runMarkComplete(bool target)
{
    const QString userId = watch_progress_impl::signedInUserId();
    m_markCompleteBusy = true;
    m_isMarkedComplete = target;
    emit completionChanged();
    const QPointer<WatchProgressTracker> self(this);
    bool ok = false;
    try {
        auto &model = CourseDetailViewModel::getInstance();
        ok = target ? co_await model.markClassAsComplete(userId, m_courseId, m_classId)
                    : co_await model.markClassAsUnComplete(userId, m_courseId, m_classId);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("mark class ") + (target ? QStringLiteral("complete")
                                                                         : QStringLiteral("not complete"))
                                     + QStringLiteral(" failed"),
                                 std::current_exception());
        ok = false;
    }
    if (!self) co_return;
    m_markCompleteBusy = false;
    if (!ok) m_isMarkedComplete = !target;
    emit completionChanged();
    if (ok) {
        if (onMarkAsCompleteChanged) onMarkAsCompleteChanged(target);
        MyWidget::showInfoSnackBar(this, target ? QStringLiteral("Marked as completed") : QStringLiteral("Marked as not completed"));
    } else {
        MyWidget::showErrorSnackBar(this, QStringLiteral("Couldn't update the class. Please try again."));
    }
}
