#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class AppRouter;

// The page's route key, set on the page before its children complete so
// that the elements inside it can find their route.
inline constexpr char kRouteKeyProperty[] = "zvRouteKey";
// An item's visual parent, else its owner.
QObject *enclosingObject(const QObject *object);
// The route key of the page that holds the element; 0 outside pages.
quint64 pageKeyOf(const QObject *element);

// Turns the root router's page stack into pages of a StackView: it builds
// each page route's screen from its registered component with the route's
// arguments as initial properties and tells NavigationHost.qml what to show.
// Modal routes (sheets, dialogs, menus) are not its business.
class NavigationHostController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    explicit NavigationHostController(QObject *parent = nullptr);
    ~NavigationHostController() override;
    void setRouter(AppRouter *router);

    void classBegin() override {}
    void componentComplete() override;

    // Destroys the pages whose routes have left the stack (called when the
    // StackView's transitions have ended).
    Q_INVOKABLE void collect();
    QQuickItem *pageFor(quint64 key) const { return m_pages.value(key); }

signals:
    void pushRequested(QQuickItem *page, bool fade);
    void popRequested(bool fade);
    void replaceRequested(QQuickItem *page, bool fade);
    void resetRequested(const QVariantList &pages, bool fade);

private:
    QQuickItem *build(quint64 key);
    void onPushed(quint64 key);
    void onPopped(quint64 key);
    void onReplaced(quint64 newKey, quint64 oldKey);
    void resync();
    bool fades(quint64 key) const;

    AppRouter *m_router = nullptr;
    QHash<quint64, QPointer<QQuickItem>> m_pages;
    QHash<quint64, bool> m_fades;
    QList<QMetaObject::Connection> m_connections;
};

// Inside a page: refuses the back action while `canPop` is false and tells
// the page when a back action was refused.
class PopScope : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool canPop READ canPop WRITE setCanPop NOTIFY canPopChanged)
public:
    explicit PopScope(QObject *parent = nullptr);
    ~PopScope() override;
    bool canPop() const { return m_canPop; }
    void setCanPop(bool canPop);
    quint64 routeKey() const { return m_routeKey; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void canPopChanged();
    void popRefused();

private:
    void apply();
    bool m_canPop = true;
    quint64 m_routeKey = 0;
};
