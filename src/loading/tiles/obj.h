/// One of the six faces of a layer of a tiled surface: a single mesh, of which every tile draws the part that its
/// children leave. All tiles share the vertices, so levels meet without cracks.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "loading/tiles/tile_selector.h"

namespace Orvane {

class Obj6Layer;
class ObjTile;

class Obj final : public Engine::Component {
public:
    void Init(Obj6Layer& layer, int objIndex, int meshLevel, float radius, Engine::Quaternion rotation);

    Obj6Layer& Layer() const { return *_layer; }
    /// Coarse to fine.
    const std::vector<ObjTile*>& Tiles() const { return _tileList; }
    /// Whether the root has all its images.
    bool ObjReady() const;

    /// The two steps that find the tiles worth drawing. The root always is.
    void PrepareVertex(const Engine::Camera& camera);
    void PrepareVisibilityLists(const TileView& view, int drawLevel, std::set<SimpleTile>& drawTiles) const;

    ObjTile* FindTile(int x, int y, int level) const;
    /// Marks the tile active; makes it and its ancestors where they are missing.
    ObjTile& GetTile(int x, int y, int level);
    /// The tile is still drawn until FixUpdate.
    void RemoveTile(ObjTile& tile);
    void RemoveTileImmediately(ObjTile& tile);
    void RequestTexture(ObjTile& tile, int texType);
    /// Removes all but the root.
    void CleanData();

    /// Brings the mesh's parts and materials in line with the tiles.
    void FixUpdate();
    void LightUpdate();

private:
    /// The normals of a tile's vertices: within the half angle of `axis`, and none shorter than `shortest`.
    struct NormalCone {
        Engine::Vector3 axis;
        float cosHalf = -1, sinHalf = 0, shortest = 0;
    };

    void RemoveTiles();
    NormalCone ConeOf(const std::vector<std::uint32_t>& indices) const;

    Obj6Layer* _layer = nullptr;
    int _objIndex = 0;
    int _meshLevel = 0;
    Engine::MeshPtr _mesh;
    TileSelector _selector;
    /// The layer's pool owns them.
    std::vector<ObjTile*> _tileList, _removedTileList;
    /// The tiles that draw a part of the mesh, and their normals.
    std::vector<std::pair<ObjTile*, NormalCone>> _drawn;
    bool _tilesChanged = false;
};

} // namespace Orvane
