/*
 * Turns log messages that LoggingManager recognises as settle faults into failures of the running
 * test, or into a count when no test runs. The message handler does the sorting and passes every
 * message on; a test listener empties the shared set of seen lines at each start, so a line met in
 * one test can fail the next one too.
 */
#include "support/settle_watch.h"

#include "utils/logging/logging_manager.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>

namespace settle_watch {
namespace {

QtMessageHandler previous = nullptr;
std::atomic<int> outsideTests{0};

// A loop repeats its line at every turn: each place fails a test once.
struct Seen {
    QMutex mutex;
    QSet<QString> places;
};
Seen &seen()
{
    static Seen s;
    return s;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && LoggingManager::isSettleFault(message)) {
        bool first;
        {
            // The lock ends before the failure is reported: the mutex is not recursive, so a
            // message logged by a result listener would otherwise come back here and deadlock.
            QMutexLocker lock(&seen().mutex);
            first = !seen().places.contains(message);
            if (first) seen().places.insert(message);
        }
        if (first) {
            if (testing::UnitTest::GetInstance()->current_test_info()) ADD_FAILURE() << "Does not settle: " << message.toStdString();
            else ++outsideTests;
        }
    }
    if (previous) {
        previous(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

class EachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override
    {
        {
            QMutexLocker lock(&seen().mutex);
            seen().places.clear();
        }
        LoggingManager::forgetSettleFaults();
    }
};

} // namespace

void install()
{
    previous = qInstallMessageHandler(handle);
    // The framework's listener list takes ownership of the object and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new EachTest);
}

int metOutsideTests() { return outsideTests.load(); }

} // namespace settle_watch
