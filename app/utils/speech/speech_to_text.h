#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

// The process-wide speech-to-text facility: a platform interface. A host
// without a recogniser installs none, and a voice search then says that
// voice search is unavailable.
class SpeechToText {
public:
    struct Result {
        QString words;  // of the best alternative
        bool final = false;
    };
    // How a voice search listens: short phrases, words as they come.
    struct ListenSettings {
        bool partialResults = true;
        bool cancelOnError = true;
        bool onDevice = false;
        int sampleRate = 0;  // the device's default
        bool autoPunctuation = false;
        bool haptics = false;
        int pauseForMs = 3000;  // without speech, listening ends
        int listenForMs = 30000;
        QString locale;  // empty: the facility's default
    };
    using Handler = std::function<void(const QString &)>;

    virtual ~SpeechToText() = default;
    // Answers whether recognition is available; `onError` and `onStatus`
    // ("listening", "notListening", "done") hold until the next initialise.
    virtual QCoro::Task<bool> initialize(Handler onError, Handler onStatus) = 0;
    // Fails when listening cannot start.
    virtual QCoro::Task<> listen(std::function<void(const Result &)> onResult, ListenSettings settings) = 0;
    // Ends listening and keeps what was heard (a final result may follow).
    virtual void stop() = 0;
    // Ends listening and drops it.
    virtual void cancel() = 0;

    // The installed facility, or null when the host has none.
    static SpeechToText *shared();
    static void install(std::unique_ptr<SpeechToText> facility);
};
