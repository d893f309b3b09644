/*
 * Holds the tabs of one page as two lists, records and keys, that match index by index, together
 * with the index of the shown tab. The constructor and setRoutes fill the lists and let
 * preferredIndex choose the start; setActiveIndex and openChildren move the index later, signal
 * the change and report it to the root router. Pages and inner routers are made on demand from a
 * tab's record and its entry in the route table. The last requested children steer both the
 * starting tab and what an inner router is asked to open.
 */
#include "core/router/tabs_router.h"

#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "utils/logging/logging_manager.h"

// The tabs start as the table's children without arguments, so the router works before the page
// calls setRoutes. def is read here and must not be null. The root router is not told of this
// first tab through tabChanged.
TabsRouter::TabsRouter(AppRouter *root, RouterNode *parent, const RouteDef *def, QString ownName,
                       QHash<QString, QString> inheritedParams, QList<PageRouteInfo> requested)
    : RouterNode(parent), m_root(root), m_parent(parent), m_def(def), m_ownName(std::move(ownName)),
      m_params(std::move(inheritedParams)), m_requested(std::move(requested))
{
    for (const RouteDef &child : m_def->children) {
        m_routes.append(PageRouteInfo(child.name()));
        m_keys.append(m_root->nextKey());
    }
    // Must follow the loop: preferredIndex searches m_routes and would give -1 while that list is
    // empty.
    m_activeIndex = preferredIndex();
}

// Searches the table's children, not the current tabs, so it can find a child that the page left
// out. The pointer leads into the table's own entry; null means the table has no such child.
const RouteDef *TabsRouter::childDef(const QString &name) const
{
    for (const RouteDef &child : m_def->children)
        if (child.name() == name) return &child;
    return nullptr;
}

int TabsRouter::indexOf(const QString &name) const
{
    for (int i = 0; i < m_routes.size(); ++i)
        if (m_routes.at(i).routeName() == name) return i;
    return -1;
}

// Only the first requested record counts. With tabs a, b, c where b is initial, a request for c
// gives 2, a request for an unknown name gives 1, and without any initial child the answer is 0.
// No tabs at all gives -1.
int TabsRouter::preferredIndex() const
{
    if (!m_requested.isEmpty()) {
        const int asked = indexOf(m_requested.first().routeName());
        if (asked >= 0) return asked;
    }
    // The initial child is skipped when the page's own records do not contain it.
    for (const RouteDef &child : m_def->children)
        if (child.initial && indexOf(child.name()) >= 0) return indexOf(child.name());
    return m_routes.isEmpty() ? -1 : 0;
}

// A record with an unknown name is logged but stays in the list, so the indices still match the
// page's own order; build then fails for that tab alone.
void TabsRouter::setRoutes(const QList<PageRouteInfo> &routes)
{
    for (const PageRouteInfo &route : routes)
        if (!childDef(route.routeName()))
            LoggingManager::logError(QStringLiteral("TabsRouter %1 has no child %2")
                                         .arg(m_ownName, route.routeName()));
    m_routes = routes;
    // Every tab gets a new key. The keys must stay as many as the records, because tabInfo reads
    // both lists at the same index.
    m_keys.clear();
    for (qsizetype i = 0; i < m_routes.size(); ++i) m_keys.append(m_root->nextKey());
    // Inner routers of tabs whose record changed are made again on demand.
    for (TabsRouter *child : std::as_const(m_children)) child->deleteLater();
    // The old inner routers live until the event loop deletes them; clearing the hash at once
    // keeps childRouter from handing one out again.
    m_children.clear();
    m_activeIndex = preferredIndex();
    emit routesChanged();
    emit activeIndexChanged();
    if (m_activeIndex >= 0) m_root->tabChanged(tabInfo(m_activeIndex), nullptr);
}

// All or nothing: one unknown name returns false and leaves the present tabs as they were.
bool TabsRouter::setRoutesByName(const QStringList &names)
{
    QList<PageRouteInfo> routes;
    for (const QString &name : names) {
        if (!childDef(name)) return false;
        routes.append(PageRouteInfo(name));
    }
    setRoutes(routes);
    return true;
}

void TabsRouter::setActiveIndex(int index)
{
    if (index < 0 || index >= m_routes.size() || index == m_activeIndex) return;
    // Taken before the index moves, since tabChanged needs the tab that is being left. It is empty
    // when no valid tab was shown.
    const std::optional<RouteInfo> previous =
        m_activeIndex >= 0 && m_activeIndex < m_routes.size() ? std::optional(tabInfo(m_activeIndex))
                                                              : std::nullopt;
    m_activeIndex = index;
    emit activeIndexChanged();
    m_root->tabChanged(tabInfo(index), previous ? &*previous : nullptr);
}

// True means that the tab exists, also when it was already shown and nothing changed.
bool TabsRouter::setActiveName(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0) return false;
    setActiveIndex(index);
    return true;
}

QString TabsRouter::activeName() const
{
    if (m_activeIndex < 0 || m_activeIndex >= m_routes.size()) return m_ownName;
    return m_routes.at(m_activeIndex).routeName();
}

RouteInfo TabsRouter::tabInfo(int index) const
{
    if (index < 0 || index >= m_routes.size()) return {};
    return RouteInfo{.name = m_routes.at(index).routeName(), .key = m_keys.at(index), .isPageRoute = true,
                     .fromRouteTable = true};
}

// The tab's own path parameters are laid over the inherited ones: an inherited id of 5 and an own
// id of 7 give the page 7. An index out of range or a name unknown to the table gives a default
// result, without an error text.
BuiltPage TabsRouter::build(int index) const
{
    if (index < 0 || index >= m_routes.size()) return {};
    const PageRouteInfo &record = m_routes.at(index);
    const RouteDef *def = childDef(record.routeName());
    if (!def) return {};
    QHash<QString, QString> params = m_params;
    const auto own = record.rawPathParams();
    for (auto it = own.cbegin(); it != own.cend(); ++it) params.insert(it.key(), it.value());
    BuiltPage built = def->page->build(RouteData{record.routeName(), {}, record.sharedArgs(), params});
    // A page can build although no screen is registered for it. That is turned into a failure
    // here, so page() logs it and returns an empty map instead of one without a usable component.
    if (built.ok && !ScreenRegistry::instance().contains(record.routeName())) {
        built.ok = false;
        built.error = QStringLiteral("No screen is registered for %1").arg(record.routeName());
    }
    return built;
}

QVariantMap TabsRouter::page(int index) const
{
    const BuiltPage built = build(index);
    if (!built.ok) {
        LoggingManager::logError(QStringLiteral("TabsRouter %1 cannot show tab %2: %3")
                                     .arg(m_ownName, QString::number(index), built.error));
        return {};
    }
    const QString name = m_routes.at(index).routeName();
    return {{QStringLiteral("name"), name},
            {QStringLiteral("component"), ScreenRegistry::instance().component(name)},
            {QStringLiteral("properties"), built.properties}};
}

// Inner routers are cached by tab name, not by index. Null means a bad index, a name missing from
// the table or a tab without children.
TabsRouter *TabsRouter::childRouter(int index)
{
    if (index < 0 || index >= m_routes.size()) return nullptr;
    const PageRouteInfo &record = m_routes.at(index);
    const QString name = record.routeName();
    if (TabsRouter *existing = m_children.value(name)) return existing;
    const RouteDef *def = childDef(name);
    if (!def || def->children.isEmpty()) return nullptr;
    // The record's own children are the default; a request made to this router for the same tab
    // wins over them.
    QList<PageRouteInfo> requested = record.initialChildren();
    if (!m_requested.isEmpty() && m_requested.first().routeName() == name)
        requested = m_requested.first().initialChildren();
    auto *child = new TabsRouter(m_root, this, def, name, m_params, requested);
    m_children.insert(name, child);
    return child;
}

TabsRouter *TabsRouter::childRouterByName(const QString &name)
{
    return childRouter(indexOf(name));
}

// An unknown first child changes nothing. The request is stored before the tab moves, so that an
// inner router made in answer to the signals finds it through childRouter; one that already exists
// is passed its part directly.
void TabsRouter::openChildren(const QList<PageRouteInfo> &children)
{
    if (children.isEmpty()) return;
    const int index = indexOf(children.first().routeName());
    if (index < 0) return;
    m_requested = children;
    if (TabsRouter *inner = m_children.value(children.first().routeName()))
        inner->openChildren(children.first().initialChildren());
    setActiveIndex(index);
    // Sent even when the tab was already shown, a case in which setActiveIndex stays silent.
    emit childrenRequested();
}

#include "moc_tabs_router.cpp"
