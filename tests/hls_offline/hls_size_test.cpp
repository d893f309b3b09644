// How large each quality of a stream is and how long it lasts: the sampled
// estimate and its rules, and a measurement of a real stream on loopback.
#include "support/coro_wait.h"
#include "utils/download_manager/hls_rendition_size.h"
#include "hls_stream_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace hls_size_test {

using Samples = QList<std::pair<double, std::optional<qint64>>>;

// Every sample lasts 6 seconds; the first `usable` of them carry `bytes` and the rest hold no
// size, as a segment whose size could not be learned. evenSamples(16, 7, 1000) gives seven sizes
// of 1000 and nine nullopt.
Samples evenSamples(int count, int usable, qint64 bytes)
{
    Samples samples;
    for (int i = 0; i < count; ++i) samples.append({6.0, i < usable ? std::optional<qint64>(bytes) : std::nullopt});
    return samples;
}

// Sums the segments on disk, the yardstick for the measured sizes. The name filter leaves the
// playlists out of the sum, and a folder without matching files gives 0.
qint64 folderSegmentBytes(const QString &variant)
{
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(hls_fixture::streamFolder() + "/" + variant).entryInfoList({"seg*.ts"}, QDir::Files))
        bytes += file.size();
    return bytes;
}

} // namespace hls_size_test

TEST(HlsSize, EstimateFromSampledSegments)
{
    using hls_size_test::evenSamples;
    // A bandwidth of 0 sets no cap here. At 800000 bits per second, 60 seconds allow 800000 * 60 /
    // 8 = 6000000 bytes, below the sampled 10000000, so the cap wins. The uneven pair has rates of
    // 100 and 300 bytes per second: mean 200, standard error 100, so (200 + 1.5 * 100) * 10
    // seconds = 3500.
    const struct {
        const char *name;
        hls_size_test::Samples samples;
        double seconds;
        qint64 bandwidth;
        std::optional<qint64> bytes;
    } cases[] = {
        {"equal rates, no error term", evenSamples(10, 10, 1000000), 60, 0, 10000000},
        {"the declared bandwidth does not cap a smaller size", evenSamples(10, 10, 1000000), 60, 8000000, 10000000},
        {"the declared bandwidth caps", evenSamples(10, 10, 1000000), 60, 800000, 6000000},
        {"7 of 16 usable is fewer than half", evenSamples(16, 7, 1000), 96, 0, std::nullopt},
        {"8 of 16 usable is enough", evenSamples(16, 8, 1000), 96, 0, 16000},
        {"one usable sample is not enough", evenSamples(1, 1, 1000), 6, 0, std::nullopt},
        {"uneven rates add 1.5 standard errors", {{1.0, 100}, {1.0, 300}}, 10, 0, 3500},
    };
    // An estimate that cannot be made is nullopt, which compares unequal to a size of 0.
    for (const auto &c : cases) EXPECT_EQ(HlsRenditionSize::estimate(c.samples, c.seconds, c.bandwidth), c.bytes) << c.name;
    EXPECT_EQ(HlsRenditionSize::sampleEvenly(3), (QList<int>{0, 1, 2}));
    const QList<int> spread = HlsRenditionSize::sampleEvenly(100);
    // Must hold before first() and last() are read, since neither may be called on an empty list.
    ASSERT_EQ(spread.size(), 16);
    // The ends fit the middles of sixteen spans of 6.25 segments: 3.125 and 96.875, cut to 3 and
    // 96.
    EXPECT_EQ(spread.first(), 3);
    EXPECT_EQ(spread.last(), 96);
}

TEST(HlsSize, DurationFromPlaylists)
{
    // The unreadable length adds nothing and does not void the rest, so 6.25 seconds give 6250.
    EXPECT_EQ(HlsPlaylistDuration::mediaDurationMs("#EXTM3U\n#EXTINF:6.25,\na.ts\n#EXTINF:x,\nb.ts\n#EXT-X-ENDLIST\n"), 6250);
    EXPECT_EQ(HlsPlaylistDuration::mediaDurationMs("#EXTM3U\n#EXTINF:6,\na.ts\n"), 0); // still live
    // The blank line and the note between the tag and its address are passed over, and the address
    // comes back as written, still relative.
    EXPECT_EQ(HlsPlaylistDuration::firstVariant("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\n\n# note\nlow/index.m3u8\nhigh.m3u8\n"),
              "low/index.m3u8");
    EXPECT_FALSE(HlsPlaylistDuration::firstVariant("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\n"));
}

TEST(HlsSize, MeasuresEachQualityOfARealStream)
{
    hls_fixture::StreamServer server;
    auto sizes = std::make_shared<HlsRenditionSize::Sizes>();
    test_env::wait(HlsRenditionSize::measure(server.masterUrl(), sizes, CancelToken()));
    ASSERT_EQ(sizes->keys(), (QStringList{"120p", "180p", "240p"}));
    // All twelve or so segments are sampled: the estimate is the sum and its error term.
    for (const auto &[label, variant] : {std::pair{"240p", "v0"}, {"180p", "v1"}, {"120p", "v2"}}) {
        const double actual = double(hls_size_test::folderSegmentBytes(variant)) / 1048576.0;
        // The lower bound is cut to a tenth to leave room for rounding: 1.27 actual accepts 1.2
        // and up. The upper one leaves room for the error term, here up to 2.64.
        EXPECT_GE(sizes->value(label), std::floor(actual * 10) / 10) << label;
        EXPECT_LE(sizes->value(label), actual * 2 + 0.1) << label;
    }
    int heads = 0;
    for (const auto &request : server.service().requests()) heads += request.method == "HEAD";
    EXPECT_GT(heads, 0);
    // Three qualities with at most sixteen sampled segments each. Counted before the later
    // measurements, whose requests would add to the records.
    EXPECT_LE(heads, 3 * 16);

    // Renditions whose sound is elsewhere are not measured.
    auto alt = std::make_shared<HlsRenditionSize::Sizes>();
    test_env::wait(HlsRenditionSize::measure(server.url("alt/master.m3u8"), alt, CancelToken()));
    EXPECT_TRUE(alt->isEmpty());

    // A stream addressed by its media playlist has one quality, measured all the same.
    auto single = std::make_shared<HlsRenditionSize::Sizes>();
    test_env::wait(HlsRenditionSize::measure(server.url("v0/index.m3u8"), single, CancelToken()));
    ASSERT_EQ(single->keys(), QStringList{HlsRenditionSize::singleQuality()});
    // v0 is the folder behind 240p, so both ways must reach the same figure.
    EXPECT_EQ(single->value(HlsRenditionSize::singleQuality()), sizes->value("240p"));

    // Plain http beyond loopback is never measured: nothing is asked.
    server.service().clearRecords();
    auto remote = std::make_shared<HlsRenditionSize::Sizes>();
    test_env::wait(HlsRenditionSize::measure("http://cdn.example/master.m3u8", remote, CancelToken()));
    EXPECT_TRUE(remote->isEmpty());

    const qint64 duration = test_env::wait(HlsPlaylistDuration::read(server.masterUrl()));
    EXPECT_NEAR(double(duration), 6000.0, 700.0);
}
