#include "utils/speech/offline_speech_to_text.h"

#include "core/async/next_signal.h"
#include "core/async/on_worker.h"
#include "core/async/owned_task.h"

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Catalogue words the model's dictionary lacks, in its phone set.
struct CatalogueWord {
    const char *word;
    const char *phones;
};
constexpr std::array kCatalogueWords{
    CatalogueWord{"maths", "M AE TH S"},
    CatalogueWord{"ssc", "EH S EH S S IY"},
    CatalogueWord{"cgl", "S IY JH IY EH L"},
};

// What students search for by voice: exam names, subjects and the kinds of
// material, in any order.
constexpr std::array kCatalogueVocabulary{
    "general", "awareness", "mock", "test", "tests", "math", "maths", "reasoning", "english", "hindi",
    "ssc", "cgl", "railway", "railways", "group", "banking", "bank", "clerk", "state", "police",
    "constable", "teacher", "defence", "current", "affairs", "history", "polity", "geography", "economy",
    "science", "physics", "chemistry", "biology", "computer", "quantitative", "aptitude", "arithmetic",
    "algebra", "geometry", "course", "courses", "class", "classes", "live", "book", "books", "notes",
    "exam", "exams", "paper", "papers", "previous", "year", "question", "questions", "practice", "series",
    "full", "length", "free", "daily", "quiz", "vocabulary", "grammar", "static",
};

std::string catalogueGrammar()
{
    std::string words;
    for (const char *word : kCatalogueVocabulary) words += (words.empty() ? "" : " | ") + std::string(word);
    return "#JSGF V1.0;\ngrammar catalogue;\npublic <query> = <word>+;\n<word> = " + words + ";\n";
}

// A tenth of a second of sound per step: partial words come that often, and
// a stop is heard within it.
constexpr std::int64_t kStepSamples = speech_decoder::kSampleRate / 10;

std::int64_t samplesOf(int ms) { return std::int64_t(ms) * speech_decoder::kSampleRate / 1000; }

} // namespace

struct OfflineSpeechToText::Listening {
    std::function<void(const Result &)> onResult;
    SpeechAudioSource *source = nullptr;
    std::atomic<bool> stopping = false;
    bool cancelled = false;  // owner's thread only
};

OfflineSpeechToText::OfflineSpeechToText(SourceMaker makeSource, Words words, speech_decoder::ModelFiles model)
    : m_makeSource(std::move(makeSource)), m_words(words), m_model(std::move(model))
{
}

OfflineSpeechToText::~OfflineSpeechToText()
{
    if (m_listening) m_listening->stopping = true;
    if (m_source) m_source->close();
    if (m_worker.joinable()) m_worker.join();
}

QCoro::Task<bool> OfflineSpeechToText::initialize(Handler onError, Handler onStatus)
{
    // A listening told to stop ends within a step of sound, with its final
    // words: a voice search started right after waits for them rather than
    // finding the facility taken.
    if (m_listening && m_listening->stopping) {
        const auto ended = co_await settle(this, waitForListeningEnd());
        if (!ended.succeeded()) co_return false;
    }
    // Another voice search holds the facility: it keeps its handlers and its
    // sound, and this one is refused.
    if (m_listening || m_loading) co_return false;
    m_onError = std::move(onError);
    m_onStatus = std::move(onStatus);
    if (!speech_decoder::present(m_model)) co_return false;
    // The sound first: without a microphone the model is not worth its load.
    if (!m_source) {
        std::unique_ptr<SpeechAudioSource> source = m_makeSource ? m_makeSource() : nullptr;
        QString error;
        if (!source || !source->open(&error)) co_return false;
        m_source = std::move(source);
    }
    const auto loaded = co_await settle(this, loadModel());
    if (loaded.ownerGone) co_return false;
    const bool ready = loaded.succeeded() && *loaded.value;
    if (!ready) release();
    co_return ready;
}

QCoro::Task<> OfflineSpeechToText::waitForListeningEnd()
{
    co_await nextSignal(this, &OfflineSpeechToText::listeningEnded);
}

QCoro::Task<bool> OfflineSpeechToText::loadModel()
{
    if (m_decoder) co_return true;
    // A model that failed to load is not loaded again: a damaged one would
    // fail the same way, each time leaving memory behind.
    if (m_loading || m_loadFailed || !speech_decoder::present(m_model)) co_return false;
    m_loading = true;
    const auto loaded = co_await settle(this, onWorker([model = m_model, words = m_words]() -> std::shared_ptr<SpeechDecoder> {
        std::shared_ptr<SpeechDecoder> decoder = speech_decoder::load(model);
        for (const CatalogueWord &entry : kCatalogueWords) decoder->addWord(entry.word, entry.phones);
        if (words == Words::Catalogue && !decoder->useGrammar(catalogueGrammar()))
            throw std::runtime_error("the catalogue's words were refused");
        return decoder;
    }));
    if (loaded.ownerGone) co_return false;
    m_loading = false;
    ++m_modelLoads;
    // Whatever the load threw, the facility is free again and says no.
    if (loaded.succeeded()) m_decoder = *loaded.value;
    m_loadFailed = m_decoder == nullptr;
    co_return m_decoder != nullptr;
}

QCoro::Task<> OfflineSpeechToText::listen(std::function<void(const Result &)> onResult, ListenSettings settings)
{
    if (!m_decoder || !m_source || m_listening) throw std::runtime_error("speech recognition was not initialised");
    if (m_worker.joinable()) m_worker.join();
    auto listening = std::make_shared<Listening>();
    listening->onResult = std::move(onResult);
    listening->source = m_source.get();
    m_listening = listening;
    if (m_onStatus) m_onStatus(QStringLiteral("listening"));
    m_worker = std::thread([this, listening, settings] { decode(listening, settings); });
    co_return;
}

void OfflineSpeechToText::decode(std::shared_ptr<Listening> listening, ListenSettings settings)
{
    SpeechDecoder &decoder = *m_decoder;
    const std::int64_t pause = samplesOf(settings.pauseForMs);
    const std::int64_t cap = samplesOf(settings.listenForMs);
    std::vector<std::int16_t> step(kStepSamples);
    std::int64_t heard = 0;
    std::int64_t lastSpeech = 0;
    std::string shown;
    bool failed = false;
    auto deliver = [this, listening](QString words, bool final) {
        QMetaObject::invokeMethod(this, [listening, words = std::move(words), final] {
            if (!listening->cancelled) listening->onResult(Result{words, final});
        }, Qt::QueuedConnection);
    };

    decoder.startUtterance();
    while (!listening->stopping && heard < cap) {
        const std::int64_t count = listening->source->read(step.data(), std::min(kStepSamples, cap - heard));
        if (count <= 0) {
            failed = count < 0;
            break;
        }
        heard += count;
        if (decoder.process(step.data(), std::size_t(count))) lastSpeech = heard;
        if (settings.partialResults) {
            std::string words = decoder.partialWords();
            if (!words.empty() && words != shown) {
                shown = words;
                deliver(QString::fromStdString(words), false);
            }
        }
        if (heard - lastSpeech >= pause) break;
    }
    // A grammar's search may end on no whole path when stopped mid-word: what
    // was already shown stays heard.
    std::string final = decoder.endUtterance();
    if (final.empty()) final = shown;
    if (failed) {
        // The sound broke off (a microphone unplugged or failing): an error,
        // not an end, and its words are not final; what was shown stays
        // with the screen.
        QMetaObject::invokeMethod(this, [this, listening] {
            if (!listening->cancelled && m_listening == listening && m_onError)
                m_onError(QStringLiteral("the sound broke off"));
        }, Qt::QueuedConnection);
    } else {
        deliver(QString::fromStdString(final), true);
    }
    QMetaObject::invokeMethod(this, [this, listening] { ended(listening); }, Qt::QueuedConnection);
}

void OfflineSpeechToText::ended(const std::shared_ptr<Listening> &listening)
{
    if (m_listening != listening) return;
    m_listening.reset();
    if (m_worker.joinable()) m_worker.join();
    release();
    announceEnd();
    emit listeningEnded();
}

void OfflineSpeechToText::release()
{
    if (m_source) m_source->close();
    m_source.reset();
}

void OfflineSpeechToText::stop()
{
    if (!m_listening) {
        release();
        return;
    }
    m_listening->stopping = true;
    m_source->close();
}

// Ends at once, not when the worker's end arrives: a voice search started
// right after finds the facility free. The worker, its sound closed, ends
// within one step.
void OfflineSpeechToText::cancel()
{
    const bool wasListening = m_listening != nullptr;
    if (m_listening) {
        m_listening->cancelled = true;
        m_listening->stopping = true;
        m_listening.reset();
    }
    if (m_source) m_source->close();
    if (m_worker.joinable()) m_worker.join();
    release();
    if (!wasListening) return;
    announceEnd();
    emit listeningEnded();
}

void OfflineSpeechToText::announceEnd()
{
    if (!m_onStatus) return;
    const Handler onStatus = m_onStatus;
    onStatus(QStringLiteral("notListening"));
    onStatus(QStringLiteral("done"));
}

#include "moc_offline_speech_to_text.cpp"
