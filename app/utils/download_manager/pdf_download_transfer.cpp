// The transfer of one PDF into the store: hop-by-hop redirects over secure
// links only, resumption of a partial file, the PDF signature check, progress,
// and a record that ends completed, paused or failed with a text for the user.

#include "utils/download_manager/pdf_download_manager.h"

#include "network/http_client.h"
#include "utils/download_manager/pdf_download_manager_p.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr int kConnectTimeoutMs = 20000;
constexpr int kReceiveTimeoutMs = 30000;
constexpr int kMaxRedirects = 5;
constexpr qint64 kWriteBufferBytes = 262144;
constexpr qint64 kSaveEveryBytes = 524288;
constexpr qint64 kSaveEveryMs = 2000;
constexpr qint64 kReadChunkBytes = 65536;

struct InsecureLinkError {};
struct RedirectError {};
struct NotPdfError {};
struct CancelledError {};
struct FileSystemError {
    QString message;
};
struct HttpError {
    enum class Kind { expiredLink, network, other } kind;
    int status = 0;
    QString message;
    QByteArray contentRange;
};

// One GET with its time-outs and its token. The reply goes with it.
class Exchange {
public:
    Exchange(QNetworkAccessManager *network, const QNetworkRequest &request, const CancelToken &token)
        : m_token(token)
    {
        m_reply = network->get(request);
        const QPointer<QNetworkReply> guard(m_reply);
        const auto stop = [this, guard](bool timedOut) {
            if (timedOut) m_timedOut = true;
            // Posted: the reply must not finish inside the notification that stops it.
            QTimer::singleShot(0, guard, [guard] {
                if (guard && !guard->isFinished()) guard->abort();
            });
        };
        m_connect.setSingleShot(true);
        m_receive.setSingleShot(true);
        QObject::connect(&m_connect, &QTimer::timeout, m_reply, [stop] { stop(true); });
        QObject::connect(&m_receive, &QTimer::timeout, m_reply, [stop] { stop(true); });
        const auto arrived = [this] {
            m_connect.stop();
            m_receive.start(kReceiveTimeoutMs);
        };
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, arrived);
        QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, arrived);
        m_connect.start(kConnectTimeoutMs);
        m_listener = m_token.onCancel([this, stop](const CancelReason &) {
            m_cancelled = true;
            stop(false);
        });
    }
    ~Exchange()
    {
        m_token.removeListener(m_listener);
        m_connect.stop();
        m_receive.stop();
        m_reply->disconnect();
        // Whatever is left of the body is dropped with the reply (one that
        // already carries an error is closed by its deletion).
        if (!m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError) m_reply->abort();
        m_reply->deleteLater();
    }
    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    QNetworkReply *reply() const { return m_reply; }
    bool cancelled() const { return m_cancelled; }
    bool timedOut() const { return m_timedOut; }
    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    bool hasHeader() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); }

    // Wakes when the header, body bytes or the end arrive.
    QCoro::Task<> activity()
    {
        AwaitableValue<> woke;
        const auto wake = [woke]() mutable { woke.set(); };
        const QMetaObject::Connection a = QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, wake);
        const QMetaObject::Connection b = QObject::connect(m_reply, &QNetworkReply::finished, m_reply, wake);
        const QMetaObject::Connection c = QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, wake);
        co_await woke;
        QObject::disconnect(a);
        QObject::disconnect(b);
        QObject::disconnect(c);
    }

    // The failure of a reply that ended with an error (after a cancel or a
    // time-out of ours, those first).
    void throwIfFailed() const
    {
        if (m_cancelled) throw CancelledError{};
        if (m_timedOut) throw HttpError{HttpError::Kind::network, status(), QStringLiteral("timed out")};
        if (m_reply->error() == QNetworkReply::NoError) return;
        const int code = status();
        if (code >= 400) {
            const bool expired = code == 401 || code == 403 || code == 410;
            throw HttpError{expired ? HttpError::Kind::expiredLink : HttpError::Kind::other, code, m_reply->errorString()};
        }
        const int error = int(m_reply->error());
        // Qt's connection-level errors lie below 100; TLS and protocol ones are "other".
        const bool network = error < 100 && m_reply->error() != QNetworkReply::SslHandshakeFailedError;
        throw HttpError{network ? HttpError::Kind::network : HttpError::Kind::other, code, m_reply->errorString()};
    }

private:
    QNetworkReply *m_reply = nullptr;
    CancelToken m_token;
    CancelToken::ListenerId m_listener = 0;
    QTimer m_connect;
    QTimer m_receive;
    bool m_cancelled = false;
    bool m_timedOut = false;
};

// A response whose status is below 300, after at most five redirects.
QCoro::Task<std::unique_ptr<Exchange>> fetch(QNetworkAccessManager *network, QString link, CancelToken token,
                                             std::optional<qint64> rangeFrom, QString ifRange)
{
    QUrl url(link.trimmed(), QUrl::StrictMode);
    const QUrl first = url;
    for (int hop = 0;; ++hop) {
        if (!PdfDownloadManager::State::acceptsHop(url, first)) throw InsecureLinkError{};
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (rangeFrom) {
            request.setRawHeader("range", "bytes=" + QByteArray::number(*rangeFrom) + "-");
            if (!ifRange.isEmpty()) request.setRawHeader("if-range", ifRange.toUtf8());
        }
        auto exchange = std::make_unique<Exchange>(network, request, token);
        while (!exchange->hasHeader() && !exchange->reply()->isFinished()) {
            auto waiting = exchange->activity();
            co_await waiting;
        }
        if (!exchange->hasHeader()) exchange->throwIfFailed();
        if (exchange->cancelled()) throw CancelledError{};
        const int status = exchange->status();
        if (status >= 400) {
            const bool expired = status == 401 || status == 403 || status == 410;
            throw HttpError{expired ? HttpError::Kind::expiredLink : HttpError::Kind::other, status,
                            QStringLiteral("HTTP status %1").arg(status), exchange->reply()->rawHeader("content-range")};
        }
        if (status < 300) co_return exchange;
        const QString location = QString::fromUtf8(exchange->reply()->rawHeader("location")).trimmed();
        if (location.isEmpty() || hop == kMaxRedirects) throw RedirectError{};
        url = url.resolved(QUrl(location));
    }
}

QString strongValidator(QNetworkReply *reply)
{
    const QString etag = QString::fromUtf8(reply->rawHeader("etag")).trimmed();
    if (!etag.isEmpty() && !etag.startsWith(QLatin1String("W/")) && !etag.startsWith(QLatin1String("w/"))) return etag;
    return QString::fromUtf8(reply->rawHeader("last-modified")).trimmed();
}

// The number in the first group of `pattern` matched against a content-range header.
std::optional<qint64> contentRangeNumber(const QRegularExpression &pattern, const QByteArray &header)
{
    if (header.isNull()) return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header).trimmed());
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<qint64> contentRangeStart(const QByteArray &header)
{
    static const QRegularExpression start(QStringLiteral("bytes\\s+(\\d+)-"));
    return contentRangeNumber(start, header);
}

// The whole length after the "/" of a content range ("bytes */1234",
// "bytes 5-9/1234"); none when the server did not say.
std::optional<qint64> contentRangeTotal(const QByteArray &header)
{
    static const QRegularExpression total(QStringLiteral("^bytes\\s+(?:\\*|\\d+-\\d+)/(\\d+)$"));
    return contentRangeNumber(total, header);
}

struct Failure {
    enum class Outcome { paused, failed } outcome = Outcome::failed;
    QString reason;
    bool deletePartial = false;
};

Failure classify(std::exception_ptr error, const QString &key)
{
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError &) {
        return {Failure::Outcome::paused, pdf_texts::paused, false};
    } catch (const HttpError &e) {
        static const char *const names[] = {"expiredLink", "network", "other"};
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager transfer of %1 failed (%2, status %3): %4")
                                       .arg(key, QLatin1String(names[int(e.kind)]), QString::number(e.status), e.message));
        if (e.kind == HttpError::Kind::expiredLink) return {Failure::Outcome::failed, pdf_texts::linkExpired, true};
        if (e.kind == HttpError::Kind::network) return {Failure::Outcome::failed, pdf_texts::checkInternet, false};
        return {Failure::Outcome::failed, pdf_texts::downloadFailed, false};
    } catch (const InsecureLinkError &) {
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager refused an insecure link for ") + key);
        return {Failure::Outcome::failed, pdf_texts::insecure, true};
    } catch (const RedirectError &) {
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager gave up following redirects for ") + key);
        return {Failure::Outcome::failed, pdf_texts::downloadFailed, false};
    } catch (const NotPdfError &) {
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager got something other than a PDF for ") + key);
        return {Failure::Outcome::failed, pdf_texts::notPdf, true};
    } catch (const PdfVaultException &e) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager store failure for ") + key, error);
        return {Failure::Outcome::failed,
                e.error() == PdfVaultError::ioError ? pdf_texts::noSpace : pdf_texts::downloadFailed, false};
    } catch (const FileSystemError &e) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager file failure for %1: %2").arg(key, e.message));
        return {Failure::Outcome::failed, pdf_texts::noSpace, false};
    } catch (...) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager transfer of %1 failed").arg(key), error);
        return {Failure::Outcome::failed, pdf_texts::downloadFailed, false};
    }
}

} // namespace

bool PdfDownloadManager::State::acceptsHop(const QUrl &hop, const QUrl &firstHop)
{
    if (!hop.isValid() || hop.host().isEmpty() || !hop.userInfo().isEmpty()) return false;
    const QString scheme = hop.scheme();
    if (scheme == QLatin1String("https")) return true;
    // Plain http only ever reaches this machine (local runs and tests), and
    // only on a chain that started there: a remote server must not be able
    // to send the transfer to a plain-text service of this machine.
    const bool startedHere = firstHop.scheme() == QLatin1String("http") && isLoopbackHost(firstHop.host());
    return scheme == QLatin1String("http") && startedHere && isLoopbackHost(hop.host());
}

void PdfDownloadManager::State::failTask(const QString &key, const QString &reason)
{
    std::optional<PdfDownloadTileData> tile = taskFor(key);
    if (!tile) return;
    *tile = tile->copyWith({.failureReason = reason, .status = PdfDownloadStatus::failed});
    store(*tile);
    persist(*tile);
    if (!tile->ephemeral) emitUpdatedData();
}

void PdfDownloadManager::State::pauseTask(const QString &key, const QString &reason)
{
    std::optional<PdfDownloadTileData> tile = taskFor(key);
    if (!tile) return;
    *tile = tile->copyWith({.failureReason = reason, .status = PdfDownloadStatus::paused});
    store(*tile);
    persist(*tile);
    if (!tile->ephemeral) emitUpdatedData();
}

QCoro::Task<bool> PdfDownloadManager::State::ensureRun(QString key)
{
    if (running.contains(key)) {
        const AwaitableValue<bool> shared = running.value(key);
        co_return co_await shared;
    }
    // Held here too: a transfer that fails before its first wait is over
    // (and forgotten) before this line resumes.
    const AwaitableValue<bool> flight;
    running.insert(key, flight);
    [](std::shared_ptr<State> self, QString key, AwaitableValue<bool> flight) -> QCoro::Task<> {
        bool saved = false;
        try {
            auto transfer = self->run(key);
            saved = co_await transfer;
        } catch (...) {
            LoggingManager::logError(QStringLiteral("PdfDownloadManager transfer of %1 failed").arg(key),
                                     std::current_exception());
        }
        self->running.remove(key);
        flight.set(saved);
    }(shared_from_this(), key, flight);
    co_return co_await flight;
}

QCoro::Task<bool> PdfDownloadManager::State::run(QString key)
{
    std::shared_ptr<State> self = shared_from_this();
    const std::optional<PdfDownloadTileData> start = taskFor(key);
    if (!start) co_return false;
    if (!roots) {
        failTask(key, pdf_texts::unavailable);
        co_return false;
    }
    CancelToken token;
    tokens.insert(key, token);
    const auto forgetToken = [self, key, token] {
        if (self->tokens.contains(key) && self->tokens.value(key) == token) self->tokens.remove(key);
    };
    const QString part = partPathFor(key, start->ephemeral);
    QDir().mkpath(roots->cache);

    std::optional<PdfVaultWriter> writer;
    qint64 offset = 0;
    std::exception_ptr failure;
    bool deletePartialOnFailure = false;
    bool gone = false;
    std::optional<PdfVaultWriteResult> written;
    qint64 received = 0;
    qint64 total = 0;
    bool lengthKnown = false;
    bool spaceShort = false;

    try {
        bool resume = QFileInfo::exists(part) && !start->resumeValidator.isEmpty();
        std::exception_ptr openFailure;
        try {
            auto opening = PdfVaultChannel::writerOpen(part, resume);
            writer = co_await opening;
        } catch (const PdfVaultException &) {
            if (!resume) throw;
            openFailure = std::current_exception();
        }
        if (openFailure) {
            deleteQuietly(part);
            resume = false;
            auto opening = PdfVaultChannel::writerOpen(part, false);
            writer = co_await opening;
        }
        offset = resume ? writer->existingLength : 0;
        const bool resuming = offset > 0;

        auto fetching = fetch(network, start->resolvedUrl, token, resuming ? std::optional(offset) : std::nullopt,
                              resuming ? start->resumeValidator : QString());
        std::unique_ptr<Exchange> exchange;
        std::optional<HttpError> rangeRefused;
        try {
            exchange = co_await fetching;
        } catch (const HttpError &e) {
            if (!resuming || e.status != 416) throw;
            rangeRefused = e;
        }
        bool alreadyComplete = false;
        if (rangeRefused) {
            // Nothing lies past the partial file's end when the program ended
            // after its last write and before the rename. The length comes
            // with the refusal, else from a request for the last byte.
            std::optional<qint64> whole = contentRangeTotal(rangeRefused->contentRange);
            if (!whole) {
                // Refused too, the last byte of the partial file is not there
                // either: no sign of a complete file, which is fetched afresh.
                auto probing = fetch(network, start->resolvedUrl, token, offset - 1, start->resumeValidator);
                try {
                    exchange = co_await probing;
                } catch (const HttpError &e) {
                    if (e.status != 416) throw;
                }
                const QByteArray range = exchange ? exchange->reply()->rawHeader("content-range") : QByteArray();
                if (exchange && exchange->status() == 206 && contentRangeStart(range) == offset - 1) {
                    whole = contentRangeTotal(range);
                    exchange.reset();
                }
            }
            alreadyComplete = whole == offset;
        }
        const bool acceptedRange = exchange && exchange->status() == 206
            && contentRangeStart(exchange->reply()->rawHeader("content-range")) == offset;
        if (resuming && !alreadyComplete && !acceptedRange) {
            const qint64 handle = writer->handle;
            writer.reset();
            auto aborting = PdfVaultChannel::writerAbort(handle, true);
            co_await aborting;
            // A range from another place, or none at all: the whole file again.
            // A whole file that came instead of the range is used as it is.
            if (!exchange || exchange->status() == 206) {
                exchange.reset();
                auto again = fetch(network, start->resolvedUrl, token, std::nullopt, QString());
                exchange = co_await again;
            }
            auto opening = PdfVaultChannel::writerOpen(part, false);
            writer = co_await opening;
            offset = 0;
        }

        if (alreadyComplete) {
            if (!startsAsPdf(part)) throw NotPdfError{};
            received = total = offset;
            lengthKnown = true;
            const qint64 handle = writer->handle;
            writer.reset();
            auto finishing = PdfVaultChannel::writerFinish(handle);
            written = co_await finishing;
        } else {
            QNetworkReply *reply = exchange->reply();
            bool lengthOk = false;
            const qint64 contentLength = reply->rawHeader("content-length").trimmed().toLongLong(&lengthOk);
            lengthKnown = lengthOk && !reply->rawHeader("content-length").isEmpty();
            total = lengthKnown ? offset + contentLength : start->totalBytes;
            const QString validator = strongValidator(reply);

            if (lengthKnown && freeMb > 0) {
                const double neededMb = double(contentLength) / 1048576.0 * 1.1;
                if (freeMb - neededMb < 0) spaceShort = true;
            }
            if (!spaceShort) {
                if (std::optional<PdfDownloadTileData> tile = taskFor(key)) {
                    *tile = tile->copyWith({.resumeValidator = validator, .sizeBytes = offset, .totalBytes = total});
                    store(*tile);
                    persist(*tile);
                }

                received = offset;
                QByteArray buffer;
                QByteArray signature;
                bool signatureSeen = offset >= 1; // a resumed file passed the test when it began
                qint64 savedBytes = offset;
                QElapsedTimer sinceSave;
                sinceSave.start();
                FileDownloadProgressValue *progress = notifierFor(key);
                const QPointer<FileDownloadProgressValue> progressGuard(progress);

                while (true) {
                    if (exchange->cancelled()) throw CancelledError{};
                    if (reply->bytesAvailable() > 0) {
                        const QByteArray chunk = reply->read(kReadChunkBytes);
                        if (!signatureSeen) {
                            signature += chunk.left(5 - signature.size());
                            if (signature.size() == 5) {
                                if (signature != "%PDF-") throw NotPdfError{};
                                signatureSeen = true;
                            }
                        }
                        buffer += chunk;
                        received += chunk.size();
                        // A body of no announced length meets the same margin as it
                        // comes, so an endless one stops before it fills the disk.
                        if (!lengthKnown && freeMb > 0 && freeMb - double(received - offset) / 1048576.0 * 1.1 < 0) {
                            spaceShort = true;
                            break;
                        }
                        if (buffer.size() >= kWriteBufferBytes) {
                            const QByteArray bytes = std::exchange(buffer, QByteArray());
                            auto appending = PdfVaultChannel::writerAppend(writer->handle, bytes);
                            co_await appending;
                        }
                        if (progressGuard)
                            progressGuard->setValue({received, total >= 1 ? std::optional(total) : std::nullopt});
                        std::optional<PdfDownloadTileData> tile = taskFor(key);
                        if (!tile) {
                            gone = true;
                            break;
                        }
                        *tile = tile->copyWith({.sizeBytes = received, .totalBytes = total});
                        store(*tile);
                        if (received - savedBytes >= kSaveEveryBytes || sinceSave.elapsed() >= kSaveEveryMs) {
                            if (!tile->ephemeral) {
                                emitUpdatedData();
                                putMeta(*tile);
                            }
                            savedBytes = received;
                            sinceSave.restart();
                        }
                        continue;
                    }
                    if (reply->isFinished()) break;
                    auto waiting = exchange->activity();
                    co_await waiting;
                }
                if (!gone && !spaceShort) {
                    exchange->throwIfFailed();
                    if (!taskFor(key)) gone = true;
                }
                if (!gone && !spaceShort) {
                    if (!signatureSeen) throw NotPdfError{};
                    if (!buffer.isEmpty()) {
                        auto appending = PdfVaultChannel::writerAppend(writer->handle, buffer);
                        co_await appending;
                    }
                    const qint64 handle = writer->handle;
                    writer.reset();
                    auto finishing = PdfVaultChannel::writerFinish(handle);
                    written = co_await finishing;
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }

    const auto endFailed = [&] {
        forgetToken();
        resetNotifier(key);
    };

    if (failure) {
        const Failure outcome = classify(failure, key);
        deletePartialOnFailure = outcome.deletePartial;
        // Cancelled because the download went away: nothing to keep it for.
        if (outcome.outcome == Failure::Outcome::paused && !taskFor(key)) deletePartialOnFailure = true;
        if (writer) {
            const qint64 handle = writer->handle;
            writer.reset();
            auto aborting = PdfVaultChannel::writerAbort(handle, deletePartialOnFailure);
            try {
                co_await aborting;
            } catch (...) {
            }
        }
        if (deletePartialOnFailure) deleteQuietly(part);
        if (outcome.outcome == Failure::Outcome::paused) pauseTask(key, outcome.reason);
        else failTask(key, outcome.reason);
        endFailed();
        co_return false;
    }

    if (spaceShort || gone) {
        if (writer) {
            const qint64 handle = writer->handle;
            writer.reset();
            // A partial file kept from earlier stays for a later resume.
            auto aborting = PdfVaultChannel::writerAbort(handle, gone || offset == 0);
            try {
                co_await aborting;
            } catch (...) {
            }
        }
        if (spaceShort) failTask(key, pdf_texts::noSpace);
        endFailed();
        co_return false;
    }

    // Without a length from the server the body ends where the connection
    // closed, also where it was cut: only one that ends as a PDF is whole.
    const bool cutShort = !lengthKnown && !endsAsPdf(part);
    if (written->length != received || (lengthKnown && written->length != total) || cutShort) {
        LoggingManager::logWarning(QStringLiteral("PdfDownloadManager %1 is not whole: file %2, received %3, total %4")
                                       .arg(key)
                                       .arg(written->length)
                                       .arg(received)
                                       .arg(total));
        deleteQuietly(part);
        failTask(key, pdf_texts::downloadFailed);
        endFailed();
        co_return false;
    }

    std::optional<PdfDownloadTileData> tile = taskFor(key);
    if (!tile) {
        deleteQuietly(part);
        endFailed();
        co_return false;
    }
    const bool pinned = tile->isPinned() && !tile->ephemeral;
    const QString folder = pinned ? roots->pinned : roots->cache;
    const QString target = folder + QLatin1Char('/') + (tile->ephemeral ? ephemeralFileName(key) : vaultFileName(key));
    QDir().mkpath(folder);
    if (QFileInfo::exists(target)) QFile::remove(target);
    if (!QFile::rename(part, target)) {
        LoggingManager::logError(QStringLiteral("PdfDownloadManager could not move the finished file of ") + key);
        failTask(key, pdf_texts::noSpace);
        endFailed();
        co_return false;
    }
    DesktopPdfStore::syncFolder(folder);
    *tile = tile->copyWith({.absolutePath = target,
                            .downloadedAtMillis = Clock::system().now().toMSecsSinceEpoch(),
                            .failureReason = QString(),
                            .resumeValidator = QString(),
                            .sizeBytes = written->length,
                            .status = PdfDownloadStatus::completed,
                            .storageFormat = 1,
                            .totalBytes = written->length});
    store(*tile);
    persist(*tile);
    resetNotifier(key);
    if (!tile->ephemeral) emitUpdatedData();
    refreshStorageNumbers();
    LoggingManager::logDebug(QStringLiteral("PdfDownloadManager saved %1 (%2, sha256 %3)")
                                 .arg(tile->title, tile->sizeLabel(), written->sha256));
    forgetToken();
    co_return true;
}
