// The ceremony pages in the whole program against the sample world: a past
// ceremony's page at the widths that change its arrangement, a topper's row
// opening the full recording at their moment, the video page's full screen
// and its way out, and the home's interview play reaching the same page.
#include <QJsonArray>
#include <QJsonDocument>

#include "support/markup_probe.h"
#include "support/quick_input.h"
#include "support/program_fixture.h"
#include "support/test_paths.h"

#include "core/router/app_router.gr.h"
#include "screens/festora/festora_event_screen_state.h"
#include "screens/festora/festora_hub_screen_state.h"
#include "screens/festora/festora_video_screen_state.h"
#include "screens/home_screen/nested_tabs/home_tab/home_students_who_made_it.h"
#include "utils/photos/app_helper.h"
#include "utils/playback/playback_state.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"

#include <QFont>
#include <QJsonArray>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

namespace festora_road_test {

const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

// The desktop's file dialog cannot be driven here: the picker hands over
// the pictures the test drew, scaled as the dialog's would be.
class DrawnPicker : public PhotoPicker {
public:
    // The files the picker hands over, in this order; the test fills it before the upload sheet
    // opens.
    QStringList paths;
    // Gains an entry per call, so it tells both the limit asked for and how often the picker was
    // opened.
    QList<int> limits;
    // Answers as if nothing had been picked: these tests pick through pickImages().
    QCoro::Task<std::optional<QString>> pickImage(bool, int, QSize) override { co_return std::nullopt; }
    QCoro::Task<QStringList> pickImages(int limit, int quality, QSize maxSize) override
    {
        // The limit is noted but not applied, so `paths` must stay within it for the test to be
        // true to a real choice.
        limits << limit;
        QStringList out;
        // What goes out is the result of scaleWithin() for the quality and size the caller asked,
        // not the drawn file's own path.
        for (const QString &path : paths) out << scaleWithin(path, quality, maxSize);
        co_return out;
    }
};

// The state getters look into the current page on each call. A pointer they return belongs to the
// page that was current then, so it has to be asked for again after a route change.
class FestoraRoad : public program_fixture::ProgramTest {
protected:
    // Set in the constructor, so the media folder is in place before signIn() starts the program.
    FestoraRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }

    void signIn()
    {
        // The session is stored before the program starts, so it comes up signed in and goes to
        // the main route without a login.
        storeSession(kStudent, QStringLiteral("Asha"), QStringLiteral("stored-token"));
        // A failed ASSERT returns from this helper alone, not from the test that called it. That
        // is why callers wrap signIn() in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    FestoraEventScreenState *eventState() const
    {
        // Null while there is no page or another one is current, which lets a wait poll it during
        // a route change.
        return currentPage() ? currentPage()->findChild<FestoraEventScreenState *>() : nullptr;
    }
    AppropriateVideoPlayerState *playerState() const
    {
        // The state object stands inside the page's item tree, so a page without a player gives
        // null.
        return currentPage() ? currentPage()->findChild<AppropriateVideoPlayerState *>() : nullptr;
    }
    int rowsOf(const QString &card) const
    {
        // A timeout of 0 looks once. A card that is not there gives -1, which no card with an
        // empty list can be taken for.
        QQuickItem *found = find(card, nullptr, 0);
        return found ? found->property("rows").toList().size() : -1;
    }
    FestoraHubScreenState *hubState() const
    {
        return currentPage() ? currentPage()->findChild<FestoraHubScreenState *>() : nullptr;
    }
    // Sheets stand above the page, in the window's overlay.
    QQuickItem *inSheet(const QString &name, int timeoutMs = 5000) const
    {
        // The search starts at the window's content item, because one from the current page would
        // miss the overlay. Pass 0 as the timeout for a single look inside a wait.
        return find(name, view->contentItem(), timeoutMs);
    }
    // The row of the open option sheet that reads `label`.
    QQuickItem *optionRow(const QString &label) const
    {
        // Rows made by a list are its items' children, not its objects'.
        const std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *item) -> QQuickItem * {
            // A hidden item ends its whole branch, so rows of a sheet that still exists but no
            // longer shows are not found.
            if (!item->isVisible()) return nullptr;
            if (item->objectName() == QLatin1String("zvOptionRow") && item->property("label").toString() == label)
                return item;
            // Depth first: the first visible row with the label wins.
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *found = search(child)) return found;
            return nullptr;
        };
        QQuickItem *found = nullptr;
        // The result of the wait is not needed: on a timeout `found` is still null, and a caller
        // that polls optionRow() takes null as "not open yet".
        waitUntil([&] { return (found = search(view->contentItem())) != nullptr; }, 5000);
        return found;
    }
    bool sheetGone(const QString &name) const
    {
        // Waits for the sheet to stop showing and returns false if it still shows at the end, so
        // callers assert on it.
        return waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), name); });
    }
    void keyboardReady()
    {
        // Active focus depends on the window being the active one; without this the focus checks
        // and key presses that follow could fail on a window behind another.
        view->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    static QString lastToast()
    {
        const auto &entries = ToastController::instance().entries();
        // With no toast the text is empty, so a comparison fails plainly instead of last() being
        // called on an empty list.
        return entries.isEmpty() ? QString() : entries.last().message;
    }
    // The page at `width`, once it has laid itself out for it.
    void widen(int width, const char *body)
    {
        // The resize reaches the page later. Both its width and the named body are polled, since
        // the width alone could match before the other arrangement has taken its place.
        view->resize(width, 860);
        ASSERT_TRUE(waitUntil([&] {
            return eventState() && eventState()->width() == width && find(QString::fromLatin1(body), nullptr, 0);
        })) << width;
    }
};

} // namespace festora_road_test

using festora_road_test::FestoraRoad;

// One run in which the steps build on each other: the event page at three widths, a topper's row
// by keyboard, the video, full screen, and Escape back to the event page.
TEST_F(FestoraRoad, ACeremonysPageByWidthAndATopperOpensTheirMoment)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Opened by its id alone, the page finds the ceremony in the feed.
    ASSERT_TRUE(appRouter().push(FestoraEventRoute({.eventId = QStringLiteral("festora-2025-jaipur")})));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraEventRoute")));
    FestoraEventScreenState *page = eventState();
    ASSERT_NE(page, nullptr);
    // The route arrives before the feed is read, so the texts below have to wait for the ready
    // phase.
    ASSERT_TRUE(waitUntil([&] { return page->phase() == "ready"; }));
    EXPECT_EQ(find(QStringLiteral("festoraEventTitle"))->property("text").toString(), "Selection Festora 2025");
    // The count is grouped the Indian way and the length is cut to whole minutes, as the format
    // tests lay down.
    EXPECT_EQ(find(QStringLiteral("festoraFullDetail"))->property("text").toString(), "1h 3m · 12,34,567 toppers on stage");

    // 719 is the last width of the narrow arrangement, where one card holds all five toppers.
    ASSERT_NO_FATAL_FAILURE(widen(719, "festoraNarrowBody"));
    EXPECT_EQ(rowsOf(QStringLiteral("festoraTopperCardAll")), 5);
    // In the wide arrangement the same five are split over two cards, three and two.
    ASSERT_NO_FATAL_FAILURE(widen(1200, "festoraWideBody"));
    EXPECT_EQ(rowsOf(QStringLiteral("festoraTopperCardFirst")), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("festoraTopperCardSecond")), 2);
    EXPECT_EQ(page->sidePhotoColumns(), 3);
    // 1200 less two gutters of 32 is 1136; less the gap of 28 and times 0.55 that is 609.4.
    EXPECT_NEAR(find(QStringLiteral("festoraLead"))->width(), 609.4, 0.01);
    ASSERT_NO_FATAL_FAILURE(widen(1600, "festoraWideBody"));
    EXPECT_EQ(page->sidePhotoColumns(), 4);
    // 55% of the content would be 776.6 here, so this width shows the lead at its limit of 720.
    EXPECT_NEAR(find(QStringLiteral("festoraLead"))->width(), 720, 0.01);
    // Pictures are loaded after the page is ready, so this look gets a longer timeout.
    ASSERT_NE(find(QStringLiteral("festoraPhotoPicture"), nullptr, 10000), nullptr) << "the photos arrive";
    grabThemes(QStringLiteral("festora"), QStringLiteral("event"), {719, 1200, 1600});

    // A topper without a moment is no button; one with a moment opens the
    // whole recording there.
    view->resize(1200, 860);
    // The rows are looked up after the width has settled: a change of arrangement swaps the cards
    // they stand in, and an older pointer could outlive its row.
    ASSERT_NO_FATAL_FAILURE(widen(1200, "festoraWideBody"));
    // The names count from zero, so this is the fifth topper, the one without a moment.
    QQuickItem *noMoment = find(QStringLiteral("festoraTopper4"));
    ASSERT_NE(noMoment, nullptr);
    EXPECT_FALSE(noMoment->isEnabled());
    QQuickItem *priya = find(QStringLiteral("festoraTopper0"));
    ASSERT_NE(priya, nullptr);
    // The helper returns the texts that were drawn as markup, so the empty list is the passing
    // answer.
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"Priya Sharma", "Jaipur"}), QStringList()) << "shown as written";
    // By keyboard: Tab reaches the row (past the back button, the play key
    // and the full ceremony), Enter opens it.
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // Bounded at twelve presses, so a row that cannot be reached fails at the ASSERT below instead
    // of looping forever.
    for (int tabs = 0; tabs < 12 && view->activeFocusItem() != priya; ++tabs) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), priya);
    EXPECT_TRUE(priya->property("visualFocus").toBool()) << "its ring shows";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return appRouter().currentRouteName() == "FestoraVideoRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraVideoRoute")));
    // The page takes its start in milliseconds: the topper's 3725 seconds, or 1:02:05, become
    // 3725000.
    EXPECT_EQ(currentPage()->property("startAt").toLongLong(), 3725000);
    EXPECT_TRUE(currentPage()->property("subtitle").toString().startsWith("Priya Sharma on stage · Jaipur"));

    // The player goes away with its page. A QPointer turns null then, where a plain pointer would
    // dangle in the waits below.
    QPointer<AppropriateVideoPlayerState> player = playerState();
    ASSERT_NE(player, nullptr);
    // The controller may not be there yet, so it is checked first. Its position is in seconds, and
    // being past 3725 means the video is running on from the moment, not resting at it.
    ASSERT_TRUE(waitUntil([&] { return player->controller() && player->controller()->position() > 3725; }, 30000))
        << "plays from 1:02:05";
    // The wait above lasts 30 seconds at most, so a video that started at 3725 is still below 3760
    // here. A later position would mean it started at another moment.
    EXPECT_LT(player->controller()->position(), 3760);
    grabThemes(QStringLiteral("festora"), QStringLiteral("video"));

    // The player's own control goes to full screen: the same player, alone.
    FestoraVideoScreenState *video = currentPage()->findChild<FestoraVideoScreenState *>();
    ASSERT_NE(video, nullptr);
    click(find(QStringLiteral("videoSurface")));
    QQuickItem *fullscreen = find(QStringLiteral("fullscreenButton"));
    ASSERT_NE(fullscreen, nullptr);
    ASSERT_TRUE(tapUntil(fullscreen, [&] { return video->fullscreen(); }));
    // The page's flag and the window's own state are two things: the flag turns first and the
    // window system follows in its own time, so the second is waited for.
    EXPECT_TRUE(waitUntil([&] { return view->visibility() == QWindow::FullScreen; })) << "the window goes full screen";
    // The pointers are compared, not just the type: a player rebuilt for the other layout would
    // have to load the video again.
    EXPECT_EQ(playerState(), player.data()) << "one player across both layouts";
    // Looked for once, without waiting, since full screen is already on: the captions and the back
    // button must be gone by now.
    EXPECT_EQ(find(QStringLiteral("festoraVideoCaptions"), nullptr, 0), nullptr);
    EXPECT_EQ(find(QStringLiteral("festoraVideoBack"), nullptr, 0), nullptr);

    // Escape leaves full screen first, then the page.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !video->fullscreen(); }));
    EXPECT_TRUE(waitUntil([&] { return view->visibility() != QWindow::FullScreen; }));
    // The first Escape must be used up by leaving full screen; the route is still the video page
    // until the second one.
    EXPECT_EQ(appRouter().currentRouteName(), "FestoraVideoRoute");
    // The page's own texts are back with the normal layout.
    EXPECT_NE(find(QStringLiteral("festoraVideoCaptions")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("FestoraEventRoute")));
}

// Leaving the video page while in full screen gives the window its size back.
TEST_F(FestoraRoad, LeavingInFullScreenLeavesFullScreen)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Pushed straight onto the main page with no event page in between, so going back lands on
    // MainRouteNew. The video comes from the test's own service.
    ASSERT_TRUE(appRouter().push(FestoraVideoRoute({.videoUrl = service.baseUrl() + "/media/festora/highlights.mp4",
                                                    .title = QStringLiteral("Selection Festora 2025")})));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraVideoRoute")));
    // With no subtitle given the item does not exist at all, rather than standing there empty.
    EXPECT_EQ(find(QStringLiteral("festoraVideoSubtitle"), nullptr, 0), nullptr) << "no subtitle, no line";
    QPointer<AppropriateVideoPlayerState> player = playerState();
    // Half a second in, the video has truly played and not merely loaded. `player` is tested first
    // because the QPointer may be null.
    ASSERT_TRUE(waitUntil([&] { return player && player->controller() && player->controller()->position() > 0.5; }, 30000));
    QPointer<FestoraVideoScreenState> video = currentPage()->findChild<FestoraVideoScreenState *>();
    // Switched through the state, not the button, since the way out is what this test looks at.
    video->toggleFullscreen();
    ASSERT_TRUE(waitUntil([&] { return view->visibility() == QWindow::FullScreen; }));
    // Unlike Escape, which leaves full screen first, this closes the page while the window is
    // still in full screen.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    // The window changes on its own time after the page has gone, so its state is polled.
    EXPECT_TRUE(waitUntil([&] { return view->visibility() != QWindow::FullScreen; }));
}

// The home's success story with an interview plays it on the video page.
TEST_F(FestoraRoad, TheHomesInterviewPlaysOnTheVideoPage)
{
    // The stories turn every few seconds; held still, the tap meets the card
    // it aimed at however slow the machine.
    ThemeSettings::instance().setReduceMotion(true);
    // The setting belongs to a single instance that outlives this test. The guard also runs when
    // an ASSERT returns early, so later tests do not inherit it; it sets false, not the earlier
    // value.
    const auto restore = qScopeGuard([] { ThemeSettings::instance().setReduceMotion(false); });
    ASSERT_NO_FATAL_FAILURE(signIn());
    // The stories stand at the foot of the home: they load once near.
    QQuickItem *scroll = find(QStringLiteral("homeScroll"));
    ASSERT_NE(scroll, nullptr);
    // Set inside the wait below and used after it; it is null until the section has been built.
    MadeItCarouselState *stories = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Repeated on each look, because the content grows as sections load. With content shorter
        // than the view, say 600 in 800, the difference is -200 and the maximum keeps contentY at
        // 0.
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        QQuickItem *section = find(QStringLiteral("studentsWhoMadeIt"), nullptr, 0);
        stories = section ? section->findChild<MadeItCarouselState *>() : nullptr;
        // The section can stand there before its stories have loaded, so the count is waited for
        // as well.
        return stories && stories->count() > 0;
    }, 20000));
    QQuickItem *play = nullptr;
    // Positions are measured in the content item, whose coordinates are the ones contentY is given
    // in.
    auto *content = scroll->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        // The sections below the stories load as they come near and push the
        // foot further down: the button is brought to the middle of the home
        // on each look, inside the home's own bounds (the section bar above
        // them takes the taps drawn over it).
        const double bottom = std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height());
        // The button's name carries the index of its story, so both are read anew on each look.
        play = find(QStringLiteral("storyPlay%1").arg(stories->currentIndex()), nullptr, 0);
        if (!play) {
            // Not built yet: go to the foot of the home, so that the stories come near and load,
            // and look again.
            scroll->setProperty("contentY", bottom);
            return false;
        }
        // The scroll position that centres the button: at content y 2000, 40 high in a view of
        // 800, it is 2000 - (800 - 40) / 2 = 1620, which leaves 380 above and 380 below.
        const double top = play->mapToItem(content, QPointF(0, 0)).y() - (scroll->height() - play->height()) / 2;
        // std::clamp needs its lower bound not to exceed its upper one; `bottom` was held at 0 or
        // more above for that reason too.
        scroll->setProperty("contentY", std::clamp(top, 0.0, bottom));
        // Clear of the floating bar too, which takes the taps it is drawn over.
        QQuickItem *bar = find(QStringLiteral("floatingBottomNavBar"), nullptr, 0);
        // All edges are compared in scene coordinates, since the button, the home and the bar have
        // different parents.
        const QRectF home = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
        // y grows downward, so the smaller value is the higher edge: with the home ending at 860
        // and the bar starting at 790, the button must end by 790. A hidden or absent bar leaves
        // the home's own edge.
        const qreal floor = bar && bar->isVisible() ? std::min(home.bottom(), bar->mapToScene(QPointF(0, 0)).y())
                                                    : home.bottom();
        const QRectF seen = play->mapRectToScene(QRectF(0, 0, play->width(), play->height()));
        // Measured after this look's scroll, so it is true once the whole button can be tapped
        // where it stands now.
        return seen.top() >= home.top() && seen.bottom() <= floor;
    }));
    ASSERT_TRUE(tapUntil(play, [] { return appRouter().currentRouteName() == "FestoraVideoRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraVideoRoute")));
    // The title is made from the student's name in the story; the home passes it along with the
    // video.
    EXPECT_EQ(find(QStringLiteral("festoraVideoTitle"))->property("text").toString(), "Priya Sharma's interview");
    QPointer<AppropriateVideoPlayerState> player = playerState();
    ASSERT_TRUE(waitUntil([&] { return player && player->controller() && player->controller()->position() > 0.5; }, 30000))
        << "the interview plays";
}

// The home's Festora pill opens the hub: the answer changed through the
// card's buttons reaches the service, and a past ceremony's card opens its page.
TEST_F(FestoraRoad, TheHubFromTheHomeAnswersAndOpensACeremony)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    QQuickItem *scroll = find(QStringLiteral("homeScroll"));
    ASSERT_NE(scroll, nullptr);
    // The stories load once near the foot of the home; then the pill is
    // brought into the window.
    QQuickItem *pill = nullptr;
    // As in the interview test, the foot is sought again on each look because loading moves it.
    ASSERT_TRUE(waitUntil([&] {
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        pill = find(QStringLiteral("storiesFestora"), nullptr, 0);
        return pill && pill->isVisible();
    }, 20000));
    auto *content = scroll->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        // Puts the pill 80 pixels below the top of the view, as far as the content allows: at
        // content y 1500 the scroll goes to 1420.
        const double top = pill->mapToItem(content, QPointF(0, 0)).y() - 80;
        const double bottom = std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height());
        scroll->setProperty("contentY", std::clamp(top, 0.0, bottom));
        // Taken in window coordinates after the scroll, so the wait ends once the pill is wholly
        // inside the window.
        const double y = pill->mapToScene(QPointF(0, 0)).y();
        return y >= 0 && y + pill->height() <= view->height();
    })) << pill->mapToScene(QPointF(0, 0)).y() << " in a window " << view->height() << " high";
    ASSERT_TRUE(tapUntil(pill, [] { return appRouter().currentRouteName() == "FestoraHubRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute")));
    auto *hub = currentPage()->findChild<FestoraHubScreenState *>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hub->phase() == "ready"; }));
    EXPECT_TRUE(hub->shown()) << "the countdown runs while the page is in sight";
    EXPECT_EQ(find(QStringLiteral("festoraUpcomingTitle"))->property("text").toString(), "Selection Festora 2026");
    // The sample feed starts with an answer given, so the card shows the attending box and its
    // Change button first.
    EXPECT_EQ(hub->answer(), "yes");
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"New Delhi", "Talkatora", "Jaipur", "Lucknow"}), QStringList())
        << "the service's names shown as written";
    grabThemes(QStringLiteral("festora"), QStringLiteral("card_yes"), {720});

    // Asked anew on each call, so the sizes below are running totals: 1 for the withdrawal, 2 for
    // the new "yes", then 3, 4 and 5 for one, two and three guests. A step added in between shifts
    // all that follow.
    const auto rsvps = [&] { return service.requestsTo("/api/festora/festora-2026-delhi/rsvp"); };
    // Change withdraws the answer; the question's "Yes" answers again, and
    // the stepper's plus adds a guest.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraChangeAttending")), [&] { return hub->answer().isEmpty(); }));
    // The card's change and the request's arrival are waited for apart, since the first says
    // nothing about the second.
    ASSERT_TRUE(waitUntil([&] { return rsvps().size() == 1; }));
    // Withdrawing is a request of its own kind, not an answer sent with an empty value.
    EXPECT_EQ(rsvps().last().method, "DELETE");
    grabThemes(QStringLiteral("festora"), QStringLiteral("card_question"), {400, 720});
    // At a larger text scale the answers of a narrow card go to two lines.
    {
        const double scale = ThemeSettings::instance().deviceTextScale();
        // Puts the scale back at the end of this block, also after a failed ASSERT, so the steps
        // below run at the former size.
        const auto restoreScale = qScopeGuard([&] { ThemeSettings::instance().setDeviceTextScale(scale); });
        view->resize(400, 860);
        QQuickItem *yes = find(QStringLiteral("festoraAnswerYes"));
        QQuickItem *no = find(QStringLiteral("festoraAnswerNo"));
        // An equal y means the two buttons share a row.
        ASSERT_TRUE(waitUntil([&] { return yes->y() == no->y(); })) << "one row at 400 px";
        ThemeSettings::instance().setDeviceTextScale(1.6);
        ASSERT_TRUE(waitUntil([&] { return no->y() > yes->y(); })) << "two lines at 1.6";
        // On two lines "Yes" fills the first one alone, as wide as the box around the answers.
        EXPECT_DOUBLE_EQ(yes->width(), find(QStringLiteral("festoraAnswers"))->width()) << "Yes over the whole line";
        grabThemes(QStringLiteral("festora"), QStringLiteral("card_question_large_text"), {400});
    }
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraAnswerYes")), [&] { return hub->answer() == "yes"; }));
    ASSERT_TRUE(waitUntil([&] { return rsvps().size() == 2; }));
    // Answering again after a withdrawal starts from no guests; an earlier number is not brought
    // back.
    EXPECT_EQ(rsvps().last().json(), (QJsonObject{{"answer", "yes"}, {"guests", 0}}));
    EXPECT_FALSE(find(QStringLiteral("festoraFewerGuests"))->isEnabled()) << "no fewer than none";
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraMoreGuests")), [&] { return hub->guests() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return rsvps().size() == 3; }));
    // The request carries the new total, not the step: later ones send 2 and 3, not 1 each time.
    EXPECT_EQ(rsvps().last().json(), (QJsonObject{{"answer", "yes"}, {"guests", 1}}));
    // The new text is polled, as the count has to come back from the service first.
    EXPECT_TRUE(waitUntil([&] {
        return find(QStringLiteral("festoraAttendingCount"))->property("text").toString()
            == "1,843 toppers and families attending";
    })) << "the service's count";

    // The stepper by keyboard: Tab from minus onto plus and Enter, up to three guests,
    // where plus is no longer offered.
    ASSERT_NO_FATAL_FAILURE(keyboardReady());
    QQuickItem *more = find(QStringLiteral("festoraMoreGuests"));
    ASSERT_NE(more, nullptr);
    // Minus can take the focus because one guest has been added. At none it is disabled, as
    // checked above, and a disabled item gets no active focus.
    find(QStringLiteral("festoraFewerGuests"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), more) << "Tab goes from minus to plus";
    EXPECT_TRUE(more->property("visualFocus").toBool()) << "its ring shows";
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Both the number on the page and the request behind it are waited for, so the next Return
    // starts from a settled state.
    ASSERT_TRUE(waitUntil([&] { return hub->guests() == 2 && rsvps().size() == 4; }));
    EXPECT_TRUE(find(QStringLiteral("festoraFewerGuests"))->isEnabled()) << "two guests: both ends work";
    // The focus is still on plus, so a second Return needs no new Tab.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return hub->guests() == 3 && rsvps().size() == 5; }));
    EXPECT_EQ(rsvps().last().json(), (QJsonObject{{"answer", "yes"}, {"guests", 3}}));
    // Three is the upper end, the same limit FestoraRsvp::copyWith holds.
    EXPECT_FALSE(more->isEnabled()) << "no more than three";

    // Maybe, by keyboard: Tab to the answer and Enter.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraChangeAttending")), [&] { return hub->answer().isEmpty(); }));
    QQuickItem *maybe = find(QStringLiteral("festoraAnswerMaybe"));
    ASSERT_NE(maybe, nullptr);
    view->requestActivate();
    // The focus steps that follow need the active window, as in keyboardReady().
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // From the header's last button: Yes, then Maybe.
    find(QStringLiteral("festoraHubBeOnStage"))->forceActiveFocus(Qt::TabFocusReason);
    for (int tabs = 0; tabs < 2; ++tabs) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), maybe);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return hub->answer() == "maybe"; }));
    EXPECT_EQ(find(QStringLiteral("festoraAnsweredText"))->property("text").toString(),
              "Marked as maybe — We'll remind you 3 days before");
    grabThemes(QStringLiteral("festora"), QStringLiteral("card_maybe"), {720});
    // Not coming: Change, then "Can't make it".
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraChangeAnswered")), [&] { return hub->answer().isEmpty(); }));
    // From an answered state the question has to be opened by Change first; the answer buttons
    // belong to the question.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraAnswerNo")), [&] { return hub->answer() == "no"; }));
    EXPECT_EQ(find(QStringLiteral("festoraAnsweredText"))->property("text").toString(),
              "Not attending — You can still watch it live in the app");
    grabThemes(QStringLiteral("festora"), QStringLiteral("card_no"), {720});

    // The cards stand in as many columns as the width holds.
    for (const int width : {400, 720, 1000, 1440}) {
        // The width is waited for before the next resize, so that each size really reaches the
        // page.
        view->resize(width, 860);
        ASSERT_TRUE(waitUntil([&] { return hub->width() == width; })) << width;
    }
    // Holds for 1440, the last width of the loop above; a new last entry there would change the
    // number expected here.
    EXPECT_EQ(hub->ceremonyColumns(), 4);
    grabThemes(QStringLiteral("festora"), QStringLiteral("hub"), {400, 720, 1000, 1440});

    // A past ceremony's card opens its page with its record.
    view->resize(1000, 860);
    // The first card is the 2025 ceremony, whose title is checked on the page it opens.
    QQuickItem *card = find(QStringLiteral("festoraCeremony0"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tapUntil(card, [] { return appRouter().currentRouteName() == "FestoraEventRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraEventRoute")));
    // eventState() is asked on each look, because it is null until the event page is the current
    // one.
    ASSERT_TRUE(waitUntil([&] { return eventState() && eventState()->phase() == "ready"; }));
    EXPECT_EQ(eventState()->title(), "Selection Festora 2025");
    // The hub's page stays beneath the one pushed over it, so this pointer is still good while
    // another route is current.
    EXPECT_FALSE(hub->shown()) << "covered, the countdown stops";
    // Its highlights play on the video page; Escape comes back.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraHighlights")),
                         [] { return appRouter().currentRouteName() == "FestoraVideoRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraVideoRoute")));
    QPointer<AppropriateVideoPlayerState> player = playerState();
    ASSERT_TRUE(waitUntil([&] { return player && player->controller() && player->controller()->position() > 0.5; }, 30000))
        << "the highlights play";
    // The player is not in full screen here, so one Escape closes the page; the next one closes
    // the ceremony's page in turn.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("FestoraEventRoute")));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute")));
    // Coming back into sight sets the flag again, and with it the countdown runs on.
    EXPECT_TRUE(waitUntil([&] { return hub->shown(); }));
}

// The hub's sheets: filters that apply behind the sheet, a selection typed
// and sent by keyboard alone, and photos of a chosen ceremony uploaded.
TEST_F(FestoraRoad, TheHubFollowsTheKeyboardAndGrowsWithTheTextScale)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    // A low window: at 1000 wide the cards stand in three columns, and 600 high leaves the last
    // row below the foot, which the scrolling checks need.
    view->resize(1000, 600);
    ASSERT_TRUE(appRouter().push(FestoraHubRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute")));
    FestoraHubScreenState *hub = hubState();
    ASSERT_NE(hub, nullptr);
    // The columns are waited for together with the feed, since the resize may reach the page after
    // it is ready.
    ASSERT_TRUE(waitUntil([&] { return hub->phase() == "ready" && hub->ceremonyColumns() == 3; }));
    const int count = int(hub->ceremonies().size());
    ASSERT_GT(count, 3) << "a second row, under the window's foot";
    ASSERT_NO_FATAL_FAILURE(keyboardReady());
    QQuickItem *header = find(QStringLiteral("festoraHubHeader"));
    // In sight means wholly between the header's lower edge and the window's foot. The header is
    // counted out because a card scrolled under it lies within the window and still cannot be
    // seen.
    const auto inSight = [&](QQuickItem *item) {
        const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return at.top() >= header->mapToScene(QPointF(0, header->height())).y() && at.bottom() <= view->height();
    };
    // Tab on down the ceremonies: each card it reaches is scrolled into the window.
    QQuickItem *last = find(QStringLiteral("festoraCeremony%1").arg(count - 1));
    // Found although it is out of sight: the sample's few cards are built ahead, unlike the last
    // of a very long list.
    ASSERT_NE(last, nullptr);
    // The upcoming card above the ceremonies may still be taking its height.
    ASSERT_TRUE(waitUntil([&] { return !inSight(last); })) << "the last row starts under the window's foot";
    // A known place to start from, above the ceremonies, so that Tab alone leads down to them.
    find(QStringLiteral("festoraHubBeOnStage"))->forceActiveFocus(Qt::TabFocusReason);
    // At most forty presses; the ASSERT after the loop tells whether the card was reached.
    for (int tabs = 0; tabs < 40 && view->activeFocusItem() != last; ++tabs) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), last);
    // The page may still be scrolling when the focus has arrived, so the position is polled.
    EXPECT_TRUE(waitUntil([&] { return inSight(last); })) << "the page follows the focus";
    // Shift+Tab back up to the card: in sight again.
    QQuickItem *card = find(QStringLiteral("festoraUpcomingCard"));
    // Stops at whatever item inside the card gets the focus first, which coming from below is its
    // last one.
    for (int tabs = 0; tabs < 40 && !card->isAncestorOf(view->activeFocusItem()); ++tabs)
        QTest::keyClick(view.get(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(card->isAncestorOf(view->activeFocusItem()));
    // Asks for the focused item alone, since the whole card need not fit under the header of so
    // low a window.
    EXPECT_TRUE(waitUntil([&] { return inSight(view->activeFocusItem()); }));

    // At a larger text scale the texts grow, and a card keeps its title and
    // both meta lines inside itself.
    const double scale = ThemeSettings::instance().deviceTextScale();
    // The scale belongs to the single settings object, so it is put back however the test ends.
    const auto restoreScale = qScopeGuard([&] { ThemeSettings::instance().setDeviceTextScale(scale); });
    QQuickItem *title = find(QStringLiteral("festoraUpcomingTitle"));
    QQuickItem *first = find(QStringLiteral("festoraCeremony0"));
    // The name repeats in every card, so the search is held to the first one.
    QQuickItem *meta = find(QStringLiteral("festoraCeremonyMeta"), first);
    // Both sizes are read before the scale changes, to have something to compare with.
    const double titleSize = title->property("font").value<QFont>().pixelSize();
    const double titleHeight = title->height();
    ThemeSettings::instance().setDeviceTextScale(2.5);
    // Asks for about double, not the full 2.5 times: a title of 20 pixels has to reach 39, where
    // the scale alone would give 50. This leaves room for a start scale other than 1.
    ASSERT_TRUE(waitUntil([&] { return title->property("font").value<QFont>().pixelSize() >= 2 * titleSize - 1; }))
        << "the card's title at the text scale";
    EXPECT_GT(title->height(), 1.5 * titleHeight);
    EXPECT_GE(find(QStringLiteral("festoraHubTitle"))->property("font").value<QFont>().pixelSize(), 35);
    EXPECT_GE(meta->property("font").value<QFont>().pixelSize(), 23);
    EXPECT_TRUE(waitUntil([&] {
        // The lower edge of the meta lines is taken in the card's own coordinates, with half a
        // pixel allowed for rounding.
        return meta->mapToItem(first, QPointF(0, meta->height())).y() <= first->height() + 0.5;
    })) << "the meta lines stay inside their card";
    // Narrow, the attending box's texts wrap inside it, clear of the stepper.
    view->resize(400, 860);
    ASSERT_TRUE(waitUntil([&] { return hub->width() == 400; }));
    // The stepper and its label belong to the attending box, which shows for the answer "yes".
    ASSERT_EQ(hub->answer(), "yes");
    QQuickItem *guestsLabel = find(QStringLiteral("festoraGuestsLabel"));
    QQuickItem *fewer = find(QStringLiteral("festoraFewerGuests"));
    QQuickItem *attendingTitle = find(QStringLiteral("festoraAttendingTitle"));
    // All three are used below without further checks, so a missing one has to stop the test here.
    ASSERT_TRUE(guestsLabel && fewer && attendingTitle);
    EXPECT_TRUE(waitUntil([&] {
        // contentWidth is the width of the text as laid out. The item itself can be wider than its
        // text, so its width would not tell where the words end.
        const double end = guestsLabel->mapToScene(QPointF(guestsLabel->property("contentWidth").toDouble(), 0)).x();
        return end <= fewer->mapToScene(QPointF(0, 0)).x();
    })) << "the label ends before the stepper";
    // A text that did not wrap would have a contentWidth greater than the box that holds it.
    EXPECT_LE(attendingTitle->property("contentWidth").toDouble(), attendingTitle->parentItem()->width());
    grabThemes(QStringLiteral("festora"), QStringLiteral("hub_large_text"), {400, 1000});
}

// A long list must not cost a card per ceremony. The feed is made here and answered in place of
// the sample's.
TEST_F(FestoraRoad, AHistoryOfFiveHundredCeremoniesBuildsOnlyTheCardsInSight)
{
    QJsonArray past;
    // Ids and cities differ throughout while the years repeat after thirty: 2025 for i = 0, 1996
    // for i = 29, and 2025 again for i = 30.
    for (int i = 0; i < 500; ++i)
        past.append(QJsonObject{{"id", QStringLiteral("festora-%1").arg(i)}, {"year", 2025 - i % 30},
                                {"city", QStringLiteral("City %1").arg(i)}, {"venue", "Hall"},
                                {"date", "2025-03-15T11:30:00Z"}, {"felicitatedCount", 100 + i}});
    // Registered before the program starts, so the first request for the feed already gets this
    // answer. The feed stands under "data", as in the service's other answers.
    service.on("GET", "/api/festora",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"past", past}}}}));
    ASSERT_NO_FATAL_FAILURE(signIn());
    view->resize(1000, 860);
    ASSERT_TRUE(appRouter().push(FestoraHubRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute")));
    FestoraHubScreenState *hub = hubState();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hub->phase() == "ready" && find(QStringLiteral("festoraCeremony0"), nullptr, 0); }));
    // The whole list is known to the state at once; what is held back is the building of cards.
    EXPECT_EQ(hub->ceremonyCount(), 500);
    // A single look without waiting, right after the first card has been found.
    EXPECT_EQ(find(QStringLiteral("festoraCeremony499"), nullptr, 0), nullptr) << "not built while out of sight";
    // The end of the list is reached and built as the page scrolls there.
    QQuickItem *body = find(QStringLiteral("festoraHubBody"));
    ASSERT_NE(body, nullptr);
    // Called by name on the QML list. The result is not checked here: if the call did nothing, the
    // wait for the last card below fails.
    QMetaObject::invokeMethod(body, "positionViewAtEnd");
    EXPECT_TRUE(waitUntil([&] { return find(QStringLiteral("festoraCeremony499"), nullptr, 0) != nullptr; }));
}

TEST_F(FestoraRoad, TheHubsSheetsFilterSendASelectionAndUploadPhotos)
{
    // The toasts are kept in one shared instance, so an entry left by an earlier test could
    // otherwise pass for this one's.
    ToastController::instance().reset();
    // Declared before the picker and the guard, so it is destroyed after them: the drawn files
    // exist for as long as the picker may hand them out.
    QTemporaryDir drawn;
    festora_road_test::DrawnPicker picker;
    for (const char *name : {"stage.png", "families.webp"}) {
        // One picture for each of two file kinds; save() chooses the format by the ending, and the
        // ASSERT stops the test where a kind cannot be written.
        QImage picture(3200, 1800, QImage::Format_RGB32);
        picture.fill(QColor(name[0] == 's' ? "#1E7A47" : "#E5484D"));
        picker.paths << drawn.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(picture.save(picker.paths.last()));
    }
    PhotoPicker *previous = PhotoPicker::setInstance(&picker);
    // The picker lives on this function's stack. The guard is declared after it and so runs first,
    // which puts the former picker back before this one is destroyed, also after a failed ASSERT.
    const auto restore = qScopeGuard([&] { PhotoPicker::setInstance(previous); });
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(appRouter().push(FestoraHubRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute")));
    FestoraHubScreenState *hub = hubState();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hub->phase() == "ready"; }));
    // Kept to tell, after the filters are cleared, that the full list has come back.
    const int all = int(hub->ceremonies().size());
    ASSERT_GT(all, 2);

    // Filters: each choice applies at once; Reset keeps the sheet open.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraHubFilter")), [&] { return inSheet("festoraFilterSheet", 0); }));
    // The options open in a sheet of their own above the filter sheet; a visible "All years" row
    // shows that it is there.
    ASSERT_TRUE(tapUntil(inSheet("festoraFilterYear"), [&] { return optionRow("All years"); }));
    ASSERT_TRUE(tapUntil(optionRow("2024"), [&] { return hub->filterCount() == 1; }));
    // One ceremony of the sample was held in 2024 among those read so far by year; the list is
    // filtered before the sheet is closed.
    EXPECT_EQ(hub->ceremonies().size(), 1) << "the list behind the sheet follows";
    // The field in the sheet follows the hub's state, so it is looked up and read again until it
    // shows the choice.
    ASSERT_TRUE(waitUntil([&] { return inSheet("festoraFilterYear", 0)
                                       && inSheet("festoraFilterYear", 0)->property("value").toString() == "2024"; }));
    ASSERT_TRUE(tapUntil(inSheet("festoraFilterReset"), [&] { return hub->filterCount() == 0; }));
    EXPECT_NE(inSheet("festoraFilterSheet", 0), nullptr) << "Reset keeps the sheet open";
    // Reset has cleared the year, so it is chosen again before the city to get two filters at
    // once.
    ASSERT_TRUE(tapUntil(inSheet("festoraFilterYear"), [&] { return optionRow("2024"); }));
    ASSERT_TRUE(tapUntil(optionRow("2024"), [&] { return hub->filterCount() == 1; }));
    ASSERT_TRUE(tapUntil(inSheet("festoraFilterCity"), [&] { return optionRow("Patna"); }));
    ASSERT_TRUE(tapUntil(optionRow("Patna"), [&] { return hub->filterCount() == 2; }));
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), {"Patna"}), QStringList()) << "in the sheet and the header";
    grabThemes(QStringLiteral("festora"), QStringLiteral("filters"), {720});
    // Closes the sheet and nothing more: the choices were applied as they were made.
    ASSERT_TRUE(tapUntil(inSheet("festoraFilterShow"), [&] { return !inSheet("festoraFilterSheet", 0); }));
    // With filters on, the subtitle is their summary, the year before the city.
    EXPECT_EQ(find(QStringLiteral("festoraHubSubtitle"))->property("text").toString(), "2024 · Patna");
    EXPECT_EQ(find(QStringLiteral("festoraHubFilter"))->property("activeCount").toInt(), 2);
    // This button stands on the page itself, not in the sheet, which is closed by now.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraResetFilters")), [&] { return hub->filterCount() == 0; }));
    EXPECT_EQ(hub->ceremonies().size(), all);
    // With no filter left the subtitle goes back to its fixed text.
    EXPECT_EQ(find(QStringLiteral("festoraHubSubtitle"))->property("text").toString(), "Our toppers, felicitated on stage");

    // A selection by keyboard: Enter on the plus button and the first row,
    // then each field's Return leads to the next and the last one sends.
    ASSERT_NO_FATAL_FAILURE(keyboardReady());
    // Focus by the Tab reason counts as coming from the keyboard, which is what makes the focus
    // ring show.
    find(QStringLiteral("festoraHubBeOnStage"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *submitRow = inSheet("festoraSubmitSelection");
    ASSERT_NE(submitRow, nullptr);
    // Searched within this sheet, because the title's name is a general one that other sheets may
    // carry too.
    EXPECT_EQ(inSheet("festoraBeOnStageSheet")->findChild<QQuickItem *>("zvSheetTitle")->property("text").toString(),
              "Be on stage at Festora 2026");
    // The sheet takes the keyboard a moment after it opens. A Return sent before that would still
    // go to the plus button.
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() == submitRow; })) << "the first row takes the keyboard";
    EXPECT_TRUE(submitRow->property("visualFocus").toBool()) << "with its ring";
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *exam = inSheet("festoraSelectionExam");
    ASSERT_NE(exam, nullptr);
    // The form opens with the exam field in focus; the typing below goes to whatever has the
    // focus, so it has to wait.
    ASSERT_TRUE(waitUntil([&] { return exam->hasActiveFocus(); }));
    // Taken from the clock, because the form fills in the current year by itself.
    const QString thisYear = QString::number(QDate::currentDate().year());
    EXPECT_EQ(inSheet("festoraSelectionYear")->property("text").toString(), thisYear);
    test_env::typeText(view.get(), QStringLiteral("SSC CGL"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inSheet("festoraSelectionYear")->hasActiveFocus(); }));
    // The field is already full with its four digits, so typing more leaves it as it was.
    test_env::typeText(view.get(), QStringLiteral("99"));
    EXPECT_EQ(inSheet("festoraSelectionYear")->property("text").toString(), thisYear) << "four digits at most";
    // The rank is passed over empty in the next step, and Return still leads on: it is not among
    // the fields the form insists on.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inSheet("festoraSelectionRank")->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inSheet("festoraSelectionPost")->hasActiveFocus(); }));
    grabThemes(QStringLiteral("festora"), QStringLiteral("selection"), {400, 1000});
    // Return in the last field sends. With the post empty, the form answers with a toast and sends
    // nothing.
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return lastToast() == "Fill in your exam, year and post"; })) << "no post yet";
    EXPECT_NE(inSheet("festoraSelectionSheet", 0), nullptr) << "the form stays";
    // The focus is put back on the post explicitly, so the typing lands there whatever the refused
    // attempt did to it.
    inSheet("festoraSelectionPost")->forceActiveFocus(Qt::TabFocusReason);
    test_env::typeText(view.get(), QStringLiteral("Tax Assistant"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo("/api/festora/selections").isEmpty(); }));
    // Compared as text, since the order exam, year, post is not the sorted one a QJsonObject would
    // write. The year goes out as text, and the empty rank is left out altogether.
    EXPECT_EQ(service.requestsTo("/api/festora/selections").last().body,
              QByteArray(R"({"exam":"SSC CGL","year":")") + thisYear.toLatin1() + R"(","post":"Tax Assistant"})");
    // The form closes after the accepted send, whereas the refused one above left it open.
    ASSERT_TRUE(sheetGone(QStringLiteral("festoraSelectionSheet")));
    EXPECT_EQ(lastToast(), "Thanks! Our team will call you about the invite");

    // Photos of the Lucknow ceremony, uploaded.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("festoraHubBeOnStage")), [&] { return inSheet("festoraSharePhotos", 0); }));
    ASSERT_TRUE(tapUntil(inSheet("festoraSharePhotos"), [&] { return inSheet("festoraPhotosSheet", 0); }));
    ASSERT_TRUE(tapUntil(inSheet("festoraPhotosCeremony"), [&] { return optionRow("2024 · Lucknow"); }));
    // The option's row has the short label and the field shows the full title, so the wait looks
    // for the longer text.
    ASSERT_TRUE(tapUntil(optionRow("2024 · Lucknow"), [&] {
        QQuickItem *field = inSheet("festoraPhotosCeremony", 0);
        return field && field->property("value").toString() == "Selection Festora 2024 · Lucknow";
    }));
    // Tiles count from zero, so tile 1 is the second picture: once it shows, both have been taken
    // in.
    ASSERT_TRUE(tapUntil(inSheet("festoraAddPhotos"), [&] { return inSheet("festoraPhotoTile1", 0); }));
    // One entry of 10: the picker was opened a single time and asked for as many as the sheet
    // allows.
    EXPECT_EQ(picker.limits, QList<int>{10});
    EXPECT_EQ(inSheet("festoraPhotosCount")->property("text").toString(), "Photos · 2 of 10");
    EXPECT_EQ(inSheet("festoraPhotosUpload")->property("label").toString(), "Upload 2 photos");
    grabThemes(QStringLiteral("festora"), QStringLiteral("photos"), {400, 1000});
    ASSERT_NO_FATAL_FAILURE(keyboardReady());
    inSheet("festoraPhotosUpload")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The chosen ceremony's id is part of the path, so this also tells that the choice of Lucknow
    // reached the upload.
    const QString photos = QStringLiteral("/api/festora/festora-2024-lucknow/photos");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(photos).isEmpty(); }));
    // A part for each picture, both under the same field name.
    EXPECT_EQ(service.requestsTo(photos).last().formPartNames, (QStringList{"photos", "photos"}));
    EXPECT_TRUE(service.requestsTo(photos).last().formParts.value("photos").fileName.endsWith(".webp"))
        << "each file keeps its own kind";
    ASSERT_TRUE(sheetGone(QStringLiteral("festoraPhotosSheet")));
    EXPECT_EQ(lastToast(), "Thanks! Your photos will appear once approved");
}

// Six hundred past ceremonies: the hub makes the cards that show as the page
// scrolls, not one per ceremony, and the first still opens its ceremony.
TEST_F(FestoraRoad, SixHundredPastCeremoniesMakeOnlyTheCardsThatShow)
{
    // Grown from the sample feed, so these ceremonies have the links, photos and toppers that the
    // bare five hundred above lack.
    constexpr int past = 600;
    QByteArray sampleAnswer = fake_api::FakeApiService::fixture("service/api/festora.json");
    // The fixture holds a placeholder where the service's address belongs; it is filled in before
    // the text is parsed.
    sampleAnswer.replace("{{service}}", service.baseUrl().toUtf8());
    QJsonObject answer = QJsonDocument::fromJson(sampleAnswer).object();
    QJsonObject data = answer.value("data").toObject();
    // Must not be empty: the loop below takes i modulo its size.
    const QJsonArray sample = data.value("past").toArray();
    QJsonArray grown;
    for (int i = 0; i < past; ++i) {
        // The sample's ceremonies are taken in turn, and the new id is what tells the copies
        // apart.
        QJsonObject event = sample.at(i % sample.size()).toObject();
        event["id"] = QStringLiteral("festora-grown-%1").arg(i);
        grown.append(event);
    }
    // QJsonObject hands out copies, so the changed list has to be put back into `data` and `data`
    // into `answer`; without either line the service would send the sample unchanged.
    data["past"] = grown;
    answer["data"] = data;
    // In place before the program starts, so no request can still get the sample's own answer.
    service.on("GET", "/api/festora", fake_api::Reply::json(answer));
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(appRouter().push(FestoraHubRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("FestoraHubRoute")));
    FestoraHubScreenState *hub = hubState();
    ASSERT_NE(hub, nullptr);
    // The state holds all six hundred; the count of cards below is about what is built of them.
    ASSERT_TRUE(waitUntil([&] { return hub->phase() == "ready" && hub->ceremonies().size() == past; }));
    QQuickItem *first = find(QStringLiteral("festoraCeremony0"));
    ASSERT_NE(first, nullptr);
    // Forty is a loose bound: it leaves room for rows built a little ahead of the view and is
    // still far below one card per ceremony.
    EXPECT_LT(test_env::countNumbered(currentPage(), QStringLiteral("festoraCeremony")), 40)
        << "cards made for ceremonies out of view";
    first->forceActiveFocus(Qt::TabFocusReason);
    // The Return goes to the focused item, so the card has to have the focus before it is sent.
    ASSERT_TRUE(waitUntil([&] { return first->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("FestoraEventRoute")));
}
