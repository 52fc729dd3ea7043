/*
 * Builds the six faces of a shell and matches their tiles to the set that a pass has chosen.
 * Unwanted tiles are only queued here; the faces let go of them later. The constructor also works
 * out which texture types travel in another's alpha, and the tiles rely on that both when they ask
 * for images and when they show them.
 */
#include "loading/tiles/obj6_layer.h"

#include "loading/tiles/obj.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

struct Face {
    const char* name;
    Vector3 eulerAngles;
};

/// A rider's red goes into its carrier's alpha.
constexpr std::pair<std::string_view, std::string_view> RIDERS[] = {{"_WatermaskTex", "_BumpTex"}};

// A face's position here is its number, by which KeepOnly finds it from a tile's objIndex. The
// names end up in the tiles' texture paths.
constexpr Face FACES[] = {{"zm", {0, 0, 0}},  {"xp", {0, -90, 0}}, {"zp", {0, 180, 0}},
                          {"xm", {0, 90, 0}}, {"yp", {90, 0, 0}},  {"ym", {-90, 0, 0}}};

} // namespace

Obj6Layer::Obj6Layer(Obj6& owner, std::vector<std::string> texTypes, ShaderPtr shader)
    : _owner(owner), _texTypes(std::move(texTypes)), _carriers(_texTypes.size(), -1), _tileManager(std::move(shader)) {
    for (const auto& [rider, carrier] : RIDERS) {
        const auto riding = std::ranges::find(_texTypes, rider), carrying = std::ranges::find(_texTypes, carrier);
        // Both types must be in the layer; a rider without its carrier stays at -1 and loads tiles
        // of its own. With the types _BumpTex and _WatermaskTex, in this order, the table becomes
        // -1, 0.
        if (riding != _texTypes.end() && carrying != _texTypes.end())
            _carriers[riding - _texTypes.begin()] = int(carrying - _texTypes.begin());
    }
}

// Searches the carriers' table in reverse: the position that holds this type is the rider. In the
// table -1, 0, type 0 gives 1 and type 1 gives -1.
int Obj6Layer::RiderOf(int texType) const {
    const auto rider = std::ranges::find(_carriers, texType);
    return rider == _carriers.end() ? -1 : int(rider - _carriers.begin());
}

void Obj6Layer::Init(int meshLevel, float radius) {
    for (const auto& [name, eulerAngles] : FACES) {
        Obj& face = Object().AddChild(name).AddComponent<Obj>();
        face.Init(*this, int(_objArray.size()), meshLevel, radius, Quaternion::Euler(eulerAngles));
        _objArray.push_back(&face);
    }
}

bool Obj6Layer::IsLayerReady() const {
    return std::ranges::all_of(_objArray, &Obj::ObjReady);
}

void Obj6Layer::SetAngleRot(float angle) {
    Object().SetLocalRotation(Quaternion::AngleAxis(angle, Vector3::Up()));
    // The light is held in the surface's axes, and the turn has just changed how the faces lie in
    // them.
    LightUpdate();
}

// Clears all the marks, sets those of the wanted tiles, and sweeps up what is left. Marks spread
// to ancestors, so a wanted tile of level 3 also keeps those above it at levels 2, 1 and 0.
void Obj6Layer::KeepOnly(const std::set<SimpleTile>& drawTiles) {
    for (const Obj* face : _objArray)
        for (ObjTile* tile : face->Tiles())
            tile->SetActive(false);
    for (const SimpleTile& tile : drawTiles)
        _objArray[tile.objIndex]->GetTile(tile.x, tile.y, tile.level);
    // Children go before their parents.
    for (Obj* face : _objArray)
        for (auto tile = face->Tiles().rbegin(); tile != face->Tiles().rend(); ++tile)
            if (!(*tile)->IsActive())
                face->RemoveTile(**tile);
}

void Obj6Layer::LightUpdate() {
    for (Obj* face : _objArray)
        face->LightUpdate();
}

} // namespace Orvane
