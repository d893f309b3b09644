/*
 * Supplies speech as 16-bit samples behind one interface, from a file or from the default
 * microphone. The file source checks the header in open() and then reads straight from disk. The
 * microphone source puts a locked queue between two threads: Qt's audio input writes bytes into
 * it, and read() waits there until a whole sample is queued or the sound is finished. Call open()
 * first and read only if it succeeded; close() marks the sound finished, which ends a waiting
 * read(). Neither source clears that mark, so each object serves one recording.
 */
#include "utils/speech/speech_audio_source.h"

#include "utils/speech/speech_decoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

class FileSource final : public SpeechAudioSource {
public:
    explicit FileSource(QString path) : m_file(std::move(path)) {}

    bool open(QString *error) override
    {
        if (!m_file.open(QIODevice::ReadOnly)) {
            *error = m_file.errorString();
            return false;
        }
        // Headerless samples carry nothing to check, so their format is taken on trust and
        // m_remaining stays -1. The suffix match is case-sensitive: a name ending in ".RAW" is
        // parsed as WAV.
        if (m_file.fileName().endsWith(QLatin1String(".raw"))) return true;
        if (!findSamples(error)) {
            // Closing here makes a later read() answer 0 instead of handing out header bytes as
            // sound.
            m_file.close();
            return false;
        }
        return true;
    }

    std::int64_t read(std::int16_t *samples, std::int64_t max) override
    {
        if (m_closed || !m_file.isOpen()) return 0;
        qint64 bytes = max * 2;
        // Chunks may follow the samples in a WAV file, and without this cap they would be heard as
        // sound. With 100 bytes left and max 256, the request shrinks from 512 bytes to 100 and
        // yields 50 samples.
        if (m_remaining >= 0) bytes = std::min(bytes, m_remaining);
        const qint64 got = m_file.read(reinterpret_cast<char *>(samples), bytes);
        if (got < 0) return -1;
        if (got == 0) return 0;
        if (m_remaining >= 0) m_remaining -= got;
        return got / 2;
    }

    // The file itself closes with the source: read() may be running.
    void close() override { m_closed = true; }

private:
    // Walks the RIFF chunks to the samples, refusing any other layout than
    // the recogniser's: a converted file would be heard as noise.
    bool findSamples(QString *error)
    {
        // The 12 bytes are "RIFF", a size that is not looked at, and "WAVE".
        const QByteArray riff = m_file.read(12);
        if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") {
            *error = QStringLiteral("not a WAV file");
            return false;
        }
        bool formatSeen = false;
        for (;;) {
            const QByteArray head = m_file.read(8);
            if (head.size() < 8) break;
            const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
            const QByteArray id = head.left(4);
            if (id == "fmt ") {
                // RIFF pads chunks to an even length without counting the pad byte in the size: a
                // size of 17 takes 18 bytes. Missing the pad would put the next chunk header one
                // byte off.
                const QByteArray fmt = m_file.read(size + (size & 1));
                if (fmt.size() < 16) break;
                const auto tag = qFromLittleEndian<quint16>(fmt.constData());
                const auto channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
                const auto rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
                const auto bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
                if (tag != 1 || channels != 1 || rate != quint32(speech_decoder::kSampleRate) || bits != 16) {
                    *error = QStringLiteral("the sound is not 16 kHz mono 16-bit PCM");
                    return false;
                }
                // From here the file stands at the next chunk header, and a data chunk may be
                // accepted.
                formatSeen = true;
            } else if (id == "data") {
                // Samples that come before their format cannot be checked, so they are refused.
                if (!formatSeen) break;
                m_remaining = size;
                return true;
            } else if (!m_file.skip(size + (size & 1))) {
                break;
            }
        }
        *error = QStringLiteral("the WAV file holds no sound");
        return false;
    }

    QFile m_file;
    // Set on the owner's thread and read on the worker, hence atomic.
    std::atomic<bool> m_closed = false;
    qint64 m_remaining = -1;  // bytes of samples left; -1: to the end of the file
};

// What the microphone writes (on the owner's thread) and the recogniser
// reads (on its worker).
class SampleQueue final : public QIODevice {
public:
    bool isSequential() const override { return true; }
    // No more sound: what is queued is still read, then the end (or, after
    // a failure, the failure).
    void finish(bool failed = false)
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_failed = m_failed || failed;
        m_ready.notify_all();
    }
    std::int64_t take(std::int16_t *samples, std::int64_t max)
    {
        std::unique_lock lock(m_mutex);
        // Waits for two bytes because a write may end in the middle of a sample; an odd byte stays
        // queued until its other half arrives.
        m_ready.wait(lock, [&] { return m_finished || m_bytes.size() >= 2; });
        // The failure is reported only once the whole samples queued before it have been handed
        // out.
        if (m_failed && m_bytes.size() < 2) return -1;
        const std::int64_t count = std::min<std::int64_t>(max, std::int64_t(m_bytes.size() / 2));
        auto *out = reinterpret_cast<char *>(samples);
        for (std::int64_t i = 0; i < count * 2; ++i) {
            out[i] = m_bytes.front();
            m_bytes.pop_front();
        }
        return count;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        std::lock_guard lock(m_mutex);
        // Late sound is dropped but reported as written, so the audio input does not see a write
        // error after the end.
        if (m_finished) return size;
        m_bytes.insert(m_bytes.end(), data, data + size);
        m_ready.notify_all();
        return size;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<char> m_bytes;
    bool m_finished = false;
    bool m_failed = false;
};

class MicrophoneSource final : public SpeechAudioSource {
public:
    ~MicrophoneSource() override { close(); }

    bool open(QString *error) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            *error = QStringLiteral("this machine has no microphone");
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(speech_decoder::kSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            *error = QStringLiteral("the microphone cannot record 16 kHz mono sound");
            return false;
        }
        // The queue must be open before start(), since a QIODevice that is not open refuses
        // writes.
        m_queue.open(QIODevice::WriteOnly);
        m_input = std::make_unique<QAudioSource>(device, format);
        // A microphone that fails or goes away later ends the sound as a
        // failure, so the listening ends rather than waiting for more.
        QObject::connect(m_input.get(), &QAudioSource::stateChanged, m_input.get(), [this] {
            // The null check matters while close() runs: reset() empties the pointer before it
            // deletes the input, so a signal sent during destruction finds null here.
            if (m_input && m_input->error() != QAudio::NoError) m_queue.finish(true);
        });
        m_input->start(&m_queue);
        // A failure to start shows in error(), as start() returns nothing.
        if (m_input->error() != QAudio::NoError) {
            *error = QStringLiteral("the microphone could not be opened");
            close();
            return false;
        }
        return true;
    }

    std::int64_t read(std::int16_t *samples, std::int64_t max) override { return m_queue.take(samples, max); }

    void close() override
    {
        // Capture stops before the queue is finished. Without an input the call still finishes the
        // queue, and a second call changes nothing, so the destructor can call it after an
        // explicit close().
        if (m_input) m_input->stop();
        m_input.reset();
        m_queue.finish();
    }

private:
    SampleQueue m_queue;
    std::unique_ptr<QAudioSource> m_input;
};

} // namespace

namespace speech_audio_source {

std::unique_ptr<SpeechAudioSource> microphone() { return std::make_unique<MicrophoneSource>(); }

// The path is not touched yet; a missing file is reported by open().
std::unique_ptr<SpeechAudioSource> file(const QString &path) { return std::make_unique<FileSource>(path); }

} // namespace speech_audio_source
