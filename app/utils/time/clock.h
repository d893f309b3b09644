#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

// The source of "now" and of delayed calls for code with time rules, so that
// tests move time forward instead of waiting. Production code uses
// Clock::system(); a test hands a ManualClock to the object under test.
class Clock {
public:
    using TimerId = quint64;

    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // UTC

    // Calls `action` once after `ms`, unless cancelled first or `context` is
    // destroyed first.
    virtual TimerId callLater(qint64 ms, QObject *context, std::function<void()> action) = 0;
    virtual void cancel(TimerId id) = 0;

    static Clock &system();
};

// A clock that stands still until advance() is called; due calls run in
// order of their due time (then of scheduling) inside advance().
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));

    QDateTime now() const override { return m_now; }
    TimerId callLater(qint64 ms, QObject *context, std::function<void()> action) override;
    void cancel(TimerId id) override;

    void advance(qint64 ms);
    void setNow(const QDateTime &now) { m_now = now.toUTC(); }
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending {
        QDateTime due;
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> action;
    };
    QDateTime m_now;
    TimerId m_nextId = 1;
    std::map<TimerId, Pending> m_pending;
};
