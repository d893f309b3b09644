// The "hls_download" method table, the progress stream's replay on listen,
// deletion confined to the download folder, and choosing a variant.
#include "core/channels/method_channel.h"
#include "core/channels/plugin_registry.h"
#include "hls_download/hls_download_manager.h"
#include "hls_download/hls_playlist.h"
#include "host_plugins.h"
#include "hls_stream_fixture.h"
#include "support/coro_wait.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hls_channel_test {

class HlsChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.filePath("downloads");
        manager = std::make_unique<HlsDownloadManager>(root);
        manager->attach(false);
    }
    void TearDown() override
    {
        EventChannel::named("hls_download_progress").cancel();
        manager.reset();
    }

    QVariant call(const QString &method, const QVariant &arguments = {})
    {
        return test_env::wait(MethodChannels::instance().invoke("hls_download", method, arguments));
    }

    void seed(const QStringList &ids)
    {
        QJsonObject top;
        for (const QString &id : ids)
            top.insert(id, QJsonObject{{"contentId", id}, {"title", ""}, {"state", "completed"}, {"percent", 1.0},
                                       {"bytesDownloaded", 10}, {"totalBytes", 10}});
        manager.reset();
        QDir().mkpath(root);
        QFile file(root + "/registry.json");
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(top).toJson());
        file.close();
        manager = std::make_unique<HlsDownloadManager>(root);
        manager->attach(false);
    }

    QTemporaryDir dir;
    QString root;
    std::unique_ptr<HlsDownloadManager> manager;
};

} // namespace hls_channel_test

using hls_channel_test::HlsChannel;

TEST_F(HlsChannel, MethodTableRepliesAndRefusals)
{
    const QVariantMap noId{{"title", "x"}};
    const struct {
        QString method;
        QVariant arguments;
        QString code;    // empty: a value
        QString message;
    } cases[] = {
        {"startDownload", QVariantList{"https://x/a.m3u8", "id"}, "INVALID_ARG", "url and contentId are required"},
        {"startDownload", QVariantMap{{"url", "https://x/a.m3u8"}}, "INVALID_ARG", "url and contentId are required"},
        {"startDownload", QVariantMap{{"url", 5}, {"contentId", "a"}}, "INVALID_ARG", "url and contentId are required"},
        {"startDownload", QVariantMap{{"url", "not a url at all"}, {"contentId", "a"}}, "INVALID_ARG", "Invalid url"},
        {"startDownload", QVariantMap{{"url", "file:///etc/passwd"}, {"contentId", "a"}}, "INVALID_ARG", "Invalid url"},
        {"pauseDownload", noId, "INVALID_ARG", "contentId is required"},
        {"resumeDownload", noId, "INVALID_ARG", "contentId is required"},
        {"cancelDownload", noId, "INVALID_ARG", "contentId is required"},
        {"deleteDownload", QVariantMap{{"contentId", 7}}, "INVALID_ARG", "contentId is required"},
        {"getQualities", noId, "INVALID_ARG", "url is required"},
        {"getQualities", QVariantMap{{"url", "::"}}, "INVALID_ARG", "Invalid url"},
        // Nothing would move: never a "downloading" that stays put.
        {"resumeDownload", QVariantMap{{"contentId", "nothing"}}, "NO_ACTIVE_TASK", "contentId has no running download"},
        {"pauseDownload", QVariantMap{{"contentId", "nothing"}}, "NO_ACTIVE_TASK", "contentId has no running download"},
    };
    for (const auto &c : cases) {
        try {
            call(c.method, c.arguments);
            ADD_FAILURE() << c.method.toStdString() << " answered a value";
        } catch (const ChannelError &e) {
            EXPECT_EQ(e.code(), c.code) << c.method.toStdString();
            EXPECT_EQ(e.message(), c.message) << c.method.toStdString();
        }
    }
    EXPECT_TRUE(manager->registry().isEmpty());
    EXPECT_EQ(call("getDownloads"), QVariant(QVariantList{}));
    EXPECT_FALSE(call("getDownloadProgress", QVariantMap{}).isValid());
    EXPECT_FALSE(call("getDownloadProgress", QVariantMap{{"contentId", "unknown"}}).isValid());
    EXPECT_FALSE(call("deleteDownload", QVariantMap{{"contentId", "unknown"}}).isValid());
    EXPECT_THROW(call("StartDownload", QVariantMap{}), ChannelNotImplemented);
    EXPECT_THROW(call("getdownloads"), ChannelNotImplemented);
}

TEST_F(HlsChannel, ListingGivesEveryEntryWithoutSpeed)
{
    seed({"a", "b"});
    const QVariantList list = call("getDownloads").toList();
    ASSERT_EQ(list.size(), 2);
    for (const QVariant &item : list) {
        EXPECT_EQ(item.toMap()["speedBps"].toLongLong(), 0);
        EXPECT_EQ(item.toMap()["state"].toString(), "completed");
    }
    EXPECT_EQ(call("getDownloadProgress", QVariantMap{{"contentId", "b"}}).toMap()["contentId"].toString(), "b");
}

TEST_F(HlsChannel, ListeningReplaysEveryEntryAndANewListenerReplacesTheOld)
{
    seed({"a", "b", "c"});
    EventChannel &channel = EventChannel::named("hls_download_progress");
    QObject firstOwner, secondOwner;
    QVariantList first, second;
    channel.listen(&firstOwner, [&](const QVariant &event) { first.append(event); });
    ASSERT_EQ(first.size(), 3);
    QStringList ids;
    for (const QVariant &e : first) ids.append(e.toMap()["contentId"].toString());
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"a", "b", "c"}));

    channel.listen(&secondOwner, [&](const QVariant &event) { second.append(event); });
    EXPECT_EQ(second.size(), 3);
    call("deleteDownload", QVariantMap{{"contentId", "b"}});
    EXPECT_EQ(first.size(), 3); // the replaced listener hears nothing more
    ASSERT_EQ(second.size(), 4);
    EXPECT_EQ(second.last().toMap(), hlsRemovedEventMap("b"));

    channel.cancel();
    call("deleteDownload", QVariantMap{{"contentId", "a"}});
    EXPECT_EQ(second.size(), 4);
    EXPECT_EQ(manager->registry().keys(), QStringList{"c"});
}

TEST_F(HlsChannel, DeleteRemovesOnlyInsideTheDownloadFolder)
{
    QTemporaryDir outside;
    QFile precious(outside.filePath("precious.txt"));
    precious.open(QIODevice::WriteOnly);
    precious.write("keep me");
    precious.close();
    const QString inside = root + "/c_finished";
    QDir().mkpath(inside);
    QFile(inside + "/index.m3u8").open(QIODevice::WriteOnly);
    QFile::link(outside.path(), root + "/c_link");

    QJsonObject top;
    const auto entry = [](const QString &id, const QString &path) {
        return QJsonObject{{"contentId", id}, {"title", ""}, {"state", "completed"}, {"percent", 1.0},
                           {"bytesDownloaded", 1}, {"totalBytes", 1},
                           {"bookmarkData", QString::fromLatin1(path.toUtf8().toBase64())}};
    };
    top.insert("out", entry("out", outside.path()));
    top.insert("dots", entry("dots", root + "/../" + QFileInfo(outside.path()).fileName()));
    top.insert("link", entry("link", root + "/c_link"));
    top.insert("root", entry("root", root));
    top.insert("in", entry("in", inside));
    manager.reset();
    QFile file(root + "/registry.json");
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(top).toJson());
    file.close();
    manager = std::make_unique<HlsDownloadManager>(root);
    manager->attach(false);

    for (const char *id : {"out", "dots", "link", "root", "in"}) call("deleteDownload", QVariantMap{{"contentId", id}});
    EXPECT_TRUE(QFile::exists(outside.filePath("precious.txt")));
    EXPECT_TRUE(QFileInfo(outside.path()).isDir());
    EXPECT_TRUE(QFileInfo(root + "/c_link").isSymLink()) << "a link out of the folder is left alone";
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_TRUE(QFileInfo(root + "/registry.json").isFile());
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_TRUE(manager->registry().isEmpty());
}

TEST(HlsPlaylist, VariantChoiceFollowsTheAskedHeight)
{
    const auto variants = [](std::initializer_list<std::optional<qint64>> heights) {
        QList<hls_playlist::Variant> list;
        qint64 rate = 1000;
        for (const auto &h : heights) list.append({QUrl("https://x/" + QString::number(rate)), h, rate++, {}, {}});
        return list;
    };
    const auto four = variants({1080, 720, 480, 360});
    const auto twins = variants({720, 480, 720});
    const struct {
        QList<hls_playlist::Variant> list;
        QString label;
        int expected;
    } cases[] = {
        {four, "720p", 1}, {four, "700p", 2}, {four, "240p", -1}, {four, "HD", 2}, {four, "", 2},
        {four, "p720p", 1}, {four, "720P", 2}, {four, "+720p", 1}, {four, "-5p", -1},
        {twins, "720p", 0}, {twins, "1000p", 0}, {variants({std::nullopt, 0, 360}), "480p", 2},
        {variants({std::nullopt}), "480p", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hls_playlist::resolveVariant(c.list, c.label), c.expected) << c.label.toStdString();
    EXPECT_EQ(hls_playlist::qualityLabels(variants({720, 1080, 720, std::nullopt})), (QStringList{"1080p", "720p"}));
}

TEST(HlsPlaylist, LocalCopyNamesOnlyLocalFilesAndRefusesOtherSchemes)
{
    const QByteArray media = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n"
                             "#EXT-X-KEY:METHOD=AES-128,URI=\"https://keys.example/k?sig=abc\",IV=0x01\n"
                             "#EXT-X-MAP:URI=\"init.mp4\"\n"
                             "#EXTINF:2,\nseg0.m4s?sig=1\n#EXT-X-BYTERANGE:100@0\n#EXTINF:2,\nall.m4s\n"
                             "#EXT-X-BYTERANGE:100@100\n#EXTINF:2,\nall.m4s\n";
    QString error;
    const auto local = hls_playlist::localMedia(media, QUrl("https://cdn.example/v/index.m3u8?token=t"), "v_", &error);
    ASSERT_TRUE(local) << error.toStdString();
    EXPECT_FALSE(local->playlist.contains("http"));
    EXPECT_TRUE(local->playlist.contains("URI=\"v_key0.key\",IV=0x01"));
    EXPECT_TRUE(local->playlist.contains("#EXT-X-MAP:URI=\"v_init0.mp4\""));
    EXPECT_TRUE(local->playlist.endsWith("#EXT-X-ENDLIST\n"));
    EXPECT_EQ(local->resources.size(), 4); // the byte ranges of one file share it
    EXPECT_EQ(local->resources[2].url, QUrl("https://cdn.example/v/seg0.m4s?sig=1"));
    // Every file has a cap from the playlist's figures: a key is small, and a
    // file of byte ranges may hold what both ranges' seconds carry.
    EXPECT_EQ(local->resources[0].maxBytes, 4096);
    EXPECT_GT(local->resources[2].maxBytes, 0);
    EXPECT_EQ(local->resources[3].maxBytes, 2 * local->resources[2].maxBytes);

    for (const QByteArray &bad : {QByteArray("#EXTM3U\n#EXTINF:2,\nfile:///etc/passwd\n"),
                                  QByteArray("#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"skd://x\"\n#EXTINF:2,\na.ts\n"),
                                  QByteArray("#EXTM3U\n#EXT-X-ENDLIST\n")})
        EXPECT_FALSE(hls_playlist::localMedia(bad, QUrl("https://cdn.example/v/index.m3u8"), "", &error)) << bad.constData();
}

TEST(HostFacilities, StartUpServesTheDownloadChannelAndTheRegisteredPlugins)
{
    PluginRegistry registry;
    host_plugins::registerHostFacilities(registry);
    EXPECT_EQ(registry.requestedKeys().size(), 35);
    auto &channels = MethodChannels::instance();
    EXPECT_TRUE(channels.hasHandler("hls_download"));
    EXPECT_EQ(test_env::wait(channels.invoke("hls_download", "getDownloadProgress", QVariantMap{})), QVariant());
    const QVariantMap info = test_env::wait(channels.invoke("package_info", "getAll")).toMap();
    EXPECT_FALSE(info["appName"].toString().isEmpty());
    EXPECT_EQ(test_env::wait(channels.invoke("url_launcher", "canLaunch", QVariantMap{{"url", "file:///etc/passwd"}})),
              QVariant(false));
    EXPECT_FALSE(test_env::wait(channels.invoke("connectivity", "check")).toStringList().isEmpty());
    // A row with nothing behind it has no channel: a real "not implemented".
    EXPECT_THROW(test_env::wait(channels.invoke("camera", "takePicture")), ChannelNotImplemented);
    HlsDownloadManager::shared().detach();
}
