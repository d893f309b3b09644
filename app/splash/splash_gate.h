#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class Clock;
class QQmlEngine;
class QJSEngine;

// The intro-seen flag, kept in the preference store so that clearing the
// store at sign-out brings the intro back.
namespace splash_prefs {
inline constexpr const char *kIntroSeenKey = "zv.splash.introSeen.v1";
bool introSeen();
void markIntroSeen();
} // namespace splash_prefs

namespace splash_decision {
enum class Mode { pending, intro, returning };

struct Outcome {
    Mode mode = Mode::returning;
    bool markIntroSeen = false;
};

// `introSeen`/`hasSession` are empty when their answer did not arrive in time.
// The intro plays only on a first start without a stored session.
Outcome decide(std::optional<bool> introSeen, std::optional<bool> hasSession);
} // namespace splash_decision

// Decides which splash animation plays and, when it has played, which road
// the start takes. A session read slower than the 2 s decision window only
// changes the animation: the road waits for the real answer, so a slow disk
// never signs a stored user out. The wait after the animation is bounded:
// after 6 s the splash offers a retry instead of waiting without end.
class SplashGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    // The animation has played and the session has not answered within the cap.
    Q_PROPERTY(bool waitingTooLong READ waitingTooLong NOTIFY waitingTooLongChanged)
public:
    enum class Mode { Pending, Intro, Returning };
    Q_ENUM(Mode)

    using Answer = std::function<void(bool)>;
    struct Sources {
        // Each calls its answer once; a failed session check answers false.
        std::function<void(QObject *context, Answer)> introSeen;
        std::function<void(QObject *context, Answer)> hasSession;
        std::function<void()> markIntroSeen;
        // Asks the store to read the session again (a retry); may be empty.
        std::function<void()> reloadSession;
    };
    static constexpr qint64 decisionWindowMs = 2000;
    static constexpr qint64 sessionWaitCapMs = 6000;

    explicit SplashGate(QObject *parent = nullptr);
    SplashGate(Sources sources, Clock &clock, QObject *parent = nullptr);

    // The production sources: the preference flag and the signed-in user holder.
    static Sources defaultSources();

    Mode mode() const { return m_mode; }
    bool finished() const { return m_finished; }
    bool waitingTooLong() const { return m_waitingTooLong; }

    Q_INVOKABLE void start();
    // Called once by the animation when it has run.
    Q_INVOKABLE void animationDone();
    // Asks for the session again after the cap ran out, and waits once more.
    Q_INVOKABLE void retry();

signals:
    void modeChanged();
    void waitingTooLongChanged();
    void finishedWith(bool signedIn);

private:
    void onDecision(bool timedOut);
    void maybeFinish();
    void askSession();
    void startWaitCap();
    void setWaitingTooLong(bool value);

    Sources m_sources;
    Clock &m_clock;
    Mode m_mode = Mode::Pending;
    std::optional<bool> m_introSeen;
    std::optional<bool> m_session;
    bool m_started = false;
    bool m_decided = false;
    bool m_animationDone = false;
    bool m_finished = false;
    bool m_waitingTooLong = false;
    quint64 m_capTimer = 0;
};

// What the splash page does with the gate's answer: the signed-in road opens
// the tab shell and then the pending target; the signed-out road drops the
// pending target and opens the phone-number screen.
class SplashNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SplashNavigator &instance();
    static SplashNavigator *create(QQmlEngine *, QJSEngine *);

    // Navigates at most once per start; false when it did nothing.
    Q_INVOKABLE bool navigate(bool signedIn);
    bool navigated() const { return m_navigated; }
    void resetForTest() { m_navigated = false; }

private:
    bool m_navigated = false;
};
