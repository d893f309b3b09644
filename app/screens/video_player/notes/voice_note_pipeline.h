#pragma once

#include <QString>
#include <memory>

// One recording's capture-and-encode chain. FFmpeg's libraries (devices,
// codecs, containers: dozens of shared libraries) come with it, so it lives
// in a module of its own that is opened at the first recording, not at start.
// Every step throws std::runtime_error with what failed.
class VoiceNotePipeline {
public:
    static constexpr int kSampleRate = 44100;

    virtual ~VoiceNotePipeline() = default;
    // An FFmpeg input format (empty: guessed from the address) and its device
    // or address.
    virtual void openInput(const QString &format, const QString &device) = 0;
    // The .m4a file; openInput() first.
    virtual void openOutput(const QString &path) = 0;
    // Reads one packet of sound; false at the end of the source.
    virtual bool step() = 0;
    // Encodes the rest and closes the file.
    virtual void finish() = 0;
    // Samples encoded so far, at kSampleRate.
    virtual qint64 samplesWritten() const = 0;
};

namespace voice_note_pipeline {

inline constexpr const char *moduleFileName = "libZolvaniVoiceEncoder.so";

// A new pipeline; throws std::runtime_error when the module cannot be opened.
std::unique_ptr<VoiceNotePipeline> create();
// Whether FFmpeg can capture from `format` here; false without the module.
bool hasInputFormat(const QString &format);

} // namespace voice_note_pipeline
