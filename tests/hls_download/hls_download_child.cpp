// Runs the download manager on a folder and starts one download, until it is
// killed: the restart test's earlier run of the program.
#include "hls_download/hls_download_manager.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return 2;
    HlsDownloadManager manager(args[1]);
    auto started = manager.startDownload(args[2], args[3], QString(), args[4]);
    return app.exec();
}
