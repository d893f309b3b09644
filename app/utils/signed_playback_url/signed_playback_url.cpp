/*
 * Moves the whole query of a signed address into a path segment directly after the host, renaming
 * only the token parameter. Each check that fails returns the address as it came.
 */
#include "utils/signed_playback_url/signed_playback_url.h"

#include <QStringList>

QString toPathEmbeddedSignedUrl(const QString &url)
{
    const qsizetype mark = url.indexOf(QLatin1Char('?'));
    if (mark < 0) return url;
    const QString base = url.left(mark);
    const QString query = url.mid(mark + 1);
    if (query.isEmpty()) return url;
    if (base.contains(QLatin1String("/bcdn_token="))) return url;

    QStringList params = query.split(QLatin1Char('&'));
    bool hasToken = false;
    bool hasExpiry = false;
    // Parameters keep their order, and those besides the token go along untouched.
    for (QString &param : params) {
        if (param.startsWith(QLatin1String("token="))) {
            param.prepend(QLatin1String("bcdn_"));
            hasToken = true;
        } else if (param.startsWith(QLatin1String("expires="))) {
            hasExpiry = true;
        }
    }
    // Both parts must be there; a token without an expiry is not rewritten.
    if (!hasToken || !hasExpiry) return url;

    const qsizetype scheme = base.indexOf(QLatin1String("://"));
    if (scheme < 0) return url;
    // Skipping the three characters of "://" makes the next slash the one that starts the path.
    const qsizetype pathStart = base.indexOf(QLatin1Char('/'), scheme + 3);
    if (pathStart < 0) return url;
    return base.left(pathStart) + QLatin1Char('/') + params.join(QLatin1Char('&')) + base.mid(pathStart);
}
