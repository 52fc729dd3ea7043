/// A comet's coma, and its tail that streams away from the Sun. Both grow as the camera draws back, so that the comet
/// stays a comet from beside its nucleus out to the scale of the planets' orbits.
#pragma once

#include "engine/effects/particle_emitter.h"

namespace Orvane::Skyloom {

class Planet;

class CometTail final : public Engine::Component {
public:
    /// Once a frame while the comet is shown.
    void UpdateCometParameters(const Planet& comet, Engine::Vector3 sunPosition);

private:
    void OnCreate() override;

    Engine::Handle<Engine::ParticleEmitter> _dust, _gas;
};

} // namespace Orvane::Skyloom
