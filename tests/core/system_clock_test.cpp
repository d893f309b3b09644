#include "utils/time/clock.h"

#include <QObject>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <gtest/gtest.h>

// The class downloads set their timers on the system clock from a thread of
// their own: a call cancelled from another thread than the one that set it
// never runs, even when it is already due as it is cancelled, and the calls
// not cancelled run on the thread that set them.
TEST(SystemClock, ACallCancelledFromAnotherThreadNeverRuns)
{
    QThread files;
    files.start();
    QObject onFiles;
    onFiles.moveToThread(&files);
    std::mutex lock;
    std::condition_variable changed;
    bool asked = false, cancelledIt = false;
    std::atomic<bool> cancelledRan{false}, laterRan{false};
    std::atomic<QThread *> ranOn{nullptr};
    std::atomic<Clock::TimerId> cancelled{0};
    QMetaObject::invokeMethod(&onFiles, [&] {
        // The first call holds the thread, with the second one due, until that one is cancelled.
        Clock::system().callLater(0, nullptr, [&] {
            std::unique_lock held(lock);
            asked = true;
            changed.notify_all();
            changed.wait(held, [&] { return cancelledIt; });
        });
        cancelled = Clock::system().callLater(0, nullptr, [&] { cancelledRan = true; });
        Clock::system().callLater(50, nullptr, [&] {
            ranOn = QThread::currentThread();
            laterRan = true;
        });
    });
    {
        std::unique_lock held(lock);
        changed.wait(held, [&] { return asked; });
        Clock::system().cancel(cancelled);
        cancelledIt = true;
        changed.notify_all();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return laterRan.load(); }, 30000));
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(ranOn.load(), &files);
    files.quit();
    files.wait();
}
