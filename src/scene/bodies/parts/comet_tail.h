/// A comet's coma, and its tails that stream away from the Sun. All grow as the camera draws back, so that the comet
/// stays a comet from beside its nucleus out to the scale of the planets' orbits, and all fade as the comet goes out
/// from the Sun: ices stop boiling off the nucleus beyond about 5 AU.
#pragma once

#include "engine/effects/particle_emitter.h"

namespace Orvane::Skyloom {

class Planet;

class CometTail final : public Engine::Component {
public:
    /// Once a frame while the comet is shown.
    void UpdateCometParameters(const Planet& comet, Engine::Vector3 sunPosition);

    /// How strongly a comet this many AU from the Sun shows its coma and tails: 1 inside 1.5 AU, 0 beyond 5 AU.
    static float Activity(double sunDistanceAu);

private:
    void OnCreate() override;

    Engine::Handle<Engine::ParticleEmitter> _coma, _dust, _gas;
    /// The colours at full activity.
    Engine::Color _comaColor, _dustColor, _gasColor;
};

} // namespace Orvane::Skyloom
