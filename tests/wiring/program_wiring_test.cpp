// Each wiring of the composition root, seen through the road a student
// takes in the real program. None of these tests installs a hook.
#include "support/program_fixture.h"

#include "analytics/app_events.h"
#include "core/objectbox/objectbox_service.h"
#include "liquid_glass_scope.h"
#include "liquid_glass_shader.h"
#include "main/root_application.h"
#include "persistence/shared_preference_manager.h"
#include "utils/assets/asset_utils.h"
#include "utils/images/network_image_loader.h"
#include "utils/logout/logout_utils.h"
#include "utils/navigation/pages.h"
#include "utils/navigation/test_layout_launch.h"

#include <QBuffer>
#include <algorithm>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace program_wiring_test {

const QString kUserA = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"); // tests/data/service mobile-login

class ProgramWiring : public program_fixture::ProgramTest {
protected:
    // The queue has started once its first batch went out and came back.
    // The queue has started, and what it held has gone out: its own first
    // flush may have found the connection check still undecided, so one more
    // flush is asked for, as the 30 s timer would.
    ::testing::AssertionResult waitForFirstBatch()
    {
        const bool started = waitUntil([&] {
            const AppEventsManager &queue = AppEventsManager::getInstance();
            return queue.isOpen() && queue.isTimerRunning() && !queue.isFlushing();
        }, 20000);
        if (started && service.requestsTo(QStringLiteral("/api/app-events/bulk")).isEmpty())
            test_env::wait(AppEventsManager::getInstance().flush());
        if (!service.requestsTo(QStringLiteral("/api/app-events/bulk")).isEmpty()) return ::testing::AssertionSuccess();
        const AppEventsManager &queue = AppEventsManager::getInstance();
        return ::testing::AssertionFailure()
            << "no batch; queue " << (queue.isOpen() ? "open" : "not open") << ", "
            << (queue.isTimerRunning() ? "started" : "not started") << ", "
            << queue.bufferedCount() << " buffered; start-up ran: "
            << (app_entry::prepareRoot().startupRan() ? "yes" : "no");
    }
};

// Once a big block (a video frame, a page image) has been freed, blocks of
// a mebibyte are still mapped on their own, so each goes back to the system
// when freed instead of leaving a hole in a thread's heap.
// Run only in the fresh process the test below starts: a process that ran
// other tests holds freed heap areas a new block may be cut from, which says
// nothing of what the program's start set.
TEST(BigBlockProbe, InAFreshProcess)
{
    if (qEnvironmentVariableIsEmpty("ZOLVANI_BIG_BLOCK_PROBE")) GTEST_SKIP() << "run by the test below";
    app_entry::holdLargeBlocksApart();
    std::free(std::malloc(16 * 1024 * 1024));
    // The allocator marks a block mapped on its own with bit 1 of the size
    // word just before it.
    const auto mappedApart = [](void *block) { return (static_cast<const size_t *>(block)[-1] & 0x2) != 0; };
    std::vector<void *> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(std::malloc(1024 * 1024));
    int apart = 0;
    for (void *frame : frames) apart += mappedApart(frame) ? 1 : 0;
    for (void *frame : frames) std::free(frame);
    EXPECT_EQ(apart, 4);
}

TEST_F(ProgramWiring, BigBlocksStayMappedApartAfterABiggerOneWasFreed)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOLVANI_BIG_BLOCK_PROBE"), QStringLiteral("1"));
    env.remove(QStringLiteral("GTEST_REPEAT"));
    env.remove(QStringLiteral("GTEST_SHUFFLE"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BigBlockProbe.InAFreshProcess")});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QByteArray said = probe.readAll();
    EXPECT_EQ(probe.exitCode(), 0) << said.constData();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.constData();
}

TEST_F(ProgramWiring, SignInSendsTheDeviceReportAndRecordsTheDownloadsOwner)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    service.clearRecords();
    ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9876543210"), QStringLiteral("4821")));

    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/save-user-track")).isEmpty(); }))
        << "no device report after the sign-in";
    const QJsonObject report = service.requestsTo(QStringLiteral("/api/save-user-track")).constFirst().json();
    EXPECT_EQ(report.value(QStringLiteral("user_id")).toString(), kUserA);
    ASSERT_TRUE(waitUntil([] { return SharedPreferenceManager().getString(QStringLiteral("downloadsOwnerUserId")) == kUserA; }))
        << "the downloads owner check did not run";
}

TEST_F(ProgramWiring, SignOutEmptiesTheOnboardingCaches)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9876543210"), QStringLiteral("4821")));
    const QString linkedPath = QStringLiteral("/api/users/linked-email/9876543210");
    OnboardingRepository &repository = OnboardingRepository::getInstance();
    EXPECT_EQ(test_env::wait(repository.getLinkedEmail(QStringLiteral("9876543210"))), QStringLiteral("as***@example.com"));
    test_env::wait(repository.getLinkedEmail(QStringLiteral("9876543210")));
    ASSERT_EQ(service.requestsTo(linkedPath).size(), 1) << "the linked e-mail is remembered for the session";
    EXPECT_EQ(OnboardingViewModel::getInstance().mobile(), 9876543210);

    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    EXPECT_EQ(OnboardingViewModel::getInstance().mobile(), -1) << "the number typed by the last user";
    EXPECT_FALSE(OnboardingViewModel::getInstance().comingFrom().has_value());

    test_env::wait(repository.getLinkedEmail(QStringLiteral("9876543210")));
    EXPECT_EQ(service.requestsTo(linkedPath).size(), 2) << "the linked e-mail outlived the sign-out";
}

TEST_F(ProgramWiring, TheSplashScreenViewReachesTheEventQueue)
{
    const quint64 lostBefore = AppEvents::unqueuedCount();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    ASSERT_TRUE(waitForFirstBatch()) << "the event queue never sent";
    // Tracked while the store was still closed: kept in the queue's buffer.
    EXPECT_GE(requestsHolding(QStringLiteral("/api/app-events/bulk"), "\"SplashRoute\""), 1);
    EXPECT_GE(requestsHolding(QStringLiteral("/api/app-events/bulk"), "SCREEN_VIEW"), 1);
    EXPECT_EQ(AppEvents::unqueuedCount(), lostBefore) << "an event was recorded before the queue was there";
}

TEST_F(ProgramWiring, APictureShownOnceIsFoundInTheCache)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    service.on(QStringLiteral("GET"), QStringLiteral("/pictures/cover.png"), fake_api::Reply::text(png, "image/png"));
    const QString url = service.baseUrl() + QStringLiteral("/pictures/cover.png");

    ASSERT_NO_FATAL_FAILURE(startProgram());
    bool fetched = false;
    QString error = QStringLiteral("not answered");
    NetworkImageLoader::general().fetch(QUrl(url), nullptr, {}, [&](const QByteArray &, const QString &e) {
        fetched = true;
        error = e;
    });
    ASSERT_TRUE(waitUntil([&] { return fetched; }));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    // The loader writes the picture to disk behind its answer.
    std::optional<QString> file;
    waitUntil([&] {
        file = test_env::wait(AssetUtils::getImageFromCache(url, QStringLiteral("png")));
        return file.has_value();
    });
    ASSERT_TRUE(file.has_value()) << "getImageFromCache answered \"not in cache\"";
    EXPECT_TRUE(file->endsWith(QStringLiteral(".png")));
    QFile copy(*file);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), png);
    EXPECT_FALSE(test_env::wait(AssetUtils::getImageFromCache(url + QStringLiteral("?other"), QStringLiteral("png"))).has_value());
}

TEST_F(ProgramWiring, ACourseOpenedFromALinkQueuesTheCourseClick)
{
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(waitForFirstBatch());

    PageNavigation::navigateToPage(Pages::Course, {{QStringLiteral("courseId"), QStringLiteral("course-77")}});
    // A send can meet a connection the service just closed; the queue keeps
    // the events for the next flush, so flush until they have gone out once.
    EXPECT_TRUE(waitUntil([&] {
        test_env::wait(AppEventsManager::getInstance().flush());
        return requestsHolding(QStringLiteral("/api/app-events/bulk"), "COURSE_CLICK") > 0;
    }));
    EXPECT_EQ(requestsHolding(QStringLiteral("/api/app-events/bulk"), "COURSE_CLICK"), 1);
    EXPECT_EQ(requestsHolding(QStringLiteral("/api/app-events/bulk"), "course-77"), 1);
}

TEST_F(ProgramWiring, ATestOfferedInBothLayoutsAsksWhichAndOpensTheChosenOne)
{
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    startTestOfBothLayouts(QStringLiteral("t-9"));

    QQuickItem *classic = find(QStringLiteral("layoutChoice1"), view->contentItem());
    ASSERT_NE(classic, nullptr) << "no layout choice sheet";
    ASSERT_NE(find(QStringLiteral("layoutChoice0"), view->contentItem()), nullptr);
    click(classic);
    // The classic layout's instructions open.
    ASSERT_TRUE(waitForRoute(QStringLiteral("GeneralInstructionsScreen")));
}

TEST_F(ProgramWiring, APausedTestResumesInTheLayoutOfItsMemoAndRecordsTheStart)
{
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    SharedPreferenceManager().setString(QStringLiteral("testResume:u-1:t-9:p-1"),
                                        QStringLiteral(R"({"totalTime":"540","pattern":"newPattern"})"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(waitForFirstBatch());

    TestLaunch launch;
    launch.context = currentPage();
    launch.pattern = TestPattern::both;
    launch.isPause = true;
    launch.testId = QStringLiteral("t-9");
    launch.packageId = QStringLiteral("p-1");
    launch.testType = QStringLiteral("mock");
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);

    // The memo's layout opens straight away.
    ASSERT_NE(find(QStringLiteral("newTestRankingStartTestScreen"), view->contentItem()), nullptr);
    EXPECT_EQ(find(QStringLiteral("layoutChoice0"), view->contentItem(), 200), nullptr) << "the memo named a layout";
    test_env::wait(AppEventsManager::getInstance().flush());
    EXPECT_EQ(requestsHolding(QStringLiteral("/api/app-events/bulk"), "TEST_STARTED"), 1);
}

TEST_F(ProgramWiring, GlassUnderTheRootIsPinnedAndFollowsTheTheme)
{
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    QQuickItem *page = currentPage();
    ASSERT_NE(page, nullptr);
    LiquidGlassContext *glass = LiquidGlassContext::of(page);
    ASSERT_NE(glass, nullptr);

    EXPECT_EQ(glass->quality().tier, LiquidGlassTier::minimal);
    EXPECT_TRUE(glass->quality().solid);
    EXPECT_FALSE(glass->dark());
    EXPECT_EQ(glass->quality().solidLight, QColor(0xFF, 0xFF, 0xFF));

    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Dark);
    ASSERT_TRUE(waitUntil([&] { return glass->dark(); })) << "the glass kept the light look";
    EXPECT_EQ(glass->quality().tier, LiquidGlassTier::minimal);
    EXPECT_EQ(glass->quality().solidDark, QColor(0x1C, 0x1C, 0x1F));
}

// A glass program that cannot be loaded is one of the program's own errors,
// taken by the program's reporter; the glass then stays on its fallback for
// the rest of the run and the load is not tried again.
TEST_F(ProgramWiring, AGlassProgramThatFailsToLoadLeavesTheGlassOnItsFallback)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    LiquidGlassShader::ErrorReporter installed = LiquidGlassShader::setErrorReporter({});
    LiquidGlassShader::setErrorReporter(installed);
    EXPECT_TRUE(bool(installed)) << "the program takes the glass program's failures as its own";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clearpane.frag.qsb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shader pack");
    file.close();
    const auto restore = qScopeGuard([] {
        LiquidGlassShader::setEngineSupportForTesting(std::nullopt);
        LiquidGlassShader::setAssetPathForTesting({});
        LiquidGlassShader::resetForTesting();
    });
    LiquidGlassShader::resetForTesting();
    LiquidGlassShader::setEngineSupportForTesting(true);
    LiquidGlassShader::setAssetPathForTesting(path);

    QFuture<QByteArray> loading = LiquidGlassShader::instance()->ensureLoaded();
    ASSERT_TRUE(waitUntil([&] { return loading.isFinished(); }));
    EXPECT_TRUE(loading.result().isEmpty());
    LiquidGlassShader &shader = *LiquidGlassShader::instance();
    EXPECT_FALSE(shader.isLoaded());
    EXPECT_FALSE(shader.isSupported());
    EXPECT_TRUE(shader.ensureLoaded().isFinished()) << "a failed load is not tried again";
    EXPECT_EQ(shader.loadsStarted(), 1);
}

} // namespace program_wiring_test
