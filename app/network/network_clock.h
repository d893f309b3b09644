#pragma once

#include <QCoro/QCoroTask>
#include <QtGlobal>
#include <chrono>
#include <memory>

// The clock of the network layer: the time stamps of the interceptors and the
// waits between repetitions. Tests install one that records the waits and
// returns at once, so time rules are checked without waiting.
class NetworkClock {
public:
    virtual ~NetworkClock() = default;
    // Milliseconds since the epoch.
    virtual qint64 nowMs() const;
    virtual QCoro::Task<> sleep(std::chrono::milliseconds delay);

    static std::shared_ptr<NetworkClock> system();
};
