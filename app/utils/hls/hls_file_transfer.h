#pragma once

#include "utils/time/clock.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace hls {

// A request for a file of a stream: no cookies, no cache, redirects only
// to addresses as safe, `inactivityMs` without a byte ends it (0: the
// caller watches for silence itself).
QNetworkRequest streamRequest(const QUrl &url, int inactivityMs);

// Replaces a file whole: readers see the old bytes or the new ones. A
// `durable` write is flushed to the disk before it replaces the file; the
// others (what is made again when lost) are written to "<path>.tmp" and
// moved over it without that wait. `privateFile`: read
// and written by this user only.
bool replaceFile(const QString &path, const QByteArray &bytes, bool durable, bool privateFile, QString *error);

// Makes a folder (with its parents) that only this user may enter.
bool makePrivateFolder(const QString &path);

// The end of one transfer.
struct TransferResult {
    enum class Kind { done, cancelled, refused, httpStatus, network, tooLarge, writeFailed };
    Kind kind = Kind::done;
    int status = 0; // the HTTP status when one came
    qint64 bytes = 0; // what the file holds when done
    // Names no address: Qt's own error texts quote the signed URL.
    QString text;
    bool ok() const { return kind == Kind::done; }
    // Server trouble and lost connections, not a refusal or our own stop.
    bool worthRetrying() const;
};

// The longest a transfer of `bytes` may take: the request deadline, and on
// top of it the time the bytes take at the slowest rate still worth
// waiting for, so a large file on a slow but steady link is not cut off.
qint64 transferDeadlineMs(qint64 bytes);

// One file of a stream fetched into "<target>.part", and renamed to
// `target` once whole. Its clocks start when the request goes out, not
// while it waits for a free connection: `inactivityMs` without a byte ends
// it, and so does the deadline for the larger of `expectedBytes` and the
// length the server announces. Whatever way it ends other than done, the ".part"
// file is gone. At most `maxBytes` are taken; a server that sends more (or
// announces more) fails the transfer. `finished` comes exactly once, also
// after `abort()`, and never from inside `start()` or `abort()`.
class FileTransfer : public QObject {
    Q_OBJECT
public:
    FileTransfer(QNetworkAccessManager &network, QUrl url, QString target, qint64 maxBytes, int inactivityMs,
                 qint64 expectedBytes = 0, Clock &clock = Clock::system(),
                 QObject *parent = nullptr);
    ~FileTransfer() override;

    void start();
    void abort();

    const QString &target() const { return m_target; }
    qint64 received() const { return m_received; }
    const TransferResult &result() const { return m_result; }
    bool isFinished() const { return m_finished; }

signals:
    // The bytes received so far by this transfer.
    void progress(qint64 received);
    // All of the file has come and is being put in place; `finished` follows.
    void bodyArrived();
    void finished();

private:
    void onReadyRead();
    void onReplyFinished();
    void onSent();
    void watch();
    void stopWatching();
    void finishWith(TransferResult result);

    QNetworkAccessManager &m_network;
    QUrl m_url;
    QString m_target;
    qint64 m_maxBytes;
    int m_inactivityMs;
    qint64 m_expectedBytes;
    Clock *m_clock;
    Clock::TimerId m_watch = 0; // the next look at the silence and the deadline
    QFile m_file;
    QPointer<QNetworkReply> m_reply;
    // Silence is watched here rather than by the reply: the reply's own
    // time-out is re-armed through the event loop for every chunk, which
    // costs the thread more than the chunk's write does.
    qint64 m_lastByteAt = 0; // on m_clock
    qint64 m_sentAt = -1; // on m_clock; -1 until the request went out
    qint64 m_received = 0;
    bool m_finished = false;
    TransferResult m_result;
};

} // namespace hls
