// Network pictures: decode budgets, the choice of picture, sized decoding,
// resized copies on disk with their expiry, the SQLite-indexed cache of
// question pictures and the in-memory cache limits; served on loopback.
#include "html_test_support.h"
#include "picture_fixtures.h"
#include "picture_server.h"
#include "support/quick_input.h"
#include "utils/images/cached_network_image.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/images/image_byte_store.h"
#include "utils/images/network_image_loader.h"
#include "utils/images/network_images.h"
#include "utils/images/sized_disk_cache_image.h"
#include "utils/theme/theme_settings.h"
#include "utils/widgets/my_widget.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTcpServer>
#include <QThreadPool>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace network_images;
// Follows a network picture from the choice of its decode size, through download and the disk and
// memory caches, to the QML items that show it. The first tests check plain calculations and keys.
// The fixture tests then serve generated pictures from a local server and count its hits, which
// tells a cached answer from a new download. Both disk caches are pointed at a temporary folder
// and at a clock the test can move, so expiry needs no waiting. Background copies must be finished
// before files are checked or the folder goes away.
constexpr qint64 day = 24LL * 3600 * 1000;

TEST(DecodeBudget, PhysicalPixelsWithinOneTo4096)
{
    // The box side is multiplied by the pixel ratio, rounded, then held within the limits: 5000
    // drops to 4096, and 0.3 would round to 0 but is raised to 1. A missing, zero, negative or
    // non-finite side gives no budget at all, which differs from a budget of 1.
    EXPECT_EQ(decodeBudget(100, 2), 200);
    EXPECT_EQ(decodeBudget(60, 2), 120);
    EXPECT_EQ(decodeBudget(5000, 1), 4096);
    EXPECT_EQ(decodeBudget(0.3, 1), 1);
    EXPECT_EQ(decodeBudget(2.5, 1), 3); // halves away from zero
    EXPECT_EQ(decodeBudget(0, 1), std::nullopt);
    EXPECT_EQ(decodeBudget(-4, 1), std::nullopt);
    EXPECT_EQ(decodeBudget(std::numeric_limits<double>::infinity(), 1), std::nullopt);
    EXPECT_EQ(decodeBudget(std::numeric_limits<double>::quiet_NaN(), 1), std::nullopt);
    EXPECT_EQ(decodeBudget(std::nullopt, 1), std::nullopt);
}

TEST(NetworkImageProvider, WithoutABoxTheWindowWidthIsTheBudget)
{
    // The window width is already in physical pixels, so 2880 is used as it stands and not doubled
    // by the ratio of 2.
    const ImageChoice choice = networkImageProvider(QStringLiteral("https://x/a.png"), std::nullopt, std::nullopt, 2, 2880);
    EXPECT_FALSE(choice.fullSize);
    EXPECT_EQ(choice.sized.decodeWidth, 2880);
    EXPECT_EQ(choice.sized.decodeHeight, std::nullopt);

    const ImageChoice noWindow = networkImageProvider(QStringLiteral("https://x/a.png"), std::nullopt, std::nullopt, 1, std::nullopt);
    EXPECT_TRUE(noWindow.fullSize);

    // An infinite side counts as not given, so the window width stands in for it, while the finite
    // height still yields its own budget of 50.
    const ImageChoice infiniteWidth = networkImageProvider(
        QStringLiteral("https://x/a.png"), std::numeric_limits<double>::infinity(), 50, 1, 1200);
    EXPECT_EQ(infiniteWidth.sized.decodeWidth, 1200);
    EXPECT_EQ(infiniteWidth.sized.decodeHeight, 50);

    const ImageChoice box = networkImageProvider(QStringLiteral("https://x/a.png"), 100, 60, 2, 2880);
    EXPECT_EQ(box.sized.decodeWidth, 200);
    EXPECT_EQ(box.sized.decodeHeight, 120);
}

TEST(ExtendedImageProvider, DecodeSizesThenFullSizeThenTheBox)
{
    const QString url = QStringLiteral("https://x/a.png");
    // An explicit decode size wins even though the full-size flag is set, and is scaled like a
    // box: 40 * 2 = 80. The flag counts only when no decode size is given, and the 100 x 100 box
    // only when neither applies.
    EXPECT_EQ(extendedImageProvider(url, 100, 100, 40, std::nullopt, true, 2, 1000).sized.decodeWidth, 80);
    EXPECT_TRUE(extendedImageProvider(url, 100, 100, std::nullopt, std::nullopt, true, 2, 1000).fullSize);
    EXPECT_EQ(extendedImageProvider(url, 100, 100, std::nullopt, std::nullopt, false, 2, 1000).sized.decodeHeight, 200);
}

TEST(ProgressLabel, OneDecimalOrNothing)
{
    // 425 of 1000 is 42.5 percent. An unknown total of 0 must not be divided by, and nothing
    // received yet gives an empty label too.
    EXPECT_EQ(progressLabel(425, 1000), QStringLiteral("42.5 %"));
    EXPECT_EQ(progressLabel(425, 0), QString());
    EXPECT_EQ(progressLabel(0, 1000), QString());
}

// One row holds the picture's own size, the optional budgets, and the size to decode at.
// worthACopy says whether the saving is large enough to keep a resized file.
struct TargetCase {
    const char *name;
    QSize intrinsic;
    std::optional<int> width;
    std::optional<int> height;
    QSize expected;
    bool worthACopy;
};
void PrintTo(const TargetCase &c, std::ostream *os) { *os << c.name; }
class TargetSizeTest : public testing::TestWithParam<TargetCase> {};

TEST_P(TargetSizeTest, DecodesAtTheBudgetNeverEnlarged)
{
    const TargetCase &c = GetParam();
    EXPECT_EQ(image_decoding::targetSize(c.intrinsic, c.width, c.height), c.expected);
    const double r = image_decoding::ratio(c.intrinsic, c.width, c.height);
    // The ratio applies to each side, so its square is the share of pixels left. A tenth of the
    // width leaves 0.01 and earns a copy; 3500 of 4000 leaves 0.875 squared, about 0.77, and does
    // not.
    EXPECT_EQ(r < 1 && r * r <= 0.5, c.worthACopy);
}

// With two budgets the larger ratio decides, so the picture covers both: 300/1000 is 0.3 and
// 300/500 is 0.6, which gives 600 x 300. A ratio above 1 is not applied, so a budget of 5000
// leaves 4000 x 3000 alone.
INSTANTIATE_TEST_SUITE_P(
    Images, TargetSizeTest,
    testing::Values(TargetCase{"TenthOfTheWidth", {4000, 3000}, 400, std::nullopt, {400, 300}, true},
                    TargetCase{"SlightlySmaller", {4000, 3000}, 3500, std::nullopt, {3500, 2625}, false},
                    TargetCase{"LargerBudget", {4000, 3000}, 5000, std::nullopt, {4000, 3000}, false},
                    TargetCase{"BothBudgetsByHeight", {1000, 500}, 300, 300, {600, 300}, true},
                    TargetCase{"OnlyHeight", {1000, 500}, std::nullopt, 100, {200, 100}, true}));

TEST(SizedDiskCacheImage, KeyTextAndCopyName)
{
    const SizedDiskCacheImage a(QStringLiteral("https://x/a.png"), 400, std::nullopt);
    EXPECT_EQ(a.toString(), QStringLiteral("SizedDiskCacheImage(\"https://x/a.png\", 400x-)"));
    // A missing side is written as 0 in the file name but as a dash in the readable text. The name
    // is a 32-character digest of the address plus the 6 characters of _400x0, so copies of one
    // picture at different sizes do not collide.
    EXPECT_TRUE(a.copyFileName().endsWith(QStringLiteral("_400x0")));
    EXPECT_EQ(a.copyFileName().size(), 32 + 6);
    EXPECT_EQ(a.copyFileName().left(32), ImageByteStore::digestName(QStringLiteral("https://x/a.png")));
    const SizedDiskCacheImage same(QStringLiteral("https://x/a.png"), 400, std::nullopt);
    const SizedDiskCacheImage other(QStringLiteral("https://x/a.png"), 400, 10);
    EXPECT_EQ(a, same);
    // Equal keys must hash equally, or a hash table would miss an entry it already holds.
    EXPECT_EQ(qHash(a), qHash(same));
    EXPECT_FALSE(a == other);
}

TEST(DecodedImageCache, KeepsAtMostTheCountAndBytesLeastRecentlyUsedOut)
{
    DecodedImageCache cache;
    // 50331648 bytes is 48 * 1024 * 1024.
    EXPECT_EQ(DecodedImageCache::defaultMaximumBytes, 50331648);
    EXPECT_EQ(DecodedImageCache::defaultMaximumCount, 150);
    QImage small(10, 10, QImage::Format_ARGB32); // 400 bytes
    small.fill(Qt::red);
    // These 151 pictures take only 60400 bytes, so it is the count limit, not the byte limit, that
    // pushes one out.
    for (int i = 0; i < 151; ++i) cache.insert(QString::number(i), small);
    EXPECT_EQ(cache.count(), 150);
    EXPECT_TRUE(cache.find(QStringLiteral("0")).isNull()); // the oldest went
    EXPECT_FALSE(cache.find(QStringLiteral("1")).isNull());

    // Lowering the limits evicts at once, without waiting for the next insert. Two pictures take
    // 800 bytes and a third would make 1200. The look-up of 1 just above renewed it, so it
    // survives although it is the oldest insert left.
    cache.setLimits(1000, 150); // room for two
    EXPECT_EQ(cache.count(), 2);
    EXPECT_FALSE(cache.find(QStringLiteral("1")).isNull()); // used last, so kept
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.bytes(), 0);
}

// Gives each test an empty cache folder, a local picture server and a movable clock, and takes the
// process-wide loaders back off them afterwards.
class SizedLoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The loader and the resized copies get the same folder and read the same m_wallNow
        // through the lambda, so one change to it ages both caches. The lambdas hold the fixture's
        // address, which is why TearDown has to replace them.
        NetworkImageLoader::resetForTesting(m_cache.path(), [this] { return m_wallNow; });
        SizedDiskCacheImage::resetForTesting(m_cache.path(), [this] { return m_wallNow; });
        m_server.put("/photo.png", pngBytes(800, 600));
        m_server.put("/small.png", pngBytes(120, 90));
        m_server.put("/anim.gif", animatedGifBytes(100, 100));
    }
    void TearDown() override
    {
        // Copies are written in the background, so they must end before the clock is replaced and
        // the temporary folder is removed. The kept-alive connections are dropped next, since the
        // server they lead to goes away with the fixture.
        SizedDiskCacheImage::waitForCopies();
        NetworkImageLoader::general().network().clearConnectionCache();
        NetworkImageLoader::htmlImages().network().clearConnectionCache();
        NetworkImageLoader::resetForTesting({});
        SizedDiskCacheImage::resetForTesting({});
    }

    // The done flag is separate from the other two members because the wait has to end on failure
    // as well as on success.
    struct Result {
        image_decoding::DecodedPicture picture;
        QString error;
        bool done = false;
    };
    // Turns the asynchronous load into a blocking call by running the event loop until the
    // callback has come or 20 seconds have passed. The context is declared after the result and so
    // destroyed before it, which keeps a late answer from writing to a result that is gone.
    Result load(const SizedDiskCacheImage &key)
    {
        Result result;
        QObject context;
        key.load(&context, {}, [&](const image_decoding::DecodedPicture &picture, const QString &error) {
            result = {picture, error, true};
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.done; }, 20000));
        // The callback may come before the resized copy is on disk; waiting here lets tests look
        // for the file, or for its absence, straight after load returns.
        SizedDiskCacheImage::waitForCopies();
        return result;
    }
    // Repeats the folder name used for the copies, so it has to change along with it.
    QString copyPath(const SizedDiskCacheImage &key) const
    {
        return m_cache.path() + QStringLiteral("/cacheimage_sized/") + key.copyFileName();
    }

    QTemporaryDir m_cache;
    PictureServer m_server;
    // Tests add days to this value instead of waiting; the caches see the change the next time
    // they ask for the time.
    qint64 m_wallNow = QDateTime::currentMSecsSinceEpoch();
};

TEST_F(SizedLoadTest, DecodesAtTheBudgetAndKeepsASmallCopy)
{
    // 200 of 800 is a ratio of 0.25, which leaves 0.0625 of the pixels, well under the half that
    // earns a copy.
    const SizedDiskCacheImage key(m_server.url("/photo.png"), 200, std::nullopt);
    const Result first = load(key);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_EQ(first.picture.image.size(), QSize(200, 150));
    EXPECT_EQ(m_server.hits("/photo.png"), 1);

    QImageReader copy(copyPath(key));
    EXPECT_EQ(copy.format(), QByteArray("png"));
    EXPECT_EQ(copy.size(), QSize(200, 150));
    // No file may be left under the .part name once the copy is complete.
    EXPECT_FALSE(QFile::exists(copyPath(key) + QStringLiteral(".part")));

    // The full-size file is gone from the loader's cache; the copy serves.
    NetworkImageLoader::general().store().clear();
    const Result second = load(key);
    EXPECT_EQ(second.picture.image.size(), QSize(200, 150));
    // The count is still 1 although the full-size file was cleared, so the second picture can only
    // have come from the resized copy.
    EXPECT_EQ(m_server.hits("/photo.png"), 1);
}

TEST_F(SizedLoadTest, NoCopyWhenItWouldNotSaveHalfThePixels)
{
    // 700/800 is 0.875, which gives a height of 525 but still leaves about 77 percent of the
    // pixels, so the full-size file is used again instead of a copy.
    const SizedDiskCacheImage key(m_server.url("/photo.png"), 700, std::nullopt);
    EXPECT_EQ(load(key).picture.image.size(), QSize(700, 525));
    EXPECT_FALSE(QFile::exists(copyPath(key)));

    const SizedDiskCacheImage larger(m_server.url("/small.png"), 400, std::nullopt);
    EXPECT_EQ(load(larger).picture.image.size(), QSize(120, 90)); // never enlarged
    EXPECT_FALSE(QFile::exists(copyPath(larger)));
}

TEST_F(SizedLoadTest, AnAnimatedPictureIsNeverCopied)
{
    // By size alone this would earn a copy, as 20 of 100 leaves 0.04 of the pixels. The two frames
    // rule it out, because a resized still would lose the animation.
    const SizedDiskCacheImage key(m_server.url("/anim.gif"), 20, std::nullopt);
    const Result result = load(key);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.picture.frameCount, 2);
    EXPECT_EQ(result.picture.image.width(), 20);
    EXPECT_FALSE(QFile::exists(copyPath(key)));
}

TEST_F(SizedLoadTest, ACopyOlderThan28DaysIsDeletedAndThePictureFetchedAgain)
{
    const SizedDiskCacheImage key(m_server.url("/photo.png"), 200, std::nullopt);
    load(key);
    ASSERT_TRUE(QFile::exists(copyPath(key)));
    // One day past the limit of 28, for the copy and the full-size file alike.
    m_wallNow += 29 * day;
    const Result again = load(key);
    EXPECT_EQ(again.picture.image.size(), QSize(200, 150));
    EXPECT_EQ(m_server.hits("/photo.png"), 2); // the full-size file expired too
    EXPECT_TRUE(QFile::exists(copyPath(key))); // written afresh
}

TEST_F(SizedLoadTest, ACorruptCopyIsDeletedAndThePictureLoadedAsIfThereWereNone)
{
    const SizedDiskCacheImage key(m_server.url("/photo.png"), 200, std::nullopt);
    load(key);
    QFile copy(copyPath(key));
    // Truncating leaves a file with the right name and a fresh age but no readable picture, so
    // only decoding can reveal the damage.
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write("not a picture");
    copy.close();
    const Result again = load(key);
    EXPECT_EQ(again.picture.image.size(), QSize(200, 150));
    // The reader reports a valid size only for a real picture header, so this shows that the bad
    // bytes were replaced and not merely ignored.
    QImageReader rewritten(copyPath(key));
    EXPECT_EQ(rewritten.size(), QSize(200, 150));
}

TEST_F(SizedLoadTest, AMissingPictureFailsWithItsAddress)
{
    // Nothing was put on the server under this path. The error names the full address and the
    // picture stays null, so callers can tell failure by either.
    const SizedDiskCacheImage key(m_server.url("/missing.png"), 200, std::nullopt);
    const Result result = load(key);
    EXPECT_TRUE(result.picture.isNull());
    EXPECT_EQ(result.error, QStringLiteral("Failed to load ") + key.url + QStringLiteral("."));
}

TEST_F(SizedLoadTest, AnUnwritableFolderStillShowsThePicture)
{
    // A file where the copies' folder should be: no copy, but a picture.
    QFile blocker(m_cache.path() + QStringLiteral("/cacheimage_sized"));
    // Opening succeeds only while no folder of that name exists, so this has to come before the
    // first load.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SizedDiskCacheImage key(m_server.url("/photo.png"), 200, std::nullopt);
    EXPECT_EQ(load(key).picture.image.size(), QSize(200, 150));
}

TEST_F(SizedLoadTest, QuestionPicturesAreIndexedAndExpireAfter28Days)
{
    NetworkImageLoader &loader = NetworkImageLoader::htmlImages();
    // Fetches raw bytes without decoding and blocks until the answer is in. Failure leaves the
    // bytes empty, which is what the checks below look for.
    auto fetch = [&] {
        QByteArray bytes;
        bool done = false;
        QObject context;
        loader.fetch(QUrl(m_server.url("/small.png")), &context, {}, [&](const QByteArray &b, const QString &) {
            bytes = b;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
        // The answer can arrive before the bytes are stored. Without this wait the entry count or
        // the next fetch could run ahead of the write.
        loader.ioPool().waitForDone();
        return bytes;
    };
    EXPECT_FALSE(fetch().isEmpty());
    // The cast holds only for the question picture loader, whose store is the SQLite one; the
    // index count is not reached through the general store type.
    auto &store = static_cast<SqliteImageStore &>(loader.store());
    EXPECT_EQ(store.entryCount(), 1);
    EXPECT_FALSE(fetch().isEmpty());
    EXPECT_EQ(m_server.hits("/small.png"), 1); // from the disk cache
    m_wallNow += 29 * day;
    EXPECT_FALSE(fetch().isEmpty());
    EXPECT_EQ(m_server.hits("/small.png"), 2);
}

TEST(SqliteImageStore, KeepsTheMostRecentlyUsedEntriesAndSurvivesACorruptIndex)
{
    QTemporaryDir folder;
    qint64 now = 1000;
    {
        // The limits are 28 days and two entries. The clock is stepped by hand between calls so
        // that every use has its own time and the order of eviction is certain.
        SqliteImageStore store(folder.path(), 28 * day, 2, [&] { return now; });
        store.store(QStringLiteral("a"), "A");
        ++now;
        store.store(QStringLiteral("b"), "B");
        ++now;
        EXPECT_EQ(store.lookup(QStringLiteral("a")), QByteArray("A")); // a is used again
        ++now;
        // At this point b was last used at 1001 and a at 1002, so the third entry pushes out b,
        // although a was stored first.
        store.store(QStringLiteral("c"), "C");
        EXPECT_EQ(store.entryCount(), 2);
        EXPECT_EQ(store.lookup(QStringLiteral("b")), std::nullopt);
        EXPECT_EQ(store.lookup(QStringLiteral("a")), QByteArray("A"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral("index")).size() >= 1, true);
    }
    QFile index(folder.path() + QStringLiteral("/index.sqlite"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwrites the index only after the block above has destroyed the store, so no open database
    // still holds the file. The bytes are not a SQLite header, so the database cannot be read.
    index.write(QByteArray(4096, 'x'));
    index.close();
    // The write-ahead log and shared memory files go too, so that SQLite meets nothing but the
    // spoiled main file.
    QFile::remove(folder.path() + QStringLiteral("/index.sqlite-wal"));
    QFile::remove(folder.path() + QStringLiteral("/index.sqlite-shm"));
    SqliteImageStore reopened(folder.path(), 28 * day, 2, [&] { return now; });
    // A damaged index costs the old entries but must not stop the store: the look-up finds
    // nothing, and a new entry can be stored and read back.
    EXPECT_EQ(reopened.lookup(QStringLiteral("a")), std::nullopt);
    reopened.store(QStringLiteral("d"), "D");
    EXPECT_EQ(reopened.lookup(QStringLiteral("d")), QByteArray("D"));
}

} // namespace

namespace {

TEST_F(SizedLoadTest, ALoadWhosePictureItemIsGoneEndsQuietly)
{
    // Hold every worker so that the item goes away before its disk look-up
    // has finished: the look-up's result must then be dropped, not crash.
    QThreadPool &pool = *QThreadPool::globalInstance();
    // Each blocked worker first reports through started and then waits on hold, so the test knows
    // that no thread is free before it queues the load.
    QSemaphore hold;
    QSemaphore started;
    for (int i = 0; i < pool.maxThreadCount(); ++i)
        pool.start([&] {
            started.release();
            hold.acquire();
        });
    // Needs one permit per worker. With even one thread still free, the look-up could finish
    // before the context is deleted and the test would prove nothing.
    ASSERT_TRUE(started.tryAcquire(pool.maxThreadCount(), 5000));
    bool done = false;
    auto *context = new QObject;
    SizedDiskCacheImage(m_server.url("/photo.png"), 200, std::nullopt)
        .load(context, {}, [&](const image_decoding::DecodedPicture &, const QString &) { done = true; });
    // The order matters: the load is queued, its context dies, and only then are the workers
    // released to run the look-up.
    delete context;
    hold.release(pool.maxThreadCount());
    // The look-up has run by now, but anything it sends to this thread is handled only when events
    // are processed, which the wait further down does.
    pool.waitForDone();
    // A load that had gone on would have asked the service before a later
    // one that starts only now; once the later picture is in, it had asked.
    QObject later;
    bool laterDone = false;
    SizedDiskCacheImage(m_server.url("/small.png"), 120, std::nullopt)
        .load(&later, {}, [&](const image_decoding::DecodedPicture &, const QString &) { laterDone = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterDone; }, 20000));
    EXPECT_FALSE(done);
    EXPECT_EQ(m_server.hits("/photo.png"), 0);
}

TEST(DataUrl, Base64AndPercentEncodedPictures)
{
    const QByteArray png = pngBytes(4, 3);
    // Encoding the generated picture and decoding it again must give identical bytes.
    // Percent-encoded data takes the other path, where %3C and %3E become angle brackets.
    EXPECT_EQ(image_decoding::dataUrlBytes(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())), png);
    EXPECT_EQ(image_decoding::dataUrlBytes(QStringLiteral("data:image/svg+xml,%3Csvg%3E")), QByteArray("<svg>"));
    // Invalid base64 and an address that is no data URL both give an empty array, so an empty
    // result is the sign of failure.
    EXPECT_TRUE(image_decoding::dataUrlBytes(QStringLiteral("data:image/png;base64,@@@")).isEmpty());
    EXPECT_TRUE(image_decoding::dataUrlBytes(QStringLiteral("https://x/a.png")).isEmpty());
}

// Adds nothing to the fixture; it gives the tests of the QML item a suite name of their own.
class NetworkImageItemTest : public SizedLoadTest {};

TEST_F(NetworkImageItemTest, APictureIsDecodedForItsBoxAndSharedFromMemory)
{
    // The decoded pictures live in one cache for the whole process, so entries from earlier tests
    // are removed before sharing is checked.
    DecodedImageCache::instance().clear();
    QQuickView window;
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    window.resize(300, 300);
    window.show();
    QQmlComponent component(window.engine());
    component.setData("import QtQuick\nimport Zolvani\nItem { property alias first: a; property alias second: b; property alias empty: c\n"
                      " ExtendedNetworkImage { id: a; width: 100; height: 100 }\n"
                      " ExtendedNetworkImage { id: b; y: 100; width: 100; height: 100 }\n"
                      " ExtendedNetworkImage { id: c; y: 200; width: 50; height: 50; url: '' } }",
                      QUrl(QStringLiteral("qrc:/tests/Pictures.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // This sets only the visual parent, so that the items are drawn in the window; the unique_ptr
    // still owns them.
    root->setParentItem(window.contentItem());
    QQuickItem *first = root->property("first").value<QQuickItem *>();
    QQuickItem *second = root->property("second").value<QQuickItem *>();
    QQuickItem *empty = root->property("empty").value<QQuickItem *>();
    auto picture = [](QQuickItem *item) { return item->findChild<CachedNetworkImage *>(QStringLiteral("picture")); };

    // An empty address must end in the error state by itself, with the error item created, and not
    // stay loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture(empty)->status() == CachedNetworkImage::Status::Error; }, 20000));
    EXPECT_NE(empty->findChild<QQuickItem *>(QStringLiteral("error")), nullptr);

    first->setProperty("url", m_server.url("/photo.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture(first)->status() == CachedNetworkImage::Status::Ready; }, 20000));
    // 800 x 600 for a 100 x 100 box: both budgets 100, the height decides.
    EXPECT_EQ(picture(first)->pictureSize(), QSize(133, 100));

    second->setProperty("url", m_server.url("/photo.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture(second)->status() == CachedNetworkImage::Status::Ready; }, 20000));
    EXPECT_EQ(m_server.hits("/photo.png"), 1);
    // constBits does not detach, so equal pointers mean that both items hold the same pixel data
    // and not two equal copies.
    EXPECT_EQ(picture(second)->image().constBits(), picture(first)->image().constBits()); // one decoded picture
    root.reset();
}

// A picture whose answer has not come shows its loading ring: it turns
// while in sight, and stands still once the student asks for less motion.
TEST_F(NetworkImageItemTest, TheLoadingRingStandsStillWithLessMotion)
{
    QTcpServer silent; // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QQuickView window;
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    window.resize(200, 200);
    window.show();
    QQmlComponent component(window.engine());
    component.setData("import QtQuick\nimport Zolvani\nExtendedNetworkImage { width: 100; height: 100 }",
                      QUrl(QStringLiteral("qrc:/tests/Waiting.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    root->setParentItem(window.contentItem());
    // The setting belongs to the whole process. The guard puts it back even when an ASSERT leaves
    // the test early.
    const auto restore = qScopeGuard([] { ThemeSettings::instance().setReduceMotion(false); });
    // Motion comes first, to show that the ring really can turn; standing still would otherwise
    // also pass if the animation never worked.
    for (const bool less : {false, true}) {
        SCOPED_TRACE(less ? "less motion" : "motion");
        ThemeSettings::instance().setReduceMotion(less);
        // The flag becomes 0 or 1 in the file name, so the second round has a new address and
        // starts a new load.
        root->setProperty("url", QStringLiteral("http://127.0.0.1:%1/%2.png").arg(silent.serverPort()).arg(less));
        QQuickItem *ring = nullptr;
        // The ring is looked up again on each try, and the assignment inside the condition keeps
        // the item once it exists.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (ring = root->findChild<QQuickItem *>(QStringLiteral("loadingRing"))); }, 20000));
        // An animator turns the ring's node, not its rotation: whether it
        // runs is what tells.
        QObject *turn = nullptr;
        // The animator is recognised by its class name through the meta-object, so its C++ type is
        // not needed here.
        for (QObject *child : ring->children())
            if (child->inherits("QQuickAnimator")) turn = child;
        ASSERT_NE(turn, nullptr);
        if (!less) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return turn->property("running").toBool(); }, 20000)) << "the ring does not turn";
            continue;
        }
        // Stillness cannot be waited for as a change, so a few frames are let through first to
        // give a wrongly started animation time to show.
        test_env::awaitFrames(4);
        EXPECT_FALSE(turn->property("running").toBool()) << "the ring turns";
    }
    root.reset();
}

// Screens give the shared picture either its own modes or Image's fill
// modes; both must draw as they read (a crop never stretches).
TEST(NetworkImageItemFit, ImageFillModesMeanTheSameAsTheirOwnModes)
{
    using Fit = CachedNetworkImage::Fit;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const struct {
        const char *given;
        Fit meant;
    } cases[] = {
        {"Image.PreserveAspectCrop", Fit::Cover}, {"Image.PreserveAspectFit", Fit::Contain},
        {"Image.Stretch", Fit::Fill},             {"Image.Pad", Fit::None},
        {"CachedNetworkImage.Cover", Fit::Cover}, {"CachedNetworkImage.ScaleDown", Fit::ScaleDown},
    };
    for (const auto &c : cases) {
        QQmlComponent component(&engine);
        // The mode is pasted in as a QML expression, so the value tested is the one QML passes for
        // that name, not a C++ enum handed over directly.
        component.setData(QByteArray("import QtQuick\nimport Zolvani\nCachedNetworkImage { fit: ") + c.given + " }",
                          QUrl(QStringLiteral("qrc:/tests/Fit.qml")));
        std::unique_ptr<QObject> item(component.create());
        ASSERT_TRUE(item) << component.errorString().toStdString();
        EXPECT_EQ(qobject_cast<CachedNetworkImage *>(item.get())->fit(), c.meant) << c.given;
    }
}

// The zoom dialog shows a network picture through the shared loader and its
// 28-day disk cache at full size: a second opening downloads nothing.
TEST_F(SizedLoadTest, ZoomDialogLoadsNetworkPicturesThroughTheCachedLoader)
{
    DecodedImageCache::instance().clear();
    QQuickView window;
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    window.resize(400, 400);
    window.show();
    QQmlComponent component(window.engine());
    component.setData("import QtQuick\nItem { anchors.fill: parent }", QUrl(QStringLiteral("qrc:/tests/Screen.qml")));
    std::unique_ptr<QQuickItem> screen(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(screen);
    screen->setParentItem(window.contentItem());
    const QString url = m_server.url("/photo.png");

    for (int opening = 0; opening < 2; ++opening) {
        // With the memory cache emptied, the second opening has to read the file on disk;
        // otherwise the hit count would say nothing about the disk cache.
        if (opening == 1) DecodedImageCache::instance().clear(); // from disk, not memory
        auto shown = MyWidget::dialogBoxForShowingZoomedImages(screen.get(), url);
        // Lets pending events run, so that the dialog is set up before it is looked for by name.
        QCoreApplication::processEvents();
        auto *dialog = screen->findChild<QObject *>(QStringLiteral("zoomImageDialog"));
        ASSERT_TRUE(dialog);
        // Walks the visual tree from the window's content item, because the dialog's content need
        // not lie below the screen item. Only a visible match counts, so a hidden picture of the
        // same name is passed over.
        std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *item) -> QQuickItem * {
            if (item->objectName() == QLatin1String("zoomNetworkPicture") && item->isVisible()) return item;
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *hit = find(child)) return hit;
            return nullptr;
        };
        QQuickItem *network = find(window.contentItem());
        ASSERT_TRUE(network);
        auto *picture = network->findChild<CachedNetworkImage *>(QStringLiteral("picture"));
        ASSERT_TRUE(picture);
        ASSERT_TRUE(QTest::qWaitFor([&] { return picture->status() == CachedNetworkImage::Status::Ready; }, 20000));
        // The window is only 400 x 400, so 800 x 600 shows that neither the window nor the item's
        // box limited the decoding.
        EXPECT_EQ(picture->pictureSize(), QSize(800, 600)) << "not at full size";
        QMetaObject::invokeMethod(dialog, "close");
        // The future becomes ready once the dialog has closed. Waiting for it keeps the first
        // dialog from being found again by name in the second round.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isReady(); }, 20000)) << "the dialog did not close";
    }
    // One download for both openings: the first filled the disk cache and the second was served
    // from it.
    EXPECT_EQ(m_server.hits("/photo.png"), 1);
}

} // namespace
