/*
 * Passes file jobs from callers to one worker thread through a queue guarded by a mutex, and
 * returns results as queued calls to an object on the creating thread. One condition variable
 * wakes the worker, the other wakes waiters once the queue is empty and no job is in hand.
 */
#include "hls_disk_writer.h"

#include "utils/hls/hls_file_transfer.h"

#include <QMetaObject>

HlsDiskWriter::HlsDiskWriter() : m_worker([this] { run(); }) {}

HlsDiskWriter::~HlsDiskWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

void HlsDiskWriter::replace(QString path, QByteArray bytes, bool privateFile, QObject *context, Done done)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{std::move(path), std::move(bytes), privateFile, context, std::move(done)});
    }
    m_wake.notify_one();
}

void HlsDiskWriter::waitForDone()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void HlsDiskWriter::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_busy = false;
            if (m_jobs.empty()) m_idle.notify_all();
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) return; // stopping, and nothing left to write
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Set under the same lock that took the job, so waitForDone cannot see an empty queue
            // while that job is still unwritten.
            m_busy = true;
        }
        QString error;
        // An empty text means success to the callback, so a failure without a text is given one.
        if (!hls::replaceFile(job.path, job.bytes, true, job.privateFile, &error) && error.isEmpty())
            error = QStringLiteral("unknown error");
        if (job.done) {
            QMetaObject::invokeMethod(
                &m_answers,
                [context = job.context, done = std::move(job.done), error] {
                    if (context) done(error);
                },
                Qt::QueuedConnection);
        }
    }
}
