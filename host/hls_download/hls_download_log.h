#pragma once

#include <QString>
#include <QUrl>

// Diagnostics of the download manager: one line on the standard output,
// "[HlsDownloadManager] " first, and the same line through the logging
// facade. Failures start "[HlsDownloadManager] ERROR: ".
namespace hls_log {

void line(const QString &text);
void error(const QString &text);

// A stream address as it may appear in a line: scheme, host and file name
// only. The addresses are signed (a token in the query or in the path), and
// the signature must never reach a log.
QString address(const QUrl &url);
QString address(const QString &urlText);

} // namespace hls_log
