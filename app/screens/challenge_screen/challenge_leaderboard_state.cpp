/*
 * Loads the challenge points table page by page together with the student's own row, and turns
 * both into values for QML. Each load starts the two requests side by side, and whichever ends
 * last settles the load, where a failure is logged and perhaps announced. The list's signals are
 * funnelled into one change signal, which also marks the cached entries for rebuilding. A running
 * load number keeps a late own-row answer from overwriting a newer load.
 */
#include "screens/challenge_screen/challenge_leaderboard_state.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/widgets/my_widget.h"

#include <QJsonDocument>
#include <QLocale>
#include <QSet>
#include <stdexcept>

namespace {

// Throwing here sends an answer of the wrong shape down the same catch path as a failed request,
// in both callers.
QJsonObject objectOf(const QJsonValue &answer)
{
    if (!answer.isObject()) throw json::JsonTypeError(QStringLiteral("the leaderboard answer should be an object"));
    return answer.toObject();
}

} // namespace

QCoro::Task<ChallengeLeaderboardList::Page> ChallengeLeaderboardList::fetchPage(int pageNumber)
{
    // The offset follows the rows the service sent: a failed page leaves it
    // where it was, so asking again brings that page, not the one after.
    const int skip = pageNumber == 1 ? 0 : servedCount();
    const QJsonObject body{{"skip", skip}, {"limit", pageSize}, {"customer_id", Settings::customerIdNumber()}};
    try {
        const QJsonValue answer =
            co_await ApiManager::getInstance().hostPost(ApiHost::challenge, QStringLiteral("room-test-leaderboard/find"), body);
        LoggingManager::logDebug(QStringLiteral("responseJson ") + QString::fromUtf8(QJsonDocument(objectOf(answer)).toJson(QJsonDocument::Compact)));
        const AllLeaderboardResponseModel model = AllLeaderboardResponseModel::fromJson(objectOf(answer));
        LoggingManager::logDebug(QStringLiteral("responseModel %1 rows").arg(model.data.size()));
        // A table that moved between two pages sends a player again; the
        // list shows them once, so the places are counted over the rows
        // kept, or a place would be missing where the repeat was dropped.
        QSet<QString> shown;
        // A first page starts with nothing shown, since a reload replaces the rows; a further page
        // must be checked against the rows already kept.
        if (pageNumber > 1)
            for (const ChallengeLeaderboardRow &row : rows()) shown.insert(row.key);
        const int before = int(shown.size());
        Page page;
        for (int i = 0; i < model.data.size(); ++i) {
            LeaderboardUserModel user = model.data.at(i);
            // A row without an id gets a key from its offset, such as #23 for index 3 after a skip
            // of 20, so that several such rows are not dropped as repeats of one another.
            const QString key = user.userId.isEmpty() ? QStringLiteral("#%1").arg(skip + i) : user.userId;
            if (shown.contains(key)) continue;
            shown.insert(key);
            // With 20 rows kept and one repeat among the next 20, the new rows take places 21 to
            // 39 without a hole.
            user.rank = before + int(page.rows.size()) + 1;
            page.rows.append({user, key});
        }
        // Judged by the rows sent, not the rows kept, so dropped repeats do not end the list
        // early. A table of exactly 40 players costs one further, empty request.
        page.hasMore = model.data.size() >= pageSize;
        co_return page;
    } catch (...) {
        // The exception is kept for the log in settleLoad and thrown on so the caller of the page
        // still sees the failure. It is not cleared by a later success, so it counts only while
        // the list has an error text.
        m_lastFailure = std::current_exception();
        throw;
    }
}

QString ChallengeLeaderboardList::failureText(std::exception_ptr failure) const
{
    // The empty text is what settleLoad and errorText rely on to stay quiet when the request ended
    // because the page was left.
    if (ApiManager::isPageLeft(failure)) return {};
    return ZvLoadError::messageFor(failure);
}

ChallengeLeaderboardState::ChallengeLeaderboardState(QObject *parent)
    : QObject(parent), m_list(std::make_unique<ChallengeLeaderboardList>())
{
    // Connected before any reader, so a reader woken by the change sees the new rows.
    connect(this, &ChallengeLeaderboardState::changed, this, [this] { m_entriesStale = true; });
    for (auto signal : {&PagedListModelBase::countChanged, &PagedListModelBase::loadingMoreChanged,
                        &PagedListModelBase::loadMoreFailedChanged, &PagedListModelBase::errorTextChanged,
                        &PagedListModelBase::hasMoreChanged})
        connect(m_list.get(), signal, this, &ChallengeLeaderboardState::changed);
    // The table may finish after the own row, so the end of its loading has to try settling as
    // well.
    connect(m_list.get(), &PagedListModelBase::loadingChanged, this, [this] {
        settleLoad();
        emit changed();
    });
}

ChallengeLeaderboardState::~ChallengeLeaderboardState() = default;

void ChallengeLeaderboardState::start()
{
    if (m_loads == 0) loadInitialData();
}

// The flags are set before the reload because a loading signal from the list runs settleLoad; with
// the own row already marked as loading, it cannot close this load too soon. The earlier own row
// is left in place.
void ChallengeLeaderboardState::loadInitialData()
{
    const quint64 load = ++m_loads;
    m_loadOpen = true;
    m_ownLoading = true;
    m_ownFailure = nullptr;
    m_list->reload();
    fetchCurrentUser(load);
    emit changed();
}

QCoro::Task<> ChallengeLeaderboardState::fetchCurrentUser(quint64 load)
{
    const auto &user = UserDataHelper::getInstance().user();
    std::exception_ptr failure;
    std::optional<LeaderboardUserModel> own;
    if (!user) {
        failure = std::make_exception_ptr(std::runtime_error("no signed-in user"));
    } else {
        const QString path = QStringLiteral("room-test-leaderboard/") + ApiMethods::segment(user->userId) + QLatin1Char('/')
                             + QString::number(Settings::customerIdNumber());
        const auto answer = co_await settle(this, ApiManager::getInstance().hostGet(ApiHost::challenge, path));
        // The state was destroyed during the wait, so no member may be touched from here on.
        if (answer.ownerGone) co_return;
        try {
            if (answer.failure) std::rethrow_exception(answer.failure);
            own = UserLeaderboardResponseModel::fromJson(objectOf(*answer.value)).data;
            LoggingManager::logDebug(QStringLiteral("_currentUser ") + (own ? own->toString() : QStringLiteral("null")));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // If a retry raised the count to 2, the answer to load 1 stops here and leaves the loading
    // flag to load 2.
    if (load != m_loads) co_return;
    m_ownLoading = false;
    // A failure keeps the row from an earlier load, while a successful answer without a row clears
    // it.
    if (failure) m_ownFailure = failure;
    else m_own = own;
    settleLoad();
    emit changed();
}

// Called from both halves, but it acts once per load: it waits until neither is loading, then
// closes the load, so later calls return at once. The own row's failure takes precedence over the
// table's.
void ChallengeLeaderboardState::settleLoad()
{
    if (!m_loadOpen || m_ownLoading || m_list->loading()) return;
    m_loadOpen = false;
    // A first page that failed says so by its text (none when the page was left).
    const std::exception_ptr listFailure = m_list->errorText().isEmpty() ? nullptr : m_list->lastFailure();
    const std::exception_ptr failure = m_ownFailure ? m_ownFailure : listFailure;
    if (!failure || ApiManager::isPageLeft(failure)) return;
    LoggingManager::logError(QStringLiteral("_loadInitialData error"), failure);
    // The snack bar is for a partial result. With no rows and no own row, the phase is "error" and
    // the page shows the text itself.
    if (m_list->count() > 0 || m_own) MyWidget::showErrorSnackBar(this, QStringLiteral("Failed to load the leaderboard."));
}

// Loading wins even while older rows exist, and the own row alone is enough for "list", so an
// error fills the page only when there is nothing to show.
QString ChallengeLeaderboardState::phase() const
{
    if (m_list->loading() || m_ownLoading) return QStringLiteral("loading");
    if (m_list->count() > 0 || m_own) return QStringLiteral("list");
    return errorText().isEmpty() ? QStringLiteral("empty") : QStringLiteral("error");
}

QString ChallengeLeaderboardState::errorText() const
{
    if (!m_list->errorText().isEmpty()) return m_list->errorText();
    if (m_ownFailure && !ApiManager::isPageLeft(m_ownFailure)) return ZvLoadError::messageFor(m_ownFailure);
    return {};
}

bool ChallengeLeaderboardState::loadingMore() const { return m_list->loadingMore(); }

QString ChallengeLeaderboardState::formatNumber(qint64 value)
{
    // The fixed locale keeps the commas the same whatever the device's language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

QString ChallengeLeaderboardState::rankText(qint64 rank)
{
    return rank < 1 ? QStringLiteral("–") : QStringLiteral("#") + formatNumber(rank);
}

QVariantList ChallengeLeaderboardState::entries() const
{
    if (m_entriesStale) {
        m_entries = buildEntries();
        m_entriesStale = false;
    }
    return m_entries;
}

QVariantList ChallengeLeaderboardState::buildEntries() const
{
    QVariantList out;
    for (const LeaderboardUserModel &user : m_list->users()) {
        ZvLeaderboardEntry row;
        row.rank = int(user.rank);
        // Without an id no one can be told apart, least of all the student.
        row.isMe = m_own && !m_own->userId.isEmpty() && m_own->userId == user.userId;
        row.name = row.isMe ? user.userName + QStringLiteral(" (You)") : user.userName;
        if (!user.profilePicture.isEmpty()) row.avatarUrl = user.profilePicture;
        row.score = formatNumber(user.totalPoints);
        row.scoreSuffix = QStringLiteral("pts");
        out << row.toVariant();
    }
    return out;
}

QVariant ChallengeLeaderboardState::me() const
{
    if (!m_own) return {};
    ZvLeaderboardMe line;
    // This rank comes from the answer for the own row, unlike the places in the table, which the
    // list counts, so the two can differ.
    line.rank = rankText(m_own->rank);
    line.score = formatNumber(m_own->totalPoints) + QStringLiteral(" pts");
    line.hint = m_own->userName;
    if (!m_own->profilePicture.isEmpty()) line.avatarUrl = m_own->profilePicture;
    QVariantMap map = line.toVariant();
    map.insert(QStringLiteral("name"), m_own->userName);
    return map;
}

void ChallengeLeaderboardState::scrolledTo(qreal offset, qreal maxOffset)
{
    // Scrolling reported while loading, empty or failed must not ask for a further page.
    if (phase() != QLatin1String("list")) return;
    m_list->viewEndAt(maxOffset - offset, offset);
}

#include "moc_challenge_leaderboard_state.cpp"
