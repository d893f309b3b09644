// The editorials and the dictionary in the whole program against the sample
// service: from the free-content hub to today's editorials, into the reader,
// a tapped word's meanings, then the dictionary of the sample world, where a
// bookmarked word shows in the Bookmarked list and every row keeps its own
// word's mark.
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "support/quick_input.h"
#include "support/search_clear.h"
#include "support/test_paths.h"

#include "core/router/app_router.gr.h"
#include "screens/home_screen/nested_tabs/home_tab/home_quick_section.h"
#include "screens/editorial/editorial_narration.h"
#include "utils/theme/theme_settings.h"
#include "view_model/editorial_body_layout.h"
#include "view_model/editorial_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <functional>


namespace editorial_road_test {


// Each test starts the program itself, after storing a session and any routes of its own, so the
// first requests already meet the answers it needs.
class EditorialRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        // The base comes first because the service's address is needed below.
        ProgramTest::SetUp();
        // The cache outlives a test within one process. A meaning left from an earlier test would
        // be shown without a request, and the tests that look for the translate request would find
        // none.
        EditorialViewModel::dropMeaningCache();
        // The meaning service of the sample world is the sample service itself, as scripts/run has it.
        translate.emplace("ZOLVANI_TRANSLATE_SERVICE_URL", service.baseUrl().toUtf8());
    }
    void TearDown() override
    {
        // The program is taken down while the setting still holds; it is given back only
        // afterwards.
        ProgramTest::TearDown();
        translate.reset();
    }

    // The button is looked up inside the word's own tile, as every row has a button of the same
    // name. A missing tile gives a text no real label equals, so a polled comparison simply goes
    // on.
    QString bookmarkLabel(const QString &wordId)
    {
        QQuickItem *tile = find(QStringLiteral("pypWord_") + wordId);
        QQuickItem *button = tile ? find(QStringLiteral("wordBookmark"), tile) : nullptr;
        return button ? button->property("label").toString() : QStringLiteral("<no tile>");
    }
    // Collects the ids of the rows on show, so a test can compare a whole tab's list at once.
    QStringList shownWords()
    {
        QQuickItem *list = find(QStringLiteral("pypWords"));
        QStringList ids;
        // With no list yet the answer is empty, which lets a caller poll this while the page is
        // still being made.
        if (!list) return ids;
        // The rows are visual children of the list's content, not its QObject children.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                // A hidden item is skipped with all its children, so rows kept but not shown do
                // not count.
                if (!child->isVisible()) continue;
                // Eight is the length of "pypWord_": "pypWord_w-abate" gives "w-abate". The search
                // does not go down into a row it has found.
                if (child->objectName().startsWith(QLatin1String("pypWord_"))) ids << child->objectName().mid(8);
                else collect(child);
            }
        };
        collect(list);
        // Child order need not be the order on screen, so the ids are sorted. Comparisons
        // therefore say which words are listed, not where they stand.
        ids.sort();
        return ids;
    }
    // A failing ASSERT leaves this function alone and not the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. The row counts from zero in the hub's list.
    void openFromTheHub(int row, const QString &page)
    {
        ASSERT_TRUE(appRouter().push(FreeContentRoute()));
        // The tap below needs the hub's rows, so the hub has to have arrived first.
        ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
        ASSERT_TRUE(tapUntil(find(QStringLiteral("freeToolRow%1").arg(row)),
                             [&] { return appRouter().currentRouteName() == page; }));
        ASSERT_TRUE(arrive(page));
    }

    // The sample student, signed in, in the reader of the sample's first editorial.
    void openTheSampleEditorial()
    {
        // The session is stored before the program starts, so it comes up signed in and lands on
        // the main page.
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        // Goes straight to the reader, past the hub and the day's list, so leaving it leads back
        // to the main page.
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("EditorialScreen"),
                                              {{QStringLiteral("editorialId"), QStringLiteral("ed-rbi-stance")}}));
        ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    }

    // Optional because its value, the service's address, exists only after the base SetUp().
    std::optional<test_env::ScopedSetting> translate;
};

} // namespace editorial_road_test

using editorial_road_test::EditorialRoad;

// One continuous walk: each part starts on the page, tab and window size the part before it left,
// so moving a step changes what the later ones find.
TEST_F(EditorialRoad, FromTheEditorialsThroughAWordsMeaningToABookmarkedWord)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    EXPECT_TRUE(HomeQuickTilesState::available(HomeQuickShortcut::dailyEditorial));
    EXPECT_TRUE(HomeQuickTilesState::available(HomeQuickShortcut::pyqVocabBooster));

    ASSERT_NO_FATAL_FAILURE(openFromTheHub(0, QStringLiteral("DailyEditorialScreen")));
    QQuickItem *card = find(QStringLiteral("editorialCard0"));
    ASSERT_NE(card, nullptr);
    // A count of one shows that opening the page loads the shown segment's list and nothing for
    // the other.
    EXPECT_EQ(service.requestsTo("/api/editorial-journals").size(), 1) << "NCERT waits for its segment";
    grabThemes(QStringLiteral("editorial"), QStringLiteral("daily"), {400, 1300});
    ASSERT_TRUE(tapUntil(find(QStringLiteral("editorialSegment1")), [&] {
        return service.requestsTo("/api/editorial-journals").size() == 2;
    }));
    // The second request is told from the first by its type in the query.
    EXPECT_EQ(service.requestsTo("/api/editorial-journals").last().query.queryItemValue("type"), "ncert");
    QQuickItem *ncertTab = find(QStringLiteral("editorialNcertTab"));
    ASSERT_NE(ncertTab, nullptr);
    // Both segments have a first card of this name, so the search is kept inside the NCERT tab;
    // otherwise the daily card could answer for it.
    QQuickItem *ncertCard = find(QStringLiteral("editorialCard0"), ncertTab);
    ASSERT_NE(ncertCard, nullptr);
    EXPECT_EQ(ncertCard->property("row").toMap().value("title").toString(), "Class 8 Polity: the Constitution and why we need it");
    grabThemes(QStringLiteral("editorial"), QStringLiteral("ncert"), {400});
    // Away and back again: the count must stay at two, so returning to a segment shows the list
    // already loaded.
    click(find(QStringLiteral("editorialSegment0")));
    click(find(QStringLiteral("editorialSegment1")));
    EXPECT_EQ(service.requestsTo("/api/editorial-journals").size(), 2) << "the NCERT list is loaded once";
    // Back to the daily segment, because the card opened next has to be the daily one.
    click(find(QStringLiteral("editorialSegment0")));

    ASSERT_TRUE(tapUntil(find(QStringLiteral("editorialCard0")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("EditorialScreen"); }));
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    QQuickItem *title = find(QStringLiteral("editorialTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Why the RBI held its rates steady");
    EXPECT_NE(find(QStringLiteral("narrationPlay")), nullptr);
    grabThemes(QStringLiteral("editorial"), QStringLiteral("reader"), {400, 1300});

    // A word of the body opens its meanings.
    QQuickItem *word = find(QStringLiteral("editorialWord_stance"));
    ASSERT_NE(word, nullptr);
    // The meaning arrives from the service after the tap, so the condition is the shown English
    // entry and not just the opened sheet.
    ASSERT_TRUE(tapUntil(word, [&] { return find(QStringLiteral("editorialMeaningENGLISH"), view->contentItem(), 0) != nullptr; }));
    QQuickItem *english = find(QStringLiteral("editorialMeaningENGLISH"), view->contentItem());
    QQuickItem *meaning = find(QStringLiteral("meaningText"), english);
    ASSERT_NE(meaning, nullptr);
    EXPECT_EQ(meaning->property("text").toString(), "an attitude or position taken on an issue");
    // The request carries the tapped word itself, which ties the meaning shown to this word.
    EXPECT_EQ(service.requestsTo("/api/v1/translate").last().json().value("word").toString(), "stance");
    EXPECT_TRUE(word->property("chosen").toBool());
    grabThemes(QStringLiteral("editorial"), QStringLiteral("meaning"), {400});
    click(find(QStringLiteral("editorialSheetClose"), view->contentItem()));
    // Waits until the sheet is gone, so it cannot catch the taps meant for the page beneath it.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("editorialMeaningSheet"), view->contentItem(), 0); }));

    // The like follows the service's answer; in a wide window the actions stand beside the text.
    const QSize narrow = view->size();
    // At 1300 px the page takes its wide layout, the one with the side column; the earlier size is
    // kept in order to return to it.
    view->resize(1300, 860);
    QQuickItem *side = find(QStringLiteral("editorialSideColumn"));
    ASSERT_NE(side, nullptr);
    // Searched inside the side column, which also proves that the action stands there in the wide
    // layout.
    QQuickItem *like = find(QStringLiteral("editorialLike"), side);
    ASSERT_NE(like, nullptr);
    // The number is waited for in the label, as it comes with the service's answer to the like.
    ASSERT_TRUE(tapUntil(like, [&] { return like->property("label").toString() == QStringLiteral("Like · 129"); }));
    EXPECT_EQ(service.requestsTo("/api/editorial/like").last().json().value("editorial_id").toString(), "ed-rbi-stance");
    view->resize(narrow);

    // On to the dictionary: bookmark a word, and the Bookmarked list has it.
    appRouter().maybePop();
    // The pop above leaves the reader and this one the list of editorials, which brings the hub
    // back on top.
    appRouter().maybePop();
    ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
    // The hub's last row is in sight in a wide window.
    view->resize(1300, 860);
    // A frame is drawn after the resize so that the row is tapped where the new layout puts it.
    repaint();
    ASSERT_TRUE(tapUntil(find(QStringLiteral("freeToolRow9")),
                         [&] { return appRouter().currentRouteName() == QStringLiteral("PypDictionary"); }));
    ASSERT_TRUE(arrive(QStringLiteral("PypDictionary")));
    view->resize(narrow);
    // The sample world's words: Candid is read and bookmarked, the rest are new.
    ASSERT_TRUE(waitUntil([&] { return bookmarkLabel("w-abate") == QStringLiteral("Bookmark"); }));
    // The page opens on the unread words: Candid has been read and is missing from them.
    EXPECT_EQ(shownWords(), QStringList({"w-abate", "w-ephemeral", "w-lucid", "w-zeal"}));
    QQuickItem *abate = find(QStringLiteral("pypWord_w-abate"));
    // The label is expected to turn in this row; whether its neighbours kept theirs is checked
    // after the reload.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("wordBookmark"), abate),
                         [&] { return bookmarkLabel("w-abate") == QStringLiteral("Remove bookmark"); }));
    // Candid was bookmarked from the start and Abate has just joined it, so the list must hold
    // exactly these two.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pypTab2")), [&] { return shownWords() == QStringList({"w-abate", "w-candid"}); }))
        << shownWords().join(',').toStdString();
    EXPECT_EQ(bookmarkLabel("w-abate"), "Remove bookmark");
    EXPECT_EQ(bookmarkLabel("w-candid"), "Remove bookmark");

    // Back on Unread, reloaded: every row shows its own word's mark.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pypTab0")), [&] { return shownWords().size() == 4; }));
    // Abate is still among the four: a bookmark does not count as reading. It alone may show the
    // removing label, so a mark carried to another word's row would fail here.
    for (const QString &id : shownWords())
        EXPECT_EQ(bookmarkLabel(id), id == QLatin1String("w-abate") ? "Remove bookmark" : "Bookmark") << id.toStdString();
    // The middle tab holds the words already read, which at this point is Candid alone.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pypTab1")), [&] { return shownWords() == QStringList({"w-candid"}); }));
    EXPECT_EQ(bookmarkLabel("w-candid"), "Remove bookmark");
    ASSERT_TRUE(tapUntil(find(QStringLiteral("pypTab0")), [&] { return shownWords().size() == 4; }));
    // An open word shows its card below its row.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("wordName"), find(QStringLiteral("pypWord_w-abate"))),
                         [&] { return find(QStringLiteral("wordCard"), nullptr, 0) != nullptr; }));
    // Opening a card reports the word as seen, once; the count would show a report sent twice.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/words/seen").size() == 1; }));
    // Read after the word was reported seen: the bookmark made earlier must survive that step.
    EXPECT_EQ(bookmarkLabel("w-abate"), "Remove bookmark") << "the word as the service answered it";
    grabThemes(QStringLiteral("dictionary"), QStringLiteral("open_word"), {400, 1300});
}

// By keyboard alone: Tab to an editorial and Enter opens it; its feedback
// sheet opens with the keyboard in the text field, so a typed space is text
// and Escape closes the sheet; Escape then leaves the reader, the editorials
// and the dictionary, each back to the page below.
TEST_F(EditorialRoad, TheEditorialsAndTheDictionaryByKeyboard)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(openFromTheHub(0, QStringLiteral("DailyEditorialScreen")));
    // Keys go to the window and so reach whichever item has the focus, as a real keyboard's would.
    const auto key = [&](Qt::Key k) { QTest::keyClick(view.get(), k); };
    QQuickItem *card = nullptr;
    // The pointer is set inside the condition, so it holds the card as soon as one exists.
    ASSERT_TRUE(waitUntil([&] { return (card = find(QStringLiteral("editorialCard0"), nullptr, 0)); }));
    // The number of Tabs is capped, so a card outside the focus order fails at the next assertion
    // instead of looping forever.
    for (int i = 0; i < 30 && view->activeFocusItem() != card; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), card) << "Tab reaches the first editorial";
    key(Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));

    QQuickItem *feedback = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (feedback = find(QStringLiteral("editorialFeedback"), nullptr, 0)); }));
    for (int i = 0; i < 60 && view->activeFocusItem() != feedback; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), feedback) << "Tab reaches Feedback";
    key(Qt::Key_Return);
    QQuickItem *field = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (field = find(QStringLiteral("editorialFeedbackField"), view->contentItem(), 0)); }));
    // Typing has to wait for this; keys sent earlier would go to whatever still held the focus.
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() == field; })) << "the keyboard is in the text field";
    // The space in the middle is the point: on a focused button it would press, in the field it is
    // just a character.
    for (const char c : QByteArrayLiteral("too short")) QTest::keyClick(view.get(), c);
    EXPECT_EQ(field->property("text").toString(), "too short") << "a typed space is text, never a tap on Close";
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("editorialFeedbackForm"), view->contentItem(), 0); }));
    // No request means Escape dropped the text without sending it, and the walk by Tab past the
    // other controls triggered no like.
    EXPECT_TRUE(service.requestsTo("/api/editorial/feedback").isEmpty());
    EXPECT_TRUE(service.requestsTo("/api/editorial/like").isEmpty());

    // With the sheet closed, each Escape now leaves one page: first the reader, then the list.
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("DailyEditorialScreen")));
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));

    // The dictionary: Tab to a word, Enter opens its card, Escape leaves.
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("PypDictionary"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("PypDictionary")));
    QQuickItem *word = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (word = find(QStringLiteral("pypWord_w-abate"), nullptr, 0)); }));
    // The focus may rest on a part of the row, such as its name or its button, so the parents are
    // climbed until the row itself is met.
    const auto inWord = [&] {
        for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem())
            if (item == word) return true;
        return false;
    };
    for (int i = 0; i < 40 && !inWord(); ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(inWord()) << "Tab reaches the word";
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("wordCard"), nullptr, 0) != nullptr; }));
    // The dictionary was pushed right on top of the hub, so one Escape shows the hub, even with a
    // word's card open.
    key(Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
}

// The narration plays from the sample's made media.
class EditorialNarrationRoad : public EditorialRoad {
protected:
    // GoogleTest constructs the fixture before it calls SetUp(), so the folder is already set when
    // the base class prepares the sample world.
    EditorialNarrationRoad() { worldOptions.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA); }
};

// A window widened past 720 px while the narration plays lays the page out
// again; the narration plays on from where it was, and the new card shows it.
TEST_F(EditorialNarrationRoad, TheNarrationPlaysOnAcrossTheWideLayout)
{
    ASSERT_NO_FATAL_FAILURE(openTheSampleEditorial());
    QQuickItem *play = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (play = find(QStringLiteral("narrationPlay"), nullptr, 0)); }));
    // A QPointer turns null when its object is destroyed, which lets the test ask below whether
    // the player outlived the change of layout.
    QPointer<EditorialNarration> narration = currentPage()->findChild<EditorialNarration *>();
    ASSERT_NE(narration, nullptr);
    ASSERT_TRUE(tapUntil(play, [&] { return narration->playing(); }));
    // At least a second is played first, so a player that began again, or a card left at 00:00,
    // can be told from one that went on.
    ASSERT_TRUE(waitUntil([&] { return narration->positionMs() >= 1000; }, 20000));

    view->resize(1300, 860);
    // The side column marks the new layout as built; what is checked next is the state after the
    // switch.
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editorialSideColumn"), nullptr, 0) != nullptr; }));
    ASSERT_FALSE(narration.isNull()) << "the player outlives the narrow layout";
    // Taken after the switch: a later position greater than this proves the sound still advances
    // and is not merely reported as playing.
    const qint64 atSwitch = narration->positionMs();
    EXPECT_EQ(currentPage()->findChildren<EditorialNarration *>().size(), 1) << "one player for the page";
    EXPECT_TRUE(narration->playing());
    ASSERT_TRUE(waitUntil([&] { return narration->positionMs() > atSwitch; }, 20000)) << "it plays on";
    // The position and the button are looked up anew, because those found earlier belonged to the
    // narrow layout.
    QQuickItem *shown = find(QStringLiteral("narrationPosition"));
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->property("text").toString(), "00:00");
    QQuickItem *widePlay = find(QStringLiteral("narrationPlay"));
    ASSERT_NE(widePlay, nullptr);
    click(widePlay);
    EXPECT_TRUE(waitUntil([&] { return !narration->playing(); })) << "the new card's button pauses it";
}

// The narration is heard only while its page shows: another editorial
// opened over it pauses it (no two narrations at once), and it stays paused
// on the way back; its page closing stops it at once, before the page goes.
TEST_F(EditorialNarrationRoad, TheNarrationPausesUnderAnotherPageAndStopsWithItsOwn)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("EditorialScreen"), {{QStringLiteral("editorialId"), QStringLiteral("ed-rbi-stance")}}));
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    QQuickItem *play = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (play = find(QStringLiteral("narrationPlay"), nullptr, 0)); }));
    // Kept for the whole test: once another page lies on top, currentPage() no longer leads to
    // this player.
    QPointer<EditorialNarration> narration = currentPage()->findChild<EditorialNarration *>();
    ASSERT_NE(narration, nullptr);
    ASSERT_TRUE(tapUntil(play, [&] { return narration->playing(); }));

    // The same editorial again is enough, since it opens as a page of its own over the first.
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("EditorialScreen"), {{QStringLiteral("editorialId"), QStringLiteral("ed-rbi-stance")}}));
    EXPECT_TRUE(waitUntil([&] { return !narration->playing(); })) << "paused under the page opened over it";
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    // Both pages bear the same route name, so arriving cannot tell them apart; it is the pop that
    // brings the first one back.
    appRouter().pop();
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    EXPECT_FALSE(narration->playing()) << "it stays paused on the way back";

    play = find(QStringLiteral("narrationPlay"));
    // Played again, so that closing the page has something to stop.
    ASSERT_TRUE(tapUntil(play, [&] { return narration->playing(); }));
    appRouter().pop();
    // Looked at right after the pop with no wait: either the player went with its page or it is
    // already silent.
    EXPECT_TRUE(narration.isNull() || !narration->playing()) << "stopped as its page closes";
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// A student without a pointer reads a word's meanings: Tab into the body,
// walk to the third word, open it, and come back to the same word.
TEST_F(EditorialRoad, AWordsMeaningsByKeyboardAlone)
{
    ASSERT_NO_FATAL_FAILURE(openTheSampleEditorial());
    QQuickItem *body = find(QStringLiteral("editorialBody"));
    ASSERT_NE(body, nullptr);
    const auto key = [&](Qt::Key k) { QTest::keyClick(view.get(), k); };
    // At most thirty Tabs; if the body cannot be reached, the assertion after the loop says so.
    for (int i = 0; i < 30 && view->activeFocusItem() != body; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), body) << "Tab reaches the body";
    // The focus came by key, so the body has to show it; the mark then starts on its first word.
    EXPECT_TRUE(body->property("visualFocus").toBool());
    QQuickItem *first = find(QStringLiteral("editorialWord_The"), body);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->property("marked").toBool());

    // "The Reserve Bank of India's": the third word is Bank.
    key(Qt::Key_Right);
    // The first Right goes from "The" to "Reserve" and this one to "Bank".
    key(Qt::Key_Right);
    QQuickItem *bank = find(QStringLiteral("editorialWord_Bank"), body);
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->property("marked").toBool());
    // The mark moves on and is not left behind on the word it came from.
    EXPECT_FALSE(first->property("marked").toBool());
    grabThemes(QStringLiteral("editorial"), QStringLiteral("reader_keyboard"), {400});
    key(Qt::Key_Return);
    QQuickItem *sheet = find(QStringLiteral("editorialMeaningSheet"), view->contentItem());
    ASSERT_NE(sheet, nullptr);
    // The sheet is given the cleaned word: "Bank" on the page becomes "bank" here and in the
    // request.
    EXPECT_EQ(sheet->property("word").toString(), "bank");
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editorialMeaningENGLISH"), view->contentItem(), 0) != nullptr; }));
    const auto asked = service.requestsTo("/api/v1/translate");
    // Exactly one request can be expected because SetUp() emptied the cache of meanings.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().json().value("word").toString(), "bank") << "the meaning asked is the marked word's";
    EXPECT_TRUE(bank->property("chosen").toBool()) << "the word is chosen as a tap would choose it";

    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("editorialMeaningSheet"), view->contentItem(), 0); }));
    // The focus may return a little after the sheet has closed, and the next key must not be sent
    // before it does.
    ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() == body; })) << "focus comes back to the body";
    EXPECT_TRUE(bank->property("marked").toBool()) << "on the same word";
    // "of" follows "Bank" in the text, so this step also proves that the position was kept while
    // the sheet was open.
    key(Qt::Key_Right);
    QQuickItem *of = find(QStringLiteral("editorialWord_of"), body);
    EXPECT_TRUE(of->property("marked").toBool());

    // Down to the line below and Up back to the line of "of".
    const std::function<QQuickItem *(QQuickItem *)> marked = [&](QQuickItem *item) -> QQuickItem * {
        // Depth first: the first marked item met on the way down is the answer, and null if there
        // is none.
        if (item->property("marked").toBool()) return item;
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            if (QQuickItem *found = marked(child)) return found;
        return nullptr;
    };
    // The top of the word in the body's coordinates, so words of one line compare equal. A missing
    // word gives -1, which is above every line.
    const auto lineOf = [&](QQuickItem *item) { return item ? item->mapToItem(body, QPointF(0, 0)).y() : -1.0; };
    key(Qt::Key_Down);
    QQuickItem *below = marked(body);
    ASSERT_NE(below, nullptr);
    // The extra pixel keeps a rounding difference within one line from passing as a step down.
    EXPECT_GT(lineOf(below), lineOf(of) + 1) << below->objectName().toStdString();
    key(Qt::Key_Up);
    // The line is compared and not the word, as Up may come back to a neighbour of "of".
    EXPECT_DOUBLE_EQ(lineOf(marked(body)), lineOf(of));
    EXPECT_EQ(view->activeFocusItem(), body) << "the steps keep the focus in the body";
}

// What the service writes in titles, subjects, the body's words, word names,
// meanings, examples and reports is shown as written, never read as markup.
// The free-content hub by keyboard alone: Tab walks its cards with the focus
// shown, and Enter opens the one it is on.
TEST_F(EditorialRoad, TheFreeContentHubByKeyboardAlone)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(FreeContentRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("FreeContentRoute")));
    QQuickItem *row = find(QStringLiteral("freeToolRow0"));
    ASSERT_NE(row, nullptr);
    // Counts the card's visible direct children, each adding 0 or 1; a focus mark drawn as a child
    // of its own raises the number.
    const auto partsShown = [&] {
        int n = 0;
        for (QQuickItem *part : row->childItems()) n += part->isVisible();
        return n;
    };
    // Taken before the first Tab, as the figure to compare the focused card with.
    const int unfocused = partsShown();
    for (int i = 0; i < 10 && view->activeFocusItem() != row; ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), row) << "Tab never reached the first card";
    EXPECT_GT(partsShown(), unfocused) << "the focused card shows no focus";
    // Return goes to the focused card, the hub's first, which opens the day's editorials.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("DailyEditorialScreen")));
}

TEST_F(EditorialRoad, TheServicesTextsAreShownAsWritten)
{
    using fake_api::Reply;
    // Each text holds a tag that would vanish or change the look if it were read as rich text, so
    // the difference shows on screen.
    const QString listTitle = QStringLiteral("<b>Loud</b> rates");
    const QString subject = QStringLiteral("<i>Economy</i>");
    const QString title = QStringLiteral("<a href=\"https://elsewhere.example/\">claim</a> the stance");
    // The word as the reader should name and show it, tags included; the article below writes it
    // with escaped brackets.
    const QString bodyWord = QStringLiteral("<u>stance</u>");
    const QString name = QStringLiteral("<font color=\"red\">Abate</font>");
    const QString meaning = QStringLiteral("<img src=\"https://elsewhere.example/pixel.png\">less");
    const QString example = QStringLiteral("<s>The storm</s> abated.");
    const QString synonym = QStringLiteral("<sup>ease</sup>");
    const QString reason = QStringLiteral("<h1>Wrong</h1>");
    // The list's title differs from the article's, so the card and the reader are each tested with
    // a text of their own.
    const QJsonObject row{{"id", "ed-loud"}, {"title", listTitle}, {"subject", subject}, {"time", "2026-12-17T04:30:00.000Z"}};
    // The answers are registered before the program starts, so no list can be loaded from the
    // sample's own texts.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/editorial-journals"),
               Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{row}}}));
    // The body's text holds the tags as characters: they reach the screen as words.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/editorial-journals/ed-loud"),
               Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"},
                                       {"data", QJsonObject{{"id", "ed-loud"}, {"title", title}, {"subject", subject},
                                                            {"journal", "<p>A &lt;u&gt;stance&lt;/u&gt; held</p>"}}}}));
    // One word fills every place the dictionary shows text in: both meanings, the example, the
    // usage, the word lists and a report.
    const QJsonObject word{{"id", "w-loud"}, {"name", name}, {"meaning_en", meaning}, {"meaning_hi", meaning},
                           {"example", example}, {"usage", QJsonArray{example}}, {"synonyms", QJsonArray{synonym}},
                           {"antonyms", QJsonArray{synonym}}, {"isSeen", true}, {"isBookmarked", false},
                           {"examAppearances", QJsonObject{{"synonyms", QJsonArray{synonym}}}},
                           {"reports", QJsonArray{QJsonObject{{"reason", reason}, {"explanation", example}}}}};
    service.on(QStringLiteral("GET"), QStringLiteral("/api/words/*"),
               Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{word}},
                                       {"pagination", QJsonObject{{"totalPages", 1}}}}));
    // Gathers every written text, so that each page can be searched for all of them in a single
    // check.
    const QStringList written{listTitle, subject, title, bodyWord, name, meaning, example, synonym, reason};
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    ASSERT_NO_FATAL_FAILURE(openFromTheHub(0, QStringLiteral("DailyEditorialScreen")));
    QQuickItem *card = find(QStringLiteral("editorialCard0"));
    ASSERT_NE(card, nullptr);
    // The texts that were read as markup are joined into one string and compared with an empty
    // one, so a failure prints which they were.
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");

    ASSERT_TRUE(tapUntil(card, [&] { return appRouter().currentRouteName() == QStringLiteral("EditorialScreen"); }));
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    // The escaped brackets are decoded once, into characters: "&lt;u&gt;stance" becomes the plain
    // word "<u>stance", and its item is named after that.
    ASSERT_NE(find(QStringLiteral("editorialWord_") + bodyWord), nullptr);
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
    grabThemes(QStringLiteral("editorial"), QStringLiteral("reader_written_texts"), {400});

    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("PypDictionary"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("PypDictionary")));
    QQuickItem *tile = find(QStringLiteral("pypWord_w-loud"));
    ASSERT_NE(tile, nullptr);
    // The card shows the word's longer texts, so it must be open before they can be checked.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("wordName"), tile),
                         [&] { return find(QStringLiteral("wordCard"), nullptr, 0) != nullptr; }));
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
    // A wide window adds a panel with text items of its own, so the same check is made again
    // there.
    view->resize(1300, 860);
    ASSERT_NE(find(QStringLiteral("pypPanelName")), nullptr);
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
    grabThemes(QStringLiteral("dictionary"), QStringLiteral("written_texts"), {400, 1300});
}

// The dictionary's search clears by its button, by keyboard or pointer, and
// every word is listed again.
TEST_F(EditorialRoad, TheDictionarysSearchClearsByItsButton)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("PypDictionary"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("PypDictionary")));
    // The full list of four is the state the search must come back to, so it has to be there
    // before the search starts.
    ASSERT_TRUE(waitUntil([&] { return shownWords().size() == 4; }));
    // Qt gives an item active focus only in an active window, so the window is activated before
    // the keyboard is used.
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // The shared walk gets a condition of this page: the search counts as cleared when all four
    // words are listed again.
    support::walkSearchClear(view.get(), find(QStringLiteral("pypSearch")), QStringLiteral("pypClearSearch"), currentPage(),
                             [&] { return shownWords().size() == 4; });
}

// Escape in the dictionary's search that holds text empties it, lists
// every word again and leaves the keys in it; an empty search lets Escape
// leave the page.
TEST_F(EditorialRoad, EscapeInTheDictionarysSearchEmptiesItBeforeLeaving)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("PypDictionary"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("PypDictionary")));
    ASSERT_TRUE(waitUntil([&] { return shownWords().size() == 4; }));
    QQuickItem *search = find(QStringLiteral("pypSearch"));
    ASSERT_NE(search, nullptr);
    type(search, QStringLiteral("zeal"));
    // The search must really have narrowed the list, otherwise its return to four words below
    // would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return shownWords().size() < 4; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // One frame is let pass, so that a page wrongly closed by the key has had time to go.
    ASSERT_TRUE(nextFrame());
    ASSERT_EQ(appRouter().currentRouteName(), "PypDictionary") << "Escape left the page with its search";
    EXPECT_EQ(search->property("text").toString(), "");
    EXPECT_TRUE(waitUntil([&] { return shownWords().size() == 4; }));
    // The field keeps the focus, so the next Escape is sent to the same place and now finds it
    // empty.
    EXPECT_TRUE(search->hasActiveFocus());
    // The dictionary was opened straight from the main page, and that is where this second Escape
    // leads.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(arrive(QStringLiteral("MainRouteNew"))) << appRouter().currentRouteName().toStdString();
}

// Three hundred reports on a word: their sheet makes the rows that show,
// and the last is reached by scrolling within the sheet.
TEST_F(EditorialRoad, AWordsThreeHundredReportsScrollInTheirSheet)
{
    using fake_api::Reply;
    constexpr int filed = 300;
    QJsonArray reports;
    // Reasons are numbered from 0 to 299, so the last row to look for is the one of filed - 1.
    for (int i = 0; i < filed; ++i)
        reports.append(QJsonObject{{"reason", QStringLiteral("Reason %1").arg(i)}, {"explanation", "Wrong meaning"}});
    const QJsonObject word{{"id", "w-many"}, {"name", "Abate"}, {"meaning_en", "to lessen"}, {"meaning_hi", "कम होना"},
                           {"isSeen", true}, {"isBookmarked", false}, {"reports", reports}};
    // Every word list gets this one word on a single page, whichever tab asks for it.
    service.on(QStringLiteral("GET"), QStringLiteral("/api/words/*"),
               Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{word}},
                                       {"pagination", QJsonObject{{"totalPages", 1}}}}));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("PypDictionary"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("PypDictionary")));
    QQuickItem *tile = find(QStringLiteral("pypWord_w-many"));
    ASSERT_NE(tile, nullptr);
    // Called by name on the row, which skips the taps leading there; invokeMethod() returns false
    // if the row has no such method.
    ASSERT_TRUE(QMetaObject::invokeMethod(tile, "openReports"));
    QQuickItem *list = find(QStringLiteral("pypReportsList"), view->contentItem());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(find(QStringLiteral("pypReport0"), view->contentItem()), nullptr);
    // Rows are made for what the list shows and a little around it, so the count stays far below
    // 300.
    EXPECT_LT(test_env::countNumbered(view->contentItem(), QStringLiteral("pypReport")), 40) << "rows made for reports out of view";
    // The list's own method jumps to the end, and the rows there are made on arrival.
    ASSERT_TRUE(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
    EXPECT_NE(find(QStringLiteral("pypReport") + QString::number(filed - 1), view->contentItem()), nullptr);
    // Still under forty after the jump: the rows from the top were let go and not kept beside the
    // new ones.
    EXPECT_LT(test_env::countNumbered(view->contentItem(), QStringLiteral("pypReport")), 40);
}

// A hundred times the sample's article: the body makes the words of the
// lines near the page's window, not every word; Down walks the keyboard's
// mark line by line to the very last word, which the page keeps in sight.
TEST_F(EditorialRoad, AHundredfoldArticleMakesTheLinesInSightAndTheKeysReachItsLastWord)
{
    // The sample article is read as raw text and changed here, so its placeholder for the
    // service's address must be filled in by hand on the next line.
    QByteArray text = fake_api::FakeApiService::fixture(QStringLiteral("service/api/editorial-journals/ed-rbi-stance.json"));
    text.replace("{{service}}", service.baseUrl().toUtf8());
    QJsonObject answer = QJsonDocument::fromJson(text).object();
    QJsonObject data = answer.value("data").toObject();
    const QString journal = data.value("journal").toString();
    // The same paragraphs a hundred times over, under an id of their own, so the sample's first
    // editorial stays as it is.
    data.insert("journal", journal.repeated(100));
    data.insert("id", "ed-long");
    answer.insert("data", data);
    service.on(QStringLiteral("GET"), QStringLiteral("/api/editorial-journals/ed-long"), fake_api::Reply::json(answer));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("EditorialScreen"), {{QStringLiteral("editorialId"), QStringLiteral("ed-long")}}));
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    auto *reader = currentPage()->findChild<EditorialViewModel *>();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(waitUntil([&] { return reader->hasEditorial(); }));
    QQuickItem *body = find(QStringLiteral("editorialBody"));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editorialWord_The"), body, 0) != nullptr; }));
    // Split by the same function the page's words come from, so an index in this list is a
    // position of the reader's word cursor.
    const QVariantList pieces = editorial_text::bodyPieces(reader->blocks());
    ASSERT_GT(pieces.size(), 4000);
    // Counts the word items that exist under the body at this moment, not the words of the
    // article.
    const auto made = [&] { return test_env::countPrefixed(body, QStringLiteral("editorialWord_")); };
    // Fewer than 900 items for more than 4000 pieces: the bound fails if the body makes an item
    // for every word.
    EXPECT_LT(made(), 900) << "only the words of the lines near the window are made";
    // The body lies somewhere inside the page's scrolling area. The parents are climbed to reach
    // it, as its height is the part of the page in sight.
    QQuickItem *flick = body->parentItem();
    while (flick && !flick->inherits("QQuickFlickable")) flick = flick->parentItem();
    ASSERT_NE(flick, nullptr);
    // The full height has to be there although few words are, or the page could not be scrolled to
    // the end.
    EXPECT_GT(body->height(), flick->height() * 40) << "the body stands as tall as all its lines";

    // The mark, from the first word down every line to the last one.
    const auto key = [&](Qt::Key k) { QTest::keyClick(view.get(), k); };
    for (int i = 0; i < 30 && view->activeFocusItem() != body; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(view->activeFocusItem(), body) << "Tab reaches the body";
    // A piece whose cleaned word is empty, such as a lone sign, takes no mark, so the search runs
    // back from the end to the last piece that does.
    int lastWord = -1;
    for (int pos = int(pieces.size()) - 1; pos >= 0 && lastWord < 0; --pos)
        if (!pieces.at(pos).toMap().value("word").toString().isEmpty()) lastWord = pos;
    int lines = 0;
    // What the walk made at its most, step by step: the lines near the mark, never the article.
    int most = made();
    // The cap ends a walk that would never arrive; the assertion after it then tells how many
    // steps were made.
    while (reader->wordCursor() != lastWord && lines < 5000) {
        const int before = reader->wordCursor();
        key(Qt::Key_Down);
        // On the last line Down has nowhere to go, so Right takes over, one word at a time, up to
        // the last word.
        if (reader->wordCursor() == before) key(Qt::Key_Right);
        // Neither key moved the mark, so going on would repeat the same step to the cap.
        if (reader->wordCursor() == before) break;
        ++lines;
        // Measured after every step, since a body that makes words along the way without letting
        // any go would look fine at the start.
        most = std::max(most, made());
    }
    ASSERT_EQ(reader->wordCursor(), lastWord) << "after " << lines << " steps";
    // Makes sure the walk crossed many lines and did not jump to the end.
    EXPECT_GT(lines, 100);
    EXPECT_LT(most, 900) << "the words made stay bounded all the way down";
    const QString lastText = pieces.at(lastWord).toMap().value("text").toString();
    QQuickItem *marked = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        const std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *item) -> QQuickItem * {
            if (item->property("marked").toBool()) return item;
            const QList<QQuickItem *> children = item->childItems();
            for (QQuickItem *child : children)
                if (QQuickItem *found = search(child)) return found;
            return nullptr;
        };
        // Searched afresh at each try, because word items come and go as the page scrolls and an
        // older pointer may be dead.
        marked = search(body);
        if (!marked) return false;
        // Measured against the scrolling area: the word is in sight when its top is not above 0
        // and its bottom not below the area's height.
        const double top = marked->mapToItem(flick, QPointF(0, 0)).y();
        return top >= 0 && top + marked->height() <= flick->height();
    })) << "the marked word is made and in sight";
    // Item names hold the text as written, with its punctuation, so the piece's "text" is used
    // here and not its cleaned "word".
    EXPECT_EQ(marked->objectName(), QStringLiteral("editorialWord_") + lastText);
    EXPECT_LT(made(), 900);
    EXPECT_EQ(view->activeFocusItem(), body);
}

// In a narrow window, a word wider than the body (a long address) wraps within
// the body's edge, and the word after it stands below it, not over it.
TEST_F(EditorialRoad, AWordWiderThanTheBodyWrapsWithinItsEdge)
{
    // 320 characters without a space, far more than one line of a 400 px window can hold.
    const QString endless = QStringLiteral("https://example.org/") + QString(300, QLatin1Char('a'));
    service.on(QStringLiteral("GET"), QStringLiteral("/api/editorial-journals/ed-wide"),
               fake_api::Reply::json(QJsonObject{
                   {"state", 200}, {"msg", "ok"},
                   {"data", QJsonObject{{"id", "ed-wide"}, {"title", "Addresses"},
                                        {"journal", "<p>See " + endless + " after</p><p>Closing words</p>"}}}}));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // Narrowed before the page is opened, so the article is laid out at this width from the start.
    view->resize(400, 860);
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("EditorialScreen"), {{QStringLiteral("editorialId"), QStringLiteral("ed-wide")}}));
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    QQuickItem *body = find(QStringLiteral("editorialBody"));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editorialWord_after"), body, 0) != nullptr; }));
    QQuickItem *wide = find(QStringLiteral("editorialWord_") + endless, body);
    QQuickItem *after = find(QStringLiteral("editorialWord_after"), body);
    ASSERT_NE(wide, nullptr);
    // The word's box in the body's coordinates, so it can be held against the body's width and the
    // other words' places.
    const QRectF wideBox = wide->mapRectToItem(body, QRectF(0, 0, wide->width(), wide->height()));
    // The place of the following word is waited for, as it settles with the layout; one pixel is
    // allowed for rounding.
    ASSERT_TRUE(waitUntil([&] { return after->mapToItem(body, QPointF(0, 0)).y() >= wideBox.bottom() - 1; }))
        << "the word after the long one stands over it";
    EXPECT_LE(wideBox.right(), body->width() + 0.5) << "the long word runs off the body's edge";
    // "See" fills a single line, so more than three times its height means the address really took
    // several.
    EXPECT_GT(wide->height(), 3 * find(QStringLiteral("editorialWord_See"), body)->height()) << "the long word does not wrap";
    // The next paragraph must start below the word after the address, so the added height pushes
    // down everything that follows.
    EXPECT_GE(find(QStringLiteral("editorialWord_Closing"), body)->mapToItem(body, QPointF(0, 0)).y(),
              after->mapToItem(body, QPointF(0, 0)).y() + after->height());
    grabThemes(QStringLiteral("editorial"), QStringLiteral("reader_wide_word"), {400});
}

// The reading text follows the student's text size: at two and a half times
// the words are as large, every line laid again within the body's width, and
// back at the usual size while the article is open, they are laid again.
TEST_F(EditorialRoad, TheBodysWordsFollowTheTextSize)
{
    // Set before the program starts, so the article is first laid out at the large size.
    ThemeSettings::instance().setDeviceTextScale(2.5);
    // The theme settings outlive the test. The guard puts the scale back however the test ends,
    // including a failed ASSERT, which returns early.
    const auto normal = qScopeGuard([] { ThemeSettings::instance().setDeviceTextScale(1); });
    ASSERT_NO_FATAL_FAILURE(openTheSampleEditorial());
    view->resize(400, 860);
    QQuickItem *body = find(QStringLiteral("editorialBody"));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editorialWord_stance"), body, 0) != nullptr; }));
    auto *layout = body->findChild<EditorialBodyLayout *>();
    ASSERT_NE(layout, nullptr);
    QQuickItem *word = find(QStringLiteral("editorialWord_stance"), body);
    // 16 px at the usual size times 2.5 gives 40.
    EXPECT_DOUBLE_EQ(word->property("font").value<QFont>().pixelSize(), 40) << "the words keep their size at large text";
    // True when every word has a place and none ends beyond the body, half a pixel allowed for
    // rounding. The boxes cover the whole article, also the words not made.
    const auto within = [&] {
        for (const QRectF &box : layout->boxes())
            if (box.isEmpty() || box.right() > body->width() + 0.5) return false;
        return true;
    };
    ASSERT_TRUE(waitUntil(within)) << "a line runs off the body's edge";
    // The height at the large size, for comparison once the scale is back.
    const qreal large = layout->height();
    grabThemes(QStringLiteral("editorial"), QStringLiteral("reader_large_text"), {400});

    ThemeSettings::instance().setDeviceTextScale(1);
    // Smaller words make lower lines and also fewer of them, so the height falls to less than half
    // and not merely by the scale.
    ASSERT_TRUE(waitUntil([&] { return layout->height() < large / 2; })) << "the lines are not laid again at the usual size";
    EXPECT_TRUE(within());
    // The word is found again at each try, as the new layout may have replaced its item; 16 px is
    // the usual size.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *now = find(QStringLiteral("editorialWord_stance"), body, 0);
        return now && now->property("font").value<QFont>().pixelSize() == 16;
    }));
}

// An Urdu paragraph reads from the right: its first word drawn at the body's
// right edge, the next to its left; the Hindi one after it from the left.
TEST_F(EditorialRoad, AParagraphWrittenRightToLeftIsDrawnFromTheRight)
{
    // Two different Urdu words, so each can be found by its own item name.
    const QString first = QString::fromUtf8("\u0645\u0639\u06CC\u0634\u062A"), second = QString::fromUtf8("\u0628\u0627\u0632\u0627\u0631");
    const QString hindi = QString::fromUtf8("\u0905\u0930\u094D\u0925\u0935\u094D\u092F\u0935\u0938\u094D\u0925\u093E");
    service.on(QStringLiteral("GET"), QStringLiteral("/api/editorial-journals/ed-urdu"),
               fake_api::Reply::json(QJsonObject{
                   {"state", 200}, {"msg", "ok"},
                   {"data", QJsonObject{{"id", "ed-urdu"}, {"title", "Languages"},
                                        {"journal", "<p>" + first + " " + second + "</p><p>" + hindi + " words</p>"}}}}));
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("EditorialScreen"), {{QStringLiteral("editorialId"), QStringLiteral("ed-urdu")}}));
    ASSERT_TRUE(arrive(QStringLiteral("EditorialScreen")));
    QQuickItem *body = find(QStringLiteral("editorialBody"));
    ASSERT_NE(body, nullptr);
    // The Hindi word stands in the last paragraph; once it is made, the body has reached its end.
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("editorialWord_") + hindi, body, 0) != nullptr; }));
    // A word not yet made gives an empty box whose right edge is 0, so the wait below goes on
    // until the real one stands at the body's edge.
    const auto box = [&](const QString &text) {
        QQuickItem *word = find(QStringLiteral("editorialWord_") + text, body);
        return word ? word->mapRectToItem(body, QRectF(0, 0, word->width(), word->height())) : QRectF();
    };
    ASSERT_TRUE(waitUntil([&] { return std::abs(box(first).right() - body->width()) < 1; })) << box(first).right() << " of " << body->width();
    // The second word has to end where the first begins or further left, with half a pixel for
    // rounding.
    EXPECT_LT(box(second).right(), box(first).left() + 0.5);
    // The paragraph after the Urdu one starts at the left edge again, so the direction is chosen
    // for each paragraph and not for the article.
    EXPECT_NEAR(box(hindi).left(), 0, 0.5);
    grabThemes(QStringLiteral("editorial"), QStringLiteral("reader_right_to_left"), {400});
}
