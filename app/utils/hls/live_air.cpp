#include "utils/hls/live_air.h"

#include "utils/hls/hls_playlist_fetch.h"
#include "utils/hls/hls_playlist_text.h"

#include <QNetworkAccessManager>
#include <algorithm>
#include <optional>

namespace hls {

namespace {

bool isPlaylist(const QList<QByteArray> &lines) { return !lines.isEmpty() && lines.first() == "#EXTM3U"; }

// `url` becomes the address the playlist came from, past any redirects.
QCoro::Task<QList<QByteArray>> playlistAt(QNetworkAccessManager &network, QUrl &url, const CancelToken &cancel)
{
    PlaylistFetch how;
    how.answeredFrom = [&url](const QUrl &from) { url = from; };
    // A server's passing trouble is asked once more at once; the next poll
    // is the longer retry.
    how.maxAttempts = 2;
    how.cancel = cancel;
    const QList<QByteArray> lines = playlistLines(co_await fetchPlaylist(network, url, std::move(how)));
    if (!isPlaylist(lines)) throw FetchFailure{QStringLiteral("playlist: the answer is not a playlist")};
    co_return lines;
}

} // namespace

Air airOf(const QByteArray &mediaPlaylist)
{
    const QList<QByteArray> lines = playlistLines(mediaPlaylist);
    if (!isPlaylist(lines)) throw FetchFailure{QStringLiteral("playlist: the answer is not a playlist")};
    for (const QByteArray &line : lines)
        if (line.startsWith("#EXTINF:") || line == "#EXT-X-ENDLIST") return Air::onAir;
    return Air::notYet;
}

QCoro::Task<Air> liveAir(QNetworkAccessManager &network, QUrl url, CancelToken cancel)
{
    QList<QByteArray> lines = co_await playlistAt(network, url, cancel);
    const bool master = std::any_of(lines.cbegin(), lines.cend(),
                                    [](const QByteArray &line) { return line.startsWith("#EXT-X-STREAM-INF"); });
    if (!master) co_return airOf(lines.join('\n'));
    const MasterTags tags = masterTags(lines.join('\n'), url);
    if (tags.streams.isEmpty()) throw FetchFailure{QStringLiteral("playlist: a master playlist without renditions")};
    // Each rendition airs on its own: the best one may start after a lower
    // one. One the server fails is not on the air; only when every one
    // fails (an address expired) is the read a failure.
    qsizetype aired = 0;
    std::optional<FetchFailure> failed;
    qsizetype failures = 0;
    for (const StreamTag &stream : tags.streams) {
        QUrl rendition = stream.uri;
        try {
            if (airOf((co_await playlistAt(network, rendition, cancel)).join('\n')) == Air::onAir) ++aired;
        } catch (const FetchFailure &failure) {
            if (failure.cancelled) throw;
            if (!failed) failed = failure;
            ++failures;
        }
    }
    if (failures == tags.streams.size()) throw *failed;
    co_return aired == 0 ? Air::notYet : aired < tags.streams.size() ? Air::inPart : Air::onAir;
}

} // namespace hls
