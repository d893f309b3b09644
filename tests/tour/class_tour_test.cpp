// The tour's classes: a recorded class with its download and a class PDF,
// the downloads hub and its offline player, and a live class with its chat,
// opened before its teacher starts.
#include "tour/tour_fixture.h"
#include "video/picture_checks.h"

namespace tour_test {

TEST_F(Tour, ARecordedClassItsDownloadOfflineAndAPdf)
{
    sceneGraph = SceneGraph::openGl;
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openTheSampleCourse());

    // A recorded class plays from its signed address.
    ASSERT_TRUE(tapUntil(QStringLiteral("class"), lettered("Resume"), [&] { return mediaSegmentsServed() > 3; }));
    ASSERT_TRUE(waitFor(QStringLiteral("playing"), [&] { return pictureMoves(playerPicture(), 2000); }));
    grab(QStringLiteral("playing"));

    // Its download sheet: a quality chosen, the download runs to its end,
    // and Escape closes the sheet on the playing class.
    ASSERT_TRUE(tapUntil(QStringLiteral("download-sheet"), named("downloadTile"),
                         [&] { return shows(named("downloadSheetView_qualities")); }));
    const auto qualityRow = [&]() -> std::optional<QRectF> {
        for (const Shown &item : shown())
            if (item.name.startsWith(QLatin1String("qualityRow_"))) return item.area;
        return std::nullopt;
    };
    ASSERT_TRUE(actUntil(QStringLiteral("quality"), [&] {
        const std::optional<QRectF> row = qualityRow();
        if (!row) return Act::notYet;
        return tap(row->center()) ? Act::done : Act::failed;
    }, [&] { return whereIs(lettered("radio_button_checked"), named("classDownloadSheet")).has_value(); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("downloaded"), named("downloadStartButton"),
                         [&] { return shows(named("downloadSheetView_downloaded")); }));
    // A finished download may offer to tag the class for revision: not now.
    ASSERT_TRUE(actUntil(QStringLiteral("not-for-revision"), [&] {
        const std::optional<QRectF> notNow = whereIs(lettered("Not now"));
        return notNow ? (tap(notNow->center()) ? Act::done : Act::failed) : Act::notYet;
    }, [&] { return !shows(lettered("Not now")); }));
    ASSERT_TRUE(actUntil(QStringLiteral("sheet-closed"), [&] {
        return key(QStringLiteral("Escape")) ? Act::done : Act::failed;
    }, [&] { return !shows(named("classDownloadSheet")) && shows(named("playerBackButton")); }));

    // Leaving it, its watch report arrives.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("leave-class"), named("playerBackButton"), lettered("Leave")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("course-again"), lettered("Leave"), lettered("Continue Learning")));
    ASSERT_TRUE(waitFor(QStringLiteral("watch-report"), [&] { return requestsTo("POST", "/api/class-progress") > 0; }));

    // The downloads hub lists it under its course, and its offline player
    // plays it.
    ASSERT_TRUE(backToShell(QStringLiteral("shell-again")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("downloads"), named("barEntry3"), namedFrom("courseGroup_")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("downloaded-course"), namedFrom("courseGroup_"), namedFrom("downloadRow_")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("offline-player"), namedFrom("downloadRow_"), named("offlinePlayerBox")));
    ASSERT_TRUE(waitFor(QStringLiteral("offline-playing"), [&] {
        return pictureMoves(whereIs(named("offlinePlayerBox")).value_or(QRectF()), 2000);
    }));
    grab(QStringLiteral("offline-playing"));
    ASSERT_TRUE(backToShell(QStringLiteral("downloads-back")));
    ASSERT_TRUE(openTheSampleCourse());

    // A PDF of a class opens.
    const QPointF middle(240, 500);
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("content"), middle, named("topicRow_topic-number-system")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("topic"), named("topicRow_topic-number-system"), lettered("Divisibility")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("divisibility"), lettered("Divisibility"), named("classPdfChip")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("class-pdfs"), named("classPdfChip"),
                              named("classPdfView_pdf-divisibility-notes")));
    ASSERT_TRUE(tapUntil(QStringLiteral("pdf"), named("classPdfView_pdf-divisibility-notes"), [&] {
        return requestsTo("GET", "/files/pdf-divisibility-notes.pdf") > 0 && shows(lettered("Divisibility rules (notes)"));
    }));
}

// A machine without OpenGL: the recorded class's picture still shows and moves.
TEST_F(Tour, ARecordedClassDrawnWithoutOpenGl)
{
    sceneGraph = SceneGraph::software;
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openTheSampleCourse());
    ASSERT_TRUE(tapUntil(QStringLiteral("class"), lettered("Resume"), [&] { return mediaSegmentsServed() > 3; }));
    ASSERT_TRUE(waitFor(QStringLiteral("playing"), [&] { return pictureMoves(playerPicture(), 2000); }));
    // The class's own colours, not a black box under the player's controls.
    ASSERT_TRUE(waitFor(QStringLiteral("picture"), [&] {
        const QRect onScreen = playerPicture().toAlignedRect().translated(windowOrigin());
        return picture_checks::colourfulBands(screenPicture().copy(onScreen)) >= 4;
    }));
    grab(QStringLiteral("playing"));

    // A free demo that cannot play (the railway course's, never fully
    // uploaded) says so over the player, drawn here too; its retry asks for
    // the stream again, and the back arrow leaves for the course page at
    // once, without asking whether to leave a class.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("leave-class"), named("playerBackButton"), lettered("Leave")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("course-again"), lettered("Leave"), lettered("Continue Learning")));
    ASSERT_TRUE(backToShell(QStringLiteral("shell-again")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("courses-tab"), named("barEntry2"), named("courseTab1")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("all-courses"), named("courseTab1"), named("courseCatalogueTab1")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("railway-card"), QPointF(240, 450), named("shelfCard_railway-free-starter")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("railway-course"), named("shelfCard_railway-free-starter"),
                              named("newBatchDetailsPage")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("railway-demo"), QPointF(240, 500), named("demoVideoCard")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("demo-cannot-play"), named("demoVideoCard"), lettered("Unable to play this video")));
    const auto streamAsked = [&] {
        int n = 0;
        for (const fake_api::RecordedRequest &r : service.requests())
            if (r.path.endsWith(QLatin1String("/media/unfinished/master.m3u8"))) ++n;
        return n;
    };
    ASSERT_GE(streamAsked(), 1);
    EXPECT_FALSE(shows(lettered("Leave")));
    const int asked = streamAsked();
    ASSERT_TRUE(tapUntil(QStringLiteral("demo-retried"), lettered("Tap to Retry"),
                         [&] { return streamAsked() > asked && shows(lettered("Unable to play this video")); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("demo-left"), named("playerBackButton"), [&] {
        return shows(named("demoVideoCard")) && !shows(named("playerBackButton")) && !shows(lettered("Leave"));
    }));
}

TEST_F(Tour, ALiveClassAndItsChat)
{
    sceneGraph = SceneGraph::openGl;
    ASSERT_TRUE(startPeer(rooms, "sample_live_room.py", {QStringLiteral("--renew-every"), QStringLiteral("20")}));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openTheSampleCourse());

    // The course's content, a topic, and in it the live class: its stream
    // plays (the picture moves), and a chat message goes to the room and an
    // answer of another participant comes back.
    const QPointF middle(240, 500);
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("content"), middle, named("topicRow_topic-number-system")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("topic"), named("topicRow_topic-number-system"), lettered("HCF and LCM")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("subtopic"), lettered("HCF and LCM"),
                              lettered("HCF and LCM, live doubt session")));
    // Opened before its teacher starts, the class waits for the air and says so.
    ASSERT_TRUE(tapUntil(QStringLiteral("live-class"), lettered("HCF and LCM, live doubt session"),
                         [&] { return shows(lettered("Class will be live soon")); }));
    grab(QStringLiteral("live-soon"));
    ASSERT_TRUE(waitFor(QStringLiteral("live-room"), [&] {
        return requestsTo("GET", "/api/classes/class-hcf-live/realtime-token") > 0
            && rooms.reportsOf(QStringLiteral("join")) > 0 && shows(named("chatField"));
    }));
    // The teacher starts: it plays by itself.
    ASSERT_TRUE(waitFor(QStringLiteral("live-stream"), [&] {
        return !shows(lettered("Class will be live soon")) && pictureMoves(playerPicture(), 2000);
    }));
    EXPECT_FALSE(shows(lettered("Unable to play this video")));
    grab(QStringLiteral("live-stream"));
    ASSERT_TRUE(actUntil(QStringLiteral("chat-sent"),
                         [&] { return typeInto("chatField", QStringLiteral("Is the HCF always smaller?")); },
                         [&] { return rooms.reportsOf(QStringLiteral("message")) >= 1; }));
    // The room's answer, from another participant, is shown.
    const auto answerShown = [&] {
        for (const Shown &item : shown())
            for (const char *answer : {"Good question!", "Same doubt here", "Noted. The sheet"})
                if (item.text.startsWith(QLatin1String(answer))) return true;
        return false;
    };
    ASSERT_TRUE(waitFor(QStringLiteral("chat-answered"), [&] {
        return shows(lettered("Is the HCF always smaller?")) && answerShown();
    }));
    grab(QStringLiteral("chat-answered"));
    // Its signed address lives thirty seconds here: the player renews it
    // before it ends, and the picture keeps moving on the new one.
    ASSERT_TRUE(waitFor(QStringLiteral("renewed"),
                        [&] { return requestsTo("GET", "/api/classes/class-hcf-live/playback") >= 2; }, 60000));
    ASSERT_TRUE(waitFor(QStringLiteral("renewed-stream"), [&] { return pictureMoves(playerPicture(), 2000); }));
    grab(QStringLiteral("renewed"));
    // Leaving it, the topic's classes again.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("leave-live-class"), named("playerBackButton"), lettered("Leave")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("topic-again"), lettered("Leave"), named("classesSheetBack")));
}

} // namespace tour_test
