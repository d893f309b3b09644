#include "screens/current_affairs/ca_story_reader.h"

#include "utils/logging/logging_manager.h"

#include "core/async/next_signal.h"
#include <QLocale>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QRegularExpression>
#include <QTextToSpeech>

namespace {

CaStoryReader::EngineFactory &factory()
{
    static CaStoryReader::EngineFactory f;
    return f;
}

class SystemSpeechEngine : public CaSpeechEngine {
public:
    SystemSpeechEngine() : m_speech(std::make_unique<QTextToSpeech>())
    {
        // The service's normal pace: half of its full range up from the slowest.
        m_speech->setRate(0.0);
    }

    bool hasVoiceFor(const QString &languageTag) override { return localeFor(languageTag).has_value(); }
    bool hasSoundOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void setLanguage(const QString &languageTag) override
    {
        if (const auto locale = localeFor(languageTag)) m_speech->setLocale(*locale);
    }

    QCoro::Task<> say(QString text) override
    {
        const QPointer<QTextToSpeech> speech = m_speech.get();
        speech->say(text);
        // The service starts on its own thread: right after say() it may still
        // report Ready, so the piece is over only once it has left Ready and
        // come back (or failed). Returning early would let the next piece cut
        // this one off.
        bool begun = speech->state() != QTextToSpeech::Ready;
        while (speech) {
            const QTextToSpeech::State state = speech->state();
            if (state == QTextToSpeech::Error || (state == QTextToSpeech::Ready && begun)) break;
            if (state != QTextToSpeech::Ready) begun = true;
            co_await nextSignal(speech.data(), &QTextToSpeech::stateChanged);
        }
    }

    void stop() override { m_speech->stop(); }

private:
    // The exact locale when the service has it, else one of the same language.
    std::optional<QLocale> localeFor(const QString &languageTag) const
    {
        if (m_speech->state() == QTextToSpeech::Error) return std::nullopt;
        const QLocale wanted(QString(languageTag).replace(QLatin1Char('-'), QLatin1Char('_')));
        std::optional<QLocale> sameLanguage;
        for (const QLocale &l : m_speech->availableLocales()) {
            if (l.language() != wanted.language()) continue;
            if (l.territory() == wanted.territory()) return l;
            if (!sameLanguage) sameLanguage = l;
        }
        return sameLanguage;
    }

    std::unique_ptr<QTextToSpeech> m_speech;
};

} // namespace

std::unique_ptr<CaSpeechEngine> makeSystemSpeechEngine() { return std::make_unique<SystemSpeechEngine>(); }

CaStoryReader &CaStoryReader::instance()
{
    static CaStoryReader reader;
    return reader;
}

void CaStoryReader::setEngineFactory(EngineFactory f)
{
    factory() = std::move(f);
    instance().stop();
    instance().m_engine.reset();
}

bool CaStoryReader::hasEngineFactory() { return bool(factory()); }

CaSpeechEngine *CaStoryReader::engine()
{
    if (!m_engine && factory()) m_engine = factory()();
    return m_engine.get();
}

void CaStoryReader::setSpeakingId(std::optional<QString> id)
{
    if (id == m_speakingId) return;
    m_speakingId = std::move(id);
    emit speakingIdChanged();
}

void CaStoryReader::stop()
{
    ++m_generation;
    if (!m_speakingId) return;
    setSpeakingId(std::nullopt);
    if (m_engine) m_engine->stop();
}

void CaStoryReader::stopIfSpeaking(const QString &id)
{
    if (m_speakingId == id) stop();
}

QCoro::Task<> CaStoryReader::speakPlain(QString id, QString text)
{
    stop();
    const int generation = ++m_generation;
    CaSpeechEngine *speech = engine();
    if (!speech || text.trimmed().isEmpty()) co_return;
    setSpeakingId(id);
    try {
        co_await speech->say(text);
    } catch (...) {
        // A speech error only ends the playing mark.
        LoggingManager::logError(QStringLiteral("CaStoryReader.speakPlain failed"), std::current_exception());
    }
    if (generation == m_generation) setSpeakingId(std::nullopt);
}

QCoro::Task<CaReadAloud> CaStoryReader::speak(bool hindi, QString storyId, QString text)
{
    stop();
    const int generation = ++m_generation;
    const QString tag = hindi ? QStringLiteral("hi-IN") : QStringLiteral("en-IN");
    CaSpeechEngine *speech = engine();
    // A voice with nowhere to sound would read to no one.
    if (speech && !speech->hasSoundOutput()) co_return CaReadAloud::noSoundOutput;
    if (speech && !speech->hasVoiceFor(tag)) {
        // A speech service that failed once answers as if it had no voice
        // from then on: a fresh one is asked before the student is told so.
        m_engine.reset();
        speech = engine();
    }
    if (!speech || !speech->hasVoiceFor(tag)) co_return CaReadAloud::noVoice;
    try {
        speech->setLanguage(tag);
        if (generation != m_generation) co_return CaReadAloud::read;
        setSpeakingId(storyId);
        for (const QString &chunk : chunks(text)) {
            if (generation != m_generation) break;
            co_await speech->say(chunk);
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("CaStoryReader.speak failed"), std::current_exception());
    }
    if (generation == m_generation) setSpeakingId(std::nullopt);
    co_return CaReadAloud::read;
}

QStringList CaStoryReader::chunks(const QString &text)
{
    static const QRegularExpression paragraphs(QStringLiteral("\\n\\s*\\n"));
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?\\x{0964}]\\s"));
    QStringList out;
    for (const QString &raw : text.split(paragraphs)) {
        QString rest = raw.trimmed();
        if (rest.isEmpty()) continue;
        while (rest.size() > maxChunk) {
            qsizetype cut = maxChunk;
            qsizetype last = -1;
            auto it = sentenceEnd.globalMatch(rest);
            while (it.hasNext()) {
                const auto m = it.next();
                if (m.capturedStart() > maxChunk) break;
                last = m.capturedStart();
            }
            if (last > 0) cut = last + 1;
            // Never between the two halves of one character.
            else if (rest.at(cut - 1).isHighSurrogate()) --cut;
            out.append(rest.left(cut));
            rest = rest.mid(cut).trimmed();
        }
        if (!rest.isEmpty()) out.append(rest);
    }
    return out;
}

#include "moc_ca_story_reader.cpp"
