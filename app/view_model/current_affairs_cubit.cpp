#include "view_model/current_affairs_cubit.h"

#include "core/async/shared_request.h"
#include "network/api_manager.h"

namespace {
constexpr int keptDays = 30;
}

bool CurrentAffairsState::isQuizUnlocked(QDate date, bool attempted, QDate today) const
{
    return attempted || date != today || unlockedQuizDays.contains(caDateParam(date));
}

CurrentAffairsCubit::CurrentAffairsCubit(SharedPreferenceManager prefs, ApiManager &api, Clock *clock, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_repository(api, clock)
{
    m_libraryRequest = std::make_unique<SharedRequest<bool>>([self = QPointer<CurrentAffairsCubit>(this)]() -> QCoro::Task<bool> {
        if (!self) co_return false;
        co_return co_await self->readLibrary();
    });
    m_bookmarkSubscription = connect(&CaBookmarkChanges::instance(), &CaBookmarkChanges::changed, this,
                                     &CurrentAffairsCubit::onBookmarkChanged);
}

CurrentAffairsCubit::~CurrentAffairsCubit() { close(); }

void CurrentAffairsCubit::close()
{
    disconnect(m_bookmarkSubscription);
    m_closed = true;
}

void CurrentAffairsCubit::emitState(CurrentAffairsState next)
{
    if (m_closed) return;
    CurrentAffairsState previous = std::exchange(m_state, std::move(next));
    emit stateChanged(previous);
}

QStringList CurrentAffairsCubit::readDays(const SharedPreferenceManager &prefs, const QString &key)
{
    const QString text = prefs.getString(key);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

void CurrentAffairsCubit::addDay(const SharedPreferenceManager &prefs, const QString &key, const QString &day)
{
    QStringList days = readDays(prefs, key);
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
    const int request = ++m_dayRequests;
    CurrentAffairsState loading = m_state;
    loading.dayStatus = CaDayStatus::loading;
    loading.requestedDate = date;
    emitState(loading);

    const QPointer<CurrentAffairsCubit> self(this);
    std::optional<CaDay> day;
    std::exception_ptr failure;
    bool notFound = false;
    try {
        day = co_await m_repository.getDay(date);
    } catch (const CaDayNotFound &) {
        notFound = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer request owns the state.
    if (!self || request != m_dayRequests) co_return;
    CurrentAffairsState next = m_state;
    if (day) {
        next.dayStatus = CaDayStatus::ready;
        next.day = std::move(day);
    } else {
        if (!notFound)
            LoggingManager::logError(QStringLiteral("CurrentAffairsCubit.loadDay(%1) failed")
                                         .arg(date ? caDateParam(*date) : QStringLiteral("null")),
                                     failure);
        next.dayStatus = notFound ? CaDayStatus::notFound : CaDayStatus::error;
        next.day.reset();
    }
    emitState(next);
}

QCoro::Task<> CurrentAffairsCubit::refreshDay()
{
    if (m_state.dayStatus != CaDayStatus::ready || !m_state.day) co_return;
    const int request = m_dayRequests;
    const QDate date = m_state.day->date;
    const QPointer<CurrentAffairsCubit> self(this);
    try {
        CaDay fresh = co_await m_repository.getDay(date);
        if (!self || request != m_dayRequests || !m_state.day) co_return;
        if (caDateParam(m_state.day->date) != caDateParam(fresh.date)) co_return;
        CurrentAffairsState next = m_state;
        next.day = std::move(fresh);
        emitState(next);
    } catch (...) {
        if (self) LoggingManager::logWarning(QStringLiteral("CurrentAffairsCubit.refreshDay failed: "), std::current_exception());
    }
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
    m_libraryStale = false;
    const int changesAtStart = m_bookmarkChanges;
    const bool bookmarksRunning = !m_bookmarksInFlight.isEmpty();
    const QPointer<CurrentAffairsCubit> self(this);
    try {
        CaLibrary fetched = co_await m_repository.getLibrary();
        if (!self) co_return false;
        CurrentAffairsState next = m_state;
        if (!bookmarksRunning && changesAtStart == m_bookmarkChanges) {
            next.library = fetched;
        } else if (!hadFresh || m_libraryStale || !m_state.library) {
            next.library = fetched;
            m_libraryStale = true;
        } else {
            // Changes made here while the request ran win over its count.
            next.library = fetched.withBookmarkCount(m_state.library->bookmarkCount);
        }
        emitState(next);
        co_return true;
    } catch (...) {
        if (!self) co_return false;
        m_libraryStale = true;
        LoggingManager::logError(QStringLiteral("CurrentAffairsCubit.loadLibrary failed"), std::current_exception());
        co_return false;
    }
}

void CurrentAffairsCubit::applySaved(const QString &storyId, bool saved)
{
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
            if (differs) applySaved(storyId, saved);
            return;
        }
    }
    m_libraryStale = true;
}

std::optional<QCoro::Task<bool>> CurrentAffairsCubit::toggleBookmark(const CaStory &story)
{
    if (m_bookmarksInFlight.contains(story.id)) return std::nullopt;
    m_bookmarksInFlight.insert(story.id);
    const bool saved = !story.saved;
    applySaved(story.id, saved);
    return runBookmark(story, saved);
}

QCoro::Task<bool> CurrentAffairsCubit::runBookmark(CaStory story, bool saved)
{
    const QPointer<CurrentAffairsCubit> self(this);
    std::exception_ptr failure;
    try {
        co_await m_repository.setBookmark(story.id, saved);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        if (failure) applySaved(story.id, !saved);
        m_bookmarksInFlight.remove(story.id);
        ++m_bookmarkChanges;
    }
    if (failure) std::rethrow_exception(failure);
    co_return saved;
}

QCoro::Task<> CurrentAffairsCubit::countVideoView(QDate date)
{
    const QString key = caDateParam(date);
    if (m_viewsInFlight.contains(key)) co_return;
    if (readDays(m_prefs, videoViewDaysKey).contains(key)) co_return;
    m_viewsInFlight.insert(key);
    const QPointer<CurrentAffairsCubit> self(this);
    const SharedPreferenceManager prefs = m_prefs;
    try {
        const std::optional<qint64> views = co_await m_repository.countVideoView(date);
        addDay(prefs, videoViewDaysKey, key);
        if (self && views && m_state.day && m_state.day->video && caDateParam(m_state.day->date) == key) {
            CurrentAffairsState next = m_state;
            next.day = next.day->withVideo(next.day->video->withViews(*views));
            emitState(next);
        }
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("CurrentAffairsCubit.countVideoView(%1) failed: ").arg(key),
                                   std::current_exception());
    }
    if (self) m_viewsInFlight.remove(key);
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
