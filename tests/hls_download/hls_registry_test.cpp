// The registry file: entries read one by one, an unreadable file kept aside,
// atomic saves, and the map form sent to the application.
#include "hls_download/hls_disk_writer.h"
#include "hls_download/hls_download_manager.h"
#include "hls_stream_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace hls_registry_test {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison in the caller.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Makes the folder too, because the tests write their files before a manager exists. The file is
// closed on return, so the manager reads the full content.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Builds an entry with the members the tests need and no bookmarkData, which is optional. Tests
// take a member out or add one to get their variants.
QJsonObject entryJson(const QString &id, const QString &state)
{
    return QJsonObject{{"contentId", id}, {"title", "Class " + id}, {"state", state},
                       {"percent", 0.42},  {"bytesDownloaded", 1200}, {"totalBytes", 5000}};
}

} // namespace hls_registry_test

TEST(HlsRegistry, FirstStartHasNoFileAndTheFirstSaveCreatesIt)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("downloads");
    HlsDownloadManager manager(root);
    EXPECT_TRUE(manager.registry().isEmpty());
    // Constructing the manager creates the folder, even though it writes no file there.
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_FALSE(QFileInfo::exists(root + "/registry.json")) << "starting writes no registry";
    manager.saveRegistry();
    // Read directly after saveRegistry(), so the call returns only when the file is in place.
    EXPECT_EQ(hls_registry_test::readFile(root + "/registry.json"), "{}");
}

TEST(HlsRegistry, ABadEntryIsSkippedAndTheOthersLoad)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("downloads");
    // The outer name and the inner contentId usually agree; "renamed" makes them differ to show
    // which one the registry goes by.
    QJsonObject top{{"good", hls_registry_test::entryJson("good", "completed")},
                    {"shouting", hls_registry_test::entryJson("shouting", "DOWNLOADING")},
                    {"renamed", hls_registry_test::entryJson("inner-id", "paused")},
                    {"notAnObject", 12}};
    QJsonObject noTitle = hls_registry_test::entryJson("noTitle", "queued");
    // The title is required: an entry without it is dropped instead of loaded with an empty one.
    noTitle.remove("title");
    top.insert("noTitle", noTitle);
    QJsonObject withBookmark = hls_registry_test::entryJson("marked", "completed");
    withBookmark.insert("bookmarkData", QString::fromLatin1(QByteArray("/some/folder").toBase64()));
    top.insert("marked", withBookmark);
    hls_registry_test::writeFile(root + "/registry.json", QJsonDocument(top).toJson());

    HlsDownloadManager manager(root);
    const auto &registry = manager.registry();
    // Six members go in and three are rejected: one for its state in capitals, one for not being
    // an object, one for its missing title.
    EXPECT_EQ(registry.size(), 3);
    ASSERT_TRUE(registry.contains("good"));
    EXPECT_EQ(registry["good"].state, HlsDownloadState::completed);
    EXPECT_EQ(registry["good"].bytesDownloaded, 1200);
    EXPECT_FALSE(registry["good"].bookmarkData.has_value());
    // Stored under the member name, whatever the entry says.
    ASSERT_TRUE(registry.contains("renamed"));
    EXPECT_EQ(registry["renamed"].contentId, "inner-id");
    // Base64 in the file, plain bytes in memory; saving below encodes them again.
    EXPECT_EQ(registry["marked"].bookmarkData, QByteArray("/some/folder"));
    for (const char *bad : {"shouting", "notAnObject", "noTitle"})
        EXPECT_FALSE(registry.contains(QString::fromLatin1(bad))) << bad;

    // Saved back: the good entries, no bookmark member where there is none.
    manager.saveRegistry();
    const QJsonObject saved = QJsonDocument::fromJson(hls_registry_test::readFile(root + "/registry.json")).object();
    // QJsonObject keeps its keys sorted, so this order does not depend on how the entries were
    // inserted. Skipped entries are lost from the file with this save.
    EXPECT_EQ(saved.keys(), (QStringList{"good", "marked", "renamed"}));
    EXPECT_FALSE(saved["good"].toObject().contains("bookmarkData"));
    EXPECT_EQ(saved["marked"].toObject()["bookmarkData"].toString(), QByteArray("/some/folder").toBase64());
    // The file was written indented above, so the missing line breaks show that it was saved again
    // in compact form.
    EXPECT_FALSE(hls_registry_test::readFile(root + "/registry.json").contains('\n'));
}

TEST(HlsRegistry, AnUnreadableFileIsSetAsideBeforeTheFirstSave)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("downloads");
    // Cut off in the middle of a member name, as a half-written file would be, so the document as
    // a whole cannot be parsed.
    const QByteArray broken = "{\"a\": {\"contentId\": \"a\", \"tit";
    hls_registry_test::writeFile(root + "/registry.json", broken);
    HlsDownloadManager manager(root);
    EXPECT_TRUE(manager.registry().isEmpty());
    EXPECT_EQ(QDir(root).entryList({"registry.json.unreadable-*"}, QDir::Files).size(), 1) << "set aside at the start";
    manager.saveRegistry();
    const QStringList aside = QDir(root).entryList({"registry.json.unreadable-*"}, QDir::Files);
    // Still one after the save: the file is set aside once, and saving does not make a second
    // copy.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(hls_registry_test::readFile(root + "/" + aside.first()), broken);
    EXPECT_EQ(hls_registry_test::readFile(root + "/registry.json"), "{}");
}

TEST(HlsRegistry, MapFormKeepsTheFractionInRange)
{
    // Clamping happens only on the way out. A stored 1.25 is sent as 1.0, while toJson() still
    // writes 1.25.
    const struct {
        double stored;
        double sent;
    } cases[] = {{1.25, 1.0}, {-0.5, 0.0}, {0.42, 0.42}, {0.0, 0.0}, {1.0, 1.0}};
    for (const auto &c : cases) {
        HlsDownloadEntry entry;
        entry.contentId = "c";
        entry.title = "secret title";
        entry.percent = c.stored;
        entry.bookmarkData = QByteArray("/x");
        const QVariantMap map = entry.toMap(77);
        EXPECT_DOUBLE_EQ(map["percentDownloaded"].toDouble(), c.sent) << c.stored;
        EXPECT_EQ(map["speedBps"].toLongLong(), 77);
        // An exact list, so the title and the bookmark are shown to stay out of the map. A new
        // member has to be added here too.
        EXPECT_EQ(map.keys(), (QStringList{"bytesDownloaded", "contentId", "percentDownloaded", "speedBps", "state", "totalBytes"}));
        EXPECT_DOUBLE_EQ(entry.toJson()["percent"].toDouble(), c.stored);
    }
    // Each text must be recognised and must come back unchanged, since the registry file stores
    // states in this form.
    for (const char *text : {"queued", "downloading", "completed", "failed", "paused", "removing", "removed"})
        EXPECT_EQ(hlsDownloadStateText(*hlsDownloadStateFromText(text)), text);
    // Matching is exact, including case, and an unknown text gives an empty optional instead of a
    // default state.
    EXPECT_FALSE(hlsDownloadStateFromText("Completed"));
    EXPECT_FALSE(hlsDownloadStateFromText(""));
}

TEST(HlsRegistry, AnUnfinishedEntryWithoutATaskIsFailedAtStart)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("downloads");
    QJsonObject top;
    // There is no session.json, so none of these entries has a task that could carry it on.
    for (const char *state : {"queued", "downloading", "paused", "completed", "failed"})
        top.insert(state, hls_registry_test::entryJson(state, state));
    hls_registry_test::writeFile(root + "/registry.json", QJsonDocument(top).toJson());
    HlsDownloadManager manager(root);
    // With no task there is no progress to ask for, so the poll does not run.
    EXPECT_FALSE(manager.isPolling());
    for (const char *id : {"queued", "downloading", "paused", "failed"})
        EXPECT_EQ(manager.registry().value(id).state, HlsDownloadState::failed) << id;
    EXPECT_EQ(manager.registry().value("completed").state, HlsDownloadState::completed);
    // The test never calls saveRegistry(), so the constructor itself has put the corrected states
    // on disk.
    const QJsonObject saved = QJsonDocument::fromJson(hls_registry_test::readFile(root + "/registry.json")).object();
    EXPECT_EQ(saved["downloading"].toObject()["state"].toString(), "failed");
}

TEST(HlsRegistry, ChangesReachTheFileInTheOrderMadeAndBeforeTheManagerGoes)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("downloads");
    hls_registry_test::writeFile(root + "/registry.json",
                                 QJsonDocument(QJsonObject{{"a", hls_registry_test::entryJson("a", "completed")}}).toJson());
    // Parses the file afresh on each call, so it sees what is on disk and not what the manager
    // holds in memory.
    const auto storedState = [&] {
        return QJsonDocument::fromJson(hls_registry_test::readFile(root + "/registry.json"))
            .object()["a"]
            .toObject()["state"]
            .toString();
    };
    auto manager = std::make_unique<HlsDownloadManager>(root);
    // Written off the caller's thread; the last of quick changes wins.
    for (HlsDownloadState state : {HlsDownloadState::paused, HlsDownloadState::downloading, HlsDownloadState::failed})
        manager->updateState("a", state);
    // The write happens later on another thread, so the file is polled. It must settle on the last
    // state set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedState() == "failed"; }, 20000));
    manager->updateState("a", HlsDownloadState::paused);
    // Destroying the manager waits for writes still pending; the state is then compared without
    // any further wait.
    manager.reset();
    EXPECT_EQ(storedState(), "paused");
    // The final dot leaves out registry.json itself and catches names that carry something after
    // it.
    EXPECT_TRUE(QDir(root).entryList(QDir::Files).filter("registry.json.").isEmpty()) << "no temporary file left";
}

TEST(HlsDiskWriter, WritesInTheOrderAskedAndAnswersOnTheCallersThread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    // Declared before the writer so that it outlives it; the answers run on this object's thread.
    QObject context;
    QStringList answers;
    {
        HlsDiskWriter writer;
        // Twenty writes to one path: the file can end as 19 only if the last one asked for is also
        // the last one done.
        for (int i = 0; i < 20; ++i)
            writer.replace(path, QByteArray::number(i), false, &context, [&, i](const QString &error) {
                EXPECT_EQ(QThread::currentThread(), context.thread());
                answers.append(QString::number(i) + error);
            });
        // The parent folder does not exist and the writer does not create it, so this write fails
        // and reports an error text.
        writer.replace(dir.filePath("missing/file"), "x", false, &context,
                       [&](const QString &error) { answers.append(error.isEmpty() ? "written" : "failed"); });
        // Ends the writing, but answers may still be waiting for this thread's event loop. The
        // wait below runs that loop until all 21 have come: 20 numbers and the failure.
        writer.waitForDone();
        EXPECT_EQ(hls_registry_test::readFile(path), "19");
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.size() == 21; }, 20000));
    }
    EXPECT_EQ(answers.first(), "0");
    // The error text is appended to the number, so a bare 19 also shows that this write succeeded.
    EXPECT_EQ(answers[19], "19");
    EXPECT_EQ(answers.last(), "failed");
}

TEST(HlsRegistry, ATaskWhoseEntryNeverReachedTheDiskGetsItBack)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("downloads");
    // A session task with no registry beside it, as when a run ends after storing the task but
    // before storing its entry.
    const QJsonObject task{{"contentId", "lost"}, {"url", "https://cdn.example/v/master.m3u8"},
                           {"qualityLabel", "480p"}, {"suspended", true}};
    hls_registry_test::writeFile(root + "/session.json",
                                 QJsonDocument(QJsonObject{{"tasks", QJsonArray{task}}}).toJson());
    HlsDownloadManager manager(root);
    ASSERT_NE(manager.activeTask("lost"), nullptr);
    EXPECT_EQ(manager.registry().value("lost").contentId, "lost");
    // The state of the rebuilt entry comes from the task: suspended is true, so the entry is
    // paused.
    EXPECT_EQ(manager.registry().value("lost").state, HlsDownloadState::paused);
    // Already on disk without a save by the test, so the restored entry is there for the next
    // start too.
    const QJsonObject saved = QJsonDocument::fromJson(hls_registry_test::readFile(root + "/registry.json")).object();
    EXPECT_EQ(saved["lost"].toObject()["state"].toString(), "paused");
}
