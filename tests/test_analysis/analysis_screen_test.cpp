// The real analysis screen, reached the way a student reaches it: the sample
// test is taken on the classic screen and submitted, and the analysis takes
// the test screen's place, loading from the loopback sample service. Blocks
// below the fold are asked for only when scrolled near. Grabs of the whole
// analysis, narrow and wide, light and dark, go under build/…/grabs/test_analysis.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "support/recording_launcher.h"
#include "support/rich_text_keys.h"
#include "support/web_engine_setup.h"
#include "test_screen/page_host_window.h"
#include "test_screen/test_screen_fixture.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "support/quick_input.h"
#include "utils/navigation/test_layout_launch.h"
#include "view_model/attempt_pdf_view_model.h"
#include "view_model/test_analysis_state.h"
#include "utils/theme/theme_scope.h"
#include "screens/test_analysis/test_analysis_navigation.h"

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>


namespace analysis_screen_test {

const QString sampleTest = QStringLiteral("ssc-cgl-tier1-mock-01");
const QString sampleUser = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

class AnalysisScreen : public test_screen::ScreenStateTest, protected test_screen::PageHostDriver {
protected:
    void SetUp() override
    {
        ScreenStateTest::SetUp();
        UserDetailsData user;
        user.userId = sampleUser;
        user.firstName = QStringLiteral("Asha");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        AttemptPdfViewModel::getInstance().resetForTest();
        service.serveFolder(test_paths::source("/tests/data/service"));
        ASSERT_TRUE(test_screen::openPageHost(view, host, QSize(400, 820)));
        settle();
    }
    void TearDown() override
    {
        test_screen::closePageHost(view);
        AttemptPdfViewModel::getInstance().resetForTest();
        ScreenStateTest::TearDown();
    }

    QQuickItem *page() const { return host->property("currentPage").value<QQuickItem *>(); }
    QQuickItem *analysisPage() const
    {
        QQuickItem *p = page();
        return p && p->objectName() == QLatin1String("testAnalysisScreen") ? p : nullptr;
    }
    TestAnalysisState *analysis() const
    {
        return analysisPage() ? analysisPage()->findChild<TestAnalysisState *>(QStringLiteral("analysisState")) : nullptr;
    }
    // Opens the sample test's analysis with `comment` as the series'
    // comment of its first row, as the service sends it, once it has loaded.
    void openWithComment(const QString &comment)
    {
        const QString user = analysis_screen_test::sampleUser;
        const QString path = "service/api/user-test/get-result/" + user + "/" + sampleTest + "/1.json";
        QJsonObject page = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(path)).object();
        QJsonArray rows = page.value("data").toArray();
        QJsonObject first = rows.at(0).toObject();
        first.insert("series_comment", comment);
        rows.replace(0, first);
        page.insert("data", rows);
        service.on("GET", "/api/user-test/get-result/" + user + "/" + sampleTest + "/1", fake_api::Reply::json(page));
        ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
        ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    }
    // Visible items of that name anywhere in the window's item tree (popups included).
    QList<QQuickItem *> allNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible()) found << item;
            const QList<QQuickItem *> children = item->childItems(); // const: no copy per item
            for (QQuickItem *child : children) walk(child);
        };
        walk(view->contentItem());
        return found;
    }
    qsizetype count(const QString &prefix) const
    {
        qsizetype n = 0;
        for (const auto &r : service.requests()) n += r.path.startsWith(prefix) ? 1 : 0;
        return n;
    }
    QQuickItem *scroll() const { return analysisPage()->findChild<QQuickItem *>(QStringLiteral("analysisScroll")); }

    // The classic screen's road: open the sample test, submit it from the drawer.
    void takeAndSubmitTheSampleTest()
    {
        TestLaunch launch;
        launch.context = view.get();
        launch.pattern = TestPattern::old;
        launch.testId = sampleTest;
        launch.packageId = QStringLiteral("pkg-1");
        launch.testType = QStringLiteral("mock-test");
        launch.isPause = true;
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *p = page();
            auto *st = p ? p->findChild<StartTestScreenTestRankingState *>(QStringLiteral("testState")) : nullptr;
            return st && !st->isLoading();
        }, 20000));
        rest();
        tap(find(QStringLiteral("paletteButton")));
        QObject *drawer = page()->findChild<QObject *>(QStringLiteral("paletteDrawer"));
        ASSERT_NE(drawer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawer->property("position").toReal() == 1.0; }, 20000));
        rest();
        tap(find(QStringLiteral("submitTestButton")));
        QObject *review = page()->findChild<QObject *>(QStringLiteral("reviewDialog"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return review && review->property("opened").toBool(); }, 20000));
        rest();
        tap(find(QStringLiteral("reviewSubmitButton")));
    }

    // Presses Tab `steps` times: the names of the items that took the focus,
    // and in `unmarked` the buttons among them that showed no focus ring.
    QStringList tabAround(int steps, QStringList *unmarked)
    {
        std::function<bool(QQuickItem *)> ringShown = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (QByteArray(child->metaObject()->className()).startsWith("ZvFocusRing") && child->isVisible()) return true;
                if (ringShown(child)) return true;
            }
            return false;
        };
        QStringList reached;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            rest();
            QQuickItem *focused = view->activeFocusItem();
            if (!focused || reached.contains(focused->objectName())) continue;
            reached << focused->objectName();
            if (focused->inherits("QQuickAbstractButton") && !ringShown(focused)) *unmarked << focused->objectName();
        }
        return reached;
    }

    // The window as it is, light and dark: grabs/test_analysis/<name>_light.png and _dark.png.
    void grabBoth(const QString &name)
    {
        const QString dir = test_paths::binary("/grabs/test_analysis");
        QDir().mkpath(dir);
        for (const bool dark : {false, true}) {
            view->rootObject()->setProperty("dark", dark);
            rest();
            const QString file = QStringLiteral("%1/%2_%3.png").arg(dir, name, dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_TRUE(test_grabs::save(view->grabWindow(), file)) << file.toStdString();
        }
        view->rootObject()->setProperty("dark", false);
        rest();
    }

    // The whole analysis in one picture: the window as tall as its content.
    void grabWhole(const char *name)
    {
        const QString dir = test_paths::binary("/grabs/test_analysis");
        QDir().mkpath(dir);
        const QSize before = view->size();
        for (const int width : {400, 1100}) {
            for (const bool dark : {false, true}) {
                view->resize(width, 820);
                view->rootObject()->setProperty("dark", dark);
                rest();
                const qreal content = scroll()->property("contentHeight").toReal();
                const qreal top = scroll()->mapToScene(QPointF(0, 0)).y();
                view->resize(width, int(std::min<qreal>(top + content + 4, 6000)));
                rest();
                const QString file = QStringLiteral("%1/%2_%3_%4.png").arg(dir, QString::fromLatin1(name),
                    QString::number(width), dark ? QStringLiteral("dark") : QStringLiteral("light"));
                EXPECT_TRUE(test_grabs::save(view->grabWindow(), file)) << file.toStdString();
            }
        }
        view->rootObject()->setProperty("dark", false);
        view->resize(before);
        rest();
    }
};

} // namespace analysis_screen_test

using analysis_screen_test::AnalysisScreen;
using analysis_screen_test::sampleTest;

TEST_F(AnalysisScreen, AStudentSubmitsTheSampleTestAndStudiesItsAnalysis)
{
    const int depth = AppRouter::instance().depth();
    // The second topper has a picture: it shows instead of the initials.
    {
        const QString toppers = QStringLiteral("/api/user-test/all-toppers/") + sampleTest + QStringLiteral("/781");
        QJsonObject page = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(
                                                       QStringLiteral("service") + toppers.mid(0) + ".json"))
                               .object();
        QJsonArray rows = page.value("data").toArray();
        ASSERT_GE(rows.size(), 2);
        QJsonObject second = rows.at(1).toObject();
        second.insert("profile_pic", service.baseUrl() + "/media/sneha.png");
        rows.replace(1, second);
        page.insert("data", rows);
        service.on("GET", toppers, fake_api::Reply::json(page));
        QImage face(96, 96, QImage::Format_RGB32);
        face.fill(QColor("#2E7D32"));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
        service.on("GET", "/media/sneha.png", fake_api::Reply::text(png, "image/png"));
    }
    takeAndSubmitTheSampleTest();
    // The analysis takes the test screen's place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysisPage() != nullptr; }, 20000));
    EXPECT_EQ(AppRouter::instance().depth(), depth + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    rest();

    // Only the head of the analysis was asked for.
    const QString result = QStringLiteral("/api/user-test/get-result/") + analysis_screen_test::sampleUser + "/" + sampleTest;
    EXPECT_EQ(count(result + "/1"), 1);
    EXPECT_EQ(count("/api/user-test/rank-data/"), 1);
    EXPECT_EQ(count("/api/user-test/cohort-stats/"), 1);
    EXPECT_EQ(count("/api/mentor-notes/attempt/"), 1);
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 0);
    EXPECT_EQ(count("/api/user-test/get-strengths-weaknesses/"), 0);
    EXPECT_EQ(count("/api/series/solution-questionsmob/"), 0);
    EXPECT_EQ(count("/api/user-test/get-result/u-topper-01/"), 0);

    ASSERT_NE(find("keyAnalysisCard"), nullptr);
    EXPECT_EQ(find("scoreText")->property("text").toString(), "5");
    EXPECT_EQ(find("rankText")->property("text").toString(), "#159");
    EXPECT_NE(find("analysisMentorCard"), nullptr);
    EXPECT_NE(find("attemptPdfButton"), nullptr);
    EXPECT_EQ(find("attemptPicker"), nullptr) << "one attempt: no picker";

    // Scrolling down brings the comparison, chapters, questions and ranks near.
    QQuickItem *flick = scroll();
    ASSERT_NE(flick, nullptr);
    for (int step = 0; step < 40; ++step) {
        const qreal end = flick->property("contentHeight").toReal() - flick->height();
        flick->setProperty("contentY", std::min(end, flick->property("contentY").toReal() + 400));
        rest();
        if (count("/api/user-test/all-toppers/") > 0 && flick->property("contentY").toReal() >= end - 1) break;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/all-toppers/") == 1; }, 20000));
    EXPECT_EQ(count("/api/user-test/get-result/u-topper-01/" + sampleTest + "/1"), 1);
    EXPECT_EQ(count("/api/user-test/get-strengths-weaknesses/"), 1);
    EXPECT_EQ(count("/api/series/solution-questionsmob/"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("toppersCard") && find("compareCard"); }, 20000));
    rest();
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("topperPicture") != nullptr; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/media/sneha.png").size() == 1; }, 20000));
    // A wrong answer opens with the student's choice and the right one marked.
    QQuickItem *tile = find("questionTile3");
    ASSERT_NE(tile, nullptr);
    flick->setProperty("contentY", std::max<qreal>(0, tile->mapToItem(flick->property("contentItem").value<QQuickItem *>(),
                                                                     QPointF(0, 0)).y() - 200));
    rest();
    tap(find("questionTile3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("weakQuestionSheet") != nullptr; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("weakOption1") && find("weakOption3"); }, 20000));
    rest();
    const QString grabs = test_paths::binary("/grabs/test_analysis");
    QDir().mkpath(grabs);
    test_grabs::save(view->grabWindow(), grabs + "/04_question_400_light.png");
    QTest::keyClick(view.get(), Qt::Key_Escape);
    rest();

    flick->setProperty("contentY", 0);
    rest();
    grabWhole("01_analysis");
    {
        // By keyboard: Tab walks the analysis's controls, each showing its focus.
        QStringList unmarked;
        const QStringList reached = tabAround(30, &unmarked);
        EXPECT_TRUE(reached.contains("attemptPdfButton")) << reached.join(", ").toStdString();
        EXPECT_TRUE(unmarked.isEmpty()) << "no visible focus: " << unmarked.join(", ").toStdString();
    }

    // What the service wrote is shown as written, never read as markup: the
    // test's comment is the one text the service sends as HTML.
    QStringList asMarkup;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->inherits("QQuickText") && item->property("textFormat").toInt() != Qt::PlainText)
            for (const char *written : {"SSC CGL Tier I Mock 1", "Ritika Sharma", "You are close to the cut-off",
                                        "General Intelligence and Reasoning", "Aarav Mehta"})
                if (item->property("text").toString().contains(QLatin1String(written))) asMarkup << QLatin1String(written);
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) walk(child);
    };
    walk(analysisPage());
    EXPECT_TRUE(asMarkup.isEmpty()) << asMarkup.join(" | ").toStdString();

    // The PDF: nothing known yet, so the picker opens with "Incorrect" ticked.
    // The student reads in Hindi: the PDF is asked for in Hindi.
    {
        UserDetailsData user = *UserDataHelper::getInstance().user();
        user.language = QStringLiteral("hi");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    const QString document = service.baseUrl() + QStringLiteral("/files/attempt-analysis.pdf");
    service.on("POST", "/api/user-test/analysis-pdf",
               fake_api::Reply::json(QJsonObject{{"state", 200},
                                                 {"data", QJsonObject{{"status", "done"}, {"attempt", 1},
                                                                      {"include", QJsonArray{"incorrect", "skipped"}},
                                                                      {"url", document},
                                                                      {"fileName", "ssc-cgl-tier1-mock-1-analysis.pdf"}}}}));
    tap(find("attemptPdfButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("pdfQuestionPicker") != nullptr; }, 20000));
    rest();
    grabBoth("02_pdf_picker_400");
    {
        // Every choice of the picker is reached by Tab and shows its focus.
        QStringList unmarked;
        const QStringList reached = tabAround(8, &unmarked);
        EXPECT_TRUE(reached.contains("pdfGroup_skipped")) << reached.join(", ").toStdString();
        EXPECT_TRUE(unmarked.isEmpty()) << "no visible focus: " << unmarked.join(", ").toStdString();
    }
    tap(find("pdfGroup_skipped"));
    tap(find("pdfPickerConfirm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("yourPdfSheet") != nullptr; }, 20000));
    rest();
    grabBoth("03_your_pdf_400");
    const QJsonObject sent = service.requestsTo("/api/user-test/analysis-pdf").last().json();
    EXPECT_EQ(sent.value("include").toArray().size(), 2);
    EXPECT_EQ(sent.value("attempt").toInt(), 1);
    EXPECT_EQ(sent.value("lang").toString(), "hi");

    // "View PDF" opens the reader on the finished file; back is the analysis.
    tap(find("viewPdfButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return AppRouter::instance().currentRouteName() == QLatin1String("PdfViewRoute"); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->property("pdfUrl").toString() == document; }, 20000));
    EXPECT_EQ(page()->property("title").toString(), "ssc cgl tier1 mock 1 analysis");
    AppRouter::instance().pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysisPage() != nullptr; }, 20000));
    rest();

    // The full solutions of the attempt open from the analysis, in the test's layout.
    tap(find("solutionsButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return AppRouter::instance().currentRouteName() == QLatin1String("TestSolutionScreen"); }, 20000));
}

TEST_F(AnalysisScreen, AttemptAndCutOffPickersChangeWhatIsShown)
{
    const QString user = analysis_screen_test::sampleUser;
    service.on("GET", "/api/user-test/get-user-series-attempted-count/" + user + "/" + sampleTest,
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 2}}));
    service.on("GET", "/api/user-test/get-result/" + user + "/" + sampleTest + "/2",
               fake_api::Reply::fixture("service/api/user-test/get-result/" + user + "/" + sampleTest + "/1.json"));
    // Attempt 1 offers one more reservation category, named with markup: the
    // service's names are shown as written.
    const QString hostileCategory = QStringLiteral("<i>pwd</i> &amp; <b>x");
    {
        const QString path = "service/api/user-test/get-result/" + user + "/" + sampleTest + "/1.json";
        QJsonObject page = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(path)).object();
        QJsonArray rows = page.value("data").toArray();
        QJsonObject first = rows.at(0).toObject();
        QJsonObject cuts = first.value("cutoffsByReservation").toObject();
        cuts.insert(hostileCategory, 1.5);
        cuts.insert(QString(10000, QLatin1Char('q')), 1.25);
        first.insert("cutoffsByReservation", cuts);
        rows.replace(0, first);
        page.insert("data", rows);
        service.on("GET", "/api/user-test/get-result/" + user + "/" + sampleTest + "/1", fake_api::Reply::json(page));
    }
    // One more zone, with a name of 10,000 characters.
    const QString longZoneName = QStringLiteral("<b>") + QString(10000, QLatin1Char('W'));
    {
        const QString path = QStringLiteral("service/api/packages/pkg-ssc-cgl/zones.json");
        QJsonObject page = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(path)).object();
        QJsonObject data = page.value("data").toObject();
        QJsonArray zones = data.value("zones").toArray();
        zones.append(QJsonObject{{"zoneId", "z-long"}, {"zoneName", longZoneName}, {"cutoff", 40}});
        data.insert("zones", zones);
        page.insert("data", data);
        service.on("GET", "/api/packages/pkg-ssc-cgl/zones", fake_api::Reply::json(page));
    }
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QStringLiteral("pkg-ssc-cgl"), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    rest();
    EXPECT_EQ(analysis()->chosenAttempt(), 2) << "the latest attempt first";

    // The package's zones: the sheet, then back to all zones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("zonePicker") != nullptr; }, 20000));
    tap(find("zonePicker"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("zoneOption_z-north") != nullptr; }, 20000));
    rest();
    grabBoth("09_zone_sheet_400");
    {
        // The long name stays inside its row.
        QQuickItem *row = find("zoneOption_z-long");
        ASSERT_NE(row, nullptr);
        QQuickItem *name = nullptr;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->inherits("QQuickText") && item->property("text").toString() == longZoneName) name = item;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(row);
        ASSERT_NE(name, nullptr);
        const QRectF box = name->mapRectToItem(row, QRectF(0, 0, name->width(), name->height()));
        EXPECT_LE(box.right(), row->width() + 0.5) << box.right() << " in a row of " << row->width();
        EXPECT_LE(box.bottom(), row->height() + 0.5) << box.bottom() << " in a row of " << row->height();
    }
    {
        // By keyboard: Tab reaches the zones, each showing its focus.
        QStringList unmarked;
        const QStringList reached = tabAround(6, &unmarked);
        EXPECT_TRUE(reached.contains("zoneOption_all")) << reached.join(", ").toStdString();
        EXPECT_TRUE(unmarked.isEmpty()) << "no visible focus: " << unmarked.join(", ").toStdString();
    }
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("zoneOption_z-north") == nullptr; }, 20000));
    rest();
    QQuickItem *picker = find("attemptPicker");
    ASSERT_NE(picker, nullptr);

    tap(picker);
    QQuickItem *first = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *item : allNamed(QStringLiteral("zvOptionsMenuItem")))
            if (item->property("modelData").toMap().value("value").toInt() == 1) first = item;
        return first != nullptr;
    }, 20000));
    rest();
    grabBoth("06_attempt_menu_400");
    tap(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis()->chosenAttempt() == 1 && !analysis()->loading(); }, 20000));
    EXPECT_EQ(count("/api/user-test/get-result/" + user + "/" + sampleTest + "/1"), 1);
    rest();

    // The sectional cut-offs of a reservation category.
    QQuickItem *chip = find("reservationChip");
    ASSERT_NE(chip, nullptr);
    QQuickItem *flick = scroll();
    flick->setProperty("contentY", chip->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y() - 100);
    rest();
    tap(chip);
    QQuickItem *obc = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *row : allNamed(QStringLiteral("zvOptionRow")))
            if (row->property("label").toString() == "OBC") obc = row;
        return obc != nullptr;
    }, 20000));
    rest();
    grabBoth("07_cutoffs_sheet_400");
    {
        QStringList unmarked;
        const QStringList reached = tabAround(4, &unmarked);
        EXPECT_TRUE(reached.contains("zvOptionRow")) << reached.join(", ").toStdString();
        EXPECT_TRUE(unmarked.isEmpty()) << "no visible focus: " << unmarked.join(", ").toStdString();
    }
    tap(obc);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return analysis()->view().value("sections").toMap().value("chipText").toString() == "Cut-offs: OBC";
    }, 20000));
    const QVariantList rows = analysis()->view().value("sections").toMap().value("rows").toList();
    EXPECT_EQ(rows.at(0).toMap().value("cutoffText").toString(), "Cut-off 2.25");

    // The category named with markup: its row in the sheet and the chip show
    // the name as written.
    const QString hostileLabel = hostileCategory.toUpper();
    const auto shownAsMarkup = [&] {
        int found = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->inherits("QQuickText") && item->isVisible() && item->property("text").toString().contains(hostileLabel)
                && item->property("textFormat").toInt() != Qt::PlainText)
                ++found;
            const QList<QQuickItem *> children = item->childItems();
            for (QQuickItem *child : children) walk(child);
        };
        walk(view->contentItem());
        return found;
    };
    rest();
    tap(chip);
    QQuickItem *hostile = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *row : allNamed(QStringLiteral("zvOptionRow")))
            if (row->property("label").toString() == hostileLabel) hostile = row;
        return hostile != nullptr;
    }, 20000));
    rest();
    EXPECT_EQ(shownAsMarkup(), 0) << "the sheet's row";
    tap(hostile);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return analysis()->view().value("sections").toMap().value("chipText").toString() == "Cut-offs: " + hostileLabel;
    }, 20000));
    rest();
    EXPECT_EQ(shownAsMarkup(), 0) << "the chip";

    // A category named with 10,000 characters: the chip stays on the page.
    analysis()->selectReservation(QString(10000, QLatin1Char('q')));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return analysis()->view().value("sections").toMap().value("chipText").toString().endsWith("QQQ");
    }, 20000));
    rest();
    const QRectF chipBox = chip->mapRectToItem(analysisPage(), QRectF(0, 0, chip->width(), chip->height()));
    EXPECT_GE(chipBox.left(), -0.5) << chipBox.left();
    EXPECT_LE(chipBox.right(), analysisPage()->width() + 0.5) << chipBox.right();
}

// The test's comment is the service's HTML: its text is styled, but a
// picture in it is neither fetched nor drawn.
TEST_F(AnalysisScreen, APictureInTheTestsCommentIsNeitherFetchedNorDrawn)
{
    const QString html =
        QStringLiteral("<p><b>Well</b> done<IMG SRC=\"%1/media/tracker.png\" width=\"5000\" height=\"5000\"></p>"
                       "<img src='%1/media/other.png'/>").arg(service.baseUrl());
    ASSERT_NO_FATAL_FAILURE(openWithComment(html));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = find("analysisComment")) && card->isVisible(); }, 20000));
    rest();
    EXPECT_TRUE(service.requestsTo("/media/tracker.png").isEmpty());
    EXPECT_TRUE(service.requestsTo("/media/other.png").isEmpty());
    EXPECT_LE(card->width(), analysisPage()->width());
    EXPECT_LT(card->height(), 400);
    const QString shown = analysis()->view().value("comment").toString();
    EXPECT_TRUE(shown.contains("<b>Well</b> done")) << shown.toStdString();
}

// A link in the test's comment opens through the program's launcher, and
// only a web, mail or phone address reaches the desktop.
TEST_F(AnalysisScreen, ALinkInTheTestsCommentOpensThroughTheProgramsLauncher)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    const auto restore = qScopeGuard([previous] { LinkLauncher::setInstance(previous); });
    const QString html =
        QStringLiteral("<p>Revise with <a href=\"https://zolvani.com/notes/ratio\">the ratio notes</a> "
                       "or <a href=\"javascript:alert(1)\">this</a>.</p>");
    ASSERT_NO_FATAL_FAILURE(openWithComment(html));
    QQuickItem *comment = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (comment = find("analysisCommentText")) && comment->isVisible(); }, 20000));
    const QString shown = comment->property("text").toString();
    EXPECT_FALSE(shown.contains("javascript")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("this")) << "a refused link keeps its words";
    QMetaObject::invokeMethod(comment, "linkActivated", Q_ARG(QString, QStringLiteral("https://zolvani.com/notes/ratio")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.launched.isEmpty(); }, 20000));
    EXPECT_EQ(launcher.launched, QStringList{"https://zolvani.com/notes/ratio"});
}

// The comment's links are stops of the keyboard in the page's order: Tab
// reaches them one by one, each ringed where it is drawn and scrolled into
// sight, Shift+Tab walks them back, and Enter opens one through the
// program's launcher; a link to a script or a file is words only.
TEST_F(AnalysisScreen, TheLinksInTheTestsCommentAreReachedAndOpenedByKeyboard)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    const auto restore = qScopeGuard([previous] { LinkLauncher::setInstance(previous); });
    const QString html =
        QStringLiteral("<p>Revise with <a href=\"https://zolvani.com/notes/ratio\">the ratio notes</a>, "
                       "<a href=\"javascript:alert(1)\">this</a>, <a href=\"file:///etc/passwd\">that</a> "
                       "and <a href=\"https://zolvani.com/notes/time-and-work\">time and work</a>.</p>");
    ASSERT_NO_FATAL_FAILURE(openWithComment(html));
    QQuickItem *comment = nullptr;
    const QStringList addresses{"https://zolvani.com/notes/ratio", "https://zolvani.com/notes/time-and-work"};
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (comment = find("analysisCommentText")) && rich_text_keys::addressesOf(comment) == addresses;
    }, 20000));
    rest();
    ASSERT_TRUE(rich_text_keys::tabTo(view.get(), comment, false, 150));
    ASSERT_NO_FATAL_FAILURE(rich_text_keys::walkLinks(view.get(), comment, addresses));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.launched.isEmpty(); }, 20000));
    EXPECT_EQ(launcher.launched, QStringList{addresses.first()});
    for (const QString &asked : launcher.asked)
        EXPECT_FALSE(asked.startsWith("javascript") || asked.startsWith("file")) << asked.toStdString();
}

namespace analysis_screen_test {

// The sample question list with one question's solutions made long enough
// to scroll the sheet's body.
QJsonValue withLongSolution(const QJsonValue &node, const QString &questionId)
{
    if (node.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : node.toArray()) out.append(withLongSolution(v, questionId));
        return out;
    }
    if (!node.isObject()) return node;
    QJsonObject object = node.toObject();
    if (object.value("_id").toString() == questionId) {
        QString en, hi;
        for (int i = 1; i <= 40; ++i) {
            en += QStringLiteral("<p>Step %1: 1.2 &times; 0.8 = 0.96.</p>").arg(i);
            hi += QStringLiteral("<p>चरण %1: 1.2 &times; 0.8 = 0.96।</p>").arg(i);
        }
        object.insert("solution_en", en);
        object.insert("solution_hi", hi);
        return object;
    }
    for (auto it = object.begin(); it != object.end(); ++it) it.value() = withLongSolution(it.value(), questionId);
    return object;
}

} // namespace analysis_screen_test

TEST_F(AnalysisScreen, TheQuestionSheetMarksTheAnswersAndSwitchesLanguageFromTheTop)
{
    const QString questions = QStringLiteral("/api/series/solution-questionsmob/") + sampleTest;
    const QJsonDocument sample = QJsonDocument::fromJson(
        fake_api::FakeApiService::fixture(QStringLiteral("service") + questions + QStringLiteral(".json")));
    ASSERT_TRUE(sample.isObject());
    service.on("GET", questions,
               fake_api::Reply::json(analysis_screen_test::withLongSolution(sample.object(), QStringLiteral("q-q-02"))));
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    rest();

    QQuickItem *flick = scroll();
    ASSERT_NE(flick, nullptr);
    auto openTile = [&](int number) {
        const QString name = QStringLiteral("questionTile%1").arg(number);
        for (int step = 0; step < 40 && !find(name); ++step) {
            const qreal end = flick->property("contentHeight").toReal() - flick->height();
            flick->setProperty("contentY", std::min(end, flick->property("contentY").toReal() + 300));
            rest();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(name) != nullptr; }, 20000));
        QQuickItem *tile = find(name);
        QQuickItem *content = flick->property("contentItem").value<QQuickItem *>();
        flick->setProperty("contentY", std::max<qreal>(0, tile->mapToItem(content, QPointF(0, 0)).y() - 200));
        rest();
        tap(find(name));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("weakQuestionSheet") != nullptr; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("weakOption1") != nullptr; }, 20000));
        rest();
    };
    auto label = [&](int n) {
        QQuickItem *item = find(QStringLiteral("weakOptionLabel%1").arg(n));
        return item ? item->property("text").toString() : QString();
    };
    auto closeSheet = [&] {
        tap(find("weakQuestionClose"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("weakQuestionSheet") == nullptr; }, 20000));
        rest();
    };

    // Answered right: one green option with both words, nothing red.
    openTile(1);
    EXPECT_EQ(label(2), "Your answer · Correct");
    for (int n : {1, 3, 4}) EXPECT_EQ(label(n), "") << n;
    closeSheet();

    // Answered wrong: the right option and the student's, each with its words.
    openTile(5);
    EXPECT_EQ(label(1), "Correct answer");
    EXPECT_EQ(label(3), "Your answer");
    EXPECT_EQ(find("weakOption3")->property("border").value<QObject *>()->property("color").value<QColor>(),
              QColor("#F44336"));
    EXPECT_EQ(find("weakOption1")->property("border").value<QObject *>()->property("color").value<QColor>(),
              QColor("#4CAF50"));
    ASSERT_NE(find("weakQuestionSolutionHeading"), nullptr);
    QQuickItem *sheetFrame = nullptr;
    for (QQuickItem *item = find("weakQuestionSheet"); item; item = item->parentItem())
        if (item->objectName() == QLatin1String("zvSheetFrame")) sheetFrame = item;
    ASSERT_NE(sheetFrame, nullptr);
    EXPECT_LE(sheetFrame->height(), view->height() * 0.9 + 0.5);

    // Scrolled down in English, the switch shows the Hindi question from the top.
    QQuickItem *body = find("weakQuestionBody");
    ASSERT_NE(body, nullptr);
    ASSERT_GT(body->property("contentHeight").toReal(), body->height() + 200);
    body->setProperty("contentY", 200);
    rest();
    QQuickItem *language = find("weakQuestionLanguage");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->property("contentItem").value<QQuickItem *>()->property("text").toString(), "हिंदी");
    const QString grabs = test_paths::binary("/grabs/test_analysis");
    QDir().mkpath(grabs);
    test_grabs::save(view->grabWindow(), grabs + "/05_question_sheet_400_light.png");
    tap(language);
    ASSERT_TRUE(QTest::qWaitFor([&] { return body->property("contentY").toReal() == body->property("originY").toReal(); },
                                3000));
    EXPECT_EQ(language->property("contentItem").value<QQuickItem *>()->property("text").toString(), "English");
    ASSERT_NE(find("weakQuestionPassage"), nullptr) << "a passage question shows its passage";
    EXPECT_TRUE(find("weakQuestionPassage")->property("html").toString().contains(QStringLiteral("वृत्त")));
    EXPECT_TRUE(find("weakQuestionText")->property("html").toString().contains(QStringLiteral("समीकरण")))
        << find("weakQuestionText")->property("html").toString().toStdString();
    EXPECT_TRUE(find("weakQuestionSolution")->property("html").toString().contains(QStringLiteral("चरण 40")));
    EXPECT_EQ(label(1), "Correct answer") << "the marks do not depend on the language";
    EXPECT_EQ(label(3), "Your answer");
    rest();
    test_grabs::save(view->grabWindow(), grabs + "/05_question_sheet_400_light_hindi.png");
    EXPECT_FALSE(ThemeScope::isDarkAt(find("weakQuestionSheet")));
    view->rootObject()->setProperty("dark", true);
    rest();
    // The sheet takes the page's theme: a light sheet on a dark page would
    // hide every fault of the dark one.
    EXPECT_TRUE(ThemeScope::isDarkAt(find("weakQuestionSheet")));
    EXPECT_TRUE(ThemeScope::isDarkAt(sheetFrame));
    test_grabs::save(view->grabWindow(), grabs + "/05_question_sheet_400_dark_hindi.png");

    // A wide window: the sheet stays 720 wide, centred.
    view->resize(1100, 820);
    rest();
    QObject *sheet = sheetFrame->property("owner").value<QObject *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->property("width").toReal(), 720);
    EXPECT_EQ(sheet->property("x").toReal(), (1100 - 720) / 2);
    test_grabs::save(view->grabWindow(), grabs + "/05_question_sheet_1100_dark_hindi.png");
    view->rootObject()->setProperty("dark", false);
    rest();
    test_grabs::save(view->grabWindow(), grabs + "/05_question_sheet_1100_light_hindi.png");
    closeSheet();

    // Unanswered: only the right option is marked; a new sheet starts in English.
    openTile(6);
    EXPECT_EQ(label(2), "Correct answer");
    for (int n : {1, 3, 4}) EXPECT_EQ(label(n), "") << n;
    EXPECT_EQ(find("weakQuestionLanguage")->property("contentItem").value<QQuickItem *>()->property("text").toString(),
              "हिंदी");

    // By keyboard: Tab reaches the language switch and the close button, each
    // showing that it has the focus; Space switches, Escape closes.
    QStringList unmarked;
    const QStringList reached = tabAround(6, &unmarked);
    EXPECT_TRUE(reached.contains("weakQuestionLanguage")) << reached.join(", ").toStdString();
    EXPECT_TRUE(reached.contains("weakQuestionClose")) << reached.join(", ").toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << "no visible focus: " << unmarked.join(", ").toStdString();
    for (int step = 0; step < 10 && view->activeFocusItem() != find("weakQuestionLanguage"); ++step) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        rest();
    }
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return find("weakQuestionLanguage")->property("contentItem").value<QQuickItem *>()->property("text").toString() == "English";
    }, 20000));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("weakQuestionSheet") == nullptr; }, 20000));
}

TEST_F(AnalysisScreen, AQuestionTileKeepsTheKeyboardWhileOtherBlocksChange)
{
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    rest();
    // Before the questions come the grid holds blank squares, no tiles.
    EXPECT_EQ(find("questionTile1"), nullptr);
    QQuickItem *flick = scroll();
    ASSERT_NE(flick, nullptr);
    for (int step = 0; step < 40 && !find("questionTile3"); ++step) {
        const qreal end = flick->property("contentHeight").toReal() - flick->height();
        flick->setProperty("contentY", std::min(end, flick->property("contentY").toReal() + 300));
        rest();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("questionTile3") != nullptr; }, 20000));
    rest();
    QPointer<QQuickItem> tile = find("questionTile3");
    tile->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile->hasActiveFocus());

    // What the other blocks do (a predictor drag, a picked reservation)
    // leaves the tiles and the keyboard where they are.
    analysis()->setPredictorScore(120);
    rest();
    analysis()->selectReservation(QString());
    rest();
    ASSERT_FALSE(tile.isNull()) << "the tiles were built again";
    EXPECT_TRUE(tile->hasActiveFocus());
    EXPECT_EQ(view->activeFocusItem(), tile.data());
}

namespace analysis_screen_test {
// Scrolls the analysis to its end, where the rating card sits, as a student
// does: again while the page grows under the scroll (the blocks below the
// fold are made after the first frame), until the end stays put.
void scrollToEnd(QQuickItem *flick)
{
    // The page is whole once its last block, made after the others, is there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return flick->findChild<QObject *>(QStringLiteral("analysisRateNear")) != nullptr; }, 20000));
    qreal height = -1;
    for (int round = 0; round < 40 && flick->property("contentHeight").toReal() != height; ++round) {
        height = flick->property("contentHeight").toReal();
        flick->setProperty("contentY", std::max<qreal>(0, height - flick->height()));
        test_env::awaitFrames(2);
    }
}
bool starsFilled(QQuickItem *root, int upTo)
{
    for (int n = 1; n <= 5; ++n) {
        QQuickItem *star = test_env::findVisibleItem(root, QStringLiteral("analysisRateStar%1").arg(n));
        if (!star || star->property("filled").toBool() != (n <= upTo)) return false;
    }
    return true;
}
} // namespace analysis_screen_test

TEST_F(AnalysisScreen, TheRatingCardAsksOnceWhenNearAndTakesTheSheetsRating)
{
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old,
                                             QStringLiteral("SSC CGL Mock 01")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    QObject *rating = analysisPage()->findChild<QObject *>(QStringLiteral("analysisRatingState"));
    ASSERT_NE(rating, nullptr);
    // Without a course or batch the card waits for the service's word.
    EXPECT_FALSE(rating->property("cardShown").toBool());
    EXPECT_EQ(count("/api/feedback/mine"), 0) << "asked only when near";

    analysis_screen_test::scrollToEnd(scroll());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rating->property("cardShown").toBool(); }, 20000));
    const QUrlQuery query = service.requestsTo("/api/feedback/mine").first().query;
    EXPECT_EQ(query.queryItemValue("kind"), "test");
    EXPECT_EQ(query.queryItemValue("id"), sampleTest);
    EXPECT_FALSE(query.hasQueryItem("parentKind"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("analysisRatingCard") != nullptr; }, 20000));
    EXPECT_TRUE(analysis_screen_test::starsFilled(view->contentItem(), 0));
    EXPECT_EQ(find("analysisRateHint")->property("text").toString(), QString::fromUtf8("Tap a star · Very bad to very good"));

    // A star opens the sheet with that many stars; the saved rating fills the card.
    QQuickItem *card = find("analysisRatingCard");
    QQuickItem *flick = scroll();
    flick->setProperty("contentY", card->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y() - 100);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *star = find("analysisRateStar3");
        const qreal y = star ? star->mapToItem(flick, QPointF(0, 0)).y() : -1;
        return star && y > 0 && y < flick->height() - star->height();
    }, 20000));
    tap(find("analysisRateStar3"));
    QObject *sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto sheets = view->findChildren<QObject *>(QStringLiteral("feedbackSheet"));
        sheet = sheets.isEmpty() ? nullptr : sheets.first();
        QObject *cubit = sheet ? sheet->property("cubit").value<QObject *>() : nullptr;
        return cubit && cubit->property("status").toString() == "ready" && sheet->property("opened").toBool();
    }, 20000));
    EXPECT_EQ(sheet->property("title").toString(), "SSC CGL Mock 01");
    grabBoth("08_feedback_sheet_400");
    EXPECT_EQ(sheet->property("cubit").value<QObject *>()->property("rating").toInt(), 3);
    // Three stars offer the topics: the button may sit below the sheet's fold.
    QQuickItem *sheetScroll = find("feedbackSheetScroll");
    ASSERT_NE(sheetScroll, nullptr);
    sheetScroll->setProperty("contentY", std::max<qreal>(0, sheetScroll->property("contentHeight").toReal() - sheetScroll->height()));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *send = find("feedbackSend");
        const qreal y = send ? send->mapToItem(sheetScroll, QPointF(0, 0)).y() : -1;
        return send && y >= 0 && y + send->height() <= sheetScroll->height();
    }, 20000));
    tap(find("feedbackSend"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rating->property("myRating").toInt() == 4; }, 20000));
    const QJsonObject body = service.requestsTo("/api/feedback").last().json();
    EXPECT_EQ(body.value("kind").toString(), "test");
    EXPECT_EQ(body.value("rating").toInt(), 3);
    EXPECT_EQ(body.value("attempt").toInt(), analysis()->chosenAttempt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis_screen_test::starsFilled(view->contentItem(), 4); }, 20000));
    EXPECT_EQ(find("analysisRateHint")->property("text").toString(), "Tap to change your rating");
    EXPECT_EQ(count("/api/feedback/mine"), 2) << "the screen once, the sheet once";
}

TEST_F(AnalysisScreen, TheRatingCardFollowsTheCourseOrTheServicesWord)
{
    service.on("GET", "/api/feedback/mine",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"canGiveFeedback", false},
                                                 {"data", QJsonObject{{"rating", 4}}}}));
    const struct {
        std::optional<FeedbackParent> parent;
        bool cardShown;
        bool throughRoute; // as the practice-batch schedule opens it
    } cases[] = {{std::nullopt, false, false},
                 {FeedbackParent{FeedbackKind::practiceBatch, "pb-7"}, true, false},
                 {FeedbackParent{FeedbackKind::practiceBatch, "pb-7"}, true, true}};
    for (const auto &c : cases) {
        service.clearRecords();
        if (c.throughRoute) {
            ASSERT_TRUE(appRouter().push(TestAnalysisRoute(
                {.seriesId = sampleTest, .packageId = QString(), .pattern = TestPattern::old,
                 .feedbackParent = std::make_shared<const FeedbackParent>(*c.parent)})));
        } else {
            ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old,
                                                     QString(), c.parent));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
        QObject *rating = analysisPage()->findChild<QObject *>(QStringLiteral("analysisRatingState"));
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(rating->property("cardShown").toBool(), c.parent.has_value());
        analysis_screen_test::scrollToEnd(scroll());
        ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/feedback/mine") == 1; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return rating->property("myRating").toInt() == 4; }, 20000));
        EXPECT_EQ(rating->property("cardShown").toBool(), c.cardShown);
        if (c.parent) {
            const QUrlQuery query = service.requestsTo("/api/feedback/mine").first().query;
            EXPECT_EQ(query.queryItemValue("parentKind"), "practiceBatch");
            EXPECT_EQ(query.queryItemValue("parentId"), "pb-7");
            analysis_screen_test::scrollToEnd(scroll());
            EXPECT_TRUE(QTest::qWaitFor([&] { return analysis_screen_test::starsFilled(view->contentItem(), 4); }, 20000));
        } else {
            EXPECT_EQ(find("analysisRatingCard"), nullptr);
        }
        appRouter().pop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return analysisPage() == nullptr; }, 20000));
    }
}


// The lower blocks are made after the first frame: a window that draws no
// frame (minimised, hidden) gets them once it is shown again.
TEST_F(AnalysisScreen, TheLowerBlocksComeWhenAHiddenWindowIsShownAgain)
{
    view->hide();
    rest();
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    rest();
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("questionWiseHeading") != nullptr; }, 20000));
    analysis_screen_test::scrollToEnd(scroll());
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/all-toppers/") == 1; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/get-strengths-weaknesses/") == 1; }, 20000));
}

// A window taller than the whole analysis: every block below is near at
// once and asks for its answers without a scroll, each once.
TEST_F(AnalysisScreen, InAWindowTallerThanTheAnalysisEveryBlockAsksWithoutAScroll)
{
    view->resize(1100, 5000);
    rest();
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/all-toppers/") == 1; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/feedback/mine") == 1; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/get-strengths-weaknesses/") == 1; }, 20000));
    rest();
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 1);
    EXPECT_EQ(count("/api/user-test/get-strengths-weaknesses/"), 1);
}

// The result comes while another page covers the analysis: its first frame
// is the one drawn once uncovered, and the lower blocks come then.
TEST_F(AnalysisScreen, AResultThatComesWhileCoveredBuildsTheLowerBlocksOnceUncovered)
{
    fake_api::HeldReplies slow;
    const QString path = "service/api/user-test/get-result/" + analysis_screen_test::sampleUser + "/" + sampleTest + "/1.json";
    service.on("GET", "/api/user-test/get-result/" + analysis_screen_test::sampleUser + "/" + sampleTest + "/1",
               slow(fake_api::Reply::fixture(path), fake_api::Reply::fixture(path)));
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysisPage() != nullptr && slow.calls() == 1; }, 20000));
    TestAnalysisState *state = analysis();
    ASSERT_TRUE(AppRouter::instance().pushPlainPage(QStringLiteral("TestListStub"), {}));
    rest();
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 20000));
    rest();
    EXPECT_EQ(count("/api/user-test/get-strengths-weaknesses/"), 0) << "nothing asked for by a covered page";
    AppRouter::instance().pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysisPage() != nullptr; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("questionWiseHeading") != nullptr; }, 20000));
    analysis_screen_test::scrollToEnd(scroll());
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/all-toppers/") == 1; }, 20000));
}

// A result that failed and is asked for again makes the blocks with the
// answer that came, and the lower blocks after its first frame.
TEST_F(AnalysisScreen, AFailedResultTriedAgainBuildsTheBlocks)
{
    const QString result = "/api/user-test/get-result/" + analysis_screen_test::sampleUser + "/" + sampleTest + "/1";
    service.on("GET", result, fake_api::Reply::status(500));
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    rest();
    ASSERT_NE(find("analysisLoadError"), nullptr);
    EXPECT_EQ(find("keyAnalysisCard"), nullptr);
    service.on("GET", result, fake_api::Reply::fixture("service" + result + ".json"));
    tap(test_env::findVisibleItem(find("analysisLoadError"), QStringLiteral("zvLoadErrorRetry")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis()->loading() && analysis()->result().has_value(); }, 20000));
    rest();
    EXPECT_NE(find("keyAnalysisCard"), nullptr);
    EXPECT_EQ(find("scoreText")->property("text").toString(), "5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("questionWiseHeading") != nullptr; }, 20000));
    analysis_screen_test::scrollToEnd(scroll());
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("/api/user-test/all-toppers/") == 1; }, 20000));
}

// The cohort's figures come a round trip after the page shows: a student
// who scrolled down meanwhile keeps reading where they were when the
// readiness row and the charts above them appear.
TEST_F(AnalysisScreen, TheCohortsFiguresArrivingAboveTheViewKeepItStill)
{
    fake_api::HeldReplies slow;
    const QString cohort = QStringLiteral("/api/user-test/cohort-stats/") + sampleTest + "/1";
    service.on("GET", cohort, slow(fake_api::Reply::fixture("service" + cohort + ".json"),
                                   fake_api::Reply::fixture("service" + cohort + ".json")));
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1 && find("questionWiseHeading") != nullptr; }, 20000));
    rest();
    QQuickItem *flick = scroll();
    QQuickItem *content = flick->property("contentItem").value<QQuickItem *>();
    QQuickItem *watched = find("questionDistributionCard");
    ASSERT_NE(watched, nullptr);
    flick->setProperty("contentY", watched->mapToItem(content, QPointF(0, 0)).y() - 20);
    rest();
    const qreal before = watched->mapToItem(flick, QPointF(0, 0)).y();
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return analysis()->view().value("keyAnalysis").toMap().value("showReadiness").toBool() && find("marksHistogram");
    }, 20000));
    rest();
    EXPECT_NEAR(watched->mapToItem(flick, QPointF(0, 0)).y(), before, 1.0);
}

// The mentor's note and the readiness row are made when their answers come,
// which is after the first frame when the service is slow: each then shows
// its figures, and the readiness row is read out as one line.
TEST_F(AnalysisScreen, TheNoteAndTheReadinessAreMadeWhenTheirAnswersCome)
{
    const struct {
        QString path;
        const char *item;
        const char *shows;
        bool spoken; // read from its accessible name, else from the card's name
    } cases[] = {
        {QStringLiteral("/api/mentor-notes/attempt/") + sampleTest + "/1", "analysisMentorCard", "Ritika Sharma", false},
        {QStringLiteral("/api/user-test/cohort-stats/") + sampleTest + "/1", "readinessBox", "Exam readiness 68 out of 100", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        service.clearRecords();
        fake_api::HeldReplies slow;
        service.on("GET", c.path, slow(fake_api::Reply::fixture("service" + c.path + ".json"),
                                       fake_api::Reply::fixture("service" + c.path + ".json")));
        ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
        ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading() && slow.calls() == 1; }, 20000));
        rest();
        EXPECT_NE(find("keyAnalysisCard"), nullptr);
        EXPECT_EQ(find(c.item), nullptr) << "made before its answer";
        slow.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(c.item) != nullptr; }, 20000));
        rest();
        QQuickItem *made = find(c.item);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(made);
        const QString shown = c.spoken ? (spoken ? spoken->text(QAccessible::Name) : QString())
                                       : made->property("name").toString();
        EXPECT_EQ(shown, QString::fromUtf8(c.shows));
        EXPECT_GT(made->height(), 0);
        appRouter().pop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return analysisPage() == nullptr; }, 20000));
        rest();
    }
}

// The note and the cohort's figures above the comparison come after the
// lower blocks are made: the comparison, far below once they are in, asks
// for the topper's result only when scrolled near.
TEST_F(AnalysisScreen, BlocksBelowTheNoteAndTheReadinessWaitForThemBeforeAsking)
{
    // Tall enough for the comparison to come within reach without them.
    view->resize(400, 900);
    rest();
    fake_api::HeldReplies slow(2);
    for (const QString &path : {QStringLiteral("/api/mentor-notes/attempt/") + sampleTest + "/1",
                                QStringLiteral("/api/user-test/cohort-stats/") + sampleTest + "/1"})
        service.on("GET", path, slow(fake_api::Reply::fixture("service" + path + ".json"),
                                     fake_api::Reply::fixture("service" + path + ".json")));
    const QString topper = QStringLiteral("/api/user-test/get-result/u-topper-01/");
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return analysis() && !analysis()->loading() && slow.calls() == 2 && find("questionWiseHeading") != nullptr;
    }, 20000));
    rest();
    EXPECT_EQ(count(topper), 0) << "near only while the blocks above had no answers";
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("analysisMentorCard") && find("readinessBox"); }, 20000));
    rest();
    EXPECT_EQ(count(topper), 0);
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 0);
    analysis_screen_test::scrollToEnd(scroll());
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(topper) == 1 && count("/api/user-test/all-toppers/") == 1; }, 20000));
}

// Back as soon as the answers are in, in a window where every block is near:
// the blocks made while the page slides out ask for nothing.
TEST_F(AnalysisScreen, BackAsSoonAsTheAnswersAreInAsksForNothingBelow)
{
    view->resize(1100, 5000);
    rest();
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    AppRouter::instance().pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysisPage() == nullptr; }, 20000));
    rest();
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 0);
    EXPECT_EQ(count("/api/feedback/mine"), 0);
    EXPECT_EQ(count("/api/user-test/get-strengths-weaknesses/"), 0);
    EXPECT_EQ(count("/api/series/solution-questionsmob/"), 0);
}

// By keyboard alone: Tab walks the whole analysis in the page's order, the
// blocks made after the first frame and those made when their figures came
// included, each control showing its focus.
TEST_F(AnalysisScreen, TabWalksEveryBlockInThePagesOrder)
{
    view->resize(1100, 5000);
    rest();
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("questionTile6") && find("toppersCard") && find("predictorScale"); }, 20000));
    rest();
    QStringList unmarked;
    const QStringList reached = tabAround(80, &unmarked);
    const QStringList order{"reservationChip", "predictorScale", "topicTabWeak", "questionTile1", "questionTile6",
                            "openFullSolutions"};
    qsizetype last = -1;
    for (const QString &name : order) {
        const qsizetype at = reached.indexOf(name);
        EXPECT_GT(at, last) << name.toStdString() << " in " << reached.join(", ").toStdString();
        last = std::max(last, at);
    }
    EXPECT_TRUE(unmarked.isEmpty()) << "no visible focus: " << unmarked.join(", ").toStdString();
}

// In a window of a phone's height, scrolled to the end as the page grows:
// Tab reaches the rating card's stars after the blocks above them, each
// star showing its focus, and the card and the ranks have asked once.
TEST_F(AnalysisScreen, TabReachesTheRatingCardAfterAScrollToTheEnd)
{
    ASSERT_TRUE(TestAnalysisNavigation::open(sampleTest, QString(), QString(), false, TestPattern::old));
    ASSERT_TRUE(QTest::qWaitFor([&] { return analysis() && !analysis()->loading(); }, 20000));
    analysis_screen_test::scrollToEnd(scroll());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("toppersCard") != nullptr && find("analysisRateStar5") != nullptr; }, 20000));
    rest();
    QStringList unmarked;
    const QStringList reached = tabAround(120, &unmarked);
    qsizetype last = -1;
    for (const char *name : {"openFullSolutions", "analysisRateStar1", "analysisRateStar5"}) {
        const qsizetype at = reached.indexOf(QLatin1String(name));
        EXPECT_GT(at, last) << name << " in " << reached.join(", ").toStdString();
        last = std::max(last, at);
    }
    EXPECT_TRUE(unmarked.isEmpty()) << "no visible focus: " << unmarked.join(", ").toStdString();
    analysis_screen_test::scrollToEnd(scroll());
    rest();
    EXPECT_EQ(count("/api/feedback/mine"), 1);
    EXPECT_EQ(count("/api/user-test/all-toppers/"), 1);
}
