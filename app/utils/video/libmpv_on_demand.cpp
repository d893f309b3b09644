// libmpv and the decoder libraries behind it (several megabytes resident and
// thousands of relocations) are opened when the first player or sound is
// made, not when the program starts. The library is not linked: these are
// the client functions the program uses, each passing on to libmpv opened at
// its first call. Without libmpv, mpv_create() answers null as it does when
// libmpv cannot start, and the players report that they could not start.
#include "utils/video/libmpv_on_demand.h"

#include "utils/logging/logging_manager.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

#include <QString>
#include <dlfcn.h>
#include <utility>

namespace libmpv_on_demand {

#define ZV_LIBMPV_FUNCTIONS(X)                                                                               \
    X(mpv_command) X(mpv_command_async) X(mpv_command_node) X(mpv_create) X(mpv_error_string) X(mpv_free)   \
    X(mpv_free_node_contents) X(mpv_get_property) X(mpv_get_property_string) X(mpv_hook_add) X(mpv_hook_continue)   \
    X(mpv_initialize) X(mpv_observe_property)                                                                \
    X(mpv_get_time_us) X(mpv_render_context_create) X(mpv_render_context_free)                               \
    X(mpv_render_context_get_info) X(mpv_render_context_render)                                              \
    X(mpv_render_context_set_update_callback) X(mpv_render_context_update) X(mpv_request_log_messages)     \
    X(mpv_set_option_string) X(mpv_set_property) X(mpv_set_property_string) X(mpv_set_wakeup_callback)     \
    X(mpv_stream_cb_add_ro) X(mpv_terminate_destroy) X(mpv_wait_event)

struct Functions {
#define ZV_LIBMPV_POINTER(name) decltype(&::name) name = nullptr;
    ZV_LIBMPV_FUNCTIONS(ZV_LIBMPV_POINTER)
#undef ZV_LIBMPV_POINTER
};

// ALSA's library prints its own complaints to the terminal while an output is
// tried: on a machine without a sound card, a screenful about missing cards
// each time a class starts, though the class plays on silently. libmpv
// brought ALSA in (when it was built with it); its messages are quietened,
// and the engine's own log still says which output it chose.
using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err, const char *format, ...);
void ignoreAlsaMessage(const char *, int, const char *, int, const char *, ...) {}

void quietenAlsa()
{
    void *alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaMessage);
    // The library stays loaded by libmpv; this handle only drops our count.
    dlclose(alsa);
}

const Functions *open()
{
    // The library's major version follows the client API's, which the
    // headers we were built against name.
    const QByteArray soname = "libmpv.so." + QByteArray::number(MPV_CLIENT_API_VERSION >> 16);
    void *library = dlopen(soname.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        LoggingManager::logError(QStringLiteral("libmpv could not be opened: %1").arg(QString::fromLocal8Bit(dlerror())));
        return nullptr;
    }
    auto *functions = new Functions;
    bool complete = true;
#define ZV_LIBMPV_RESOLVE(name)                                                                              \
    functions->name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                            \
    if (!functions->name) {                                                                                  \
        LoggingManager::logError(QStringLiteral("libmpv lacks " #name));                                     \
        complete = false;                                                                                    \
    }
    ZV_LIBMPV_FUNCTIONS(ZV_LIBMPV_RESOLVE)
#undef ZV_LIBMPV_RESOLVE
    if (!complete) {
        delete functions;
        return nullptr;
    }
    quietenAlsa();
    // Kept open for the life of the process: its threads may outlive any one player.
    return functions;
}

// Opened once, by whichever thread comes first.
const Functions *functions()
{
    static const Functions *const opened = open();
    return opened;
}

// FFmpeg has one message callback for the whole process, and libmpv hands it
// to the first engine that starts. When that engine is destroyed while
// another one plays, FFmpeg's messages fall back to stderr, and they name
// every segment address with its signature. An engine of our own, started
// before any player and never destroyed, keeps them inside libmpv.
mpv_handle *startMessageHolder(const Functions *f)
{
    mpv_handle *holder = f->mpv_create();
    if (!holder) return nullptr;
    for (const auto &[name, value] : {std::pair{"terminal", "no"}, {"config", "no"}, {"load-scripts", "no"},
                                      {"ytdl", "no"}, {"input-default-bindings", "no"}, {"idle", "yes"},
                                      {"vo", "null"}, {"ao", "null"}, {"video", "no"}, {"audio", "no"}})
        f->mpv_set_option_string(holder, name, value);
    if (f->mpv_initialize(holder) < 0) {
        f->mpv_terminate_destroy(holder);
        LoggingManager::logError(QStringLiteral("libmpv: the engine that holds the decoders' messages did not start"));
        return nullptr;
    }
    return holder;
}

} // namespace libmpv_on_demand

mpv_handle *libmpv_on_demand::decoderMessageHolder()
{
    static mpv_handle *const holder = [] {
        const Functions *f = functions();
        return f ? startMessageHolder(f) : nullptr;
    }();
    return holder;
}

#undef ZV_LIBMPV_FUNCTIONS

// Every function but mpv_create() and mpv_error_string() takes a handle or a
// context, which exist only once the library is open.
#define ZV_LIBMPV_CALL(name, ...) libmpv_on_demand::functions()->name(__VA_ARGS__)

extern "C" {

mpv_handle *mpv_create(void)
{
    const libmpv_on_demand::Functions *f = libmpv_on_demand::functions();
    if (!f) return nullptr;
    // Started before the first player, so that it is the engine FFmpeg talks to.
    libmpv_on_demand::decoderMessageHolder();
    return f->mpv_create();
}

const char *mpv_error_string(int error)
{
    const libmpv_on_demand::Functions *f = libmpv_on_demand::functions();
    return f ? f->mpv_error_string(error) : "libmpv is not available";
}

int mpv_command(mpv_handle *ctx, const char **args) { return ZV_LIBMPV_CALL(mpv_command, ctx, args); }
int mpv_command_async(mpv_handle *ctx, uint64_t reply_userdata, const char **args)
{
    return ZV_LIBMPV_CALL(mpv_command_async, ctx, reply_userdata, args);
}
int mpv_command_node(mpv_handle *ctx, mpv_node *args, mpv_node *result)
{
    return ZV_LIBMPV_CALL(mpv_command_node, ctx, args, result);
}
void mpv_free(void *data) { ZV_LIBMPV_CALL(mpv_free, data); }
void mpv_free_node_contents(mpv_node *node) { ZV_LIBMPV_CALL(mpv_free_node_contents, node); }
int mpv_get_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    return ZV_LIBMPV_CALL(mpv_get_property, ctx, name, format, data);
}
char *mpv_get_property_string(mpv_handle *ctx, const char *name)
{
    return ZV_LIBMPV_CALL(mpv_get_property_string, ctx, name);
}
int mpv_hook_add(mpv_handle *ctx, uint64_t reply_userdata, const char *name, int priority)
{
    return ZV_LIBMPV_CALL(mpv_hook_add, ctx, reply_userdata, name, priority);
}
int mpv_hook_continue(mpv_handle *ctx, uint64_t id) { return ZV_LIBMPV_CALL(mpv_hook_continue, ctx, id); }
int mpv_initialize(mpv_handle *ctx) { return ZV_LIBMPV_CALL(mpv_initialize, ctx); }
int mpv_observe_property(mpv_handle *mpv, uint64_t reply_userdata, const char *name, mpv_format format)
{
    return ZV_LIBMPV_CALL(mpv_observe_property, mpv, reply_userdata, name, format);
}
int mpv_render_context_create(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params)
{
    return ZV_LIBMPV_CALL(mpv_render_context_create, res, mpv, params);
}
void mpv_render_context_free(mpv_render_context *ctx) { ZV_LIBMPV_CALL(mpv_render_context_free, ctx); }
int mpv_render_context_get_info(mpv_render_context *ctx, mpv_render_param param)
{
    return ZV_LIBMPV_CALL(mpv_render_context_get_info, ctx, param);
}
int64_t mpv_get_time_us(mpv_handle *ctx) { return ZV_LIBMPV_CALL(mpv_get_time_us, ctx); }
int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    return ZV_LIBMPV_CALL(mpv_render_context_render, ctx, params);
}
void mpv_render_context_set_update_callback(mpv_render_context *ctx, mpv_render_update_fn callback, void *callback_ctx)
{
    ZV_LIBMPV_CALL(mpv_render_context_set_update_callback, ctx, callback, callback_ctx);
}
uint64_t mpv_render_context_update(mpv_render_context *ctx) { return ZV_LIBMPV_CALL(mpv_render_context_update, ctx); }
int mpv_request_log_messages(mpv_handle *ctx, const char *min_level)
{
    return ZV_LIBMPV_CALL(mpv_request_log_messages, ctx, min_level);
}
int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data)
{
    return ZV_LIBMPV_CALL(mpv_set_option_string, ctx, name, data);
}
int mpv_set_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    return ZV_LIBMPV_CALL(mpv_set_property, ctx, name, format, data);
}
int mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data)
{
    return ZV_LIBMPV_CALL(mpv_set_property_string, ctx, name, data);
}
void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d)
{
    ZV_LIBMPV_CALL(mpv_set_wakeup_callback, ctx, cb, d);
}
int mpv_stream_cb_add_ro(mpv_handle *ctx, const char *protocol, void *user_data, mpv_stream_cb_open_ro_fn open_fn)
{
    return ZV_LIBMPV_CALL(mpv_stream_cb_add_ro, ctx, protocol, user_data, open_fn);
}
void mpv_terminate_destroy(mpv_handle *ctx) { ZV_LIBMPV_CALL(mpv_terminate_destroy, ctx); }
mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout) { return ZV_LIBMPV_CALL(mpv_wait_event, ctx, timeout); }

} // extern "C"

#undef ZV_LIBMPV_CALL
