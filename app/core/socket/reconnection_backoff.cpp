#include "core/socket/reconnection_backoff.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

ReconnectionBackoff::ReconnectionBackoff(int minMs, int maxMs, double randomizationFactor, Random random)
    : m_minMs(std::max(0, minMs))
    , m_maxMs(std::max(m_minMs, maxMs))
    , m_jitter(std::clamp(randomizationFactor, 0.0, 1.0))
    , m_random(random ? std::move(random) : Random([] { return QRandomGenerator::global()->generateDouble(); }))
{
}

int ReconnectionBackoff::nextDelayMs()
{
    // Past ~30 doublings every delay is the ceiling; stop the exponent there
    // so that a long outage cannot overflow it.
    const int exponent = std::min(m_attempts, 30);
    ++m_attempts;
    double ms = m_minMs * std::pow(2.0, exponent);
    if (m_jitter > 0) {
        const double rand = m_random();
        const double deviation = std::floor(rand * m_jitter * ms);
        ms = (static_cast<int>(std::floor(rand * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    }
    return static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(m_maxMs)));
}
