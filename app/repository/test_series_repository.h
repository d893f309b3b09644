#pragma once

#include "response/test_series/report_question_response.h"

#include "utils/json/ordered_json.h"
#include "model/user/user_models.h"
#include "network/cancel_token.h"
#include "response/base/get_my_basic_response.h"
#include "response/test_series/attempt_records.h"
#include "response/test_series/package_records.h"
#include "response/test_series/test_question_models.h"
#include "response/test_catalogue/catalogue_records.h"
#include "response/practice/practice_records.h"
#include "response/test_catalogue/hub_records.h"
#include "response/home/get_home_banner_item_response.h"
#include "response/practice/practice_history_records.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QString>
#include <optional>

namespace test_series_replies {
// A refused answer as the failure it is, with the service's own words
// ("message", else "msg"), else "Something went wrong".
[[noreturn]] void refuse(const QJsonObject &reply);
} // namespace test_series_replies

// The test-series endpoints of the service: requests as the service expects
// them (ids as single path segments, bodies with their members in order) and
// replies read into records. Failures of the HTTP client pass through as they
// are (TextFailure; json::JsonTypeError for a malformed reply).
class TestSeriesRepository {
public:
    static TestSeriesRepository &getInstance();

    // --- Taking a test
    // None for an empty reply; otherwise the reply whatever its state, with
    // only the sections that hold questions.
    QCoro::Task<std::optional<GetTestSeriesQuestionListMongoResponse>> getTestQuestionList(bool isSolution,
                                                                                         QString testId);
    // None for an empty reply, for a state other than 200 and for a record without data.
    QCoro::Task<std::optional<ResumeData>> getTestPauseData(OrderedJsonObject body,
                                                            std::optional<CancelToken> cancelToken = {});
    QCoro::Task<std::optional<GetMyBasicResponse>> saveTestPauseData(OrderedJsonObject body);
    // Never tied to the page: leaving it does not cancel a submission.
    QCoro::Task<std::optional<GetMyBasicResponse>> submitTest(QByteArray body);
    QCoro::Task<std::optional<GetMyBasicResponse>> deleteTestPauseData(OrderedJsonObject body);
    QCoro::Task<std::optional<SavedQuestionResponse>> saveTestQuestion(OrderedJsonObject body);
    QCoro::Task<std::optional<GetMyBasicResponse>> unSaveTestQuestion(OrderedJsonObject body);

    // --- Packages and the tests hub
    QCoro::Task<PackageTypeInfo> getPackageTypeInfo(std::optional<CancelToken> cancelToken, bool isPreviousYearPaper,
                                                    QString userId, QString packageId,
                                                    std::optional<PackageSection> section, QString type);
    QCoro::Task<PackageTabs> getPackageTabs(std::optional<CancelToken> cancelToken, QString packageId,
                                            std::optional<PackageSection> section);
    QCoro::Task<std::optional<PackageAnalyticsData>> getUserPackageAnalytics(std::optional<CancelToken> cancelToken,
                                                                             QString userId, QString packageId);
    // The list of a state-200 reply that has data; the empty list otherwise.
    QCoro::Task<QList<FreePackageData>> getFreePackages(QString userId);
    QCoro::Task<QList<FreePackageData>> getEnrolledPackages(QString userId);

    // --- Attempt data
    QCoro::Task<std::optional<GetQuestionAverageTimeResponse>> getQuestionAverageTime(QString questionId,
                                                                                      QString sectionId,
                                                                                      QString testId, QString userId);
    QCoro::Task<std::optional<GetTestUserSolutionListResponse>> getTestUserSolutionListForMobile(int attempt,
                                                                                                 QString testId,
                                                                                                 QString userId);
    QCoro::Task<std::optional<GetAttemptCountResponse>> getTestAttemptCount(QString testId, QString userId);
    // The zone the service now holds for the item (the chosen one when its
    // reply names none); fails with the service's message on a refusal.
    QCoro::Task<QString> saveUserZone(QString itemId, ZoneScope scope, QString zoneId);

    // --- Question reports
    // POST report-questions/; an empty reply gives none.
    QCoro::Task<std::optional<ReportQuestionResponse>> reportQuestion(OrderedJsonObject body);

    // --- The package test list and the zone gate
    // One page of a package's tests (the previous-year-paper list with
    // `isPreviousYearPaper`); any reply but a state-200 one with a series list
    // gives an empty page.
    QCoro::Task<SeriesListPage> getSeriesList(std::optional<bool> attempted, std::optional<CancelToken> cancelToken,
                                              QString customTag, bool isPreviousYearPaper, int limit, int start,
                                              QString packageId, QString search,
                                              std::optional<PackageSection> section, QString type, QString userId);
    // The zones an item offers. `answered` is false when the service did not
    // give a state-200 answer (the empty zones then stand in); no connection
    // fails with "Check internet connection".
    struct ZonesReply {
        PackageZonesData data;
        bool answered = false;
    };
    QCoro::Task<ZonesReply> getZones(QString itemId, ZoneScope scope, std::optional<CancelToken> cancelToken);
    // The instructions of a test; a reply of the wrong shape fails.
    QCoro::Task<GetGeneralInstructionsResponse> getGeneralInstructions(QString testId,
                                                                       std::optional<CancelToken> cancelToken);

    // --- Practice: AI tests, attempted tests, live tests and the daily quiz
    // Groups carry their main category to their categories; a bare category
    // without one is filed under "railways"; categories without an id go.
    QCoro::Task<QList<AiTestCategory>> getAiTestCategories(std::optional<CancelToken> cancelToken);
    // Fails with the text, or AiTestDisabledException when the exam's AI tests are off.
    QCoro::Task<std::optional<AiTestSectionsResponse>> getAiTestSections(std::optional<CancelToken> cancelToken,
                                                                         QString categoryId);
    // A generated test is answered with state 201; anything else fails.
    QCoro::Task<GeneratedAiTestData> generateAiTest(std::optional<CancelToken> cancelToken, QString categoryId,
                                                    std::optional<int> questionCount, QJsonArray selections,
                                                    std::optional<int> minutes, QString userId);
    // One page of up to 100 attempted tests from `start`; an answer whose
    // state is not 200 fails with its message.
    QCoro::Task<QList<AttemptedTestData>> getAttemptedTestsPage(std::optional<CancelToken> cancelToken,
                                                                QString packageId, QString testType, QString userId,
                                                                int start);
    QCoro::Task<std::optional<QList<QuizSeriesData>>> getQuizDataByDate(std::optional<CancelToken> cancelToken,
                                                                         QString date, QString userId);
    QCoro::Task<std::optional<LiveTestListData>> getLiveList(std::optional<CancelToken> cancelToken, QString userId);
    QCoro::Task<bool> registerForLiveTest(std::optional<CancelToken> cancelToken, QString seriesId, QString userId);
    static constexpr int attemptedPageSize = 100;

    // --- The tests hub and the user's packages
    QCoro::Task<std::optional<ZvTestsLeaderboard>> getZvTestsLeaderboard(std::optional<CancelToken> cancelToken,
                                                                         QString periodKey);
    QCoro::Task<QList<ZvTopSeries>> getZvTestsTopSeries(std::optional<CancelToken> cancelToken);
    // The tab's banners, in order; fails when one of them is unreadable.
    QCoro::Task<QList<BannerItem>> getZvTestsBanners(std::optional<CancelToken> cancelToken);
    QCoro::Task<QList<TestSeriesMainCategory>> getTestSeriesMainCategories(std::optional<CancelToken> cancelToken,
                                                                           QString userId);
    QCoro::Task<QList<TestSeriesModel>> getTestPackages(std::optional<CancelToken> cancelToken, QString userId);
    QCoro::Task<std::optional<PracticeSummaryData>> getPracticeSummary(std::optional<CancelToken> cancelToken,
                                                                       QString userId);

    // --- Practice history, the daily-quiz calendar and saved questions
    // Dates as "yyyy-MM-dd"; none when `data` is no object.
    QCoro::Task<std::optional<DailyQuizCalendar>> getDailyQuizCalendar(std::optional<CancelToken> cancelToken,
                                                                       QString from, QString to);
    // Fails with the reply's `msg` (or "Something went wrong") when `data` is no object.
    QCoro::Task<MyPracticePage> getMyPractice(std::optional<CancelToken> cancelToken, MyPracticeFilter filter,
                                              QString searchText, int start = 0);
    static constexpr int myPracticePageSize = 20;
    // Fails with an ApiStatusException carrying the reply's `state` when `data` is no object.
    QCoro::Task<GeneratedAiTestData> practiceSavedQuestions(int count, std::optional<QStringList> subjectIds);

private:
    TestSeriesRepository() = default;
    QCoro::Task<QList<FreePackageData>> packageList(QString path, QString userId);
};
