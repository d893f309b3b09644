/*
 * Shows a student's past matches, with a rank fetched beside them. MatchHistoryList asks the
 * service for pages and turns each item into a card; MatchHistoryState owns that list, forwards
 * its signals as changed and derives the page's phase, counts and cards from its rows. start must
 * run first, as it creates the list; until then the accessors answer with empty values. Opening a
 * match still in progress sets m_needsRefresh, and onTabShown acts on it when the opened page
 * closes.
 */
#include "screens/challenge_screen/match_history_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "core/constants/settings.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "response/challenge_models/challenge_paper.h"
#include "response/challenge_models/challenge_room_model.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/widgets/my_widget.h"

namespace {

const QString kNoScore = QStringLiteral("–");

QString scoreText(double score, bool inProgress)
{
    // A match still being played has no score yet, not a score of nothing.
    if (inProgress && score == 0) return kNoScore;
    // So 0 gives the dash during play and "0.00" afterwards, while 7.5 during play already gives
    // "7.50".
    return QString::number(score, 'f', 2);
}

// A dash says little when read aloud, so the spoken text uses words instead.
QString spokenScore(const QString &text) { return text == kNoScore ? QStringLiteral("no score yet") : text; }

} // namespace

MatchHistoryList::MatchHistoryList(QString userId, QObject *parent)
    : PagedListModel<MatchHistoryRow>(parent), m_userId(std::move(userId))
{
}

QCoro::Task<MatchHistoryList::Page> MatchHistoryList::fetchPage(int pageNumber)
{
    // Page 1 asks from 0 whatever has been served so far, so a reload starts over; later pages go
    // on after the rows already served.
    const int skip = pageNumber == 1 ? 0 : servedCount();
    const QJsonObject body{{"skip", skip}, {"limit", pageSize}, {"user_id", m_userId}};
    const QJsonValue answer =
        co_await ApiManager::getInstance().hostPost(ApiHost::challenge, QStringLiteral("room-test-leaderboard/match-history"), body);
    const QList<MatchHistoryItem> items = matchHistoryPage(answer);
    Page page;
    for (int i = 0; i < items.size(); ++i) {
        const MatchHistoryItem &item = items.at(i);
        // An item without a room id is given its position instead: skip 20 and i 3 make "#23", so
        // such rows do not all share an empty string.
        page.rows.append({item, item.roomId.isEmpty() ? QStringLiteral("#%1").arg(skip + i) : item.roomId});
    }
    // A full page is taken as a sign of more. A history that is an exact multiple of pageSize
    // therefore costs one further request, whose empty page ends it.
    page.hasMore = items.size() >= pageSize;
    co_return page;
}

MatchResult MatchHistoryList::resultOf(const MatchHistoryItem &item, const QString &userId)
{
    // Has to come first: a running match with an empty winnerId would otherwise end up as a draw.
    if (item.inProgress()) return MatchResult::inProgress;
    if (item.winnerId == userId) return MatchResult::won;
    if (item.winnerId != QLatin1String("tie") && !item.winnerId.isEmpty()) return MatchResult::lost;
    return MatchResult::draw;
}

QVariantMap MatchHistoryList::cardOf(const MatchHistoryItem &item, const QString &userId)
{
    // If the id is not user1, the student is taken to be user2. Pictures, names and scores all
    // follow this one flag, which keeps each on its own side of the card.
    const bool first = item.user1 == userId;
    const HistoryUserData &mine = first ? item.user1Data : item.user2Data;
    const HistoryUserData &theirs = first ? item.user2Data : item.user1Data;
    const bool playing = item.inProgress();
    const QString myScore = scoreText(first ? item.user1Score : item.user2Score, playing);
    const QString theirScore = scoreText(first ? item.user2Score : item.user1Score, playing);
    QString label;
    QString result;
    switch (resultOf(item, userId)) {
    case MatchResult::won: label = QStringLiteral("You won"); result = QStringLiteral("won"); break;
    case MatchResult::lost: label = QStringLiteral("You lost"); result = QStringLiteral("lost"); break;
    case MatchResult::draw: label = QStringLiteral("Draw"); result = QStringLiteral("draw"); break;
    case MatchResult::inProgress: label = QStringLiteral("In progress"); result = QStringLiteral("inProgress"); break;
    }
    // The arg call with four texts fills the places in one pass, so a "%3" inside a player's name
    // stays as it is. "solutions" follows the same rule as openSolutions, which refuses a match in
    // progress.
    return QVariantMap{{"label", label},
                       {"result", result},
                       {"mine", myScore},
                       {"theirs", theirScore},
                       {"myPicture", mine.profilePic},
                       {"theirPicture", theirs.profilePic},
                       {"spoken", QStringLiteral("%1 against %2, %3 versus %4")
                                      .arg(label, theirs.firstName, spokenScore(myScore), spokenScore(theirScore))},
                       {"solutions", !playing}};
}

QVariant MatchHistoryList::dataOf(const MatchHistoryRow &row, int role) const
{
    return role == MatchRole ? QVariant(cardOf(row.item, m_userId)) : QVariant();
}

QString MatchHistoryList::failureText(std::exception_ptr failure) const
{
    // phase counts an empty error text as no error, so leaving the page does not read as a
    // failure.
    if (ApiManager::isPageLeft(failure)) return {};
    return ZvLoadError::messageFor(failure);
}

MatchHistoryState::MatchHistoryState(QObject *parent) : QObject(parent) {}

MatchHistoryState::~MatchHistoryState() { dispose(); }

void MatchHistoryState::setSfxEnabled(bool on)
{
    if (m_sfx == on) return;
    m_sfx = on;
    emit changed();
}

void MatchHistoryState::setKnownRank(const QVariant &rank)
{
    m_knownRank = rank;
    emit changed();
}

void MatchHistoryState::setChangeCallback(const QVariant &callback)
{
    m_onChange = callback;
    emit changed();
}

void MatchHistoryState::componentComplete()
{
    placeIn(this);
    start();
}

void MatchHistoryState::start()
{
    if (m_started) return;
    m_started = true;
    const auto &user = UserDataHelper::getInstance().user();
    m_currentUserId = user ? user->userId : QString();
    // Created only now because its requests need the user id.
    m_list = std::make_unique<MatchHistoryList>(m_currentUserId);
    for (auto signal : {&PagedListModelBase::countChanged, &PagedListModelBase::loadingChanged,
                        &PagedListModelBase::loadingMoreChanged, &PagedListModelBase::loadMoreFailedChanged,
                        &PagedListModelBase::errorTextChanged, &PagedListModelBase::hasMoreChanged})
        connect(m_list.get(), signal, this, &MatchHistoryState::changed);
    // The signal does not tell which way the flag went, so the flag is read and the snack bar
    // appears only for a failure.
    connect(m_list.get(), &PagedListModelBase::loadMoreFailedChanged, this, [this] {
        if (m_list->loadMoreFailed()) MyWidget::showErrorSnackBar(this, QStringLiteral("Failed to load history."));
    });
    // Emitted before reload, so bindings can pick up the new list before its first load begins.
    emit matchesChanged();
    m_list->reload();
    // A rank handed over by the opener saves a request. A variant can be valid and still hold
    // null, hence both tests.
    if (m_knownRank.isValid() && !m_knownRank.isNull()) {
        m_rank = m_knownRank.toLongLong();
        emit changed();
    } else {
        fetchRank();
    }
}

// Callers must have checked m_list. The rank is asked for anew here, even if the opener supplied
// one at the start.
void MatchHistoryState::reloadAll()
{
    m_list->reload();
    fetchRank();
}

QCoro::Task<> MatchHistoryState::fetchRank()
{
    // m_rankRuns counts the requests under way, while m_rankAsks numbers them. If request 1
    // answers after request 2 was made, its ask of 1 differs from m_rankAsks and its rank is
    // dropped.
    ++m_rankRuns;
    const quint64 ask = ++m_rankAsks;
    const QString path = QStringLiteral("room-test-leaderboard/challenge-screen-home-data/") + ApiMethods::segment(m_currentUserId)
                         + QLatin1Char('/') + QString::number(Settings::customerIdNumber());
    const auto answer = co_await settle(this, ApiManager::getInstance().hostGet(ApiHost::challenge, path));
    if (answer.ownerGone) co_return;
    --m_rankRuns;
    // A pull or a return asked again meanwhile: this answer may be older.
    if (ask != m_rankAsks) {
        // The rank stays as it was, but the number of running requests went down, so bindings
        // still need to hear of it.
        emit changed();
        co_return;
    }
    try {
        // Rethrown so that a failed request, a wrong JSON type and a parsing error share one
        // handler, which leaves the earlier rank in place.
        if (answer.failure) std::rethrow_exception(answer.failure);
        if (!answer.value->isObject()) throw json::JsonTypeError(QStringLiteral("the home data should be an object"));
        const ChallengeScreenHomeDataResponse home = ChallengeScreenHomeDataResponse::fromJson(answer.value->toObject());
        // An answer without a rank sets 0, unlike a failure, which changes nothing.
        m_rank = home.data && home.data->leaderboardRank ? *home.data->leaderboardRank : 0;
    } catch (...) {
        if (!ApiManager::isPageLeft(std::current_exception()))
            LoggingManager::logError(QStringLiteral("MatchHistoryScreen _fetchRank error"), std::current_exception());
    }
    emit changed();
}

void MatchHistoryState::tellOpener() const
{
    // A variant holding no callback of this type yields a default-made one, which the condition
    // tests before calling.
    if (const auto callback = m_onChange.value<RouteCallback<QVariant>>()) callback(QVariant());
}

void MatchHistoryState::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed || !m_list) return;
    // Reading and clearing in one step makes one opened running match cause one refresh, not one
    // on each later return.
    if (std::exchange(m_needsRefresh, false)) {
        tellOpener();
        reloadAll();
    }
    // The report and the solutions may have switched the effects.
    const SharedPreferenceManager prefs;
    // An absent key counts as on, so the stored value is read only when there is one.
    setSfxEnabled(!prefs.containsKey(ChallengeSounds::preferenceKey) || prefs.getBool(ChallengeSounds::preferenceKey));
}

QString MatchHistoryState::phase() const
{
    // Loading outranks everything, and rows outrank an error: a failure takes over the page only
    // when there is nothing to list.
    if (!m_list || m_list->loading()) return QStringLiteral("loading");
    if (m_list->count() > 0) return QStringLiteral("list");
    return m_list->errorText().isEmpty() ? QStringLiteral("empty") : QStringLiteral("error");
}

QString MatchHistoryState::errorText() const { return m_list ? m_list->errorText() : QString(); }

bool MatchHistoryState::loadingMore() const { return m_list && m_list->loadingMore(); }

MatchHistoryState::Result MatchHistoryState::resultOf(const MatchHistoryItem &item) const
{
    return MatchHistoryList::resultOf(item, m_currentUserId);
}

int MatchHistoryState::count(Result result) const
{
    if (!m_list) return 0;
    int n = 0;
    // Only the rows loaded so far are counted, so the numbers can grow as more pages arrive.
    for (const MatchHistoryRow &row : m_list->rows()) n += resultOf(row.item) == result ? 1 : 0;
    return n;
}

QString MatchHistoryState::summarySpoken() const
{
    const int w = won(), l = lost(), d = drawn();
    // The total is the sum of the three results: 3, 1 and 1 read "5 played. 3 won, 1 lost, 1
    // draw".
    return QStringLiteral("%1 played. %2 won, %3 lost, %4 draw").arg(w + l + d).arg(w).arg(l).arg(d);
}

QVariantList MatchHistoryState::cards() const
{
    QVariantList out;
    if (!m_list) return out;
    for (const MatchHistoryRow &row : m_list->rows()) out << MatchHistoryList::cardOf(row.item, m_currentUserId);
    return out;
}

void MatchHistoryState::scrolledTo(qreal offset, qreal maxOffset)
{
    if (phase() != QLatin1String("list")) return;
    // The first argument is the distance left to the end: a maxOffset of 1200 and an offset of
    // 1000 pass 200.
    m_list->viewEndAt(maxOffset - offset, offset);
}

void MatchHistoryState::retry()
{
    // Only the error phase accepts a retry, so a tap during loading does not start another reload.
    if (m_list && phase() == QLatin1String("error")) m_list->reload();
}

void MatchHistoryState::refresh()
{
    if (!m_list) return;
    tellOpener();
    reloadAll();
}

const MatchHistoryItem *MatchHistoryState::itemAt(int index) const
{
    if (!m_list || index < 0 || index >= m_list->count()) return nullptr;
    // The pointer leads into the list's rows, so it should be used before anything can reload
    // them.
    return &m_list->rows().at(index).item;
}

std::shared_ptr<const ChallengeRoomModel> MatchHistoryState::roomOf(const MatchHistoryItem &item)
{
    try {
        // Building the room may throw. The student is told here, and the null result tells the
        // caller to open nothing.
        return std::make_shared<const ChallengeRoomModel>(ChallengeRoomModel::fromHistoryItem(item));
    } catch (...) {
        LoggingManager::logError(QStringLiteral("MatchHistoryScreen room error"), std::current_exception());
        MyWidget::showErrorSnackBar(this, QStringLiteral("This match can't be opened."));
        return {};
    }
}

void MatchHistoryState::openAnalysis(int index)
{
    // A second tap or Enter that lands before the opened page covers this one.
    const MatchHistoryItem *item = itemAt(index);
    if (!item) return;
    const auto room = roomOf(*item);
    if (!room) return;
    // The result may change while the report is open. Set after the room is built, so a match that
    // could not be opened asks for no refresh.
    if (item->inProgress()) m_needsRefresh = true;
    appRouter().push(MatchAnalysisRoute({.challengeRoomModel = room, .sfxEnabled = m_sfx}));
}

void MatchHistoryState::openSolutions(int index)
{
    const MatchHistoryItem *item = itemAt(index);
    // Checked here as well as in the card's "solutions" flag, so a call by index cannot open a
    // match still being played.
    if (!item || item->inProgress()) return;
    const auto room = roomOf(*item);
    if (!room) return;
    appRouter().push(MatchSolutionRoute({.challengeRoomModel = room, .sfxEnabled = m_sfx}));
}

#include "moc_match_history_state.cpp"
