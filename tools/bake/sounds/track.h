/// A stereo sound under construction. Time wraps around at its end, so whatever is added to it loops without a seam.
#pragma once

#include "engine/base/files.h"

#include <functional>

namespace Bake {

/// A sine wave under an envelope. Times are seconds.
struct Tone {
    double start = 0;
    double duration = 0;
    double hertz = 0;
    double gain = 1;
    /// From -1 (left) to 1 (right).
    double pan = 0;
    /// The loudness at a fraction of the duration. It should begin and end at zero.
    std::function<double(double)> envelope;
};

class Track {
public:
    explicit Track(double seconds);

    void Add(const Tone& tone);
    /// Adds a delayed copy with left and right exchanged.
    void Echo(double delaySeconds, float gain);
    /// 16-bit PCM at 44.1 kHz, scaled so that the loudest sample is `peak` of full scale.
    Engine::Bytes EncodeWav(float peak) const;

private:
    struct Frame {
        float left = 0, right = 0;
    };
    std::vector<Frame> _frames;
};

} // namespace Bake
