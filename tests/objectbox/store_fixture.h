#pragma once

#include "core/objectbox/objectbox_model.h"
#include "core/objectbox/objectbox_service.h"
#include "core/objectbox/store.h"
#include "core/objectbox/stream.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace store_test {

// Delivers every posted event, so that all watch emissions that are due
// have arrived; nothing here depends on time.
inline void deliverPosted()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

template <class T>
struct Recorder {
    QList<T> values;
    QStringList errors;
    obx::Subscription subscription;

    void listen(const obx::Stream<T> &stream)
    {
        subscription = stream.listen([this](const T &v) { values.append(v); },
                                     [this](std::exception_ptr e) {
                                         try {
                                             std::rethrow_exception(e);
                                         } catch (const std::exception &x) {
                                             errors << QString::fromUtf8(x.what());
                                         }
                                     });
    }
    int settledCount()
    {
        deliverPosted();
        return int(values.size());
    }
};

// A fresh store folder per test; the service is pointed at it and forgotten
// afterwards.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(storeDir());
    }
    void TearDown() override
    {
        deliverPosted();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
    }
    QString storeDir() const { return m_tmp.filePath(QStringLiteral("objectbox")); }
    QString root() const { return m_tmp.path(); }
    obx::Store openStore() { return obx::Store::open(storeDir(), getObjectBoxModel()); }

    QTemporaryDir m_tmp;
};

} // namespace store_test

#include "data/local/local_cache.h"
#include "support/coro_wait.h"
#include <QCoro/QCoroTask>

namespace store_test {

// Runs a task to its end on a nested event loop and passes its failure on
// (QCoro::waitFor would wait for ever on a task that throws).
template <class T>
T waitTask(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = runner();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}

class LocalCacheTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        service = waitTask(ObjectBoxService::init());
        cache.emplace(*service);
    }
    void TearDown() override
    {
        cache.reset();
        StoreTest::TearDown();
    }
    ObjectBoxService *service = nullptr;
    std::optional<LocalCache> cache;
};

inline QDateTime at(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

} // namespace store_test
