/// The host's video decoder: turns a movie file into pictures, one after another, for the engine's video player.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct VideoFrame {
    int width = 0;
    int height = 0;
    /// Seconds from the movie's start at which the picture is due.
    double time = 0;
    /// Row by row, the bottom row first, as in an Image; 4 bytes a pixel, alpha opaque.
    std::vector<std::uint8_t> rgba;
};

/// One opened movie. Any thread, but one at a time.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    /// The next picture in showing order; none at the end, or on a fault, which `Error` then names.
    virtual std::optional<VideoFrame> Next() = 0;
    virtual std::string Error() const = 0;
    /// Seconds; 0 when the file does not say.
    virtual double Duration() const = 0;
};

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;

    /// Null, with the reason in `error`, when the file is missing, damaged or holds no picture it can decode.
    virtual std::unique_ptr<VideoStream> Open(const std::filesystem::path& file, std::string& error) = 0;
    /// Names the decoder and its version, so that what was learned of one version is not taken for another.
    virtual std::string Version() const = 0;
};

} // namespace Engine
