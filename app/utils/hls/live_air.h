#pragma once

#include "network/cancel_token.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

class QNetworkAccessManager;

// Whether a live HLS stream is on the air: its playlist (or, for a master
// playlist, one of its renditions) lists a segment, or the stream has ended
// and its playlist says so. A live class opened before its teacher started
// has a playlist without either, and the engine gives such a playlist up at
// once; the player asks again until the first segments are there. Its
// renditions need not start together: the engine plays those on the air and
// leaves out, for as long as it plays, any that were not.
namespace hls {

// `inPart`: a master playlist some of whose renditions are on the air and
// some not yet.
enum class Air { notYet, inPart, onAir };

// What one media playlist says (never `inPart`). Fails (FetchFailure) for
// text that is not a playlist.
Air airOf(const QByteArray &mediaPlaylist);

// Reads the playlist at `url` (and every rendition of it when it is a
// master playlist). Throws FetchFailure: the server refused or failed it
// (every rendition of a master), the host is gone, or the answer is not a
// playlist; cancelled through `cancel`.
QCoro::Task<Air> liveAir(QNetworkAccessManager &network, QUrl url, CancelToken cancel);

} // namespace hls
