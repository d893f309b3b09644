#include "utils/sound/audio_source.h"

#include "network/http_client.h"
#include "utils/links/web_address.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace audio_source {

bool isRemote(const QString &source)
{
    const QString trimmed = source.trimmed();
    return trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

std::optional<QString> playable(const QString &source)
{
    const QString trimmed = source.trimmed();
    if (isRemote(trimmed)) {
        const QUrl url(trimmed, QUrl::StrictMode);
        if (!web_address::isWebAddress(url) || !url.userInfo().isEmpty() || insecureAddressProblem(url))
            return std::nullopt;
        return url.toString(QUrl::FullyEncoded);
    }
    const QUrl url(trimmed);
    if (!url.isLocalFile() && !QDir::isAbsolutePath(trimmed)) return std::nullopt;
    const QString file = QFileInfo(url.isLocalFile() ? url.toLocalFile() : trimmed).canonicalFilePath();
    if (file.isEmpty()) return std::nullopt;
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation, QStandardPaths::CacheLocation}) {
        const QString folder = QFileInfo(QStandardPaths::writableLocation(location)).canonicalFilePath();
        if (!folder.isEmpty() && file.startsWith(folder + QLatin1Char('/'))) return file;
    }
    return std::nullopt;
}

} // namespace audio_source
