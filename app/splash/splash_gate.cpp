/*
 * Picks the splash animation from two answers, the intro-seen flag and the stored session, and
 * holds the road onward until the animation has played and the session has answered. start() asks
 * both sources and arms the decision window; the answer that completes the pair, or the window
 * running out, leads to onDecision(). animationDone() and a late session answer meet in
 * maybeFinish(), which emits finishedWith() once. SplashNavigator turns that answer into routes.
 */
#include "splash/splash_gate.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/pages.h"
#include "utils/time/clock.h"
#include "view_model/profile_view_model.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QCoreApplication>
#include <QTimer>

namespace splash_prefs {

bool introSeen()
{
    // An unreadable flag counts as seen: better no intro than a repeated one.
    try {
        return SharedPreferenceManager().getBool(QString::fromLatin1(kIntroSeenKey));
    } catch (...) {
        return true;
    }
}

void markIntroSeen()
{
    try {
        // A false return and a throw both end at the warning, so a failed write does not stop the
        // start.
        if (SharedPreferenceManager().setBool(QString::fromLatin1(kIntroSeenKey), true)) return;
    } catch (...) {
    }
    LoggingManager::logWarning(QStringLiteral("Splash: the intro flag could not be stored"));
}

} // namespace splash_prefs

namespace splash_decision {

// A missing answer gives the returning animation and stores nothing. With introSeen false and
// hasSession true the result is {returning, true}: a stored user skips the intro and the flag is
// stored at once.
Outcome decide(std::optional<bool> introSeen, std::optional<bool> hasSession)
{
    if (!introSeen || !hasSession) return {Mode::returning, false};
    if (!*introSeen && !*hasSession) return {Mode::intro, false};
    return {Mode::returning, !*introSeen && *hasSession};
}

} // namespace splash_decision

SplashGate::SplashGate(QObject *parent) : SplashGate(defaultSources(), Clock::system(), parent) {}

// The clock is held by reference and must outlive the gate.
SplashGate::SplashGate(Sources sources, Clock &clock, QObject *parent)
    : QObject(parent), m_sources(std::move(sources)), m_clock(clock)
{
}

SplashGate::Sources SplashGate::defaultSources()
{
    Sources sources;
    sources.introSeen = [](QObject *, Answer answer) { answer(splash_prefs::introSeen()); };
    sources.hasSession = [](QObject *context, Answer answer) {
        UserDataHelper &helper = UserDataHelper::getInstance();
        if (helper.isLoaded()) return answer(helper.isUserLoggedIn());
        // The connection is shared with its own lambda so that the first loadFinished can cut it
        // and the request is answered once. With context as receiver the wait ends when the gate
        // is destroyed.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&helper, &UserDataHelper::loadFinished, context, [connection, answer] {
            QObject::disconnect(*connection);
            answer(UserDataHelper::getInstance().isUserLoggedIn());
        });
    };
    sources.markIntroSeen = &splash_prefs::markIntroSeen;
    sources.reloadSession = [] {
        UserDataHelper &helper = UserDataHelper::getInstance();
        if (!helper.isLoaded()) helper.loadDataFromStorage();
    };
    return sources;
}

void SplashGate::start()
{
    if (m_started) return;
    m_started = true;
    QPointer<SplashGate> self(this);
    // The window passes on no partial answer: with introSeen false after 10 ms and the session
    // still silent at 2000 ms, the mode becomes Returning and the flag is not stored.
    m_clock.callLater(decisionWindowMs, this, [this] {
        if (!m_decided) onDecision(true);
    });
    m_sources.introSeen(this, [self](bool seen) {
        if (!self || self->m_introSeen) return;
        self->m_introSeen = seen;
        if (!self->m_decided && self->m_session) self->onDecision(false);
    });
    askSession();
}

// After a retry two requests may be open; the first answer wins. Once the mode is chosen, an
// answer can only complete the finish.
void SplashGate::askSession()
{
    QPointer<SplashGate> self(this);
    m_sources.hasSession(this, [self](bool session) {
        if (!self || self->m_session) return;
        self->m_session = session;
        if (!self->m_decided && self->m_introSeen) self->onDecision(false);
        else self->maybeFinish();
    });
}

void SplashGate::startWaitCap()
{
    if (m_capTimer) m_clock.cancel(m_capTimer);
    m_capTimer = m_clock.callLater(sessionWaitCapMs, this, [this] {
        // Zero means that no cap is pending, so a spent timer is not cancelled later.
        m_capTimer = 0;
        if (!m_finished && !m_session) setWaitingTooLong(true);
    });
}

void SplashGate::setWaitingTooLong(bool value)
{
    if (m_waitingTooLong == value) return;
    m_waitingTooLong = value;
    emit waitingTooLongChanged();
}

void SplashGate::retry()
{
    if (!m_waitingTooLong || m_finished) return;
    setWaitingTooLong(false);
    // Reloading comes before asking: a load that finishes at once can answer through the request
    // still open, and then neither a new request nor a new cap is needed.
    if (m_sources.reloadSession) m_sources.reloadSession();
    if (!m_session) askSession();
    if (!m_finished && !m_session) startWaitCap();
}

void SplashGate::onDecision(bool timedOut)
{
    m_decided = true;
    const auto outcome = timedOut ? splash_decision::decide(std::nullopt, std::nullopt)
                                  : splash_decision::decide(m_introSeen, m_session);
    if (outcome.markIntroSeen && m_sources.markIntroSeen) m_sources.markIntroSeen();
    m_mode = outcome.mode == splash_decision::Mode::intro ? Mode::Intro : Mode::Returning;
    emit modeChanged();
}

void SplashGate::animationDone()
{
    // Ignored while no mode is chosen and on a repeated call. An intro is stored as seen only
    // after it has run, so one cut short can play again.
    if (m_animationDone || m_mode == Mode::Pending) return;
    m_animationDone = true;
    if (m_mode == Mode::Intro && m_sources.markIntroSeen) m_sources.markIntroSeen();
    maybeFinish();
    if (!m_finished) startWaitCap();
}

void SplashGate::maybeFinish()
{
    if (m_finished || !m_animationDone || !m_session) return;
    // Set before the signals go out, so a handler that calls retry() finds the gate closed.
    m_finished = true;
    if (m_capTimer) m_clock.cancel(m_capTimer);
    m_capTimer = 0;
    setWaitingTooLong(false);
    emit finishedWith(*m_session);
}

SplashNavigator &SplashNavigator::instance()
{
    static SplashNavigator navigator;
    return navigator;
}

SplashNavigator *SplashNavigator::create(QQmlEngine *, QJSEngine *)
{
    // The navigator is a function-local static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool SplashNavigator::navigate(bool signedIn)
{
    if (m_navigated) return false;
    m_navigated = true;
    if (!signedIn) {
        pending_navigation::clear();
        return appRouter().replace(PhoneNumberRoute());
    }
    // The profile's first read of the user starts before the shell opens.
    ProfileViewModel::getInstance();
    const bool opened = appRouter().replace(MainRouteNew());
    if (const auto page = pending_navigation::page()) {
        // Target and data are copied now because the timer's call runs later, from the event loop.
        const QVariantMap data = pending_navigation::data();
        const Pages target = *page;
        // After the shell's first frame, so the page opens above it.
        QTimer::singleShot(0, qApp, [target, data] {
            PageNavigation::navigateToPage(target, data, QStringLiteral("launch"));
        });
    }
    return opened;
}

#include "moc_splash_gate.cpp"
