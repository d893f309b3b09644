#pragma once

#include "response/test_result/test_result_records.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>
#include <optional>

// What is known of one test's PDF job.
struct AttemptPdfState {
    std::optional<UserPdfResult> pdf;
    bool known = false;    // the service's answer for the test has arrived
    bool watching = false; // the job is being polled
    bool busy = false;     // a request or refresh is under way

    AttemptPdfState copyWith(std::optional<UserPdfResult> newPdf = std::nullopt, bool clearPdf = false,
                             std::optional<bool> newKnown = std::nullopt,
                             std::optional<bool> newWatching = std::nullopt,
                             std::optional<bool> newBusy = std::nullopt) const;
    bool operator==(const AttemptPdfState &) const = default;
};

// The label texts of a state: the long form for the tooltip and the spoken
// label, the short form beside the icon.
QString attemptPdfLabel(const AttemptPdfState &state, bool shortForm = false);

// One test's observable state; every button of the test listens to it.
class AttemptPdfNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the attempt PDF view model")
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool watching READ watching NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasJob READ hasJob NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
    Q_PROPERTY(QString longLabel READ longLabel NOTIFY changed)
    Q_PROPERTY(QString shortLabel READ shortLabel NOTIFY changed)
public:
    explicit AttemptPdfNotifier(QObject *parent = nullptr) : QObject(parent) {}
    const AttemptPdfState &value() const { return m_value; }
    void set(const AttemptPdfState &value);

    bool known() const { return m_value.known; }
    bool watching() const { return m_value.watching; }
    bool busy() const { return m_value.busy; }
    bool hasJob() const { return m_value.pdf.has_value(); }
    bool ready() const { return m_value.pdf && m_value.pdf->isReady(); }
    bool pending() const { return m_value.pdf && m_value.pdf->isPending(); }
    QString longLabel() const { return attemptPdfLabel(m_value); }
    QString shortLabel() const { return attemptPdfLabel(m_value, true); }

signals:
    void changed();

private:
    AttemptPdfState m_value;
};

// The one keeper of attempt PDF jobs: one state per test id, shared by every
// button of that test, and the polling of a pending job (every 4 s, at most
// 15 counted polls a run, only while a button of the test is attached, never
// for a wait estimated above 60 s).
class AttemptPdfViewModel : public QObject {
    Q_OBJECT
public:
    static AttemptPdfViewModel &getInstance();

    void seed(const QString &testId, std::optional<UserPdfResult> pdf, bool watch = false);
    int attach(const QString &testId);
    void detach(const QString &testId);
    QCoro::Task<UserPdfResult> request(QString testId, QString languageCode, std::optional<int> attempt = std::nullopt,
                                       std::optional<QList<PdfQuestionGroup>> include = std::nullopt,
                                       bool regenerate = false);
    QCoro::Task<std::optional<UserPdfResult>> refresh(QString testId);
    bool isPolling(const QString &testId) const { return m_polls.count(testId) > 0; }
    // A poll request of the test's run is still awaiting its answer.
    bool isPollInFlight(const QString &testId) const
    {
        const auto it = m_polls.find(testId);
        return it != m_polls.end() && it->second.inFlight;
    }
    QCoro::Task<std::optional<QString>> queueMessage();
    // Raised by every sign-out: an answer awaited across a change of it
    // belongs to the former student.
    quint64 session() const { return m_session; }
    AttemptPdfNotifier *notifier(const QString &testId);
    int attachCount(const QString &testId) const { return m_attach.value(testId); }

    // Tests: the clock the polls run on, and a fresh start.
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }
    void resetForTest();

    static constexpr qint64 pollPeriodMs = 4000;
    static constexpr int maxPolls = 15;
    static constexpr qint64 longestPolledWait = 60;

private:
    AttemptPdfViewModel();
    // Stops every poll and forgets every job (sign-out).
    void clearAll();
    struct Poll {
        quint64 run = 0;
        Clock::TimerId timer = 0;
        int ticks = 0;
        bool inFlight = false;
    };
    void set(const QString &testId, const AttemptPdfState &state) { notifier(testId)->set(state); }
    const AttemptPdfState &state(const QString &testId) { return notifier(testId)->value(); }
    void watch(const QString &testId, const UserPdfResult &job);
    void stopPoll(const QString &testId);
    void endWatch(const QString &testId, quint64 run);
    void tick(const QString &testId, quint64 run);
    QCoro::Task<> pollOnce(QString testId, quint64 run);
    static void toast(const QString &text);

    Clock *m_clock = &Clock::system();
    std::map<QString, std::unique_ptr<AttemptPdfNotifier>> m_notifiers;
    QHash<QString, int> m_attach;
    std::map<QString, Poll> m_polls;
    quint64 m_nextRun = 1;
    // Raised by every clearing: a request or refresh answered after sign-out
    // belongs to the student who asked, and writes nothing.
    quint64 m_session = 0;
    SignOutRegistry::Registration m_signOut;
};
