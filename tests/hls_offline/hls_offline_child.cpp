// Runs the program's downloader on a folder and starts one download, until
// it is killed: the earlier run of the restart test.
#include "utils/download_manager/desktop_hls_downloader.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return 2;
    auto *downloader = new DesktopHlsDownloader({args[1]});
    auto started = downloader->invokeMethod(
        QStringLiteral("startDownload"),
        {{QStringLiteral("contentId"), args[3]}, {QStringLiteral("url"), args[2]}, {QStringLiteral("qualityLabel"), args[4]}});
    return app.exec();
}
