// The current-affairs reader in the whole program against the sample
// service: from the free-content hub to today's current affairs, paging
// through the stories by keys, bookmarking one, and the day's quiz that
// unlocks once every story was read and then opens in the test engine.
#include "support/program_fixture.h"
#include "support/answers_taken.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "model/current_affairs/current_affairs_models.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "screens/current_affairs/current_affairs_screen_state.h"
#include "support/held_replies.h"
#include "support/recording_launcher.h"
#include "support/test_paths.h"
#include "utils/html/html_text_block.h"
#include "utils/playback/playback_state.h"
#include "utils/video/desktop_video_controller.h"
#include "view_model/watch_progress_tracker.h"
#include "view_model/app_language.h"

#include <QFile>
#include <QScopeGuard>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace ca_road_test {

using Reply = fake_api::Reply;

// Each test works the started program through taps and keys and reads the result back from three
// places: the items on screen, the reader's state object, and the requests the sample service
// received. Answers the service should give differently are set before startProgram, so the first
// load already meets them.
class CaRoad : public program_fixture::ProgramTest {
protected:
    // The sample day, dated today in India, as the latest day.
    void serveToday(const std::function<void(QJsonObject &)> &alter = {})
    {
        // The answer is built here and now, so alter runs once, inside this call, and whatever it
        // captures need not outlive it.
        service.on("GET", "/api/current-affairs/days/latest", todayAnswer(alter));
    }
    Reply todayAnswer(const std::function<void(QJsonObject &)> &alter = {})
    {
        QFile file(program_fixture::kSampleService + "/api/current-affairs/days/latest.json");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the sample service's latest day";
        // The sample file names the service by a placeholder. It is replaced in the raw bytes
        // before parsing, so each link in the day, however deeply nested, points at the service of
        // this run.
        QByteArray text = file.readAll().replace("{{service}}", service.baseUrl().toUtf8());
        QJsonObject answer = QJsonDocument::fromJson(text).object();
        QJsonObject day = answer.value("data").toObject();
        // The stored date gives way to today's, so the tests do not depend on the day they are
        // run. alter comes after it and may therefore change the date as well as the rest of the
        // day.
        day.insert("date", caDateParam(caToday()));
        if (alter) alter(day);
        // Qt's JSON objects are values: day is a copy, and what was changed in it reaches the
        // answer only by being inserted again.
        answer.insert("data", day);
        return Reply::json(answer);
    }
    static int readersOnStack()
    {
        int readers = 0;
        // Counts by route name over the whole stack, not just its top, so a reader hidden beneath
        // another page is counted too. The comparison adds 1 for a match and 0 otherwise.
        for (const AppRouter::Entry *entry : appRouter().stack())
            readers += entry->info.name == QStringLiteral("CurrentAffairsRoute");
        return readers;
    }
    CurrentAffairsScreenState *holder() const
    {
        // Looked up afresh on each call, because the state belongs to whichever page is current.
        // It is null when there is no page or the page on top is not a reader, so conditions that
        // may run during a change of page test holder() before using it.
        QQuickItem *page = currentPage();
        return page ? page->findChild<CurrentAffairsScreenState *>() : nullptr;
    }
    bool settledOn(int page)
    {
        return waitUntil([&] { return holder() && holder()->page() == page; }, 5000);
    }
    void openFromTheHub(bool dismissTip = true)
    {
        // The session is stored before the program starts, so it comes up signed in and lands on
        // MainRouteNew. The id is the one the "Mark done" request is later expected to carry.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        // A failed ASSERT in a helper ends the helper and not its caller. That is why the helpers
        // that assert are wrapped here, and why the tests wrap openFromTheHub in the same way.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        ASSERT_TRUE(appRouter().push(FreeContentRoute()));
        ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
        QQuickItem *row = find(QStringLiteral("freeToolRow3"));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(tapUntil(row, [] { return appRouter().currentRouteName() == QStringLiteral("CurrentAffairsRoute"); }));
        ASSERT_TRUE(arrive(QStringLiteral("CurrentAffairsRoute")));
        // The route arrives before its day is loaded; the status turns to ready when the stories
        // can be used.
        ASSERT_TRUE(waitUntil([&] { return holder() && holder()->dayStatus() == QStringLiteral("ready"); }));
        // A first visit asks the reading language, then points at where it changes.
        QQuickItem *english = find(QStringLiteral("caLanguageContinue"), view->contentItem());
        ASSERT_NE(english, nullptr);
        ASSERT_TRUE(tapUntil(english, [&] { return find(QStringLiteral("caLanguageTip"), view->contentItem(), 0) != nullptr; }));
        // With dismissTip false the caller gets the reader with the tip still open and holding the
        // keyboard, which is where the coach tip tests begin.
        if (!dismissTip) return;
        click(find(QStringLiteral("caLanguageTip"), view->contentItem()));
        ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("caLanguageTip"), view->contentItem(), 0); }));
    }
};

// The first visit's language sheet by keyboard: Tab goes round its two
// languages and Continue and never reaches the page behind it; Enter on
// Continue gives the language chosen.
TEST_F(CaRoad, TabStaysInsideTheLanguageSheet)
{
    ASSERT_NO_FATAL_FAILURE(serveToday());
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // Pushes the reader directly, since openFromTheHub would press Continue and the sheet under
    // test would be gone.
    ASSERT_TRUE(appRouter().push(CurrentAffairsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("CurrentAffairsRoute")));
    ASSERT_TRUE(waitUntil([&] { return holder() && holder()->dayStatus() == QStringLiteral("ready"); }));
    QQuickItem *sheet = find(QStringLiteral("caLanguageSheet"), view->contentItem());
    ASSERT_NE(sheet, nullptr);
    // Climbs from the item through its parents until it meets the sheet. A null item skips the
    // loop and gives false, so a window with no focus counts as outside the sheet.
    auto inSheet = [&](QQuickItem *item) {
        for (; item; item = item->parentItem())
            if (item == sheet) return true;
        return false;
    };
    // The sheet gets the focus some time after it appears. A Tab sent earlier would start from
    // elsewhere and the loop below would fail for the wrong reason.
    ASSERT_TRUE(waitUntil([&] { return inSheet(view->activeFocusItem()); }))
        << "the keyboard is on " << qPrintable(view->activeFocusItem() ? view->activeFocusItem()->objectName() : "nothing");
    QSet<QString> reached;
    // Eight presses over three stops go round twice and two further (3 + 3 + 2), so the step from
    // the last stop back to the first is tested more than once.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *focused = view->activeFocusItem();
        ASSERT_TRUE(inSheet(focused)) << "Tab left the sheet for "
                                      << qPrintable(focused ? focused->objectName() : QStringLiteral("nothing"));
        // The set folds repeated visits into one name each. A stop with another name would add a
        // fourth entry, and one never reached would leave two; the comparison below fails on both.
        reached.insert(focused->objectName());
    }
    EXPECT_EQ(reached, (QSet<QString>{"caLanguageEnglish", "caLanguageHindi", "caLanguageContinue"}));
    // Three presses are enough to meet each of the three stops from wherever the focus is. The
    // limit keeps the loop from running forever if Hindi cannot be reached; the check of the
    // chosen language at the end then fails.
    for (int i = 0; i < 3 && view->activeFocusItem()->objectName() != "caLanguageHindi"; ++i)
        QTest::keyClick(view.get(), Qt::Key_Tab);
    // Enter on a language only selects it. The sheet stays open, so the next loop can still tab on
    // to Continue, and it is Continue that closes it.
    QTest::keyClick(view.get(), Qt::Key_Return);
    for (int i = 0; i < 3 && view->activeFocusItem()->objectName() != "caLanguageContinue"; ++i)
        QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("caLanguageSheet"), view->contentItem(), 0); }));
    EXPECT_EQ(holder()->property("language").toString(), "Hindi");
}

// One run of the program from start to end, in which each step needs the ones before it: the
// stories have to be turned through to the last before the quiz prompt shows, and the prompt is
// what opens the quiz.
TEST_F(CaRoad, FromTheHubThroughTheStoriesToTheQuiz)
{
    ASSERT_NO_FATAL_FAILURE(serveToday());
    ASSERT_NO_FATAL_FAILURE(openFromTheHub());
    CurrentAffairsScreenState *reader = holder();
    const int n = reader->storyCount();
    // The sample day has four stories, and the position texts "1 / 4" and "4 / 4" below rest on
    // that. If the sample gains or loses a story, this line fails first and says why.
    ASSERT_EQ(n, 4);
    QQuickItem *quizTile = find(QStringLiteral("caDayQuiz"));
    ASSERT_NE(quizTile, nullptr);
    // The lock is judged by what the student sees: a locked tile is drawn faint, an unlocked one
    // at full opacity, as TheOverviewAtThreeWidths checks after the PDF was opened.
    EXPECT_LT(quizTile->opacity(), 1.0) << "today's quiz starts locked";

    // The first headline opens its story; the keys turn the rest.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caStoryCard1")), [&] { return reader->page() == 1; }));
    QQuickItem *position = find(QStringLiteral("caPosition"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->property("text").toString(), QStringLiteral("1 / 4"));

    // Bookmark the story on show.
    QQuickItem *bookmark = find(QStringLiteral("caBookmark"));
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(bookmark->property("tooltip").toString(), QStringLiteral("Bookmark this story"));
    click(bookmark);
    // The button's change and the request are waited for separately, since either may come first.
    // Exactly one request is expected, so a tap that sent its bookmark twice would fail if both
    // had arrived by then.
    ASSERT_TRUE(waitUntil([&] { return bookmark->property("tooltip").toString() == QStringLiteral("Remove bookmark"); }));
    ASSERT_TRUE(waitUntil([&] {
        return service.requestsTo(QStringLiteral("/api/current-affairs/stories/story-rbi-rates/bookmark")).size() == 1;
    }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/current-affairs/stories/story-rbi-rates/bookmark")).first().method, "PUT");

    // Starts from page 1, so three presses give pages 2, 3 and 4. Each page has to settle before
    // the next key, as a key sent during the turn might not count as a turn of its own.
    for (int page = 2; page <= n; ++page) {
        QTest::keyClick(view.get(), Qt::Key_Right);
        ASSERT_TRUE(settledOn(page)) << page;
    }
    EXPECT_EQ(position->property("text").toString(), QStringLiteral("4 / 4"));
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("last_story"), {400, 720, 1300});

    // Every story read: the quiz is offered from the last page, and opens.
    QTest::keyClick(view.get(), Qt::Key_Right);
    QQuickItem *prompt = find(QStringLiteral("caQuizPrompt"));
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(waitUntil([&] { return prompt->opacity() == 1.0; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caPromptQuiz")),
                         [] { return appRouter().currentRouteName() == QStringLiteral("StartTestScreenTestRanking"); }));
    ASSERT_TRUE(arrive(QStringLiteral("StartTestScreenTestRanking")));

    // The quiz's review, opened from its palette, closes on Escape and the
    // quiz goes on with the keys on its screen.
    QQuickItem *quiz = currentPage();
    ASSERT_TRUE(tapUntil(find(QStringLiteral("paletteButton"), nullptr, 20000),
                         [&] { return find(QStringLiteral("submitTestButton"), view->contentItem(), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("submitTestButton"), view->contentItem()),
                         [&] { return find(QStringLiteral("reviewSubmitButton"), view->contentItem(), 0) != nullptr; }));
    // The focus must be inside the review before Escape is sent, or the key could go to the quiz
    // beneath it and test something else.
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem()
                                       && view->activeFocusItem()->objectName() == QStringLiteral("reviewSubmitButton"); }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("reviewTitle"), view->contentItem(), 0); }));
    EXPECT_EQ(currentPage(), quiz);
    // isAncestorOf is false for an item and itself, so focus on the page and focus on something
    // within it are two separate cases.
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() && (view->activeFocusItem() == quiz
                                                                   || quiz->isAncestorOf(view->activeFocusItem())); }));
}

// A reader left while its day is still on its way, or asked for twice as it
// slides in, leaves at most one reader on the stack.
TEST_F(CaRoad, LeavingTheReaderMidLoadLeavesNoReaderBehind)
{
    fake_api::HeldReplies slow;
    const Reply today = todayAnswer();
    // The day's answer is held back until slow.open(), which lets the test leave the reader while
    // it is certainly still loading.
    service.on("GET", "/api/current-affairs/days/latest", slow(today, today));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // With a language already stored, the test need not go through the first visit's sheet, which
    // would otherwise take the Escape meant for the reader.
    SharedPreferenceManager().setString(app_language::preferenceKey, QStringLiteral("English"));
    ASSERT_TRUE(appRouter().push(FreeContentRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
    // The depth is measured rather than assumed, so the checks below say "back at the hub" and
    // "one above the hub" whatever lies beneath it.
    const int hubDepth = appRouter().depth();
    // The day's answer is the program's once its request has ended, answered
    // or dropped with the page.
    test_env::AnswersTaken taken;
    QQuickItem *row = find(QStringLiteral("freeToolRow3"));
    ASSERT_NE(row, nullptr);
    click(row);
    // Sent straight after the first click with no wait between, so it falls while the reader is
    // still coming in. A second push would show as two readers on the stack.
    click(row);
    ASSERT_TRUE(arrive(QStringLiteral("CurrentAffairsRoute")));
    EXPECT_EQ(readersOnStack(), 1) << "a second tap while the reader slid in";
    // Without this wait Escape could come before the day was asked for, and there would be no late
    // answer to test.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() >= 1; }));
    ASSERT_NE(holder(), nullptr);
    EXPECT_EQ(holder()->dayStatus(), QStringLiteral("loading"));

    // Away before the day came.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
    EXPECT_EQ(appRouter().depth(), hubDepth);
    EXPECT_EQ(readersOnStack(), 0);
    // The answer is let go only now that the reader is off the stack, so it arrives for a page
    // that no longer exists.
    slow.open();
    // Three steps from the service to the screen: the service has answered, the program's request
    // has ended, and two more frames have passed. A reader brought back by the late answer would
    // show in the checks that follow; checking sooner could pass before it had the chance.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/current-affairs/days/latest")).last().answeredStatus != 0; }));
    ASSERT_TRUE(taken.waitFor(QStringLiteral("/api/current-affairs/days/latest"), 1)) << "the day reached the program";
    test_env::awaitFrames(2);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("FreeContentRoute"));
    EXPECT_EQ(readersOnStack(), 0);

    // And in again: one reader, on today's day.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("freeToolRow3")), [] { return readersOnStack() == 1; }));
    ASSERT_TRUE(arrive(QStringLiteral("CurrentAffairsRoute")));
    ASSERT_TRUE(waitUntil([&] { return holder() && holder()->dayStatus() == QStringLiteral("ready"); }));
    EXPECT_EQ(readersOnStack(), 1);
    // The depth is checked as well as the number of readers, since another page pushed along with
    // the reader would not show in readersOnStack.
    EXPECT_EQ(appRouter().depth(), hubDepth + 1);
}

// Names and headlines come from the service's editors: markup in them is
// shown as typed, never drawn or fetched.
TEST_F(CaRoad, MarkupInTheServicesTextIsShownAsWritten)
{
    // Each level read from the JSON is a copy, so the changes are put back from the inside out:
    // exam into exams, exams into the story, the story into stories, and those into the day.
    // Leaving out one step would lose the change without an error.
    ASSERT_NO_FATAL_FAILURE(serveToday([](QJsonObject &day) {
        QJsonArray stories = day.value("stories").toArray();
        QJsonObject story = stories.at(0).toObject();
        story.insert("category", "Econ<br>omy");
        // The title is sent with entities while the category and exam name are sent with bare
        // tags. The title is expected decoded once, so "&lt;b&gt;" shows as the characters "<b>"
        // and does not turn into bold.
        story.insert("titleEn", "&lt;img src=&quot;http://127.0.0.1:9/track.png&quot;&gt; RBI &lt;b&gt;holds&lt;/b&gt;");
        QJsonArray exams = story.value("exams").toArray();
        QJsonObject exam = exams.at(0).toObject();
        exam.insert("name", "<i>SSC</i> CGL");
        exams.replace(0, exam);
        story.insert("exams", exams);
        stories.replace(0, story);
        day.insert("stories", stories);
    }));
    ASSERT_NO_FATAL_FAILURE(openFromTheHub());
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caStoryCard1")), [&] { return holder()->page() == 1; }));
    const QStringList written = {QStringLiteral("Econ<br>omy"), QStringLiteral("<i>SSC</i> CGL"),
                                 QStringLiteral("<img src=\"http://127.0.0.1:9/track.png\"> RBI <b>holds</b>")};
    QStringList seen;
    // A std::function and not auto, because the lambda calls itself for the children and needs a
    // name it can capture.
    const std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
        const QString text = item->inherits("QQuickText") ? item->property("text").toString() : QString();
        if (written.contains(text)) {
            seen << text;
            // 0 is Qt's PlainText. A Text item left at its default, AutoText, guesses the format
            // from its content and could draw these strings as markup, although its text property
            // would read the same.
            EXPECT_EQ(item->property("textFormat").toInt(), 0) << "drawn as markup: " << qPrintable(text);
        }
        for (QQuickItem *child : item->childItems()) look(child);
    };
    look(currentPage());
    // The walk only checks texts it comes across, so a string that was changed or left out would
    // pass it unnoticed. This makes each of the three appear at least once.
    for (const QString &text : written) EXPECT_TRUE(seen.contains(text)) << "not on the page: " << qPrintable(text);
}

// A story's summary and body are the service's HTML, drawn by the shared
// renderer: bold, a list and two paragraphs keep their form; a web link
// opens outside the program, a link of another kind does not.
TEST_F(CaRoad, AStoryKeepsItsBoldListAndParagraphsAndOpensOnlyWebLinks)
{
    ASSERT_NO_FATAL_FAILURE(serveToday([](QJsonObject &day) {
        QJsonArray stories = day.value("stories").toArray();
        QJsonObject story = stories.at(0).toObject();
        story.insert("summaryEn", R"(<p>The committee voted <b>5–1</b>: <a href="https://rbi.example/policy">the policy</a>, )"
                                  R"(<a href="file:///etc/passwd">a file</a>.</p>)");
        story.insert("bodyEn", "<p>The repo rate stays at <b>6.5%</b> for a fourth meeting.</p>"
                               "<ul><li>Inflation near its target</li><li>Growth steady</li></ul>"
                               "<p>The next review is in <i>February</i>.</p>");
        stories.replace(0, story);
        day.insert("stories", stories);
    }));
    RecordingLauncher launcher;
    // setInstance hands back the launcher that was in place. The guard is declared after launcher
    // and so runs before it is destroyed, also when an ASSERT leaves the test early; the program
    // is never left with a pointer to a dead object.
    LinkLauncher *desktop = LinkLauncher::setInstance(&launcher);
    const auto restore = qScopeGuard([&] { LinkLauncher::setInstance(desktop); });
    ASSERT_NO_FATAL_FAILURE(openFromTheHub());
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caStoryCard1")), [&] { return holder()->page() == 1; }));

    // Gives the text blocks drawn under the named item, or an empty list while that item is not
    // there, which lets the wait below simply ask again.
    const auto blocksOf = [&](const QString &name) {
        QQuickItem *view = find(name, currentPage());
        return view ? view->findChildren<HtmlTextBlock *>() : QList<HtmlTextBlock *>();
    };
    ASSERT_TRUE(waitUntil([&] { return !blocksOf(QStringLiteral("caStoryBody")).isEmpty(); }));
    QString body;
    QStringList bold;
    for (HtmlTextBlock *block : blocksOf(QStringLiteral("caStoryBody"))) {
        body += block->plainText();
        // Goes through the document's paragraphs and, in each, its fragments, which are runs of
        // text of one format. The bold "6.5%" is thus a fragment of its own, and the list must
        // hold that one entry and no more.
        for (QTextBlock b = block->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() >= QFont::Bold) bold << it.fragment().text();
    }
    EXPECT_FALSE(body.contains(QLatin1Char('<'))) << "drawn, not shown as tags: " << body.toStdString();
    for (const char *text : {"The repo rate stays at", "Inflation near its target", "Growth steady", "The next review is in"})
        EXPECT_TRUE(body.contains(QLatin1String(text))) << text;
    EXPECT_EQ(bold, QStringList{"6.5%"});
    EXPECT_LT(body.indexOf("fourth meeting"), body.indexOf("Inflation")) << "the paragraph, then the list";

    // The links of the summary: a tap on each.
    const QList<HtmlTextBlock *> summary = blocksOf(QStringLiteral("caStorySummary"));
    ASSERT_FALSE(summary.isEmpty());
    const auto tapOn = [&](const QString &words) {
        for (HtmlTextBlock *block : summary) {
            const QTextCursor found = block->document()->find(words);
            if (found.isNull()) continue;
            const QTextBlock b = found.block();
            // Aims one character into the words, so the click falls inside the link and not on its
            // edge. If they start at 25 in a paragraph that starts at 0, at is 26, between the "t"
            // and the "h" of "the".
            const int at = found.selectionStart() + 1 - b.position();
            const QTextLine line = b.layout()->lineForTextPosition(at);
            // The line's coordinates are relative to its paragraph's layout and the layout's to
            // the document, so both are added before the point is mapped from the block to the
            // window. Half the line's height puts the click in the middle of the text.
            const QPointF inBlock = b.layout()->position() + QPointF(line.cursorToX(at), line.y() + line.height() / 2);
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, block->mapToScene(inBlock).toPoint());
            return true;
        }
        return false;
    };
    ASSERT_TRUE(tapOn(QStringLiteral("the policy")));
    ASSERT_TRUE(waitUntil([&] { return !launcher.launched.isEmpty(); }));
    EXPECT_EQ(launcher.launched, QStringList{"https://rbi.example/policy"});
    // That nothing opens cannot be waited for, so the web link is tapped again after the file
    // link. Once two launches are recorded the file tap is past; had it opened, the list would
    // hold the file's address in second place and not the policy twice.
    ASSERT_TRUE(tapOn(QStringLiteral("a file")));
    ASSERT_TRUE(tapOn(QStringLiteral("the policy")));
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 2; }));
    EXPECT_EQ(launcher.launched, QStringList(2, QStringLiteral("https://rbi.example/policy"))) << "the file link is refused";
    EXPECT_EQ(holder()->page(), 1) << "a tap on a link turns no page";

    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("story_html"), {400, 1300});
}

// An attempted quiz opens without a story being read first, and leads to its analysis and not to
// the test engine.
TEST_F(CaRoad, ADoubleTapOnTheDaysQuizOpensItOnce)
{
    ASSERT_NO_FATAL_FAILURE(serveToday([](QJsonObject &day) {
        QJsonObject quiz = day.value("quiz").toObject();
        quiz.insert("isAttempted", true);
        day.insert("quiz", quiz);
    }));
    ASSERT_NO_FATAL_FAILURE(openFromTheHub());
    QQuickItem *quizTile = find(QStringLiteral("caDayQuiz"));
    ASSERT_NE(quizTile, nullptr);
    const int depth = int(appRouter().stack().size());
    // The point is worked out once, before the first click, and both clicks go to the window at
    // that spot. The second therefore lands there whatever the first has set in motion.
    const QPoint at = quizTile->mapToScene(QPointF(quizTile->width() / 2, quizTile->height() / 2)).toPoint();
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(arrive(QStringLiteral("TestAnalysisScreen")));
    // A second opening would add another page on top with the same route name, which arrive cannot
    // tell apart; the depth can.
    EXPECT_EQ(int(appRouter().stack().size()), depth + 1);
}

// Visits the reader's sheets and lists in one run and takes pictures on the way. State carries
// over from step to step, so each sheet is closed, and the library left, before the next step
// needs what was behind it.
TEST_F(CaRoad, TheOverviewAtThreeWidths)
{
    ASSERT_NO_FATAL_FAILURE(serveToday());
    ASSERT_NO_FATAL_FAILURE(openFromTheHub());
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("overview"), {400, 720, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caStoryCard1")), [&] { return holder()->page() == 1; }));
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("story"), {400, 720, 1300});
    // The exam fact opens over the text and closes with a tap on it.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caExamFact")), [&] { return find(QStringLiteral("caExamFactCallout"), nullptr, 0) != nullptr; }));
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("exam_fact"), {400});
    click(find(QStringLiteral("caExamFactCallout")));
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("caExamFactCallout"), nullptr, 0); }));
    click(find(QStringLiteral("caBack")));
    ASSERT_TRUE(settledOn(0));
    // The day segment opens the date picker; the latest day is one tap away.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caDaySegment")),
                         [&] { return find(QStringLiteral("caGoToLatest"), view->contentItem(), 0) != nullptr; }));
    QQuickItem *latest = find(QStringLiteral("caGoToLatest"), view->contentItem());
    ASSERT_NE(latest, nullptr);
    // The picker names its days by date. The cell is looked up with the same
    // caDateParam(caToday()) that dated the sample day, so the month on show has to contain today.
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("caDay_") + caDateParam(caToday()), view->contentItem(), 0) != nullptr; }));
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("date_picker"), {400, 1300});
    // Opening the reader has already asked for the latest day, so the count is taken before the
    // tap and must grow by exactly one.
    const int asked = service.requestsTo(QStringLiteral("/api/current-affairs/days/latest")).size();
    click(latest);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(QStringLiteral("/api/current-affairs/days/latest")).size() == asked + 1; }));
    ASSERT_TRUE(waitUntil([&] { return holder()->dayStatus() == QStringLiteral("ready"); }));
    // The filters sheet narrows the stories to one topic; the student's
    // exams that have stories stand in the grid, each row's tiles as tall as
    // its tallest.
    UserDetailsData user = *UserDataHelper::getInstance().user();
    user.categories = QList<CategoryItem>{{"ssc-cgl", "SSC CGL", "ssc-exams", std::nullopt},
                                          {"ibps-po", "IBPS Probationary Officers", "", std::nullopt},
                                          {"upsc-cse", "UPSC", "", std::nullopt}};
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caFilters")),
                         [&] { return find(QStringLiteral("caFiltersApply"), view->contentItem(), 0) != nullptr; }));
    QQuickItem *all = find(QStringLiteral("caFilterExam_all"), view->contentItem());
    QQuickItem *ibps = find(QStringLiteral("caFilterExam_ibps-po"), view->contentItem());
    ASSERT_TRUE(all && ibps);
    EXPECT_EQ(all->height(), ibps->height()) << "the long name's two lines set its row's height";
    // Equal heights alone would also come about if both tiles were naturally the same. Being
    // taller than its own implicit height shows that the "all" tile was stretched to match the
    // long name beside it.
    EXPECT_GT(all->height(), all->property("implicitHeight").toDouble());
    EXPECT_NE(find(QStringLiteral("caExamMonogram"), ibps), nullptr);
    click(find(QStringLiteral("caFilterTopic_Sports"), view->contentItem()));
    QQuickItem *apply = find(QStringLiteral("caFiltersApply"), view->contentItem());
    // The button counts the result before it is applied: one sample story is about Sports. After
    // the tap storyCount gives the filtered number, 1, and no longer the day's 4.
    ASSERT_TRUE(waitUntil([&] { return apply->property("label").toString() == QStringLiteral("Show 1 story"); }));
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("filters"), {400, 1300});
    click(apply);
    ASSERT_TRUE(waitUntil([&] { return holder()->storyCount() == 1; }));
    ASSERT_NE(find(QStringLiteral("caActiveFilters")), nullptr);
    // The library's videos, searched by a month.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caLibrarySegment")), [&] { return holder()->showLibrary(); }));
    ASSERT_TRUE(waitUntil([&] { return holder()->library().value("videoCount").toInt() > 0; }));
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("library"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caLibrary_videos")),
                         [&] { return find(QStringLiteral("caListRow0"), view->contentItem(), 0) != nullptr; }));
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("videos"), {400, 1300});
    QQuickItem *search = find(QStringLiteral("caVideoSearch"), view->contentItem());
    ASSERT_NE(search, nullptr);
    type(search, QStringLiteral("Nov"));
    // Typing "Nov" has to reach the service as a month in the query. The latest request is the one
    // looked at, because the list was already asked for without a search.
    ASSERT_TRUE(waitUntil([&] {
        const auto asked = service.requestsTo(QStringLiteral("/api/current-affairs/videos"));
        return !asked.isEmpty() && asked.last().query.hasQueryItem(QStringLiteral("month"));
    }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("caVideoSearch"), view->contentItem(), 0); }));
    // The quizzes: an attempted one offers its attempt's PDF.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caLibrary_quizzes")),
                         [&] { return find(QStringLiteral("caQuizPdf1"), view->contentItem(), 0) != nullptr; }));
    // Looked for only after the second row's PDF button has appeared. By then the list is drawn,
    // so a missing button on the first row means it is not offered, not that it is still to come.
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("caQuizPdf0")), nullptr) << "not attempted";
    grabThemes(QStringLiteral("current_affairs"), QStringLiteral("quizzes"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("caQuizPdf1"), view->contentItem(), 0); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caDaySegment")), [&] { return !holder()->showLibrary(); }));
    // The day's PDF unlocks the quiz too.
    QQuickItem *pdf = find(QStringLiteral("caDayPdf"));
    ASSERT_NE(pdf, nullptr);
    // This test has opened just one of the four stories, so it is opening the PDF that unlocks the
    // quiz, not reading through the day.
    ASSERT_TRUE(tapUntil(pdf, [] { return appRouter().currentRouteName() == QStringLiteral("PdfViewRoute"); }));
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("CurrentAffairsRoute")));
    EXPECT_TRUE(waitUntil([&] { return find(QStringLiteral("caDayQuiz"))->opacity() == 1.0; }));
}

// The coach tip as it comes after the first choice of language holds the
// keyboard: Tab stays on its "Got it", ringed, and never walks the screen
// under it, and Enter then closes the tip alone; the keys go back to the
// reader after it.
TEST_F(CaRoad, TheCoachTipHoldsTheKeyboardUntilItCloses)
{
    ASSERT_NO_FATAL_FAILURE(openFromTheHub(false));
    QQuickItem *root = view->contentItem();
    QQuickItem *tip = nullptr;
    // The condition also stores what it finds, so when the wait succeeds tip points at the visible
    // tip for the checks below.
    ASSERT_TRUE(waitUntil([&] { return (tip = test_env::findVisibleItem(root, QStringLiteral("caLanguageTip"))); }));
    auto keysInTip = [&] { return tip->isAncestorOf(view->activeFocusItem()); };
    EXPECT_TRUE(waitUntil(keysInTip)) << "the tip takes the keyboard";
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(view.get(), key);
        // Checked straight after each key with no waiting, so a focus that left the tip and came
        // back later would be caught. Backtab covers the other direction.
        EXPECT_TRUE(keysInTip()) << "Tab stays in the tip";
    }
    EXPECT_EQ(view->activeFocusItem(), find(QStringLiteral("caLanguageTipClose"), root));
    // In Qt Quick Controls visualFocus is set when the focus came by keyboard, which is what the
    // ring is drawn for; focus alone would not show that the student can see it.
    EXPECT_TRUE(view->activeFocusItem()->property("visualFocus").toBool()) << "its focus shows";
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(root, QStringLiteral("caLanguageTip")); }));
    // The same Enter must not also work a control behind the tip, which would show as an open date
    // picker or a page other than 0.
    EXPECT_EQ(test_env::findVisibleItem(root, QStringLiteral("caDatePicker")), nullptr) << "nothing under the tip opened";
    EXPECT_EQ(holder()->page(), 0);
    // The climb starts at the focused item itself, so focus on the page or on anything within it
    // is accepted. It must be back before Escape is pressed, as that key is meant for the reader.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *page = currentPage();
        for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem())
            if (item == page) return true;
        return false;
    })) << "the reader has the keys again";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
}

// The coach tip over the screen takes the keyboard's answers: Escape, Enter
// or Space closes the tip and leaves the screen where it was; the next
// Escape closes the screen.
TEST_F(CaRoad, EscapeOrEnterClosesTheCoachTipBeforeTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(openFromTheHub(false));
    QQuickItem *root = view->contentItem();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        // In the first round the tip is still open from openFromTheHub(false). Each key closes it,
        // so the later rounds choose the language again to bring it back.
        if (!holder()->languageTipShown()) holder()->chooseLanguage(QStringLiteral("English"));
        ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(root, QStringLiteral("caLanguageTip")) != nullptr; }));
        QTest::keyClick(view.get(), key);
        ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(root, QStringLiteral("caLanguageTip")); }));
        // The route is checked after each key, so a key that closed the tip and the reader
        // together is caught in its own round, and the trace names the key.
        EXPECT_EQ(appRouter().currentRouteName(), "CurrentAffairsRoute");
    }
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
}

// The day's video is a class: the class player plays it by its class and
// course, and "Mark done" names the student, the course and the class.
class CaVideoRoad : public CaRoad {
protected:
    // Set in the constructor, which runs before the test's body and so before startProgram. The
    // media file's name comes from the build and is joined to the "/" as one string literal.
    CaVideoRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }
};

TEST_F(CaVideoRoad, TheDaysVideoPlaysInTheClassPlayerAndIsMarkedDone)
{
    ASSERT_NO_FATAL_FAILURE(openFromTheHub());
    ASSERT_TRUE(tapUntil(find(QStringLiteral("caVideoCard")),
                         [] { return appRouter().currentRouteName() == QStringLiteral("VideoPlayerRoute"); }));
    const auto *args = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
    // argsAs gives a pointer, and checking it first turns a route with other arguments into a
    // failed test instead of a crash on the lines below.
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->classId, QStringLiteral("class-div-1"));
    EXPECT_EQ(args->courseId, std::optional<QString>(QStringLiteral("ssc-foundation-2026")));
    ASSERT_TRUE(arrive(QStringLiteral("VideoPlayerRoute")));
    auto *player = currentPage()->findChild<AppropriateVideoPlayerState *>();
    ASSERT_NE(player, nullptr);
    // A position past 1.0 shows that the video is really running; a controller alone would also
    // exist for one that never starts. On failure the player's own error message is printed.
    ASSERT_TRUE(waitUntil([&] { return player->controller() && player->controller()->position() > 1.0; }, 20000))
        << "the video plays: " << player->errorMessage().toStdString();
    EXPECT_FALSE(service.requestsTo("/api/classes/class-div-1/playback").isEmpty());

    QQuickItem *markDone = find(QStringLiteral("markDoneTile"));
    ASSERT_NE(markDone, nullptr);
    ASSERT_TRUE(tapUntil(markDone, [&] { return !service.requestsTo("/api/course-progress/mark-class-as-complete").isEmpty(); }));
    const QJsonObject marked = service.requestsTo("/api/course-progress/mark-class-as-complete").first().json();
    // The whole body is compared: the order of the keys does not matter, but a missing, extra or
    // different field fails.
    EXPECT_EQ(marked, (QJsonObject{{"userId", "64f1c2a9e3b7d81f2a6c9e01"}, {"courseId", "ssc-foundation-2026"},
                                   {"classId", "class-div-1"}}));
    auto *progress = currentPage()->findChild<WatchProgressTracker *>(QStringLiteral("watchProgressTracker"));
    ASSERT_NE(progress, nullptr);
    // The request having gone out says nothing about its outcome. The tracker stops being busy
    // when the reply is in, and only then do the mark and the "Completed" label tell whether it
    // was accepted.
    ASSERT_TRUE(waitUntil([&] { return !progress->markCompleteBusy(); })) << "the service answered";
    EXPECT_TRUE(progress->isMarkedComplete()) << "the service took the mark";
    EXPECT_EQ(markDone->property("label").toString(), "Completed");
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("CurrentAffairsRoute")));
}

} // namespace ca_road_test
