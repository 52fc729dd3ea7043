/// Loudness as ITU-R BS.1770 measures it, through libebur128: what the voice-overs are levelled by.
#pragma once

#include <span>

namespace Bake {

/// The integrated loudness of every voice-over, and of every cue before it is placed, in LUFS (EBU R 128).
constexpr double VOICE_LOUDNESS = -23;
/// The highest true peak that a voice-over may reach, in dBTP.
constexpr double VOICE_TRUE_PEAK = -1;

struct Loudness {
    /// LUFS; -infinity for silence.
    double integrated = 0;
    /// dBTP, over the four-times oversampled signal; -infinity for silence.
    double truePeak = 0;
};

/// Mono samples from -1 to 1 at `rate`, measured whole. Throws if libebur128 cannot measure them.
Loudness MeasureLoudness(std::span<const float> samples, int rate);

} // namespace Bake
