/*
 * Hands images down a quad-tree. A new tile begins with its parent's images; when its own arrives,
 * it shows that and offers it to its children, which take it only if it is finer than what they
 * have. Scale and offset pick a tile's part out of a larger image, so no pixels are copied. Tiles
 * are reused, so CleanData must come between two calls of Init, to empty the image list and undo
 * the links.
 */
#include "loading/tiles/obj_tile.h"

#include "engine/graphics/material.h"
#include "loading/tiles/obj.h"
#include "loading/tiles/obj6.h"

#include <algorithm>
#include <fmt/core.h>

using namespace Engine;

namespace Orvane {

ObjTile::ObjTile(const ShaderPtr& shader) : _material(Material::Create(shader)) {
    // Lets a globe's shader serve for tiles too.
    _material->SetKeyword("TILES", true);
}

void ObjTile::Init(SimpleTile place, Obj& face, ObjTile* parent) {
    _place = place;
    _parentObj = &face;
    _parentTile = parent;
    if (parent)
        parent->_childTileList[place.Slot()] = this;
    // Comes after the link to the parent is set, since the mark climbs by it.
    SetActive(true);

    _material->SetFloat("_TmpX", float(place.x));
    _material->SetFloat("_TmpY", float(place.y));
    _material->SetFloat("_TmpLevel", float(place.level));
    if (const auto color = face.Layer().MainColor())
        _material->SetColor("_MainColor", *color);

    // The list is empty at this point, so the entries start with an owner of level -1, and any
    // image of the parent counts as finer.
    _texList.resize(face.Layer().TexTypes().size());
    for (int type = 0; type < std::ssize(_texList); ++type) {
        if (parent)
            UpdateTextureFromParentTile(type);
        // A type with a carrier is not requested, as it arrives in the carrier's image.
        if (face.Layer().CarrierOf(type) < 0)
            face.RequestTexture(*this, type);
    }
}

void ObjTile::CleanData() {
    // An idle tile keeps its material, whose references would otherwise hold on to the images.
    for (const std::string& type : _parentObj->Layer().TexTypes())
        _material->SetTexture(type, nullptr);
    _texList.clear();
    if (_parentTile)
        std::exchange(_parentTile, nullptr)->_childTileList[_place.Slot()] = nullptr;
    // Each child empties its slot in this array as it is cleaned. The array's size is fixed, so
    // the loop may go on.
    for (ObjTile* child : _childTileList)
        if (child)
            _parentObj->RemoveTileImmediately(*child);
}

std::string ObjTile::Description() const {
    return fmt::format("( {}_{}_{})", _place.level, _place.x, _place.y);
}

// The climb stops at the first active ancestor, on the understanding that those above it are
// active too. Clearing does not spread, so all of a face's marks must be cleared before new ones
// are set.
void ObjTile::SetActive(bool active) {
    _active = active;
    if (active && _parentTile && !_parentTile->_active)
        _parentTile->SetActive(true);
}

const Obj6Layer& ObjTile::Layer() const {
    return _parentObj->Layer();
}

std::string ObjTile::GetTexturePath(int texType) const {
    const Obj6Layer& layer = Layer();
    return fmt::format("{}/{}/{}/{}_{}_{}.jpeg", layer.Owner().DirName(), _parentObj->Object().Name(),
                       layer.TexTypes()[texType], _place.level, _place.x, _place.y);
}

void ObjTile::SetOwnTexture(TexturePtr texture, int texType) {
    const SharedImage image{std::move(texture), _place};
    Show(image, texType);
    // The rider's entry gets this tile as its owner as well; without that, MaterialReady would
    // stay false in a layer with a rider.
    if (const int rider = _parentObj->Layer().RiderOf(texType); rider >= 0)
        Show(image, rider);
}

bool ObjTile::MaterialReady() const {
    return std::ranges::all_of(_texList, [this](const SharedImage& image) { return image.owner == _place; });
}

// A parent's image is always of a lower level than the tile's own, so it never replaces that, and
// the spread ends there.
void ObjTile::UpdateTextureFromParentTile(int texType) {
    if (const SharedImage& inherited = _parentTile->_texList[texType];
        inherited.owner.level > _texList[texType].owner.level)
        Show(inherited, texType);
}

void ObjTile::Show(const SharedImage& image, int texType) {
    _texList[texType] = image;
    // The mesh's coordinates run from 0 to 1 over the whole face.
    const PropertyId property = _parentObj->Layer().TexTypes()[texType];
    _material->SetTexture(property, image.texture);
    // An image of level 2 at (1, 3) has scale 4 and offset (-1, -3), which takes 0.25 to 0.5
    // across the face to 0 to 1. Its descendants use the same numbers, since their vertices
    // already lie within that part.
    _material->SetTextureScale(property, Vector2::One() * float(1 << image.owner.level));
    _material->SetTextureOffset(property, -Vector2{float(image.owner.x), float(image.owner.y)});
    for (ObjTile* child : _childTileList)
        if (child)
            child->UpdateTextureFromParentTile(texType);
}

} // namespace Orvane
