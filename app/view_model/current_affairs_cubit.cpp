/*
 * Loads one day of current affairs and the library summary, applies bookmark changes to both, and
 * keeps short lists of days in the preferences. Methods copy the current state, change the copy
 * and hand it to emitState, which swaps it in and signals the previous one. After a wait, a method
 * first checks that its owner still exists and then takes a new copy, because other calls may have
 * changed the state meanwhile. Request counters and the stale flag decide whether a late answer
 * still counts. The list model at the end turns a loader's answers into pages.
 */
#include "view_model/current_affairs_cubit.h"

#include "core/async/owned_task.h"
#include "core/async/shared_request.h"
#include "network/api_manager.h"

namespace {
// The limit applies separately to each stored list of days. A day pushed out of its list is no
// longer remembered in the preferences.
constexpr int keptDays = 30;
}

bool CurrentAffairsState::isQuizUnlocked(QDate date, bool attempted, QDate today) const
{
    // Only today's quiz can be locked, and only until it is attempted or its day is in the
    // unlocked set. With today at 5 March, the quiz of 4 March is open without an entry.
    return attempted || date != today || unlockedQuizDays.contains(caDateParam(date));
}

CurrentAffairsCubit::CurrentAffairsCubit(SharedPreferenceManager prefs, ApiManager &api, Clock *clock, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_repository(api, clock)
{
    // The request owns itself; the read settles against this cubit.
    m_libraryRequest = std::make_unique<SharedRequest<bool>>([this] { return readLibrary(); });
    m_bookmarkSubscription = connect(&CaBookmarkChanges::instance(), &CaBookmarkChanges::changed, this,
                                     &CurrentAffairsCubit::onBookmarkChanged);
}

CurrentAffairsCubit::~CurrentAffairsCubit() { close(); }

void CurrentAffairsCubit::close()
{
    disconnect(m_bookmarkSubscription);
    // From here on emitState does nothing, so a request still running cannot change the state or
    // signal when it resumes.
    m_closed = true;
}

void CurrentAffairsCubit::emitState(CurrentAffairsState next)
{
    if (m_closed) return;
    // The new state is in place before the signal, so a receiver can compare the previous state it
    // is given with the current one.
    CurrentAffairsState previous = std::exchange(m_state, std::move(next));
    emit stateChanged(previous);
}

QStringList CurrentAffairsCubit::readDays(const SharedPreferenceManager &prefs, const QString &key)
{
    const QString text = prefs.getString(key);
    // Splitting an empty text would give a list with one empty string, which would then count as a
    // stored day.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

void CurrentAffairsCubit::addDay(const SharedPreferenceManager &prefs, const QString &key, const QString &day)
{
    QStringList days = readDays(prefs, key);
    // Removing the day before appending it keeps the list free of duplicates and ordered by latest
    // addition, so trimming from the front drops the oldest. With 30 other days stored, a new one
    // makes 31 and the first goes.
    days.removeOne(day);
    days.append(day);
    while (days.size() > keptDays) days.removeFirst();
    prefs.setString(key, days.join(QLatin1Char(',')));
}

QCoro::Task<> CurrentAffairsCubit::start(std::optional<QDate> date)
{
    CurrentAffairsState next = m_state;
    const QStringList unlocked = readDays(m_prefs, quizUnlockedDaysKey);
    next.unlockedQuizDays = QSet<QString>(unlocked.cbegin(), unlocked.cend());
    emitState(next);
    co_await loadDay(date);
}

QCoro::Task<> CurrentAffairsCubit::loadDay(std::optional<QDate> date)
{
    // Each load takes a new number. If load 2 starts while load 1 waits, the answer to 1 finds the
    // counter at 2 and is dropped, whichever arrives first.
    const int request = ++m_dayRequests;
    CurrentAffairsState loading = m_state;
    // Only the status and requested date change here; the day loaded before stays in the state
    // until the answer comes.
    loading.dayStatus = CaDayStatus::loading;
    loading.requestedDate = date;
    emitState(loading);

    auto outcome = co_await settle(this, m_repository.getDay(date));
    // A newer request owns the state.
    if (outcome.ownerGone || request != m_dayRequests) co_return;
    CurrentAffairsState next = m_state;
    if (outcome.value) {
        next.dayStatus = CaDayStatus::ready;
        next.day = std::move(outcome.value);
    } else {
        bool notFound = false;
        try {
            // The failure is rethrown just to learn its type: a missing day becomes its own status
            // and is not logged as an error.
            std::rethrow_exception(outcome.failure);
        } catch (const CaDayNotFound &) {
            notFound = true;
        } catch (...) {
            LoggingManager::logError(QStringLiteral("CurrentAffairsCubit.loadDay(%1) failed")
                                         .arg(date ? caDateParam(*date) : QStringLiteral("null")),
                                     outcome.failure);
        }
        next.dayStatus = notFound ? CaDayStatus::notFound : CaDayStatus::error;
        next.day.reset();
    }
    emitState(next);
}

QCoro::Task<> CurrentAffairsCubit::refreshDay()
{
    if (m_state.dayStatus != CaDayStatus::ready || !m_state.day) co_return;
    // The counter is read but not raised, so a refresh never cancels a load, while a load started
    // during the refresh makes its answer void. A failed refresh leaves the shown day and its
    // status as they are.
    const int request = m_dayRequests;
    const QDate date = m_state.day->date;
    auto outcome = co_await settle(this, m_repository.getDay(date));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logWarning(QStringLiteral("CurrentAffairsCubit.refreshDay failed: "), outcome.failure);
        co_return;
    }
    if (request != m_dayRequests || !m_state.day) co_return;
    if (caDateParam(m_state.day->date) != caDateParam(outcome.value->date)) co_return;
    CurrentAffairsState next = m_state;
    next.day = std::move(outcome.value);
    emitState(next);
}

QCoro::Task<> CurrentAffairsCubit::loadLibrary(bool refresh)
{
    if (!refresh && m_state.library && !m_libraryStale) co_return;
    // A refresh starts a read of its own; others share the one running.
    if (refresh) m_libraryRequest->forget();
    (void)co_await m_libraryRequest->get();
}

QCoro::Task<bool> CurrentAffairsCubit::readLibrary()
{
    const bool hadFresh = m_state.library && !m_libraryStale;
    // Cleared before the wait, so that a stale mark set while the request runs is still visible
    // when the answer is handled.
    m_libraryStale = false;
    const int changesAtStart = m_bookmarkChanges;
    const bool bookmarksRunning = !m_bookmarksInFlight.isEmpty();
    const auto outcome = co_await settle(this, m_repository.getLibrary());
    if (outcome.ownerGone) co_return false;
    if (outcome.failure) {
        // Keeps the next loadLibrary from returning early on an older library that is still in the
        // state.
        m_libraryStale = true;
        LoggingManager::logError(QStringLiteral("CurrentAffairsCubit.loadLibrary failed"), outcome.failure);
        co_return false;
    }
    const CaLibrary &fetched = *outcome.value;
    CurrentAffairsState next = m_state;
    // The fetched count is taken as it is only if no bookmark request was running at the start and
    // none changed since. Otherwise it may or may not include those changes: with a fresh count of
    // 5 and a bookmark added during the read, the local 6 is kept.
    if (!bookmarksRunning && changesAtStart == m_bookmarkChanges) {
        next.library = fetched;
    } else if (!hadFresh || m_libraryStale || !m_state.library) {
        // There is no reliable local count to prefer, so the fetched one is shown but stays marked
        // stale, and the next loadLibrary reads again.
        next.library = fetched;
        m_libraryStale = true;
    } else {
        // Changes made here while the request ran win over its count.
        next.library = fetched.withBookmarkCount(m_state.library->bookmarkCount);
    }
    emitState(next);
    co_return true;
}

void CurrentAffairsCubit::applySaved(const QString &storyId, bool saved)
{
    // Tells a library read in progress that its count may be out of date.
    ++m_bookmarkChanges;
    CurrentAffairsState next = m_state;
    if (next.day) {
        bool differs = false;
        for (const CaStory &s : next.day->stories)
            if (s.id == storyId && s.saved != saved) differs = true;
        if (differs) {
            QList<CaStory> stories = next.day->stories;
            for (CaStory &s : stories)
                if (s.id == storyId) s.saved = saved;
            next.day = next.day->withStories(stories);
        }
    }
    // The count moves by one and stops at zero, so removing a bookmark at 0 leaves 0.
    if (next.library)
        next.library = next.library->withBookmarkCount(std::max<qint64>(0, next.library->bookmarkCount + (saved ? 1 : -1)));
    emitState(next);
}

void CurrentAffairsCubit::onBookmarkChanged(const QString &storyId, bool saved)
{
    if (m_state.day) {
        bool present = false, differs = false;
        for (const CaStory &s : m_state.day->stories) {
            if (s.id != storyId) continue;
            present = true;
            if (s.saved != saved) differs = true;
        }
        if (present) {
            // A story that already has the announced value is left alone, so a change already
            // applied by toggleBookmark does not move the count twice.
            if (differs) applySaved(storyId, saved);
            return;
        }
    }
    // For a story outside the loaded day the old value is unknown, so the count is not adjusted;
    // the next loadLibrary fetches it.
    m_libraryStale = true;
}

std::optional<QCoro::Task<bool>> CurrentAffairsCubit::toggleBookmark(const CaStory &story)
{
    if (m_bookmarksInFlight.contains(story.id)) return std::nullopt;
    m_bookmarksInFlight.insert(story.id);
    const bool saved = !story.saved;
    // The change shows before the service answers; runBookmark takes it back if the request fails.
    applySaved(story.id, saved);
    return runBookmark(story, saved);
}

// The story is taken by value because the caller's reference may be gone once the coroutine has
// waited.
QCoro::Task<bool> CurrentAffairsCubit::runBookmark(CaStory story, bool saved)
{
    const auto outcome = co_await settle(this, m_repository.setBookmark(story.id, saved));
    if (!outcome.ownerGone) {
        if (outcome.failure) applySaved(story.id, !saved);
        m_bookmarksInFlight.remove(story.id);
        ++m_bookmarkChanges;
    }
    // The failure reaches the awaiting caller even when the cubit is gone; the rollback above
    // needs the cubit.
    if (outcome.failure) std::rethrow_exception(outcome.failure);
    co_return saved;
}

QCoro::Task<> CurrentAffairsCubit::countVideoView(QDate date)
{
    const QString key = caDateParam(date);
    if (m_viewsInFlight.contains(key)) co_return;
    // The set above stops a second request while one runs; the stored list stops one for a day
    // already counted, also by an earlier cubit.
    if (readDays(m_prefs, videoViewDaysKey).contains(key)) co_return;
    m_viewsInFlight.insert(key);
    // Copied before the wait, because the day is stored even if the cubit, and m_prefs with it, no
    // longer exists.
    const SharedPreferenceManager prefs = m_prefs;
    const auto outcome = co_await settle(this, m_repository.countVideoView(date));
    if (outcome.failure) {
        LoggingManager::logWarning(QStringLiteral("CurrentAffairsCubit.countVideoView(%1) failed: ").arg(key), outcome.failure);
    } else {
        // The service counted the view: it is not counted again, whether the
        // screen is still there or not.
        addDay(prefs, videoViewDaysKey, key);
    }
    if (outcome.ownerGone) co_return;
    m_viewsInFlight.remove(key);
    // The answer can succeed without a number; the day is then stored as counted but the shown
    // views stay. A different day loaded meanwhile is not touched.
    if (outcome.value && *outcome.value && m_state.day && m_state.day->video && caDateParam(m_state.day->date) == key) {
        CurrentAffairsState next = m_state;
        next.day = next.day->withVideo(next.day->video->withViews(**outcome.value));
        emitState(next);
    }
}

void CurrentAffairsCubit::unlockQuiz(QDate date)
{
    const QString key = caDateParam(date);
    if (m_state.unlockedQuizDays.contains(key)) return;
    CurrentAffairsState next = m_state;
    next.unlockedQuizDays.insert(key);
    emitState(next);
    addDay(m_prefs, quizUnlockedDaysKey, key);
}

QCoro::Task<CaListModel::Page> CaListModel::fetchPage(int pageNumber)
{
    // Read before the wait: nothing of the list is touched after it but in
    // `apply`, which runs only while the list is there and the page current.
    const Loader loader = m_loader;
    const CaPage<QVariant> answer = co_await loader(pageNumber);
    Page page;
    // The key is page and position, such as "2:0" for the first row of page 2, so equal items on
    // different pages keep distinct keys.
    for (int i = 0; i < answer.items.size(); ++i) page.rows.append({answer.items.at(i), QStringLiteral("%1:%2").arg(pageNumber).arg(i)});
    page.hasMore = answer.hasMore;
    page.apply = [this, pageNumber, total = answer.total, meta = answer.meta] {
        m_total = total;
        // Page 1 always replaces the meta, even with an invalid one, so a reload does not keep old
        // data; later pages replace it only when they carry one.
        if (pageNumber == 1 || meta.isValid()) m_meta = meta;
    };
    co_return page;
}

#include "moc_current_affairs_cubit.cpp"
