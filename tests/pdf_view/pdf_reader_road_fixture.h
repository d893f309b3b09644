/*
 * Sets up what the reader's tests share: a generated PDF and fixed answers on the loopback
 * service, temporary download folders, freshly registered screens and an emptied router. A test
 * calls open(), which makes a window if there is none, pushes the route and waits until the reader
 * is on top. reader(), item(), shows() and pageDrawn() then look inside the top page, while
 * buttonLabelled() searches the whole window and so reaches sheets too. All of the page lookups go
 * through host, which points into window, so they must not be used between a window.reset() and
 * the next show().
 */
#pragma once

#include <memory>

// The reader opened through the router in a window of its own, against the
// loopback service, with the PDF download manager in temporary folders.
#include "../design/qml_support.h"
#include "support/grabs.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/network_fixture.h"
#include "pdf_maker.h"
#include "screens/pdf_view_screen/pdf_open_session.h"
#include "screens/pdf_view_screen/pdf_view_screen_state.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/theme/theme_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pdf_reader_road_test {

class PdfReaderRoadTest : public network_test::NetworkTest {
protected:
    QTemporaryDir folders;
    std::unique_ptr<QmlWindow> window;
    // Not owned: it belongs to the window's item tree and is valid only as long as that window.
    QQuickItem *host = nullptr;
    // The bytes served for the notes, against which a test can compare a saved copy.
    QByteArray pdfBytes;

    void SetUp() override
    {
        NetworkTest::SetUp();
        QDir(folders.path()).mkpath(QStringLiteral("documents"));
        QDir(folders.path()).mkpath(QStringLiteral("cache"));
        QDir(folders.path()).mkpath(QStringLiteral("support"));
        // Set before the reset, so that the instance asked for next starts with these folders in
        // place.
        PdfDownloadManager::setFoldersOverride(PdfDownloadFolders{folders.filePath(QStringLiteral("documents")),
                                                                  folders.filePath(QStringLiteral("cache")),
                                                                  folders.filePath(QStringLiteral("support"))});
        PdfDownloadManager::resetInstance();
        // The stored records outlive a manager: start from none.
        test_env::wait(PdfDownloadManager::instance().deleteAllDownloads());
        const QString made = folders.filePath(QStringLiteral("made.pdf"));
        ASSERT_TRUE(pdf_maker::write(made, 6, QStringLiteral("Algebra notes")));
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pdfBytes = file.readAll();
        service.on("GET", "/files/algebra-notes.pdf", [bytes = pdfBytes](const fake_api::RecordedRequest &) {
            return fake_api::Reply::text(bytes, "application/pdf");
        });
        service.on("GET", "/files/missing.pdf", [](const fake_api::RecordedRequest &) {
            return fake_api::Reply::status(404);
        });
        // Lets a rating be given, with JSON null as the data; the rating test reads the recorded
        // query of this request.
        service.on("GET", "/api/feedback/mine", [](const fake_api::RecordedRequest &) {
            return fake_api::Reply::json(QJsonObject{{"state", 200}, {"canGiveFeedback", true}, {"data", QJsonValue()}});
        });
        // Cleared first, so that registrations left by an earlier test do not mix with the
        // recorded screens.
        ScreenRegistry::instance().clear();
        ScreenRegistry::instance().registerRecordedScreens();
        AppRouter::instance().resetForTest();
    }
    void TearDown() override
    {
        // The pages go before the router, the screens and the manager are reset beneath them.
        window.reset();
        AppRouter::instance().resetForTest();
        ScreenRegistry::instance().clear();
        // The theme is shared by the whole process, so a test that chose dark would otherwise
        // colour the next one.
        ThemeSettings::instance().reset();
        PdfDownloadManager::resetInstance();
        PdfDownloadManager::setFoldersOverride(std::nullopt);
        NetworkTest::TearDown();
    }
    QString address(const QString &path) const { return service.baseUrl() + path; }
    // The new window is built before the assignment drops the old one; tests that replace a window
    // in a loop reset it first to avoid having two.
    void show(QSize size = QSize(400, 760))
    {
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", size);
        host = qobject_cast<QQuickItem *>(window->root);
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    bool onReader() const { return current() && current()->objectName() == QLatin1String("pdfViewScreen"); }
    PdfViewScreenState *reader() const { return current() ? current()->findChild<PdfViewScreenState *>() : nullptr; }
    // A fatal assertion here returns from open() only, and the test body goes on. An existing
    // window is kept, so a test wanting another size calls show() beforehand.
    void open(PdfViewRouteArgs args)
    {
        if (!window) show();
        AppRouter::instance().push(PdfViewRoute(std::move(args)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return onReader() && reader(); }, 20000));
    }
    // Prefers a visible match but falls back to a hidden one, so that properties of hidden items
    // can be read. shows() therefore has to check visibility again.
    QQuickItem *item(const QString &name) const
    {
        // Only the page on top: a page the router let go may still be on its way out.
        const auto found = findItems(current(), name);
        for (QQuickItem *candidate : found)
            if (candidate->isVisible()) return candidate;
        return found.isEmpty() ? nullptr : found.first();
    }
    bool shows(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // Counts the openings of the reader's session that ended in the failure
    // view from here on (each one leaves the failure first, then lands in it).
    static std::shared_ptr<int> countFailedOpenings(PdfOpenSession *session)
    {
        // Shared ownership lets the connected lambda and the test use one counter, whichever of
        // them ends first.
        auto landed = std::make_shared<int>(0);
        // Starts as true if the failure is already showing, so that one is not counted. Retrying
        // from there goes failure, something else, failure: the flag drops to false, then the
        // second landing raises the count to 1.
        auto shown = std::make_shared<bool>(session->body() == QLatin1String("failure"));
        // The session is also the context object, so the connection ends with it and the captured
        // pointer is not used afterwards.
        QObject::connect(session, &PdfOpenSession::openChanged, session, [session, landed, shown] {
            const bool failure = session->body() == QLatin1String("failure");
            if (failure && !*shown) ++*landed;
            *shown = failure;
        });
        return landed;
    }
    // Whether page `index` (0-based) of the reader on top has its image drawn.
    bool pageDrawn(int index) const
    {
        // Pages are matched by their index property, not by their place in the list. Status 1 is
        // Image.Ready in Qt Quick.
        for (QQuickItem *page : findItems(current(), QStringLiteral("pdfPage"))) {
            if (page->property("index").toInt() != index) continue;
            for (QQuickItem *image : findItems(page, QStringLiteral("pdfPageImage")))
                if (image->property("status").toInt() == 1) return true;
        }
        return false;
    }
    // A visible button of the window (sheets included) with this label.
    QQuickItem *buttonLabelled(const QString &label) const
    {
        // Breadth first: items are taken from the front and their children added at the back, so
        // the match nearest the root wins.
        QList<QQuickItem *> pending{window->window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *candidate = pending.takeFirst();
            if (candidate->isVisible() && candidate->property("label").toString() == label) return candidate;
            pending += candidate->childItems();
        }
        return nullptr;
    }
    void shot(const QString &name)
    {
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("pdf_view"), name));
    }
};

} // namespace pdf_reader_road_test
