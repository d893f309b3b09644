/*
 * Builds the request paths for one attempt's results, rankings, toppers, statistics, notes and PDF
 * job, and turns the replies into typed records. Most reads share one route: trp::joined makes the
 * path, ApiManager fetches it, and trr::succeeded yields a record or none. The cohort,
 * mentor-note, zone and PDF calls read the reply's data member themselves, because each treats a
 * missing or refused answer differently. The repository holds no state between calls.
 */
#include "repository/test_result_repository.h"

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace test_result_paths {
const QString details = QStringLiteral("series/user-test-details/");
const QString result = QStringLiteral("user-test/get-result/");
const QString rankData = QStringLiteral("user-test/rank-data/");
const QString rankDataByZone = QStringLiteral("user-test/rank-data-by-zone/");
const QString toppers = QStringLiteral("user-test/all-toppers/");
const QString toppersByZone = QStringLiteral("user-test/all-toppers-by-zone/");
const QString strengths = QStringLiteral("user-test/get-strengths-weaknesses/");
const QString cohort = QStringLiteral("user-test/cohort-stats/");
const QString mentorNotes = QStringLiteral("mentor-notes");
const QString attemptPdf = QStringLiteral("user-test/analysis-pdf");
const QString attemptPdfQueue = QStringLiteral("user-test/analysis-pdf-queue");
const QString packages = QStringLiteral("packages/");

// Encodes each id on its own and only then joins them, so the slashes between ids stay separators.
// With plain ids U7, S9 and 2 after user-test/get-result/ the path is
// user-test/get-result/U7/S9/2. No slash is added at the end; a caller that needs one appends it.
QString joined(const QString &start, std::initializer_list<QString> ids)
{
    QStringList parts;
    for (const QString &id : ids) parts << ApiMethods::segment(id);
    return start + parts.join(QLatin1Char('/'));
}

QString tenant() { return QString::number(Settings::customerIdNumber()); }
} // namespace test_result_paths

namespace test_result_replies {
// The record of a non-empty reply whose state is 200.
template<typename T>
std::optional<T> succeeded(const QJsonObject &reply)
{
    // Checked before parsing, so an empty reply gives none instead of reaching fromJson.
    if (reply.isEmpty()) return std::nullopt;
    // The record is parsed before its state is judged, so a reply that does not fit the record
    // throws even when its state is a refusal.
    T record = T::fromJson(reply);
    if (record.state != 200) return std::nullopt;
    return record;
}

// Gives the reply's message, or the fixed text when the message is absent or empty, so the
// exception built from it always has something to show.
QString messageOf(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QStringLiteral("message"));
    if (!json::isAbsent(message)) {
        const QString text = json::textForm(message);
        if (!text.isEmpty()) return text;
    }
    return QStringLiteral("Something went wrong");
}

// None when the state is not an integer; callers must decide what that means for them.
std::optional<int> integerState(const QJsonObject &reply)
{
    return json::exactInt32(reply.value(QStringLiteral("state")));
}
} // namespace test_result_replies

namespace trp = test_result_paths;
namespace trr = test_result_replies;

TestResultRepository &TestResultRepository::getInstance()
{
    // Built on the first call and shared from then on; the private constructor keeps other code
    // from making a second one.
    static TestResultRepository instance;
    return instance;
}

QVariantMap TestResultRepository::_toppersPage(int page)
{
    // The page number is sent as given; no offset is computed from it.
    return {{QStringLiteral("page"), page}, {QStringLiteral("limit"), 20}};
}

QCoro::Task<std::optional<GetUserTestDetailsResponse>> TestResultRepository::getUserTestDetails(QString seriesId)
{
    auto pending = ApiManager::getInstance().makeGetCall(trp::details + ApiMethods::segment(seriesId) + QLatin1Char('/'));
    co_return trr::succeeded<GetUserTestDetailsResponse>(co_await pending);
}

QCoro::Task<std::optional<GetTestUserResultListResponse>>
TestResultRepository::getTestUserResult(int attempt, QString seriesId, QString userId)
{
    // The service takes user, series, attempt in this order, which differs from the order of the
    // method's parameters. All the ids are strings by then, so the compiler would not catch a
    // swap.
    auto pending = ApiManager::getInstance().makeGetCall(
        trp::joined(trp::result, {userId, seriesId, QString::number(attempt)}));
    co_return trr::succeeded<GetTestUserResultListResponse>(co_await pending);
}

QCoro::Task<std::optional<GetTestUserRankDataResponse>>
TestResultRepository::getTestUserRankData(int attempt, QString seriesId, QString userId)
{
    // This path ends in a slash, while the by-zone path below does not.
    auto pending = ApiManager::getInstance().makeGetCall(
        trp::joined(trp::rankData, {userId, seriesId, QString::number(attempt)}) + QLatin1Char('/'));
    co_return trr::succeeded<GetTestUserRankDataResponse>(co_await pending);
}

QCoro::Task<std::optional<GetTestUserRankDataResponse>>
TestResultRepository::getTestUserRankDataByZone(int attempt, QString seriesId, QString userId, QString zoneId)
{
    auto pending = ApiManager::getInstance().makeGetCall(
        trp::joined(trp::rankDataByZone, {userId, seriesId, QString::number(attempt), zoneId}));
    co_return trr::succeeded<GetTestUserRankDataResponse>(co_await pending);
}

QCoro::Task<std::optional<GetTestTopperListResponse>> TestResultRepository::getTestTopperList(int page,
                                                                                          QString seriesId)
{
    GetOptions options;
    options.queryParams = _toppersPage(page);
    // Here the series comes first and the tenant second; the by-zone variant adds the zone as a
    // third segment.
    auto pending = ApiManager::getInstance().makeGetCall(trp::joined(trp::toppers, {seriesId, trp::tenant()}), options);
    co_return trr::succeeded<GetTestTopperListResponse>(co_await pending);
}

QCoro::Task<std::optional<GetTestTopperListResponse>>
TestResultRepository::getTestTopperListByZone(int page, QString seriesId, QString zoneId)
{
    GetOptions options;
    options.queryParams = _toppersPage(page);
    auto pending = ApiManager::getInstance().makeGetCall(
        trp::joined(trp::toppersByZone, {seriesId, trp::tenant(), zoneId}), options);
    co_return trr::succeeded<GetTestTopperListResponse>(co_await pending);
}

QCoro::Task<std::optional<GetTestUserStrengthsWeaknessesResponse>>
TestResultRepository::getTestUserStrengthsWeaknesses(int attempt, QString seriesId, QString userId)
{
    auto pending = ApiManager::getInstance().makeGetCall(
        trp::joined(trp::strengths, {userId, seriesId, QString::number(attempt)}));
    co_return trr::succeeded<GetTestUserStrengthsWeaknessesResponse>(co_await pending);
}

QCoro::Task<std::optional<CohortStats>> TestResultRepository::getCohortStats(int attempt, QString seriesId,
                                                                           std::optional<QString> zoneId)
{
    GetOptions options;
    // Without a zone the parameter is left out altogether; an empty zone string would still be
    // sent.
    if (zoneId) options.queryParams.insert(QStringLiteral("zoneId"), *zoneId);
    auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(
        trp::joined(trp::cohort, {seriesId, QString::number(attempt)}), options);
    const QJsonObject reply = co_await pending;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Only the shape of data decides here: the reply's state is not consulted, so a missing or
    // null data reads as no statistics.
    if (!data.isObject()) co_return std::nullopt;
    co_return CohortStats::fromJson(data.toObject());
}

QCoro::Task<MentorNoteResult> TestResultRepository::getAttemptMentorNote(int attempt, QString seriesId)
{
    auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(
        trp::joined(trp::mentorNotes + QStringLiteral("/attempt/"), {seriesId, QString::number(attempt)}));
    const QJsonObject reply = co_await pending;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) co_return MentorNoteResult{};
    co_return MentorNoteResult::fromJson(data.toObject());
}

QCoro::Task<RankingZones> TestResultRepository::getPackageZones(QString packageId)
{
    auto pending = ApiManager::getInstance().makeGetCall(trp::packages + ApiMethods::segment(packageId) +
                                                         QStringLiteral("/zones"));
    const QJsonObject reply = co_await pending;
    // data is handed over as it came, even when missing, so RankingZones::fromJson decides what an
    // absent or odd value means.
    co_return RankingZones::fromJson(reply.value(QStringLiteral("data")));
}

QCoro::Task<std::optional<UserPdfResult>> TestResultRepository::getAttemptPdfState(QString seriesId)
{
    auto pending = ApiManager::getInstance().makeGetCall(trp::attemptPdf + QLatin1Char('/') + ApiMethods::segment(seriesId));
    const QJsonObject reply = co_await pending;
    // Only a known state other than 200 is a failure. A state of 404 throws with the reply's
    // message, while a reply for which integerState gives none goes on to be parsed.
    if (const std::optional<int> state = trr::integerState(reply); state && *state != 200)
        throw ApiStatusException(*state, trr::messageOf(reply));
    co_return UserPdfResult::fromJson(reply.value(QStringLiteral("data")));
}

QByteArray TestResultRepository::attemptPdfBody(std::optional<int> attempt,
                                                 const std::optional<QList<PdfQuestionGroup>> &groups,
                                                 const QString &languageCode, bool regenerate, const QString &seriesId)
{
    // Optional members are left out rather than sent as null. For series S9, attempt 2, no groups,
    // no regeneration and language en, the body is
    // {"seriesId":"S9","queue":true,"attempt":2,"lang":"en"}.
    OrderedJsonObject body;
    body.insert(QStringLiteral("seriesId"), seriesId);
    body.insert(QStringLiteral("queue"), true);
    // No groups and an empty list are treated alike: include is omitted, and an empty array is
    // never sent.
    if (groups && !groups->isEmpty()) {
        QJsonArray keys;
        for (PdfQuestionGroup g : *groups) keys.append(pdf_group::wireKey(g));
        body.insert(QStringLiteral("include"), keys);
    }
    if (attempt) body.insert(QStringLiteral("attempt"), *attempt);
    // Sent only when true; the service never sees an explicit false.
    if (regenerate) body.insert(QStringLiteral("regenerate"), true);
    body.insert(QStringLiteral("lang"), languageCode);
    return body.toJson();
}

QCoro::Task<UserPdfResult> TestResultRepository::requestAttemptPdf(std::optional<int> attempt,
                                                                   std::optional<QList<PdfQuestionGroup>> groups,
                                                                   QString languageCode, bool regenerate,
                                                                   QString seriesId)
{
    const QJsonObject body =
        QJsonDocument::fromJson(attemptPdfBody(attempt, groups, languageCode, regenerate, seriesId)).object();
    auto pending = ApiManager::getInstance().makePostCallPreservingStatus(trp::attemptPdf, body,
                                                                          ReadOptions{.scope = ApiReadScope::unscoped});
    const QJsonObject reply = co_await pending;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    std::optional<UserPdfResult> job = UserPdfResult::fromJson(data);
    // The text may stand beside data instead of inside it. When the job has no message of its own,
    // the outer one is put into a copy of data and the job is parsed again, so the record's own
    // parsing rules apply to it too. A message already in the job is kept.
    if (job && job->message.isEmpty() && reply.contains(QStringLiteral("message"))) {
        QJsonObject withMessage = data.toObject();
        withMessage.insert(QStringLiteral("message"), reply.value(QStringLiteral("message")));
        job = UserPdfResult::fromJson(withMessage);
    }
    // No job could be read from data, so the reply counts as a failure whatever its state. Only an
    // absent message gets the fixed text here; an empty one is passed on unchanged, unlike in
    // messageOf.
    if (!job) {
        const QJsonValue message = reply.value(QStringLiteral("message"));
        throw ApiStatusException(trr::integerState(reply),
                                 json::isAbsent(message) ? QStringLiteral("Something went wrong") : json::textForm(message));
    }
    co_return *job;
}

QCoro::Task<std::optional<QString>> TestResultRepository::getAttemptPdfQueueMessage()
{
    auto pending = ApiManager::getInstance().makeGetCall(trp::attemptPdfQueue);
    const QJsonObject reply = co_await pending;
    QJsonValue message = reply.value(QStringLiteral("message"));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A message member inside data replaces the outer one even when it is empty: an outer "Busy"
    // with an empty inner message ends as none.
    if (data.isObject() && data.toObject().contains(QStringLiteral("message")))
        message = data.toObject().value(QStringLiteral("message"));
    if (json::isAbsent(message)) co_return std::nullopt;
    const QString text = json::textForm(message).trimmed();
    // Text that is only white space counts as no message, so a caller that gets a value can show
    // it directly.
    if (text.isEmpty()) co_return std::nullopt;
    co_return text;
}
