/*
 * Downloads a picture over https into an owner-only cache folder and gives back the path of the
 * written file. fetch() runs the request under a size limit and a time limit, both enforced by
 * aborting the reply, then judges the finished reply in one place and writes its bytes into
 * folder(). Every exit before the last one gives nullopt, so a path is returned only once the file
 * is committed.
 */
#include "utils/share/share_image.h"

#include "core/constants/settings.h"
#include "utils/logging/logging_manager.h"

#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace share_image {

namespace {
constexpr int overallMs = 20'000;
constexpr auto ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

QString folder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/share");
    // mkpath also succeeds when the folder already exists; the empty string is what fetch() takes
    // as failure.
    if (!QDir().mkpath(path)) return {};
    // Also when an older run left it open to others.
    QFile::setPermissions(path, ownerOnlyFolder);
    return path;
}

QCoro::Task<std::optional<QString>> fetch(QUrl url)
{
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0) co_return std::nullopt;
    QNetworkAccessManager client;
    QNetworkRequest request(url);
    // Https may only lead to https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply *reply = client.get(request);
    const qint64 limit = Settings::pictureLimitBytes();
    // Called for the headers and for arriving data, so a body is stopped early whether or not its
    // length was announced. Nothing is read before the end, so bytesAvailable() is the whole
    // amount received so far.
    const auto overLimit = [reply, limit] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (!reply->isFinished() && ((known && announced > limit) || reply->bytesAvailable() > limit)) reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, overLimit);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, overLimit);
    // The reply is the timer's context object, so the callback is dropped if the reply is
    // destroyed first.
    QTimer::singleShot(overallMs, reply, [reply] {
        if (!reply->isFinished()) reply->abort();
    });
    // Waits 21 s, one second past the abort above, so that a timed-out reply normally ends as
    // finished with an error.
    co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(overallMs + 1000));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) { r->deleteLater(); });
    const QString shown = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError
        || reply->url().scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0) {
        LoggingManager::logWarning(QStringLiteral("Share picture not fetched: ") + reply->errorString() + QStringLiteral(" (") + shown + QLatin1Char(')'));
        co_return std::nullopt;
    }
    const QByteArray bytes = reply->readAll();
    // Needed besides the abort: overLimit leaves a reply alone once it has finished, so an
    // oversized body that arrived by then is refused here.
    if (bytes.isEmpty() || bytes.size() > limit) co_return std::nullopt;

    const QString dir = folder();
    if (dir.isEmpty()) co_return std::nullopt;
    QString suffix = QFileInfo(url.path()).suffix().toLower();
    // Taken from the path alone, without the query: "/a/pic.JPG" gives "jpg", while "/a/pic.php"
    // falls back to "png". The bytes are not looked at.
    if (!QStringList{"png", "jpg", "jpeg", "webp", "gif"}.contains(suffix)) suffix = QStringLiteral("png");
    // The hash covers the query too, so addresses that differ only there get separate files, while
    // the same address replaces its earlier file.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex().left(16));
    const QString path = dir + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
    // The bytes go to a temporary file that takes the final name at commit(); an early return
    // leaves an earlier picture as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) co_return std::nullopt;
    file.setPermissions(ownerOnlyFile);
    if (!file.commit()) co_return std::nullopt;
    QFile::setPermissions(path, ownerOnlyFile);
    co_return path;
}

} // namespace share_image
