/// The host's speech engine: turns a text into the samples of a voice that reads it, which the app then plays through
/// its own sound device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct SpeechRequest {
    /// UTF-8, read as plain text: no markup in it is obeyed.
    std::string text;
    /// A language such as "en", "en-US" or "de_DE"; empty for the engine's default.
    std::string language;
    /// 1 is the voice's normal pace, 0.5 half as fast; pitch 1 is its normal height.
    float rate = 1;
    float pitch = 1;
};

struct SpokenSamples {
    /// Samples a second; 0 when nothing was spoken.
    int sampleRate = 0;
    /// Mono, 16-bit signed.
    std::vector<std::int16_t> samples;
};

class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;

    /// Blocks until the whole text is spoken; empty samples when it cannot be. Any thread; calls take turns.
    virtual SpokenSamples Synthesize(const SpeechRequest& request) = 0;
};

} // namespace Engine
