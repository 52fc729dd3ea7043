/// Ambient occlusion and contact shadows for the scenes, whose engine lights with one light and casts no shadow: rays
/// from each vertex over the triangles around it, and over the ground under a craft that stands on it.
#pragma once

#include "engine/resources/image.h"
#include "engine/resources/mesh_data.h"

namespace Bake {

/// Triangles in a bounding-volume tree, for casting rays at them. Any thread may cast once it is built.
class RayScene {
public:
    /// Every sub-mesh, moved by `offset`.
    void Add(const Engine::MeshData& mesh, Engine::Vector3 offset = {});
    /// After the last `Add`.
    void Build();

    /// Whether the ray from `origin` along the unit `direction` meets a triangle, of either side, within `reach`.
    bool Hits(Engine::Vector3 origin, Engine::Vector3 direction, float reach) const;
    /// How far along the ray from `origin` along the unit `direction` it first meets a triangle, of either side, within
    /// `reach`; infinity where it meets none.
    float Meets(Engine::Vector3 origin, Engine::Vector3 direction, float reach) const;

private:
    struct Node {
        Engine::Vector3 low, high;
        /// A leaf's first triangle and count, or an inner node's second child (its first follows it) and zero.
        std::uint32_t first = 0, count = 0;
    };

    std::uint32_t BuildNode(std::uint32_t first, std::uint32_t count);
    /// Casts the ray through the tree, skipping boxes it enters beyond `reach` (which `visit` may narrow as it goes),
    /// and hands `visit` the distance to each triangle of the leaves it reaches (infinity where it misses one); stops
    /// as soon as `visit` returns true.
    template <typename Visit>
    void Walk(Engine::Vector3 origin, Engine::Vector3 direction, const float& reach, Visit visit) const;

    std::vector<Engine::Vector3> _corners;
    std::vector<std::uint32_t> _order;
    std::vector<Node> _nodes;
};

struct OcclusionSettings {
    int rays = 64;
    /// How far an occluder counts, in the mesh's units: farther ones are open sky.
    float reach = 1;
    /// A level ground at this height, when the mesh stands on one.
    std::optional<float> ground;
    /// How dark a vertex that sees no sky at all becomes, 0..1.
    float floor = 0.12f;
    /// What the level ground gives back, as a share of the open sky's light, where a ray meets it: its glow in the
    /// sunlight, which fills a craft's underside and wheels.
    float groundLight = 0;
};

/// The share of an even sky's light that reaches each vertex of `mesh`, cosine-weighted over the hemisphere of its
/// normal, in `floor`..1. The rays start a little off the surface, so that a face does not shade itself.
std::vector<float> Occlusion(const RayScene& scene, const Engine::MeshData& mesh, const OcclusionSettings& settings);

/// The share of the Sun's disc, `spread` radians across around `toSun`, that each vertex of `mesh` sees past what
/// `scene` holds: 1 in full sunlight, 0 in full shadow.
std::vector<float> Sunlit(const RayScene& scene, const Engine::MeshData& mesh, Engine::Vector3 toSun, float spread,
                          int rays = 16);

/// The darkness that `scene` casts under an even sky on a square of ground, `size` across on the XZ plane around
/// `centre`, up to `strength` and fading out to its edges: a contact shadow to lay under a craft that moves, for a
/// decal's shader. It is the alpha of a black picture of `cells` + 1 texels a side, found at the middle of each: texel
/// (column, row) lies at `centre` + ((column / cells - 0.5) size.x, 0, (row / cells - 0.5) size.y).
Engine::Image ContactShadow(const RayScene& scene, Engine::Vector3 centre, Engine::Vector2 size, float reach,
                            float strength, int cells = 48);
/// The flat square, facing up, that draws such a picture of `texels` a side where it was found.
Engine::MeshData ContactShadowSquare(Engine::Vector3 centre, Engine::Vector2 size, int texels);

/// Multiplies the mesh's colours (white when it has none) by the light that reaches each vertex.
void ApplyOcclusion(Engine::MeshData& mesh, std::span<const float> light);

} // namespace Bake
