#include "utils/hls/hls_file_transfer.h"

#include "core/constants/settings.h"
#include "utils/hls/hls_playlist_text.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace hls {

namespace {

int httpStatus(QNetworkReply *reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

QString describeNetworkError(QNetworkReply::NetworkError error)
{
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return QStringLiteral("network error %1").arg(key ? QString::fromLatin1(key) : QString::number(error));
}

constexpr auto kUserOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Slower than this a class takes longer to fetch than to watch many times over.
constexpr qint64 kSlowestBytesPerSecond = 32 * 1024;
// A timer longer than an int of milliseconds is re-armed on the way.
constexpr qint64 kLongestTimerMs = 3600 * 1000;

} // namespace

QNetworkRequest streamRequest(const QUrl &url, int inactivityMs)
{
    QNetworkRequest request(url);
    if (inactivityMs > 0) request.setTransferTimeout(inactivityMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

bool replaceFile(const QString &path, const QByteArray &bytes, bool durable, bool privateFile, QString *error)
{
    if (durable) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = file.errorString();
            return false;
        }
        if (privateFile) file.setPermissions(kUserOnlyFile);
        if (file.write(bytes) != bytes.size() || !file.commit()) {
            *error = file.errorString();
            return false;
        }
        if (privateFile) QFile::setPermissions(path, kUserOnlyFile);
        return true;
    }
    QFile file(path + QStringLiteral(".tmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    if (privateFile) file.setPermissions(kUserOnlyFile);
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = written ? QStringLiteral("cannot replace the file") : file.errorString();
        file.remove();
        return false;
    }
    return true;
}

bool makePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path)) return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

qint64 transferDeadlineMs(qint64 bytes)
{
    // Bytes are below 2^51 (the caps of the files), so the product fits.
    return Settings::requestDeadlineMs() + std::max<qint64>(0, bytes) / kSlowestBytesPerSecond * 1000;
}

bool TransferResult::worthRetrying() const
{
    switch (kind) {
    case Kind::network:
        return true;
    case Kind::httpStatus:
        return status >= 500 || status == 408 || status == 429;
    case Kind::writeFailed: // a full disk may have room again after the wait
        return true;
    default:
        return false;
    }
}

FileTransfer::FileTransfer(QNetworkAccessManager &network, QUrl url, QString target, qint64 maxBytes,
                           int inactivityMs, qint64 expectedBytes, Clock &clock, QObject *parent)
    : QObject(parent), m_network(network), m_url(std::move(url)), m_target(std::move(target)), m_maxBytes(maxBytes),
      m_inactivityMs(inactivityMs), m_expectedBytes(std::clamp<qint64>(expectedBytes, 0, maxBytes)),
      m_clock(&clock), m_file(m_target + QStringLiteral(".part"))
{
}

FileTransfer::~FileTransfer()
{
    stopWatching();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // Only a part this transfer still writes: after an abort, another
    // transfer of the same file may already be writing under that name.
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void FileTransfer::start()
{
    if (const std::optional<QString> problem = addressProblem(m_url)) {
        // Refused before anything is sent; reported from the event loop like any end.
        QTimer::singleShot(0, this, [this, problem] { finishWith({TransferResult::Kind::refused, 0, 0, *problem}); });
        return;
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString why = QStringLiteral("cannot write %1: %2").arg(QFileInfo(m_target).fileName(), m_file.errorString());
        QTimer::singleShot(0, this, [this, why] { finishWith({TransferResult::Kind::writeFailed, 0, 0, why}); });
        return;
    }
    m_reply = m_network.get(streamRequest(m_url, 0));
    // A request queued behind the others to the same host has sent nothing
    // yet: its silence and its deadline count from when it gets a connection.
    connect(m_reply, &QNetworkReply::socketStartedConnecting, this, &FileTransfer::onSent);
    connect(m_reply, &QNetworkReply::requestSent, this, &FileTransfer::onSent);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        onSent();
        m_lastByteAt = m_clock->now().toMSecsSinceEpoch();
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid() || httpStatus(m_reply) / 100 != 2) return;
        if (length.toLongLong() > m_maxBytes) {
            finishWith({TransferResult::Kind::tooLarge, 0, 0,
                        QStringLiteral("the server announced %1 bytes, more than the %2 allowed")
                            .arg(length.toLongLong())
                            .arg(m_maxBytes)});
            return;
        }
        // The deadline grows with what the server says it sends.
        m_expectedBytes = std::max(m_expectedBytes, length.toLongLong());
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &FileTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &FileTransfer::onReplyFinished);
}

void FileTransfer::abort()
{
    if (m_finished) return;
    stopWatching(); // the end is the abort's, not a silence's
    // Reported from the event loop, so a caller that aborts several transfers
    // in a loop is not re-entered.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_file.close();
    m_file.remove();
    QTimer::singleShot(0, this, [this] { finishWith({TransferResult::Kind::cancelled, 0, 0, QStringLiteral("cancelled")}); });
}

void FileTransfer::onSent()
{
    if (m_finished || m_sentAt >= 0) return;
    m_sentAt = m_clock->now().toMSecsSinceEpoch();
    m_lastByteAt = m_sentAt;
    watch();
}

void FileTransfer::stopWatching()
{
    if (m_watch) m_clock->cancel(std::exchange(m_watch, 0));
}

// Ends the transfer at `inactivityMs` without a byte, and beside that at
// its deadline: a server that drips its bytes may not hold it for ever.
// Both only ever move later, so a look that comes early just looks again.
void FileTransfer::watch()
{
    m_watch = 0;
    if (m_finished) return;
    const qint64 now = m_clock->now().toMSecsSinceEpoch();
    const qint64 deadlineLeft = m_sentAt + transferDeadlineMs(m_expectedBytes) - now;
    const qint64 quietLeft = m_inactivityMs > 0 ? m_lastByteAt + m_inactivityMs - now : kLongestTimerMs;
    if (deadlineLeft <= 0) {
        finishWith({TransferResult::Kind::network, 0, 0, QStringLiteral("the transfer took longer than allowed")});
        return;
    }
    if (quietLeft <= 0) {
        finishWith({TransferResult::Kind::network, 0, 0,
                    QStringLiteral("no data came for %1 s").arg(m_inactivityMs / 1000.0, 0, 'g', 3)});
        return;
    }
    m_watch = m_clock->callLater(std::min({deadlineLeft, quietLeft, kLongestTimerMs}), this, [this] { watch(); });
}

void FileTransfer::onReadyRead()
{
    if (m_finished || !m_reply) return;
    m_lastByteAt = m_clock->now().toMSecsSinceEpoch();
    const int status = httpStatus(m_reply);
    if (status / 100 != 2) return; // an error page is not the file
    const QByteArray data = m_reply->readAll();
    if (m_received + data.size() > m_maxBytes) {
        finishWith({TransferResult::Kind::tooLarge, status, 0,
                    QStringLiteral("the file is larger than the %1 bytes allowed").arg(m_maxBytes)});
        return;
    }
    if (m_file.write(data) != data.size()) {
        finishWith({TransferResult::Kind::writeFailed, status, 0,
                    QStringLiteral("cannot write %1: %2").arg(QFileInfo(m_target).fileName(), m_file.errorString())});
        return;
    }
    m_received += data.size();
    emit progress(m_received);
}

void FileTransfer::onReplyFinished()
{
    if (m_finished || !m_reply) return;
    QNetworkReply *reply = m_reply;
    const int status = httpStatus(reply);
    if (reply->error() == QNetworkReply::NoError && status / 100 == 2) onReadyRead();
    if (m_finished) return;
    if (status != 0 && status / 100 != 2) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        finishWith({TransferResult::Kind::httpStatus, status, 0,
                    QStringLiteral("HTTP %1%2").arg(status).arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason)});
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        finishWith({TransferResult::Kind::network, status, 0, describeNetworkError(reply->error())});
        return;
    }
    emit bodyArrived();
    if (m_finished) return;
    if (!m_file.flush()) {
        finishWith({TransferResult::Kind::writeFailed, status, 0,
                    QStringLiteral("cannot write %1: %2").arg(QFileInfo(m_target).fileName(), m_file.errorString())});
        return;
    }
    m_file.close();
    // One step that replaces what was there: no look for the old file, no
    // removal of it first, and never a moment without either.
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        m_file.remove();
        finishWith({TransferResult::Kind::writeFailed, status, 0,
                    QStringLiteral("cannot write %1: %2").arg(QFileInfo(m_target).fileName(), why)});
        return;
    }
    finishWith({TransferResult::Kind::done, status, m_received, QString()});
}

void FileTransfer::finishWith(TransferResult result)
{
    if (m_finished) return;
    m_finished = true;
    stopWatching();
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished()) m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // Only an open part is this transfer's: an aborted one's name may be
    // in use by the next transfer of the same file already.
    if (!result.ok() && m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
    m_result = std::move(result);
    emit finished();
}

} // namespace hls

#include "moc_hls_file_transfer.cpp"
