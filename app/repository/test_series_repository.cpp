/*
 * Takes a test from its questions through pausing, submitting and solutions, and reads packages,
 * attempt data, zones and question reports. Methods build a path or an ordered body, suspend on
 * ApiManager, then read the reply with a model type. How a refusal surfaces depends on the method:
 * some return nullopt, some hand back the parsed response with its state unchecked, and the
 * package lists and saveUserZone throw. The two large reads, the paper and the user's solutions,
 * use read_aside and a RouteRead that is checked before the result is returned.
 */
#include "repository/test_series_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "network/read_aside.h"
#include "network/route_request_scope.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <cmath>

namespace test_series_paths {
// The paths that end in "/" expect ids after them, through join or ApiMethods::segment, except
// where a caller says otherwise; those without it are sent as they stand. Dropping or adding a
// final slash here breaks the joined path.
const QString questions = QStringLiteral("series/questionsmob/");
const QString solutionQuestions = QStringLiteral("series/solution-questionsmob/");
const QString resumeTest = QStringLiteral("user-test/resume-test");
const QString savePauseTest = QStringLiteral("user-test/save-pause-test");
const QString submitTest = QStringLiteral("user-test/save");
const QString deletePauseTest = QStringLiteral("user-test/save-pause-test-delete");
const QString savedQuestions = QStringLiteral("saved-questions");
const QString unsaveQuestion = QStringLiteral("saved-questions/unsave");
const QString packageTestSeries = QStringLiteral("series/package/test-series");
const QString packagePreviousYearPaper = QStringLiteral("series/package/previous-year-paper");
const QString packageTabs = QStringLiteral("packages/package-tabs/");
const QString packageAnalytics = QStringLiteral("packages/user-package-analytics");
const QString freePackages = QStringLiteral("packages/free-packages");
const QString enrolledPackages = QStringLiteral("packages/enrolled-packages");
const QString questionStats = QStringLiteral("user-test/question-stats/");
const QString userSolution = QStringLiteral("user-test/user-solution-new/");
const QString attemptedCount = QStringLiteral("user-test/get-user-series-attempted-count/");
const QString userZones = QStringLiteral("users/zones");

// The fixed start followed by each id as one segment, joined with "/".
QString join(const QString &start, std::initializer_list<QString> ids)
{
    // The start already ends in "/", so a separator goes only between ids. With plain ids,
    // join("user-test/question-stats/", {"t1", "s2", "q3", "u4"}) gives
    // "user-test/question-stats/t1/s2/q3/u4".
    QString path = start;
    bool first = true;
    for (const QString &id : ids) {
        if (!first) path += QLatin1Char('/');
        first = false;
        // Only the ids pass through segment. The start and the separators are added raw, since
        // their slashes are meant to divide the path.
        path += ApiMethods::segment(id);
    }
    return path;
}
} // namespace test_series_paths

namespace test_series_replies {

constexpr qint64 kSuccess = 200;

// Looks at the raw reply, for callers that have no record with a state field. The state must be a
// JSON number: 200 passes, while "200" as text, null or a missing state does not.
bool isSuccess(const QJsonObject &reply)
{
    const QJsonValue state = reply.value(QStringLiteral("state"));
    return state.isDouble() && state.toDouble() == kSuccess;
}

// The reply read by `read` when it is a non-empty object whose state is 200.
template<typename T>
std::optional<T> whenSucceeded(const QJsonObject &reply)
{
    // Tested before reading, so that an empty reply is never judged by whatever state T gives a
    // record read from nothing. T needs a static fromJson taking the reply and a state member that
    // compares with kSuccess.
    if (reply.isEmpty()) return std::nullopt;
    T record = T::fromJson(reply);
    if (record.state != kSuccess) return std::nullopt;
    return record;
}

} // namespace test_series_replies

// Never returns: it throws the first usable text, or the general one when there is none. Callers
// rely on this and carry on below the call as if the reply had succeeded.
void test_series_replies::refuse(const QJsonObject &reply)
{
    for (const QString &key : {QStringLiteral("message"), QStringLiteral("msg")}) {
        // A value that is not a string turns into empty text, so it is passed over like a blank
        // one. With "message": " " and "msg": "Package closed", the failure says "Package closed".
        const QString text = reply.value(key).toString().trimmed();
        if (!text.isEmpty()) throw TextFailure(text);
    }
    throw TextFailure(failures::somethingWentWrong());
}

namespace tsp = test_series_paths;
namespace tsr = test_series_replies;

TestSeriesRepository &TestSeriesRepository::getInstance()
{
    // Built on the first call and kept until the program ends; the language makes this
    // initialisation happen once even when threads race to it.
    static TestSeriesRepository instance;
    return instance;
}

// --- Taking a test ------------------------------------------------------------

namespace {

// The sections without a question are left out.
GetTestSeriesQuestionListMongoResponse paperOf(const QJsonObject &reply)
{
    // Handed to read_aside as a reader, so it must work from the reply alone and touch neither the
    // repository nor anything of the window.
    GetTestSeriesQuestionListMongoResponse response = GetTestSeriesQuestionListMongoResponse::fromJson(reply);
    // The kept sections stay in their order, but their positions can shift: with 25, 0 and 10
    // questions, the section of 10 moves from index 2 to index 1. An index into the reply's own
    // sections does not fit this list.
    QList<SectionPtr> withQuestions;
    for (const SectionPtr &section : response.dataList)
        if (!section->questionList.isEmpty()) withQuestions.append(section);
    response.dataList = SectionList(std::move(withQuestions));
    return response;
}

} // namespace

QCoro::Task<std::optional<GetTestSeriesQuestionListMongoResponse>>
TestSeriesRepository::getTestQuestionList(bool isSolution, QString testId)
{
    const QString path = (isSolution ? tsp::solutionQuestions : tsp::questions) + ApiMethods::segment(testId);
    // Made before the first suspension so that it spans both waits, the request and the reading.
    // throwIfLeft is asked after the second one, just before the paper is handed back.
    const RouteRead page;
    // A paper of a few hundred questions takes milliseconds to read into its
    // records: the worker that parses the JSON does it, while the window's
    // thread takes the other answers in and draws.
    auto pending = ApiManager::getInstance().makeGetCallReading(path, read_aside::reader(&paperOf));
    ReadAnswer reply = co_await pending;
    // This check has to come before recordOf, which is given the reply by move; reply.json must
    // not be relied on afterwards.
    if (reply.json.isEmpty()) co_return std::nullopt;
    auto read = read_aside::recordOf(std::move(reply), &paperOf);
    GetTestSeriesQuestionListMongoResponse response = co_await std::move(read);
    page.throwIfLeft();
    // The state is not looked at here, so a refusal that has any content comes back as a response
    // and the caller must check it.
    co_return response;
}

QCoro::Task<std::optional<ResumeData>> TestSeriesRepository::getTestPauseData(OrderedJsonObject body,
                                                                              std::optional<CancelToken> cancelToken)
{
    auto pending =
        ApiManager::getInstance().makeOrderedPostCall(tsp::resumeTest, body.toJson(), {.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    if (reply.isEmpty()) co_return std::nullopt;
    ResumeTestResponse response = ResumeTestResponse::fromJson(reply);
    // An empty reply and a refused one both give nullopt, so the caller cannot tell a failed
    // request from a missing pause by the value alone.
    if (response.state != tsr::kSuccess) co_return std::nullopt;
    co_return response.data;
}

QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesRepository::saveTestPauseData(OrderedJsonObject body)
{
    auto pending = ApiManager::getInstance().makeOrderedPostCall(tsp::savePauseTest, body.toJson());
    const QJsonObject reply = co_await pending;
    if (reply.isEmpty()) co_return std::nullopt;
    // Any non-empty reply is returned, a refusal included. A value here means that the service
    // answered, not that the pause was stored; the caller has to read the response.
    co_return getMyBasicFromJson(reply);
}

// Unlike the calls around it, this one takes a body that is already serialised and passes those
// bytes on unchanged.
QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesRepository::submitTest(QByteArray body)
{
    // A lost answer is settled by asking the service what it recorded, never
    // by sending the attempt again blindly.
    auto pending = ApiManager::getInstance().makeOrderedPostCall(tsp::submitTest, body, ReadOptions{.noResend = true});
    const QJsonObject reply = co_await pending;
    // nullopt says only that the reply was empty. It does not prove that the attempt went
    // unrecorded, so it must not be taken as leave to submit again.
    if (reply.isEmpty()) co_return std::nullopt;
    co_return getMyBasicFromJson(reply);
}

QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesRepository::deleteTestPauseData(OrderedJsonObject body)
{
    auto pending = ApiManager::getInstance().makeOrderedPostCall(tsp::deletePauseTest, body.toJson());
    const QJsonObject reply = co_await pending;
    if (reply.isEmpty()) co_return std::nullopt;
    co_return getMyBasicFromJson(reply);
}

QCoro::Task<std::optional<SavedQuestionResponse>> TestSeriesRepository::saveTestQuestion(OrderedJsonObject body)
{
    auto pending = ApiManager::getInstance().makeOrderedPostCall(tsp::savedQuestions, body.toJson());
    const QJsonObject reply = co_await pending;
    if (reply.isEmpty()) co_return std::nullopt;
    co_return SavedQuestionResponse::fromJson(reply);
}

QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesRepository::unSaveTestQuestion(OrderedJsonObject body)
{
    auto pending = ApiManager::getInstance().makeOrderedPostCall(tsp::unsaveQuestion, body.toJson());
    const QJsonObject reply = co_await pending;
    if (reply.isEmpty()) co_return std::nullopt;
    co_return getMyBasicFromJson(reply);
}

// --- Packages -------------------------------------------------------------------

QCoro::Task<PackageTypeInfo> TestSeriesRepository::getPackageTypeInfo(std::optional<CancelToken> cancelToken,
                                                                      bool isPreviousYearPaper, QString userId,
                                                                      QString packageId,
                                                                      std::optional<PackageSection> section,
                                                                      QString type)
{
    OrderedJsonObject body;
    // One row is enough, because the method wants the counts that come beside the series and reads
    // nothing from the series themselves.
    body.insert(QStringLiteral("start"), 0);
    body.insert(QStringLiteral("limit"), 1);
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("packageId"), packageId);
    body.insert(QStringLiteral("customTag"), QStringLiteral("all"));
    body.insert(QStringLiteral("withCounts"), true);
    // An empty type leaves the key out, so the request is not narrowed to a type whose name is
    // empty.
    if (!type.isEmpty()) body.insert(QStringLiteral("type"), type);
    // Stage and kind travel together: a request carries both or neither.
    if (section) {
        body.insert(QStringLiteral("stage"), section->stage);
        body.insert(QStringLiteral("kind"), section->kind);
    }
    auto pending = ApiManager::getInstance().makeOrderedPostCall(
        isPreviousYearPaper ? tsp::packagePreviousYearPaper : tsp::packageTestSeries, body.toJson(),
        ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;

    PackageTypeInfo info;
    const QJsonValue dataValue = reply.value(QStringLiteral("data"));
    // Without a data object the caller gets a default PackageTypeInfo and no exception, so a
    // refusal is not reported as one.
    if (!dataValue.isObject()) co_return info;
    const QJsonObject data = dataValue.toObject();
    for (const QJsonValue &item : data.value(QStringLiteral("tabCounts")).toArray()) {
        if (!item.isObject()) continue;
        const QJsonObject tab = item.toObject();
        const qint64 count = json::integer(tab, QStringLiteral("count"));
        const QJsonValue tagValue = tab.value(QStringLiteral("tag"));
        // The absent case is split off first, so that a missing or null tag cannot become a piece
        // of text and pass as a real tag.
        const QString tag = json::isAbsent(tagValue) ? QString() : json::textForm(tagValue).trimmed();
        // A tag is listed once, at its first place, and only if it has something in it. Counts of
        // 3 for "Mock", 2 for "Mock " and 0 for "Quiz" leave just "Mock", since the blank is
        // trimmed before the comparison.
        if (count > 0 && !tag.isEmpty() && !info.tags.contains(tag)) info.tags << tag;
    }
    const QJsonValue total = data.value(QStringLiteral("total"));
    // The service's own total wins when it is a JSON number. A total sent as the text "42" does
    // not count as one, and the length of the series array is used instead; with neither,
    // info.total keeps its default.
    if (const std::optional<qint64> whole = total.isDouble() ? json::truncatedInteger(total.toDouble()) : std::nullopt)
        info.total = *whole;
    else if (data.value(QStringLiteral("series")).isArray())
        info.total = data.value(QStringLiteral("series")).toArray().size();
    const QJsonValue counts = data.value(QStringLiteral("counts"));
    // The attempt value is passed on even when counts lacks that key, so
    // SeriesAttemptCounts::fromJson must accept an undefined value.
    if (counts.isObject()) info.attemptCounts = SeriesAttemptCounts::fromJson(counts.toObject().value(QStringLiteral("attempt")));
    co_return info;
}

QCoro::Task<PackageTabs> TestSeriesRepository::getPackageTabs(std::optional<CancelToken> cancelToken,
                                                              QString packageId, std::optional<PackageSection> section)
{
    GetOptions options{.cancelToken = cancelToken};
    if (section) {
        options.queryParams.insert(QStringLiteral("stage"), section->stage);
        options.queryParams.insert(QStringLiteral("kind"), section->kind);
    }
    auto pending = ApiManager::getInstance().makeGetCall(tsp::packageTabs + ApiMethods::segment(packageId), options);
    const QJsonObject reply = co_await pending;

    PackageTabs tabs;
    // The tags, types and sections are three arrays side by side at the top of the reply. toArray
    // gives an empty array for anything else, so a refused or partial reply leaves the matching
    // lists empty without an error.
    for (const QJsonValue &item : reply.value(QStringLiteral("data")).toArray()) {
        const QString tag = json::isAbsent(item) ? QString() : json::textForm(item).trimmed();
        if (!tag.isEmpty() && !tabs.tags.contains(tag)) tabs.tags << tag;
    }
    for (const QJsonValue &item : reply.value(QStringLiteral("types")).toArray()) {
        if (!item.isObject()) continue;
        const std::optional<PackageTestType> type = PackageTestType::fromJson(item.toObject());
        if (!type) continue;
        // Types are compared by value alone and the first one wins: a later entry with the same
        // value is dropped even if its other fields differ.
        const bool taken = std::any_of(tabs.types.cbegin(), tabs.types.cend(),
                                       [&type](const PackageTestType &t) { return t.value == type->value; });
        if (!taken) tabs.types << *type;
    }
    for (const QJsonValue &item : reply.value(QStringLiteral("sections")).toArray()) {
        if (!item.isObject()) continue;
        // An entry that fromJson turns down is left out. Repeats are not filtered here, unlike for
        // tags and types.
        if (const std::optional<PackageSection> s = PackageSection::fromJson(item.toObject())) tabs.sections << *s;
    }
    co_return tabs;
}

QCoro::Task<std::optional<PackageAnalyticsData>>
TestSeriesRepository::getUserPackageAnalytics(std::optional<CancelToken> cancelToken, QString userId, QString packageId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("packageId"), packageId);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(tsp::packageAnalytics, body.toJson(),
                                                                 ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    if (reply.isEmpty()) co_return std::nullopt;
    const GetUserPackageAnalyticsResponse response = GetUserPackageAnalyticsResponse::fromJson(reply);
    // The record's state is tested before its data is used, so analytics that come with a refusal
    // are never shown as real figures.
    if (response.state != tsr::kSuccess) co_return std::nullopt;
    co_return response.data;
}

// Shared by the free and the enrolled packages, which differ only in path. Both must therefore
// keep the same body and reply shape, and a change here reaches both.
QCoro::Task<QList<FreePackageData>> TestSeriesRepository::packageList(QString path, QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(path, body.toJson());
    const QJsonObject reply = co_await pending;
    // A refused or empty answer is a failure, never an empty list: the
    // student would read "No data found" for packages the service has.
    const GetFreePackagesResponse response = GetFreePackagesResponse::fromJson(reply);
    // The test for an empty reply stands on its own, so that such a reply is refused whatever
    // state fromJson gives it.
    if (reply.isEmpty() || response.state != tsr::kSuccess) tsr::refuse(reply);
    // A successful answer without data is a true "none" and becomes an empty list; failures have
    // already been thrown above.
    co_return response.data.value_or(QList<FreePackageData>());
}

QCoro::Task<QList<FreePackageData>> TestSeriesRepository::getFreePackages(QString userId)
{
    // Not a coroutine itself: it passes on the task of packageList, which takes the path and the
    // id by value and so holds its own copies while it is suspended.
    return packageList(tsp::freePackages, userId);
}

QCoro::Task<QList<FreePackageData>> TestSeriesRepository::getEnrolledPackages(QString userId)
{
    return packageList(tsp::enrolledPackages, userId);
}

// --- Attempt data -----------------------------------------------------------------

QCoro::Task<std::optional<GetQuestionAverageTimeResponse>>
TestSeriesRepository::getQuestionAverageTime(QString questionId, QString sectionId, QString testId, QString userId)
{
    // The route wants test, section, question, user, which is not the order of the parameters. All
    // four are QString, so the compiler will not notice a swap.
    auto pending = ApiManager::getInstance().makeGetCall(
        tsp::join(tsp::questionStats, {testId, sectionId, questionId, userId}));
    const QJsonObject reply = co_await pending;
    co_return tsr::whenSucceeded<GetQuestionAverageTimeResponse>(reply);
}

QCoro::Task<std::optional<GetTestUserSolutionListResponse>>
TestSeriesRepository::getTestUserSolutionListForMobile(int attempt, QString testId, QString userId)
{
    const RouteRead page;
    // An answer for each question of the paper: read on a worker, as the paper is.
    constexpr read_aside::Reader<std::optional<GetTestUserSolutionListResponse>> answersOf =
        &tsr::whenSucceeded<GetTestUserSolutionListResponse>;
    // Here the order is user, test, attempt, again unlike the parameters. Attempt 2 of test "t1"
    // by user "u4" asks for "user-test/user-solution-new/u4/t1/2".
    auto pending = ApiManager::getInstance().makeGetCallReading(
        tsp::join(tsp::userSolution, {userId, testId, QString::number(attempt)}), read_aside::reader(answersOf));
    // The answer goes straight into recordOf, since nothing else is needed from the raw reply:
    // whenSucceeded already turns an empty or refused one into nullopt.
    auto read = read_aside::recordOf(co_await pending, answersOf);
    std::optional<GetTestUserSolutionListResponse> answers = co_await std::move(read);
    page.throwIfLeft();
    co_return answers;
}

QCoro::Task<std::optional<GetAttemptCountResponse>> TestSeriesRepository::getTestAttemptCount(QString testId,
                                                                                               QString userId)
{
    // The user comes first in this path although testId is the first parameter.
    auto pending = ApiManager::getInstance().makeGetCall(tsp::join(tsp::attemptedCount, {userId, testId}));
    const QJsonObject reply = co_await pending;
    co_return tsr::whenSucceeded<GetAttemptCountResponse>(reply);
}

// The strings are taken by value because itemId and zoneId are read again after the co_await;
// references could by then point at strings that are gone.
QCoro::Task<QString> TestSeriesRepository::saveUserZone(QString itemId, ZoneScope scope, QString zoneId)
{
    OrderedJsonObject body;
    // A package is named by packageId alone, while the other scopes send their type together with
    // a general id.
    if (scope == ZoneScope::package) {
        body.insert(QStringLiteral("packageId"), itemId);
    } else {
        body.insert(QStringLiteral("type"), zone_scope::type(scope));
        body.insert(QStringLiteral("id"), itemId);
    }
    body.insert(QStringLiteral("zoneId"), zoneId);
    body.insert(QStringLiteral("keep_existing"), false);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(tsp::userZones, body.toJson());
    const QJsonObject reply = co_await pending;

    // An empty reply has no state, so it fails here too. The words are looked for in msg before
    // message, the reverse of refuse, and this method ends with a text of its own.
    if (!tsr::isSuccess(reply)) {
        // The refusal's own words when it has them.
        for (const QString &key : {QStringLiteral("msg"), QStringLiteral("message")}) {
            const QJsonValue message = reply.value(key);
            if (message.isString() && !message.toString().isEmpty()) throw TextFailure(message.toString());
        }
        throw TextFailure(QStringLiteral("Something went wrong try again later"));
    }
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // When data is not an object, a null value is passed instead, so userZonesFromJson has to cope
    // with null as well as with a missing user_zones.
    const UserZones zones = userZonesFromJson(data.isObject() ? data.toObject().value(QStringLiteral("user_zones"))
                                                              : QJsonValue());
    // What the service says it stored outranks what was asked for. If "z1" was requested and the
    // reply lists "z2" for this item, "z2" is returned; with no entry, or an empty one, the caller
    // gets "z1" back.
    if (const ZoneChoices *choices = zones.find(scope)) {
        const auto stored = choices->constFind(itemId);
        if (stored != choices->constEnd() && !stored.value().isEmpty()) co_return stored.value();
    }
    co_return zoneId;
}

// --- Question reports -------------------------------------------------------------

QCoro::Task<std::optional<ReportQuestionResponse>> TestSeriesRepository::reportQuestion(OrderedJsonObject body)
{
    // The path ends in a slash although no id follows it.
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("report-questions/"), body.toJson());
    const QJsonObject reply = co_await pending;
    // Only an empty reply becomes nullopt; a refusal with content is parsed and returned, and its
    // state is left for the caller to check.
    if (reply.isEmpty()) co_return std::nullopt;
    co_return ReportQuestionResponse::fromJson(reply);
}
