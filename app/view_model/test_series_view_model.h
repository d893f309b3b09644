#pragma once

#include "utils/json/ordered_json.h"
#include "model/test_series/zv_tests_shortcut.h"
#include "repository/test_series_repository.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <exception>
#include <optional>

// A package list as the practice hub follows it: nothing yet, loading (a
// request is out), the loaded rows, or the failure of the last load.
struct PackageListValue {
    enum class Kind { none, loading, loaded, failed };
    Kind kind = Kind::none;
    QList<FreePackageData> packages;
    std::exception_ptr error;
};

// The one view model of test work: every screen that loads, pauses, resumes,
// bookmarks or analyses a test calls it; it fills in the signed-in user and
// the package a paused attempt is filed under, and keeps the tests hub's
// shortcut picks and the practice hub's package lists.
class TestSeriesViewModel : public QObject {
    Q_OBJECT
public:
    static TestSeriesViewModel &getInstance();

    // --- Taking a test
    QCoro::Task<std::optional<GetTestSeriesQuestionListMongoResponse>> getTestQuestionList(QString testId,
                                                                                         bool isSolution = false);
    // None when the service holds no paused attempt ("No pause test data found").
    QCoro::Task<std::optional<ResumeData>> getTestPauseData(std::optional<QString> batchId,
                                                            std::optional<QString> pausePackageId, QString testId,
                                                            QString userId, std::optional<CancelToken> cancelToken = {});
    // `testData` is the pause record (pauseTestData); it never reaches a log.
    QCoro::Task<std::optional<GetMyBasicResponse>> saveTestPauseData(std::optional<QString> batchId,
                                                                     std::optional<QString> pausePackageId,
                                                                     OrderedJsonObject testData, QString testId,
                                                                     QString userId);
    QCoro::Task<std::optional<SavedQuestionResponse>> saveTestQuestion(QString questionId, QString sectionId,
                                                                       QString testId, QString topicId,
                                                                       QString userId);
    QCoro::Task<std::optional<GetMyBasicResponse>> unSaveTestQuestion(QString questionId, QString userId);
    static std::optional<QString> pausePackageId(const std::optional<QString> &packageId,
                                                 const std::optional<QString> &scopeId, const QString &testType);
    // The finished attempt, its body already written as JSON text; none for an
    // empty reply. Every call, answered or failed, raises submitCount.
    QCoro::Task<std::optional<GetMyBasicResponse>> submitTest(QByteArray body, QString testId, QString testType,
                                                              int answeredRows, int answeredCount);
    QCoro::Task<std::optional<GetMyBasicResponse>> deleteTestPauseData(std::optional<QString> batchId,
                                                                       std::optional<QString> pausePackageId,
                                                                       QString testId, QString userId);

    // --- Packages and the tests hub
    QCoro::Task<PackageTypeInfo> getPackageTypeInfo(std::optional<CancelToken> cancelToken, bool isPreviousYearPaper,
                                                    QString packageId, std::optional<PackageSection> section = {},
                                                    QString type = {});
    QCoro::Task<PackageTabs> getPackageTabs(std::optional<CancelToken> cancelToken, QString packageId,
                                            std::optional<PackageSection> section = {});
    QCoro::Task<std::optional<PackageAnalyticsData>> getUserPackageAnalytics(std::optional<CancelToken> cancelToken,
                                                                             QString packageId);

    // Reads the stored picks and publishes them; never fails.
    QCoro::Task<> loadZvTestsShortcuts();
    // False when three are picked already and the kind is not among them.
    bool toggleZvTestsShortcut(ZvTestsShortcut shortcut);
    // The published picks (the offered ones, in pick order); always a value.
    const QList<ZvTestsShortcut> &zvTestsShortcuts() const { return m_publishedShortcuts; }
    static const QList<ZvTestsShortcut> &zvTestsShortcutsOffered() { return zv_tests_shortcut::offered(); }

    // Results arrive on the package list values and their signals.
    QCoro::Task<> getFreePackages();
    QCoro::Task<> getEnrolledPackages();
    const PackageListValue &freePackages() const { return m_freePackages; }
    const PackageListValue &enrolledPackages() const { return m_enrolledPackages; }

    // --- Attempt data
    QCoro::Task<std::optional<GetQuestionAverageTimeResponse>> getQuestionAverageTime(QString questionId,
                                                                                      QString sectionId,
                                                                                      QString testId, QString userId);
    QCoro::Task<std::optional<GetTestUserSolutionListResponse>> getTestUserSolutionListForMobile(int attempt,
                                                                                                 QString testId,
                                                                                                 QString userId);
    // For the signed-in student.
    QCoro::Task<std::optional<GetAttemptCountResponse>> getTestAttemptCount(QString testId);
    // Stores the zone on the device once the service has it (live tests: on
    // the device only). Fails with the service's message; nothing is stored then.
    QCoro::Task<> saveUserZone(QString itemId, ZoneScope scope, QString zoneId);

    // --- The package test list and the zone gate
    // A page of a package's tests; the loaded series are emptied first on a
    // reset and every page is appended to them.
    QCoro::Task<SeriesListPage> getSeriesList(std::optional<bool> attempted, std::optional<CancelToken> cancelToken,
                                              bool reset, QString customTag, bool isPreviousYearPaper, int limit,
                                              int start, QString packageId, QString search,
                                              std::optional<PackageSection> section, QString type);
    const QList<MongoSeriesModel> &loadedSeries() const { return m_loadedSeries; }
    // The zones of an item, from the cache of this run unless `refresh`.
    // Only a state-200 answer is cached: a failed or refused load is asked
    // again next time instead of standing for "no zones" until restart.
    QCoro::Task<PackageZonesData> getZones(QString itemId, ZoneScope scope, bool refresh = false,
                                           std::optional<CancelToken> cancelToken = {});
    // The device's choice when it is still offered, else the service's one
    // (then stored on the device), else none.
    std::optional<PackageZone> resolveUserZone(const QString &itemId, ZoneScope scope, const PackageZonesData &data);

    // --- Practice: AI tests, attempted tests, live tests and the daily quiz
    // Cached for the run; `refresh` empties the cache first.
    QCoro::Task<QList<AiTestCategory>> getAiTestCategories(std::optional<CancelToken> cancelToken, bool refresh = false);
    QCoro::Task<std::optional<AiTestSectionsResponse>> getAiTestSections(std::optional<CancelToken> cancelToken,
                                                                         QString categoryId);
    const std::optional<AiTestSectionsResponse> &currentAiTestSections() const { return m_aiSections; }
    QCoro::Task<GeneratedAiTestData> generateAiTest(std::optional<CancelToken> cancelToken, QString categoryId,
                                                    std::optional<int> questionCount, QJsonArray selections,
                                                    std::optional<int> minutes);
    // Refills the one list of today's quizzes (emptied first) and returns it.
    QCoro::Task<QList<QuizSeriesData>> getTodayQuiz(QDate date, std::optional<CancelToken> cancelToken = {});
    const QList<QuizSeriesData> &todayQuizzes() const { return m_todayQuizzes; }
    // One page of the student's attempts of a kind of test (within one
    // package when given). The screen that asks keeps the rows: attempts
    // of different kinds never share a list.
    QCoro::Task<QList<AttemptedTestData>> getAttemptedTestsPage(QString testType, QString packageId, int start,
                                                                std::optional<CancelToken> cancelToken = {});
    QCoro::Task<std::optional<LiveTestListData>> getLiveTest(std::optional<CancelToken> cancelToken = {});
    const std::optional<LiveTestListData> &currentLiveTests() const { return m_liveTests; }
    QCoro::Task<bool> registerForLiveTest(std::optional<CancelToken> cancelToken, QString seriesId);

    // Raised after every submission attempt.
    int submitCount = 0;

    // A student's report of a faulty question; `seriesId` goes only with a
    // test id that is present and not empty.
    QCoro::Task<std::optional<ReportQuestionResponse>> reportQuestion(QString questionId, QString reason,
                                                                      QString comment, QString sectionId,
                                                                      std::optional<QString> testId, QString topicId,
                                                                      QString userId);

    // Tests: the state of a fresh start.
    void resetForTest();

    // --- The tests hub and the user's packages
    QCoro::Task<std::optional<ZvTestsLeaderboard>> getZvTestsLeaderboard(std::optional<CancelToken> cancelToken,
                                                                         QString periodKey);
    QCoro::Task<QList<ZvTopSeries>> getZvTestsTopSeries(std::optional<CancelToken> cancelToken);
    QCoro::Task<QList<BannerItem>> getZvTestsBanners(std::optional<CancelToken> cancelToken);
    // Remembered for the user it was loaded for unless `refresh`; an empty
    // answer is not remembered.
    QCoro::Task<QList<TestSeriesMainCategory>> getTestSeriesMainCategories(std::optional<CancelToken> cancelToken,
                                                                           bool refresh = false);
    QCoro::Task<QList<TestSeriesModel>> getTestPackages(std::optional<CancelToken> cancelToken = {});
    // The summary is also kept as the current one (emptied when a load starts).
    QCoro::Task<std::optional<PracticeSummaryData>> getPracticeSummary(std::optional<CancelToken> cancelToken = {});
    const std::optional<PracticeSummaryData> &currentPracticeSummary() const { return m_practiceSummary; }

    // --- Practice history, the daily-quiz calendar and saved questions
    QCoro::Task<std::optional<DailyQuizCalendar>> getDailyQuizCalendar(std::optional<CancelToken> cancelToken,
                                                                       QDateTime from, QDateTime to);
    // Rows that carried a PDF state hand it to the attempt-PDF states.
    // The rows of a page past the first it read come out with readMorePractice.
    QCoro::Task<MyPracticePage> getMyPractice(std::optional<CancelToken> cancelToken, MyPracticeFilter filter,
                                              QString searchText, int start = 0);
    // Reads up to a page of `page`'s unread rows into its `tests` (in place of
    // those it held), handing their PDF states on as getMyPractice does.
    void readMorePractice(MyPracticePage &page);
    QCoro::Task<GeneratedAiTestData> practiceSavedQuestions(int count, std::optional<QStringList> subjectIds = {});

signals:
    void zvTestsShortcutsChanged();
    void freePackagesChanged();
    void enrolledPackagesChanged();

private:
    TestSeriesViewModel();
    static void seedPdfStates(const QList<MyPracticeRow> &rows);
    static QList<ZvTestsShortcut> defaultShortcutPicks();
    void publishZvTestsShortcuts();
    void clearUserState();
    QCoro::Task<> loadPackageList(bool enrolled);
    // The signed-in user's id; an empty one is logged at fatal level.
    static QString userIdFor(const QString &operation);

    TestSeriesRepository &m_repository;
    QList<ZvTestsShortcut> m_shortcutPicks;
    QList<ZvTestsShortcut> m_publishedShortcuts;
    PackageListValue m_freePackages;
    PackageListValue m_enrolledPackages;
    int m_packageGeneration = 0;
    // The latest request of each list, the only one whose answer is shown.
    int m_freePackagesRequest = 0;
    int m_enrolledPackagesRequest = 0;
    SignOutRegistry::Registration m_signOut;
    QList<MongoSeriesModel> m_loadedSeries;
    QHash<QString, PackageZonesData> m_zoneCache;
    QList<AiTestCategory> m_aiCategories;
    std::optional<AiTestSectionsResponse> m_aiSections;
    QList<QuizSeriesData> m_todayQuizzes;
    std::optional<LiveTestListData> m_liveTests;
    std::optional<QList<TestSeriesMainCategory>> m_mainCategories;
    QString m_mainCategoriesUser;
    std::optional<PracticeSummaryData> m_practiceSummary;
};
