// The reader on a PDF the loopback service serves, fetched by the download
// manager: the pages show, the app bar slides away while the student reads
// down and comes back going up, and the PDF is saved for offline reading
// and removed from Downloads again. Grabs in both themes at two widths.
#include "support/test_paths.h"
#include "pdf_reader_road_fixture.h"

namespace pdf_reader_file_road_test {

using pdf_reader_road_test::PdfReaderRoadTest;

TEST_F(PdfReaderRoadTest, ReadsAPdfFromTheServiceAndKeepsItForOffline)
{
    open({.pdfUrl = address("/files/algebra-notes.pdf"), .title = QString("Algebra notes"), .pdfId = QString("pdf-algebra")});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000))
        << state->session()->failureText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageDrawn(0); }, 20000));
    EXPECT_EQ(state->guard()->pageCount(), 6);
    EXPECT_FALSE(service.requestsTo("/files/algebra-notes.pdf").isEmpty());

    // Reading down hides the bar; going back to the top shows it.
    QQuickItem *flick = item("pdfPagesFlick");
    ASSERT_TRUE(flick);
    for (int step = 1; step <= 4; ++step) flick->setProperty("contentY", step * 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->appBarVisible(); }, 20000));
    flick->setProperty("contentY", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->appBarVisible(); }, 20000));

    // Save for offline, then remove it from Downloads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() == "save"; }, 20000))
        << state->session()->offlineAction().toStdString();
    QMetaObject::invokeMethod(item("pdfOfflineAction"), "clicked");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() == "kept"; }, 20000));
    QMetaObject::invokeMethod(item("pdfOfflineAction"), "clicked");
    QQuickItem *remove = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (remove = buttonLabelled("Remove")) != nullptr; }, 20000));
    QMetaObject::invokeMethod(remove, "clicked");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->offlineAction() == "save"; }, 20000));
    // The file stays on screen.
    EXPECT_EQ(state->session()->body(), "file");
}

TEST_F(PdfReaderRoadTest, SavesACopyWhereTheStudentChose)
{
    open({.pdfUrl = address("/files/algebra-notes.pdf?sig=abc"), .allowDownload = true, .allowOfflineDownload = false});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000));
    QSignalSpy asked(state, &PdfViewScreenState::exportPlaceRequested);
    QMetaObject::invokeMethod(item("pdfSaveToDevice"), "clicked");
    QMetaObject::invokeMethod(item("pdfSaveToDevice"), "clicked");
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.count() > 0; }, 20000));
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.first().at(1).toString(), "algebra-notes");
    EXPECT_TRUE(state->savingToDevice());
    const QString exported = asked.first().at(0).toString();
    EXPECT_TRUE(QFileInfo::exists(exported));

    QObject *dialog = current()->findChild<QObject *>(QStringLiteral("pdfSaveDialog"));
    ASSERT_TRUE(dialog);
    const QString target = folders.filePath(QStringLiteral("chosen/notes.pdf"));
    QDir().mkpath(QFileInfo(target).path());
    // The dialog proposes the name in the download folder.
    EXPECT_TRUE(dialog->property("selectedFile").toUrl().toString().endsWith("/algebra-notes.pdf"));
    // The student picks another place (Qt's own dialog is not driven here).
    state->exportPlaceChosen(QUrl::fromLocalFile(target));
    QMetaObject::invokeMethod(dialog, "reject");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->savingToDevice(); }, 20000));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdfBytes);
    // The export copy is gone once saved.
    EXPECT_FALSE(QFileInfo::exists(exported));
}

TEST_F(PdfReaderRoadTest, ShowsTheDownloadWhileThePdfIsOnItsWay)
{
    // A slow network: the answer comes after a while.
    service.on("GET", "/files/slow.pdf", [bytes = pdfBytes](const fake_api::RecordedRequest &) {
        fake_api::Reply reply = fake_api::Reply::text(bytes, "application/pdf");
        reply.delay = std::chrono::milliseconds(1500);
        return reply;
    });
    open({.pdfUrl = address("/files/slow.pdf"), .title = QString("Algebra notes")});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "progress"; }, 20000));
    EXPECT_TRUE(shows("pdfDownloadProgress"));
    EXPECT_EQ(state->session()->offlineAction(), "progress");
    shot(QStringLiteral("reader_downloading_light_400"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000));
    EXPECT_FALSE(shows("pdfDownloadProgress"));
    EXPECT_EQ(state->session()->offlineAction(), "save");
}

TEST_F(PdfReaderRoadTest, ReadsTheCoursePdfOfTheSampleService)
{
    // What scripts/run serves: the sample course's PDF sheet.
    service.serveFolder(test_paths::data("/service"));
    open({.pdfUrl = address("/files/number-system-sheet.pdf?Signature=sample"), .title = QString("Number system sheet"),
          .pdfId = QString("pdf-number-system-sheet"),
          .accessSource = std::make_shared<const PdfAccessSource>(
              PdfAccessSource{PdfAccessKind::coursePdf, "ssc-foundation-2026", "pdf-number-system-sheet"}),
          .courseLabel = QString("SSC Foundation 2026")});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file"; }, 20000))
        << state->session()->failureText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageDrawn(0); }, 20000));
    EXPECT_GE(state->guard()->pageCount().value_or(0), 1);
    shot(QStringLiteral("reader_sample_light_400"));
}

TEST_F(PdfReaderRoadTest, GrabsOfAPdfInBothThemesAndWidths)
{
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(400, 760), QSize(1300, 820)}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            window.reset();
            show(size);
            open({.pdfUrl = address("/files/algebra-notes.pdf"), .title = QString("Algebra notes"), .allowDownload = true});
            ASSERT_TRUE(QTest::qWaitFor([&] { return reader()->session()->body() == "file" && pageDrawn(0); }, 20000));
            // A page fills the width, and the first one starts below the bar.
            const PdfViewerController *controller = reader()->guard()->controller();
            EXPECT_NEAR(controller->currentZoom(), controller->coverScale(), 0.001);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return qAbs(controller->translationY() + 8 * controller->coverScale() - 56) < 1; }, 20000))
                << controller->translationY();
            shot(QStringLiteral("reader_file_%1_%2").arg(dark ? "dark" : "light").arg(size.width()));
            AppRouter::instance().resetForTest();
        }
    }
}

// The page fills the reader's width again when the window narrows or widens,
// and the student stays on the page they were reading.
TEST_F(PdfReaderRoadTest, RefitsThePageToANewWidthAndKeepsThePlace)
{
    show(QSize(960, 760));
    open({.pdfUrl = address("/files/algebra-notes.pdf"), .title = QString("Algebra notes")});
    PdfViewScreenState *state = reader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->session()->body() == "file" && pageDrawn(0); }, 20000));
    PdfViewerController *controller = state->guard()->controller();
    controller->goToPage(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageNumber() == 3; }, 20000));
    QQuickItem *flick = item("pdfPagesFlick");
    ASSERT_TRUE(flick);
    // The page's share of the width at the start (the document has a margin on each side).
    QQuickItem *first = findItems(current(), QStringLiteral("pdfPage")).value(0);
    ASSERT_TRUE(first);
    const qreal share = first->width() / flick->width();
    EXPECT_GT(share, 0.9);
    for (const int width : {400, 1300, 960}) {
        window->window->resize(width, 760);
        host->setSize(QSizeF(width, 760));
        ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(flick->width(), qreal(width)); }, 20000)) << flick->width();
        for (QQuickItem *page : findItems(current(), QStringLiteral("pdfPage"))) {
            EXPECT_NEAR(page->width(), share * width, 1) << "page " << page->property("index").toInt() << " at " << width;
            EXPECT_LE(page->mapToItem(flick, QPointF(page->width(), 0)).x(), width + 0.5) << "the page runs off at " << width;
        }
        EXPECT_NEAR(controller->currentZoom(), controller->coverScale(), 0.001) << width;
        EXPECT_EQ(controller->pageNumber(), 3) << width;
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageDrawn(2); }, 20000)) << width;
        if (width != 960) shot(QStringLiteral("reader_refit_light_%1").arg(width));
    }
}

} // namespace pdf_reader_file_road_test
