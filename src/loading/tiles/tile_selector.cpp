/*
 * Walks down a face's quadtree of tiles and gathers those worth drawing. PrepareVertex has to run
 * before the checks, and again once the face or the camera has moved, because the tests read only
 * the points it stored. CheckTileVisibility recurses through the children and asks Classify about
 * each tile it reaches; Classify looks up the stored points by vertex index.
 */
#include "loading/tiles/tile_selector.h"

#include "engine/graphics/camera.h"
#include "loading/tiles/obj_utils.h"
#include "loading/tiles/polygon.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

/// Limits on the cosine between a normal and the direction to the camera, a little beyond the horizon.
constexpr float NORMAL_DOT_CAM_PNT_LIMIT = -0.1f, NORMAL_DOT_CAM_PNT_LIMIT_WEAK = -0.25f;
/// Limits on the cosine between a normal and the direction of view.
constexpr float NORMAL_DOT_CAM_FWD_LIMIT = -0.1f, NORMAL_DOT_CAM_FWD_LIMIT_STRONG = -0.75f;
/// From this level on a tile is flat enough for its corners to stand for its outline.
constexpr int FIRST_FLAT_LEVEL = 3;
/// The share of the screen below which a tile is left to its parent.
constexpr float MIN_SQUARE = 0.025f;

} // namespace

// The mesh level and the points belong together: Classify turns tiles into vertex indices with the
// one and looks them up in the other. Normals are the normalized positions, so the surface is
// taken as a sphere around its origin.
void TileSelector::PrepareVertex(const MeshData& mesh, int meshLevel, const SceneObject& face, const Camera& camera) {
    _meshLevel = meshLevel;
    _points.clear();
    const Matrix4x4& toWorld = face.LocalToWorld();
    const Matrix4x4 toClip = camera.ModelViewProjection(toWorld);
    for (const Vector3& vertex : mesh.vertices) {
        const Vector3 position = toWorld.MultiplyVector(vertex);
        const Vector2 screen = (toClip.MultiplyPoint(vertex).XY() + Vector2::One()) / 2;
        _points.push_back({position, position.Normalized(), screen});
    }
}

TileVisibility TileSelector::CheckTileVisibility(SimpleTile tile, const TileView& view, int drawLevel,
                                                 std::set<SimpleTile>& drawTiles) const {
    const TileVisibility visibility = Classify(tile, view);
    // Neither answer adds the tile. A small one is not counted as an invisible child, so it keeps
    // its parent in the set.
    if (visibility == TileVisibility::Invisible || visibility == TileVisibility::SmallSquare)
        return visibility;

    // Below the mesh's own level there are no vertices left to test.
    if (tile.level < std::min(drawLevel, _meshLevel)) {
        int invisibleChildren = 0;
        for (int slot = 0; slot < 4; ++slot) {
            // What fits on the screen whole is small enough for one more level to do.
            if (visibility == TileVisibility::TotalVisible)
                drawTiles.insert(tile.Child(slot));
            else if (CheckTileVisibility(tile.Child(slot), view, drawLevel, drawTiles) == TileVisibility::Invisible)
                ++invisibleChildren;
        }
        // Coarser tiles stay even when all four children fail, as their few samples say less about
        // a curved surface.
        if (invisibleChildren == 4 && tile.level >= FIRST_FLAT_LEVEL)
            return TileVisibility::Invisible;
    }
    // The tile joins the set beside its children, not instead of them.
    drawTiles.insert(tile);
    return visibility;
}

TileVisibility TileSelector::Classify(SimpleTile tile, const TileView& view) const {
    const auto [a, b, c, d] = ObjUtils::GetTileVertices(tile.x, tile.y, tile.level, _meshLevel);
    // These are vertex indices, not positions: halving the sum of 0 and 4 gives vertex 2, midway
    // along an evenly numbered side.
    const std::array samples{a, b, c, d, (a + b) / 2, (c + d) / 2, (a + c) / 2, (b + d) / 2, (a + d) / 2};
    const std::span<const int> corners = std::span(samples).first(4);

    const auto facesCamera = [&](int vertex) {
        const Point& point = _points[vertex];
        const float toCamera = Vector3::Dot(point.normal, (view.camPos - point.position).Normalized());
        // A normal pointing strongly against the view gets the looser limit: a cosine of -0.2 to
        // the camera passes only then.
        const bool headOn = Vector3::Dot(point.normal, view.camForward) < NORMAL_DOT_CAM_FWD_LIMIT_STRONG;
        return toCamera >= (headOn ? NORMAL_DOT_CAM_PNT_LIMIT_WEAK : NORMAL_DOT_CAM_PNT_LIMIT);
    };
    // The midpoints matter only when all four corners face away, as on a large tile whose middle
    // bulges towards the camera. At the mesh's own level there are no vertices between the
    // corners.
    const bool cornersWillDo = tile.level == _meshLevel || std::ranges::any_of(corners, facesCamera);
    const std::span<const int> examined = cornersWillDo ? corners : samples;
    if (std::ranges::none_of(examined, facesCamera))
        return TileVisibility::Invisible;

    bool whole = std::ranges::all_of(corners, [&](int vertex) {
        return Vector3::Dot(_points[vertex].normal, view.camForward) < NORMAL_DOT_CAM_FWD_LIMIT;
    });
    for (const Plane& plane : view.sidePlanes) {
        const auto inside = [&](int vertex) { return plane.DistanceToPoint(_points[vertex].position) > 0; };
        const auto turnedOut = [&](int vertex) { return Vector3::Dot(_points[vertex].normal, plane.normal) < 0; };
        // Being outside one plane is not enough: a single examined point whose normal leans out of
        // the view keeps the tile.
        if (std::ranges::none_of(examined, inside) && std::ranges::none_of(examined, turnedOut))
            return TileVisibility::Invisible;
        whole = whole && std::ranges::all_of(corners, inside);
    }

    if (tile.level >= FIRST_FLAT_LEVEL) {
        const Polygon outline({_points[a].screen, _points[b].screen, _points[c].screen, _points[d].screen});
        if (!outline.EQuadCollision())
            return TileVisibility::Invisible;
        // On a screen of 1 by 1, a tile of 0.1 by 0.2 covers 0.02 and counts as small.
        if (outline.Square() < MIN_SQUARE)
            return TileVisibility::SmallSquare;
    }
    return whole ? TileVisibility::TotalVisible : TileVisibility::PartlyVisible;
}

} // namespace Orvane
