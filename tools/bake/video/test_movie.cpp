// The short movie that tells whether the engine's video player works: each quarter of its picture has a colour of
// its own, blue at the bottom left, white at the top left, green at the bottom right and red at the top right.
#include "bake/framework/job.h"

#include <cmath>
#include <filesystem>
#include <fmt/core.h>
#include <memory>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace Bake {
namespace {

constexpr int SIDE = 128;
constexpr int FRAMES_PER_SECOND = 10;
/// Longer than the player is watched for, so that the picture is there however late it is looked at.
constexpr int SECONDS = 5;

struct Rgb {
    int r, g, b;
};

/// The quarter's colour at (x, y), y counted from the top as the encoder counts rows.
Rgb ColourAt(int x, int y) {
    const bool left = x < SIDE / 2, top = y < SIDE / 2;
    if (left)
        return top ? Rgb{255, 255, 255} : Rgb{0, 0, 255};
    return top ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
}

/// Studio-range BT.601, which is what a decoder assumes of a file that does not say.
void FillPicture(AVFrame& frame) {
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const auto [r, g, b] = ColourAt(x, y);
            frame.data[0][y * frame.linesize[0] + x] =
                std::uint8_t(std::lround(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255));
        }
    }
    for (int y = 0; y < SIDE / 2; ++y) {
        for (int x = 0; x < SIDE / 2; ++x) {
            const auto [r, g, b] = ColourAt(2 * x, 2 * y);
            frame.data[1][y * frame.linesize[1] + x] =
                std::uint8_t(std::lround(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255));
            frame.data[2][y * frame.linesize[2] + x] =
                std::uint8_t(std::lround(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255));
        }
    }
}

void Check(int code, std::string_view what) {
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        throw std::runtime_error(fmt::format("test movie: {}: {}", what, text));
    }
}

struct ContextFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct OutputFreer {
    void operator()(AVFormatContext* format) const {
        if (format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

void Drain(AVCodecContext& codec, AVFormatContext& format, AVStream& stream, AVPacket& packet) {
    while (true) {
        const int received = avcodec_receive_packet(&codec, &packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        Check(received, "encoding");
        av_packet_rescale_ts(&packet, codec.time_base, stream.time_base);
        packet.stream_index = stream.index;
        Check(av_interleaved_write_frame(&format, &packet), "writing");
    }
}

/// The muxer wants a file it can seek in, so the movie is written beside the job's work and read back.
Engine::Bytes Encode(const Path& file) {
    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (!encoder)
        throw std::runtime_error("test movie: the system's libavcodec has no H.264 encoder");
    AVFormatContext* opened = nullptr;
    Check(avformat_alloc_output_context2(&opened, nullptr, "mp4", file.c_str()), "making the file");
    std::unique_ptr<AVFormatContext, OutputFreer> format(opened);
    // No date or tool name in the file, so that every bake writes the same bytes.
    format->flags |= AVFMT_FLAG_BITEXACT;
    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    std::unique_ptr<AVCodecContext, ContextFreer> codec(avcodec_alloc_context3(encoder));
    if (!stream || !codec)
        throw std::runtime_error("test movie: out of memory");
    codec->width = codec->height = SIDE;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = {1, FRAMES_PER_SECOND};
    codec->framerate = {FRAMES_PER_SECOND, 1};
    codec->gop_size = FRAMES_PER_SECOND;
    codec->thread_count = 1;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec->priv_data, "preset", "medium", 0);
    av_opt_set(codec->priv_data, "crf", "12", 0);
    Check(avcodec_open2(codec.get(), encoder, nullptr), "opening the encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, codec.get()), "describing the stream");
    stream->time_base = codec->time_base;
    Check(avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE), "opening the file");
    Check(avformat_write_header(format.get(), nullptr), "writing the header");

    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!frame || !packet)
        throw std::runtime_error("test movie: out of memory");
    frame->format = codec->pix_fmt;
    frame->width = frame->height = SIDE;
    Check(av_frame_get_buffer(frame.get(), 0), "making a picture");
    for (int index = 0; index < FRAMES_PER_SECOND * SECONDS; ++index) {
        Check(av_frame_make_writable(frame.get()), "making a picture");
        FillPicture(*frame);
        frame->pts = index;
        Check(avcodec_send_frame(codec.get(), frame.get()), "encoding");
        Drain(*codec, *format, *stream, *packet);
    }
    Check(avcodec_send_frame(codec.get(), nullptr), "ending");
    Drain(*codec, *format, *stream, *packet);
    Check(av_write_trailer(format.get()), "writing the trailer");
    avio_closep(&format->pb);
    return ReadBytes(file);
}

} // namespace

void AddVideoJobs(JobList& jobs) {
    // The encoder's version is part of the key: another encoder may write other bytes.
    jobs.Add({.name = "video/test-colour",
              .variant = fmt::format("{} {}", LIBAVCODEC_IDENT, LIBAVFORMAT_IDENT),
              .run = [](const Output& output) {
                  // One such job runs in a bake, so the process's number keeps parallel bakes apart.
                  const Path file =
                      std::filesystem::temp_directory_path() / fmt::format("skyloom-test-colour-{}.mp4", getpid());
                  struct Remover {
                      Path file;
                      ~Remover() { std::filesystem::remove(file); }
                  } remover{file};
                  output.Write("streaming/Video/Test_Color.mp4", Encode(file));
              }});
}

} // namespace Bake
