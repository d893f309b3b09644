#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <functional>
#include <mutex>
#include <thread>

// Replaces files durably (flushed to the disk, then renamed over the old one)
// on a thread of its own, one at a time in the order asked. Waiting for the
// disk takes milliseconds per file; on the main thread it held up every
// download by that much at its start and its end.
class HlsDiskWriter {
public:
    // Called on the thread of the context object with the failure's text,
    // empty when the file was written; not called once the context is gone.
    using Done = std::function<void(const QString &error)>;

    HlsDiskWriter();
    // Finishes what was asked, then stops.
    ~HlsDiskWriter();
    HlsDiskWriter(const HlsDiskWriter &) = delete;
    HlsDiskWriter &operator=(const HlsDiskWriter &) = delete;

    void replace(QString path, QByteArray bytes, bool privateFile, QObject *context, Done done);
    // Returns once everything asked so far has been written (or has failed).
    void waitForDone();

private:
    struct Job {
        QString path;
        QByteArray bytes;
        bool privateFile = false;
        QPointer<QObject> context;
        Done done;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    // Lives on the thread that made the writer; the answers are posted to it,
    // and only there is a context checked, since it may be deleted there.
    QObject m_answers;
    std::thread m_worker;
};
