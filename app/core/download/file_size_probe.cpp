/*
 * Asks for a file's size with a HEAD request and shares the answer among all who want it. One map
 * holds the awaitable of each address from the moment it is asked, the other the plain result once
 * it is in, so coroutines can wait while a view reads the label synchronously and refreshes on
 * probed().
 */
#include "core/download/file_size_probe.h"

#include "core/download/file_download_progress.h"
#include "utils/links/web_address.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// A size line is worth little; a host that does not answer soon is not waited for.
constexpr int kProbeTimeoutMs = 15000;
}

std::optional<QString> FileMetadata::sizeLabel() const
{
    if (!sizeBytes || *sizeBytes <= 0) return std::nullopt;
    return FileDownloadProgress::formatBytes(*sizeBytes);
}

FileSizeProbe &FileSizeProbe::instance()
{
    static FileSizeProbe *probe = new FileSizeProbe;
    return *probe;
}

FileSizeProbe::FileSizeProbe(QObject *parent) : QObject(parent) {}

AwaitableValue<FileMetadata> FileSizeProbe::metadataFor(const QString &address)
{
    if (const auto found = m_probes.constFind(address); found != m_probes.cend()) return *found;
    AwaitableValue<FileMetadata> probe;
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // Refused addresses settle at once with no size and send nothing; probed() is not emitted for
    // them.
    if (address.trimmed().isEmpty() || !web_address::isWebAddress(url) || !url.userInfo().isEmpty()) {
        probe.set(FileMetadata{});
        if (!address.isEmpty()) {
            m_probes.insert(address, probe);
            m_known.insert(address, FileMetadata{});
        }
        return probe;
    }
    // Stored before the request starts, so a second caller meanwhile awaits the same probe.
    m_probes.insert(address, probe);
    QNetworkRequest request(url);
    request.setTransferTimeout(kProbeTimeoutMs);
    // A redirect from https down to http is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network.head(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, probe, address]() mutable {
        reply->deleteLater();
        FileMetadata metadata;
        if (reply->error() == QNetworkReply::NoError) {
            // A missing or malformed length leaves sizeBytes unset rather than 0.
            bool whole = false;
            const qint64 size = reply->rawHeader("content-length").trimmed().toLongLong(&whole);
            if (whole) metadata.sizeBytes = size;
        }
        // Must precede probed(), whose listeners may call knownSizeLabel() straight away.
        m_known.insert(address, metadata);
        probe.set(metadata);
        emit probed(address);
    });
    return probe;
}

std::optional<QString> FileSizeProbe::knownSizeLabel(const QString &address) const
{
    const auto found = m_known.constFind(address);
    if (found == m_known.cend()) return std::nullopt;
    return found->sizeLabel();
}

#include "moc_file_size_probe.cpp"
