/*
 * Captures sound on a worker thread, which feeds a pipeline until a stop is requested or the
 * source ends. Devices and the output file are opened on the calling thread, so those failures
 * reach whoever awaits the start. The recorder and the worker share a session object that carries
 * the stop request, progress, end and error between them.
 */
#include "screens/video_player/notes/voice_note_recorder.h"

#include "screens/video_player/notes/voice_note_pipeline.h"
#include "utils/logging/logging_manager.h"

#include "core/async/next_signal.h"
#include <QMutex>
#include <stdexcept>




// Held by shared pointer from both sides. The flags and the counter are atomic; the error string
// needs the mutex. It stays after a stop, so length and error can still be read until the next
// start replaces it.
struct VoiceNoteRecorder::Session {
    std::atomic_bool stopRequested = false;
    std::atomic_bool done = false;
    std::atomic<qint64> recordedSamples = 0;
    QMutex mutex;
    QString error;
};

VoiceNoteRecorder::VoiceNoteRecorder(QObject *parent) : QObject(parent) {}

VoiceNoteRecorder::~VoiceNoteRecorder()
{
    if (m_thread) {
        // Without this request the wait would last until the source ended by itself.
        m_session->stopRequested = true;
        m_thread->wait();
        delete m_thread;
    }
}

QList<VoiceNoteRecorder::Source> VoiceNoteRecorder::desktopSources()
{
    return {{QStringLiteral("pulse"), QStringLiteral("default")}, {QStringLiteral("alsa"), QStringLiteral("default")}};
}

bool VoiceNoteRecorder::hasPermission()
{
    // One known input format is enough. No device is opened here, so a missing one shows up only
    // in start().
    for (const Source &source : desktopSources())
        if (voice_note_pipeline::hasInputFormat(source.format)) return true;
    return false;
}

bool VoiceNoteRecorder::sourceEnded() const { return m_session && m_session->done; }

qint64 VoiceNoteRecorder::recordedMs() const
{
    // Multiplying first keeps fractions of a second: 66150 samples at 44100 give 1500 ms.
    return m_session ? m_session->recordedSamples * 1000 / VoiceNotePipeline::kSampleRate : 0;
}

QString VoiceNoteRecorder::lastError() const
{
    if (!m_session) return {};
    QMutexLocker lock(&m_session->mutex);
    return m_session->error;
}

QCoro::Task<> VoiceNoteRecorder::start(QString path, QList<Source> sources)
{
    if (m_thread) co_await stop();
    auto session = std::make_shared<Session>();
    m_session = session;
    // Opening happens here, so that a missing device fails the start itself.
    std::shared_ptr<VoiceNotePipeline> pipeline;
    QString failure;
    // Sources are tried in order and the first that opens wins; if none does, the last failure is
    // the one reported.
    for (const Source &source : sources) {
        try {
            pipeline = voice_note_pipeline::create();
            pipeline->openInput(source.format, source.device);
            failure.clear();
            break;
        } catch (const std::exception &e) {
            // The pipeline may exist although its input failed to open; it must be null for the
            // check after the loop.
            pipeline.reset();
            failure = QString::fromUtf8(e.what());
        }
    }
    if (!pipeline) {
        LoggingManager::logError(QStringLiteral("VoiceNoteRecorder: no sound source: ") + failure);
        throw std::runtime_error(failure.isEmpty() ? "no sound source" : failure.toStdString());
    }
    try {
        pipeline->openOutput(path);
    } catch (const std::exception &e) {
        LoggingManager::logError(QStringLiteral("VoiceNoteRecorder: ") + QString::fromUtf8(e.what()));
        throw;
    }
    m_thread = QThread::create([this, pipeline, session] {
        try {
            // Both a requested stop and the end of the source lead on to finish(), which completes
            // the file.
            while (!session->stopRequested && pipeline->step())
                session->recordedSamples = pipeline->samplesWritten();
            pipeline->finish();
        } catch (const std::exception &e) {
            QMutexLocker lock(&session->mutex);
            session->error = QString::fromUtf8(e.what());
        }
        // Set before the signal is queued: a stop() that still reads false is then sure to have
        // the signal ahead of it.
        session->done = true;
        // The destructor waits for this thread, so the recorder is alive here.
        QMetaObject::invokeMethod(this, &VoiceNoteRecorder::captureEnded, Qt::QueuedConnection);
    });
    m_thread->start();
    co_return;
}

QCoro::Task<> VoiceNoteRecorder::stop()
{
    if (!m_thread) co_return;
    // Taken out before the await, so a second stop() meanwhile returns at once and the thread is
    // deleted only once.
    QThread *thread = std::exchange(m_thread, nullptr);
    m_session->stopRequested = true;
    // The end is announced through this thread's event queue, so nothing
    // can slip between this check and the wait.
    if (!m_session->done) co_await nextSignal(this, &VoiceNoteRecorder::captureEnded);
    // The signal is queued before the thread function returns, and a QThread must not be deleted
    // while running.
    thread->wait();
    delete thread;
    // A capture error is logged and kept for lastError(), not thrown.
    const QString error = lastError();
    if (!error.isEmpty()) LoggingManager::logError(QStringLiteral("VoiceNoteRecorder: ") + error);
}

#include "moc_voice_note_recorder.cpp"
