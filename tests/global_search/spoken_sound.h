#pragma once

// Sound for the recogniser, made by the tests: espeak-ng phrases resampled
// by sox to 16 kHz mono 16-bit, silence, and a source that holds its sound
// back until the test lets it go, as a microphone does until one speaks.
#include "utils/speech/speech_audio_source.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace spoken_sound {

struct Sounds {
    QTemporaryDir dir;
    QString spoken, phrase, silence, long40s;
    QString error;

    static bool run(const QString &program, const QStringList &arguments, QString *error)
    {
        QProcess process;
        process.start(program, arguments);
        if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return true;
        *error = program + QLatin1String(": ") + process.errorString() + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    Sounds()
    {
        spoken = dir.filePath("spoken.wav");
        phrase = dir.filePath("phrase.wav");
        silence = dir.filePath("silence.wav");
        long40s = dir.filePath("long.wav");
        const QStringList pcm16k{"-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer"};
        run("espeak-ng", {"-w", spoken, "general awareness mock test"}, &error)
            && run("sox", QStringList{spoken} + pcm16k + QStringList{phrase}, &error)
            // Without dither: sox would add its own random noise of a
            // unit, in which the recogniser now and then hears a word.
            && run("sox", QStringList{"-D", "-n"} + pcm16k + QStringList{silence, "trim", "0", "5"}, &error)
            && run("sox", QStringList{phrase} + pcm16k + QStringList{long40s, "repeat", "30", "trim", "0", "40"}, &error);
    }
};

// Made once per test program.
inline Sounds &sounds()
{
    static Sounds made;
    return made;
}

// A file source behind two gates: nothing is read before `start` opens, and
// at the end of the file it waits for `end` (or a close) before it ends;
// `fail` breaks the sound off wherever it waits.
class GatedSource final : public SpeechAudioSource {
public:
    struct Gates {
        std::mutex mutex;
        std::condition_variable changed;
        bool start = true;
        bool end = true;
        // The sound breaks off, as an unplugged microphone's: read() fails
        // where it would wait.
        bool fail = false;
        std::atomic<int> open = 0;
        void set(bool &gate)
        {
            std::lock_guard lock(mutex);
            gate = true;
            changed.notify_all();
        }
    };

    GatedSource(const QString &path, std::shared_ptr<Gates> gates)
        : m_file(speech_audio_source::file(path)), m_gates(std::move(gates))
    {
    }
    ~GatedSource() override { --m_gates->open; }
    bool open(QString *error) override
    {
        ++m_gates->open;
        return m_file->open(error);
    }
    std::int64_t read(std::int16_t *samples, std::int64_t max) override
    {
        {
            std::unique_lock lock(m_gates->mutex);
            m_gates->changed.wait(lock, [&] { return m_gates->start || m_gates->fail || m_closed; });
            if (m_closed) return 0;
            if (!m_gates->start) return -1;
        }
        const std::int64_t got = m_file->read(samples, max);
        if (got > 0) return got;
        std::unique_lock lock(m_gates->mutex);
        m_gates->changed.wait(lock, [&] { return m_gates->end || m_gates->fail || m_closed; });
        return !m_closed && !m_gates->end ? -1 : 0;
    }
    void close() override
    {
        std::lock_guard lock(m_gates->mutex);
        m_closed = true;
        m_gates->changed.notify_all();
    }

private:
    std::unique_ptr<SpeechAudioSource> m_file;
    std::shared_ptr<Gates> m_gates;
    bool m_closed = false;
};

} // namespace spoken_sound
