#pragma once

#include "utils/provider/test_stopwatch.h"
#include "utils/time/clock.h"
#include "view_model/test_submission.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// The review dialog in which an attempt ends, in both test layouts: the
// summary, the one submission, its own countdown of the test time while it
// is open, the retry of a failed final submission, and what follows success.
//
// States: reviewing (nothing set) -> submitting (submitting, locked) ->
// submitted (final, locked); a final attempt (time up or auto-submit) that
// fails stays final and offers a retry; a voluntary one that fails goes back
// to reviewing with the countdown running on from the real time.
class ReviewTestDialogTestRankingState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The running test screen's state (either layout).
    Q_PROPERTY(QObject *testState READ testState WRITE setTestState NOTIFY changed)
    Q_PROPERTY(bool autoSubmit MEMBER m_autoSubmit NOTIFY changed)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
    Q_PROPERTY(bool isFinalSubmit READ isFinalSubmit NOTIFY changed)
    Q_PROPERTY(bool submitFailed READ submitFailed NOTIFY changed)
    Q_PROPERTY(bool autoAnalysisActive READ autoAnalysisActive NOTIFY changed)
    Q_PROPERTY(int autoAnalysisSeconds READ autoAnalysisSeconds NOTIFY changed)
    Q_PROPERTY(QStringList sectionNameList READ sectionNameList NOTIFY changed)
    Q_PROPERTY(QString selectedSectionName READ selectedSectionName NOTIFY changed)
    Q_PROPERTY(QVariantList summaryRows READ summaryRows NOTIFY changed)

public:
    explicit ReviewTestDialogTestRankingState(QObject *parent = nullptr);
    ~ReviewTestDialogTestRankingState() override;

    struct Sources {
        std::function<std::unique_ptr<TestStopwatch>()> stopwatch;
        Clock *clock = nullptr;
        std::function<void(ReviewTestDialogTestRankingState *)> created;
    };
    static Sources &sources();

    static constexpr int kTickMs = 250;
    static constexpr int kAutoAnalysisSeconds = 5;

    QObject *testState() const { return m_testState; }
    void setTestState(QObject *state);
    bool isSubmitting() const { return m_isSubmitting; }
    bool isFinalSubmit() const { return m_isFinalSubmit; }
    bool submitLocked() const { return m_submitLocked; }
    bool submitFailed() const { return m_submitFailed; }
    bool autoAnalysisActive() const { return m_autoAnalysisActive; }
    int autoAnalysisSeconds() const { return m_autoAnalysisSeconds; }
    QStringList sectionNameList() const { return m_sectionNameList; }
    QString selectedSectionName() const { return m_selectedSectionName; }
    QVariantList summaryRows() const { return m_summaryRows; }
    bool isCountingDown() const { return m_countdown.isActive(); }

    // Uses the request as given (tests), or the test state's when none.
    void setRequest(TestSubmitRequest request);
    const TestSubmitRequest &request() const { return m_request; }

    // Seconds left on the dialog's own countdown; never below 0.
    int secondsLeft() const;
    // True when at least one section keeps its own clock: the screen then
    // decides what the end of the time means.
    bool handsTimeUpToEngine() const;
    bool isSolutionAnalysisOpen() const;
    static QString alertMessage(const QString &kind, const QDateTime &analysisDate);

    Q_INVOKABLE void start();
    Q_INVOKABLE void changedDropDownItem(const QString &name);
    // The section choice by arrow keys: the previous (-1) or next (+1)
    // section's summary, staying at the ends.
    Q_INVOKABLE void stepSection(int by);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void close();
    Q_INVOKABLE void backToList();
    // "solution" or "analysis": opens it, or says when it goes live.
    Q_INVOKABLE void openResult(const QString &kind);
    // One reading of the countdown (the 250 ms timer calls it; tests too).
    Q_INVOKABLE void tick();

signals:
    void changed();
    // The dialog is done: "back_to_list", the seconds left, or "0".
    void finished(const QString &result);
    // Replace the test screen by the solutions or the analysis.
    void resultRequested(const QString &kind);
    void alertRequested(const QString &title, const QString &message);

private:
    QCoro::Task<> submitTest();
    void failSubmit();
    void onTimeUp();
    void startTimer();
    void startAutoAnalysisTimer();
    void autoAnalysisStep();
    void makeTestSummaryList(const QString &name);

    QPointer<QObject> m_testState;
    bool m_autoSubmit = false;
    bool m_started = false;
    bool m_done = false;
    bool m_haveRequest = false;
    TestSubmitRequest m_request;
    bool m_isSubmitting = false;
    bool m_submitLocked = false;
    bool m_isFinalSubmit = false;
    bool m_submitFailed = false;
    bool m_autoAnalysisActive = false;
    int m_autoAnalysisSeconds = kAutoAnalysisSeconds;
    QStringList m_sectionNameList;
    QString m_selectedSectionName;
    QVariantList m_summaryRows;
    QTimer m_countdown;
    std::unique_ptr<TestStopwatch> m_stopwatch;
    Clock *m_clock = nullptr;
    Clock::TimerId m_autoTimer = 0;
};
