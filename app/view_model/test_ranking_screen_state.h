#pragma once

#include "response/test_series/test_question_models.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/provider/display_wake_lock.h"
#include "utils/provider/html_lru_cache.h"
#include "utils/provider/test_ranking_provider.h"
#include "utils/provider/test_resume_memo.h"
#include "utils/provider/test_stopwatch.h"
#include "utils/time/clock.h"
#include "view_model/test_attempt_keeper.h"
#include "view_model/test_submission.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

// The running state of a test in the classic layout: the loaded attempt, the
// current section and question, the clock, answering, pause and resume. The
// screen binds to its properties and calls its operations; everything that
// decides lives here, so it is tested without a window.
//
// The clock is a stopwatch read every 200 ms: each whole second it has
// measured is one clock second, so ticks that arrive late are made up in one
// burst, and seconds measured while paused are consumed without counting.
class StartTestScreenTestRankingState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Arguments, set by the opener before start().
    Q_PROPERTY(QString language MEMBER m_language NOTIFY argumentsChanged)
    Q_PROPERTY(QString testId MEMBER m_testId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant batchId READ batchIdValue WRITE setBatchIdValue NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant scopeId READ scopeIdValue WRITE setScopeIdValue NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant courseId READ courseIdValue WRITE setCourseIdValue NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant categoryId READ categoryIdValue WRITE setCategoryIdValue NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant packageId READ packageIdValue WRITE setPackageIdValue NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant analysisDate READ analysisDateValue WRITE setAnalysisDateValue NOTIFY argumentsChanged)
    Q_PROPERTY(QString testType MEMBER m_testType NOTIFY argumentsChanged)
    Q_PROPERTY(bool isTestGenerator MEMBER m_isTestGenerator NOTIFY argumentsChanged)
    Q_PROPERTY(int pattern READ patternValue WRITE setPatternValue NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant instructions MEMBER m_instructions NOTIFY argumentsChanged)
    Q_PROPERTY(bool isPause MEMBER m_openedToResume NOTIFY argumentsChanged)

    Q_PROPERTY(TestRankingProvider *provider READ provider CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool isQuestionAvailable READ isQuestionAvailable NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(bool canPause READ canPause NOTIFY argumentsChanged)
    Q_PROPERTY(bool hasHindi READ hasHindi NOTIFY changed)
    Q_PROPERTY(QString selectedLanguage READ selectedLanguage NOTIFY changed)
    Q_PROPERTY(QStringList languageList READ languageList NOTIFY changed)
    Q_PROPERTY(int sectionIndex READ sectionIndex NOTIFY changed)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY changed)
    Q_PROPERTY(int sectionCount READ sectionCount NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(int totalTime READ totalTime NOTIFY clockChanged)
    Q_PROPERTY(QString keypadEntry READ keypadEntry NOTIFY changed)
    Q_PROPERTY(bool isSkip READ isSkip NOTIFY changed)
    Q_PROPERTY(bool isSubmitSection READ isSubmitSection NOTIFY changed)
    Q_PROPERTY(bool isSubmitDialogOpen READ isSubmitDialogOpen NOTIFY changed)
    // A finished attempt of this test that the service has not confirmed yet.
    Q_PROPERTY(bool hasPendingSubmission READ hasPendingSubmission NOTIFY changed)
    Q_PROPERTY(bool bookmarkBusy READ bookmarkBusy NOTIFY changed)
    Q_PROPERTY(bool pauseSaving READ pauseSaving NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userPicture READ userPicture NOTIFY changed)
    Q_PROPERTY(int sectionNumericCount READ sectionNumericCount NOTIFY changed)

public:
    enum class Phase { running, submitDialog, closed };

    explicit StartTestScreenTestRankingState(QObject *parent = nullptr);
    ~StartTestScreenTestRankingState() override;

    // Where every new state takes its stopwatch and its clock of delayed
    // steps: the system's, unless a test puts its own in first.
    struct Sources {
        std::function<std::unique_ptr<TestStopwatch>()> stopwatch;
        Clock *clock = nullptr;
    };
    static Sources &sources();

    // --- what the screen reads
    TestRankingProvider *provider() { return &m_provider; }
    bool isLoading() const { return m_isLoading; }
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool hasError() const { return m_errorMessage.has_value(); }
    bool isQuestionAvailable() const;
    bool paused() const { return m_isPause; }
    bool canPause() const;
    bool hasHindi() const { return m_hasHindi; }
    QString selectedLanguage() const { return m_selectedLanguage; }
    QStringList languageList() const { return m_languageList; }
    int sectionIndex() const { return m_sectionIndex; }
    int questionIndex() const { return m_questionIndex; }
    int sectionCount() const { return int(m_sectionList.size()); }
    int questionCount() const;
    int totalTime() const { return m_totalTime; }
    QString keypadEntry() const { return m_keypadEntry; }
    bool isSkip() const;
    bool isSubmitSection() const;
    bool isSubmitDialogOpen() const { return m_isSubmitDialogOpen; }
    bool hasPendingSubmission() const { return m_hasPendingSubmission; }
    bool bookmarkBusy() const { return m_bookmarkBusy > 0; }
    bool pauseSaving() const { return m_pauseSaving; }
    QString userName() const { return m_userName; }
    QString userPicture() const { return m_userPicture; }
    int sectionNumericCount() const;
    int secondsOnQuestion() const { return m_secondsOnQuestion; }
    bool isTickRunning() const { return m_tickTimer.isActive(); }
    bool keepsDisplayAwake() const { return m_wakeLock.held(); }
    const std::optional<GetTestSeriesQuestionListMongoResponse> &model() const { return m_model; }
    const QList<SectionData> &sectionList() const { return m_sectionList; }
    const HtmlLruCache &htmlCache() const { return m_htmlCache; }
    QString resumeMemoKey() const;
    std::optional<QString> pausePackage() const;

    // --- start and load
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();

    // --- question content (cleaned, cached; "" outside the loaded test)
    Q_INVOKABLE QString questionHtml(int questionIndex);
    Q_INVOKABLE QString comprehensiveHtml(int questionIndex);
    Q_INVOKABLE QString optionHtml(int option, int questionIndex);
    Q_INVOKABLE bool hasPassage(int questionIndex) const;
    // 1 single choice, 2 numeric, 3 other choice; 0 outside the test.
    Q_INVOKABLE int answerKind(int questionIndex) const;
    // 4, or 5 when option 5 has text in the selected language.
    Q_INVOKABLE int optionCount(int questionIndex);
    Q_INVOKABLE bool isAnsweredForOptional(int option, int questionIndex) const;
    Q_INVOKABLE bool isSaved(int questionIndex) const;
    // The stored numeric answer of a question.
    Q_INVOKABLE QString keyboardText(int questionIndex) const;
    // The palette state's name ("Answered", "Marked", "Not Visited",
    // "Marked & Answered", "Not Answered") and its icon.
    Q_INVOKABLE QString questionStateLabel(int questionIndex) const;
    Q_INVOKABLE QString questionIcon(int questionIndex) const;
    Q_INVOKABLE QString sectionName(int sectionIndex) const;
    Q_INVOKABLE QString keyboardBgColor(const QString &label) const;
    Q_INVOKABLE QString instructionsHtml() const;
    // The clock's hours (wrapping after 24), minutes and seconds, two digits each.
    Q_INVOKABLE static QStringList clockFields(int seconds);
    // The current section's questions, cleaned, for the question paper.
    Q_INVOKABLE QStringList questionPaper();

    // --- answering
    Q_INVOKABLE void onTapOption(int option, int questionIndex);
    Q_INVOKABLE void onTapClearResponse();
    Q_INVOKABLE void onTapSaveNext();
    Q_INVOKABLE void onTapMarked();
    Q_INVOKABLE void onTapSavePrevious();
    Q_INVOKABLE void onKeypadKey(const QString &label, int questionIndex);
    Q_INVOKABLE void jumpToQuestion(int questionIndex);  // palette cell
    Q_INVOKABLE void onPageShown(int pageIndex);        // the pager settled
    Q_INVOKABLE void onTapSection(int sectionIndex);     // section chip
    Q_INVOKABLE virtual void changeLanguage(const QString &language);
    // A key the screen itself received (no control under the focus took
    // it); true when it acted. Escape is the back action; Right and Enter
    // save and go on, Left goes back, Ctrl+M marks, Ctrl+Backspace clears,
    // Ctrl+P or F2 asks for the palette; digits, ".", "-", Backspace and
    // Delete type a numeric answer; 1 to 5 or A to E choose an option (a
    // held key's repeats choose nothing more).
    Q_INVOKABLE bool onKeyPressed(int key, int modifiers, const QString &text, bool autoRepeat = false);

    // --- clock
    // One reading of the stopwatch (the 200 ms timer calls it; tests too).
    Q_INVOKABLE void tick();

    // --- dialogs
    Q_INVOKABLE void changeSection(bool fromSideBar);
    Q_INVOKABLE void submitSectionConfirmed(bool fromSideBar);
    Q_INVOKABLE void openSubmitDialog(bool timeUp);
    // The review dialog closed with its result.
    Q_INVOKABLE void submitDialogClosed(const QString &result);
    // Sends the finished attempt kept from an earlier run (once: a send that
    // was recorded after all is not repeated); the screen closes when the
    // service has it. Dismissing keeps it for the next start.
    Q_INVOKABLE void submitPending();
    Q_INVOKABLE void dismissPendingSubmission();
    // After a submission: this screen gives way to the solutions or the
    // analysis ("solution" or "analysis") of the attempt.
    Q_INVOKABLE void openResult(const QString &kind);
    // Takes the closed screen off the router (and the page beneath it with
    // `belowResult`); a test that was the only page, opened straight from a
    // link, gives way to the shell, so a pause never leaves an empty window.
    Q_INVOKABLE void leaveScreen(const QString &belowResult);

    // --- pause, back and lifecycle
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void backPressed();
    Q_INVOKABLE void pauseDialogNo();
    Q_INVOKABLE void pauseDialogYes();
    void didChangeAppLifecycleState(AppLifecycle::State state);
    // The machine goes to sleep (true) or woke (false).
    void onSystemSleep(bool goingToSleep);

    // --- bookmarks and reports
    Q_INVOKABLE void onTapBookmark(int questionIndex);
    Q_INVOKABLE void onTapReport(int questionIndex);

    // Runs the pause save; resolves true when the service kept it.
    QCoro::Task<bool> setPauseData();
    // Keeps the attempt as it stands on the device (answers, times, clock,
    // position), so a killed program resumes it at the next start.
    void keepAttempt();
    // What the review dialog submits: the attempt as it stands now.
    TestSubmitRequest submitRequest(bool timeUp) const;
    // The service has the attempt: no more time passes on it.
    void stopClock();

signals:
    void argumentsChanged();
    void changed();
    void clockChanged();
    // The screen moves its pages; 0 ms means at once.
    void pagerMoveRequested(int index, int durationMs);
    void drawerCloseRequested();
    void paletteRequested();
    void submitSectionDialogRequested(bool fromSideBar);
    void submitSectionDialogCloseRequested();
    void submitDialogRequested(bool timeUp);
    void pauseDialogRequested();
    void reportSheetRequested(const QVariantMap &report);
    // Close the screen; with `belowResult` set, the page beneath it too.
    void closeRequested(const QString &belowResult);

protected:
    using Question = AllQuestionMongo;
    // How the answering actions treat the review mark and a chosen option
    // tapped again: the one place the two layouts' action bars differ.
    struct ActionRules {
        bool retapClearsAnswer = false;     // the chosen option tapped again takes the answer back
        bool saveNextClearsMark = true;     // "Save & Next" drops the review mark
        bool previousClearsMark = false;    // "Previous Question" drops the review mark
        bool markToggles = false;           // "Mark & Save For Review" on a choice question flips the mark
    };
    // Where the two layouts differ; the classic rules are the defaults.
    virtual ActionRules actionRules() const { return {}; }
    virtual void initLanguageList();
    virtual int clockSecondsFor(const GetTestSeriesSectionListMongo &section) const;
    virtual QString languageMode() const;
    virtual QString pickText(const QString &english, const QString &hindi) const;
    virtual void onSectionEntered() {}
    virtual void calculateAnsweredType();
    virtual TestPattern memoPattern() const { return TestPattern::old; }
    virtual QString solutionScreen() const { return QStringLiteral("TestSolutionScreen"); }
    // Keys only one layout knows; true when it acted.
    virtual bool onLayoutKey(int key, Qt::KeyboardModifiers modifiers)
    {
        Q_UNUSED(key);
        Q_UNUSED(modifiers);
        return false;
    }
    // Where a resume without a usable memo puts the student in the section
    // the rows chose; the classic layout keeps the rows' question.
    virtual int resumeQuestionWithoutMemo(int /*sectionIndex*/, int rowsQuestion) const { return rowsQuestion; }

    QVariant batchIdValue() const;
    void setBatchIdValue(const QVariant &v);
    QVariant scopeIdValue() const;
    void setScopeIdValue(const QVariant &v);
    QVariant courseIdValue() const;
    void setCourseIdValue(const QVariant &v);
    QVariant categoryIdValue() const;
    void setCategoryIdValue(const QVariant &v);
    QVariant packageIdValue() const;
    void setPackageIdValue(const QVariant &v);
    QVariant analysisDateValue() const;
    void setAnalysisDateValue(const QVariant &v);
    int patternValue() const { return int(m_pattern); }
    void setPatternValue(int v);

    QCoro::Task<> getQuestionList();
    // Reads the record the service keeps of a paused attempt, asked for by `pending`.
    QCoro::Task<std::optional<TestPauseResume>> getResumeData(QCoro::Task<std::optional<ResumeData>> pending);
    QCoro::Task<> saveQuestion(int questionIndex);
    QCoro::Task<> unSaveQuestion(int questionIndex);
    QCoro::Task<> runSubmitPending();
    void makeSectionList();
    void goToSection(int index, bool animate);
    void startTimer();
    void onTimerSecond();
    void onTimeUp();
    void syncProviderCoreState();
    void setQuestionVisited(int questionIndex);
    void setQuestionTimeInList(int questionIndex);
    void changeQuestionCount(bool increase);
    void markAnswered(const AnswerData &row, const QString &status, Question &question);
    void bumpCurrentQuestionUi(std::optional<int> questionIndex = std::nullopt);
    void commitKeypadEntry(Question &q);
    // Not answered, no review mark, visited.
    void clearResponse(Question &q);
    // Marking keeps what the keypad holds as the answer, an empty entry included.
    void markKeypadEntry(Question &q);
    void nextQuestion();
    void previousQuestion();
    void clearAnswer(Question &question);
    virtual void applyResumeLanguage(const std::optional<QString> &language);
    void resumeExistingTestAttempt(const TestPauseResume &record, const std::optional<TestResumeMemo> &memo);
    void notifyAll();
    TestResumeMemo positionMemo() const;
    bool isEnglish() const { return m_selectedLanguage == QLatin1String("EN"); }
    Question *question(int questionIndex) const;
    Question *currentQuestion() const { return question(m_questionIndex); }
    SectionPtr currentSection() const;
    QString cachedHtml(const QString &key, const std::function<QString()> &build);
    QString langKey(int questionIndex) const;
    void close(const QString &belowResult = {});

    // Arguments.
    QString m_language;
    QString m_testId;
    std::optional<QString> m_batchId, m_scopeId, m_courseId, m_categoryId, m_packageId;
    std::optional<QDateTime> m_analysisDate;
    QString m_testType;
    bool m_isTestGenerator = false;
    TestPattern m_pattern = TestPattern::old;
    QVariant m_instructions;
    bool m_openedToResume = false;

    // State.
    TestRankingProvider m_provider;
    std::optional<GetTestSeriesQuestionListMongoResponse> m_model;
    QList<SectionData> m_sectionList;
    int m_sectionIndex = 0;
    int m_questionIndex = 0;
    int m_totalTime = 0;
    bool m_isLoading = true;
    bool m_isPause = false;
    std::optional<QString> m_errorMessage;
    QString m_selectedLanguage;
    QStringList m_languageList;
    bool m_hasHindi = false;
    QTimer m_tickTimer;
    // From the stopwatch: how long until it measures its next whole second.
    int untilNextSecondMs() const;
    std::unique_ptr<TestStopwatch> m_stopwatch;
    Clock *m_clock = nullptr;
    qint64 m_lastWholeSecond = 0;
    int m_secondsOnQuestion = 0;
    bool m_isSubmitDialogOpen = false;
    bool m_submitDialogTimeUp = false;
    bool m_submitStarted = false;
    bool m_hasPendingSubmission = false;
    QString m_attemptToken;
    QString m_keypadEntry;
    int m_lastSectionIndex = 0;
    int m_lastQuestionIndex = 0;
    QString m_userId;
    QString m_userName;
    QString m_userPicture;
    HtmlLruCache m_htmlCache;
    DisplayWakeLock m_wakeLock;
    int m_bookmarkBusy = 0;
    bool m_pauseSaving = false;
    bool m_started = false;
    bool m_closed = false;
    int m_loadGeneration = 0;
    TestAttemptKeeper m_keeper;
    // The attempt on screen was resumed from a pause record or the device's copy.
    bool m_resumedAttempt = false;
    // The page the pager was last asked to show, until it shows it.
    std::optional<int> m_pagerTarget;
    // Keeps wait while a load publishes what it read; the first one is then
    // due at the clock's next tick.
    bool m_holdKeep = false;
    bool m_firstKeepDue = false;
};
