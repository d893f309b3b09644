// The object-store layer on a real store in a temporary folder: the model,
// the stored form, ids, unique properties, queries, watches, model checks,
// locking and damaged files.
#include "store_fixture.h"

#include "core/objectbox/box.h"

#include <QFile>
#include <sqlite3.h>

using namespace store_test;
using obx::Box;
using obx::StoreError;
using obx::StoreErrorKind;

namespace {

// Hands back the kind of the StoreError that f throws; an exception of another type passes through
// to the test. If nothing is thrown, io is returned merely because some value is needed. An
// expectation of io would then match, and it is the recorded failure that still fails the test.
StoreErrorKind kindOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const StoreError &e) {
        return e.kind();
    }
    ADD_FAILURE() << "no StoreError";
    return StoreErrorKind::io;
}

// Writes an object's stored bytes straight into the database, as an older or
// a damaged writer would have left it.
void insertRaw(const QString &dir, const QByteArray &sql, const QByteArray &blob)
{
    // Callers open and close a store on the folder first, so that the tables named in the SQL
    // exist and this separate connection has the file to itself. A failing ASSERT leaves this
    // helper but not the calling test.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir + "/data.db").constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The blob goes to placeholder ?1, while ids and key columns are literals in the SQL text.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_blob(st, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    // EXPECT rather than ASSERT, so that the statement is finalized and the connection closed even
    // when the insert fails.
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// `fill` has to call Finish itself, because the builder gives out its buffer only once it is
// finished. The bytes are copied into the QByteArray before the builder goes out of scope.
QByteArray tableWith(const std::function<void(flatbuffers::FlatBufferBuilder &)> &fill)
{
    flatbuffers::FlatBufferBuilder fbb;
    fill(fbb);
    return QByteArray(reinterpret_cast<const char *>(fbb.GetBufferPointer()), int(fbb.GetSize()));
}

// Puts `object` (a copy: the caller's keeps its id 0) and reads it back;
// hands back the id it got.
template <class T>
qint64 expectRoundTrip(obx::Store store, T object)
{
    Box<T> box(store);
    // put writes the new id into `object`, so the comparison below is with an object that already
    // carries its id.
    const qint64 id = box.put(object);
    EXPECT_GT(id, 0);
    EXPECT_EQ(object.obxId, id);
    const std::optional<T> back = box.get(id);
    EXPECT_TRUE(back.has_value());
    // The guard keeps a missing object a plain test failure instead of dereferencing an empty
    // optional.
    if (back) EXPECT_TRUE(*back == object) << typeid(T).name();
    return id;
}

// Sets just the fields that the tests filter, sort or compare on; the rest keep the entity's
// defaults. `ms` counts from the epoch, so small values such as 10 and 20 are enough to fix an
// order.
CachedMessageEntity message(const QString &id, const QString &chat, qint64 ms, bool pinned = false)
{
    CachedMessageEntity m;
    m.messageId = id;
    m.chatId = chat;
    m.timestamp = at(ms);
    m.isPinned = pinned;
    return m;
}

} // namespace

TEST(ObjectBoxModel, DeclaresEightEntitiesWithTheirTypesAndIndexes)
{
    const obx::Model model = getObjectBoxModel();
    ASSERT_FALSE(model.error().has_value()) << model.error()->toStdString();
    int properties = 0, indexes = 0;
    QHash<QString, int> types;
    for (const obx::ModelEntity &e : model.entities()) {
        // The last property id equals the number of properties as long as ids run from 1 without a
        // gap. Retiring a property and keeping the later ids would fail here.
        EXPECT_EQ(e.lastPropertyId.id, uint32_t(e.properties.size())) << e.name.toStdString();
        for (const obx::ModelProperty &p : e.properties) {
            ++properties;
            if (p.hasIndex()) ++indexes;
            // Whole flag values are compared, not single bits, and the check works both ways: a
            // property with one of these three values must have an index, and one with another
            // value must not. A new combination of flags on an indexed property has to be added
            // here.
            const bool indexFlags = p.flags == 8 || p.flags == 2048 || p.flags == 2080;
            EXPECT_EQ(indexFlags, p.hasIndex()) << p.name.toStdString();
            types.insert(e.name + "." + p.name, int(p.type));
        }
    }
    // These totals pin the model, so adding an entity, property or index means changing them. The
    // 8 and the 10 are also the last entity id and last index id written by hand in
    // AddedPropertiesOpenAndConflictingChangesAreAMismatch.
    EXPECT_EQ(model.entities().size(), 8);
    EXPECT_EQ(properties, 120);
    EXPECT_EQ(indexes, 10);
    // timestamp, which the tests fill with a QDateTime, is declared as 10, while taggedAtMillis, a
    // plain integer, is declared as 6. Looking up a name that is not in the hash yields 0, so a
    // renamed property shows up as a mismatch.
    EXPECT_EQ(types["CachedChatEntity.peerLastSeen"], 10);
    EXPECT_EQ(types["CachedMessageEntity.timestamp"], 10);
    EXPECT_EQ(types["AppEventEntity.createdAt"], 10);
    EXPECT_EQ(types["HlsDownloadMetaEntity.durationMs"], 6);
    EXPECT_EQ(types["StudyPlanEntity.startDateMillis"], 6);
    EXPECT_EQ(types["RevisionTagEntity.taggedAtMillis"], 6);
    for (const char *list : {"examMainCategoryIds", "examMainCategoryNames", "examCategoryIds", "examCategoryNames"})
        EXPECT_EQ(types[QStringLiteral("RevisionTagEntity.") + list], 30) << list;
}

TEST_F(StoreTest, MalformedModelIsRejectedAtOpening)
{
    // `what` names the case in a failure message, and `build` fills an empty model that breaks one
    // rule.
    struct Case {
        const char *what;
        std::function<void(obx::Model &)> build;
    };
    const Case cases[] = {
        {"unique without index id",
         [](obx::Model &m) {
             // The key has the flags of an indexed property, but propertyIndexId is not called for
             // it and the last index id stays 0.
             m.entity("A", 1, 11).property("id", obx::PropertyType::Long, 1, 12).propertyFlags(1);
             m.property("key", obx::PropertyType::String, 2, 13).propertyFlags(2080);
             m.entityLastPropertyId(2, 13).lastEntityId(1, 11).lastIndexId(0, 0);
         }},
        {"no id property",
         [](obx::Model &m) {
             // The entity's one property is a string without flag 1, the flag that the id property
             // has in the other two cases.
             m.entity("A", 1, 11).property("key", obx::PropertyType::String, 1, 12).entityLastPropertyId(1, 12);
             m.lastEntityId(1, 11);
         }},
        {"property ids out of order",
         [](obx::Model &m) {
             // The ids 1 and 2 are complete and the last id is right, but they are declared in the
             // order 2, 1.
             m.entity("A", 1, 11).property("id", obx::PropertyType::Long, 2, 12).propertyFlags(1);
             m.property("key", obx::PropertyType::String, 1, 13).entityLastPropertyId(2, 12).lastEntityId(1, 11);
         }},
    };
    for (const Case &c : cases) {
        obx::Model model;
        c.build(model);
        // The model is built outside kindOf, so building must not throw: the error has to come
        // from opening the store.
        EXPECT_EQ(kindOf([&] { obx::Store::open(storeDir(), model); }), StoreErrorKind::modelInvalid) << c.what;
    }
}

TEST_F(StoreTest, EveryEntityRoundTrips)
{
    obx::Store store = openStore();
    CachedChatEntity chat;
    chat.chatId = "c1";
    chat.peerId = "peer_c1";
    chat.peerName = "Maths";
    chat.peerAvatarUrl = "https://img/x.png";
    chat.peerIsOnline = true;
    // The odd 123 milliseconds show that times are not cut to whole seconds.
    chat.peerLastSeen = at(1700000000123);
    chat.unreadCount = 4;
    chat.isChannel = true;
    chat.subscriberCount = 1200;
    chat.isSubscribed = true;
    chat.description = "";  // present and empty stays present
    chat.isMuted = true;
    chat.mutedUntil = at(1700000100000);
    // A time before the epoch, stored as a negative number, has to survive as well.
    chat.lastSyncedAt = at(-5);
    chat.lastMessageId = "m1";
    chat.lastMessageText = "hello";
    chat.lastMessageType = "poll";
    chat.lastMessageIsMe = true;
    chat.lastMessageStatus = "read";
    chat.lastMessageTimestamp = at(1700000000999);
    expectRoundTrip(store, chat);

    CachedMessageEntity msg = message("m1", "c1", 1700000000000, true);
    msg.senderId = "s";
    // Text beyond Latin-1 shows that strings are not narrowed on their way into the store or back.
    msg.text = "नमस्ते ✓";
    msg.type = "image";
    msg.status = "delivered";
    msg.isMe = true;
    msg.isEdited = true;
    msg.pinnedAt = "2024-05-01T10:00:00.000Z";
    msg.pollDataJson = "{}";
    msg.serviceJson = "{\"action\":\"pinned\"}";
    msg.filePath = "https://f/x.pdf";
    msg.thumbnailUrl = "https://t";
    msg.linkPreviewJson = "{\"url\":\"\"}";
    msg.reactionsJson = "[]";
    msg.viewCount = 77;
    expectRoundTrip(store, msg);

    // The values are matched by position, here and in the other braced entities below, so a change
    // to the order of the entity's members has to be repeated here.
    HlsDownloadMetaEntity hls{0, "k", "Class", "Course", "cl", "720p", true, "/f", 2, "lc", "lco", "co", "b", 1, 2, 3, 4};
    expectRoundTrip(store, hls);
    AppEventEntity event{0, "{\"e\":1}", at(1700000000001), 3};
    expectRoundTrip(store, event);
    PdfDownloadMetaEntity pdf;
    pdf.downloadKey = "id:p1";
    pdf.sourceRef = "https://x/a.pdf";
    pdf.status = "completed";
    pdf.resumeValidator = "\"etag\"";
    pdf.pinnedAtMillis = 9;
    expectRoundTrip(store, pdf);
    StudyPlanEntity plan{0, "local-1", "ssc-cgl", "SSC CGL", 60, 1700000000000, true, 1, 2, 3, 4, 5, 6, "[1,3]", 7};
    expectRoundTrip(store, plan);
    StudyPlanTaskEntity task{0, "local-1", "quant-1-v1", 2, 1, "video", "Percentage · Class 1", 45, 0, 0, "Quant", "", true};
    expectRoundTrip(store, task);
    RevisionTagEntity tag;
    tag.downloadKey = "k1";
    tag.kind = "pdf";
    tag.examMainCategoryIds = {"m1", "m2"};
    tag.examMainCategoryNames = {"SSC", "Bank"};
    tag.examCategoryIds = {"c1", "c2"};
    tag.examCategoryNames = {"CGL", "PO"};
    tag.taggedAtMillis = 5;
    expectRoundTrip(store, tag);
    // Uses its own downloadKey, since that property is unique and k1 is already in the store. The
    // lists are left unset and have to come back empty.
    RevisionTagEntity noLists;
    noLists.downloadKey = "k2";
    const std::optional<RevisionTagEntity> noListsBack = Box<RevisionTagEntity>(store).get(expectRoundTrip(store, noLists));
    ASSERT_TRUE(noListsBack.has_value());
    EXPECT_TRUE(noListsBack->examCategoryIds.isEmpty());
}

TEST_F(StoreTest, IdsAreAssignedOnInsertAndNeverHandedOutTwice)
{
    obx::Store store = openStore();
    Box<AppEventEntity> box(store);
    AppEventEntity a, b;
    EXPECT_EQ(box.put(a), 1);
    EXPECT_EQ(box.put(b), 2);
    // The first put wrote id 1 into `a`, which makes the next put an update instead of an insert.
    a.payloadJson = "changed";
    EXPECT_EQ(box.put(a), 1);  // an update keeps its id
    EXPECT_EQ(box.count(), 2);
    EXPECT_TRUE(box.remove(2));
    EXPECT_FALSE(box.remove(2));
    AppEventEntity c;
    EXPECT_EQ(box.put(c), 3);  // the removed highest id is not reused
    // Shows that the second put replaced the stored content and did not just return the old id.
    EXPECT_EQ(box.get(1)->payloadJson, "changed");
    EXPECT_FALSE(box.get(2).has_value());
}

TEST_F(StoreTest, UniquePropertiesRejectASecondObjectWithTheSameValue)
{
    obx::Store store = openStore();
    // Both objects are taken by value and must share the unique key while having id 0, so that
    // both start as inserts.
    auto expectUnique = [&](auto first, auto second) {
        using T = decltype(first);
        Box<T> box(store);
        box.put(first);
        EXPECT_EQ(kindOf([&] { box.put(second); }), StoreErrorKind::uniqueViolation) << typeid(T).name();
        // An id is written back only by a put that succeeds, so the rejected object still counts
        // as new.
        EXPECT_EQ(second.obxId, 0);
        // The count is exact because each entity type is passed to this lambda once per store.
        EXPECT_EQ(box.count(), 1);
        second.obxId = first.obxId;  // updating the holder itself is fine
        EXPECT_NO_THROW(box.put(second));
    };
    CachedChatEntity c1, c2;
    c1.chatId = c2.chatId = "same";
    expectUnique(c1, c2);
    // Chat and time differ, so messageId is the one value of the two messages that can collide.
    expectUnique(message("same", "a", 1), message("same", "b", 2));
    HlsDownloadMetaEntity h1, h2;
    h1.contentId = h2.contentId = "same";
    expectUnique(h1, h2);
    PdfDownloadMetaEntity p1, p2;
    p1.downloadKey = p2.downloadKey = "same";
    expectUnique(p1, p2);
    StudyPlanEntity s1, s2;
    s1.planId = s2.planId = "same";
    expectUnique(s1, s2);
    RevisionTagEntity r1, r2;
    r1.downloadKey = r2.downloadKey = "same";
    expectUnique(r1, r2);
}

TEST_F(StoreTest, PutManyStoresAllOrNothing)
{
    obx::Store store = openStore();
    Box<CachedMessageEntity> box(store);
    // The first two messages are valid alone; the third repeats "a". Its failure has to undo the
    // two before it, which the count of 0 shows.
    QList<CachedMessageEntity> batch{message("a", "c", 1), message("b", "c", 2), message("a", "c", 3)};
    EXPECT_EQ(kindOf([&] { box.putMany(batch); }), StoreErrorKind::uniqueViolation);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(batch[0].obxId, 0);  // no id written back for a rolled-back write
    batch.removeLast();
    // The ids start at 1, so the rolled-back attempt used none up.
    EXPECT_EQ(box.putMany(batch), (QList<qint64>{1, 2}));
    EXPECT_EQ(batch[1].obxId, 2);
}

TEST_F(StoreTest, FieldsMissingFromTheStoredFormReadAsEmpty)
{
    obx::Store store = openStore();
    // Opening once has created the database and its tables; closing then leaves the file to
    // insertRaw.
    store.close();
    // An object written with only its id and key: as an older, shorter table.
    insertRaw(storeDir(), "INSERT INTO e2(id, data, p2) VALUES(7, ?1, 'short')", tableWith([](auto &fbb) {
                  // The string is created before StartTable, because FlatBuffers does not allow
                  // one to be built while a table is open.
                  auto key = fbb.CreateString("short");
                  auto start = fbb.StartTable();
                  // Field positions count from 0 and FieldIndexToOffset turns them into vtable
                  // offsets: 0 becomes 4 and 1 becomes 6. A field that is not added has no vtable
                  // entry, which is what makes it missing for the reader.
                  fbb.template AddElement<int64_t>(flatbuffers::FieldIndexToOffset(0), 7, 0);
                  fbb.AddOffset(flatbuffers::FieldIndexToOffset(1), key);
                  fbb.Finish(flatbuffers::Offset<flatbuffers::Table>(fbb.EndTable(start)));
              }));
    // The key column p2 holds 'c' but the stored table holds just the id. The two differ on
    // purpose: chatId is expected to read as empty below, so objects are read from the blob and
    // not from the key columns.
    insertRaw(storeDir(), "INSERT INTO e1(id, data, p2) VALUES(3, ?1, 'c')", tableWith([](auto &fbb) {
                  auto start = fbb.StartTable();
                  fbb.template AddElement<int64_t>(flatbuffers::FieldIndexToOffset(0), 3, 0);
                  fbb.Finish(flatbuffers::Offset<flatbuffers::Table>(fbb.EndTable(start)));
              }));
    insertRaw(storeDir(), "INSERT INTO e6(id, data, p2) VALUES(4, ?1, 'p')", tableWith([](auto &fbb) {
                  auto start = fbb.StartTable();
                  fbb.template AddElement<int64_t>(flatbuffers::FieldIndexToOffset(0), 4, 0);
                  fbb.Finish(flatbuffers::Offset<flatbuffers::Table>(fbb.EndTable(start)));
              }));
    store = openStore();
    const CachedMessageEntity m = *Box<CachedMessageEntity>(store).get(7);
    EXPECT_EQ(m.messageId, "short");
    EXPECT_EQ(m.type, "");  // not the constructor's "text"
    EXPECT_EQ(m.status, "");
    // A missing plain time reads as the epoch, whereas a missing optional such as pollDataJson
    // reads as no value.
    EXPECT_EQ(m.timestamp.toMSecsSinceEpoch(), 0);
    EXPECT_FALSE(m.pollDataJson.has_value());
    EXPECT_FALSE(m.isPinned);
    const CachedChatEntity c = *Box<CachedChatEntity>(store).get(3);
    EXPECT_FALSE(c.lastOpenedAt.has_value());
    EXPECT_EQ(c.chatId, "");
    EXPECT_EQ(Box<StudyPlanEntity>(store).get(4)->completedDaysJson, "");  // not "[]"
}

TEST_F(StoreTest, DamagedObjectFailsItsReadInsteadOfCrashing)
{
    obx::Store store = openStore();
    store.close();
    // The first four bytes are the root offset of a FlatBuffer, here 0x7fffffff, which points far
    // beyond the 12 bytes stored. The length is passed explicitly to match the literal.
    insertRaw(storeDir(), "INSERT INTO e4(id, data) VALUES(1, ?1)", QByteArray("\xff\xff\xff\x7f garbage", 12));
    store = openStore();
    // Opening succeeds with the damaged row present; the error appears when the object is read,
    // whether alone or with all the others.
    EXPECT_EQ(kindOf([&] { Box<AppEventEntity>(store).get(1); }), StoreErrorKind::corrupt);
    EXPECT_EQ(kindOf([&] { Box<AppEventEntity>(store).getAll(); }), StoreErrorKind::corrupt);
}

TEST_F(StoreTest, QueriesSelectOrderLimitAndRemove)
{
    obx::Store store = openStore();
    Box<CachedMessageEntity> box(store);
    QList<CachedMessageEntity> rows{message("a", "c1", 30), message("b", "c1", 10, true), message("c", "c2", 20, true),
                                    message("d", "c1", 20, true), message("e", "c3", 5)};
    // Gives a to e the ids 1 to 5 and writes them into `rows`, which removeMany relies on further
    // down.
    box.putMany(rows);
    auto ids = [](const QList<CachedMessageEntity> &list) {
        QStringList out;
        for (const auto &m : list) out << m.messageId;
        return out.join(',');
    };
    // Starts a new query each time, so no condition carries over from one expectation to the next.
    const auto q = [&] { return box.query(); };
    EXPECT_EQ(ids(q().equal(CachedMessageEntity_::chatId, QStringLiteral("c1")).order(CachedMessageEntity_::timestamp).build().find()),
              "b,d,a");
    EXPECT_EQ(ids(q().equal(CachedMessageEntity_::chatId, QStringLiteral("c1")).order(CachedMessageEntity_::timestamp, true).build().find()),
              "a,d,b");
    // Without an order the results come by id, not by time: b, c, d are 2, 3, 4.
    EXPECT_EQ(ids(q().equal(CachedMessageEntity_::isPinned, true).build().find()), "b,c,d");
    EXPECT_EQ(ids(q().equal(CachedMessageEntity_::chatId, QStringLiteral("c1"))
                      .equal(CachedMessageEntity_::isPinned, true)
                      .build()
                      .find()),
              "b,d");
    // The order of the list passed in does not matter, and a value without a match, such as zz, is
    // skipped.
    EXPECT_EQ(ids(q().oneOf(CachedMessageEntity_::messageId, QStringList{"e", "a", "zz"}).build().find()), "a,e");
    // By time the rows are e 5, b 10, c 20, d 20, a 30. Offset 1 skips e and limit 2 takes b and
    // c; c precedes d at the same time because its id is lower.
    EXPECT_EQ(ids(q().order(CachedMessageEntity_::timestamp).limit(2).offset(1).build().find()), "b,c");
    EXPECT_EQ(q().order(CachedMessageEntity_::timestamp, true).build().findFirst()->messageId, "a");
    EXPECT_FALSE(q().equal(CachedMessageEntity_::chatId, QStringLiteral("none")).build().findFirst().has_value());
    EXPECT_EQ(q().equal(CachedMessageEntity_::chatId, QStringLiteral("c1")).build().count(), 3);
    EXPECT_EQ(q().equal(CachedMessageEntity_::chatId, QStringLiteral("c1")).build().remove(), 3);
    EXPECT_EQ(box.count(), 2);
    // An empty list matches nothing. Were it treated as no condition at all, this call would
    // remove the two rows that are left.
    EXPECT_EQ(q().oneOf(CachedMessageEntity_::messageId, QStringList{}).build().remove(), 0);
    // Of the ids 3 and 999 just the first exists, so one removal is counted. That leaves e for
    // removeAll.
    EXPECT_EQ(box.removeMany({rows[2].obxId, 999}), 1);
    EXPECT_EQ(box.removeAll(), 1);
}

TEST_F(StoreTest, WatchEmitsAtOnceAndAfterEveryCommittedChangeOfItsEntity)
{
    obx::Store store = openStore();
    Box<CachedMessageEntity> messages(store);
    CachedMessageEntity first = message("a", "c1", 1);
    messages.put(first);
    const auto query = messages.query().equal(CachedMessageEntity_::chatId, QStringLiteral("c1")).build();
    Recorder<QList<CachedMessageEntity>> rec;
    rec.listen(query.watch());
    // settledCount delivers the posted events, so it has to run before rec.values is read. ASSERT
    // ends the test on a wrong count, since the next line indexes the list.
    ASSERT_EQ(rec.settledCount(), 1);
    EXPECT_EQ(rec.values[0].size(), 1);

    CachedMessageEntity other = message("b", "c2", 2);
    messages.put(other);  // outside the filter: emits all the same
    ASSERT_EQ(rec.settledCount(), 2);
    EXPECT_EQ(rec.values[1].size(), 1);

    CachedChatEntity chat;
    Box<CachedChatEntity>(store).put(chat);  // another entity: no emission
    EXPECT_EQ(rec.settledCount(), 2);

    CachedMessageEntity dup = message("a", "c1", 3);
    EXPECT_THROW(messages.put(dup), StoreError);  // rolled back: nothing committed
    EXPECT_EQ(messages.remove(12345), false);     // removed nothing
    EXPECT_EQ(rec.settledCount(), 2);

    CachedMessageEntity c = message("c", "c1", 4);
    messages.put(c);
    ASSERT_EQ(rec.settledCount(), 3);
    EXPECT_EQ(rec.values[2].size(), 2);  // the listener sees the committed row

    // The removal after cancelling is a committed change of the watched entity, and still no
    // further value arrives.
    rec.subscription.cancel();
    messages.removeAll();
    EXPECT_EQ(rec.settledCount(), 3);
}

TEST_F(StoreTest, AddedPropertiesOpenAndConflictingChangesAreAMismatch)
{
    obx::Store store = openStore();
    CachedMessageEntity m = message("a", "c1", 1);
    Box<CachedMessageEntity>(store).put(m);
    store.close();

    // A later build with one more entity: the stored objects still read.
    obx::Model grown = getObjectBoxModel();
    // Takes entity id 9, the next after the model's 8, and leaves the existing entities as they
    // are.
    grown.entity("NewEntity", 9, 777).property("obxId", obx::PropertyType::Long, 1, 778).propertyFlags(1);
    grown.entityLastPropertyId(1, 778).lastEntityId(9, 777);
    // Closed at once, because a folder that is still open would make the next opening fail as
    // locked instead of as a mismatch.
    EXPECT_NO_THROW(obx::Store::open(storeDir(), grown).close());
    // ... but this build no longer knows that entity: the folder is not ours to read.
    EXPECT_EQ(kindOf([&] { openStore(); }), StoreErrorKind::modelMismatch);

    // A second folder is needed: the first now holds the grown model and would be a mismatch
    // whatever the type of peerLastSeen.
    QTemporaryDir other;
    obx::Store fresh = obx::Store::open(other.path(), getObjectBoxModel());
    fresh.close();
    obx::Model retyped;
    const obx::Model original = getObjectBoxModel();
    for (const obx::ModelEntity &e : original.entities()) {
        retyped.entity(e.name, e.id.id, e.id.uid);
        for (const obx::ModelProperty &p : e.properties) {
            // Every entity and property is copied with its ids, uids, indexes and flags; the type
            // of this one property is the change under test.
            const bool changed = e.name == "CachedChatEntity" && p.name == "peerLastSeen";
            retyped.property(p.name, changed ? obx::PropertyType::Long : p.type, p.id.id, p.id.uid);
            if (p.hasIndex()) retyped.propertyIndexId(p.indexId.id, p.indexId.uid);
            if (p.flags) retyped.propertyFlags(p.flags);
        }
        retyped.entityLastPropertyId(e.lastPropertyId.id, e.lastPropertyId.uid);
    }
    retyped.lastEntityId(8, 374512336015567105ULL).lastIndexId(10, 6763588845735393663ULL);
    EXPECT_EQ(kindOf([&] { obx::Store::open(other.path(), retyped); }), StoreErrorKind::modelMismatch);
}

TEST_F(StoreTest, ASecondOpeningOfAnOpenFolderIsLocked)
{
    // `store` stays open while the folder is opened again, and that is what holds the lock.
    obx::Store store = openStore();
    EXPECT_EQ(kindOf([&] { openStore(); }), StoreErrorKind::locked);
    store.close();
    EXPECT_NO_THROW(openStore());
    // The old handle stays closed even though the folder has been opened anew in between.
    EXPECT_EQ(kindOf([&] { Box<AppEventEntity>(store).count(); }), StoreErrorKind::closed);
}

TEST_F(StoreTest, AFileThatIsNotADatabaseIsCorrupt)
{
    // No store has been opened in this test, so the folder has to be made by hand.
    QDir().mkpath(storeDir());
    QFile file(storeDir() + "/data.db");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8192 bytes of x lack the header that a SQLite file begins with, so the content cannot pass
    // for an empty or new database.
    file.write(QByteArray(8192, 'x'));
    file.close();
    EXPECT_EQ(kindOf([&] { openStore(); }), StoreErrorKind::corrupt);
}
