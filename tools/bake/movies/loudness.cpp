/*
 * Feeds mono samples to libebur128 block by block, then reads the integrated loudness and the true
 * peak from the same state; a failure at any step throws.
 */
#include "bake/movies/loudness.h"

#include <cmath>
#include <ebur128.h>
#include <fmt/core.h>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Bake {

Loudness MeasureLoudness(std::span<const float> samples, int rate) {
    // The library's destroy function wants the address of the pointer, so the deleter passes that
    // of its own copy.
    const auto close = [](ebur128_state* state) { ebur128_destroy(&state); };
    const std::unique_ptr<ebur128_state, decltype(close)> state(
        ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK), close);
    if (!state)
        throw std::runtime_error(fmt::format("libebur128 cannot measure sound at {} Hz", rate));
    // libebur128 takes at most a second or so at a time comfortably; feed it in blocks.
    constexpr std::size_t BLOCK = 65536;
    for (std::size_t at = 0; at < samples.size(); at += BLOCK) {
        // The last block may be short: 150000 samples go in as 65536, 65536 and 18928.
        const std::size_t count = std::min(BLOCK, samples.size() - at);
        if (ebur128_add_frames_float(state.get(), samples.data() + at, count) != EBUR128_SUCCESS)
            throw std::runtime_error("libebur128 could not take the samples");
    }
    Loudness loudness;
    if (ebur128_loudness_global(state.get(), &loudness.integrated) != EBUR128_SUCCESS)
        throw std::runtime_error("libebur128 could not measure the integrated loudness");
    double peak = 0;
    if (ebur128_true_peak(state.get(), 0, &peak) != EBUR128_SUCCESS)
        throw std::runtime_error("libebur128 could not measure the true peak");
    // The peak comes as a linear amplitude: 0.5 gives about -6.02 dB, and silence gives minus
    // infinity.
    loudness.truePeak = peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity();
    return loudness;
}

} // namespace Bake
