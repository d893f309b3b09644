/*
 * Serves the catalogue, practice and live-test requests of the view model by passing them to the
 * repository and keeping some of the answers in members. Series pages build up across calls, zones
 * are cached per scope and item, and AI categories are reused until a refresh. AI sections, the
 * day's quizzes and the live tests are emptied before each request, so an earlier answer does not
 * show while the new one is awaited. The remaining calls hand back the repository's task and keep
 * nothing.
 */
#include "view_model/test_series_view_model.h"

#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

namespace test_series_catalogue_vm {
QString zoneCacheKey(ZoneScope scope, const QString &itemId)
{
    // The null character marks where the scope part ends. Without it, "a" with item "bc" and "ab"
    // with item "c" would share one key.
    return zone_scope::userZonesKey(scope) + QChar(0) + itemId;
}
} // namespace test_series_catalogue_vm

QCoro::Task<SeriesListPage> TestSeriesViewModel::getSeriesList(std::optional<bool> attempted,
                                                               std::optional<CancelToken> cancelToken, bool reset,
                                                               QString customTag, bool isPreviousYearPaper, int limit,
                                                               int start, QString packageId, QString search,
                                                               std::optional<PackageSection> section, QString type)
{
    const QString userId = userIdFor(QStringLiteral("getSeriesList"));
    // Emptied before the request, so the kept list starts again with this page; without `reset`
    // the page is added behind those already loaded.
    if (reset) m_loadedSeries.clear();
    auto pending = m_repository.getSeriesList(attempted, cancelToken, customTag, isPreviousYearPaper, limit, start,
                                              packageId, search, section, type, userId);
    SeriesListPage page = co_await pending;
    m_loadedSeries.append(page.series);
    // The caller gets this page alone, while the member holds the pages gathered since the last
    // reset.
    co_return page;
}

QCoro::Task<PackageZonesData> TestSeriesViewModel::getZones(QString itemId, ZoneScope scope, bool refresh,
                                                            std::optional<CancelToken> cancelToken)
{
    const QString key = test_series_catalogue_vm::zoneCacheKey(scope, itemId);
    // A refresh skips only the lookup: an answered reply still replaces the entry, and an
    // unanswered one leaves the older entry for later calls.
    if (!refresh) {
        const auto cached = m_zoneCache.constFind(key);
        if (cached != m_zoneCache.constEnd()) co_return *cached;
    }
    auto pending = m_repository.getZones(itemId, scope, cancelToken);
    const TestSeriesRepository::ZonesReply reply = co_await pending;
    // An unanswered reply is returned but not cached, so the next call asks again.
    if (reply.answered) m_zoneCache.insert(key, reply.data);
    co_return reply.data;
}

std::optional<PackageZone> TestSeriesViewModel::resolveUserZone(const QString &itemId, ZoneScope scope,
                                                                const PackageZonesData &data)
{
    UserDataHelper &user = UserDataHelper::getInstance();
    // The zone stored on the device wins over the server's, but only while `data` still lists it.
    if (const std::optional<PackageZone> stored = data.zoneById(user.getZone(scope, itemId))) return stored;
    const std::optional<PackageZone> server = data.zoneById(data.userZoneId);
    // Saving the server's zone lets the next call find it as the stored choice. When neither id is
    // in `data`, nothing is saved and the result is empty.
    if (server) user.saveZone(itemId, scope, server->zoneId);
    return server;
}

// --- Practice ------------------------------------------------------------------------

QCoro::Task<QList<AiTestCategory>> TestSeriesViewModel::getAiTestCategories(std::optional<CancelToken> cancelToken,
                                                                            bool refresh)
{
    if (refresh) m_aiCategories.clear();
    // An empty list counts as not loaded, so a reply without categories is requested again next
    // time.
    if (m_aiCategories.isEmpty()) {
        auto pending = m_repository.getAiTestCategories(cancelToken);
        m_aiCategories = co_await pending;
    }
    co_return QList<AiTestCategory>(m_aiCategories); // a copy: the task takes its value by move
}

QCoro::Task<std::optional<AiTestSectionsResponse>>
TestSeriesViewModel::getAiTestSections(std::optional<CancelToken> cancelToken, QString categoryId)
{
    m_aiSections.reset();
    auto pending = m_repository.getAiTestSections(cancelToken, categoryId);
    m_aiSections = co_await pending;
    co_return std::optional<AiTestSectionsResponse>(m_aiSections);
}

QCoro::Task<GeneratedAiTestData> TestSeriesViewModel::generateAiTest(std::optional<CancelToken> cancelToken,
                                                                     QString categoryId, std::optional<int> questionCount,
                                                                     QJsonArray selections, std::optional<int> minutes)
{
    // No co_await here: the repository's own task goes straight to the caller.
    return m_repository.generateAiTest(cancelToken, categoryId, questionCount, selections, minutes,
                                       userIdFor(QStringLiteral("generateAiTest")));
}

QCoro::Task<QList<QuizSeriesData>> TestSeriesViewModel::getTodayQuiz(QDate date, std::optional<CancelToken> cancelToken)
{
    const QString userId = userIdFor(QStringLiteral("getTodayQuiz"));
    m_todayQuizzes.clear();
    auto pending = m_repository.getQuizDataByDate(cancelToken, date.toString(QStringLiteral("yyyy-MM-dd")), userId);
    const std::optional<QList<QuizSeriesData>> quizzes = co_await pending;
    // Cleared a second time because another call may have filled the list during the wait;
    // otherwise the quizzes of both would end up in it. A reply without a value leaves it empty.
    m_todayQuizzes.clear();
    if (quizzes) m_todayQuizzes.append(*quizzes);
    co_return QList<QuizSeriesData>(m_todayQuizzes);
}

QCoro::Task<QList<AttemptedTestData>> TestSeriesViewModel::getAttemptedTestsPage(QString testType, QString packageId,
                                                                                int start,
                                                                                std::optional<CancelToken> cancelToken)
{
    return m_repository.getAttemptedTestsPage(cancelToken, packageId, testType,
                                              userIdFor(QStringLiteral("getAttemptedTests")), start);
}

QCoro::Task<std::optional<LiveTestListData>> TestSeriesViewModel::getLiveTest(std::optional<CancelToken> cancelToken)
{
    m_liveTests.reset();
    auto pending = m_repository.getLiveList(cancelToken, userIdFor(QStringLiteral("getLiveTest")));
    m_liveTests = co_await pending;
    // Returns a copy, so the member keeps its value for later readers.
    co_return std::optional<LiveTestListData>(m_liveTests);
}

QCoro::Task<bool> TestSeriesViewModel::registerForLiveTest(std::optional<CancelToken> cancelToken, QString seriesId)
{
    return m_repository.registerForLiveTest(cancelToken, seriesId, userIdFor(QStringLiteral("registerForLiveTest")));
}
