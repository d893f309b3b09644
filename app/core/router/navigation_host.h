#pragma once

#include "utils/widgets/keys_return.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppRouter;
class QQuickWindow;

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
//
// A page whose `entryReady` property is false (its first answers are on
// their way) comes in once it turns true, or after entryHoldMs at the
// latest: it slides in with its content rather than with a spinner that
// the content replaces a few frames later, and a slow answer still gets
// the page at once. Whatever the router does next brings a held page in
// first, so the stack always follows the router's order.
class NavigationHostController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A page is held: the page beneath takes no taps or keys meanwhile, or
    // a second tap would open the page again.
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
    // Takes the keys while a page is held (it swallows them).
    Q_PROPERTY(QQuickItem *keySink READ keySink WRITE setKeySink NOTIFY keySinkChanged)
    // The StackView the pages are shown in.
    Q_PROPERTY(QQuickItem *stack READ stack WRITE setStack NOTIFY stackChanged)
public:
    explicit NavigationHostController(QObject *parent = nullptr);
    ~NavigationHostController() override;
    void setRouter(AppRouter *router);

    void classBegin() override {}
    void componentComplete() override;

    // Destroys the pages whose routes have left the stack (called when the
    // StackView's transitions have ended, or when none started).
    Q_INVOKABLE void collect();
    // Escape that no element of the page took: the page steps back as its
    // back button does (a page that refuses the pop gets to close what it
    // has open first). False on the root page, so the key goes on.
    Q_INVOKABLE bool escape(bool autoRepeat);
    QQuickItem *pageFor(quint64 key) const { return m_pages.value(key); }
    // The page on top of the host shown in `window`; null without one.
    static QQuickItem *currentPageIn(const QQuickWindow *window);

    static constexpr int entryHoldMs = 80;
    bool holding() const { return m_held.has_value(); }
    QQuickItem *keySink() const { return m_keySink; }
    void setKeySink(QQuickItem *sink);
    QQuickItem *stack() const { return m_stack; }
    void setStack(QQuickItem *stack);

private slots:
    void releaseIfReady();

signals:
    void holdingChanged();
    void keySinkChanged();
    void stackChanged();
    // The page is to take the host's size now (it is laid out while held).
    void fitRequested(QQuickItem *page);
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
    // Pushes the page, or with a `replaced` key puts it in place of the top
    // one, whose route has already left.
    void showWhenReady(quint64 key, QQuickItem *page, quint64 replaced = 0);
    void show(quint64 key, QQuickItem *page, bool replaces);
    void releaseHeld();
    // Forgets the held page without showing it; `gone`: its route has left.
    void dropHeld(bool gone);
    // The keys while a page is held: taken to the sink when the hold
    // begins, handed to the page when it comes in, or given back where they
    // were when it never does.
    void takeKeys();
    void handOverKeys(QQuickItem *page);
    void giveKeysBack();
    // The keys of a page that another page comes over, given back to it
    // when that page leaves: the student goes on where they were (a chip
    // in a sheet still open), not from the top of the page.
    void keepKeysOfCovered(QQuickItem *incoming);
    void giveKeysToUncovered();
    QQuickItem *currentPage() const;

    struct Held {
        quint64 key = 0;
        QPointer<QQuickItem> page;
        // The page it is to replace: still on show, so kept until it comes in.
        quint64 replaced = 0;
        QMetaObject::Connection ready;
    };
    std::optional<Held> m_held;
    QTimer m_holdTimer;
    QPointer<QQuickItem> m_keySink, m_stack;
    KeysReturn m_keysBeforeHold;
    QHash<quint64, KeysReturn> m_keysOfCovered; // by the covered page's key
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
