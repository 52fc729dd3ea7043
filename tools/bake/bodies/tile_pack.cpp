#include "bake/bodies/tile_pack.h"

#include "bake/imaging/cube_faces.h"
#include "bake/imaging/globe.h"

namespace Bake {
namespace {

constexpr int TILE_SIDE = 256;
constexpr int JPEG_QUALITY = 90;
/// A normal map keeps its slopes in red and green, which JPEG would blur and let step at the tiles' edges; under a low
/// Sun those steps show as lines of light and shade.
constexpr int RELIEF_JPEG_QUALITY = 95;

void AppendNumber(Engine::Bytes& file, std::int64_t number, int size) {
    for (int i = 0; i < size; ++i)
        file.push_back(std::uint8_t(number >> 8 * i));
}

void AppendName(Engine::Bytes& file, std::string_view name) {
    AppendNumber(file, std::ssize(name), 1);
    file.insert(file.end(), name.begin(), name.end());
}

Engine::Image CutTile(const Raster<Rgb>& face, int column, int row) {
    auto tile = Engine::Image::Filled(TILE_SIDE, TILE_SIDE);
    for (int y = 0; y < TILE_SIDE; ++y) {
        for (int x = 0; x < TILE_SIDE; ++x)
            tile.At(x, y) = ToColor32(face.At(column * TILE_SIDE + x, row * TILE_SIDE + y));
    }
    return tile;
}

} // namespace

void TilePack::Add(const std::string& type, const Raster<Rgb>& map) {
    _types.push_back(type);
    const int side = TILE_SIDE << _maxLevel;
    for (std::size_t i = 0; i < std::size(CUBE_FACES); ++i) {
        const CubeFace& face = CUBE_FACES[i];
        const auto project = [&](Vector2 uv) { return map.Sample(UvOf(face.PointAt(uv))); };
        std::ranges::copy(AddFace(Raster<Rgb>::From(side, side, project), type == "_BumpTex"),
                          std::back_inserter(_entries[i]));
    }
}

std::vector<TilePack::Entry> TilePack::AddFace(Raster<Rgb> face, bool relief) {
    std::vector<Entry> entries;
    for (int level = _maxLevel; level >= 0; --level) {
        std::vector<Entry> ofLevel;
        for (int column = 0; column < 1 << level; ++column) {
            for (int row = 0; row < 1 << level; ++row) {
                const Engine::Bytes jpeg =
                    CutTile(face, column, row).EncodeJpeg(relief ? RELIEF_JPEG_QUALITY : JPEG_QUALITY, relief);
                ofLevel.push_back({std::ssize(_data), std::ssize(jpeg)});
                _data.insert(_data.end(), jpeg.begin(), jpeg.end());
            }
        }
        entries.insert(entries.begin(), ofLevel.begin(), ofLevel.end());
        // Each new centre is the corner of four old cells, so this is their mean and nothing wraps round the edge.
        face = Raster<Rgb>::From(face.width / 2, face.height / 2, [&](Vector2 uv) { return face.Sample(uv); });
    }
    return entries;
}

Engine::Bytes TilePack::Index() const {
    Engine::Bytes file;
    AppendNumber(file, _maxLevel, 4);
    AppendNumber(file, std::ssize(CUBE_FACES), 4);
    for (const CubeFace& face : CUBE_FACES)
        AppendName(file, face.name);
    AppendNumber(file, std::ssize(_types), 4);
    for (const std::string& type : _types)
        AppendName(file, type);
    for (const std::vector<Entry>& ofFace : _entries) {
        for (const Entry& entry : ofFace) {
            AppendNumber(file, entry.offset, 8);
            AppendNumber(file, entry.length, 8);
        }
    }
    return file;
}

} // namespace Bake
