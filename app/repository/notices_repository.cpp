/*
 * Fetches notices, toggles likes, and sends and recalls poll votes for the signed-in student. Poll
 * answers pass through _rememberVote, which fills the per-notice maps that pollVotesFor and
 * pollSelectionFor read without a network call. Whatever touches that memory calls _pollsFor
 * first, so it is emptied when the user differs from the one it was filled for. As the user can
 * change during a co_await, the id is read before a request and again after it.
 */
#include "repository/notices_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>
#include <memory>

namespace notices_calls {

std::optional<QString> signedInUser()
{
    // An empty stored id counts as nobody signed in, so callers need to test only the optional.
    const std::optional<QString> id = MyDevice::userId();
    return id && !id->isEmpty() ? id : std::nullopt;
}

QString noticePath(const QString &noticeId, const char *rest)
{
    return QStringLiteral("notices/") + ApiMethods::segment(noticeId) + QLatin1String(rest);
}

} // namespace notices_calls

namespace notices_calls {
std::unique_ptr<NoticesRepository> &shared()
{
    static std::unique_ptr<NoticesRepository> instance;
    return instance;
}
} // namespace notices_calls

NoticesRepository &NoticesRepository::getInstance()
{
    auto &shared = notices_calls::shared();
    if (!shared) shared = std::make_unique<NoticesRepository>();
    return *shared;
}

// This destroys the previous instance, so a reference obtained from getInstance before the call
// must not be used after it.
void NoticesRepository::resetInstance() { notices_calls::shared() = std::make_unique<NoticesRepository>(); }

// m_signOut is the last member declared, so the registration is made after the maps its callback
// clears and is released before they are destroyed.
NoticesRepository::NoticesRepository(ApiManager *api)
    : m_api(api)
    , m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("notice poll votes"), [this] {
        m_pollsUserId.reset();
        m_pollSelections.clear();
        m_pollVotes.clear();
        m_pollsWithoutVote.clear();
    }))
{
}

// With no client given, the shared one is looked up at each call rather than stored at
// construction.
ApiManager &NoticesRepository::api() const { return m_api ? *m_api : ApiManager::getInstance(); }

void NoticesRepository::_pollsFor(const std::optional<QString> &userId)
{
    // The outer optional tells whether the memory has an owner yet; the inner one is the owner's
    // id, empty for signed out. After a reset the outer is empty, so even a signed-out user passes
    // this line and is recorded as owner. Later calls with the same id return here and keep the
    // maps.
    if (m_pollsUserId && *m_pollsUserId == userId) return;
    m_pollsUserId = userId;
    m_pollSelections.clear();
    m_pollVotes.clear();
    m_pollsWithoutVote.clear();
}

PollVoteResponse NoticesRepository::_rememberVote(const std::optional<QString> &userId, const QString &noticeId,
                                                  PollVoteResponse response)
{
    // This runs after the request has finished, so the current user may no longer be the one who
    // sent it. If user "7" voted and "9" is now signed in, the memory is handed to "9", the ids
    // differ, and nothing is stored. The response is still returned to the caller.
    const std::optional<QString> now = notices_calls::signedInUser();
    _pollsFor(now);
    if (now == userId) {
        // A notice must not be both voted on and listed as without a vote, or fetchMyPollVote
        // would answer none from memory.
        m_pollsWithoutVote.remove(noticeId);
        m_pollSelections.insert(noticeId, response.selectedOptionId);
        m_pollVotes.insert(noticeId, response.updatedVotes);
    }
    return response;
}

QCoro::Task<QList<Notice>> NoticesRepository::getNotices(QString userId)
{
    const QJsonObject json = co_await api().makeGetCall(QStringLiteral("notices/user/") + ApiMethods::segment(userId));
    const std::optional<qint64> state = json::optInt(json, QStringLiteral("state"));
    // A missing state is an empty optional, which also differs from 200, so it is refused like any
    // other code.
    if (state != 200) {
        const QString message = json::text(json, QStringLiteral("message"));
        throw TextFailure(message.isEmpty() ? QStringLiteral("Something went wrong") : message);
    }
    co_return course_json::list<Notice>(json, QStringLiteral("data"), Notice::fromJson);
}

QCoro::Task<LikeToggleResponse> NoticesRepository::toggleNoticeLike(QString noticeId)
{
    // The sign-in check sits inside the try so that its failure is logged as well; the rethrow
    // leaves the exception unchanged for the caller.
    try {
        const std::optional<QString> user = notices_calls::signedInUser();
        if (!user) throw TextFailure(QStringLiteral("User not logged in"));
        const QJsonObject json = co_await api().makePostCall(notices_calls::noticePath(noticeId, "/like"),
                                                             QJsonObject{{QStringLiteral("userId"), *user}});
        co_return LikeToggleResponse{.success = json::flag(json, QStringLiteral("success")),
                                     .likedByMe = json::flag(json, QStringLiteral("likedByMe")),
                                     .likesDelta = json::optInt(json, QStringLiteral("likesDelta")).value_or(0)};
    } catch (...) {
        LoggingManager::logError(QStringLiteral("[NoticesRepository] toggleNoticeLike error"), std::current_exception());
        throw;
    }
}

QCoro::Task<PollVoteResponse> NoticesRepository::submitPollVote(QString noticeId, QString optionId)
{
    const std::optional<QString> user = notices_calls::signedInUser();
    if (!user) throw TextFailure(QStringLiteral("User not logged in"));
    // C++ does not allow co_await inside a catch handler, so the refusal is stored here and the
    // follow-up read happens after the try block.
    std::exception_ptr refused;
    try {
        const QJsonObject json = co_await api().makePostCallPreservingStatus(
            notices_calls::noticePath(noticeId, "/poll/vote"),
            QJsonObject{{QStringLiteral("userId"), *user}, {QStringLiteral("optionId"), optionId}});
        const QJsonValue selected = json.value(QStringLiteral("selectedOptionId"));
        // Success needs a JSON true; the string "true" or the number 1 gives false. When the
        // answer names no selected option, the option just sent is taken as the choice.
        PollVoteResponse response{.success = json.value(QStringLiteral("success")).toBool(false) && json.value(QStringLiteral("success")).isBool(),
                                  .selectedOptionId = json::isAbsent(selected) ? optionId : json::textForm(selected),
                                  .updatedVotes = notice_text::votesOf(json.value(QStringLiteral("updatedVotes")))};
        co_return _rememberVote(user, noticeId, std::move(response));
    } catch (const ApiStatusException &status) {
        // Only 409 leads to the lookup of the earlier vote; other statuses go to the caller as
        // they are.
        if (status.statusCode() != 409) throw;
        refused = std::current_exception();
    }
    // Voted before: the service's record of that vote is the answer.
    if (std::optional<PollVoteResponse> earlier = co_await fetchMyPollVote(noticeId, true)) co_return *earlier;
    // Reached when the service reports no earlier vote, so the caller gets the original 409. If
    // the lookup itself throws, that exception is passed on instead.
    std::rethrow_exception(refused);
}

QCoro::Task<std::optional<PollVoteResponse>> NoticesRepository::fetchMyPollVote(QString noticeId, bool fresh)
{
    const std::optional<QString> user = notices_calls::signedInUser();
    if (!user) co_return std::nullopt;
    // The owner check must come before the lookup below, or another user's "no vote" entry could
    // answer for this one.
    _pollsFor(user);
    // submitPollVote passes fresh after a 409, because that status contradicts a remembered "no
    // vote". Remembered votes are not consulted here, so a voted notice is asked for again.
    if (!fresh && m_pollsWithoutVote.contains(noticeId)) co_return std::nullopt;
    GetOptions options;
    options.queryParams.insert(QStringLiteral("userId"), *user);
    const QJsonObject json = co_await api().makeGetCall(notices_calls::noticePath(noticeId, "/poll/me"), options);
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (data.isObject() && !json::isAbsent(data.toObject().value(QStringLiteral("selectedOptionId")))) {
        const QJsonObject object = data.toObject();
        co_return _rememberVote(user, noticeId,
                                PollVoteResponse{.success = true,
                                                 .selectedOptionId = json::textForm(object.value(QStringLiteral("selectedOptionId"))),
                                                 .updatedVotes = notice_text::votesOf(object.value(QStringLiteral("updatedVotes")))});
    }
    // The user is read again after the wait, and "no vote" is noted only if it is still the one
    // who was asked about.
    _pollsFor(notices_calls::signedInUser());
    if (notices_calls::signedInUser() == user) m_pollsWithoutVote.insert(noticeId);
    co_return std::nullopt;
}

std::optional<QMap<QString, qint64>> NoticesRepository::pollVotesFor(const QString &noticeId)
{
    // Even a plain lookup may empty the maps, which is why this method is not const.
    _pollsFor(notices_calls::signedInUser());
    const auto found = m_pollVotes.constFind(noticeId);
    return found == m_pollVotes.cend() ? std::nullopt : std::optional<QMap<QString, qint64>>(*found);
}

std::optional<QString> NoticesRepository::pollSelectionFor(const QString &noticeId)
{
    _pollsFor(notices_calls::signedInUser());
    const auto found = m_pollSelections.constFind(noticeId);
    return found == m_pollSelections.cend() ? std::nullopt : std::optional<QString>(*found);
}
