// Downloads one PDF with the PDF download manager over the folders below
// argv[1] and keeps it, printing "opening" when the download starts and
// "kept" when it is kept (else "failed: " and the reason); with "delete" as
// argv[3], it then removes it from Downloads and prints "deleted"; then "left " and
// the bytes left in the store's cache area; runs until it is killed. The
// kill test's earlier run of the program.
#include "core/objectbox/objectbox_service.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/download_manager/pdf_vault.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString url = QString::fromLocal8Bit(argv[2]);
    const bool removing = argc > 3 && QByteArray(argv[3]) == "delete";
    ObjectBoxService::setDirectoryOverride(root + QStringLiteral("/objectbox"));
    DesktopPdfStore::resetForTests(root + QStringLiteral("/support"));
    PdfDownloadManager::setFoldersOverride(
        PdfDownloadFolders{root + QStringLiteral("/documents"), root + QStringLiteral("/cache"), root + QStringLiteral("/support")});
    auto run = [root, removing](QString url) -> QCoro::Task<> {
        PdfDownloadManager &manager = PdfDownloadManager::instance();
        const QString key = co_await manager.keyFor(QStringLiteral("kill"), url, url);
        manager.retainOpen(key);
        std::puts("opening");
        std::fflush(stdout);
        const PdfOpenResult opened = co_await manager.openForViewing(std::nullopt, QStringLiteral("Course"),
                                                                     QStringLiteral("kill"), true, url, url,
                                                                     QStringLiteral("Notes"));
        const bool kept = opened.ok() && co_await manager.pin(key, QString());
        if (kept) std::puts("kept");
        else std::printf("failed: %s\n", opened.failure.value_or(QString()).toUtf8().constData());
        std::fflush(stdout);
        if (kept && removing) {
            manager.releaseOpen(key);
            co_await manager.deleteDownload(key);
            std::puts("deleted");
        }
        // What the attempt left in the store's cache area, for a caller that
        // cannot look itself (the store may live on a disk only this process sees).
        qint64 left = 0;
        for (const QFileInfo &file : QDir(root + QStringLiteral("/support/pdf_store/cache")).entryInfoList(QDir::Files))
            left += file.size();
        std::printf("left %lld\n", static_cast<long long>(left));
        std::fflush(stdout);
    };
    auto running = run(url);
    return app.exec();
}
