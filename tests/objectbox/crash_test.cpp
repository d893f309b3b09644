// A writer killed in the middle of a burst of writes leaves a store that
// opens with every committed object intact.
#include "store_fixture.h"

#include "core/objectbox/box.h"

#include <QProcess>

using namespace store_test;

TEST_F(StoreTest, KillingAWriterMidBurstKeepsEveryCommittedObject)
{
    QHash<QString, qint64> committed;
    for (int round = 0; round < 3; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(ZV_OBJECTBOX_WRITER), {storeDir(), QStringLiteral("r%1").arg(round)});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QByteArray out;
        // Kill once a few hundred commits are through, at whatever point the
        // writer has reached inside its next write.
        while (out.count('\n') < 300 && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(10000);
            out += writer.readAllStandardOutput();
        }
        writer.kill();
        writer.waitForFinished(10000);
        out += writer.readAllStandardOutput();
        ASSERT_GE(out.count('\n'), 300) << writer.readAllStandardError().toStdString();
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
        EXPECT_EQ(box.query().equal(CachedMessageEntity_::chatId, QStringLiteral("r%1").arg(round)).build().count(),
                  std::count_if(all.begin(), all.end(), [&](const auto &m) { return m.chatId == QStringLiteral("r%1").arg(round); }));
        store.close();
    }
}
