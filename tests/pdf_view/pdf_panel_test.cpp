// The player's PDF panel: its details line, and the panel itself opening a
// PDF through the download manager, with its header buttons and the
// failure view.
#include "../design/qml_support.h"
#include "support/grabs.h"
#include "network/network_fixture.h"
#include "pdf_maker.h"
#include "core/download/file_download_progress.h"
#include "repository/downloads_repository.h"
#include "screens/downloaded_videos/revision/revision_sheet_state.h"
#include "screens/video_player/pdf_viewer_panel_state.h"
#include "utils/download_manager/pdf_download_manager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace pdf_panel_test {

// Calls the static detailsLine() directly, so this table needs neither a window nor the service
// set up for the PdfPanel tests.
TEST(PdfPanelDetails, PagesAndSize)
{
    // Both inputs are optional because "unknown" and zero are different: an absent value drops its
    // part of the line, while a count of 0 is printed as "0 pages".
    struct Case {
        std::optional<int> pages;
        std::optional<qint64> bytes;
        QString expected;
    };
    // 1572864 is 1.5 × 1024 × 1024, hence "1.5 MB". The separator appears only when both parts are
    // known, the singular is used for 1 alone, and two unknowns give an empty line.
    const std::vector<Case> cases{
        {1, std::nullopt, "1 page"},
        {12, 1572864, "12 pages · 1.5 MB"},
        {std::nullopt, 1572864, "1.5 MB"},
        {0, std::nullopt, "0 pages"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case &c : cases) EXPECT_EQ(PdfViewerPanelState::detailsLine(c.pages, c.bytes), c.expected);
}

// Runs the panel without the router: each test writes its own QML source with the address in it
// and loads that as the window's root.
class PdfPanel : public network_test::NetworkTest {
protected:
    // Holds the manager's three folders and the generated PDF. It is deleted with the fixture
    // object, which happens after TearDown().
    QTemporaryDir folders;
    std::unique_ptr<QmlWindow> window;
    // The exact bytes the service sends, kept so that a test can work out the size the panel must
    // show.
    QByteArray pdfBytes;

    void SetUp() override
    {
        NetworkTest::SetUp();
        // The override is in place before the instance is reset and asked for again, so the
        // deletion below already runs with the temporary folders set.
        PdfDownloadManager::setFoldersOverride(PdfDownloadFolders{folders.path() + "/d", folders.path() + "/c", folders.path() + "/s"});
        PdfDownloadManager::resetInstance();
        // The stored records outlive a manager: start from none.
        test_env::wait(PdfDownloadManager::instance().deleteAllDownloads());
        service.on("GET", "/files/missing.pdf", [](const fake_api::RecordedRequest &) { return fake_api::Reply::status(404); });
        const QString made = folders.filePath(QStringLiteral("made.pdf"));
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs against
        // a PDF that was not written or read.
        ASSERT_TRUE(pdf_maker::write(made, 12, QStringLiteral("Number system")));
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pdfBytes = file.readAll();
        // The handler captures its own copy of the bytes, so it does not depend on the fixture
        // member when a request arrives.
        service.on("GET", "/files/number-system.pdf", [bytes = pdfBytes](const fake_api::RecordedRequest &) {
            return fake_api::Reply::text(bytes, "application/pdf");
        });
    }
    void TearDown() override
    {
        // The window goes first, so that the panel and its session are gone before the manager
        // they opened the PDF through is reset.
        window.reset();
        PdfDownloadManager::resetInstance();
        PdfDownloadManager::setFoldersOverride(std::nullopt);
        NetworkTest::TearDown();
    }
    // Gives the first match whether visible or not, and null when nothing has that name, so
    // callers must name an item the panel has created.
    QQuickItem *item(const QString &name) const { return window->items(name).value(0); }
};

TEST_F(PdfPanel, AFailedOpenShowsWhyWithRetryAndTheHeaderButtonsWork)
{
    // The address becomes part of the QML text because the service's base URL is known only at run
    // time, and the panel then has it from creation.
    const QByteArray qml = "import Zolvani\nPdfViewerBottomSheetWidget { title: \"Number system — class notes\"; dark: true; pdfUrl: \""
                           + (service.baseUrl() + "/files/missing.pdf").toUtf8() + "\" }";
    window = std::make_unique<QmlWindow>(qml, QSize(380, 640));
    ASSERT_TRUE(window->root);
    auto *state = window->root->findChild<PdfViewerPanelState *>();
    ASSERT_TRUE(state);
    // The opening is asynchronous; qWaitFor keeps the event loop running until the condition holds
    // or 20 seconds have passed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "failure"; }, 20000));
    EXPECT_TRUE(item("pdfOpenFailure")->isVisible());
    EXPECT_TRUE(item("pdfOpenInBrowser")->isVisible());
    EXPECT_TRUE(item("pdfRetry")->isEnabled());
    EXPECT_FALSE(item("pdfPanelDetails")->isVisible());
    EXPECT_EQ(service.requestsTo("/files/missing.pdf").size(), 1) << "the failure came of one opening";
    // The key is still held after the failure, so the session keeps its hold on the download while
    // "Retry" is on offer.
    EXPECT_TRUE(state->session()->retainedKey().has_value());

    // The string form of SIGNAL is looked up in the meta-object at run time, which also finds
    // signals declared in QML. The spies count only what is emitted after they are made, so they
    // come before the clicks.
    QSignalSpy closed(window->root, SIGNAL(close()));
    QSignalSpy fullScreen(window->root, SIGNAL(openFullScreen()));
    // Emits the button's signal directly instead of sending a mouse event, so the button's
    // position plays no part and the counts can be read right after.
    QMetaObject::invokeMethod(item("pdfPanelClose"), "clicked");
    QMetaObject::invokeMethod(item("pdfPanelFullScreen"), "clicked");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(fullScreen.count(), 1);

    EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("pdf_view"), QStringLiteral("panel_failure_dark")));
}

TEST_F(PdfPanel, ShowsThePdfWithItsPagesAndSize)
{
    const QByteArray qml = "import Zolvani\nPdfViewerBottomSheetWidget { title: \"Number system\"; pdfUrl: \""
                           + (service.baseUrl() + "/files/number-system.pdf").toUtf8() + "\" }";
    window = std::make_unique<QmlWindow>(qml, QSize(380, 640));
    auto *state = window->root->findChild<PdfViewerPanelState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000))
        << state->session()->failureText().toStdString();
    // The 12 is the page count SetUp() gave to pdf_maker; the size goes through the same formatter
    // as the download progress, so the test does not fix the generated file's length.
    const QString expected = QStringLiteral("12 pages · ") + FileDownloadProgress::formatBytes(pdfBytes.size());
    // The body can turn to "file" before the details are complete, so they get a wait of their
    // own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->details() == expected; }, 20000)) << state->details().toStdString();
    EXPECT_TRUE(item("pdfPanelDetails")->isVisible());
    EXPECT_EQ(item("pdfPanelDetails")->property("text").toString(), expected);
    // Every PDF opened here has a download record to keep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() == "save"; }, 20000));
    // Status 1 is Image.Ready in Qt Quick. One ready page is enough, and waiting for it keeps the
    // grab below from catching a blank panel.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *image : window->items(QStringLiteral("pdfPageImage")))
            if (image->property("status").toInt() == 1) return true;
        return false;
    }, 20000));
    EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("pdf_view"), QStringLiteral("panel_file_light")));
}

// Saved for offline from the panel, the PDF is offered for revision by its
// plain title; closing the sheet unsaved leaves it untagged.
TEST_F(PdfPanel, SavingForOfflineAsksTheRevisionQuestion)
{
    // Tags and outer spaces are put in the title on purpose: the sheet must show it as "Number
    // system".
    const QByteArray qml = "import Zolvani\nPdfViewerBottomSheetWidget { title: \" <i>Number</i> system \"; pdfId: \"pdf-ns\"; pdfUrl: \""
                           + (service.baseUrl() + "/files/number-system.pdf").toUtf8() + "\" }";
    window = std::make_unique<QmlWindow>(qml, QSize(380, 640));
    ASSERT_TRUE(window->root);
    auto *state = window->root->findChild<PdfViewerPanelState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000));
    QMetaObject::invokeMethod(item("pdfOfflineAction"), "clicked");
    QQuickItem *sheet = nullptr;
    // The search starts at the window's content item, so the sheet is found even when it is not a
    // child of the panel. The lambda stores the match, and a null one keeps the wait going.
    ASSERT_TRUE(QTest::qWaitFor([&] { sheet = findItems(window->window->contentItem(), QStringLiteral("revisionSheet")).value(0); return sheet; }, 20000));
    auto *revision = sheet->property("sheetState").value<RevisionSheetState *>();
    ASSERT_TRUE(revision);
    EXPECT_EQ(revision->property("kind").toString(), "pdf");
    EXPECT_EQ(revision->property("title").toString(), "Number system");
    // Copied now because the key is needed after the sheet, and perhaps its state, has gone.
    const QString key = revision->property("key").toString();
    EXPECT_FALSE(key.isEmpty());
    // By keyboard: the focus waits on "Yes, tag it", Enter opens the exams,
    // Escape closes the sheet.
    QQuickItem *yes = findItems(window->window->contentItem(), QStringLiteral("revisionYes")).value(0);
    // Key events go to the item with active focus, so Return is sent only once the button has it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return yes->hasActiveFocus(); }, 20000));
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    EXPECT_FALSE(revision->asking());
    QTest::keyClick(window->window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return findItems(window->window->contentItem(), QStringLiteral("revisionSheet")).isEmpty(); }, 20000));
    // Looks in the stored downloads rather than in the sheet, which shows that closing it wrote no
    // tag under this key.
    EXPECT_FALSE(test_env::wait(DownloadsRepository::open())->tagFor(key));
}

} // namespace pdf_panel_test
