#pragma once

#include "utils/speech/speech_audio_source.h"
#include "utils/speech/speech_decoder.h"
#include "utils/speech/speech_to_text.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Speech to text on this machine, with pocketsphinx: the sound never leaves
// it. The model is loaded once, at the first voice search, on a worker; each
// listening decodes on a thread of its own and hands its words to the
// thread that owns the facility. The pause and the length limits count the
// sound's own time, so a file is heard as fast as it can be decoded.
class OfflineSpeechToText final : public QObject, public SpeechToText {
    Q_OBJECT
public:
    using SourceMaker = std::function<std::unique_ptr<SpeechAudioSource>()>;
    // What is heard: the words of the catalogue (exam names, subjects, kinds
    // of material), which the model's general English language model turns
    // into look-alike phrases, or that general English.
    enum class Words { Catalogue, Dictation };

    explicit OfflineSpeechToText(SourceMaker makeSource, Words words = Words::Catalogue,
                                 speech_decoder::ModelFiles model = speech_decoder::systemModel());
    ~OfflineSpeechToText() override;

    QCoro::Task<bool> initialize(Handler onError, Handler onStatus) override;
    QCoro::Task<> listen(std::function<void(const Result &)> onResult, ListenSettings settings) override;
    void stop() override;
    void cancel() override;

    // How many times the model was loaded (once per facility).
    int modelLoads() const { return m_modelLoads; }
    // Whether a sound source is held open.
    bool holdsSource() const { return m_source != nullptr; }

signals:
    // A listening ended (heard to its end, stopped, failed or cancelled).
    void listeningEnded();

private:
    struct Listening;
    QCoro::Task<bool> loadModel();
    QCoro::Task<> waitForListeningEnd();
    void decode(std::shared_ptr<Listening> listening, ListenSettings settings);
    void ended(const std::shared_ptr<Listening> &listening);
    void release();
    void announceEnd();

    SourceMaker m_makeSource;
    Words m_words;
    speech_decoder::ModelFiles m_model;
    std::shared_ptr<SpeechDecoder> m_decoder;
    bool m_loading = false;
    bool m_loadFailed = false;
    int m_modelLoads = 0;
    Handler m_onError;
    Handler m_onStatus;
    std::unique_ptr<SpeechAudioSource> m_source;
    std::shared_ptr<Listening> m_listening;
    std::thread m_worker;
};
