/*
 * Keeps one stack of pages and modals and reports its changes to observers first and then by
 * signals. The opening calls build a complete entry before they touch the stack, so a page that
 * cannot be built leaves it as it was. A change asked for while another is being told is queued by
 * deferred() and runs when the outermost Telling guard ends. Results travel back through finish(),
 * after the entry has left the stack and its removal has been told. Navigation by record and by
 * path meets in goTo(), which prefers a page already on the stack to a new one.
 */
#include "core/router/app_router.h"

#include "core/async/awaitable_value.h"
#include "core/router/app_router.gr.h"
#include "core/router/page_route_observer.h"
#include "core/router/screen_registry.h"
#include "utils/logging/logging_manager.h"


AppRouter &appRouter() { return AppRouter::instance(); }

// Marks, for as long as it lives, that a change is being told. Guards nest: goTo() holds one and
// popAt() a second, so the count goes 1, 2, 1, and nothing that waits runs until goTo() lets go.
class AppRouter::Telling {
public:
    explicit Telling(AppRouter &router) : m_router(router) { ++m_router.m_telling; }
    Telling(const Telling &) = delete;
    Telling &operator=(const Telling &) = delete;
    // The changes that waited run in the order they were asked for, each
    // told whole in its turn.
    ~Telling()
    {
        // Each change is taken off the list before it is called. It makes a guard of its own,
        // whose end also drains the list, so a change left in place would run twice.
        if (--m_router.m_telling > 0) return;
        while (m_router.m_telling == 0 && !m_router.m_waiting.isEmpty()) m_router.m_waiting.takeFirst()();
    }

private:
    AppRouter &m_router;
};

bool AppRouter::deferred(std::function<void()> change)
{
    // On true the change has been queued and the caller must return without touching the stack; on
    // false it makes the change itself.
    if (m_telling == 0) return false;
    m_waiting.append(std::move(change));
    return true;
}

AppRouter &AppRouter::instance()
{
    static AppRouter *router = new AppRouter;
    return *router;
}

AppRouter::AppRouter(QObject *parent) : RouterNode(parent)
{
    setObserver(ObserverSlot::pageRoute, &pageRouteObserver());
}

AppRouter::~AppRouter() = default;

void AppRouter::setObserver(ObserverSlot slot, RouteObserver *observer)
{
    // A slot holds one observer, so a later one takes the place of the earlier. The pointer is not
    // owned and has to stay valid while it is set.
    m_observers[std::size_t(slot)] = observer;
}

AppRouter::EntryPtr AppRouter::makeEntry(const PageRouteInfo &record, const RouteDef *def, RouteData data,
                                         QString *error)
{
    // The page build and the screen lookup come before anything else is made, so a failure only
    // fills in the error text and uses up no key.
    BuiltPage built = def->page->build(data);
    if (!built.ok) {
        *error = built.error;
        return nullptr;
    }
    if (!ScreenRegistry::instance().contains(record.routeName())) {
        *error = QStringLiteral("No screen is registered for %1").arg(record.routeName());
        return nullptr;
    }
    auto entry = std::make_shared<Entry>();
    entry->info = RouteInfo{.name = record.routeName(), .key = nextKey(), .isPageRoute = true,
                            .fromRouteTable = true, .path = data.path};
    entry->record = record;
    // This key decides what goTo() treats as the same page. Keyed by path, two locations of one
    // route are two pages; keyed by name, the route matches whatever its arguments are.
    entry->pageKey = def->keyedByPath ? data.path : record.routeName();
    // The data is moved only now, because the build, the info and the page key above still read
    // it.
    entry->data = std::move(data);
    entry->built = std::move(built);
    entry->fades = def->fades();
    entry->def = def;
    // Tabs come last: attachTabs() reads the definition, name and path parameters already stored
    // in the entry.
    if (!def->children.isEmpty()) attachTabs(*entry, record.initialChildren());
    return entry;
}

void AppRouter::attachTabs(Entry &entry, const QList<PageRouteInfo> &children)
{
    // The entry keeps a plain pointer, so whoever drops an entry must also delete its tabs, as
    // finish() does.
    entry.tabs = new TabsRouter(this, this, entry.def, entry.info.name, entry.data.pathParams, children);
}

AppRouter::EntryPtr AppRouter::entryForRecord(const PageRouteInfo &record, QString *error)
{
    const RouteDef *def = route_table::topLevelEntry(routes(), record.routeName());
    if (!def) {
        *error = QStringLiteral("%1 has no top-level entry").arg(record.routeName());
        return nullptr;
    }
    const QHash<QString, QString> params = record.rawPathParams();
    return makeEntry(record, def, RouteData{record.routeName(), route_table::location(*def, params),
                                            record.sharedArgs(), params},
                     error);
}

AppRouter::EntryPtr AppRouter::entryForMatch(const RouteMatch &match, QString *error)
{
    const RouteDef *top = match.levels.first().def;
    // The matched children become the record's initial children, innermost last.
    QList<PageRouteInfo> children;
    // Each pass wraps the list so far in its parent. For levels A, B, C it makes [C], then [B[C]],
    // and the record becomes A[B[C]].
    for (qsizetype i = match.levels.size() - 1; i >= 1; --i)
        children = {PageRouteInfo(match.levels.at(i).def->name(), {}, children)};
    const PageRouteInfo record(top->name(), {}, children);
    // A path carries no argument object, so the record's arguments stay empty; the path parameters
    // of all levels are passed together.
    return makeEntry(record, top, RouteData{record.routeName(), match.path, {}, match.allParams()}, error);
}

const RouteInfo *AppRouter::infoBelow(int index) const
{
    // The index may equal the stack's size, which asks for the top entry. removeRoute() uses this
    // after taking the top off: with two entries left, index 2 gives the one at 1.
    return index > 0 && index <= m_stack.size() ? &m_stack.at(index - 1)->info : nullptr;
}

int AppRouter::indexOf(quint64 key) const
{
    for (int i = 0; i < m_stack.size(); ++i)
        if (m_stack.at(i)->info.key == key) return i;
    return -1;
}

void AppRouter::finish(const EntryPtr &entry, const QVariant &result)
{
    m_popBlocked.remove(entry->info.key);
    if (entry->tabs) {
        // Deleted later and not at once, since the tabs router may still be on the call stack when
        // its page closes.
        entry->tabs->deleteLater();
        entry->tabs = nullptr;
    }
    // The callback is moved out before it is called, so it runs at most once even if it leads back
    // to this entry. An entry dropped before it was ever shown also comes through here, so its
    // opener still gets an answer.
    if (ResultCallback callback = std::exchange(entry->onResult, nullptr)) callback(result);
}

bool AppRouter::start()
{
    // Only an empty stack is started, with the first route marked as initial.
    if (!m_stack.isEmpty()) return false;
    for (const RouteDef &def : routes())
        if (def.initial) return push(PageRouteInfo(def.name()));
    return false;
}

void AppRouter::pushEntry(const EntryPtr &entry)
{
    const Telling telling(*this);
    m_stack.append(entry);
    notify([&](RouteObserver &o) { o.didPush(entry->info, infoBelow(int(m_stack.size()) - 1)); });
    emit pagePushed(entry->info.key);
    emit stackChanged();
}

void AppRouter::replaceTopWith(const EntryPtr &entry, const QVariant &replacedResult)
{
    // Asked for while another change was told, the stack may have emptied since.
    if (m_stack.isEmpty()) return pushEntry(entry);
    // Declared outside the block so that the replaced entry outlives the guard. Its callback then
    // runs after the change has been told and, when no outer guard is held, after the queued
    // changes too.
    EntryPtr old;
    {
        const Telling telling(*this);
        old = m_stack.takeLast();
        m_stack.append(entry);
        notify([&](RouteObserver &o) { o.didReplace(&entry->info, &old->info); });
        // A modal on top has no page to swap, so listeners hear that it closed and that a page was
        // pushed.
        if (old->info.isPageRoute) emit pageReplaced(entry->info.key, old->info.key);
        else {
            emit modalClosed(old->info.key);
            emit pagePushed(entry->info.key);
        }
        emit stackChanged();
    }
    finish(old, replacedResult);
}

AppRouter::EntryPtr AppRouter::openingEntry(const PageRouteInfo &record, ResultCallback &onResult)
{
    QString error;
    EntryPtr entry = entryForRecord(record, &error);
    if (!entry) {
        LoggingManager::logError(QStringLiteral("AppRouter cannot open %1: %2").arg(record.routeName(), error));
        // The opener gets an empty result on failure too; otherwise pushForResult() would wait
        // forever.
        if (onResult) onResult({});
        return nullptr;
    }
    entry->onResult = std::move(onResult);
    return entry;
}

bool AppRouter::repeatsArriving(const Entry &entry) const
{
    const Entry *page = topPage();
    // A push is a repeat only while the top page is still the arriving one and name, screen and
    // properties all agree. The same page with other properties still opens.
    return m_arriving != 0 && page && page->info.key == m_arriving && page->info.name == entry.info.name &&
           page->built.screen == entry.built.screen && page->built.properties == entry.built.properties;
}

bool AppRouter::push(const PageRouteInfo &record, ResultCallback onResult)
{
    const EntryPtr entry = openingEntry(record, onResult);
    if (!entry) return false;
    if (repeatsArriving(*entry)) {
        // The unused entry gives back its tabs and answers its opener at once with an empty
        // result. The push still reports true.
        finish(entry, {});
        return true;
    }
    // True here means accepted, not yet shown: the entry is built and waits its turn, kept alive
    // by the lambda.
    if (deferred([this, entry] { pushEntry(entry); })) return true;
    pushEntry(entry);
    return true;
}

QCoro::Task<QVariant> AppRouter::pushForResult(PageRouteInfo record)
{
    AwaitableValue<QVariant> result;
    push(record, [result](const QVariant &value) mutable { result.set(value); });
    co_return co_await result;
}

bool AppRouter::replace(const PageRouteInfo &record, ResultCallback onResult)
{
    const EntryPtr entry = openingEntry(record, onResult);
    if (!entry) return false;
    if (deferred([this, entry] { replaceTopWith(entry, {}); })) return true;
    // With nothing to replace, observers hear of a replacement without an old route, and page
    // listeners are told to start afresh.
    if (m_stack.isEmpty()) {
        const Telling telling(*this);
        m_stack.append(entry);
        notify([&](RouteObserver &o) { o.didReplace(&entry->info, nullptr); });
        emit pagesReset();
        emit stackChanged();
        return true;
    }
    replaceTopWith(entry, {});
    return true;
}

bool AppRouter::replaceAll(const QList<PageRouteInfo> &records)
{
    QList<EntryPtr> fresh;
    // All entries are built before the stack is touched, so one bad record rejects the whole list
    // and the current pages stay.
    for (const PageRouteInfo &record : records) {
        QString error;
        EntryPtr entry = entryForRecord(record, &error);
        if (!entry) {
            LoggingManager::logError(QStringLiteral("AppRouter cannot open %1: %2").arg(record.routeName(), error));
            return false;
        }
        fresh.append(entry);
    }
    // An empty list is refused, so this call cannot leave the app without a page.
    if (fresh.isEmpty()) return false;
    if (deferred([this, fresh] { resetTo(fresh); })) return true;
    resetTo(fresh);
    return true;
}

void AppRouter::resetTo(const QList<EntryPtr> &fresh)
{
    QList<EntryPtr> old;
    {
        const Telling telling(*this);
        // The stack is emptied first, and the old entries live on in the local list. Observers are
        // told of them from the top down, each with the neighbour it had below.
        old = std::exchange(m_stack, {});
        for (qsizetype i = old.size() - 1; i >= 0; --i) {
            const RouteInfo *below = i > 0 ? &old.at(i - 1)->info : nullptr;
            notify([&](RouteObserver &o) { o.didRemove(old.at(i)->info, below); });
        }
        for (const EntryPtr &entry : fresh) {
            m_stack.append(entry);
            notify([&](RouteObserver &o) { o.didPush(entry->info, infoBelow(int(m_stack.size()) - 1)); });
        }
        for (const EntryPtr &entry : old)
            if (!entry->info.isPageRoute) emit modalClosed(entry->info.key);
        emit pagesReset();
        emit stackChanged();
    }
    // Results go out last, so a callback that navigates acts on the new stack and not on the one
    // being taken down.
    for (qsizetype i = old.size() - 1; i >= 0; --i) finish(old.at(i), {});
}

bool AppRouter::navigate(const PageRouteInfo &record)
{
    QString error;
    EntryPtr candidate = entryForRecord(record, &error);
    if (!candidate) {
        LoggingManager::logError(QStringLiteral("AppRouter cannot open %1: %2").arg(record.routeName(), error));
        return false;
    }
    return goTo(candidate);
}

bool AppRouter::goTo(const EntryPtr &candidate)
{
    // The search below runs again when the queued call gets its turn, because the stack may look
    // different by then.
    if (deferred([this, candidate] { goTo(candidate); })) return true;
    // The closing of the pages above and the opening of the tabs are one change.
    const Telling telling(*this);
    // Searching from the top finds the nearest match; modals never match but are closed on the way
    // down. With Main, A, B and Main as the target, B is closed as passing through and told as
    // removed, then A is told as popped because Main shows next.
    for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
        const EntryPtr existing = m_stack.at(i);
        if (!existing->info.isPageRoute || existing->pageKey != candidate->pageKey) continue;
        // The existing page stays, so the candidate served only for its key and its child routes,
        // and its own tabs are not needed.
        if (candidate->tabs) candidate->tabs->deleteLater();
        // The pages in between are never shown again on the way down.
        while (m_stack.size() - 1 > i) popAt(int(m_stack.size()) - 1, {}, m_stack.size() - 2 > i);
        if (existing->tabs) existing->tabs->openChildren(candidate->record.initialChildren());
        return true;
    }
    pushEntry(candidate);
    return true;
}

bool AppRouter::pathMatches(const QString &path) const
{
    return route_table::match(routes(), path).has_value();
}

bool AppRouter::navigateByPath(const QString &path)
{
    const std::optional<RouteMatch> match = route_table::match(routes(), path);
    if (!match) {
        LoggingManager::logError(QStringLiteral("AppRouter has no route for %1").arg(path));
        return false;
    }
    QString error;
    EntryPtr candidate = entryForMatch(*match, &error);
    if (!candidate) {
        LoggingManager::logError(QStringLiteral("AppRouter cannot open %1: %2").arg(path, error));
        return false;
    }
    return goTo(candidate);
}

AppRouter::EntryPtr AppRouter::plainPageEntry(const QString &screen, const QVariantMap &properties,
                                              ResultCallback &onResult)
{
    if (!ScreenRegistry::instance().contains(screen)) {
        LoggingManager::logError(QStringLiteral("AppRouter cannot open %1: no screen is registered").arg(screen));
        if (onResult) onResult({});
        return nullptr;
    }
    auto entry = std::make_shared<Entry>();
    entry->info = RouteInfo{.name = screen, .key = nextKey(), .isPageRoute = true};
    // With the entry's own key in it, as in "Name#12", the page key differs for every plain page,
    // so goTo() does not return to one.
    entry->pageKey = screen + QLatin1Char('#') + QString::number(entry->info.key);
    entry->built = BuiltPage{true, screen, properties, {}};
    entry->data.name = screen;
    entry->onResult = std::move(onResult);
    return entry;
}

bool AppRouter::pushPlainPage(const QString &screen, const QVariantMap &properties, ResultCallback onResult)
{
    const EntryPtr entry = plainPageEntry(screen, properties, onResult);
    if (!entry) return false;
    if (repeatsArriving(*entry)) {
        finish(entry, {});
        return true;
    }
    if (deferred([this, entry] { pushEntry(entry); })) return true;
    pushEntry(entry);
    return true;
}

bool AppRouter::replacePlainPage(const QString &screen, const QVariantMap &properties, const QVariant &replacedResult,
                                 ResultCallback onResult)
{
    // On an empty stack this is a plain push, and the replaced page's result has no one to go to.
    if (m_stack.isEmpty()) return pushPlainPage(screen, properties, std::move(onResult));
    const EntryPtr entry = plainPageEntry(screen, properties, onResult);
    if (!entry) return false;
    if (deferred([this, entry, replacedResult] { replaceTopWith(entry, replacedResult); })) return true;
    replaceTopWith(entry, replacedResult);
    return true;
}

bool AppRouter::popAt(int index, const QVariant &result, bool passingThrough)
{
    if (index < 0 || index >= m_stack.size()) return false;
    // Worked out before the entry is taken, since the size changes with it.
    const bool isTop = index == m_stack.size() - 1;
    EntryPtr entry;
    {
        const Telling telling(*this);
        entry = m_stack.takeAt(index);
        const RouteInfo *below = index > 0 ? &m_stack.at(index - 1)->info : nullptr;
        if (isTop && !passingThrough) notify([&](RouteObserver &o) { o.didPop(entry->info, below); });
        else notify([&](RouteObserver &o) { o.didRemove(entry->info, below); });
        // A page taken from under others has no signal of its own; page listeners get a full reset
        // instead.
        if (!entry->info.isPageRoute) emit modalClosed(entry->info.key);
        else if (isTop) emit pagePopped(entry->info.key);
        else emit pagesReset();
        emit stackChanged();
    }
    finish(entry, result);
    return true;
}

bool AppRouter::canPop() const
{
    if (m_stack.isEmpty()) return false;
    // A modal on top can always be closed, but the last page cannot: one page with a modal over it
    // gives true, the page alone gives false.
    if (!m_stack.last()->info.isPageRoute) return true;
    return std::count_if(m_stack.cbegin(), m_stack.cend(), [](const EntryPtr &e) { return e->info.isPageRoute; }) > 1;
}

bool AppRouter::pop(const QVariant &result)
{
    if (!canPop()) return false;
    // The queued call checks canPop() again. With pages A and B, two pops asked for during a
    // change both return true, but the first closes B and the second then finds a single page and
    // does nothing.
    if (deferred([this, result] { pop(result); })) return true;
    return popAt(int(m_stack.size()) - 1, result);
}

bool AppRouter::maybePop(const QVariant &result)
{
    if (!canPop()) return false;
    const EntryPtr &last = m_stack.last();
    // Only pages can hold back a pop. The signal tells listeners that one was asked for, and a
    // direct pop() does not look at the block.
    if (last->info.isPageRoute && m_popBlocked.contains(last->info.key)) {
        emit popRefused(last->info.key);
        return false;
    }
    if (deferred([this, result] { maybePop(result); })) return true;
    return popAt(int(m_stack.size()) - 1, result);
}

bool AppRouter::removeRoute(quint64 key)
{
    const int index = indexOf(key);
    if (index < 0) return false;
    // Queued by key and not by index, which the changes ahead of it may shift.
    if (deferred([this, key] { removeRoute(key); })) return true;
    if (index == m_stack.size() - 1) {
        // Removing the top without a pop animation still takes it off the stack.
        EntryPtr entry;
        {
            const Telling telling(*this);
            entry = m_stack.takeLast();
            // Observers hear of a removal where popAt() would report a pop, while page listeners
            // still get pagePopped.
            notify([&](RouteObserver &o) { o.didRemove(entry->info, infoBelow(int(m_stack.size()))); });
            if (entry->info.isPageRoute) emit pagePopped(key);
            else emit modalClosed(key);
            emit stackChanged();
        }
        finish(entry, {});
        return true;
    }
    return popAt(index, {});
}

quint64 AppRouter::pushModal(const QString &name)
{
    auto entry = std::make_shared<Entry>();
    entry->info = RouteInfo{.name = name, .key = nextKey(), .isPageRoute = false};
    entry->data.name = name;
    if (!deferred([this, entry] { appendModal(entry); })) appendModal(entry);
    // The key is fixed when the entry is made, so the caller gets it even if the modal goes on the
    // stack later.
    return entry->info.key;
}

void AppRouter::appendModal(const EntryPtr &entry)
{
    const Telling telling(*this);
    m_stack.append(entry);
    notify([&](RouteObserver &o) { o.didPush(entry->info, infoBelow(int(m_stack.size()) - 1)); });
    emit stackChanged();
}

bool AppRouter::popModal(quint64 key, const QVariant &result)
{
    const int index = indexOf(key);
    // Page keys are refused. The modal need not be on top; one lower down is taken from where it
    // lies.
    if (index < 0 || m_stack.at(index)->info.isPageRoute) return false;
    if (deferred([this, key, result] { popModal(key, result); })) return true;
    return popAt(index, result);
}

static QJSValue toScriptValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QJSValue(QJSValue::UndefinedValue);
    case QMetaType::Bool:
        return QJSValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Script numbers are doubles, so whole numbers stay exact only up to 2^53.
        return QJSValue(value.toDouble());
    default:
        // Other types arrive as text, an unsigned integer among them; one that has no text form
        // becomes an empty string.
        return QJSValue(value.toString());
    }
}

bool AppRouter::pushNamed(const QString &name, const QVariantMap &arguments, const QJSValue &onResult)
{
    const PageInfo *page = route_pages::byName(name);
    const std::optional<PageRouteInfo> record =
        page ? page->fromProperties(arguments, {}) : std::nullopt;
    if (!record) {
        LoggingManager::logError(QStringLiteral("AppRouter cannot open %1 with the given arguments").arg(name));
        return false;
    }
    ResultCallback callback;
    // Without a callable value the callback stays empty, and finish() then has nothing to call.
    if (onResult.isCallable())
        callback = [onResult](const QVariant &result) mutable { onResult.call({toScriptValue(result)}); };
    return push(*record, std::move(callback));
}

bool AppRouter::replaceNamed(const QString &name, const QVariantMap &arguments)
{
    const PageInfo *page = route_pages::byName(name);
    const std::optional<PageRouteInfo> record =
        page ? page->fromProperties(arguments, {}) : std::nullopt;
    if (!record) {
        LoggingManager::logError(QStringLiteral("AppRouter cannot open %1 with the given arguments").arg(name));
        return false;
    }
    return replace(*record);
}

void AppRouter::setPopAllowed(quint64 key, bool allowed)
{
    // A block is taken only for an entry still on the stack, so a late call from a closed page
    // leaves no stale key. finish() lifts the block when the entry goes.
    if (allowed) m_popBlocked.remove(key);
    else if (indexOf(key) >= 0) m_popBlocked.insert(key);
}

QString AppRouter::currentRouteName() const
{
    // Modals are passed over: with a dialog open, this is the name of the page beneath it.
    const Entry *page = topPage();
    return page ? page->info.name : QString();
}

const AppRouter::Entry *AppRouter::topPage() const
{
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i)
        if (m_stack.at(i)->info.isPageRoute) return m_stack.at(i).get();
    return nullptr;
}

const AppRouter::Entry *AppRouter::entry(quint64 key) const
{
    const int index = indexOf(key);
    return index >= 0 ? m_stack.at(index).get() : nullptr;
}

QList<const AppRouter::Entry *> AppRouter::stack() const
{
    // A snapshot with the bottom entry first. The pointers do not keep the entries alive, so they
    // must not be held across a change of the stack.
    QList<const Entry *> entries;
    for (const EntryPtr &entry : m_stack) entries.append(entry.get());
    return entries;
}

TabsRouter *AppRouter::tabsRouter(quint64 key) const
{
    const Entry *found = entry(key);
    return found ? found->tabs : nullptr;
}

void AppRouter::tabChanged(const RouteInfo &tab, const RouteInfo *previous)
{
    // Switching tabs leaves the stack alone, so there is no guard and no stackChanged here.
    notify([&](RouteObserver &o) { o.didChangeTab(tab, previous); });
}

void AppRouter::resetForTest()
{
    // Entries go without telling observers or calling back their openers, and tabs are deleted at
    // once, so nothing is left for the event loop to clear.
    for (const EntryPtr &entry : std::exchange(m_stack, {}))
        if (entry->tabs) delete entry->tabs;
    m_popBlocked.clear();
    m_waiting.clear();
    m_arriving = 0;
    emit pagesReset();
    emit stackChanged();
}

#include "moc_app_router.cpp"
