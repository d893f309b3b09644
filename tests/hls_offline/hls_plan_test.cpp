// The planner of the program's own downloader: which variant and audio a
// quality asks for, the local names, the rewritten playlists and the local
// master, and the streams it refuses.
#include "utils/download_manager/desktop_hls_plan.h"

#include <gtest/gtest.h>
#include <limits>

namespace hls_plan_test {

using namespace desktop_hls;

const QUrl kBase("https://cdn.example/c/master.m3u8?sig=abc");

// The list order is the file order, so an #EXT-X-STREAM-INF entry has to come before the entry
// with its address.
QByteArray masterOf(const QList<QByteArray> &lines) { return "#EXTM3U\n" + QByteArrayList(lines).join('\n') + '\n'; }

TEST(HlsPlan, AttributesVariantFiguresAndDuplicatePaths)
{
    const auto master = MasterPlaylist::parse(
        masterOf({"#EXT-X-STREAM-INF:BANDWIDTH=800000,AVERAGE-BANDWIDTH=700000,RESOLUTION=1280x720,CODECS=\"avc1.4d401f,mp4a.40.2\"",
                  "v/720.m3u8?sig=1", "#EXT-X-STREAM-INF:BANDWIDTH=400000,RESOLUTION=854x480", "v/720.m3u8?sig=2",
                  "#EXT-X-I-FRAME-STREAM-INF:BANDWIDTH=1,URI=\"iframes.m3u8\"", "#EXT-X-STREAM-INF:BANDWIDTH=x,RESOLUTION=wide",
                  "# a comment between the tag and its address", "v/other.m3u8"}),
        kBase);
    ASSERT_TRUE(master);
    // Three, not four: the I-frame entry carries its address in the tag and is no variant to
    // choose, and the plain "#" line is not taken for the third variant's address.
    ASSERT_EQ(master->variants.size(), 3);
    // AVERAGE-BANDWIDTH wins over BANDWIDTH where both are given: 700000, not 800000.
    EXPECT_EQ(master->variants[0].bandwidth(), 700000);
    EXPECT_EQ(master->variants[0].height(), 720);
    // The comma inside the quotes belongs to the value, so splitting the tag at every comma would
    // cut this short.
    EXPECT_EQ(master->variants[0].attributes.value("CODECS"), "avc1.4d401f,mp4a.40.2");
    EXPECT_EQ(master->variants[0].uri, QUrl("https://cdn.example/c/v/720.m3u8?sig=1"));
    // Figures that can't be read ("x", "wide") count as 0 and the variant is kept rather than the
    // playlist refused.
    EXPECT_EQ(master->variants[2].bandwidth(), 0);
    EXPECT_EQ(master->variants[2].height(), 0);
    // One media playlist path listed twice is one variant: the lower height stays.
    const QList<Variant> distinct = master->distinctVariants();
    // The query is left out of the comparison: "sig=1" and "sig=2" name the same path, so three
    // variants become two, and the 480 listing stands in the first place.
    ASSERT_EQ(distinct.size(), 2);
    EXPECT_EQ(distinct[0].height(), 480);
    // ... but a later listing without a resolution does not replace it.
    const auto unsized = MasterPlaylist::parse(
        masterOf({"#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=1280x720", "a.m3u8", "#EXT-X-STREAM-INF:BANDWIDTH=2", "a.m3u8"}), kBase);
    // A missing resolution reads as height 0, which a bare "lower height wins" would prefer over
    // 720.
    EXPECT_EQ(unsized->distinctVariants().first().height(), 720);
    // A media playlist is no master.
    EXPECT_FALSE(MasterPlaylist::parse("#EXTM3U\n#EXTINF:4,\nseg.ts\n#EXT-X-ENDLIST\n", kBase));
}

TEST(HlsPlan, QualityPicks)
{
    const auto master = MasterPlaylist::parse(
        masterOf({"#EXT-X-STREAM-INF:BANDWIDTH=3,RESOLUTION=1920x1080", "1080.m3u8", "#EXT-X-STREAM-INF:BANDWIDTH=2,RESOLUTION=1280x720",
                  "720.m3u8", "#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=640x360", "360.m3u8"}),
        kBase);
    // With heights 1080, 720 and 360 on offer, 540 lies 180 from both 720 and 360 and the lower is
    // taken. 240 is below everything and gets the lowest, 4000 is above everything and gets the
    // highest. The digits count wherever they stand in the label, as in "p1080".
    const struct {
        QString label;
        qint64 height;
    } cases[] = {{"720p", 720}, {"540p", 360}, {"240p", 360}, {"Default", 360}, {"HD", 360}, {"1080p", 1080}, {"p1080", 1080},
                 {"4000p", 1080}};
    for (const auto &c : cases) {
        const auto picked = master->pick(c.label);
        // Stops the test on an empty pick, which the next line would otherwise dereference; the
        // label tells which row failed.
        ASSERT_TRUE(picked) << c.label.toStdString();
        EXPECT_EQ(picked->height(), c.height) << c.label.toStdString();
    }
    // A label without a number asks for 480, which is how "Default" ends at 360 in the table
    // above.
    EXPECT_EQ(requestedHeight("Default"), 480);
    EXPECT_EQ(requestedHeight("720P"), 720);
}

TEST(HlsPlan, AudioRenditionFollowsTheVariantsGroup)
{
    // The subtitles share the group name "aud" and are DEFAULT as well, so matching on the group
    // alone could return them; the TYPE has to be checked too.
    const auto master = MasterPlaylist::parse(
        masterOf({"#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"first\",URI=\"a1.m3u8\"",
                  "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"main\",DEFAULT=YES,URI=\"a2.m3u8\"",
                  "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"bare\",NAME=\"none\",DEFAULT=YES",
                  "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"aud\",NAME=\"subs\",DEFAULT=YES,URI=\"s.m3u8\"",
                  "#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=1x720,AUDIO=\"aud\"", "with.m3u8",
                  "#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=1x480", "without.m3u8",
                  "#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=1x360,AUDIO=\"bare\"", "bare.m3u8"}),
        kBase);
    const auto audio = master->audioFor(master->variants[0]);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->attributes.value("NAME"), "main"); // the DEFAULT one, though second
    EXPECT_FALSE(master->audioFor(master->variants[1])); // no AUDIO attribute: sound travels in the video
    EXPECT_FALSE(master->audioFor(master->variants[2])); // a rendition without URI is never chosen
}

TEST(HlsPlan, KeysMapsAndSegmentNames)
{
    const QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n"
                            "#EXT-X-KEY:METHOD=NONE\n"
                            "#EXT-X-KEY:METHOD=AES-128,URI=\"https://keys.example/k?t=1\",IV=0x1\n"
                            "#EXT-X-MAP:URI=\"init.cmfv\"\n"
                            "#EXTINF:6.5,\npart7.M4S?sig=9   \n"
                            "\n#EXTINF:oops,\nnoext\n"
                            "#EXT-X-KEY:METHOD=AES-128,KEYFORMAT=\"identity\",URI=\"k2\"\n"
                            "#EXTINF:2,\nseg.aac\n#EXT-X-ENDLIST\n";
    // The last argument is the variant's bandwidth in bits per second, from which the byte figures
    // below are worked out.
    const MediaPlaylist media = MediaPlaylist::parse(text, kBase, 1000000);
    EXPECT_TRUE(media.ended);
    // 6.5 + 0 + 2: the unreadable "oops" adds nothing.
    EXPECT_DOUBLE_EQ(media.totalDuration, 8.5);
    QStringList names;
    for (const Resource &r : media.resources) names.append(r.localName);
    // Resources stand in playlist order, but keys, init sections and segments are numbered
    // separately. METHOD=NONE takes no number. A segment's extension comes from the path without
    // its query, in lower case, and is "ts" when there is none.
    EXPECT_EQ(names, (QStringList{"key_0.key", "init_0.mp4", "seg_00000.m4s", "seg_00001.ts", "key_1.key", "seg_00002.aac"}));
    EXPECT_EQ(media.resources[0].uri, QUrl("https://keys.example/k?t=1"));
    EXPECT_EQ(media.resources[2].uri, QUrl("https://cdn.example/c/part7.M4S?sig=9"));
    EXPECT_DOUBLE_EQ(media.resources[2].duration, 6.5);
    EXPECT_DOUBLE_EQ(media.resources[3].duration, 0.0); // unreadable, still downloaded
    EXPECT_EQ(media.resources[0].maxBytes, 4096);
    // The size limit has to leave room for the real segment: six seconds at this bandwidth are
    // already 750000 bytes. The next check keeps it below 64 MiB.
    EXPECT_GT(media.resources[2].maxBytes, 1000000 / 8 * 6);
    // 1000000 / 8 * 6.5 seconds.
    EXPECT_LT(media.resources[2].maxBytes, 64ll << 20);
    // What the stated bandwidth makes of each duration sizes its deadline.
    EXPECT_EQ(media.resources[2].expectedBytes, 812500);
    EXPECT_EQ(media.resources[3].expectedBytes, 0);
    EXPECT_EQ(media.resources[0].expectedBytes, 0);
    // The largest qint64 times 6.5 no longer fits the type, so multiplying before dividing by 8
    // would overflow. The estimate must stay positive and within the resource's own limit.
    const MediaPlaylist boasting = MediaPlaylist::parse(text, kBase, std::numeric_limits<qint64>::max());
    EXPECT_GT(boasting.resources[2].expectedBytes, 0);
    EXPECT_LE(boasting.resources[2].expectedBytes, boasting.resources[2].maxBytes);
    // Only addresses are replaced, by the local names listed above. IV, KEYFORMAT and even
    // "#EXTINF:oops," pass through unchanged, since decryption depends on the first two; blank
    // lines and trailing spaces go.
    EXPECT_EQ(media.rewritten,
              "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-KEY:METHOD=NONE\n"
              "#EXT-X-KEY:METHOD=AES-128,URI=\"key_0.key\",IV=0x1\n#EXT-X-MAP:URI=\"init_0.mp4\"\n"
              "#EXTINF:6.5,\nseg_00000.m4s\n#EXTINF:oops,\nseg_00001.ts\n"
              "#EXT-X-KEY:METHOD=AES-128,KEYFORMAT=\"identity\",URI=\"key_1.key\"\n#EXTINF:2,\nseg_00002.aac\n#EXT-X-ENDLIST\n");
}

TEST(HlsPlan, TheHundredThousandAndFirstSegmentHasSixDigits)
{
    QByteArray text = "#EXTM3U\n";
    // Runs to 100000 inclusive, so the last index is the first that outgrows five digits. The
    // padding is a minimum width: nothing is cut off, and no name repeats.
    for (int i = 0; i <= 100000; ++i) text += "#EXTINF:1,\ns" + QByteArray::number(i) + ".ts\n";
    const MediaPlaylist media = MediaPlaylist::parse(text, kBase);
    EXPECT_EQ(media.resources.last().localName, "seg_100000.ts");
    // Without #EXT-X-ENDLIST the playlist does not count as ended.
    EXPECT_FALSE(media.ended);
}

TEST(HlsPlan, RefusedStreams)
{
    // Reasons are compared word for word. A key without KEYFORMAT is reported as "identity", the
    // default.
    const struct {
        QByteArray text;
        QString reason;
    } cases[] = {
        {"#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"k\"\n", "DRM-protected (SAMPLE-AES, identity)"},
        {"#EXT-X-KEY:METHOD=AES-128,KEYFORMAT=\"com.apple.streamingkeydelivery\",URI=\"k\"\n",
         "DRM-protected (AES-128, com.apple.streamingkeydelivery)"},
        {"#EXT-X-MAP:URI=\"i.mp4\",BYTERANGE=\"100@0\"\n", "byte-range init sections"},
        {"#EXTINF:1,\n#EXT-X-BYTERANGE:100@0\ns.ts\n", "byte-range segments"},
        {"#EXTINF:1,\nfile:///etc/passwd\n", "the playlist names an address that is not http(s) (file:)"},
        {"#EXT-X-KEY:METHOD=AES-128,URI=\"data:text/plain,abc\"\n", "the playlist names an address that is not http(s) (data:)"},
        {"#EXTINF:1,\nhttp://cdn.example/s.ts\n", "the playlist names a plain http address that is not loopback"},
    };
    for (const auto &c : cases) {
        try {
            MediaPlaylist::parse("#EXTM3U\n" + c.text, kBase);
            // Reached only if parse accepted the stream. It records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << c.text.constData();
        } catch (const UnsupportedStream &refused) {
            EXPECT_EQ(refused.reason(), c.reason) << c.text.constData();
            EXPECT_EQ(QString::fromUtf8(refused.what()), "Unsupported HLS stream: " + c.reason);
        }
    }
    // A key without an address is a broken playlist, not an unsupported one, hence the other
    // exception type. The missing #EXTM3U is not the cause: the loopback text below lacks it too
    // and parses.
    EXPECT_THROW(MediaPlaylist::parse("#EXT-X-KEY:METHOD=AES-128\n", kBase), MalformedPlaylist);
    // Loopback may be plain http (tests and local runs).
    EXPECT_NO_THROW(MediaPlaylist::parse("#EXTINF:1,\nhttp://127.0.0.1:9/s.ts\n", kBase));
}

TEST(HlsPlan, LocalMasterAttributeOrder)
{
    Plan plan;
    // Listed out of order on purpose: the output has its own fixed order, starting with BANDWIDTH.
    plan.variant.attributes = {{"FRAME-RATE", "25.000"}, {"CODECS", "avc1,mp4a"}, {"RESOLUTION", "640x360"},
                               {"BANDWIDTH", "500000"}, {"AUDIO", "g"}};
    // AUDIO="g" is left out, because without a chosen rendition the local master defines no such
    // group.
    EXPECT_EQ(plan.localMaster(), "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=500000,RESOLUTION=640x360,CODECS=\"avc1,mp4a\","
                                  "FRAME-RATE=25.000\nvideo/index.m3u8\n");
    // With a rendition the group is called "audio" in both tags, whatever the source called it;
    // the two must agree for a player to find the sound.
    plan.audio = Rendition{{{"NAME", "English"}}, QUrl("https://cdn.example/a.m3u8")};
    EXPECT_EQ(plan.localMaster(),
              "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"audio\",NAME=\"English\",DEFAULT=YES,AUTOSELECT=YES,"
              "URI=\"audio/index.m3u8\"\n#EXT-X-STREAM-INF:BANDWIDTH=500000,RESOLUTION=640x360,CODECS=\"avc1,mp4a\","
              "FRAME-RATE=25.000,AUDIO=\"audio\"\nvideo/index.m3u8\n");
    // A plan made from a plain media playlist.
    EXPECT_EQ(Plan{}.localMaster(), "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=0\nvideo/index.m3u8\n");
}

TEST(HlsPlan, FingerprintIgnoresAddressesButNotTheVariant)
{
    // The signature goes into the variant's address and every segment's, so two signatures give
    // plans that share no address.
    const auto planFor = [](const QByteArray &sig, const QByteArray &resolution, int segments) {
        Plan plan;
        plan.variant.uri = QUrl("https://cdn.example/" + sig + "/v.m3u8");
        plan.variant.attributes = {{"BANDWIDTH", "1"}, {"RESOLUTION", QString::fromLatin1(resolution)}};
        QByteArray text;
        for (int i = 0; i < segments; ++i) text += "#EXTINF:4,\nhttps://cdn.example/" + sig + "/s" + QByteArray::number(i) + ".ts\n";
        plan.tracks.append({"video", MediaPlaylist::parse(text, plan.variant.uri)});
        return plan.fingerprint();
    };
    EXPECT_EQ(planFor("sig-a", "1x240", 3), planFor("sig-b", "1x240", 3));
    EXPECT_NE(planFor("sig-a", "1x240", 3), planFor("sig-a", "1x180", 3));
    EXPECT_NE(planFor("sig-a", "1x240", 3), planFor("sig-a", "1x240", 4));
}

TEST(HlsPlan, QualitiesFromDeclaredBandwidth)
{
    const auto master = MasterPlaylist::parse(
        masterOf({"#EXT-X-STREAM-INF:BANDWIDTH=8000000,RESOLUTION=1x720", "a.m3u8", "#EXT-X-STREAM-INF:BANDWIDTH=9000000,RESOLUTION=2x720",
                  "b.m3u8", "#EXT-X-STREAM-INF:BANDWIDTH=0,RESOLUTION=1x360", "c.m3u8", "#EXT-X-STREAM-INF:BANDWIDTH=5", "d.m3u8"}),
        kBase);
    // The second argument is the length in seconds. The two 720 variants merge into one entry that
    // takes the higher bandwidth, and the variant without a resolution gets no entry.
    const QVariantList qualities = qualitiesOf(*master, 60.0);
    ASSERT_EQ(qualities.size(), 2);
    EXPECT_EQ(qualities[0].toMap()["quality"], "720p");
    // 67500000 bytes / 1048576 = 64.37, rounded to one decimal.
    EXPECT_DOUBLE_EQ(qualities[0].toMap()["sizeMb"].toDouble(), 64.4); // 9e6 / 8 * 60 bytes
    EXPECT_EQ(qualities[1].toMap()["quality"], "360p");
    // An unknown bandwidth still lists the quality, with size 0.
    EXPECT_DOUBLE_EQ(qualities[1].toMap()["sizeMb"].toDouble(), 0.0);
}

} // namespace hls_plan_test
