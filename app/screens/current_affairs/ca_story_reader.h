#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <QtQml/qqmlregistration.h>

// The machine's speech service as the reader needs it.
class CaSpeechEngine {
public:
    virtual ~CaSpeechEngine() = default;
    // A voice for "en-IN" or "hi-IN" (or the same language elsewhere).
    virtual bool hasVoiceFor(const QString &languageTag) = 0;
    // Somewhere for the voice to be heard: a sound output device.
    virtual bool hasSoundOutput() = 0;
    virtual void setLanguage(const QString &languageTag) = 0;
    // Completes once the utterance was spoken, stopped, or failed.
    virtual QCoro::Task<> say(QString text) = 0;
    virtual void stop() = 0;
};

// The machine's own speech service (Qt's text to speech), made on first use.
std::unique_ptr<CaSpeechEngine> makeSystemSpeechEngine();

// What became of a request to read a story aloud.
enum class CaReadAloud { read, noVoice, noSoundOutput };

// Reads a story aloud in pieces the speech service takes, one story at a
// time for the whole program; a new reading or stop() ends the last one.
class CaStoryReader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString speakingId READ speakingIdText NOTIFY speakingIdChanged)
public:
    using EngineFactory = std::function<std::unique_ptr<CaSpeechEngine>()>;
    // The longest piece given to the speech service at once.
    static constexpr int maxChunk = 3500;

    static CaStoryReader &instance();
    // Installed by the composition root; the engine is made on first reading.
    static void setEngineFactory(EngineFactory factory);
    static bool hasEngineFactory();

    // Read (also after an error while reading), unless no voice speaks that
    // language or the machine has no sound output to speak through.
    QCoro::Task<CaReadAloud> speak(bool hindi, QString storyId, QString text);
    // One word or phrase under `id`, in the engine's own language, voice and
    // rate; it takes the place of whatever was being read.
    QCoro::Task<> speakPlain(QString id, QString text);
    void stop();
    // Stops only while `id` is the one being read.
    void stopIfSpeaking(const QString &id);
    std::optional<QString> speakingId() const { return m_speakingId; }
    QString speakingIdText() const { return m_speakingId.value_or(QString()); }

    // Paragraphs, cut at the last sentence end within the limit.
    static QStringList chunks(const QString &text);

signals:
    void speakingIdChanged();

private:
    CaStoryReader() = default;
    void setSpeakingId(std::optional<QString> id);
    CaSpeechEngine *engine();

    std::unique_ptr<CaSpeechEngine> m_engine;
    int m_generation = 0;
    std::optional<QString> m_speakingId;
};
