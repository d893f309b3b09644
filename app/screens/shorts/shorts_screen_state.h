#pragma once

#include "core/router/tab_on_screen.h"
#include "model/shorts/shorts_list_response.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/time/clock.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ShortItemPageState;
class ShortsScreenState;

// Where a released drag of the feed comes to rest, in whole pages. A drag
// that ends shorter than 8 px or slower than 30 px/s is no fling; a fling
// moves on by one page in its direction. A slow release moves on from the
// page the drag began on once it went 15 % of a page, and to the nearest
// page once it went a whole page or more.
namespace shorts_paging {

constexpr double kMinFlingDistance = 8;
constexpr double kMinFlingVelocity = 30;
constexpr double kToleranceVelocity = 20;
constexpr double kMoveFraction = 0.15;

struct Release {
    double pixels = 0;           // the pager's offset at release
    double viewport = 0;         // one page
    double velocity = 0;         // px/s, positive toward later pages
    double dragDistance = 0;     // px the drag travelled
    std::optional<double> dragStartPage;
    int pageCount = 0;
};
int targetPage(const Release &release);

} // namespace shorts_paging

// The shorts of the feed, one page each, with what each page is told: the
// page in view plays (`active`), which pages hold a player, and the stable
// key through which the feed reaches a page.
class ShortsFeedModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { ShortRole = Qt::UserRole + 1, ShortIdRole, PageKeyRole, ActiveRole, LoadPlayerRole, KeepPlayerRole };

    explicit ShortsFeedModel(ShortsScreenState *screen);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ShortsData> &shorts() const { return m_shorts; }
    void reset(const QList<ShortsData> &shorts);
    void append(const QList<ShortsData> &shorts);
    // Keeps the first `keep` shorts and puts `after` behind them.
    void replaceAfter(int keep, const QList<ShortsData> &after);
    // The inputs of every page changed (the page in view, a warning).
    void inputsChanged();

signals:
    void countChanged();

private:
    ShortsScreenState *m_screen;
    QList<ShortsData> m_shorts;
};

// The Shorts tab: a full-window vertical feed with one short per page,
// fetched ten at a time by cursor. Only the page in view plays, and only
// while the tab is shown, no page covers the feed and the window is not
// hidden; the next short gets its player once the one in view has started
// (or 8 s have passed). Every full load and background refresh starts a new
// generation, and an answer of an older one is dropped.
class ShortsScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ShortsFeedModel *feed READ feed CONSTANT)
    Q_PROPERTY(QString initialShortId READ initialShortId WRITE setInitialShortId NOTIFY initialShortIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY viewChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY viewChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // Bumped when a full load put a new list in place: the pager goes to page 0.
    Q_PROPERTY(int feedGeneration READ feedGeneration NOTIFY feedReplaced)
    Q_PROPERTY(bool showCaughtUp READ showCaughtUp NOTIFY viewChanged)
    Q_PROPERTY(QString caughtUpText READ caughtUpText NOTIFY viewChanged)
    Q_PROPERTY(bool tabActive READ tabActive NOTIFY playConditionsChanged)
    Q_PROPERTY(bool covered READ covered NOTIFY playConditionsChanged)
    Q_PROPERTY(bool memoryPressure READ memoryPressure NOTIFY playConditionsChanged)
public:
    static constexpr qint64 kPrefetchFallbackMs = 8000;

    explicit ShortsScreenState(QObject *parent = nullptr);
    ~ShortsScreenState() override;

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;
    void onTabHidden() override;
    void onCovered() override;
    void onUncovered() override;
    void onPageClosed() override;

    // Null: the system clock. A running preload fallback is dropped.
    void setClock(Clock *clock);

    ShortsFeedModel *feed() { return &m_feed; }
    QString initialShortId() const { return m_initialShortId; }
    void setInitialShortId(const QString &id);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QString failureText() const { return m_failureText; }
    int currentIndex() const { return m_currentIndex; }
    int feedGeneration() const { return m_feedGeneration; }
    bool showCaughtUp() const;
    QString caughtUpText() const { return m_caughtUpText.value_or(QString()); }
    bool tabActive() const { return m_tabActive; }
    bool covered() const { return m_covered; }
    bool memoryPressure() const { return m_memoryPressure; }
    bool loadingMore() const { return m_loadingMore; }
    std::optional<int> settledIndex() const { return m_settledIndex; }

    // The inputs of the page at `index`.
    bool isActive(int index) const;
    bool loadsPlayer(int index) const;
    bool keepsPlayer(int index) const;
    quint64 keyForIndex(int index);

    // The pager brought page `index` into view.
    Q_INVOKABLE void pageChanged(int index);
    // A user drag of the pager began at this fractional page; it moved the
    // pager to `pixels`.
    Q_INVOKABLE void dragStarted(double page);
    Q_INVOKABLE void dragMoved(double pixels);
    // Where the drag released at `pixels` comes to rest, by its speed over
    // its last 100 ms.
    Q_INVOKABLE int releaseTarget(double pixels, double viewport);
    // Pages a wheel turn moves: one per notch, toward later pages downward.
    Q_INVOKABLE int wheelSteps(double angleDeltaY);
    Q_INVOKABLE void pagePlaybackSettled(int index);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void back();
    // Space: pause or play the short in view.
    Q_INVOKABLE void togglePlayPause();

    // Pages make themselves known under their key.
    void attachPage(quint64 key, ShortItemPageState *page);
    void detachPage(quint64 key, ShortItemPageState *page);
    ShortItemPageState *pageAt(int index) const;

signals:
    void initialShortIdChanged();
    void viewChanged();
    void currentIndexChanged();
    void feedReplaced();
    void playConditionsChanged();

private:
    void scheduleOpen();
    void openFeed();
    QCoro::Task<> loadShorts(bool restart);
    void applyFeed(const ShortsListResponse &page, const QList<ShortsData> &shorts);
    QCoro::Task<> loadMore();
    QCoro::Task<> refreshInBackground();
    void schedulePrefetchFallback();
    void cancelFallback();
    void playAt(int index);
    void pauseAt(int index);
    void takePageInfo(const ShortsListResponse &page);
    void setTabActive(bool active);
    void takeRequestedShort();
    void onLifecycle(AppLifecycle::State state);
    void onMemoryPressure();
    bool mayPlay() const { return m_tabActive && !m_covered; }
    static QString userId();

    Clock *m_clock = &Clock::system();
    QHash<int, quint64> m_keys;
    quint64 m_nextKey = 1;
    QHash<quint64, QPointer<ShortItemPageState>> m_pages;
    QString m_initialShortId;
    std::optional<QString> m_pendingInitialId;
    bool m_complete = false;
    bool m_loading = true;
    bool m_failed = false;
    QString m_failureText;
    int m_currentIndex = 0;
    int m_feedGeneration = 0;
    std::optional<int> m_settledIndex;
    std::optional<Clock::TimerId> m_fallback;
    bool m_memoryPressure = false;
    std::optional<QString> m_nextCursor;
    bool m_hasMore = false;
    bool m_loadingMore = false;
    std::optional<QString> m_caughtUpText;
    bool m_tabActive = false;
    bool m_covered = false;
    bool m_pausedByLifecycle = false;
    quint64 m_loadGeneration = 0;
    std::optional<double> m_dragStartPage;
    struct DragSample {
        double pixels;
        qint64 atMs;
    };
    QList<DragSample> m_dragSamples;
    double m_wheelRemainder = 0;
    QPointer<QObject> m_requestWatch;
    // Last: gone first, while what its rows read is still there.
    ShortsFeedModel m_feed{this};
};
