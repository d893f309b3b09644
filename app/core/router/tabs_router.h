#pragma once

#include "core/router/route_args.h"
#include "core/router/route_info.h"
#include "core/router/router_node.h"

#include <QVariantMap>
#include <memory>

struct RouteDef;
class AppRouter;

// The nested router of a page that hosts tabs. The page gives it the records
// of its tabs (or it uses the table's children without arguments); it keeps
// which tab is shown and makes the inner router of a tab that hosts tabs.
class TabsRouter : public RouterNode {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the router for pages that host tabs")
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY activeIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY routesChanged)
    Q_PROPERTY(QString activeName READ activeName NOTIFY activeIndexChanged)
public:
    TabsRouter(AppRouter *root, RouterNode *parent, const RouteDef *def, QString ownName,
               QHash<QString, QString> inheritedParams, QList<PageRouteInfo> requested);

    bool isTabRouter() const override { return true; }
    RouterNode *parentRouter() const override { return m_parent; }
    QString ownRouteName() const override { return m_ownName; }

    // The page's own tab records, in order. The shown tab becomes the one the
    // router was asked for, else the table's initial child, else the first.
    void setRoutes(const QList<PageRouteInfo> &routes);
    Q_INVOKABLE bool setRoutesByName(const QStringList &names);
    const QList<PageRouteInfo> &routes() const { return m_routes; }
    int count() const { return int(m_routes.size()); }

    int activeIndex() const { return m_activeIndex; }
    void setActiveIndex(int index);
    // The tab a freshly made router would show: the child it was asked to
    // open, else the table's initial child, else the first.
    Q_INVOKABLE int startIndex() const { return preferredIndex(); }
    Q_INVOKABLE bool setActiveName(const QString &name);
    // The name of the shown child; the router's own name when the index lies
    // outside its children.
    QString activeName() const;
    RouteInfo tabInfo(int index) const;
    int indexOf(const QString &name) const;

    // What the tab at `index` shows: "component" (URL), "properties", "name";
    // empty when its page cannot be built.
    Q_INVOKABLE QVariantMap page(int index) const;
    BuiltPage build(int index) const;
    // The inner router of a tab whose entry has children (made on first use).
    Q_INVOKABLE TabsRouter *childRouter(int index);
    TabsRouter *childRouterByName(const QString &name);

    // The children the router was last asked to open (by the page's record,
    // a path or a navigation), innermost last; a tab host reads its record's
    // arguments from here (for example the short a link asked for).
    const QList<PageRouteInfo> &requestedChildren() const { return m_requested; }
    // Opens the named children, this router's first, then inward.
    void openChildren(const QList<PageRouteInfo> &children);

signals:
    void activeIndexChanged();
    void routesChanged();
    // openChildren was asked again (a link to a tab of a shown page).
    void childrenRequested();

private:
    const RouteDef *childDef(const QString &name) const;
    int preferredIndex() const;

    AppRouter *m_root;
    QPointer<RouterNode> m_parent;
    const RouteDef *m_def;
    QString m_ownName;
    QHash<QString, QString> m_params;
    QList<PageRouteInfo> m_requested;
    QList<PageRouteInfo> m_routes;
    QList<quint64> m_keys;
    int m_activeIndex = -1;
    QHash<QString, TabsRouter *> m_children;
};
