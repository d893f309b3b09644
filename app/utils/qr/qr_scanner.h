#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>



// Reads QR codes from the frames a video sink receives (a camera's preview).
// Frames are decoded away from the UI thread, one at a time: a frame that
// arrives while another is being decoded replaces any frame still waiting,
// so a slow decode never queues the camera's frames up.
class QrScanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit QrScanner(QObject *parent = nullptr);
    ~QrScanner() override;

    QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);
    bool active() const { return m_active; }
    void setActive(bool active);

    // Decodes one frame as if the sink had received it.
    void scanFrame(const QVideoFrame &frame);

signals:
    void videoSinkChanged();
    void activeChanged();
    // The texts of the codes of one frame that had any, in reading order.
    void detected(const QStringList &codes);

private:
    void startDecode(const QImage &image);
    void decodeFinished();

    QPointer<QVideoSink> m_sink;
    QMetaObject::Connection m_frames;
    bool m_active = true;
    QFutureWatcher<QStringList> m_watcher;
    QImage m_waiting;
    bool m_decoding = false;
};
