// The picture shared beside a certificate's text, fetched from a real https
// peer on the loopback whose certificate and key are made for the run.
#include "utils/share/share_image.h"

#include "support/coro_wait.h"
#include "support/file_modes.h"
#include "support/https_peer.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTest>
#include <sys/stat.h>

namespace {

// Checks what `share_image::fetch` leaves on disk: the exact bytes in an owner-only file for a
// good https picture, and no file for an address or answer it refuses. SetUp starts the peer, then
// sets up trust in it, then removes the share folder so that files of an earlier run cannot affect
// the result. The peer also notes the paths asked for, which shows whether a refusal came before
// or after the request.
class ShareImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.start()) << "no https peer";
        trust.emplace(peer);
        QDir(share_image::folder()).removeRecursively();
    }

    test_env::HttpsPeer peer;
    // Optional because it is built from a peer that has already started; declared after `peer`, it
    // is destroyed first.
    std::optional<test_env::TrustedPeer> trust;
};

int modeOf(const QString &path)
{
    struct stat info {};
    // The mask keeps the nine permission bits and drops the file type; -1 for a failed `stat`
    // matches no mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

TEST_F(ShareImageTest, AnHttpsPictureIsKeptForItsUserAlone)
{
    const auto path = test_env::wait(share_image::fetch(QUrl(peer.url("/cert.png"))));
    ASSERT_TRUE(path.has_value());
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), peer.picture);
    const QString folder = QFileInfo(*path).absolutePath();
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/share");
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(*path), 0600);
    EXPECT_TRUE(file_modes::openToOthers(folder).isEmpty());
}

TEST_F(ShareImageTest, WhatIsNotASafePictureGivesNone)
{
    // 65536 bytes against a limit of 16384.
    peer.hugeBytes = 64 << 10;
    test_env::ScopedSetting limit("ZOLVANI_MAX_PICTURE_BYTES", QByteArray::number(16 << 10));
    const struct {
        QString url;
        const char *why;
    } cases[] = {
        {peer.url("/cert.png").replace("https:", "http:"), "plain http"},
        {peer.url("/to-http"), "a redirect to http"},
        {peer.url("/huge.png"), "over the picture limit"},
        {QStringLiteral("file:///etc/passwd"), "a local file"},
        {QString(), "no address"},
    };
    for (const auto &c : cases) {
        const auto path = test_env::wait(share_image::fetch(QUrl(c.url)));
        EXPECT_FALSE(path.has_value()) << c.why;
    }
    EXPECT_FALSE(peer.asked.contains("/cert.png")) << "the http picture was never fetched";
    EXPECT_TRUE(peer.asked.contains("/huge.png"));
    EXPECT_TRUE(QDir(share_image::folder()).isEmpty());
}
