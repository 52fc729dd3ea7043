/// What the ground camera needs of the scene's collision: a body that moves as far as the ground lets it, and says
/// whether it stands on it. GroundMesh is the one made from a ground's mesh.
#pragma once

#include "engine/base/vector.h"
#include "engine/resources/mesh_data.h"

#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Orvane::Skyloom::Spacecraft {

class CharacterBody {
public:
    virtual ~CharacterBody() = default;
    /// From `from` by `motion`, as far as the ground allows; answers where the body ends up.
    virtual Engine::Vector3 Move(Engine::Vector3 from, Engine::Vector3 motion) = 0;
    /// After the last Move: whether the body stands on the ground.
    virtual bool IsGrounded() const = 0;
};

/// The triangles of a ground in world space, sorted into columns, for the height under a point.
class GroundMesh {
public:
    /// The mesh as `placed` puts it in the world.
    GroundMesh(const Engine::MeshData& mesh, const Engine::SceneObject& placed);

    /// The highest surface straight below or above (x, z); none off the ground.
    std::optional<float> HeightAt(float x, float z) const;

private:
    struct Triangle {
        Engine::Vector3 a, b, c;
    };
    std::size_t Cell(float x, float z) const;

    std::vector<Triangle> _triangles;
    /// Indices of the triangles that reach into each column of the grid.
    std::vector<std::vector<std::uint32_t>> _cells;
    Engine::Vector2 _low, _cellSize;
    int _columns = 1, _rows = 1;
};

/// A capsule standing on a ground: its centre never comes nearer the ground than `height`.
class GroundCapsule final : public CharacterBody {
public:
    GroundCapsule(std::shared_ptr<const GroundMesh> ground, float height)
        : _ground(std::move(ground)), _height(height) {}

    Engine::Vector3 Move(Engine::Vector3 from, Engine::Vector3 motion) override;
    bool IsGrounded() const override { return _grounded; }

private:
    std::shared_ptr<const GroundMesh> _ground;
    float _height;
    bool _grounded = false;
};

} // namespace Orvane::Skyloom::Spacecraft
