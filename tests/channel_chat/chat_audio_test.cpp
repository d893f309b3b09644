// The one short-audio player under libmpv (silent output) on clips made by
// ffmpeg inside the program's own folder.
#include "support/ffmpeg_run.h"
#include "support/test_env.h"
#include "utils/sound/chat_audio_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace chat_audio_test {

QString clipFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/voice");
    QDir().mkpath(folder);
    return folder;
}

// A sine tone of `seconds` as a WAV file.
QString makeClip(const QString &path, double seconds)
{
    test_ffmpeg::make(QFileInfo(path).path(),
                      {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), path});
    return path;
}

class ChatAudioTest : public testing::Test {
protected:
    test_env::ScopedEnv silent{"ZOLVANI_AUDIO_OUTPUT", QByteArray("null")};
    ChatAudioPlayer &player = ChatAudioPlayer::instance();

    void TearDown() override { player.stop(); }
    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 15000); }
};

TEST_F(ChatAudioTest, OneClipAtATimeAndAFinishedOneStartsAgain)
{
    const QString a = makeClip(clipFolder() + "/a.wav", 5);
    const QString b = makeClip(clipFolder() + "/b.wav", 0.4);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());

    ASSERT_TRUE(player.toggle("a", QUrl::fromLocalFile(a).toString()));
    EXPECT_EQ(player.currentIdText(), "a");
    ASSERT_TRUE(waitFor([&] { return player.positionMs() > 0 && player.durationMs() > 4000; }));
    player.toggle("a", a);
    EXPECT_FALSE(player.playing()) << "the current clip pauses";
    player.pause();
    EXPECT_FALSE(player.playing());

    ASSERT_TRUE(player.toggle("b", b));
    EXPECT_EQ(player.currentIdText(), "b");
    EXPECT_FALSE(player.isCurrent("a"));
    EXPECT_EQ(player.positionMs(), 0) << "the new clip starts with its own progress";
    ASSERT_TRUE(waitFor([&] { return player.processingState() == ChatAudioPlayer::Processing::completed; }));
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.currentIdText(), "b") << "a finished clip stays current";
    EXPECT_LE(player.positionMs(), player.durationMs());

    ASSERT_TRUE(player.toggle("b", b));
    EXPECT_TRUE(player.playing());
    ASSERT_TRUE(waitFor([&] { return player.positionMs() < 300; }));
    ASSERT_TRUE(waitFor([&] { return player.processingState() == ChatAudioPlayer::Processing::completed; }));

    player.stop();
    EXPECT_EQ(player.currentIdText(), "");
    EXPECT_EQ(player.durationMs(), -1);
    QSignalSpy moved(&player, &ChatAudioPlayer::positionChanged);
    player.seek(100);
    EXPECT_EQ(moved.count(), 0) << "seeking with no clip does nothing";
}

TEST_F(ChatAudioTest, SourcesOutsideTheProgramsFoldersAreRefused)
{
    test_env::Sandbox elsewhere;
    const QString outside = makeClip(elsewhere.file("c.wav"), 0.2);
    ASSERT_FALSE(outside.isEmpty());
    const QString inside = makeClip(clipFolder() + "/c.wav", 0.2);
    ASSERT_TRUE(player.toggle("in", inside));
    for (const QString &source : {outside, QUrl::fromLocalFile(outside).toString(), QStringLiteral("lavfi://sine=frequency=440"),
                                  QStringLiteral("c.wav"), QStringLiteral("http://cdn.example/c.mp3"),
                                  clipFolder() + "/../../../../../../tmp/c.wav"}) {
        EXPECT_FALSE(player.toggle("x", source)) << source.toStdString();
        EXPECT_EQ(player.currentIdText(), "") << source.toStdString();
    }
}

TEST_F(ChatAudioTest, AClipThatFailsAfterItWasTakenIsAnnouncedWithTheIdResetFirst)
{
    const QString broken = clipFolder() + "/broken.mp3";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x01'));
    file.close();
    QString idWhenFailed = "unset";
    QObject context;
    QObject::connect(&player, &ChatAudioPlayer::failed, &context, [&](const QString &) { idWhenFailed = player.currentIdText(); });
    QSignalSpy failed(&player, &ChatAudioPlayer::failed);
    ASSERT_TRUE(player.toggle("broken", broken));
    ASSERT_TRUE(waitFor([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.at(0).at(0).toString(), "broken");
    EXPECT_EQ(idWhenFailed, "");
    EXPECT_FALSE(player.playing());
}

} // namespace chat_audio_test

#include "screens/home_screen/nested_tabs/daily_chat_screen/elements/audio_message_player.h"
#include "utils/toast/toast_controller.h"

namespace chat_audio_test {

QString lastToast()
{
    const auto &entries = ToastController::instance().entries();
    return entries.isEmpty() ? QString() : entries.last().message;
}

TEST_F(ChatAudioTest, ASecondVoiceRowStartingTurnsTheFirstBackToZero)
{
    const QString a = makeClip(clipFolder() + "/row-a.wav", 4);
    const QString b = makeClip(clipFolder() + "/row-b.wav", 4);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    AudioMessagePlayer first, second, none;
    first.setAudioId("m-a");
    first.setAudioPath(a);
    second.setAudioId("m-b");
    second.setAudioPath(b);
    EXPECT_FALSE(first.canSeek());

    first.toggle();
    EXPECT_TRUE(first.isCurrent());
    ASSERT_TRUE(waitFor([&] { return first.playing() && first.progressMs() > 0 && first.totalText() == "0:04"; }));
    EXPECT_TRUE(first.canSeek());

    second.toggle();
    EXPECT_FALSE(first.isCurrent());
    EXPECT_FALSE(first.playing());
    EXPECT_EQ(first.elapsedText() + " / " + first.totalText(), "0:00 / 0:00");
    EXPECT_FALSE(first.canSeek());
    ASSERT_TRUE(waitFor([&] { return second.playing() && second.canSeek(); }));
    second.seek(3000);
    ASSERT_TRUE(waitFor([&] { return second.progressMs() >= 3000; }));
    EXPECT_LE(second.progressMs(), second.totalMs());

    QObject toastHost;
    ToastController::instance().attachHost(&toastHost);
    ToastController::instance().reset();
    none.setAudioId("m-none");
    none.toggle();
    EXPECT_EQ(lastToast(), AudioMessagePlayer::noSourceText);
    EXPECT_TRUE(second.isCurrent()) << "a row without a source leaves the playing one";
    none.setAudioPath("lavfi://sine");
    none.toggle();
    EXPECT_EQ(lastToast(), AudioMessagePlayer::failedText);
    ToastController::instance().reset();
    ToastController::instance().detachHost(&toastHost);
}

} // namespace chat_audio_test
