/*
 * Opens the app's pages for web links on the product's own hosts. Held links are taken from the
 * pending source when one arrives or the router's stack changes, but only while the shell is the
 * bottom entry. They then go through openInAppLink, which checks the host, picks a branch by the
 * first path segment and leaves other paths to the route table. Study-plan batches are looked up
 * asynchronously through a loader that has to be set beforehand; with no loader or no fitting
 * batch, the list page opens instead.
 */
#include "core/router/app_links_handler.h"

#include "utils/navigation/test_layout_launch.h"

#include "core/constants/settings.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/pending_links.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/pages.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace {
bool hostIsOrBelow(const QString &host, const QString &own)
{
    return !own.isEmpty() && (host == own || host.endsWith(QLatin1Char('.') + own));
}

QString normalisedKey(const std::optional<QString> &key)
{
    // A missing key becomes an empty string, which equals no tab name, so the callers fall through
    // to their default tab.
    return key ? key->trimmed().toLower() : QString();
}
} // namespace

AppLinksHandler &AppLinksHandler::instance()
{
    static AppLinksHandler *handler = new AppLinksHandler;
    return *handler;
}

void AppLinksHandler::init(PendingLinks &source)
{
    // The first source stays until resetForTest() clears it; connecting again would release links
    // twice for one signal.
    if (m_source) return;
    m_source = &source;
    m_connections = {
        connect(&source, &PendingLinks::linkArrived, this, &AppLinksHandler::releaseHeldLinks),
        connect(&appRouter(), &AppRouter::stackChanged, this, &AppLinksHandler::releaseHeldLinks),
    };
    // Links held before the connections were made will send no signal, so they are looked for once
    // here.
    releaseHeldLinks();
}

void AppLinksHandler::resetForTest()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) disconnect(connection);
    m_connections.clear();
    m_source = nullptr;
    m_batchLoader = nullptr;
}

void AppLinksHandler::releaseHeldLinks()
{
    // Wherever a link came from (the command line, a second start), it waits
    // while the student is signed out and opens once the shell is up.
    if (!m_source || m_source->isEmpty() || !isOnSignedInRoad()) return;
    // Opening a link can change the stack, and stackChanged then runs this method again from
    // inside the loop. The loop therefore walks the list that take() returned and not the source.
    for (const QUrl &link : m_source->take()) handleIncomingLink(link);
}

bool AppLinksHandler::isRouterReady() const
{
    const QString name = appRouter().currentRouteName();
    return !name.isEmpty() && name != QLatin1String(SplashRoute::kName);
}

bool AppLinksHandler::isOnSignedInRoad() const { return signedInShellKey() != 0; }

quint64 AppLinksHandler::signedInShellKey() const
{
    // Sign-in and a signed-in start put the shell at the bottom of the
    // stack; sign-out replaces everything with the phone-number screen.
    const QList<const AppRouter::Entry *> stack = appRouter().stack();
    // Only the bottom entry counts, whatever pages or modals lie above it. The key is returned,
    // not just a yes or no, so that a caller can tell this shell from one put up by a later
    // sign-in.
    if (stack.isEmpty() || stack.first()->info.name != QLatin1String(MainRouteNew::kName)) return 0;
    return stack.first()->info.key;
}

void AppLinksHandler::handleIncomingLink(const QUrl &link)
{
    LoggingManager::logDebug(QStringLiteral("AppLinksHandler received: ") + link.toString());
    if (!isRouterReady()) return;
    if (!openInAppLink(link))
        LoggingManager::logError(QStringLiteral("AppLinksHandler unknown type: ") + link.toString());
}

bool AppLinksHandler::isOwnLink(const QUrl &link) const
{
    const QString scheme = link.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    const QString host = link.host().toLower();
    if (host.isEmpty()) return false;
    if (hostIsOrBelow(host, QUrl(Settings::productWebUrl()).host().toLower())) return true;
    return hostIsOrBelow(host, QUrl(Settings::apiHostUrl()).host().toLower());
}

bool AppLinksHandler::openInAppLink(const QUrl &link)
{
    if (!isOwnLink(link)) return false;
    const QStringList segments = link.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty() || segments.first().toLower() == QLatin1String("debug")) return false;
    const QString first = segments.first();
    const QUrlQuery query(link);
    // An absent parameter gives nullopt and a present but empty one gives an empty string. The
    // course branch depends on the difference: "?type=&tab=my" uses the empty type and opens the
    // default tab, not "my".
    const auto queryValue = [&](const char *key) -> std::optional<QString> {
        const QString name = QString::fromLatin1(key);
        if (!query.hasQueryItem(name)) return std::nullopt;
        return query.queryItemValue(name, QUrl::FullyDecoded);
    };

    if (first == QLatin1String("shorts")) {
        ShortsRouteArgs shorts;
        // The id goes into a request path: only a plain token is taken; any
        // other opens the feed without it.
        // Read from the path as sent, so an encoded "/" cannot make one up.
        static const QRegularExpression plainToken(QStringLiteral("^[A-Za-z0-9_-]+$"));
        // For "/shorts/a%2Fb" the decoded segments would offer "a" as the id. Split as sent, the
        // second segment is "a%2Fb", which decodes to "a/b" and fails the token test, so the feed
        // opens without an id.
        const QStringList sent = link.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QString id = sent.size() >= 2 ? QUrl::fromPercentEncoding(sent.at(1).toUtf8()) : QString();
        if (plainToken.match(id).hasMatch()) shorts.initialShortId = id;
        // navigate() goes back to a shell already on the stack, closing what lies above it, and
        // hands it the shorts route as its child.
        return appRouter().navigate(MainRouteNew({ShortsRoute(shorts)}));
    }
    if (first == QLatin1String("broadcast") || first == QLatin1String("channel")
        || first == QLatin1String("standalone-daily")) {
        QVariantMap data;
        if (segments.size() >= 2) data.insert(QStringLiteral("channelId"), segments.at(1));
        if (segments.size() >= 3) data.insert(QStringLiteral("messageId"), segments.at(2));
        // This method can be called without handleIncomingLink's readiness check, so a channel
        // link that comes too early is stored as the pending navigation.
        if (!isRouterReady()) {
            pending_navigation::set(Pages::Channel, data);
            return true;
        }
        return PageNavigation::navigateToPage(Pages::Channel, data);
    }
    if (first == QLatin1String("practice") && segments.size() == 1) return openPracticeTab(queryValue("tab"));
    if (first == QLatin1String("courses") && segments.size() == 1) {
        const std::optional<QString> type = queryValue("type");
        // A present "type" wins over "tab", even when both are given.
        return openCourseTab(type ? type : queryValue("tab"));
    }
    if (first == QLatin1String("start-test-ranking-old")) return openTestLink(segments, queryValue, TestPattern::old);
    if (first == QLatin1String("start-test-ranking"))
        return openTestLink(segments, queryValue, TestPattern::newPattern);
    if (first == QLatin1String("practice-batch") && segments.size() >= 3) {
        // The task is not awaited: the link counts as handled before the batch is looked up, and
        // the coroutine itself falls back to the list page.
        openPracticeBatchDetail(segments.at(2));
        return true;
    }
    const QString path = QLatin1Char('/') + segments.join(QLatin1Char('/'));
    // Asking first keeps an unknown path from being logged by navigateByPath() as well as by the
    // caller.
    if (!appRouter().pathMatches(path)) return false;
    // A matched page that cannot be built (it needs arguments no link
    // carries) opens nothing, so the link is not reported as handled.
    return appRouter().navigateByPath(path);
}

bool AppLinksHandler::openTestLink(const QStringList &segments,
                                   const std::function<std::optional<QString>(const char *)> &queryValue,
                                   TestPattern layout)
{
    // "/<link>/<test id>" or "?testId=": the test opens straight away,
    // resuming a paused attempt when there is one. Every id the link carries
    // ends up in a request path, so none may hold a path separator.
    const std::optional<QString> fromQuery = queryValue("testId");
    // An id in the path wins over the query: "/start-test-ranking/55?testId=9" opens test 55.
    const QString testId = (segments.size() >= 2 ? segments.at(1) : fromQuery.value_or(QString())).trimmed();
    if (!PageNavigation::isLinkId(testId) || testId.size() > 200) return false;
    for (const char *key : {"packageId", "batchId"})
        if (const std::optional<QString> id = queryValue(key); id && id->contains(QLatin1Char('/'))) return false;
    TestLaunch launch;
    launch.context = this;
    launch.pattern = layout;
    launch.testId = testId;
    launch.isPause = true;
    launch.packageId = queryValue("packageId");
    launch.batchId = queryValue("batchId");
    launch.testType = queryValue("testType").value_or(QStringLiteral("mock-test"));
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    return true;
}

bool AppLinksHandler::openPracticeTab(const std::optional<QString> &key)
{
    AppRouter &router = appRouter();
    // The branches below push, so a page of the same kind already on the stack is left where it
    // is. A missing or unknown key opens the test series.
    const QString tab = normalisedKey(key);
    if (tab == QLatin1String("my")) return router.push(MyPracticeScreenRoute({.filter = MyPracticeFilter::all}));
    if (tab == QLatin1String("pyq")) return router.push(PyqPapersRoute({.embedded = false}));
    if (tab == QLatin1String("live"))
        return router.push(StandalonePracticeRoute({.initialIndex = 3, .title = QStringLiteral("Live Test")}, {LiveTestRoute()}));
    if (tab == QLatin1String("ai") || tab == QLatin1String("ai-test"))
        return router.push(AiTestRoute({.openPrevious = false}));
    if (tab == QLatin1String("quiz")) return router.push(DailyQuizRoute());
    return router.push(StandalonePracticeRoute({.initialIndex = 2, .title = QStringLiteral("Test Series")}, {TestSeriesRoute()}));
}

bool AppLinksHandler::openCourseTab(const std::optional<QString> &key)
{
    const QString tab = normalisedKey(key);
    const auto open = [](PageRouteInfo child, int index) {
        return appRouter().push(StandaloneCourseRoute({.initialIndex = index}, {std::move(child)}));
    };
    if (tab == QLatin1String("my")) return open(MyCoursesRoute(), 0);
    if (tab == QLatin1String("new")) return open(NewCoursesRoute(), 2);
    if (tab == QLatin1String("live")) return open(LiveCoursesRoute(), 3);
    if (tab == QLatin1String("recorded")) return open(RecordedCoursesRoute(), 4);
    if (tab == QLatin1String("free")) return open(FreeCoursesRoute(), 5);
    return open(AllCoursesRoute(), 1);
}

// The id is taken by value because the coroutine still compares it after the await, when a
// caller's string may be gone.
QCoro::Task<> AppLinksHandler::openPracticeBatchDetail(QString batchId)
{
    const QString userId = MyDevice::userId().value_or(QString());
    // The page opens over the shell the link was opened on: after a sign-out
    // meanwhile (and perhaps another student's sign-in) it opens nothing.
    const quint64 shell = signedInShellKey();
    const auto shellStayed = [this, shell] { return signedInShellKey() == shell; };
    try {
        if (!m_batchLoader) throw std::runtime_error("no study-plan batch loader is set");
        const QList<BatchEntry> batches = co_await m_batchLoader(100, userId);
        // Leaving here also skips the list page at the end, which would otherwise open over
        // another shell.
        if (!shellStayed()) co_return;
        for (const BatchEntry &batch : batches) {
            if (batch.practiceBatchId != batchId || !batch.item) continue;
            appRouter().push(PracticeBatchDetailRoute({.practiceBatchItem = batch.item}));
            co_return;
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("AppLinksHandler could not open the study-plan batch ") + batchId,
                                 std::current_exception());
    }
    // Reached when no batch fits or the lookup failed. The shell is checked again because an
    // exception from the await jumps past the check inside the try block.
    if (shellStayed()) appRouter().push(PracticeBatchListRoute());
}

#include "moc_app_links_handler.cpp"
