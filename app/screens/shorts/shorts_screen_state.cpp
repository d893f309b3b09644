/*
 * Loads the feed, tracks the page in view and decides which pages may play or hold a player.
 * Opening the tab either loads a whole list or plays on and refreshes what lies behind the page in
 * view. The model stores only the shorts; its play and player roles ask the screen state, so a
 * state change has to be followed by inputsChanged() or a reset for the rows to notice. Pages are
 * reached through index to key to page. Network answers resume after a wait and must check owner,
 * mounting and generation before they touch the feed.
 */
#include "screens/shorts/shorts_screen_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/tabs_router.h"
#include "network/failure_text.h"
#include "persistence/user_data_helper.h"
#include "screens/shorts/short_item_page_state.h"
#include "utils/logging/logging_manager.h"
#include "utils/pdf_viewer_memory_guard.h"
#include "view_model/shorts_view_model.h"

#include <QDebug>
#include <QSet>
#include <QTimer>
#include <cmath>

namespace shorts_paging {

int targetPage(const Release &r)
{
    // An empty feed or a pager without height rests on page 0, which also keeps the division below
    // away from zero.
    if (r.pageCount <= 0 || r.viewport <= 0) return 0;
    const int last = r.pageCount - 1;
    const auto clampPage = [last](double page) { return int(std::clamp(page, 0.0, double(last))); };
    const double position = r.pixels / r.viewport;
    // A drag that ends short or slow is no fling.
    const bool fling = std::abs(r.dragDistance) >= kMinFlingDistance && std::abs(r.velocity) >= kMinFlingVelocity;
    const double velocity = fling ? r.velocity : 0;
    // With no start page a slow release simply goes to the nearest page. A fling shifts the
    // position by half a page before rounding: released at 880 px with 800 px pages and moving
    // forward, 1.1 becomes 1.6 and rests on page 2.
    if (std::abs(velocity) > kToleranceVelocity || !r.dragStartPage) {
        double page = position;
        if (velocity < -kToleranceVelocity) page -= 0.5;
        else if (velocity > kToleranceVelocity) page += 0.5;
        return clampPage(std::round(page));
    }
    // A slow release from page 2 with 800 px pages: at 1720 px the position is 2.15, d is 0.15 and
    // page 3 wins; at 1700 px d is 0.125 and page 2 stays.
    const double start = std::round(*r.dragStartPage);
    const double d = position - start;
    // 15 % of a page in pixels is rarely exactly 0.15 after the division.
    constexpr double slack = 1e-9;
    double target = start;
    if (d >= kMoveFraction - slack) target = start + 1;
    else if (d <= -kMoveFraction + slack) target = start - 1;
    // A long slow drag may cross several pages: from page 2 to position 3.6 it rests on 4, where
    // the step above would have said 3.
    if (std::abs(d) >= 1.0) target = std::round(position);
    return clampPage(target);
}

} // namespace shorts_paging

ShortsFeedModel::ShortsFeedModel(ShortsScreenState *screen) : m_screen(screen) {}

int ShortsFeedModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_shorts.size()); }

QVariant ShortsFeedModel::data(const QModelIndex &index, int role) const
{
    // Turns away an invalid or out-of-range index before at() is reached, which must not be given
    // one.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const int row = index.row();
    switch (role) {
    case ShortRole: return QVariant::fromValue(m_shorts.at(row));
    case ShortIdRole: return m_shorts.at(row).id;
    // Reading this role creates the key when the row has none yet, so a mere read can add to the
    // screen's key map.
    case PageKeyRole: return QVariant::fromValue(m_screen->keyForIndex(row));
    case ActiveRole: return m_screen->isActive(row);
    case LoadPlayerRole: return m_screen->loadsPlayer(row);
    case KeepPlayerRole: return m_screen->keepsPlayer(row);
    }
    return {};
}

QHash<int, QByteArray> ShortsFeedModel::roleNames() const
{
    return {{ShortRole, "shortData"},         {ShortIdRole, "shortId"},       {PageKeyRole, "pageKey"},
            {ActiveRole, "active"},           {LoadPlayerRole, "loadPlayer"}, {KeepPlayerRole, "keepPlayer"}};
}

// Replaces every row at once. State that the roles read from the screen must be in place before
// this call, since views may read the rows again during it.
void ShortsFeedModel::reset(const QList<ShortsData> &shorts)
{
    const qsizetype before = m_shorts.size();
    beginResetModel();
    m_shorts = shorts;
    endResetModel();
    if (before != m_shorts.size()) emit countChanged();
}

void ShortsFeedModel::append(const QList<ShortsData> &shorts)
{
    if (shorts.isEmpty()) return;
    // The last row is inclusive: ten shorts added to ten are rows 10 to 19.
    beginInsertRows(QModelIndex(), int(m_shorts.size()), int(m_shorts.size() + shorts.size() - 1));
    m_shorts.append(shorts);
    endInsertRows();
    emit countChanged();
}

// The kept rows get no signal at all, so the page in view is not rebuilt. With 10 rows, keep 3 and
// 9 new shorts, rows 3 to 9 are removed and rows 3 to 11 inserted, which leaves 12.
void ShortsFeedModel::replaceAfter(int keep, const QList<ShortsData> &after)
{
    keep = std::clamp(keep, 0, int(m_shorts.size()));
    const qsizetype before = m_shorts.size();
    if (keep < m_shorts.size()) {
        beginRemoveRows(QModelIndex(), keep, int(m_shorts.size() - 1));
        m_shorts.resize(keep);
        endRemoveRows();
    }
    if (!after.isEmpty()) {
        beginInsertRows(QModelIndex(), keep, int(keep + after.size() - 1));
        m_shorts.append(after);
        endInsertRows();
    }
    if (before != m_shorts.size()) emit countChanged();
}

void ShortsFeedModel::inputsChanged()
{
    if (m_shorts.isEmpty()) return;
    // Covers all rows but names only the roles that depend on the screen's state; the short and
    // its key are not announced as changed.
    emit dataChanged(index(0), index(int(m_shorts.size() - 1)), {ActiveRole, LoadPlayerRole, KeepPlayerRole});
}

ShortsScreenState::ShortsScreenState(QObject *parent) : QObject(parent)
{
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, &ShortsScreenState::onLifecycle);
    connect(&MemoryPressureNotifier::instance(), &MemoryPressureNotifier::memoryPressure, this,
            &ShortsScreenState::onMemoryPressure);
}

// The page map is emptied into a local before the loop, so a page that detaches itself meanwhile
// does not alter the map being walked.
ShortsScreenState::~ShortsScreenState()
{
    setMounted(false);
    // A page's player must not play on after its feed is gone; the pages,
    // which may go after the feed's members, forget it first.
    const auto pages = std::exchange(m_pages, {});
    for (const QPointer<ShortItemPageState> &page : pages)
        if (page) {
            page->pause();
            page->forgetFeed();
        }
    cancelFallback();
    dispose();
    m_keys.clear();
    m_feed.reset({});
}

void ShortsScreenState::setClock(Clock *clock)
{
    // Must come before the swap: the timer id belongs to the clock that gave it out.
    cancelFallback();
    m_clock = clock ? clock : &Clock::system();
}

// The order matters: the initial id is noted first, a short requested through the router may then
// replace it, and only then does the tab become active, so the load this starts already knows
// which short to put first.
void ShortsScreenState::componentComplete()
{
    m_complete = true;
    if (!m_initialShortId.isEmpty()) m_pendingInitialId = m_initialShortId;
    placeIn(this);
    if (auto *tabs = qobject_cast<TabsRouter *>(nearestTabRouter())) {
        m_requestWatch = tabs;
        connect(tabs, &TabsRouter::childrenRequested, this, [this] {
            // Comparing with the id from before keeps a request that brought nothing new from
            // loading the feed again.
            const std::optional<QString> before = m_pendingInitialId;
            takeRequestedShort();
            if (m_pendingInitialId && m_pendingInitialId != before && m_tabActive) scheduleOpen();
        });
        takeRequestedShort();
    }
    setTabActive(onActiveTab());
}

void ShortsScreenState::setInitialShortId(const QString &id)
{
    if (id == m_initialShortId) return;
    m_initialShortId = id;
    emit initialShortIdChanged();
    if (!m_complete || id.isEmpty()) return;
    // On a hidden tab the id just waits; openFeed() finds it when the tab is next shown.
    m_pendingInitialId = id;
    if (m_tabActive) scheduleOpen();
}

// The short a link asked the tab for, taken once per new id.
void ShortsScreenState::takeRequestedShort()
{
    auto *tabs = qobject_cast<TabsRouter *>(nearestTabRouter());
    if (!tabs) return;
    for (const PageRouteInfo &child : tabs->requestedChildren()) {
        const auto *args = child.argsAs<ShortsRouteArgs>();
        if (!args || !args->initialShortId || args->initialShortId->isEmpty()) continue;
        // The id already taken ends the search, so showing the tab again does not reload the feed
        // for the same link.
        if (*args->initialShortId == m_initialShortId) return;
        m_initialShortId = *args->initialShortId;
        m_pendingInitialId = m_initialShortId;
        emit initialShortIdChanged();
        return;
    }
}

void ShortsScreenState::onTabShown(bool afterPageClosed)
{
    // A page closing over the feed is its uncovering, told apart below.
    if (afterPageClosed) return;
    // Taken before the tab becomes active, because activation opens the feed and uses the pending
    // id.
    takeRequestedShort();
    setTabActive(true);
}

void ShortsScreenState::onTabHidden() { setTabActive(false); }

void ShortsScreenState::setTabActive(bool active)
{
    if (active == m_tabActive) return;
    m_tabActive = active;
    emit playConditionsChanged();
    m_feed.inputsChanged();
    // Runs in both directions. On the way in, openFeed() plays the page again afterwards if no
    // full load is due, so the pause has to come first.
    pauseAt(m_currentIndex);
    if (active) scheduleOpen();
}

// Changes only the conditions and the `active` role; no page is paused from here.
void ShortsScreenState::onCovered()
{
    if (m_covered) return;
    m_covered = true;
    emit playConditionsChanged();
    m_feed.inputsChanged();
}

void ShortsScreenState::onUncovered()
{
    TabOnScreen::onUncovered();
    if (!m_covered) return;
    m_covered = false;
    emit playConditionsChanged();
    m_feed.inputsChanged();
}

void ShortsScreenState::onPageClosed()
{
    // Answers still on their way are dropped from here on, as each load checks mounted() before it
    // changes the feed.
    setMounted(false);
    cancelFallback();
    for (const QPointer<ShortItemPageState> &page : std::as_const(m_pages))
        if (page) page->pause();
}

bool ShortsScreenState::showCaughtUp() const
{
    return !m_loading && !m_failed && !m_hasMore && m_caughtUpText && !m_feed.shorts().isEmpty()
           && m_currentIndex + 1 == m_feed.rowCount();
}

bool ShortsScreenState::isActive(int index) const { return index == m_currentIndex && mayPlay(); }

// With page 3 in view, page 4 is told to load only once page 3 has settled, and under memory
// pressure not at all.
bool ShortsScreenState::loadsPlayer(int index) const
{
    if (index == m_currentIndex) return true;
    return index == m_currentIndex + 1 && !m_memoryPressure && m_settledIndex == m_currentIndex;
}

// Wider than loadsPlayer(): with page 3 in view, pages 2 and 4 may keep a player, though page 2 is
// not told to load one. Memory pressure leaves only page 3.
bool ShortsScreenState::keepsPlayer(int index) const
{
    if (index == m_currentIndex) return true;
    return (index == m_currentIndex + 1 || index == m_currentIndex - 1) && !m_memoryPressure;
}

// A key belongs to a position in the current list, not to a short. Numbers are not handed out
// twice, so once m_keys is cleared, pages attached under old keys can no longer be reached by
// index.
quint64 ShortsScreenState::keyForIndex(int index)
{
    auto found = m_keys.constFind(index);
    if (found != m_keys.cend()) return *found;
    const quint64 key = m_nextKey++;
    m_keys.insert(index, key);
    return key;
}

void ShortsScreenState::attachPage(quint64 key, ShortItemPageState *page) { m_pages.insert(key, page); }

void ShortsScreenState::detachPage(quint64 key, ShortItemPageState *page)
{
    auto found = m_pages.find(key);
    // An entry that another live page has taken over under the same key stays, so a late detach
    // cannot remove its successor.
    if (found != m_pages.end() && (found->isNull() || found->data() == page)) m_pages.erase(found);
}

// Null when the row has no key yet, or when no living page is attached under it. Unlike
// keyForIndex() this makes no key.
ShortItemPageState *ShortsScreenState::pageAt(int index) const
{
    const auto key = m_keys.constFind(index);
    if (key == m_keys.cend()) return nullptr;
    return m_pages.value(*key).data();
}

void ShortsScreenState::playAt(int index)
{
    if (ShortItemPageState *page = pageAt(index)) page->play();
}

void ShortsScreenState::pauseAt(int index)
{
    if (ShortItemPageState *page = pageAt(index)) page->pause();
}

QString ShortsScreenState::userId() { return MyDevice::userId().value_or(QString()); }

void ShortsScreenState::scheduleOpen()
{
    if (!mounted()) return;
    openFeed();
}

void ShortsScreenState::openFeed()
{
    // A pending short needs a full load even when a list is already there, since it has to become
    // page 0.
    if (m_pendingInitialId || m_feed.shorts().isEmpty()) {
        auto loading = loadShorts(false);
        Q_UNUSED(loading);
        return;
    }
    if (mayPlay()) playAt(m_currentIndex);
    // The task handle is dropped on purpose; the coroutine runs on without it.
    auto refresh = refreshInBackground();
    Q_UNUSED(refresh);
}

QCoro::Task<> ShortsScreenState::loadShorts(bool restart)
{
    // Raised before the first wait, so that the answers of loads already running no longer match
    // and are dropped.
    const quint64 g = ++m_loadGeneration;
    const std::optional<QString> initialId = std::exchange(m_pendingInitialId, std::nullopt);
    m_loading = true;
    m_failed = false;
    emit viewChanged();

    const QString user = userId();
    if (user.isEmpty()) LoggingManager::logFatal(QStringLiteral("Shorts: no signed-in user for the feed"));

    std::optional<ShortsData> initial;
    if (initialId) {
        const auto details = co_await settle(this, ShortsViewModel::getInstance().getShortDetails(*initialId));
        if (details.ownerGone) co_return;
        // A linked short that cannot be fetched does not stop the load; the feed opens without it.
        if (details.failure) {
            qDebug().noquote() << "Failed to fetch initial short: " + failures::shownText(details.failure);
            CrashReporter::recordUnexpected(details.failure, {}, QStringLiteral("Failed to fetch initial short"));
        } else {
            initial = *details.value;
        }
    }

    const auto page = co_await settle(this, ShortsViewModel::getInstance().getShorts(user, std::nullopt, restart));
    // The owner check must stand first: the other two read members, which are gone with the owner.
    if (page.ownerGone || !mounted() || g != m_loadGeneration) co_return;
    if (page.failure) {
        m_loading = false;
        m_failed = true;
        m_failureText = failures::shownText(page.failure);
        emit viewChanged();
        co_return;
    }
    QList<ShortsData> shorts = page.value->data;
    if (initial) {
        // Removed from the page before it is put in front, so the linked short appears once, as
        // page 0.
        shorts.removeIf([&](const ShortsData &s) { return s.id == initial->id; });
        shorts.prepend(*initial);
    }
    applyFeed(*page.value, shorts);
}

// Cursor, more-flag and text come from one answer and are replaced together; a cursor from one
// list with the flag of another would break paging.
void ShortsScreenState::takePageInfo(const ShortsListResponse &page)
{
    m_nextCursor = page.nextCursor;
    m_hasMore = page.hasMore;
    m_caughtUpText = page.caughtUpMessage;
}

void ShortsScreenState::applyFeed(const ShortsListResponse &page, const QList<ShortsData> &shorts)
{
    // A page that repeats a short shows it once, where it first came.
    QSet<QString> seen;
    QList<ShortsData> distinct;
    distinct.reserve(shorts.size());
    for (const ShortsData &s : shorts)
        if (!seen.contains(s.id)) {
            seen.insert(s.id);
            distinct.append(s);
        }
    // Keys, index and pressure are all set before the model resets, because the rows read them
    // through the screen while the reset runs.
    m_keys.clear();
    takePageInfo(page);
    m_loading = false;
    m_failed = false;
    m_currentIndex = 0;
    // With no settled page, the second short waits for the first to start or for the fallback.
    m_settledIndex.reset();
    m_memoryPressure = false;
    m_feed.reset(distinct);
    ++m_feedGeneration;
    emit feedReplaced();
    emit currentIndexChanged();
    emit viewChanged();
    emit playConditionsChanged();
    // Waits for the next turn of the event loop, to give the view time to make the new first page;
    // without an attached page playAt() does nothing. The conditions are asked again because they
    // may have changed by then.
    QTimer::singleShot(0, this, [this] {
        if (mounted() && mayPlay()) playAt(0);
    });
    schedulePrefetchFallback();
}

void ShortsScreenState::cancelFallback()
{
    if (m_fallback) m_clock->cancel(*m_fallback);
    m_fallback.reset();
}

void ShortsScreenState::schedulePrefetchFallback()
{
    // Only one fallback runs at a time, counted from the latest page change or load.
    cancelFallback();
    m_fallback = m_clock->callLater(kPrefetchFallbackMs, this, [this] {
        // The timer has fired, so its id is forgotten before anything could cancel it.
        m_fallback.reset();
        if (!mounted() || !m_tabActive || m_settledIndex == m_currentIndex) return;
        // Counts the page as settled although it has not reported so, which lets loadsPlayer()
        // admit the next one.
        m_settledIndex = m_currentIndex;
        m_feed.inputsChanged();
    });
}

void ShortsScreenState::pageChanged(int index)
{
    if (index < 0 || index >= m_feed.rowCount()) return;
    if (index == m_currentIndex) return;
    // Must come before the index moves, or the wrong page would be paused.
    pauseAt(m_currentIndex);
    m_currentIndex = index;
    // Moving to another page ends the memory restriction until the next warning.
    m_memoryPressure = false;
    emit currentIndexChanged();
    // Needed although no load happened: showCaughtUp depends on the page in view.
    emit viewChanged();
    emit playConditionsChanged();
    m_feed.inputsChanged();
    if (mayPlay()) playAt(index);
    schedulePrefetchFallback();
    // With 10 shorts, reaching index 8 already asks for more, one page before the last.
    if (m_hasMore && index >= m_feed.rowCount() - 2) {
        auto more = loadMore();
        Q_UNUSED(more);
    }
}

void ShortsScreenState::pagePlaybackSettled(int index)
{
    // A late report from a page already left is ignored, as is a second one from the same page.
    if (index != m_currentIndex || m_settledIndex == index || !mounted()) return;
    cancelFallback();
    m_settledIndex = index;
    m_feed.inputsChanged();
}

QCoro::Task<> ShortsScreenState::loadMore()
{
    if (m_loadingMore || !m_hasMore || !m_nextCursor) co_return;
    m_loadingMore = true;
    // Read but not raised: fetching more must not void a load or refresh, while either of those
    // voids this fetch.
    const quint64 g = m_loadGeneration;
    const std::optional<QString> cursor = m_nextCursor;
    const auto page = co_await settle(this, ShortsViewModel::getInstance().getShorts(userId(), cursor));
    if (page.ownerGone) co_return;
    // Lowered before the failure and generation checks; otherwise a dropped answer would block all
    // later fetches.
    m_loadingMore = false;
    if (page.failure) {
        qDebug().noquote() << "Failed to load more shorts: " + failures::shownText(page.failure);
        CrashReporter::recordUnexpected(page.failure, {}, QStringLiteral("Failed to load more shorts"));
        co_return;
    }
    if (!mounted() || g != m_loadGeneration) co_return;
    // Holds the ids on show and grows with each new one, so a short repeated within the answer is
    // caught too.
    QSet<QString> known;
    for (const ShortsData &s : m_feed.shorts()) known.insert(s.id);
    QList<ShortsData> fresh;
    for (const ShortsData &s : page.value->data)
        if (!known.contains(s.id)) {
            known.insert(s.id);
            fresh.append(s);
        }
    // Taken even when nothing in the answer was new, so the cursor still moves on.
    takePageInfo(*page.value);
    m_feed.append(fresh);
    emit viewChanged();
    // A page of repeats leaves the student as near the end as before, and no
    // page change would ask again; a cursor that did not move would only
    // bring the same page.
    if (m_hasMore && m_nextCursor != cursor && m_currentIndex >= m_feed.rowCount() - 2) {
        // The loading flag is already down here, so the nested call passes its own guard.
        auto more = loadMore();
        Q_UNUSED(more);
    }
}

QCoro::Task<> ShortsScreenState::refreshInBackground()
{
    // Also voids a running fetch of more shorts, whose cursor belongs to the list about to be
    // replaced.
    const quint64 g = ++m_loadGeneration;
    const auto page = co_await settle(this, ShortsViewModel::getInstance().getShorts(userId()));
    if (page.ownerGone || !mounted() || g != m_loadGeneration) co_return;
    // The list on show stays usable, so a failure here does not set the failed state.
    if (page.failure) {
        qDebug().noquote() << "Background shorts refresh failed: " + failures::shownText(page.failure);
        co_return;
    }
    // Uses the index as it is after the wait, so pages turned meanwhile count. At index 2 of 10,
    // the first 3 shorts stay and everything behind them is replaced.
    const int keep = std::min(m_currentIndex + 1, m_feed.rowCount());
    QSet<QString> kept;
    for (int i = 0; i < keep; ++i) kept.insert(m_feed.shorts().at(i).id);
    QList<ShortsData> after;
    for (const ShortsData &s : page.value->data)
        if (!kept.contains(s.id)) {
            kept.insert(s.id);
            after.append(s);
        }
    m_feed.replaceAfter(keep, after);
    // Rows that still exist keep their keys and so their pages. If the list shrinks from 12 to 7,
    // the keys of 7 to 11 go, and a row that later returns there gets a fresh one.
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        if (it.key() >= m_feed.rowCount()) it = m_keys.erase(it);
        else ++it;
    }
    takePageInfo(*page.value);
    emit viewChanged();
}

void ShortsScreenState::dragStarted(double page)
{
    m_dragStartPage = page;
    // Samples of an earlier drag would distort the speed of this one.
    m_dragSamples.clear();
}

void ShortsScreenState::dragMoved(double pixels)
{
    const qint64 now = m_clock->now().toMSecsSinceEpoch();
    // The trimming below leaves at least two samples, so a drag with a pause in it still has a
    // span to measure.
    m_dragSamples.append({pixels, now});
    // Only the last moments of a drag say how fast it ends.
    while (m_dragSamples.size() > 2 && now - m_dragSamples.first().atMs > 100) m_dragSamples.removeFirst();
}

int ShortsScreenState::releaseTarget(double pixels, double viewport)
{
    double velocity = 0;
    if (m_dragSamples.size() >= 2) {
        const DragSample &first = m_dragSamples.first();
        const qint64 span = m_dragSamples.last().atMs - first.atMs;
        // From 400 px to 480 px over 80 ms gives 1000 px/s. With no time between the samples the
        // speed stays 0 and the release counts as slow.
        if (span > 0) velocity = (pixels - first.pixels) * 1000.0 / double(span);
    }
    // The start page is turned into pixels: begun on page 1 with 800 px pages and released at 880
    // px, the drag went 80 px.
    const double distance = m_dragStartPage ? pixels - *m_dragStartPage * viewport : 0;
    m_dragSamples.clear();
    return shorts_paging::targetPage({.pixels = pixels,
                                      .viewport = viewport,
                                      .velocity = velocity,
                                      .dragDistance = distance,
                                      .dragStartPage = m_dragStartPage,
                                      .pageCount = m_feed.rowCount()});
}

int ShortsScreenState::wheelSteps(double angleDeltaY)
{
    // A touchpad sends many small turns; they add up to a notch of 120.
    m_wheelRemainder += angleDeltaY;
    if (std::abs(m_wheelRemainder) < 120) return 0;
    // A negative sum is a downward turn and moves to a later page: three turns of -40 give 0, 0
    // and then 1.
    const int steps = m_wheelRemainder < 0 ? 1 : -1;
    // Whatever goes past the notch is dropped, so one call moves one page at most.
    m_wheelRemainder = 0;
    return steps;
}

// Empties the feed at once, unlike restart(), which leaves the old list in place until the new one
// arrives.
void ShortsScreenState::retry()
{
    m_keys.clear();
    m_feed.reset({});
    auto loading = loadShorts(false);
    Q_UNUSED(loading);
}

void ShortsScreenState::restart()
{
    // The old list stays up during the load, so its short would otherwise play on.
    pauseAt(m_currentIndex);
    auto loading = loadShorts(true);
    Q_UNUSED(loading);
}

void ShortsScreenState::back()
{
    // Inside the tabs there is no page to pop, so going back means the first tab.
    if (auto *tabs = qobject_cast<TabsRouter *>(nearestTabRouter())) {
        tabs->setActiveIndex(0);
        return;
    }
    appRouter().maybePop();
}

void ShortsScreenState::togglePlayPause()
{
    if (ShortItemPageState *page = pageAt(m_currentIndex)) page->togglePlayPause();
}

void ShortsScreenState::onLifecycle(AppLifecycle::State state)
{
    switch (state) {
    case AppLifecycle::State::hidden:
    case AppLifecycle::State::paused:
        // Only a short that played comes back playing: one the student
        // stopped stays stopped. Hidden and then paused, the first says.
        if (ShortItemPageState *page = pageAt(m_currentIndex); page && page->wantsPlay()) m_pausedByLifecycle = true;
        pauseAt(m_currentIndex);
        break;
    case AppLifecycle::State::resumed:
        if (m_pausedByLifecycle && mayPlay()) playAt(m_currentIndex);
        // Cleared even when the short may not play now, so that a later resume does not act on an
        // old pause.
        m_pausedByLifecycle = false;
        break;
    case AppLifecycle::State::inactive:
    case AppLifecycle::State::detached:
        // A short plays on in a window without focus.
        break;
    }
}

// Nothing here lifts the restriction again; a page change or a newly loaded list does. Until then
// only the page in view may hold a player.
void ShortsScreenState::onMemoryPressure()
{
    if (!mounted() || m_memoryPressure) return;
    m_memoryPressure = true;
    emit playConditionsChanged();
    m_feed.inputsChanged();
}

#include "moc_shorts_screen_state.cpp"
