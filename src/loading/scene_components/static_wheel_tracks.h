/// Leaves the tracks of a wheel on the ground: at each physics step in which the wheel has moved, a ray straight
/// down from it finds the ground, and a mark there of full intensity joins the last one (the marks draw it fainter
/// where the ground is already pressed). The marks are a SkidMarks renderer that it adds to its own object, which keeps
/// at most `maxMarks`. The wheel transform must not spin with the wheel: it is the hub, whose down is the ground's.
#pragma once

#include "engine/graphics/material.h"
#include "engine/physics/mesh_collider.h"

namespace Engine {
class SkidMarks;
}

namespace Orvane {

class ZKL_StaticWheelTracks final : public Engine::Component {
public:
    /// The wheel must move more than this between two steps to leave a mark.
    static constexpr float MIN_MOVE = 0.01f;
    /// How far below the hub the ground may be.
    static constexpr float REACH = 10;
    /// A wheel that moved further than this in one step (set down in a new place) starts a new strip rather than
    /// joining its last mark across the gap.
    static constexpr float MOST_MOVE = 0.5f;

    Engine::Handle<Engine::MeshCollider> targetCollider;
    Engine::Handle<Engine::SceneObject> wheelTransform;
    int maxMarks = 512;
    /// Across the track, in units.
    float width = 0.3f;
    Engine::MaterialPtr material;

    /// Null before the component starts.
    Engine::SkidMarks* Marks() const;

private:
    void Start() override;
    void FixedUpdate() override;

    Engine::Handle<Engine::SkidMarks> _marks;
    Engine::Vector3 prevPosition;
    int lastIndex = -1;
};

} // namespace Orvane
