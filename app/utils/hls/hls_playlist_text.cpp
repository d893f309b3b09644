/*
 * Takes playlist text apart and works out limits for fetching what it names; nothing here sends a
 * request or keeps state between calls beyond constant tables. masterTags builds on the smaller
 * helpers: playlistLines cuts the body, attributes reads each tag, and addresses are resolved
 * against the given base. Text that does not parse gives a neutral value, such as an empty hash,
 * the fallback or 0 seconds, rather than an error.
 */
#include "utils/hls/hls_playlist_text.h"

#include "network/http_client.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace hls {

QList<QByteArray> playlistLines(const QByteArray &body)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = body.size();
    // Runs one step past the end so that a last line without a newline is taken too. CRLF yields
    // an empty piece between its two characters, which is dropped.
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && body[i] != '\n' && body[i] != '\r') continue;
        const QByteArray line = body.mid(start, i - start).trimmed();
        if (!line.isEmpty()) lines.append(line);
        start = i + 1;
    }
    return lines;
}

QHash<QString, QString> attributes(QByteArrayView tagLine)
{
    QHash<QString, QString> result;
    const qsizetype colon = tagLine.indexOf(':');
    if (colon < 0) return result;
    // The quoted alternative is tried first, so commas inside quotes do not split a value:
    // CODECS="a,b",BANDWIDTH=5 gives two attributes.
    static const QRegularExpression pattern(QStringLiteral(R"re(([A-Z0-9-]+)=("[^"]*"|[^,]*))re"));
    const QString text = QString::fromUtf8(tagLine.sliced(colon + 1));
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString value = match.captured(2);
        // The length check keeps a lone quote mark from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        result.insert(match.captured(1), value);
    }
    return result;
}

QByteArray withUri(const QByteArray &tagLine, const QString &uri)
{
    static const QRegularExpression pattern(QStringLiteral(R"re(URI="[^"]*")re"));
    QString text = QString::fromUtf8(tagLine);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return tagLine;
    // Replaced by position, so `uri` goes in literally and a backslash in it is not read as a
    // back-reference. A line without a quoted URI was returned unchanged above.
    text.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("URI=\"") + uri + QLatin1Char('"'));
    return text.toUtf8();
}

QString extension(const QUrl &url, const QString &fallback)
{
    static const QStringList known = {QStringLiteral("ts"),  QStringLiteral("m4s"), QStringLiteral("mp4"),
                                      QStringLiteral("m4a"), QStringLiteral("m4v"), QStringLiteral("aac"),
                                      QStringLiteral("mp3"), QStringLiteral("ac3"), QStringLiteral("eac3"),
                                      QStringLiteral("vtt")};
    // The path leaves out the query, so "seg.TS?x=1" gives "ts". Only the last segment is
    // searched: "/v1.ts/seg" has no extension and gets the fallback.
    const QString path = url.path();
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? last.mid(dot + 1).toLower() : QString();
    return known.contains(ext) ? ext : fallback;
}

std::optional<QString> addressProblem(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A relative address that was never resolved has an empty scheme and is refused here as
    // "none". The text quotes at most 16 characters of the scheme and nothing more of the address.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("the playlist names an address that is not http(s) (%1:)")
            .arg(scheme.isEmpty() ? QStringLiteral("none") : scheme.left(16));
    if (url.host().isEmpty()) return QStringLiteral("the playlist names an address without a host");
    if (insecureAddressProblem(url)) return QStringLiteral("the playlist names a plain http address that is not loopback");
    return std::nullopt;
}

double tagSeconds(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) return 0.0;
    QByteArray rest = line.mid(colon + 1);
    const qsizetype comma = rest.indexOf(',');
    if (comma >= 0) rest.truncate(comma);
    bool ok = false;
    const double value = rest.trimmed().toDouble(&ok);
    // No file of a stream runs backwards or for more than a day; such a
    // figure would make every total and estimate built from it meaningless.
    constexpr double kLongest = 24 * 3600;
    // NaN fails both comparisons and infinity the upper one, so either gives 0; exactly 86400
    // still passes.
    return ok && value >= 0.0 && value <= kLongest ? value : 0.0;
}

MasterTags masterTags(const QByteArray &body, const QUrl &base)
{
    MasterTags tags;
    // The last stream tag still waiting for its address. Other tags in between leave it waiting, a
    // second stream tag replaces it, and an address with none waiting is skipped.
    std::optional<std::pair<QHash<QString, QString>, QByteArray>> pending;
    for (const QByteArray &line : playlistLines(body)) {
        if (line.startsWith("#EXT-X-STREAM-INF")) {
            pending = std::make_pair(attributes(line), line);
        } else if (line.startsWith("#EXT-X-MEDIA:")) {
            MediaTag media{std::nullopt, attributes(line), line};
            if (media.attributes.contains(QStringLiteral("URI")))
                media.uri = base.resolved(QUrl(media.attributes.value(QStringLiteral("URI"))));
            tags.media.append(media);
        } else if (!line.startsWith('#') && pending) {
            tags.streams.append({base.resolved(QUrl(QString::fromUtf8(line))), pending->first, pending->second});
            pending.reset();
        }
    }
    return tags;
}

// The 40 Mbit/s floor also lifts low declared rates: 6 s at 5 Mbit/s gives 40e6 / 8 * 6 =
// 30,000,000 bytes plus 2,097,152, while 20 Mbit/s counts as 80 and gives 60,000,000 plus the
// same.
qint64 sizeCap(double seconds, qint64 bandwidth)
{
    constexpr double kFloorBitsPerSecond = 40e6;
    const double rate = std::max(kFloorBitsPerSecond, 4.0 * double(std::max<qint64>(0, bandwidth)));
    // Tested for finiteness first because clamp would let NaN through. A duration of 0, which
    // tagSeconds gives for an unreadable tag, still counts as one second; anything over an hour
    // counts as an hour.
    const double span = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 1.0, 3600.0);
    // A stated bandwidth near the top of qint64 must not overflow the cap.
    constexpr double kLargest = double(qint64(1) << 50);
    return qint64(std::min(rate / 8.0 * span, kLargest)) + (2 << 20);
}

} // namespace hls
