/*
 * Opens a movie, picks its best video stream and hands out its pictures one at a time. Each
 * request asks the decoder for a frame; when it needs input, packets are read from the file until
 * one of the chosen stream has been sent, and the finished frame is then converted to RGBA with a
 * time in seconds. The first error is kept and ends the stream for good, so a missing picture with
 * an empty error text means the normal end.
 */
#include "media/ffmpeg_video.h"

#include <fmt/core.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Desktop {
namespace {

/// A picture larger than this is refused rather than decoded: a damaged header must not ask for gigabytes.
constexpr int LARGEST_SIDE = 8192;

std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's closing functions take the address of a pointer in order to null it. Here that is the
// parameter, a local copy, which is enough because the unique_ptr gives up its own.
struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerCloser {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

class FfmpegStream final : public Engine::VideoStream {
public:
    // Takes over the input and the opened decoder, which must belong to the stream of the given
    // index. Failed allocations of frame or packet are reported by the first Next.
    FfmpegStream(std::unique_ptr<AVFormatContext, InputCloser> input,
                 std::unique_ptr<AVCodecContext, CodecCloser> codec, int stream)
        : _input(std::move(input)), _codec(std::move(codec)), _stream(stream), _frame(av_frame_alloc()),
          _packet(av_packet_alloc()) {}

    std::optional<Engine::VideoFrame> Next() override {
        if (!_frame || !_packet) {
            _error = "out of memory";
            return std::nullopt;
        }
        // Each pass returns a picture, ends the stream or feeds the decoder once more; an error
        // set by Feed stops the loop.
        while (_error.empty()) {
            const int received = avcodec_receive_frame(_codec.get(), _frame.get());
            if (received == 0)
                return Convert();
            if (received == AVERROR_EOF)
                return std::nullopt;
            // EAGAIN is no failure: the decoder needs another packet before it can give a frame.
            if (received != AVERROR(EAGAIN)) {
                _error = Describe(received);
                return std::nullopt;
            }
            Feed();
        }
        return std::nullopt;
    }

    std::string Error() const override { return _error; }

    // The container counts in units of AV_TIME_BASE, so 2,500,000 becomes 2.5 seconds; 0 stands
    // for an unknown length.
    double Duration() const override { return _input->duration > 0 ? double(_input->duration) / AV_TIME_BASE : 0; }

private:
    /// Hands the decoder the stream's next packet, or says that there are no more.
    void Feed() {
        if (_drained) {
            // The decoder has had everything and still wants more: it has nothing left to give.
            _error = "the decoder stalled at the end";
            return;
        }
        while (true) {
            const int read = av_read_frame(_input.get(), _packet.get());
            if (read < 0) {
                _drained = true;
                // A null packet starts draining, which makes the decoder give out the frames it
                // still holds back.
                avcodec_send_packet(_codec.get(), nullptr);
                return;
            }
            // Packets of other streams, such as sound, are read and dropped, and the loop goes on.
            const bool ours = _packet->stream_index == _stream;
            const int sent = ours ? avcodec_send_packet(_codec.get(), _packet.get()) : 0;
            // Needed for every packet, ours or not, before the next read reuses the structure; the
            // decoder keeps its own reference to what it needs.
            av_packet_unref(_packet.get());
            // Invalid data costs only that packet, so a damaged spot does not end the movie.
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                _error = Describe(sent);
                return;
            }
            if (ours)
                return;
        }
    }

    std::optional<Engine::VideoFrame> Convert() {
        const int width = _frame->width, height = _frame->height;
        // Checked before the buffer is sized, which caps a picture at 8192 x 8192 x 4 bytes, or
        // 256 MiB.
        if (width <= 0 || height <= 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) {
            _error = fmt::format("a picture of {}x{} is not shown", width, height);
            return std::nullopt;
        }
        // The call either returns the old context or frees it and makes a new one, so ownership is
        // released to it first. This also covers a size or format that changes within the stream.
        _scaler.reset(sws_getCachedContext(_scaler.release(), width, height, AVPixelFormat(_frame->format), width,
                                           height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!_scaler) {
            _error = "the picture's format cannot be converted";
            return std::nullopt;
        }
        Engine::VideoFrame picture{.width = width, .height = height};
        picture.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        // Written from the last row up, so that the bottom row comes first.
        std::uint8_t* planes[] = {picture.rgba.data() + std::size_t(height - 1) * std::size_t(width) * 4};
        // The negative stride walks backwards: at 640x480 the first row is written at byte
        // 1,226,240 and each next one 2560 bytes earlier.
        const int strides[] = {-width * 4};
        sws_scale(_scaler.get(), _frame->data, _frame->linesize, 0, height, planes, strides);
        const AVRational base = _input->streams[_stream]->time_base;
        const std::int64_t stamp = _frame->best_effort_timestamp;
        picture.time = stamp == AV_NOPTS_VALUE ? _lastTime : double(stamp) * av_q2d(base);
        // Times count from the stream's own start: with a time base of 1/90000, a stamp of 270000
        // and a start of 90000 give 2 seconds.
        if (const AVStream* stream = _input->streams[_stream]; stream->start_time != AV_NOPTS_VALUE)
            picture.time -= double(stream->start_time) * av_q2d(base);
        _lastTime = picture.time;
        av_frame_unref(_frame.get());
        return picture;
    }

    std::unique_ptr<AVFormatContext, InputCloser> _input;
    std::unique_ptr<AVCodecContext, CodecCloser> _codec;
    int _stream;
    std::unique_ptr<AVFrame, FrameCloser> _frame;
    std::unique_ptr<AVPacket, PacketCloser> _packet;
    std::unique_ptr<SwsContext, ScalerCloser> _scaler;
    // Set once the null packet is sent; a later demand for input is then an error.
    bool _drained = false;
    double _lastTime = 0;
    std::string _error;
};

} // namespace

std::unique_ptr<Engine::VideoStream> FfmpegVideo::Open(const std::filesystem::path& file, std::string& error) {
    AVFormatContext* opened = nullptr;
    if (const int code = avformat_open_input(&opened, file.c_str(), nullptr, nullptr); code < 0) {
        error = Describe(code);
        return nullptr;
    }
    // Owned only from here on, since a failed avformat_open_input frees the context itself.
    std::unique_ptr<AVFormatContext, InputCloser> input(opened);
    if (const int code = avformat_find_stream_info(input.get(), nullptr); code < 0) {
        error = Describe(code);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = "the file holds no video that can be decoded";
        return nullptr;
    }
    std::unique_ptr<AVCodecContext, CodecCloser> codec(avcodec_alloc_context3(decoder));
    // The context must have the stream's parameters before it is opened.
    if (!codec || avcodec_parameters_to_context(codec.get(), input->streams[stream]->codecpar) < 0) {
        error = "the video's parameters cannot be read";
        return nullptr;
    }
    if (const int code = avcodec_open2(codec.get(), decoder, nullptr); code < 0) {
        error = Describe(code);
        return nullptr;
    }
    return std::make_unique<FfmpegStream>(std::move(input), std::move(codec), stream);
}

std::string FfmpegVideo::Version() const {
    // Asks the library loaded at run time, not the headers compiled against.
    const unsigned version = avcodec_version();
    return fmt::format("libavcodec {}.{}.{}", AV_VERSION_MAJOR(version), AV_VERSION_MINOR(version),
                       AV_VERSION_MICRO(version));
}

} // namespace Desktop
