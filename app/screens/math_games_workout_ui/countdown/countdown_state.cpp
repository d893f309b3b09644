/*
 * Counts a round down from 3 to GO! and then swaps its page for the game screen. componentComplete
 * arms the first one-shot timer, tick rearms it until the GO! label, and a last hold leads to
 * handOver. m_timer keeps the id of the pending timer so that closing the page or destroying the
 * object can cancel it. When another page covers this one, handOver listens to the router's
 * stackChanged and tries again from there.
 */
#include "screens/math_games_workout_ui/countdown/countdown_state.h"

#include "core/router/app_router.h"

#include <memory>

namespace {
Clock *g_countdownClock = nullptr;

// Route arguments arrive held by reference; a page opened by name gets the value.
template <class T>
T recordFrom(const QVariant &value)
{
    // A null or absent pointer falls through to the plain value; a variant that converts to
    // neither yields a default-built record.
    if (const auto held = value.value<std::shared_ptr<const T>>()) return *held;
    return value.value<T>();
}
} // namespace

void CountdownState::setClock(Clock *clock) { g_countdownClock = clock; }

CountdownState::CountdownState(QObject *parent)
    : QObject(parent), m_clock(g_countdownClock ? g_countdownClock : &Clock::system())
{
}

CountdownState::~CountdownState()
{
    if (m_timer) m_clock->cancel(*m_timer);
    dispose();
}

void CountdownState::setRequest(const QVariant &request)
{
    m_request = recordFrom<TestRequestModel>(request);
    emit requestChanged();
}

void CountdownState::setQuestions(const QVariant &questions)
{
    m_questions = recordFrom<QuestionAnswersModel>(questions);
    emit requestChanged();
}

QString CountdownState::title() const
{
    // An empty operation list gives an empty title.
    return m_request.operation.value(0).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString CountdownState::nextScreen() const
{
    return m_request.operation.value(0) == QLatin1String("Arithmetic Memory") ? QStringLiteral("ArithmeticMemoryScreen")
                                                                              : QStringLiteral("GameScreen");
}

void CountdownState::componentComplete()
{
    placeIn(this);
    scheduleTick();
}

void CountdownState::onPageClosed()
{
    // The page can outlive its place in the stack while it animates out.
    m_pageClosed = true;
    if (m_timer) m_clock->cancel(*m_timer);
    m_timer.reset();
    disconnect(m_waitingForTop);
}

bool CountdownState::ownPageOnTop() const
{
    // A countdown outside any page (nothing to replace but the top) goes ahead.
    return pageKey() == 0 || tabOnScreen();
}

void CountdownState::scheduleTick()
{
    m_timer = m_clock->callLater(tickMs, this, [this] {
        // Cleared first because tick stores the next id in m_timer through scheduleTick; a reset
        // after it would drop the id that cancel needs.
        m_timer.reset();
        tick();
    });
}

void CountdownState::tick()
{
    if (m_count <= 0) return;
    if (m_count > 1) {
        --m_count;
        m_label = QString::number(m_count);
        ++m_beat;
        emit countChanged();
        scheduleTick();
        return;
    }
    m_count = 0;
    m_label = QStringLiteral("GO!");
    ++m_beat;
    emit countChanged();
    m_timer = m_clock->callLater(goHoldMs, this, [this] {
        m_timer.reset();
        handOver();
    });
}

void CountdownState::handOver()
{
    // A stackChanged call already queued is still delivered after disconnect, so the closed flag
    // is tested here as well.
    if (m_pageClosed) return;
    if (!ownPageOnTop()) {
        // Retried once the stack has settled, outside the router's own change.
        if (!m_waitingForTop)
            m_waitingForTop = connect(&appRouter(), &AppRouter::stackChanged, this, [this] {
                if (!ownPageOnTop()) return;
                disconnect(m_waitingForTop);
                handOver();
            }, Qt::QueuedConnection);
        return;
    }
    QVariantMap properties{{QStringLiteral("request"), QVariant::fromValue(m_request)}};
    // The memory game is opened with the request alone.
    if (nextScreen() == QLatin1String("GameScreen"))
        properties.insert(QStringLiteral("questions"), QVariant::fromValue(m_questions));
    appRouter().replacePlainPage(nextScreen(), properties, {});
}

#include "moc_countdown_state.cpp"
