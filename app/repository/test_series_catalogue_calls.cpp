/*
 * Serves the catalogue side of TestSeriesRepository: series lists, zones, instructions, AI tests,
 * attempted tests, daily quizzes and live tests. Each method builds a path or body, awaits
 * ApiManager with the caller's cancel token, and then checks the reply before making records from
 * it. The methods differ in how they report a refusal: some return an empty page, none or false,
 * others throw a TextFailure with the service's message. Callers rely on that difference, so it
 * must be kept when a check is moved into a shared helper.
 */
#include "repository/test_series_repository.h"

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>

namespace test_series_catalogue_calls {

// Each prefix ends in a slash because getZones appends the item id directly. The return after the
// switch is reached only for a value outside the listed scopes.
QString zonesPrefix(ZoneScope scope)
{
    switch (scope) {
    case ZoneScope::package: return QStringLiteral("packages/");
    case ZoneScope::studyPlan: return QStringLiteral("study-plan/");
    case ZoneScope::liveTest: return QStringLiteral("series/live-test/");
    case ZoneScope::course: return QStringLiteral("courses/");
    }
    return {};
}

// An absent state is simply not 200, but a state of another type, such as the string "200",
// throws. Callers therefore see false for a refusal and an exception for a malformed reply.
bool stateIs200(const QJsonObject &reply)
{
    const QJsonValue state = reply.value(QStringLiteral("state"));
    if (!json::isAbsent(state) && !state.isDouble()) throw json::JsonTypeError(QStringLiteral("state is not a number"));
    return state.isDouble() && state.toDouble() == 200;
}

} // namespace test_series_catalogue_calls

namespace tscc = test_series_catalogue_calls;

QCoro::Task<SeriesListPage> TestSeriesRepository::getSeriesList(std::optional<bool> attempted,
                                                                std::optional<CancelToken> cancelToken,
                                                                QString customTag, bool isPreviousYearPaper, int limit,
                                                                int start, QString packageId, QString search,
                                                                std::optional<PackageSection> section, QString type,
                                                                QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("start"), start);
    body.insert(QStringLiteral("limit"), limit);
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("packageId"), packageId);
    // The tag all means no filter, in any letter case: All and ALL are dropped just as an empty
    // tag is, while any other tag is sent with its case unchanged.
    if (!customTag.isEmpty() && customTag.toLower() != QLatin1String("all"))
        body.insert(QStringLiteral("customTag"), customTag);
    if (!type.isEmpty()) body.insert(QStringLiteral("type"), type);
    // Stage and kind come from one section, so the request carries both or neither.
    if (section) {
        body.insert(QStringLiteral("stage"), section->stage);
        body.insert(QStringLiteral("kind"), section->kind);
    }
    // Three cases: none leaves the filter out, while true and false are both sent. Testing the
    // value instead of the optional would lose the request for unattempted series.
    if (attempted) body.insert(QStringLiteral("is_attempted"), *attempted);
    if (!search.trimmed().isEmpty()) body.insert(QStringLiteral("search"), search.trimmed());
    const QString path = isPreviousYearPaper ? QStringLiteral("series/package/previous-year-paper")
                                             : QStringLiteral("series/package/test-series");
    auto pending = ApiManager::getInstance().makeOrderedPostCall(path, body.toJson(),
                                                                 ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;

    SeriesListPage page;
    // An empty reply gives a default page, not a failure.
    if (reply.isEmpty()) co_return page;
    // The result is dropped; like the two optReal calls below, this read matters only for the
    // check it makes on the member's type.
    json::optText(reply, QStringLiteral("message"));
    // Worked out here but acted on only after the rows are read, so a malformed row fails the call
    // even when the state is a refusal.
    const bool succeeded = tscc::stateIs200(reply);
    const std::optional<QJsonObject> data = json::optObject(reply, QStringLiteral("data"));
    if (!data) co_return page;
    const QJsonValue series = data->value(QStringLiteral("series"));
    if (!json::isAbsent(series) && !series.isArray()) throw json::JsonTypeError(QStringLiteral("series is not a list"));
    json::optReal(*data, QStringLiteral("totalPages"));
    json::optReal(*data, QStringLiteral("totalResults"));
    QList<MongoSeriesModel> rows;
    for (const QJsonValue &item : series.toArray()) {
        if (!item.isObject()) throw json::JsonTypeError(QStringLiteral("a series entry is not an object"));
        rows << MongoSeriesModel::fromJson(item.toObject());
    }
    // A refusal or a missing series list gives the default page, and the rows read above are
    // discarded with it. Counts and hasMore are then not looked at either.
    if (!succeeded || !series.isArray()) co_return page;
    page.series = rows;
    const QJsonValue counts = data->value(QStringLiteral("counts"));
    if (counts.isObject()) page.attemptCounts = SeriesAttemptCounts::fromJson(counts.toObject().value(QStringLiteral("attempt")));
    const QJsonValue hasMore = data->value(QStringLiteral("hasMore"));
    // Any value other than a boolean leaves the page's default in place instead of failing.
    if (hasMore.isBool()) page.hasMore = hasMore.toBool();
    co_return page;
}

QCoro::Task<TestSeriesRepository::ZonesReply> TestSeriesRepository::getZones(QString itemId, ZoneScope scope,
                                                                             std::optional<CancelToken> cancelToken)
{
    const QString path = tscc::zonesPrefix(scope) + ApiMethods::segment(itemId) + QStringLiteral("/zones");
    QJsonObject reply;
    try {
        auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(path, GetOptions{.cancelToken = cancelToken});
        reply = co_await pending;
    } catch (const ApiStatusException &failure) {
        // A failure without a status is turned into a message for the student; one with a status
        // is logged and answered with a default ZonesReply, so the caller can carry on without
        // zones.
        if (!failure.statusCode()) throw TextFailure(QStringLiteral("Check internet connection"));
        LoggingManager::logError(QStringLiteral("getZones ") + zone_scope::type(scope) + QLatin1Char(' ') + itemId
                                 + QStringLiteral(" failed with ") + QString::number(*failure.statusCode()));
        co_return ZonesReply{};
    }
    const QJsonValue data = reply.value(QStringLiteral("data"));
    const QJsonValue state = reply.value(QStringLiteral("state"));
    // More lenient than stateIs200: a state that is not a number gives the default reply here and
    // does not throw.
    if (!(state.isDouble() && state.toDouble() == 200) || !data.isObject()) co_return ZonesReply{};
    // The true marks a reply whose zones were really read, which sets it apart from the default
    // replies above.
    co_return ZonesReply{PackageZonesData::fromJson(data.toObject()), true};
}

QCoro::Task<GetGeneralInstructionsResponse> TestSeriesRepository::getGeneralInstructions(
    QString testId, std::optional<CancelToken> cancelToken)
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("instructions/series/") + ApiMethods::segment(testId),
                                                         GetOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    // The whole reply is parsed, envelope included, and its state is not checked here.
    co_return GetGeneralInstructionsResponse::fromJson(reply);
}

// --- Practice ----------------------------------------------------------------------

namespace test_series_catalogue_calls {

// Only the boolean true counts; a 1 or the string "true" does not.
bool succeeded(const QJsonObject &reply) { return reply.value(QStringLiteral("success")) == QJsonValue(true); }

// A refusal with 403 whose data says the exam's AI tests are off becomes
// AiTestDisabledException; every other status failure keeps its text.
[[noreturn]] void throwAiTestFailure(const ApiStatusException &failure)
{
    if (failure.statusCode() == 403) {
        const std::optional<QJsonObject> data = failure.data();
        if (data && data->value(QStringLiteral("isDisabled")) == QJsonValue(true)) {
            // The text is chosen in order: the trimmed disabledMessage, then the failure's own
            // message, then the fixed sentence. A disabledMessage that is blank or not a string
            // falls through to the next.
            QString message = data->value(QStringLiteral("disabledMessage")).toString().trimmed();
            if (message.isEmpty()) message = failure.message();
            if (message.isEmpty()) message = QStringLiteral("AI test for this exam is not available right now.");
            throw AiTestDisabledException(message);
        }
    }
    // Also reached by a 403 whose data does not carry isDisabled as true.
    throw TextFailure(failure.message());
}

} // namespace test_series_catalogue_calls

QCoro::Task<QList<AiTestCategory>> TestSeriesRepository::getAiTestCategories(std::optional<CancelToken> cancelToken)
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("ai-test/categories"),
                                                         GetOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    QList<AiTestCategory> categories;
    // A refusal is not told apart from an empty catalogue: both give an empty list.
    if (reply.isEmpty() || !tscc::succeeded(reply) || json::isAbsent(reply.value(QStringLiteral("data"))))
        co_return categories;
    // Accepts two shapes, even mixed in one array: a group holding a categories array, or a
    // category standing by itself. A data value that is not an array gives no elements at all.
    for (const QJsonValue &element : reply.value(QStringLiteral("data")).toArray()) {
        const QJsonObject object = element.toObject();
        if (element.isObject() && object.value(QStringLiteral("categories")).isArray()) {
            const QString mainId = object.value(QStringLiteral("mainCategoryId")).toString();
            const QString mainName = object.value(QStringLiteral("mainCategoryName")).toString();
            // Each category inherits the id and name of its group. A group m1 with two categories
            // adds two entries, both under m1.
            for (const QJsonValue &item : object.value(QStringLiteral("categories")).toArray())
                categories << AiTestCategory::fromJson(item.toObject()).withMainCategory(mainId, mainName);
            continue;
        }
        AiTestCategory category = AiTestCategory::fromJson(object);
        // A category outside a group keeps its own main category if it names one and is otherwise
        // filed under Railways.
        if (category.mainCategoryId.isEmpty())
            category = category.withMainCategory(QStringLiteral("railways"), QStringLiteral("Railways"));
        categories << category;
    }
    // Runs last so that it covers both shapes; an entry without an id, whichever way it came, is
    // removed.
    categories.removeIf([](const AiTestCategory &c) { return c.categoryId.isEmpty(); });
    co_return categories;
}

QCoro::Task<std::optional<AiTestSectionsResponse>>
TestSeriesRepository::getAiTestSections(std::optional<CancelToken> cancelToken, QString categoryId)
{
    QJsonObject reply;
    // Only the request is inside the try, so a failure while reading the sections below is not
    // rewritten as a service failure.
    try {
        auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(
            QStringLiteral("ai-test/sections"),
            GetOptions{.cancelToken = cancelToken, .queryParams = {{QStringLiteral("categoryId"), categoryId}}});
        reply = co_await pending;
    } catch (const ApiStatusException &failure) {
        // Always throws, so the code after the try runs only with a reply that was assigned.
        tscc::throwAiTestFailure(failure);
    }
    // A refusal in the body gives none, whereas a refusal by HTTP status has already been thrown
    // above.
    if (reply.isEmpty() || !tscc::succeeded(reply) || !reply.value(QStringLiteral("data")).isObject())
        co_return std::nullopt;
    co_return AiTestSectionsResponse::fromJson(reply.value(QStringLiteral("data")).toObject());
}

QCoro::Task<GeneratedAiTestData> TestSeriesRepository::generateAiTest(std::optional<CancelToken> cancelToken,
                                                                      QString categoryId,
                                                                      std::optional<int> questionCount,
                                                                      QJsonArray selections, std::optional<int> minutes,
                                                                      QString userId)
{
    QJsonObject body{{QStringLiteral("categoryId"), categoryId},
                     {QStringLiteral("userId"), userId},
                     {QStringLiteral("selections"), selections}};
    // Left out when not given, so the request shows that the caller made no choice; the same holds
    // for minutes.
    if (questionCount) body.insert(QStringLiteral("questionCount"), *questionCount);
    if (minutes) body.insert(QStringLiteral("minutes"), *minutes);
    QJsonObject reply;
    try {
        auto pending = ApiManager::getInstance().makePostCallPreservingStatus(QStringLiteral("ai-test/generate"), body,
                                                                              ReadOptions{.cancelToken = cancelToken});
        reply = co_await pending;
    } catch (const ApiStatusException &failure) {
        tscc::throwAiTestFailure(failure);
    }
    const QJsonValue state = reply.value(QStringLiteral("state"));
    // The service answers a generated test with 201 (created).
    if (state.isDouble() && state.toDouble() == 201 && reply.value(QStringLiteral("data")).isObject())
        co_return GeneratedAiTestData::fromJson(reply.value(QStringLiteral("data")).toObject());
    // Any state but 201 ends here, 200 included, and so does a 201 without a data object. A
    // message that is not a string reads as empty and gives the fixed text.
    const QString message = reply.value(QStringLiteral("message")).toString();
    throw TextFailure(message.isEmpty() ? QStringLiteral("Something went wrong") : message);
}

QCoro::Task<QList<AttemptedTestData>> TestSeriesRepository::getAttemptedTestsPage(
    std::optional<CancelToken> cancelToken, QString packageId, QString testType, QString userId, int start)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("test_type"), testType);
    body.insert(QStringLiteral("start"), start);
    body.insert(QStringLiteral("limit"), attemptedPageSize);
    // Without a package id the member is omitted, so the request is not tied to a package.
    if (!packageId.isEmpty()) body.insert(QStringLiteral("packageId"), packageId);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("user-test/attempted"), body.toJson(),
                                                                 ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    const GetAttemptedTestsResponse page = GetAttemptedTestsResponse::fromJson(reply);
    // A refused or empty answer is a failure, never an empty list: the
    // student would read "No data found" for attempts the service has.
    if (page.state != 200) {
        const QString message = page.message.value_or(QString()).trimmed();
        throw TextFailure(message.isEmpty() ? QStringLiteral("Something went wrong") : message);
    }
    // With state 200 a missing list does mean no attempts, so it becomes an empty list.
    co_return page.data.value_or(QList<AttemptedTestData>());
}

QCoro::Task<std::optional<QList<QuizSeriesData>>>
TestSeriesRepository::getQuizDataByDate(std::optional<CancelToken> cancelToken, QString date, QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("date"), date);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("series/daily-quiz"), body.toJson(),
                                                                 ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    LoggingManager::logDebug(QStringLiteral("_getFreeQuizTestList response ") + ApiManager::bodyKeys(reply));
    if (reply.isEmpty()) co_return std::nullopt;
    // Read whole before the state is looked at: an answer that does not fit
    // the records fails, whatever its state.
    const GetQuizListResponse list = GetQuizListResponse::fromJson(reply);
    LoggingManager::logDebug(QStringLiteral("_getFreeQuizTestList todayQuiz ") + QString::number(list.data.size()));
    // A returned list is never empty: a refusal and a day without quizzes both give none, so a
    // caller needs only one check.
    if (list.state != 200 || list.data.isEmpty()) co_return std::nullopt;
    co_return list.data;
}

QCoro::Task<std::optional<LiveTestListData>> TestSeriesRepository::getLiveList(std::optional<CancelToken> cancelToken,
                                                                                QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("customer_id"), Settings::customerIdNumber());
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("series/live-test"), body.toJson(),
                                                                 ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    // The empty check comes first, and none covers both an empty reply and a state other than 200;
    // a state that is not a number throws instead.
    if (reply.isEmpty() || !tscc::stateIs200(reply)) co_return std::nullopt;
    // With state 200, a data that is missing or not an object is parsed as an empty object, not
    // reported as none.
    co_return LiveTestListData::fromJson(reply.value(QStringLiteral("data")).toObject());
}

QCoro::Task<bool> TestSeriesRepository::registerForLiveTest(std::optional<CancelToken> cancelToken, QString seriesId,
                                                            QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("seriesId"), seriesId);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("series/live-test/register"),
                                                                 body.toJson(), ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    // False means the service answered without confirming; a failed call throws and never arrives
    // here as false.
    co_return !reply.isEmpty() && tscc::stateIs200(reply);
}
