#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Reading and rewriting HLS playlists for offline copies.
namespace hls_playlist {

// One variant stream of a master playlist.
struct Variant {
    QUrl uri;
    // Height of the video picture; absent for audio-only variants.
    std::optional<qint64> height;
    std::optional<qint64> peakBitRate;
    QString audioGroup;
    QByteArray tagLine; // the EXT-X-STREAM-INF line as written
};

// An alternative audio rendition (EXT-X-MEDIA TYPE=AUDIO with a URI).
struct AudioRendition {
    QString groupId;
    QUrl uri;
    bool isDefault = false;
    QByteArray tagLine; // the tag as written, URI still remote
};

struct Master {
    QList<Variant> variants;
    QList<AudioRendition> audio;
};

bool isMediaPlaylist(const QByteArray &body);
// Variants in the order the playlist lists them.
Master parseMaster(const QByteArray &body, const QUrl &base);

// The attributes of a tag line ("#EXT-X-KEY:METHOD=AES-128,URI=\"k\""),
// quoted values unquoted.
QHash<QString, QString> attributes(QByteArrayView tagLine);

// Heights of the video variants (height above 0), tallest first, each once,
// as labels such as "720p".
QStringList qualityLabels(const QList<Variant> &variants);

// The height a quality label asks for: the label without its lower-case
// "p"s, read as a decimal integer; 480 when that is no integer.
qint64 requestedHeight(const QString &qualityLabel);

// The index of the variant for a label: the first of exactly the asked height,
// else the tallest below it (the earliest among equals); -1 when none fits.
int resolveVariant(const QList<Variant> &variants, const QString &qualityLabel);

// One file that a local copy needs: where to fetch it and its name in the
// download's folder.
struct Resource {
    QUrl url;
    QString localName;
    // The most the file may hold, from the playlist's durations.
    qint64 maxBytes = 0;
};

struct LocalMedia {
    QByteArray playlist; // every address replaced by a local file name
    QList<Resource> resources;
};

// Rewrites a media playlist so that it names local files `<prefix>seg<N>.<ext>`,
// `<prefix>key<N>.key` and `<prefix>init<N>.<ext>`; the same address always
// maps to the same file (byte ranges of one file share it). Addresses are
// taken only over http(s) (plain http to loopback only). Empty, with `error` set, when the
// playlist has no segments or names something that cannot be fetched.
std::optional<LocalMedia> localMedia(const QByteArray &body, const QUrl &base, const QString &prefix,
                                     QString *error);

} // namespace hls_playlist
