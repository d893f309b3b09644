#include "main/root_application.h"
#include "splash/splash_art.h"
#include "splash/splash_clock.h"
#include "utils/time/clock.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Counts native-splash removals for the life of a test.
struct NativeSplashSpy {
    int removed = 0;
    std::function<void()> saved = nativeSplashKeeper();
    NativeSplashSpy() { nativeSplashKeeper() = [this] { ++removed; }; }
    ~NativeSplashSpy() { nativeSplashKeeper() = saved; }
};

// Images arrive only when the test hands them out.
struct SlowImages {
    struct Request {
        QString name;
        QPointer<QObject> context;
        std::function<void(const QImage &)> deliver;
    };
    std::vector<Request> requests;
    SplashClock::ImageLoader loader()
    {
        return [this](const QString &name, QObject *context, std::function<void(const QImage &)> deliver) {
            requests.push_back({name, context, std::move(deliver)});
        };
    }
    void deliverAll(const QImage &image)
    {
        auto pending = std::move(requests);
        requests.clear();
        for (auto &r : pending)
            if (r.context) r.deliver(image);
    }
};

// Starts `splash` with the program's own art and lets the thread pool's
// drawings arrive: the clock runs once the held images are in.
bool startWithArt(SplashClock &splash)
{
    splash.start();
    return QTest::qWaitFor([&] { return splash.images().size() == splash_art::sealImages().size(); }, 20000);
}

QImage tiny(QColor c)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(c);
    return image;
}
} // namespace

TEST(SplashClock, OnePassThenDoneOnce)
{
    for (bool intro : {false, true}) {
        NativeSplashSpy spy;
        ManualClock clock;
        SplashClock splash(clock);
        splash.setIntro(intro);
        int done = 0;
        QObject::connect(&splash, &SplashClock::done, [&] { ++done; });
        ASSERT_TRUE(startWithArt(splash)) << "the five seal images are held";
        EXPECT_EQ(spy.removed, 1) << "the art is drawn, so the launch screen goes";
        EXPECT_FALSE(splash.images().contains(splash_art::kFounderAvatar));
        clock.advance(qint64(splash.durationMs()) - 100);
        EXPECT_EQ(done, 0);
        EXPECT_GT(splash.elapsedMs(), splash.durationMs() - 200);
        clock.advance(200);
        EXPECT_EQ(done, 1);
        EXPECT_DOUBLE_EQ(splash.elapsedMs(), splash.durationMs());
        clock.advance(10'000);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(clock.pendingCount(), 0);
    }
}

TEST(SplashClock, PrecacheListsAndDurations)
{
    ManualClock clock;
    SplashClock splash(clock);
    EXPECT_DOUBLE_EQ(splash.durationMs(), 2500);
    EXPECT_EQ(splash.precacheAssets(), splash_art::sealImages());
    splash.setIntro(true);
    EXPECT_DOUBLE_EQ(splash.durationMs(), 6600);
    ASSERT_EQ(splash.precacheAssets().size(), 6);
    EXPECT_EQ(splash.precacheAssets().last(), QStringLiteral("assets/splash/founder_avatar.webp"));
}

TEST(SplashClock, FractionalDurationRunsWholeMillisecondsAndEndsExactly)
{
    ManualClock clock;
    SplashClock splash(clock);
    splash.setDurationMs(1000.4);
    int done = 0;
    QObject::connect(&splash, &SplashClock::done, [&] { ++done; });
    ASSERT_TRUE(startWithArt(splash));
    clock.advance(999);
    EXPECT_EQ(done, 0);
    clock.advance(20);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(splash.elapsedMs(), 1000.4);
}

TEST(SplashClock, ReducedMotionShowsLastFrameThenWaits600)
{
    for (bool intro : {false, true}) {
        ManualClock clock;
        SplashClock splash(clock);
        splash.setIntro(intro);
        splash.setReduceMotion(true);
        int done = 0;
        QObject::connect(&splash, &SplashClock::done, [&] { ++done; });
        ASSERT_TRUE(startWithArt(splash));
        EXPECT_DOUBLE_EQ(splash.elapsedMs(), intro ? 6600 : 2500);
        EXPECT_DOUBLE_EQ(splash.dayOpacity(), 1);
        EXPECT_DOUBLE_EQ(splash.burst(), 0);
        clock.advance(599);
        EXPECT_EQ(done, 0);
        clock.advance(1);
        EXPECT_EQ(done, 1);
    }
}

TEST(SplashClock, SlowImagesWaitAtMostTwoSeconds)
{
    NativeSplashSpy spy;
    ManualClock clock;
    SlowImages images;
    SplashClock splash(clock, images.loader());
    int done = 0;
    QObject::connect(&splash, &SplashClock::done, [&] { ++done; });
    splash.start();
    EXPECT_EQ(spy.removed, 0);
    clock.advance(1999);
    EXPECT_EQ(spy.removed, 0);
    EXPECT_DOUBLE_EQ(splash.elapsedMs(), 0) << "the first frame shows while preparing";
    clock.advance(1);
    EXPECT_EQ(spy.removed, 1) << "the launch screen goes after 2 s whatever the images do";
    EXPECT_TRUE(splash.isRunning());
    EXPECT_TRUE(splash.images().isEmpty());
    // Late images still reach the seal.
    images.deliverAll(tiny(Qt::red));
    EXPECT_EQ(splash.images().size(), 5);
    clock.advance(2600);
    EXPECT_EQ(done, 1);
}

TEST(SplashClock, ASecondImageReplacesTheFirst)
{
    ManualClock clock;
    SlowImages images;
    SplashClock splash(clock, images.loader());
    splash.start();
    images.deliverAll(tiny(Qt::red)); // precache answers; the holds ask again
    ASSERT_EQ(images.requests.size(), 5u);
    auto holds = images.requests;
    for (auto &r : holds) r.deliver(tiny(Qt::red));
    const int revision = splash.imagesRevision();
    holds[0].deliver(tiny(Qt::blue));
    EXPECT_EQ(splash.imagesRevision(), revision + 1);
    EXPECT_EQ(splash.images().value(holds[0].name).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(splash.images().size(), 5);
}

TEST(SplashClock, LeavingWhilePreparingStillRemovesTheLaunchScreen)
{
    NativeSplashSpy spy;
    ManualClock clock;
    SlowImages images;
    int done = 0;
    {
        auto splash = std::make_unique<SplashClock>(clock, images.loader());
        QObject::connect(splash.get(), &SplashClock::done, [&] { ++done; });
        splash->start();
    }
    EXPECT_EQ(spy.removed, 1);
    images.deliverAll(tiny(Qt::red)); // nobody listens any more
    clock.advance(10'000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(spy.removed, 1);
}

TEST(SplashArt, EveryNamedImageRendersAtTheAskedSize)
{
    for (const QString &name : splash_art::introImages()) {
        const QImage image = splash_art::render(name, 128);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(128, 128));
    }
    EXPECT_TRUE(splash_art::render(QStringLiteral("assets/splash/unknown.webp"), 64).isNull());
    // The sun and the lettering stay inside their regions of the grid.
    for (const auto &[name, rect] : {std::pair{splash_art::kSealSun, splash_art::kSunRect},
                                     std::pair{splash_art::kSealText, splash_art::kTextRect}}) {
        const QImage image = splash_art::render(name, 860);
        const QRect inside = rect.toAlignedRect().adjusted(-1, -1, 1, 1);
        int outside = 0, drawn = 0;
        for (int y = 0; y < 860; y += 2)
            for (int x = 0; x < 860; x += 2) {
                if (qAlpha(image.pixel(x, y)) == 0) continue;
                ++drawn;
                if (!inside.contains(x, y)) ++outside;
            }
        EXPECT_GT(drawn, 100) << name.toStdString();
        EXPECT_EQ(outside, 0) << name.toStdString();
    }
}

// The root starts drawing the seal on the thread pool; the splash, asking
// later or at the same time, gets that drawing, and every caller the same one.
TEST(SplashArt, PrefetchedImagesAreTheDrawnOnesAndShared)
{
    const int px = 48;
    splash_art::prefetch({splash_art::kSealSun, splash_art::kShineMask}, px);
    for (const QString &name : {splash_art::kSealSun, splash_art::kShineMask}) {
        const QImage first = splash_art::cached(name, px);
        const QImage again = splash_art::cached(name, px);
        ASSERT_EQ(first.size(), QSize(px, px)) << qPrintable(name);
        EXPECT_EQ(first.cacheKey(), again.cacheKey()) << qPrintable(name) << " drawn twice";
        EXPECT_EQ(first, splash_art::render(name, px)) << qPrintable(name);
    }
    // Not prefetched: drawn on the spot, then kept.
    const QImage base = splash_art::cached(splash_art::kSealBase, px + 1);
    EXPECT_EQ(base.cacheKey(), splash_art::cached(splash_art::kSealBase, px + 1).cacheKey());
}

// The clock asks for the seal without waiting for it (the first frame would
// wait too): each caller gets the one drawing on its own thread, however many
// wait on it, nobody once its context is gone, and a finished one at once.
TEST(SplashArt, WhenDrawnHandsTheOneDrawingToEveryWaiter)
{
    const int px = 301;
    splash_art::release({splash_art::kSealText}, px);
    QObject first, second;
    auto gone = std::make_unique<QObject>();
    std::vector<QImage> got;
    bool goneGot = false;
    splash_art::whenDrawn(splash_art::kSealText, px, &first, [&](const QImage &image) { got.push_back(image); });
    splash_art::whenDrawn(splash_art::kSealText, px, &second, [&](const QImage &image) { got.push_back(image); });
    // The pool's threads may finish a small drawing before the third asks;
    // a finished one is handed over at once, to whoever asks. What must not
    // happen is a delivery after its context went away.
    bool asking = true;
    splash_art::whenDrawn(splash_art::kSealText, px, gone.get(), [&](const QImage &) { goneGot = !asking; });
    asking = false;
    gone.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 2; }, 20000));
    EXPECT_EQ(got[0].size(), QSize(px, px));
    EXPECT_EQ(got[0].cacheKey(), got[1].cacheKey()) << "drawn twice";
    EXPECT_FALSE(goneGot);
    bool atOnce = false;
    splash_art::whenDrawn(splash_art::kSealText, px, &first, [&](const QImage &image) {
        atOnce = image.cacheKey() == got[0].cacheKey();
    });
    EXPECT_TRUE(atOnce);
    splash_art::release({splash_art::kSealText}, px);
}

// Drawings asked for while held (the program holds them until its first
// frame) wait until they are started; one asked for through cached() in the
// meantime is drawn at once instead of waiting for ever, and a held one let
// go is not drawn for nobody.
TEST(SplashArt, HeldDrawingsStartWhenLetGoAndCachedNeverWaitsOnThem)
{
    const int px = 203;
    const QStringList names{splash_art::kSealSun, splash_art::kBirdPages, splash_art::kShineMask};
    splash_art::release(names, px);
    splash_art::holdDrawings();
    QObject context;
    QImage sun;
    splash_art::whenDrawn(splash_art::kSealSun, px, &context, [&](const QImage &image) { sun = image; });
    splash_art::prefetch({splash_art::kShineMask}, px);
    EXPECT_TRUE(splash_art::kept(splash_art::kSealSun, px));
    // Drawn here while the others wait: their drawing has not begun.
    const QImage pages = splash_art::cached(splash_art::kBirdPages, px);
    EXPECT_EQ(pages.size(), QSize(px, px));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sun.isNull()) << "a held drawing was made before the hold ended";
    splash_art::release({splash_art::kShineMask}, px);
    splash_art::startHeldDrawings();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sun.isNull(); }, 20000));
    EXPECT_EQ(sun, splash_art::render(splash_art::kSealSun, px));
    EXPECT_FALSE(splash_art::kept(splash_art::kShineMask, px));
    // Not held any more: a new ask is drawn at once.
    QImage mask;
    splash_art::whenDrawn(splash_art::kShineMask, px, &context, [&](const QImage &image) { mask = image; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mask.isNull(); }, 20000));
    EXPECT_EQ(mask.size(), QSize(px, px));
    splash_art::release(names, px);
}

// Held drawings must never leave a waiter stuck or hand it an image that was
// never drawn: one waited for without a context is drawn for it at once; one
// let go while a splash waits on it hands that splash nothing; a window gone
// before its first frame drops what it held, undrawn, and ends the hold.
TEST(SplashArt, HeldDrawingsNeitherStallNorHandOverNothing)
{
    const int px = 207;
    const QStringList names{splash_art::kSealSun, splash_art::kSealText, splash_art::kShineMask};
    splash_art::release(names, px);
    splash_art::holdDrawings();
    QImage waited;
    splash_art::whenDrawn(splash_art::kSealSun, px, nullptr, [&](const QImage &image) { waited = image; });
    EXPECT_EQ(waited.size(), QSize(px, px));

    QObject context;
    int deliveries = 0;
    splash_art::whenDrawn(splash_art::kSealText, px, &context, [&](const QImage &) { ++deliveries; });
    splash_art::release({splash_art::kSealText}, px);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.findChildren<QFutureWatcherBase *>().isEmpty(); }, 20000));
    EXPECT_EQ(deliveries, 0);

    splash_art::whenDrawn(splash_art::kShineMask, px, &context, [&](const QImage &) { ++deliveries; });
    splash_art::dropHeldDrawings();
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.findChildren<QFutureWatcherBase *>().isEmpty(); }, 20000));
    EXPECT_EQ(deliveries, 0);
    EXPECT_FALSE(splash_art::kept(splash_art::kShineMask, px)) << "a dropped drawing stays kept";
    // The hold is over: a new ask is drawn.
    QImage mask;
    splash_art::whenDrawn(splash_art::kShineMask, px, &context, [&](const QImage &image) { mask = image; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mask.isNull(); }, 20000));
    EXPECT_EQ(mask, splash_art::render(splash_art::kShineMask, px));
    splash_art::release(names, px);
}

// The seal's pictures stay drawn while a splash plays, and are let go with it.
TEST(SplashArt, AFinishedSplashLetsItsPicturesGo)
{
    for (bool intro : {false, true}) {
        NativeSplashSpy spy;
        ManualClock clock;
        auto splash = std::make_unique<SplashClock>(clock);
        splash->setIntro(intro);
        splash_art::prefetch(splash->precacheAssets(), splash_art::kImagePx);
        ASSERT_TRUE(startWithArt(*splash));
        clock.advance(qint64(splash->durationMs()) + 100);
        ASSERT_TRUE(splash->isDone());
        const QStringList names = splash->precacheAssets();
        for (const QString &name : names) EXPECT_TRUE(splash_art::kept(name, splash_art::kImagePx)) << qPrintable(name);
        const QImage held = splash->images().value(splash_art::kSealBase);
        splash.reset();
        for (const QString &name : names) EXPECT_FALSE(splash_art::kept(name, splash_art::kImagePx)) << qPrintable(name);
        // A later splash draws them again, the same.
        EXPECT_EQ(splash_art::cached(splash_art::kSealBase, splash_art::kImagePx), held);
        splash_art::release(names, splash_art::kImagePx);
    }
}

// Run only in the fresh process the test below starts: drawings of the
// lettering, large enough to be still running when the process ends.
TEST(SplashDrawingsAtTheEnd, Probe)
{
    if (qEnvironmentVariableIsEmpty("ZOLVANI_SPLASH_END_PROBE")) GTEST_SKIP() << "run by the test below";
    for (int px = 3000; px < 3600; px += 100) splash_art::prefetch({splash_art::kSealText}, px);
}

// The program may end while the splash's seal is still being drawn (closed
// at once, or a test that starts the program and finishes): the drawing
// letters the seal, so it must finish while the application's fonts are
// still there, not abort the process on its way out.
TEST(SplashDrawingsAtTheEnd, AProcessEndingWhileTheSealIsDrawnEndsCleanly)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZOLVANI_SPLASH_END_PROBE"), QStringLiteral("1"));
    env.remove(QStringLiteral("GTEST_REPEAT"));
    env.remove(QStringLiteral("GTEST_SHUFFLE"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SplashDrawingsAtTheEnd.Probe")});
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QByteArray said = probe.readAll();
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << said.constData();
    EXPECT_EQ(probe.exitCode(), 0) << said.constData();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.constData();
}
