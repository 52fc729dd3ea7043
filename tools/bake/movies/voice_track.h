/// A movie's voice-over: each cue's speech at its start on a silent track as long as the clip, and its encoding.
#pragma once

#include "bake/movies/cues.h"
#include "bake/movies/speech.h"

namespace Bake {

/// Silence that each cue's speech must leave before the next cue and before the end, in seconds, so that the words of
/// one cue never run into the next.
constexpr double GAP_AFTER_SPEECH = 0.1;

/// The true peak that each cue may reach once levelled, in dBTP: under the voice-over's limit by as much as the lossy
/// encoding may lift a peak.
constexpr double CUE_TRUE_PEAK = -2;

/// The track of `movie`, `samples` long at `rate`, with `speeches[i]` starting at `cues[i].start`. Each cue is first
/// levelled to `VOICE_LOUDNESS` (less where its true peak would pass `CUE_TRUE_PEAK`), so that no hot syllable sets the
/// level of the rest; then the whole track is brought to `VOICE_LOUDNESS`, within the same peak. Throws, naming the
/// movie, and each cue with its lengths, if its speech does not end `GAP_AFTER_SPEECH` before the next cue starts or
/// before the track ends; a cue before the previous one never fits.
std::vector<float> PlaceSpeech(const std::string& movie, std::span<const Cue> cues, std::span<const Speech> speeches,
                               std::int64_t samples, int rate);

/// Ogg Vorbis, mono, at about `bitsPerSecond`. The same samples always give the same bytes: `serial` names the stream.
Engine::Bytes EncodeVorbis(std::span<const float> samples, int rate, int bitsPerSecond, int serial);

} // namespace Bake
