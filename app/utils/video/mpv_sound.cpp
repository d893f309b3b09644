/*
 * Builds and tears down sound-only libmpv engines. create() applies fixed options, then the
 * caller's, and only then initializes the engine and hooks up its wakeups, so a failed start never
 * notifies the receiver. The caller owns the returned handle and ends it with destroy().
 */
#include "utils/video/mpv_sound.h"

#include "utils/logging/logging_manager.h"

#include <QMetaObject>
#include <QObject>
#include <clocale>
#include <mpv/client.h>

namespace mpv_sound {

QString audioOutput()
{
    const QString configured = qEnvironmentVariable("ZOLVANI_AUDIO_OUTPUT");
    // A variable set to an empty string counts as unset.
    return configured.isEmpty() ? QStringLiteral("pipewire,pulse,alsa,null") : configured;
}

mpv_handle *create(const QString &owner, QObject *receiver, std::initializer_list<Option> extra)
{
    // mpv refuses to start under a locale with another decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *handle = mpv_create();
    if (!handle) {
        LoggingManager::logError(owner + QStringLiteral(": the media engine could not be created"));
        return nullptr;
    }
    // Held in a local because the option list below keeps only a pointer into these bytes.
    const QByteArray output = audioOutput().toUtf8();
    for (const Option &option : {Option{"vid", "no"}, {"video", "no"}, {"vo", "null"}, {"audio-display", "no"},
                                 {"terminal", "no"}, {"config", "no"}, {"load-scripts", "no"}, {"ytdl", "no"},
                                 {"input-default-bindings", "no"}, {"idle", "yes"}, {"audio-fallback-to-null", "yes"},
                                 {"ao", output.constData()}})
        mpv_set_option_string(handle, option.name, option.value);
    // Applied last, so a caller's value replaces the default: {"ao", "null"} here overrides the
    // output chosen above.
    for (const Option &option : extra) mpv_set_option_string(handle, option.name, option.value);
    if (mpv_initialize(handle) < 0) {
        LoggingManager::logError(owner + QStringLiteral(": the media engine could not be started"));
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    // Called on mpv's thread; destroy() removes it before the receiver goes.
    mpv_set_wakeup_callback(
        handle,
        [](void *context) {
            // mpv's client functions must not be called inside this callback, so the draining is
            // queued.
            QMetaObject::invokeMethod(static_cast<QObject *>(context), "drainEvents", Qt::QueuedConnection);
        },
        receiver);
    return handle;
}

void destroy(mpv_handle *handle)
{
    if (!handle) return;
    // A drainEvents() queued earlier can still run afterwards if the receiver lives on.
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    mpv_terminate_destroy(handle);
}

} // namespace mpv_sound
