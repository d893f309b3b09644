#include "utils/links/link_launcher.h"

#include "utils/logging/logging_manager.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {
LinkLauncher *&current()
{
    static LinkLauncher *launcher = nullptr;
    return launcher;
}
} // namespace

LinkLauncher &LinkLauncher::instance()
{
    static DesktopLinkLauncher desktop;
    return current() ? *current() : desktop;
}

LinkLauncher *LinkLauncher::setInstance(LinkLauncher *launcher)
{
    LinkLauncher *previous = current();
    current() = launcher;
    return previous;
}

bool DesktopLinkLauncher::canLaunch(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("file"))
        return true;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + scheme});
    if (!query.waitForFinished(2000)) {
        query.kill();
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopLinkLauncher::launch(const QUrl &url, bool) { return QDesktopServices::openUrl(url); }

bool isOutsideLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"));
}

bool openOutsideLink(const QUrl &url)
{
    if (!isOutsideLink(url)) {
        LoggingManager::logWarning(QStringLiteral("link refused: ")
                                   + url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo));
        return false;
    }
    return LinkLauncher::instance().launch(url, true);
}
