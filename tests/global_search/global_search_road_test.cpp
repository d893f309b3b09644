// The Search tab in the whole program against the sample service: from the
// bar's Search entry, "maths" finds a course, classes, a test and an e-book,
// and each opens where it belongs; a failed start load or search is tried
// again; back goes Home.
#include "support/program_fixture.h"
#include "support/quick_input.h"
#include "support/search_clear.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include "screens/global_search/global_search_screen_state.h"
#include "utils/speech/offline_speech_to_text.h"
#include "utils/theme/theme_settings.h"
#include "global_search/spoken_sound.h"

#include <QScopeGuard>

namespace global_search_road_test {

using Reply = fake_api::Reply;

class GlobalSearchRoad : public program_fixture::ProgramTest {
protected:
    GlobalSearchScreenState *holder() const
    {
        QQuickItem *screen = find(QStringLiteral("globalSearchScreen"), nullptr, 0);
        return screen ? screen->findChild<GlobalSearchScreenState *>() : nullptr;
    }
    bool bodyIs(const char *body)
    {
        return waitUntil([&] { return holder() && holder()->body() == QLatin1String(body); });
    }
    void openSearch()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(tapNamedUntil(QStringLiteral("barEntry5"), [&] { return holder() != nullptr; }));
    }
    static QString topName() { return appRouter().stack().isEmpty() ? QString() : appRouter().stack().last()->info.name; }
    // Taps the card of `id` and waits for the page it opens, then goes back.
    void openAndReturn(const QString &id, const QString &page)
    {
        ASSERT_TRUE(tapNamedUntil(QStringLiteral("searchResultCard_") + id, [&] { return topName() == page; })) << qPrintable(topName());
        ASSERT_TRUE(atRest());
        appRouter().pop();
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
    void showFacet(const QString &id)
    {
        ASSERT_TRUE(tapNamedUntil(QStringLiteral("globalSearchChip_") + id, [&] { return holder()->facet() == id; }));
    }
};

// Microphone → the listening overlay → words → results, with the real
// recogniser hearing a phrase the test made, held back as a quiet
// microphone would be until the test speaks.
TEST_F(GlobalSearchRoad, ASpokenQueryIsHeardInTheOverlayAndSearched)
{
    ASSERT_TRUE(spoken_sound::sounds().error.isEmpty()) << qPrintable(spoken_sound::sounds().error);
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("start"));
    auto gates = std::make_shared<spoken_sound::GatedSource::Gates>();
    gates->start = false;
    gates->end = false;
    SpeechToText::install(std::make_unique<OfflineSpeechToText>([gates] {
        return std::make_unique<spoken_sound::GatedSource>(spoken_sound::sounds().phrase, gates);
    }));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("globalSearchMic"), [&] { return holder()->listening(); }, 60000));
    QQuickItem *layer = find(QStringLiteral("voiceListeningLayer"), view->contentItem());
    ASSERT_NE(layer, nullptr);
    // Only "Cancel" before any words.
    QQuickItem *search = layer->findChild<QQuickItem *>(QStringLiteral("voiceSearch"));
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->isVisible());
    grabThemes(QStringLiteral("global_search"), QStringLiteral("voice_listening"), {400, 1300});
    // The pulse stops while the window is hidden and comes back with it.
    ThemeSettings::instance().setReduceMotion(false);
    EXPECT_TRUE(layer->property("pulsing").toBool());
    view->hide();
    EXPECT_TRUE(waitUntil([&] { return !layer->property("pulsing").toBool(); }));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_TRUE(waitUntil([&] { return layer->property("pulsing").toBool(); }));
    ThemeSettings::instance().setReduceMotion(true);

    gates->set(gates->start);
    ASSERT_TRUE(waitUntil([&] { return search->isVisible(); }, 60000));
    // The words come as they are heard, the whole phrase by its end.
    ASSERT_TRUE(waitUntil([&] { return holder()->fieldText() == QLatin1String("general awareness mock test"); }, 60000))
        << qPrintable(holder()->fieldText());
    EXPECT_TRUE(holder()->listening());
    grabThemes(QStringLiteral("global_search"), QStringLiteral("voice_heard"), {400, 1300});

    // Enter is "Search": listening ends and the words are searched.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !holder()->listening(); }));
    ASSERT_TRUE(bodyIs("results"));
    EXPECT_EQ(holder()->query(), "general awareness mock test");
    EXPECT_NE(find(QStringLiteral("searchResultCard_general-awareness-mock-test-01")), nullptr);
    EXPECT_EQ(find(QStringLiteral("voiceListeningLayer"), view->contentItem(), 0), nullptr);
    EXPECT_EQ(gates->open, 0);

    // Escape is "Cancel": the overlay goes, the sound is released, nothing
    // more is searched.
    const qsizetype searched = service.requestsTo(QStringLiteral("/api/search")).size();
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("globalSearchMic"), [&] { return holder()->listening(); }, 60000));
    ASSERT_NE(find(QStringLiteral("voiceListeningLayer"), view->contentItem()), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !holder()->listening() && gates->open == 0; }));
    EXPECT_EQ(find(QStringLiteral("voiceListeningLayer"), view->contentItem(), 0), nullptr);
    EXPECT_EQ(holder()->fieldText(), "general awareness mock test");
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/search")).size(), searched);
    SpeechToText::install(std::make_unique<OfflineSpeechToText>(speech_audio_source::microphone));
}

// A voice search belongs to the Search tab in view: a page opened over it
// (a notification's link) or another tab ends it, with the overlay and the
// microphone, and nothing is searched behind the student's back.
TEST_F(GlobalSearchRoad, LeavingTheTabOrCoveringItEndsTheVoiceSearch)
{
    ASSERT_TRUE(spoken_sound::sounds().error.isEmpty()) << qPrintable(spoken_sound::sounds().error);
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("start"));
    auto gates = std::make_shared<spoken_sound::GatedSource::Gates>();
    gates->end = false;
    SpeechToText::install(std::make_unique<OfflineSpeechToText>([gates] {
        return std::make_unique<spoken_sound::GatedSource>(spoken_sound::sounds().phrase, gates);
    }));
    const qsizetype searched = service.requestsTo(QStringLiteral("/api/search")).size();
    const QPointer<GlobalSearchScreenState> search = holder();
    const auto listeningFor = [&] {
        return tapNamedUntil(QStringLiteral("globalSearchMic"),
                             [&] { return search->listening() && search->fieldText().startsWith("general"); }, 60000);
    };
    const auto ended = [&] {
        return waitUntil([&] {
            return search && !search->listening() && gates->open == 0
                && find(QStringLiteral("voiceListeningLayer"), view->contentItem(), 0) == nullptr;
        });
    };

    ASSERT_TRUE(listeningFor());
    appRouter().push(DownloadsRoute());
    ASSERT_TRUE(arrive(QStringLiteral("DownloadsRoute")));
    EXPECT_TRUE(ended());
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    ASSERT_TRUE(listeningFor());
    QObject *shell = find(QStringLiteral("globalSearchScreen"))->property("shellState").value<QObject *>();
    ASSERT_NE(shell, nullptr);
    QMetaObject::invokeMethod(shell, "back");
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("homeScreen"), nullptr, 0) != nullptr; }));
    EXPECT_TRUE(ended());
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/search")).size(), searched);

    // Left while the recogniser is still being made ready: once ready, it
    // lets the microphone go and nothing listens.
    auto fresh = std::make_unique<OfflineSpeechToText>([gates] {
        return std::make_unique<spoken_sound::GatedSource>(spoken_sound::sounds().phrase, gates);
    });
    const OfflineSpeechToText *readying = fresh.get();
    SpeechToText::install(std::move(fresh));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("barEntry5"), [&] { return search->tabOnScreen(); }));
    search->toggleVoice();
    QMetaObject::invokeMethod(shell, "back");
    ASSERT_TRUE(waitUntil([&] { return readying->modelLoads() == 1; }, 60000));
    EXPECT_TRUE(ended());
    SpeechToText::install(std::make_unique<OfflineSpeechToText>(speech_audio_source::microphone));
}

// A student's large text in a narrow window: the overlay's texts and
// buttons grow with it and stay inside the window; asked for less motion,
// the pulse holds still.
TEST_F(GlobalSearchRoad, TheOverlayFollowsLargeTextAndLessMotion)
{
    ASSERT_TRUE(spoken_sound::sounds().error.isEmpty()) << qPrintable(spoken_sound::sounds().error);
    ThemeSettings::instance().setDeviceTextScale(2.5);
    ThemeSettings::instance().setReduceMotion(true);
    const auto restore = qScopeGuard([] { ThemeSettings::instance().setDeviceTextScale(1); });
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("start"));
    view->resize(400, 860);
    auto gates = std::make_shared<spoken_sound::GatedSource::Gates>();
    gates->end = false;
    SpeechToText::install(std::make_unique<OfflineSpeechToText>([gates] {
        return std::make_unique<spoken_sound::GatedSource>(spoken_sound::sounds().phrase, gates);
    }));
    const auto restoreSpeech
        = qScopeGuard([] { SpeechToText::install(std::make_unique<OfflineSpeechToText>(speech_audio_source::microphone)); });
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("globalSearchMic"),
                              [&] { return holder()->fieldText() == QLatin1String("general awareness mock test"); }, 60000));
    QQuickItem *layer = find(QStringLiteral("voiceListeningLayer"), view->contentItem());
    ASSERT_NE(layer, nullptr);
    QQuickItem *heading = nullptr;
    for (QQuickItem *item : layer->findChildren<QQuickItem *>())
        if (item->property("text").toString() == QStringLiteral("Listening…")) heading = item;
    QQuickItem *search = layer->findChild<QQuickItem *>(QStringLiteral("voiceSearch"));
    ASSERT_TRUE(heading && search);
    ASSERT_TRUE(waitUntil([&] { return search->isVisible() && layer->width() == 400; }));
    EXPECT_EQ(heading->property("font").value<QFont>().pixelSize(), 50);
    EXPECT_FALSE(layer->property("pulsing").toBool());

    // Every shown part inside the window, and each label inside its button.
    QStringList out;
    const std::function<void(QQuickItem *, QQuickItem *)> walk = [&](QQuickItem *item, QQuickItem *box) {
        for (QQuickItem *child : item->childItems()) {
            if (!child->isVisible() || child->opacity() == 0) continue;
            const QRectF rect = child->mapRectToItem(box, QRectF(0, 0, child->width(), child->height()));
            if (rect.width() > 0 && (rect.left() < -0.5 || rect.right() > box->width() + 0.5))
                out << child->objectName() + QLatin1Char(' ') + child->property("text").toString();
            walk(child, box);
        }
    };
    walk(layer, layer);
    for (const char *name : {"voiceCancel", "voiceSearch"}) {
        QQuickItem *button = layer->findChild<QQuickItem *>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        walk(button, button);
    }
    EXPECT_TRUE(out.isEmpty()) << qPrintable(out.join(QLatin1Char('\n')));
    grabThemes(QStringLiteral("global_search"), QStringLiteral("voice_text_2_5"), {400});

    // By keyboard: Tab walks the two buttons and stays in the overlay, with
    // a ring on the one that has the focus; Escape cancels from any of them.
    view->requestActivate();
    const auto focused = [&] { return view->activeFocusItem() ? view->activeFocusItem()->objectName() : QString(); };
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        walked << focused();
    }
    EXPECT_EQ(walked, QStringList({"voiceCancel", "voiceSearch", "voiceCancel", "voiceSearch"}));
    QTest::keyClick(view.get(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), "voiceCancel");
    QQuickItem *ring = nullptr;
    for (QQuickItem *item : view->activeFocusItem()->findChildren<QQuickItem *>())
        if (QByteArray(item->metaObject()->className()).startsWith("ZvFocusRing")) ring = item;
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(waitUntil([&] { return ring->isVisible() && ring->opacity() > 0; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !holder()->listening() && gates->open == 0; }));
}

TEST_F(GlobalSearchRoad, MathsFindsEveryKindAndEachOpensWhereItBelongs)
{
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("start"));
    ASSERT_NE(find(QStringLiteral("globalSearchRecent_ssc cgl")), nullptr);
    grabThemes(QStringLiteral("global_search"), QStringLiteral("start"), {400, 1300});

    type(find(QStringLiteral("globalSearchField")), QStringLiteral("maths"));
    ASSERT_TRUE(bodyIs("results"));
    EXPECT_EQ(holder()->results()->rowAt(0).value("text").toString(), "6 results");
    grabThemes(QStringLiteral("global_search"), QStringLiteral("results"), {400, 1300});

    // A course opens its page on the first tab and the click is recorded.
    ASSERT_NO_FATAL_FAILURE(openAndReturn(QStringLiteral("ssc-foundation-2026"), QStringLiteral("NewBatchDetailsRoute")));
    EXPECT_EQ(requestsHolding(QStringLiteral("/api/search/click"), "\"resultId\":\"ssc-foundation-2026\""), 1);

    // A recorded class of two of the student's courses asks which one;
    // dismissing the picker opens nothing, a choice opens the player.
    ASSERT_NO_FATAL_FAILURE(showFacet(QStringLiteral("classes")));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("searchResultCard_class-div-1"),
                              [&] { return find(QStringLiteral("classBatchTile1"), view->contentItem(), 0) != nullptr; }));
    grabThemes(QStringLiteral("global_search"), QStringLiteral("batch_picker"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("classBatchPicker"), view->contentItem(), 0) == nullptr; }));
    EXPECT_EQ(topName(), "MainRouteNew");
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("searchResultCard_class-div-1"),
                              [&] { return find(QStringLiteral("classBatchTile1"), view->contentItem(), 0) != nullptr; }));
    // The picker takes the keyboard: down to the second course, Enter.
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topName() == QLatin1String("VideoPlayerRoute"); }));
    const auto *played = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_TRUE(played);
    EXPECT_EQ(*played->classId, "class-div-1");
    EXPECT_EQ(played->courseName, "CGL Recorded Maths");
    EXPECT_EQ(played->courseId, "cgl-recorded-maths");
    EXPECT_FALSE(*played->isLive);
    ASSERT_TRUE(atRest());
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    // A class that was never recorded says so and opens nothing.
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("searchResultCard_class-series-1"),
                              [&] { return requestsHolding(QStringLiteral("/api/search/click"), "class-series-1") == 1; }));
    EXPECT_EQ(topName(), "MainRouteNew");

    // A test opens the launcher in its layout; an e-book opens the reader.
    ASSERT_NO_FATAL_FAILURE(showFacet(QStringLiteral("tests")));
    ASSERT_NO_FATAL_FAILURE(openAndReturn(QStringLiteral("ssc-cgl-tier1-mock-01"), QStringLiteral("GeneralInstructionsScreen")));
    ASSERT_NO_FATAL_FAILURE(showFacet(QStringLiteral("ebooks")));
    ASSERT_NO_FATAL_FAILURE(openAndReturn(QStringLiteral("ebook-number-system"), QStringLiteral("PdfViewRoute")));

    // Nothing found: the trending queries to try instead.
    QQuickItem *field = find(QStringLiteral("globalSearchField"));
    field->setProperty("text", QString());
    type(field, QStringLiteral("zzz"));
    ASSERT_TRUE(bodyIs("noResults"));
    EXPECT_FALSE(holder()->noResultPills().isEmpty());

    // Back goes Home.
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("globalSearchBack"),
                              [&] { return find(QStringLiteral("homeScreen"), nullptr, 0) != nullptr; }));
}

// By keyboard alone: Enter runs the typed term, Tab walks from the field to
// the chips and on to the cards, and Enter on a card opens it.
TEST_F(GlobalSearchRoad, EnterSearchesAndTabReachesChipsAndCards)
{
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("start"));
    view->requestActivate();
    type(find(QStringLiteral("globalSearchField")), QStringLiteral("maths"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Entered, the term is searched at once, not after the typing pause.
    EXPECT_EQ(holder()->query(), "maths");
    ASSERT_TRUE(bodyIs("results"));
    ASSERT_TRUE(nextFrame());
    const auto focusedName = [&] {
        QQuickItem *item = view->activeFocusItem();
        return item ? item->objectName() : QString();
    };
    const auto tabUntil = [&](const QString &prefix) {
        for (int i = 0; i < 16; ++i) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            if (focusedName().startsWith(prefix)) return true;
        }
        return false;
    };
    ASSERT_TRUE(tabUntil(QStringLiteral("globalSearchChip_"))) << qPrintable(focusedName());
    ASSERT_TRUE(tabUntil(QStringLiteral("searchResultCard_"))) << qPrintable(focusedName());
    EXPECT_EQ(focusedName(), "searchResultCard_ssc-foundation-2026");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topName() == QLatin1String("NewBatchDetailsRoute"); }));
}

// The search field's clear button, by keyboard or pointer, empties the
// field and the search with it.
TEST_F(GlobalSearchRoad, TheClearButtonEmptiesTheFieldByKeyboardOrPointer)
{
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("start"));
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    support::walkSearchClear(view.get(), find(QStringLiteral("globalSearchField")), QStringLiteral("globalSearchClear"),
                             currentPage(), [&] { return holder()->query().isEmpty() && holder()->body() == QLatin1String("start"); });
}

TEST_F(GlobalSearchRoad, AFailedStartLoadIsTriedAgain)
{
    service.on("GET", "/api/search/collections", Reply::status(500, QJsonObject{{"message", "down"}}));
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("error"));
    ASSERT_NE(find(QStringLiteral("globalSearchFailure")), nullptr);
    service.on("GET", "/api/search/collections", Reply::fixture(QStringLiteral("service/api/search/collections.json")));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("zvLoadErrorRetry"), [&] { return holder()->body() == QLatin1String("start"); }));
    EXPECT_EQ(holder()->facets().size(), 4);

    // A search that fails shows the failure, not "No matches", and is tried again.
    service.on("POST", "/api/search", Reply::status(502));
    type(find(QStringLiteral("globalSearchField")), QStringLiteral("maths"));
    ASSERT_TRUE(bodyIs("searchError"));
    ASSERT_NE(find(QStringLiteral("globalSearchFailure")), nullptr);
    service.on("POST", "/api/search", Reply::fixture(QStringLiteral("service/api/search/hits.json")));
    ASSERT_TRUE(tapNamedUntil(QStringLiteral("zvLoadErrorRetry"), [&] { return holder()->body() == QLatin1String("results"); }));
}

} // namespace global_search_road_test

namespace global_search_road_test {

// Four hundred trending terms: the start view makes the pills that show in
// their strip, not one per term, and a pill still searches its term.
TEST_F(GlobalSearchRoad, FourHundredTrendingTermsMakeOnlyThePillsThatShow)
{
    constexpr int terms = 400;
    QJsonObject answer = QJsonDocument::fromJson(fake_api::FakeApiService::fixture("service/api/search/trending.json")).object();
    QJsonObject data = answer.value("data").toObject();
    const QJsonObject sample = data.value("courses").toArray().first().toObject();
    QJsonArray courses;
    for (int i = 0; i < terms; ++i) {
        QJsonObject course = sample;
        course["id"] = QStringLiteral("trend-%1").arg(i);
        course["title"] = QStringLiteral("Trending %1").arg(i);
        courses.append(course);
    }
    data["courses"] = courses;
    answer["data"] = data;
    service.on("GET", "/api/search/trending", fake_api::Reply::json(answer));
    ASSERT_NO_FATAL_FAILURE(openSearch());
    ASSERT_TRUE(bodyIs("start"));
    ASSERT_TRUE(waitUntil([&] { return holder()->trending().size() >= terms; }));
    QQuickItem *first = find(QStringLiteral("globalSearchTrending_trend-0"));
    ASSERT_NE(first, nullptr);
    EXPECT_LT(test_env::countPrefixed(currentPage() ? currentPage() : view->contentItem(), QStringLiteral("globalSearchTrending_")), 40)
        << "pills made for terms out of view";
    ASSERT_TRUE(tapUntil(first, [&] { return holder()->query() == "Trending 0"; }));
}

} // namespace global_search_road_test
