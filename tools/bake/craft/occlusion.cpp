/*
 * Bakes light and shadow into vertices and textures by casting rays through a bounding-volume tree
 * of triangles. Triangles are first gathered as loose corners, then sorted into a tree, and only
 * then can rays be cast; triangles added later stay unseen until the tree is built again. Both ray
 * queries share one traversal and differ in their visitor, one stopping at the first hit and the
 * other narrowing its reach to find the nearest. The per-vertex passes count unblocked rays, and
 * the contact shadow runs the occlusion pass over a made-up grid of ground points.
 */
#include "bake/craft/occlusion.h"

#include "engine/base/random.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Bake {
namespace {

using Engine::Vector3;

// The most triangles a leaf holds; a larger range is split, so five become leaves of two and
// three.
constexpr std::uint32_t LEAF_SIZE = 4;

/// The distance along the ray at which it meets the box, or infinity (Williams et al. 2005, the slab test).
float EnterBox(Vector3 origin, Vector3 inverse, Vector3 low, Vector3 high) {
    // Starting at 0 rather than minus infinity makes a box around the origin count as entered at
    // once, and rejects a box wholly behind it, whose exit distance is negative.
    float near = 0, far = Engine::Mathf::INFINITE;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = (&origin.x)[axis], d = (&inverse.x)[axis];
        float t0 = ((&low.x)[axis] - o) * d, t1 = ((&high.x)[axis] - o) * d;
        // A negative direction component meets the high plane first, so the pair is put in order
        // before narrowing the interval.
        if (t0 > t1)
            std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
            return Engine::Mathf::INFINITE;
    }
    return near;
}

/// The distance along the ray to the triangle, of either side, or infinity (Möller and Trumbore 1997).
float MeetTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a, ac = c - a, p = Vector3::Cross(direction, ac);
    const float determinant = Vector3::Dot(ab, p);
    // A determinant near zero means that the ray runs almost parallel to the triangle's plane, or
    // that the triangle has no area; dividing by it would give meaningless distances. Taking the
    // absolute value is what admits both faces.
    if (std::abs(determinant) < 1e-12f)
        return Engine::Mathf::INFINITE;
    const Vector3 fromA = origin - a;
    // `u` and `v` are the hit's weights towards `b` and `c`. With u = 0.7 and v = 0.4 the point
    // passes each single test, but their sum of 1.1 puts it beyond the edge from `b` to `c`.
    const float u = Vector3::Dot(fromA, p) / determinant;
    if (u < 0 || u > 1)
        return Engine::Mathf::INFINITE;
    const Vector3 q = Vector3::Cross(fromA, ab);
    const float v = Vector3::Dot(direction, q) / determinant;
    if (v < 0 || u + v > 1)
        return Engine::Mathf::INFINITE;
    const float t = Vector3::Dot(ac, q) / determinant;
    return t > 0 ? t : Engine::Mathf::INFINITE;
}

} // namespace

// Flattens the indexed triangles into three consecutive corners each, so triangle t starts at
// corner 3t. Each sub-mesh must therefore hold whole triangles, or all that follow would be
// shifted. Repeated calls accumulate.
void RayScene::Add(const Engine::MeshData& mesh, Vector3 offset) {
    for (const auto& indices : mesh.subMeshes) {
        for (const std::uint32_t index : indices)
            _corners.push_back(mesh.vertices.at(index) + offset);
    }
}

void RayScene::Build() {
    // Only this list of triangle numbers is rearranged by the build; the corners stay where `Add`
    // put them.
    _order.resize(_corners.size() / 3);
    std::iota(_order.begin(), _order.end(), 0u);
    _nodes.clear();
    // An estimate, not a bound: ten triangles reserve 6 nodes but make 7, so the vector may still
    // grow during the build.
    _nodes.reserve(2 * _order.size() / LEAF_SIZE + 1);
    // With no triangles there is no root, and `Walk` returns at once: every ray is open.
    if (!_order.empty())
        BuildNode(0, std::uint32_t(_order.size()));
}

// Builds the subtree over `_order[first, first + count)` depth first and returns its node's index.
// The node is reached through that index throughout, since the recursive calls may reallocate
// `_nodes` and leave a reference dangling.
std::uint32_t RayScene::BuildNode(std::uint32_t first, std::uint32_t count) {
    const auto index = std::uint32_t(_nodes.size());
    _nodes.emplace_back();
    Vector3 low = Vector3::One() * Engine::Mathf::INFINITE, high = -low;
    for (std::uint32_t i = first; i < first + count; ++i) {
        for (int corner = 0; corner < 3; ++corner) {
            low = Vector3::Min(low, _corners[3 * _order[i] + corner]);
            high = Vector3::Max(high, _corners[3 * _order[i] + corner]);
        }
    }
    _nodes[index].low = low;
    _nodes[index].high = high;
    if (count <= LEAF_SIZE) {
        _nodes[index].first = first;
        _nodes[index].count = count;
        return index;
    }
    // Split at the median of the centres, across the box's longest side.
    const Vector3 size = high - low;
    const int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
    // The sum of the corners sorts just as their mean does, so the division by three is left out.
    const auto centre = [&](std::uint32_t triangle) {
        const Vector3 sum = _corners[3 * triangle] + _corners[3 * triangle + 1] + _corners[3 * triangle + 2];
        return (&sum.x)[axis];
    };
    const auto begin = _order.begin() + first, middle = begin + count / 2;
    // Only a partition about the middle is needed, not a full sort. Halving by count keeps the
    // tree balanced even where many centres coincide.
    std::nth_element(begin, middle, begin + count,
                     [&](std::uint32_t a, std::uint32_t b) { return centre(a) < centre(b); });
    // The first child must be built straight after its parent is appended, so that it lands at
    // `index + 1`, where `Walk` looks for it without a stored link.
    BuildNode(first, count / 2);
    // The right side of the assignment is evaluated first, so `_nodes[index]` is looked up after
    // the vector has grown. `count` stays 0, which marks an inner node.
    _nodes[index].first = BuildNode(first + count / 2, count - count / 2);
    return index;
}

// `reach` is a reference so that a visitor that shrinks the caller's variable prunes the boxes
// still on the stack. Children are taken in stored order, not nearest first, so the first triangle
// met need not be the closest.
template <typename Visit>
void RayScene::Walk(Vector3 origin, Vector3 direction, const float& reach, Visit visit) const {
    if (_nodes.empty())
        return;
    const auto invert = [](float d) { return d == 0 ? Engine::Mathf::INFINITE : 1 / d; };
    const Vector3 inverse{invert(direction.x), invert(direction.y), invert(direction.z)};
    std::uint32_t stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = _nodes[stack[--depth]];
        if (EnterBox(origin, inverse, node.low, node.high) > reach)
            continue;
        if (node.count > 0) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                const Vector3* corner = &_corners[3 * _order[i]];
                if (visit(MeetTriangle(origin, direction, corner[0], corner[1], corner[2])))
                    return;
            }
            continue;
        }
        // The tree is balanced, so 64 levels hold far more triangles than a mesh may have.
        const auto self = std::uint32_t(&node - _nodes.data());
        stack[depth++] = node.first;
        stack[depth++] = self + 1;
    }
}

// `reach` must be below `INFINITE`: a missed triangle is reported as that distance and would
// otherwise pass as a hit.
bool RayScene::Hits(Vector3 origin, Vector3 direction, float reach) const {
    bool hit = false;
    Walk(origin, direction, reach, [&](float t) { return hit = t <= reach; });
    return hit;
}

float RayScene::Meets(Vector3 origin, Vector3 direction, float reach) const {
    // Boxes farther than the nearest triangle met so far hold nothing nearer.
    float nearest = Engine::Mathf::INFINITE, bound = reach;
    // `bound` is both what `Walk` prunes by and what the visitor narrows. The visitor returns
    // false even on a hit, since a later leaf may hold a nearer one.
    Walk(origin, direction, bound, [&](float t) {
        if (t <= reach) {
            nearest = std::min(nearest, t);
            bound = nearest;
        }
        return false;
    });
    return nearest;
}

std::vector<float> Occlusion(const RayScene& scene, const Engine::MeshData& mesh, const OcclusionSettings& settings) {
    std::vector<float> light(mesh.vertices.size(), 1);
    // The lift scales with the reach: 0.002 units for a reach of 1.
    const float lift = settings.reach * 2e-3f;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        // A vertex whose normal has no direction has no hemisphere to sample, and keeps its full
        // light of 1.
        const Vector3 normal = mesh.normals.at(v).Normalized();
        if (normal == Vector3{})
            continue;
        // Any axis not nearly parallel to the normal will do to span the tangent plane; Up is
        // swapped for Right on steep normals, where the cross product would shrink towards zero.
        const Vector3 side = std::abs(normal.y) < 0.9f ? Vector3::Cross(normal, Vector3::Up()).Normalized()
                                                       : Vector3::Cross(normal, Vector3::Right()).Normalized();
        const Vector3 other = Vector3::Cross(normal, side);
        const Vector3 origin = mesh.vertices[v] + normal * lift;
        // Cosine-weighted directions on a golden-angle spiral, turned by a different angle at each vertex.
        const float twist = float(Engine::Random(v * 7919 + 13).NextBits() % 6283) / 1000;
        float open = 0;
        for (int ray = 0; ray < settings.rays; ++ray) {
            // Points spread evenly over a disc and raised onto the hemisphere are already
            // cosine-weighted, so a plain mean of the rays suffices. Of 64 rays the first leans
            // 0.088 off the normal's axis, with 0.996 along it, and the last the reverse.
            const float height = (ray + 0.5f) / settings.rays, radius = std::sqrt(height);
            const float angle = twist + ray * 2.39996323f;
            const Vector3 direction = (side * (radius * std::cos(angle)) + other * (radius * std::sin(angle)) +
                                       normal * std::sqrt(std::max(1 - height, 0.0f)))
                                          .Normalized();
            // An origin 0.5 above the ground with direction.y = -0.5 meets it after 1 unit. For an
            // origin below the ground the distance is negative, so nothing can block the ray and
            // it brings `groundLight`.
            const float toGround = settings.ground && direction.y < 0 ? (origin.y - *settings.ground) / -direction.y
                                                                      : Engine::Mathf::INFINITE;
            if (toGround < settings.reach)
                open += scene.Hits(origin, direction, toGround) ? 0 : settings.groundLight;
            else
                open += scene.Hits(origin, direction, settings.reach) ? 0 : 1;
        }
        // With a floor of 0.12, a vertex with half its rays open gets 0.12 + 0.88 x 0.5 = 0.56.
        light[v] = settings.floor + (1 - settings.floor) * open / float(settings.rays);
    }
    return light;
}

// The vertex's normal only lifts the ray's start; it is not compared with the Sun's direction. A
// vertex turned away from the Sun is dark only if triangles in `scene` block it.
std::vector<float> Sunlit(const RayScene& scene, const Engine::MeshData& mesh, Vector3 toSun, float spread, int rays) {
    const Vector3 sun = toSun.Normalized();
    const Vector3 side = std::abs(sun.y) < 0.9f ? Vector3::Cross(sun, Vector3::Up()).Normalized()
                                                : Vector3::Cross(sun, Vector3::Right()).Normalized();
    const Vector3 other = Vector3::Cross(sun, side);
    std::vector<float> lit(mesh.vertices.size(), 1);
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3 normal = v < mesh.normals.size() ? mesh.normals[v].Normalized() : Vector3::Up();
        const Vector3 origin = mesh.vertices[v] + normal * 1e-3f;
        int open = 0;
        // Evenly over the Sun's disc, on a golden-angle spiral.
        for (int ray = 0; ray < rays; ++ray) {
            // The square root spaces the rays evenly by area rather than crowding them at the
            // disc's centre. With a spread of 0.01 and 16 rays, they run from 0.0009 to 0.0049 off
            // the axis.
            const float out = spread / 2 * std::sqrt((ray + 0.5f) / rays), angle = ray * 2.39996323f;
            const Vector3 direction =
                (sun + side * (out * std::cos(angle)) + other * (out * std::sin(angle))).Normalized();
            open += !scene.Hits(origin, direction, 1e6f);
        }
        lit[v] = float(open) / float(rays);
    }
    return lit;
}

Engine::Image ContactShadow(const RayScene& scene, Vector3 centre, Engine::Vector2 size, float reach, float strength,
                            int cells) {
    const int side = cells + 1;
    Engine::MeshData points;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            // Dividing by `cells` puts the outer points exactly on the square's border. The points
            // go in row by row, the order in which the light is read back below.
            const float u = float(column) / float(cells), v = float(row) / float(cells);
            points.vertices.push_back(centre + Vector3{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y});
            points.normals.push_back(Vector3::Up());
        }
    // A floor of 0 leaves the bare open share, so that `strength` alone limits the darkness. No
    // ground is set, since rays about an upward normal never point down.
    const OcclusionSettings settings{.rays = 96, .reach = reach, .floor = 0};
    const std::vector<float> light = Occlusion(scene, points, settings);
    Engine::Image shadow = Engine::Image::Filled(side, side);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const float u = float(column) / float(cells), v = float(row) / float(cells);
            // 0 on the border and 1 in the centre. The fade is complete an eighth of the way in:
            // with 48 cells, column 3 on a middle row has edge 0.125 and fade 0.5, column 6 has
            // fade 1.
            const float edge = std::min({u, 1 - u, v, 1 - v}) * 2;
            const float fade = std::clamp(edge * 4, 0.0f, 1.0f);
            // Rising steeply from the first sky that is hidden, as a contact shadow does.
            const float dark =
                std::clamp(std::sqrt(1 - light[std::size_t(row) * side + column]) * strength * fade, 0.0f, 1.0f);
            // Where a quarter of the sky is hidden, at strength 0.85 and full fade, the darkness
            // is 0.5 x 0.85 = 0.425 and the alpha 108.
            shadow.At(column, row) = {0, 0, 0, std::uint8_t(std::lround(255 * dark))};
        }
    return shadow;
}

Engine::MeshData ContactShadowSquare(Vector3 centre, Engine::Vector2 size, int texels) {
    // The corners sample the outermost texels at their middles, where the darkness was found.
    const float inset = 0.5f / float(texels);
    Engine::MeshData square;
    for (int corner = 0; corner < 4; ++corner) {
        // The corner's low bit picks the side along X and its high bit the side along Z, the same
        // directions as the picture's columns and rows.
        const float u = float(corner & 1), v = float(corner >> 1);
        square.vertices.push_back(centre + Vector3{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y});
        square.normals.push_back(Vector3::Up());
        square.uv.push_back({inset + u * (1 - 2 * inset), inset + v * (1 - 2 * inset)});
    }
    // Clockwise seen from above.
    square.subMeshes.push_back({0, 2, 1, 1, 2, 3});
    return square;
}

// `light` needs an entry for each vertex. Alpha is left as it is, and a second call multiplies
// onto the first, so separate light passes can be combined.
void ApplyOcclusion(Engine::MeshData& mesh, std::span<const float> light) {
    mesh.colors.resize(mesh.vertices.size(), Engine::Color32{255, 255, 255, 255});
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Engine::Color color = mesh.colors[v].ToColor();
        mesh.colors[v] = Engine::Color32::From({color.r * light[v], color.g * light[v], color.b * light[v], color.a});
    }
}

} // namespace Bake
