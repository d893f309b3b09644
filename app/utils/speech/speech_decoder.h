#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One loaded recogniser: the acoustic model, the dictionary and the language
// model of US English. Loading takes a second and a hundred megabytes, so it
// lives in a module of its own that is opened at the first voice search, and
// the loaded decoder is kept for the life of the process. One utterance at a
// time, from one thread at a time.
class SpeechDecoder {
public:
    virtual ~SpeechDecoder() = default;
    // Adds a word the dictionary lacks, in the model's phone set
    // ("M AE TH S"); false when the phones are unknown to the model.
    virtual bool addWord(const std::string &word, const std::string &phones) = 0;
    // Hears only what the JSGF grammar allows, instead of the language
    // model; every word of it must be in the dictionary.
    virtual bool useGrammar(const std::string &jsgf) = 0;
    virtual void startUtterance() = 0;
    // Decodes 16 kHz mono 16-bit samples; answers whether speech is heard.
    virtual bool process(const int16_t *samples, std::size_t count) = 0;
    // The best words so far of the running utterance.
    virtual std::string partialWords() = 0;
    // Ends the utterance and answers its final words.
    virtual std::string endUtterance() = 0;
};

namespace speech_decoder {

inline constexpr const char *moduleFileName = "libZolvaniSpeechRecognizer.so";
inline constexpr int kSampleRate = 16000;

// Where the model's files are (a folder of the acoustic model, the language
// model and the dictionary).
struct ModelFiles {
    std::string acoustic;
    std::string languageModel;
    std::string dictionary;
};
ModelFiles systemModel();
bool present(const ModelFiles &files);

// Loads a decoder; throws std::runtime_error with what failed.
std::unique_ptr<SpeechDecoder> load(const ModelFiles &files);

} // namespace speech_decoder
