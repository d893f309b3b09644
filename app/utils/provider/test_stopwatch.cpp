/*
 * Measures running time as the microseconds banked from finished runs plus the current run of a
 * monotonic timer, which is read only while running.
 */
#include "utils/provider/test_stopwatch.h"

namespace test_stopwatch_impl {

class SystemStopwatch final : public TestStopwatch {
public:
    qint64 elapsedMicroseconds() const override
    {
        qint64 total = m_banked;
        if (m_running) total += m_timer.nsecsElapsed() / 1000;
        return total;
    }
    void reset() override
    {
        m_banked = 0;
        // Clearing the bank alone would keep the current run's time.
        if (m_running) m_timer.restart();
    }
    void start() override
    {
        // A second start must not restart the timer, or the current run's unbanked time would be
        // lost.
        if (m_running) return;
        m_running = true;
        m_timer.start();
    }
    void stop() override
    {
        if (!m_running) return;
        m_banked += m_timer.nsecsElapsed() / 1000;
        m_running = false;
    }
    bool isRunning() const override { return m_running; }

private:
    QElapsedTimer m_timer;
    qint64 m_banked = 0;
    bool m_running = false;
};

} // namespace test_stopwatch_impl

std::unique_ptr<TestStopwatch> TestStopwatch::system()
{
    return std::make_unique<test_stopwatch_impl::SystemStopwatch>();
}
