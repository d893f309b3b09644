// FFmpeg's capture and AAC encoding of voice notes, built as a module beside
// libApp.so: the program opens it at the first recording, so FFmpeg's
// libraries are neither linked nor mapped at start. See
// app/screens/video_player/notes/voice_note_pipeline.h.
#include "screens/video_player/notes/voice_note_pipeline.h"

#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace voice_encoder {

// The encoder's layout, the sample queue and the conversion buffers all take their channel count
// from here and must agree on it. A source with another count is brought to two channels by the
// resampler.
constexpr int kChannels = 2;
constexpr int kBitRate = 128000;

QString avText(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

// FFmpeg reports failure as a negative code, while zero and above may carry a result, such as a
// stream index or a sample count. Hence stream 0 passes here, and only a value below zero becomes
// an exception.
void check(int code, const char *what)
{
    if (code < 0) throw std::runtime_error(std::string(what) + ": " + avText(code).toStdString());
}

// Everything one recording holds, freed in reverse order of creation.
class FfmpegPipeline final : public VoiceNotePipeline {
public:
    // The contexts start null and are filled step by step, so a pipeline whose opening threw
    // halfway can still be destroyed: the free functions called on them accept a context that was
    // never made.
    AVFormatContext *input = nullptr;
    AVCodecContext *decoder = nullptr;
    AVFormatContext *output = nullptr;
    AVCodecContext *encoder = nullptr;
    SwrContext *resampler = nullptr;
    AVAudioFifo *fifo = nullptr;
    // One packet serves both directions: step() reads source packets into it and writePackets()
    // receives encoded ones into it. It must therefore be empty again before control passes from
    // reading to encoding.
    AVPacket *packet = av_packet_alloc();
    AVFrame *decoded = av_frame_alloc();
    int inputStream = -1;
    // Counts samples per channel handed to the encoder. As the encoder's time base is one sample,
    // the same number is the timestamp of the next frame.
    int64_t nextPts = 0;
    bool headerWritten = false;

    ~FfmpegPipeline() override
    {
        av_frame_free(&decoded);
        av_packet_free(&packet);
        if (fifo) av_audio_fifo_free(fifo);
        swr_free(&resampler);
        avcodec_free_context(&encoder);
        if (output) {
            // Formats flagged AVFMT_NOFILE do their own input and output, so only the others have
            // a file handle to close. It has to be closed before the context that holds it is
            // freed.
            if (!(output->oformat->flags & AVFMT_NOFILE)) avio_closep(&output->pb);
            avformat_free_context(output);
        }
        avcodec_free_context(&decoder);
        avformat_close_input(&input);
    }

    void openInput(const QString &formatName, const QString &device) override
    {
        // With an empty name the format stays null and FFmpeg works it out from the source itself.
        // A name it doesn't know is refused, rather than falling back to that detection.
        const AVInputFormat *format = formatName.isEmpty() ? nullptr : av_find_input_format(formatName.toUtf8().constData());
        if (!formatName.isEmpty() && !format)
            throw std::runtime_error("no input format " + formatName.toStdString());
        AVDictionary *options = nullptr;
        if (formatName == QLatin1String("pulse") || formatName == QLatin1String("alsa")) {
            av_dict_set(&options, "sample_rate", "44100", 0);
            av_dict_set(&options, "channels", "2", 0);
        }
        const int opened = avformat_open_input(&input, device.toUtf8().constData(), format, &options);
        // Opening takes the options it recognises out of the dictionary and leaves the rest, so it
        // is freed on both outcomes, before check() can throw.
        av_dict_free(&options);
        check(opened, "open the sound source");
        check(avformat_find_stream_info(input, nullptr), "read the sound source");
        const AVCodec *codec = nullptr;
        // The result is either the stream's index or an error. Asking for the codec too makes a
        // stream without a decoder count as a failure, so `codec` is set once the check has
        // passed.
        inputStream = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        check(inputStream, "find sound in the source");
        decoder = avcodec_alloc_context3(codec);
        check(avcodec_parameters_to_context(decoder, input->streams[inputStream]->codecpar), "read the sound's format");
        // Some sources give a channel count but no layout, which the resampler needs. The count is
        // copied first because uninit clears it; a count of 2 then becomes plain stereo.
        if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            const int channels = decoder->ch_layout.nb_channels;
            av_channel_layout_uninit(&decoder->ch_layout);
            av_channel_layout_default(&decoder->ch_layout, channels);
        }
        check(avcodec_open2(decoder, codec, nullptr), "open the sound decoder");
    }

    void openOutput(const QString &path) override
    {
        const QByteArray file = path.toUtf8();
        // "ipod" writes the .m4a flavour of MPEG-4 (the M4A brand).
        check(avformat_alloc_output_context2(&output, nullptr, "ipod", file.constData()), "create the file");
        const AVCodec *aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac) throw std::runtime_error("no AAC encoder");
        encoder = avcodec_alloc_context3(aac);
        encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        encoder->sample_rate = VoiceNotePipeline::kSampleRate;
        av_channel_layout_default(&encoder->ch_layout, kChannels);
        encoder->bit_rate = kBitRate;
        encoder->profile = FF_PROFILE_AAC_LOW;
        encoder->time_base = AVRational{1, VoiceNotePipeline::kSampleRate};
        // Such containers keep the codec's setup data in the file header instead of in the stream.
        // The encoder must know this before it is opened, and the stream's parameters are copied
        // only afterwards, when that data exists.
        if (output->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(encoder, aac, nullptr), "open the AAC encoder");
        AVStream *stream = avformat_new_stream(output, nullptr);
        if (!stream) throw std::runtime_error("add the sound track");
        stream->time_base = encoder->time_base;
        check(avcodec_parameters_from_context(stream->codecpar, encoder), "describe the sound track");
        check(avio_open(&output->pb, file.constData(), AVIO_FLAG_WRITE), "open the file");
        check(avformat_write_header(output, nullptr), "write the file header");
        headerWritten = true;

        // Converts from the decoder's format to the encoder's, so openInput() must have succeeded
        // before openOutput() is called.
        check(swr_alloc_set_opts2(&resampler, &encoder->ch_layout, encoder->sample_fmt, VoiceNotePipeline::kSampleRate, &decoder->ch_layout,
                                  decoder->sample_fmt, decoder->sample_rate, 0, nullptr),
              "set up the resampler");
        check(swr_init(resampler), "start the resampler");
        // This is only the starting size, 4096 samples per channel for a frame size of 1024; the
        // queue grows when a write needs more.
        fifo = av_audio_fifo_alloc(encoder->sample_fmt, kChannels, encoder->frame_size * 4);
        if (!fifo) throw std::runtime_error("allocate the sample queue");
    }

    qint64 samplesWritten() const override { return nextPts; }

    void writePackets()
    {
        // A frame sent in may yield no packet yet, or several, so this drains until the encoder
        // wants more input or, after the closing null frame, has ended. Writing the header may
        // have changed the stream's time base, hence the rescaling. The write takes over the
        // packet's data and leaves it blank for the next round.
        while (true) {
            const int received = avcodec_receive_packet(encoder, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            check(received, "encode");
            av_packet_rescale_ts(packet, encoder->time_base, output->streams[0]->time_base);
            packet->stream_index = 0;
            check(av_interleaved_write_frame(output, packet), "write the file");
        }
    }

    // Encodes whole frames from the queue; with `flush`, the short rest too.
    void encodeQueued(bool flush)
    {
        const int frameSize = encoder->frame_size;
        // The encoder takes frames of a fixed size, and only the last may be shorter. With a size
        // of 1024 and 2500 samples queued, two frames go out and 452 samples wait for more sound
        // or for the flush.
        while (av_audio_fifo_size(fifo) >= frameSize || (flush && av_audio_fifo_size(fifo) > 0)) {
            const int samples = std::min(frameSize, av_audio_fifo_size(fifo));
            AVFrame *frame = av_frame_alloc();
            frame->nb_samples = samples;
            frame->format = encoder->sample_fmt;
            frame->sample_rate = VoiceNotePipeline::kSampleRate;
            av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
            int code = av_frame_get_buffer(frame, 0);
            if (code >= 0) code = av_audio_fifo_read(fifo, reinterpret_cast<void **>(frame->data), samples);
            if (code >= 0) {
                frame->pts = nextPts;
                nextPts += samples;
                code = avcodec_send_frame(encoder, frame);
            }
            av_frame_free(&frame);
            check(code, "encode");
            writePackets();
        }
    }

    void queueConverted(const uint8_t **in, int inSamples)
    {
        // An upper bound that includes samples the resampler still holds from earlier calls, so it
        // can be above zero even when `inSamples` is 0.
        const int room = swr_get_out_samples(resampler, inSamples);
        if (room <= 0) return;
        uint8_t **converted = nullptr;
        check(av_samples_alloc_array_and_samples(&converted, nullptr, kChannels, room, encoder->sample_fmt, 0),
              "allocate samples");
        const int produced = swr_convert(resampler, converted, room, in, inSamples);
        int code = produced;
        if (produced > 0) code = av_audio_fifo_write(fifo, reinterpret_cast<void **>(converted), produced);
        // The first pointer owns the sample buffer for all channels, and the array of pointers is
        // a separate allocation. Both go before check() may throw.
        av_freep(&converted[0]);
        av_freep(&converted);
        check(code, "resample");
    }

    void decodeAvailable()
    {
        while (true) {
            const int received = avcodec_receive_frame(decoder, decoded);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            check(received, "decode");
            queueConverted(const_cast<const uint8_t **>(decoded->extended_data), decoded->nb_samples);
            av_frame_unref(decoded);
            encodeQueued(false);
        }
    }

    // Reads one packet; false at the end of the source.
    bool step() override
    {
        const int read = av_read_frame(input, packet);
        if (read == AVERROR_EOF) return false;
        // A live source may have nothing to give just now. That is not its end, so the caller is
        // told to go on.
        if (read == AVERROR(EAGAIN)) return true;
        check(read, "read the sound");
        if (packet->stream_index == inputStream) {
            const int sent = avcodec_send_packet(decoder, packet);
            // The decoder keeps its own reference to the data. The packet is released before
            // decodeAvailable(), which can reach writePackets() and use it again.
            av_packet_unref(packet);
            check(sent, "decode");
            decodeAvailable();
        } else {
            av_packet_unref(packet);
        }
        return true;
    }

    void finish() override
    {
        // The stages are emptied in the order sound flows: decoder, resampler, queue, encoder.
        // Each one can release samples the next still has to take, and the trailer can be written
        // only after the last packet.
        avcodec_send_packet(decoder, nullptr);
        decodeAvailable();
        queueConverted(nullptr, 0);
        encodeQueued(true);
        check(avcodec_send_frame(encoder, nullptr), "finish encoding");
        writePackets();
        check(av_write_trailer(output), "finish the file");
    }
};

} // namespace voice_encoder

namespace {

void registerDevices()
{
    // A static local is initialised once, even with several threads calling, so both entry points
    // may call this freely. Device formats such as "pulse" can be found by name only after it has
    // run.
    static const bool registered = [] {
        avdevice_register_all();
        return true;
    }();
    (void)registered;
}

} // namespace

// What libApp looks up when it opens this module.
extern "C" Q_DECL_EXPORT VoiceNotePipeline *zolvani_create_voice_pipeline()
{
    registerDevices();
    return new voice_encoder::FfmpegPipeline;
}

extern "C" Q_DECL_EXPORT bool zolvani_voice_input_format_exists(const char *name)
{
    registerDevices();
    return name && av_find_input_format(name);
}
