// The button clicks, the background music and their catalogue.
#include "bake/framework/job.h"
#include "bake/sounds/track.h"
#include "engine/base/random.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace Bake {
namespace {

/// Notes are MIDI numbers: 60 is middle C.
using Chord = std::array<int, 5>;

/// In D major, each chord sharing notes with the next and the last with the first.
constexpr Chord CHORDS[] = {{38, 50, 57, 64, 66}, {35, 54, 57, 62, 66}, {43, 50, 59, 62, 69}, {45, 52, 57, 62, 64},
                            {42, 54, 57, 61, 64}, {43, 55, 59, 62, 66}, {40, 52, 59, 62, 67}, {45, 52, 59, 61, 64}};
constexpr double CHORD_SECONDS = 16;
constexpr int CLICK_NOTES[] = {81, 83, 86};

double Hertz(int note) {
    return 440 * std::exp2((note - 69) / 12.0);
}

double Swell(double fraction) {
    return std::pow(std::sin(std::numbers::pi * fraction), 2);
}

/// A quick rise and a long decay.
auto Strike(double riseFraction) {
    return [=](double fraction) {
        return -std::expm1(-fraction / riseFraction) * std::exp(-5 * fraction) * (1 - fraction);
    };
}

Track Click(int note) {
    Track track(0.08);
    track.Add({.duration = 0.07, .hertz = Hertz(note), .envelope = Strike(0.02)});
    track.Add({.duration = 0.05, .hertz = Hertz(note - 24), .gain = 0.6, .envelope = Strike(0.03)});
    track.Add({.duration = 0.02, .hertz = Hertz(note) * 2.76, .gain = 0.25, .envelope = Strike(0.05)});
    return track;
}

/// Each note sounds twice, slightly out of tune to the left and right, so that it shimmers slowly.
void AddPad(Track& track, const Chord& chord, double start, Engine::Random& random) {
    for (const int note : chord) {
        for (const double side : {-0.7, 0.7}) {
            const double hertz = Hertz(note) * (1 + side * random.Range(0.0005f, 0.002f));
            for (int harmonic = 1; harmonic <= 3; ++harmonic)
                track.Add({start, CHORD_SECONDS * 1.7, hertz * harmonic, std::pow(harmonic, -2.2), side, Swell});
        }
    }
}

/// A few soft bells on the chord's upper notes, while it is at its fullest.
void AddBells(Track& track, const Chord& chord, double start, Engine::Random& random) {
    for (const double beat : {0.45, 0.62, 0.87, 1.12}) {
        const double time = start + CHORD_SECONDS * (beat + random.Range(0.0f, 0.06f));
        const double hertz = Hertz(chord[std::size_t(random.Range(2, 5))] + 12);
        const double gain = random.Range(0.7f, 1.4f);
        const double pan = random.Range(-0.6f, 0.6f);
        track.Add({time, 8, hertz, gain, pan, Strike(0.004)});
        track.Add({time, 3, hertz * 3, gain * 0.1, pan, Strike(0.008)});
    }
}

Track Music() {
    Track track(CHORD_SECONDS * std::size(CHORDS));
    Engine::Random random(3);
    double start = 0;
    for (const Chord& chord : CHORDS) {
        AddPad(track, chord, start, random);
        AddBells(track, chord, start, random);
        start += CHORD_SECONDS;
    }
    // Echoes of echoes, at unrelated delays, make a large soft room.
    for (const double delay : {0.089, 0.211, 0.467, 0.983})
        track.Echo(delay, 0.33f);
    return track;
}

void BakeSounds(const Output& output) {
    nlohmann::json catalogue;
    const auto add = [&](const std::string& category, const std::string& name, const Engine::Bytes& wav) {
        output.Write("resources/Sounds/" + category + "/" + name + ".wav", wav);
        catalogue[category].push_back(name);
    };
    for (std::size_t i = 0; i < std::size(CLICK_NOTES); ++i)
        add("Buttons", "click" + std::to_string(i + 1), Click(CLICK_NOTES[i]).EncodeWav(0.25f));
    add("Background", "drift", Music().EncodeWav(0.35f));
    output.Write("resources/Sounds/sounds.json", catalogue.dump(1));
}

} // namespace

void AddSoundJobs(JobList& jobs) {
    jobs.Add({.name = "sounds/all", .run = BakeSounds});
}

} // namespace Bake
