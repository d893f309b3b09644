#pragma once

#include "network/cancel_token.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

class QNetworkAccessManager;

// Whether a live HLS stream is on the air: its playlist (or, for a master
// playlist, its first rendition's) lists a segment, or the stream has ended
// and its playlist says so. A live class opened before its teacher started
// has a playlist without either, and the engine gives such a playlist up at
// once; the player asks again until the first segments are there.
namespace hls {

enum class Air { notYet, onAir };

// What one media playlist says; a master playlist's renditions are asked
// in their turn. Fails (FetchFailure) for text that is not a playlist.
Air airOf(const QByteArray &mediaPlaylist);

// Reads the playlist at `url` (and its first rendition when it is a master
// playlist). Throws FetchFailure: the server refused or failed it, the host
// is gone, or the answer is not a playlist; cancelled through `cancel`.
QCoro::Task<Air> liveAir(QNetworkAccessManager &network, QUrl url, CancelToken cancel);

} // namespace hls
