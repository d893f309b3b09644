/*
 * Keeps the user's mobile number and email as text lines and moves them to a new random spot every
 * 12 seconds. Each move hides the text, waits 400 ms, then picks the spot and shows it again. The
 * lines are read once, at construction; with none, no timer starts.
 */
#include "utils/playback/player_fingerprint.h"

#include "persistence/user_data_helper.h"

#include <algorithm>

PlayerFingerprintState::PlayerFingerprintState(QObject *parent) : PlayerFingerprintState(&Clock::system(), parent) {}

PlayerFingerprintState::PlayerFingerprintState(Clock *clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_lines(readLines()), m_random(QRandomGenerator::securelySeeded())
{
    start();
}

PlayerFingerprintState::~PlayerFingerprintState()
{
    if (m_ticker) m_clock->cancel(*m_ticker);
    if (m_fade) m_clock->cancel(*m_fade);
}

QStringList PlayerFingerprintState::readLines()
{
    QStringList lines;
    const auto &user = UserDataHelper::getInstance().user();
    if (!user) return lines;
    if (user->mobile > 0) lines.append(QString::number(user->mobile));
    const QString email = user->email.trimmed();
    if (!email.isEmpty()) lines.append(email);
    return lines;
}

double PlayerFingerprintState::textSize(double windowWidth, double windowHeight)
{
    // A 1000 by 600 window gives 600 * 0.026 - 1 = 14.6; 1280 by 720 gives 17.72, capped at 17.
    return std::clamp(std::min(windowWidth, windowHeight) * 0.026 - 1.0, 8.5, 17.0);
}

void PlayerFingerprintState::start()
{
    if (m_lines.isEmpty()) return;
    randomSpot();
    scheduleTick();
}

void PlayerFingerprintState::scheduleTick()
{
    m_ticker = m_clock->callLater(12000, this, [this] {
        // Re-arming replaces the fired id, so the destructor cancels the pending tick.
        scheduleTick();
        move();
    });
}

void PlayerFingerprintState::move()
{
    m_shown = false;
    emit shownChanged();
    if (m_fade) m_clock->cancel(*m_fade);
    m_fade = m_clock->callLater(400, this, [this] {
        m_fade.reset();
        // Runs while the text is hidden, so no jump shows.
        randomSpot();
        m_shown = true;
        emit shownChanged();
    });
}

void PlayerFingerprintState::randomSpot()
{
    // generateDouble is below 1, so x stays in [-0.8, 0.8).
    m_x = m_random.generateDouble() * 1.6 - 0.8;
    m_y = m_random.generateDouble() * 1.5 - 0.75;
    emit spotChanged();
}

#include "moc_player_fingerprint.cpp"
