#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <memory>

// The exam clock's measure of real time. The clock takes whole seconds off
// what the stopwatch has measured, never counts its own ticks, so a stalled
// event loop loses no time. Tests hand the screen a ManualStopwatch.
class TestStopwatch {
public:
    virtual ~TestStopwatch() = default;
    virtual qint64 elapsedMicroseconds() const = 0;
    // Back to zero, still running when it was.
    virtual void reset() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // A monotonic stopwatch over the system's steady clock.
    static std::unique_ptr<TestStopwatch> system();
};

// A stopwatch that moves only when told.
class ManualStopwatch : public TestStopwatch {
public:
    qint64 elapsedMicroseconds() const override { return m_elapsedUs; }
    void reset() override { m_elapsedUs = 0; }
    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }

    // Moves time on while running (a stopped stopwatch measures nothing).
    void advanceMs(qint64 ms)
    {
        if (m_running) m_elapsedUs += ms * 1000;
    }

private:
    qint64 m_elapsedUs = 0;
    bool m_running = false;
};
