/// The prominences that a star throws off while its surface is seen large enough: one to three at a time, about
/// every second, taken from the scene's pool and parented to the object "Protos" of its tilt object.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orvane {
class ProtoStorage;
class Protuberance;
} // namespace Orvane

namespace Orvane::Skyloom {

/// When a star's bursts of prominences come and how many each brings. Seconds.
struct ProminenceCadence {
    float first = 1;
    /// Between bursts: at least `gap`, and up to `spread` more.
    float gap = 1, spread = 0.35f;
    /// Each burst brings 1 to this many.
    int most = 3;
};

class SunProminences {
public:
    /// The screen size from which prominences rise.
    static constexpr float MIN_SCREEN_SIZE = 0.15f;
    /// A star spinning faster than this, in turns a second, is smeared and throws none.
    static constexpr float MAX_TURNS_PER_SECOND = 0.5f;
    /// Mixed into the star's own colour, a tenth of it.
    static constexpr Engine::Color DETAIL_COLOR{1, 0.45f, 0.12f, 1};

    /// What the prominences need of the star, as it was placed this frame.
    struct Star {
        /// The globe; none are thrown while it is hidden.
        const Engine::SceneObject* surface = nullptr;
        /// The disc's size on screen, as the mesh levels measure it.
        float screenSize = 0;
        float turnsPerSecond = 0;
        Engine::Color color;
        /// Whether the view is steady enough for them.
        bool planetMode = true;
        /// Seconds since the last frame on the star's clock; none, the frames' own.
        std::optional<float> seconds;
        /// The star's clock, in seconds, when it keeps one, as a movie's bodies do: the prominences are then those
        /// of that moment, the same however it is reached, and a clock that stands still holds them still.
        std::optional<double> clock;
    };

    explicit SunProminences(Engine::SceneObject& parent, ProminenceCadence cadence = {});

    /// Once a frame while the star's surface is placed.
    void Update(const Star& star);

    /// The longest life of a prominence, in seconds.
    static constexpr double LONGEST_LIFE = 5;

private:
    /// One prominence of a clocked star: the burst that brought it and its place in the burst.
    struct Clocked {
        std::uint64_t key = 0;
        double start = 0;
        Engine::Handle<Protuberance> proto;
        /// Its life is over, though its burst is recent enough that it would still be wanted.
        bool ended = false;
    };

    bool Shown(const Star& star) const;
    void UpdateClocked(const Star& star, double now);

    Engine::Handle<Engine::SceneObject> _parent;
    Engine::Handle<ProtoStorage> _storage;
    ProminenceCadence _cadence;
    float _time = 0, _limit;
    std::vector<Clocked> _clocked, _wanted;
    double _lastClock = 0;
};

} // namespace Orvane::Skyloom
