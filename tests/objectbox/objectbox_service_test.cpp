// The database service: one shared opening, recovery of an unreadable store
// by quarantine, failures that are reported and leave the folder alone, and
// clearAll at sign-out.
#include "store_fixture.h"

#include "core/objectbox/box.h"
#include "data/local/local_cache.h"
#include "utils/logging/logging_manager.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>

using namespace store_test;

namespace {

// Returns folder names relative to root, not full paths, so callers add the root themselves to
// reach a file inside.
QStringList quarantined(const QString &root)
{
    return QDir(root).entryList({QStringLiteral("objectbox_unreadable_*")}, QDir::Dirs);
}

// The assertion is fatal and so needs a void function; on failure it leaves only this helper, not
// the calling test. The file is closed when the helper returns, so its bytes are on disk before
// the service opens the folder.
void writeGarbageStore(const QString &dir)
{
    QDir().mkpath(dir);
    QFile file(dir + "/data.db");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x5a'));
}

} // namespace

// Asking for the instance does not open the store on demand: it throws, and not even the folder is
// created.
TEST_F(StoreTest, InstanceBeforeAnyOpeningFailsAndOpensNothing)
{
    EXPECT_THROW(ObjectBoxService::instance(), obx::StoreError);
    EXPECT_FALSE(QDir(storeDir()).exists());
}

TEST_F(StoreTest, CallersArrivingDuringTheOpeningShareIt)
{
    // Two openings of one folder would collide on its lock; both callers
    // getting the same service shows there was one.
    auto first = ObjectBoxService::init();
    // The second call is made before the first task is awaited, which is what lets it arrive
    // during the opening.
    auto second = ObjectBoxService::init();
    ObjectBoxService *a = waitTask(std::move(first));
    ObjectBoxService *b = waitTask(std::move(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(waitTask(ObjectBoxService::init()), a);
    EXPECT_EQ(&ObjectBoxService::instance(), a);
    EXPECT_TRUE(QFile::exists(storeDir() + "/data.db"));
}

TEST_F(StoreTest, AnUnreadableStoreIsMovedAsideAndReopenedEmpty)
{
    writeGarbageStore(storeDir());
    ObjectBoxService *service = waitTask(ObjectBoxService::init());
    ASSERT_NE(service, nullptr);

    const QStringList aside = quarantined(root());
    ASSERT_EQ(aside.size(), 1);
    // The folder name is the fixed prefix followed by exactly 13 digits.
    EXPECT_TRUE(QRegularExpression("^objectbox_unreadable_\\d{13}$").match(aside[0]).hasMatch()) << aside[0].toStdString();
    QFile kept(root() + "/" + aside[0] + "/data.db");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, '\x5a'));  // the old data is kept as it was

    // Reopening is not enough: the new store must also accept a write and return it.
    LocalCache cache(*service);
    cache.enqueueAppEvent("{}");
    EXPECT_EQ(cache.appEventQueueLength(), 1);
    EXPECT_EQ(&ObjectBoxService::instance(), service) << "the program goes on with the new store";
}

// The folder holds a well-formed store this time, so it is the difference between the models, not
// damaged bytes, that leads to the move.
TEST_F(StoreTest, AStoreOfAConflictingModelIsMovedAside)
{
    obx::Model other;
    other.entity("CachedChatEntity", 1, 6893228487027905898ULL)
        .property("obxId", obx::PropertyType::Long, 1, 2723965924550265198ULL)
        .propertyFlags(1)
        .property("chatId", obx::PropertyType::Long, 2, 6870435387683627255ULL)
        .entityLastPropertyId(2, 6870435387683627255ULL)
        .lastEntityId(1, 6893228487027905898ULL);
    // The store is closed at once; were it still open, init() would meet the lock instead of the
    // conflicting model.
    obx::Store::open(storeDir(), other).close();
    EXPECT_NO_THROW(waitTask(ObjectBoxService::init()));
    EXPECT_EQ(quarantined(root()).size(), 1);
}

TEST_F(StoreTest, ALockedStoreIsReportedAndNeverMovedAside)
{
    obx::Store holder = openStore();  // as a second instance of the program would
    // A catch block is used because the kind of the error matters, and EXPECT_THROW checks only
    // its type.
    try {
        waitTask(ObjectBoxService::init());
        FAIL() << "opening a held store succeeded";
    } catch (const obx::StoreError &e) {
        EXPECT_EQ(e.kind(), obx::StoreErrorKind::locked);
    }
    // A held lock says nothing against the data, and another holder is using the folder, so it
    // must stay where it is.
    EXPECT_TRUE(quarantined(root()).isEmpty());
    EXPECT_THROW(ObjectBoxService::instance(), obx::StoreError);

    holder.close();  // a later init() tries again and succeeds
    EXPECT_NO_THROW(waitTask(ObjectBoxService::init()));
    EXPECT_TRUE(quarantined(root()).isEmpty());
}

TEST_F(StoreTest, ClearAllEmptiesOnlyTheUserPrivateBoxes)
{
    ObjectBoxService *service = waitTask(ObjectBoxService::init());
    LocalCache cache(*service);
    Message m;
    m.id = "m1";
    m.chatId = "c1";
    cache.addMessage(m);
    // addMessage creates no chat row, so one is made here; otherwise the chat count of 0 below
    // would prove nothing.
    cache.markChatAsRead("c1");
    StudyPlan plan;
    plan.id = "p1";
    PlannerTask task;
    task.id = "t1";
    cache.cacheStudyPlan(plan, {{task}});
    HlsDownloadMetaEntity hls;
    hls.contentId = "v1";
    cache.putHlsDownloadMeta(hls);
    PdfDownloadMetaEntity pdf;
    pdf.downloadKey = "id:1";
    cache.putPdfDownloadMeta(pdf);
    cache.putRevisionTag({"v1", RevisionKind::video, "T", {{"m", "M", "c", "C"}}, 1});
    cache.enqueueAppEvent("{}");

    // Messages, chats, plans and their tasks go. Download rows, revision tags and queued events
    // outlast a sign-out.
    service->clearAll();

    obx::Store store = service->store();
    EXPECT_EQ(obx::Box<CachedMessageEntity>(store).count(), 0);
    EXPECT_EQ(obx::Box<CachedChatEntity>(store).count(), 0);
    EXPECT_EQ(obx::Box<StudyPlanTaskEntity>(store).count(), 0);
    EXPECT_EQ(obx::Box<StudyPlanEntity>(store).count(), 0);
    EXPECT_EQ(cache.getHlsDownloadMetas().size(), 1);
    EXPECT_EQ(cache.getPdfDownloadMetas().size(), 1);
    EXPECT_TRUE(cache.getRevisionTag("v1").has_value());
    EXPECT_EQ(cache.appEventQueueLength(), 1);
}

TEST_F(StoreTest, ACacheOfAClosedStoreFailsCleanlyAndNeverReachesTheNextOne)
{
    LocalCache stale(*waitTask(ObjectBoxService::init()));
    // A session belongs to the store that is open when it is constructed, so this line must come
    // before the reset.
    const StoreSession before;
    EXPECT_TRUE(before.current());

    ObjectBoxService::resetInstance();
    EXPECT_FALSE(before.current());
    EXPECT_THROW(before.require(), obx::StoreError);
    ObjectBoxService *reopened = waitTask(ObjectBoxService::init());
    EXPECT_FALSE(before.current()) << "a store opened again is a new session";

    Message m;
    m.id = "late";
    m.chatId = "c1";
    // The old cache must fail with the closed error; the count of 0 below confirms that its
    // message did not land in the reopened store either.
    try {
        stale.addMessage(m);
        ADD_FAILURE() << "a cache of a closed store wrote";
    } catch (const obx::StoreError &e) {
        EXPECT_EQ(e.kind(), obx::StoreErrorKind::closed);
    }
    EXPECT_EQ(obx::Box<CachedMessageEntity>(reopened->store()).count(), 0);

    // A sign-out's emptying ends a session too, but the cache stays usable.
    LocalCache fresh(*reopened);
    // Taken before the emptying, this session ends with it, while one constructed afterwards is
    // current.
    const StoreSession signedIn;
    reopened->clearAll();
    EXPECT_FALSE(signedIn.current());
    EXPECT_TRUE(StoreSession().current());
    // This cache was built before clearAll(), which empties boxes without closing the store, so it
    // can still write and read.
    fresh.addMessage(m);
    EXPECT_TRUE(fresh.getMessageById("late").has_value());
}
