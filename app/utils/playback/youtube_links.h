#pragma once

#include <QString>
#include <optional>

// Recognising streaming-site (YouTube) links: such classes play in the
// site's own player, every other address in the desktop media player.
struct AppropriateVideoPlayer {
    static std::optional<QString> youtubeId(const QString &text);
    static bool isYoutubeUrl(const QString &text) { return youtubeId(text).has_value(); }
    // The canonical watch link when an id is found, else the text unchanged.
    static QString youtubeWatchUrl(const QString &text);
};
