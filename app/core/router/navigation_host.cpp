#include "core/router/navigation_host.h"

#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "utils/logging/logging_manager.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <utility>

QObject *enclosingObject(const QObject *object)
{
    if (const auto *item = qobject_cast<const QQuickItem *>(object); item && item->parentItem())
        return item->parentItem();
    return object->parent();
}

quint64 pageKeyOf(const QObject *element)
{
    for (const QObject *object = element; object; object = enclosingObject(object))
        if (const quint64 key = object->property(kRouteKeyProperty).toULongLong()) return key;
    return 0;
}

namespace {
// The hosts alive, for what must find the page of a window from outside
// its pages (a popup in the window's overlay).
QList<NavigationHostController *> &liveHosts()
{
    static QList<NavigationHostController *> hosts;
    return hosts;
}
} // namespace

NavigationHostController::NavigationHostController(QObject *parent) : QObject(parent)
{
    liveHosts().append(this);
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, &NavigationHostController::releaseHeld);
    // A page that comes or goes at once (reduce-motion) starts no transition,
    // so the stack's end of one never comes to collect the page that left.
    // Looked at once the stack has taken the request; a transition that did
    // start collects when it ends.
    const auto collectIfStill = [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (!m_stack || !m_stack->property("busy").toBool()) collect();
        }, Qt::QueuedConnection);
    };
    connect(this, &NavigationHostController::pushRequested, this, collectIfStill);
    connect(this, &NavigationHostController::popRequested, this, collectIfStill);
    connect(this, &NavigationHostController::replaceRequested, this, collectIfStill);
    connect(this, &NavigationHostController::resetRequested, this, collectIfStill);
    setRouter(&appRouter());
}

// The pages are owned by C++ and have no QObject parent: a host that goes
// away takes them along, or they would live on, still listening to the
// program (a running test would keep reacting to the window's lifecycle).
// The stack lets go of them first: it watches only the pages it has built,
// so one beneath the top that never came into view (a whole stack shown at
// once) would be touched by the stack's own teardown after it was gone.
NavigationHostController::~NavigationHostController()
{
    liveHosts().removeOne(this);
    if (m_stack) QMetaObject::invokeMethod(m_stack, "clear");
    for (const QPointer<QQuickItem> &page : std::as_const(m_pages)) delete page.data();
}

bool NavigationHostController::escape(bool autoRepeat)
{
    // A held key would otherwise walk down the whole stack.
    if (autoRepeat) return m_router && m_router->canPop();
    return m_router && m_router->maybePop();
}

void NavigationHostController::setRouter(AppRouter *router)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) disconnect(connection);
    m_connections.clear();
    m_router = router;
    if (!router) return;
    m_connections = {
        connect(router, &AppRouter::pagePushed, this, &NavigationHostController::onPushed),
        connect(router, &AppRouter::pagePopped, this, &NavigationHostController::onPopped),
        connect(router, &AppRouter::pageReplaced, this, &NavigationHostController::onReplaced),
        connect(router, &AppRouter::pagesReset, this, &NavigationHostController::resync),
    };
}

void NavigationHostController::componentComplete()
{
    // Routes opened before the host existed (the first page) are shown once
    // the host's handlers are connected.
    QMetaObject::invokeMethod(this, &NavigationHostController::resync, Qt::QueuedConnection);
}

bool NavigationHostController::fades(quint64 key) const
{
    const AppRouter::Entry *entry = m_router->entry(key);
    return entry ? entry->fades : m_fades.value(key);
}

QQuickItem *NavigationHostController::build(quint64 key)
{
    if (QQuickItem *existing = m_pages.value(key)) return existing;
    const AppRouter::Entry *entry = m_router->entry(key);
    QQmlEngine *engine = qmlEngine(this);
    if (!entry || !engine) return nullptr;
    const QString name = entry->info.name;
    QQmlComponent component(engine, ScreenRegistry::instance().component(name));
    if (component.isError()) {
        LoggingManager::logError(QStringLiteral("NavigationHost cannot load the screen of %1: %2")
                                     .arg(name, component.errorString()));
        return nullptr;
    }
    QObject *object = component.beginCreate(qmlContext(this));
    auto *page = qobject_cast<QQuickItem *>(object);
    if (!page) {
        LoggingManager::logError(QStringLiteral("NavigationHost: the screen of %1 is not an item").arg(name));
        if (object) component.completeCreate();
        delete object;
        return nullptr;
    }
    // Hand over only the arguments the screen declares.
    QVariantMap properties;
    const QVariantMap &given = entry->built.properties;
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        if (page->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
            properties.insert(it.key(), it.value());
    component.setInitialProperties(page, properties);
    page->setProperty(kRouteKeyProperty, QVariant::fromValue(key));
    component.completeCreate();
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    page->setObjectName(page->objectName().isEmpty() ? name : page->objectName());
    m_pages.insert(key, page);
    m_fades.insert(key, entry->fades);
    return page;
}

void NavigationHostController::setKeySink(QQuickItem *sink)
{
    if (m_keySink == sink) return;
    m_keySink = sink;
    emit keySinkChanged();
}

void NavigationHostController::setStack(QQuickItem *stack)
{
    if (m_stack == stack) return;
    m_stack = stack;
    emit stackChanged();
}

QQuickItem *NavigationHostController::currentPage() const
{
    return m_stack ? m_stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

QQuickItem *NavigationHostController::currentPageIn(const QQuickWindow *window)
{
    if (!window) return nullptr;
    for (const NavigationHostController *host : std::as_const(liveHosts()))
        if (host->m_stack && host->m_stack->window() == window)
            if (QQuickItem *page = host->currentPage()) return page;
    return nullptr;
}

void NavigationHostController::takeKeys()
{
    QQuickWindow *window = m_keySink ? m_keySink->window() : nullptr;
    // A hold that follows another at once finds the keys in the sink
    // still: where they were before the first is where they go back.
    m_keysBeforeHold.keep(window ? window->activeFocusItem() : nullptr, m_keySink);
    if (m_keySink) m_keySink->forceActiveFocus();
}

void NavigationHostController::handOverKeys(QQuickItem *page)
{
    if (m_keySink && m_keySink->hasActiveFocus()) return page->forceActiveFocus();
    // The stack gives a page the focus of its own scope only: when the keys
    // were nowhere (the tapped row was made again, a sheet closed) or on the
    // page beneath, they would stay there, and Escape or Tab would do nothing
    // until the student clicked into the new page. What holds them outside
    // the pages (an open dialog) keeps them.
    QQuickWindow *window = page->window();
    QQuickItem *held = window ? window->activeFocusItem() : nullptr;
    if (held && (held == page || page->isAncestorOf(held))) return;
    // Keys on what holds the stack (the window's root, the scope the host is
    // loaded in, left with them when the page that had them went) are nowhere.
    const bool nowhere = !held || held == window->contentItem() || (m_stack && held->isAncestorOf(m_stack));
    if (nowhere || (m_stack && (held == m_stack || m_stack->isAncestorOf(held))))
        page->forceActiveFocus(Qt::OtherFocusReason);
}

void NavigationHostController::giveKeysBack()
{
    // A page that left before it came in gives the keys back where they
    // were, with the ring they had, rather than to the root of the page on
    // top, whose rows and fields would never see Tab, Enter or Escape again.
    if (m_held) return; // another page is held: the sink keeps them
    const KeysReturn before = std::exchange(m_keysBeforeHold, {});
    QQuickItem *current = currentPage();
    if (!m_keySink || !m_keySink->hasActiveFocus() || !current) return;
    before.giveBack(current, m_keySink);
}

void NavigationHostController::keepKeysOfCovered(QQuickItem *incoming)
{
    QQuickItem *covered = currentPage();
    const quint64 coveredKey = covered ? covered->property(kRouteKeyProperty).toULongLong() : 0;
    if (!coveredKey) return;
    KeysReturn keys;
    // A page that waited for its answers found them in the sink.
    if (m_keySink && m_keySink->hasActiveFocus()) keys = m_keysBeforeHold;
    else if (QQuickWindow *window = covered->window()) keys.keep(window->activeFocusItem(), incoming);
    m_keysOfCovered.insert(coveredKey, keys);
}

void NavigationHostController::giveKeysToUncovered()
{
    QQuickItem *current = currentPage();
    const quint64 key = current ? current->property(kRouteKeyProperty).toULongLong() : 0;
    const KeysReturn keys = m_keysOfCovered.take(key);
    if (!key || keys.isEmpty()) return;
    // The stack hands an uncovered page the keys at its root; what took
    // them otherwise (a dialog) keeps them.
    QQuickWindow *window = current->window();
    QQuickItem *held = window ? window->activeFocusItem() : nullptr;
    if (held && held != current && !held->isAncestorOf(current)) return;
    keys.giveBack(current, m_keySink);
}

void NavigationHostController::show(quint64 key, QQuickItem *page, bool replaces)
{
    // A page that comes in place of another covers what that one covered.
    if (!replaces) keepKeysOfCovered(page);
    if (replaces) emit replaceRequested(page, fades(key));
    else emit pushRequested(page, fades(key));
    // Until its transition ends, the same page asked for again is this one.
    m_router->setArriving(m_stack && m_stack->property("busy").toBool() ? key : 0);
    // The keys held while the page waited for its answers go to it.
    handOverKeys(page);
}

void NavigationHostController::showWhenReady(quint64 key, QQuickItem *page, quint64 replaced)
{
    const bool replaces = replaced != 0;
    const int index = page->metaObject()->indexOfProperty("entryReady");
    const QMetaProperty ready = index >= 0 ? page->metaObject()->property(index) : QMetaProperty();
    if (!ready.isValid() || ready.read(page).toBool() || !ready.hasNotifySignal()) return show(key, page, replaces);
    m_held = Held{key, page, replaced, {}};
    m_held->ready = connect(page, ready.notifySignal(), this,
                            metaObject()->method(metaObject()->indexOfMethod("releaseIfReady()")));
    emit fitRequested(page);
    m_holdTimer.start(entryHoldMs);
    takeKeys();
    emit holdingChanged();
}

void NavigationHostController::releaseIfReady()
{
    if (m_held && (!m_held->page || m_held->page->property("entryReady").toBool())) releaseHeld();
}

void NavigationHostController::releaseHeld()
{
    if (!m_held) return;
    const Held held = std::move(*m_held);
    m_held.reset();
    m_holdTimer.stop();
    disconnect(held.ready);
    if (held.page) show(held.key, held.page, held.replaced != 0);
    // After the stack has moved on: the page on top is the one to get them.
    QMetaObject::invokeMethod(this, &NavigationHostController::giveKeysBack, Qt::QueuedConnection);
    emit holdingChanged();
}

void NavigationHostController::dropHeld(bool gone)
{
    if (!m_held) return;
    disconnect(m_held->ready);
    m_holdTimer.stop();
    if (gone) {
        if (QQuickItem *page = m_pages.take(m_held->key)) page->deleteLater();
        m_fades.remove(m_held->key);
    }
    m_held.reset();
    QMetaObject::invokeMethod(this, &NavigationHostController::giveKeysBack, Qt::QueuedConnection);
    emit holdingChanged();
}

void NavigationHostController::onPushed(quint64 key)
{
    releaseHeld();
    if (QQuickItem *page = build(key)) showWhenReady(key, page);
    else m_router->removeRoute(key);
}

void NavigationHostController::onPopped(quint64 key)
{
    // A page that leaves before it came in never shows; the page it was
    // to replace leaves in its stead.
    if (m_held && m_held->key == key) {
        const bool replaced = m_held->replaced != 0, fade = m_fades.value(key);
        dropHeld(true);
        if (replaced) emit popRequested(fade);
        return;
    }
    releaseHeld();
    if (!m_pages.contains(key)) return resync();
    emit popRequested(m_fades.value(key));
    giveKeysToUncovered();
}

void NavigationHostController::onReplaced(quint64 newKey, quint64 oldKey)
{
    // Replaced before it came in: its successor comes in in its place, the
    // way it would have come.
    const bool held = m_held && m_held->key == oldKey;
    const quint64 replaced = held ? m_held->replaced : oldKey;
    if (held) dropHeld(true);
    else releaseHeld();
    if (!held && !m_pages.contains(oldKey)) return resync();
    if (QQuickItem *page = build(newKey)) showWhenReady(newKey, page, replaced);
    else m_router->removeRoute(newKey);
}

void NavigationHostController::resync()
{
    // The whole stack is shown again, a held page with it.
    dropHeld(false);
    m_keysOfCovered.clear();
    QVariantList pages;
    bool topFades = false;
    QList<quint64> failed;
    for (const AppRouter::Entry *entry : m_router->stack()) {
        if (!entry->info.isPageRoute) continue;
        if (QQuickItem *page = build(entry->info.key)) {
            pages.append(QVariant::fromValue(page));
            topFades = entry->fades;
        } else {
            failed.append(entry->info.key);
        }
    }
    if (!pages.isEmpty()) emit resetRequested(pages, topFades);
    for (quint64 key : failed) m_router->removeRoute(key);
}

void NavigationHostController::collect()
{
    m_router->setArriving(0);
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (m_router->entry(it.key()) || (m_held && it.key() == m_held->replaced)) {
            ++it;
            continue;
        }
        if (it.value()) it.value()->deleteLater();
        m_fades.remove(it.key());
        m_keysOfCovered.remove(it.key());
        it = m_pages.erase(it);
    }
}

PopScope::PopScope(QObject *parent) : QObject(parent)
{
    connect(&appRouter(), &AppRouter::popRefused, this, [this](quint64 key) {
        if (key == m_routeKey) emit popRefused();
    });
}

PopScope::~PopScope()
{
    if (m_routeKey && !m_canPop) appRouter().setPopAllowed(m_routeKey, true);
}

void PopScope::setCanPop(bool canPop)
{
    if (m_canPop == canPop) return;
    m_canPop = canPop;
    apply();
    emit canPopChanged();
}

void PopScope::componentComplete()
{
    m_routeKey = parent() ? pageKeyOf(parent()) : 0;
    apply();
}

void PopScope::apply()
{
    if (m_routeKey) appRouter().setPopAllowed(m_routeKey, m_canPop);
}

#include "moc_navigation_host.cpp"
