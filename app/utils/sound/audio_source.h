#pragma once

#include <QString>
#include <optional>

// What the sound engine may be handed. The engine opens any protocol FFmpeg
// knows (lavfi://, file://, …) and any file on the machine, so a source from
// outside becomes one of two forms only: a web address (http or https, no
// credentials, not plain http to a public host), or a file inside the
// program's own folders, named by a file:// address or an absolute path.
namespace audio_source {

// The address or canonical path to load, or none when the source is refused.
std::optional<QString> playable(const QString &source);
// Whether the source names a place on the web rather than a file.
bool isRemote(const QString &source);

} // namespace audio_source
