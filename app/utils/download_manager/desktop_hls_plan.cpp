/*
 * Turns the text of HLS playlists into lists of files to fetch and into local playlists that name
 * those files. A master playlist is parsed into variants and renditions, from which one variant is
 * picked for a quality label, along with its separate audio if it has any. Each media playlist
 * then becomes a list of resources plus a rewritten text that uses their local names. A plan
 * combines the chosen variant with its tracks, and writes the local master and a fingerprint from
 * them. Streams that cannot be kept as plain files end in an exception, so a caller gets a whole
 * media playlist or none.
 */
#include "utils/download_manager/desktop_hls_plan.h"

#include "utils/hls/hls_playlist_text.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace desktop_hls {

namespace {

// Text that is empty, not a whole number or too large for 64 bits gives 0, which the callers treat
// as unknown.
qint64 decimal(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// "AES-128" streams carry their key in a file of their own; every other
// method is DRM the player cannot open from a folder.
void checkKeyFormat(const QString &method, const QString &keyFormat)
{
    if (method != QLatin1String("AES-128") || keyFormat != QLatin1String("identity"))
        throw UnsupportedStream(QStringLiteral("DRM-protected (") + method + QStringLiteral(", ") + keyFormat
                                + QLatin1Char(')'));
}

// Hands the address back unchanged, so the check can wrap an expression; every address that
// becomes a resource goes through it.
QUrl checkedAddress(const QUrl &url)
{
    if (const std::optional<QString> problem = hls::addressProblem(url)) throw UnsupportedStream(*problem);
    return url;
}

} // namespace

// The average wins by its mere presence: BANDWIDTH is read only if AVERAGE-BANDWIDTH is absent,
// not if it is unreadable.
qint64 Variant::bandwidth() const
{
    const QString average = attributes.value(QStringLiteral("AVERAGE-BANDWIDTH"));
    if (attributes.contains(QStringLiteral("AVERAGE-BANDWIDTH"))) return decimal(average);
    return decimal(attributes.value(QStringLiteral("BANDWIDTH")));
}

// Takes what follows the last "x", so "1280x720" gives 720. A missing or unreadable RESOLUTION
// gives 0, and code that needs a real height tests for at least 1.
qint64 Variant::height() const
{
    const QString resolution = attributes.value(QStringLiteral("RESOLUTION"));
    const qsizetype x = resolution.lastIndexOf(QLatin1Char('x'));
    if (x < 0) return 0;
    return decimal(resolution.mid(x + 1));
}

// Gives nothing when the text lists no streams, which is also the case for a media playlist passed
// in here.
std::optional<MasterPlaylist> MasterPlaylist::parse(const QByteArray &text, const QUrl &base)
{
    const hls::MasterTags tags = hls::masterTags(text, base);
    if (tags.streams.isEmpty()) return std::nullopt;
    MasterPlaylist master;
    for (const hls::StreamTag &stream : tags.streams) master.variants.append({stream.uri, stream.attributes});
    for (const hls::MediaTag &media : tags.media) master.renditions.append({media.attributes, media.uri});
    return master;
}

// Variants count as the same when their paths match, whatever their host or query. Of such a group
// the smallest known height is kept, at the place where the path first appeared: 1080 followed by
// 720 leaves 720. A first entry without a height stays, because no known height is below 0.
QList<Variant> MasterPlaylist::distinctVariants() const
{
    // QHash keeps no order, so the playlist's order is held separately; later choices between
    // equal heights depend on it.
    QList<QString> order;
    QHash<QString, Variant> byPath;
    for (const Variant &variant : variants) {
        const QString path = variant.uri.path();
        const auto seen = byPath.find(path);
        if (seen == byPath.end()) {
            order.append(path);
            byPath.insert(path, variant);
        } else if (variant.height() >= 1 && variant.height() < seen->height()) {
            *seen = variant;
        }
    }
    QList<Variant> result;
    for (const QString &path : order) result.append(byPath.value(path));
    return result;
}

// Keeps only the digits, so "720p" gives 720. A label without digits, or with too many for 64
// bits, falls back to 480.
qint64 requestedHeight(const QString &qualityLabel)
{
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    QString digits = qualityLabel;
    digits.remove(notDigit);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    return ok ? value : 480;
}

// Tries the exact height, then the nearest one below, then the lowest on offer. With 360, 720 and
// 1080, a wish for 480 gives 360, and so does a wish for 240. Only a master without variants gives
// nothing.
std::optional<Variant> MasterPlaylist::pick(const QString &qualityLabel) const
{
    const QList<Variant> distinct = distinctVariants();
    if (distinct.isEmpty()) return std::nullopt;
    const qint64 wanted = requestedHeight(qualityLabel);
    for (const Variant &variant : distinct)
        if (variant.height() == wanted) return variant;
    std::optional<Variant> below;
    for (const Variant &variant : distinct)
        if (variant.height() < wanted && (!below || variant.height() > below->height())) below = variant;
    if (below) return below;
    // Reached only when every height is above the wanted one. The list cannot be empty here, and
    // the stable sort lets the playlist's order decide between equal heights.
    QList<Variant> sorted = distinct;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Variant &a, const Variant &b) { return a.height() < b.height(); });
    return sorted.first();
}

// Within the variant's audio group a rendition marked DEFAULT=YES wins at once, otherwise the
// first one does. Renditions without a URI are passed over, since HLS uses that form for audio
// already inside the variant's own stream.
std::optional<Rendition> MasterPlaylist::audioFor(const Variant &variant) const
{
    const auto group = variant.attributes.constFind(QStringLiteral("AUDIO"));
    if (group == variant.attributes.constEnd()) return std::nullopt;
    std::optional<Rendition> first;
    for (const Rendition &rendition : renditions) {
        if (rendition.attributes.value(QStringLiteral("TYPE")) != QLatin1String("AUDIO")
            || rendition.attributes.value(QStringLiteral("GROUP-ID")) != *group || !rendition.uri)
            continue;
        if (rendition.attributes.value(QStringLiteral("DEFAULT")) == QLatin1String("YES")) return rendition;
        if (!first) first = rendition;
    }
    return first;
}

QString MediaPlaylist::extension(const QUrl &uri, const QString &fallback) { return hls::extension(uri, fallback); }

// Goes through the lines once, swapping each reference to a file for a local name and copying the
// other lines as they are. Resources are listed in playlist order.
MediaPlaylist MediaPlaylist::parse(const QByteArray &text, const QUrl &base, qint64 bandwidth)
{
    MediaPlaylist media;
    // Each kind of file has its own counter, and the numbers make the local names unique even when
    // the same address appears twice.
    int keys = 0, inits = 0, segments = 0;
    // An #EXTINF duration comes before its segment's address, so it waits here until that line is
    // reached.
    double pending = 0.0;
    double target = 0.0;
    QList<QByteArray> out;
    const auto uriOf = [&base](const Attributes &attributes, const char *tag) {
        if (!attributes.contains(QStringLiteral("URI")))
            throw MalformedPlaylist(std::string("an ") + tag + " tag without URI");
        return checkedAddress(base.resolved(QUrl(attributes.value(QStringLiteral("URI")))));
    };
    for (const QByteArray &line : hls::playlistLines(text)) {
        if (line.startsWith("#EXT-X-KEY:")) {
            const Attributes attributes = hls::attributes(line);
            const QString method = attributes.value(QStringLiteral("METHOD"), QStringLiteral("NONE"));
            // METHOD=NONE turns encryption off for the segments that follow; the line must stay,
            // but there is no key to fetch.
            if (method == QLatin1String("NONE")) {
                out.append(line);
                continue;
            }
            checkKeyFormat(method, attributes.value(QStringLiteral("KEYFORMAT"), QStringLiteral("identity")));
            const QString name = QStringLiteral("key_%1.key").arg(keys++);
            media.resources.append({uriOf(attributes, "#EXT-X-KEY"), name, 0.0, hls::kKeySizeCap});
            out.append(hls::withUri(line, name));
        } else if (line.startsWith("#EXT-X-MAP:")) {
            const Attributes attributes = hls::attributes(line);
            if (attributes.contains(QStringLiteral("BYTERANGE")))
                throw UnsupportedStream(QStringLiteral("byte-range init sections"));
            const QUrl uri = uriOf(attributes, "#EXT-X-MAP");
            const QString name = QStringLiteral("init_%1.%2").arg(inits++).arg(extension(uri, QStringLiteral("mp4")));
            media.resources.append({uri, name, 0.0, hls::kPlaylistSizeCap});
            out.append(hls::withUri(line, name));
        } else if (line.startsWith("#EXT-X-BYTERANGE")) {
            throw UnsupportedStream(QStringLiteral("byte-range segments"));
        } else if (line.startsWith("#EXTINF:")) {
            pending = hls::tagSeconds(line);
            out.append(line);
        } else if (line.startsWith("#EXT-X-ENDLIST")) {
            media.ended = true;
            out.append(line);
        } else if (line.startsWith('#')) {
            // Tags that carry a URI or a byte range must be caught by the branches above, or their
            // remote address would be copied into the local playlist.
            if (line.startsWith("#EXT-X-TARGETDURATION:")) target = hls::tagSeconds(line);
            out.append(line);
        } else {
            const QUrl uri = checkedAddress(base.resolved(QUrl(QString::fromUtf8(line))));
            // The number is padded to five digits: the thirteenth segment is "seg_00012.ts" when
            // the address yields no other extension.
            const QString name = QStringLiteral("seg_%1.%2")
                                     .arg(segments++, 5, 10, QLatin1Char('0'))
                                     .arg(extension(uri, QStringLiteral("ts")));
            // The longer of the two durations sets the cap, so a segment with a missing or very
            // short #EXTINF is still measured by the target duration, once that tag has been read.
            const qint64 cap = hls::sizeCap(std::max(pending, target), bandwidth);
            // The duration and bandwidth may be anything: the guess stays within the cap.
            const double guess = std::isfinite(pending) ? double(std::max<qint64>(0, bandwidth)) / 8.0 * std::max(pending, 0.0) : 0.0;
            // Bandwidth is in bits per second: 4000000 over 6 seconds guesses 3000000 bytes. The
            // minimum is taken before the conversion, as a double beyond the range of qint64 must
            // not be converted.
            media.resources.append({uri, name, pending, cap, qint64(std::min(guess, double(cap)))});
            out.append(name.toUtf8());
            media.totalDuration += pending;
            // Without this reset, a segment lacking its own #EXTINF would inherit the previous
            // duration and be counted in the total.
            pending = 0.0;
        }
    }
    // Counts media segments only, so it can be smaller than the number of resources, which
    // includes keys and init sections.
    media.segments = segments;
    media.rewritten = out.join('\n') + '\n';
    return media;
}

// The paths are relative to the master's own folder, so "video" and, with separate audio, "audio"
// must each hold an "index.m3u8" beside it.
QByteArray Plan::localMaster() const
{
    QStringList stream;
    stream.append(QStringLiteral("BANDWIDTH=")
                  + variant.attributes.value(QStringLiteral("BANDWIDTH"), QString::number(variant.bandwidth())));
    if (variant.attributes.contains(QStringLiteral("RESOLUTION")))
        stream.append(QStringLiteral("RESOLUTION=") + variant.attributes.value(QStringLiteral("RESOLUTION")));
    if (variant.attributes.contains(QStringLiteral("CODECS")))
        stream.append(QStringLiteral("CODECS=\"") + variant.attributes.value(QStringLiteral("CODECS")) + QLatin1Char('"'));
    if (variant.attributes.contains(QStringLiteral("FRAME-RATE")))
        stream.append(QStringLiteral("FRAME-RATE=") + variant.attributes.value(QStringLiteral("FRAME-RATE")));
    QStringList lines{QStringLiteral("#EXTM3U")};
    if (audio) {
        lines.append(QStringLiteral("#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"audio\",NAME=\"%1\",DEFAULT=YES,AUTOSELECT=YES,"
                                    "URI=\"audio/index.m3u8\"")
                         .arg(audio->attributes.value(QStringLiteral("NAME"), QStringLiteral("Audio"))));
        // Must match the GROUP-ID written above; the remote group's name is not carried over.
        stream.append(QStringLiteral("AUDIO=\"audio\""));
    }
    lines.append(QStringLiteral("#EXT-X-STREAM-INF:") + stream.join(QLatin1Char(',')));
    lines.append(QStringLiteral("video/index.m3u8"));
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Covers the variant's attributes, the track names and each resource's local name and duration,
// but no address. The same stream served from new addresses therefore keeps its fingerprint, as
// long as the file extensions stay the same. A segment of 6.006 seconds adds "seg_00000.ts@6006".
QByteArray Plan::fingerprint() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::map<QString, QString> figures; // sorted: the order of a tag's attributes does not matter
    for (auto it = variant.attributes.cbegin(); it != variant.attributes.cend(); ++it)
        if (it.key() != QLatin1String("URI")) figures[it.key()] = it.value();
    for (const auto &[name, value] : figures) hash.addData((name + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8());
    for (const Track &track : tracks) {
        hash.addData((track.name + QLatin1Char(':') + QString::number(track.playlist.resources.size()) + QLatin1Char('\n')).toUtf8());
        for (const Resource &resource : track.playlist.resources)
            hash.addData((resource.localName + QLatin1Char('@') + QString::number(qRound64(resource.duration * 1000)) + QLatin1Char('\n')).toUtf8());
    }
    return hash.result().toHex();
}

double mebibytesOneDecimal(double bytes) { return std::round(bytes / 1048576.0 * 10.0) / 10.0; }

// Lists each known height once, highest first, with the largest bandwidth found for it. At 4000000
// bits per second, 600 seconds give 300000000 bytes, shown as 286.1. An unknown bandwidth or
// duration gives a size of 0.
QVariantList qualitiesOf(const MasterPlaylist &master, double referenceSeconds)
{
    std::map<qint64, qint64, std::greater<>> bandwidthByHeight;
    for (const Variant &variant : master.distinctVariants()) {
        if (variant.height() < 1) continue;
        const auto it = bandwidthByHeight.find(variant.height());
        if (it == bandwidthByHeight.end()) bandwidthByHeight[variant.height()] = variant.bandwidth();
        else it->second = std::max(it->second, variant.bandwidth());
    }
    QVariantList qualities;
    for (const auto &[height, bandwidth] : bandwidthByHeight) {
        const double size = bandwidth > 0 && referenceSeconds > 0
            ? mebibytesOneDecimal(double(bandwidth) / 8.0 * referenceSeconds)
            : 0.0;
        qualities.append(QVariantMap{{QStringLiteral("quality"), QString::number(height) + QLatin1Char('p')},
                                     {QStringLiteral("sizeMb"), size}});
    }
    return qualities;
}

} // namespace desktop_hls
