#include "hls_playlist.h"

#include "utils/hls/hls_playlist_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace hls_playlist {


bool isMediaPlaylist(const QByteArray &body)
{
    for (const QByteArray &line : hls::playlistLines(body))
        if (line.startsWith("#EXTINF")) return true;
    return false;
}

QHash<QString, QString> attributes(QByteArrayView tagLine) { return hls::attributes(tagLine); }

Master parseMaster(const QByteArray &body, const QUrl &base)
{
    Master master;
    const hls::MasterTags tags = hls::masterTags(body, base);
    for (const hls::StreamTag &stream : tags.streams) {
        if (!stream.tagLine.startsWith("#EXT-X-STREAM-INF:")) continue;
        Variant variant;
        const QString resolution = stream.attributes.value(QStringLiteral("RESOLUTION"));
        const qsizetype x = resolution.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
        bool ok = false;
        const double height = x >= 0 ? resolution.mid(x + 1).toDouble(&ok) : 0.0;
        if (ok && height >= 0 && height < 1e9) variant.height = qint64(height);
        const qint64 bandwidth = stream.attributes.value(QStringLiteral("BANDWIDTH")).toLongLong(&ok);
        if (ok) variant.peakBitRate = bandwidth;
        variant.audioGroup = stream.attributes.value(QStringLiteral("AUDIO"));
        variant.tagLine = stream.tagLine;
        variant.uri = stream.uri;
        master.variants.append(variant);
    }
    for (const hls::MediaTag &media : tags.media) {
        if (media.attributes.value(QStringLiteral("TYPE")) != QLatin1String("AUDIO") || !media.uri) continue;
        master.audio.append({media.attributes.value(QStringLiteral("GROUP-ID")), *media.uri,
                             media.attributes.value(QStringLiteral("DEFAULT")) == QLatin1String("YES"), media.tagLine});
    }
    return master;
}

QStringList qualityLabels(const QList<Variant> &variants)
{
    std::set<qint64, std::greater<>> heights;
    for (const Variant &v : variants)
        if (v.height && *v.height > 0) heights.insert(*v.height);
    QStringList labels;
    for (qint64 h : heights) labels.append(QString::number(h) + QLatin1Char('p'));
    return labels;
}

qint64 requestedHeight(const QString &qualityLabel)
{
    QString rest = qualityLabel;
    rest.remove(QLatin1Char('p'));
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    if (!integer.match(rest).hasMatch()) return 480;
    bool ok = false;
    const qint64 value = rest.toLongLong(&ok);
    return ok ? value : 480;
}

int resolveVariant(const QList<Variant> &variants, const QString &qualityLabel)
{
    const qint64 requested = requestedHeight(qualityLabel);
    int best = -1;
    qint64 bestHeight = -1;
    for (int i = 0; i < variants.size(); ++i) {
        const std::optional<qint64> height = variants[i].height;
        if (!height || *height <= 0) continue;
        if (*height == requested) return i;
        if (*height > requested) continue;
        if (*height > bestHeight) {
            best = i;
            bestHeight = *height;
        }
    }
    return best;
}

std::optional<LocalMedia> localMedia(const QByteArray &body, const QUrl &base, const QString &prefix,
                                     QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<LocalMedia> {
        if (error) *error = why;
        return std::nullopt;
    };
    LocalMedia media;
    QHash<QUrl, qsizetype> indexOf;
    int segments = 0, keys = 0, maps = 0;
    bool ended = false;
    double pendingSeconds = 0.0;
    double targetSeconds = 0.0;
    const auto localNameFor = [&](const QUrl &url, const char *kind, double seconds) -> QString {
        if (const auto it = indexOf.constFind(url); it != indexOf.constEnd()) {
            // Byte ranges of one file: the file holds all of them.
            Resource &resource = media.resources[*it];
            if (qstrcmp(kind, "seg") == 0) resource.maxBytes += hls::sizeCap(seconds, 0);
            return resource.localName;
        }
        QString name;
        qint64 cap = hls::kPlaylistSizeCap;
        if (qstrcmp(kind, "key") == 0) {
            name = prefix + QStringLiteral("key%1.key").arg(keys++);
            cap = hls::kKeySizeCap;
        } else if (qstrcmp(kind, "init") == 0) {
            name = prefix + QStringLiteral("init%1.%2").arg(maps++).arg(hls::extension(url, QStringLiteral("mp4")));
        } else {
            name = prefix + QStringLiteral("seg%1.%2").arg(segments++).arg(hls::extension(url, QStringLiteral("ts")));
            cap = hls::sizeCap(seconds, 0);
        }
        indexOf.insert(url, media.resources.size());
        media.resources.append({url, name, cap});
        return name;
    };

    QByteArray out;
    bool sawSegment = false;
    for (const QByteArray &line : hls::playlistLines(body)) {
        if (line.startsWith("#EXT-X-KEY:") || line.startsWith("#EXT-X-MAP:")) {
            const bool isKey = line.startsWith("#EXT-X-KEY:");
            const QHash<QString, QString> attrs = hls::attributes(line);
            if (isKey && attrs.value(QStringLiteral("METHOD")) == QLatin1String("NONE")) {
                out += line + '\n';
                continue;
            }
            if (!attrs.contains(QStringLiteral("URI"))) return fail(QStringLiteral("a key or map tag without URI"));
            const QUrl url = base.resolved(QUrl(attrs.value(QStringLiteral("URI"))));
            if (const std::optional<QString> problem = hls::addressProblem(url)) return fail(*problem);
            out += hls::withUri(line, localNameFor(url, isKey ? "key" : "init", 0.0)) + '\n';
        } else if (line.startsWith("#EXT-X-PART") || line.startsWith("#EXT-X-PRELOAD-HINT")
                   || line.startsWith("#EXT-X-RENDITION-REPORT") || line.startsWith("#EXT-X-SERVER-CONTROL")
                   || line.startsWith("#EXT-X-SESSION-")) {
            // Low-latency hints and session data name remote files a local copy cannot use.
            continue;
        } else if (line.startsWith('#')) {
            if (line.startsWith("#EXT-X-ENDLIST")) ended = true;
            if (line.startsWith("#EXTINF:")) pendingSeconds = hls::tagSeconds(line);
            if (line.startsWith("#EXT-X-TARGETDURATION:")) targetSeconds = hls::tagSeconds(line);
            out += line + '\n';
        } else {
            const QUrl url = base.resolved(QUrl(QString::fromUtf8(line)));
            if (const std::optional<QString> problem = hls::addressProblem(url)) return fail(*problem);
            out += localNameFor(url, "seg", std::max(pendingSeconds, targetSeconds)).toUtf8() + '\n';
            pendingSeconds = 0.0;
            sawSegment = true;
        }
    }
    if (!sawSegment) return fail(QStringLiteral("the playlist lists no segments"));
    // A copy of a live playlist is played as a finished recording.
    if (!ended) out += "#EXT-X-ENDLIST\n";
    media.playlist = out;
    return media;
}

} // namespace hls_playlist
