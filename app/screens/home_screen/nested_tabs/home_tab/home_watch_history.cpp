/*
 * Serves up to five rows of the cubit's list to QML and passes each model change on as
 * cardsChanged, after which cards() is read again. The section load runs loadFirst(), which starts
 * the cubit and ends when its loading does. m_started divides the time before and after that:
 * until it is set, neither a tab return nor a finished class refreshes anything.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_watch_history.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/watch_history/watch_history_opener.h"
#include "view_model/course_list_view_model.h"

#include <cmath>

HomeWatchHistoryState::HomeWatchHistoryState(QObject *parent)
    : QObject(parent)
    , m_load(new HomeSectionLoad([this] { return loadFirst(); }, this))
    , m_cubit(new WatchHistoryCubit(this))
{
    m_cubit->setProperty("pageSize", shown);
    // While the home tab is hidden, or before the strip was first loaded, a
    // finished class only marks the history stale.
    m_cubit->setIsShowing([this] { return showing(); });
    connect(m_cubit, &QAbstractItemModel::modelReset, this, &HomeWatchHistoryState::cardsChanged);
    connect(m_cubit, &QAbstractItemModel::rowsInserted, this, &HomeWatchHistoryState::cardsChanged);
    connect(m_cubit, &QAbstractItemModel::rowsRemoved, this, &HomeWatchHistoryState::cardsChanged);
    connect(m_cubit, &QAbstractItemModel::dataChanged, this, &HomeWatchHistoryState::cardsChanged);
    // This also fires when loading begins, so the handler settles only once loading is off again.
    connect(m_cubit, &PagedListModelBase::loadingChanged, this, [this] {
        if (m_started && !m_cubit->loading()) m_firstSettled.set();
    });
    connect(&CourseListViewModel::getInstance(), &CourseListViewModel::listsChanged, this,
            &HomeWatchHistoryState::cardsChanged);
}

HomeWatchHistoryState::~HomeWatchHistoryState()
{
    m_cubit->close();
    dispose();
    // A lazy section still waiting hears that the load is over.
    m_firstSettled.set();
}

void HomeWatchHistoryState::componentComplete()
{
    placeIn(this);
}

bool HomeWatchHistoryState::showing() const
{
    return m_started && tabOnScreen();
}

QCoro::Task<> HomeWatchHistoryState::loadFirst()
{
    // Set before load(), because the loadingChanged handler ignores a load that ends while
    // m_started is still false.
    m_started = true;
    m_cubit->load();
    // Covers a load() that leaves nothing running; otherwise the await below could wait for a
    // signal that never comes.
    if (!m_cubit->loading()) m_firstSettled.set();
    // A copy: it shares the state's value and outlives the state.
    const AwaitableValue<> settled = m_firstSettled;
    co_await settled;
}

QVariantList HomeWatchHistoryState::cards() const
{
    QVariantList out;
    for (int row = 0; row < std::min(shown, m_cubit->count()); ++row)
        out.append(m_cubit->data(m_cubit->index(row), WatchHistoryCubit::EntryRole));
    return out;
}

double HomeWatchHistoryState::cardWidth(double width)
{
    // 232 is a 220 card plus its gap of 12. Width 1000 gives k = 4 and (984 - 48) / 4.25, about
    // 220.2; width 400 gives k = 1 and the fixed 220.
    const int k = int(std::floor((width - 16) / 232));
    if (k > 1) return (width - 16 - 12.0 * k) / (k + 0.25);
    return 220;
}

void HomeWatchHistoryState::open(int index)
{
    // Bounds by the strip, not by the cubit, which may hold more rows than are shown.
    if (index < 0 || index >= std::min(shown, m_cubit->count())) return;
    WatchHistoryOpener::openWatchHistoryClass(this, m_cubit->rows().at(index));
}

void HomeWatchHistoryState::openAll() { appRouter().push(WatchHistoryRoute()); }

void HomeWatchHistoryState::onTabShown(bool afterPageClosed)
{
    Q_UNUSED(afterPageClosed);
    if (m_started) m_cubit->refreshIfStale();
}

#include "moc_home_watch_history.cpp"
