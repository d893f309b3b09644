#pragma once

#include "core/router/tab_on_screen.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

// Counts the time a student spends on a class page and reports each watch
// period to the service: on pause, every 60 s while the class is live, and
// once more when the page closes. It also carries the page's "Mark done"
// state. Periods restart before each report is sent, so overlapping saves
// never count the same seconds twice. The last report goes when its own page
// closes.
class WatchProgressTracker : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString classId MEMBER m_classId NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseId MEMBER m_courseId NOTIFY argumentsChanged)
    Q_PROPERTY(bool isLive MEMBER m_isLive NOTIFY argumentsChanged)
    // The room has been live while the page was open: live rules from then on.
    Q_PROPERTY(bool hasBeenLive MEMBER m_hasBeenLive NOTIFY argumentsChanged)
    // Anything with an invokable `int currentPositionSeconds()` (negative: none),
    // in the program the playback element's state.
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool isMarkedComplete READ isMarkedComplete WRITE setMarkedComplete NOTIFY completionChanged)
    Q_PROPERTY(bool markCompleteBusy READ markCompleteBusy NOTIFY completionChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // The opener's completion callback as the page's route hands it over
    // (a RouteCallback<bool>); anything else is no callback.
    Q_PROPERTY(QVariant markAsCompleteCallback READ markAsCompleteCallback WRITE setMarkAsCompleteCallback)
public:
    explicit WatchProgressTracker(QObject *parent = nullptr);
    ~WatchProgressTracker() override;

    void classBegin() override {}
    void componentComplete() override { placeIn(this); }
    void onPageClosed() override { close(); }

    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }
    QObject *player() const { return m_player; }
    void setPlayer(QObject *player);
    bool isMarkedComplete() const { return m_isMarkedComplete; }
    void setMarkedComplete(bool complete);
    bool markCompleteBusy() const { return m_markCompleteBusy; }
    QVariant markAsCompleteCallback() const { return m_markAsCompleteCallback; }
    void setMarkAsCompleteCallback(const QVariant &callback);
    bool running() const { return m_timer != 0; }
    bool watchingLive() const { return m_isLive || m_hasBeenLive; }
    bool canReport() const { return !m_classId.isEmpty() && !m_courseId.isEmpty(); }

    // Starts the report period and the 1 s timer (only with both ids).
    Q_INVOKABLE void start();
    // Starts a report without waiting for it.
    Q_INVOKABLE void saveProgressOnPause();
    // The page left the tree: stop counting and send the closing report;
    // history, streak and course progress are told afterwards.
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggleComplete();

    QCoro::Task<bool> logVideoTime();
    QCoro::Task<> saveProgressOnClose();
    // Told the new state after a successful completion change.
    std::function<void(bool)> onMarkAsCompleteChanged;

signals:
    void argumentsChanged();
    void playerChanged();
    void completionChanged();
    void runningChanged();
    // The closing report and the refreshes after it are done.
    void closed();

private:
    void tick();
    void readPosition();
    void scheduleTick();
    void stopTimer();
    QCoro::Task<> runMarkComplete(bool target);
    QCoro::Task<> runPauseSave();
    // A report the service did not take joins the period now counting.
    void keepFailedPeriod(const QDateTime &start, qint64 watched, std::optional<qint64> firstPosition);

    Clock *m_clock;
    QPointer<QObject> m_player;
    QString m_classId;
    QString m_courseId;
    bool m_isLive = false;
    bool m_hasBeenLive = false;
    std::optional<QDateTime> m_watchStart;
    Clock::TimerId m_timer = 0;
    qint64 m_watchedSeconds = 0;
    qint64 m_secondsSinceAttempt = 0;
    std::optional<qint64> m_startPositionSeconds;
    qint64 m_endPositionSeconds = 0;
    // The running pause saves; the closing save waits for the one pending when it began.
    struct PendingSave;
    std::shared_ptr<PendingSave> m_pendingSave;
    bool m_anyProgressLogged = false;
    bool m_isMarkedComplete = false;
    bool m_markCompleteBusy = false;
    bool m_closing = false;
    QVariant m_markAsCompleteCallback;
};
