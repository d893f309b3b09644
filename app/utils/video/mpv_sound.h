#pragma once

#include <QString>
#include <initializer_list>

struct mpv_handle;
class QObject;

// One libmpv engine for sound alone, set up the same guarded way for every
// player of sounds (the app's effects, voice messages, voice notes): no
// picture, nothing of the user's own mpv set-up (configuration, scripts, the
// site downloader), no terminal and no key bindings, the sound output the app
// chose with a silent one to fall back on. Its events are drained on the
// receiver's thread by the receiver's invokable drainEvents().
namespace mpv_sound {

struct Option {
    const char *name;
    const char *value;
};

// "pipewire,pulse,alsa,null" unless ZOLVANI_AUDIO_OUTPUT names others (tests: "null").
QString audioOutput();

// Null when libmpv is missing or does not start; the failure is logged as `owner`'s.
mpv_handle *create(const QString &owner, QObject *receiver, std::initializer_list<Option> extra = {});
// Stops the events first, so none reaches a receiver that is going.
void destroy(mpv_handle *handle);

} // namespace mpv_sound
