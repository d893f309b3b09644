// The object-store layer against plain SQLite statements doing the same work
// in the same run: 10,000 messages put in one transaction, 1,000 put one
// transaction each, read back by chat in time order, and looked up by key.
// Both sides use the same durability (WAL, synchronous=FULL). After the runs,
// the layer's cost is printed as a multiple of the plain cost (aim: under 2x).
#include "core/objectbox/box.h"
#include "core/objectbox/objectbox_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace {

// The chats share the messages evenly, 1,000 each. The single puts index into the same list, so
// kSinglePuts must not exceed kMessages.
constexpr int kMessages = 10000;
constexpr int kChats = 10;
constexpr int kSinglePuts = 1000;

CachedMessageEntity makeMessage(int i)
{
    CachedMessageEntity m;
    m.messageId = QStringLiteral("msg-%1").arg(i);
    m.chatId = QStringLiteral("chat-%1").arg(i % kChats);
    m.senderId = QStringLiteral("sender-%1").arg(i % 7);
    m.text = QStringLiteral("Message %1: today's current-affairs quiz starts at 8 pm, join on time.").arg(i);
    // The factor shares no divisor with 10,000, so each message gets its own second, out of
    // insertion order: message 1 lies 7,919 s after the base and message 2 at 15,838 % 10,000 =
    // 5,838 s. Sorting by time therefore has real work to do. The largest product is about 79
    // million and fits an int.
    m.timestamp = QDateTime::fromMSecsSinceEpoch(1700000000000 + (i * 7919) % kMessages * 1000);
    m.isMe = i % 5 == 0;
    m.isPinned = i % 97 == 0;
    if (m.isPinned) m.pinnedAt = QStringLiteral("2024-05-01T10:00:00.000Z");
    if (i % 3 == 0) m.reactionsJson = QStringLiteral(R"([{"emoji":"👍","count":3,"isMe":false}])");
    m.viewCount = i;
    return m;
}

// Built once on first use and then shared by both sides, so they store identical data. Callers
// that need to change entries take a copy.
const QList<CachedMessageEntity> &messages()
{
    static const QList<CachedMessageEntity> all = [] {
        QList<CachedMessageEntity> list;
        for (int i = 0; i < kMessages; ++i) list.append(makeMessage(i));
        return list;
    }();
    return all;
}

// ---- plain SQLite ------------------------------------------------------------------

struct Plain {
    QTemporaryDir dir;
    sqlite3 *db = nullptr;
    Plain()
    {
        // The file name is passed in encoded form, and the database lives in the temporary folder
        // of this object.
        sqlite3_open(QFile::encodeName(dir.filePath("plain.db")).constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE m(id INTEGER PRIMARY KEY AUTOINCREMENT, messageId TEXT, chatId TEXT,"
                         " senderId TEXT, text TEXT, timestamp INTEGER, type TEXT, status TEXT, isMe INTEGER,"
                         " pollDataJson TEXT, filePath TEXT, isEdited INTEGER, isPinned INTEGER, pinnedAt TEXT,"
                         " thumbnailUrl TEXT, linkPreviewJson TEXT, reactionsJson TEXT, viewCount INTEGER,"
                         " serviceJson TEXT);"
                         "CREATE UNIQUE INDEX m_key ON m(messageId); CREATE INDEX m_chat ON m(chatId);",
                     nullptr, nullptr, nullptr);
    }
    // Every statement must be finalised before this, as sqlite3_close() refuses to close a
    // connection that still has one. The body runs before the members are destroyed, so the file
    // is closed before its folder is removed.
    ~Plain() { sqlite3_close(db); }

    static void text(sqlite3_stmt *st, int i, const QString &s)
    {
        const QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the UTF-8
        // buffer is gone when this function returns.
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    // An absent value is stored as NULL, which keeps it distinct from an empty string; readOpt()
    // turns it back into an absent value.
    static void optText(sqlite3_stmt *st, int i, const std::optional<QString> &s)
    {
        if (s) text(st, i, *s);
        else sqlite3_bind_null(st, i);
    }
    static std::optional<QString> readOpt(sqlite3_stmt *st, int i)
    {
        if (sqlite3_column_type(st, i) == SQLITE_NULL) return std::nullopt;
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    }
    // For columns whose field is not optional: NULL would read as an empty string.
    static QString read(sqlite3_stmt *st, int i) { return readOpt(st, i).value_or(QString()); }

    // The parameter numbers follow the column order of kInsert. All 18 are bound on every call,
    // which matters because a reset keeps old bindings: a skipped one would carry over from the
    // previous message. The reset makes the statement ready for the next row.
    void insert(sqlite3_stmt *st, const CachedMessageEntity &m)
    {
        text(st, 1, m.messageId);
        text(st, 2, m.chatId);
        text(st, 3, m.senderId);
        text(st, 4, m.text);
        sqlite3_bind_int64(st, 5, m.timestamp.toMSecsSinceEpoch());
        text(st, 6, m.type);
        text(st, 7, m.status);
        sqlite3_bind_int(st, 8, m.isMe);
        optText(st, 9, m.pollDataJson);
        optText(st, 10, m.filePath);
        sqlite3_bind_int(st, 11, m.isEdited);
        sqlite3_bind_int(st, 12, m.isPinned);
        optText(st, 13, m.pinnedAt);
        optText(st, 14, m.thumbnailUrl);
        optText(st, 15, m.linkPreviewJson);
        optText(st, 16, m.reactionsJson);
        sqlite3_bind_int64(st, 17, m.viewCount);
        optText(st, 18, m.serviceJson);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // The caller owns the statement and must finalise it before the database is closed.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    }
    static constexpr const char *kInsert =
        "INSERT INTO m(messageId, chatId, senderId, text, timestamp, type, status, isMe, pollDataJson, filePath,"
        " isEdited, isPinned, pinnedAt, thumbnailUrl, linkPreviewJson, reactionsJson, viewCount, serviceJson)"
        " VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18)";
    // With id as column 0, each other column has the same number here as its parameter in kInsert,
    // although parameters count from 1 and result columns from 0. The trailing space lets a WHERE
    // clause be appended directly.
    static constexpr const char *kColumns =
        "SELECT id, messageId, chatId, senderId, text, timestamp, type, status, isMe, pollDataJson, filePath,"
        " isEdited, isPinned, pinnedAt, thumbnailUrl, linkPreviewJson, reactionsJson, viewCount, serviceJson FROM m ";

    void insertAll()
    {
        sqlite3_stmt *st = prepare(kInsert);
        // One transaction around all rows means one commit, not 10,000.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const CachedMessageEntity &m : messages()) insert(st, m);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
    }
    // Reads every column into a full entity, so the plain side also pays for building the objects
    // that the layer returns. It relies on the column order of kColumns.
    static CachedMessageEntity row(sqlite3_stmt *st)
    {
        CachedMessageEntity m;
        m.obxId = sqlite3_column_int64(st, 0);
        m.messageId = read(st, 1);
        m.chatId = read(st, 2);
        m.senderId = read(st, 3);
        m.text = read(st, 4);
        m.timestamp = QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(st, 5));
        m.type = read(st, 6);
        m.status = read(st, 7);
        m.isMe = sqlite3_column_int(st, 8);
        m.pollDataJson = readOpt(st, 9);
        m.filePath = readOpt(st, 10);
        m.isEdited = sqlite3_column_int(st, 11);
        m.isPinned = sqlite3_column_int(st, 12);
        m.pinnedAt = readOpt(st, 13);
        m.thumbnailUrl = readOpt(st, 14);
        m.linkPreviewJson = readOpt(st, 15);
        m.reactionsJson = readOpt(st, 16);
        m.viewCount = sqlite3_column_int64(st, 17);
        m.serviceJson = readOpt(st, 18);
        return m;
    }
};

// ---- the layer ------------------------------------------------------------------------

struct Layer {
    // Declared in order of dependence: the store needs the folder and the box needs the store.
    // Destruction runs the other way, so the store is gone before its folder is removed.
    QTemporaryDir dir;
    obx::Store store = obx::Store::open(dir.filePath("objectbox"), getObjectBoxModel());
    obx::Box<CachedMessageEntity> box{store};
    void insertAll()
    {
        // putMany() works on a copy, so the shared list stays as it was built.
        QList<CachedMessageEntity> batch = messages();
        box.putMany(batch);
    }
};

void BM_Layer_PutMany10k(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new store for each round, so every put is an insert into an empty box. It is held by
        // pointer so that it can be destroyed while the clock is stopped.
        auto layer = std::make_unique<Layer>();
        // The ids are written back into the list: the caller's own copy,
        // made before the clock runs as the plain side needs none.
        QList<CachedMessageEntity> batch = messages();
        // Copying a QList only shares its data. Without this, the real copy of 10,000 entities
        // would be made on the first write, inside the measured call.
        batch.detach();
        state.ResumeTiming();
        layer->box.putMany(batch);
        state.PauseTiming();
        layer.reset();
        state.ResumeTiming();
    }
}

void BM_Plain_PutMany10k(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto plain = std::make_unique<Plain>();
        state.ResumeTiming();
        plain->insertAll();
        state.PauseTiming();
        plain.reset();
        state.ResumeTiming();
    }
}

void BM_Layer_Put1kEachOwnTransaction(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto layer = std::make_unique<Layer>();
        state.ResumeTiming();
        for (int i = 0; i < kSinglePuts; ++i) {
            // A changeable copy of one message, so the shared list is left alone.
            CachedMessageEntity m = messages()[i];
            layer->box.put(m);
        }
        state.PauseTiming();
        layer.reset();
        state.ResumeTiming();
    }
}

void BM_Plain_Put1kEachOwnTransaction(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto plain = std::make_unique<Plain>();
        // Prepared once while the clock is stopped; the loop pays only for binding, stepping and
        // the transactions.
        sqlite3_stmt *st = plain->prepare(Plain::kInsert);
        state.ResumeTiming();
        for (int i = 0; i < kSinglePuts; ++i) {
            sqlite3_exec(plain->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            plain->insert(st, messages()[i]);
            sqlite3_exec(plain->db, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        // The statement goes before the connection it belongs to.
        sqlite3_finalize(st);
        plain.reset();
        state.ResumeTiming();
    }
}

void BM_Layer_QueryEveryChatByTime(benchmark::State &state)
{
    Layer layer;
    layer.insertAll();
    for (auto _ : state) {
        qint64 rows = 0;
        // The query is built anew for each chat, and find() returns whole entities, not just a
        // count.
        for (int c = 0; c < kChats; ++c)
            rows += layer.box.query()
                        .equal(CachedMessageEntity_::chatId, QStringLiteral("chat-%1").arg(c))
                        .order(CachedMessageEntity_::timestamp)
                        .build()
                        .find()
                        .size();
        // The ten chats of 1,000 messages must add up to 10,000, which catches a filter that drops
        // rows or returns them twice.
        if (rows != kMessages) state.SkipWithError("wrong row count");
    }
}

void BM_Plain_QueryEveryChatByTime(benchmark::State &state)
{
    Plain plain;
    plain.insertAll();
    // The index on chatId finds the rows but leaves the sorting by time to SQLite. The id would
    // settle equal times, though in this data no two are equal.
    const QByteArray sql = QByteArray(Plain::kColumns) + "WHERE chatId=?1 ORDER BY timestamp, id";
    sqlite3_stmt *st = plain.prepare(sql.constData());
    for (auto _ : state) {
        qint64 rows = 0;
        for (int c = 0; c < kChats; ++c) {
            QList<CachedMessageEntity> found;
            Plain::text(st, 1, QStringLiteral("chat-%1").arg(c));
            while (sqlite3_step(st) == SQLITE_ROW) found.append(Plain::row(st));
            // Must come before the next chat is bound, since SQLite rejects binding on a statement
            // that has been stepped and not reset.
            sqlite3_reset(st);
            rows += found.size();
        }
        if (rows != kMessages) state.SkipWithError("wrong row count");
    }
    sqlite3_finalize(st);
}

void BM_Layer_Lookup10kByKey(benchmark::State &state)
{
    Layer layer;
    layer.insertAll();
    for (auto _ : state) {
        // Every key looked up exists, so this measures hits only, in the order the messages were
        // inserted.
        for (const CachedMessageEntity &m : messages()) {
            auto found = layer.box.query().equal(CachedMessageEntity_::messageId, m.messageId).build().findFirst();
            benchmark::DoNotOptimize(found);
        }
    }
}

void BM_Plain_Lookup10kByKey(benchmark::State &state)
{
    Plain plain;
    plain.insertAll();
    // The ordering and limit ask for the first match, as findFirst() does; the unique index on
    // messageId allows one at most.
    const QByteArray sql = QByteArray(Plain::kColumns) + "WHERE messageId=?1 ORDER BY id LIMIT 1";
    sqlite3_stmt *st = plain.prepare(sql.constData());
    for (auto _ : state) {
        for (const CachedMessageEntity &m : messages()) {
            std::optional<CachedMessageEntity> found;
            Plain::text(st, 1, m.messageId);
            if (sqlite3_step(st) == SQLITE_ROW) found = Plain::row(st);
            sqlite3_reset(st);
            benchmark::DoNotOptimize(found);
        }
    }
    sqlite3_finalize(st);
}

// The two halves of a pair need the same settings, because the library adds them to the name:
// /iterations:10 must end both names for the ratio to be found.
BENCHMARK(BM_Layer_PutMany10k)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Plain_PutMany10k)->Unit(benchmark::kMillisecond)->Iterations(10);
// Wall time is used because each commit waits for the disk, which CPU time would leave out.
BENCHMARK(BM_Layer_Put1kEachOwnTransaction)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Plain_Put1kEachOwnTransaction)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Layer_QueryEveryChatByTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_QueryEveryChatByTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layer_Lookup10kByKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_Lookup10kByKey)->Unit(benchmark::kMillisecond);

// Prints each layer/plain pair as a ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only collects the times and then prints as usual. The reporter is called repeatedly as
    // benchmarks finish, and a later run of the same name replaces the earlier time.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // By now all runs are in, so either half of a pair may have come first.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[name, time] : m_times) {
            // Passes over names that do not start with the layer's prefix. That prefix is 9
            // characters long, which is where the 9s below come from.
            if (name.rfind("BM_Layer_", 0) != 0) continue;
            const std::string plain = "BM_Plain_" + name.substr(9);
            // A pair is printed only if its plain half ran, for example not when a filter left it
            // out, and took more than zero time. A layer time of 30 ms against 20 ms prints 1.50x.
            // The name is cut at the first slash, or kept whole if it has none.
            if (auto it = m_times.find(plain); it != m_times.end() && it->second > 0)
                std::printf("%-48s layer/plain = %.2fx\n", name.substr(9, name.find('/') - 9).c_str(), time / it->second);
        }
    }

private:
    // Keyed by full benchmark name, so the ratios come out in alphabetical order, not in the order
    // of the runs.
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Passing the reporter puts it in place of the library's default console output.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
