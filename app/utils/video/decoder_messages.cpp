/*
 * Turns libmpv's log events into Qt signals: a wakeup queues drain(), which empties the event
 * queue and emits each message scrubbed.
 */
#include "utils/video/decoder_messages.h"

#include "utils/logging/logging_manager.h"
#include "utils/video/libmpv_on_demand.h"

#include <QMetaObject>
#include <mpv/client.h>

DecoderMessages &DecoderMessages::instance()
{
    // Never deleted, so the pointer given to the wakeup callback stays valid.
    static DecoderMessages *const messages = new DecoderMessages;
    return *messages;
}

DecoderMessages::DecoderMessages()
{
    mpv_handle *holder = libmpv_on_demand::decoderMessageHolder();
    if (!holder) return;
    // Below warnings FFmpeg only narrates (every address it opens, signed ones included).
    mpv_request_log_messages(holder, "warn");
    mpv_set_wakeup_callback(
        holder,
        [](void *context) {
            // libmpv may call this from any thread and forbids calling its API here, so the
            // reading is queued to this object's thread.
            QMetaObject::invokeMethod(static_cast<DecoderMessages *>(context), "drain", Qt::QueuedConnection);
        },
        this);
}

void DecoderMessages::drain()
{
    mpv_handle *holder = libmpv_on_demand::decoderMessageHolder();
    while (holder) {
        // Timeout 0 never blocks; one wakeup can stand for several events, hence the loop until
        // none is left.
        mpv_event *event = mpv_wait_event(holder, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        if (event->event_id != MPV_EVENT_LOG_MESSAGE) continue;
        const auto *log = static_cast<mpv_event_log_message *>(event->data);
        emit message(QString::fromUtf8(log->level), CrashScrubber::scrub(QString::fromUtf8(log->text).trimmed()));
    }
}

#include "moc_decoder_messages.cpp"
