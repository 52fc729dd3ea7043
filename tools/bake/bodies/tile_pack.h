/// A body's high-resolution pack: for each face of a cube and each texture, a quad-tree of JPEG tiles.
#pragma once

#include "bake/imaging/raster.h"

#include <array>
#include <functional>
#include <string>

namespace Bake {

class TilePack {
public:
    /// The pack holds the levels 0 to `maxLevel`; a face is 256 << level pixels wide.
    explicit TilePack(int maxLevel) : _maxLevel(maxLevel) {}

    /// `type` is the texture's property name in the tile shaders, such as "_MainTex".
    void Add(const std::string& type, const Raster<Rgb>& map);

    /// The contents of the ".index" and ".data" files.
    Engine::Bytes Index() const;
    const Engine::Bytes& Data() const { return _data; }

private:
    struct Entry {
        std::int64_t offset, length;
    };

    /// `project` gives the map's value at a place on the face, in 0..1 along its right and up directions. `relief` for
    /// a normal map.
    std::vector<Entry> AddFace(const std::function<Rgb(Vector2)>& project, bool relief);

    int _maxLevel;
    std::vector<std::string> _types;
    /// For each face, the entries of one type after another.
    std::array<std::vector<Entry>, 6> _entries;
    Engine::Bytes _data;
};

} // namespace Bake
