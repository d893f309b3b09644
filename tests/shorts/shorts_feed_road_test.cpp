// The Shorts tab in the whole program against the sample service: nothing is
// fetched before the tab shows; the feed pages at its second-to-last short,
// drops stale loads, merges a refresh behind the short in view, puts a
// linked short first, starts over; only the short in view plays, at most
// three players live; a page likes, bookmarks and shares its short.
#include "support/program_fixture.h"
#include "support/test_paths.h"

#include "core/router/app_links_handler.h"
#include "core/router/app_router.gr.h"
#include "core/router/tabs_router.h"
#include "repository/current_affairs_repository.h"
#include "screens/shorts/short_item_page_state.h"
#include "screens/shorts/shorts_playback.h"
#include "screens/shorts/shorts_player_inputs.h"
#include "screens/shorts/shorts_screen_state.h"
#include "screens/shorts/shorts_video_player_state.h"
#include "screens/shorts/shorts_youtube_player_state.h"
#include "utils/pdf_viewer_memory_guard.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/toast/toast_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSemaphore>
#include <vector>

namespace shorts_feed_road_test {

using fake_api::RecordedRequest;
using fake_api::Reply;

// Stored as the signed-in student's id, and expected again in the feed's query and in the body of
// a like.
const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

// A short with just the keys a list needs and a title made from its id. It has no story, so tests
// about stories use the sample service's own shorts instead.
QJsonObject sampleShort(const QString &id, qint64 likes = 0)
{
    return QJsonObject{{"id", id},
                       {"title", "Short " + id},
                       {"teacherName", "Anita Rao"},
                       {"link", "https://cdn.example.invalid/" + id + ".mp4"},
                       {"createdAt", "2026-12-17"},
                       {"updatedAt", "2026-12-17"},
                       {"like_count", likes}};
}

// One page of the feed in the given order. Paging keys such as `hasMore` and `nextCursor` are
// present only when `extra` brings them.
QJsonObject pageOf(const QStringList &ids, QJsonObject extra = {})
{
    QJsonArray data;
    for (const QString &id : ids) data.append(sampleShort(id));
    QJsonObject page{{"state", 200}, {"message", "ok"}, {"data", data}};
    for (auto it = extra.begin(); it != extra.end(); ++it) page.insert(it.key(), it.value());
    return page;
}

// Runs the real program and reads the feed through properties of the items on screen. The helpers
// look up the screen, page and player afresh on each call, because pages and players come and go
// as the feed moves; a test keeps a pointer only where it expects that object to stay.
class ShortsRoad : public program_fixture::ProgramTest {
protected:
    // Set in the constructor, so it is in place before any set-up step runs.
    ShortsRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }

    void SetUp() override
    {
        // The site's still pictures come from the sample service, as scripts/run has them.
        thumbnails.emplace("ZOLVANI_SITE_PLAYER_THUMBNAIL_URL",
                           (service.baseUrl() + QStringLiteral("/files/home-banners/scholarship.png?v=%1")).toUtf8());
        // Runs after the variable is set, so whatever the base set-up reads from the environment
        // already finds it.
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        // The lifecycle is shared by the whole process. A test that stops early between hidden and
        // resumed would otherwise leave the next one starting with a hidden window.
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
        ProgramTest::TearDown();
        // The override outlasts the program's own tear-down. The settings are read again only
        // after it is dropped, or the next test would keep this service's picture address.
        thumbnails.reset();
        Settings::reload();
    }
    // Optional, because its value needs the service's address and its end has a fixed place in
    // TearDown.
    std::optional<test_env::ScopedEnv> thumbnails;

    // The session is stored before the program starts, so it comes up signed in. An ASSERT in a
    // helper leaves only that helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void startSignedIn()
    {
        storeSession(kStudent, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }

    // Found through the key of the topmost route, so call it only while the main route is on top,
    // not with a reader over it.
    TabsRouter *shell() const { return qobject_cast<TabsRouter *>(appRouter().tabsRouter(appRouter().top()->info.key)); }

    // Waits for the screen to exist, not for its shorts; follow it with loaded() before reading
    // the list.
    void openTab()
    {
        ASSERT_TRUE(appRouter().navigate(MainRouteNew({ShortsRoute()})));
        ASSERT_TRUE(waitUntil([&] { return feed() != nullptr; }, 20000)) << "the Shorts tab shows its feed";
        // The shell takes no tap while it fades the tab in: a tap on the
        // heart or on Share then is lost, as a student's would be.
        ASSERT_TRUE(atRest());
    }
    bool openLink(const QString &link) { return AppLinksHandler::instance().openInAppLink(QUrl(link)); }

    // The items of that name anywhere in the window, hidden ones too.
    QList<QQuickItem *> itemsNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        // A std::function, because the walk calls itself. It follows visual children, which is how
        // items made by a view's delegates are reached, and lists a parent before its children.
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == name) found << item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(view->contentItem());
        return found;
    }
    // Null until the Shorts tab has been built, so a wait that may start earlier has to test it
    // first.
    ShortsScreenState *feed() const
    {
        const auto screens = itemsNamed(QStringLiteral("shortsScreen"));
        return screens.isEmpty() ? nullptr : screens.first()->property("screenState").value<ShortsScreenState *>();
    }
    // Empty both when there is no feed and when the feed holds nothing; loaded() tells the two
    // apart.
    QStringList feedIds() const
    {
        QStringList ids;
        if (ShortsScreenState *state = feed())
            for (const ShortsData &s : state->feed()->shorts()) ids << s.id;
        return ids;
    }
    // Wants the exact number of shorts as well as an idle feed. Idle alone would already be true
    // between two pages: after ten shorts, loaded(12) holds only once the next page is in.
    bool loaded(int count, int timeoutMs = 20000)
    {
        return waitUntil([&] { return feed() && !feed()->loading() && feedIds().size() == count; }, timeoutMs);
    }
    ShortItemPageState *page(int index) const { return feed() ? feed()->pageAt(index) : nullptr; }
    // A control of the page at `index`.
    QQuickItem *onPage(int index, const QString &name) const
    {
        // Matched by the page's state object, because the place of an item in the tree need not be
        // its index in the feed.
        for (QQuickItem *item : itemsNamed(QStringLiteral("shortItemPage")))
            if (item->property("pageState").value<ShortItemPageState *>() == page(index))
                return find(name, item);
        return nullptr;
    }
    // The page in view's player, once it has one.
    ShortsPlayerInputs *playerOf(int index) const
    {
        // Null both for a page that is not built and for one that has no player yet.
        ShortItemPageState *p = page(index);
        return p ? qobject_cast<ShortsPlayerInputs *>(p->player()) : nullptr;
    }
    // Counts players that exist, hidden ones included, because a preloaded player out of view
    // counts towards the limit too.
    int livePlayers() const
    {
        return int(itemsNamed(QStringLiteral("shortsVideoPlayer")).size() + itemsNamed(QStringLiteral("shortsYoutubePlayer")).size());
    }
    bool playing(int index) const
    {
        // Only the video file player can answer here; for a page with any other player, or none,
        // the result is false.
        auto *video = qobject_cast<ShortsVideoPlayerState *>(playerOf(index));
        return video && video->isPlaying();
    }
    void key(Qt::Key which)
    {
        // The window hands a key to the item with active focus, so the feed takes the focus first;
        // after a tap on a button it may lie elsewhere.
        if (QQuickItem *screen = find(QStringLiteral("shortsScreen"))) screen->forceActiveFocus();
        QTest::keyClick(view.get(), which);
    }
    // Moves forward only, one key press for each short, and waits for each move to land before the
    // next press. An index at or behind the current one does nothing.
    void goTo(int index)
    {
        while (feed()->currentIndex() < index) {
            // Kept from before the key press, so the wait looks for exactly one step and not just
            // any change.
            const int before = feed()->currentIndex();
            key(Qt::Key_Down);
            const bool moved = waitUntil([&] { return feed()->currentIndex() == before + 1; });
            // The state of the pager is written out before the ASSERT below leaves the helper.
            if (!moved) {
                QQuickItem *pager = itemsNamed(QStringLiteral("shortsPager")).value(0);
                qWarning() << "DEBUG pager" << pager->isVisible() << pager->height() << pager->property("contentY") << pager->property("count")
                           << "focus" << view->activeFocusItem() << "screens" << itemsNamed(QStringLiteral("shortsScreen")).size()
                           << "pages" << itemsNamed(QStringLiteral("shortItemPage")).size() << "players" << livePlayers();
            }
            ASSERT_TRUE(moved) << "Down moves one short on";
        }
    }
    // Requests for the feed only. The details of one short go to a longer path and are not counted
    // here.
    QList<RecordedRequest> listRequests() const { return service.requestsTo(QStringLiteral("/api/shorts")); }
    // Text for a failed check. It is streamed into the assertion, so it is built only when that
    // assertion fails.
    QString debugPlayer(int index) const
    {
        auto *video = qobject_cast<ShortsVideoPlayerState *>(playerOf(index));
        if (!video) return QStringLiteral("no player; page %1 wanted %2 url %3 live %4 playerObj %5").arg(page(index) ? "yes" : "no")
                .arg(page(index) && page(index)->playerWanted()).arg(page(index) ? page(index)->videoUrl() : QString()).arg(livePlayers())
                .arg(page(index) && page(index)->player() ? page(index)->player()->metaObject()->className() : "null")
                + QStringLiteral(" itemState %1").arg(itemsNamed(QStringLiteral("shortsVideoPlayer")).value(0) ? itemsNamed(QStringLiteral("shortsVideoPlayer")).value(0)->property("playerState").value<QObject *>()->metaObject()->className() : "none");
        // For init and error, -1 means there is no playback object yet, as opposed to 0 for false.
        return QStringLiteral("media %1 wants %2 covered %3 init %4 error %5 url %6 active %7")
            .arg(mediaAsked()).arg(video->wantsPlay()).arg(video->covered())
            .arg(video->playback() ? video->playback()->initialized() : -1).arg(video->playback() ? video->playback()->hasError() : -1)
            .arg(video->url()).arg(page(index)->active());
    }
    // Prints the address of each page's state and, at the end, that of page 0, so a reader can see
    // whether the feed and the items on screen hold the same object.
    QString dumpPages() const
    {
        QString out;
        for (QQuickItem *item : itemsNamed(QStringLiteral("shortItemPage"))) {
            auto *p = item->property("pageState").value<ShortItemPageState *>();
            out += QStringLiteral("[%1 key %2 short %3 active %4 wanted %5 player %6 visible %7 y %8] ")
                       .arg(quintptr(p), 0, 16).arg(p->pageKeyValue().toULongLong()).arg(p->shortId()).arg(p->active())
                       .arg(p->playerWanted()).arg(p->player() != nullptr).arg(item->isVisible()).arg(item->y());
        }
        return out + QStringLiteral(" page0 %1").arg(quintptr(page(0)), 0, 16);
    }
    int mediaAsked() const
    {
        int n = 0;
        // Adds 1 for each request under the media path, the bool being taken as a number.
        for (const RecordedRequest &r : service.requests()) n += r.path.startsWith(QStringLiteral("/media/shorts/"));
        return n;
    }
    // The whole message has to match one of the toasts held at this moment.
    bool toastShows(const QString &text) const
    {
        for (const ToastController::Entry &entry : ToastController::instance().entries())
            if (entry.message == text) return true;
        return false;
    }
    // Every request the program sent has been answered and taken in.
    bool networkQuiet() const
    {
        // The manager is the parent of its replies until they are deleted, so a reply that has
        // finished but still awaits deletion counts as pending.
        return ApiManager::getInstance().networkAccessManager().findChildren<QNetworkReply *>().isEmpty();
    }
};

TEST_F(ShortsRoad, NothingBeforeTheTabThenOneFetchAndTheNextPageAtTheSecondToLast)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // Lets a frame pass first, so a fetch made by the start itself would have had its chance.
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(listRequests().isEmpty()) << "the tab was never shown";

    // The next page is held until the test has moved on once more.
    QSemaphore release;
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"), [&](const RecordedRequest &request) {
        // The first load sends no cursor, which is how the two pages are told apart.
        if (request.query.queryItemValue(QStringLiteral("after")).isEmpty())
            return Reply::fixture(QStringLiteral("service/api/shorts/page-first.json"));
        // The wait has a limit, so a test that stops early does not hold the service's thread for
        // good.
        release.tryAcquire(1, 20000);
        // One short already in the feed comes again.
        return Reply::json(pageOf({QStringLiteral("short-isro"), QStringLiteral("short-x1"), QStringLiteral("short-x2")},
                                  {{"hasMore", false}}));
    });
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ASSERT_EQ(listRequests().size(), 1);
    const QUrlQuery first = listRequests().first().query;
    // The whole query is compared, which also shows that neither `after` nor `restart` was sent.
    EXPECT_EQ(first.toString(), QStringLiteral("user_id=%1&status=1&limit=10").arg(kStudent));

    // Of ten shorts, index 8 is the second to last, so 7 is the last index that must stay quiet.
    ASSERT_NO_FATAL_FAILURE(goTo(7));
    EXPECT_EQ(listRequests().size(), 1) << "index 7 of 10 asks for nothing";
    ASSERT_NO_FATAL_FAILURE(goTo(8));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2; }));
    // The cursor is the one the first page handed over.
    EXPECT_EQ(listRequests().at(1).query.queryItemValue(QStringLiteral("after")), QStringLiteral("after-10"));
    // Moves on while the second page is still held, where another request could slip out.
    ASSERT_NO_FATAL_FAILURE(goTo(9));
    EXPECT_EQ(listRequests().size(), 2) << "one next page at a time";
    release.release();
    // Ten shorts and three more, of which short-isro is already there: 10 + 3 - 1 = 12.
    ASSERT_TRUE(loaded(12));
    EXPECT_EQ(feedIds().mid(10), (QStringList{QStringLiteral("short-x1"), QStringLiteral("short-x2")}));
    EXPECT_EQ(feedIds().count(QStringLiteral("short-isro")), 1);
}

// A next page that brings only shorts already in the feed adds nothing to
// swipe to: the feed goes on to the page after it rather than leave the
// student on the last short with more to come.
TEST_F(ShortsRoad, ANextPageOfRepeatsGoesOnToThePageAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"), [&](const RecordedRequest &request) {
        // The cursor picks one of three pages: the first, the one of repeats, and the last.
        const QString after = request.query.queryItemValue(QStringLiteral("after"));
        if (after.isEmpty()) return Reply::fixture(QStringLiteral("service/api/shorts/page-first.json"));
        if (after == QLatin1String("after-10"))
            return Reply::json(pageOf({QStringLiteral("short-geo"), QStringLiteral("short-english"),
                                       QStringLiteral("short-reasoning")},
                                      {{"hasMore", true}, {"nextCursor", "after-20"}}));
        return Reply::json(pageOf({QStringLiteral("short-x1"), QStringLiteral("short-x2")}, {{"hasMore", false}}));
    });
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ASSERT_NO_FATAL_FAILURE(goTo(8));
    // 10 + 0 + 2 = 12. The student moves only to index 8, so the request for the third page has to
    // come from the feed itself.
    ASSERT_TRUE(loaded(12)) << "the feed stopped at the page of repeats";
    // One request each for the first page, the repeats and the page after them; none is asked for
    // twice.
    ASSERT_EQ(listRequests().size(), 3);
    EXPECT_EQ(listRequests().at(2).query.queryItemValue(QStringLiteral("after")), QStringLiteral("after-20"));
    EXPECT_EQ(feedIds().mid(10), (QStringList{QStringLiteral("short-x1"), QStringLiteral("short-x2")}));
}

TEST_F(ShortsRoad, AFullLoadOvertakenByAnotherIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    QSemaphore release;
    // Counted on the service's side and read by the test, hence atomic.
    std::atomic<int> asked = 0;
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"), [&](const RecordedRequest &) {
        // The old value is compared: the first request sees 0 and waits, and every later one is
        // answered at once.
        if (asked++ == 0) {
            release.tryAcquire(1, 20000);
            return Reply::json(pageOf({QStringLiteral("stale-1"), QStringLiteral("stale-2")}));
        }
        return Reply::json(pageOf({QStringLiteral("fresh-1"), QStringLiteral("fresh-2")}));
    });
    ASSERT_NO_FATAL_FAILURE(openTab());
    // The link must come after the first request has reached the service, or the held answer could
    // go to the wrong load.
    ASSERT_TRUE(waitUntil([&] { return asked == 1; }));
    // A link to a short starts a second full load while the first waits.
    ASSERT_TRUE(openLink(QStringLiteral("https://zolvani.com/shorts/short-geo")));
    // The linked short and the two fresh ones: 1 + 2 = 3.
    ASSERT_TRUE(loaded(3));
    const QStringList fresh{QStringLiteral("short-geo"), QStringLiteral("fresh-1"), QStringLiteral("fresh-2")};
    EXPECT_EQ(feedIds(), fresh);
    release.release();
    // The late answer has to be sent and its reply gone before the list is checked; otherwise an
    // unchanged list would only mean that the answer had not arrived yet.
    ASSERT_TRUE(waitUntil([&] { return listRequests().first().answeredStatus == 200 && networkQuiet(); }));
    EXPECT_EQ(feedIds(), fresh) << "the first load's late answer changes nothing";
    // The dropped answer must not leave the feed looking busy either.
    EXPECT_FALSE(feed()->loading());
}

TEST_F(ShortsRoad, ShowingTheTabAgainKeepsTheShortsUpToTheOneInViewAndMergesTheRest)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ASSERT_NO_FATAL_FAILURE(goTo(2));
    // The short in view is at index 2, so the first three are the ones that must survive the
    // refresh.
    const QStringList kept = feedIds().mid(0, 3);
    ShortItemPageState *current = page(2);
    ASSERT_NE(current, nullptr);

    // Brings back two of the kept shorts and two new ones, but not the kept one at index 1, which
    // must stay all the same.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"), Reply::json(pageOf(
        {kept.at(0), QStringLiteral("new-a"), kept.at(2), QStringLiteral("new-b")}, {{"hasMore", false}})));
    shell()->setActiveIndex(0);
    // Waits until the feed knows it is hidden; switching straight back might otherwise not count
    // as showing the tab again.
    ASSERT_TRUE(waitUntil([&] { return !feed()->tabActive(); }));
    EXPECT_FALSE(current->active()) << "another tab pauses the short";
    shell()->setActiveIndex(1);
    // Three kept and two new make 5. The seven old shorts behind the one in view are replaced, and
    // the repeats are not added again.
    ASSERT_TRUE(waitUntil([&] { return feedIds().size() == 5; }));
    EXPECT_EQ(feedIds(), (kept + QStringList{QStringLiteral("new-a"), QStringLiteral("new-b")}));
    EXPECT_EQ(feed()->currentIndex(), 2);
    // The same object, not just the same short: a page built anew would start its state over.
    EXPECT_EQ(page(2), current) << "the short in view keeps its page";
    EXPECT_TRUE(current->active());
}

TEST_F(ShortsRoad, ALinkedShortComesFirstOnceAndOneThatFailsIsLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(openLink(QStringLiteral("https://zolvani.com/shorts/short-geo")));
    ASSERT_TRUE(waitUntil([&] { return feed() != nullptr; }, 20000));
    // Still ten: the linked short is moved to the front, not added to the page that also holds it.
    ASSERT_TRUE(loaded(10));
    EXPECT_EQ(feedIds().first(), QStringLiteral("short-geo"));
    EXPECT_EQ(feedIds().count(QStringLiteral("short-geo")), 1) << "the first page holds it too";

    ASSERT_TRUE(openLink(QStringLiteral("https://zolvani.com/shorts/short-gone")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/shorts/short-gone")).size() == 1; }));
    // The ten shorts of the first load are still in the list, so a count alone could pass too
    // early. The second list request shows that the new load has really begun.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2 && !feed()->loading(); }));
    ASSERT_TRUE(loaded(10));
    // The service's own order is back, with short-geo no longer in front.
    EXPECT_EQ(feedIds().first(), QStringLiteral("short-repo-rate")) << "the feed loads without it";
    EXPECT_FALSE(feed()->failed());

}

TEST_F(ShortsRoad, TheLastShortOffersStartOverWhichAsksTheServiceToRestart)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // The last page without the sample's YouTube short: this suite runs no web engine.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"), [&](const RecordedRequest &request) {
        if (request.query.queryItemValue(QStringLiteral("after")).isEmpty())
            return Reply::fixture(QStringLiteral("service/api/shorts/page-first.json"));
        return Reply::json(pageOf({QStringLiteral("short-gk"), QStringLiteral("short-last")},
                                  {{"hasMore", false}, {"caughtUpMessage", "You're all caught up! Come back tomorrow for fresh shorts."}}));
    });
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ASSERT_NO_FATAL_FAILURE(goTo(8));
    // The move to index 8 brought the last page: 10 + 2 = 12 shorts, so the last index is 11.
    ASSERT_TRUE(loaded(12));
    // Knowing that there are no more pages is not enough; the message waits until the last short
    // is in view.
    EXPECT_FALSE(feed()->showCaughtUp());
    ASSERT_NO_FATAL_FAILURE(goTo(11));
    ASSERT_TRUE(waitUntil([&] { return feed()->showCaughtUp(); }));
    EXPECT_EQ(feed()->caughtUpText(), QStringLiteral("You're all caught up! Come back tomorrow for fresh shorts."));
    // Taken before the tap below, which loads the feed anew and ends this view.
    grabThemes(QStringLiteral("shorts"), QStringLiteral("caught_up"), {400, 1300});
    QQuickItem *startOver = find(QStringLiteral("shortsStartOver"));
    ASSERT_NE(startOver, nullptr);
    // The third list request, after the first page and the last one.
    ASSERT_TRUE(tapUntil(startOver, [&] { return listRequests().size() == 3; }))
        << startOver->mapToScene(QPointF(0, 0)).x() << "," << startOver->mapToScene(QPointF(0, 0)).y() << " "
        << startOver->width() << "x" << startOver->height() << " index " << feed()->currentIndex() << " requests " << listRequests().size();
    // Starting over sends `restart` and no cursor.
    EXPECT_EQ(listRequests().last().query.toString(), QStringLiteral("user_id=%1&status=1&limit=10&restart=1").arg(kStudent));
    // Without a cursor the handler answers with the first page again, so twelve shorts become ten.
    ASSERT_TRUE(loaded(10));
    EXPECT_EQ(feed()->currentIndex(), 0);
    EXPECT_FALSE(feed()->showCaughtUp());
}

TEST_F(ShortsRoad, ASlowDragReleasedShortOfFifteenPercentStaysAndBeyondMovesOn)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    // The drag's speed is read from the feed's clock: each step takes a second.
    ManualClock clock;
    // The feed uses the test's clock from here on. It is given back at the end, before the local
    // clock goes out of scope.
    feed()->setClock(&clock);
    QQuickItem *pager = itemsNamed(QStringLiteral("shortsPager")).value(0);
    ASSERT_NE(pager, nullptr);
    const qreal height = pager->height();
    // The mouse works in window coordinates, so the middle of the pager is mapped to the scene.
    const QPointF centre = pager->mapToScene(QPointF(pager->width() / 2, height / 2));
    const auto drag = [&](qreal fraction, qint64 stepMs) {
        const int steps = 12;
        QPointF at = centre;
        QTest::mousePress(view.get(), Qt::LeftButton, {}, at.toPoint());
        // Past the press's threshold first, then the part of a page asked.
        const qreal travel = fraction * height + 12;
        for (int i = 1; i <= steps; ++i) {
            // Time moves before the pointer does, so each move is seen with its own time. At 800
            // high, 172 pixels in 12 steps of a second are about 14 pixels a second.
            clock.advance(stepMs);
            // The pointer goes up, which pulls the next short into view.
            at = centre - QPointF(0, travel * i / steps);
            QTest::mouseMove(view.get(), at.toPoint());
        }
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, at.toPoint());
    };
    const auto restsOn = [&](int index) {
        return waitUntil([&] {
            // Measured from the view's origin, which may itself shift as items come and go. The
            // position is checked as well as the index, so the next drag starts from a pager at
            // rest.
            const qreal y = pager->property("contentY").toReal() - pager->property("originY").toReal();
            return feed()->currentIndex() == index && std::abs(y - index * height) < 1;
        });
    };
    drag(0.08, 1000);
    EXPECT_TRUE(restsOn(0)) << "a slow drag of 8 % returns";
    drag(0.2, 1000);
    EXPECT_TRUE(restsOn(1)) << "a slow drag of 20 % moves on";
    // At 5 % the distance alone would send it back. At 800 high, 52 pixels in 120 ms are over 400
    // pixels a second, so the speed decides.
    drag(0.05, 10);
    EXPECT_TRUE(restsOn(2)) << "a quick short drag flings one page on";
    // Must come before `clock` is destroyed, since the feed holds only a pointer to it.
    feed()->setClock(nullptr);
}

TEST_F(ShortsRoad, AFailedLoadOffersRetryAndAnEmptyFeedSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"),
               Reply::json(QJsonObject{{"state", 500}, {"message", "Shorts are resting"}, {"data", QJsonArray()}}));
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(waitUntil([&] { return feed()->failed(); }));
    // The text shown is the service's own message.
    EXPECT_EQ(feed()->failureText(), QStringLiteral("Shorts are resting"));
    QQuickItem *retry = find(QStringLiteral("shortsRetry"));
    ASSERT_NE(retry, nullptr);
    // The answer is changed before the tap, so the retry meets an empty list and not the failure
    // again.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"), Reply::json(pageOf({})));
    // Both are needed: the failure may be cleared as soon as the retry starts, before its answer
    // is in.
    ASSERT_TRUE(tapUntil(retry, [&] { return !feed()->failed() && !feed()->loading(); }));
    EXPECT_NE(find(QStringLiteral("shortsEmpty")), nullptr) << "No shorts available";
}

TEST_F(ShortsRoad, AtMostThreePlayersLiveAndOneAfterAMemoryWarning)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    // The short in view plays; once it has, the next one gets its player.
    ASSERT_TRUE(waitUntil([&] { return playing(0); }, 30000)) << "the first short plays; " << debugPlayer(0).toStdString() << dumpPages().toStdString();
    ASSERT_TRUE(waitUntil([&] { return playerOf(1) != nullptr; }));
    // The short in view and the next one; there is none before index 0.
    EXPECT_EQ(livePlayers(), 2);
    EXPECT_FALSE(playing(1)) << "the next short loads without playing";
    for (int index = 1; index <= 3; ++index) {
        ASSERT_NO_FATAL_FAILURE(goTo(index));
        // Checked as soon as the page has changed and again once its player wants to play, because
        // the limit has to hold during the change too.
        EXPECT_LE(livePlayers(), 3) << "at " << index;
        ASSERT_TRUE(waitUntil([&] { return playerOf(index) && playerOf(index)->wantsPlay(); })) << index;
        // The previous page may have lost its player already; that passes as well.
        EXPECT_FALSE(playerOf(index - 1) && playerOf(index - 1)->wantsPlay()) << "the previous one is paused";
        EXPECT_LE(livePlayers(), 3) << "at " << index;
    }
    MemoryPressureNotifier::instance().notifyPressure();
    // The pages on both sides lose their players, not only the one furthest away.
    ASSERT_TRUE(waitUntil([&] { return livePlayers() == 1; }));
    EXPECT_NE(playerOf(3), nullptr) << "the short in view keeps its player";
    ASSERT_NO_FATAL_FAILURE(goTo(4));
    // Once the student moves on, neighbours may have players again, up to the usual three.
    EXPECT_FALSE(feed()->memoryPressure()) << "a page change ends the warning";
    EXPECT_LE(livePlayers(), 3);
}

// A short the student stopped stays stopped when the window comes back,
// hidden alone or minimised (hidden, then paused); one that played plays on.
TEST_F(ShortsRoad, AShortStoppedBeforeTheWindowWentStaysStoppedWhenItComesBack)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ASSERT_TRUE(waitUntil([&] { return playing(0); }, 30000));
    // The page stays in view for the whole test, so one pointer serves every round.
    ShortsPlayerInputs *player = playerOf(0);
    ASSERT_NE(player, nullptr);
    // Both ways the window can go away; each is tried with a stopped short and then with a playing
    // one.
    const std::vector<std::vector<AppLifecycle::State>> aways{
        {AppLifecycle::State::hidden}, {AppLifecycle::State::hidden, AppLifecycle::State::paused}};
    for (const auto &away : aways) {
        SCOPED_TRACE(away.size() == 1 ? "hidden" : "minimised");
        key(Qt::Key_Space);
        // What the player is asked to do and what the video does are checked apart, as the video
        // may follow a little later.
        ASSERT_TRUE(waitUntil([&] { return !player->wantsPlay() && !playing(0); })) << "Space did not stop the short";
        for (const AppLifecycle::State state : away) AppLifecycle::instance().publish(state);
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
        EXPECT_FALSE(player->wantsPlay()) << "the stopped short was played again";
        key(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return player->wantsPlay() && playing(0); })) << "Space did not play the short";
        for (const AppLifecycle::State state : away) AppLifecycle::instance().publish(state);
        // The short must really have stopped before the window returns, or the last check would
        // also pass for one that never paused.
        ASSERT_TRUE(waitUntil([&] { return !playing(0); }));
        AppLifecycle::instance().publish(AppLifecycle::State::resumed);
        EXPECT_TRUE(waitUntil([&] { return player->wantsPlay() && playing(0); })) << "the playing short did not play on";
    }
}

TEST_F(ShortsRoad, TheTabAStoryAndMinimisingPauseAndResumeTheShortInView)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ASSERT_TRUE(waitUntil([&] { return playing(0); }, 30000));
    // Kept across the tab change and the lifecycle states below: the short stays in view, so its
    // player is expected to stay.
    ShortsPlayerInputs *player = playerOf(0);

    shell()->setActiveIndex(0);
    ASSERT_TRUE(waitUntil([&] { return !playing(0); })) << "another tab pauses it";
    shell()->setActiveIndex(1);
    ASSERT_TRUE(waitUntil([&] { return playing(0); })) << "coming back plays it";

    // Losing focus plays on; hiding pauses, showing resumes.
    AppLifecycle::instance().publish(AppLifecycle::State::inactive);
    EXPECT_TRUE(player->wantsPlay());
    AppLifecycle::instance().publish(AppLifecycle::State::hidden);
    ASSERT_TRUE(waitUntil([&] { return !playing(0); }));
    AppLifecycle::instance().publish(AppLifecycle::State::resumed);
    ASSERT_TRUE(waitUntil([&] { return playing(0); }));

    // Space pauses and plays the short in view.
    key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !playing(0); }));
    key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return playing(0); }));

    // The first sample short sums up a story: its reader covers the feed.
    QQuickItem *read = onPage(0, QStringLiteral("shortsReadStory"));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(tapUntil(read, [&] { return appRouter().currentRouteName() == QStringLiteral("CurrentAffairsRoute"); }));
    QObject *reader = nullptr;
    // The reader's page may not be on top yet, so each turn of the wait looks for its state again
    // and stores it for the checks below.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *top = currentPage();
        reader = top ? top->findChild<QObject *>(QStringLiteral("currentAffairsState")) : nullptr;
        return reader != nullptr;
    }));
    // The story and its date come from the short that was tapped, so the reader opens on that
    // story and not on the day's first.
    EXPECT_EQ(reader->property("initialStoryId").toString(), QStringLiteral("story-rbi-rates"));
    EXPECT_EQ(reader->property("initialDate").toString(), QStringLiteral("2026-12-17"));
    ASSERT_TRUE(waitUntil([&] { return !playing(0); })) << "the story pauses the short";
    EXPECT_TRUE(feed()->covered());
    // A first visit asks the reading language first.
    QQuickItem *english = find(QStringLiteral("caLanguageContinue"), view->contentItem(), 20000);
    ASSERT_NE(english, nullptr);
    ASSERT_TRUE(tapUntil(english, [&] { return find(QStringLiteral("caLanguageTip"), view->contentItem(), 0) != nullptr; }));
    // Takes the reader off the stack, which uncovers the feed.
    ASSERT_TRUE(appRouter().pop());
    ASSERT_TRUE(waitUntil([&] { return playing(0); })) << "coming back plays it again";
    // By now the short has been paused and resumed several times; none of that may mark it watched
    // again.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/shorts/short-repo-rate/watched")).size(), 1)
        << "marked watched once, at its first playing";
}

TEST_F(ShortsRoad, ALikeShowsAtOnceSpringsBackWhenRefusedAndOneIsSentAtATime)
{
    // The toasts are shared by the whole process; one left by an earlier test could satisfy the
    // check further down.
    ToastController::instance().reset();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const QString likePath = QStringLiteral("/api/shorts/short-repo-rate/like");
    // Gives the page a known start of 0 likes, not liked.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts/short-repo-rate/like-status"),
               Reply::json(QJsonObject{{"data", QJsonObject{{"count", 0}, {"user_like", 0}}}}));
    QSemaphore release;
    // Holds the refusal, so the heart can be looked at while the request is still under way.
    service.on(QStringLiteral("POST"), likePath, [&](const RecordedRequest &) {
        release.tryAcquire(1, 20000);
        return Reply::status(500, QJsonObject{{"state", 500}, {"message", "Likes are closed"}});
    });
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ShortItemPageState *first = page(0);
    ASSERT_NE(first, nullptr);
    // The status has to be asked for before the tap, so that the start of 0 is not taken from a
    // page that has yet to ask.
    ASSERT_TRUE(waitUntil([&] { return first->likeCount() == 0 && service.requestsTo(likePath + "-status").size() == 1; }));

    QQuickItem *heart = onPage(0, QStringLiteral("shortsLike"));
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(click(heart));
    // Read right after the tap while the answer is held, so it can only be the page's own guess.
    EXPECT_TRUE(first->liked());
    EXPECT_EQ(first->likeCount(), 1) << "shown at once";
    // A second tap during the request. Were it taken, it would turn the like off again and send
    // another request.
    ASSERT_TRUE(click(heart));
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(likePath).size() == 1; }));
    release.release();
    // Only after the answer is handled can the count of requests and the restored heart be judged.
    ASSERT_TRUE(waitUntil([&] { return !first->likeBusy(); }));
    EXPECT_EQ(service.requestsTo(likePath).size(), 1) << "the second tap was ignored";
    EXPECT_FALSE(first->liked());
    EXPECT_EQ(first->likeCount(), 0) << "springs back";
    EXPECT_TRUE(toastShows(QStringLiteral("Likes are closed")));
    // The body states the wanted result, not the state before the tap.
    EXPECT_EQ(QJsonDocument::fromJson(service.requestsTo(likePath).first().body).object(),
              (QJsonObject{{"user_id", kStudent}, {"status", true}}));

}

// The like status asked for when the short came into view may answer after
// the student's own like has gone through: it tells what the service had
// before the like and must not undo it.
TEST_F(ShortsRoad, ALikeStatusThatAnswersAfterTheStudentsLikeDoesNotUndoIt)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const QString likePath = QStringLiteral("/api/shorts/short-repo-rate/like");
    // Held by the service's thread too, which may still wait on it when a
    // failed check ends the test early: released and kept alive for it.
    const auto statusGate = std::make_shared<QSemaphore>();
    const auto openGate = qScopeGuard([statusGate] { statusGate->release(); });
    service.on(QStringLiteral("GET"), likePath + "-status", [statusGate](const RecordedRequest &) {
        statusGate->tryAcquire(1, 20000);
        return Reply::json(QJsonObject{{"data", QJsonObject{{"count", 7}, {"user_like", 0}}}});
    });
    service.on(QStringLiteral("POST"), likePath, Reply::json(QJsonObject{{"message", "Liked!"}}));
    // The status answer has reached the page once its reply is gone.
    QList<QPointer<QNetworkReply>> statusReplies;
    // Declared after the list it fills, so it is destroyed first and its connection ends before
    // the list goes.
    QObject watcher;
    QObject::connect(&ApiManager::getInstance().networkAccessManager(), &QNetworkAccessManager::finished,
                     &watcher, [&](QNetworkReply *reply) {
                         // Each entry is a QPointer, which turns null when the reply is deleted;
                         // that is the sign awaited below.
                         if (reply->url().path().endsWith(QStringLiteral("/like-status"))) statusReplies.append(reply);
                     });
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ShortItemPageState *first = page(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(likePath + "-status").size() == 1; }));
    // The status is still held, so this count comes from the feed's own record. It is read, not
    // assumed.
    const qint64 before = first->likeCount();

    QQuickItem *heart = onPage(0, QStringLiteral("shortsLike"));
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(click(heart));
    // The like runs its full course, answer included, while the older status still waits.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(likePath).size() == 1 && !first->likeBusy(); }));
    ASSERT_TRUE(first->liked());

    statusGate->release();
    // One status reply seen and already deleted, so its answer has been delivered and the checks
    // below are not too early.
    ASSERT_TRUE(waitUntil([&] { return statusReplies.size() == 1 && !statusReplies.first(); }));
    EXPECT_TRUE(first->liked()) << "the older status undid the like";
    // The held status says 7 and not liked; taking it would show in the count as well as in the
    // heart.
    EXPECT_EQ(first->likeCount(), before + 1);
}

TEST_F(ShortsRoad, TheStoryBookmarkSpringsBackWhenRefusedAndIsRememberedThisRun)
{
    ToastController::instance().reset();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const QString bookmark = QStringLiteral("/api/current-affairs/stories/story-rbi-rates/bookmark");
    // Refuses the first attempt, so the page has something to take back.
    service.on(QStringLiteral("PUT"), bookmark, Reply::status(500, QJsonObject{{"state", 500}, {"message", "No"}}));
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    ShortItemPageState *first = page(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasStory());
    EXPECT_FALSE(first->storySaved());
    EXPECT_NE(onPage(0, QStringLiteral("shortsSave")), nullptr);

    // Called on the page's state directly, so the next line reads it before any answer can be
    // handled.
    first->toggleStorySaved();
    EXPECT_TRUE(first->storySaved()) << "shown at once";
    ASSERT_TRUE(waitUntil([&] { return !first->storyBusy(); }));
    EXPECT_FALSE(first->storySaved());
    // The toast has its own wording here; the service's "No" is not shown.
    EXPECT_TRUE(toastShows(QStringLiteral("Couldn't update bookmark.")));

    // The same address now accepts, and the second try goes through the button.
    service.on(QStringLiteral("PUT"), bookmark, Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}}));
    QQuickItem *save = onPage(0, QStringLiteral("shortsSave"));
    ASSERT_TRUE(click(save));
    ASSERT_TRUE(waitUntil([&] { return !first->storyBusy(); }));
    EXPECT_TRUE(first->storySaved());
    EXPECT_TRUE(toastShows(QStringLiteral("Saved to bookmarks")));
    // Saved elsewhere (the reader): this page follows.
    CaBookmarkChanges::instance().announce(QStringLiteral("story-rbi-rates"), false);
    // Followed in both directions, with no request from this page. It ends on saved, which the
    // reload below relies on.
    ASSERT_TRUE(waitUntil([&] { return !first->storySaved(); }));
    CaBookmarkChanges::instance().announce(QStringLiteral("story-rbi-rates"), true);
    ASSERT_TRUE(waitUntil([&] { return first->storySaved(); }));

    // The feed loaded again still shows what this run chose.
    feed()->restart();
    // The second list request shows that the feed was really asked again.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2 && !feed()->loading(); }));
    ASSERT_TRUE(waitUntil([&] { return page(0) && page(0)->shortId() == QStringLiteral("short-repo-rate"); }));
    // Read from the page as it is now, not from `first`, which belongs to the feed before the
    // reload. The sample's own record says not saved, as checked at the start, so the value has to
    // come from the choice made in this run.
    EXPECT_TRUE(page(0)->storySaved());
}

TEST_F(ShortsRoad, SharingPutsTheTitleTeacherAndLinkOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openTab());
    ASSERT_TRUE(loaded(10));
    QQuickItem *share = onPage(0, QStringLiteral("shortsShare"));
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(click(share));
    ASSERT_TRUE(chooseShareRow(QStringLiteral("copyText")));
    // Waits for the link to appear, since the copy may come a moment after the row is chosen.
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("shorts/")); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("RBI holds the repo rate at 6.5% — by Anita Rao\nhttps://zolvani.com/shorts/short-repo-rate"));
    // A page without a link says so; a muted page leaves the next with sound.
    ASSERT_NO_FATAL_FAILURE(goTo(4));
    // The sample's fifth short has no video to play, and its page says so in place of a player.
    ASSERT_NE(onPage(4, QStringLiteral("shortsVideoUnavailable")), nullptr);
    // The mute belongs to one page: silencing index 4 must not carry over to index 5.
    page(4)->toggleMute();
    EXPECT_TRUE(page(4)->muted());
    ASSERT_NO_FATAL_FAILURE(goTo(5));
    EXPECT_FALSE(page(5)->muted());
    grabThemes(QStringLiteral("shorts"), QStringLiteral("feed"), {400, 1300});
}

} // namespace shorts_feed_road_test
