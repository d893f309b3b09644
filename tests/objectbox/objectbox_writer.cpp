// Writes messages into the store at argv[1] as fast as it can, one put or one
// put of ten at a time, printing "committed <messageId> <objectId>" after each
// write has returned; runs until it is killed.
#include "core/objectbox/box.h"
#include "core/objectbox/objectbox_model.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    obx::Store store = obx::Store::open(QString::fromLocal8Bit(argv[1]), getObjectBoxModel());
    obx::Box<CachedMessageEntity> box(store);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    for (qint64 n = 0;; ++n) {
        QList<CachedMessageEntity> batch;
        const int size = n % 2 ? 10 : 1;
        for (int i = 0; i < size; ++i) {
            CachedMessageEntity m;
            m.messageId = QStringLiteral("%1-%2-%3").arg(prefix).arg(n).arg(i);
            m.chatId = prefix;
            m.text = QString(200, QChar(u'a' + int(n % 26)));
            m.timestamp = QDateTime::fromMSecsSinceEpoch(n);
            m.viewCount = n;
            batch.append(m);
        }
        box.putMany(batch);
        for (const CachedMessageEntity &m : batch)
            std::printf("committed %s %lld\n", m.messageId.toUtf8().constData(), static_cast<long long>(m.obxId));
        std::fflush(stdout);
    }
}
