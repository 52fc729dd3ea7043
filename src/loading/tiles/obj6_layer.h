/// A shell of a tiled surface, such as the ground or the clouds: six faces that share a shader, a pool of tiles and a
/// queue of images.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "loading/tiles/obj_texture_manager.h"
#include "loading/tiles/obj_tile_manager.h"

#include <set>

namespace Orvane {

class Obj6;

class Obj6Layer final : public Engine::Component {
public:
    /// The texture types are both the shader's properties and the names in the pack.
    Obj6Layer(Obj6& owner, std::vector<std::string> texTypes, Engine::ShaderPtr shader);

    /// Makes the faces, as children.
    void Init(int meshLevel, float radius);

    Obj6& Owner() const { return _owner; }
    const std::vector<Obj*>& Faces() const { return _objArray; }
    const std::vector<std::string>& TexTypes() const { return _texTypes; }
    /// The type whose tiles carry this one's red in their alpha, so that a shader reads both with one sample: the
    /// gloss rides on the relief. -1 for a type with tiles of its own.
    int CarrierOf(int texType) const { return _carriers[texType]; }
    /// The type that rides in this one's alpha, or -1.
    int RiderOf(int texType) const;
    ObjTileManager& TileManager() { return _tileManager; }
    ObjTextureManager& TextureRequests() { return _textureManager; }
    bool IsLayerReady() const;

    /// For the tiles made from now on.
    void SetColor(Engine::Color color) { _mainColor = color; }
    std::optional<Engine::Color> MainColor() const { return _mainColor; }
    /// Degrees about the up axis.
    void SetAngleRot(float angle);

    /// Makes the tiles that are missing, and queues all others for removal.
    void KeepOnly(const std::set<SimpleTile>& drawTiles);
    void LightUpdate();

private:
    Obj6& _owner;
    std::vector<std::string> _texTypes;
    std::vector<int> _carriers;
    std::optional<Engine::Color> _mainColor;
    std::vector<Obj*> _objArray;
    ObjTileManager _tileManager;
    ObjTextureManager _textureManager;
};

} // namespace Orvane
