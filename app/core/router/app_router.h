#pragma once

#include "core/router/route_args.h"
#include "core/router/route_observer.h"
#include "core/router/route_table.h"
#include "core/router/router_node.h"
#include "core/router/tabs_router.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QQmlEngine>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <memory>

// The one root router of the application: a stack of routes (pages from the
// route table, plain pages, and the modal routes of sheets, dialogs and
// menus), told to the six observers in their fixed order. The navigation
// host shows the page routes; the router decides.
class AppRouter : public RouterNode {
    Q_OBJECT
    Q_PROPERTY(QString currentRouteName READ currentRouteName NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
public:
    // Told the route's result when it leaves the stack (invalid: no result).
    using ResultCallback = std::function<void(const QVariant &result)>;

    struct Entry {
        RouteInfo info;
        PageRouteInfo record;     // empty name for plain pages and modal routes
        RouteData data;
        BuiltPage built;
        QString pageKey;
        bool fades = false;
        const RouteDef *def = nullptr;
        TabsRouter *tabs = nullptr;
        ResultCallback onResult;
    };

    static AppRouter &instance();
    explicit AppRouter(QObject *parent = nullptr);
    ~AppRouter() override;

    bool isTabRouter() const override { return false; }
    RouterNode *parentRouter() const override { return nullptr; }
    QString ownRouteName() const override { return {}; }

    // The route table: the top-level entries in order.
    const QList<RouteDef> &routes() const { return route_table::routes(); }

    void setObserver(ObserverSlot slot, RouteObserver *observer);
    RouteObserver *observer(ObserverSlot slot) const { return m_observers[std::size_t(slot)]; }

    // Opens the initial entry ("/") when the stack is empty.
    bool start();

    bool push(const PageRouteInfo &record, ResultCallback onResult = {});
    QCoro::Task<QVariant> pushForResult(PageRouteInfo record);
    bool replace(const PageRouteInfo &record, ResultCallback onResult = {});
    bool replaceAll(const QList<PageRouteInfo> &records);
    // Goes to the route when a page of the same key is on the stack (closing
    // the pages above it and opening the record's tabs), else pushes it.
    bool navigate(const PageRouteInfo &record);
    // Matches the path against the table; false when nothing matches or the
    // matched page cannot be built.
    Q_INVOKABLE bool navigateByPath(const QString &path);
    bool pathMatches(const QString &path) const;

    // A page without a table entry, built by its opener.
    bool pushPlainPage(const QString &screen, const QVariantMap &properties, ResultCallback onResult = {});
    // Puts a plain page in place of the top page, which completes with
    // `replacedResult`.
    bool replacePlainPage(const QString &screen, const QVariantMap &properties, const QVariant &replacedResult,
                          ResultCallback onResult = {});
    // The same for a screen: the top page completes with no result.
    Q_INVOKABLE bool replaceWithPage(const QString &screen, const QVariantMap &properties)
    {
        return replacePlainPage(screen, properties, {});
    }

    Q_INVOKABLE bool pop(const QVariant &result = {});
    // As pop, unless the top page's pop scope refuses (then it is told).
    Q_INVOKABLE bool maybePop(const QVariant &result = {});
    bool removeRoute(quint64 key);

    // Sheets, dialogs and menus: routes that observers hear of but that are
    // not page routes. The host of the sheet closes it with popModal.
    Q_INVOKABLE quint64 pushModal(const QString &name);
    Q_INVOKABLE bool popModal(quint64 key, const QVariant &result = {});

    // For screens that open records by name with a property map.
    Q_INVOKABLE bool pushNamed(const QString &name, const QVariantMap &arguments = {},
                               const QJSValue &onResult = {});
    Q_INVOKABLE bool replaceNamed(const QString &name, const QVariantMap &arguments = {});

    // Pop scopes: a page that must not be closed by the back action.
    void setPopAllowed(quint64 key, bool allowed);
    bool popAllowed(quint64 key) const { return !m_popBlocked.contains(key); }

    // The name of the topmost page route ("" when there is none).
    QString currentRouteName() const;
    const Entry *topPage() const;
    const Entry *top() const { return m_stack.isEmpty() ? nullptr : m_stack.last().get(); }
    const Entry *entry(quint64 key) const;
    QList<const Entry *> stack() const;
    int depth() const { return int(m_stack.size()); }
    bool canPop() const;
    Q_INVOKABLE TabsRouter *tabsRouter(quint64 key) const;

    // The navigation host tells which page is sliding in (0 once it has come
    // in): a second push of that same page meanwhile (the second tap of a
    // double tap) is dropped rather than stacked over it.
    void setArriving(quint64 key) { m_arriving = key; }
    quint64 arriving() const { return m_arriving; }

    quint64 nextKey() { return ++m_lastKey; }
    // For tests: empties the stack without telling anyone.
    void resetForTest();

signals:
    void stackChanged();
    // For the navigation host: how the page stack changed.
    void pagePushed(quint64 key);
    void pagePopped(quint64 key);
    void pageReplaced(quint64 newKey, quint64 oldKey);
    void pagesReset();
    void modalClosed(quint64 key);
    void popRefused(quint64 key);

private:
    using EntryPtr = std::shared_ptr<Entry>;

    EntryPtr makeEntry(const PageRouteInfo &record, const RouteDef *def, RouteData data, QString *error);
    EntryPtr entryForRecord(const PageRouteInfo &record, QString *error);
    EntryPtr entryForMatch(const RouteMatch &match, QString *error);
    // The entry of a record about to be opened; null (logged, and the
    // callback told) when it cannot be built.
    EntryPtr openingEntry(const PageRouteInfo &record, ResultCallback &onResult);
    // The entry of a plain page; null (and the callback told) when no
    // screen of that name is registered.
    EntryPtr plainPageEntry(const QString &screen, const QVariantMap &properties, ResultCallback &onResult);
    void attachTabs(Entry &entry, const QList<PageRouteInfo> &children);
    const RouteInfo *infoBelow(int index) const;
    void finish(const EntryPtr &entry, const QVariant &result);
    int indexOf(quint64 key) const;
    bool goTo(const EntryPtr &candidate);
    void pushEntry(const EntryPtr &entry);
    // The entry is the page on its way in, asked for again.
    bool repeatsArriving(const Entry &entry) const;
    // Puts `fresh` in place of the whole stack.
    void resetTo(const QList<EntryPtr> &fresh);
    // The top of a non-empty stack gives way to `entry` and completes with `replacedResult`.
    void replaceTopWith(const EntryPtr &entry, const QVariant &replacedResult);
    // `passingThrough`: the page below is closed next, so observers hear a
    // removal rather than a pop that would show it.
    bool popAt(int index, const QVariant &result, bool passingThrough = false);

    template <class F>
    void notify(F &&call)
    {
        for (RouteObserver *observer : m_observers)
            if (observer) call(*observer);
    }

    // Observers and the host hear one change whole before the next begins.
    // A change asked for while they are being told of another (a page that
    // closes or replaces itself as it is uncovered) waits until that one has
    // been told to all: run in the middle, the later observers and the host
    // would hear of the two changes out of order, and the first one's routes
    // could be gone under them.
    class Telling;
    // True when `change` was put off until the change being told is over.
    bool deferred(std::function<void()> change);
    void appendModal(const EntryPtr &entry);

    QList<EntryPtr> m_stack;
    int m_telling = 0;
    QList<std::function<void()>> m_waiting;
    std::array<RouteObserver *, kObserverSlotCount> m_observers{};
    QSet<quint64> m_popBlocked;
    quint64 m_lastKey = 0;
    quint64 m_arriving = 0;

    friend class TabsRouter;
    void tabChanged(const RouteInfo &tab, const RouteInfo *previous);
};

// The one router of the process.
AppRouter &appRouter();

// Gives QML the one router as the singleton `AppRouter`.
struct AppRouterForeign {
    Q_GADGET
    QML_FOREIGN(AppRouter)
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
public:
    static AppRouter *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(&appRouter(), QJSEngine::CppOwnership);
        return &appRouter();
    }
};
