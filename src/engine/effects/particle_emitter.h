/// A stream of soft sprites that face the camera, such as a comet's coma and tail. The particles move with the
/// object, but do not turn with it. Settings act on the living particles too, so a tail follows its sun at once.
/// It draws with its first material; "Unlit/Additive" suits.
#pragma once

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/graphics/renderer.h"

namespace Engine {

struct ParticleSettings {
    /// Particles a second, and the seconds that each lives.
    float rate = 20, lifetime = 3;
    /// Particles are born inside a sphere of this radius, and drift outwards at `startSpeed`.
    float shapeRadius = 0, startSpeed = 0;
    /// A particle's width at birth, and the factor that it has grown by at its end.
    float startSize = 1, growth = 1;
    /// Whether the object's scale multiplies the radius, the speed and the size; otherwise they are in world units.
    bool scalesWithObject = false;
    /// In world units a second, for every particle.
    Vector3 worldVelocity;
    /// A particle reaches this colour early in its life, and then fades away.
    Color color = Color::White();
    /// Whether Play starts with the stream as if it had long been running.
    bool prewarm = true;
};

class ParticleEmitter final : public Renderer, public ParticleSettings {
public:
    explicit ParticleEmitter(const ParticleSettings& settings = {}, MaterialPtr material = nullptr);

    void Play();
    /// The living particles live on.
    void Stop() { _emitting = false; }
    int ParticleCount() const { return int(_particles.size()); }

    std::optional<Bounds> LocalBounds() const override;

private:
    struct Particle {
        float age;
        Vector3 direction;
        /// Where along `direction` it was born, as a fraction of the radius.
        float start;
    };

    void Update() override;
    void Draw(const Camera& camera, const Material& material, int index) override;
    std::unique_ptr<Component> Clone() const override;

    void Simulate(float seconds);
    float ObjectScale() const;

    std::vector<Particle> _particles;
    MeshPtr _mesh;
    Random _random;
    float _sinceBirth = 0;
    bool _emitting = false;
};

} // namespace Engine
