#include "utils/qr/qr_scanner.h"

#include "utils/qr/qr_decoder.h"

#include <QThreadPool>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A thread of the scanner's own: the shared pool may be busy with long work
// of other parts, and a frame must not wait behind it.
QThreadPool &decodingPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

} // namespace

QrScanner::QrScanner(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<QStringList>::finished, this, &QrScanner::decodeFinished);
}

QrScanner::~QrScanner()
{
    m_waiting = {};
    m_watcher.waitForFinished();
}

void QrScanner::setVideoSink(QVideoSink *sink)
{
    if (sink == m_sink) return;
    disconnect(m_frames);
    m_sink = sink;
    if (sink)
        m_frames = connect(sink, &QVideoSink::videoFrameChanged, this, &QrScanner::scanFrame);
    emit videoSinkChanged();
}

void QrScanner::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    if (!active) m_waiting = {};
    emit activeChanged();
}

void QrScanner::scanFrame(const QVideoFrame &frame)
{
    if (!m_active || !frame.isValid()) return;
    const QImage image = frame.toImage();
    if (image.isNull()) return;
    if (m_decoding) {
        m_waiting = image;
        return;
    }
    startDecode(image);
}

void QrScanner::startDecode(const QImage &image)
{
    m_decoding = true;
    m_watcher.setFuture(QtConcurrent::run(&decodingPool(), [image] { return QrDecoder::decode(image); }));
}

void QrScanner::decodeFinished()
{
    m_decoding = false;
    const QStringList codes = m_watcher.future().resultCount() > 0 ? m_watcher.result() : QStringList();
    if (!m_waiting.isNull()) {
        // Started from the event loop, not from inside the watcher's own
        // signal: a future set there can finish unseen.
        m_decoding = true;
        QMetaObject::invokeMethod(this, [this] {
            const QImage next = std::exchange(m_waiting, QImage());
            if (next.isNull()) m_decoding = false;
            else startDecode(next);
        }, Qt::QueuedConnection);
    }
    if (m_active && !codes.isEmpty()) emit detected(codes);
}

#include "moc_qr_scanner.cpp"
