/// Owns the tiles of a layer, and hands the idle ones out again with their materials.
#pragma once

#include "loading/tiles/obj_tile.h"

#include <deque>

namespace Orvane {

class ObjTileManager {
public:
    explicit ObjTileManager(Engine::ShaderPtr shader) : _shader(std::move(shader)) {}

    /// The tile that has been idle longest, or a new one.
    ObjTile& Activate() {
        if (_inactive.empty())
            return _tiles.emplace_back(_shader);
        ObjTile& tile = *_inactive.front();
        _inactive.pop_front();
        return tile;
    }
    void Deactivate(ObjTile& tile) { _inactive.push_back(&tile); }

private:
    Engine::ShaderPtr _shader;
    std::deque<ObjTile> _tiles;
    std::deque<ObjTile*> _inactive;
};

} // namespace Orvane
