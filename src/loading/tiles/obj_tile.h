/// A node of a face's quad-tree, with a material of its own. For each texture type it shows its own image, or its
/// part of an ancestor's until that arrives. An image is freed with the last tile that shows it.
#pragma once

#include "engine/graphics/assets.h"
#include "loading/tiles/simple_tile.h"

#include <array>
#include <string>
#include <vector>

namespace Orvane {

class Obj;
class Obj6Layer;

class ObjTile {
public:
    explicit ObjTile(const Engine::ShaderPtr& shader);

    /// Enters the tree under `parent`, takes its images and asks for its own.
    void Init(SimpleTile place, Obj& face, ObjTile* parent);
    /// Leaves the tree, with its subtree, and lets go of its images.
    void CleanData();

    SimpleTile Place() const { return _place; }
    std::string Description() const;
    /// By SimpleTile::Slot; null where there is none.
    const std::array<ObjTile*, 4>& Children() const { return _childTileList; }
    const Engine::MaterialPtr& GetMaterial() const { return _material; }

    /// Whether the current pass wants it. Wanting a tile wants its ancestors.
    bool IsActive() const { return _active; }
    void SetActive(bool active);

    const Obj6Layer& Layer() const;
    std::string GetTexturePath(int texType) const;
    /// Shows it for the type that rides in its alpha too.
    void SetOwnTexture(Engine::TexturePtr texture, int texType);
    /// Whether every image is the tile's own.
    bool MaterialReady() const;

private:
    struct SharedImage {
        Engine::TexturePtr texture;
        /// The tile whose own image it is.
        SimpleTile owner{.level = -1};
    };

    void UpdateTextureFromParentTile(int texType);
    void Show(const SharedImage& image, int texType);

    SimpleTile _place;
    bool _active = false;
    Engine::MaterialPtr _material;
    std::vector<SharedImage> _texList;
    ObjTile* _parentTile = nullptr;
    std::array<ObjTile*, 4> _childTileList{};
    Obj* _parentObj = nullptr;
};

} // namespace Orvane
