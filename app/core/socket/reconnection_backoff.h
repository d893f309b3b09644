#pragma once

#include <functional>

// The reconnection schedule of Socket.IO clients: the first delay, doubled on
// each attempt up to the ceiling, moved up or down by a random share of
// itself (the randomisation factor) so that many clients dropped together do
// not come back together.
class ReconnectionBackoff {
public:
    using Random = std::function<double()>; // uniform in [0, 1)

    ReconnectionBackoff(int minMs, int maxMs, double randomizationFactor, Random random = {});

    // The delay before the next attempt; counts the attempt.
    int nextDelayMs();
    void reset() { m_attempts = 0; }
    int attempts() const { return m_attempts; }

private:
    int m_minMs;
    int m_maxMs;
    double m_jitter;
    Random m_random;
    int m_attempts = 0;
};
