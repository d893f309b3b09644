#pragma once

// Answers of the loopback service that wait until the test lets them go:
// for the answer that arrives "late", after the client moved on.
//
//     fake_api::HeldReplies slow;                  // holds the first answer
//     service.on("GET", "/api/x", slow(Reply::json(a), Reply::json(b)));
//     ... the client asks, the test does what happens meanwhile ...
//     slow.open();                                 // the held answer goes
//
// Leaving the test opens it too, so the service's threads never stay blocked.

#include "support/fake_api_service.h"

#include <QSemaphore>
#include <atomic>
#include <memory>

namespace fake_api {

class HeldReplies {
public:
    // The first `held` requests wait; later ones are answered at once.
    explicit HeldReplies(int held = 1) : m_held(held) {}
    ~HeldReplies() { open(); }
    HeldReplies(const HeldReplies &) = delete;
    HeldReplies &operator=(const HeldReplies &) = delete;

    void open() { m_gate->release(1 << 20); }
    // How many requests reached the route.
    int calls() const { return m_calls->load(); }

    Handler operator()(Reply held, Reply later)
    {
        return [gate = m_gate, calls = m_calls, heldCount = m_held, held, later](const RecordedRequest &) {
            if (calls->fetch_add(1) >= heldCount) return later;
            gate->acquire();
            return held;
        };
    }

private:
    int m_held;
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>(0);
    std::shared_ptr<std::atomic<int>> m_calls = std::make_shared<std::atomic<int>>(0);
};

} // namespace fake_api
