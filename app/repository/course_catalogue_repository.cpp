/*
 * Turns calls for the course catalogue, teachers, folders and the user's own courses into requests
 * through the shared ApiManager and their JSON replies into typed results. Each request method
 * builds its body or query, suspends until the reply arrives, then checks the status inside the
 * JSON before handing out data. A reply that fails this check ends in a TextFailure thrown by one
 * shared helper, while exceptions from the request itself mostly pass straight to the caller. The
 * methods keep no state between calls.
 */
#include "repository/course_catalogue_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "repository/course_repository.h"
#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"
#include "utils/json/ordered_json.h"
#include "utils/logging/logging_manager.h"

namespace course_catalogue_repository {

// The empty text means "the page was closed": a refusal never uses it.
[[noreturn]] void refuse(const std::optional<QString> &message, const QString &fallback)
{
    // The fallback covers both a missing message and an empty one, so a reply with message "" and
    // the fallback "Error" throws "Error". Because this never returns, callers may dereference the
    // optional they have just tested.
    throw TextFailure(message && !message->isEmpty() ? *message : fallback);
}

} // namespace course_catalogue_repository

namespace ccr = course_catalogue_repository;

// The instance is built on the first call and lives until the program ends; C++ makes that first
// construction happen once even when threads race for it.
CourseCatalogueRepository &CourseCatalogueRepository::getInstance()
{
    static CourseCatalogueRepository instance;
    return instance;
}

QCoro::Task<FilteredCourseDataWrapper> CourseCatalogueRepository::getCatalogueCourses(CatalogueQuery query)
{
    // Only filters that are set become keys. An empty search or userId is left out as well,
    // whereas an empty tab, if set, would still be sent.
    OrderedJsonObject body;
    if (query.tab) body.insert(QStringLiteral("tab"), *query.tab);
    if (query.search && !query.search->isEmpty()) body.insert(QStringLiteral("search"), *query.search);
    if (query.mainCategory) body.insert(QStringLiteral("mainCategory"), *query.mainCategory);
    if (query.category) body.insert(QStringLiteral("category"), *query.category);
    if (query.facultyId) body.insert(QStringLiteral("facultyId"), *query.facultyId);
    if (query.userId && !query.userId->isEmpty()) body.insert(QStringLiteral("userId"), *query.userId);
    ReadOptions options;
    options.cancelToken = query.cancelToken;
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("courses/filter"), body.toJson(), options);
    const QJsonObject reply = co_await pending;
    FilteredCourseListResponse response = FilteredCourseListResponse::fromJson(reply);
    if (response.state != 200) ccr::refuse(response.message, QStringLiteral("Something went wrong"));
    co_return std::move(response.data);
}

QCoro::Task<FacultyCatalogueData> CourseCatalogueRepository::getFacultyCatalogue(std::optional<CancelToken> cancelToken,
                                                                                 QString search,
                                                                                 std::optional<QString> subject)
{
    GetOptions options;
    options.cancelToken = cancelToken;
    // No subject and an empty subject give the same request, one without that parameter.
    if (subject && !subject->isEmpty()) options.queryParams.insert(QStringLiteral("subject"), *subject);
    if (!search.isEmpty()) options.queryParams.insert(QStringLiteral("search"), search);
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("faculty/catalogue"), options);
    const QJsonObject reply = co_await pending;
    FacultyCatalogueResponse response = FacultyCatalogueResponse::fromJson(reply);
    // A 200 without data is refused too, which is what makes the dereference below valid.
    if (response.status != 200 || !response.data) ccr::refuse(response.message, QStringLiteral("Something went wrong"));
    co_return std::move(*response.data);
}

// An empty result means the request failed with status 404 or 400; every other failure reaches the
// caller as an exception.
QCoro::Task<std::optional<CatalogueTeacher>> CourseCatalogueRepository::getCatalogueTeacher(QString teacherId)
{
    QJsonObject reply;
    // The try covers the request alone, so a refusal or a parsing error further down is never
    // taken for a missing teacher.
    try {
        auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(
            QStringLiteral("faculty/catalogue/") + ApiMethods::segment(teacherId));
        reply = co_await pending;
    } catch (const ApiStatusException &e) {
        if (e.statusCode() == 404 || e.statusCode() == 400) co_return std::nullopt;
        throw;
    }
    const std::optional<qint64> status = json::optInt(reply, QStringLiteral("status"));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // An absent status compares unequal to 200 and is refused. A 404 written only in the reply's
    // body also lands here and throws, instead of giving the empty result.
    if (status != 200 || !data.isObject())
        ccr::refuse(course_json::optText(reply, QStringLiteral("message")), QStringLiteral("Something went wrong"));
    co_return CatalogueTeacher::fromJson(data.toObject());
}

QCoro::Task<CatalogueFolderData> CourseCatalogueRepository::getCourseFolderDetail(QString folderId,
                                                                                  std::optional<bool> isLive,
                                                                                  std::optional<bool> isRecorded,
                                                                                  QString userId,
                                                                                  std::optional<bool> isFree,
                                                                                  std::optional<bool> showInBatchFilter)
{
    // The flags have three states: unset leaves the key out, while false is sent as false. The
    // userId is always sent, even when empty.
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    if (isLive) body.insert(QStringLiteral("isLive"), *isLive);
    if (isRecorded) body.insert(QStringLiteral("isRecorded"), *isRecorded);
    if (isFree) body.insert(QStringLiteral("isFree"), *isFree);
    if (showInBatchFilter) body.insert(QStringLiteral("showInBatchFilter"), *showInBatchFilter);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(
        QStringLiteral("course-folders/") + ApiMethods::segment(folderId), body.toJson());
    const QJsonObject reply = co_await pending;
    CourseFolderDetailResponse response = CourseFolderDetailResponse::fromJson(reply);
    if (response.state != 200 || !response.data) ccr::refuse(response.message, QStringLiteral("Something went wrong"));
    co_return std::move(*response.data);
}

QCoro::Task<MyCoursesListResponse> CourseCatalogueRepository::getMyCoursesList(std::optional<CancelToken> cancelToken,
                                                                               bool unscoped)
{
    try {
        OrderedJsonObject body;
        body.insert(QStringLiteral("userId"), courseOwnUserId());
        ReadOptions options;
        options.cancelToken = cancelToken;
        if (unscoped) options.scope = ApiReadScope::unscoped;
        auto pending =
            ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("courses/my-courses"), body.toJson(), options);
        const QJsonObject reply = co_await pending;
        MyCoursesListResponse response = MyCoursesListResponse::fromJson(reply);
        if (response.state != 200) ccr::refuse(response.message, QStringLiteral("Error"));
        co_return response;
    } catch (...) {
        // Logs and rethrows whatever the block threw, including the refusal above, so the caller
        // still has to handle the failure.
        LoggingManager::logError(QStringLiteral("getMyCoursesList error"), std::current_exception());
        throw;
    }
}

QCoro::Task<QList<HomeCourseData>> CourseCatalogueRepository::getSuggestedCourses()
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("courses/suggested"));
    const QJsonObject reply = co_await pending;
    const std::optional<qint64> state = json::optInt(reply, QStringLiteral("state"));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // When data is not an object this becomes a null value, which the array test below rejects. An
    // empty array passes and gives an empty list.
    const QJsonValue courses = data.isObject() ? data.toObject().value(QStringLiteral("courses")) : QJsonValue();
    if (state != 200 || !courses.isArray()) {
        std::optional<QString> message = course_json::optText(reply, QStringLiteral("msg"));
        // An empty msg counts as absent: msg "" with message "Closed" is refused with "Closed".
        if (!message || message->isEmpty()) message = course_json::optText(reply, QStringLiteral("message"));
        ccr::refuse(message, QStringLiteral("Something went wrong"));
    }
    QList<HomeCourseData> out;
    for (const QJsonValue &element : courses.toArray()) {
        if (!element.isObject()) continue;
        // Caught per element, so one malformed course costs only itself: of three entries, one a
        // plain string and one with a wrong type, the third is still returned. Exceptions other
        // than JsonTypeError end the whole call.
        try {
            out.append(HomeCourseData::fromJson(element.toObject()));
        } catch (const json::JsonTypeError &) {
            LoggingManager::logError(QStringLiteral("getSuggestedCourses: a course didn't parse"), std::current_exception());
        }
    }
    co_return out;
}
