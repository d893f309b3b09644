// Keys, access sources, records and the rules that turn records into rows and paths.
#include "pdf_fixture.h"

#include "core/download/file_download_progress.h"
#include "utils/download_manager/desktop_disk_space.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace pdf_records_test {

using State = PdfDownloadManager::State;

// A non-blank id wins and is trimmed, so "  p-17 " and "p-17" share a key. Otherwise the key comes
// from the link: the resolved one when it is present and not empty, else the source.
TEST(PdfDownloadKey, NamesADownloadByIdOrByItsNormalisedLink)
{
    struct Case {
        std::optional<QString> pdfId;
        QString source;
        std::optional<QString> resolved;
        QString key;
    } cases[] = {
        {QStringLiteral("p-17"), QStringLiteral("https://cdn.example.com/a.pdf"), std::nullopt, QStringLiteral("id:p-17")},
        {QStringLiteral("  p-17 "), QString(), std::nullopt, QStringLiteral("id:p-17")},
        {QStringLiteral("ebook-42"), QString(), std::nullopt, QStringLiteral("id:ebook-42")},
        {QStringLiteral("   "), QStringLiteral("https://cdn.example.com/A.pdf"), std::nullopt,
         QStringLiteral("url:https://cdn.example.com/a.pdf")},
        {std::nullopt, QStringLiteral("https://x.example.com/ignored.pdf"),
         QStringLiteral("HTTPS://Files.Example.COM:8443/Notes/Ch1.PDF?sig=abc&exp=1#p2"),
         QStringLiteral("url:https://files.example.com/notes/ch1.pdf")},
        {std::nullopt, QStringLiteral("https://x.example.com/b.pdf"), QString(), QStringLiteral("url:https://x.example.com/b.pdf")},
        {std::nullopt, QString(), std::nullopt, QStringLiteral("url:")},
        {std::nullopt, QStringLiteral(" Notes/Local.PDF?x=1 "), std::nullopt, QStringLiteral("url:notes/local.pdf")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PdfDownloadKey::of(c.pdfId, c.source, c.resolved), c.key) << c.source.toStdString();
    // The prefix counts only at the very start of the key; an ordinary id that happens to contain
    // "legacy:" keeps its "id:" in front and is not taken for an older download.
    EXPECT_TRUE(PdfDownloadManager::isLegacyKey(QStringLiteral("legacy:9")));
    EXPECT_FALSE(PdfDownloadManager::isLegacyKey(QStringLiteral("id:legacy:9")));
}

TEST(PdfAccessSource, SurvivesEncodingOnlyInItsThreePartForm)
{
    const PdfAccessSource source{PdfAccessKind::classPdf, QStringLiteral("c1"), QStringLiteral("p1")};
    EXPECT_EQ(source.encoded(), QStringLiteral("classPdf:c1:p1"));
    EXPECT_EQ(PdfAccessSource::decode(source.encoded()), source);
    EXPECT_EQ(PdfAccessSource::decode(QStringLiteral("batchPdf:b:p"))->kind, PdfAccessKind::batchPdf);
    // Each entry breaks one rule: an empty middle part, an unknown kind, too few parts, one part
    // too many, nothing at all. Decoding answers none rather than a half-filled source.
    for (const char *bad : {"classPdf::p1", "lessonPdf:c1:p1", "classPdf:c1", "classPdf:c1:p1:x", ""})
        EXPECT_FALSE(PdfAccessSource::decode(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(PdfDownloadTileData, ProgressSizeAndCopies)
{
    PdfDownloadTileData tile;
    tile.key = QStringLiteral("id:1");
    tile.status = PdfDownloadStatus::paused;
    tile.sizeBytes = 1500;
    tile.totalBytes = 1000;
    // More bytes than the announced total are clamped: 1500 of 1000 gives 1.0, not 1.5. A total of
    // 0 gives 0.0 instead of a division by zero, and 1500 of 3000 gives 0.5.
    EXPECT_DOUBLE_EQ(tile.progress(), 1.0);
    tile.totalBytes = 0;
    EXPECT_DOUBLE_EQ(tile.progress(), 0.0);
    tile.totalBytes = 3000;
    EXPECT_DOUBLE_EQ(tile.progress(), 0.5);
    // A completed tile is full whatever its total says, so a download whose length was never
    // announced does not stay at zero.
    EXPECT_DOUBLE_EQ(tile.copyWith({.status = PdfDownloadStatus::completed, .totalBytes = 0}).progress(), 1.0);
    EXPECT_EQ(tile.sizeLabel(), QStringLiteral("1 KB"));

    // Fields not named in the call keep the values of the tile copied from.
    const PdfDownloadTileData copy = tile.copyWith({.title = QStringLiteral("Ch 1")});
    EXPECT_EQ(copy.title, QStringLiteral("Ch 1"));
    EXPECT_EQ(copy.sizeBytes, tile.sizeBytes);
    EXPECT_EQ(copy.key, tile.key);

    PdfDownloadTileData legacy = tile;
    legacy.key = QStringLiteral("legacy:5");
    // A legacy key counts as still being secured until its storageFormat becomes 1; the key itself
    // does not change.
    EXPECT_TRUE(legacy.isSecuring());
    legacy.storageFormat = 1;
    EXPECT_FALSE(legacy.isSecuring());
    // An unknown status name reads as failed, so a row holding a damaged status can still become a
    // tile.
    EXPECT_EQ(pdfDownloadStatusFromName(QStringLiteral("exploded")), PdfDownloadStatus::failed);
    EXPECT_EQ(pdfDownloadStatusFromName(QStringLiteral("missing")), PdfDownloadStatus::missing);
}

TEST(FileDownloadProgress, FractionAndByteTexts)
{
    // Without a total, or with a total of 0, there is no fraction at all, which differs from a
    // known fraction of 0.
    EXPECT_FALSE((FileDownloadProgress{10, std::nullopt}.fraction()));
    EXPECT_FALSE((FileDownloadProgress{10, 0}.fraction()));
    EXPECT_DOUBLE_EQ(*FileDownloadProgress({20, 10}).fraction(), 1.0);
    EXPECT_DOUBLE_EQ(*FileDownloadProgress({5, 10}).fraction(), 0.5);
    // Negative counts show as zero, and kilobytes round to the nearest whole: 300 / 1024 is 0.29
    // and gives 0, 512 / 1024 is 0.5 and gives 1. The unit is chosen from the bytes before
    // rounding, so 1048575 stays "1024 KB" and one byte more turns into "1.0 MB".
    const std::pair<qint64, const char *> texts[] = {{-4, "0 KB"},        {300, "0 KB"},           {512, "1 KB"},
                                                     {1048575, "1024 KB"}, {1048576, "1.0 MB"},     {1610612736, "1.50 GB"}};
    for (const auto &[bytes, text] : texts) EXPECT_EQ(FileDownloadProgress::formatBytes(bytes), QLatin1String(text)) << bytes;

    FileDownloadProgressValue value;
    int changes = 0;
    QObject::connect(&value, &FileDownloadProgressValue::changed, [&] { ++changes; });
    value.setValue({100, 400});
    // Setting an equal value emits nothing, so listeners are not woken for progress that has not
    // moved.
    value.setValue({100, 400});
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(value.fractionOrZero(), 0.25);
}

namespace {

// The POSIX output of "df -k -P" to the numbers, none when it does not read.
std::optional<DiskSpace> dfFigures(const QString &output)
{
    const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
    // The first line is the heading, so figures need at least a second one.
    if (lines.size() < 2) return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = lines.last().trimmed().split(blanks);
    // The columns used are 1 (total) and 3 (available), so four fields must exist. A mount point
    // with blanks in its name only adds fields after them.
    if (fields.size() < 4) return std::nullopt;
    // toLongLong returns 0 for text that is no number; the flags tell that apart from a volume
    // with 0 blocks free.
    bool totalOk = false, freeOk = false;
    const qint64 total = fields.at(1).toLongLong(&totalOk);
    const qint64 available = fields.at(3).toLongLong(&freeOk);
    if (!totalOk || !freeOk) return std::nullopt;
    // The blocks are 1024 bytes each, so dividing by 1024 gives megabytes: 524288 blocks free are
    // 512 MB.
    return DiskSpace{double(available) / 1024.0, double(total) / 1024.0};
}

} // namespace

TEST(DesktopDiskSpace, ReadsTheVolumeOfAPathOrNone)
{
    const QString output = QStringLiteral("Filesystem 1024-blocks Used Available Capacity Mounted on\n"
                                          "/dev/disk1s1 1048576 600000 524288 54% /\n");
    EXPECT_EQ(dfFigures(output), (DiskSpace{512.0, 1024.0}));
    EXPECT_FALSE(dfFigures(QStringLiteral("Filesystem 1024-blocks")).has_value());
    EXPECT_FALSE(dfFigures(QStringLiteral("h\n/dev/x lots 1 2 3% /")).has_value());
    EXPECT_FALSE(dfFigures(QStringLiteral("h\n/dev/x 1 2")).has_value());
    const std::optional<DiskSpace> here = test_env::wait(DesktopDiskSpace::of(QDir::tempPath()));
    ASSERT_TRUE(here.has_value());
    EXPECT_GT(here->totalMb, 0);
    // A path that does not exist gives none, not the figures of the nearest folder above it.
    EXPECT_FALSE(test_env::wait(DesktopDiskSpace::of(QStringLiteral("/no/such/folder/at/all"))).has_value());
}

TEST(DesktopDiskSpace, GivesTheFiguresDfPrints)
{
    const QString file = QDir::temp().filePath(QStringLiteral("zolvani-disk-space-probe"));
    // The paths cover folders and, last, a plain file, which is created only in its own turn
    // because df needs it to exist.
    for (const QString &path : {QDir::tempPath(), QDir::rootPath(), test_env::processHome(), file}) {
        SCOPED_TRACE(path.toStdString());
        if (path == file) {
            QFile probe(file);
            ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
        }
        QProcess df;
        // -P keeps each volume on one line, which dfFigures relies on when it takes the last line;
        // -k fixes the block size at 1024 bytes.
        df.start(QStringLiteral("/bin/df"), {QStringLiteral("-k"), QStringLiteral("-P"), path});
        ASSERT_TRUE(df.waitForFinished(60000));
        ASSERT_EQ(df.exitCode(), 0);
        const std::optional<DiskSpace> printed = dfFigures(QString::fromLocal8Bit(df.readAllStandardOutput()));
        const std::optional<DiskSpace> read = test_env::wait(DesktopDiskSpace::of(path));
        ASSERT_TRUE(printed && read);
        EXPECT_DOUBLE_EQ(read->totalMb, printed->totalMb);
        // Other programs write to the same volume between the two looks.
        EXPECT_NEAR(read->freeMb, printed->freeMb, 64.0);
        if (path == file) QFile::remove(file);
    }
}

TEST(PdfRows, OnlyPlainSecureLinksAreWrittenToDisk)
{
    // A link is kept unchanged or not at all: plain http, a query or a user name and password each
    // turn it into an empty string. Nothing is stripped to make a link acceptable.
    const std::pair<const char *, bool> links[] = {
        {"https://cdn.example.com/notes.pdf", true},
        {"http://cdn.example.com/notes.pdf", false},
        {"https://cdn.example.com/notes.pdf?Signature=abc", false},
        {"https://user:pw@cdn.example.com/notes.pdf", false},
        {"", false},
    };
    for (const auto &[link, kept] : links)
        EXPECT_EQ(State::persistableUrl(QString::fromLatin1(link)), kept ? QString::fromLatin1(link) : QString()) << link;
}

TEST(PdfRows, FileNamesComeFromTheKeyAlone)
{
    // The key holds path separators and "..", yet the name is 32 lower-case hex digits, so no part
    // of the key can steer where the file lands.
    const QString base = State::vaultBaseName(QStringLiteral("id:../../etc/passwd"));
    EXPECT_EQ(base.size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(base).hasMatch());
    // Both names share one base and differ in their ending, so the two files of one key cannot
    // overwrite each other.
    EXPECT_EQ(State::vaultFileName(QStringLiteral("id:1")), State::vaultBaseName(QStringLiteral("id:1")) + ".zve");
    EXPECT_EQ(State::ephemeralFileName(QStringLiteral("id:1")), State::vaultBaseName(QStringLiteral("id:1")) + ".eph.zve");
}

class PdfPaths : public pdf_fixture::PdfTest {};

TEST_F(PdfPaths, RelativePathsResolveIntoTheirAreasAndNeverAbove)
{
    PdfDownloadManager &m = manager();
    Q_UNUSED(m);
    // The rules live on the state; a started manager has its folders and store.
    PdfDownloadManager::State state;
    // This State is separate from the started manager's own, so its folders are filled in by hand
    // before any path is asked for.
    state.roots = test_env::wait(PdfVaultChannel::roots());
    state.documentsPdfs = folders().documents + QStringLiteral("/pdfs");
    state.cachePdfs = folders().cache + QStringLiteral("/pdfs");
    // The prefix picks the area. The pinned flag matters only for "pdfs/", where it chooses
    // between documents and cache. Of the rest only the last component is used:
    // "vault/pdfs/../../secret.txt" gives secret.txt inside the pinned area. A last component that
    // is empty or ".." gives an empty path, as does the "zv/" prefix.
    const struct {
        const char *relative;
        bool pinned;
        QString expected;
    } cases[] = {
        {"vault/pdfs/a.zve", false, storeArea(QStringLiteral("pinned")) + "/a.zve"},
        {"cache/pdfs/a.zve", true, storeArea(QStringLiteral("cache")) + "/a.zve"},
        {"legacy/pdf/a.pdf", false, storeArea(QStringLiteral("legacy")) + "/a.pdf"},
        {"pdfs/a.pdf", true, folders().documents + "/pdfs/a.pdf"},
        {"pdfs/a.pdf", false, folders().cache + "/pdfs/a.pdf"},
        {"zv/a.pdf", true, QString()},
        {"", true, QString()},
        {"vault/pdfs/..", true, QString()},
        {"vault/pdfs/../../../x/..", true, QString()},
        {"cache/pdfs/", true, QString()},
        {"vault/pdfs/../../secret.txt", true, storeArea(QStringLiteral("pinned")) + "/secret.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(state.absolutePathFor(QString::fromLatin1(c.relative), c.pinned), c.expected) << c.relative;

    // The way back from an absolute path to the stored one: with storageFormat 1 the folder
    // holding the file decides the prefix.
    PdfDownloadTileData tile;
    tile.key = QStringLiteral("id:1");
    tile.storageFormat = 1;
    tile.absolutePath = storeArea(QStringLiteral("pinned")) + "/x.zve";
    EXPECT_EQ(state.relativePathFor(tile), QStringLiteral("vault/pdfs/x.zve"));
    tile.absolutePath = storeArea(QStringLiteral("cache")) + "/x.zve";
    EXPECT_EQ(state.relativePathFor(tile), QStringLiteral("cache/pdfs/x.zve"));
    // With storageFormat 0 the prefix is "pdfs/" even though the path still points into the
    // store's cache area.
    tile.storageFormat = 0;
    EXPECT_EQ(state.relativePathFor(tile), QStringLiteral("pdfs/x.zve"));
    // A legacy file outside the legacy area gets the "zv/" prefix, which absolutePathFor above
    // resolves to nothing.
    tile.key = QStringLiteral("legacy:3");
    tile.absolutePath = QStringLiteral("/somewhere/else/y.pdf");
    EXPECT_EQ(state.relativePathFor(tile), QStringLiteral("zv/y.pdf"));
    tile.absolutePath = storeArea(QStringLiteral("legacy")) + "/y.pdf";
    EXPECT_EQ(state.relativePathFor(tile), QStringLiteral("legacy/pdf/y.pdf"));
    // The reference is the stored path without its extension, and exists only for a path in the
    // legacy area.
    EXPECT_EQ(State::legacyVaultRefFor(tile, QStringLiteral("legacy/pdf/y.pdf")), QStringLiteral("legacy/pdf/y"));
    EXPECT_FALSE(State::legacyVaultRefFor(tile, QStringLiteral("vault/pdfs/y.zve")));
}

TEST_F(PdfPaths, ARecordSurvivesItsRowButNotItsSignedLink)
{
    PdfDownloadManager &m = manager();
    Q_UNUSED(m);
    PdfDownloadManager::State state;
    state.roots = test_env::wait(PdfVaultChannel::roots());
    PdfDownloadTileData tile;
    tile.key = QStringLiteral("id:7");
    tile.url = QStringLiteral("https://cdn.example.com/7.pdf");
    tile.resolvedUrl = QStringLiteral("https://cdn.example.com/7.pdf?sig=1");
    tile.accessSource = PdfAccessSource{PdfAccessKind::coursePdf, QStringLiteral("course-1"), QStringLiteral("7")};
    tile.title = QStringLiteral("Algebra");
    tile.courseLabel = QStringLiteral("Maths");
    // The path must be the one that tileFromEntity rebuilds from "vault/pdfs/" and the pinned
    // root; another folder or storageFormat would make the final comparison fail.
    tile.absolutePath = state.roots->pinned + QStringLiteral("/") + State::vaultFileName(tile.key);
    tile.status = PdfDownloadStatus::completed;
    tile.sizeBytes = tile.totalBytes = 2048;
    tile.pinnedAtMillis = 5;
    tile.downloadedAtMillis = 4;
    tile.storageFormat = 1;
    const PdfDownloadMetaEntity row = state.entityFromTile(tile);
    EXPECT_EQ(row.status, QStringLiteral("completed"));
    EXPECT_EQ(row.relativePath, QStringLiteral("vault/pdfs/") + State::vaultFileName(tile.key));
    // The resolved link carries a signature in its query, so the row stores it as empty, while the
    // plain url is kept.
    EXPECT_EQ(row.resolvedUrl, QString());
    EXPECT_FALSE(row.resumeValidator.has_value());
    PdfDownloadTileData back = state.tileFromEntity(row);
    EXPECT_EQ(back.resolvedUrl, QString());
    // The one field meant to be lost is put back, so the comparison of whole tiles shows that the
    // others came through the row unchanged.
    back.resolvedUrl = tile.resolvedUrl;
    EXPECT_EQ(back, tile);
}

} // namespace pdf_records_test
