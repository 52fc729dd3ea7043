/*
 * Simulates particles by age alone and rebuilds a mesh of camera-facing quads from them at each
 * draw. Simulate ages, adds and removes particles; Draw works out position, size and opacity from
 * the age and the present settings, which is why no position is stored. Update keeps simulating
 * after Stop, so the remaining particles live out their time.
 */
#include "engine/effects/particle_emitter.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float MAX_PARTICLES = 2000;
constexpr float FADE_IN_SHARE = 0.1f;
constexpr Vector2 CORNERS[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

float OpacityAt(float life) {
    // The rise ends after a tenth of the life while the fall spans all of it, so opacity is zero
    // at birth and at the end.
    return Mathf::SmoothStep(0, 1, life / FADE_IN_SHARE) * Mathf::SmoothStep(1, 0, life);
}

} // namespace

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, MaterialPtr material)
    : ParticleSettings(settings), _mesh(Mesh::Create()), _random(Random::Shared().NextBits()) {
    SetSharedMaterial(std::move(material));
}

void ParticleEmitter::Play() {
    if (std::exchange(_emitting, true) || !prewarm)
        return;
    // Particles left from before a Stop would otherwise add to the full stream that the next line
    // creates.
    _particles.clear();
    Simulate(lifetime);
}

void ParticleEmitter::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleEmitter::Simulate(float seconds) {
    for (Particle& particle : _particles)
        particle.age += seconds;
    if (_emitting && rate > 0 && lifetime > 0) {
        // The lower bound on the interval keeps about MAX_PARTICLES alive at most: a lifetime of 3
        // allows one birth every 0.0015 seconds.
        const float interval = std::max(1 / rate, lifetime / MAX_PARTICLES);
        // After a long frame, births that would already be past their lifetime are not made up
        // for.
        _sinceBirth = std::min(_sinceBirth + seconds, lifetime + interval);
        while (_sinceBirth >= interval) {
            _sinceBirth -= interval;
            // The time left over is the newborn's age, which spaces births evenly at any frame
            // rate: at an interval of 0.05, 0.13 seconds give ages 0.08 and 0.03. The cube root
            // spreads births evenly through the volume, as half the radius holds only an eighth of
            // it.
            _particles.push_back({_sinceBirth, _random.OnUnitSphere(), std::cbrt(_random.Value())});
        }
    }
    std::erase_if(_particles, [&](const Particle& particle) { return particle.age >= lifetime; });
}

float ParticleEmitter::ObjectScale() const {
    return std::abs(Object().LossyScale().x);
}

std::optional<Bounds> ParticleEmitter::LocalBounds() const {
    const float scale = ObjectScale();
    if (_particles.empty() || scale == 0)
        return std::nullopt;
    const float spread = shapeRadius + std::abs(startSpeed) * lifetime + startSize * std::max(growth, 1.0f);
    const float reach = spread * (scalesWithObject ? scale : 1) + worldVelocity.Magnitude() * lifetime;
    // The reach is in world units, so it is divided by the scale to be local; hence the early
    // return at zero.
    return Bounds{{}, Vector3::One() * (reach / scale)};
}

void ParticleEmitter::Draw(const Camera& camera, const Material& material, int) {
    const float unit = scalesWithObject ? ObjectScale() : 1;
    const Quaternion facing = camera.Object().Rotation();
    MeshData& data = _mesh->Clear();
    for (const Particle& particle : _particles) {
        const float life = Mathf::InverseLerp(0, lifetime, particle.age);
        const float drift = particle.start * shapeRadius + particle.age * startSpeed;
        const Vector3 center = particle.direction * (drift * unit) + worldVelocity * particle.age;
        const float size = startSize * Mathf::Lerp(1, growth, life) * unit;
        // The indices must come before the corners are added, as they count from the present
        // number of vertices.
        for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3})
            data.subMeshes[0].push_back(std::uint32_t(data.vertices.size()) + corner);
        for (const Vector2 corner : CORNERS) {
            data.vertices.push_back(center + facing * Vector3::From((corner - Vector2::One() / 2) * size));
            data.uv.push_back(corner);
        }
        // Only the four new vertices take this colour; resize leaves earlier ones alone.
        data.colors.resize(data.vertices.size(), Color32::From(color.WithAlpha(color.a * OpacityAt(life))));
    }
    Graphics::DrawMesh(*_mesh, Matrix4x4::Translate(Object().Position()), material);
}

std::unique_ptr<Component> ParticleEmitter::Clone() const {
    auto copy = std::make_unique<ParticleEmitter>(*this);
    // The copied pointer shares the original's mesh, and each emitter's Draw would overwrite the
    // other's quads.
    copy->_mesh = Mesh::Create();
    return copy;
}

} // namespace Engine
