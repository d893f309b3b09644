#pragma once

#include "model/current_affairs/current_affairs_models.h"
#include "persistence/shared_preference_manager.h"
#include "repository/current_affairs_repository.h"
#include "utils/logging/logging_manager.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class ApiManager;
class Clock;
template <class T>
class SharedRequest;

// What the current-affairs screen shows of the day, the library and the
// quiz unlocks of this device. Replaced whole on every change.
struct CurrentAffairsState {
    CaDayStatus dayStatus = CaDayStatus::loading;
    // None: the latest day was asked for.
    std::optional<QDate> requestedDate;
    std::optional<CaDay> day;
    std::optional<CaLibrary> library;
    // Dates (yyyy-mm-dd) whose quiz this device unlocked.
    QSet<QString> unlockedQuizDays;

    // Only today's quiz, not attempted and not unlocked, stays closed.
    bool isQuizUnlocked(QDate date, bool attempted, QDate today) const;
    bool operator==(const CurrentAffairsState &) const = default;
};

// The state holder of the current-affairs screen: days, library, bookmarks,
// video views and quiz unlocks. Replies that arrive after close() change
// nothing.
class CurrentAffairsCubit : public QObject {
    Q_OBJECT
public:
    static inline const QString quizUnlockedDaysKey = QStringLiteral("caQuizUnlockedDays");
    static inline const QString videoViewDaysKey = QStringLiteral("caVideoViewDays");

    explicit CurrentAffairsCubit(SharedPreferenceManager prefs, ApiManager &api, Clock *clock = nullptr,
                                 QObject *parent = nullptr);
    ~CurrentAffairsCubit() override;

    const CurrentAffairsState &state() const { return m_state; }
    CurrentAffairsRepository &repository() { return m_repository; }
    bool isClosed() const { return m_closed; }

    QCoro::Task<> start(std::optional<QDate> date = std::nullopt);
    QCoro::Task<> loadDay(std::optional<QDate> date = std::nullopt);
    QCoro::Task<> retryDay() { return loadDay(m_state.requestedDate); }
    // The shown day again, in place, without a loading state.
    QCoro::Task<> refreshDay();
    QCoro::Task<> loadLibrary(bool refresh = false);
    // The new saved flag; none while a change of that story is running.
    // A refused change is rolled back and its failure passed on.
    std::optional<QCoro::Task<bool>> toggleBookmark(const CaStory &story);
    QCoro::Task<> countVideoView(QDate date);
    void unlockQuiz(QDate date);
    void close();

    // A preference list of dates, oldest first, at most 30.
    static QStringList readDays(const SharedPreferenceManager &prefs, const QString &key);
    static void addDay(const SharedPreferenceManager &prefs, const QString &key, const QString &day);

signals:
    // `previous` is the state before this change.
    void stateChanged(const CurrentAffairsState &previous);

private:
    void emitState(CurrentAffairsState next);
    void applySaved(const QString &storyId, bool saved);
    void onBookmarkChanged(const QString &storyId, bool saved);
    QCoro::Task<bool> readLibrary();
    QCoro::Task<bool> runBookmark(CaStory story, bool saved);

    SharedPreferenceManager m_prefs;
    CurrentAffairsRepository m_repository;
    CurrentAffairsState m_state;
    QMetaObject::Connection m_bookmarkSubscription;
    bool m_closed = false;
    int m_dayRequests = 0;
    bool m_libraryStale = false;
    std::unique_ptr<SharedRequest<bool>> m_libraryRequest;
    int m_bookmarkChanges = 0;
    QSet<QString> m_bookmarksInFlight;
    QSet<QString> m_viewsInFlight;
};

// The state of a paged list sheet.
template <typename T>
struct CaListState {
    QList<T> items;
    qint64 total = 0;
    bool hasMore = false;
    QVariant meta;
    bool loading = true;
    bool failed = false;
    int generation = 0;

    bool isEmpty() const { return !loading && !failed && items.isEmpty(); }
    bool operator==(const CaListState &) const = default;
};

// The holder of one paged list sheet: pages in order, a failed first page
// as a failed state, a failed later page as the end of the list, and a quiet
// refresh of every page loaded so far.
template <typename T>
class CaListCubit {
public:
    using Loader = std::function<QCoro::Task<CaPage<T>>(int page)>;

    CaListCubit(Loader loader, QString typeName) : m_loader(std::move(loader)), m_typeName(std::move(typeName)) {}
    ~CaListCubit() { close(); }
    CaListCubit(const CaListCubit &) = delete;
    CaListCubit &operator=(const CaListCubit &) = delete;

    const CaListState<T> &state() const { return m_shared->state; }
    // Called after every change of the state.
    void onChange(std::function<void()> listener) { m_shared->listener = std::move(listener); }
    void close() { m_shared->closed = true; }

    QCoro::Task<> reload(std::optional<Loader> loader = std::nullopt)
    {
        if (loader) m_loader = std::move(*loader);
        m_shared->nextPage = 1;
        CaListState<T> next;
        next.meta = state().meta;
        next.generation = state().generation + 1;
        emitState(m_shared, next);
        co_await load(m_shared, m_loader, m_typeName, next.generation, {});
    }

    QCoro::Task<> loadMore()
    {
        const CaListState<T> &s = state();
        if (s.loading || !s.hasMore || s.failed) co_return;
        CaListState<T> next = s;
        next.loading = true;
        emitState(m_shared, next);
        co_await load(m_shared, m_loader, m_typeName, next.generation, next.items);
    }

    QCoro::Task<> refresh()
    {
        const std::shared_ptr<Shared> shared = m_shared;
        const CaListState<T> start = shared->state;
        if (start.loading || start.failed || start.items.isEmpty()) co_return;
        const int lastPage = shared->nextPage - 1;
        const Loader loader = m_loader;
        const QString typeName = m_typeName;
        QList<T> items;
        CaPage<T> last;
        QVariant meta;
        int fetched = 0;
        try {
            for (int page = 1; page <= lastPage; ++page) {
                last = co_await loader(page);
                if (shared->state.generation != start.generation) co_return;
                items.append(last.items);
                if (!meta.isValid() && last.meta.isValid()) meta = last.meta;
                fetched = page;
                if (!last.hasMore) break;
            }
        } catch (...) {
            LoggingManager::logWarning(QStringLiteral("CaListCubit<%1> refresh failed: ").arg(typeName),
                                       std::current_exception());
            co_return;
        }
        if (shared->state.generation != start.generation || fetched == 0) co_return;
        shared->nextPage = pageAfter(last.page, fetched);
        CaListState<T> next;
        next.items = items;
        next.total = last.total;
        next.hasMore = last.hasMore;
        next.meta = meta.isValid() ? meta : shared->state.meta;
        next.loading = false;
        next.failed = false;
        next.generation = start.generation;
        emitState(shared, next);
    }

private:
    struct Shared {
        CaListState<T> state;
        int nextPage = 1;
        bool closed = false;
        std::function<void()> listener;
    };

    // The page after the one the service says it sent. A number that cannot
    // be that page (below 1, or past what the counter holds) reads as the page
    // asked for, so a bad reply neither repeats pages nor overflows.
    static int pageAfter(qint64 reported, int asked)
    {
        const qint64 sent = reported >= 1 && reported < std::numeric_limits<int>::max() ? reported : asked;
        return int(sent) + 1;
    }

    static void emitState(const std::shared_ptr<Shared> &shared, CaListState<T> next)
    {
        if (shared->closed) return;
        shared->state = std::move(next);
        if (shared->listener) shared->listener();
    }

    // Runs on the shared part, so a holder dropped meanwhile leaves nothing dangling.
    static QCoro::Task<> load(std::shared_ptr<Shared> shared, Loader loader, QString typeName, int generation,
                             QList<T> previous)
    {
        const int page = shared->nextPage;
        try {
            CaPage<T> result = co_await loader(page);
            if (shared->state.generation != generation) co_return;
            shared->nextPage = pageAfter(result.page, page);
            CaListState<T> next;
            next.items = previous + result.items;
            next.total = result.total;
            next.hasMore = result.hasMore;
            next.meta = result.meta.isValid() ? result.meta : (previous.isEmpty() ? QVariant() : shared->state.meta);
            next.loading = false;
            next.failed = false;
            next.generation = generation;
            emitState(shared, next);
        } catch (...) {
            if (shared->state.generation != generation) co_return;
            LoggingManager::logError(QStringLiteral("CaListCubit<%1> page %2 failed").arg(typeName).arg(page),
                                     std::current_exception());
            CaListState<T> next;
            next.items = previous;
            next.total = shared->state.total;
            next.meta = shared->state.meta;
            next.hasMore = false;
            next.loading = false;
            next.failed = previous.isEmpty();
            next.generation = generation;
            emitState(shared, next);
        }
    }

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    Loader m_loader;
    QString m_typeName;
};
