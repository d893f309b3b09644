#include "qml_support.h"
#include "utils/logging/logging_manager.h"
#include "utils/sound/sfx_player.h"
#include "utils/utils.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QByteArray asset(const char *path) { return QCoro::waitFor(Utils::getAssetData(QString::fromLatin1(path))); }

// Waits (bounded) until `done` holds, running the event loop.
template <typename F>
bool waitUntil(F done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qputenv("ZOLVANI_AUDIO_OUTPUT", "null"); }
};

} // namespace

TEST(Assets, BytesOfBundledFiles)
{
    for (const char *name : {"option_selection", "save_and_next_button", "final_submit_button", "clear",
                             "language_switch", "lost", "victory", "connection", "test_start"}) {
        const QByteArray wav = asset((QByteArray("assets/audio_files/") + name + ".wav").constData());
        EXPECT_TRUE(wav.startsWith("RIFF")) << name;
    }
    EXPECT_TRUE(asset("assets/images/logo_transparent.png").startsWith("\x89PNG"));
    EXPECT_TRUE(failureOf(Utils::getAssetData("assets/audio_files/missing.wav")) != nullptr);
}

TEST(Assets, LogoFollowsTheTheme)
{
    EXPECT_EQ(AppImageLinks::getAppLogo(), "assets/images/logo_transparent.png");
    QmlWindow w(R"(
        import QtQuick
        import Zolvani
        Item { Item { objectName: "lightPlace" } Item { objectName: "darkPlace"; AppTheme.forced: AppTheme.Dark } })");
    EXPECT_EQ(AppImageLinks::getAppLogo(w.find<QQuickItem>("lightPlace")), "assets/images/logo_transparent.png");
    EXPECT_EQ(AppImageLinks::getAppLogo(w.find<QQuickItem>("darkPlace")),
              "assets/images/logo_transparent_color_replace.png");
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
    Utils::setCachedFileLookup([&](const QString &url) -> std::optional<QString> {
        if (url == "https://img/x") return cached;
        if (url == "https://img/y") return withExtension;
        return std::nullopt;
    });

    EXPECT_FALSE(QCoro::waitFor(Utils::getImageFromCache("https://img/none", "jpg")).has_value());
    EXPECT_EQ(QCoro::waitFor(Utils::getImageFromCache("https://img/y", "jpg")), withExtension);

    const std::optional<QString> copy = QCoro::waitFor(Utils::getImageFromCache("https://img/x", "jpg"));
    ASSERT_TRUE(copy.has_value());
    EXPECT_TRUE(copy->endsWith("/a1b2c3.jpg"));
    EXPECT_TRUE(copy->startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    // Asked again after the cached file changed: the copy is overwritten.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("picture-2");
    f.close();
    EXPECT_EQ(QCoro::waitFor(Utils::getImageFromCache("https://img/x", "jpg")), copy);
    QFile read(*copy);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "picture-2");
    QFile::remove(*copy);
    Utils::setCachedFileLookup(nullptr);
}

TEST_F(Sounds, NothingBeforeOpenAndCloseTwice)
{
    SfxPlayer player;
    QCoro::waitFor(player.startPlayer(asset("assets/audio_files/clear.wav")));
    EXPECT_FALSE(player.isOpen());
    player.openPlayer();
    ASSERT_TRUE(player.isOpen());
    QCoro::waitFor(player.closePlayer());
    QCoro::waitFor(player.closePlayer());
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
    QCoro::waitFor(player.startPlayer(asset("assets/audio_files/victory.wav"), [&] { ++first; }));
    QCoro::waitFor(player.startPlayer(asset("assets/audio_files/option_selection.wav"), [&] { ++second; }));
    EXPECT_TRUE(waitUntil([&] { return second == 1; }));
    EXPECT_EQ(first, 0);

    // A play without a callback leaves none behind.
    QSignalSpy finished(&player, &SfxPlayer::finished);
    QCoro::waitFor(player.startPlayer(asset("assets/audio_files/clear.wav")));
    EXPECT_TRUE(waitUntil([&] { return finished.count() >= 1; }));
    EXPECT_EQ(second, 1);
    QCoro::waitFor(player.stopPlayer());
    QCoro::waitFor(player.closePlayer());
}

TEST_F(Sounds, BytesThatAreNoSoundAreLoggedNotThrown)
{
    SfxPlayer player;
    player.openPlayer();
    QStringList lines;
    auto previous = LoggingManager::setSink([&](LogLevel, const QString &line) { lines << line; });
    QCoro::waitFor(player.startPlayer(QByteArray("definitely not a wav file")));
    LoggingManager::setSink(previous);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.contains("SfxPlayer could not play"); }));
}
