/*
 * Estimates how many mebibytes each quality of an HLS stream would take and reads how long a
 * stream lasts, without downloading media. For sizes, the master playlist is reduced to one
 * variant per height, each variant's playlist is fetched, and its bytes come from stated byte
 * ranges or from HEAD requests for a sample of segments scaled up to the full duration. The tasks
 * of one measurement share a pool that limits those HEAD requests, and they write into a map
 * shared with the caller. A quality that cannot be measured has no entry in that map. Durations
 * are the sum of the segment lengths in a finished media playlist.
 */
#include "utils/download_manager/hls_rendition_size.h"

#include "core/async/awaitable_value.h"
#include "network/http_client.h"
#include "utils/download_manager/desktop_hls_plan.h"
#include "utils/hls/hls_file_transfer.h"
#include "utils/hls/hls_playlist_fetch.h"
#include "utils/hls/hls_playlist_text.h"

#include "core/async/next_signal.h"
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

namespace {

constexpr int kProbeTimeoutMs = 15000;
constexpr int kPoolLimit = 20;
constexpr int kSamples = 16;

// Plain http is accepted for a loopback host only. Any other address makes measure return with the
// map untouched.
bool measurable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

// At most 20 requests of one measurement at once, first come first served.
struct Pool {
    // Counts the places taken, including one just handed to a waiter that has not resumed yet.
    // Every enter() needs one leave(), or the pool loses a place for good.
    int running = 0;
    std::deque<AwaitableValue<void>> waiting;

    QCoro::Task<> enter()
    {
        if (running < kPoolLimit) {
            ++running;
            co_return;
        }
        AwaitableValue<void> turn;
        // leave() sets the queued copy while this coroutine awaits its own, so the pool depends on
        // copies of an AwaitableValue sharing one state.
        waiting.push_back(turn);
        co_await turn; // the leaver handed its place over
    }
    void leave()
    {
        if (waiting.empty()) {
            --running;
            return;
        }
        // The place passes on without touching the count: with 20 running and 3 waiting, the count
        // stays at 20 and a newcomer cannot overtake the queue. The entry is popped before set(),
        // so the queue is already in order should the waiter resume at once.
        AwaitableValue<void> next = waiting.front();
        waiting.pop_front();
        next.set();
    }
};

// Exceptions pass through: renditionBytes turns them into an unknown size, while measure and read
// let them reach their callers.
QCoro::Task<QByteArray> get(QUrl url, std::optional<CancelToken> token)
{
    hls::PlaylistFetch how;
    how.inactivityMs = kProbeTimeoutMs;
    how.cancel = std::move(token);
    co_return co_await hls::fetchPlaylist(hls::mediaNetwork(), std::move(url), std::move(how));
}

// Asks for a file's size with a HEAD request, so no media is transferred. Cancellation, a refused
// address, a network error, a status outside 2xx and a missing or unreadable length all give
// nullopt, which estimate counts as a failed sample.
QCoro::Task<std::optional<qint64>> contentLength(QUrl url, CancelToken token)
{
    if (token.isCancelled() || hls::addressProblem(url)) co_return std::nullopt;
    QNetworkReply *reply = hls::mediaNetwork().head(hls::streamRequest(url, kProbeTimeoutMs));
    const QPointer<QNetworkReply> guard(reply);
    // abort() makes the reply finish with an error, which ends the wait below. The guarded pointer
    // covers a cancellation that arrives after the reply is gone.
    const CancelToken::ListenerId id = token.onCancel([guard](const CancelReason &) {
        if (guard) guard->abort();
    });
    // A reply that has already finished will not emit the signal again, so waiting for it without
    // this test could last forever.
    if (!reply->isFinished()) co_await nextSignal(reply, &QNetworkReply::finished);
    token.removeListener(id);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status / 100 != 2 || !reply->hasRawHeader("content-length"))
        co_return std::nullopt;
    bool ok = false;
    const qint64 length = reply->rawHeader("content-length").trimmed().toLongLong(&ok);
    co_return ok ? std::optional<qint64>(length) : std::nullopt;
}

struct SizedVariant {
    qint64 height = 0;
    qint64 bandwidth = 0;
    QString uri;
    bool audioGroup = false;
};

// One variant per height, the one of the largest bandwidth (the first on a tie).
std::map<qint64, SizedVariant> parseVariants(const QByteArray &text)
{
    static const QRegularExpression resolution(QStringLiteral(R"(RESOLUTION=\d+x(\d+))"));
    // The leading colon or comma keeps AVERAGE-BANDWIDTH from matching. From
    // "AVERAGE-BANDWIDTH=900000,BANDWIDTH=1200000" the value read is 1200000, the peak rate that
    // estimate needs for its cap.
    static const QRegularExpression bandwidth(QStringLiteral(R"([:,]BANDWIDTH=(\d+))"));
    std::map<qint64, SizedVariant> byHeight;
    std::optional<QString> pending;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
            pending = line;
            continue;
        }
        // Blank lines and other tags may stand between the variant tag and its address, so the
        // pending tag survives them. An address without a preceding tag is ignored.
        if (!pending || line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        SizedVariant variant;
        variant.height = resolution.match(*pending).captured(1).toLongLong();
        variant.bandwidth = bandwidth.match(*pending).captured(1).toLongLong();
        variant.uri = line;
        variant.audioGroup = pending->contains(QLatin1String("AUDIO="));
        pending.reset();
        // A tag without RESOLUTION yields height 0 and is dropped, since there would be no label
        // such as "720p" to file it under.
        if (variant.height <= 0) continue;
        const auto it = byHeight.find(variant.height);
        if (it == byHeight.end() || variant.bandwidth > it->second.bandwidth) byHeight[variant.height] = variant;
    }
    return byHeight;
}

struct Segment {
    double duration = 0;
    QString uri;
    std::optional<qint64> length;
};

// Pairs each address with the tags before it. "#EXTINF:9.6,title" gives 9.6 seconds and
// "#EXT-X-BYTERANGE:75232@0" gives 75232 bytes. An address without a readable duration is left
// out.
QList<Segment> parseSegments(const QByteArray &text)
{
    QList<Segment> segments;
    std::optional<double> duration;
    std::optional<qint64> length;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("#EXTINF:"))) {
            bool ok = false;
            const double value = line.mid(8).section(QLatin1Char(','), 0, 0).trimmed().toDouble(&ok);
            duration = ok ? std::optional<double>(value) : std::nullopt;
        } else if (line.startsWith(QLatin1String("#EXT-X-BYTERANGE:"))) {
            bool ok = false;
            const qint64 value = line.mid(17).section(QLatin1Char('@'), 0, 0).trimmed().toLongLong(&ok);
            length = ok ? std::optional<qint64>(value) : std::nullopt;
        } else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) && duration) {
            segments.append({*duration, line, length});
            // Both values belong to one segment. Without the reset, the next address would inherit
            // them.
            duration.reset();
            length.reset();
        }
    }
    return segments;
}

// The bytes of the media playlist `text` read from `uri`.
QCoro::Task<std::optional<qint64>> playlistBytes(QByteArray text, QUrl uri, qint64 bandwidth, std::shared_ptr<Pool> pool,
                                                 CancelToken token)
{
    try {
        // Without the end tag the playlist may still grow, so its total is unknown.
        if (!text.contains("#EXT-X-ENDLIST")) co_return std::nullopt;
        const QList<Segment> segments = parseSegments(text);
        if (segments.isEmpty()) co_return std::nullopt;
        // When every segment states its byte range, the sum is exact and no request is needed. A
        // single missing length sends the whole playlist to sampling.
        if (std::all_of(segments.cbegin(), segments.cend(), [](const Segment &s) { return s.length.has_value(); })) {
            qint64 sum = 0;
            for (const Segment &s : segments) sum += *s.length;
            co_return sum;
        }
        double total = 0;
        for (const Segment &s : segments) total += s.duration;
        std::vector<QCoro::Task<std::optional<qint64>>> asked;
        const QList<int> positions = HlsRenditionSize::sampleEvenly(int(segments.size()));
        for (int position : positions) {
            // Each task starts as soon as it is created, and the pool does the throttling. The
            // lambda takes parameters and captures nothing because the closure is gone after this
            // statement, while the coroutine's parameters live on in its own frame.
            asked.push_back([](QUrl url, std::shared_ptr<Pool> pool, CancelToken token) -> QCoro::Task<std::optional<qint64>> {
                co_await pool->enter();
                std::optional<qint64> length;
                // The exception is swallowed here so that leave() is reached after a failure too.
                // A lost place would in time stall the waiting requests.
                try {
                    length = co_await contentLength(url, token);
                } catch (...) {
                }
                pool->leave();
                co_return length;
            }(uri.resolved(QUrl(segments[position].uri)), pool, token));
        }
        QList<std::pair<double, std::optional<qint64>>> samples;
        // Results are awaited in the order asked, which pairs each size with its own segment's
        // duration. The other requests go on while one is awaited.
        for (int i = 0; i < positions.size(); ++i) samples.append({segments[positions[i]].duration, co_await std::move(asked[i])});
        co_return HlsRenditionSize::estimate(samples, total, bandwidth);
    } catch (...) {
        co_return std::nullopt;
    }
}

// Failures end here as nullopt, so one unreachable playlist does not spoil the other heights.
QCoro::Task<std::optional<qint64>> renditionBytes(QUrl uri, qint64 bandwidth, std::shared_ptr<Pool> pool, CancelToken token)
{
    QByteArray text;
    try {
        text = co_await get(uri, token);
    } catch (...) {
        co_return std::nullopt;
    }
    co_return co_await playlistBytes(std::move(text), std::move(uri), bandwidth, std::move(pool), std::move(token));
}

} // namespace

QList<int> HlsRenditionSize::sampleEvenly(int count)
{
    QList<int> positions;
    if (count <= kSamples) {
        for (int i = 0; i < count; ++i) positions.append(i);
        return positions;
    }
    // Takes the middle of 16 equal stretches: 100 segments give positions 3, 9 and so on up to 96.
    // Above 16 segments the stretches are longer than one, so no position repeats.
    for (int i = 0; i < kSamples; ++i) positions.append(std::min(count - 1, int(std::floor((i + 0.5) * count / kSamples))));
    return positions;
}

std::optional<qint64> HlsRenditionSize::estimate(const QList<std::pair<double, std::optional<qint64>>> &samples,
                                                 double totalSeconds, qint64 bandwidth)
{
    std::vector<double> rates;
    double sizes = 0, seconds = 0;
    for (const auto &[duration, size] : samples) {
        if (!size || *size <= 0 || duration <= 0) continue;
        rates.push_back(double(*size) / duration);
        sizes += double(*size);
        seconds += duration;
    }
    const auto usable = qsizetype(rates.size());
    // At least two samples are needed, because the variance divides by their number less one, and
    // at least half of those asked must have answered: 8 of 16.
    if (usable < 2 || 2 * usable < samples.size()) return std::nullopt;
    double mean = 0;
    for (double rate : rates) mean += rate;
    mean /= double(usable);
    double variance = 0;
    for (double rate : rates) variance += (rate - mean) * (rate - mean);
    const double standardError = std::sqrt(variance / double(usable - 1) / double(usable));
    // One and a half standard errors are added so that the estimate leans high when rates vary.
    // Two 10-second samples of 1000000 and 1200000 bytes give 110000 bytes per second and an error
    // of 10000, hence 125000, or 75000000 bytes over 600 seconds.
    double bytes = (sizes / seconds + 1.5 * standardError) * totalSeconds;
    // The declared bandwidth is a peak in bits per second, so it bounds the total: 960000 over 600
    // seconds caps that example at 72000000 bytes. Zero means no bandwidth is known and lifts the
    // cap.
    if (bandwidth > 0) bytes = std::min(bytes, double(bandwidth) / 8.0 * totalSeconds);
    return qint64(std::llround(bytes));
}

// Fills the map as heights finish, under keys such as "720p", and returns when all have been
// tried. Failure to fetch the first playlist is thrown to the caller.
QCoro::Task<> HlsRenditionSize::measure(QString urlText, std::shared_ptr<Sizes> sizes, CancelToken token)
{
    const QUrl master(urlText);
    if (!measurable(master)) co_return;
    const QByteArray text = co_await get(master, token);
    const auto pool = std::make_shared<Pool>();
    if (!text.contains("#EXT-X-STREAM-INF")) {
        // A stream of one quality, addressed by its media playlist: the
        // downloader names that quality "Default" and has no bit rate to
        // estimate it from, so this measure is the only size it gets.
        const std::optional<qint64> bytes = co_await playlistBytes(text, master, 0, pool, token);
        if (bytes && *bytes > 0) sizes->insert(HlsRenditionSize::singleQuality(), desktop_hls::mebibytesOneDecimal(double(*bytes)));
        co_return;
    }
    // Heights that share an address share one fetch and one result. The map is walked from the
    // lowest height up, so the first one to name an address also supplies the bandwidth for its
    // cap.
    QHash<QUrl, AwaitableValue<std::optional<qint64>>> byUri;
    std::vector<QCoro::Task<>> heights;
    for (const auto &[height, variant] : parseVariants(text)) {
        if (variant.audioGroup) continue; // its sound is elsewhere: a sum of the video alone would mislead
        const QUrl uri = master.resolved(QUrl(variant.uri));
        if (!byUri.contains(uri)) {
            AwaitableValue<std::optional<qint64>> count;
            byUri.insert(uri, count);
            // The returned task is dropped, but the coroutine runs on and owns copies of its
            // arguments. It must reach set() or the heights awaiting this value would hang;
            // renditionBytes reports failure as a value, which keeps that so.
            [](QUrl uri, qint64 bandwidth, std::shared_ptr<Pool> pool, CancelToken token,
               AwaitableValue<std::optional<qint64>> count) -> QCoro::Task<> {
                count.set(co_await renditionBytes(uri, bandwidth, pool, token));
            }(uri, variant.bandwidth, pool, token, count);
        }
        heights.push_back([](AwaitableValue<std::optional<qint64>> count, std::shared_ptr<Sizes> sizes,
                             QString label) -> QCoro::Task<> {
            const std::optional<qint64> bytes = co_await count;
            if (bytes && *bytes > 0) sizes->insert(label, desktop_hls::mebibytesOneDecimal(double(*bytes)));
        }(byUri.value(uri), sizes, QString::number(height) + QLatin1Char('p')));
    }
    for (QCoro::Task<> &height : heights) co_await std::move(height);
}

// The first variant listed stands for the whole stream. The result is in milliseconds, and 0 means
// unknown: no variant address, or a playlist without its end tag. These fetches carry no cancel
// token.
QCoro::Task<qint64> HlsPlaylistDuration::read(QString urlText)
{
    const QUrl url(urlText);
    QByteArray text = co_await get(url, std::nullopt);
    if (text.contains("#EXT-X-STREAM-INF")) {
        const std::optional<QString> variant = firstVariant(text);
        if (!variant) co_return 0;
        text = co_await get(url.resolved(QUrl(*variant)), std::nullopt);
    }
    co_return mediaDurationMs(text);
}

qint64 HlsPlaylistDuration::mediaDurationMs(const QByteArray &text)
{
    if (!text.contains("#EXT-X-ENDLIST")) return 0;
    double seconds = 0;
    for (const QByteArray &line : hls::playlistLines(text))
        if (line.startsWith("#EXTINF:")) seconds += hls::tagSeconds(line);
    // Rounding once, after the sum, keeps errors from adding up: three segments of 9.6096 seconds
    // give 28829 ms, where rounding each would give 28830.
    return qint64(std::llround(seconds * 1000.0));
}

// Returns the address as written, which may be relative; read resolves it against the master's
// address.
std::optional<QString> HlsPlaylistDuration::firstVariant(const QByteArray &text)
{
    bool seen = false;
    for (const QByteArray &line : hls::playlistLines(text)) {
        if (line.startsWith("#EXT-X-STREAM-INF")) seen = true;
        else if (seen && !line.startsWith('#')) return QString::fromUtf8(line);
    }
    return std::nullopt;
}
