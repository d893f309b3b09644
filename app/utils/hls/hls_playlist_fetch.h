#pragma once

#include "network/cancel_token.h"
#include "utils/logging/logged_failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace hls {

// A playlist that could not be read, with a text that names no address.
// `status` is the HTTP status when the server answered with one. The logs
// show its text: without it a failed read says only "unknown error".
struct FetchFailure : LoggedFailure {
    explicit FetchFailure(QString text, int status = 0, bool cancelled = false)
        : text(std::move(text)), status(status), cancelled(cancelled)
    {
    }
    QString logText() const override { return text; }
    const char *what() const noexcept override { return "playlist not read"; }

    QString text;
    int status = 0;
    bool cancelled = false;
};

struct PlaylistFetch {
    // 1: never retried. Otherwise server trouble and lost connections are
    // tried again after 250 ms, 500 ms, 1 s ...
    int maxAttempts = 1;
    int inactivityMs = 30000;
    // Asked after every wait: false ends the read as cancelled.
    std::function<bool()> wanted;
    // Sees each request, so its owner can abort it (with `wanted` false
    // from then, or the abort reads as a silent server).
    std::function<void(QNetworkReply *)> started;
    // Its cancel aborts the request under way and ends the read as cancelled.
    std::optional<CancelToken> cancel;
    // Told the address the playlist came from once read, past any
    // redirects: the one its relative addresses resolve against.
    std::function<void(const QUrl &)> answeredFrom;
};

// Reads one playlist of at most a few MiB over http(s) (plain http to
// loopback only); throws FetchFailure.
QCoro::Task<QByteArray> fetchPlaylist(QNetworkAccessManager &network, QUrl url, PlaylistFetch how);

// The window thread's network for media read outside the service's API
// (a live class's playlist, a rendition's size): made on first use, kept
// for the process. The class downloads' thread has its own.
QNetworkAccessManager &mediaNetwork();

} // namespace hls
