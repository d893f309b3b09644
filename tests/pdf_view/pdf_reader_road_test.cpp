// A student's road into the full-screen PDF reader: the route opens the
// reader, which asks the PDF download manager for the PDF served by the
// loopback service; the app bar offers what the caller allowed; a PDF that
// cannot be had shows why, with "Open in browser" and "Retry".
// Grabs in both themes at two widths are written for review.
#include "pdf_reader_road_fixture.h"
#include "repository/downloads_repository.h"
#include "screens/downloaded_videos/revision/revision_sheet_state.h"
#include "utils/links/link_launcher.h"
#include "view_model/attempt_pdf_view_model.h"

#include <QJsonObject>

namespace pdf_reader_road_test {

// Opens the reader once per row and compares the three app bar actions with the row's
// expectations.
TEST_F(PdfReaderRoadTest, AppBarActionsFollowWhatTheCallerAllowed)
{
    // The first four fields are the input, with "what" printed when a row fails; the last three
    // say which action must be visible.
    struct Case {
        const char *what;
        bool allowOfflineDownload;
        bool allowDownload;
        std::optional<QString> savedDownloadKey;
        bool offline, saveButton, overflow;
    };
    // With both permissions the offline button stays in the bar and saving to the device moves
    // into the menu, so the save button itself is hidden. With a saved key the same two
    // permissions give only the save button, since there is nothing left to keep offline.
    const std::vector<Case> cases{
        {"offline only", true, false, std::nullopt, true, false, false},
        {"device only", false, true, std::nullopt, false, true, false},
        {"both: offline plus a menu", true, true, std::nullopt, true, false, true},
        {"neither", false, false, std::nullopt, false, false, false},
        {"a saved download is saved already", true, true, QString("id:pdf-77"), false, true, false},
    };
    for (const Case &c : cases) {
        // There is no wait for the file: the actions must be right as soon as the reader is on
        // top, whatever the download is doing.
        open({.pdfUrl = address("/files/algebra-notes.pdf"), .title = QString("Algebra notes"),
              .allowDownload = c.allowDownload, .savedDownloadKey = c.savedDownloadKey,
              .allowOfflineDownload = c.allowOfflineDownload});
        EXPECT_EQ(shows("pdfOfflineAction"), c.offline) << c.what;
        EXPECT_EQ(shows("pdfSaveToDevice"), c.saveButton) << c.what;
        EXPECT_EQ(shows("pdfOverflowMenu"), c.overflow) << c.what;
        EXPECT_EQ(item("pdfTitle")->property("text").toString(), "Algebra notes");
        // Empties the router between rows. With the old reader still on top, the wait in open()
        // could be satisfied by it and the next row would check the wrong page.
        AppRouter::instance().resetForTest();
    }
}

// Follows one failure through all it offers: the reason, the hand-over to the browser and a second
// attempt.
TEST_F(PdfReaderRoadTest, AFailedOpenSaysWhyAndRetries)
{
    open({.pdfUrl = address("/files/missing.pdf")});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "failure"; }, 20000));
    // No title was passed in, so the bar falls back to "PDF".
    EXPECT_EQ(item("pdfTitle")->property("text").toString(), "PDF");
    EXPECT_FALSE(state->session()->failureText().isEmpty());
    EXPECT_TRUE(shows("pdfOpenFailure"));
    // The view must show the session's own text, so the wording can change without touching this
    // test.
    EXPECT_EQ(item("pdfOpenFailureText")->property("text").toString(), state->session()->failureText());
    EXPECT_TRUE(shows("pdfOpenInBrowser"));
    ASSERT_TRUE(item("pdfRetry")->isEnabled());
    // Without a file the bar stays.
    EXPECT_TRUE(item("pdfAppBar")->property("shown").toBool());
    shot("reader_failure_light_400");

    // "Open in browser" hands the address to the desktop.
    RecordingLauncher launcher;
    // Swaps in the recording launcher, so that the click is noted and no real browser starts. The
    // pointer returned is the launcher to put back.
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    QMetaObject::invokeMethod(item("pdfOpenInBrowser"), "clicked");
    // The result is kept instead of asserted here, because a fatal assertion would leave the test
    // before the old launcher is restored, with the global pointer aimed at a local object that
    // has ended.
    const bool launched = QTest::qWaitFor([&] { return !launcher.launched.isEmpty(); }, 5000);
    LinkLauncher::setInstance(previous);
    ASSERT_TRUE(launched);
    EXPECT_EQ(launcher.launched, QStringList{address("/files/missing.pdf")});

    // Still one request: handing over the address fetched nothing through the reader. This is also
    // the baseline for the retry.
    EXPECT_EQ(service.requestsTo("/files/missing.pdf").size(), 1);
    QMetaObject::invokeMethod(item("pdfRetry"), "clicked");
    // The request count is what proves the retry. The body already reads "failure" before the
    // click, so waiting for that alone could succeed at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/files/missing.pdf").size() == 2; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "failure"; }, 20000));
}

// Results' "View PDF" on a finished analysis PDF: the reader opens it (never
// the desktop's own viewer).
TEST_F(PdfReaderRoadTest, ResultsViewPdfOpensTheReader)
{
    // This view model is shared by the whole process, so it is emptied before the seeding and
    // again at the end.
    AttemptPdfViewModel &jobs = AttemptPdfViewModel::getInstance();
    jobs.resetForTest();
    // Seeds a finished job under the same id the button below carries, so the button finds a PDF
    // ready without any job having run.
    jobs.seed(QStringLiteral("t-9"),
              UserPdfResult::fromJson(QJsonObject{{"status", "done"},
                                                  {"url", address("/files/algebra-notes.pdf")},
                                                  {"fileName", "ssc-mock-9.pdf"},
                                                  {"generatedAt", "2026-03-05T10:37:00Z"}}));
    // The results header's PDF button above the router's pages, as on the analysis screen.
    window = std::make_unique<QmlWindow>("import QtQuick\nimport Zolvani\nItem {\n"
                                         " NavigationHost { objectName: \"host\"; anchors.fill: parent }\n"
                                         " AttemptPdfButton { testId: \"t-9\"; title: \"Mock 9\"; size: 44; x: 300; y: 700 }\n}",
                                         QSize(400, 760));
    // The host is not the root here but a child of the wrapping Item, so it is looked up by name
    // and set by hand. With that, current(), reader() and item() work as they do after show().
    host = window->items(QStringLiteral("host")).value(0);
    ASSERT_TRUE(host);
    QQuickItem *pdfButton = window->items(QStringLiteral("attemptPdfButton")).value(0);
    ASSERT_TRUE(pdfButton);
    qml_scene::click(*window, pdfButton);
    // The entry appears some time after the click, and it is searched for across the window
    // because it need not be inside the router's page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonLabelled(QStringLiteral("View PDF")); }, 20000));
    qml_scene::click(*window, buttonLabelled(QStringLiteral("View PDF")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return onReader() && reader(); }, 20000));
    PdfViewScreenState *state = reader();
    EXPECT_EQ(state->property("pdfUrl").toString(), address("/files/algebra-notes.pdf"));
    // The title comes from the file name: "ssc-mock-9.pdf" loses its extension and its hyphens
    // become spaces.
    EXPECT_EQ(item("pdfTitle")->property("text").toString(), "ssc mock 9");
    // Only the beginning is checked, a fixed word and the attempt's id between colons; what
    // follows is left open.
    EXPECT_TRUE(state->property("pdfId").toString().startsWith("attempt-pdf:t-9:"));
    EXPECT_TRUE(shows("pdfOfflineAction"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000));
    // The window goes first, so the PDF button no longer exists when the jobs it shows are
    // cleared.
    window.reset();
    jobs.resetForTest();
}

// The set-up deleted all downloads, so this key has no record behind it and the opening must fail,
// which gives the retry something to do.
TEST_F(PdfReaderRoadTest, ASavedDownloadIsOpenedByItsKey)
{
    open({.pdfUrl = QString(), .savedDownloadKey = QString("id:pdf-77")});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "failure"; }, 20000));
    // The key passed in is used unchanged, and it is retained although the opening failed.
    EXPECT_EQ(state->session()->downloadKey(), QString("id:pdf-77"));
    EXPECT_EQ(state->session()->retainedKey(), QString("id:pdf-77"));
    // Without an address there is nothing to hand to a browser and nothing to fetch for offline,
    // so both actions are missing while "Retry" stays.
    EXPECT_FALSE(shows("pdfOpenInBrowser"));
    EXPECT_FALSE(shows("pdfOfflineAction"));
    EXPECT_TRUE(item("pdfRetry")->isEnabled());
    // No request reaches the service in this case, so the retry is observed through the session.
    // The counter is attached before the click and ignores the failure already on screen.
    const std::shared_ptr<int> failedAgain = countFailedOpenings(state->session());
    QMetaObject::invokeMethod(item("pdfRetry"), "clicked");
    ASSERT_TRUE(QTest::qWaitFor([&] { return *failedAgain == 1; }, 20000)) << "Try again opened the download again";
    EXPECT_EQ(state->session()->downloadKey(), QString("id:pdf-77"));
}

// A saved key and an address are both given. The recorded request shows that the address is what
// the reader opened.
TEST_F(PdfReaderRoadTest, AnEmptySavedKeyOpensTheAddress)
{
    open({.pdfUrl = address("/files/missing.pdf"), .savedDownloadKey = QString("")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader()->session()->body() == "failure"; }, 20000));
    EXPECT_EQ(service.requestsTo("/files/missing.pdf").size(), 1) << "the address was asked for";
    EXPECT_TRUE(reader()->session()->hasRemoteAddress());
}

// Opens two PDFs that differ in their access source: a course PDF gets the rating button, a class
// PDF does not.
TEST_F(PdfReaderRoadTest, CoursePdfsAreRatedWithTheirCourse)
{
    open({.pdfUrl = address("/files/algebra-notes.pdf"), .pdfId = QString("pdf-9"),
          .accessSource = std::make_shared<const PdfAccessSource>(PdfAccessSource{PdfAccessKind::coursePdf, "course-1", "pdf-9"})});
    // The button is waited for, since it may appear later than the reader itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows("pdfRateButton"); }, 20000));
    EXPECT_EQ(item("pdfRateButton")->property("tooltip").toString(), reader()->ratingTooltip());
    EXPECT_TRUE(reader()->ratingTooltip().startsWith("Rate this "));
    // The service records what it was asked, which shows that the query carried both the PDF's id
    // and its course's id.
    const auto asked = service.requestsTo("/api/feedback/mine");
    ASSERT_FALSE(asked.isEmpty());
    // Decoded fully, so that percent-encoding cannot hide the ids from the text search.
    const QString query = asked.first().query.toString(QUrl::FullyDecoded);
    EXPECT_TRUE(query.contains("pdf-9")) << query.toStdString();
    EXPECT_TRUE(query.contains("course-1")) << query.toStdString();
    AppRouter::instance().resetForTest();

    open({.pdfUrl = address("/files/algebra-notes.pdf"), .pdfId = QString("pdf-7"),
          .accessSource = std::make_shared<const PdfAccessSource>(PdfAccessSource{PdfAccessKind::classPdf, "class-3", "pdf-7"})});
    EXPECT_FALSE(reader()->hasRating());
    // The holder is found even when hidden, because item() falls back to a hidden match. Its
    // inactive state shows that the button was not merely made invisible.
    EXPECT_FALSE(item("pdfRateHolder")->property("active").toBool());
}

// Writes four pictures, two themes by two sizes, under names such as reader_failure_dark_1300.
TEST_F(PdfReaderRoadTest, GrabsInBothThemesAndWidths)
{
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(400, 760), QSize(1300, 820)}) {
            // The theme is set while no new window exists yet, so every page of the next one is
            // built in it.
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            // Drops the old window before show() builds the next, so that two hosts do not follow
            // the one router together.
            window.reset();
            show(size);
            open({.pdfUrl = address("/files/missing.pdf"), .title = QString("Quantitative aptitude — practice set 4"),
                  .allowDownload = true});
            ASSERT_TRUE(QTest::qWaitFor([&] { return reader()->session()->body() == "failure"; }, 20000));
            shot(QStringLiteral("reader_failure_%1_%2").arg(dark ? "dark" : "light").arg(size.width()));
            // Leaves the router empty, so the next window starts without the page of this round.
            AppRouter::instance().resetForTest();
        }
    }
}

// The app bar's menu by keyboard: Enter on it puts the keyboard on its first
// entry with the ring shown, Escape closes it and gives the keyboard back to
// the menu button, and Enter on the entry picks it.
TEST_F(PdfReaderRoadTest, TheAppBarMenuWorksByKeyboard)
{
    // Both permissions are given because the menu is offered only for that combination, as the
    // table of app bar actions shows.
    open({.pdfUrl = address("/files/algebra-notes.pdf"), .title = QString("Algebra notes"), .allowDownload = true,
          .allowOfflineDownload = true});
    PdfViewScreenState *state = reader();
    // The entry picked at the end saves a copy, so the file has to be there first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000));
    QQuickItem *overflow = item("pdfOverflowMenu");
    ASSERT_NE(overflow, nullptr);
    window->window->requestActivate();
    // Tab is named as the reason, so the focus counts as given by keyboard, which Qt Quick
    // controls use to decide whether to show a ring.
    overflow->forceActiveFocus(Qt::TabFocusReason);
    // Asks the window afresh at every use, because the focus moves between the button and the menu
    // during the test.
    auto focused = [&] { return window->window->activeFocusItem(); };
    // Escape comes first because it leaves nothing changed, while Enter starts a save. The order
    // also lets the check at the top of the second round prove that Escape gave the focus back to
    // the button.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Enter");
        ASSERT_EQ(focused(), overflow);
        QTest::keyClick(window->window.get(), Qt::Key_Return);
        // The focus item can be null while the menu opens, so it is tested before its name is
        // read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && focused()->objectName() == "zvOptionsMenuItem"; }, 20000))
            << "the keyboard is on " << qPrintable(focused() ? focused()->objectName() : "nothing");
        EXPECT_TRUE(focused()->property("visualFocus").toBool()) << "no focus ring";
        QTest::keyClick(window->window.get(), key);
        if (key == Qt::Key_Escape) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return findItems(window->window->contentItem(), "zvOptionsMenuItem").isEmpty(); }, 20000));
            // Closing the menu must not count as choosing its entry.
            EXPECT_FALSE(state->savingToDevice());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return state->savingToDevice(); }, 20000)) << "Enter picked nothing";
        }
    }
}

// Saved for offline, the reader asks the revision question about the PDF by
// its title in plain text; "Not now" tags nothing.
TEST_F(PdfReaderRoadTest, SavingForOfflineAsksTheRevisionQuestion)
{
    // The title carries tags and a trailing space, and the sheet is expected to show it as
    // "Algebra notes".
    open({.pdfUrl = address("/files/algebra-notes.pdf"), .title = QString("<b>Algebra</b> notes "),
          .allowOfflineDownload = true});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000));
    QMetaObject::invokeMethod(item("pdfOfflineAction"), "clicked");
    // The label exists only on the sheet, so finding it means the question is on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonLabelled(QStringLiteral("Not now")); }, 20000));
    const QList<QQuickItem *> sheets = findItems(window->window->contentItem(), QStringLiteral("revisionSheet"));
    // One save must ask once; a second sheet would also make the choice of the first in the list
    // arbitrary.
    ASSERT_EQ(sheets.size(), 1);
    auto *sheet = sheets.first()->property("sheetState").value<RevisionSheetState *>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->property("kind").toString(), "pdf");
    EXPECT_EQ(sheet->property("title").toString(), "Algebra notes");
    EXPECT_TRUE(sheet->question().startsWith("Tag this PDF with your exams"));
    // Copied while the sheet is open, since its state is not to be used after it closes. It must
    // equal the session's key, or a tag would be filed under another download.
    const QString key = sheet->property("key").toString();
    EXPECT_EQ(key, state->session()->downloadKey());
    qml_scene::click(*window, buttonLabelled(QStringLiteral("Not now")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItems(window->window->contentItem(), QStringLiteral("revisionSheet")).isEmpty(); }, 20000));
    // Opens the repository and reads the stored tag, so the check does not rest on what the sheet
    // last showed.
    EXPECT_FALSE(test_env::wait(DownloadsRepository::open())->tagFor(key));
}

// A PDF filed for revision and then removed from Downloads inside the
// reader is no longer kept: its filing goes with it, as the downloads page's
// removal takes it, so saving the PDF again asks afresh.
TEST_F(PdfReaderRoadTest, RemovingAPdfFromDownloadsInTheReaderDropsItsRevisionFiling)
{
    open({.pdfUrl = address("/files/algebra-notes.pdf"), .title = QString("Algebra notes"), .allowOfflineDownload = true});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000));
    QMetaObject::invokeMethod(item("pdfOfflineAction"), "clicked");
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonLabelled(QStringLiteral("Not now")); }, 20000));
    // Answers the question without tagging, so that the only filing in this test is the one
    // written below.
    qml_scene::click(*window, buttonLabelled(QStringLiteral("Not now")));
    // The filing belongs to a kept download, so the test waits for the keep to finish before it
    // writes one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() == "kept"; }, 20000));
    const QString key = state->session()->downloadKey().value_or(QString());
    ASSERT_FALSE(key.isEmpty());
    // Files the PDF straight into the repository under the session's key, which spares the test
    // the walk through the exam choices.
    test_env::wait(DownloadsRepository::open())
        ->tag(key, {RevisionExam{"mc-ssc", "SSC", "c-cgl", "SSC CGL"}}, RevisionKind::pdf, QStringLiteral("Algebra notes"));
    // Confirms that the filing is there. Without this, the final check would also pass if nothing
    // had ever been stored.
    ASSERT_TRUE(test_env::wait(DownloadsRepository::open())->tagFor(key));

    // The same button now means removal, because the action reads "kept"; it asks first, and
    // "Remove" confirms.
    QMetaObject::invokeMethod(item("pdfOfflineAction"), "clicked");
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonLabelled(QStringLiteral("Remove")); }, 20000));
    qml_scene::click(*window, buttonLabelled(QStringLiteral("Remove")));
    // Waits for any state other than "kept", as the point is that the keep has ended and not what
    // the button offers next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() != "kept"; }, 20000));
    EXPECT_FALSE(test_env::wait(DownloadsRepository::open())->tagFor(key)) << "the filing outlived the keep";
}

} // namespace pdf_reader_road_test
