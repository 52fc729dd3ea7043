#include "loading/tiles/obj.h"

#include "engine/base/log.h"
#include "loading/tiles/face_mesh.h"
#include "loading/tiles/obj6.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Engine;

namespace Orvane {
namespace {

/// On for a tile of which every point faces the Sun by more than the night lights need to have faded out wholly
/// (Nightfall in Surface/lighting.glsl), with a margin: it is drawn without them, as it would look with them.
constexpr PropertyId DAYLIT = "DAYLIT";
constexpr float DAYLIT_FACING = 0.05f;
/// On for a tile of which every point faces away from the Sun by more than its sunlit part needs to have gone
/// (Daylight there), with a margin: neither its relief nor the glint on its water changes how it looks, and it is
/// drawn without them.
constexpr PropertyId NIGHTSIDE = "NIGHTSIDE";
constexpr float NIGHTSIDE_FACING = -0.12f;

} // namespace

void Obj::Init(Obj6Layer& layer, int objIndex, int meshLevel, float radius, Quaternion rotation) {
    _layer = &layer;
    _objIndex = objIndex;
    _meshLevel = meshLevel;
    _mesh = Mesh::Create(FaceMesh::Build(meshLevel, radius, rotation));
    Object().AddComponent<MeshRenderer>(_mesh);
}

bool Obj::ObjReady() const {
    return !_tileList.empty() && _tileList.front()->MaterialReady();
}

void Obj::PrepareVertex(const Camera& camera) {
    _selector.PrepareVertex(_mesh->Data(), _meshLevel, Object(), camera);
}

void Obj::PrepareVisibilityLists(const TileView& view, int drawLevel, std::set<SimpleTile>& drawTiles) const {
    const SimpleTile root{.objIndex = _objIndex};
    drawTiles.insert(root);
    _selector.CheckTileVisibility(root, view, drawLevel, drawTiles);
}

ObjTile* Obj::FindTile(int x, int y, int level) const {
    const auto found = std::ranges::find(_tileList, SimpleTile{level, x, y, _objIndex}, &ObjTile::Place);
    return found == _tileList.end() ? nullptr : *found;
}

ObjTile& Obj::GetTile(int x, int y, int level) {
    if (ObjTile* tile = FindTile(x, y, level)) {
        tile->SetActive(true);
        return *tile;
    }
    ObjTile* parent = level > 0 ? &GetTile(x / 2, y / 2, level - 1) : nullptr;
    ObjTile& tile = _layer->TileManager().Activate();
    tile.Init({level, x, y, _objIndex}, *this, parent);
    _tileList.insert(std::ranges::upper_bound(_tileList, tile.Place(), {}, &ObjTile::Place), &tile);
    _tilesChanged = true;
    return tile;
}

void Obj::RemoveTile(ObjTile& tile) {
    if (std::ranges::find(_tileList, &tile) == _tileList.end())
        Log::Info("Removing removed tile");
    else
        _removedTileList.push_back(&tile);
}

void Obj::RemoveTileImmediately(ObjTile& tile) {
    if (std::erase(_tileList, &tile) == 0) {
        Log::Info("RemoveTileImmediately error");
        return;
    }
    std::erase_if(_drawn, [&](const auto& drawn) { return drawn.first == &tile; });
    for (int type = 0; type < std::ssize(_layer->TexTypes()); ++type)
        _layer->TextureRequests().Skip(tile, type);
    tile.CleanData();
    _layer->TileManager().Deactivate(tile);
    _tilesChanged = true;
}

void Obj::RemoveTiles() {
    for (ObjTile* tile : std::exchange(_removedTileList, {}))
        RemoveTileImmediately(*tile);
}

void Obj::RequestTexture(ObjTile& tile, int texType) {
    _layer->TextureRequests().Load(tile, texType);
}

void Obj::CleanData() {
    RemoveTiles();
    while (_tileList.size() > 1)
        RemoveTileImmediately(*_tileList.back());
    FixUpdate();
}

void Obj::FixUpdate() {
    RemoveTiles();
    if (!std::exchange(_tilesChanged, false))
        return;
    std::vector<std::vector<std::uint32_t>> parts;
    std::vector<MaterialPtr> materials;
    _drawn.clear();
    for (ObjTile* tile : _tileList) {
        std::vector<std::uint32_t> indices;
        if (tile->Place().level == _meshLevel)
            FaceMesh::AppendTriangles(indices, tile->Place(), _meshLevel);
        else
            for (int slot = 0; slot < 4; ++slot)
                if (!tile->Children()[slot])
                    FaceMesh::AppendTriangles(indices, tile->Place().Child(slot), _meshLevel);
        if (indices.empty())
            continue;
        _drawn.emplace_back(tile, ConeOf(indices));
        parts.push_back(std::move(indices));
        materials.push_back(tile->GetMaterial());
    }
    _mesh->Edit().subMeshes = std::move(parts);
    MeshRenderer::On(Object()).SetSharedMaterials(std::move(materials));
    LightUpdate();
    // Without shadows to give, a tile that is new here or used again must still lose any that it held.
    if (!_layer->Owner().ShadowsToApply())
        for (const ObjTile* tile : _tileList)
            _layer->Owner().Shadows().Apply(*tile->GetMaterial());
}

void Obj::LightUpdate() {
    const Obj6& surface = _layer->Owner();
    // Shaders want the light in the axes of the mesh, which a layer turns.
    const Quaternion toLayer = Quaternion::Inverse(_layer->Object().LocalRotation());
    const Vector3 light = toLayer * surface.LightDir().XYZ();
    for (const ObjTile* tile : _tileList) {
        Material& material = *tile->GetMaterial();
        material.SetVector("_LightPos", Vector4::From(light, surface.LightDir().w));
        material.SetColor("_SunDirection", surface.LightPos());
        if (surface.ShadowsToApply())
            surface.Shadows().Apply(material, toLayer);
    }
    // The least and the most that a vertex faces the Sun, as the shader reckons it from the light and the normal it is
    // given: their lengths times the cosine of the light's angle from the cone's axis, plus or minus the cone's own
    // half angle. Along a triangle the shader interpolates between its vertices, so no point of the tile lies outside.
    const float strength = light.Magnitude();
    const Vector3 sun = strength > 0 ? light / strength : Vector3();
    for (const auto& [tile, cone] : _drawn) {
        const float cosAway = Vector3::Dot(sun, cone.axis);
        const float sinAway = std::sqrt(std::max(1 - cosAway * cosAway, 0.0f));
        // With the cone's half angle within a right angle, the cosine of the difference is the most once the light
        // is outside the cone, and that of the sum the least while the light is within a right angle of its axis.
        const bool narrow = cone.cosHalf >= 0;
        const float least = cosAway * cone.cosHalf - sinAway * cone.sinHalf,
                    most = cosAway * cone.cosHalf + sinAway * cone.sinHalf;
        Material& material = *tile->GetMaterial();
        material.SetKeyword(DAYLIT, narrow && cosAway >= 0 && strength * cone.shortest * least > DAYLIT_FACING);
        material.SetKeyword(NIGHTSIDE, narrow && strength * cone.shortest * most < NIGHTSIDE_FACING);
    }
}

Obj::NormalCone Obj::ConeOf(const std::vector<std::uint32_t>& indices) const {
    const std::vector<Vector3>& normals = _mesh->Data().normals;
    Vector3 sum;
    for (const std::uint32_t index : indices)
        sum += normals[index];
    NormalCone cone{.axis = sum.Normalized()};
    if (cone.axis == Vector3())
        return cone;
    cone.cosHalf = 1;
    cone.shortest = std::numeric_limits<float>::max();
    for (const std::uint32_t index : indices) {
        cone.cosHalf = std::min(cone.cosHalf, Vector3::Dot(cone.axis, normals[index].Normalized()));
        cone.shortest = std::min(cone.shortest, normals[index].Magnitude());
    }
    cone.sinHalf = std::sqrt(std::max(1 - cone.cosHalf * cone.cosHalf, 0.0f));
    return cone;
}

} // namespace Orvane
