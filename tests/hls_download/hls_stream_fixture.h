#pragma once

#include "support/fake_api_service.h"
#include "utils/logging/logging_manager.h"

#include <QImage>

#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace hls_fixture {

// A short stream made by ffmpeg once per test program: three renditions
// (320x240, 240x180, 160x120) with sound, AES-128, about twelve half-second
// segments each, below master.m3u8; and below alt/master.m3u8 a stream of
// two video renditions (320x240, 160x120) sharing one audio rendition; and
// below fmp4/master.m3u8 the same shape in clear fragmented MP4. Made on
// the thread that asks first: a StreamServer asks as it is built, so the
// server's own threads only read it.
const QString &streamFolder();

// Serves the stream folder on loopback below /hls/ (GET, and HEAD for sizes). A file may be given
// other replies (a refusal, a sequence of failures) or a delay.
class StreamServer {
public:
    StreamServer();
    ~StreamServer();

    QString url(const QString &file) const { return m_service.baseUrl() + QStringLiteral("/hls/") + file; }
    QString masterUrl() const { return url(QStringLiteral("master.m3u8")); }
    fake_api::FakeApiService &service() { return m_service; }

    // Replies for one file, in order; the file itself once they are used up.
    void failWith(const QString &file, QList<int> statuses);
    void setDelay(std::chrono::milliseconds delay);
    // Every answer for `file` waits until release(): for a client that has
    // to leave while it still waits for that file.
    void holdUntilReleased(const QString &file);
    void release();
    int requestCount(const QString &file) const;

private:
    fake_api::Reply answer(const fake_api::RecordedRequest &request);

    fake_api::FakeApiService m_service;
    mutable QMutex m_lock;
    QHash<QString, QList<int>> m_failures;
    std::chrono::milliseconds m_delay{0};
    QSet<QString> m_held;
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>(0);
};

// The manager's lines, as the logging facade received them, while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const { return m_lines; }
    bool contains(const QString &text) const;

private:
    QStringList m_lines;
    LoggingManager::Sink m_previous;
};

// The states a download went through, as its events told them, each change once.
QStringList statesOf(const QList<QVariantMap> &events, const QString &contentId);

// Renders the first picture of a local file through libmpv's software
// renderer; a null image when it does not play.
QImage firstFrame(const QString &file, QString *error);

} // namespace hls_fixture
