/*
 * Runs the hub page of the one-to-one challenge: it keeps a socket ready, shows the student's
 * points and rank, and opens the match, history and leaderboard pages. Opening the page connects
 * the socket, reads the stored user and loads the figures over HTTP, and the display getters
 * derive their texts from those figures. Starting a match sends an event on the socket and hands
 * that same socket to the page it pushes. Flags set when a page is pushed decide, once it closes,
 * whether the figures are loaded again. Closing the hub drops the socket and outdates a load still
 * running.
 */
#include "screens/challenge_screen/start_challenge_state.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/socket/socketio_client.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "network/http_client.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "response/challenge_models/challenge_paper.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

const QString kHubStartEvent = QStringLiteral("challenge-start-test");
const QString kHubCancelEvent = QStringLiteral("challenge-cancel-test");
const QString kHubFailed = QStringLiteral("Something went wrong try again later");

// A figure of the home data as text: a whole number reads 0 when absent.
QString figureText(const std::optional<qint64> &value) { return QString::number(value.value_or(0)); }

// Trims first; text that is not a plain whole number gives 0, so " 42 " reads 42 and "1,200" reads
// 0.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

StartChallengeState::StartChallengeState(QObject *parent) : QObject(parent) {}

StartChallengeState::~StartChallengeState() { closeSocket(); }

void StartChallengeState::componentComplete()
{
    placeIn(this);
    open();
}

void StartChallengeState::open()
{
    if (m_opened) return;
    m_opened = true;
    connectSocket();
    if (const auto &user = UserDataHelper::getInstance().user()) {
        m_displayName = (user->firstName + QLatin1Char(' ') + user->lastName).trimmed();
        if (m_displayName.isEmpty()) m_displayName = user->name.trimmed();
        m_userId = user->userId;
    }
    m_pictureUrl = SharedPreferenceManager().getString(QStringLiteral("profilePicture"));
    readSfx();
    emit changed();
    // Comes after the user is read, because the request path contains m_userId.
    refresh();
}

void StartChallengeState::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed) return;
    m_matchOpen = false;
    // Reads and clears the flag in one step, so one visit to the leaderboard causes one reload and
    // not another on the next return.
    const bool fromLeaderboard = std::exchange(m_leaderboardOpened, false);
    if (m_played || !loaded() || fromLeaderboard) refresh();
    // The matchmaking page closes the connection when the quiz opens.
    if (!m_socket || !m_socket->isConnected()) connectSocket();
    readSfx();
}

void StartChallengeState::onPageClosed()
{
    // Nothing is left to use the connection once the hub has gone.
    closeSocket();
    // A reply still on its way now carries an old number, and refresh() drops it without a toast
    // or a change.
    ++m_loadGeneration;
}

void StartChallengeState::connectSocket()
{
    closeSocket();
    const QUrl endpoint(Settings::challengeSocketBase());
    // A refused address leaves m_socket null, which startChallenge() answers with an error toast.
    if (const auto problem = insecureAddressProblem(endpoint)) {
        LoggingManager::logError(QStringLiteral("StartChallengeState: ") + *problem);
        return;
    }
    SocketIoOptions options;
    options.reconnection = true;
    m_socket = new SocketIoClient(endpoint, options, this);
}

void StartChallengeState::closeSocket()
{
    if (!m_socket) return;
    SocketIoClient *socket = m_socket;
    // The member is cleared before the socket is shut, so code that runs during close() already
    // finds no connection. Handlers go first so that closing calls none of them, and deleteLater()
    // keeps the object alive until control is back in the event loop.
    m_socket = nullptr;
    socket->offAll();
    socket->close();
    socket->deleteLater();
}

void StartChallengeState::readSfx()
{
    const SharedPreferenceManager prefs;
    // Sound is on until a choice has been stored.
    const bool on = prefs.containsKey(ChallengeSounds::preferenceKey) ? prefs.getBool(ChallengeSounds::preferenceKey) : true;
    if (on == m_sfx) return;
    m_sfx = on;
    emit changed();
}

// Each call takes a new generation number, and only the newest call may write its result. With two
// calls running, the reply to the first is dropped and m_loading stays true until the second is
// done.
QCoro::Task<> StartChallengeState::refresh()
{
    const int generation = ++m_loadGeneration;
    m_loading = true;
    emit changed();
    const QString path = QStringLiteral("room-test-leaderboard/challenge-screen-home-data/") + ApiMethods::segment(m_userId)
                         + QLatin1Char('/') + QString::number(Settings::customerIdNumber());
    const auto reply = co_await settle(this, ApiManager::getInstance().hostGet(ApiHost::challenge, path));
    // Must come first after the wait: the owner may be gone by then, and m_loadGeneration is read
    // only if it is not.
    if (reply.ownerGone || generation != m_loadGeneration) co_return;
    ChallengeScreenHomeDataResponse response;
    if (reply.failure) {
        // A request that ended because the page was left shows no toast.
        if (!ApiManager::isPageLeft(reply.failure)) {
            QString message = kHubFailed;
            try {
                std::rethrow_exception(reply.failure);
            } catch (const TextFailure &failure) {
                if (!failure.text().isEmpty()) message = failure.text();
            } catch (...) {
            }
            ToastController::instance().showError(this, message);
        }
    } else if (reply.value->isObject()) {
        try {
            response = ChallengeScreenHomeDataResponse::fromJson(reply.value->toObject());
        } catch (const json::JsonTypeError &) {
            LoggingManager::logError(QStringLiteral("The challenge home data could not be read"), std::current_exception());
            ToastController::instance().showError(this, kHubFailed);
        }
    }
    m_loading = false;
    // Without data the earlier figures stay on screen, so a failed reload does not blank them.
    if (response.data) {
        m_pointsText = figureText(response.data->points);
        m_rankText = figureText(response.data->leaderboardRank);
        m_toGoText = figureText(response.data->pointsToNextRank);
    }
    emit changed();
}

QJsonObject StartChallengeState::startPayload() const
{
    // Sends the name as stored, even when empty; the "You" of heroName() is for display only.
    return {{QStringLiteral("user_id"), m_userId},
            {QStringLiteral("first_name"), m_displayName},
            {QStringLiteral("profile_pic"), m_pictureUrl},
            {QStringLiteral("customer_id"), Settings::customerIdNumber()}};
}

bool StartChallengeState::ownPageOnTop() const
{
    const AppRouter::Entry *top = appRouter().top();
    // A page key of 0 counts as not being on top, so the actions guarded by this do nothing then.
    return top && pageKey() != 0 && top->info.key == pageKey();
}

void StartChallengeState::startChallenge()
{
    // A second tap lands while the first one's page is opening or open: the
    // student must never be queued for two matches.
    if (m_matchOpen || !ownPageOnTop()) return;
    if (!m_socket) {
        ToastController::instance().showError(this, kHubFailed);
        return;
    }
    // A connection the server ended, or whose reconnections ran out, opens
    // again: a start buffered on it would never go out.
    if (!m_socket->isActive()) m_socket->open();
    const QJsonObject payload = startPayload();
    LoggingManager::logDebug(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
    // Set before the event and the push, so that a tap arriving during either is turned away.
    // onTabShown() clears it once the page above has closed.
    m_matchOpen = true;
    m_socket->emitEvent(kHubStartEvent, {payload});
    m_played = true;
    // The start event is already out here, so a refused push has to be followed by a cancel event,
    // or the student would stay queued with no page showing the match.
    if (!appRouter().push(CandidateMatchRoute({.socket = m_socket.data(), .sfxEnabled = m_sfx}))) {
        m_matchOpen = false;
        m_socket->emitEvent(kHubCancelEvent);
    }
}

void StartChallengeState::openHistory()
{
    if (!ownPageOnTop()) return;
    MatchHistoryRouteArgs args{.sfxEnabled = m_sfx};
    // A rank read before a match may be stale: the history asks for it then.
    if (loaded() && !m_loading && !m_played) args.rank = int(wholeNumber(m_rankText));
    // The callback is held by the history page's arguments, so it checks that this object still
    // exists. It only marks the figures as stale; the reload follows when the page closes.
    const QPointer<StartChallengeState> self(this);
    args.onChange = [self](const QVariant &) {
        if (self) self->m_played = true;
    };
    appRouter().push(MatchHistoryRoute(std::move(args)));
}

void StartChallengeState::openLeaderboard()
{
    if (!ownPageOnTop()) return;
    m_leaderboardOpened = true;
    // A refused push takes the flag back, as no leaderboard visit will follow.
    if (!appRouter().push(ChallengeLeaderboardRoute())) m_leaderboardOpened = false;
}

void StartChallengeState::toggleSfx()
{
    m_sfx = !m_sfx;
    emit changed();
    // Stored at once, because readSfx() takes the stored value on the next return to the hub.
    SharedPreferenceManager().setBool(ChallengeSounds::preferenceKey, m_sfx);
}

void StartChallengeState::back()
{
    if (ownPageOnTop()) appRouter().pop();
}

QString StartChallengeState::heroName() const
{
    return m_displayName.isEmpty() ? QStringLiteral("You") : m_displayName;
}

QString StartChallengeState::heroSubtitle() const
{
    if (!loaded()) return QStringLiteral("– pts");
    const QString rank = isRanked() ? QStringLiteral("Rank #") + m_rankText : QStringLiteral("Unranked");
    return rank + QStringLiteral(" · ") + m_pointsText + QStringLiteral(" pts");
}

bool StartChallengeState::topRank() const { return loaded() && wholeNumber(m_toGoText) < 1; }

// Share of the way to the next rank, from 0 to 1. With 300 points and 100 to go it is 300 / 400 =
// 0.75; with 5 and 995 the 0.005 is raised to 0.04, so a loaded bar is never quite empty.
double StartChallengeState::nextRankProgress() const
{
    if (!loaded()) return 0;
    if (topRank()) return 1;
    const double a = double(wholeNumber(m_pointsText));
    const double b = double(wholeNumber(m_toGoText));
    // At least 1 point is to go past the top rank check, so only negative points bring the sum to
    // 0 or below; this also keeps the division from meeting a zero.
    if (a + b <= 0) return 0.04;
    return qBound(0.04, a / (a + b), 1.0);
}

QString StartChallengeState::nextRankText() const
{
    if (!loaded()) return QStringLiteral("– pts to go");
    if (topRank()) return QStringLiteral("Top rank");
    return QString::number(wholeNumber(m_toGoText)) + QStringLiteral(" pts to go");
}

QString StartChallengeState::nextRankSpoken() const
{
    if (!loaded()) return QStringLiteral("Points to next rank loading");
    if (topRank()) return QStringLiteral("Top rank reached");
    return QString::number(wholeNumber(m_toGoText)) + QStringLiteral(" points to next rank");
}

#include "moc_start_challenge_state.cpp"
