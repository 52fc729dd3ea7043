/*
 * Checks the packaged sounds as raw 16-bit samples. SoundsOf takes a category's names from
 * sounds.json and loads each WAV past its header; the tests then measure lengths, levels and, with
 * SharpestBend, the join where a looped piece starts again.
 */
#include "catalogues/catalogue_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace {

// The RIFF header takes 12 bytes, the format chunk 24 and the head of the data chunk 8. A file
// with further chunks before its samples would be read from the wrong place.
constexpr std::size_t HEADER_BYTES = 44;
constexpr std::size_t CHANNELS = 2;
constexpr std::size_t SAMPLES_PER_SECOND = 44100 * CHANNELS;

using Samples = std::vector<std::int16_t>;

std::vector<Samples> SoundsOf(const std::string& category) {
    const auto catalogue = nlohmann::json::parse(Testing::PackagedText("resources/Sounds/sounds.json"));
    std::vector<Samples> sounds;
    for (const std::string name : catalogue.at(category)) {
        const std::string wav = Testing::PackagedText("resources/Sounds/" + category + "/" + name + ".wav");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        Samples& samples = sounds.emplace_back((wav.size() - HEADER_BYTES) / 2);
        std::memcpy(samples.data(), wav.data() + HEADER_BYTES, samples.size() * 2);
    }
    EXPECT_FALSE(sounds.empty());
    return sounds;
}

/// The largest change of slope in a channel from sample `begin` on, running past the end into the start.
int SharpestBend(const Samples& samples, std::size_t begin, std::size_t count) {
    const auto at = [&](std::size_t i) { return samples[i % samples.size()]; };
    int sharpest = 0;
    // The step of CHANNELS keeps all three samples in one channel. Levels 0, 100, 0 give a bend of
    // 200, an even slope gives 0.
    for (std::size_t i = begin; i < begin + count; ++i)
        sharpest = std::max(sharpest, std::abs(at(i) - 2 * at(i + CHANNELS) + at(i + 2 * CHANNELS)));
    return sharpest;
}

TEST(PackagedSounds, ClicksAreShortSoftAndEndInSilence) {
    for (const Samples& click : SoundsOf("Buttons")) {
        EXPECT_LT(click.size(), SAMPLES_PER_SECOND / 5);
        EXPECT_NEAR(*std::ranges::max_element(click), 8000, 4000);
        EXPECT_EQ(click.front(), 0);
        EXPECT_EQ(click.back(), 0);
    }
}

TEST(PackagedSounds, TheMusicLoopsWithoutASeam) {
    for (const Samples& music : SoundsOf("Background")) {
        ASSERT_GE(music.size(), 120 * SAMPLES_PER_SECOND);
        const int ordinary = SharpestBend(music, 0, SAMPLES_PER_SECOND / 10);
        EXPECT_GT(ordinary, 5) << "the loop begins in silence";
        // The windows that begin in the last four samples reach past the end, so they straddle the
        // seam.
        EXPECT_LE(SharpestBend(music, music.size() - 8, 8), ordinary + 2);
    }
}

} // namespace
