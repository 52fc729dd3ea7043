/*
 * Sums sine tones into a circular buffer of stereo frames and encodes the result as a WAV file.
 * Add and Echo change the same frames, so Echo repeats only what was added before it. Samples are
 * unbounded until EncodeWav scales them to the loudest, so gains matter only relative to each
 * other.
 */
#include "bake/sounds/track.h"

#include <algorithm>
#include <complex>
#include <numbers>

namespace Bake {
namespace {

constexpr double PI = std::numbers::pi;
constexpr std::uint32_t FRAMES_PER_SECOND = 44100;
/// Envelopes are evaluated once in this many frames, and interpolated between.
constexpr std::size_t ENVELOPE_STEP = 32;

std::size_t Frames(double seconds) {
    return std::size_t(std::llround(seconds * FRAMES_PER_SECOND));
}

} // namespace

Track::Track(double seconds) : _frames(Frames(seconds)) {}

void Track::Add(const Tone& tone) {
    // The squares of the two factors add up to 1, so a tone keeps its power wherever it is panned.
    const double left = tone.gain * std::cos((tone.pan + 1) * PI / 4);
    const double right = tone.gain * std::sin((tone.pan + 1) * PI / 4);
    // Multiplying by this turns the phase by one frame, which saves a sine per frame.
    const std::complex<double> turn = std::polar(1.0, 2 * PI * tone.hertz / FRAMES_PER_SECOND);
    std::complex<double> phase = 1;
    std::size_t position = Frames(tone.start) % _frames.size();

    // Whole steps only: 0.07 seconds is 3087 frames, so 96 steps cover 3072.
    const std::size_t steps = Frames(tone.duration) / ENVELOPE_STEP;
    double level = 0;
    for (std::size_t step = 1; step <= steps; ++step) {
        const double slope = (tone.envelope(double(step) / double(steps)) - level) / ENVELOPE_STEP;
        for (std::size_t i = 0; i < ENVELOPE_STEP; ++i) {
            _frames[position].left += float(phase.imag() * level * left);
            _frames[position].right += float(phase.imag() * level * right);
            phase *= turn;
            level += slope;
            if (++position == _frames.size())
                position = 0;
        }
    }
}

void Track::Echo(double delaySeconds, float gain) {
    // Reading from a copy keeps the echo from echoing itself.
    const std::vector<Frame> dry = _frames;
    const std::size_t delay = Frames(delaySeconds);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        Frame& frame = _frames[(i + delay) % dry.size()];
        frame.left += dry[i].right * gain;
        frame.right += dry[i].left * gain;
    }
}

Engine::Bytes Track::EncodeWav(float peak) const {
    Engine::Bytes wav;
    const auto text = [&](std::string_view tag) { wav.insert(wav.end(), tag.begin(), tag.end()); };
    // Lowest byte first. A negative sample wraps, and its low 16 bits are its two's complement.
    const auto number = [&](int byteCount, std::size_t value) {
        for (int i = 0; i < byteCount; ++i)
            wav.push_back(std::uint8_t(value >> 8 * i));
    };
    constexpr std::size_t FRAME_BYTES = 4;
    const std::size_t dataBytes = _frames.size() * FRAME_BYTES;
    text("RIFF");
    number(4, 36 + dataBytes);
    text("WAVEfmt ");
    number(4, 16); // the length of this chunk
    number(2, 1);  // PCM
    number(2, 2);  // channels
    number(4, FRAMES_PER_SECOND);
    number(4, FRAMES_PER_SECOND * FRAME_BYTES);
    number(2, FRAME_BYTES);
    number(2, 16); // bits in a sample
    text("data");
    number(4, dataBytes);

    // Above zero, so that silence does not divide by zero.
    float loudest = 1e-9f;
    for (const Frame& frame : _frames)
        loudest = std::max({loudest, std::abs(frame.left), std::abs(frame.right)});
    for (const Frame& frame : _frames) {
        for (const float sample : {frame.left, frame.right})
            number(2, std::size_t(std::lround(sample / loudest * peak * 32767)));
    }
    return wav;
}

} // namespace Bake
