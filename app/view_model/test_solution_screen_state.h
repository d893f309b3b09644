#pragma once

#include "response/test_series/attempt_records.h"
#include "response/test_series/test_question_models.h"
#include "utils/provider/html_lru_cache.h"
#include "utils/provider/test_solution_provider.h"
#include "view_model/test_solution_review.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>

// The review of a finished attempt, shared by the classic and the
// exam-screen solution screens (`examLayout` tells which): the loads, the
// merge, statistics, filters, re-attempt mode, bookmarks, languages and the
// moves between questions. The screens only lay it out.
//
// Three question lists: the cached one (the first list read, never changed;
// every later load clones it), the full one (every question of the attempt
// with its answer state; source of filters and counts) and the displayed one
// (possibly filtered; pages, palette and navigation read it).
// One entry of the attempt picker: the attempt number and "Attempt " + it.
struct SolutionAttempt {
    int state = 1;
    QString msg;
};

class TestSolutionScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Arguments, set by the opener before start().
    Q_PROPERTY(QString testId MEMBER m_testId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant packageId MEMBER m_packageId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant categoryId MEMBER m_categoryId NOTIFY argumentsChanged)
    Q_PROPERTY(bool isTestGenerator MEMBER m_isTestGenerator NOTIFY argumentsChanged)
    Q_PROPERTY(int pattern MEMBER m_pattern NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromAnalysis MEMBER m_fromAnalysis NOTIFY argumentsChanged)
    Q_PROPERTY(bool examLayout MEMBER m_examLayout NOTIFY argumentsChanged)
    // The window, for the style block of prepared HTML.
    Q_PROPERTY(double devicePixelRatio MEMBER m_devicePixelRatio NOTIFY argumentsChanged)
    Q_PROPERTY(double aspectRatio MEMBER m_aspectRatio NOTIFY argumentsChanged)

    Q_PROPERTY(TestSolutionProvider *provider READ provider CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool hasSolutionMessage READ hasSolutionMessage NOTIFY changed)
    Q_PROPERTY(QString solutionMessage READ solutionMessage NOTIFY changed)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QStringList languageList READ languageList NOTIFY changed)
    Q_PROPERTY(QString selectedLanguage READ selectedLanguage NOTIFY changed)
    Q_PROPERTY(QStringList attemptLabels READ attemptLabels NOTIFY changed)
    Q_PROPERTY(int selectedAttemptIndex READ selectedAttemptIndex NOTIFY changed)
    Q_PROPERTY(int sectionCount READ sectionCount NOTIFY changed)
    Q_PROPERTY(int sectionIndex READ sectionIndex NOTIFY changed)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool filterOn READ filterOn NOTIFY changed)
    Q_PROPERTY(bool isReAttempt READ isReAttempt NOTIFY changed)
    Q_PROPERTY(double zoomScale READ zoomScale NOTIFY changed)
    Q_PROPERTY(bool isSavingQuestion READ isSavingQuestion NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userPicture READ userPicture NOTIFY changed)
    Q_PROPERTY(bool hasMultiSelect READ hasMultiSelect NOTIFY changed)
    Q_PROPERTY(QString totalAnswered READ totalAnswered NOTIFY changed)
    Q_PROPERTY(QString sectionRowName READ sectionRowName NOTIFY changed)
    Q_PROPERTY(QString currentSectionName READ currentSectionName NOTIFY changed)
    Q_PROPERTY(QString paletteCaption READ paletteCaption NOTIFY changed)
    Q_PROPERTY(bool previousVisible READ previousVisible NOTIFY changed)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY changed)
    Q_PROPERTY(int markedCount READ markedCount NOTIFY changed)
    Q_PROPERTY(int notVisitedCount READ notVisitedCount NOTIFY changed)
    Q_PROPERTY(int markedAnsweredCount READ markedAnsweredCount NOTIFY changed)
    Q_PROPERTY(int notAnsweredCount READ notAnsweredCount NOTIFY changed)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY changed)
    Q_PROPERTY(int incorrectCount READ incorrectCount NOTIFY changed)
    Q_PROPERTY(int partialCount READ partialCount NOTIFY changed)

public:
    explicit TestSolutionScreenState(QObject *parent = nullptr);
    ~TestSolutionScreenState() override;

    using Layout = test_solution_review::Layout;

    // --- what the screen reads
    TestSolutionProvider *provider() { return &m_provider; }
    int revision() const { return m_revision; }
    bool isLoading() const { return m_provider.isLoading(); }
    bool isLoaded() const;
    bool hasSolutionMessage() const { return m_solutionMessage.has_value(); }
    QString solutionMessage() const { return m_solutionMessage.value_or(QString()); }
    QVariant loadError() const { return m_loadError; }
    QStringList languageList() const { return m_languageList; }
    QString selectedLanguage() const { return m_provider.selectedLanguageText(); }
    QStringList attemptLabels() const;
    int selectedAttemptIndex() const;
    int sectionCount() const { return int(m_sectionList.size()); }
    int sectionIndex() const { return m_currentSectionIndex; }
    int questionIndex() const { return m_currentQuestionIndex; }
    int questionCount() const;
    bool filterOn() const { return m_filterFlags[0] || m_filterFlags[1] || m_filterFlags[2]; }
    bool isReAttempt() const { return m_isReAttempt; }
    double zoomScale() const { return m_zoomScale; }
    bool isSavingQuestion() const { return m_savingRequests > 0; }
    QString userName() const { return m_userName; }
    QString userPicture() const { return m_userProfilePic; }
    bool hasMultiSelect() const { return m_hasMultiSelect; }
    QString totalAnswered() const { return m_totalAnswered; }
    QString sectionRowName() const;
    QString currentSectionName() const;
    QString paletteCaption() const;
    bool previousVisible() const { return m_currentSectionIndex != 0 || m_currentQuestionIndex != 0; }
    bool canPrevious() const;
    bool canNext() const;
    int answeredCount() const { return m_counts.answered; }
    int markedCount() const { return m_counts.marked; }
    int notVisitedCount() const { return m_counts.notVisited; }
    int markedAnsweredCount() const { return m_counts.markedAnswered; }
    int notAnsweredCount() const { return m_counts.notAnswered; }
    int correctCount() const { return m_counts.correct; }
    int incorrectCount() const { return m_counts.incorrect; }
    int partialCount() const { return m_counts.partial; }
    Layout layout() const { return m_examLayout ? Layout::exam : Layout::classic; }

    // For tests and the frame: the three lists and the answers.
    const std::optional<GetTestSeriesQuestionListMongoResponse> &cachedQuestionModel() const { return m_cached; }
    const std::optional<GetTestSeriesQuestionListMongoResponse> &fullQuestionModel() const { return m_full; }
    const std::optional<GetTestSeriesQuestionListMongoResponse> &questionModel() const { return m_model; }
    const std::optional<GetTestUserSolutionListResponse> &solutionModel() const { return m_solutionModel; }
    const HtmlLruCache &htmlCache() const { return m_htmlCache; }
    const std::array<bool, 3> &filterFlags() const { return m_filterFlags; }
    // The question at a position of the current displayed section.
    AllQuestionMongo *question(int index) const;

    // --- start and load
    Q_INVOKABLE void start();
    Q_INVOKABLE void retryLoad();
    Q_INVOKABLE void retrySolutionList();
    Q_INVOKABLE void selectAttempt(int index);

    // --- one page (index: position in the current displayed section)
    Q_INVOKABLE int questionNumber(int index) const;
    Q_INVOKABLE QString solutionType(int index) const;
    Q_INVOKABLE QString solutionTypeColor(int index) const;
    // "" when there is no figure to show.
    Q_INVOKABLE QString averagePercentage(int index) const;
    Q_INVOKABLE QString statisticsLine(int index) const;
    Q_INVOKABLE bool isSaved(int index) const;
    Q_INVOKABLE int answerType(int index) const;
    Q_INVOKABLE bool hasPassage(int index) const;
    // 4, or 5 when option 5 has prepared text.
    Q_INVOKABLE int optionCount(int index);
    // 0 neutral, 1 right (green), 2 wrong (red).
    Q_INVOKABLE int optionState(int option, int index) const;
    // False while re-attempt mode hides this question's answer.
    Q_INVOKABLE bool showsSolution(int index) const;
    // A numerical question's values: the student's ("" when not answered;
    // in re-attempt mode the value checked there) and the key's ("" while
    // re-attempt mode hides it).
    Q_INVOKABLE QString studentValue(int index) const;
    Q_INVOKABLE QString correctValue(int index) const;
    // 0 nothing to judge yet, 1 the student's value is the key's, 2 it is not.
    Q_INVOKABLE int valueState(int index) const;
    Q_INVOKABLE QString questionHtml(int index);
    Q_INVOKABLE QString comprehensiveHtml(int index);
    Q_INVOKABLE QString optionHtml(int option, int index);
    Q_INVOKABLE QString solutionHtml(int index);

    // --- palette
    Q_INVOKABLE QString sectionLabel(int sectionIndex) const;
    Q_INVOKABLE int cellNumber(int index) const;
    Q_INVOKABLE QString cellIcon(int index) const;
    // 0 skipped, 1 correct, 2 incorrect, 3 partially correct.
    Q_INVOKABLE int cellVerdict(int index) const;
    Q_INVOKABLE bool cellNumberWhite(int index) const;
    // The floating button: counts computed, then the drawer opened.
    Q_INVOKABLE void openPalette();
    // A palette cell: the pager moves there and the drawer closes.
    Q_INVOKABLE void jumpToQuestion(int index);

    // --- filters
    Q_INVOKABLE bool filterFlag(int flag) const;
    Q_INVOKABLE void toggleFilterFlag(int flag);
    Q_INVOKABLE void applyFilter();

    // --- navigation
    Q_INVOKABLE void onPageShown(int index);
    Q_INVOKABLE void onTapSection(int sectionIndex);
    // 1 previous, 2 next.
    Q_INVOKABLE void onTapPreviousNext(int direction);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void analysis();
    Q_INVOKABLE void reportQuestion();

    // --- re-attempt
    Q_INVOKABLE void setReAttempt(bool on);
    Q_INVOKABLE void onTapOption(int option, int index);
    // Re-attempt of a numerical question: the typed value against the key.
    Q_INVOKABLE void checkValue(int index, const QString &value);
    Q_INVOKABLE void viewSolution(int index);

    // --- bookmarks and language
    Q_INVOKABLE void onTapBookmark();
    Q_INVOKABLE void changeLanguage(const QString &language);

    // The palette counts computed for the current section (by the floating
    // button, and by the drawer whenever it opens, an edge drag included);
    // they stay until a section or attempt change.
    Q_INVOKABLE void calculateAnsweredType();

signals:
    void argumentsChanged();
    void changed();
    void pagerMoveRequested(int index, int durationMs);
    void drawerOpenRequested();
    void drawerCloseRequested();
    void closeRequested();
    // Replace this screen by the analysis with these arguments.
    void analysisRequested(const QVariantMap &arguments);
    void reportSheetRequested(const QVariantMap &report);

private:
    QCoro::Task<> getAttemptCount(int generation);
    QCoro::Task<> getQuestionList();
    using SolutionsReply = QCoro::Task<std::optional<GetTestUserSolutionListResponse>>;
    // `sent`: the answers' request when it is on its way already.
    QCoro::Task<> getSolutionListForMobile(int generation, std::optional<SolutionsReply> sent = std::nullopt);
    QCoro::Task<> getSolutionAverageTime(QuestionPtr target, int sectionIndex);
    QCoro::Task<> saveQuestion(QuestionPtr target, QString sectionId);
    QCoro::Task<> unSaveQuestion(QuestionPtr target);
    void getAverageTimeFromApi(int index);
    void applyTestLanguages();
    void makeSectionList();
    void merge();
    void clearPalletList();
    void controlLanguageListForSection();
    void nextQuestion(int q);
    void previousQuestion(int q);
    void selectSection(int index);
    void setLoadingState(bool value, bool notify = true);
    // A load that failed: its text is the error the screen shows.
    void showLoadFailure(std::exception_ptr failure);
    void rebuild();
    QuestionPtr questionPtr(int index) const;
    QuestionPtr currentQuestionPtr() const { return questionPtr(m_currentQuestionIndex); }
    int sectionQuestionCount(int sectionIndex) const;
    QString htmlKey(const QString &prefix, int index) const;
    QString pick(const QString &english, const QString &hindi) const;
    QString styleBlock() const;

    // Arguments.
    QString m_testId;
    QVariant m_packageId;
    QVariant m_categoryId;
    bool m_isTestGenerator = false;
    int m_pattern = 0;
    bool m_fromAnalysis = false;
    bool m_examLayout = false;
    double m_devicePixelRatio = 1.0;
    double m_aspectRatio = 0.69;

    // State.
    TestSolutionProvider m_provider;
    std::optional<GetTestSeriesQuestionListMongoResponse> m_cached;
    // The question list asked for at the start beside the attempt count; the
    // first load of the questions takes it, also after a failed count.
    std::optional<QCoro::Task<std::optional<GetTestSeriesQuestionListMongoResponse>>> m_questionsOnTheWay;
    std::optional<GetTestSeriesQuestionListMongoResponse> m_model;
    std::optional<GetTestSeriesQuestionListMongoResponse> m_full;
    std::optional<GetTestUserSolutionListResponse> m_solutionModel;
    QList<SectionData> m_sectionList;
    QStringList m_languageList;
    int m_currentSectionIndex = 0;
    int m_currentQuestionIndex = 0;
    int m_lastObservedIndex = -1;
    test_solution_review::PaletteCounts m_counts;
    std::array<bool, 3> m_filterFlags{false, false, false};
    int m_savingRequests = 0;
    QString m_userId;
    QString m_userName;
    QString m_userProfilePic;
    std::optional<QString> m_solutionMessage;
    QVariant m_loadError;
    bool m_hasMultiSelect = false;
    QString m_totalAnswered = QStringLiteral("0");
    QList<SolutionAttempt> m_attemptList;
    std::optional<SolutionAttempt> m_selectedAttempt;
    bool m_isReAttempt = false;
    // Values typed in re-attempt mode, by question id.
    QHash<QString, QString> m_reAttemptValues;
    double m_zoomScale = 1.0;
    bool m_offersHindi = true;
    HtmlLruCache m_htmlCache{32};
    int m_revision = 0;
    // Raised by every load; an answer of an earlier load is dropped.
    int m_loadGeneration = 0;
    bool m_started = false;
};
