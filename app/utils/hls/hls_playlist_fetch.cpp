/*
 * Reads a playlist whole into memory as a coroutine, trying again when no answer came or the HTTP
 * error may pass. Each attempt sends a fresh request, which the cancel token, the deadline, the
 * size cap or the transfer timeout may end early. Each of these shows up as the reply finishing,
 * so flags set beside the aborts, and the caller's own wish, are looked at before the reply's
 * error. The read ends in the returned body or a thrown FetchFailure.
 */
#include "utils/hls/hls_playlist_fetch.h"

#include "core/constants/settings.h"
#include "utils/hls/hls_file_transfer.h"
#include "utils/hls/hls_playlist_text.h"

#include "core/async/next_signal.h"
#include <QCoro/QCoroTimer>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>

namespace hls {

QCoro::Task<QByteArray> fetchPlaylist(QNetworkAccessManager &network, QUrl url, PlaylistFetch how)
{
    if (const std::optional<QString> problem = addressProblem(url)) throw FetchFailure{*problem};
    // Refers to the coroutine's own copy of `how`, which lives in its frame, so it stays valid
    // across every co_await below.
    const auto wanted = [&how] { return (!how.wanted || how.wanted()) && !(how.cancel && how.cancel->isCancelled()); };
    for (int attempt = 1;; ++attempt) {
        if (!wanted()) throw FetchFailure{QStringLiteral("cancelled"), 0, true};
        QNetworkReply *reply = network.get(streamRequest(url, how.inactivityMs));
        if (how.cancel) {
            // The token can outlive the reply: hence the guarded pointer, and the removal on
            // finish, without which each retry would leave a listener behind.
            const QPointer<QNetworkReply> guard(reply);
            const CancelToken token = *how.cancel;
            const CancelToken::ListenerId id = token.onCancel([guard](const CancelReason &) {
                if (guard) guard->abort();
            });
            QObject::connect(reply, &QNetworkReply::finished, [token, id] { token.removeListener(id); });
        }
        // Shared, because the lambdas stay connected until the reply is deleted, which may be
        // after this pass of the loop has ended.
        auto tooLarge = std::make_shared<bool>(false);
        auto overdue = std::make_shared<bool>(false);
        // Bounds a server that drips bytes and so never trips the inactivity timeout. The reply as
        // context drops the call once the reply is gone.
        QTimer::singleShot(std::chrono::milliseconds(Settings::requestDeadlineMs()), reply, [reply, overdue] {
            *overdue = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
            if (received > kPlaylistSizeCap) {
                *tooLarge = true;
                reply->abort();
            }
        });
        if (how.started) how.started(reply);
        // `started` may have aborted the reply, which emits finished on the spot; waiting for a
        // signal already sent would never resume.
        if (!reply->isFinished()) co_await nextSignal(reply, &QNetworkReply::finished);
        reply->deleteLater();
        if (!wanted()) throw FetchFailure{QStringLiteral("cancelled"), 0, true};
        if (*tooLarge) throw FetchFailure{QStringLiteral("the playlist is larger than allowed")};
        const bool late = *overdue;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status / 100 == 2) {
            if (how.answeredFrom) how.answeredFrom(reply->url());
            co_return reply->readAll();
        }
        // Every abort of the reader's own is told apart above (cancelled, too
        // large, overdue): this one is the transfer timeout of a line that
        // stayed silent, a failure like any other and not a cancel, which
        // the caller would quietly drop.
        const bool silent = reply->error() == QNetworkReply::OperationCanceledError && status == 0;
        QString text;
        if (late) {
            text = QStringLiteral("playlist: the transfer took longer than allowed");
        } else if (silent) {
            text = QStringLiteral("playlist: the server sent nothing for %1 ms").arg(how.inactivityMs);
        } else if (status != 0 && status / 100 != 2) {
            text = QStringLiteral("playlist: HTTP %1").arg(status);
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
        } else {
            const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
            text = QStringLiteral("playlist: network error ") + (key ? QString::fromLatin1(key) : QString::number(reply->error()));
        }
        // A 404 ends the read at once, while a 503 is tried again until maxAttempts is reached.
        const bool retry = status == 0 || status >= 500 || status == 408 || status == 429;
        if (!retry || attempt >= how.maxAttempts) throw FetchFailure{text, status};
        // The shift stops at 4: attempt 1 waits 250 ms, attempt 3 waits 1000 ms, attempt 5 and
        // later 4000 ms.
        co_await QCoro::sleepFor(std::chrono::milliseconds(250 << std::min(attempt - 1, 4)));
        if (!wanted()) throw FetchFailure{QStringLiteral("cancelled"), 0, true};
    }
}

// Never deleted, so no destructor runs during process exit. The manager belongs to the thread of
// the first call, and requests must be made from there.
QNetworkAccessManager &mediaNetwork()
{
    static auto *network = new QNetworkAccessManager;
    return *network;
}

} // namespace hls
