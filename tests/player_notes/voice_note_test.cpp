// Voice notes: the recorder's file probed with ffprobe, the recording
// dialog's flow, and the small player on the recorded file. No microphone
// here: the recorder is fed FFmpeg's generated sound (the "lavfi" source)
// through the same decoder, resampler, encoder and muxer as the desktop's
// capture device.
#include "screens/video_player/notes/note_audio_player.h"
#include "screens/video_player/notes/voice_note_dialog_state.h"
#include "screens/video_player/notes/voice_note_recorder.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>
#include <QTemporaryDir>
#include <QTest>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QDateTime>
#include <gtest/gtest.h>

namespace voice_note_test {

// Noise keeps the encoder at its full rate (a pure tone would need less).
const VoiceNoteRecorder::Source kTwoSecondsOfMonoAt48k{QStringLiteral("lavfi"),
                                                       QStringLiteral("anoisesrc=sample_rate=48000:amplitude=0.3:duration=2")};
// Endless sound at the pace of a real microphone.
const VoiceNoteRecorder::Source kLiveMicrophone{QStringLiteral("lavfi"),
                                                QStringLiteral("sine=frequency=440:sample_rate=44100,arealtime")};

QJsonObject probe(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_streams", "-show_format", "-of", "json", path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0) return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

QCoro::Task<bool> startFails(VoiceNoteRecorder &recorder, QString path)
{
    const QList<VoiceNoteRecorder::Source> missing{{QStringLiteral("lavfi"), QStringLiteral("nosuchfilter=1")}};
    try {
        co_await recorder.start(path, missing);
    } catch (const std::exception &) {
        co_return true;
    }
    co_return false;
}

// A two-second recording in the application's own folder, where the player
// takes notes from (the caller removes it); empty when recording failed.
QString recordTwoSecondNote(const QString &name)
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                             .filePath(name + QStringLiteral("_%1.m4a").arg(QDateTime::currentMSecsSinceEpoch()));
    VoiceNoteRecorder recorder;
    test_env::wait(recorder.start(path, {kTwoSecondsOfMonoAt48k}));
    if (!QTest::qWaitFor([&] { return recorder.sourceEnded(); }, 10000)) return {};
    test_env::wait(recorder.stop());
    return path;
}

class VoiceNoteTest : public testing::Test {
protected:
    test_env::Sandbox sandbox;
    test_env::ScopedEnv silentOutput{"ZOLVANI_AUDIO_OUTPUT", QByteArray("null")};
};

} // namespace voice_note_test

using voice_note_test::VoiceNoteTest;

TEST_F(VoiceNoteTest, ARecordingIsAacLcInM4aAt128kbit44kHzStereo)
{
    const QString path = sandbox.file(QStringLiteral("my_audio_1.m4a"));
    VoiceNoteRecorder recorder;
    test_env::wait(recorder.start(path, {voice_note_test::kTwoSecondsOfMonoAt48k}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.sourceEnded(); }, 20000));
    test_env::wait(recorder.stop());
    EXPECT_TRUE(recorder.lastError().isEmpty()) << recorder.lastError().toStdString();

    const QJsonObject probed = voice_note_test::probe(path);
    ASSERT_FALSE(probed.isEmpty()) << "ffprobe could not read " << path.toStdString();
    const QJsonArray streams = probed.value("streams").toArray();
    ASSERT_EQ(streams.size(), 1);
    const QJsonObject audio = streams.first().toObject();
    EXPECT_EQ(audio.value("codec_name").toString(), QStringLiteral("aac"));
    EXPECT_EQ(audio.value("profile").toString(), QStringLiteral("LC"));
    EXPECT_EQ(audio.value("sample_rate").toString(), QStringLiteral("44100"));
    EXPECT_EQ(audio.value("channels").toInt(), 2);
    const int bitRate = audio.value("bit_rate").toString().toInt();
    EXPECT_GE(bitRate, 120000);
    EXPECT_LE(bitRate, 136000);
    const QJsonObject format = probed.value("format").toObject();
    EXPECT_TRUE(format.value("format_name").toString().contains("m4a"));
    EXPECT_EQ(format.value("tags").toObject().value("major_brand").toString(), QStringLiteral("M4A "));
    EXPECT_NEAR(format.value("duration").toString().toDouble(), 2.0, 0.1);
}

TEST_F(VoiceNoteTest, NoSoundSourceFailsTheStartAndLeavesNoFile)
{
    const QString path = sandbox.file(QStringLiteral("my_audio_2.m4a"));
    VoiceNoteRecorder recorder;
    EXPECT_TRUE(test_env::wait(voice_note_test::startFails(recorder, path)));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(VoiceNoteTest, DiscardDeletesTheTakeAndSaveHandsOverANewFile)
{
    VoiceNoteDialogState dialog;
    test_env::wait(dialog.startRecording({voice_note_test::kLiveMicrophone}));
    ASSERT_TRUE(dialog.recording());
    const QString first = dialog.filePath();
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("my_audio_"));
    EXPECT_TRUE(first.endsWith(".m4a"));
    for (int i = 0; i < 65; ++i) dialog.tick();
    EXPECT_EQ(dialog.elapsedText(), QStringLiteral("01:05"));

    test_env::wait(dialog.discardAsync());
    EXPECT_FALSE(dialog.recording());
    EXPECT_FALSE(QFile::exists(first));

    test_env::wait(dialog.startRecording({voice_note_test::kLiveMicrophone}));
    EXPECT_EQ(dialog.elapsedSeconds(), 0);
    const QString second = dialog.filePath();
    EXPECT_NE(second, first);
    QSignalSpy saved(&dialog, &VoiceNoteDialogState::saved);
    // Half a second of sound, as the real device would deliver it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.recordedMs() > 500; }, 20000));
    const QString path = test_env::wait(dialog.saveAsync());
    EXPECT_EQ(path, second);
    EXPECT_FALSE(dialog.recording());
    const QJsonObject probed = voice_note_test::probe(path);
    ASSERT_FALSE(probed.isEmpty());
    EXPECT_EQ(probed.value("streams").toArray().first().toObject().value("codec_name").toString(), QStringLiteral("aac"));
    EXPECT_GT(probed.value("format").toObject().value("duration").toString().toDouble(), 0.2);
}

TEST_F(VoiceNoteTest, ClosingTheDialogWhileRecordingDeletesTheTake)
{
    auto dialog = std::make_unique<VoiceNoteDialogState>();
    test_env::wait(dialog->startRecording({voice_note_test::kLiveMicrophone}));
    const QString path = dialog->filePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 20000));
    dialog.reset();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(VoiceNoteTest, ThePlayerPlaysToTheEndThenReplaysFromTheStart)
{
    const QString path = voice_note_test::recordTwoSecondNote(QStringLiteral("my_audio_3"));
    ASSERT_FALSE(path.isEmpty());
    const auto removeRecording = qScopeGuard([&] { QFile::remove(path); });

    EXPECT_TRUE(NoteAudioPlayer::isRemote("https://cdn.example/a.m4a"));
    EXPECT_FALSE(NoteAudioPlayer::isRemote("/home/a.m4a"));
    EXPECT_EQ(NoteAudioPlayer::sourceOf(QUrl::fromLocalFile(path).toString()), QFileInfo(path).canonicalFilePath());
    const QString elsewhere = sandbox.file(QStringLiteral("elsewhere.m4a"));
    QFile::copy(path, elsewhere);
    struct Case {
        QString address;
        std::optional<QString> played;
    };
    const Case cases[] = {
        {"https://cdn.example/a.m4a", QStringLiteral("https://cdn.example/a.m4a")},
        {"http://127.0.0.1:9/a.m4a", QStringLiteral("http://127.0.0.1:9/a.m4a")},
        {"http://cdn.example/a.m4a", std::nullopt},
        {"lavfi://sine", std::nullopt},
        {"https://student:secret@cdn.example/a.m4a", std::nullopt},
        {"http://user@127.0.0.1:9/a.m4a", std::nullopt},
        {"httpx://cdn.example/a.m4a", std::nullopt},
        {elsewhere, std::nullopt},
        {QUrl::fromLocalFile(elsewhere).toString(), std::nullopt},
        {"a.m4a", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(NoteAudioPlayer::sourceOf(c.address), c.played) << c.address.toStdString();
    NoteAudioPlayer refused;
    refused.setAudioPath(QStringLiteral("lavfi://sine=frequency=440"));
    refused.tap();
    EXPECT_FALSE(refused.playing());

    NoteAudioPlayer player;
    player.setAudioPath(path);
    player.tap();
    EXPECT_TRUE(player.playing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.durationMs() > 1500; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.completed(); }, 20000));
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.positionMs(), player.durationMs());

    player.tap();
    EXPECT_TRUE(player.playing());
    EXPECT_FALSE(player.completed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.positionMs() < 1000; }, 20000)) << "a replay starts at the beginning";
    player.tap();
    EXPECT_FALSE(player.playing()) << "a tap while playing pauses";

    // Moved back on the bar after the end, the next tap goes on from there.
    player.tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.completed(); }, 20000));
    player.seek(1000);
    EXPECT_FALSE(player.completed());
    EXPECT_FALSE(player.playing());
    // The engine lands near the point asked for, on a frame of its choosing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.positionMs() > 500 && player.positionMs() < 1500; }, 20000));
    const qint64 landed = player.positionMs();
    player.tap();
    EXPECT_TRUE(player.playing());
    EXPECT_FALSE(QTest::qWaitFor([&] { return player.positionMs() < landed - 200; }, 300)) << "the tap replayed instead of going on";
}

TEST_F(VoiceNoteTest, MovedToTheEndAfterTheEndTheNextTapsStillPlay)
{
    const QString path = voice_note_test::recordTwoSecondNote(QStringLiteral("my_audio_4"));
    ASSERT_FALSE(path.isEmpty());
    const auto removeRecording = qScopeGuard([&] { QFile::remove(path); });
    struct Case {
        const char *what;
        bool pauseMidway; // otherwise played to its end first
        QList<double> seeks; // fractions of the duration, in order
    };
    const Case cases[] = {
        {"the bar moved to its very end", false, {1.0}},
        {"the bar moved close to its end", false, {0.95}},
        {"the bar dragged back, then to its end", false, {0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {"the bar moved back, and later to its end", false, {0.5, -1, 1.0}},
        {"paused midway, the bar moved to its end", true, {1.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NoteAudioPlayer player;
        player.setAudioPath(path);
        player.tap();
        if (c.pauseMidway) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return player.positionMs() > 800; }, 20000));
            player.tap();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return player.completed(); }, 20000));
        }
        const qint64 duration = player.durationMs();
        ASSERT_GE(duration, 1500);
        const auto engineSettled = [&] { return QTest::qWaitFor([&] { return !player.seeking(); }, 5000); };
        for (const double at : c.seeks) {
            if (at < 0) ASSERT_TRUE(engineSettled()) << "the engine never settled on the point before";
            else player.seek(qint64(duration * at));
        }
        ASSERT_TRUE(engineSettled()) << "the engine never carried out the seek";
        // What the label offers now has to happen: "Replay" replays; "Play"
        // plays the rest, which ends the note.
        const bool offeredReplay = player.completed();
        player.tap();
        EXPECT_TRUE(QTest::qWaitFor([&] { return offeredReplay ? player.positionMs() < 1000 : player.completed(); }, 20000))
            << "the tap showed " << (player.playing() ? "\"Pause\"" : "\"Play\"") << " and nothing played, at "
            << player.positionMs() << " of " << duration << " ms";
        if (!player.completed()) continue;
        player.tap();
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.playing() && player.positionMs() < 1000; }, 20000))
            << "a replay starts at the beginning";
    }
}

// A hand on the bar taps again at once: the engine has not carried out the
// seek yet when the tap comes, and the note still has to go on from where
// the bar was left (or from the start, when it was left there), played from
// this computer or from the web.
TEST_F(VoiceNoteTest, ATapRightAfterASeekGoesOnFromWhereTheBarWasLeft)
{
    const QString path = voice_note_test::recordTwoSecondNote(QStringLiteral("my_audio_5"));
    ASSERT_FALSE(path.isEmpty());
    const auto removeRecording = qScopeGuard([&] { QFile::remove(path); });
    QFile recorded(path);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    fake_api::FakeApiService web;
    web.on("GET", "/notes/a.m4a", fake_api::Reply::text(recorded.readAll(), "audio/mp4"));
    struct Case {
        const char *what;
        bool pauseMidway; // otherwise played to its end first
        QList<double> seeks; // fractions of the duration, one right after the other
    };
    const Case cases[] = {
        {"after the end, moved to the middle", false, {0.5}},
        {"after the end, dragged back to the middle", false, {0.9, 0.7, 0.5}},
        {"after the end, moved to the start", false, {0.0}},
        {"paused midway, moved to the end and back to the middle", true, {1.0, 0.5}},
        {"paused midway, moved further on", true, {0.75}},
    };
    for (const QString &address : {path, web.baseUrl() + QStringLiteral("/notes/a.m4a")}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " of " + address.toStdString());
            NoteAudioPlayer player;
            player.setAudioPath(address);
            player.tap();
            if (c.pauseMidway) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return player.positionMs() > 500; }, 20000));
                player.tap();
                ASSERT_FALSE(player.playing());
                QTest::qWait(300); // the pause has settled
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return player.completed(); }, 20000));
            }
            const qint64 duration = player.durationMs();
            ASSERT_GE(duration, 1500);
            for (const double at : c.seeks) player.seek(qint64(duration * at));
            player.tap();
            EXPECT_TRUE(player.playing());
            const qint64 left = qint64(duration * c.seeks.last());
            // Until the engine reports the new point the bar shows the old
            // one (the end, or where it was paused): only the start tells a
            // replay.
            if (left >= 1000)
                EXPECT_FALSE(QTest::qWaitFor([&] { return player.positionMs() < 300; }, 1500))
                    << "left at " << left << " ms, the tap went back to " << player.positionMs() << " ms";
            EXPECT_TRUE(QTest::qWaitFor([&] { return player.completed(); }, 20000)) << "the rest did not play";
        }
    }
}

// Moved on the bar while a replay is still starting, the note plays from
// where it was moved, not from the start.
TEST_F(VoiceNoteTest, ASeekWhileAReplayStartsIsKept)
{
    const QString path = voice_note_test::recordTwoSecondNote(QStringLiteral("my_audio_6"));
    ASSERT_FALSE(path.isEmpty());
    const auto removeRecording = qScopeGuard([&] { QFile::remove(path); });
    NoteAudioPlayer player;
    player.setAudioPath(path);
    player.tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.completed(); }, 20000));
    const qint64 duration = player.durationMs();
    player.tap();
    ASSERT_TRUE(player.starting());
    player.seek(duration * 3 / 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.starting(); }, 20000));
    player.tap();
    ASSERT_FALSE(player.playing());
    // Where the engine landed: paused, from the start it never gets there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.positionMs() >= duration / 2; }, 20000))
        << "the seek made while starting was lost, at " << player.positionMs() << " ms";
}
