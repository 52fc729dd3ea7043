/// Decides which tiles of a face are worth drawing, by testing a few points of each against the view.
#pragma once

#include "engine/resources/mesh_data.h"
#include "loading/tiles/simple_tile.h"
#include "loading/tiles/tile_view.h"

#include <set>

namespace Engine {
class SceneObject;
}

namespace Orvane {

enum class TileVisibility { TotalVisible, PartlyVisible, Invisible, SmallSquare };

class TileSelector {
public:
    /// Notes where the face's vertices are now, in space and on screen.
    void PrepareVertex(const Engine::MeshData& mesh, int meshLevel, const Engine::SceneObject& face,
                       const Engine::Camera& camera);

    /// Adds the visible tiles of a subtree to `drawTiles`, none deeper than `drawLevel`.
    TileVisibility CheckTileVisibility(SimpleTile tile, const TileView& view, int drawLevel,
                                       std::set<SimpleTile>& drawTiles) const;

private:
    struct Point {
        Engine::Vector3 position, normal;
        /// In the viewport.
        Engine::Vector2 screen;
    };

    TileVisibility Classify(SimpleTile tile, const TileView& view) const;

    int _meshLevel = 0;
    std::vector<Point> _points;
};

} // namespace Orvane
