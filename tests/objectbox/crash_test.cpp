// A writer killed in the middle of a burst of writes leaves a store that
// opens with every committed object intact.
#include "support/test_paths.h"
#include "store_fixture.h"

#include "core/objectbox/box.h"

#include <QProcess>
#include <QThread>

using namespace store_test;

namespace crash_test {

// The group a message of the writer belongs to: "<prefix>-<n>" names one write.
QString writeOf(const QString &messageId) { return messageId.section(QLatin1Char('-'), 0, 1); }

} // namespace crash_test

TEST_F(StoreTest, KillingAWriterMidBurstKeepsEveryCommittedObject)
{
    QHash<QString, qint64> committed;
    // Kill points: right after the first commit, early, later, and late in a
    // long burst; each then shifted by a varying delay, so the kill lands at
    // a different point inside the next write each time.
    const int killAfter[] = {1, 7, 40, 150, 300, 600};
    const int delayMicros[] = {0, 150, 40, 900, 0, 2500};
    for (int round = 0; round < int(std::size(killAfter)); ++round) {
        QProcess writer;
        writer.start(test_paths::binary("/" ZV_OBJECTBOX_WRITER), {storeDir(), QStringLiteral("r%1").arg(round)});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QByteArray out;
        while (out.count('\n') < killAfter[round] && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(10000);
            out += writer.readAllStandardOutput();
        }
        if (delayMicros[round] > 0) QThread::usleep(delayMicros[round]);
        writer.kill();
        writer.waitForFinished(10000);
        out += writer.readAllStandardOutput();
        ASSERT_GE(out.count('\n'), killAfter[round]) << writer.readAllStandardError().toStdString();
        for (const QByteArray &line : out.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[0] == "committed") committed.insert(QString::fromUtf8(parts[1]), parts[2].toLongLong());
        }

        obx::Store store = openStore();
        obx::Box<CachedMessageEntity> box(store);
        const QList<CachedMessageEntity> all = box.getAll();  // every stored object decodes
        QHash<QString, CachedMessageEntity> byKey;
        for (const CachedMessageEntity &m : all) byKey.insert(m.messageId, m);
        for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
            ASSERT_TRUE(byKey.contains(it.key())) << it.key().toStdString();
            const CachedMessageEntity &m = byKey[it.key()];
            EXPECT_EQ(m.obxId, it.value());
            EXPECT_EQ(m.text.size(), 200);
            EXPECT_EQ(m.viewCount, m.timestamp.toMSecsSinceEpoch());
        }
        EXPECT_GE(all.size(), committed.size());
        // A write of ten rows is stored whole or not at all, also the one the
        // kill interrupted.
        QHash<QString, int> rowsPerWrite;
        for (const CachedMessageEntity &m : all) ++rowsPerWrite[crash_test::writeOf(m.messageId)];
        for (auto it = rowsPerWrite.cbegin(); it != rowsPerWrite.cend(); ++it) {
            const qint64 n = it.key().section(QLatin1Char('-'), 1, 1).toLongLong();
            EXPECT_EQ(it.value(), n % 2 ? 10 : 1) << "write " << it.key().toStdString() << ", kill after "
                                                 << killAfter[round];
        }
        EXPECT_EQ(box.query().equal(CachedMessageEntity_::chatId, QStringLiteral("r%1").arg(round)).build().count(),
                  std::count_if(all.begin(), all.end(), [&](const auto &m) { return m.chatId == QStringLiteral("r%1").arg(round); }));
        store.close();
    }
}
