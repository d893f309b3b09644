#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QAudioSource;
class QIODevice;

// Where a voice search's sound comes from: 16 kHz mono 16-bit samples.
// open() and close() run on the thread that owns the source; read() runs on
// the recogniser's worker and may block until sound comes or close() is
// called.
class SpeechAudioSource {
public:
    virtual ~SpeechAudioSource() = default;
    // False, with why in `error`, when there is no such sound.
    virtual bool open(QString *error) = 0;
    // Up to `max` samples; 0 at the end of the sound or once closed, -1
    // when the sound failed (the device went away, the file is unreadable).
    virtual std::int64_t read(std::int16_t *samples, std::int64_t max) = 0;
    // Releases the device; a waiting read() returns.
    virtual void close() = 0;
};

namespace speech_audio_source {

// The machine's default microphone through Qt Multimedia.
std::unique_ptr<SpeechAudioSource> microphone();
// A file of speech: a PCM WAV file or headerless samples (.raw), both
// 16 kHz mono 16-bit.
std::unique_ptr<SpeechAudioSource> file(const QString &path);

} // namespace speech_audio_source
