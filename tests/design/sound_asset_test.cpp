/*
 * Checks bundled assets, theme-dependent logos, cached picture files, sound playback and photo
 * picking. Asynchronous calls are turned into plain values with test_env::wait, while callbacks
 * that come later from a playing sound are awaited by polling the event loop. The sound tests
 * share one environment override that lasts for the whole suite, and the logo tests share the
 * process-wide theme settings, which they put back to light. The cached-file lookup and the photo
 * picker are replaced by ones that refer to a test's own locals, so each has to be put back before
 * those locals go.
 */
#include "qml_support.h"
#include "support/test_env.h"
#include "utils/images/my_images.h"
#include "utils/sound/sfx_player.h"
#include "utils/theme/theme_scope.h"
#include "utils/theme/theme_settings.h"
#include "utils/utils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

QByteArray asset(const char *path) { return test_env::wait(Utils::getAssetData(QString::fromLatin1(path))); }

// Waits (bounded) until `done` holds, running the event loop.
template <typename F>
bool waitUntil(F done, int ms = 10000)
{
    // The condition is asked before the clock, so one that already holds returns without running
    // an event. Each pass handles pending events for about 20 ms at most and doesn't sleep when
    // there are none, so this is polling, bounded by `ms`.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more because the loop also ends on time-out. `done` therefore runs at least twice
    // and must not change anything when called.
    return done();
}

class Sounds : public ::testing::Test {
protected:
    // Done once for the suite, so the override is in place before any test of this fixture
    // constructs a player.
    static void SetUpTestSuite() { audioOutput = std::make_unique<test_env::ScopedEnv>("ZOLVANI_AUDIO_OUTPUT", "null"); }
    static void TearDownTestSuite() { audioOutput.reset(); }
    // Held by pointer so that its lifetime follows the suite hooks: reset() ends the override
    // after the last sound test instead of at program exit.
    static inline std::unique_ptr<test_env::ScopedEnv> audioOutput;
};

} // namespace

TEST(Assets, BytesOfBundledFiles)
{
    for (const char *name : {"option_selection", "save_and_next_button", "final_submit_button", "clear",
                             "language_switch", "lost", "victory", "connection", "test_start"}) {
        // The joined QByteArray is a temporary, but it lives until the end of the full expression,
        // so the pointer from constData() stays valid throughout the call.
        const QByteArray wav = asset((QByteArray("assets/audio_files/") + name + ".wav").constData());
        EXPECT_TRUE(wav.startsWith("RIFF")) << name;
    }
    // The hex escape ends after 89 because P is no hex digit, so the literal is the first four
    // bytes of the PNG signature.
    EXPECT_TRUE(asset("assets/images/logo_transparent.png").startsWith("\x89PNG"));
    // A path that isn't bundled has to end in a failure. Empty bytes would look like a file that
    // exists.
    EXPECT_TRUE(failureOf(Utils::getAssetData("assets/audio_files/missing.wav")) != nullptr);
}

TEST(Assets, EveryQuestionStatusIconIsBundled)
{
    for (const char *path : {MyImages::iconNotVisited, MyImages::iconNotAnswered, MyImages::iconMarked,
                             MyImages::iconAnswered, MyImages::iconMarkedAnswered, MyImages::iconNotAnsweredEntrance,
                             MyImages::iconMarkedEntrance, MyImages::iconMarkedAnsweredEntrance,
                             MyImages::iconAnsweredEntrance, MyImages::iconRocket}) {
        // fromData() works out the format from the bytes and gives a null image when it can't
        // decode them, so an icon that is present but undecodable fails here too.
        const QImage icon = QImage::fromData(asset(path));
        EXPECT_FALSE(icon.isNull()) << path;
        EXPECT_GE(icon.width(), 48) << path;
    }
}

TEST(Assets, LogoFollowsTheTheme)
{
    EXPECT_EQ(AppImageLinks::getAppLogo(), "assets/images/logo_transparent.png");
    // Only one of two siblings has a forced theme, so two different answers within one window show
    // that the logo is chosen by the item's place and not by a program-wide setting.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item { Item { objectName: "lightPlace" } Item { objectName: "darkPlace"; AppTheme.forced: AppTheme.Dark } })");
    EXPECT_EQ(AppImageLinks::getAppLogo(w.find<QQuickItem>("lightPlace")), "assets/images/logo_transparent.png");
    EXPECT_EQ(AppImageLinks::getAppLogo(w.find<QQuickItem>("darkPlace")),
              "assets/images/logo_transparent_color_replace.png");
}

namespace {
// Logos on screen, each test starting from the light theme and putting it back.
class Logos : public ::testing::Test {
protected:
    // Set beforehand as well, so that a test doesn't depend on the mode left by code outside this
    // fixture.
    void SetUp() override { settings.setThemeMode(ThemeSettings::ThemeMode::Light); }
    void TearDown() override { settings.setThemeMode(ThemeSettings::ThemeMode::Light); }
    // The settings object outlives the fixture. TearDown runs even after a failed assertion, so a
    // test may leave any mode behind.
    ThemeSettings &settings = ThemeSettings::instance();
};
} // namespace

// A logo on screen changes with the theme, whether the student switches the
// program's theme or a place forces its own.
TEST_F(Logos, ALogoOnScreenChangesWithTheTheme)
{
    // AppColors.dark is read inside each binding, which makes the binding run again when the theme
    // changes. The second logo has a parent of its own so that a theme can later be forced there
    // alone.
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item {
            Image { objectName: "logo"; source: Utils.appLogo(AppColors.dark) }
            Item { objectName: "place"; Image { objectName: "placedLogo"; source: Utils.appLogo(AppColors.dark) } }
        })");
    const QString light = QStringLiteral("qrc:/assets/images/logo_transparent.png");
    const QString dark = QStringLiteral("qrc:/assets/images/logo_transparent_color_replace.png");
    // Reads the property at each call, so calls before and after a switch see the current source.
    const auto source = [&](const char *name) { return w.find<QQuickItem>(name)->property("source").toUrl().toString(); };
    EXPECT_EQ(source("logo"), light);
    settings.setThemeMode(ThemeSettings::ThemeMode::Dark);
    EXPECT_EQ(source("logo"), dark) << "the program's theme switched";
    EXPECT_EQ(source("placedLogo"), dark);
    settings.setThemeMode(ThemeSettings::ThemeMode::Light);
    EXPECT_EQ(source("logo"), light) << "and back";
    // Forced while the logo is already on screen, so the existing binding has to react; a theme
    // read only at creation would leave it light.
    ThemeScope::of(w.find<QQuickItem>("place"))->setForced(AppThemeQml::Dark);
    EXPECT_EQ(source("placedLogo"), dark) << "a place forced dark";
    // The sibling outside that place keeps the program's theme, so forcing must not spread beyond
    // the item's own subtree.
    EXPECT_EQ(source("logo"), light);
}

// Where a picture fails, or a place has none, the logo stands in: the one
// of the theme at that place, as every other logo on screen.
TEST_F(Logos, ThePictureThatStandsInForAFailedOneFollowsTheTheme)
{
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Column {
            ExtendedNetworkImage { objectName: "picture"; width: 60; height: 60 }
            EditorialThumb { objectName: "thumb"; width: 60; height: 60 }
            Item {
                width: 60; height: 60
                AppTheme.forced: AppTheme.Dark
                ExtendedNetworkImage { objectName: "darkPicture"; width: 60; height: 60 }
            }
        })");
    const QString light = QStringLiteral("qrc:/assets/images/logo_transparent.png");
    const QString dark = QStringLiteral("qrc:/assets/images/logo_transparent_color_replace.png");
    // The sources of the logos shown below the element.
    const auto logos = [&](const char *name) {
        QStringList sources;
        // A std::function, because the lambda calls itself by name to go down the item tree.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            // An item without a `source` property gives an invalid variant, which turns into an
            // empty URL, so it is passed over without a type check.
            const QString source = item->property("source").toUrl().toString();
            // isVisible() takes the ancestors into account, so a logo inside a hidden parent isn't
            // counted.
            if (item->isVisible() && source.contains(QLatin1String("assets/images/logo_"))) sources << source;
            for (QQuickItem *child : item->childItems()) walk(child);
        };
        walk(w.find<QQuickItem>(name));
        // Joining makes the comparison check the number too: no logo gives an empty text and two
        // give a text with a comma, and neither equals the one expected URL.
        return sources.join(QLatin1String(", ")).toStdString();
    };
    for (const bool darkTheme : {false, true, false}) {
        settings.setThemeMode(darkTheme ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        const std::string expected = (darkTheme ? dark : light).toStdString();
        EXPECT_EQ(logos("picture"), expected) << "dark: " << darkTheme;
        EXPECT_EQ(logos("thumb"), expected) << "dark: " << darkTheme;
        EXPECT_EQ(logos("darkPicture"), dark.toStdString()) << "a place forced dark, dark theme: " << darkTheme;
    }
}

TEST(Assets, CachedPictureAsAFileWithTheExtension)
{
    QTemporaryDir dir;
    const QString cached = dir.filePath("a1b2c3");
    QFile f(cached);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("picture-1");
    f.close();
    const QString withExtension = dir.filePath("d4.jpg");
    QFile::copy(cached, withExtension);
    // Covers three answers: a file without an extension, one that already has it, and none. The
    // lambda holds references to this test's locals, so it must be unset before they are
    // destroyed.
    Utils::setCachedFileLookup([&](const QString &url) -> std::optional<QString> {
        if (url == "https://img/x") return cached;
        if (url == "https://img/y") return withExtension;
        return std::nullopt;
    });

    EXPECT_FALSE(test_env::wait(Utils::getImageFromCache("https://img/none", "jpg")).has_value());
    // This file already ends in .jpg, so its own path comes back instead of that of a copy.
    EXPECT_EQ(test_env::wait(Utils::getImageFromCache("https://img/y", "jpg")), withExtension);

    const std::optional<QString> copy = test_env::wait(Utils::getImageFromCache("https://img/x", "jpg"));
    ASSERT_TRUE(copy.has_value());
    // The extension is appended to the cached file's name: a1b2c3 asked for as jpg becomes
    // a1b2c3.jpg.
    EXPECT_TRUE(copy->endsWith("/a1b2c3.jpg"));
    EXPECT_TRUE(copy->startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    // Asked again after the cached file changed: the copy is overwritten.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // As long as the first content, nine bytes, so a comparison by size alone would miss the
    // change.
    f.write("picture-2");
    f.close();
    EXPECT_EQ(test_env::wait(Utils::getImageFromCache("https://img/x", "jpg")), copy);
    QFile read(*copy);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // QFile::copy() refuses to replace an existing file, so a plain copy would still leave
    // picture-1 here.
    EXPECT_EQ(read.readAll(), "picture-2");
    // The copy lies in the cache location, where the temporary directory's clean-up doesn't reach
    // it.
    QFile::remove(*copy);
    Utils::setCachedFileLookup(nullptr);
}

TEST_F(Sounds, NothingBeforeOpenAndCloseTwice)
{
    SfxPlayer player;
    // Starting a player that isn't open has to complete without opening it.
    test_env::wait(player.startPlayer(asset("assets/audio_files/clear.wav")));
    EXPECT_FALSE(player.isOpen());
    player.openPlayer();
    ASSERT_TRUE(player.isOpen());
    test_env::wait(player.closePlayer());
    // Closing what is already closed has to complete too, so callers needn't ask isOpen() first.
    test_env::wait(player.closePlayer());
    EXPECT_FALSE(player.isOpen());
    player.openPlayer(); // a new player after closing
    EXPECT_TRUE(player.isOpen());
}

TEST_F(Sounds, OnlyTheLatestWhenFinishedRuns)
{
    SfxPlayer player;
    player.openPlayer();
    ASSERT_TRUE(player.isOpen());
    int first = 0, second = 0;
    test_env::wait(player.startPlayer(asset("assets/audio_files/victory.wav"), [&] { ++first; }));
    // Started without waiting for the first sound to end. The new start takes over the callback,
    // so `first` stays 0 for good.
    test_env::wait(player.startPlayer(asset("assets/audio_files/option_selection.wav"), [&] { ++second; }));
    EXPECT_TRUE(waitUntil([&] { return second == 1; }));
    EXPECT_EQ(first, 0);

    // A play without a callback leaves none behind.
    QSignalSpy finished(&player, &SfxPlayer::finished);
    test_env::wait(player.startPlayer(asset("assets/audio_files/clear.wav")));
    EXPECT_TRUE(waitUntil([&] { return finished.count() >= 1; }));
    // Had the earlier callback stayed registered, the end of this sound would have raised the
    // count to 2.
    EXPECT_EQ(second, 1);
    test_env::wait(player.stopPlayer());
    test_env::wait(player.closePlayer());
}

// A page that ends with its last sound goes, player and all, from inside
// that sound's end. The player's memory is scribbled over once it is gone,
// as a reuse of it would, so a player that read itself afterwards would
// fail here rather than by chance.
TEST_F(Sounds, ThePlayerMayGoFromInsideItsOwnEnd)
{
    struct Cases {
        const char *name;
        bool deleteIt; // or only close it
    };
    for (const Cases c : {Cases{"deleted", true}, Cases{"closed", false}}) {
        SCOPED_TRACE(c.name);
        // Raw storage lets the test end the object by hand and still write to its memory
        // afterwards. The alignas is needed because a plain char array only promises an alignment
        // of 1.
        alignas(SfxPlayer) unsigned char memory[sizeof(SfxPlayer)];
        auto *player = new (memory) SfxPlayer;
        player->openPlayer();
        ASSERT_TRUE(player->isOpen());
        bool ended = false, gone = false;
        QObject::connect(player, &QObject::destroyed, [&] { gone = true; });
        // This runs while the player is still reporting the end of its sound, so its own functions
        // are on the call stack when it is closed or destroyed.
        test_env::wait(player->startPlayer(asset("assets/audio_files/clear.wav"), [&] {
            ended = true;
            if (!c.deleteIt) {
                test_env::wait(player->closePlayer());
                return;
            }
            // Ends the object without releasing its storage. From here on `player` must not be
            // used, which is why the checks below look at `deleteIt` first.
            player->~SfxPlayer();
            std::memset(memory, 0xA5, sizeof memory);
        }));
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        // A few more turns, in which a queued drain of a gone player would run.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // Closing from the callback must leave the object alive, so `gone` is expected only in the
        // deleting case.
        EXPECT_EQ(gone, c.deleteIt);
        if (!c.deleteIt) {
            EXPECT_FALSE(player->isOpen());
            // Placement new brings no automatic clean-up, so the closed player is ended here. In
            // the other case a second destructor call would be undefined behaviour.
            player->~SfxPlayer();
        }
    }
}

TEST_F(Sounds, BytesThatAreNoSoundFailQuietlyAndTheNextSoundPlays)
{
    SfxPlayer player;
    player.openPlayer();
    QSignalSpy started(&player, &SfxPlayer::started);
    int finishedBroken = 0;
    EXPECT_NO_THROW(test_env::wait(player.startPlayer(QByteArray("definitely not a wav file"), [&] { ++finishedBroken; })));
    ASSERT_FALSE(started.isEmpty());
    // The second argument of the signal, at index 1, tells whether the sound really started.
    for (const QList<QVariant> &start : std::as_const(started))
        EXPECT_FALSE(start.at(1).toBool()) << "the engine refused the bytes";
    EXPECT_TRUE(player.isOpen());

    // Emptied so that the check for a successful start sees only the good sound.
    started.clear();
    int finished = 0;
    test_env::wait(player.startPlayer(asset("assets/audio_files/clear.wav"), [&] { ++finished; }));
    EXPECT_TRUE(waitUntil([&] { return finished == 1; })) << "the player still plays";
    EXPECT_TRUE(std::any_of(started.cbegin(), started.cend(), [](const QList<QVariant> &s) { return s.at(1).toBool(); }));
    // Checked after a later sound has ended, so a late callback for the broken bytes would have
    // had time to arrive.
    EXPECT_EQ(finishedBroken, 0);
    test_env::wait(player.closePlayer());
}

#include "utils/photos/app_helper.h"
#include "support/coro_wait.h"

namespace {
class FakePicker : public PhotoPicker {
public:
    std::optional<QString> answer;
    bool fail = false;
    // Holds the quality last asked for; -1 means that the picker wasn't called.
    int quality = -1;
    QCoro::Task<std::optional<QString>> pickImage(bool, int q, QSize) override
    {
        quality = q;
        // The co_return makes this a coroutine, so the exception is kept in the task and reaches
        // whoever awaits it, not the code that merely calls pickImage().
        if (fail) throw std::runtime_error("picker crashed");
        co_return answer;
    }
};
} // namespace

TEST(Photos, PickedCancelledAndFailed)
{
    FakePicker picker;
    PhotoPicker *previous = PhotoPicker::setInstance(&picker);
    // Declared after the picker and so run before the picker is destroyed, which keeps the
    // installed pointer from dangling even if the test ends early.
    const auto restore = qScopeGuard([&] { PhotoPicker::setInstance(previous); });

    picker.answer = "/photos/a.jpg";
    EXPECT_EQ(test_env::wait(AppHelper::getPhoto(false)), std::optional<QString>("/photos/a.jpg"));
    // The test passes no quality, so 45 comes from getPhoto() itself.
    EXPECT_EQ(picker.quality, 45);
    picker.answer.reset();
    EXPECT_FALSE(test_env::wait(AppHelper::getPhoto(true)).has_value());
    picker.fail = true;
    // Starts with a value so that an empty result proves the assignment took place. If the call
    // threw, this text would remain and the next check would fail.
    std::optional<QString> crashed{"<not run>"};
    EXPECT_NO_THROW(crashed = test_env::wait(AppHelper::getPhoto(false)));
    EXPECT_FALSE(crashed.has_value()) << "a crashed picker is no photo";

    // The next pick after a crash works.
    picker.fail = false;
    picker.answer = "/photos/b.jpg";
    EXPECT_EQ(test_env::wait(AppHelper::getPhoto(false)), std::optional<QString>("/photos/b.jpg"));
}

TEST(Photos, ReencodedAtTheGivenQuality)
{
    QTemporaryDir dir;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0xD4, 0x00));
    const QString source = dir.filePath("shot.png");
    ASSERT_TRUE(image.save(source));
    const QString out = PhotoPicker::reencode(source, 45);
    EXPECT_TRUE(out.endsWith(".jpg"));
    EXPECT_EQ(QImage(out).size(), QSize(64, 48));
    QFile::remove(out);
    // A source that can't be read is an exception, not an empty path.
    EXPECT_THROW(PhotoPicker::reencode(dir.filePath("missing.png"), 45), std::runtime_error);
}
