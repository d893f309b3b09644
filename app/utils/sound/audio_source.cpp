/*
 * Decides by prefix alone whether a source is a web address, which must then pass each check, or a
 * path, which is left to private_files.
 */
#include "utils/sound/audio_source.h"

#include "network/http_client.h"
#include "utils/links/web_address.h"
#include "utils/private_files/private_files.h"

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
        // Strict parsing leaves a malformed address invalid instead of repairing it into something
        // else.
        const QUrl url(trimmed, QUrl::StrictMode);
        if (!web_address::isWebAddress(url) || !url.userInfo().isEmpty() || insecureAddressProblem(url))
            return std::nullopt;
        return url.toString(QUrl::FullyEncoded);
    }
    return private_files::ownFilePath(trimmed);
}

} // namespace audio_source
