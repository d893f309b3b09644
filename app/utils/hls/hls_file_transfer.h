#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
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

// One file of a stream fetched into "<target>.part", and renamed to
// `target` once whole. Whatever way it ends other than done, the ".part"
// file is gone. At most `maxBytes` are taken; a server that sends more (or
// announces more) fails the transfer. `finished` comes exactly once, also
// after `abort()`, and never from inside `start()` or `abort()`.
class FileTransfer : public QObject {
    Q_OBJECT
public:
    FileTransfer(QNetworkAccessManager &network, QUrl url, QString target, qint64 maxBytes, int inactivityMs,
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
    void onQuietCheck();
    void finishWith(TransferResult result);

    QNetworkAccessManager &m_network;
    QUrl m_url;
    QString m_target;
    qint64 m_maxBytes;
    int m_inactivityMs;
    QFile m_file;
    QPointer<QNetworkReply> m_reply;
    // Silence is watched here rather than by the reply: the reply's own
    // time-out is re-armed through the event loop for every chunk, which
    // costs the thread more than the chunk's write does.
    QElapsedTimer m_sinceLastByte;
    QTimer m_quiet;
    qint64 m_received = 0;
    bool m_finished = false;
    TransferResult m_result;
};

} // namespace hls
