#pragma once

#include "core/models/paged_list_model.h"
#include "model/current_affairs/current_affairs_models.h"
#include "persistence/shared_preference_manager.h"
#include "repository/current_affairs_repository.h"
#include "utils/logging/logging_manager.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <functional>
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

// A row of a list sheet, with what tells it apart: its page and place in it
// (the service's rows of these lists carry no common identity).
struct CaListRow {
    QVariant item;
    QString key;
};

// The rows of one paged list sheet: pages in order, a failed first page as
// a failed list, a failed later page as the end of what is shown, and a
// quiet refresh of every page loaded so far (refreshShownPages).
class CaListModel : public PagedListModel<CaListRow> {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<CaPage<QVariant>>(int page)>;

    explicit CaListModel(Loader loader, QObject *parent = nullptr) : PagedListModel(parent), m_loader(std::move(loader)) {}

    // The loader of the next reload (a new search).
    void setLoader(Loader loader) { m_loader = std::move(loader); }
    QList<QVariant> items() const { return rowsOf(&CaListRow::item); }
    qint64 total() const { return m_total; }
    // What the first page (or a later one that has it) says of the whole list.
    const QVariant &meta() const { return m_meta; }
    bool failed() const { return !loading() && count() == 0 && !errorText().isEmpty(); }
    bool isEmpty() const { return !loading() && !failed() && count() == 0; }
    QHash<int, QByteArray> roleNames() const override { return {}; }

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const CaListRow &row) const override { return row.key; }
    QVariant dataOf(const CaListRow &row, int) const override { return row.item; }

private:
    Loader m_loader;
    qint64 m_total = 0;
    QVariant m_meta;
};
