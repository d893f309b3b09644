#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// Reading HLS playlists (RFC 8216): the pieces both offline downloaders, the
// host's and the program's own, read the same way.
namespace hls {

// The lines of a playlist, split at LF, CR and CRLF, trimmed, empty ones left out.
QList<QByteArray> playlistLines(const QByteArray &body);

// The attributes of a tag line ("#EXT-X-KEY:METHOD=AES-128,URI=\"k\""), quoted
// values unquoted; a later duplicate name wins. Empty without a colon.
QHash<QString, QString> attributes(QByteArrayView tagLine);

// The tag line with the value of its URI attribute replaced by `uri`.
QByteArray withUri(const QByteArray &tagLine, const QString &uri);

// The extension a local copy of `url` keeps (players pick the demuxer by it),
// lower-cased; `fallback` for anything else.
QString extension(const QUrl &url, const QString &fallback);

// Why an address named by a playlist may not be fetched, or none when it
// may: only http and https with a host, plain http to loopback only (a
// file:// or data: address would read the machine's own files).
std::optional<QString> addressProblem(const QUrl &url);

// The text after a tag up to the first comma, as a number of seconds; 0
// when it does not read or is out of any real range (below 0, over a day):
// "#EXTINF:6.006,title" gives 6.006.
double tagSeconds(const QByteArray &line);

// The tags of a master playlist: each "#EXT-X-STREAM-INF" with the address
// on the line after it, and each "#EXT-X-MEDIA".
struct StreamTag {
    QUrl uri; // resolved against the master
    QHash<QString, QString> attributes;
    QByteArray tagLine;
};
struct MediaTag {
    std::optional<QUrl> uri; // none when the tag names no URI
    QHash<QString, QString> attributes;
    QByteArray tagLine;
};
struct MasterTags {
    QList<StreamTag> streams;
    QList<MediaTag> media;
};
MasterTags masterTags(const QByteArray &body, const QUrl &base);

// The largest a file of a playlist may be: what its duration carries at four
// times the declared bit rate (at least 40 Mbit/s when none is declared),
// plus 2 MiB for headers and short segments. A server that sends more is
// broken or hostile, and must not fill the disk.
qint64 sizeCap(double seconds, qint64 bandwidth);
// Keys are 16 bytes; anything near this is not a key.
constexpr qint64 kKeySizeCap = 4096;
// Playlists and initialisation sections are small.
constexpr qint64 kPlaylistSizeCap = 8 * 1024 * 1024;

} // namespace hls
