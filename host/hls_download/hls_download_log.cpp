/*
 * Sends each diagnostic line to two places, first the standard output as flushed UTF-8, then the
 * logging facade under the network area, and shortens stream addresses for such lines.
 */
#include "hls_download_log.h"

#include "utils/logging/logging_manager.h"

#include <cstdio>

namespace hls_log {

namespace {

void writeLine(const QString &full, bool isError)
{
    const QByteArray bytes = full.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (isError) LoggingManager::logError(LogArea::network, full);
    else LoggingManager::logInfo(LogArea::network, full);
}

} // namespace

void line(const QString &text) { writeLine(QStringLiteral("[HlsDownloadManager] ") + text, false); }

void error(const QString &text) { writeLine(QStringLiteral("[HlsDownloadManager] ERROR: ") + text, true); }

QString address(const QUrl &url)
{
    // A relative text such as "index.m3u8" is valid to QUrl but has no scheme, so it gives the
    // placeholder too.
    if (!url.isValid() || url.scheme().isEmpty()) return QStringLiteral("<invalid url>");
    return url.scheme() + QStringLiteral("://") + url.host() + QStringLiteral("/…/") + url.fileName();
}

QString address(const QString &urlText) { return address(QUrl(urlText)); }

} // namespace hls_log
