// The reader's state against its viewer's controller: the margins that keep
// the document below the app bar, the bar hiding and showing as the reader
// scrolls, and the fit after the window turned.
#include "network/network_fixture.h"
#include "screens/pdf_view_screen/pdf_view_screen_state.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/toast/toast_controller.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace reader_state_test {

class PdfReaderState : public network_test::NetworkTest {
protected:
    QTemporaryDir folders;
    std::unique_ptr<PdfViewScreenState> state;
    PdfViewerController *controller = nullptr;

    void SetUp() override
    {
        NetworkTest::SetUp();
        PdfDownloadManager::setFoldersOverride(PdfDownloadFolders{folders.path() + "/d", folders.path() + "/c", folders.path() + "/s"});
        PdfDownloadManager::resetInstance();
        // The stored records outlive a manager: start from none.
        test_env::wait(PdfDownloadManager::instance().deleteAllDownloads());
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        QObject::connect(&ToastController::instance(), &QAbstractItemModel::rowsInserted, &toastHost,
                         [this](const QModelIndex &, int first, int last) {
                             auto &toasts = ToastController::instance();
                             for (int row = first; row <= last; ++row)
                                 shownToasts << toasts.index(row).data(ToastController::MessageRole).toString();
                         });
        service.on("GET", "/files/a.pdf", [](const fake_api::RecordedRequest &) { return fake_api::Reply::status(404); });
        state = std::make_unique<PdfViewScreenState>();
        state->setProperty("pdfUrl", service.baseUrl() + "/files/a.pdf");
        state->start();
        controller = state->guard()->controller();
    }
    void TearDown() override
    {
        state.reset();
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        PdfDownloadManager::resetInstance();
        PdfDownloadManager::setFoldersOverride(std::nullopt);
        NetworkTest::TearDown();
    }
    QObject toastHost;
    // Every toast shown, also those a later one replaced at once.
    QStringList shownToasts;
    QStringList toastTexts() const { return shownToasts; }
    // The view at `offset` pixels down, at `zoom`, a page filling the width at 2.
    void at(qreal offset, qreal zoom = 2) { controller->reportView(true, zoom, -offset, 2, 611); }
};

TEST_F(PdfReaderState, FirstMarginsPutTheFirstPageBelowTheBar)
{
    QSignalSpy margins(state.get(), &PdfViewScreenState::marginsChanged);
    QSignalSpy pages(controller, &PdfViewerController::pageRequested);
    at(-56);
    EXPECT_EQ(state->marginTop(), 28);
    EXPECT_EQ(state->marginBottom(), 0);
    ASSERT_TRUE(pages.wait(5000));
    EXPECT_EQ(margins.count(), 1);
    EXPECT_EQ(pages.first().first().toInt(), 1);
    // The same scale again: nothing to move.
    at(0);
    at(10);
    EXPECT_EQ(margins.count(), 1);
}

TEST_F(PdfReaderState, TheBarHidesGoingDownAndShowsGoingUp)
{
    EXPECT_TRUE(state->appBarVisible());
    at(100);
    at(120);
    EXPECT_TRUE(state->appBarVisible());
    at(130);
    EXPECT_FALSE(state->appBarVisible());
    at(400);
    EXPECT_FALSE(state->appBarVisible());
    at(370);
    EXPECT_TRUE(state->appBarVisible());
    at(400);
    at(430);
    EXPECT_FALSE(state->appBarVisible());
    // A zoom change only restarts the run; the top always shows the bar.
    at(500, 3);
    EXPECT_FALSE(state->appBarVisible());
    at(0, 3);
    EXPECT_TRUE(state->appBarVisible());
}

TEST_F(PdfReaderState, NothingMovesTheBarBeforeTheViewIsReady)
{
    controller->reportView(false, 1, -100, 2, 611);
    controller->reportView(false, 1, -300, 2, 611);
    EXPECT_TRUE(state->appBarVisible());
    EXPECT_EQ(state->marginTop(), 0);
}

TEST_F(PdfReaderState, TurningTheWindowFitsTheWidthAndKeepsThePlace)
{
    controller->reportViewSize(QSizeF(1000, 700));
    at(600, 2); // document line 300 at the top
    QSignalSpy fits(controller, &PdfViewerController::pointRequested);
    controller->reportViewSize(QSizeF(1100, 700)); // still landscape
    controller->reportViewSize(QSizeF(700, 1000));
    ASSERT_TRUE(fits.wait(5000));
    ASSERT_EQ(fits.count(), 1);
    EXPECT_DOUBLE_EQ(fits.first().at(0).toDouble(), 611 / 2.0);
    EXPECT_DOUBLE_EQ(fits.first().at(1).toDouble(), 300 + 1000 / (2 * 2.0));
    EXPECT_DOUBLE_EQ(fits.first().at(2).toDouble(), 2);
}

TEST_F(PdfReaderState, TheExportNameComesFromTheTitle)
{
    state->setProperty("title", QStringLiteral("<b>Ratio &amp; proportion</b>"));
    EXPECT_EQ(state->exportFileName(), "Ratio & proportion");
    state->setProperty("title", QVariant());
    EXPECT_EQ(state->displayTitle(), "PDF");
}

TEST_F(PdfReaderState, SavingToTheDeviceRunsOnceAtATime)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "failure"; }, 20000));
    QSignalSpy saving(state.get(), &PdfViewScreenState::savingChanged);
    state->saveToDevice();
    // A second press while the first save runs starts nothing.
    if (state->savingToDevice()) state->saveToDevice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->savingToDevice(); }, 20000));
    EXPECT_EQ(saving.count(), 2);
    // Nothing to export: the PDF never arrived.
    EXPECT_EQ(toastTexts().filter("Preparing file").size(), 1) << toastTexts().join(" | ").toStdString();
    EXPECT_EQ(toastTexts().filter("File not saved").size(), 1) << toastTexts().join(" | ").toStdString();
}

TEST_F(PdfReaderState, AFailedDownloadCanStillBeKeptForLater)
{
    // The download failed, but its record stays: keeping it lists it in
    // Downloads, where it can be retried.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "failure"; }, 20000));
    EXPECT_EQ(state->session()->offlineAction(), "save");
    QSignalSpy pinned(state->session(), &PdfOpenSession::pinned);
    state->session()->offlineActionPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastTexts().contains("Saved to Downloads"); }, 20000))
        << toastTexts().join(" | ").toStdString();
    EXPECT_EQ(pinned.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() == "kept"; }, 20000));
    state->session()->removeFromDownloads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() == "save"; }, 20000));
}

TEST_F(PdfReaderState, KeepingWithoutARecordSaysItFailed)
{
    // A view-only PDF has no saved record to keep.
    state.reset();
    state = std::make_unique<PdfViewScreenState>();
    state->setProperty("pdfUrl", service.baseUrl() + "/files/a.pdf");
    state->setProperty("allowOfflineDownload", false);
    state->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "failure"; }, 20000));
    state->session()->offlineActionPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastTexts().contains("Could not save this PDF"); }, 20000))
        << toastTexts().join(" | ").toStdString();
}

} // namespace reader_state_test
