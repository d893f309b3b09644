// Runs the program's downloader on a folder and starts one download: until
// it is killed (the earlier run of the restart test), or, with "quit", as the
// program's own downloader, until the first file has arrived, when it quits
// the way the program does with downloads still running; with
// "quit-planning" it quits as soon as the download is queued, its plan
// still on its way; with "quit-deleting" it asks for the download to be
// deleted once its first file has arrived, and quits at once, the delete
// still on its way.
#include "utils/download_manager/desktop_hls_downloader.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return 2;
    const bool quit = args.value(5).startsWith(QLatin1String("quit"));
    const bool whilePlanning = args.value(5) == QLatin1String("quit-planning");
    const bool whileDeleting = args.value(5) == QLatin1String("quit-deleting");
    DesktopHlsDownloader *downloader = nullptr;
    if (quit) {
        // The program's one downloader keeps its files under the user's data
        // folder, given here: "<folder>/o/a/hls_downloads".
        qputenv("XDG_DATA_HOME", args[1].toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("o"));
        QCoreApplication::setApplicationName(QStringLiteral("a"));
        downloader = &DesktopHlsDownloader::instance();
        QObject::connect(downloader, &DesktopHlsDownloader::events, &app, [whilePlanning, whileDeleting, downloader,
                                                                      id = args[3]](const QVariantMap &event) {
            const QString state = event.value(QStringLiteral("state")).toString();
            if (whilePlanning) {
                if (state == QLatin1String("queued")) QCoreApplication::quit();
                else QCoreApplication::exit(3); // the plan was done before the quit
                return;
            }
            // Finished before a file was seen on its way: nothing was cut short.
            if (state == QLatin1String("completed")) QCoreApplication::exit(3);
            else if (state == QLatin1String("downloading") && event.value(QStringLiteral("bytesDownloaded")).toLongLong() > 0) {
                if (whileDeleting) {
                    auto deleting = downloader->invokeMethod(QStringLiteral("deleteDownload"), {{QStringLiteral("contentId"), id}});
                    Q_UNUSED(deleting);
                }
                QCoreApplication::quit();
            }
        });
    } else {
        downloader = new DesktopHlsDownloader({args[1]});
    }
    auto started = downloader->invokeMethod(
        QStringLiteral("startDownload"),
        {{QStringLiteral("contentId"), args[3]}, {QStringLiteral("url"), args[2]}, {QStringLiteral("qualityLabel"), args[4]}});
    return app.exec();
}
