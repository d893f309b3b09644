#pragma once

struct mpv_handle;

namespace libmpv_on_demand {

// The engine that receives FFmpeg's own messages (the decoders', demuxers'
// and network's) for every player of the process; started with the first
// player and kept for the life of the process. Null without libmpv.
mpv_handle *decoderMessageHolder();

} // namespace libmpv_on_demand
