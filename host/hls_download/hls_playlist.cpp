#include "hls_playlist.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace hls_playlist {

namespace {

QList<QByteArray> playlistLines(const QByteArray &body)
{
    QList<QByteArray> lines;
    for (QByteArray line : body.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        lines.append(line.trimmed());
    }
    return lines;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A file extension worth keeping (players pick the demuxer by it); anything
// else becomes `fallback`.
QString extensionOf(const QUrl &url, const QString &fallback)
{
    static const QStringList known = {QStringLiteral("ts"),  QStringLiteral("m4s"), QStringLiteral("mp4"),
                                      QStringLiteral("m4v"), QStringLiteral("m4a"), QStringLiteral("aac"),
                                      QStringLiteral("mp3"), QStringLiteral("ac3"), QStringLiteral("vtt")};
    const QString name = url.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    return known.contains(ext) ? ext : fallback;
}

// Replaces the value of the URI attribute in a tag line.
QByteArray withUri(const QByteArray &tagLine, const QString &uri)
{
    static const QRegularExpression pattern(QStringLiteral(R"re((^|[:,])URI="[^"]*")re"));
    QString text = QString::fromUtf8(tagLine);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return tagLine;
    text.replace(match.capturedStart(), match.capturedLength(),
                 match.captured(1) + QStringLiteral("URI=\"") + uri + QLatin1Char('"'));
    return text.toUtf8();
}

} // namespace

bool isMediaPlaylist(const QByteArray &body)
{
    for (const QByteArray &line : playlistLines(body))
        if (line.startsWith("#EXTINF")) return true;
    return false;
}

QHash<QString, QString> attributes(QByteArrayView tagLine)
{
    QHash<QString, QString> result;
    const qsizetype colon = tagLine.indexOf(':');
    if (colon < 0) return result;
    const QString text = QString::fromUtf8(tagLine.sliced(colon + 1));
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        if (eq < 0) break;
        const QString name = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        QString value;
        if (j < text.size() && text[j] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), j + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            value = text.mid(j + 1, end - j - 1);
            j = close < 0 ? text.size() : close + 1;
            const qsizetype comma = text.indexOf(QLatin1Char(','), j);
            j = comma < 0 ? text.size() : comma + 1;
        } else {
            const qsizetype comma = text.indexOf(QLatin1Char(','), j);
            const qsizetype end = comma < 0 ? text.size() : comma;
            value = text.mid(j, end - j).trimmed();
            j = comma < 0 ? text.size() : comma + 1;
        }
        if (!name.isEmpty()) result.insert(name, value);
        i = j;
    }
    return result;
}

Master parseMaster(const QByteArray &body, const QUrl &base)
{
    Master master;
    const QList<QByteArray> lines = playlistLines(body);
    std::optional<Variant> pending;
    for (const QByteArray &line : lines) {
        if (line.isEmpty()) continue;
        if (line.startsWith("#EXT-X-STREAM-INF:")) {
            const QHash<QString, QString> attrs = attributes(line);
            Variant variant;
            const QString resolution = attrs.value(QStringLiteral("RESOLUTION"));
            const qsizetype x = resolution.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
            bool ok = false;
            const double height = x >= 0 ? resolution.mid(x + 1).toDouble(&ok) : 0.0;
            if (ok && height >= 0 && height < 1e9) variant.height = qint64(height);
            const qint64 bandwidth = attrs.value(QStringLiteral("BANDWIDTH")).toLongLong(&ok);
            if (ok) variant.peakBitRate = bandwidth;
            variant.audioGroup = attrs.value(QStringLiteral("AUDIO"));
            variant.tagLine = line;
            pending = variant;
        } else if (line.startsWith("#EXT-X-MEDIA:")) {
            const QHash<QString, QString> attrs = attributes(line);
            if (attrs.value(QStringLiteral("TYPE")) != QLatin1String("AUDIO")) continue;
            if (!attrs.contains(QStringLiteral("URI"))) continue;
            master.audio.append({attrs.value(QStringLiteral("GROUP-ID")),
                                 base.resolved(QUrl(attrs.value(QStringLiteral("URI")))),
                                 attrs.value(QStringLiteral("DEFAULT")) == QLatin1String("YES"), line});
        } else if (!line.startsWith('#') && pending) {
            pending->uri = base.resolved(QUrl(QString::fromUtf8(line)));
            master.variants.append(*pending);
            pending.reset();
        }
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
    QHash<QUrl, QString> names;
    int segments = 0, keys = 0, maps = 0;
    bool ended = false;
    const auto localNameFor = [&](const QUrl &url, const char *kind) -> QString {
        if (const auto it = names.constFind(url); it != names.constEnd()) return *it;
        QString name;
        if (qstrcmp(kind, "key") == 0) name = prefix + QStringLiteral("key%1.key").arg(keys++);
        else if (qstrcmp(kind, "init") == 0)
            name = prefix + QStringLiteral("init%1.%2").arg(maps++).arg(extensionOf(url, QStringLiteral("mp4")));
        else name = prefix + QStringLiteral("seg%1.%2").arg(segments++).arg(extensionOf(url, QStringLiteral("ts")));
        names.insert(url, name);
        media.resources.append({url, name});
        return name;
    };

    QByteArray out;
    bool sawSegment = false;
    const QList<QByteArray> lines = playlistLines(body);
    for (const QByteArray &line : lines) {
        if (line.isEmpty()) continue;
        if (line.startsWith("#EXT-X-KEY:") || line.startsWith("#EXT-X-MAP:")) {
            const bool isKey = line.startsWith("#EXT-X-KEY:");
            const QHash<QString, QString> attrs = attributes(line);
            if (isKey && attrs.value(QStringLiteral("METHOD")) == QLatin1String("NONE")) {
                out += line + '\n';
                continue;
            }
            if (!attrs.contains(QStringLiteral("URI"))) return fail(QStringLiteral("a key or map tag without URI"));
            const QUrl url = base.resolved(QUrl(attrs.value(QStringLiteral("URI"))));
            if (!isWebAddress(url)) return fail(QStringLiteral("a key or map that is not an http(s) address"));
            out += withUri(line, localNameFor(url, isKey ? "key" : "init")) + '\n';
        } else if (line.startsWith("#EXT-X-PART") || line.startsWith("#EXT-X-PRELOAD-HINT")
                   || line.startsWith("#EXT-X-RENDITION-REPORT") || line.startsWith("#EXT-X-SERVER-CONTROL")
                   || line.startsWith("#EXT-X-SESSION-")) {
            // Low-latency hints and session data name remote files a local copy cannot use.
            continue;
        } else if (line.startsWith('#')) {
            if (line.startsWith("#EXT-X-ENDLIST")) ended = true;
            out += line + '\n';
        } else {
            const QUrl url = base.resolved(QUrl(QString::fromUtf8(line)));
            if (!isWebAddress(url)) return fail(QStringLiteral("a segment that is not an http(s) address"));
            out += localNameFor(url, "seg").toUtf8() + '\n';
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
