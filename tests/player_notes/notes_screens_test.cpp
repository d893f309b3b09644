// The notes panel, the add-note sheet, the voice dialogs and the class tests
// panel as real screens, offscreen, against the loopback notes service and
// the real playback element; grabbed light and dark for review.
#include "design/qml_support.h"
#include "support/grabs.h"
#include "player_notes/notes_fixture.h"
#include "screens/video_player/notes/class_notes_holder.h"
#include "screens/video_player/notes/notes_panel_state.h"
#include "screens/video_player/notes/voice_note_dialog_state.h"
#include "support/held_replies.h"
#include "support/quick_input.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>

namespace notes_screens_test {

// Builds the page's QML around `panel`, which is pasted in as it stands and so must be one
// complete QML object. It shares the document with the ClassNotesHolder and can refer to it by the
// id `holder`. The Loader keeps the panel alive only while `showPanel` is true, whereas the holder
// lies outside the Loader and outlives it.
QByteArray pageQml(const QByteArray &panel)
{
    return "import QtQuick\nimport Zolvani\nRectangle {\n color: AppColors.backgroundColor\n"
           " property bool showPanel: true\n ClassNotesHolder { id: holder; objectName: \"holder\" }\n"
           " Loader { objectName: \"panelLoader\"; anchors.fill: parent; anchors.margins: 8; active: parent.showPanel\n"
           "  sourceComponent: " + panel + " }\n}\n";
}

// Adds theme control, screen grabs and item lookup to the notes fixture, whose service, player and
// notes path the tests use directly. The lookup helpers take the window as a parameter because a
// test may open several.
class NotesScreensTest : public notes_fixture::NotesTest {
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        AppFonts::load();
        // The theme settings are one instance shared by the whole process, so they are reset
        // before each test and again after it. Reduced motion is switched on after the reset,
        // which could otherwise undo it.
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true);
    }
    void TearDown() override
    {
        // Keeps the last theme a test chose from leaking into whichever test runs next.
        ThemeSettings::instance().reset();
        NotesTest::TearDown();
    }
    void setDark(bool dark)
    {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
    }
    void shot(QmlWindow &view, const QString &name)
    {
        // Lets pending events run first, so that the grab shows the state the test has just
        // reached. A grab that cannot be saved fails the test but does not stop it.
        QCoreApplication::processEvents();
        EXPECT_TRUE(test_grabs::save(view.window->grabWindow(), QStringLiteral("player_notes"), name));
    }
    static QQuickItem *visible(QmlWindow &view, const QString &name, int timeoutMs = 5000)
    {
        // Set inside the polled condition, so what is returned is the result of the last look.
        QQuickItem *found = nullptr;
        // Null when it never showed; callers check it.
        (void)QTest::qWaitFor([&] { return (found = test_env::findVisibleItem(view.window->contentItem(), name)) != nullptr; }, timeoutMs);
        return found;
    }
    // Clicks the middle of `item` once it stopped moving (sheets slide in).
    static void click(QmlWindow &view, QQuickItem *item)
    {
        // Two polls in a row must find the item at the same place. The start value lies off the
        // page, so the first poll normally only records a position. `item` is used without a check
        // and must not be null.
        QPointF last(-1, -1);
        // Still moving after that, the click lands where the item is now.
        (void)QTest::qWaitFor([&] {
            const QPointF now = item->mapToScene(QPointF(0, 0));
            const bool still = now == last;
            last = now;
            return still;
        }, 3000);
        QTest::mouseClick(view.window.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    static NotesPanelState *panelState(QmlWindow &view)
    {
        // The panel is looked up anew on each call, and its state is read from a QML property. The
        // result is null while no panel is visible, which is why the waits below test the pointer
        // before using it.
        QQuickItem *panel = test_env::findVisibleItem(view.window->contentItem(), QStringLiteral("notesPanel"));
        return panel ? qvariant_cast<NotesPanelState *>(panel->property("state_")) : nullptr;
    }
    void servePicture()
    {
        // The picture is drawn and encoded as PNG in memory, so the test needs no image file. The
        // buffer has to be open for writing before the save.
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(QColor("#2E6BCB"));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        service.on("GET", "/media/board.png", fake_api::Reply::text(png, "image/png"));
    }
    void serveMixedNotes()
    {
        servePicture();
        // One note for each case: text with a title and a position, an image with an address, an
        // image without an address whose title repeats its content, and a voice note with null
        // content. The tests rely on this order when they pick cards by index.
        const QJsonArray notes{
            notes_fixture::noteJson("n-1", {{"content", "Cross-multiply: a/b = c/d gives ad = bc"}, {"title", "Ratio trick"}, {"positionSeconds", 605}}),
            notes_fixture::noteJson("n-2", {{"content", "Board at the proof"}, {"mediaType", "image"},
                             {"mediaUrl", service.baseUrl() + "/media/board.png"}, {"positionSeconds", 3600}}),
            notes_fixture::noteJson("n-3", {{"content", "Same"}, {"title", "Same"}, {"mediaType", "image"}}),
            notes_fixture::noteJson("n-4", {{"content", QJsonValue()}, {"mediaType", "audio"}, {"mediaUrl", service.baseUrl() + "/media/voice.m4a"}}),
        };
        service.on("GET", notesPath(), fake_api::Reply::json(QJsonObject{{"notes", notes}}));
    }
};

// `holder` is resolved only once this text is placed inside the page, so neither panel can be
// loaded by itself. The stacked form differs only in being collapsible.
const QByteArray kSidePanel = "NotesTabVideoPlayerScreen { classId: \"c1\"; userId: \"u-1\"; notesHolder: holder }";
const QByteArray kStackedPanel =
    "NotesTabVideoPlayerScreen { classId: \"c1\"; userId: \"u-1\"; notesHolder: holder; collapsible: true }";

} // namespace notes_screens_test

using notes_screens_test::NotesScreensTest;

TEST_F(NotesScreensTest, TheNotesPanelShowsEachKindOfNote)
{
    // The routes must be in place before a window opens, since the panel asks for its notes as it
    // loads.
    serveMixedNotes();
    for (const bool dark : {false, true}) {
        setDark(dark);
        QmlWindow view(notes_screens_test::pageQml(notes_screens_test::kSidePanel), QSize(400, 900));
        ASSERT_TRUE(view.root);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.items("noteCard").size() == 4; }, 20000));
        const QList<QQuickItem *> tags = view.items("noteKindTag");
        // Checked before the tags are picked by index below, as a shorter list would be read past
        // its end.
        ASSERT_EQ(tags.size(), 4);
        EXPECT_EQ(tags[0]->property("label").toString(), QStringLiteral("TEXT NOTE"));
        EXPECT_EQ(tags[1]->property("label").toString(), QStringLiteral("IMAGE NOTE"));
        EXPECT_EQ(tags[2]->property("label").toString(), QStringLiteral("TEXT NOTE")) << "an image note without an address";
        EXPECT_EQ(tags[3]->property("label").toString(), QStringLiteral("AUDIO NOTE"));
        // Hidden labels are skipped, which leaves the two notes that were given a position: 605
        // seconds reads 10:05 and 3600 reads 1:00:00.
        QStringList stamps;
        for (QQuickItem *label : view.items("noteTimestampLabel"))
            if (label->isVisible()) stamps << label->property("text").toString();
        EXPECT_EQ(stamps, (QStringList{"Go to 10:05", "Go to 1:00:00"}));
        // A title equal to its content shows once.
        const QList<QQuickItem *> titles = view.items("noteTitle");
        EXPECT_TRUE(titles[0]->isVisible());
        EXPECT_FALSE(titles[2]->isVisible());
        // Only the fourth note has audio, so one player is expected among the four cards.
        EXPECT_EQ(view.items("audioPlayerWidget").size(), 1);
        // Index 1 is the image note with an address. `value` gives null when the list is too
        // short, which the next line catches.
        QQuickItem *picture = view.items("noteImagePicture").value(1);
        ASSERT_NE(picture, nullptr);
        // The picture arrives over the loopback service after the card exists, so it is waited for
        // before the grab.
        EXPECT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 1; }, 20000)) << "the picture loads";
        shot(view, dark ? "notes_panel_dark" : "notes_panel_light");
    }
}

TEST_F(NotesScreensTest, AnEmptyPanelHintsAndTheStackedPanelStartsCollapsed)
{
    service.on("GET", notesPath(), fake_api::Reply::json(QJsonObject{{"notes", QJsonArray{}}}));
    for (const bool dark : {false, true}) {
        setDark(dark);
        QmlWindow view(notes_screens_test::pageQml(notes_screens_test::kSidePanel), QSize(400, 300));
        ASSERT_NE(visible(view, "notesEmptyHint"), nullptr);
        shot(view, dark ? "notes_empty_dark" : "notes_empty_light");
    }
    // Registers the same route again with four notes. This has to come before the stacked window
    // is created, or that would load the empty list.
    serveMixedNotes();
    setDark(false);
    QmlWindow stacked(notes_screens_test::pageQml(notes_screens_test::kStackedPanel), QSize(400, 300));
    QQuickItem *count = visible(stacked, "notesCount");
    ASSERT_NE(count, nullptr);
    // The count reaches 4 while the panel is still collapsed: notes are loaded without being
    // unfolded, and only the cards stay hidden.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panelState(stacked) && panelState(stacked)->count() == 4; }, 20000));
    // Passes both when no cards have been created yet and when they exist but are hidden.
    EXPECT_TRUE(stacked.items("noteCard").isEmpty() || !stacked.items("noteCard").first()->isVisible());
    shot(stacked, "notes_collapsed_light");
    click(stacked, visible(stacked, "notesTitle"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panelState(stacked)->collapsed(); }, 20000));
    EXPECT_NE(visible(stacked, "noteCard"), nullptr);
}

TEST_F(NotesScreensTest, AStudentWritesANoteWithABoardSnapAndDeletesAnother)
{
    // The media server's routes first: the notes routes are more specific.
    startPlayer(2.0);
    service.on("GET", notesPath(), fake_api::Reply::json(QJsonObject{{"notes", QJsonArray{notes_fixture::noteJson("n-1")}}}));
    // The answer is fixed: whatever text is posted, the note that comes back is "n-new" with this
    // content.
    service.on("POST", notesPath(),
               fake_api::Reply::json(QJsonObject{{"message", "ok"}, {"note", notes_fixture::noteJson("n-new", {{"content", "Snap of the proof"}})}}));
    // The position row and the board snap then work from a player that stands still.
    player->pause();
    for (const bool dark : {false, true}) {
        setDark(dark);
        QmlWindow view(notes_screens_test::pageQml(notes_screens_test::kSidePanel), QSize(420, 820));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panelState(view) && !panelState(view)->loading(); }, 20000));
        QQuickItem *panel = test_env::findVisibleItem(view.window->contentItem(), "notesPanel");
        // The player cannot be named in the page's QML text, so it is handed over once the panel
        // exists. The panel gets a plain pointer, and the fixture keeps ownership.
        panel->setProperty("playerKey", QVariant::fromValue<QObject *>(player.get()));

        click(view, visible(view, "addNoteButton"));
        QQuickItem *sheet = visible(view, "addNoteSheet");
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(visible(view, "notePositionRow"), nullptr);
        click(view, visible(view, "snapBoardButton"));
        // The snap is taken asynchronously, and the path stays empty until there is a picture to
        // attach.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panelState(view)->boardSnapPath().isEmpty(); }, 20000));
        QQuickItem *field = visible(view, "noteTextField");
        // Typed keys go to the window, which passes them to the focused item, so the field needs
        // the focus first.
        field->forceActiveFocus();
        test_env::typeText(view.window.get(), QStringLiteral("Snap of the proof"));
        EXPECT_EQ(panelState(view)->draftText(), QStringLiteral("Snap of the proof"));
        shot(view, dark ? "add_note_sheet_dark" : "add_note_sheet_light");

        click(view, visible(view, "saveNoteButton"));
        // One note from the service's list plus the one just saved makes two cards.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.items("noteCard").size() == 2; }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return test_env::findVisibleItem(view.window->contentItem(), "addNoteSheet") == nullptr; }, 20000))
            << "a saved note closes the sheet";

        // Two quick taps on one card's delete send one request. The answer
        // waits for the second tap, however slow the machine.
        fake_api::HeldReplies deleted;
        // Both answers are held back until `open` is called, so the card is still being deleted
        // when the second tap lands. With two answers ready, a wrongly sent second request would
        // be answered as well and show up in the count.
        service.on("DELETE", "/api/v1/notes/n-1",
                   deleted(fake_api::Reply::json(QJsonObject{{"success", true}}), fake_api::Reply::json(QJsonObject{{"success", true}})));
        // The service keeps its record of requests across both rounds, so the check below compares
        // with this count and not with 1.
        const int before = int(service.requestsTo("/api/v1/notes/n-1").size());
        // The new note's card comes first, so the last delete button belongs to "n-1", the note
        // whose route is held.
        QQuickItem *remove = view.items("noteDeleteButton").last();
        click(view, remove);
        // The fading card keeps its place: a second tap on it sends nothing more.
        EXPECT_EQ(view.items("noteDeleteButton").last(), remove);
        // Sent directly and not through `click`, which would first wait for the card to stand
        // still and so lose the quick second tap.
        QTest::mouseClick(view.window.get(), Qt::LeftButton, {},
                          remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint());
        deleted.open();
        // The card leaves the count only after the service has answered, taking it from 2 to 1.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panelState(view)->count() == 1; }, 20000));
        EXPECT_EQ(service.requestsTo("/api/v1/notes/n-1").size(), before + 1);
        shot(view, dark ? "notes_after_save_dark" : "notes_after_save_light");
        // The next round starts from the service's list again.
        view.root->findChild<ClassNotesHolder *>("holder")->clear();
    }
}

TEST_F(NotesScreensTest, ANoteIsWrittenAndSavedByKeyboardAndShowsSeveralLinesInAShortPanel)
{
    // With no notes to begin with, the single card found at the end can only be the saved one.
    service.on("GET", notesPath(), fake_api::Reply::json(QJsonObject{{"notes", QJsonArray{}}}));
    service.on("POST", notesPath(),
               fake_api::Reply::json(QJsonObject{{"message", "ok"}, {"note", notes_fixture::noteJson("n-new", {{"content", "Tab reached"}})}}));
    // A short window: the player above leaves the panel little height.
    QmlWindow view(notes_screens_test::pageQml(notes_screens_test::kSidePanel), QSize(420, 420));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panelState(view) && !panelState(view)->loading(); }, 20000));
    click(view, visible(view, "addNoteButton"));
    ASSERT_NE(visible(view, "addNoteSheet"), nullptr);
    QQuickItem *field = visible(view, "noteTextField");
    ASSERT_NE(field, nullptr);
    // Tab is pressed until the field has the focus, twelve times at most. The test thus does not
    // depend on how many controls come before it, yet still ends if the field cannot be reached.
    for (int i = 0; i < 12 && !field->hasActiveFocus(); ++i) QTest::keyClick(view.window.get(), Qt::Key_Tab);
    ASSERT_TRUE(field->hasActiveFocus()) << "Tab never reached the note's text";
    test_env::typeText(view.window.get(), QStringLiteral("Tab reached"));
    EXPECT_EQ(panelState(view)->draftText(), QStringLiteral("Tab reached"));
    // The line height comes from the field's own font, so the three-line minimum follows a change
    // of text size.
    const QFontMetricsF metrics(field->property("font").value<QFont>());
    // The height is taken two levels above the field: the box around it is measured, not the field
    // itself.
    EXPECT_GE(field->parentItem()->parentItem()->height(), 3 * metrics.lineSpacing()) << "the text box shows at least three lines";
    shot(view, "add_note_sheet_short");

    // Tab goes on to "Save note", showing where it is, and Enter saves.
    QQuickItem *save = visible(view, "saveNoteButton");
    ASSERT_NE(save, nullptr);
    // Counts the button's visible direct children. A focus mark shows up as one more visible
    // child, so the test needs no name for it.
    const auto partsShown = [&] {
        int n = 0;
        for (QQuickItem *part : save->childItems()) n += part->isVisible();
        return n;
    };
    // Must be taken before Tab moves on, while the button does not yet have the focus.
    const int unfocused = partsShown();
    for (int i = 0; i < 12 && !save->hasActiveFocus(); ++i) QTest::keyClick(view.window.get(), Qt::Key_Tab);
    ASSERT_TRUE(save->hasActiveFocus()) << "Tab never reached \"Save note\"";
    EXPECT_GT(partsShown(), unfocused) << "the focused button shows no focus";
    // The list is fetched and a note is posted at the same path, so the requests have to be told
    // apart by method.
    const auto posts = [&] {
        int n = 0;
        for (const fake_api::RecordedRequest &r : service.requestsTo(notesPath())) n += r.method == "POST";
        return n;
    };
    QTest::keyClick(view.window.get(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.items("noteCard").size() == 1; }, 20000)) << "Enter did not save the note";
    // One press of Enter must send one note, not two.
    EXPECT_EQ(posts(), 1);
}

TEST_F(NotesScreensTest, TheVoiceNoteDialogs)
{
    service.on("GET", notesPath(), fake_api::Reply::json(QJsonObject{{"notes", QJsonArray{}}}));
    for (const bool dark : {false, true}) {
        setDark(dark);
        QmlWindow view(notes_screens_test::pageQml(notes_screens_test::kSidePanel), QSize(420, 820));
        // The add button is used only after the first load has finished.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panelState(view) && !panelState(view)->loading(); }, 20000));
        click(view, visible(view, "addNoteButton"));
        click(view, visible(view, "noteVoicePill"));
        ASSERT_NE(visible(view, "voiceNoteRecordTarget"), nullptr);
        shot(view, dark ? "voice_dialog_dark" : "voice_dialog_light");

        // No microphone here: the dialog records FFmpeg's generated sound.
        auto *recorder = view.window->contentItem()->findChild<VoiceNoteDialogState *>();
        ASSERT_NE(recorder, nullptr);
        // The lavfi input makes a 440 Hz tone, and arealtime paces it at normal speed, so the
        // recording grows with the clock as one from a microphone would.
        test_env::wait(recorder->startRecording(
            {{QStringLiteral("lavfi"), QStringLiteral("sine=frequency=440:sample_rate=44100,arealtime")}}));
        ASSERT_NE(visible(view, "voiceRecordingElapsed"), nullptr);
        // Each tick counts one second, so 65 calls give 1 minute and 5 seconds at once, without
        // the test waiting that long.
        for (int i = 0; i < 65; ++i) recorder->tick();
        EXPECT_EQ(visible(view, "voiceRecordingElapsed")->property("text").toString(), QStringLiteral("01:05"));
        shot(view, dark ? "voice_recording_dark" : "voice_recording_light");
        // The ticks move only the shown time. This waits for sound that has really been recorded,
        // so that there is something to save.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->recordedMs() > 300; }, 20000));
        click(view, visible(view, "voiceSaveButton"));
        // The path is filled in once the recording is finished, some time after the click.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panelState(view)->audioNotePath().isEmpty(); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !test_env::findVisibleItem(view.window->contentItem(), "voiceNoteRecordTarget"); }, 20000));
        ASSERT_NE(visible(view, "noteAttachmentPreview"), nullptr);
        EXPECT_EQ(visible(view, "noteAttachmentTitle")->property("text").toString(), QStringLiteral("Voice note"));
        EXPECT_NE(visible(view, "audioPlayerWidget"), nullptr);
        // With a recording attached, the same pill offers to replace it.
        EXPECT_EQ(visible(view, "noteVoicePill")->property("label").toString(), QStringLiteral("Record again"));
        shot(view, dark ? "add_note_voice_dark" : "add_note_voice_light");
        // Copied before the removal, because the file has to be looked for after the panel has let
        // go of it.
        const QString recorded = panelState(view)->audioNotePath();
        click(view, visible(view, "noteRemoveAttachment"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(recorded); }, 20000)) << "a removed recording is deleted";
    }
}

TEST_F(NotesScreensTest, TheClassTestsPanelOffersEachTestsActions)
{
    // Four tests, each in a different state: untouched, paused, attempted with 1 of 3 attempts
    // used, and both attempted and paused. The last leaves its counts out, so it has no attempts
    // left.
    const QByteArray tests =
        "TestTabVideoPlayerScreen { courseId: \"course-1\"; tests: ["
        "{name: \"Ratios: quick check\", id: \"t-1\"},"
        "{name: \"Proportion drill\", id: \"t-2\", isSeriesPaused: true},"
        "{name: \"Chapter test\", id: \"t-3\", isSeriesAttempted: true, attemptedCount: 1, maxAttemptedLimit: 3},"
        "{name: \"Last year's paper\", id: \"t-4\", isSeriesAttempted: true, isSeriesPaused: true}] }";
    for (const bool dark : {false, true}) {
        setDark(dark);
        QmlWindow view(notes_screens_test::pageQml(tests), QSize(400, 520));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.items("classTestCard").size() == 4; }, 20000));
        // Start, resume and re-attempt each fit one test. Solution and analysis appear twice, for
        // the two attempted tests, and the paused one among those adds no second resume.
        EXPECT_EQ(view.items("classTestChip_start").size(), 1);
        EXPECT_EQ(view.items("classTestChip_resume").size(), 1);
        EXPECT_EQ(view.items("classTestChip_reAttempt").size(), 1);
        EXPECT_EQ(view.items("classTestChip_solution").size(), 2);
        EXPECT_EQ(view.items("classTestChip_analysis").size(), 2);
        shot(view, dark ? "class_tests_dark" : "class_tests_light");

        // Leaving `tests` out altogether must show the empty message, with no cards and no error.
        QmlWindow empty(notes_screens_test::pageQml("TestTabVideoPlayerScreen { courseId: \"course-1\" }"), QSize(400, 200));
        ASSERT_NE(visible(empty, "classTestsEmpty"), nullptr);
        EXPECT_TRUE(empty.items("classTestCard").isEmpty());
    }
}
