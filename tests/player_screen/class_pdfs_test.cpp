// The class's PDFs on the player page: what the "Class PDF" tile does, the
// rows of the PDF list, the split of the page between the video and the PDF,
// the course label, and the panel opened with addresses minted by the
// loopback service (from landscape, in full screen, refused), and the
// spinner shown while an address is minted, opened again and again.
#include "support/test_paths.h"
#include "../design/qml_support.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "screens/video_player/video_player_screen_state.h"
#include "support/coro_wait.h"
#include "utils/download_manager/pdf_download_status.h"
#include "utils/toast/toast_controller.h"

#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <functional>
#include <gtest/gtest.h>

namespace class_pdfs_test {

using Action = VideoPlayerScreenState::ClassPdfAction;

// Only the id is required, so cases that care about counts alone stay short. Of the PDFs built
// here, only the fixture's "notes" sets isDownloadable to true; the full-screen test reads it back
// as allowDownload.
ClassPdf pdf(const QString &id, const QString &title = QStringLiteral("Notes"), bool downloadable = false)
{
    return ClassPdf{.id = id, .title = title, .isDownloadable = downloadable};
}

// The address and file name are derived from the id, so "t" becomes "t.pdf", which the row title
// check relies on. The name ends in ".pdf" for images and audio too, which leaves the type as the
// only thing that tells the kinds apart.
MediaSocketMessageData shared(const QString &id, ChatSocketMessageType type = ChatSocketMessageType::pdf)
{
    return MediaSocketMessageData{.id = id,
                                  .message = QStringLiteral("https://files.example/") + id,
                                  .fileName = id + QStringLiteral(".pdf"),
                                  .type = type};
}

TEST(ClassPdfs, TheTileOpensTheOnlyPdfElseTheList)
{
    const auto audio = shared(QStringLiteral("voice"), ChatSocketMessageType::audio);
    // A direct open needs exactly one document over both lists: 1 + 0 opens the class PDF, 0 + 1
    // the shared file, and 1 + 1 goes to the list. A lone audio file is not a document to open, so
    // it goes to the list as well.
    const struct {
        const char *name;
        QList<ClassPdf> pdfs;
        QList<MediaSocketMessageData> media;
        Action expected;
    } cases[] = {
        {"one class PDF, nothing shared", {pdf("a")}, {}, Action::openClassPdf},
        {"one class PDF and a shared file", {pdf("a")}, {shared("s")}, Action::openList},
        {"two class PDFs", {pdf("a"), pdf("b")}, {}, Action::openList},
        {"one shared file only", {}, {shared("s")}, Action::openSharedFile},
        {"one shared image counts as a PDF", {}, {shared("s", ChatSocketMessageType::image)}, Action::openSharedFile},
        {"one shared audio file only", {}, {audio}, Action::openList},
        {"two shared files", {}, {shared("s"), shared("t")}, Action::openList},
    };
    for (const auto &c : cases) EXPECT_EQ(VideoPlayerScreenState::classPdfAction(c.pdfs, c.media), c.expected) << c.name;
}

// A row without a subtitle gives an empty string instead of being skipped, so comparing the result
// also checks the number of rows.
QStringList subtitles(const QVariantList &rows)
{
    QStringList texts;
    for (const auto &row : rows) texts << row.toMap().value("subtitle").toString();
    return texts;
}

TEST(ClassPdfs, ListRowsNumberClassPdfsAndSharedFilesApart)
{
    EXPECT_EQ(subtitles(VideoPlayerScreenState::pdfRowsFor({pdf("a")}, {})), QStringList{"Class PDF"});
    EXPECT_EQ(subtitles(VideoPlayerScreenState::pdfRowsFor({pdf("a"), pdf("b")}, {})),
              (QStringList{"Class PDF 1 of 2", "Class PDF 2 of 2"}));
    // Audio files are not rows: they play in bubbles below the card.
    const auto audio = shared(QStringLiteral("voice"), ChatSocketMessageType::audio);
    // Each kind has its own count. One class PDF and one shared file are each alone in their kind,
    // so neither is numbered, and the audio file does not raise the shared count to two.
    EXPECT_EQ(subtitles(VideoPlayerScreenState::pdfRowsFor({pdf("a")}, {shared("s"), audio})),
              (QStringList{"Class PDF", "Shared in class"}));
    const QVariantList rows = VideoPlayerScreenState::pdfRowsFor({}, {shared("s"), audio, shared("t")});
    EXPECT_EQ(subtitles(rows), (QStringList{"Shared in class · 1 of 2", "Shared in class · 2 of 2"}));
    EXPECT_EQ(rows[1].toMap().value("title").toString(), QStringLiteral("t.pdf"));
    EXPECT_EQ(rows[1].toMap().value("kind").toString(), QStringLiteral("shared"));
    // "t" stands at position 2 of the media list but has index 1, because the audio file before it
    // is skipped. Code that opens a row by this index must count in the list without audio.
    EXPECT_EQ(rows[1].toMap().value("index").toInt(), 1);
    EXPECT_TRUE(VideoPlayerScreenState::pdfRowsFor({}, {audio}).isEmpty());
}

TEST(ClassPdfs, ThePdfSitsBesideThePlayerOnlyInAWideSpace)
{
    // The cases pin two conditions: at least 720 wide, and not taller than wide. 720x720 meets
    // both exactly at the limit, 719x400 fails on width alone, and 900x1000 fails on shape alone.
    // A wide space gives the player half the width; otherwise it keeps all of it.
    const struct {
        double width, height;
        bool wide;
        double playerWidth;
    } cases[] = {{1000, 700, true, 500}, {700, 1000, false, 700}, {720, 720, true, 360}, {719, 400, false, 719},
                 {900, 1000, false, 900}};
    for (const auto &c : cases) {
        const QVariantMap split = VideoPlayerScreenState::pdfSplit(c.width, c.height);
        EXPECT_EQ(split.value("wide").toBool(), c.wide) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(split.value("playerWidth").toDouble(), c.playerWidth) << c.width << "x" << c.height;
    }
}

TEST(ClassPdfs, CourseLabelIsThePlainTrimmedCourseName)
{
    // Trimming has to come after the tags are removed: in the last case the spaces sit inside the
    // paragraph tag and only become outer spaces once it is gone.
    const struct {
        QString name, label;
    } cases[] = {{"", ""}, {"  SSC Foundation 2026 ", "SSC Foundation 2026"},
                 {"<p>Bank &amp; SSC</p>", "Bank & SSC"}, {"<p> <b>Maths</b> </p>", "Maths"}};
    for (const auto &c : cases) EXPECT_EQ(VideoPlayerScreenState::courseLabelFor(c.name), c.label) << c.name.toStdString();
    VideoPlayerScreenState state;
    // Goes through the property system, by name, to check that the label is derived from a course
    // name set on the state and not just by the static function.
    state.setProperty("courseName", QStringLiteral("<p>Bank &amp; SSC</p>"));
    EXPECT_EQ(state.property("courseLabel").toString(), QStringLiteral("Bank & SSC"));
}

// Running out of time ends the wait quietly, without a failure, so callers must check the
// condition afterwards. The function is taken by value because the coroutine needs it after each
// suspension, when a temporary passed by the caller could be gone.
QCoro::Task<> until(std::function<bool()> condition)
{
    const QDeadlineTimer deadline(std::chrono::seconds(20));
    while (!condition() && !deadline.hasExpired()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// The sample class with its PDFs, minted by the loopback service.
class ClassPdfsServiceTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the service is used right after it.
        NetworkTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
        ScreenRegistry::instance().registerRecordedScreens();
        appRouter().resetForTest();
        ASSERT_TRUE(appRouter().start());
        // The toast controller is shared by the whole process, so messages of an earlier test are
        // cleared before this one compares the full list.
        toasts.reset();
        toasts.attachHost(&toastHost);
        // The class id is also written out in the path accessRequests() counts and in the expected
        // access source; change them together.
        state.setProperty("classId", QStringLiteral("class-div-1"));
        state.setProperty("courseId", QStringLiteral("ssc-foundation-2026"));
        state.setProperty("courseName", QStringLiteral("<p>SSC Foundation 2026</p>"));
        state.setProperty("classDate", QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC));
        state.begin();
    }
    void TearDown() override
    {
        // toastHost is a member and is destroyed only after TearDown, so it is still alive while
        // it is being detached.
        toasts.detachHost(&toastHost);
        toasts.reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto &entry : toasts.entries()) texts << entry.message;
        return texts;
    }
    // Returns at once when nothing is being minted, so it relies on the flag being set by the time
    // the tap or open call returns. A timeout does not fail here; the checks after it do.
    void waitWhileMinting() { test_env::wait(until([&] { return !state.pdfMinting(); })); }
    int accessRequests(const char *pdfId) const
    {
        return int(service.requestsTo(QStringLiteral("/api/classes/class-div-1/pdfs/%1/access").arg(pdfId)).size());
    }

    const ClassPdf notes = pdf("pdf-divisibility-notes", "Divisibility rules (notes)", true);
    const ClassPdf answers = pdf("pdf-divisibility-answers", "Divisibility drill: answer key");
    ToastController &toasts = ToastController::instance();
    QObject toastHost;
    // Constructed with the fixture, before SetUp runs, which is why its properties are set and
    // begin() is called there. Each test gets a new one.
    VideoPlayerScreenState state;
};

TEST_F(ClassPdfsServiceTest, TheOnlyPdfOpensBesideTheVideoAndLandscapeComesBackWhenItCloses)
{
    state.setClassPdfList({notes});
    EXPECT_TRUE(state.hasClassPdfs());
    EXPECT_TRUE(state.sidePanelTabs().contains("pdf"));
    // The argument means portrait, so false puts the page in landscape.
    state.applyPlayerMode(false);
    state.setSidePanelShowing(true);
    state.selectSidePanelTab("pdf");

    // The return value tells whether the list is to be shown, not whether the PDF opened; minting
    // is still under way at this point.
    EXPECT_FALSE(state.onClassPdfTapped()) << "the one PDF opens without a list";
    waitWhileMinting();
    ASSERT_TRUE(state.isPdfPanelOpen());
    EXPECT_TRUE(state.isPortrait()) << "the PDF is shown in portrait";
    const QVariantMap panel = state.pdfPanel();
    EXPECT_EQ(panel.value("url").toString(), service.baseUrl() + "/files/pdf-divisibility-notes.pdf?Signature=sample");
    EXPECT_EQ(panel.value("title").toString(), notes.title);
    EXPECT_EQ(panel.value("pdfId").toString(), notes.id);
    EXPECT_EQ(accessRequests("pdf-divisibility-notes"), 1);

    state.closePdfPanel();
    EXPECT_FALSE(state.isPdfPanelOpen());
    EXPECT_FALSE(state.isPortrait()) << "closing the PDF returns to landscape";

    // Turning to landscape closes a PDF opened in portrait, and closing it
    // later does not turn the page again.
    state.applyPlayerMode(true);
    state.openClassPdf(0);
    waitWhileMinting();
    ASSERT_TRUE(state.isPdfPanelOpen());
    state.applyPlayerMode(false);
    EXPECT_FALSE(state.isPdfPanelOpen());
    state.closePdfPanel();
    EXPECT_FALSE(state.isPortrait());
}

TEST_F(ClassPdfsServiceTest, FullScreenMintsAFreshAddressForTheReader)
{
    // The answer key, which the sample service refuses, is put first, so a row index off by one
    // would leave the panel closed.
    state.setClassPdfList({answers, notes});
    EXPECT_TRUE(state.onClassPdfTapped()) << "two PDFs are listed";
    state.openPdfRow(1);
    waitWhileMinting();
    ASSERT_TRUE(state.isPdfPanelOpen());

    state.openPdfPanelFullScreen();
    EXPECT_FALSE(state.isPdfPanelOpen());
    // The reader opens only after another mint, so the route changes some time after the panel has
    // closed.
    test_env::wait(until([&] { return appRouter().currentRouteName() == QLatin1String("PdfViewRoute"); }));
    ASSERT_EQ(appRouter().currentRouteName(), "PdfViewRoute");
    // One request for the panel and one for full screen: the panel's address is not reused.
    EXPECT_EQ(accessRequests("pdf-divisibility-notes"), 2);
    const auto *args = appRouter().top()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->pdfUrl, service.baseUrl() + "/files/pdf-divisibility-notes.pdf?Signature=sample");
    EXPECT_EQ(args->title, notes.title);
    EXPECT_TRUE(args->allowDownload);
    EXPECT_EQ(args->pdfId, notes.id);
    ASSERT_TRUE(args->accessSource);
    EXPECT_EQ(args->accessSource->encoded(), QStringLiteral("classPdf:class-div-1:pdf-divisibility-notes"));
    EXPECT_EQ(args->courseLabel, QStringLiteral("SSC Foundation 2026"));
    // The upload time handed to the reader is the class date given in SetUp.
    EXPECT_EQ(args->uploadedAt, QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC));
}

TEST_F(ClassPdfsServiceTest, ARefusedMintTellsTheServersMessageAndOpensNothing)
{
    state.setClassPdfList({answers});
    EXPECT_FALSE(state.onClassPdfTapped());
    EXPECT_TRUE(state.pdfMinting()) << "the spinner blocks the page while the address is minted";
    waitWhileMinting();
    EXPECT_FALSE(state.isPdfPanelOpen());
    EXPECT_EQ(toastTexts(), QStringList{"The answer key opens after you attempt the class test"});
    EXPECT_NE(appRouter().currentRouteName(), "PdfViewRoute");
}

TEST_F(ClassPdfsServiceTest, OnlyWebAddressesReachTheViewers)
{
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://files.example/a.pdf"}) {
        // The reply itself reports success, so what keeps the panel closed is the scheme of the
        // address.
        service.on("GET", "/api/classes/class-div-1/pdfs/pdf-odd/access",
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"url", address}}}}));
        // Cleared in each round so that exactly one message is expected per address; the host is
        // attached again after the reset.
        toasts.reset();
        toasts.attachHost(&toastHost);
        state.setClassPdfList({pdf("pdf-odd")});
        state.onClassPdfTapped();
        waitWhileMinting();
        EXPECT_FALSE(state.isPdfPanelOpen()) << address;
        EXPECT_EQ(toastTexts(), QStringList{"PDF is not available right now"}) << address;
    }
}

// The spinner over a PDF being minted leaves the window each time the popup
// closes and comes back when it opens again; the software scene graph's
// shape renderer once drew into a picture it had already given up, and the
// page crashed on the second or a later PDF.
TEST(ClassPdfs, TheOpeningSpinnerShowsAgainAndAgain)
{
    // The alias lets the test open and close the dialog through the root item.
    QmlWindow window("import QtQuick\nimport Zolvani\nItem { property alias shown: dialog.shown\n"
                     "PdfOpeningDialog { id: dialog } }");
    ASSERT_TRUE(window.root);
    for (int round = 0; round < 40; ++round) {
        window.root->setProperty("shown", true);
        // Grabbing renders a frame there and then, which is what makes the spinner draw.
        ASSERT_FALSE(window.window->grabWindow().isNull()) << round;
        // Closed and opened again before the next frame, and across a frame.
        window.root->setProperty("shown", false);
        // Odd rounds render a frame while closed; even rounds reopen with no frame in between, so
        // both orders run 20 times.
        if (round % 2) ASSERT_FALSE(window.window->grabWindow().isNull()) << round;
        window.root->setProperty("shown", true);
        ASSERT_FALSE(window.window->grabWindow().isNull()) << round;
        const QList<QQuickItem *> rings = findItems(window.window->contentItem(), QStringLiteral("zvSpinnerRing"));
        // Exactly one ring: reopening must not leave the previous one behind.
        ASSERT_EQ(rings.size(), 1) << round;
        EXPECT_TRUE(rings.first()->property("item").value<QQuickItem *>()) << "the spinner turns in round " << round;
        // Leaves the dialog closed, so that setting it to shown in the next round is a real
        // change.
        window.root->setProperty("shown", false);
    }
}

} // namespace class_pdfs_test
