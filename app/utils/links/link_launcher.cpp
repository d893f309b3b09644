/*
 * Filters links before the desktop opens them. A URL is first reduced to the form allowed for its
 * scheme, or refused, and only that reduced form reaches the launcher's own hooks for finding a
 * handler and opening. The desktop launcher is the default; another one can be put in its place
 * for the whole process.
 */
#include "utils/links/link_launcher.h"

#include "utils/logging/logging_manager.h"
#include "utils/private_files/private_files.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
LinkLauncher *&current()
{
    // A local static exists from the first call on, whatever the start-up order of other files.
    // Returning a reference to the pointer lets setInstance assign through it.
    static LinkLauncher *launcher = nullptr;
    return launcher;
}
} // namespace

LinkLauncher &LinkLauncher::instance()
{
    static DesktopLinkLauncher desktop;
    return current() ? *current() : desktop;
}

// The launcher is not owned: the caller keeps it alive until it is replaced. Null brings the
// desktop one back, and the returned previous pointer may itself be null, so passing it in again
// restores the earlier state.
LinkLauncher *LinkLauncher::setInstance(LinkLauncher *launcher)
{
    LinkLauncher *previous = current();
    current() = launcher;
    return previous;
}

// Works from a list of allowed schemes, so anything not named here falls through to none at the
// end.
std::optional<QUrl> LinkLauncher::handedForm(const QUrl &url)
{
    if (!url.isValid()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty()) return std::nullopt;
        return url;
    }
    if (scheme == QLatin1String("tel")) {
        // Anchored to the very end: "$" alone would let a line break after
        // the number through.
        static const QRegularExpression number(
            QRegularExpression::anchoredPattern(QStringLiteral(R"(\+?[0-9][0-9 ().-]*)")));
        // path() is percent-decoded, so an encoded line break is seen as one and refused. "+12 34"
        // passes; "12;ext=4" does not, as ";" is outside the set.
        if (!number.match(url.path()).hasMatch()) return std::nullopt;
        return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    }
    if (scheme == QLatin1String("mailto")) {
        QUrl mail = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
        // The parts are kept as they were written, encoding included.
        QStringList kept;
        // Only subject and body survive: "cc=x&Subject=Hi%20you" leaves "subject=Hi%20you". Names
        // are compared and written in lower case, and the value is everything after the first "=",
        // so "body=a=b" keeps "a=b".
        for (const QString &part : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const QString name = part.section(QLatin1Char('='), 0, 0).toLower();
            if (name == QLatin1String("subject") || name == QLatin1String("body"))
                kept << name + QLatin1Char('=') + part.section(QLatin1Char('='), 1);
        }
        if (!kept.isEmpty()) mail.setQuery(kept.join(QLatin1Char('&')), QUrl::StrictMode);
        return mail;
    }
    if (scheme == QLatin1String("file")) {
        if (!url.host().isEmpty() || url.hasQuery() || url.hasFragment()) return std::nullopt;
        const QFileInfo file(url.toLocalFile());
        // A symbolic link is refused even when it points to a picture, and so are folders and
        // files that cannot be read.
        if (!file.isAbsolute() || file.isSymLink() || !file.isFile() || !file.isReadable()) return std::nullopt;
        // By what the file holds, not by its name.
        if (!QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent).name().startsWith(QLatin1String("image/")))
            return std::nullopt;
        return QUrl::fromLocalFile(file.absoluteFilePath());
    }
    return std::nullopt;
}

// Shares handedForm with launch, so a link refused there is also reported here as not launchable.
bool LinkLauncher::canLaunch(const QUrl &url)
{
    const std::optional<QUrl> handed = handedForm(url);
    return handed && hasHandler(*handed);
}

bool LinkLauncher::launch(const QUrl &url, bool externalApplication)
{
    const std::optional<QUrl> handed = handedForm(url);
    if (!handed) {
        // Query, fragment and user info are cut before logging, so a mail's text or a password in
        // the URL does not end up in the log.
        LoggingManager::logWarning(QStringLiteral("A link was not handed to the desktop: ")
                                   + url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                         .toString());
        return false;
    }
    return open(*handed, externalApplication);
}

bool DesktopLinkLauncher::hasHandler(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Only tel is looked up; for other schemes a handler is taken for granted.
    if (scheme != QLatin1String("tel")) return true;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + scheme});
    // Blocks the calling thread for up to two seconds. A false result also covers a program that
    // failed to start.
    if (!query.waitForFinished(2000)) {
        query.kill();
        return false;
    }
    // The query can succeed without naming a program, so empty output counts as no handler.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

// The second argument is unnamed because the desktop's choice of program applies either way.
bool DesktopLinkLauncher::open(const QUrl &url, bool)
{
    // The browser or mail program started here is the student's, not ours.
    const private_files::UserMaskForStartedPrograms userMask;
    // The mask object must be a named local: it has to live until openUrl has returned.
    return QDesktopServices::openUrl(url);
}
