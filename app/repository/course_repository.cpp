/*
 * Sends the course page's requests to the service and turns the JSON replies into typed records or
 * exceptions. A call builds its query or body, awaits ApiManager and parses the reply with a
 * fromJson; where the reply is judged, the state and the presence of data are checked before the
 * record is handed out. Besides the requests, the singleton holds playback addresses in memory
 * under user and class: prefetchPlaybackUrl adds an entry, watchPrefetch settles it in the
 * background, and takePrefetchedPlaybackUrl removes it. Sign-out empties that store, so a fetch
 * still running then may finish without an entry.
 */
#include "repository/course_repository.h"

#include "analytics/app_events.h"
#include "network/api_manager.h"
#include "utils/player_warmup/player_warmup.h"
#include "utils/signed_playback_url/signed_playback_url.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "response/course_content/course_reading.h"
#include "utils/json/ordered_json.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace course_repository_envelope {

// A refusal must never fail with the empty text: that text means "the page
// was closed, show nothing", and the course page would stay silently empty.
QString refusalText(const std::optional<QString> &msg, const QString &fallback)
{
    // An absent message and an empty one are treated alike: both give the fallback, so callers
    // must pass a fallback that is not empty.
    if (msg && !msg->isEmpty()) return *msg;
    return fallback;
}

// Callers rely on this not returning: they dereference response.data right after the check that
// leads here.
[[noreturn]] void refuse(const std::optional<QString> &msg, const QString &fallback)
{
    throw TextFailure(refusalText(msg, fallback));
}

// The variant for calls that keep the status: the reply's state travels in the exception, so a
// caller can tell refusals apart by number and not only by text. It applies the same rule for an
// empty message as refusalText, on a plain string.
[[noreturn]] void refuseWithStatus(qint64 state, const QString &msg, const QString &fallback)
{
    throw ApiStatusException(static_cast<int>(state), msg.isEmpty() ? fallback : msg, nullptr, false);
}

// The rest must bring its own leading slash, since none is added here. With a plain id,
// classPath("c9", "/playback") gives "classes/c9/playback".
QString classPath(const QString &classId, const QString &rest)
{
    return QStringLiteral("classes/") + ApiMethods::segment(classId) + rest;
}

QString coursePath(const QString &courseId, const QString &rest)
{
    return QStringLiteral("courses/") + ApiMethods::segment(courseId) + rest;
}

// Counted from the start of the fetch, so the time the request itself took is part of the age.
constexpr qint64 kStaleAfterMs = 120'000;

} // namespace course_repository_envelope

namespace cre = course_repository_envelope;

bool PrefetchedPlayback::isStaleAt(const QDateTime &now) const
{
    // The limit itself is already stale: an entry from 10:00:00 is fresh at 10:01:59.999 and stale
    // at 10:02:00.000. A clock set back gives a negative age, which counts as fresh.
    return fetchedAt.msecsTo(now) >= cre::kStaleAfterMs;
}

// The user is read anew at each call, so a request built after a change of account carries the new
// id. The empty result is not an exception: the callers here put it into the request as it is.
QString courseOwnUserId()
{
    const auto &user = UserDataHelper::getInstance().user();
    if (!user || user->userId.isEmpty()) {
        LoggingManager::logFatal(QStringLiteral("course request without a signed-in user id"));
        return {};
    }
    return user->userId;
}

CourseRepository &CourseRepository::getInstance()
{
    static CourseRepository instance;
    return instance;
}

// The sign-out callback captures this, which works because the registration is a member and lives
// no longer than the repository. It is declared after the map in the class, so it is built after
// the map and destroyed before it.
CourseRepository::CourseRepository()
    : m_clock(&Clock::system())
    , m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("course playback prefetch"),
                                                     [this] { clearPrefetched(); }))
{
}

// Null brings the system clock back, so m_clock is never null. The clock is not owned and must
// outlive its use here. Entries already held keep their fetchedAt and are judged by the new clock.
void CourseRepository::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

// The ids are taken by value, as in the other coroutines here: the caller's strings may be gone by
// the time the request resumes.
QCoro::Task<CourseTopicAndSectionData> CourseRepository::getTopicAndSectionList(QString courseId, QString userId)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("courseId"), courseId);
    options.queryParams.insert(QStringLiteral("userId"), userId);
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("topic-and-section"), options);
    const QJsonObject reply = co_await pending;
    const auto response = CourseTopicAndSectionResponse::fromJson(reply);
    // Both conditions are needed: a success state without data is refused too, which is what makes
    // the dereference below valid.
    if (!course_json::isSuccess(response.state) || !response.data) cre::refuse(response.msg, failures::somethingWentWrong());
    co_return *response.data;
}

QCoro::Task<CourseTopicAndClasses> CourseRepository::getTopicAndClassesList(QString courseId, QString topicId,
                                                                            QString userId,
                                                                            std::optional<CancelToken> cancelToken)
{
    // The token goes in with the options, so the caller can drop a topic's request while it is
    // still running.
    GetOptions options{.cancelToken = cancelToken};
    options.queryParams.insert(QStringLiteral("courseId"), courseId);
    options.queryParams.insert(QStringLiteral("userId"), userId);
    auto pending = ApiManager::getInstance().makeGetCall(
        QStringLiteral("topics/") + ApiMethods::segment(topicId) + QStringLiteral("/classes"), options);
    const QJsonObject reply = co_await pending;
    const auto response = CourseTopicAndClassesResponse::fromJson(reply);
    if (!course_json::isSuccess(response.state) || !response.data) cre::refuse(response.msg, failures::somethingWentWrong());
    co_return *response.data;
}

// Fetches one page of a tab. The optional filters are left out of the body when unset, not sent as
// null.
QCoro::Task<ClassTabData> CourseRepository::getClassTabs(QString courseId, QString tab, std::optional<QString> watch,
                                                         std::optional<QString> search,
                                                         std::optional<QString> cursor, int limit)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("tab"), tab);
    if (watch) body.insert(QStringLiteral("watch"), *watch);
    // The search text is trimmed before it is sent: "  algebra " goes out as "algebra", and a text
    // of blanks only leaves the key out, which makes it the same request as no search.
    if (search && !search->trimmed().isEmpty()) body.insert(QStringLiteral("search"), search->trimmed());
    // The cursor is passed on unchanged, even when it is an empty text; a caller who wants the
    // first page passes none.
    if (cursor) body.insert(QStringLiteral("cursor"), *cursor);
    body.insert(QStringLiteral("limit"), limit);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(cre::coursePath(courseId, QStringLiteral("/class-tabs")),
                                                                 body.toJson());
    const QJsonObject reply = co_await pending;
    const auto response = ClassTabResponse::fromJson(reply);
    if (response.state != 200 || !response.data) cre::refuse(response.msg, QStringLiteral("Error"));
    co_return *response.data;
}

// Uses the same endpoint as getClassTabs, with the smallest page, because the counts come along
// with the tab's answer.
QCoro::Task<std::optional<TabCounts>> CourseRepository::getClassTabCounts(QString courseId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("tab"), QStringLiteral("today"));
    body.insert(QStringLiteral("limit"), 1);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(cre::coursePath(courseId, QStringLiteral("/class-tabs")),
                                                                 body.toJson());
    const QJsonObject reply = co_await pending;
    // However many classes the service sends along, reading them would
    // hold up the course page for counts alone.
    const auto response = ClassTabCountsResponse::fromJson(reply);
    // Missing data is a refusal, but data without counts is not: that case passes this check and
    // returns none.
    if (response.state != 200 || !response.hasData) cre::refuse(response.msg, QStringLiteral("Error"));
    co_return response.tabCounts;
}

QCoro::Task<TodayClassListData> CourseRepository::getTodayClassList(QString courseId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), courseOwnUserId());
    auto pending = ApiManager::getInstance().makeOrderedPostCall(
        cre::coursePath(courseId, QStringLiteral("/todays-classes")), body.toJson());
    const QJsonObject reply = co_await pending;
    const auto response = TodayClassListResponse::fromJson(reply);
    if (response.state != 200 || !response.data) cre::refuse(response.msg, failures::somethingWentWrong());
    co_return *response.data;
}

QCoro::Task<SeriesListData> CourseRepository::getExerciseList(QString courseId)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("userId"), courseOwnUserId());
    auto pending = ApiManager::getInstance().makeGetCall(cre::coursePath(courseId, QStringLiteral("/tests")), options);
    const QJsonObject reply = co_await pending;
    const auto response = SeriesListResponse::fromJson(reply);
    if (response.state != 200 || !response.data) cre::refuse(response.msg, failures::somethingWentWrong());
    co_return *response.data;
}

// An empty path leaves the parameter out altogether, so the folder asked for is the course's top
// one. The path {"Maths", "Unit 1"} is sent as ["Maths","Unit 1"]; as JSON, a folder name may
// itself contain a slash or a comma.
QCoro::Task<CourseFolderData> CourseRepository::getCourseFolder(QString courseId, QStringList path, QString userId)
{
    GetOptions options;
    if (!path.isEmpty())
        options.queryParams.insert(QStringLiteral("path"),
                                   QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(path)).toJson(QJsonDocument::Compact)));
    // An empty user id is left out, not sent as an empty parameter.
    if (!userId.isEmpty()) options.queryParams.insert(QStringLiteral("userId"), userId);
    auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(cre::coursePath(courseId, QStringLiteral("/folder")),
                                                                         options);
    const QJsonObject reply = co_await pending;
    const auto response = CourseFolderResponse::fromJson(reply);
    // The state is optional in this reply; when it is absent the exception carries 0 as its
    // status.
    if (!course_json::isSuccess(response.state) || !response.data)
        cre::refuseWithStatus(response.state.value_or(0), response.msg.value_or(QString()),
                              QStringLiteral("Couldn't open this folder"));
    co_return *response.data;
}

QCoro::Task<CourseSearchData> CourseRepository::searchCourse(QString courseId, int limit, int offset, QString query,
                                                             std::optional<CancelToken> cancelToken,
                                                             std::optional<QString> section)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("query"), query);
    body.insert(QStringLiteral("limit"), limit);
    body.insert(QStringLiteral("offset"), offset);
    // A given section wins at any offset. Without one, offset 0 sends no section at all, while
    // offset 20 sends "classes".
    if (section) body.insert(QStringLiteral("section"), *section);
    else if (offset > 0) body.insert(QStringLiteral("section"), QStringLiteral("classes"));
    auto pending = ApiManager::getInstance().makeOrderedPostCall(cre::coursePath(courseId, QStringLiteral("/search")),
                                                                 body.toJson(), ReadOptions{.cancelToken = cancelToken});
    const QJsonObject reply = co_await pending;
    const auto response = CourseSearchResponse::fromJson(reply);
    if (response.state != 200 || !response.data) cre::refuse(response.msg, QStringLiteral("Error"));
    co_return *response.data;
}

// The state is not judged here: a refusal comes back as an ordinary return value, so the caller
// has to look at it before using the data.
QCoro::Task<CourseDetailsResponse> CourseRepository::getCourseDetails(QString id, QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("id"), id);
    body.insert(QStringLiteral("userId"), userId);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("courses/by-id-2"), body.toJson());
    const QJsonObject reply = co_await pending;
    co_return CourseDetailsResponse::fromJson(reply);
}

QCoro::Task<CourseBatchStats> CourseRepository::getCourseProgressData(QString courseId, bool unscoped)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), courseOwnUserId());
    body.insert(QStringLiteral("courseId"), courseId);
    ReadOptions options;
    // Only the unscoped case sets the scope; otherwise the default of ReadOptions stays in force.
    if (unscoped) options.scope = ApiReadScope::unscoped;
    auto pending = ApiManager::getInstance().makeOrderedPostCall(QStringLiteral("course-progress"), body.toJson(), options);
    const QJsonObject reply = co_await pending;
    const auto stats = CourseBatchStats::fromJson(reply);
    // The state is part of the stats record itself, so there is no separate data to test, and the
    // caller receives the record whole.
    if (stats.state != 200) cre::refuse(stats.msg, QStringLiteral("Data not found"));
    co_return stats;
}

namespace course_repository_marks {
// Shared by both marking calls, which differ only in the path. The result is the completion flag
// the service reports after the change, not whether the request succeeded.
QCoro::Task<bool> mark(QString path, QString userId, QString courseId, QString classId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("courseId"), courseId);
    body.insert(QStringLiteral("classId"), classId);
    auto pending = ApiManager::getInstance().makeOrderedPostCall(path, body.toJson());
    const QJsonObject reply = co_await pending;
    co_return ManualCompleteResponse::fromJson(reply).data.manualCompleted;
}
} // namespace course_repository_marks

QCoro::Task<bool> CourseRepository::markClassAsComplete(QString userId, QString courseId, QString classId)
{
    auto pending = course_repository_marks::mark(QStringLiteral("course-progress/mark-class-as-complete"), userId,
                                                 courseId, classId);
    co_return co_await pending;
}

// The flag is turned round, so true means the change took effect in both marking calls: a reply
// with manualCompleted false returns true here.
QCoro::Task<bool> CourseRepository::markClassAsUnComplete(QString userId, QString courseId, QString classId)
{
    auto pending = course_repository_marks::mark(QStringLiteral("course-progress/mark-class-as-uncomplete"), userId,
                                                 courseId, classId);
    co_return !co_await pending;
}

// A success reply is not enough: unless the data also says the student is enrolled, the call
// fails, so a returned record always means enrolled.
QCoro::Task<CourseEnrollment> CourseRepository::enrollCourse(QString courseId)
{
    auto pending = ApiManager::getInstance().makePostCallPreservingStatus(
        cre::coursePath(courseId, QStringLiteral("/enroll")), QJsonObject());
    const QJsonObject reply = co_await pending;
    const auto response = CourseEnrollResponse::fromJson(reply);
    if (!course_json::isSuccess(response.state) || !response.data || !response.data->isEnrolled)
        cre::refuseWithStatus(response.state.value_or(0), response.message.value_or(QString()),
                              QStringLiteral("Something went wrong. Please try again."));
    co_return *response.data;
}

QCoro::Task<PlaybackData> CourseRepository::getPlaybackUrl(QString classId, std::optional<CancelToken> cancelToken,
                                                          ApiReadScope::Scope scope)
{
    // The options are a temporary, but the call and the await are separate statements, so it is
    // gone before the co_await. Keep them apart: getRealtimeToken tells what goes wrong when such
    // a temporary sits inside the co_await expression.
    auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(
        cre::classPath(classId, QStringLiteral("/playback")), GetOptions{.cancelToken = cancelToken, .scope = scope});
    const QJsonObject reply = co_await pending;
    const auto response = GetPlaybackResponse::fromJson(reply);
    // An empty address is refused like missing data, so neither a player nor a prefetch entry ever
    // receives one from the service.
    if (response.state != 200 || !response.data || response.data->url.isEmpty())
        cre::refuseWithStatus(response.state, response.msg, QStringLiteral("Video is not available right now"));
    // The response is const, so the record is copied before its address is rewritten. Prefetches
    // come through here too and therefore hold the rewritten form.
    PlaybackData data = *response.data;
    data.url = toPathEmbeddedSignedUrl(data.url);
    co_return data;
}

// The user id is part of the key, so one account never finds an address fetched for another. User
// "u7" and class "c9" give "u7", a line feed and "c9"; with nobody signed in, the part before the
// line feed is empty.
QString CourseRepository::prefetchKey(const QString &classId) const
{
    const auto &user = UserDataHelper::getInstance().user();
    return (user ? user->userId : QString()) + QLatin1Char('\n') + classId;
}

void CourseRepository::prefetchPlaybackUrl(const QString &classId)
{
    if (classId.isEmpty()) return;
    const QString key = prefetchKey(classId);
    const QDateTime now = m_clock->now();
    const auto found = m_prefetched.constFind(key);
    // A running fetch counts as fresh whatever its age.
    if (found != m_prefetched.cend() && (!found->playback.pending.isSet() || !found->playback.isStaleAt(now))) return;
    // The new entry replaces a stale one under the same key. It must be in the map before
    // watchPrefetch starts, since that reads the entry back by its key; the serial tells the two
    // apart afterwards.
    Entry entry;
    entry.playback.fetchedAt = now;
    entry.serial = m_nextSerial++;
    m_prefetched.insert(key, entry);
    watchPrefetch(this, key, entry.serial);
}

// Runs on its own: the caller does not keep the task, so the outcome reaches others only through
// the entry's pending value. The key is a copy because the caller's local one ends while the fetch
// runs.
QCoro::Task<> CourseRepository::watchPrefetch(CourseRepository *self, QString key, quint64 serial)
{
    // Everything after the first line feed is the class id, which also holds when the user part is
    // empty.
    const QString classId = key.section(QLatin1Char('\n'), 1);
    // The handle is copied before the first suspension, because the entry may be taken or cleared
    // while the fetch runs. Whoever took it still gets the result through this copy.
    AwaitableValue<PlaybackData> pending = self->m_prefetched.value(key).playback.pending;
    ++self->m_running;
    try {
        auto task = self->getPlaybackUrl(classId);
        PlaybackData data = co_await task;
        --self->m_running;
        // The connection is opened before the value is published, so it is under way by the time a
        // waiting party gets the address.
        PlayerWarmup::preconnect(classId, data.url);
        pending.set(std::move(data));
    } catch (...) {
        --self->m_running;
        // Only this very entry goes; a newer one of the same class stays.
        const auto found = self->m_prefetched.constFind(key);
        // If entry 4 was taken and entry 5 started for the same class, a failure of 4 finds serial
        // 5 here and leaves it alone. Removing its own entry lets the next prefetch start anew
        // instead of finding a failure that looks fresh.
        if (found != self->m_prefetched.cend() && found->serial == serial) self->m_prefetched.remove(key);
        pending.fail(std::current_exception());
    }
}

std::optional<PrefetchedPlayback> CourseRepository::takePrefetchedPlaybackUrl(const QString &classId)
{
    const QString key = prefetchKey(classId);
    const auto found = m_prefetched.constFind(key);
    if (found == m_prefetched.cend()) return std::nullopt;
    // Copied before the removal, which makes the iterator invalid.
    const PrefetchedPlayback playback = found->playback;
    m_prefetched.remove(key);
    // Age alone decides here, even for a fetch still running: one started 130 s ago yields none,
    // although prefetchPlaybackUrl would still count it as fresh. A younger one is returned
    // unsettled, and the caller awaits its pending value.
    if (playback.isStaleAt(m_clock->now())) return std::nullopt;
    return playback;
}

// The path is used exactly as given, so callers must have encoded its ids already, as the two
// wrappers below do.
QCoro::Task<PdfAccessData> CourseRepository::pdfAccess(QString path)
{
    auto pending = ApiManager::getInstance().makeGetCallPreservingStatus(path);
    const QJsonObject reply = co_await pending;
    const auto response = GetPdfAccessResponse::fromJson(reply);
    if (response.state != 200 || !response.data || response.data->url.isEmpty())
        cre::refuseWithStatus(response.state, response.msg, QStringLiteral("PDF is not available right now"));
    // Opening study material counts towards the day's learning streak.
    AppEvents::noteStudyActivity();
    // Reached only with a usable link, so a refused PDF adds nothing to the streak.
    co_return *response.data;
}

// Only the path differs from the course variant: with plain ids it is "classes/c9/pdfs/p4/access"
// here and "courses/k2/pdfs/p4/access" there. Checks and streak are left to pdfAccess.
QCoro::Task<PdfAccessData> CourseRepository::getClassPdfAccessUrl(QString classId, QString pdfId)
{
    auto pending = pdfAccess(cre::classPath(classId, QStringLiteral("/pdfs/") + ApiMethods::segment(pdfId)
                                                        + QStringLiteral("/access")));
    co_return co_await pending;
}

QCoro::Task<PdfAccessData> CourseRepository::getCoursePdfAccessUrl(QString courseId, QString pdfId)
{
    auto pending = pdfAccess(cre::coursePath(courseId, QStringLiteral("/pdfs/") + ApiMethods::segment(pdfId)
                                                         + QStringLiteral("/access")));
    co_return co_await pending;
}
