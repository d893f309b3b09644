/*
 * Finds the 11-character video id in what was typed or pasted and builds a watch link from it. The
 * text is tried as a bare id, then as a parsed address on a known host, and last against a looser
 * pattern for live links. The first reading that yields an id wins.
 */
#include "utils/playback/youtube_links.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace youtube_links_impl {

bool isIdForm(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    return form.match(text).hasMatch();
}

QString bareHost(QString host)
{
    host = host.toLower();
    for (const char *label : {"www.", "m.", "music."}) {
        if (host.startsWith(QLatin1String(label))) return host.mid(int(qstrlen(label)));
    }
    return host;
}

} // namespace youtube_links_impl

std::optional<QString> AppropriateVideoPlayer::youtubeId(const QString &input)
{
    using namespace youtube_links_impl;
    const QString text = input.trimmed();
    if (isIdForm(text)) return text;

    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()) {
        const QString host = bareHost(url.host());
        const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString candidate;
        if (host == QLatin1String("youtu.be")) {
            if (!segments.isEmpty()) candidate = segments.first();
        } else if (host == QLatin1String("youtube.com") || host == QLatin1String("youtube-nocookie.com")) {
            if (segments.size() == 1 && segments.first() == QLatin1String("watch")) {
                candidate = QUrlQuery(url).queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
            } else if (segments.size() >= 2) {
                static const QStringList kinds = {QStringLiteral("embed"), QStringLiteral("shorts"),
                                                  QStringLiteral("live"), QStringLiteral("v")};
                // Only the segment after the kind counts, so "/embed/<id>/more" still gives the
                // id.
                if (kinds.contains(segments.first())) candidate = segments.at(1);
            }
        }
        if (isIdForm(candidate)) return candidate;
    }

    // Catches live links whose id has something stuck to it. In "/live/abcdefghijk&x=1" the whole
    // segment fails the id check above, while this pattern takes the first 11 characters,
    // "abcdefghijk".
    static const QRegularExpression live(
        QStringLiteral("^https?://(?:(?:www|m)\\.)?youtube\\.com/live/([A-Za-z0-9_-]{11})"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = live.match(text);
    if (match.hasMatch()) return match.captured(1);
    return std::nullopt;
}

QString AppropriateVideoPlayer::youtubeWatchUrl(const QString &text)
{
    const auto id = youtubeId(text);
    return id ? QStringLiteral("https://www.youtube.com/watch?v=") + *id : text;
}
