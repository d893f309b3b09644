#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <optional>
#include <stdexcept>

// The planning half of the program's own HLS downloader: which files of a
// stream a download takes, under which local names, and the playlists that
// make the folder play offline. Only the downloader and its tests use these.
namespace desktop_hls {

// A stream the downloader cannot take (live, byte ranges, DRM, an address
// that is not http(s)).
class UnsupportedStream : public std::runtime_error {
public:
    explicit UnsupportedStream(const QString &reason)
        : std::runtime_error(("Unsupported HLS stream: " + reason).toStdString()), m_reason(reason)
    {
    }
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// A playlist that does not say what the downloader needs (a key or map
// without its URI).
class MalformedPlaylist : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Attributes = QHash<QString, QString>;

struct Variant {
    QUrl uri;
    Attributes attributes;
    // AVERAGE-BANDWIDTH, else BANDWIDTH; 0 when neither reads.
    qint64 bandwidth() const;
    // The part of RESOLUTION after its last "x"; 0 when it does not read.
    qint64 height() const;
};

struct Rendition {
    Attributes attributes;
    std::optional<QUrl> uri;
};

struct MasterPlaylist {
    QList<Variant> variants;
    QList<Rendition> renditions;

    // None when the text lists no variant (then it is a media playlist).
    static std::optional<MasterPlaylist> parse(const QByteArray &text, const QUrl &base);
    // Variants of one media playlist path count once: the lower of two heights stays.
    QList<Variant> distinctVariants() const;
    std::optional<Variant> pick(const QString &qualityLabel) const;
    std::optional<Rendition> audioFor(const Variant &variant) const;
};

struct Resource {
    QUrl uri;
    QString localName;
    double duration = 0.0; // seconds; 0 for keys and initialisation sections
    qint64 maxBytes = 0; // the most the file may hold, from the playlist's figures
    qint64 expectedBytes = 0; // what the stated bandwidth makes of its duration; 0 when unknown
};

struct MediaPlaylist {
    QByteArray rewritten; // what the track's index.m3u8 holds
    QList<Resource> resources;
    bool ended = false;
    double totalDuration = 0.0;
    int segments = 0; // the media files among the resources (no keys or initialisation sections)

    // Throws UnsupportedStream or MalformedPlaylist. `bandwidth` sizes the caps of the files.
    static MediaPlaylist parse(const QByteArray &text, const QUrl &base, qint64 bandwidth = 0);
    static QString extension(const QUrl &uri, const QString &fallback);
};

struct Track {
    QString name; // "video" or "audio": also the name of its folder
    MediaPlaylist playlist;
};

struct Plan {
    Variant variant;
    QList<Track> tracks;
    std::optional<Rendition> audio;

    QByteArray localMaster() const;
    // What the files of a download depend on: the variant's figures and each
    // track's resources and durations, never an address (a fresh signed
    // address names the same files).
    QByteArray fingerprint() const;
};

// The height a quality label asks for: its digits, 480 when there are none.
qint64 requestedHeight(const QString &qualityLabel);

// The qualities of a master, {quality, sizeMb} maps tallest first, sized from
// the declared bandwidths over the duration of the first variant's playlist.
QVariantList qualitiesOf(const MasterPlaylist &master, double referenceSeconds);

// Mebibytes with one decimal (halves away from zero).
double mebibytesOneDecimal(double bytes);

} // namespace desktop_hls
