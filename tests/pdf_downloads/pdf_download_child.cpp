// Downloads one PDF with the PDF download manager over the folders below
// argv[1] and keeps it, printing "opening" when the download starts and
// "kept" when it is kept; runs until it is killed. The kill test's earlier
// run of the program.
#include "core/objectbox/objectbox_service.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/download_manager/pdf_vault.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString url = QString::fromLocal8Bit(argv[2]);
    ObjectBoxService::setDirectoryOverride(root + QStringLiteral("/objectbox"));
    DesktopPdfStore::resetForTests(root + QStringLiteral("/support"));
    PdfDownloadManager::setFoldersOverride(
        PdfDownloadFolders{root + QStringLiteral("/documents"), root + QStringLiteral("/cache"), root + QStringLiteral("/support")});
    auto run = [](QString url) -> QCoro::Task<> {
        PdfDownloadManager &manager = PdfDownloadManager::instance();
        const QString key = co_await manager.keyFor(QStringLiteral("kill"), url, url);
        manager.retainOpen(key);
        std::puts("opening");
        std::fflush(stdout);
        const PdfOpenResult opened = co_await manager.openForViewing(std::nullopt, QStringLiteral("Course"),
                                                                     QStringLiteral("kill"), true, url, url,
                                                                     QStringLiteral("Notes"));
        if (opened.ok() && co_await manager.pin(key, QString())) std::puts("kept");
        else std::puts("failed");
        std::fflush(stdout);
    };
    auto running = run(url);
    return app.exec();
}
