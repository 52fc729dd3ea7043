/// Movies decoded in the process by the system's FFmpeg libraries, into RGBA pictures.
#pragma once

#include "engine/host/video_decoder.h"

namespace Desktop {

class FfmpegVideo final : public Engine::VideoDecoder {
public:
    std::unique_ptr<Engine::VideoStream> Open(const std::filesystem::path& file, std::string& error) override;
    std::string Version() const override;
};

} // namespace Desktop
