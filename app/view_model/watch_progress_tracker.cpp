#include "view_model/watch_progress_tracker.h"

#include "analytics/app_events.h"
#include "core/async/awaitable_value.h"
#include "core/async/owned_task.h"
#include "core/router/route_args.h"
#include "network/api_manager.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/watch_history_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/widgets/my_widget.h"
#include "view_model/course_detail_view_model.h"

#include <QJsonArray>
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

// Reports that have not reached the service yet: the closing one until it
// is answered (the program may quit first), and any that failed once their
// page had gone. Sent at the next class start. The store is the user's: it
// is emptied at sign-out with the rest of the preferences.
const QString kUnsentKey = QStringLiteral("unsentWatchReports");
// A long time without the service keeps this many periods, the newest.
constexpr int kMaxUnsent = 100;

QJsonArray unsentReports()
{
    return QJsonDocument::fromJson(SharedPreferenceManager().getString(kUnsentKey).toUtf8()).array();
}

void setUnsentReports(const QJsonArray &reports)
{
    SharedPreferenceManager().setString(
        kUnsentKey, reports.isEmpty() ? std::nullopt
                                      : std::optional(QString::fromUtf8(QJsonDocument(reports).toJson(QJsonDocument::Compact))));
}

// The store is the signed-in student's: a report whose answer came after its
// student signed out is not theirs to keep, nor to send with another's session.
bool ofSignedInUser(const QJsonObject &body)
{
    const QString userId = MyDevice::userId().value_or(QString());
    return !userId.isEmpty() && body.value(QStringLiteral("userId")).toString() == userId;
}

void keepUnsent(const QJsonObject &body)
{
    if (!ofSignedInUser(body)) return;
    QJsonArray reports = unsentReports();
    if (reports.contains(body)) return;
    reports.append(body);
    while (reports.size() > kMaxUnsent) reports.removeFirst();
    setUnsentReports(reports);
}

void dropUnsent(const QJsonObject &body)
{
    QJsonArray reports = unsentReports();
    for (qsizetype i = reports.size() - 1; i >= 0; --i)
        if (reports.at(i).toObject() == body) reports.removeAt(i);
    setUnsentReports(reports);
}

// Reports on their way: a kept one still travelling is not sent again.
QList<QJsonObject> travelling;

QCoro::Task<QJsonObject> postReport(const QJsonObject &body)
{
    // The closing report leaves with the page: it must not be cancelled with it.
    ReadOptions options;
    options.scope = ApiReadScope::unscoped;
    travelling.append(body);
    try {
        QJsonObject reply = co_await ApiManager::getInstance().makePostCall(QStringLiteral("class-progress"), body, options);
        travelling.removeOne(body);
        co_return reply;
    } catch (...) {
        travelling.removeOne(body);
        throw;
    }
}

// One sender at a time: two pages opened in a row must not send a period twice.
bool sendingUnsent = false;

QCoro::Task<> sendUnsentReports()
{
    if (sendingUnsent) co_return;
    sendingUnsent = true;
    for (const QJsonValue &report : unsentReports()) {
        const QJsonObject body = report.toObject();
        if (!ofSignedInUser(body)) break;
        if (travelling.contains(body)) continue;
        try {
            co_await postReport(body);
            dropUnsent(body);
        } catch (...) {
            // Still no service: the rest waits for the next start too.
            LoggingManager::logError(QStringLiteral("_logVideoTime failed"), std::current_exception());
            break;
        }
    }
    sendingUnsent = false;
}

} // namespace watch_progress_impl

WatchProgressTracker::WatchProgressTracker(QObject *parent) : QObject(parent), m_clock(&Clock::system())
{
    // The window closing while a class plays: the last period goes now (and
    // is kept until the service has it).
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
        if (state == AppLifecycle::State::detached && running()) close();
    });
}

WatchProgressTracker::~WatchProgressTracker() { stopTimer(); }

void WatchProgressTracker::setPlayer(QObject *player)
{
    if (m_player == player) return;
    m_player = player;
    emit playerChanged();
}

void WatchProgressTracker::setMarkAsCompleteCallback(const QVariant &callback)
{
    m_markAsCompleteCallback = callback;
    onMarkAsCompleteChanged = nullptr;
    if (callback.metaType() == QMetaType::fromType<RouteCallback<bool>>()) {
        if (const auto route = callback.value<RouteCallback<bool>>())
            onMarkAsCompleteChanged = [route](bool complete) { route(complete); };
    }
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
    watch_progress_impl::sendUnsentReports();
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
    m_secondsSinceAttempt += 1;
    // Seconds kept from a failed report do not bring the next one forward.
    if (watchingLive() && m_secondsSinceAttempt >= 60) saveProgressOnPause();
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
    const std::optional<qint64> firstPosition = m_startPositionSeconds;
    const qint64 startPosition = m_startPositionSeconds.value_or(0);
    const qint64 endPosition = m_endPositionSeconds;
    const bool live = watchingLive();
    m_watchStart = m_clock->now();
    m_watchedSeconds = 0;
    m_secondsSinceAttempt = 0;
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
    LoggingManager::logDebug(QStringLiteral("_logVideoTime request ")
                             + QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    // The page's last period must outlive the program, which may quit before the answer.
    const bool last = m_closing;
    if (last) watch_progress_impl::keepUnsent(body);
    const auto sent = co_await settle(this, watch_progress_impl::postReport(body));
    if (!sent.failure) {
        if (last) watch_progress_impl::dropUnsent(body);
        LoggingManager::logDebug(QStringLiteral("_logVideoTime response ")
                                 + QString::fromUtf8(QJsonDocument(*sent.value).toJson(QJsonDocument::Compact)));
        co_return true;
    }
    LoggingManager::logError(QStringLiteral("_logVideoTime failed"), sent.failure);
    // The seconds are not lost: the page's next report carries them, or,
    // once the page is closing or gone, the next class start sends them.
    if (!sent.ownerGone && !m_closing) keepFailedPeriod(start, watched, firstPosition);
    else watch_progress_impl::keepUnsent(body);
    co_return false;
}

void WatchProgressTracker::keepFailedPeriod(const QDateTime &start, qint64 watched, std::optional<qint64> firstPosition)
{
    m_watchedSeconds += watched;
    if (!m_watchStart || start < *m_watchStart) m_watchStart = start;
    if (firstPosition) m_startPositionSeconds = firstPosition;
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
    const auto outcome = co_await settle(this, logVideoTime());
    const bool logged = outcome.value.value_or(false);
    if (!outcome.ownerGone) {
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
    // The tile keeps its state until the service took the change: a refused
    // or lost mark never reads "Completed", even for a moment.
    m_markCompleteBusy = true;
    emit completionChanged();
    auto &model = CourseDetailViewModel::getInstance();
    const auto marked = co_await settle(this, target ? model.markClassAsComplete(userId, m_courseId, m_classId)
                                                     : model.markClassAsUnComplete(userId, m_courseId, m_classId));
    if (marked.failure)
        LoggingManager::logError(QStringLiteral("mark class ") + (target ? QStringLiteral("complete")
                                                                         : QStringLiteral("not complete"))
                                     + QStringLiteral(" failed"),
                                 marked.failure);
    if (marked.ownerGone) co_return;
    const bool ok = marked.value.value_or(false);
    m_markCompleteBusy = false;
    if (ok) m_isMarkedComplete = target;
    emit completionChanged();
    if (ok) {
        if (onMarkAsCompleteChanged) onMarkAsCompleteChanged(target);
        MyWidget::showInfoSnackBar(this, target ? QStringLiteral("Marked as completed") : QStringLiteral("Marked as not completed"));
    } else {
        MyWidget::showErrorSnackBar(this, QStringLiteral("Couldn't update the class. Please try again."));
    }
}

#include "moc_watch_progress_tracker.cpp"
